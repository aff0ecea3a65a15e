/*
 * Apart from the empty case, these tests build calibration blocks from small generated files,
 * convert them for sending and hand the results to the dialog, which either draws them as pictures
 * or uploads them to the simulated wall. The type is set before a block is converted, because the
 * data and the number of pictures follow from it. Type, screen offset, step interval and the
 * simulator's faults, log and hold outlive a single test, so they are put back before each one.
 * Picture tests grab the dialog and compare pixels; upload tests read the call log, the cards'
 * live calibration and the tips on the mask widget.
 */
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "CorrectHelperTestKit.h"
#include "TestWall.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;

namespace {

// A block helper at rect, on the given port and card, loaded from a library-written file.
std::unique_ptr<CorrectDataHelper> blockHelper(QRect rect, int port = 0, int card = 0)
{
    // Shared by all calls and kept until the process ends, so a loaded file stays on disk as long
    // as a helper may need it. The name holds only the size: two 64 x 32 blocks write 64x32.bin
    // twice, with the same size and coefficient type each time.
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("%1x%2.bin").arg(rect.width()).arg(rect.height()));
    auto helper = std::make_unique<CorrectDataHelper>();
    helper->setConvertRect(rect);
    helper->setPort(port);
    helper->setModuleIndex(card);
    // The file has to be written before the helper is given its path, and the || keeps that order.
    // If either step fails the caller gets null instead of a half-loaded helper.
    if (!writeHeadFile(file, rect.size(), {CorrectCoefType(1)}) || !helper->setConvertFilePath(file))
        return nullptr;
    return helper;
}

// The bytes are copied out inside the read callback, so no pointer into the model leaves it. A
// missing sender card or an empty place on the port gives an empty array; if several receiving
// cards match, the first one counts.
QByteArray liveCalibration(quint8 port, quint16 card)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *sender = model.card(TestWall::uuidOf(1));
        const auto targets = sender ? sender->receivingCards(port, card) : QVector<const SimReceivingCard *>();
        return targets.isEmpty() ? QByteArray() : targets.first()->calibration.live;
    });
}

// Tips are found as descendants of the mask widget and matched on their whole text, so the block
// number in front of a message has to be right as well.
bool tipShown(const QString &text)
{
    const auto windows = PageNavigator::instance()->maskWidget()->findChildren<ProgressMessageWnd *>();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const ProgressMessageWnd *window) { return window->text() == text; });
}

// QImage treats pictures of different formats as unequal, so the grab is brought to RGB888 and the
// tests convert the expected picture in the same way.
QImage shown(TestScreenHelper *dialog)
{
    return dialog->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

// The send dialog: pictures in order over the blocks at the dialog's pace, the window's place, and
// the DC uploads checked on the simulated wall.
class tst_TestScreenHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void picturesInOrder();
    void runEndsAfterLastStep_data();
    void runEndsAfterLastStep();
    void windowPlace_data();
    void windowPlace();
    void emptyResultsDoNothing();
    void dcUploadsEveryBlock();
    void dcStopsAtFailure_data();
    void dcStopsAtFailure();
    void dcTimeout();
    void dcStopsWhenBlocksGo();
};

void tst_TestScreenHelper::initTestCase()
{
    // This runs before the first init(), so 500 is the interval the dialog starts out with and not
    // one a test has set.
    QCOMPARE(TestScreenHelper::stepInterval(), 500);
    QVERIFY(TestWall::loadAndConnect());
}

void tst_TestScreenHelper::cleanupTestCase()
{
    setCurrentCorrectType(CorrectType_8P);
    TestScreenHelper::setScreenOffset(QPoint());
    TestScreenHelper::setStepInterval(TestScreenHelper::kStepMs);
}

// A failing QCOMPARE returns from its test at once and skips whatever cleanup follows it. Clearing
// faults, log and hold here keeps an armed failure or a held upgrade from reaching the next test.
void tst_TestScreenHelper::init()
{
    setCurrentCorrectType(CorrectType_8P);
    TestScreenHelper::setScreenOffset(QPoint());
    TestScreenHelper::setStepInterval(TestScreenHelper::kStepMs);
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
    SimWall::instance().holdUpgrades(false);
}

void tst_TestScreenHelper::picturesInOrder()
{
    setCurrentCorrectType(CorrectType_4P);
    // The block lies away from the origin, yet the whole grab is compared with a 16 x 8 picture
    // below: showImages() makes the window as large as the block and draws from its corner.
    auto helper = blockHelper(QRect(256, 128, 16, 8));
    const auto result = convertForSend(helper.get());
    QVERIFY(!result.second.isEmpty());
    const QList<QImage> expected = helper->converter()->dataToImages(result.second);
    QCOMPARE(expected.size(), 4);

    // Stepped by hand: the dialog's own ticks are far away.
    TestScreenHelper::setStepInterval(60 * 60 * 1000);
    // The dialog deletes itself after a run. The QPointer turns null when that happens, which the
    // last line waits for.
    QPointer<TestScreenHelper> dialog = new TestScreenHelper;
    QSignalSpy finished(dialog.data(), &TestScreenHelper::showImageFinished);
    dialog->showImages({result});
    QVERIFY(dialog->isVisible());
    // The pictures have indexes 0 to 3, so lastIndex is one past the last picture: the index of
    // the step that draws nothing.
    QCOMPARE(dialog->lastIndex(), 4);
    // Each picture is checked before the step that replaces it. Four steps take the index from 0
    // to 4 without ending the run; the fifth call, after the loop, ends it.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(dialog->imageIndex(), k);
        QCOMPARE(shown(dialog), expected.at(k).convertToFormat(QImage::Format_RGB888));
        dialog->showImageTimeOut();
    }
    // The step after the last picture draws nothing and ends the run.
    QCOMPARE(finished.count(), 0);
    dialog->showImageTimeOut();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(dialog.isNull());
}

void tst_TestScreenHelper::runEndsAfterLastStep_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pictures");
    // The end of the run has to follow the type's own picture count: 4 for one, 18 for the other.
    QTest::newRow("4P") << int(CorrectType_4P) << 4;
    QTest::newRow("CH") << int(CorrectType_CH) << 18;
}

void tst_TestScreenHelper::runEndsAfterLastStep()
{
    QFETCH(int, type);
    QFETCH(int, pictures);
    setCurrentCorrectType(type);
    auto helper = blockHelper(QRect(0, 0, 16, 8));
    const auto result = convertForSend(helper.get());
    // At 5 ms a step even the 18 pictures need only about a tenth of a second, far below the 5000
    // ms the wait allows.
    TestScreenHelper::setStepInterval(5);
    QPointer<TestScreenHelper> dialog = new TestScreenHelper;
    QSignalSpy finished(dialog.data(), &TestScreenHelper::showImageFinished);
    int steps = 0;
    QObject counter;
    // The index is read while the signal is being delivered, since the dialog may already be
    // deleted once the wait returns.
    connect(dialog.data(), &TestScreenHelper::showImageFinished, &counter, [&] { steps = dialog->imageIndex(); });
    dialog->showImages({result});
    QCOMPARE(dialog->lastIndex(), pictures);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.count(), 1);
    // The index has moved on once more by the time the signal comes: for 4P lastIndex is 4 and the
    // signal finds 5.
    QCOMPARE(steps, pictures + 1);
    QTRY_VERIFY(dialog.isNull());
}

void tst_TestScreenHelper::windowPlace_data()
{
    QTest::addColumn<bool>("wholeScreen");
    QTest::addColumn<QList<QRect>>("blocks");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("window");
    QTest::newRow("two blocks, whole screen")
        << true << QList<QRect>{{0, 0, 128, 64}, {128, 0, 128, 64}} << QPoint(0, 0) << QRect(0, 0, 256, 64);
    // The window reaches from the wall's origin to the far corner of the blocks, not just around
    // them: 64 + 64 = 128 wide and 32 + 32 = 64 high. The offset then moves it without changing
    // its size.
    QTest::newRow("whole screen from the origin, offset")
        << true << QList<QRect>{{64, 32, 64, 32}} << QPoint(10, 20) << QRect(10, 20, 128, 64);
    QTest::newRow("one block alone") << false << QList<QRect>{{256, 128, 64, 32}} << QPoint(0, 0)
                                     << QRect(256, 128, 64, 32);
    // Without the whole screen the window is the block's own rectangle, moved by the offset: 256 -
    // 5 = 251 and 128 + 7 = 135.
    QTest::newRow("one block alone, offset") << false << QList<QRect>{{256, 128, 64, 32}} << QPoint(-5, 7)
                                             << QRect(251, 135, 64, 32);
}

void tst_TestScreenHelper::windowPlace()
{
    QFETCH(bool, wholeScreen);
    QFETCH(QList<QRect>, blocks);
    QFETCH(QPoint, offset);
    QFETCH(QRect, window);
    setCurrentCorrectType(CorrectType_4P);
    TestScreenHelper::setScreenOffset(offset);
    // An hour between ticks keeps the first picture up while the window is examined.
    TestScreenHelper::setStepInterval(60 * 60 * 1000);
    // Owns the blocks for the whole test, because their converters are used again after the dialog
    // has been filled. Entries stand in the same order as those in results.
    std::vector<std::unique_ptr<CorrectDataHelper>> helpers;
    QList<TestScreenHelper::Result> results;
    for (const QRect &block : blocks) {
        helpers.push_back(blockHelper(block));
        results.append(convertForSend(helpers.back().get()));
    }
    // The run never reaches its end here, so the dialog does not delete itself and the test does
    // it.
    auto *dialog = new TestScreenHelper;
    if (wholeScreen)
        dialog->showImagesOnScreen(results);
    else
        dialog->showImages(results);
    QCOMPARE(dialog->geometry(), window);
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog->cursor().shape(), Qt::BlankCursor);
    // Each block's first picture is drawn at its place in the window.
    const QImage picture = shown(dialog);
    for (int b = 0; b < blocks.size(); ++b) {
        const QImage first = helpers[std::size_t(b)]->converter()->dataToImages(results.at(b).second).first();
        // The whole-screen window starts at the wall's origin, so a block is found at its own
        // position; alone it fills the window from (0, 0). The offset plays no part, as it moves
        // the window and not what is drawn inside.
        const QPoint at = wholeScreen ? blocks.at(b).topLeft() : QPoint(0, 0);
        QCOMPARE(picture.copy(QRect(at, blocks.at(b).size())), first.convertToFormat(QImage::Format_RGB888));
    }
    delete dialog;
}

void tst_TestScreenHelper::emptyResultsDoNothing()
{
    // Can live on the stack because an empty list starts no run, and so there is no end of a run
    // at which the dialog would delete itself.
    TestScreenHelper dialog;
    QSignalSpy finished(&dialog, &TestScreenHelper::showImageFinished);
    dialog.showImages({});
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isShowing());
    QVERIFY(!dialog.sendDCCorrectData({}));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
}

void tst_TestScreenHelper::dcUploadsEveryBlock()
{
    setCurrentCorrectType(CorrectType_DC_Lum);
    std::vector<std::unique_ptr<CorrectDataHelper>> helpers;
    QList<TestScreenHelper::Result> results;
    // Pairs of port and card. The port gives the row and the card the column, so {1, 0} becomes
    // the block at (0, 32).
    const QList<QPair<int, int>> places{{0, 0}, {0, 1}, {1, 0}};
    for (const auto &place : places) {
        helpers.push_back(blockHelper(QRect(place.second * 64, place.first * 32, 64, 32), place.first, place.second));
        results.append(convertForSend(helpers.back().get()));
        QVERIFY(results.last().second.startsWith("VKCorrectData"));
    }
    TestScreenHelper dialog;
    QVERIFY(dialog.sendDCCorrectData(results));
    const auto calls = SimWall::instance().callLog().calls(SimOp::UpgradeFile);
    QCOMPARE(calls.size(), 3);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(calls.at(k).args.at(0).toInt(), 0xF02B);
        // Arguments 2 and 3 of the logged call are port and card. Comparing them by position also
        // proves that blocks go out in the order of the results.
        QCOMPARE(calls.at(k).args.at(2).toInt(), places.at(k).first);
        QCOMPARE(calls.at(k).args.at(3).toInt(), places.at(k).second);
        QCOMPARE(liveCalibration(quint8(places.at(k).first), quint16(places.at(k).second)), results.at(k).second);
    }
    QVERIFY(tipShown(QStringLiteral("send correct data succeed")));
    QVERIFY(!dialog.isVisible());
    // Progress of the last block on the busy overlay.
    dialog.slot_onUpgradeValueChanged();
    // Messages count from one, so port 1 with card 0, the last block sent, reads 2-1-1.
    QCOMPARE(PageNavigator::instance()->maskWidget()->busyWindow()->text(), QStringLiteral("2-1-1 : send progress: 100%"));
}

void tst_TestScreenHelper::dcStopsAtFailure_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("upload refused") << int(SimOp::UpgradeFile);
    QTest::newRow("transfer fails midway") << int(SimOp::UpgradeTransfer);
}

void tst_TestScreenHelper::dcStopsAtFailure()
{
    QFETCH(int, op);
    setCurrentCorrectType(CorrectType_DC_Chroma);
    std::vector<std::unique_ptr<CorrectDataHelper>> helpers;
    QList<TestScreenHelper::Result> results;
    for (int card = 0; card < 2; ++card) {
        helpers.push_back(blockHelper(QRect(card * 64, 32, 64, 32), 1, card));
        results.append(convertForSend(helpers.back().get()));
    }
    // Taken from the second block's card before sending. It must be unchanged afterwards, because
    // the failure of the first block ends the whole send.
    const QByteArray before = liveCalibration(1, 1);
    SimWall::instance().faults().failNext(SimOp(op));
    TestScreenHelper dialog;
    QVERIFY(!dialog.sendDCCorrectData(results));
    // A refused upload is logged too, so a count of 1 means the second block was never tried.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QCOMPARE(liveCalibration(1, 1), before);
    QVERIFY(tipShown(QStringLiteral("2-1-1 : send correct data failed")));
}

void tst_TestScreenHelper::dcTimeout()
{
    setCurrentCorrectType(CorrectType_DC_Lum);
    // A small block: its time-out is a quarter of a millisecond per byte.
    auto helper = blockHelper(QRect(0, 0, 16, 8), 0, 1);
    const auto result = convertForSend(helper.get());
    // With upgrades held the upload cannot complete, which leaves the time-out as the way out of
    // the call.
    SimWall::instance().holdUpgrades(true);
    TestScreenHelper dialog;
    QVERIFY(!dialog.sendDCCorrectData({result}));
    QVERIFY(tipShown(QStringLiteral("1-1-2 : send correct data timeout")));
    // The upload is still pending after the time-out. It is released and awaited so that the next
    // test does not start in the middle of it.
    SimWall::instance().holdUpgrades(false);
    QTRY_VERIFY(DAPI::IsUpgradeFinished());
}

// The blocks belong to the manager here and vanish while the first of three uploads is running.
// The send must notice this before the second block, report that block as failed and upload
// nothing more.
void tst_TestScreenHelper::dcStopsWhenBlocksGo()
{
    setCurrentCorrectType(CorrectType_DC_Lum);
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    CorrectManger::CorrectDataHelperManger manager;
    QVERIFY(manager.initFromConnection(DAPI::GetConnection()));
    QList<CorrectDataHelper *> blocks;
    manager.blockEntries(blocks);
    QVERIFY(blocks.size() >= 3);
    QTemporaryDir folder;
    QList<TestScreenHelper::Result> results;
    QList<QPointer<CorrectDataHelper>> sent;
    for (CorrectDataHelper *helper : blocks.mid(0, 3)) {
        const QString file = folder.filePath(QStringLiteral("%1.bin").arg(helper->blockIndex()));
        QVERIFY(writeHeadFile(file, helper->convertRect().size(), {CorrectCoefType(1)}));
        QVERIFY(helper->setConvertFilePath(file));
        results.append(convertForSend(helper));
        sent.append(helper);
    }
    // Built before the send, as the blocks can no longer be asked afterwards. The low five bits of
    // the port and the bits above them are shown as separate numbers, both from one: port 33 with
    // card 0 would read 2-2-1.
    const QString refused = QStringLiteral("%1-%2-%3 : send correct data failed")
                                .arg((blocks.at(1)->port() & 0x1f) + 1)
                                .arg((blocks.at(1)->port() >> 5) + 1)
                                .arg(blocks.at(1)->moduleIndex() + 1);
    // A card connected during the first upload reads its wiring, which drops the blocks.
    SimWall::instance().callLog().clear();
    SimWall::instance().holdUpgrades(true);
    // The callback runs while the send is waiting for the first upload. The helpers are cleared
    // before the hold is lifted; the other way round, the second block could go out while it still
    // exists.
    helperkit::whenReady(&manager, [] { return !DAPI::IsUpgradeFinished(); }, [&] {
        manager.clearHelpers();
        SimWall::instance().holdUpgrades(false);
    });
    TestScreenHelper dialog;
    QVERIFY(!dialog.sendDCCorrectData(results));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QVERIFY(tipShown(refused));
    for (const QPointer<CorrectDataHelper> &helper : qAsConst(sent))
        QTRY_VERIFY(helper.isNull());
    QTRY_VERIFY(DAPI::IsUpgradeFinished());
}

QTEST_MAIN(tst_TestScreenHelper)
#include "tst_testscreenhelper.moc"
