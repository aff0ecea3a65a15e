#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusTypes.h"

#include <string>

// What every service proxy calls through: one request per call, and services offered to the device.
class FERROLINK_EXPORT Endpoint
{
public:
    Endpoint();
    virtual ~Endpoint();

    // True only when a well-formed reply for exactly this service came back; `reply` then holds
    // the reply body, otherwise it is left as it was.
    virtual bool call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply) = 0;
    // A non-empty IP replaces the device address; an empty one restores the default address.
    virtual void setAddress(const std::string &ip);
    // Starts serving `serviceName` to the device with `handler` (on a thread of its own).
    virtual bool registerService(const std::string &serviceName, ZbusServiceHandler handler) = 0;

    const std::string &address() const { return m_ip; }

protected:
    std::string m_ip;
};
