#include "CMeasureThread.h"
#include "FakePr740.h"
#include "Pr740Colorimeter.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtTest>

namespace {

// What detection sends the instrument before a run: remote mode and the read of the last measurement.
const QByteArray kProbe = "PHOTOD2\n";

QString documents(const QString &relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + relative;
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Where the exchange log and the measurement table of the day go.
QString logFile()
{
    return documents(QStringLiteral("Kelt_Correct/LowGrayMeasure/log_%1.txt").arg(today()));
}

QString tableFile()
{
    return documents(QStringLiteral("LumroaDC/color_gamut_measurement//PR_740%1.csv").arg(today()));
}

// A file as a message names it.
QString plainPath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

ColorimeterTiming noSettling()
{
    ColorimeterTiming timing;
    timing.measureSettleMs = 0;
    timing.remoteSettleMs = 0;
    timing.exitSettleMs = 0;
    timing.lateReplyWaitMs = 0;
    return timing;
}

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
        if (!m_realWaits)
            meter->setTiming(noSettling());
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
    void collectAverages_data();
    void collectAverages();
    void startsAgain();
    void noPort();
    void destroyedWhileMeasuring();
};

void tst_MeasureThread::sequence_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QList<double>>("values");     // empty: no measureFinished
    QTest::addColumn<QStringList>("messages");      // a leading "* " stands for a count
    QTest::addColumn<int>("measurements");
    QTest::addColumn<bool>("unwritable");           // the log's folder and today's table cannot be written

    const QString completed = QStringLiteral("Data collection completed");
    const QList<QByteArray> readings{"00000,0,10.5,0.64,0.33\r\n", "00000,0,20.25,0.3,0.6\r\n",
                                     "00000,0,3.5,0.15,0.06\r\n"};
    const QList<double> values{10.5, 0.64, 0.33, 20.25, 0.3, 0.6, 3.5, 0.15, 0.06};
    QTest::newRow("three readings") << readings << values << QStringList{completed} << 3 << false;
    // Each collection takes the reading it got: after garbage, directly, after an instrument error.
    QTest::newRow("failed attempts")
        << QList<QByteArray>{"#garbage#\r\n", readings[0], readings[1], "-9\r\n", readings[2]} << values
        << QStringList{completed} << 5 << false;
    // Two time-outs leave the second patch unmeasured: the run fails there, without zeros.
    QTest::newRow("a collection without a reading")
        << QList<QByteArray>{readings[0], "", ""} << QList<double>{}
        << QStringList{QStringLiteral("Data collection failed: measurement 2 got no reading. No reply to \"M1\\n\"")}
        << 3 << false;
    // Told before the run says it is done, each file by its plain path.
    QTest::newRow("log and table cannot be written")
        << readings << values
        << QStringList{QStringLiteral("* records could not be written to ") + plainPath(logFile()),
                       QStringLiteral("3 records could not be written to ") + plainPath(tableFile()), completed}
        << 3 << true;
}

void tst_MeasureThread::sequence()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, messages);
    QFETCH(int, measurements);
    QFETCH(bool, unwritable);

    const QString logFolder = documents(QStringLiteral("Kelt_Correct"));
    const auto unblock = qScopeGuard([&] {
        if (!QFileInfo(logFolder).isDir())
            QFile::remove(logFolder);
        QDir(tableFile()).removeRecursively();
    });
    if (unwritable) {
        // A file where the log's folder belongs, a folder where today's table belongs.
        QVERIFY(QDir(logFolder).removeRecursively());
        QFile blocker(logFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QFile::remove(tableFile());
        QVERIFY(QDir().mkpath(tableFile()));
    }

    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    for (const QByteArray &reply : replies)
        instrument.queueReply(reply);

    TestMeasureThread thread({instrument.portPath()});
    QSignalSpy finished(&thread, &CMeasureThread::measureFinished);
    QSignalSpy shown(&thread, &CMeasureThread::showMessageBox);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    // The spies take the thread's signals on the thread itself: read them once it has ended (the
    // instrument answers through this thread's event loop meanwhile).
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);
    QVERIFY(thread.wait(30000));
    QCOMPARE(ended.count(), 1);

    QCOMPARE(finished.count(), values.isEmpty() ? 0 : 1);
    if (!values.isEmpty())
        QCOMPARE(finished.at(0).at(0).value<QList<double>>(), values);
    QCOMPARE(shown.count(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        const QString message = shown.at(i).at(0).toString();
        if (!messages[i].startsWith(QLatin1String("* "))) {
            QCOMPARE(message, messages[i]);
            continue;
        }
        const QRegularExpression counted(QStringLiteral("^[1-9][0-9]* ")
                                         + QRegularExpression::escape(messages[i].mid(2)) + QLatin1Char('$'));
        QVERIFY2(counted.match(message).hasMatch(), qPrintable(message));
    }
    // The last command may still be on its way through the terminal when the thread has ended.
    QTRY_COMPARE_WITH_TIMEOUT(instrument.received(), kProbe + "PHOTO" + QByteArray("M1\n").repeated(measurements) + "Q",
                              30000);
}

void tst_MeasureThread::collectAverages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QList<double>>("values"); // -1: left as they were

    const QByteArray hundred = "00000,0,100,0.3125,0.329\r\n";
    QTest::newRow("two asked, one failed: that reading") << 2 << QList<QByteArray>{hundred, "-9\r\n"}
                                                         << QList<double>{100, 0.3125, 0.329};
    QTest::newRow("three asked, two taken: their mean")
        << 3 << QList<QByteArray>{hundred, "00000,0,50,0.3125,0.329\r\n"} << QList<double>{75, 0.3125, 0.329};
    QTest::newRow("both attempts failed: no value") << 1 << QList<QByteArray>{"", "-9\r\n"}
                                                    << QList<double>{-1, -1, -1};
}

void tst_MeasureThread::collectAverages()
{
    QFETCH(int, count);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QList<double>, values);

    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    for (const QByteArray &reply : replies)
        instrument.queueReply(reply);
    CMeasureThread thread;
    const QString port = instrument.portPath();
    QFuture<QList<double>> future = QtConcurrent::run([&thread, port, count] {
        Pr740Colorimeter meter;
        meter.setPortLister([port] { return QStringList{port}; });
        meter.setTiming(noSettling());
        double collected[3] = {-1, -1, -1};
        thread.CollectData(&meter, 0, collected, count);
        meter.closePort();
        return QList<double>{collected[0], collected[1], collected[2]};
    });
    QVERIFY(QTest::qWaitFor([&future] { return future.isFinished(); }, 30000));
    QCOMPARE(future.result(), values);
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
        QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);
        QVERIFY(thread.wait(30000));
        QCOMPARE(ended.count(), run);
        QCOMPARE(finished.count(), run);
        QCOMPARE(finished.last().at(0).value<QList<double>>().first(), double(run));
        QTRY_COMPARE_WITH_TIMEOUT(instrument.received(), (kProbe + "PHOTOM1\nM1\nM1\nQ").repeated(run), 30000);
    }
}

void tst_MeasureThread::noPort()
{
    TestMeasureThread thread({QStringLiteral("/dev/no-such-serial-port")});
    QSignalSpy finished(&thread, &CMeasureThread::measureFinished);
    QSignalSpy messages(&thread, &CMeasureThread::showMessageBox);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isFinished(), 30000);
    QVERIFY(thread.wait(30000));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(),
             QStringLiteral("The serial port failed to be opened! No PR-740 found on the serial ports tried: "
                            "/dev/no-such-serial-port (does not open)"));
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
    // The probe's line, then the first measurement's.
    QTRY_COMPARE_WITH_TIMEOUT(lines.count(), 2, 30000);
    delete thread;
    QCOMPARE(finished.count(), 0);
    // Remote mode is still left.
    QTRY_VERIFY(instrument.received().endsWith('Q'));
    QCOMPARE(instrument.received(), kProbe + "PHOTOM1\nQ");
}

QTEST_GUILESS_MAIN(tst_MeasureThread)
#include "tst_measurethread.moc"
