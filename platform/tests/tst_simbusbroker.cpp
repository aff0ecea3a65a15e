// The broker and addresses of a simulated bus device, seen from raw frames of python3-zmq peers
// (zbus_peer.py) and from the bus library's own transport.
#include "SimBusTesting.h"

#include <IBacklightService.h>

using namespace SimBusTesting;

namespace {

const QByteArray kCurrentTemp = "::IColortempService::getCurColortemp";
// Serves as the body of requests that pass no arguments.
const QByteArray kEmptyMap = "\x80";

// The frames of the next reply the raw client receives; empty when none comes.
QList<QByteArray> nextReply(ZbusPeer &client, int timeoutMs = 15000)
{
    // A time-out turns into an empty list, so callers compare the result directly instead of
    // checking for an event first.
    const auto event = client.nextEvent(QStringLiteral("reply"), timeoutMs);
    return event ? ZbusPeer::frames(*event) : QList<QByteArray>();
}

// The frames travel to the python process as hex text. Nothing is read back here, so a test that
// depends on their arrival waits for a reply or a log entry.
void send(ZbusPeer &client, const QList<QByteArray> &frames)
{
    client.command({{"send", ZbusPeer::hexFrames(frames)}});
}

} // namespace

// The tests start a device first, since peers and endpoints need its address to connect to. Peers
// run as separate processes, so steps are put in order by waiting for replies, peer events or log
// entries, and not by assuming that a sent frame has arrived.
class tst_SimBusBroker : public QObject
{
    Q_OBJECT

private slots:
    void probes_data();
    void probes();
    void replyFrames();
    void badRequestsAreDropped_data();
    void badRequestsAreDropped();
    void replyFaults_data();
    void replyFaults();
    void requestsWaitForAWorker();
    void busyWorkerKeepsItsName();
    void silentWorkerIsForgotten();
    void outsideWorkerTakesTheNameOver();
    void pausedHeartbeatsMakeWorkersReconnect();
    void addresses();
    void devicesSideBySide();
    void signalsAreNoFailure();
};

void tst_SimBusBroker::probes_data()
{
    // service and body are the second and third frames of the probe, the body being the name asked
    // about. absent and overridden set up a fault when they are not empty, and code is the
    // expected third frame of the reply.
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("absent");
    QTest::addColumn<QByteArray>("overridden");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("served") << QByteArray("mmi.service") << QByteArray("::IBacklightService::setBacklight") << QByteArray()
                            << QByteArray() << QByteArray("200");
    QTest::newRow("unknown") << QByteArray("mmi.service") << QByteArray("::INoSuchService::call") << QByteArray()
                             << QByteArray() << QByteArray("404");
    // A name marked absent must look to the prober just like one that does not exist.
    QTest::newRow("absent by fault") << QByteArray("mmi.service") << QByteArray("::IGammaService::getData")
                                     << QByteArray("::IGammaService::getData") << QByteArray() << QByteArray("404");
    QTest::newRow("answer overridden") << QByteArray("mmi.service") << QByteArray("::IPipService::getCurPip") << QByteArray()
                                       << QByteArray("201") << QByteArray("201");
    QTest::newRow("other management name") << QByteArray("mmi.workers") << QByteArray() << QByteArray() << QByteArray()
                                           << QByteArray("501");
    QTest::newRow("transfer under a prefix") << QByteArray("FIRMWAREmmi.service") << QByteArray("::IUpgradeWorker::dataTransfer")
                                             << QByteArray() << QByteArray() << QByteArray("200");
    // Text in front of mmi.service narrows the probe: setBacklight gives 200 without a prefix in
    // the first row, but 404 under FIRMWARE, where the transfer name gives 200.
    QTest::newRow("other service under a prefix") << QByteArray("FIRMWAREmmi.service")
                                                  << QByteArray("::IBacklightService::setBacklight") << QByteArray()
                                                  << QByteArray() << QByteArray("404");
    QTest::newRow("module under ANDROID") << QByteArray("ANDROIDmmi.service") << QByteArray("::IModuleInfo::getVersionName")
                                          << QByteArray() << QByteArray() << QByteArray("200");
    QTest::newRow("module under its plain name") << QByteArray("mmi.service") << QByteArray("::IModuleInfo::getDisplayName")
                                                 << QByteArray() << QByteArray() << QByteArray("200");
}

// The probe's reply is exactly "MDPC01", the probe's own service name and the code.
void tst_SimBusBroker::probes()
{
    QFETCH(QByteArray, service);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, absent);
    QFETCH(QByteArray, overridden);
    QFETCH(QByteArray, code);
    // A fresh device per row keeps one row's faults out of the next. The faults are set before the
    // client starts, so no probe can overtake them.
    Device device;
    QVERIFY(device.start());
    if (!absent.isEmpty())
        device.faults().setAbsent(absent.toStdString());
    // The override is tied to the name being asked about, which is the probe's body, and not to
    // mmi.service.
    if (!overridden.isEmpty())
        device.faults().setProbeAnswer(body.toStdString(), overridden.toStdString());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    send(client, {"MDPC01", service, body});
    QCOMPARE(nextReply(client), (QList<QByteArray>{"MDPC01", service, code}));
}

void tst_SimBusBroker::replyFrames()
{
    REQUIRE_PEER(peer::available());
    Device device;
    QVERIFY(device.start());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    send(client, {"MDPC01", kCurrentTemp, kEmptyMap});
    const QList<QByteArray> reply = nextReply(client);
    QCOMPARE(reply.size(), 3);
    QCOMPARE(reply.at(0), QByteArray("MDPC01"));
    QCOMPARE(reply.at(1), kCurrentTemp);
    QCOMPARE(describe(reply.at(2)), QStringLiteral("{_return_:str=\"NATURE\"}"));
    // The request just answered is the last entry. Its frame count covers header, name and body,
    // and the empty map is logged as an empty JSON object.
    const SimBusLogEntry entry = device.log().entries().constLast();
    QCOMPARE(entry.name, QString::fromLatin1(kCurrentTemp));
    QCOMPARE(entry.frames, 3);
    QCOMPARE(entry.answer, QStringLiteral("built-in"));
    QCOMPARE(entry.body, QJsonValue(QJsonObject()));
}

void tst_SimBusBroker::badRequestsAreDropped_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    // Holds the start of the expected log text, as the entry for a malformed body may go on with
    // details.
    QTest::addColumn<QString>("answer");
    QTest::newRow("no frames") << QList<QByteArray>() << QStringLiteral("dropped: not a client request");
    QTest::newRow("two frames") << QList<QByteArray>{"MDPC01", kCurrentTemp} << QStringLiteral("dropped: 2 frames");
    QTest::newRow("four frames") << QList<QByteArray>{"MDPC01", kCurrentTemp, kEmptyMap, "more"}
                                 << QStringLiteral("dropped: 4 frames");
    // The header that workers use is refused from a client even when the name and the body are
    // valid.
    QTest::newRow("worker header") << QList<QByteArray>{"MDPW01", kCurrentTemp, kEmptyMap}
                                   << QStringLiteral("dropped: header MDPW01");
    QTest::newRow("malformed body") << QList<QByteArray>{"MDPC01", kCurrentTemp, "\xc1"}
                                    << QStringLiteral("malformed body");
    // The frames are in order here, but a value in the body is no name of the enum, so the request
    // fails in the conversion, whose message ends up in the log.
    QTest::newRow("unknown enum name") << QList<QByteArray>{"MDPC01", "::IColortempService::getRgbGain",
                                                            QByteArray::fromHex("81a474797065a6747970655f58")}
                                       << QStringLiteral("malformed body: Invalid string for EnumRgbType");
}

// Broken requests are dropped or answered with the empty map, logged, and the device goes on.
void tst_SimBusBroker::badRequestsAreDropped()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, answer);
    Device device;
    QVERIFY(device.start());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    send(client, frames);
    // A dropped request brings no reply, so the log is the sign that the device has seen it.
    QVERIFY(device.log().waitFor(1, 15000));
    QVERIFY2(device.log().entries().constFirst().answer.startsWith(answer), qPrintable(device.log().entries().constFirst().answer));
    send(client, {"MDPC01", kCurrentTemp, kEmptyMap});
    QList<QByteArray> reply = nextReply(client);
    // A malformed body does get a reply, which arrives ahead of the one for the good request and
    // has to be taken off first. Dropped frames leave nothing to skip.
    if (answer.startsWith(QLatin1String("malformed"))) {
        QCOMPARE(reply.value(2), kEmptyMap);
        reply = nextReply(client);
    }
    // value() gives an empty array for a missing frame, so a time-out fails the comparison instead
    // of reading past the end of the list.
    QCOMPARE(reply.value(1), kCurrentTemp);
    QVERIFY(reply.value(2) != kEmptyMap);
}

using FaultSetter = std::function<void(SimBusFaults &)>;
Q_DECLARE_METATYPE(FaultSetter)

void tst_SimBusBroker::replyFaults_data()
{
    // The setters below copy the name, because they run in replyFaults() after this function has
    // returned.
    const std::string name = kCurrentTemp.toStdString();
    QTest::addColumn<FaultSetter>("fault");
    QTest::addColumn<QList<QByteArray>>("reply");
    QTest::addColumn<QString>("answer");
    // The body of the undisturbed answer. The shape rows that send a body keep this one and break
    // only what surrounds it.
    const QByteArray nature = QByteArray::fromHex("81a85f72657475726e5fa64e4154555245");
    QTest::newRow("two frames") << FaultSetter([=](SimBusFaults &f) { f.setShape(name, SimBusShape::TwoFrames); })
                                << QList<QByteArray>{"MDPC01", kCurrentTemp} << QStringLiteral("built-in, broken shape");
    QTest::newRow("four frames") << FaultSetter([=](SimBusFaults &f) { f.setShape(name, SimBusShape::FourFrames); })
                                 << QList<QByteArray>{"MDPC01", kCurrentTemp, nature, "extra"}
                                 << QStringLiteral("built-in, broken shape");
    QTest::newRow("other header") << FaultSetter([=](SimBusFaults &f) { f.setShape(name, SimBusShape::OtherHeader); })
                                  << QList<QByteArray>{"MDPW01", kCurrentTemp, nature} << QStringLiteral("built-in, broken shape");
    QTest::newRow("other service") << FaultSetter([=](SimBusFaults &f) { f.setShape(name, SimBusShape::OtherService); })
                                   << QList<QByteArray>{"MDPC01", "not-" + kCurrentTemp, nature}
                                   << QStringLiteral("built-in, broken shape");
    // Header, name and frame count stay correct here, so among the rows answered at once this is
    // the one that the bus library's client accepts.
    QTest::newRow("raw body") << FaultSetter([=](SimBusFaults &f) { f.setRawReply(name, QByteArray("\x81\xa8_return_\xc3")); })
                              << QList<QByteArray>{"MDPC01", kCurrentTemp, "\x81\xa8_return_\xc3"}
                              << QStringLiteral("built-in, raw body");
    // Held long enough that the next request's answer comes first even on a loaded machine, where a
    // round trip through the python client can take seconds.
    QTest::newRow("delayed") << FaultSetter([=](SimBusFaults &f) { f.setDelay(name, std::chrono::milliseconds(10000)); })
                             << QList<QByteArray>{"MDPC01", kCurrentTemp, nature} << QStringLiteral("built-in, held 10000 ms");
    // An empty list stands for no reply at all, here and in the next row.
    QTest::newRow("silent") << FaultSetter([=](SimBusFaults &f) { f.setSilent(name); }) << QList<QByteArray>()
                            << QStringLiteral("silent: not answered");
    QTest::newRow("absent") << FaultSetter([=](SimBusFaults &f) { f.setAbsent(name); }) << QList<QByteArray>()
                            << QStringLiteral("absent: not answered");
}

// The reply as the fault of its name shapes it; a request of another name answered meanwhile shows
// that nothing else waits. The bus library's client refuses every broken shape.
void tst_SimBusBroker::replyFaults()
{
    QFETCH(FaultSetter, fault);
    QFETCH(QList<QByteArray>, reply);
    QFETCH(QString, answer);
    Device device;
    QVERIFY(device.start());
    fault(device.faults());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    // True for the silent and absent rows, which expect no reply, and for the delayed row, whose
    // reply comes after that of the second request.
    const bool heldBack = reply.isEmpty() || QByteArray(QTest::currentDataTag()) == "delayed";
    send(client, {"MDPC01", kCurrentTemp, kEmptyMap});
    if (!heldBack)
        QCOMPARE(nextReply(client), reply);
    send(client, {"MDPC01", "::IColortempService::getColortempList", kEmptyMap});
    // In a held-back row this is the first reply to arrive, so finding the other name in it shows
    // that the faulty request was not answered before.
    QCOMPARE(nextReply(client).value(1), QByteArray("::IColortempService::getColortempList"));
    // Only the delayed row gets here. Waiting up to 60 s leaves ample room beyond the 10 s for
    // which the reply is held.
    if (heldBack && !reply.isEmpty())
        QCOMPARE(nextReply(client, 60000), reply);
    QVERIFY(logged(device.log(), QString::fromLatin1(kCurrentTemp), answer));

    if (heldBack)
        return; // the bus library's client would wait out its time-out
    // Of the rows left, two frames, four frames, the other header and the other service come out
    // false, and the raw body comes out true. The fault is still set, so this second call meets
    // the same shape.
    const bool readable = reply.size() == 3 && reply.at(0) == "MDPC01" && reply.at(1) == kCurrentTemp;
    QCOMPARE(device.call(kCurrentTemp.toStdString(), ZbusBytes{0x80}).has_value(), readable);
}

// A request for a name nobody serves waits, in order, for a worker of that name.
void tst_SimBusBroker::requestsWaitForAWorker()
{
    Device device;
    QVERIFY(device.start());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    send(client, {"MDPC01", "::ILate::call", "first"});
    send(client, {"MDPC01", "::ILate::call", "second"});
    // Both requests must have reached the broker before the worker starts, or the queue and its
    // order would not be tested.
    QVERIFY(device.log().waitFor(2, 15000));
    QCOMPARE(entriesAnswered(device.log(), QStringLiteral("waiting for a worker")).size(), 2);

    ZbusPeer worker(QStringLiteral("bus-worker"), {QString::fromStdString(device.address()), QStringLiteral("::ILate::call")});
    START_PEER(worker);
    // The worker sends back the request's body behind "echo:", so the two replies show that each
    // body came through and in which order.
    QCOMPARE(nextReply(client), (QList<QByteArray>{"MDPC01", "::ILate::call", "echo:first"}));
    QCOMPARE(nextReply(client), (QList<QByteArray>{"MDPC01", "::ILate::call", "echo:second"}));
    const auto request = worker.nextEvent(QStringLiteral("request"));
    QVERIFY(request);
    // Frame 2 stands for the client and is not compared; the empty frame and the body follow it.
    const QList<QByteArray> frames = ZbusPeer::frames(*request);
    QCOMPARE(frames.size(), 5); // "MDPW01", 0x02, client, empty, body (after the delimiter)
    QCOMPARE(frames.at(0), QByteArray("MDPW01"));
    QCOMPARE(frames.at(1), QByteArray("\x02"));
    QCOMPARE(frames.at(3), QByteArray());
    QCOMPARE(frames.at(4), QByteArray("first"));
}

// A worker busy for 3 s keeps receiving heartbeats and keeps its name, and its answer gets through.
void tst_SimBusBroker::busyWorkerKeepsItsName()
{
    Device device;
    QVERIFY(device.start());
    ZbusPeer worker(QStringLiteral("bus-worker"), {QString::fromStdString(device.address()), QStringLiteral("::ISlow::call"),
                                                   QStringLiteral("--busy"), QStringLiteral("3")});
    START_PEER(worker);
    // A request sent before the worker is registered would test the waiting queue instead of a
    // busy worker.
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QStringLiteral("::ISlow::call"), QStringLiteral("worker ready")), 15000);
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    send(client, {"MDPC01", "::ISlow::call", "x"});
    QVERIFY(worker.nextEvent(QStringLiteral("request")));
    for (int beat = 0; beat < 4; ++beat)
        QVERIFY2(worker.nextEvent(QStringLiteral("heartbeat")), "the broker stopped its heartbeats");
    QCOMPARE(nextReply(client), (QList<QByteArray>{"MDPC01", "::ISlow::call", "echo:x"}));
    // The probe alone would also pass for a worker that was forgotten and had registered again, so
    // the log is checked for an entry that it was dropped.
    QVERIFY(entriesAnswered(device.log(), QStringLiteral("worker forgotten")).isEmpty());
    send(client, {"MDPC01", "mmi.service", "::ISlow::call"});
    QCOMPARE(nextReply(client).value(2), QByteArray("200"));
}

// A worker that sends READY and then nothing is served until its liveness runs out, then forgotten.
// (The probe of its name is asked only after that: how soon a client could ask before it depends
// on the machine.)
void tst_SimBusBroker::silentWorkerIsForgotten()
{
    SimBusOptions options;
    // One second keeps the test short; the silent worker sends nothing that could renew it.
    options.workerLiveness = std::chrono::milliseconds(1000);
    Device device(options);
    QVERIFY(device.start());
    ZbusPeer client(QStringLiteral("bus-client"), {QString::fromStdString(device.address())});
    START_PEER(client);
    ZbusPeer worker(QStringLiteral("bus-worker"),
                    {QString::fromStdString(device.address()), QStringLiteral("::IQuiet::call"), QStringLiteral("--silent")});
    START_PEER(worker);
    // The entries are awaited in this order because the first proves that the name was registered.
    // The 404 below then comes from forgetting it, not from a worker that never got through.
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QStringLiteral("::IQuiet::call"), QStringLiteral("worker ready")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QStringLiteral("::IQuiet::call"), QStringLiteral("worker forgotten: silent")),
                             60000);
    send(client, {"MDPC01", "mmi.service", "::IQuiet::call"});
    QCOMPARE(nextReply(client).value(2), QByteArray("404"));
}

// An outside worker takes a name of the catalogue over while it lives ("::IUpgradeManager::..."
// names are what the PC serves); once it is gone the catalogue answers again.
void tst_SimBusBroker::outsideWorkerTakesTheNameOver()
{
    // A liveness far beyond the worker's heartbeats (every 500 ms), however late a busy machine runs them.
    SimBusOptions options;
    options.workerLiveness = std::chrono::milliseconds(20000);
    Device device(options);
    QVERIFY(device.start());
    const std::string name = "::IUpgradeManager::queryUpgradeNum";
    {
        // The inner block sets the worker's lifetime: it is destroyed at the closing brace, before
        // the test waits for the broker to notice.
        ZbusPeer worker(QStringLiteral("bus-worker"), {QString::fromStdString(device.address()), QString::fromStdString(name)});
        START_PEER(worker);
        QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QString::fromStdString(name), QStringLiteral("worker ready")), 15000);
        // The "echo:" answer tells the worker from the catalogue, which answers the same call with
        // a map at the end of the test. A call without an answer becomes an empty body and fails
        // the comparison.
        QCOMPARE(fromBytes(device.call(name, ZbusBytes{0x80}).value_or(ZbusBytes())), QByteArray("echo:\x80"));
        QVERIFY(logged(device.log(), QString::fromStdString(name), QStringLiteral("answered by a worker")));
    }
    // Its closed connection shows at the next heartbeat; without one it would be forgotten as silent.
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QString::fromStdString(name), QStringLiteral("worker gone"))
                                 || logged(device.log(), QString::fromStdString(name), QStringLiteral("worker forgotten")),
                             60000);
    // The length is given because the bytes contain zeros, at which a plain string would end: 2
    // bytes, 8 for _return_, 1 more and 4 zeros make 15.
    QCOMPARE(fromBytes(device.call(name, ZbusBytes{0x80}).value_or(ZbusBytes())), QByteArray("\x81\xa8_return_\xd2\0\0\0\0", 15));
}

// Without the broker's heartbeats the bus library's worker gives up on the broker after its
// liveness and announces itself again.
void tst_SimBusBroker::pausedHeartbeatsMakeWorkersReconnect()
{
    Device device;
    QVERIFY(device.start());
    // Capturing starts before the worker exists, so the text it prints on losing the broker cannot
    // be missed.
    StdoutCapture workerTexts;
    auto context = std::make_shared<zmq::context_t>();
    auto endpoint = std::make_unique<ZmqEndpoint>(context, std::string());
    endpoint->setAddress(device.address());
    // Sending the request back unchanged lets the last call of the test show that it reached this
    // worker.
    endpoint->registerService("::IEcho::call", [](const std::string &, const ZbusBytes &request, ZbusBytes &reply) { reply = request; });
    // Counts log entries and not living workers, so one worker that announces itself twice gives
    // 2.
    const auto ready = [&device] {
        return entriesAnswered(device.log(), QStringLiteral("worker ready")).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(ready(), 1, 15000);
    // Pausing only after the first registration is logged keeps the two apart: the rise from 1 to
    // 2 must come from the missing heartbeats.
    device.faults().pauseHeartbeats(true);
    QTRY_COMPARE_WITH_TIMEOUT(ready(), 2, 15000);
    // Heartbeats resume before the final call, or the worker could give up on the broker again
    // while it is needed.
    device.faults().pauseHeartbeats(false);
    QVERIFY(workerTexts.contains("recv broker heartbeat timeout"));
    QCOMPARE(device.call("::IEcho::call", ZbusBytes{1, 2, 3}), std::optional<ZbusBytes>(ZbusBytes{1, 2, 3}));
    endpoint.reset();
}

// One loopback address per device; anything else is refused, a bind that fails leaves nothing
// running, and a stopped device frees its ports.
void tst_SimBusBroker::addresses()
{
    QVERIFY(TestWall::load(wall()));
    // These fail for different reasons: an address outside 127.x, an octet above 255, a host name
    // instead of numbers, an octet padded with zeros, and no text at all.
    for (const QString &address : {QStringLiteral("192.0.2.1"), QStringLiteral("127.0.0.300"), QStringLiteral("localhost"),
                                   QStringLiteral("127.000.0.1"), QString()}) {
        SimBusDevice refused(busCard());
        QString error;
        QVERIFY2(!refused.start(address, &error), qPrintable(address));
        QVERIFY(error.contains(QLatin1String("loopback")));
        QVERIFY(!refused.isRunning());
    }

    Device first;
    QVERIFY(first.start());
    SimBusDevice second(busCard());
    QString error;
    // The running first device holds this address, so the bind fails. The call made to first
    // afterwards shows that the attempt did not disturb it.
    QVERIFY(!second.start(first.device().address(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot bind ") + first.device().address()), qPrintable(error));
    QVERIFY(!second.isRunning());
    QVERIFY(first.call("::IBacklightService::getBacklight", ZbusBytes{0x80}));

    // The address is copied before stop(), since the second device is to start on it afterwards.
    const QString address = first.device().address();
    first.device().stop();
    QVERIFY(!first.device().isRunning());
    // This is the object whose start failed above, so a failed start must also leave a device able
    // to start later.
    QVERIFY2(second.start(address, &error), qPrintable(error));
}

// Two cards, two devices, each answering from its own card.
void tst_SimBusBroker::devicesSideBySide()
{
    QJsonObject a = TestWall::senderCard(1, 16);
    // Brightness is given in percent and read back over the bus as a fraction: 40 here becomes
    // 0.4, and 60 on the other card becomes 0.6.
    a.insert(QStringLiteral("brightness"), 40);
    QJsonObject b = TestWall::senderCard(2, 9);
    b.insert(QStringLiteral("brightness"), 60);
    QVERIFY(TestWall::load(TestWall::wall({a, b})));
    SimBusDevice first(TestWall::uuidOf(1));
    SimBusDevice second(TestWall::uuidOf(2));
    // The devices pick their own addresses here, and the two must not end up on the same one.
    QVERIFY(first.start(QStringLiteral("random")));
    QVERIFY(second.start(QStringLiteral("random")));
    QVERIFY(first.address() != second.address());
    auto context = std::make_shared<zmq::context_t>();
    // Naming the type of the first pair is enough for the second, {&second, 0.6f}, to be read as
    // the same type. Both devices stay running during both calls, so a mix-up between them would
    // return the other card's value.
    for (const auto &[device, backlight] : {std::pair<SimBusDevice *, float>{&first, 0.4f}, {&second, 0.6f}}) {
        ZmqEndpoint endpoint(context, std::string());
        endpoint.setAddress(device->address().toStdString());
        QCOMPARE(IBacklightServiceProxy(&endpoint).getBacklight(), backlight);
    }
}

// Signals reaching the device's threads while they wait (a child process of the program ending,
// say) neither stop the device nor end the program it runs in.
void tst_SimBusBroker::signalsAreNoFailure()
{
    SignalSender interrupter;
    Device device;
    const QSet<qint64> before = SignalSender::threadIds();
    QVERIFY(device.start());
    // Threads that appear only after the start are taken to be the device's, which spares the
    // test's own threads from the signals.
    const QSet<qint64> deviceThreads = SignalSender::threadIds() - before;
    // interrupt() is called anew on each try, so the threads may be signalled several times before
    // the count it returns reaches 6.
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(deviceThreads) >= 6, 15000);
    // A call answered after the signals shows that the device's threads went on working.
    QCOMPARE(IBacklightServiceProxy(device.endpoint()).getBacklight(), 0.5f);
}

QTEST_GUILESS_MAIN(tst_SimBusBroker)
#include "tst_simbusbroker.moc"
