#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusPublisher.h"
#include "zmq/ZbusSubscription.h"
#include "zmq/ZbusTypes.h"

#include <memory>
#include <string>

// The subscription node of the process: subscriptions to the device's publications and
// publishers of the program's own.
class FERROLINK_EXPORT ZbusNode
{
public:
    virtual std::shared_ptr<ZbusPublisher> createPublisher(const std::string &topic) = 0;
    // The callback runs on the node's thread; the subscription lasts as long as the handle.
    virtual std::shared_ptr<ZbusSubscription> subscribe(const std::string &topic, ZbusSubscriptionCallback callback) = 0;
    virtual void setAddress(const std::string &ip, const std::string &port) = 0;
    virtual ~ZbusNode() = default;
};
