#pragma once

#include <zmq.hpp>

#include <functional>
#include <string>
#include <string_view>

// Where a publication socket (the node's SUB, a publisher's PUB) is connected. Moving it
// disconnects the old address first; heartbeat and reconnection options are set before every connect
// and disconnect.
struct PubSubLink
{
    explicit PubSubLink(std::string_view defaultPort)
        : defaultPort(defaultPort)
    {
    }

    std::string endpoint(const std::string &toIp, const std::string &toPort) const;
    // An empty IP leaves the socket unconnected; ZeroMQ failures throw zmq::error_t.
    void move(zmq::socket_t &socket, const std::string &newIp, const std::string &newPort,
              const std::function<void(const std::string &)> &beforeConnect = {});

    std::string ip;
    std::string port; // empty: the default port
    std::string defaultPort;
};
