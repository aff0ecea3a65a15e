#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusNode.h"

#include <memory>

struct ZmqNodeState;

// The one subscription node of the process: a SUB socket to the device's publications and a thread
// that hands each publication to the callbacks of its topic. Subscriptions and address changes
// reach that thread over an in-process command channel, so only it ever touches the SUB socket.
class FERROLINK_EXPORT ZmqNode : public ZbusNode
{
public:
    ZmqNode();
    ~ZmqNode() override;

    ZmqNode(const ZmqNode &) = delete;
    ZmqNode &operator=(const ZmqNode &) = delete;

    std::shared_ptr<ZbusPublisher> createPublisher(const std::string &topic) override;
    // Refused (null, with a log line) on the node's own thread: inside a callback it would wait
    // for an answer that only that thread can give.
    std::shared_ptr<ZbusSubscription> subscribe(const std::string &topic, ZbusSubscriptionCallback callback) override;
    // Moves the SUB connection; an empty IP leaves it unconnected, an empty port means "4500".
    void setAddress(const std::string &ip, const std::string &port) override;

    std::string commandAddress() const;

private:
    std::shared_ptr<ZmqNodeState> m_state;
};
