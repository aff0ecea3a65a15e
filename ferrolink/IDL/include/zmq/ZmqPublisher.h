#pragma once

#include "ferrolink_export.h"
#include "zmq/PubSubLink.h"
#include "zmq/ZbusPublisher.h"

#include <zmq.hpp>


#include <memory>
#include <mutex>
#include <string>

// Publishes under one topic to the device's relay (port 4501 unless told otherwise).
class FERROLINK_EXPORT ZmqPublisher : public ZbusPublisher
{
public:
    ZmqPublisher(std::shared_ptr<zmq::context_t> context, std::string topic);
    ~ZmqPublisher() override;

    ZmqPublisher(const ZmqPublisher &) = delete;
    ZmqPublisher &operator=(const ZmqPublisher &) = delete;

    // Topic frame, then the data; what cannot be sent is logged, never reported to the caller.
    void publish(const ZbusBytes &data) override;
    // Moves the PUB connection; an empty IP leaves it unconnected, an empty port means "4501".
    void setAddress(const std::string &ip, const std::string &port) override;

private:
    bool sendFrame(zmq::const_buffer frame, zmq::send_flags flags, const char *failure);

    std::shared_ptr<zmq::context_t> m_context; // outlives the socket below
    PubSubLink m_link;
    zmq::socket_t m_socket;
    std::string m_topic;
    std::mutex m_mutex;
};
