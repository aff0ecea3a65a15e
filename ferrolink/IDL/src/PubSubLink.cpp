/*
 * Moves a publish or subscribe socket from one address to another and remembers where it is
 * linked. A move disconnects the old address, records the new one, then connects.
 */
#include "zmq/PubSubLink.h"

#include "zmq/ZbusProtocol.h"

namespace {

// ZeroMQ applies these options only to connections made afterwards, so they must be set before
// connect().
void setLinkOptions(zmq::socket_t &socket)
{
    socket.set(zmq::sockopt::heartbeat_ivl, int(Zbus::kPubSubHeartbeatInterval.count()));
    socket.set(zmq::sockopt::heartbeat_timeout, int(Zbus::kPubSubHeartbeatTimeout.count()));
    socket.set(zmq::sockopt::heartbeat_ttl, int(Zbus::kPubSubHeartbeatTtl.count()));
    socket.set(zmq::sockopt::reconnect_ivl, int(Zbus::kPubSubReconnectInterval.count()));
    socket.set(zmq::sockopt::reconnect_ivl_max, int(Zbus::kPubSubReconnectIntervalMax.count()));
}

} // namespace

std::string PubSubLink::endpoint(const std::string &toIp, const std::string &toPort) const
{
    return "tcp://" + toIp + ":" + (toPort.empty() ? defaultPort : toPort);
}

void PubSubLink::move(zmq::socket_t &socket, const std::string &newIp, const std::string &newPort,
                      const std::function<void(const std::string &)> &beforeConnect)
{
    if (!ip.empty()) {
        setLinkOptions(socket);
        try {
            socket.disconnect(endpoint(ip, port));
        } catch (const zmq::error_t &error) {
            // Nothing connected there (an earlier connect failed): nothing to undo.
            if (error.num() != ENOENT)
                throw;
        }
    }
    // Recorded before connecting: if connect() throws, the next move tries to disconnect this
    // address and the ENOENT case above absorbs it.
    ip = newIp;
    port = newPort;
    if (ip.empty())
        return;
    const std::string address = endpoint(ip, port);
    setLinkOptions(socket);
    if (beforeConnect)
        beforeConnect(address);
    socket.connect(address);
}
