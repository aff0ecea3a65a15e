#include "zmq/ServiceManager.h"

#include "zmq/IZmqNodeHolder.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqEndpoint.h"
#include "zmq/ZmqNode.h"

#include <zmq.hpp>

#ifdef _WIN32
#include <winsock2.h>
#endif

namespace {

void startSocketLayer()
{
#ifdef _WIN32
    WSADATA data;
    WSAStartup(0x0202, &data);
#endif
}

void stopSocketLayer()
{
#ifdef _WIN32
    WSACleanup();
#endif
}

} // namespace

ServiceManager &ServiceManager::instance()
{
    static ServiceManager manager;
    return manager;
}

ServiceManager::ServiceManager()
    : m_remoteIp(Zbus::kDefaultDeviceAddress)
    , m_frontendIp(Zbus::kDefaultFrontendAddress)
    , m_frontendPort(Zbus::kFrontendPort)
    , m_remotePort(Zbus::kDevicePublicationPort)
{
    init();
}

ServiceManager::~ServiceManager() = default;

void ServiceManager::init()
{
    if (!m_context)
        m_context = std::make_shared<zmq::context_t>();
    if (!m_defaultEndpoint)
        m_defaultEndpoint = std::make_shared<ZmqEndpoint>(m_context, std::string());
    if (!m_node)
        m_node = std::make_shared<ZmqNode>();
    startSocketLayer();
}

Endpoint *ServiceManager::Service()
{
    Endpoint *endpoint = m_currentPrefix.empty() ? m_defaultEndpoint.get() : getServiceByName(m_currentPrefix);
    endpoint->setAddress(m_remoteIp);
    return endpoint;
}

Endpoint *ServiceManager::getServiceByName(std::string prefix)
{
    std::unique_ptr<Endpoint> &endpoint = m_endpoints[prefix];
    if (!endpoint)
        endpoint = std::make_unique<ZmqEndpoint>(m_context, std::move(prefix));
    return endpoint.get();
}

void ServiceManager::setCurServiceName(std::string prefix)
{
    m_currentPrefix = std::move(prefix);
}

void ServiceManager::setRemoteIP(const std::string &ip)
{
    m_remoteIp = ip;
    setRemoteAddr(ip, std::string(Zbus::kDevicePublicationPort));
}

void ServiceManager::setRemoteAddr(const std::string &ip, const std::string &port)
{
    m_remoteIp = ip;
    m_remotePort = port;
    if (m_node) {
        m_node->setAddress(m_remoteIp, m_remotePort);
        for (IZmqNodeHolder *holder : m_holders)
            holder->resubscribe();
    }
    // The device's relay takes the program's publications on its fixed port, whatever port it publishes on.
    m_frontendIp = ip;
    m_frontendPort = Zbus::kFrontendPort;
}

void ServiceManager::frontendAddr(std::string &ip, std::string &port)
{
    ip = m_frontendIp;
    port = m_frontendPort;
}

void ServiceManager::setFrontendAddr(const std::string &ip, const std::string &port)
{
    m_frontendIp = ip;
    m_frontendPort = port;
}

void ServiceManager::registerZmqCtrlNodeHolder(IZmqNodeHolder *holder)
{
    m_holders.insert(holder);
}

ZbusNode *ServiceManager::ZmqCtrlNode()
{
    m_node->setAddress(m_remoteIp, m_remotePort);
    return m_node.get();
}

void ServiceManager::clearAllService()
{
    m_endpoints.clear();
}

bool ServiceManager::deleteServiceByName(std::string prefix)
{
    if (prefix.empty())
        return false;
    return m_endpoints.erase(prefix) != 0;
}

void ServiceManager::readyExit(ZbusNode *)
{
    stopSocketLayer();
    m_context.reset();
}
