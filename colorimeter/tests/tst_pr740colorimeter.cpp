/*
 * Runs Pr740Colorimeter against a fake instrument and checks readings, error texts, the bytes
 * sent, the choice of port, the CSV file and the log. Most tests hand their driver calls to
 * runDriver(), which runs them on a worker thread and returns what the driver reported as an
 * Outcome; the test then compares that with the bytes the fake received. commandD2 swaps the
 * threads, with the driver on the GUI thread and the fake on another. The CSV file outlives a
 * test, so init() clears its folder before each row.
 */
#include "CLog.h"
#include "FakePr740.h"
#include "Pr740Colorimeter.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <functional>

namespace {

// Short waits: a missing reply is given up after 20 reads, no settling after a measurement.
ColorimeterTiming testTiming()
{
    ColorimeterTiming timing;
    timing.replyReads = 20;
    timing.measureSettleMs = 0;
    return timing;
}

// Copies of the driver's state, taken on the worker thread because the driver is destroyed there
// before the test looks at the result. The defaults from error down are overwritten by
// runDriver(); a selected index of -1 then means that no device is in use.
struct Outcome
{
    bool ok = false;
    tagResponseCommandD1 response;
    QString error;
    QVector<QPair<QString, QString>> devices;
    int selected = 0;
    QString port;
};

// What detection sends each port that opens: remote mode and the read of the last measurement.
const QByteArray kProbe = "PHOTOD2\n";

QString documents(const QString &relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + relative;
}

// Returns an empty array when there is no CSV file as well as when it can't be opened, so an empty
// result alone does not tell the two apart. It takes the first matching name, which is the current
// row's file only because init() removed the older ones.
QByteArray csvContent()
{
    const QDir dir(documents(QStringLiteral("LumroaDC/color_gamut_measurement")));
    const QStringList files = dir.entryList({QStringLiteral("PR_740*.csv")}, QDir::Files);
    if (files.isEmpty())
        return QByteArray();
    QFile file(dir.filePath(files.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the slots in the order declared, calls init() before each data row and pairs a slot
// with the one of the same name ending in _data. A new test needs its slot here, and its table
// slot must keep that suffix.
class tst_Pr740Colorimeter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void measure_data();
    void measure();
    void lateReply_data();
    void lateReply();
    void remoteModeBytesAndLog();
    void detection_data();
    void detection();
    void closedPort();
    void errorTexts_data();
    void errorTexts();
    void commandD2();

private:
    // Runs `work` with a fresh driver on a worker thread, as the measuring thread would, while this
    // thread's event loop plays the instrument.
    Outcome runDriver(const QStringList &ports, const std::function<bool(Pr740Colorimeter &, Outcome &)> &work);
};

void tst_Pr740Colorimeter::init()
{
    // Goes with everything in it. Without this, the checks that no CSV was written would see an
    // earlier row's file, and the line count in measure() would no longer be 3.
    QDir(documents(QStringLiteral("LumroaDC"))).removeRecursively();
}

Outcome tst_Pr740Colorimeter::runDriver(const QStringList &ports,
                                        const std::function<bool(Pr740Colorimeter &, Outcome &)> &work)
{
    // The ports and the function are copied into the task, but whatever the function captured by
    // reference still belongs to the test. That holds only because this method does not return
    // before the task has finished.
    QFuture<Outcome> future = QtConcurrent::run([ports, work] {
        Outcome outcome;
        Pr740Colorimeter meter;
        meter.setPortLister([ports] { return ports; });
        meter.setTiming(testTiming());
        outcome.ok = work(meter, outcome);
        // Read after the work, so it is the error left by the last driver call in it, not by the
        // first one that failed.
        outcome.error = meter.lastError();
        outcome.devices = meter.detectedDevices();
        outcome.selected = meter.selectedDeviceIndex();
        outcome.port = meter.currentPortName();
        return outcome;
    });
    // qWaitFor keeps this thread's event loop turning; QFuture::waitForFinished() would block it
    // and the fake could not answer. A time-out aborts the program, since the worker could still
    // be using the test's locals, and the QVERIFY macros can't be used in a function that returns
    // a value.
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, 30000))
        qFatal("the driver did not return");
    return future.result();
}

void tst_Pr740Colorimeter::measure_data()
{
    QTest::addColumn<QByteArray>("stale"); // in the driver's input before the command
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("luminance");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    // Qt Test turns a plain string literal streamed into a row into a QString, so the error texts
    // need no wrapping. Values for the QByteArray columns must be written as QByteArray, or the
    // column types do not match.
    QTest::addColumn<QString>("error");

    const QByteArray none;
    QTest::newRow("reading") << none << QByteArray("00000,0,12.5,0.3127,0.3290\r\n") << none << true << 12.5
                             << 0.3127 << 0.3290 << QString();
    QTest::newRow("reading in exponent form") << none << QByteArray("00000,1,1.234e+01,3.127E-1,0.329\r\n") << none
                                              << true << 12.34 << 0.3127 << 0.329 << QString();
    // The carriage return alone does not end a reply: the driver has to go on reading until the
    // newline comes.
    QTest::newRow("line end split over two reads") << none << QByteArray("00000,0,7,0.2,0.4\r") << QByteArray("\n")
                                                   << true << 7.0 << 0.2 << 0.4 << QString();
    QTest::newRow("reply in two pieces") << none << QByteArray("00000,0,7,") << QByteArray("0.2,0.4\r\n") << true
                                         << 7.0 << 0.2 << 0.4 << QString();
    // An error reply has just the one field, the code. The expected text joins that code with the
    // wording errorTexts_data() lists for it.
    QTest::newRow("instrument error") << none << QByteArray("-1000\r\n") << none << false << 0.0 << 0.0 << 0.0
                                      << "The instrument reported error -1000: Illegal command!";
    // Control bytes are expected in escaped form, so byte 0x15 shows as the four characters \x15
    // in the message.
    QTest::newRow("garbage") << none << QByteArray("\x15\x07#?\r\n") << none << false << 0.0 << 0.0 << 0.0
                             << "Unrecognised reply: \"\\x15\\x07#?\"";
    QTest::newRow("too few fields") << none << QByteArray("00000,0,12.5\r\n") << none << false << 0.0 << 0.0 << 0.0
                                    << "Incomplete reply (3 of 5 fields): \"00000,0,12.5\"";
    // Fields are counted from 1 in the message: 00000 is field 1, 12.5 is field 3 and n/a is field
    // 4.
    QTest::newRow("reading not a number") << none << QByteArray("00000,0,12.5,n/a,0.3\r\n") << none << false << 0.0
                                          << 0.0 << 0.0 << "Reply field 4 is not a number: \"00000,0,12.5,n/a,0.3\"";
    // Differs from the silent row below: here some bytes came, so the message quotes them. The
    // last number looks complete but may be cut, as 0.31 could be the start of 0.3127, and so it
    // is no reading.
    QTest::newRow("truncated: no line end") << none << QByteArray("00000,0,12.5,0.31") << none << false << 0.0 << 0.0
                                            << 0.0 << "Incomplete reply to \"M1\\n\" (no line end): \"00000,0,12.5,0.31\"";
    QTest::newRow("time-out: silence") << none << none << none << false << 0.0 << 0.0 << 0.0 << "No reply to \"M1\\n\"";
    // The reply of an earlier command that came after its read window is no reply to this one.
    QTest::newRow("late reply of an earlier command")
        << QByteArray("00000,0,99,0.1,0.1\r\n") << QByteArray("00000,0,12.5,0.3127,0.3290\r\n") << none << true
        << 12.5 << 0.3127 << 0.3290 << QString();
}

void tst_Pr740Colorimeter::measure()
{
    QFETCH(QByteArray, stale);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, later);
    QFETCH(bool, ok);
    QFETCH(double, luminance);
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(QString, error);

    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    // For the silent row this queues an empty reply, so the command is received but nothing comes
    // back.
    instrument.queueReply(reply, later);
    const Outcome outcome = runDriver({instrument.portPath()}, [&instrument, stale](Pr740Colorimeter &meter,
                                                                                  Outcome &out) {
        // checkOpen() gets the probe over first, so the stale bytes land after its reply and
        // before "M1". The blocking call writes them on the fake's thread and returns only when
        // that is done; it would deadlock if this ran on the fake's own thread.
        if (!stale.isEmpty() && meter.checkOpen())
            QMetaObject::invokeMethod(
                &instrument, [&instrument, stale] { instrument.writeReadable(stale); }, Qt::BlockingQueuedConnection);
        tagMeasureOrderItem item;
        // Given without a line end. The driver adds the newline, as the received bytes below show,
        // while the CSV cell holds just M1 and a tab.
        item.command = QStringLiteral("M1");
        return meter.Measure_PR740_CommandM_1(item, out.response);
    });

    // Checked in failing rows too, where zeros are expected: a rejected reply must not leave part
    // of a reading, such as the 12.5 that came before n/a.
    QCOMPARE(outcome.response.luminance, luminance);
    QCOMPARE(outcome.response.cx, cx);
    QCOMPARE(outcome.response.cy, cy);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.error, error);
    // The probe appears once even in the row that calls checkOpen() first, so measuring on an open
    // port must not probe again.
    QCOMPARE(instrument.received(), kProbe + "M1\n");

    // Successful readings only, each as the raw reply text followed by a tab.
    const QList<QByteArray> lines = csvContent().split('\n');
    if (!ok) {
        QVERIFY(csvContent().isEmpty());
        return;
    }
    // Header, one reading and the empty piece after the final newline.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("Time,Send,L,Cx,Cy,\r"));
    const QList<QByteArray> cells = lines[1].split(',');
    // The row ends with a comma before its line end, so splitting gives time, command, three
    // values and a lone carriage return.
    QCOMPARE(cells.size(), 6);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(cells[0]), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    QCOMPARE(cells[1], QByteArray("M1\t"));
    // Rebuilds the reply as sent, and chop(2) takes off its line end. Fields 2 to 4 of the reply
    // line up with cells 2 to 4 of the row. They are compared as text, so 3.127E-1 must appear in
    // that form and not as 0.3127.
    QByteArray line = reply + later;
    line.chop(2);
    const QList<QByteArray> fields = line.split(',');
    for (int i = 2; i <= 4; ++i)
        QCOMPARE(cells[i], fields[i] + '\t');
    QCOMPARE(cells[5], QByteArray("\r"));
}

void tst_Pr740Colorimeter::lateReply_data()
{
    QTest::addColumn<QByteArray>("secondReply"); // the instrument's answer to the second "M1"
    QTest::addColumn<QByteArray>("secondLater"); // the rest of it, a moment later
    QTest::addColumn<bool>("lateBeforeSecond");  // the first's reply comes before the second is written
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("luminance");
    QTest::addColumn<QString>("error");

    // The luminance tells the replies apart: 1 belongs to the first command and 2 to the second,
    // so a row expecting 2.0 fails if the late reply is taken for the reading.
    const QByteArray first = "00000,0,1,0.1,0.1\r\n";
    const QByteArray second = "00000,0,2,0.2,0.2\r\n";
    const QByteArray none;
    // The first "M1" gets no answer in its read window; its reply comes with the second's.
    QTest::newRow("first's reply, then the second's a moment later")
        << first << second << false << true << 2.0 << QString();
    QTest::newRow("first's reply and the second's in one piece") << first + second << none << false << true << 2.0
                                                                  << QString();
    QTest::newRow("first's reply before the second is written") << second << none << true << true << 2.0 << QString();
    // One reply can be either's: it is no reading.
    QTest::newRow("one reply for both") << second << none << false << false << 0.0
                                        << "No reply to \"M1\\n\" (the reply that came was the earlier "
                                           "command's)";
}

void tst_Pr740Colorimeter::lateReply()
{
    QFETCH(QByteArray, secondReply);
    QFETCH(QByteArray, secondLater);
    QFETCH(bool, lateBeforeSecond);
    QFETCH(bool, ok);
    QFETCH(double, luminance);
    QFETCH(QString, error);

    const QByteArray first = "00000,0,1,0.1,0.1\r\n";
    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    // The empty reply makes the first command run out of reads, which leaves its answer
    // outstanding when the second starts.
    instrument.queueReply(QByteArray());
    instrument.queueReply(secondReply, secondLater);
    // Starts as true so that the check below passes only if the first measurement ran and failed.
    bool firstOk = true;
    const Outcome outcome = runDriver({instrument.portPath()}, [&](Pr740Colorimeter &meter, Outcome &out) {
        // Replaces the timing runDriver() set, before the first measurement opens the port.
        ColorimeterTiming timing = testTiming();
        // Rows whose earlier reply comes only with the second command must not wait for it first.
        timing.lateReplyWaitMs = lateBeforeSecond ? 30000 : 0;
        meter.setTiming(timing);
        tagMeasureOrderItem item;
        item.command = QStringLiteral("M1");
        tagResponseCommandD1 earlier;
        firstOk = meter.Measure_PR740_CommandM_1(item, earlier);
        // Before the second is written, or while it waits for the first's reply.
        if (lateBeforeSecond)
            QMetaObject::invokeMethod(&instrument, [&instrument, first] { instrument.writeNow(first); });
        return meter.Measure_PR740_CommandM_1(item, out.response);
    });
    QVERIFY(!firstOk);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.response.luminance, luminance);
    QCOMPARE(outcome.error, error);
    // Two commands and no third: the driver must not send "M1" again to sort out which reply is
    // whose.
    QCOMPARE(instrument.received(), kProbe + "M1\nM1\n");
}

void tst_Pr740Colorimeter::remoteModeBytesAndLog()
{
    FakePr740 instrument;
    QVERIFY(instrument.isValid());
    QSignalSpy logged(CLog::instance(), &CLog::signal_AddLog);
    runDriver({instrument.portPath()}, [](Pr740Colorimeter &meter, Outcome &) {
        meter.OpenRemoteMode();
        meter.ExitRemoteMode();
        return true;
    });
    QCOMPARE(instrument.received(), kProbe + "PHOTOQ");
    // The probe's six commands and its reply, then remote mode in and out.
    QCOMPARE(logged.count(), 13);
    QCOMPARE(logged.at(5).at(0).toString(), QStringLiteral("Send Data: D2\n"));
    QCOMPARE(logged.at(7).at(0).toString(), QStringLiteral("Send Data: P"));
    QCOMPARE(logged.at(12).at(0).toString(), QStringLiteral("Send Data: Q"));

    QFile log(documents(QStringLiteral("Kelt_Correct/LowGrayMeasure/log_%1.txt")
                            .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains(" Send Data: P") && text.contains(" Send Data: Q"), text.constData());
}

void tst_Pr740Colorimeter::detection_data()
{
    QTest::addColumn<int>("ports");       // bit 0: first fake listed, bit 1: second, bit 2: a port that won't open
    QTest::addColumn<int>("instruments"); // bit 0: the first fake answers as the instrument, bit 1: the second
    QTest::addColumn<int>("expectedDevices");
    QTest::addColumn<int>("answering");   // -1: none, the measurement fails
    QTest::addColumn<int>("released");    // bit per fake told to leave remote mode after the probe

    // A port counts only when it answers as the instrument; the first one found is used, and an
    // instrument found but not used leaves remote mode again. A device that never answered gets
    // nothing more.
    QTest::newRow("two instruments: first used") << 0b011 << 0b11 << 2 << 0 << 0b10;
    QTest::newRow("another device before the instrument") << 0b011 << 0b10 << 1 << 1 << 0;
    QTest::newRow("missing port after the instrument") << 0b101 << 0b01 << 1 << 0 << 0;
    QTest::newRow("no instrument answers") << 0b111 << 0b00 << 0 << -1 << 0;
}

void tst_Pr740Colorimeter::detection()
{
    QFETCH(int, ports);
    QFETCH(int, instruments);
    QFETCH(int, expectedDevices);
    QFETCH(int, answering);
    QFETCH(int, released);

    FakePr740 fakes[2];
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(fakes[i].isValid());
        // Queued on both fakes, so whichever port the driver picks can answer the measurement.
        fakes[i].queueReply("00000,0,1,0.3,0.3\r\n");
        if (!(instruments & (1 << i)))
            fakes[i].setProbeReply(QByteArray());
        if (ports & (1 << i))
            names << fakes[i].portPath();
    }
    // Listed last, which the order of ports in the error text below relies on.
    if (ports & 0b100)
        names << QStringLiteral("/dev/no-such-serial-port");

    const Outcome outcome = runDriver(names, [](Pr740Colorimeter &meter, Outcome &out) {
        tagMeasureOrderItem item;
        item.command = QStringLiteral("M1");
        return meter.Measure_PR740_CommandM_1(item, out.response);
    });
    QCOMPARE(outcome.devices.size(), expectedDevices);
    for (const auto &device : outcome.devices)
        QCOMPARE(device.second, QStringLiteral("PR-740"));
    for (int i = 0; i < 2; ++i) {
        // A fake whose port was not listed must receive nothing at all.
        const QByteArray probe = (ports & (1 << i)) ? kProbe : QByteArray();
        const QByteArray after = i == answering ? "M1\n" : (released & (1 << i)) ? "Q" : "";
        // Retries for a while because "Q" gets no answer: the driver can be done before the fake
        // has read it.
        QTRY_COMPARE(fakes[i].received(), probe + after);
    }
    if (answering < 0) {
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.selected, -1);
        QCOMPARE(outcome.error, QStringLiteral("No PR-740 found on the serial ports tried: %1 (no PR-740 answered), "
                                               "%2 (no PR-740 answered), /dev/no-such-serial-port (does not open)")
                                    .arg(fakes[0].portPath(), fakes[1].portPath()));
        return;
    }
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.selected, 0);
    // The driver reports the port name without its folder, while the fake gives the full path.
    QCOMPARE(QStringLiteral("/dev/") + outcome.port, fakes[answering].portPath());
}

void tst_Pr740Colorimeter::closedPort()
{
    const Outcome outcome = runDriver({QStringLiteral("/dev/no-such-serial-port")}, [](Pr740Colorimeter &meter,
                                                                                     Outcome &out) {
        tagMeasureOrderItem item;
        item.command = QStringLiteral("M1");
        const bool measured = meter.Measure_PR740_CommandM_1(item, out.response);
        QString reply = QStringLiteral("unchanged");
        // Success here means that all three calls failed and the reply text was left alone.
        // sendAndReceive() comes last, so the error compared below is the one in place after it,
        // not the list of ports tried that a failed detection gives.
        return !measured && !meter.send(QStringLiteral("Q")) && !meter.sendAndReceive(QStringLiteral("M1\n"), reply)
            && reply == QLatin1String("unchanged");
    });
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.selected, -1);
    QVERIFY(outcome.devices.isEmpty());
    QCOMPARE(outcome.error, QStringLiteral("Serial port no-such-serial-port is not open"));
}

void tst_Pr740Colorimeter::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-2000") << -2000
                           << "This error code is returned whenever a response code is requested that does not exist!";
    QTest::newRow("-1035") << -1035 << "Measurement title too long!";
    QTest::newRow("-1021") << -1021 << "Measurement title too long!";
    QTest::newRow("-1024") << -1024 << "Invalid R command!";
    QTest::newRow("-1022") << -1022 << "Measurement title field empty after sending L command!";
    QTest::newRow("-1019") << -1019 << "Invalid Sync mode!";
    QTest::newRow("-1001") << -1001 << "Too many fields in setup command!";
    QTest::newRow("-1000") << -1000 << "Illegal command!";
    QTest::newRow("-9") << -9 << "Sync Error!";
    QTest::newRow("other") << -1 << "Unknown error type!";
    // QString::toInt() gives 0 for text that is no number, so 0 must have a text as well.
    QTest::newRow("not a number") << 0 << "Unknown error type!";
}

void tst_Pr740Colorimeter::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(Pr740Colorimeter::errorText(code), text);
}

void tst_Pr740Colorimeter::commandD2()
{
    // D2 belongs on the GUI thread and blocks it for the exchange: the instrument answers from a
    // thread of its own.
    QThread instrumentThread;
    // Has no parent, since Qt does not move an object with a parent to another thread.
    auto *instrument = new FakePr740;
    QVERIFY(instrument->isValid());
    instrument->moveToThread(&instrumentThread);
    instrumentThread.start();
    // Runs on an early return from a failed check too. The fake is deleted on its own thread while
    // that still has an event loop, and the thread is stopped before its QThread object is
    // destroyed. The driver is declared later and so is gone before the fake.
    const auto stopInstrument = qScopeGuard([&] {
        QMetaObject::invokeMethod(instrument, [instrument] { delete instrument; }, Qt::BlockingQueuedConnection);
        instrumentThread.quit();
        instrumentThread.wait();
    });
    Pr740Colorimeter meter;
    meter.setPortLister([instrument] { return QStringList{instrument->portPath()}; });
    meter.setTiming(testTiming());
    // Detection itself sends a D2, so it is finished here before the replies for the measurements
    // are queued.
    QVERIFY(meter.checkOpen());

    QStringList boxes;
    QTimer closer;
    // A modal message box holds up the measuring call in an event loop of its own, in which this
    // timer still fires. It notes title and text, then closes the box so that the call can return.
    connect(&closer, &QTimer::timeout, this, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            box->close();
        }
    });
    closer.start(10);

    tagMeasureOrderItem item;
    item.command = QStringLiteral("D2");
    tagResponseCommandD2 response;
    instrument->queueD2Reply("00000,0,5.5,0.64,0.33\r\n");
    QVERIFY(meter.Measure_PR740_CommandD_2(item, response));
    QCOMPARE(response.luminance, 5.5);
    QCOMPARE(response.cx, 0.64);
    QCOMPARE(response.cy, 0.33);
    QVERIFY(boxes.isEmpty());

    instrument->queueD2Reply("-1000\r\n");
    QVERIFY(!meter.Measure_PR740_CommandD_2(item, response));
    QCOMPARE(boxes, QStringList{QStringLiteral("Error|Illegal command!")});
    // The same response object is passed again, so 5.5 shows that a failed D2 leaves the earlier
    // reading in place.
    QCOMPARE(response.luminance, 5.5);
    QTRY_COMPARE(instrument->received(), kProbe + "D2\nD2\n");
    // No CSV row for D2.
    QVERIFY(csvContent().isEmpty());
}

// With Qt Widgets this main creates a QApplication, which the message box in commandD2 needs.
QTEST_MAIN(tst_Pr740Colorimeter)
#include "tst_pr740colorimeter.moc"
