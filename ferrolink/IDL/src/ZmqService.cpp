/*
 * Serves one named service at a broker with two threads. The broker thread owns the DEALER
 * connection: it registers the service, exchanges heartbeats and starts a new connection when the
 * broker leaves or falls silent. It passes requests over an inproc PAIR to the second thread,
 * which runs the handler and sends the finished reply back the same way, so a slow handler does
 * not hold up the heartbeats. Two more PAIRs and the shared flag m_stopping end the threads, and
 * both are joined before the sockets they use are closed.
 */
#include "zmq/ZmqService.h"

#include "ZmqMessage.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqPoll.h"

#include <chrono>
#include <iostream>
#include <random>
#include <sstream>

namespace {

using Zbus::WorkerCommand;

// Steady clock, so that setting the system time can neither expire the broker nor delay a
// heartbeat.
std::int64_t monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Worker frames on the DEALER: empty delimiter, "MDPW01", command byte, then the command's own frames.
ZmqMessage::Frames workerMessage(WorkerCommand command, std::string_view argument = {}, bool withArgument = false)
{
    ZmqMessage::Frames frames;
    frames.push_back(ZmqMessage::frame({}));
    frames.push_back(ZmqMessage::frame(Zbus::kWorkerHeader));
    frames.push_back(ZmqMessage::byteFrame(static_cast<unsigned char>(command)));
    // The flag tells an empty argument from none: Ready has four frames even for an empty service
    // name, while Heartbeat and Disconnect have three.
    if (withArgument)
        frames.push_back(ZmqMessage::frame(argument));
    return frames;
}

void sendCommand(zmq::socket_t &dealer, WorkerCommand command)
{
    ZmqMessage::Frames frames = workerMessage(command);
    ZmqMessage::send(dealer, frames);
}

bool pollHasInput(const zmq::pollitem_t &item)
{
    return (item.revents & ZMQ_POLLIN) != 0;
}

} // namespace

// The sockets are built from *m_context, and members are initialised in the order the class
// declares them: m_context has to stay declared before the sockets.
ZmqService::ZmqService(std::shared_ptr<zmq::context_t> context, std::string serviceName, ZbusServiceHandler handler,
                       std::string ip)
    : m_serviceName(std::move(serviceName))
    , m_handler(std::move(handler))
    , m_context(std::move(context))
    , m_ip(std::move(ip))
    , m_requestPairBroker(*m_context, zmq::socket_type::pair)
    , m_requestPairRequest(*m_context, zmq::socket_type::pair)
    , m_brokerExitReceive(*m_context, zmq::socket_type::pair)
    , m_brokerExitSignal(*m_context, zmq::socket_type::pair)
    , m_requestExitReceive(*m_context, zmq::socket_type::pair)
    , m_requestExitSignal(*m_context, zmq::socket_type::pair)
{
    if (m_serviceName.empty())
        writeText(std::string(Zbus::kEmptyNameText));

    // Services may share a context, and an inproc name can be bound only once in it; the id keeps
    // the three names of each instance apart.
    m_id = makeInstanceId();
    const std::string requestPair = "inproc://req_deal_" + m_id;
    const std::string brokerExit = "inproc://broker_thread_exit_" + m_id;
    const std::string requestExit = "inproc://req_thread_exit_" + m_id;
    m_requestPairRequest.bind(requestPair);
    m_requestPairBroker.connect(requestPair);
    m_brokerExitReceive.bind(brokerExit);
    m_brokerExitSignal.connect(brokerExit);
    m_requestExitReceive.bind(requestExit);
    m_requestExitSignal.connect(requestExit);

    // The threads start last, when the sockets they poll are bound and connected. From here on
    // each socket belongs to one thread, as ZeroMQ sockets must not be used by two at once.
    m_brokerThread = std::thread(&ZmqService::runBroker, this);
    m_requestThread = std::thread(&ZmqService::runRequests, this);
}

ZmqService::~ZmqService()
{
    // The flag ends both loops within one poll even if an exit frame cannot be queued.
    m_stopping = true;
    const auto signal = [](zmq::socket_t &socket) {
        try {
            (void)socket.send(zmq::message_t(), zmq::send_flags::dontwait);
        } catch (const zmq::error_t &) {
        }
    };
    signal(m_brokerExitSignal);
    if (m_brokerThread.joinable())
        m_brokerThread.join();
    // The request thread is told to end only after the broker thread has gone. This join lasts as
    // long as a handler that is still running.
    signal(m_requestExitSignal);
    if (m_requestThread.joinable())
        m_requestThread.join();
    m_requestExitSignal.close();
    m_requestExitReceive.close();
    m_brokerExitSignal.close();
    m_brokerExitReceive.close();
    m_requestPairBroker.close();
    m_requestPairRequest.close();
}

std::string ZmqService::makeInstanceId()
{
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> draw(0, 1000);
    std::ostringstream id;
    // The draws are written in hex without padding, so the length varies from 32 to 96 characters:
    // 10 and 255 add "aff", 1000 adds "3e8".
    id << std::hex;
    for (int i = 0; i < 32; ++i)
        id << draw(generator);
    return id.str();
}

// The worker's texts go to standard output as whole pieces, without a line end; the stream's own
// formatting is never touched, so it stays decimal for everybody else.
void ZmqService::writeText(const std::string &text) const
{
    std::cout << text << std::flush;
}

void ZmqService::runBroker()
{
    while (!m_stopping) {
        bool failed = false;
        try {
            // A new socket for each cycle, so nothing queued for or from the old connection
            // reaches the next one. After a Reconnect the next cycle starts without a pause.
            zmq::socket_t dealer(*m_context, zmq::socket_type::dealer);
            if (serveBroker(dealer) == CycleEnd::Exit)
                return;
        } catch (const zmq::error_t &error) {
            writeText("service " + m_serviceName + " broker connection error: " + error.what());
            if (error.num() == ETERM)
                return;
            failed = true;
        }
        // After a failure (an address ZeroMQ refuses, say) wait one poll before trying again, so a
        // lasting fault does not spin; the exit signal still ends the wait at once.
        if (failed && waitForExit(Zbus::kWorkerPollInterval))
            return;
    }
}

// True when the exit signal came (or the context ended) within the time. Signals that interrupt
// the wait do not shorten it.
bool ZmqService::waitForExit(std::chrono::milliseconds time)
{
    // A fixed deadline keeps interrupted waits from adding up: if a 100 ms wait is cut short after
    // 30, the next poll gets the remaining 70.
    const auto deadline = std::chrono::steady_clock::now() + time;
    zmq::pollitem_t exitItem{m_brokerExitReceive.handle(), 0, ZMQ_POLLIN, 0};
    try {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_stopping)
                return m_stopping;
            Zbus::pollThroughSignals(&exitItem, 1, left);
            if (pollHasInput(exitItem))
                return true;
        }
    } catch (const zmq::error_t &) {
        return true;
    }
}

// Runs one connection from Ready to its end. ZeroMQ errors are left to runBroker, which decides
// whether to try again.
ZmqService::CycleEnd ZmqService::serveBroker(zmq::socket_t &dealer)
{
    dealer.set(zmq::sockopt::linger, 0);
    dealer.connect("tcp://" + m_ip + ":" + std::string(Zbus::kBrokerWorkerPort));

    zmq::pollitem_t items[] = {
        {dealer.handle(), 0, ZMQ_POLLIN, 0},
        {m_requestPairBroker.handle(), 0, ZMQ_POLLIN, 0},
        {m_brokerExitReceive.handle(), 0, ZMQ_POLLIN, 0},
    };

    // Ready goes out before anything else, because it is the message that tells the broker which
    // service this worker offers.
    ZmqMessage::Frames ready = workerMessage(WorkerCommand::Ready, m_serviceName, true);
    ZmqMessage::send(dealer, ready, zmq::send_flags::none);
    sendCommand(dealer, WorkerCommand::Heartbeat);
    m_liveness.restart(monotonicMs());

    const auto leave = [&] {
        sendCommand(dealer, WorkerCommand::Disconnect);
        dealer.close();
        return CycleEnd::Exit;
    };

    for (;;) {
        Zbus::pollThroughSignals(items, std::size(items), Zbus::kWorkerPollInterval);
        // Everything the broker sent is read before its silence is judged: a thread held up past
        // the liveness (a loaded machine) finds the broker's heartbeats waiting, not missing.
        if (pollHasInput(items[0])) {
            do {
                if (handleBrokerMessage(dealer))
                    return CycleEnd::Reconnect;
            } while ((dealer.get(zmq::sockopt::events) & ZMQ_POLLIN) != 0);
        }
        // Taken after the reads above, so that it is not earlier than a heartbeat time they have
        // just stored.
        const std::int64_t now = monotonicMs();
        if (m_liveness.heartbeatDue(now)) {
            sendCommand(dealer, WorkerCommand::Heartbeat);
            m_liveness.lastHeartbeatSent = now;
        }
        // A reply that is waiting at this point stays in the PAIR socket and goes out over the
        // next connection.
        if (m_liveness.brokerExpired(now)) {
            writeText("service " + m_serviceName + "disconnect! reason: recv broker heartbeat timeout!");
            return CycleEnd::Reconnect;
        }
        if (pollHasInput(items[1])) {
            ZmqMessage::Frames reply = ZmqMessage::receive(m_requestPairBroker);
            ZmqMessage::send(dealer, reply);
        }
        // Looked at after the reply, so an answer that was ready in the same pass is sent before
        // the Disconnect.
        if (pollHasInput(items[2])) {
            (void)ZmqMessage::receive(m_brokerExitReceive);
            return leave();
        }
        if (m_stopping)
            return leave();
    }
}

// Reads one message and returns true only when the broker has sent Disconnect, which makes
// serveBroker give up this connection.
bool ZmqService::handleBrokerMessage(zmq::socket_t &dealer)
{
    bool tryAgain = false;
    ZmqMessage::Frames frames = ZmqMessage::receive(dealer, &tryAgain);
    if (tryAgain)
        writeText("something unknown wrong with zmq");

    // Broken or unexpected traffic is dropped with its text; the worker keeps serving.
    if (frames.size() < 3 || frames[0].size() != 0) {
        writeText("unrecognized msg receive!frame size:" + std::to_string(frames.size())
                  + " frame 0 size:" + std::to_string(frames[0].size()));
        return false;
    }
    if (ZmqMessage::text(frames[1]) != Zbus::kWorkerHeader) {
        writeText("unkown protocl " + std::string(ZmqMessage::text(frames[1])));
        return false;
    }
    // Exactly one byte is required, which also makes the read of the command below valid.
    if (frames[2].size() != 1) {
        writeText("cmd frame size error: " + std::to_string(frames[2].size()));
        return false;
    }
    const unsigned char command = *static_cast<const unsigned char *>(frames[2].data());
    switch (static_cast<WorkerCommand>(command)) {
    case WorkerCommand::Heartbeat:
        // Only this command renews the time; a Request does not count as a sign of life.
        m_liveness.lastBrokerHeartbeat = monotonicMs();
        return false;
    case WorkerCommand::Disconnect:
        writeText("service " + m_serviceName + "disconnect! reason: recv broker disconnect cmd!");
        return true;
    // Passed on whole, because the request thread needs the client frame to address its reply.
    case WorkerCommand::Request:
        if (frames.size() != 6)
            writeText("frame size error: " + std::to_string(frames.size()));
        else
            ZmqMessage::send(m_requestPairBroker, frames);
        return false;
    default: {
        // A local stream keeps std::hex away from std::cout, and the cast prints a number instead
        // of a character: byte 255 gives "ff".
        std::ostringstream text;
        text << "unkown cmd:" << std::hex << int(command);
        writeText(text.str());
        return false;
    }
    }
}

void ZmqService::runRequests()
{
    zmq::pollitem_t items[] = {
        {m_requestPairRequest.handle(), 0, ZMQ_POLLIN, 0},
        {m_requestExitReceive.handle(), 0, ZMQ_POLLIN, 0},
    };
    while (!m_stopping) {
        try {
            Zbus::pollThroughSignals(items, std::size(items), Zbus::kWorkerPollInterval);
            // Input comes before the exit signal, so a request that arrived in the same pass is
            // still answered. The poll has a time limit so that m_stopping is noticed without a
            // signal.
            if (pollHasInput(items[0]))
                answerRequest();
            if (pollHasInput(items[1]))
                return;
        } catch (const zmq::error_t &error) {
            writeText("service " + m_serviceName + " request thread error: " + error.what());
            if (error.num() == ETERM)
                return;
        }
    }
}

// Runs the handler on this thread, one request at a time; later requests wait in the PAIR socket.
void ZmqService::answerRequest()
{
    ZmqMessage::Frames request = ZmqMessage::receive(m_requestPairRequest);
    // The broker thread forwards only six-frame requests: delimiter, tag, command, client, empty, body.
    if (request.size() != 6)
        return;
    const auto *body = static_cast<const unsigned char *>(request[5].data());
    const ZbusBytes requestBody(body, body + request[5].size());
    ZbusBytes reply;
    try {
        m_handler(m_serviceName, requestBody, reply);
    } catch (const std::exception &error) {
        // The remote client still gets an (empty) answer instead of waiting for its time-out.
        writeText("service " + m_serviceName + " handler failed: " + error.what());
        // Drops what the handler may have written before it failed, so the client does not get
        // half an answer.
        reply.clear();
    } catch (...) {
        writeText("service " + m_serviceName + " handler failed");
        reply.clear();
    }

    ZmqMessage::Frames frames = workerMessage(WorkerCommand::Reply);
    // The client frame goes back in the place it came from, giving the reply the request's layout
    // of six frames.
    frames.push_back(std::move(request[3]));
    frames.push_back(ZmqMessage::frame({}));
    frames.push_back(zmq::message_t(reply.data(), reply.size()));
    ZmqMessage::send(m_requestPairRequest, frames);
}
