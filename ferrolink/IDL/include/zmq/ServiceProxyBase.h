#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>

class Endpoint;

// What every service proxy shares besides its interface: the endpoint it calls through (never
// owned; a copied proxy calls through the same one), the call and the alive probe. A proxy derives
// from its interface first and from this second, so its only field is `channel`.
class FERROLINK_EXPORT ServiceProxyBase
{
public:
    ServiceProxyBase(Endpoint *channel = nullptr)
        : channel(channel)
    {
    }
    ServiceProxyBase(const ServiceProxyBase &) = default;
    ServiceProxyBase &operator=(const ServiceProxyBase &) = default;

    Endpoint *endpoint() const { return channel; }

    // "::" + interface + "::" + operation: an operation's service name and its alive probe's body.
    static std::string wireName(std::string_view interfaceName, std::string_view operation);

protected:
    ~ServiceProxyBase() = default;

    // One request through the endpoint (which puts its prefix in front of the name). Without an
    // endpoint it returns false and leaves `reply` as it was.
    bool invoke(const std::string &name, const ZbusBytes &request, ZbusBytes &reply) const;
    // Asks the broker's "mmi.service" about the operation's (unprefixed) wire name; only the reply
    // "200" means a worker serves it.
    bool isAlive(std::string_view operationWireName) const;
    // Probes in order and stops at the first operation that is not alive.
    bool areAllAlive(std::initializer_list<std::string_view> operationWireNames) const;

    Endpoint *channel;
};
