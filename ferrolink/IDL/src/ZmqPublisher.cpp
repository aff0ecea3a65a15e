#include "zmq/ZmqPublisher.h"

#include "zmq/PubSubLink.h"
#include "zmq/ZbusProtocol.h"

#include <QDebug>

#include <glog/logging.h>

#include <iostream>

// No connection is made here: the address comes with setAddress, right before publishing.
ZmqPublisher::ZmqPublisher(std::shared_ptr<zmq::context_t> context, std::string topic)
    : m_context(std::move(context))
    , m_link(Zbus::kFrontendPort)
    , m_socket(*m_context, zmq::socket_type::pub)
    , m_topic(std::move(topic))
{
    m_socket.set(zmq::sockopt::linger, 0);
    if (m_topic.empty())
        std::cout << Zbus::kEmptyNameText << std::flush;
}

ZmqPublisher::~ZmqPublisher() = default;

void ZmqPublisher::setAddress(const std::string &ip, const std::string &port)
{
    std::lock_guard lock(m_mutex);
    // Callers re-address right before every publication. A new connection starts without the
    // device's subscriptions and would drop what follows, so a live link to the same address stays.
    if (!ip.empty() && !m_link.ip.empty() && m_link.endpoint(ip, port) == m_link.endpoint(m_link.ip, m_link.port))
        return;
    m_link.move(m_socket, ip, port, [](const std::string &address) {
        QMessageLogger().debug() << QString::fromStdString(address) << "QString::fromStdString(str)";
    });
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
    std::lock_guard lock(m_mutex);
    QMessageLogger().debug() << QString::fromStdString(m_topic) << "QString::fromStdString(topic_name_)";
    if (!sendFrame(zmq::buffer(m_topic), zmq::send_flags::sndmore, "zmq topic name send error"))
        return;
    QMessageLogger().debug() << "QString::fromStdString(data)";
    sendFrame(zmq::buffer(data), zmq::send_flags::none, "zmq topic data send error");
}
