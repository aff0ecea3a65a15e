#pragma once

#include "DataBuffer.h"
#include "ferrolink_export.h"

#include "zmq/IZmqNodeHolder.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

class ZbusNode;
class ZbusPublisher;
class ZbusSubscription;
class ZBusMsgSource;

// The topics of the message source on the transport's subscription node: the device's upgrade
// progress is received and decoded, the upgrade collection request has a publisher.
class FERROLINK_EXPORT PubSubManager : public IZmqNodeHolder
{
public:
    using Handler = std::function<void(const std::stringstream &)>;

    static constexpr const char *kProgressTopic = "v1/upgrade/upgradeProgress";
    static constexpr const char *kCollectTopic = "v1/upgrade/collectUpgradeInfo";

    PubSubManager(ZBusMsgSource *source, ZbusNode *node);
    ~PubSubManager() override;
    PubSubManager(const PubSubManager &) = delete;
    PubSubManager &operator=(const PubSubManager &) = delete;

    // False for an empty topic or one without publisher; otherwise the stream's whole content goes out
    // as one message on the topic to (ip, port).
    bool publish(const std::string &topic, const std::stringstream &data, const std::string &ip,
                 const std::string &port);
    // After an address change: the publishers link to the new publication address (one linked there
    // already keeps its link) and the subscriptions are made anew.
    void resubscribe() override;
    // Forgets the node: every publisher and subscription goes.
    void releaseNode() override;

    std::shared_ptr<DataBuffer> dataBuffer() const { return m_results; }
    // The source told about publications from now on (null: nobody).
    void setMsgSource(ZBusMsgSource *source);
    // Tells nobody from now on, when the source told now is this one.
    void forgetMsgSource(const ZBusMsgSource *source);

private:
    struct SubscriptionEntry
    {
        std::string topic;
        std::shared_ptr<ZbusSubscription> handle;
        Handler handler;
    };
    struct PublisherEntry
    {
        std::string topic;
        std::shared_ptr<ZbusPublisher> publisher;
    };
    // What the node's thread reaches: the source to tell, guarded so that the manager can go while a
    // publication is being delivered.
    struct Receiver
    {
        std::mutex lock;
        ZBusMsgSource *source = nullptr;
        void onProgress(const std::stringstream &data);
    };

    void subscribe(const std::string &topic, Handler handler);
    std::shared_ptr<ZbusSubscription> subscribeOnNode(const std::string &topic, const Handler &handler);

    std::map<std::string, SubscriptionEntry> m_subscriptions;
    std::shared_ptr<Receiver> m_receiver;
    ZbusNode *m_node = nullptr;
    std::map<std::string, PublisherEntry> m_publishers;
    std::shared_ptr<DataBuffer> m_results;
    std::mutex m_lock;
};
