#include "PubSubManager.h"

#include "ZBusMsgSource.h"

#include "zmq/ServiceManager.h"
#include "zmq/ZbusNode.h"
#include "zmq/ZbusPublisher.h"
#include "zmq/ZbusSubscription.h"

#include <MsgBody.h>
#include <UpgradeProgressEntity.h>

#include <goodform/msgpack.h>

#include <glog/logging.h>

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// A text of a device's map: the empty text when missing, nothing when of another kind.
std::optional<std::string> optionalText(goodform::sub_form value)
{
    return value.exists() ? value.string() : std::optional<std::string>(std::string());
}

void startLogging()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!google::IsGoogleLoggingInitialized()) {
            google::InitGoogleLogging("Ferrolink");
            FLAGS_logtostderr = true;
        }
    });
}

} // namespace

PubSubManager::PubSubManager(ZBusMsgSource *source, ZbusNode *node)
    : m_receiver(std::make_shared<Receiver>())
    , m_node(node)
    , m_results(std::make_shared<DataBuffer>())
{
    startLogging();
    m_receiver->source = source;
    if (!m_node)
        return;
    std::weak_ptr<Receiver> receiver = m_receiver;
    subscribe(kProgressTopic, [receiver](const std::stringstream &data) {
        if (const auto alive = receiver.lock())
            alive->onProgress(data);
    });
    m_publishers[kCollectTopic] = PublisherEntry{kCollectTopic, m_node->createPublisher(kCollectTopic)};
}

PubSubManager::~PubSubManager()
{
    // A publication being delivered finishes first; later ones find nobody to tell.
    setMsgSource(nullptr);
}

void PubSubManager::setMsgSource(ZBusMsgSource *source)
{
    std::lock_guard<std::mutex> guard(m_receiver->lock);
    m_receiver->source = source;
}

void PubSubManager::forgetMsgSource(const ZBusMsgSource *source)
{
    std::lock_guard<std::mutex> guard(m_receiver->lock);
    if (m_receiver->source == source)
        m_receiver->source = nullptr;
}

std::shared_ptr<ZbusSubscription> PubSubManager::subscribeOnNode(const std::string &topic, const Handler &handler)
{
    return m_node->subscribe(topic, [handler](const std::string &, const ZbusBytes &bytes) {
        std::stringstream data;
        for (const unsigned char byte : bytes)
            data.put(static_cast<char>(byte));
        handler(data);
    });
}

void PubSubManager::subscribe(const std::string &topic, Handler handler)
{
    std::shared_ptr<ZbusSubscription> handle = subscribeOnNode(topic, handler);
    m_subscriptions[topic] = SubscriptionEntry{topic, std::move(handle), std::move(handler)};
}

bool PubSubManager::publish(const std::string &topic, const std::stringstream &data, const std::string &ip,
                            const std::string &port)
{
    std::shared_ptr<ZbusPublisher> publisher;
    {
        // Not held while the publication waits for the device: an address change must not wait.
        std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_publishers.find(topic);
        if (topic.empty() || found == m_publishers.end() || !found->second.publisher)
            return false;
        publisher = found->second.publisher;
    }
    const std::string bytes = data.str();
    publisher->setAddress(ip, port);
    publisher->publish(ZbusBytes(bytes.begin(), bytes.end()));
    return true;
}

void PubSubManager::resubscribe()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_node)
        return;
    // Each publisher keeps its link while the device stays the same, and links to a new device now
    // (or once a publication in progress has let go), so that the device's subscription has come in
    // by the first publication.
    std::string ip;
    std::string port;
    ServiceManager::instance().frontendAddr(ip, port);
    for (auto &[topic, entry] : m_publishers)
        entry.publisher->setAddress(ip, port);
    for (auto &[topic, entry] : m_subscriptions)
        entry.handle = subscribeOnNode(topic, entry.handler);
}

void PubSubManager::releaseNode()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_node)
        return;
    m_node = nullptr;
    m_subscriptions.clear();
    m_publishers.clear();
}

void PubSubManager::Receiver::onProgress(const std::stringstream &data)
{
    const std::string bytes = data.str();
    if (bytes.empty())
        return;
    goodform::form decoded;
    try {
        decoded = goodform::decode(std::string_view(bytes));
    } catch (const goodform::decode_error &error) {
        LOG(WARNING) << "upgrade progress that is not MessagePack dropped: " << error.what();
        return;
    }
    // Read by hand: the device sends type and status as numbers, not as the names the record's own
    // reader expects. The three numbers must be there; a text that is missing reads as empty.
    const std::optional<std::int32_t> type = decoded["type"].int32();
    const std::optional<double> share = decoded["progress"].float64();
    const std::optional<std::int32_t> status = decoded["status"].int32();
    const std::optional<std::string> programName = optionalText(decoded["programName"]);
    const std::optional<std::string> errorMsg = optionalText(decoded["errorMsg"]);
    if (!type || !share || !std::isfinite(*share) || !status || !programName || !errorMsg) {
        LOG(WARNING) << "upgrade progress without its type, progress and status as numbers (the progress a finite "
                        "one), or with a name or message that is no text, dropped";
        return;
    }
    UpgradeProgressEntity progress;
    progress.setType(static_cast<EnumUpgradeType>(*type));
    // A fraction; a device that sends a count in its place stands at the nearer end, and no value
    // beyond what a float holds is narrowed to one.
    progress.setProgress(static_cast<float>(std::clamp(*share, 0.0, 1.0)));
    progress.setStatus(static_cast<EnumUpgradeStatus>(*status));
    progress.setProgramName(*programName);
    progress.setErrorMsg(*errorMsg);
    qDebug() << "upgrade progress" << static_cast<int>(progress.getType()) << progress.getProgress()
             << static_cast<int>(progress.getStatus()) << QString::fromStdString(progress.getProgramName())
             << QString::fromStdString(progress.getErrorMsg()) << "statusStr";

    MsgBody message;
    message.name = kProgressTopic;
    message.data = &progress;
    std::lock_guard<std::mutex> guard(lock);
    if (source)
        source->notify(&message);
}
