#include "ClientTesting.h"

#include <atomic>

#include <ControlAdapterInterface.h>
#include <DataBuffer.h>
#include <LevelConfigEntity.h>
#include <PubSubManager.h>
#include <UpgradeProgressEntity.h>
#include <ZBusMsgSource.h>

namespace {

const QByteArray kProgressTopic("v1/upgrade/upgradeProgress");
const QByteArray kCollectTopic("v1/upgrade/collectUpgradeInfo");

QString progressText(void *data)
{
    const auto *progress = static_cast<const UpgradeProgressEntity *>(data);
    return QStringLiteral("%1 %2 %3 %4 '%5'")
        .arg(int(progress->getType()))
        .arg(double(progress->getProgress()))
        .arg(int(progress->getStatus()))
        .arg(QString::fromStdString(progress->getProgramName()), QString::fromStdString(progress->getErrorMsg()));
}

// An observer of a message source: counts the publications handed to it.
class CountingAdapter : public ControlAdapterInterface
{
public:
    void init() override {}
    void unInit() override {}
    void registerModuleObserver(int, void *) override {}
    void removeModuleObserver(int, void *) override {}
    void notifyModule(void *) override {}
    void update(void *message) override
    {
        if (static_cast<MsgBody *>(message)->name == kProgressTopic.toStdString())
            ++received;
    }
    void readyExit() override {}
    std::atomic<int> received{0};
};

} // namespace

// The message source behind the control adapter against a python3-zmq device that publishes on 4500
// and reports what it receives on 4501 of its random loopback address.
class tst_MsgSource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void collectRequest();
    void moveEndsAWaitingRequest();
    void progressReachesFirstObserver();
    void maintenanceRequestsHaveNoPublisher();
    void releasedNodePublishesNothing();
    void copyGoingLeavesOriginalTold();
    void addressChangeAfterSourcesWent();
    void dataBuffer();

private:
    std::unique_ptr<ZbusPeer> m_device;
};

void tst_MsgSource::initTestCase()
{
    if (!peer::available())
        QSKIP("python3-msgpack is not installed");
    m_device = std::make_unique<ZbusPeer>(QStringLiteral("device"));
    START_PEER(*m_device);
    ControlAdapter::getInstance().setRemoteIP(m_device->address());
}

void tst_MsgSource::collectRequest()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    // The device is named again before every request, as a page does on each card switch: each
    // request is heard. A caller that does not wait (time-out 0 or less) still has its request sent.
    for (const long long timeoutMs : {60000LL, 60000LL, 0LL, -1LL, 60000LL}) {
        QVERIFY(adapter.setRemoteIP(m_device->address()));
        const bool done = adapter.OnTest(true, timeoutMs);
        QVERIFY(done || timeoutMs <= 0);
        const std::optional<QJsonObject> publication = m_device->nextEvent(QStringLiteral("publication"));
        QVERIFY2(publication, qPrintable(QStringLiteral("time-out %1").arg(timeoutMs)));
        const QList<QByteArray> frames = ZbusPeer::frames(*publication);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0), kCollectTopic);
        QCOMPARE(describe(frames.at(1)), QStringLiteral("{managerName:str=\"IUpgradeManager::registerWorker\"}"));
    }
}

// A request that waits for a device which does not listen (its caller did not wait for it) holds
// nobody up: naming that device again does not wait for it, and when the user turns to another
// device it is dropped there and then.
void tst_MsgSource::moveEndsAWaitingRequest()
{
    ZbusPeer deaf(QStringLiteral("client-peer")); // no relay: nothing ever subscribes
    START_PEER(deaf);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    GlogCapture log;
    QtMessageCapture trace;
    QVERIFY(adapter.setRemoteIP(deaf.address()));
    QVERIFY(!adapter.OnTest(true, 0));
    // The request has begun to wait for the device's subscription.
    QTRY_VERIFY_WITH_TIMEOUT(!trace.linesContaining(QStringLiteral("QString::fromStdString(topic_name_)")).isEmpty(),
                             15000);
    QVERIFY(adapter.setRemoteIP(deaf.address()));
    QCOMPARE(log.count(google::GLOG_WARNING, "has not subscribed"), 0);
    QCOMPARE(log.count(google::GLOG_WARNING, "the bus moved to another device"), 0);
    QVERIFY(adapter.setRemoteIP(m_device->address()));
    QCOMPARE(log.count(google::GLOG_WARNING, "has not subscribed"), 0);
    QVERIFY(adapter.OnTest(true, 60000));
    QVERIFY(m_device->nextEvent(QStringLiteral("publication")));
    QTRY_COMPARE_WITH_TIMEOUT(log.count(google::GLOG_WARNING, "the bus moved to another device"), 1, 15000);
    QCOMPARE(log.count(google::GLOG_WARNING, "has not subscribed"), 0);
}

void tst_MsgSource::progressReachesFirstObserver()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    RecordingService first;
    RecordingService later;
    first.setReader(progressText);
    later.setReader(progressText);
    adapter.registerModuleObserver(5, &later);
    adapter.registerModuleObserver(0, &first);

    const QByteArray progress = replyBody(
        "{'type': 3, 'progress': 0.5, 'status': 1, 'programName': 'FpgaReceiveCard', 'errorMsg': ''}");
    m_device->command({{"repeat", ZbusPeer::hexFrames({kProgressTopic, progress})}});
    QTRY_VERIFY_WITH_TIMEOUT(!first.values().isEmpty(), 15000);
    m_device->command({{"repeat", QJsonValue::Null}});
    QCOMPARE(first.values().first(), QStringLiteral("3 0.5 1 FpgaReceiveCard ''"));
    QCOMPARE(first.topics().first(), QString::fromLatin1(kProgressTopic));

    // Publications without bytes, not in MessagePack, or with a number missing or of another kind
    // are dropped; missing texts read as empty. (Copies of the repeated publication may still come in
    // before them.)
    m_device->command({{"publish", ZbusPeer::hexFrames({kProgressTopic, ""})}});
    m_device->command({{"publish", ZbusPeer::hexFrames({kProgressTopic, "\xc1"})}});
    // So is a progress that is no finite number; one outside 0..1 (a byte count in its place) is
    // taken at the nearer end.
    for (const char *dropped : {"{'type': 'x', 'progress': 0.5, 'status': 2, 'programName': 'App'}",
                                "{'type': 1, 'status': 2, 'programName': 'App'}",
                                "{'type': 1, 'progress': 0.5, 'status': 2, 'programName': 7}",
                                "{'type': 1, 'progress': 1e999, 'status': 2, 'programName': 'App'}",
                                "{'type': 1, 'progress': -1e999, 'status': 2, 'programName': 'App'}"})
        m_device->command({{"publish", ZbusPeer::hexFrames({kProgressTopic, replyBody(QString::fromLatin1(dropped))})}});
    for (const char *taken : {"{'type': 1, 'progress': 0.25, 'status': 2, 'programName': 'App'}",
                              "{'type': 1, 'progress': 1e30, 'status': 2, 'programName': 'App'}",
                              "{'type': 1, 'progress': -3.5, 'status': 2, 'programName': 'App'}"})
        m_device->command({{"publish", ZbusPeer::hexFrames({kProgressTopic, replyBody(QString::fromLatin1(taken))})}});
    QTRY_COMPARE_WITH_TIMEOUT(first.values().last(), QStringLiteral("1 0 2 App ''"), 15000);
    QStringList values = first.values();
    values.removeAll(values.first());
    QCOMPARE(values, (QStringList{"1 0.25 2 App ''", "1 1 2 App ''", "1 0 2 App ''"}));
    QCOMPARE(later.values(), QStringList());

    adapter.removeModuleObserver(0, &first);
    adapter.removeModuleObserver(5, &later);
}

void tst_MsgSource::maintenanceRequestsHaveNoPublisher()
{
    ZBusMsgSource source;
    QVERIFY(source.pubsubMsgPtr());
    QVERIFY(!source.async_getMaintainOptions());
    QVERIFY(!source.async_getCurrentMaintainOption());
    QVERIFY(!source.async_setCurrentMaintainOption(2));
    QVERIFY(!source.async_getCurrentMaintainStatus());
    QVERIFY(!source.async_setCurrentMaintainStatus(EnumMaintainStatus::RUNNING));
    std::stringstream body("x");
    QVERIFY(!source.pubsubMsgPtr()->publish("", body, m_device->address(), "4501"));
}

void tst_MsgSource::releasedNodePublishesNothing()
{
    ZBusMsgSource source;
    QVERIFY(source.async_Test());
    source.pubsubMsgPtr()->releaseNode();
    QVERIFY(!source.async_Test());
    source.pubsubMsgPtr()->resubscribe();
    QVERIFY(!source.async_Test());
    // A copy shares the manager.
    ZBusMsgSource copy(source);
    QCOMPARE(copy.pubsubMsgPtr(), source.pubsubMsgPtr());
}

void tst_MsgSource::copyGoingLeavesOriginalTold()
{
    CountingAdapter observer;
    ZBusMsgSource source;
    source.registerObserver(&observer);
    source.registerObserver(&observer);
    {
        ZBusMsgSource copy(source);
    }
    m_device->command(
        {{"repeat", ZbusPeer::hexFrames({kProgressTopic, replyBody("{'type': 1, 'progress': 0.0, 'status': 0}")})}});
    QTRY_VERIFY_WITH_TIMEOUT(observer.received > 0, 15000);
    source.removeObserver(&observer);
    m_device->command({{"repeat", QJsonValue::Null}});
}

void tst_MsgSource::addressChangeAfterSourcesWent()
{
    // The transport keeps telling its node holders about new addresses; managers of message sources
    // that are gone are no longer among them.
    {
        ZBusMsgSource gone;
    }
    ControlAdapter::getInstance().setRemoteIP(m_device->address());
    QVERIFY(ControlAdapter::getInstance().OnTest(true, 5000));
}

void tst_MsgSource::dataBuffer()
{
    DataBuffer buffer;
    QCOMPARE(buffer.getDataByType("IMaintaince::unknown"), nullptr);
    LevelConfigEntity level;
    level.setName("night");
    buffer.DataHandlerByType("IMaintaince::unknown", &level);
    buffer.DataHandlerByType("IMaintaince::getCurrentMaintainOption", nullptr);
    auto *held = static_cast<LevelConfigEntity *>(buffer.getDataByType("IMaintaince::getCurrentMaintainOption"));
    QVERIFY(held);
    QCOMPARE(held->getName(), std::string());
    buffer.DataHandlerByType("IMaintaince::getCurrentMaintainOption", &level);
    QCOMPARE(held->getName(), std::string("night"));

    std::vector<LevelConfigEntity> levels(2, level);
    buffer.DataHandlerByType("IMaintaince::getMaintainOptions", &levels);
    levels.resize(1);
    buffer.DataHandlerByType("IMaintaince::getMaintainOptions", &levels);
    const auto *list = static_cast<std::vector<std::unique_ptr<LevelConfigEntity>> *>(
        buffer.getDataByType("IMaintaince::getMaintainOptions"));
    QCOMPARE(list->size(), std::size_t(1));
    QCOMPARE(list->front()->getName(), std::string("night"));
}

QTEST_GUILESS_MAIN(tst_MsgSource)
#include "tst_msgsource.moc"
