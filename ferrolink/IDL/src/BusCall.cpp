/*
 * Ties the bus calls made on a thread to the device that was current when a BusCall started. A
 * Scope makes the call current, endpoint() then hands out one endpoint per prefix, and each of
 * these asks refuses() before it sends. Once the call is given up, nothing further goes out.
 */
#include "zmq/BusCall.h"

#include "zmq/ZmqEndpoint.h"

#include <glog/logging.h>

#include <utility>

namespace {

thread_local BusCall *t_current = nullptr;

// A call's own way to one prefix of its device: the address stays the one the call started with.
class CallEndpoint final : public ZmqEndpoint
{
public:
    CallEndpoint(const BusCall &owner, std::shared_ptr<zmq::context_t> context, std::string prefix)
        : ZmqEndpoint(std::move(context), std::move(prefix))
        , m_owner(owner)
    {
        // Calls the base explicitly, because the override below ignores addresses and would leave
        // the default one in place.
        ZmqEndpoint::setAddress(owner.remoteIp());
    }

    bool call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply) override
    {
        if (m_owner.refuses(prefix() + method))
            return false;
        return ZmqEndpoint::call(method, request, reply);
    }
    void setAddress(const std::string &) override {}

private:
    // A plain reference is enough: the BusCall owns its endpoints in m_endpoints.
    const BusCall &m_owner;
};

} // namespace

BusCall::BusCall(std::string remoteIp, std::string frontendIp, std::string frontendPort, std::uint64_t moves)
    : m_remoteIp(std::move(remoteIp))
    , m_frontendIp(std::move(frontendIp))
    , m_frontendPort(std::move(frontendPort))
    , m_moves(moves)
{
}

BusCall::~BusCall() = default;

bool BusCall::refuses(const std::string &what) const
{
    if (!m_givenUp)
        return false;
    LOG(WARNING) << "bus call given up by its caller: " << what << " not sent to " << m_remoteIp;
    return true;
}

Endpoint *BusCall::endpoint(const std::string &prefix, const std::shared_ptr<zmq::context_t> &context)
{
    std::unique_ptr<Endpoint> &endpoint = m_endpoints[prefix];
    if (!endpoint)
        endpoint = std::make_unique<CallEndpoint>(*this, context, prefix);
    return endpoint.get();
}

BusCall *BusCall::current()
{
    return t_current;
}

// The previous call is kept, so scopes can nest on one thread and ending the inner one brings the
// outer one back.
BusCall::Scope::Scope(BusCall &call)
    : m_previous(std::exchange(t_current, &call))
{
}

BusCall::Scope::~Scope()
{
    t_current = m_previous;
}
