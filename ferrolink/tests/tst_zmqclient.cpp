/*
 * Runs ZmqClient requests against peer processes and checks what a caller can observe: the result,
 * the reply buffer and the trace lines. A request blocks its thread, so answers are normally
 * scripted before it is made and the frames the peer received are read afterwards; the signal test
 * moves the request to a second thread so that it can act during the wait. Failures show in two
 * ways, a false result for a missing or unfit answer and a zmq::error_t for an address ZeroMQ
 * refuses. The clients share one context, created before the first test.
 */
#include "ZbusTestSupport.h"

#include "zmq/ZmqClient.h"

#include <QtTest>

#include <zmq.hpp>

// The client request against scripted brokers (python3-zmq) and a Majordomo 0.1 broker.
class tst_ZmqClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reply_data();
    void reply();
    void silentBroker();
    void managementProbeTrace();
    void slowCallThreshold_data();
    void slowCallThreshold();
    void refusedAddressThrows();
    void waitInterruptedBySignals();
    void standardBroker();

private:
    // Handed to each client in this file, so no test pays for or tears down a context of its own.
    std::shared_ptr<zmq::context_t> m_context;
};

void tst_ZmqClient::initTestCase()
{
    m_context = std::make_shared<zmq::context_t>();
}

void tst_ZmqClient::reply_data()
{
    // Each row gives a request, the frames the peer sends back and the text the failure trace must
    // contain. That text is the condition that rejected the reply, so a row also proves which
    // check caught it.
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QByteArray>>("replyFrames");
    QTest::addColumn<QString>("failure"); // empty: the call succeeds with the third frame as reply

    const QByteArray service = "::IBacklightService::setBacklight";
    // The length is given because the body holds zero bytes: without it the array would end at the
    // first one, after 8 of the 12 bytes.
    const QByteArray body("\x81\xa5value\xd2\x00\x00\x00\x07", 12);
    QTest::newRow("well-formed reply") << service << body << QList<QByteArray>{"MDPC01", service, "\x81\xa8_return_\xc3"}
                                       << QString();
    // An empty body is still a frame of its own, so the count stays three and the reply becomes
    // empty.
    QTest::newRow("empty body both ways") << service << QByteArray() << QList<QByteArray>{"MDPC01", service, ""}
                                          << QString();
    // Together with the next row this pins the count to exactly three: one frame fewer and one
    // frame more are both refused.
    QTest::newRow("two frames") << service << body << QList<QByteArray>{"MDPC01", service}
                                << "recv_data.size() != 3";
    QTest::newRow("four frames") << service << body << QList<QByteArray>{"MDPC01", service, "a", "b"}
                                 << "recv_data.size() != 3";
    // Only the first frame is wrong here, by a single letter, so the failure can come from the
    // protocol check alone.
    QTest::newRow("worker tag") << service << body << QList<QByteArray>{"MDPW01", service, "x"}
                                << "if (protocol != MDPC_PROTOL)";
    QTest::newRow("other service") << service << body
                                   << QList<QByteArray>{"MDPC01", "::IBacklightService::getBacklight", "x"}
                                   << "if (repServiceName != serviceName)";
    // The answer must repeat the name as it was sent, prefix included; a broker that strips the
    // prefix is not understood.
    QTest::newRow("unprefixed answer to a prefixed call")
        << QByteArray("FIRMWARE::IUpgradeWorker::dataTransfer") << body
        << QList<QByteArray>{"MDPC01", "::IUpgradeWorker::dataTransfer", "x"} << "if (repServiceName != serviceName)";
    QTest::newRow("service name differs in case") << service << body
                                                  << QList<QByteArray>{"MDPC01", service.toLower(), "x"}
                                                  << "if (repServiceName != serviceName)";
}

void tst_ZmqClient::reply()
{
    QFETCH(QByteArray, service);
    QFETCH(QByteArray, body);
    QFETCH(QList<QByteArray>, replyFrames);
    QFETCH(QString, failure);

    ZbusPeer peer(QStringLiteral("client-peer"));
    START_PEER(peer);
    peer.command({{"reply", ZbusPeer::hexFrames(replyFrames)}});

    QtMessageCapture trace;
    ZmqClient client(m_context, peer.address());
    // Filled beforehand so that both outcomes show: success replaces the old content, failure
    // leaves it as it was.
    ZbusBytes reply = toBytes("previous");
    const bool ok = client.request(service.toStdString(), toBytes(body), reply);

    const auto request = peer.nextEvent(QStringLiteral("request"));
    QVERIFY(request);
    QCOMPARE(ZbusPeer::frames(*request), (QList<QByteArray>{"MDPC01", service, body}));

    const QString name = QString::fromLatin1(service);
    // One start line per request whatever the outcome; filtering by service name keeps other
    // captured messages out of the count.
    QCOMPARE(trace.linesContaining(QStringLiteral("start")).filter(name).size(), 1);
    if (failure.isEmpty()) {
        QVERIFY(ok);
        QCOMPARE(fromBytes(reply), replyFrames.at(2));
        QCOMPARE(trace.linesContaining(QStringLiteral("end true")).filter(name).size(), 1);
        QVERIFY(trace.linesContaining(QStringLiteral("end false")).isEmpty());
    } else {
        QVERIFY(!ok);
        QCOMPARE(fromBytes(reply), QByteArray("previous"));
        const QStringList failed = trace.linesContaining(QStringLiteral("end false"));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().contains(failure), qPrintable(failed.first()));
        QVERIFY(failed.first().contains(name));
        QVERIFY(failed.first().contains(QLatin1String("XXXXXXXXXXXXXXXXXXXXXXXXXX")));
        QVERIFY(trace.linesContaining(QStringLiteral("end true")).isEmpty());
    }
}

void tst_ZmqClient::silentBroker()
{
    ZbusPeer peer(QStringLiteral("client-peer"));
    START_PEER(peer);
    // Null makes the peer take the request and stay silent, so only the client's own time-out ends
    // the call.
    peer.command({{"reply", QJsonValue::Null}});

    QtMessageCapture trace;
    ZmqClient client(m_context, peer.address());
    ZbusBytes reply = toBytes("untouched");
    QVERIFY(!client.request("::IPowerService::getStatus", toBytes("\x80"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("untouched"));
    const QStringList failed = trace.linesContaining(QStringLiteral("end false"));
    QCOMPARE(failed.size(), 1);
    // The trace names the receiving step, which tells a missing answer from one that arrived and
    // was rejected.
    QVERIFY(failed.first().contains(QLatin1String("req_socket.recv(zmq_data)")));
    QVERIFY(failed.first().contains(QLatin1String("::IPowerService::getStatus")));
}

// Alive probes run before every call: only their failures (and slowness) are traced.
void tst_ZmqClient::managementProbeTrace()
{
    ZbusPeer peer(QStringLiteral("client-peer"));
    START_PEER(peer);
    // The two replies are used in order, one per request: the first is good, the second carries
    // the worker tag and makes the second probe fail.
    peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "mmi.service", "200"})}});
    peer.command({{"reply", ZbusPeer::hexFrames({"MDPW01", "mmi.service", "200"})}});

    QtMessageCapture trace;
    ZmqClient client(m_context, peer.address());
    ZbusBytes reply;
    QVERIFY(client.request("mmi.service", toBytes("::IAudioService::getSource"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("200"));
    QVERIFY(trace.lines().filter(QStringLiteral("mmi.service")).isEmpty());

    QVERIFY(!client.request("mmi.service", toBytes("::IAudioService::getSource"), reply));
    const QStringList failed = trace.linesContaining(QStringLiteral("end false"));
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().contains(QLatin1String("if (protocol != MDPC_PROTOL)")));
    // The capture covers both probes, so this shows that even the failed one wrote no start line.
    QVERIFY(trace.linesContaining(QStringLiteral("start")).isEmpty());
}

void tst_ZmqClient::slowCallThreshold_data()
{
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<bool>("slow");
    QTest::newRow("fast") << 3 << false;
    QTest::newRow("just under") << 999 << false;
    // The limit itself is not slow: 1000 ms passes and 1001 ms is the first value reported.
    QTest::newRow("exactly one second") << 1000 << false;
    QTest::newRow("just over") << 1001 << true;
}

void tst_ZmqClient::slowCallThreshold()
{
    QFETCH(int, elapsedMs);
    QFETCH(bool, slow);
    // The rule is a static function of the duration, so it can be tested without a peer or any
    // real waiting.
    QCOMPARE(ZmqClient::isSlowCall(std::chrono::milliseconds(elapsedMs)), slow);
}

void tst_ZmqClient::refusedAddressThrows()
{
    // Construction accepts the bad address; the error comes only with the request. Callers
    // therefore have to expect an exception as well as a false result.
    ZmqClient client(m_context, "no such host");
    ZbusBytes reply = toBytes("kept");
    QVERIFY_EXCEPTION_THROWN(client.request("::IAudioService::getSource", {}, reply), zmq::error_t);
    QCOMPARE(fromBytes(reply), QByteArray("kept"));
}

// Signals reaching the caller while it waits for the answer (a child process ending, say) neither
// end the call nor throw out of it.
void tst_ZmqClient::waitInterruptedBySignals()
{
    SignalSender interrupter;
    ZbusPeer peer(QStringLiteral("client-peer"));
    START_PEER(peer);
    ZmqClient client(m_context, peer.address());
    // Written by the caller thread while this one polls, hence atomic. The reply is a plain buffer
    // because it is read only after the join.
    std::atomic<bool> ended{false};
    std::atomic<bool> ok{false};
    std::atomic<int> error{0};
    ZbusBytes reply;
    std::thread caller([&] {
        // An exception leaving a thread's function would terminate the program, so the error
        // number is kept for the check after the join.
        try {
            ok = client.request("::IPowerService::getStatus", toBytes("\x80"), reply);
        } catch (const zmq::error_t &failure) {
            error = failure.num();
        }
        // Set last, after either outcome, so that the polling below can stop when the call ends
        // early.
        ended = true;
    });
    // The peer has the request, so the caller is past sending and the signals fall in its wait for
    // the answer.
    QVERIFY(peer.nextEvent(QStringLiteral("request")));
    QTRY_VERIFY_WITH_TIMEOUT(interrupter.interrupt(caller) >= 3 || ended, 15000);
    // Sent only after the signals, so a call that gave up on one of them could not return "late".
    peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "::IPowerService::getStatus", "late"})}});
    caller.join(); // the call ends by its own time-out at the latest
    // Checked before the result, so that an exception is reported by its error number and not
    // merely as a failed call.
    QCOMPARE(error.load(), 0);
    QVERIFY(ok);
    QCOMPARE(fromBytes(reply), QByteArray("late"));
}

// Majordomo 0.1 as any standard broker speaks it: client -> broker -> a plain worker and back,
// and the management service telling present from absent services.
void tst_ZmqClient::standardBroker()
{
    ZbusPeer broker(QStringLiteral("broker"), {QStringLiteral("--echo-worker"), QStringLiteral("echo.svc")});
    START_PEER(broker);
    // Without this wait the first request could reach the broker before it knows of any worker for
    // echo.svc.
    QVERIFY(broker.nextEvent(QStringLiteral("worker-ready")));

    ZmqClient client(m_context, broker.address());
    ZbusBytes reply;
    // The "echo:" in front of the answer shows that the body passed through the worker and was not
    // just returned by the broker.
    QVERIFY(client.request("echo.svc", toBytes("ping"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("echo:ping"));
    // Here the body is the name being asked about; the same client is reused, so one request must
    // leave it fit for the next.
    QVERIFY(client.request("mmi.service", toBytes("echo.svc"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("200"));
    QVERIFY(client.request("mmi.service", toBytes("::IAbsentService::op"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("404"));
}

QTEST_GUILESS_MAIN(tst_ZmqClient)
#include "tst_zmqclient.moc"
