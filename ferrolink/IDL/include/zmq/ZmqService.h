#pragma once

#include "ferrolink_export.h"
#include "zmq/WorkerLiveness.h"
#include "zmq/ZbusTypes.h"

#include <zmq.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

// One service this program offers to the device: a Majordomo worker registered with the device's
// broker. The broker thread keeps the connection (heartbeats, reconnects); the request thread runs
// the handler, so a slow handler never stops the heartbeats. They talk over in-process PAIR sockets.
class FERROLINK_EXPORT ZmqService
{
public:
    ZmqService(std::shared_ptr<zmq::context_t> context, std::string serviceName, ZbusServiceHandler handler,
               std::string ip);
    // Tells the broker goodbye and joins both threads; a running handler finishes first.
    // Must not run on either worker thread.
    ~ZmqService();

    ZmqService(const ZmqService &) = delete;
    ZmqService &operator=(const ZmqService &) = delete;

    // Makes the in-process addresses of one worker unique: 32 draws of 0..1000 in lower-case hex.
    static std::string makeInstanceId();
    const std::string &instanceId() const { return m_id; }

private:
    enum class CycleEnd { Reconnect, Exit };

    void runBroker();
    CycleEnd serveBroker(zmq::socket_t &dealer);
    bool waitForExit(std::chrono::milliseconds time);
    bool handleBrokerMessage(zmq::socket_t &dealer); // true when the broker told us to go
    void runRequests();
    void answerRequest();
    void writeText(const std::string &text) const;

    std::string m_serviceName;
    ZbusServiceHandler m_handler;
    std::thread m_brokerThread;
    std::thread m_requestThread;
    std::shared_ptr<zmq::context_t> m_context;
    std::string m_ip;
    zmq::socket_t m_requestPairBroker;
    zmq::socket_t m_requestPairRequest;
    zmq::socket_t m_brokerExitReceive;
    zmq::socket_t m_brokerExitSignal;
    zmq::socket_t m_requestExitReceive;
    zmq::socket_t m_requestExitSignal;
    WorkerLiveness m_liveness;
    std::string m_id;
    std::atomic<bool> m_stopping{false};
};
