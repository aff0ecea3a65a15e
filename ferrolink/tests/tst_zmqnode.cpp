#include "ZbusTestSupport.h"

#include "zmq/PubSubLink.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqNode.h"

#include <QtTest>

#include <zmq.hpp>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const std::string kProgress = "v1/upgrade/upgradeProgress";

// What the callbacks saw, in call order, from the node thread.
class Deliveries
{
public:
    ZbusSubscriptionCallback callback(const QString &name)
    {
        return [this, name](const std::string &topic, const ZbusBytes &data) {
            QMutexLocker lock(&m_mutex);
            m_calls.append({name, QString::fromStdString(topic), fromBytes(data)});
        };
    }
    void record(const QString &name, const std::string &topic, const ZbusBytes &data)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append({name, QString::fromStdString(topic), fromBytes(data)});
    }
    // Names of the callbacks that received this data, in call order.
    QStringList receivers(const QByteArray &data) const
    {
        QMutexLocker lock(&m_mutex);
        QStringList names;
        for (const Call &call : m_calls)
            if (call.data == data)
                names.append(call.name);
        return names;
    }
    QStringList topics() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList topics;
        for (const Call &call : m_calls)
            topics.append(call.topic);
        return topics;
    }

private:
    struct Call
    {
        QString name;
        QString topic;
        QByteArray data;
    };
    mutable QMutex m_mutex;
    QList<Call> m_calls;
};

QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// Publishes `data` on `topic` until the node hands it to a callback (a new subscription needs a
// moment to reach the device's PUB socket), then stops.
bool syncOn(ZbusPeer &device, const Deliveries &deliveries, const QByteArray &topic, const QByteArray &data)
{
    device.command({{"repeat", ZbusPeer::hexFrames({topic, data})}});
    const bool arrived = QTest::qWaitFor([&] { return !deliveries.receivers(data).isEmpty(); }, 15000);
    device.command({{"repeat", QJsonValue::Null}});
    return arrived;
}

// A node linked to a python3-zmq device, with what the callbacks and glog saw.
struct NodeRig
{
    ZbusPeer device{QStringLiteral("device")};
    GlogCapture log;
    Deliveries deliveries;
    ZmqNode node;
};

#define START_RIG(rig)                                                                                               \
    START_PEER((rig).device);                                                                                        \
    (rig).node.setAddress((rig).device.address(), "")

// A loopback port where nothing listens: one the system gave a listener that is closed again.
std::string closedPort()
{
    zmq::context_t context;
    zmq::socket_t listener(context, zmq::socket_type::rep);
    listener.bind("tcp://127.0.0.1:*");
    const std::string endpoint = listener.get(zmq::sockopt::last_endpoint);
    return endpoint.substr(endpoint.rfind(':') + 1);
}

// The waits `socket` announces before its next connection attempts (ZeroMQ's "connect retried"
// events), in order, until `count` were seen or none came for 15 s. Watching starts here, so call
// it before the socket connects.
class RetryWatch
{
public:
    RetryWatch(zmq::context_t &context, zmq::socket_t &socket)
        : m_events(context, zmq::socket_type::pair)
    {
        const std::string address = "inproc://retries-" + std::to_string(reinterpret_cast<quintptr>(this));
        m_started = zmq_socket_monitor(socket.handle(), address.c_str(), ZMQ_EVENT_CONNECT_RETRIED) == 0;
        m_events.connect(address);
    }
    bool started() const { return m_started; }
    std::vector<int> waits(std::size_t count)
    {
        std::vector<int> seen;
        zmq::pollitem_t item{m_events.handle(), 0, ZMQ_POLLIN, 0};
        while (seen.size() < count && zmq::poll(&item, 1, std::chrono::milliseconds(15000)) > 0) {
            zmq::message_t event;
            zmq::message_t endpoint;
            (void)m_events.recv(event);
            (void)m_events.recv(endpoint);
            // Two bytes of event number, then four of value: for this event, the wait in ms.
            std::uint32_t wait = 0;
            if (event.size() >= 6)
                std::memcpy(&wait, static_cast<const char *>(event.data()) + 2, sizeof wait);
            seen.push_back(int(wait));
        }
        return seen;
    }

private:
    zmq::socket_t m_events;
    bool m_started = false;
};

} // namespace

// The subscription node and publisher against a python3-zmq device (PUB on 4500, SUB on 4501).
class tst_ZmqNode : public QObject
{
    Q_OBJECT
private slots:
    void commandAddress();
    void dispatchesExactTopicsInOrder();
    void socketSubscriptionFollowsCallbacks();
    void sameAddressTwiceKeepsSubscriptions();
    void emptyTopic();
    void throwingCallbackIsContained();
    void subscribeInsideCallbackIsRefused();
    void destroyInsideCallback();
    void publisherReachesDevice();
    void absentDeviceIsRetriedLessOften();
    void callInterruptedBySignals();
};

void tst_ZmqNode::commandAddress()
{
    ZmqNode a;
    ZmqNode b;
    const QString address = QString::fromStdString(a.commandAddress());
    QVERIFY2(QRegularExpression(QStringLiteral("^inproc://sub_reg_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                               "[0-9a-f]{12}$"))
                 .match(address)
                 .hasMatch(),
             qPrintable(address));
    QVERIFY(a.commandAddress() != b.commandAddress());
}

void tst_ZmqNode::dispatchesExactTopicsInOrder()
{
    NodeRig rig;
    START_RIG(rig);
    const auto first = rig.node.subscribe(kProgress, rig.deliveries.callback(QStringLiteral("first")));
    const auto second = rig.node.subscribe(kProgress, rig.deliveries.callback(QStringLiteral("second")));
    QCOMPARE(rig.log.count(google::GLOG_INFO, "create new sub " + kProgress), 1);
    QVERIFY(syncOn(rig.device, rig.deliveries, kProgress.c_str(), "sync"));

    // Same connection, so these arrive in order: by the time "last" is delivered, the others were seen.
    rig.device.command({{"publish", ZbusPeer::hexFrames({"v1/upgrade/upgradeProgressExtra", "prefix only"})}});
    rig.device.command({{"publish", ZbusPeer::hexFrames({kProgress.c_str(), "a", "b"})}});
    rig.device.command({{"publish", ZbusPeer::hexFrames({kProgress.c_str(), "last"})}});
    QTRY_COMPARE_WITH_TIMEOUT(rig.deliveries.receivers("last"), (QStringList{"first", "second"}), 15000);
    QVERIFY(rig.deliveries.receivers("prefix only").isEmpty());
    QVERIFY(rig.deliveries.receivers("a").isEmpty());
    QCOMPARE(rig.log.count(google::GLOG_WARNING, "unrecognized msg receive!data size:3"), 1);
    QCOMPARE(asSet(rig.deliveries.topics()), QSet<QString>{QString::fromStdString(kProgress)});
}

void tst_ZmqNode::socketSubscriptionFollowsCallbacks()
{
    ZbusPeer device(QStringLiteral("device"));
    START_PEER(device);
    GlogCapture log;
    Deliveries deliveries;
    ZmqNode node;
    node.setAddress(device.address(), "4500");
    auto first = node.subscribe(kProgress, deliveries.callback(QStringLiteral("first")));
    auto second = node.subscribe(kProgress, deliveries.callback(QStringLiteral("second")));

    first.reset();
    QCOMPARE(log.count(google::GLOG_INFO, "get remove sub cmd:" + kProgress), 1);
    QCOMPARE(log.count(google::GLOG_INFO, "remove sub " + kProgress), 0);
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "still subscribed"));
    QCOMPARE(asSet(deliveries.receivers("still subscribed")), QSet<QString>{"second"});

    second.reset();
    QCOMPARE(log.count(google::GLOG_INFO, "remove sub " + kProgress), 1);
    // The topic can be taken up again.
    const auto third = node.subscribe(kProgress, deliveries.callback(QStringLiteral("third")));
    QCOMPARE(log.count(google::GLOG_INFO, "create new sub " + kProgress), 2);
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "again"));
    QCOMPARE(asSet(deliveries.receivers("again")), QSet<QString>{"third"});
}

void tst_ZmqNode::sameAddressTwiceKeepsSubscriptions()
{
    ZbusPeer device(QStringLiteral("device"));
    START_PEER(device);
    Deliveries deliveries;
    ZmqNode node;
    const auto subscription = node.subscribe(kProgress, deliveries.callback(QStringLiteral("one")));
    node.setAddress(device.address(), "");
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "before"));
    node.setAddress(device.address(), "");
    node.setAddress(device.address(), "4500");
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "after"));

    // Unconnected, then back.
    node.setAddress("", "");
    node.setAddress(device.address(), "");
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "back"));

    // An address ZeroMQ refuses raises its error; the node still takes the next good one.
    QVERIFY_EXCEPTION_THROWN(node.setAddress("no such host", ""), zmq::error_t);
    node.setAddress(device.address(), "");
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "recovered"));
}

void tst_ZmqNode::emptyTopic()
{
    NodeRig rig;
    START_RIG(rig);
    StdoutCapture out;
    const auto subscription = rig.node.subscribe("", rig.deliveries.callback(QStringLiteral("empty")));
    QVERIFY(out.contains("zmq name is empty!"));
    QVERIFY(syncOn(rig.device, rig.deliveries, "", "works"));
    out.clear();
    QVERIFY(rig.node.createPublisher(""));
    QVERIFY(out.contains("zmq name is empty!"));
}

void tst_ZmqNode::throwingCallbackIsContained()
{
    NodeRig rig;
    START_RIG(rig);
    const auto throwing = rig.node.subscribe(kProgress, [](const std::string &, const ZbusBytes &) {
        throw std::runtime_error("Invalid string for EnumUpgradeStatus");
    });
    const auto empty = rig.node.subscribe(kProgress, ZbusSubscriptionCallback());
    const auto after = rig.node.subscribe(kProgress, rig.deliveries.callback(QStringLiteral("after")));
    QVERIFY(syncOn(rig.device, rig.deliveries, kProgress.c_str(), "x"));
    QVERIFY(rig.log.count(google::GLOG_ERROR, "Invalid string for EnumUpgradeStatus") >= 1);
    QVERIFY(syncOn(rig.device, rig.deliveries, kProgress.c_str(), "node still runs"));
}

void tst_ZmqNode::subscribeInsideCallbackIsRefused()
{
    NodeRig rig;
    START_RIG(rig);
    std::atomic<bool> refused{false};
    const auto subscription = rig.node.subscribe(kProgress, [&](const std::string &topic, const ZbusBytes &data) {
        if (!rig.node.subscribe("other", ZbusSubscriptionCallback()))
            refused = true;
        rig.deliveries.record(QStringLiteral("outer"), topic, data);
    });
    QVERIFY(syncOn(rig.device, rig.deliveries, kProgress.c_str(), "x"));
    QVERIFY(refused);
    QVERIFY(rig.log.count(google::GLOG_ERROR, "refused") >= 1);
}

// A subscription dropped inside a callback (its own or a later one's) is never called again and
// leaves the node working.
void tst_ZmqNode::destroyInsideCallback()
{
    NodeRig rig;
    START_RIG(rig);
    std::shared_ptr<ZbusSubscription> self;
    std::shared_ptr<ZbusSubscription> later;
    self = rig.node.subscribe(kProgress, [&](const std::string &topic, const ZbusBytes &data) {
        rig.deliveries.record(QStringLiteral("self"), topic, data);
        later.reset();
        self.reset();
    });
    later = rig.node.subscribe(kProgress, rig.deliveries.callback(QStringLiteral("later")));
    const auto watcher = rig.node.subscribe("v1/upgrade/collectUpgradeInfo", rig.deliveries.callback(QStringLiteral("w")));

    rig.device.command({{"repeat", ZbusPeer::hexFrames({kProgress.c_str(), "gone"})}});
    QTRY_VERIFY_WITH_TIMEOUT(!rig.deliveries.receivers("gone").isEmpty(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.log.count(google::GLOG_INFO, "remove sub " + kProgress), 1, 15000);
    rig.device.command({{"repeat", QJsonValue::Null}});
    QVERIFY(syncOn(rig.device, rig.deliveries, "v1/upgrade/collectUpgradeInfo", "node still runs"));
    QCOMPARE(rig.deliveries.receivers("gone"), QStringList{"self"});
}

void tst_ZmqNode::publisherReachesDevice()
{
    ZbusPeer device(QStringLiteral("device"));
    START_PEER(device);
    QtMessageCapture trace;
    ZmqNode node;
    const auto publisher = node.createPublisher("v1/upgrade/collectUpgradeInfo");
    const QByteArray data("\x81\xabmanagerName\xa2pc", 16);

    // The first publication on a new link waits for the device's subscription, so it is heard.
    publisher->setAddress(device.address(), "");
    publisher->publish(toBytes(data));
    const std::optional<QJsonObject> publication = device.nextEvent(QStringLiteral("publication"));
    QVERIFY(publication);
    QCOMPARE(ZbusPeer::frames(*publication), (QList<QByteArray>{"v1/upgrade/collectUpgradeInfo", data}));
    QVERIFY(!trace.linesContaining(QStringLiteral("QString::fromStdString(str)")).isEmpty());
    QVERIFY(!trace.linesContaining(QStringLiteral("v1/upgrade/collectUpgradeInfo")).filter(
                     QStringLiteral("QString::fromStdString(topic_name_)")).isEmpty());

    // Once linked, re-addressing to the same device loses nothing.
    for (int i = 0; i < 5; ++i) {
        publisher->setAddress(device.address(), "4501");
        publisher->publish(toBytes(QByteArray::number(i)));
        const auto next = device.nextEvent(QStringLiteral("publication"));
        QVERIFY(next);
        QCOMPARE(ZbusPeer::frames(*next).last(), QByteArray::number(i));
    }
}

// While nothing answers at a link's address, each retry waits twice as long as the one before, up to
// a bound: an absent device costs about one attempt a second, not several, and one that comes up is
// still found within about a second.
void tst_ZmqNode::absentDeviceIsRetriedLessOften()
{
    const int first = int(Zbus::kPubSubReconnectInterval.count());
    const int bound = int(Zbus::kPubSubReconnectIntervalMax.count());
    for (const char *kind : {"subscriber", "publisher"}) {
        zmq::context_t context;
        zmq::socket_t socket(context, std::strcmp(kind, "subscriber") == 0 ? zmq::socket_type::sub
                                                                            : zmq::socket_type::xpub);
        socket.set(zmq::sockopt::linger, 0);
        RetryWatch watch(context, socket);
        QVERIFY(watch.started());
        PubSubLink link(Zbus::kDevicePublicationPort);
        link.move(socket, "127.0.0.1", closedPort());
        // ZeroMQ adds up to one first wait at random to each.
        const std::vector<int> waits = watch.waits(6);
        QCOMPARE(int(waits.size()), 6);
        QString seen = QStringLiteral("%1 waited").arg(QLatin1String(kind));
        for (int wait : waits)
            seen += QLatin1Char(' ') + QString::number(wait);
        QVERIFY2(waits.front() >= first && waits.front() < 2 * first, qPrintable(seen));
        for (std::size_t i = 1; i < waits.size(); ++i)
            QVERIFY2(waits[i] >= std::min(first << i, bound) && waits[i] < std::min(first << i, bound) + first,
                     qPrintable(seen));
        link.move(socket, "", "");
    }
}

// Signals reach a caller waiting for the node thread's answer (the node thread busy in a callback):
// the call still ends with that answer, later calls are taken, signals reaching the node thread
// itself are no failure, and destroying the node ends it.
void tst_ZmqNode::callInterruptedBySignals()
{
    SignalSender interrupter;
    ZbusPeer device(QStringLiteral("device"));
    START_PEER(device);
    GlogCapture log;
    const QSet<qint64> before = SignalSender::threadIds();
    auto node = std::make_unique<ZmqNode>();
    const QSet<qint64> nodeThreads = SignalSender::threadIds() - before;
    node->setAddress(device.address(), "");
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<bool> inCallback{false};
    auto blocker = node->subscribe(kProgress, [&](const std::string &, const ZbusBytes &) {
        inCallback = true;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    });
    device.command({{"repeat", ZbusPeer::hexFrames({kProgress.c_str(), "busy"})}});
    QTRY_VERIFY_WITH_TIMEOUT(inCallback.load(), 15000);
    device.command({{"repeat", QJsonValue::Null}});

    const std::string address = device.address();
    std::atomic<bool> callEnded{false};
    std::atomic<int> callError{0};
    std::thread caller([&] {
        try {
            node->setAddress(address, "");
        } catch (const zmq::error_t &error) {
            callError = error.num();
        }
        callEnded = true;
    });
    // Signalled until it has taken a few: past the first, the caller is in its wait.
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(caller) >= 3 || callEnded, 15000);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    QTRY_VERIFY_WITH_TIMEOUT(callEnded.load(), 15000);
    caller.join();
    QCOMPARE(callError.load(), 0);
    blocker.reset();
    node->setAddress(address, "");

    // The node's own thread, asleep in its wait, takes signals as no failure and goes on delivering.
    interrupter.reset();
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(nodeThreads) >= 3, 15000);
    Deliveries deliveries;
    const auto listener = node->subscribe(kProgress, deliveries.callback(QStringLiteral("after")));
    QVERIFY(syncOn(device, deliveries, kProgress.c_str(), "after signals"));
    QCOMPARE(log.count(google::GLOG_ERROR, "subscription node"), 0);

    // A publication waiting for a device that never subscribes is not ended early by the signals.
    const auto publisher = node->createPublisher("v1/upgrade/collectUpgradeInfo");
    publisher->setAddress("127.0.0.1", closedPort());
    std::atomic<bool> published{false};
    std::atomic<int> publishError{0};
    std::thread publishing([&] {
        try {
            publisher->publish(toBytes("unheard"));
        } catch (const zmq::error_t &error) {
            publishError = error.num();
        }
        published = true;
    });
    interrupter.reset();
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(publishing) >= 3 || published, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(published.load(), 15000);
    publishing.join();
    QCOMPARE(publishError.load(), 0);

    QVERIFY(destroyedWhile(std::move(node), [] {}));
}

QTEST_GUILESS_MAIN(tst_ZmqNode)
#include "tst_zmqnode.moc"
