#pragma once

#include "ferrolink_export.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace zmq {
class context_t;
}
class Endpoint;
class IZmqNodeHolder;
class ZbusNode;
class ZmqEndpoint;
class ZmqNode;

// The process-wide owner of the bus: the ZeroMQ context, the device address, the endpoints the
// service proxies call through, and the subscription node. It takes no lock: its callers (one
// call at a time through the control adapter) serialise their use of it.
class FERROLINK_EXPORT ServiceManager
{
public:
    static ServiceManager &instance();
    ~ServiceManager();

    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;

    // Creates what is missing (context, default endpoint, node) and starts the platform's socket layer.
    void init();

    // The endpoint of the current prefix (or the default one), pointed at the device address.
    Endpoint *Service();
    // The endpoint of this prefix, made on first use and kept until cleared or deleted.
    Endpoint *getServiceByName(std::string prefix);
    void setCurServiceName(std::string prefix);

    void setRemoteIP(const std::string &ip);
    // Moves the node to (ip, port), tells every holder, and publishes to (ip, "4501") from now on.
    void setRemoteAddr(const std::string &ip, const std::string &port);
    void frontendAddr(std::string &ip, std::string &port);
    void setFrontendAddr(const std::string &ip, const std::string &port);

    // Holders are not owned and must outlive their registration; a holder is kept once.
    void registerZmqCtrlNodeHolder(IZmqNodeHolder *holder);
    // The subscription node, pointed at the device address.
    ZbusNode *ZmqCtrlNode();

    void clearAllService();
    bool deleteServiceByName(std::string prefix);
    // Ends the socket layer and lets go of the context; the next init makes a fresh one.
    void readyExit(ZbusNode *node);

    std::shared_ptr<zmq::context_t> context() const { return m_context; }

private:
    ServiceManager();

    std::shared_ptr<zmq::context_t> m_context;
    std::string m_currentPrefix;
    std::map<std::string, std::unique_ptr<Endpoint>> m_endpoints;
    std::shared_ptr<ZmqEndpoint> m_defaultEndpoint;
    std::string m_remoteIp;
    std::string m_frontendIp;
    std::string m_frontendPort;
    std::string m_remotePort;
    std::shared_ptr<ZmqNode> m_node;
    std::set<IZmqNodeHolder *> m_holders;
};
