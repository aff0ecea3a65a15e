#include "ClientTesting.h"

#include <IUpgradeManager.h>
#include <UpgradeVersionEntity.h>
#include <ZBusService.h>

namespace {

const QByteArray kReady("\x01", 1);
const QByteArray kRequest("\x02", 1);
const QByteArray kReply("\x03", 1);

// The program's upgrade manager: what the workers handed it, on their request threads.
class RecordingManager : public IUpgradeManager
{
public:
    explicit RecordingManager(int count = 0)
        : m_count(count)
    {
    }
    void registerWorker(UpgradeVersionEntity info) override
    {
        QMutexLocker locker(&m_mutex);
        m_registered << QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(int(info.getType()))
                            .arg(QString::fromStdString(info.getOtaKey()), QString::fromStdString(info.getVersionName()),
                                 QString::fromStdString(info.getVersionCode()),
                                 QString::fromStdString(info.getPlatform()),
                                 QString::fromStdString(info.getProgramName()));
    }
    int queryUpgradeNum() override { return m_count; }
    std::string getAndroidId() override { return "pc"; }
    QStringList registered() const
    {
        QMutexLocker locker(&m_mutex);
        return m_registered;
    }

private:
    int m_count;
    mutable QMutex m_mutex;
    QStringList m_registered;
};

// The identity of the worker a message came from.
QString idOf(const QJsonObject &event)
{
    return event.value(QLatin1String("id")).toString();
}

// A message of the given command from any worker, or from the one whose identity is `worker`.
std::function<bool(const QJsonObject &)> workerCommand(const QByteArray &command, const QString &worker = QString())
{
    return [command, worker](const QJsonObject &event) {
        const QList<QByteArray> frames = ZbusPeer::frames(event);
        return event.value(QLatin1String("event")) == QLatin1String("worker") && frames.size() >= 3
               && frames.at(2) == command && (worker.isEmpty() || idOf(event) == worker);
    };
}

// The READY of the next worker that announces itself, other than the one whose identity is `known`.
std::optional<QJsonObject> nextReady(ZbusPeer &broker, const QString &known = QString())
{
    return broker.next([known, isReady = workerCommand(kReady)](const QJsonObject &event) {
        return isReady(event) && idOf(event) != known;
    });
}

// Sends one request to that worker and returns the frames of its reply. (Addressed by identity:
// "the newest worker" is whichever heartbeat came last.)
QList<QByteArray> ask(ZbusPeer &broker, const QString &worker, const QByteArray &client, const QByteArray &body)
{
    broker.command({{"send", ZbusPeer::hexFrames({"", "MDPW01", kRequest, client, "", body})}, {"to", worker}});
    const auto reply = broker.next(workerCommand(kReply, worker));
    return reply ? ZbusPeer::frames(*reply) : QList<QByteArray>{"<no reply>"};
}

} // namespace

// The PC's upgrade-manager services, served as Majordomo workers to a python3-zmq broker stand-in
// (raw ROUTER on port 4503 of a random loopback address) that plays the device and its clients.
class tst_ZBusService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void remoteAddress();
    void queryUpgradeNum();
    void registerWorker();
};

void tst_ZBusService::initTestCase()
{
    if (!peer::available())
        QSKIP("python3-msgpack is not installed");
}

void tst_ZBusService::remoteAddress()
{
    ZBusService service;
    QVERIFY(!service.setRemoteIP(""));
    QVERIFY(service.setRemoteIP("127.0.0.9"));
    QVERIFY(!service.setRemoteIP(""));
    ZBusService copy(service);
    QVERIFY(copy.setRemoteIP("127.0.0.10"));
}

void tst_ZBusService::queryUpgradeNum()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    // Heartbeats keep the workers on their first connection, as a device's broker does.
    broker.command({{"heartbeat", true}});
    static RecordingManager manager(3); // the transport may call it as long as the process lives
    StdoutCapture out;
    ZBusService service;
    // White space around the address is dropped; what is no address leaves the one taken.
    QVERIFY(service.setRemoteIP(" " + broker.address() + "\t"));
    QVERIFY(!service.setRemoteIP("the broker"));
    service.queryUpgradeNum(&manager);

    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);
    QCOMPARE(ZbusPeer::frames(*ready).value(3), QByteArray("::IUpgradeManager::queryUpgradeNum"));
    const QList<QByteArray> reply = ask(broker, idOf(*ready), "client-1", "\x80");
    QCOMPARE(reply.mid(0, 5), (QList<QByteArray>{"", "MDPW01", kReply, "client-1", ""}));
    QCOMPARE(describe(reply.value(5)), QStringLiteral("{_return_:i32=3}"));
    QVERIFY(out.contains("queryUpgradeNum callback function!\n"));
}

void tst_ZBusService::registerWorker()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    static RecordingManager first;
    static RecordingManager second;
    StdoutCapture out;
    ZBusService service;
    QVERIFY(service.setRemoteIP(broker.address()));
    service.registerWorker(&first);
    const auto firstReady = nextReady(broker);
    QVERIFY(firstReady);
    const QString firstWorker = idOf(*firstReady);

    const QByteArray info = replyBody("{'info': {'type': 3, 'otaKey': 'k1', 'versionName': '1.2', 'versionCode': '12', "
                                      "'platform': 'rk', 'programName': 'FpgaReceiveCard'}}");
    const QList<QByteArray> reply = ask(broker, firstWorker, "client-1", info);
    QCOMPARE(reply, (QList<QByteArray>{"", "MDPW01", kReply, "client-1", "", ""}));
    QCOMPARE(first.registered(), QStringList{"3 k1 1.2 12 rk FpgaReceiveCard"});
    QVERIFY(out.contains("registerWorker callback function!\n"));

    // A second call starts one more worker with its own manager; missing texts read as empty.
    service.registerWorker(&second);
    const auto ready = nextReady(broker, firstWorker);
    QVERIFY(ready);
    QCOMPARE(ZbusPeer::frames(*ready).value(3), QByteArray("::IUpgradeManager::registerWorker"));
    const QString secondWorker = idOf(*ready);
    QCOMPARE(ask(broker, secondWorker, "client-2", replyBody("{'info': {'type': 1, 'programName': 'App'}}")).value(5),
             QByteArray());
    QCOMPARE(second.registered(), QStringList{"1     App"});
    // A body that is not MessagePack, or a registration without a type or with a value of another
    // kind, reaches no manager and still gets its (empty) reply.
    for (const QByteArray &body : {QByteArray("\xc1"), replyBody("{'info': {'programName': 'App'}}"),
                                   replyBody("{'info': {'type': 300, 'programName': 'App'}}"),
                                   replyBody("{'info': {'type': 1, 'programName': 5}}"), replyBody("{'info': 'App'}")})
        QCOMPARE(ask(broker, secondWorker, "client-3", body).value(3), QByteArray("client-3"));
    QCOMPARE(second.registered().size(), 1);
    QCOMPARE(first.registered().size(), 1);
}

QTEST_GUILESS_MAIN(tst_ZBusService)
#include "tst_zbusservice.moc"
