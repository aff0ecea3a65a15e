/*
 * Lets code send byte bodies and name their destination without knowing which transport carries
 * them.
 */
#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusTypes.h"

#include <string>

// Sends publications under one fixed topic.
class FERROLINK_EXPORT ZbusPublisher
{
public:
    virtual void publish(const ZbusBytes &data) = 0;
    virtual void setAddress(const std::string &ip, const std::string &port) = 0;
    virtual ~ZbusPublisher() = default;
};
