#pragma once

#include "ferrolink_export.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zmq {
class context_t;
}
class Endpoint;

// One bus operation as its caller started it: the device it goes to and whether the caller still
// waits for it. While a thread runs the operation inside a Scope, the transport sends the
// operation's requests and publications to the addresses the call started with, whatever device a
// later call names, and sends nothing more once the caller has given up (a request already sent
// runs out on its own).
class FERROLINK_EXPORT BusCall
{
public:
    // moves: ServiceManager::publicationMoves() when the call starts.
    BusCall(std::string remoteIp, std::string frontendIp, std::string frontendPort, std::uint64_t moves);
    ~BusCall();
    BusCall(const BusCall &) = delete;
    BusCall &operator=(const BusCall &) = delete;

    const std::string &remoteIp() const { return m_remoteIp; }
    const std::string &frontendIp() const { return m_frontendIp; }
    const std::string &frontendPort() const { return m_frontendPort; }
    std::uint64_t publicationMoves() const { return m_moves; }

    // The caller stops waiting: nothing of the call goes out from now on.
    void giveUp() { m_givenUp = true; }
    bool givenUp() const { return m_givenUp; }
    // True, with a warning naming `what`, when `what` must not go out because the call was given up.
    bool refuses(const std::string &what) const;

    // The endpoint through which this call reaches the services of `prefix` on its device: made on
    // first use, it refuses every request once the call is given up. Only the thread running the
    // call uses it; it lives as long as the call.
    Endpoint *endpoint(const std::string &prefix, const std::shared_ptr<zmq::context_t> &context);

    // The call the current thread runs, or null.
    static BusCall *current();

    // Makes a call the current thread's call while it lives.
    class FERROLINK_EXPORT Scope
    {
    public:
        explicit Scope(BusCall &call);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        BusCall *m_previous;
    };

private:
    const std::string m_remoteIp;
    const std::string m_frontendIp;
    const std::string m_frontendPort;
    const std::uint64_t m_moves;
    std::atomic<bool> m_givenUp{false};
    std::map<std::string, std::unique_ptr<Endpoint>> m_endpoints;
};
