#pragma once

#include "ferrolink_export.h"
#include "zmq/PubSubLink.h"
#include "zmq/ZbusPublisher.h"

#include <zmq.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

// Publishes under one topic to the device's relay (port 4501 unless told otherwise). A publishing
// socket drops what it sends before the device's subscription has come in over the link, so the
// socket is an XPUB, which hands the subscriptions up: a publication waits for one that takes its
// topic, until Zbus::kSubscriberWait after the link was made, or until the bus moves to another
// device (ServiceManager).
class FERROLINK_EXPORT ZmqPublisher : public ZbusPublisher
{
public:
    ZmqPublisher(std::shared_ptr<zmq::context_t> context, std::string topic);
    ~ZmqPublisher() override;

    ZmqPublisher(const ZmqPublisher &) = delete;
    ZmqPublisher &operator=(const ZmqPublisher &) = delete;

    // Topic frame, then the data, once the device subscribes to the topic; what cannot be sent (no
    // link, no subscription in time, a bus call given up or the bus moved meanwhile) is logged,
    // never reported to the caller.
    void publish(const ZbusBytes &data) override;
    // Links to a new address on a fresh socket; the same address keeps its link. An empty IP leaves
    // the publisher unlinked, an empty port means "4501".
    void setAddress(const std::string &ip, const std::string &port) override;

private:
    bool sendFrame(zmq::const_buffer frame, zmq::send_flags flags, const char *failure);
    // True when the bus's publication address has changed since ServiceManager::publicationMoves()
    // gave `moves`.
    static bool movedSince(std::uint64_t moves);
    bool awaitSubscriber();
    void readSubscriptions();

    std::shared_ptr<zmq::context_t> m_context; // outlives the socket below
    PubSubLink m_link;
    zmq::socket_t m_socket;
    std::string m_topic;
    std::set<std::string> m_subscriptions; // topic prefixes the linked device takes
    std::chrono::steady_clock::time_point m_linkedAt;
    std::mutex m_mutex;
};
