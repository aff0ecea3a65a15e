#pragma once

#include "ferrolink_export.h"
#include "zmq/Endpoint.h"

#include <memory>
#include <string>
#include <vector>

namespace zmq {
class context_t;
}
class ZmqService;

// Endpoint over ZeroMQ: each call is one Majordomo client request (its own socket), each
// registered service one Majordomo worker kept for the endpoint's life. The prefix goes in front
// of every method name it sends, the alive probe's "mmi.service" included.
class FERROLINK_EXPORT ZmqEndpoint : public Endpoint
{
public:
    ZmqEndpoint(std::shared_ptr<zmq::context_t> context, std::string prefix);
    ~ZmqEndpoint() override;

    ZmqEndpoint(const ZmqEndpoint &) = delete;
    ZmqEndpoint &operator=(const ZmqEndpoint &) = delete;

    bool call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply) override;
    // The service name is registered as given (no prefix), at the endpoint's current address.
    bool registerService(const std::string &serviceName, ZbusServiceHandler handler) override;

    const std::string &prefix() const { return m_prefix; }
    std::size_t workerCount() const { return m_workers.size(); }

private:
    std::vector<std::shared_ptr<ZmqService>> m_workers;
    std::shared_ptr<zmq::context_t> m_context;
    std::string m_prefix;
};
