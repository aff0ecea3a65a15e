#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusSubscription.h"
#include "zmq/ZbusTypes.h"

#include <zmq.hpp>

#include <memory>
#include <string>

struct ZmqNodeState;
struct ZmqCallbackSlot;

// One registration of a callback for a topic on the subscription node (made by ZmqNode::subscribe).
class FERROLINK_EXPORT ZmqSubscription : public ZbusSubscription
{
public:
    ZmqSubscription(std::shared_ptr<ZmqNodeState> node, std::string topic, ZbusSubscriptionCallback callback);
    ~ZmqSubscription() override;

    ZmqSubscription(const ZmqSubscription &) = delete;
    ZmqSubscription &operator=(const ZmqSubscription &) = delete;

private:
    std::shared_ptr<ZmqNodeState> m_node; // outlives the socket below: it holds the context
    std::string m_topic;
    std::shared_ptr<ZmqCallbackSlot> m_callback;
    zmq::socket_t m_socket;
};
