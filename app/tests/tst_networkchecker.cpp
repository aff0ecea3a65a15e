#include "shell/IcmpEcho.h"
#include "shell/NetworkChecker.h"

#include "PrivateNetwork.h"

#include "TestWall.h"

#include <QSemaphore>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(IcmpEcho::Socket)

namespace {

SimCallLog &calls()
{
    return SimWall::instance().callLog();
}

bool busLinkOpen(int card = 2)
{
    return SimWall::instance().read([card](const SimWallModel &model) { return model.card(TestWall::uuidOf(card))->busLinkOpen; });
}

// Takes the loss through a blocking queued connection, the strictest way a receiver can: the
// checker's thread waits until it has been handled.
struct LossReceiver
{
    explicit LossReceiver(NetworkChecker &checker)
    {
        QObject::connect(
            &checker, &NetworkChecker::connectionStatusChanged, &object,
            [this](bool isConnected) {
                ++losses;
                reportedConnected = reportedConnected || isConnected;
                linkOpenAtLoss = busLinkOpen();
            },
            Qt::BlockingQueuedConnection);
    }

    QObject object;
    int losses = 0;
    bool reportedConnected = false;
    bool linkOpenAtLoss = false;
};

} // namespace

// The network checker and its ICMP echo. Answering and silent targets live in a network namespace
// of the test's own (the loopback, made silent by its own echo setting); without the right to make
// one those tests are skipped.
class tst_NetworkChecker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void echoToLoopback_data();
    void echoToLoopback();
    void addressesThatCannotBeAsked_data();
    void addressesThatCannotBeAsked();
    void freshCheckerNeverReportsALoss();
    void timerPath();
    void lossIsReportedOnce();
    void stopAndWaitDropsAPendingLoss();
    void stopBeforeTheFirstTurn();
    void lossClosesNoLink();

private:
    // Writes a setting of the private namespace's IPv4 stack.
    bool setIpv4(const char *name, const QByteArray &value);
    bool setEchoAnswered(bool answered) { return m_noPrivateNetwork.isEmpty() && PrivateNetwork::setEchoAnswered(answered); }
    // Why the tests of answering and silent targets cannot run here; empty when they can.
    QString missingPrivateNetwork() const;
    static void configure(NetworkChecker &checker, const QString &targetIp)
    {
        checker.setTargetIp(targetIp);
        checker.setCheckInterval(2000);
        checker.setTimeout(100);
    }

    QString m_noPrivateNetwork = QStringLiteral("not tried");
};

void tst_NetworkChecker::initTestCase()
{
    m_noPrivateNetwork = PrivateNetwork::enter();
    if (!m_noPrivateNetwork.isEmpty())
        qInfo().noquote() << "No private network namespace (" + m_noPrivateNetwork + "): those tests are skipped";
}

void tst_NetworkChecker::init()
{
    if (m_noPrivateNetwork.isEmpty()) {
        QVERIFY(setEchoAnswered(true));
        QVERIFY(setIpv4("ping_group_range", "0 2147483647"));
    }
    QVERIFY(TestWall::loadAndConnect(TestWall::twoCards(), 2));
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.102")), DAPI::ER_Success);
    calls().clear();
}

bool tst_NetworkChecker::setIpv4(const char *name, const QByteArray &value)
{
    // Only ever inside the namespace this test made.
    return m_noPrivateNetwork.isEmpty() && PrivateNetwork::setIpv4(name, value);
}

QString tst_NetworkChecker::missingPrivateNetwork() const
{
    if (!m_noPrivateNetwork.isEmpty())
        return "needs a private network namespace: " + m_noPrivateNetwork;
    if (IcmpEcho::availableSocket() == IcmpEcho::Socket::None)
        return QStringLiteral("no ICMP socket is permitted");
    return {};
}

void tst_NetworkChecker::echoToLoopback_data()
{
    QTest::addColumn<QByteArray>("pingGroups");
    QTest::addColumn<IcmpEcho::Socket>("expected");
    QTest::newRow("datagram socket where ping groups allow it") << QByteArray("0 2147483647") << IcmpEcho::Socket::Datagram;
    QTest::newRow("raw socket otherwise") << QByteArray("1 0") << IcmpEcho::Socket::Raw;
}

void tst_NetworkChecker::echoToLoopback()
{
    QFETCH(QByteArray, pingGroups);
    QFETCH(IcmpEcho::Socket, expected);
    if (m_noPrivateNetwork.isEmpty())
        QVERIFY(setIpv4("ping_group_range", pingGroups));
    else if (IcmpEcho::availableSocket() != expected)
        QSKIP(qPrintable("this socket kind is not permitted here and no private network namespace: " + m_noPrivateNetwork));

    IcmpEcho::Socket used = IcmpEcho::Socket::None;
    QVERIFY(IcmpEcho::ping(QStringLiteral("127.0.0.1"), 1000, &used));
    QCOMPARE(used, expected);
    if (!m_noPrivateNetwork.isEmpty())
        return;
    QVERIFY(setEchoAnswered(false));
    QVERIFY(!IcmpEcho::ping(QStringLiteral("127.0.0.1"), 100, &used));
    QCOMPARE(used, expected);
}

void tst_NetworkChecker::addressesThatCannotBeAsked_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("host name") << QStringLiteral("localhost");
    QTest::newRow("three parts") << QStringLiteral("127.0.1");
    QTest::newRow("part above 255") << QStringLiteral("256.0.0.1");
    QTest::newRow("IPv6") << QStringLiteral("::1");
    QTest::newRow("address with a command") << QStringLiteral("127.0.0.1; reboot");
}

void tst_NetworkChecker::addressesThatCannotBeAsked()
{
    QFETCH(QString, address);
    IcmpEcho::Socket used = IcmpEcho::Socket::Raw;
    QVERIFY(!IcmpEcho::ping(address, 1000, &used));
    QCOMPARE(used, IcmpEcho::Socket::None);
}

void tst_NetworkChecker::freshCheckerNeverReportsALoss()
{
    NetworkChecker checker;
    LossReceiver receiver(checker);
    configure(checker, QString());
    checker.checkConnection();
    checker.checkConnection();
    QVERIFY(!checker.isConnected());

    // A card that never answers raises nothing either.
    if (m_noPrivateNetwork.isEmpty()) {
        QVERIFY(setEchoAnswered(false));
        configure(checker, QStringLiteral("127.0.0.1"));
        checker.checkConnection();
    }
    QCoreApplication::processEvents();
    QCOMPARE(receiver.losses, 0);
    QCOMPARE(calls().count(SimOp::ReadyExit3rd), 0);
    QVERIFY(busLinkOpen());
}

void tst_NetworkChecker::timerPath()
{
    NetworkChecker checker;
    auto *timer = checker.findChild<QTimer *>();
    QVERIFY(timer);
    QTest::ignoreMessage(QtWarningMsg, "Target IP is not set!");
    checker.startNetworkChecker();
    QVERIFY(!timer->isActive());

    configure(checker, QStringLiteral("127.0.0.1"));
    checker.startNetworkChecker();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    checker.setCheckInterval(300);
    QCOMPARE(timer->interval(), 300);
    checker.stopNetworkChecker();
    QVERIFY(timer->isActive());
}

void tst_NetworkChecker::lossIsReportedOnce()
{
    const QString missing = missingPrivateNetwork();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    NetworkChecker checker;
    LossReceiver receiver(checker);
    configure(checker, QStringLiteral("127.0.0.1"));

    // The card answers, then drops off the network.
    checker.start();
    QTRY_VERIFY(checker.isConnected());
    QCOMPARE(receiver.losses, 0);
    QVERIFY(setEchoAnswered(false));
    QTRY_COMPARE(receiver.losses, 1);
    QVERIFY(!receiver.reportedConnected);
    // The checker closes no link: the card may stay in use, and the row closes the link of a card
    // that goes out of use.
    QVERIFY(receiver.linkOpenAtLoss);
    QCOMPARE(calls().count(SimOp::ReadyExit3rd), 0);

    // Further silent echoes report nothing.
    checker.checkConnection();
    checker.checkConnection();
    QCoreApplication::processEvents();
    QCOMPARE(receiver.losses, 1);
    checker.stopAndWait();
    QVERIFY(checker.isFinished());

    // The next run needs one answer before it can report another loss.
    checker.start();
    checker.checkConnection();
    QCOMPARE(receiver.losses, 1);
    QVERIFY(setEchoAnswered(true));
    QTRY_VERIFY(checker.isConnected());
    QVERIFY(setEchoAnswered(false));
    QTRY_COMPARE(receiver.losses, 2);
    checker.stopAndWait();
    QCOMPARE(calls().count(SimOp::ReadyExit3rd), 0);
}

void tst_NetworkChecker::stopAndWaitDropsAPendingLoss()
{
    const QString missing = missingPrivateNetwork();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    NetworkChecker checker;
    QSemaphore lossEmitted;
    // Runs on the checker's thread just before the row's blocking call is posted.
    QObject::connect(&checker, &NetworkChecker::connectionStatusChanged, &checker,
                     [&lossEmitted](bool) { lossEmitted.release(); }, Qt::DirectConnection);
    LossReceiver receiver(checker);
    configure(checker, QStringLiteral("127.0.0.1"));
    checker.start();
    QTRY_VERIFY(checker.isConnected());
    QVERIFY(setEchoAnswered(false));

    // The row is going away and does not run its event loop any more: the checker thread waits
    // on it, and stopping must not wait for the checker in turn.
    QVERIFY(lossEmitted.tryAcquire(1, 30000));
    checker.stopAndWait(&receiver.object);
    QVERIFY(checker.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(receiver.losses, 0);
}

void tst_NetworkChecker::stopBeforeTheFirstTurn()
{
    NetworkChecker checker;
    configure(checker, QStringLiteral("127.0.0.1"));
    checker.start();
    checker.stopNetworkChecker();
    QVERIFY(checker.wait(30000));

    // A new start runs again, and a running checker can simply be deleted.
    checker.start();
    QVERIFY(checker.isRunning());
    auto *other = new NetworkChecker;
    configure(*other, QStringLiteral("127.0.0.1"));
    other->start();
    delete other;
    checker.stopAndWait();
    QVERIFY(checker.isFinished());
}

// Two bus cards connected, the second one last (it is in use): the first one drops off the
// network, and no link closes with the loss.
void tst_NetworkChecker::lossClosesNoLink()
{
    const QString missing = missingPrivateNetwork();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(1, 16), TestWall::senderCard(2, 16)})));
    QVERIFY(TestWall::detect());
    for (int card : {1, 2}) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(card)));
        QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.10%1").arg(card)), DAPI::ER_Success);
    }
    NetworkChecker checker;
    LossReceiver receiver(checker);
    configure(checker, QStringLiteral("127.0.0.1"));
    checker.start();
    QTRY_VERIFY(checker.isConnected());
    QVERIFY(setEchoAnswered(false));
    QTRY_COMPARE(receiver.losses, 1);
    checker.stopAndWait();
    QVERIFY(busLinkOpen(1));
    QVERIFY(busLinkOpen(2));
}

QTEST_MAIN(tst_NetworkChecker)
#include "tst_networkchecker.moc"
