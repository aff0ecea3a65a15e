#pragma once

#include "ferrolink_export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zmq {
class context_t;
}
class BusCall;
class Endpoint;
class IZmqNodeHolder;
class ZbusNode;
class ZmqEndpoint;
class ZmqNode;

// The process-wide owner of the bus: the ZeroMQ context, the device address, the endpoints the
// service proxies call through, and the subscription node. Its addresses, prefix, endpoints and
// holders are guarded, since a call that ran out of time can still read them on its own thread;
// address changes and the node itself belong to the callers' one thread.
class FERROLINK_EXPORT ServiceManager
{
public:
    static ServiceManager &instance();
    ~ServiceManager();

    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;

    // Creates what is missing (context, default endpoint, node) and starts the platform's socket layer.
    void init();

    // The endpoint of the current prefix (or the default one), pointed at the device address. On a
    // thread that runs a bus call, the call's own endpoint of that prefix, at the call's device.
    Endpoint *Service();
    // The endpoint of this prefix, made on first use and kept until cleared or deleted.
    Endpoint *getServiceByName(std::string prefix);
    void setCurServiceName(std::string prefix);

    // The device's dotted IPv4 address in `text`, white space around it dropped; nothing for any
    // other text (a host name, a port, a number out of range).
    static std::optional<std::string> deviceAddress(std::string_view text);

    // False, with an error logged and nothing changed, unless ip is a device address (deviceAddress).
    bool setRemoteIP(const std::string &ip);
    // Moves the node to (ip, port), publishes to (ip, "4501") from now on and tells every holder.
    // False, with an error logged and nothing changed, for an address or port that is not one (an
    // empty port is the node's default).
    bool setRemoteAddr(const std::string &ip, const std::string &port);
    // Where publications go: on a thread that runs a bus call, where they went when the call started.
    void frontendAddr(std::string &ip, std::string &port);
    void setFrontendAddr(const std::string &ip, const std::string &port);
    // How often the publication address has changed to another one so far.
    std::uint64_t publicationMoves() const;

    // Holders are not owned and must outlive their registration; a holder is kept once.
    void registerZmqCtrlNodeHolder(IZmqNodeHolder *holder);
    // The subscription node, pointed at the device address.
    ZbusNode *ZmqCtrlNode();

    void clearAllService();
    bool deleteServiceByName(std::string prefix);
    // Ends the socket layer and lets go of the context; the next init makes a fresh one.
    void readyExit(ZbusNode *node);

    // A bus call starting now: the device and publication addresses in force, to run it with.
    std::shared_ptr<BusCall> startCall() const;

    std::shared_ptr<zmq::context_t> context() const;

private:
    ServiceManager();
    Endpoint *endpointOf(const std::string &prefix);
    // Under the lock: publications go to (ip, port) from now on.
    void movePublications(const std::string &ip, const std::string &port);

    std::shared_ptr<zmq::context_t> m_context;
    std::string m_currentPrefix;
    std::map<std::string, std::unique_ptr<Endpoint>> m_endpoints;
    std::shared_ptr<ZmqEndpoint> m_defaultEndpoint;
    std::string m_remoteIp;
    std::string m_frontendIp;
    std::string m_frontendPort;
    std::string m_remotePort;
    std::uint64_t m_publicationMoves = 0;
    std::shared_ptr<ZmqNode> m_node;
    std::set<IZmqNodeHolder *> m_holders;
    mutable std::mutex m_lock; // every field above but the node
};
