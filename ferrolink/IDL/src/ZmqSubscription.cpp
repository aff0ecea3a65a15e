/*
 * Enters a callback for a topic in the node's shared map and has the node thread take the change
 * over, by a command on a REQ socket of its own. The destructor takes the callback out again,
 * without a command when it runs on the node thread. The map is changed before the command is
 * sent, because the node thread copies it on receipt.
 */
#include "zmq/ZmqSubscription.h"

#include "ZmqNodeState.h"
#include "zmq/ZbusProtocol.h"

#include <glog/logging.h>

#include <algorithm>
#include <iostream>

ZmqSubscription::ZmqSubscription(std::shared_ptr<ZmqNodeState> node, std::string topic,
                                 ZbusSubscriptionCallback callback)
    : m_node(std::move(node))
    , m_topic(std::move(topic))
    , m_callback(std::make_shared<ZmqCallbackSlot>(std::move(callback)))
    , m_socket(*m_node->context, zmq::socket_type::req)
{
    if (m_topic.empty())
        std::cout << Zbus::kEmptyNameText << std::flush;
    m_socket.set(zmq::sockopt::linger, 0);
    m_socket.connect(m_node->commandAddress);

    std::lock_guard lock(m_node->commandMutex);
    {
        // Released before the exchange: the node thread needs this mutex to answer, so holding it
        // would block both.
        std::lock_guard mapLock(m_node->mapMutex);
        m_node->sharedMap[m_topic].push_back(m_callback);
    }
    (void)m_node->exchange(m_socket, Zbus::kCreateSubscribe, m_topic);
}

ZmqSubscription::~ZmqSubscription()
{
    m_callback->active = false;
    const auto forget = [this] {
        std::lock_guard mapLock(m_node->mapMutex);
        auto &callbacks = m_node->sharedMap[m_topic];
        callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), m_callback), callbacks.end());
    };
    if (m_node->onNodeThread()) {
        // Destroyed inside a callback: the node thread cannot answer itself, so it drops the
        // topic's socket subscription (if this was the last one) when the callbacks have returned.
        forget();
        m_node->deferredRemovals.push_back(m_topic);
        return;
    }
    try {
        // While the node runs, its answer also means that a callback it was in has returned.
        std::lock_guard lock(m_node->commandMutex);
        forget();
        (void)m_node->exchange(m_socket, Zbus::kRemoveSubscribe, m_topic);
    } catch (const std::exception &error) {
        LOG(ERROR) << "remove subscription " << m_topic << ": " << error.what();
    }
}
