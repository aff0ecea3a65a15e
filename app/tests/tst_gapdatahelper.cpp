/*
 * Qt Test cases that drive GapDataHelper against a simulated wall of cards and check what reaches
 * them. A request enters through the helper; its effects are read back from the simulator's call
 * log, from the cards' registers, from the patches recorded by the test kit, and from the status
 * bar of the main window. The simulator and the BlinkDialog instance are shared by the whole run,
 * while each test function builds its own helper. A test that changes a card register therefore
 * has to put it back before it ends.
 */
#include "ProjectClient/AppSettings.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "gap/GapData.h"
#include "gap/GapDataHelper.h"
#include "shell/MainWindow.h"

#include "BlinkDialog.h"
#include "GapTestKit.h"
#include "TestWall.h"

#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace gapkit;

namespace {

// Returns the payloads of the logged register writes in call order. The data is the fourth
// argument of a write, after the three that select the target. Refused writes are logged too, so
// this shows what was attempted, and gapRegisters() shows what the cards took.
QList<QByteArray> writes()
{
    QList<QByteArray> written;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister))
        written << call.args.at(3).toByteArray();
    return written;
}

// Builds a seam record. With no value given the record carries an empty byte array, which the
// helper treats as having no values of its own.
GapLineRecord seam(qreal x1, qreal y1, qreal x2, qreal y2, const QByteArray &value = {})
{
    return GapLineRecord{QLineF(x1, y1, x2, y2), value};
}

} // namespace

class tst_GapDataHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void gapTestBitWritesOnlyChanges();
    void failedWriteIsReportedAndKept_data();
    void failedWriteIsReportedAndKept();
    void readGapTestRegisterWithoutAnswer();
    void pushGapValuesChannels_data();
    void pushGapValuesChannels();
    void pushGapValuesWaitsForTheImagePass();
    void pushGapLinesSendsBlackPatches();
    void lineListRoundTrip();
    void picturesAndGreyPatches();
    void greyRefusedAfterItsPause();

private:
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }

    // Null until initTestCase() has succeeded in connecting the wall, so that cleanupTestCase()
    // can delete it even after a failed start.
    Core::Internal::MainWindow *m_window = nullptr;
    QString m_settingsBefore;
    QTemporaryDir m_dir;
};

void tst_GapDataHelper::initTestCase()
{
    // The path is redirected before the wall is loaded and the window is built, so that whatever
    // they read or store through it lands in the temporary directory and not in the user's
    // settings.
    m_settingsBefore = settingsFilePath();
    setSettingsFilePath(m_dir.filePath("settings.ini"));
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
}

void tst_GapDataHelper::cleanupTestCase()
{
    delete m_window;
    setSettingsFilePath(m_settingsBefore);
}

// Runs before each test function and again before each data row. It resets faults, log and status
// text but not the card registers, which is why tests end by clearing the gap-test bit.
void tst_GapDataHelper::init()
{
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
    m_window->statusBar()->clearMessage();
}

void tst_GapDataHelper::gapTestBitWritesOnlyChanges()
{
    GapDataHelper helper;
    // A new helper assumes the register is zero without reading the cards. If an earlier test left
    // the bit set, this helper would take a request to clear it as no change.
    QCOMPARE(helper.registerImage(), QByteArray(1, '\0'));
    helper.setGapTestBit(false);  // already clear: nothing to write
    QVERIFY(writes().isEmpty());

    helper.setGapTestBit(true);
    helper.setGapTestBit(true);
    QCOMPARE(writes(), QList<QByteArray>{QByteArray(1, '\x02')});
    QCOMPARE(gapRegisters(), allCards(0x02));
    QCOMPARE(statusMessage(), QStringLiteral("Successful operation."));
    const SimCall write = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister).first();
    // Register 94 holds the gap-test bit, which is the value 0x02. One call with 255, 255 as its
    // first two arguments is enough for the change to show on every card.
    QCOMPARE(write.args.mid(0, 3), (QVariantList{255, 255, 94}));

    helper.setGapTestBit(false);
    QCOMPARE(writes().last(), QByteArray(1, '\0'));
    QCOMPARE(gapRegisters(), allCards(0x00));
    // Every write runs with the detection paused for all cards and resumed after.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer), 2);
    // Of the four requests above only two change the bit, so there are two pauses and two resumes.
    // A request that changes nothing does not interrupt the detection.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StartCurrentUsingItemDetectServer), 2);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StopCurrentUsingItemDetectServer).first().args,
             (QVariantList{true, -1}));
}

void tst_GapDataHelper::failedWriteIsReportedAndKept_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on refused, then on again") << true;
    QTest::newRow("off refused, then off again") << false;
}

// A refused write leaves the cards as they were and is written again at the next request.
void tst_GapDataHelper::failedWriteIsReportedAndKept()
{
    QFETCH(bool, on);
    GapDataHelper helper;
    // The off row needs the bit set first, or the request under test would be no change and no
    // write would be there to refuse. The log is cleared afterwards so this preparation is not
    // counted.
    if (!on) {
        helper.setGapTestBit(true);
        QCOMPARE(gapRegisters(), allCards(0x02));
    }
    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    helper.setGapTestBit(on);
    QCOMPARE(statusMessage(), QStringLiteral("operation failed."));
    const quint8 before = on ? 0x00 : 0x02;
    QCOMPARE(gapRegisters(), allCards(before));  // the cards kept what they had
    // The detection is resumed even though the write was refused.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StartCurrentUsingItemDetectServer), 1);

    helper.setGapTestBit(on);
    // The refused write and its repeat are both logged. Had the helper kept the new value after
    // the refusal, the second request would look like no change and the count would stay at 1.
    QCOMPARE(writes().size(), 2);
    QCOMPARE(statusMessage(), QStringLiteral("Successful operation."));
    const quint8 after = on ? 0x02 : 0x00;
    QCOMPARE(gapRegisters(), allCards(after));
    QCOMPARE(helper.registerImage(), QByteArray(1, char(after)));
    helper.setGapTestBit(false);
}

void tst_GapDataHelper::readGapTestRegisterWithoutAnswer()
{
    SimWall::instance().write([](SimWallModel &model) {
        // Only the first card of the first port is changed, which is the card the helper reads.
        // The value 0x06 has a bit besides 0x02, so the check shows that the whole byte is
        // returned unmasked.
        model.senderCards.first().ports.first().cards.first().writeRegisters(94, QByteArray(1, '\x06'));
    });
    GapDataHelper helper;
    QCOMPARE(helper.readGapTestRegister(), QByteArray(1, '\x06'));
    // No answer is no answer: the library's last block may be any card's, of any register.
    SimWall::instance().faults().failNext(SimOp::ReadRCFPGARegister);
    QCOMPARE(helper.readGapTestRegister(), QByteArray());
    QCOMPARE(helper.registerImage(), QByteArray(1, '\0'));  // nothing is kept
    const SimCall read = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister).first();
    QCOMPARE(read.args, (QVariantList{0, 0, 94, 1, true, 2000}));
    // Put back by hand, because init() leaves registers alone and later tests expect zero on every
    // card.
    SimWall::instance().write([](SimWallModel &model) {
        model.senderCards.first().ports.first().cards.first().writeRegisters(94, QByteArray(1, '\0'));
    });
}

void tst_GapDataHelper::pushGapValuesChannels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<QByteArray>>("values");
    // Builds one patch value of three bytes, in the order red, green, blue.
    const auto t = [](char a, char b, char c) { return QByteArray(1, a) + QByteArray(1, b) + QByteArray(1, c); };
    QTest::newRow("red") << 0 << QVector<QByteArray>{t(50, 0, 0), t(60, 0, 0), t(70, 0, 0)};
    QTest::newRow("green") << 1 << QVector<QByteArray>{t(0, 50, 0), t(0, 60, 0), t(0, 70, 0)};
    QTest::newRow("blue") << 2 << QVector<QByteArray>{t(0, 0, 50), t(0, 0, 60), t(0, 0, 70)};
    QTest::newRow("all") << 3 << QVector<QByteArray>{t(50, 50, 50), t(60, 60, 60), t(70, 70, 70)};
    // A mode outside 0 to 3 acts like mode 3 and fills the three channels.
    QTest::newRow("other") << 9 << QVector<QByteArray>{t(50, 50, 50), t(60, 60, 60), t(70, 70, 70)};
}

void tst_GapDataHelper::pushGapValuesChannels()
{
    QFETCH(int, mode);
    QFETCH(QVector<QByteArray>, values);
    GapDataHelper helper;
    helper.m_nChannelMode = mode;
    BlinkDialog::instance()->slot_SendPopVecData();
    // The three bytes are 50, 60 and 70, one for each piece of the seam: start, middle and end. In
    // mode 0 the first piece becomes 50, 0, 0 and in mode 3 it becomes 50, 50, 50.
    const QVector<GapLineRecord> lines{seam(10, 0, 10, 10, QByteArray("\x32\x3c\x46", 3))};
    helper.pushGapValues(lines);
    QCOMPARE(helper.gapLines().size(), 1);
    QCOMPARE(gapRegisters(), allCards(0x02));
    // The end coordinate is exclusive: a seam from y 0 to 10 covers rows 0 to 9, cut into one row,
    // eight rows and one row.
    const QVector<QRect> rects{QRect(10, 0, 1, 1), QRect(10, 1, 1, 8), QRect(10, 9, 1, 1)};
    const Pushed pushed = pushedAt(rects);
    QCOMPARE(pushed.rects, rects);
    QCOMPARE(pushed.values, values);
    helper.setGapTestBit(false);
}

void tst_GapDataHelper::pushGapValuesWaitsForTheImagePass()
{
    GapDataHelper helper;
    helper.pushGapValues({});
    QVERIFY(writes().isEmpty());

    // The window reports its image ready: the values are only recorded.
    emit helper.gapData()->signal_RequestGapData(true);
    QVERIFY(helper.imageReady());
    const QVector<GapLineRecord> first{seam(20, 0, 20, 10, QByteArray("\x01\x02\x03", 3))};
    helper.pushGapValues(first);
    QCOMPARE(helper.gapLines().size(), 1);
    QVERIFY(writes().isEmpty());
    QVERIFY(pushedAt({QRect(20, 1, 1, 8)}).values.isEmpty());

    // Once the pass is over the kept records go; once that pass is over too, the next call sends
    // its own lines. A record short of values shows neutral where it has none.
    emit helper.gapData()->signal_RequestGapData(false);
    QCOMPARE(writes().size(), 1);
    // The middle piece takes the second byte, 0x02, in each channel.
    QCOMPARE(pushedAt({QRect(20, 1, 1, 8)}).values, QVector<QByteArray>{QByteArray(3, '\x02')});
    SimWall::instance().callLog().clear();
    emit helper.gapData()->signal_RequestGapData(false);
    const QVector<GapLineRecord> second{seam(0, 30, 16, 30, QByteArray("\x05", 1))};
    helper.pushGapValues(second);
    // The bit is still set from the first push, so sending new values needs no register write.
    QVERIFY(writes().isEmpty());
    const Pushed pushed = pushedAt({QRect(0, 30, 1, 1), QRect(1, 30, 14, 1), QRect(15, 30, 1, 1)});
    // The single byte 5 goes to the first piece; the middle and end pieces have no byte and fall
    // back to 128.
    QCOMPARE(pushed.values, (QVector<QByteArray>{QByteArray(3, '\x05'), QByteArray(3, char(128)),
                                                 QByteArray(3, char(128))}));
    helper.setGapTestBit(false);
}

void tst_GapDataHelper::pushGapLinesSendsBlackPatches()
{
    GapDataHelper helper;
    helper.setGapTestBit(true);
    SimWall::instance().callLog().clear();
    helper.pushGapLines({});  // screen type 2 and nothing to show
    QVERIFY(writes().isEmpty());

    helper.pushGapLines({seam(40, 0, 40, 6)});
    QCOMPARE(writes(), QList<QByteArray>{QByteArray(1, '\0')});
    const Pushed pushed = pushedAt({QRect(40, 0, 1, 1), QRect(40, 1, 1, 4), QRect(40, 5, 1, 1)});
    QCOMPARE(pushed.values, QVector<QByteArray>(3, QByteArray(3, '\0')));

    // After a picture the screen type is no longer 2: an empty list still clears the bit.
    QTemporaryDir dir;
    helper.showPicture(dir.filePath("none.png"));
    // The push above cleared the bit, so it is set again; otherwise an empty push would have
    // nothing to clear and the check would prove nothing.
    helper.setGapTestBit(true);
    SimWall::instance().callLog().clear();
    helper.pushGapLines({});
    QCOMPARE(writes(), QList<QByteArray>{QByteArray(1, '\0')});
}

void tst_GapDataHelper::lineListRoundTrip()
{
    GapDataHelper helper;
    helper.updateLineList({seam(10, 0, 10, 10), seam(0, 20, 16, 20)});
    const QList<GapLineRecord> records = helper.lineRecords();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).line, QLineF(10, 0, 10, 10));
    QCOMPARE(records.at(0).value, QByteArray(3, char(128)));
    QCOMPARE(records.at(1).line, QLineF(0, 20, 16, 20));
    // The seam becomes one pixel wide and ten high, again without the end coordinate.
    QCOMPARE(GapDataHelper::boundingRect(QLineF(10, 0, 10, 10)), QRect(10, 0, 1, 10));

    // The window holds the lines' pieces with neutral values...
    QVector<QRect> asked{QRect(10, 1, 1, 8)};
    QVector<QRect> answered;
    QVector<QByteArray> values;
    const auto c = connect(BlinkDialog::instance(), &BlinkDialog::signal_GetUpdateGapData, this,
                           [&](QVector<QRect> &r, QVector<QByteArray> &v) { answered = r, values = v; });
    BlinkDialog::instance()->slot_GetUpdateGapData(asked);
    // The lambda holds references to locals of this function, while the connection is tied to the
    // test object, which outlives them. Left connected, a later emission would write to dead
    // variables.
    disconnect(c);
    QCOMPARE(values, QVector<QByteArray>{QByteArray(3, char(128))});

    // ...an empty list empties the window's lines, and the helper's records with them: they are
    // the window's lines with the values it holds, those given with a line or by a later step.
    helper.updateLineList({});
    QVERIFY(helper.lineRecords().isEmpty());
    helper.updateLineList({seam(10, 0, 10, 10), seam(30, 0, 30, 10, QByteArray("\x05\x06\x07", 3))});
    QCOMPARE(helper.lineRecords().size(), 2);
    QCOMPARE(helper.lineRecords().at(1).value, QByteArray("\x05\x06\x07", 3));
    helper.pushGapValues({seam(10, 0, 10, 10, QByteArray("\x01\x02\x03", 3))});
    QCOMPARE(helper.lineRecords().at(0).value, QByteArray("\x01\x02\x03", 3));
    helper.setGapTestBit(false);

    // Seam data the calibration manager splits the same way as the helper.
    QCOMPARE(gapLineRects(0, 20, 16, 20),
             (QVector<QRect>{QRect(0, 20, 1, 1), QRect(1, 20, 14, 1), QRect(15, 20, 1, 1)}));
}

void tst_GapDataHelper::picturesAndGreyPatches()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GapData *link = new GapData;
    GapDataHelper helper(link);
    QCOMPARE(helper.gapData(), link);
    QCOMPARE(helper.screenType(), 2);

    helper.sendPicturePath(dir.filePath("a.png"));
    QCOMPARE(helper.picturePath(), dir.filePath("a.png"));
    // Sending a path only stores it; the screen type changes when showPicture() is called.
    QCOMPARE(helper.screenType(), 2);

    link->sendRectGeometry(QRect(0, 0, 32, 16));
    helper.showGreyPatches({seam(4, 0, 4, 8)});
    QCOMPARE(helper.screenType(), 4);
    const QString saved = dir.filePath("grey.png");
    helper.saveImage(saved);
    QCOMPARE(link->filePath(), saved);
    const QImage image(saved);
    // The seam is one pixel wide at x 4, so (4, 3) is neutral grey and its neighbour at x 5 stays
    // black.
    QCOMPARE(image.pixelColor(4, 3), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(5, 3), QColor(Qt::black));

    helper.showPicture(dir.filePath("b.png"));
    QCOMPARE(helper.screenType(), 3);
    QCOMPARE(helper.picturePath(), dir.filePath("b.png"));
    BlinkDialog::instance()->slot_SendScreenDisplay(false);
}

// The grey's pause keeps the event loop running; refused after it, nothing is greyed: the window
// and the helper are back on the type they had, so what the window composes next keeps the seams'
// values, and an empty push after it leaves the cards' gap-test bit as it is.
void tst_GapDataHelper::greyRefusedAfterItsPause()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GapData *link = new GapData;
    GapDataHelper helper(link);
    link->sendRectGeometry(QRect(0, 0, 32, 16));
    link->sendScreenType(eScreenGapValues);
    helper.pushGapValues({seam(4, 0, 4, 8, QByteArray("\x32\x32\x32", 3))});
    emit link->signal_RequestGapData(false);
    QCOMPARE(gapRegisters(), allCards(0x02));

    bool asked = false;
    // The callback is the question asked after the pause. Returning false refuses the grey, and
    // showGreyPatches() passes the refusal on as its own result.
    QVERIFY(!helper.showGreyPatches({}, [&asked] {
        asked = true;
        return false;
    }));
    QVERIFY(asked);
    QCOMPARE(helper.screenType(), 2);
    link->sendPushVecRect({}, {});
    const QString saved = dir.filePath("kept.png");
    helper.saveImage(saved);
    // The byte 0x32 is 50, so the seam still shows its pushed value and not the neutral 128.
    QCOMPARE(QImage(saved).pixelColor(4, 3), QColor(50, 50, 50));

    SimWall::instance().callLog().clear();
    // With screen type 2 an empty push writes nothing. Had the type stayed changed, this call
    // would clear the bit and the register check below would fail.
    helper.pushGapLines({});
    QVERIFY(writes().isEmpty());
    QCOMPARE(gapRegisters(), allCards(0x02));
    helper.setGapTestBit(false);
    BlinkDialog::instance()->slot_SendScreenDisplay(false);
}

QTEST_MAIN(tst_GapDataHelper)
#include "tst_gapdatahelper.moc"
