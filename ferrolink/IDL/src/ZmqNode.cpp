#include "zmq/ZmqNode.h"

#include "ZmqMessage.h"
#include "ZmqNodeState.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqPoll.h"
#include "zmq/ZmqPublisher.h"
#include "zmq/ZmqSubscription.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// How often a caller waiting for the node thread's answer looks whether the thread still runs.
constexpr std::chrono::milliseconds kNodePollInterval{200};

ZbusBytes frameBytes(const zmq::message_t &frame)
{
    const auto *data = static_cast<const unsigned char *>(frame.data());
    return ZbusBytes(data, data + frame.size());
}

} // namespace

ZmqNodeState::ZmqNodeState()
    : context(std::make_shared<zmq::context_t>())
    , sub(*context, zmq::socket_type::sub)
    , rep(*context, zmq::socket_type::rep)
    , req(*context, zmq::socket_type::req)
    , commandAddress("inproc://sub_reg_" + boost::uuids::to_string(boost::uuids::random_generator()()))
{
    for (zmq::socket_t *socket : {&sub, &rep, &req})
        socket->set(zmq::sockopt::linger, 0);
}

std::optional<std::string> ZmqNodeState::exchange(zmq::socket_t &socket, std::string_view command,
                                                  std::string_view argument)
{
    if (!running)
        return std::nullopt;
    ZmqMessage::Frames frames;
    frames.push_back(ZmqMessage::frame(command));
    frames.push_back(ZmqMessage::frame(argument));
    ZmqMessage::send(socket, frames, zmq::send_flags::none);
    zmq::pollitem_t item{socket.handle(), 0, ZMQ_POLLIN, 0};
    for (;;) {
        // Given up on a signal, the socket would be left waiting for this answer and refuse every
        // later command: the wait goes on until the answer comes or the thread has ended.
        Zbus::pollThroughSignals(&item, 1, kNodePollInterval);
        if (item.revents & ZMQ_POLLIN) {
            const ZmqMessage::Frames answer = ZmqMessage::receive(socket);
            return std::string(ZmqMessage::text(answer.front()));
        }
        if (!running)
            break;
    }
    LOG(ERROR) << "subscription node stopped before answering " << command;
    return std::nullopt;
}

void ZmqNodeState::run()
{
    zmq::pollitem_t items[] = {
        {sub.handle(), 0, ZMQ_POLLIN, 0},
        {rep.handle(), 0, ZMQ_POLLIN, 0},
    };
    // Sleeps until a publication or a command comes: the exit command is what ends the loop.
    while (!stopping) {
        try {
            Zbus::pollThroughSignals(items, std::size(items), std::chrono::milliseconds(-1));
            if (items[0].revents & ZMQ_POLLIN)
                handlePublication();
            if (items[1].revents & ZMQ_POLLIN)
                handleCommand();
        } catch (const zmq::error_t &error) {
            LOG(ERROR) << "subscription node: " << error.what();
            if (error.num() == ETERM)
                break;
        }
    }
    running = false;
}

void ZmqNodeState::handlePublication()
{
    bool tryAgain = false;
    const ZmqMessage::Frames frames = ZmqMessage::receive(sub, &tryAgain);
    if (tryAgain) {
        LOG(ERROR) << "something unknown wrong with zmq";
        return;
    }
    if (frames.size() != 2) {
        LOG(WARNING) << "unrecognized msg receive!data size:" << frames.size();
        return;
    }
    // Only the exact topic counts; a longer topic that passed the socket's prefix filter is dropped.
    const std::string topic(ZmqMessage::text(frames[0]));
    const auto entry = dispatchMap.find(topic);
    if (entry == dispatchMap.end())
        return;
    const auto slots = entry->second; // a callback may change the map under us
    const ZbusBytes data = frameBytes(frames[1]);
    for (const auto &slot : slots) {
        if (!slot->active)
            continue;
        try {
            slot->callback(topic, data);
        } catch (const std::exception &error) {
            LOG(ERROR) << "subscription callback for " << topic << " failed: " << error.what();
        } catch (...) {
            LOG(ERROR) << "subscription callback for " << topic << " failed";
        }
    }
    applyDeferredRemovals();
}

void ZmqNodeState::handleCommand()
{
    bool tryAgain = false;
    const ZmqMessage::Frames frames = ZmqMessage::receive(rep, &tryAgain);
    if (tryAgain)
        LOG(ERROR) << "something unknown wrong with zmq";
    std::string answer(Zbus::kCommandOk);
    if (frames.size() != 2) {
        LOG(WARNING) << "unrecognized msg receive!data size:" << frames.size();
        answer = "unrecognized";
    } else {
        const std::string_view command = ZmqMessage::text(frames[0]);
        const std::string argument(ZmqMessage::text(frames[1]));
        LOG(INFO) << "receive new cmd key:" << command;
        if (command == Zbus::kCreateSubscribe) {
            LOG(INFO) << "get create sub cmd:" << argument;
            refreshSubscriptions(argument);
        } else if (command == Zbus::kRemoveSubscribe) {
            LOG(INFO) << "get remove sub cmd:" << argument;
            refreshSubscriptions(argument);
        } else if (command == Zbus::kSetAddressCommand) {
            answer = applyAddress();
        } else if (command == Zbus::kExitCommand) {
            LOG(INFO) << "exit sub";
            stopping = true;
        }
    }
    (void)rep.send(zmq::buffer(answer), zmq::send_flags::dontwait);
}

// Takes the subscriptions' view of a topic. The socket is subscribed once per topic, when its first
// callback arrives, and unsubscribed when the last one leaves.
void ZmqNodeState::refreshSubscriptions(const std::string &topic)
{
    {
        std::lock_guard lock(mapMutex);
        dispatchMap = sharedMap;
    }
    const auto entry = dispatchMap.find(topic);
    const bool wanted = entry != dispatchMap.end() && !entry->second.empty();
    const bool subscribed = subscribedTopics.count(topic) != 0;
    if (wanted && !subscribed) {
        LOG(INFO) << "create new sub " << topic;
        sub.set(zmq::sockopt::subscribe, topic);
        subscribedTopics.insert(topic);
    } else if (!wanted && subscribed) {
        LOG(INFO) << "remove sub " << topic;
        sub.set(zmq::sockopt::unsubscribe, topic);
        subscribedTopics.erase(topic);
    }
    if (!wanted)
        dispatchMap.erase(topic);
}

// Returns the command answer: "ok", or the ZeroMQ error number for the caller to raise.
std::string ZmqNodeState::applyAddress()
{
    std::string newIp;
    std::string newPort;
    {
        std::lock_guard lock(mapMutex);
        newIp = requestedIp;
        newPort = requestedPort;
    }
    try {
        link.move(sub, newIp, newPort);
    } catch (const zmq::error_t &error) {
        return std::to_string(error.num());
    }
    return std::string(Zbus::kCommandOk);
}

void ZmqNodeState::applyDeferredRemovals()
{
    std::vector<std::string> topics;
    topics.swap(deferredRemovals);
    for (const std::string &topic : topics)
        refreshSubscriptions(topic);
}

ZmqNode::ZmqNode()
    : m_state(std::make_shared<ZmqNodeState>())
{
    m_state->rep.bind(m_state->commandAddress);
    m_state->req.connect(m_state->commandAddress);
    m_state->running = true;
    ZmqNodeState *state = m_state.get();
    m_state->thread = std::thread([state] { state->run(); });
    m_state->threadId = m_state->thread.get_id();
}

ZmqNode::~ZmqNode()
{
    // The node thread waits without a time limit: it ends on the exit command, or when the context
    // is ended under it.
    bool answered = false;
    try {
        std::lock_guard lock(m_state->commandMutex);
        answered = m_state->exchange(m_state->req, Zbus::kExitCommand, Zbus::kExitCommand).has_value();
    } catch (const zmq::error_t &error) {
        LOG(ERROR) << "subscription node exit: " << error.what();
    }
    if (!answered && m_state->running) {
        // The node's own REQ socket could not carry it (left waiting for an answer by an earlier
        // failure): a new one can.
        try {
            zmq::socket_t req(*m_state->context, zmq::socket_type::req);
            req.set(zmq::sockopt::linger, 0);
            req.connect(m_state->commandAddress);
            (void)m_state->exchange(req, Zbus::kExitCommand, Zbus::kExitCommand);
        } catch (const zmq::error_t &error) {
            LOG(ERROR) << "subscription node exit: " << error.what();
        }
    }
    m_state->stopping = true;
    if (m_state->thread.joinable())
        m_state->thread.join();
    m_state->threadId = std::thread::id(); // ids of ended threads are reused
    m_state->sub.close();
    m_state->rep.close();
    m_state->req.close();
}

std::string ZmqNode::commandAddress() const
{
    return m_state->commandAddress;
}

std::shared_ptr<ZbusPublisher> ZmqNode::createPublisher(const std::string &topic)
{
    return std::make_shared<ZmqPublisher>(m_state->context, topic);
}

std::shared_ptr<ZbusSubscription> ZmqNode::subscribe(const std::string &topic, ZbusSubscriptionCallback callback)
{
    if (m_state->onNodeThread()) {
        LOG(ERROR) << "subscribe to " << topic << " refused: called from a subscription callback";
        return nullptr;
    }
    return std::make_shared<ZmqSubscription>(m_state, topic, std::move(callback));
}

void ZmqNode::setAddress(const std::string &ip, const std::string &port)
{
    const auto request = [&] {
        std::lock_guard lock(m_state->mapMutex);
        m_state->requestedIp = ip;
        m_state->requestedPort = port;
    };
    std::optional<std::string> answer;
    if (m_state->onNodeThread()) {
        request();
        answer = m_state->applyAddress();
    } else {
        std::lock_guard lock(m_state->commandMutex);
        request();
        answer = m_state->exchange(m_state->req, Zbus::kSetAddressCommand, {});
    }
    // The node thread answers a failed disconnect or connect with the ZeroMQ error number.
    if (answer && !answer->empty() && std::all_of(answer->begin(), answer->end(), ::isdigit))
        throw zmq::error_t(std::stoi(*answer));
}
