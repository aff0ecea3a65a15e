/*
 * Gives service proxies their wire names, their calls through the channel and their alive probes.
 * A probe is an ordinary call to the management service with the operation's wire name as its
 * body.
 */
#include "zmq/ServiceProxyBase.h"

#include "zmq/Endpoint.h"
#include "zmq/ZbusProtocol.h"

#include <glog/logging.h>

#include <algorithm>

std::string ServiceProxyBase::wireName(std::string_view interfaceName, std::string_view operation)
{
    // The 4 counts the two "::" separators: "Lamp" and "on" give "::Lamp::on".
    std::string name;
    name.reserve(4 + interfaceName.size() + operation.size());
    name.append("::").append(interfaceName).append("::").append(operation);
    return name;
}

bool ServiceProxyBase::invoke(const std::string &name, const ZbusBytes &request, ZbusBytes &reply) const
{
    if (!channel) {
        LOG(ERROR) << "call " << name << " refused: the proxy has no endpoint";
        return false;
    }
    return channel->call(name, request, reply);
}

bool ServiceProxyBase::isAlive(std::string_view operationWireName) const
{
    const ZbusBytes body(operationWireName.begin(), operationWireName.end());
    ZbusBytes reply;
    (void)invoke(std::string(Zbus::kManagementService), body, reply);
    // The call's result can be ignored: a failed call leaves the reply empty, and the comparison
    // alone decides.
    return std::equal(reply.begin(), reply.end(), Zbus::kServiceAliveReply.begin(), Zbus::kServiceAliveReply.end());
}

bool ServiceProxyBase::areAllAlive(std::initializer_list<std::string_view> operationWireNames) const
{
    // Probes one after another and stops at the first that is not alive; an empty list counts as
    // alive.
    return std::all_of(operationWireNames.begin(), operationWireNames.end(),
                       [this](std::string_view name) { return isAlive(name); });
}
