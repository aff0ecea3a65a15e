/*
 * Holds the process-wide state of the bus: device address, publication address, current prefix,
 * and the shared context, endpoints and node. Service() hands out the endpoint for the current
 * prefix, but a BusCall current on the thread comes first, with the addresses copied when it
 * started. A change of device is checked, stored under m_lock, then passed to the node and the
 * registered holders with the lock released. After readyExit(), init() must run again before newly
 * made endpoints can call.
 */
#include "zmq/ServiceManager.h"

#include "zmq/BusCall.h"
#include "zmq/IZmqNodeHolder.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqEndpoint.h"
#include "zmq/ZmqNode.h"

#include <zmq.hpp>

#include <glog/logging.h>

#include <cctype>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#endif

namespace {

// Windows counts startups, so each one needs its own WSACleanup; on other platforms both functions
// do nothing.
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

bool isSpace(char c)
{
    // std::isspace is undefined for negative values, which a plain char above 127 may have, hence
    // the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A decimal number from 0 to `largest`, without sign or leading zero.
bool isNumber(std::string_view text, unsigned largest)
{
    // Five digits bound the value at 99999, so the sum below cannot overflow. "0" passes, "07"
    // does not.
    if (text.empty() || text.size() > 5 || (text.size() > 1 && text.front() == '0'))
        return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + unsigned(c - '0');
    }
    return value <= largest;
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

// Creates only what is missing: after readyExit() a repeated call makes a new context but keeps
// the existing default endpoint and node.
void ServiceManager::init()
{
    std::lock_guard<std::mutex> lock(m_lock);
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
    std::lock_guard<std::mutex> lock(m_lock);
    if (BusCall *call = BusCall::current())
        return call->endpoint(m_currentPrefix, m_context);
    // The shared endpoint is pointed at the present device on each request, so callers should
    // fetch it anew rather than keep it across a device change.
    Endpoint *endpoint = m_currentPrefix.empty() ? m_defaultEndpoint.get() : endpointOf(m_currentPrefix);
    endpoint->setAddress(m_remoteIp);
    return endpoint;
}

Endpoint *ServiceManager::getServiceByName(std::string prefix)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return endpointOf(prefix);
}

// Needs m_lock held by the caller. A new endpoint starts at the default device address; only
// Service() gives it the current one.
Endpoint *ServiceManager::endpointOf(const std::string &prefix)
{
    std::unique_ptr<Endpoint> &endpoint = m_endpoints[prefix];
    if (!endpoint)
        endpoint = std::make_unique<ZmqEndpoint>(m_context, prefix);
    return endpoint.get();
}

void ServiceManager::setCurServiceName(std::string prefix)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_currentPrefix = std::move(prefix);
}

std::optional<std::string> ServiceManager::deviceAddress(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::string_view rest = text;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? rest.find('.') : rest.size();
        if (dot == std::string_view::npos || !isNumber(rest.substr(0, dot), 255))
            return std::nullopt;
        rest.remove_prefix(part < 3 ? dot + 1 : dot);
    }
    return std::string(text);
}

bool ServiceManager::setRemoteIP(const std::string &ip)
{
    return setRemoteAddr(ip, std::string(Zbus::kDevicePublicationPort));
}

bool ServiceManager::setRemoteAddr(const std::string &ip, const std::string &port)
{
    const std::optional<std::string> address = deviceAddress(ip);
    // An empty port is accepted and passed on as it is; the node puts its own default in its
    // place.
    if (!address || !(port.empty() || isNumber(port, 65535))) {
        std::lock_guard<std::mutex> lock(m_lock);
        LOG(ERROR) << "\"" << ip << "\" port \"" << port << "\" is not a device address (a dotted IPv4 address "
                   << "and a port): refused, the bus stays on " << m_remoteIp;
        return false;
    }
    // Copied so that the holders can be called without m_lock: a resubscribe() that asks for
    // ZmqCtrlNode() would otherwise block on this non-recursive mutex.
    std::vector<IZmqNodeHolder *> holders;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_remoteIp = *address;
        m_remotePort = port;
        // The device's relay takes the program's publications on its fixed port, whatever port it
        // publishes on.
        movePublications(*address, std::string(Zbus::kFrontendPort));
        holders.assign(m_holders.begin(), m_holders.end());
    }
    if (m_node) {
        // The node moves first, so that the holders resubscribe on a node already set to the new
        // device.
        m_node->setAddress(*address, port);
        for (IZmqNodeHolder *holder : holders)
            holder->resubscribe();
    }
    return true;
}

void ServiceManager::frontendAddr(std::string &ip, std::string &port)
{
    if (const BusCall *call = BusCall::current()) {
        ip = call->frontendIp();
        port = call->frontendPort();
        return;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    ip = m_frontendIp;
    port = m_frontendPort;
}

void ServiceManager::setFrontendAddr(const std::string &ip, const std::string &port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    movePublications(ip, port);
}

// Needs m_lock held by the caller. Only a real change raises the counter; naming the same address
// again leaves waiting publications undisturbed.
void ServiceManager::movePublications(const std::string &ip, const std::string &port)
{
    if (ip != m_frontendIp || port != m_frontendPort)
        ++m_publicationMoves;
    m_frontendIp = ip;
    m_frontendPort = port;
}

std::uint64_t ServiceManager::publicationMoves() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_publicationMoves;
}

// One lock covers all four values, so the addresses and the move count in the call belong to the
// same moment.
std::shared_ptr<BusCall> ServiceManager::startCall() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return std::make_shared<BusCall>(m_remoteIp, m_frontendIp, m_frontendPort, m_publicationMoves);
}

std::shared_ptr<zmq::context_t> ServiceManager::context() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_context;
}

void ServiceManager::registerZmqCtrlNodeHolder(IZmqNodeHolder *holder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_holders.insert(holder);
}

ZbusNode *ServiceManager::ZmqCtrlNode()
{
    std::string ip;
    std::string port;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ip = m_remoteIp;
        port = m_remotePort;
    }
    // Called on the copies, after m_lock is released, so a slow address change does not hold up
    // other users of the manager.
    m_node->setAddress(ip, port);
    return m_node.get();
}

// Destroys the endpoints made by prefix together with the services registered on them, so pointers
// obtained for them earlier must no longer be used. The default endpoint stays.
void ServiceManager::clearAllService()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_endpoints.clear();
}

bool ServiceManager::deleteServiceByName(std::string prefix)
{
    if (prefix.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    return m_endpoints.erase(prefix) != 0;
}

void ServiceManager::readyExit(ZbusNode *)
{
    stopSocketLayer();
    std::lock_guard<std::mutex> lock(m_lock);
    // Drops only the manager's reference; existing endpoints keep the context alive through their
    // own.
    m_context.reset();
}
