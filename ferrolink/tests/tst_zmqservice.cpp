/*
 * Runs ZmqService workers over real ZeroMQ connections and compares their messages frame by frame
 * with what a broker expects. In most tests a ZbusPeer plays the broker: the test gives it JSON
 * commands, and it reports what a worker sent as events to wait for. Handlers run off the test
 * thread, so atomics, a mutex and semaphores carry their results back. A test that sends requests
 * first starts the peer, then creates the worker and waits for its ready message, because a ROUTER
 * can only address a peer that has connected. Whatever a handler refers to is declared before the
 * worker, so that it outlives it.
 */
#include "ZbusTestSupport.h"

#include "zmq/ZmqClient.h"
#include "zmq/ZmqService.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QtTest>

#include <zmq.hpp>

#include <atomic>
#include <iostream>

namespace {

// The explicit length keeps each command to a single byte; workerCommand() compares the whole
// frame, so a longer one would not match.
const QByteArray kReady("\x01", 1);
const QByteArray kRequest("\x02", 1);
const QByteArray kReply("\x03", 1);
const QByteArray kHeartbeat("\x04", 1);
const QByteArray kDisconnect("\x05", 1);

// A worker message as the broker sees it (after the ROUTER's identity): delimiter, tag, command...
std::function<bool(const QJsonObject &)> workerCommand(const QByteArray &command)
{
    // The command is captured by value, so the predicate stays usable after the caller's argument
    // is gone.
    return [command](const QJsonObject &event) {
        const QList<QByteArray> frames = ZbusPeer::frames(event);
        // The size is tested before at() reads the frames, since at() must not be given an index
        // out of range. Three is the least: a heartbeat has nothing after its command.
        return event.value(QLatin1String("event")) == QLatin1String("worker") && frames.size() >= 3
               && frames.at(0).isEmpty() && frames.at(1) == "MDPW01" && frames.at(2) == command;
    };
}

// The command holds frames only and names no worker, so with several connected the choice of
// receiver is the peer's.
QJsonObject sendFrames(const QList<QByteArray> &frames)
{
    return {{"send", ZbusPeer::hexFrames(frames)}};
}

// Records what the handler saw and answers "re:" + body.
struct Recorder
{
    // Atomic because tests read it without taking the mutex while the handler may be running.
    std::atomic<int> calls{0};
    QMutex mutex;
    // Pairs of service name and request body in order of arrival; take the mutex to read it while
    // a worker is alive.
    QList<QPair<QString, QByteArray>> seen;

    // The returned function keeps a pointer to this Recorder, so the Recorder must be declared
    // before the worker that uses it.
    ZbusServiceHandler handler()
    {
        return [this](const std::string &name, const ZbusBytes &request, ZbusBytes &reply) {
            {
                QMutexLocker lock(&mutex);
                seen.append({QString::fromStdString(name), fromBytes(request)});
            }
            // Counted after the entry is stored, so whoever reads a count of n finds at least n
            // entries in the list.
            ++calls;
            reply = toBytes("re:" + fromBytes(request));
        };
    }
};

} // namespace

// The Majordomo worker against a raw ROUTER (python3-zmq) playing the broker, and against a
// Majordomo 0.1 broker.
class tst_ZmqService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heartbeatSchedule_data();
    void heartbeatSchedule();
    void instanceIds();
    void registersAndHeartbeats();
    void answersRequest();
    void dropsBrokenTraffic_data();
    void dropsBrokenTraffic();
    void slowHandlerKeepsHeartbeats();
    void throwingHandlerStillReplies();
    void reconnectsWhenBrokerFallsSilent();
    void heldWorkerReadsWaitingHeartbeats();
    void reconnectsOnDisconnect();
    void emptyServiceName();
    void destructionWaitsForHandler();
    void refusedAddressIsLogged();
    void signalsAreNoFailure();
    void standardBroker();

private:
    // One context serves all tests. In-process addresses are shared within a context, which is why
    // two workers on it must not use the same one.
    std::shared_ptr<zmq::context_t> m_context;
};

void tst_ZmqService::initTestCase()
{
    m_context = std::make_shared<zmq::context_t>();
}

void tst_ZmqService::heartbeatSchedule_data()
{
    QTest::addColumn<int>("sinceHeartbeatSent");
    QTest::addColumn<int>("sinceBrokerHeartbeat");
    QTest::addColumn<bool>("heartbeatDue");
    QTest::addColumn<bool>("brokerExpired");
    // The rows sit on both sides of each limit: 499 is not due and 500 is, 1999 is alive and 2000
    // has expired, so both limits are inclusive.
    QTest::newRow("just connected") << 0 << 0 << false << false;
    QTest::newRow("heartbeat just before its interval") << 499 << 499 << false << false;
    QTest::newRow("heartbeat at its interval") << 500 << 500 << true << false;
    // With 100 since the last heartbeat sent, none is due, and the row tests the broker limit
    // alone.
    QTest::newRow("broker just alive") << 100 << 1999 << false << false;
    QTest::newRow("broker silent for the liveness") << 100 << 2000 << false << true;
    QTest::newRow("everything overdue") << 5000 << 9000 << true << true;
}

void tst_ZmqService::heartbeatSchedule()
{
    QFETCH(int, sinceHeartbeatSent);
    QFETCH(int, sinceBrokerHeartbeat);
    QFETCH(bool, heartbeatDue);
    QFETCH(bool, brokerExpired);
    WorkerLiveness liveness;
    // Far enough from zero that even the oldest time in the table, 1000000 - 9000 = 991000, stays
    // positive.
    const std::int64_t now = 1'000'000;
    liveness.lastHeartbeatSent = now - sinceHeartbeatSent;
    liveness.lastBrokerHeartbeat = now - sinceBrokerHeartbeat;
    QCOMPARE(liveness.heartbeatDue(now), heartbeatDue);
    QCOMPARE(liveness.brokerExpired(now), brokerExpired);
}

void tst_ZmqService::instanceIds()
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32,96}$"));
    const QString first = QString::fromStdString(ZmqService::makeInstanceId());
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));

    // Two workers in one process bind their in-process addresses side by side.
    Recorder recorder;
    // No peer is started here: the ids must be readable and different whether or not a connection
    // ever comes up.
    ZmqService a(m_context, "a", recorder.handler(), "127.0.0.1");
    ZmqService b(m_context, "b", recorder.handler(), "127.0.0.1");
    QVERIFY(a.instanceId() != b.instanceId());
}

void tst_ZmqService::registersAndHeartbeats()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    // Without the peer's heartbeats the worker would take the broker for silent and reconnect, and
    // the comparison of connection ids below would fail.
    broker.command({{"heartbeat", true}});
    Recorder recorder;
    ZmqService worker(m_context, "::IUpgradeManager::queryUpgradeNum", recorder.handler(), broker.address());

    // Asks for the next worker event whatever its command, so this check and the one after it also
    // fix the order: ready first, then a heartbeat.
    const auto ready = broker.nextEvent(QStringLiteral("worker"));
    QVERIFY(ready);
    QCOMPARE(ZbusPeer::frames(*ready),
             (QList<QByteArray>{"", "MDPW01", kReady, "::IUpgradeManager::queryUpgradeNum"}));
    const auto first = broker.nextEvent(QStringLiteral("worker"));
    QVERIFY(first);
    QCOMPARE(ZbusPeer::frames(*first), (QList<QByteArray>{"", "MDPW01", kHeartbeat}));
    // Kept alive by the broker, the worker goes on heartbeating on the same connection.
    for (int i = 0; i < 4; ++i) {
        const auto beat = broker.next(workerCommand(kHeartbeat));
        QVERIFY(beat);
        // The id tells connections apart; a worker that had reconnected would show another one.
        QCOMPARE(beat->value(QLatin1String("id")), ready->value(QLatin1String("id")));
    }
    // Ready messages and heartbeats are protocol traffic and must not reach the handler.
    QCOMPARE(recorder.calls.load(), 0);
}

void tst_ZmqService::answersRequest()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    Recorder recorder;
    ZmqService worker(m_context, "svc", recorder.handler(), broker.address());
    QVERIFY(broker.next(workerCommand(kReady)));

    // Both requests go out before a reply is read, so the second may have to wait in the worker.
    // Each reply must return the client frame and the empty frame of its own request.
    broker.command(sendFrames({"", "MDPW01", kRequest, "client-7", "", "body-1"}));
    // An empty body is still a sixth frame, so the request is valid and is answered with "re:"
    // alone.
    broker.command(sendFrames({"", "MDPW01", kRequest, "client-8", "", ""}));
    const auto first = broker.next(workerCommand(kReply));
    QVERIFY(first);
    QCOMPARE(ZbusPeer::frames(*first), (QList<QByteArray>{"", "MDPW01", kReply, "client-7", "", "re:body-1"}));
    const auto second = broker.next(workerCommand(kReply));
    QVERIFY(second);
    QCOMPARE(ZbusPeer::frames(*second), (QList<QByteArray>{"", "MDPW01", kReply, "client-8", "", "re:"}));
    // Both replies have arrived, so both entries are stored; the worker is still alive, hence the
    // lock.
    QMutexLocker lock(&recorder.mutex);
    QCOMPARE(recorder.seen.size(), 2);
    QCOMPARE(recorder.seen.at(0), qMakePair(QStringLiteral("svc"), QByteArray("body-1")));
}

void tst_ZmqService::dropsBrokenTraffic_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QString>("text");
    // A valid request has exactly six frames: delimiter, tag, command, client, empty frame and
    // body. This row lacks the body, and the next has one frame too many.
    QTest::newRow("request of five frames") << QList<QByteArray>{"", "MDPW01", kRequest, "c", ""}
                                            << "frame size error: 5";
    QTest::newRow("request of seven frames") << QList<QByteArray>{"", "MDPW01", kRequest, "c", "", "b", "x"}
                                             << "frame size error: 7";
    // The first byte alone would be a valid request command, so this shows that the length of the
    // frame is checked too.
    QTest::newRow("two-byte command") << QList<QByteArray>{"", "MDPW01", "\x02\x02"} << "cmd frame size error: 2";
    // The expected texts are searched for as they stand and must follow the worker's output letter
    // by letter.
    QTest::newRow("client tag") << QList<QByteArray>{"", "MDPC01", kHeartbeat} << "unkown protocl MDPC01";
    QTest::newRow("unknown command") << QList<QByteArray>{"", "MDPW01", "\x1b"} << "unkown cmd:1b";
    // Three frames are enough, but frame 0 has one byte where the delimiter must be empty. The
    // next row has the right delimiter and too few frames; the text gives both numbers.
    QTest::newRow("no delimiter") << QList<QByteArray>{"x", "MDPW01", kHeartbeat}
                                  << "unrecognized msg receive!frame size:3 frame 0 size:1";
    QTest::newRow("too short") << QList<QByteArray>{"", "MDPW01"}
                               << "unrecognized msg receive!frame size:2 frame 0 size:0";
}

void tst_ZmqService::dropsBrokenTraffic()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, text);

    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    // Capturing starts before the worker exists, so nothing it writes is missed.
    StdoutCapture out;
    Recorder recorder;
    ZmqService worker(m_context, "svc", recorder.handler(), broker.address());
    QVERIFY(broker.next(workerCommand(kReady)));

    broker.command(sendFrames(frames));
    // Messages on one connection arrive in order, so a reply to this request shows that the broken
    // one before it has been dealt with and its text can be looked for.
    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "after"}));
    const auto reply = broker.next(workerCommand(kReply));
    QVERIFY2(reply, "the worker stopped serving after a broken message");
    QCOMPARE(ZbusPeer::frames(*reply).last(), QByteArray("re:after"));
    // One call means that only the valid request got through to the handler.
    QCOMPARE(recorder.calls.load(), 1);
    QVERIFY2(out.contains(text.toStdString()), out.text().c_str());

    // Nobody else's numbers turn hexadecimal.
    out.clear();
    // std::hex stays set on a stream until it is reset. Had the worker left it on std::cout after
    // writing a command byte, 255 would appear as "ff".
    std::cout << 255 << std::flush;
    QCOMPARE(out.text(), std::string("255"));
}

void tst_ZmqService::slowHandlerKeepsHeartbeats()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    // The handler reports through one semaphore that it has begun and blocks on the other, so the
    // test decides how long it runs.
    QSemaphore entered;
    QSemaphore release;
    ZmqService worker(
        m_context, "slow",
        [&](const std::string &, const ZbusBytes &, ZbusBytes &reply) {
            entered.release();
            // The limit lets the handler end by itself if a failed check leaves the test early;
            // otherwise destroying the worker would wait for it forever.
            release.tryAcquire(1, 60000);
            reply = toBytes("late");
        },
        broker.address());
    QVERIFY(broker.next(workerCommand(kReady)));

    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "x"}));
    QVERIFY(entered.tryAcquire(1, 15000));
    // Several in a row, because a single heartbeat might have been sent before the handler began.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(broker.next(workerCommand(kHeartbeat)), "heartbeats stopped while the handler ran");
    release.release();
    const auto reply = broker.next(workerCommand(kReply));
    QVERIFY(reply);
    QCOMPARE(ZbusPeer::frames(*reply).last(), QByteArray("late"));
}

void tst_ZmqService::throwingHandlerStillReplies()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    StdoutCapture out;
    ZmqService worker(
        m_context, "throws",
        [](const std::string &, const ZbusBytes &, ZbusBytes &reply) {
            // Set before the throw to show that a half-made reply is dropped: the body expected
            // below is empty, not "partial".
            reply = toBytes("partial");
            throw std::runtime_error("Invalid string for EnumUpgradeType");
        },
        broker.address());
    QVERIFY(broker.next(workerCommand(kReady)));

    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "x"}));
    const auto reply = broker.next(workerCommand(kReply));
    QVERIFY(reply);
    // The reply keeps all six frames, so the client gets an answer instead of waiting for one that
    // never comes.
    QCOMPARE(ZbusPeer::frames(*reply), (QList<QByteArray>{"", "MDPW01", kReply, "client", "", ""}));
    QVERIFY(out.contains("Invalid string for EnumUpgradeType"));

    // A worker made without a handler answers the same way instead of dying.
    ZmqService empty(m_context, "no-handler", ZbusServiceHandler(), broker.address());
    // Two workers are now connected, so the ready message is matched by its service name and not
    // by its command alone.
    QVERIFY(broker.next([](const QJsonObject &e) {
        const QList<QByteArray> f = ZbusPeer::frames(e);
        return f.size() == 4 && f.at(2) == kReady && f.at(3) == "no-handler";
    }));
    broker.command(sendFrames({"", "MDPW01", kRequest, "client-2", "", "x"}));
    const auto second = broker.next(workerCommand(kReply));
    QVERIFY(second);
    QCOMPARE(ZbusPeer::frames(*second).at(3), QByteArray("client-2"));
}

void tst_ZmqService::reconnectsWhenBrokerFallsSilent()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    StdoutCapture out;
    Recorder recorder;
    ZmqService worker(m_context, "quiet", recorder.handler(), broker.address());
    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);

    // No broker heartbeat ever comes: after the liveness the worker starts over on a new socket.
    const auto again = broker.next(workerCommand(kReady));
    QVERIFY(again);
    // A different id proves a new connection, not a second ready message on the old one.
    QVERIFY(again->value(QLatin1String("id")) != ready->value(QLatin1String("id")));
    QCOMPARE(ZbusPeer::frames(*again).last(), QByteArray("quiet"));
    // The worker joins the name and the next word without a space, and the search has to do the
    // same.
    QVERIFY(out.contains("service quietdisconnect! reason: recv broker heartbeat timeout!"));
}

// A worker thread held up past the broker's liveness while the broker went on heartbeating (a
// loaded machine) finds the heartbeats waiting: it keeps its connection and serves on it.
void tst_ZmqService::heldWorkerReadsWaitingHeartbeats()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    // Has to be on before the hold, since the test is about heartbeats that pile up while the
    // worker cannot read them.
    broker.command({{"heartbeat", true}});
    StdoutCapture out;
    Recorder recorder;
    ZmqService worker(m_context, "held", recorder.handler(), broker.address());
    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);

    {
        // A broken message makes the worker's broker thread write its text, where the hold stops it.
        StdoutHold hold;
        broker.command(sendFrames({"", "MDPW01", "\x1b"}));
        // Waits until the thread is stuck in its write. Starting the clock earlier would count
        // time in which it was still reading.
        QTRY_VERIFY(hold.waiting() > 0);
        QElapsedTimer held;
        held.start();
        // One interval beyond the liveness: with the 2000 and 500 of heartbeatSchedule_data() that
        // is 2500, and the wait below gives up only at 5000.
        const qint64 past = Zbus::kBrokerLiveness.count() + Zbus::kHeartbeatInterval.count();
        QTRY_VERIFY_WITH_TIMEOUT(held.hasExpired(past), int(2 * past));
    }
    // The hold ended with the block above, so the worker now finds both the waiting heartbeats and
    // this request.
    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "after"}));
    const auto reply = broker.next(workerCommand(kReply));
    QVERIFY(reply);
    QCOMPARE(ZbusPeer::frames(*reply).last(), QByteArray("re:after"));
    QCOMPARE(reply->value(QLatin1String("id")), ready->value(QLatin1String("id")));
    QVERIFY2(!out.contains("recv broker heartbeat timeout"), out.text().c_str());
}

void tst_ZmqService::reconnectsOnDisconnect()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    // With heartbeats coming in, silence cannot be the cause of the reconnect; only the disconnect
    // command is left.
    broker.command({{"heartbeat", true}});
    StdoutCapture out;
    Recorder recorder;
    ZmqService worker(m_context, "told", recorder.handler(), broker.address());
    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);

    broker.command(sendFrames({"", "MDPW01", kDisconnect}));
    const auto again = broker.next(workerCommand(kReady));
    QVERIFY(again);
    QVERIFY(again->value(QLatin1String("id")) != ready->value(QLatin1String("id")));
    QVERIFY(out.contains("service tolddisconnect! reason: recv broker disconnect cmd!"));
}

void tst_ZmqService::emptyServiceName()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    StdoutCapture out;
    Recorder recorder;
    ZmqService worker(m_context, "", recorder.handler(), broker.address());
    // Checked without waiting, so the text must be written before the constructor returns.
    QVERIFY(out.contains("zmq name is empty!"));
    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);
    // The worker registers all the same. That the last frame is empty also shows that a name frame
    // was sent, as otherwise the last one would be the command.
    QCOMPARE(ZbusPeer::frames(*ready).last(), QByteArray());
}

void tst_ZmqService::destructionWaitsForHandler()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> finished{false};
    // Held by pointer so that the test can choose the moment of destruction.
    auto worker = std::make_unique<ZmqService>(
        m_context, "busy",
        [&](const std::string &, const ZbusBytes &, ZbusBytes &) {
            entered.release();
            release.tryAcquire(1, 60000);
            finished = true;
        },
        broker.address());
    QVERIFY(broker.next(workerCommand(kReady)));
    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "x"}));
    QVERIFY(entered.tryAcquire(1, 15000));

    // Must come before reset(), which blocks this thread until the handler returns; the other way
    // round the handler would sit out its full 60 seconds.
    release.release();
    worker.reset();
    // Set as the handler's last step. If destruction did not wait, this could still be false, and
    // the handler would go on using local variables that are gone.
    QVERIFY(finished);
}

// A ZeroMQ failure on the broker thread is written out and retried, never the end of the process;
// signals that interrupt the wait between tries do not end the tries.
void tst_ZmqService::refusedAddressIsLogged()
{
    SignalSender interrupter;
    StdoutCapture out;
    Recorder recorder;
    const std::string failure = "service svc broker connection error: Invalid argument";
    // Counts the failed tries by searching one copy of the output, so text written meanwhile
    // cannot disturb the search.
    const auto tries = [&out, &failure] {
        const std::string text = out.text();
        int count = 0;
        for (auto at = text.find(failure); at != std::string::npos; at = text.find(failure, at + 1))
            ++count;
        return count;
    };
    {
        // Threads that exist after the constructor but not before it are taken as the worker's, so
        // it has to start them while it is being constructed.
        const QSet<qint64> before = SignalSender::threadIds();
        ZmqService worker(m_context, "svc", recorder.handler(), "no such host");
        const QSet<qint64> workerThreads = SignalSender::threadIds() - before;
        QTRY_VERIFY_WITH_TIMEOUT(tries() > 0, 15000);
        // The condition is evaluated anew at each poll, so signals keep being sent until the
        // returned count reaches 6.
        QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(workerThreads) >= 6, 15000);
        // Counted after the signals, so that one more failure proves the tries go on after them.
        const int triesBefore = tries();
        QTRY_VERIFY_WITH_TIMEOUT(tries() > triesBefore, 15000);
    }
    QCOMPARE(recorder.calls.load(), 0);
}

// Signals reaching the worker's threads while they wait (a child process ending, say) are no
// broker failure: the worker stays on its connection, answers, and still stops when destroyed.
void tst_ZmqService::signalsAreNoFailure()
{
    SignalSender interrupter;
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    broker.command({{"heartbeat", true}});
    StdoutCapture out;
    Recorder recorder;
    // Taken once the peer is running, so that nothing started for the peer is counted among the
    // worker's threads.
    const QSet<qint64> before = SignalSender::threadIds();
    auto worker = std::make_unique<ZmqService>(m_context, "svc", recorder.handler(), broker.address());
    const QSet<qint64> workerThreads = SignalSender::threadIds() - before;
    const auto ready = broker.next(workerCommand(kReady));
    QVERIFY(ready);

    // Past the first few, each of the two threads was in its wait when signalled.
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(workerThreads) >= 8, 15000);
    broker.command(sendFrames({"", "MDPW01", kRequest, "client", "", "after"}));
    const auto reply = broker.next(workerCommand(kReply));
    QVERIFY2(reply, "the worker stopped serving after signals");
    QCOMPARE(reply->value(QLatin1String("id")), ready->value(QLatin1String("id")));
    QCOMPARE(ZbusPeer::frames(*reply).last(), QByteArray("re:after"));
    // Looks for the bare word, so an error text of any kind fails the test, not just a connection
    // error.
    QVERIFY2(!out.contains("error"), out.text().c_str());

    // Still signalled while it is destroyed, it ends.
    QVERIFY(destroyedWhile(std::move(worker), [&] { interrupter.interrupt(workerThreads); }));
}

// Majordomo 0.1 as any standard broker speaks it: the worker registers, is heartbeaten, answers
// a client through the broker, and the management service reports it present.
void tst_ZmqService::standardBroker()
{
    // This peer runs as a full broker that routes between clients and workers, so the test scripts
    // no frames of its own.
    ZbusPeer broker(QStringLiteral("broker"));
    START_PEER(broker);
    Recorder recorder;
    ZmqService worker(m_context, "::IUpgradeManager::registerWorker", recorder.handler(), broker.address());
    // Waiting for the registration first matters: asked earlier, the broker might not know the
    // service yet.
    const auto ready = broker.nextEvent(QStringLiteral("worker-ready"));
    QVERIFY(ready);
    QCOMPARE(ready->value(QLatin1String("service")).toString(), QStringLiteral("::IUpgradeManager::registerWorker"));

    ZmqClient client(m_context, broker.address());
    ZbusBytes reply;
    // The body names the service being asked about, and "200" is the answer for one that has a
    // worker.
    QVERIFY(client.request("mmi.service", toBytes("::IUpgradeManager::registerWorker"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("200"));
    // A lone 0x80 is not valid UTF-8, so getting it back unchanged shows that bodies pass as bytes
    // and not as text.
    QVERIFY(client.request("::IUpgradeManager::registerWorker", toBytes("\x80"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("re:\x80"));
    // The buffer still holds the previous reply, so this also shows that request() replaces its
    // content and does not append.
    QVERIFY(client.request("::IUpgradeManager::registerWorker", toBytes("again"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("re:again"));
}

// Gives the tests a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(tst_ZmqService)
#include "tst_zmqservice.moc"
