#include "CMeasureThread.h"
#include "FakePr740.h"
#include "Pr740Colorimeter.h"

#include <QtTest>

namespace {

// The measuring thread with its driver pointed at the test's ports. Unless a test asks for the
// instrument's real waits, nothing settles. A reply keeps the driver's full count of reads: the
// instrument is played from the GUI thread, which a busy machine can leave waiting long enough that
// a shorter count gives up on a reply that is on its way.
class TestMeasureThread : public CMeasureThread
{
public:
    TestMeasureThread(QStringList ports, bool realWaits = false)
        : m_ports(std::move(ports))
        , m_realWaits(realWaits)
    {
    }
    ~TestMeasureThread() override = default;

protected:
    AbstractColorimeter *createColorimeter() override
    {
        auto *meter = new Pr740Colorimeter;
        const QStringList ports = m_ports;
        meter->setPortLister([ports] { return ports; });
        if (!m_realWaits) {
            ColorimeterTiming timing;
            timing.measureSettleMs = 0;
            timing.remoteSettleMs = 0;
            timing.exitSettleMs = 0;
            meter->setTiming(timing);
        }
        return meter;
    }

private:
    QStringList m_ports;
    bool m_realWaits;
};

} // namespace

// The instrument is played from this (the GUI) thread's event loop: a run only gets its answers
// while the measuring leaves the GUI thread free.
class tst_MeasureThread : public QObject
{
    Q_OBJECT

private slots:
    void sequence_data();
    void sequence();
    void startsAgain();
    void noPort();
    void destroyedWhileMeasuring();
};

void tst_MeasureThread::sequence_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("measurements");

    QTest::newRow("three readings")
        << QList<QByteArray>{"00000,0,10.5,0.64,0.33\r\n", "00000,0,20.25,0.3,0.6\r\n", "00000,0,3.5,0.15,0.06\r\n"}
        << QList<double>{10.5, 0.64, 0.33, 20.25, 0.3, 0.6, 3.5, 0.15, 0.06} << 3;
    // First collection: garbage, then a reading; second: two time-outs give 0; third: an
    // instrument error, then a reading.
    QTest::newRow("failed attempts")
        << QList<QByteArray>{"#garbage#\r\n", "00000,0,10.5,0.64,0.33\r\n", "", "", "-9\r\n", "00000,0,3.5,0.15,0.06\r\n"}
        << QList<double>{10.5, 0.64, 0.33, 0, 0, 0, 3.5, 0.15, 0.06} << 6;
}

void tst_MeasureThread::sequence()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QList<double>, values);
    QFETCH(int, measurements);

    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    for (const QByteArray &reply : replies)
        instrument.queueReply(reply);

    TestMeasureThread thread({instrument.portPath()});
    QSignalSpy finished(&thread, &CMeasureThread::measureFinished);
    QSignalSpy messages(&thread, &CMeasureThread::showMessageBox);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<QList<double>>(), values);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Data collection completed"));
    // The last command may still be on its way through the terminal when the thread has ended.
    QTRY_COMPARE_WITH_TIMEOUT(instrument.received(), "PHOTO" + QByteArray("M1\n").repeated(measurements) + "Q", 30000);
}

void tst_MeasureThread::startsAgain()
{
    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    TestMeasureThread thread({instrument.portPath()});
    QSignalSpy finished(&thread, &CMeasureThread::measureFinished);
    QSignalSpy ended(&thread, &QThread::finished);
    for (int run = 1; run <= 2; ++run) {
        for (int i = 0; i < 3; ++i)
            instrument.queueReply(QByteArray("00000,0,") + QByteArray::number(run) + ",0.3,0.3\r\n");
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), run, 30000);
        QCOMPARE(finished.count(), run);
        QCOMPARE(finished.last().at(0).value<QList<double>>().first(), double(run));
        QTRY_COMPARE_WITH_TIMEOUT(instrument.received(), QByteArray("PHOTOM1\nM1\nM1\nQ").repeated(run), 30000);
    }
}

void tst_MeasureThread::noPort()
{
    TestMeasureThread thread({QStringLiteral("/dev/no-such-serial-port")});
    QSignalSpy finished(&thread, &CMeasureThread::measureFinished);
    QSignalSpy messages(&thread, &CMeasureThread::showMessageBox);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("The serial port failed to be opened!"));
}

void tst_MeasureThread::destroyedWhileMeasuring()
{
    // With the instrument's own waits a run lasts over half a minute; destroying the thread object
    // stops it at the next step instead of crashing or waiting the run out.
    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    instrument.queueReply("00000,0,1,0.3,0.3\r\n");
    auto *thread = new TestMeasureThread({instrument.portPath()}, true);
    QSignalSpy finished(thread, &CMeasureThread::measureFinished);
    QSignalSpy lines(&instrument, &FakePr740::lineReceived);
    thread->start();
    QTRY_COMPARE_WITH_TIMEOUT(lines.count(), 1, 30000);
    delete thread;
    QCOMPARE(finished.count(), 0);
    // Remote mode is still left.
    QTRY_VERIFY(instrument.received().endsWith('Q'));
    QCOMPARE(instrument.received(), QByteArray("PHOTOM1\nQ"));
}

QTEST_GUILESS_MAIN(tst_MeasureThread)
#include "tst_measurethread.moc"
