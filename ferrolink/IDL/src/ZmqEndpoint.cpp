/*
 * Carries calls and service registrations over ZeroMQ at the endpoint's address. Each call goes
 * through a temporary ZmqClient, while registered workers stay in m_workers until the endpoint is
 * destroyed. Without a context both are refused with a log line.
 */
#include "zmq/ZmqEndpoint.h"

#include "zmq/ZmqClient.h"
#include "zmq/ZmqService.h"

#include <glog/logging.h>

ZmqEndpoint::ZmqEndpoint(std::shared_ptr<zmq::context_t> context, std::string prefix)
    : m_context(std::move(context))
    , m_prefix(std::move(prefix))
{
}

ZmqEndpoint::~ZmqEndpoint() = default;

bool ZmqEndpoint::call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply)
{
    // An endpoint made between ServiceManager::readyExit and the next init has no context.
    if (!m_context) {
        LOG(ERROR) << "call " << m_prefix << method << " refused: the bus is shut down";
        return false;
    }
    ZmqClient client(m_context, m_ip);
    return client.request(m_prefix + method, request, reply);
}

bool ZmqEndpoint::registerService(const std::string &serviceName, ZbusServiceHandler handler)
{
    if (!m_context) {
        LOG(ERROR) << "register service " << serviceName << " refused: the bus is shut down";
        return false;
    }
    try {
        // The worker gets the address of this moment; a later setAddress() does not move it. If
        // its constructor throws zmq::error_t, nothing is added and the caller gets false.
        m_workers.push_back(std::make_shared<ZmqService>(m_context, serviceName, std::move(handler), m_ip));
    } catch (const zmq::error_t &error) {
        LOG(ERROR) << "register service " << serviceName << ": " << error.what();
        return false;
    }
    return true;
}
