#pragma once

#include "SimBusContext.h"
#include "SimBusLog.h"

#include <QUuid>

#include <zmq.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The network side of a simulated bus device, run on its bus thread: a Majordomo 0.1 broker
// (clients "MDPC01" on the ROUTER of port 4502, workers "MDPW01" on the ROUTER of port 4503) and the
// publication relay (publications taken on the XSUB of port 4501 go out on the XPUB of port 4500,
// and the device's own go out there too). Requests for the catalogue go to the service thread over
// an in-process pair; an outside worker of a name takes the name over while it lives.
class SimBusBroker
{
public:
    struct Sockets
    {
        zmq::socket_t clients;       // ROUTER, port 4502
        zmq::socket_t workers;       // ROUTER, port 4503
        zmq::socket_t publications;  // XPUB, port 4500
        zmq::socket_t subscriptions; // XSUB, port 4501
        zmq::socket_t service;       // PAIR to the service thread
    };

    SimBusBroker(Sockets sockets, QUuid card, SimBusOptions options, SimBusLog &log, SimBusFaults &faults);
    void run(const std::atomic_bool &stop);

    // One frame of a message, holding these bytes (the service thread's messages are framed alike).
    static zmq::message_t frame(std::string_view bytes);

private:
    using Clock = std::chrono::steady_clock;
    using Frames = std::vector<zmq::message_t>;

    struct Request
    {
        quint64 id = 0;
        bool internal = false; // made by the device's own programs; the answer stays inside
        std::string client;    // routing id of the client
        std::string service;
        std::string body;
        int frames = 0;
        Clock::time_point arrived;
    };
    struct Worker
    {
        std::string service;
        Clock::time_point expiry;
        std::optional<Request> current;
    };

    void onClient();
    void onWorker();
    void onPublication();
    void onSubscription();
    void onService();
    void handle(Request request);
    void answerProbe(const Request &request);
    void toCatalogue(Request request);
    void dispatch(const std::string &service);
    void reply(const Request &request, std::string body, const QString &how);
    void workerCommand(const std::string &identity, Frames &frames);
    void forget(const std::string &identity, const QString &why);
    void sendToWorker(const std::string &identity, unsigned char command, Frames extra = {});
    void publish(const std::string &topic, const std::string &data, const QString &how);
    void collectUpgradeInfo(const std::string &data);
    void tick(Clock::time_point now);
    bool hasWorker(const std::string &service) const;
    bool servedNow(const std::string &service) const;
    void note(const std::string &name, const std::string &body, int frames, const QString &answer);

    Sockets m_sockets;
    QUuid m_card;
    SimBusOptions m_options;
    SimBusLog &m_log;
    SimBusFaults &m_faults;
    quint64 m_nextId = 1;
    std::map<std::string, Worker> m_workers;            // by routing id
    std::map<std::string, std::deque<Request>> m_waiting; // by service, oldest first
    std::map<quint64, Request> m_atService;
    std::multimap<Clock::time_point, Frames> m_held;    // answers a delay fault holds back
    Clock::time_point m_nextHeartbeat;
};
