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
// device (ServiceManager) or the publisher is named another address. Naming an address never waits
// for a publication in progress: that publication links there itself when it ends.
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
    // Links to a new address on a fresh socket, at once or, while a publication holds the socket, as
    // soon as it ends; the same address keeps its link. An empty IP leaves the publisher unlinked, an
    // empty port means "4501". A link that cannot be made is logged; publications then find none.
    void setAddress(const std::string &ip, const std::string &port) override;

private:
    // Under m_mutex: links to the address named last, unless linked there already.
    void relink();
    // Relinks unless a publication holds the socket (it relinks when it ends).
    void relinkIfFree();
    // Under m_mutex: whether the publisher is linked to (ip, port), or unlinked for an empty IP.
    bool linkedTo(const std::string &ip, const std::string &port) const;
    // Under m_mutex: whether the address named last is not the one linked.
    bool namedElsewhere();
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
    std::mutex m_mutex; // the socket, the link and what came over it: held for a whole publication
    std::mutex m_namedMutex;
    std::string m_namedIp;   // the address named last, under m_namedMutex
    std::string m_namedPort;
};
