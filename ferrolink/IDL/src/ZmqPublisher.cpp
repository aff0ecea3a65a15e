#include "zmq/ZmqPublisher.h"

#include "zmq/BusCall.h"
#include "zmq/PubSubLink.h"
#include "zmq/ServiceManager.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqPoll.h"

#include <QDebug>

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace {

zmq::socket_t publishingSocket(zmq::context_t &context)
{
    zmq::socket_t socket(context, zmq::socket_type::xpub);
    socket.set(zmq::sockopt::linger, 0);
    return socket;
}

} // namespace

// No connection is made here: the address comes with setAddress, right before publishing.
ZmqPublisher::ZmqPublisher(std::shared_ptr<zmq::context_t> context, std::string topic)
    : m_context(std::move(context))
    , m_link(Zbus::kFrontendPort)
    , m_socket(publishingSocket(*m_context))
    , m_topic(std::move(topic))
{
    if (m_topic.empty())
        std::cout << Zbus::kEmptyNameText << std::flush;
}

ZmqPublisher::~ZmqPublisher() = default;

void ZmqPublisher::setAddress(const std::string &ip, const std::string &port)
{
    // A bus call names the device it started with: once the bus has moved on, the link stays.
    if (const BusCall *call = BusCall::current(); call && movedSince(call->publicationMoves()))
        return;
    {
        std::lock_guard lock(m_namedMutex);
        m_namedIp = ip;
        m_namedPort = port;
    }
    relinkIfFree();
}

void ZmqPublisher::relinkIfFree()
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (lock.owns_lock())
        relink();
}

bool ZmqPublisher::linkedTo(const std::string &ip, const std::string &port) const
{
    if (ip.empty() || m_link.ip.empty())
        return ip.empty() && m_link.ip.empty();
    return m_link.endpoint(ip, port) == m_link.endpoint(m_link.ip, m_link.port);
}

bool ZmqPublisher::namedElsewhere()
{
    std::lock_guard lock(m_namedMutex);
    return !linkedTo(m_namedIp, m_namedPort);
}

void ZmqPublisher::relink()
{
    std::string ip;
    std::string port;
    {
        std::lock_guard lock(m_namedMutex);
        ip = m_namedIp;
        port = m_namedPort;
    }
    // Callers name the address right before every publication: a live link to the same address stays,
    // with the device's subscriptions that came over it.
    if (linkedTo(ip, port))
        return;
    // A fresh socket, so that what the old device subscribed cannot count for the new one.
    m_socket = publishingSocket(*m_context);
    m_subscriptions.clear();
    m_link.ip.clear();
    m_link.port.clear();
    try {
        m_link.move(m_socket, ip, port, [](const std::string &address) {
            QMessageLogger().debug() << QString::fromStdString(address) << "QString::fromStdString(str)";
        });
    } catch (const zmq::error_t &error) {
        LOG(ERROR) << "publisher of " << m_topic << " cannot link to " << m_link.endpoint(ip, port) << ": "
                   << error.what();
        m_link.ip.clear();
        m_link.port.clear();
    }
    m_linkedAt = std::chrono::steady_clock::now();
}

// Subscribe messages are one byte 1 and the topic prefix, unsubscribe messages one byte 0 and it.
void ZmqPublisher::readSubscriptions()
{
    zmq::message_t message;
    while (m_socket.recv(message, zmq::recv_flags::dontwait)) {
        if (message.size() == 0)
            continue;
        const auto *bytes = static_cast<const char *>(message.data());
        std::string prefix(bytes + 1, message.size() - 1);
        if (bytes[0] == 1)
            m_subscriptions.insert(std::move(prefix));
        else if (bytes[0] == 0)
            m_subscriptions.erase(prefix);
    }
}

bool ZmqPublisher::movedSince(std::uint64_t moves)
{
    return ServiceManager::instance().publicationMoves() != moves;
}

bool ZmqPublisher::awaitSubscriber()
{
    if (m_link.ip.empty()) {
        LOG(WARNING) << "publication on " << m_topic << " dropped: the publisher is not linked";
        return false;
    }
    const BusCall *call = BusCall::current();
    const auto dropMoved = [this] {
        LOG(WARNING) << "publication on " << m_topic << " for " << m_link.endpoint(m_link.ip, m_link.port)
                     << " dropped: the bus moved to another device";
        return false;
    };
    // A call's publication goes to the device the call started with, or nowhere; any publication
    // lets go when the bus moves to another device while it waits.
    if (call && m_link.endpoint(call->frontendIp(), call->frontendPort()) != m_link.endpoint(m_link.ip, m_link.port))
        return dropMoved();
    const std::uint64_t moves = call ? call->publicationMoves() : ServiceManager::instance().publicationMoves();
    const auto takesTopic = [this] {
        return std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                           [this](const std::string &prefix) { return m_topic.compare(0, prefix.size(), prefix) == 0; });
    };
    const auto deadline = m_linkedAt + Zbus::kSubscriberWait;
    for (;;) {
        readSubscriptions();
        if (takesTopic())
            return true;
        if (call && call->refuses("publication on " + m_topic))
            return false;
        if (movedSince(moves) || namedElsewhere())
            return dropMoved();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            LOG(WARNING) << "publication on " << m_topic << " dropped: " << m_link.endpoint(m_link.ip, m_link.port)
                         << " has not subscribed to it within " << Zbus::kSubscriberWait.count() << " ms of linking";
            return false;
        }
        // A signal that interrupts the wait only shortens this step of it.
        zmq::pollitem_t item{m_socket.handle(), 0, ZMQ_POLLIN, 0};
        Zbus::pollThroughSignals(&item, 1, std::min(left, Zbus::kSubscriberWaitStep));
    }
}

bool ZmqPublisher::sendFrame(zmq::const_buffer frame, zmq::send_flags flags, const char *failure)
{
    const zmq::send_result_t sent = m_socket.send(frame, flags);
    if (!sent)
        LOG(ERROR) << "pub send error,topic_name:" << m_topic;
    else if (*sent != frame.size())
        LOG(ERROR) << "pub send data size error!topic name :" << m_topic << " size:" << *sent;
    else
        return true;
    LOG(ERROR) << failure;
    return false;
}

void ZmqPublisher::publish(const ZbusBytes &data)
{
    {
        std::lock_guard lock(m_mutex);
        relink();
        QMessageLogger().debug() << QString::fromStdString(m_topic) << "QString::fromStdString(topic_name_)";
        if (awaitSubscriber()
            && sendFrame(zmq::buffer(m_topic), zmq::send_flags::sndmore, "zmq topic name send error")) {
            QMessageLogger().debug() << "QString::fromStdString(data)";
            sendFrame(zmq::buffer(data), zmq::send_flags::none, "zmq topic data send error");
        }
    }
    // An address named while this publication held the socket is linked now, so that its device's
    // subscription can come in before the next publication.
    relinkIfFree();
}
