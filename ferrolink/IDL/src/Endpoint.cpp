/*
 * Holds an endpoint's device address; an empty address falls back to the default.
 */
#include "zmq/Endpoint.h"

#include "zmq/ZbusProtocol.h"

Endpoint::Endpoint()
    : m_ip(Zbus::kDefaultDeviceAddress)
{
}

Endpoint::~Endpoint() = default;

void Endpoint::setAddress(const std::string &ip)
{
    m_ip = ip.empty() ? std::string(Zbus::kDefaultDeviceAddress) : ip;
}
