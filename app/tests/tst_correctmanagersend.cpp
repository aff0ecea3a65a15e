#include "calibration/convert/CorrectType.h"
#include "calibration/convert/ICorrectDataConvert.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CardMark.h"
#include "calibration/shared/CorrectionPages.h"
#include "device/CardHandle.h"

#include "CorrectHelperTestKit.h"
#include "ManagerTestKit.h"

#include <QDataStream>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;
using namespace managerkit;
using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr int kForever = 60 * 60 * 1000;

QByteArray liveCalibration(quint8 port, quint16 card, int sender_ = 1)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *sender = model.card(TestWall::uuidOf(sender_));
        const auto targets = sender ? sender->receivingCards(port, card) : QVector<const SimReceivingCard *>();
        return targets.isEmpty() ? QByteArray() : targets.first()->calibration.live;
    });
}

QList<SimOp> opsOf(const QVector<SimCall> &calls)
{
    QList<SimOp> ops;
    for (const SimCall &call : calls)
        ops.append(call.op);
    return ops;
}

// Every picture run of the sends while it lives, seen when its dialog shows: the run's length and,
// for each block, the bytes it shows and how many pictures they make.
class RunWatcher : public QObject
{
public:
    struct Run
    {
        int lastIndex = 0;
        QMap<CorrectDataHelper *, QByteArray> bytes;
        QMap<CorrectDataHelper *, int> pictures;
    };
    QList<Run> runs;
    // The most runs on show at once.
    int most = 0;

    RunWatcher() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<TestScreenHelper *>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<TestScreenHelper *>(widget) && widget->isVisible() ? 1 : 0;
        most = std::max(most, shown);
        Run run;
        run.lastIndex = dialog->lastIndex();
        for (const TestScreenHelper::Result &result : dialog->results()) {
            run.bytes[result.first] = result.second;
            run.pictures[result.first] = result.first->converter()->dataToImages(result.second).size();
        }
        runs.append(run);
        return false;
    }
};

QList<int> runLengths(const QList<RunWatcher::Run> &runs)
{
    QList<int> lengths;
    for (const RunWatcher::Run &run : runs)
        lengths.append(run.lastIndex);
    return lengths;
}

} // namespace

// The concurrent batch send of the calibration manager on a 2 x 2 wall of the simulated wall:
// every block converted on the global pool and shown, the ALL type layer by layer, the DC uploads
// on the wall's call log, and the gap page's send with the HDMI bypass.
class tst_CorrectManagerSend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingToSend_data();
    void nothingToSend();
    void picturesOfEveryBlock();
    void allTypeLayerByLayer_data();
    void allTypeLayerByLayer();
    void sendCases_data();
    void sendCases();
    void blocksGoDuringSend_data();
    void blocksGoDuringSend();
    void secondSendWhileOneRuns();
    void cabinetSendMarksItsCard_data();
    void cabinetSendMarksItsCard();
    void dcUploadsBlocksWithData();
    void dcUploadsReachTheSendsCard();
    void dcStopsAtFailedUpload_data();
    void dcStopsAtFailedUpload();
    void bypassSendsPickedBlocks();
    void bypassRetries_data();
    void bypassRetries();
    void bypassWithoutData_data();
    void bypassWithoutData();
    void seamBlocksGoWithNextBypass_data();
    void seamBlocksGoWithNextBypass();

private:
    bool buildWall(int cardClass = 2, int cards = 1);
    bool loadBlocks(QList<quint16> numbers, int layers = 1);
    // Gives the blocks their data the way a send case names it.
    bool prepareSendCase(const QString &setup);

    std::unique_ptr<CorrectDataHelperManger> m_manager;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_CorrectManagerSend::initTestCase()
{
    QVERIFY(initServices());
}

void tst_CorrectManagerSend::init()
{
    setCurrentCorrectType(CorrectType_8P);
    TestScreenHelper::setStepInterval(1);
    CorrectDataHelper::setSendWaitLimit(kForever);
    m_manager = std::make_unique<CorrectDataHelperManger>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_CorrectManagerSend::cleanup()
{
    m_manager.reset();
    TestScreenHelper::setStepInterval(TestScreenHelper::kStepMs);
    CorrectDataHelper::setSendWaitLimit(10000);
    setCurrentCorrectType(CorrectType_8P);
    SimWall::instance().faults().clearAll();
}

bool tst_CorrectManagerSend::buildWall(int cardClass, int cards)
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), cardClass, cards);
    return connection && m_manager->initFromConnection(connection);
}

bool tst_CorrectManagerSend::loadBlocks(QList<quint16> numbers, int layers)
{
    for (quint16 n : numbers) {
        CorrectDataHelper *helper = m_manager->helperByKey(n);
        const QString path = m_dir->filePath(QStringLiteral("%1.bin").arg(n));
        if (!helper || !writeHeadFile(path, QSize(64, 32), std::vector<CorrectCoefType>(std::size_t(layers), CorrectCoefType(1)))
            || !helper->setConvertFilePath(path))
            return false;
    }
    SimWall::instance().callLog().clear();
    return true;
}

void tst_CorrectManagerSend::nothingToSend_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("bypassSignals");
    QTest::newRow("classic card") << 2 << 1;
    QTest::newRow("bus card") << 16 << 0;
}

void tst_CorrectManagerSend::nothingToSend()
{
    QFETCH(int, cardClass);
    QFETCH(int, bypassSignals);
    QSignalSpy correction(m_manager.get(), &CorrectDataHelperManger::sig_SCCorrectionSwitch);
    QSignalSpy bypass(m_manager.get(), &CorrectDataHelperManger::sig_HDMIByPassStatus);
    const auto switches = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            const SimSenderCard *card = model.card(TestWall::uuidOf(1));
            return qMakePair(card->correctionSwitch, card->hdmiByPass);
        });
    };
    // No blocks at all, then blocks without data: the send is refused, and no switch is asked for.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, cardClass)}), 1));
    const auto before = switches();
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QVERIFY(buildWall(cardClass));
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QCOMPARE(m_manager->sendFailure(), QStringLiteral("The correction data is empty. Please import and try again."));
    QVERIFY(correction.isEmpty());
    QVERIFY(bypass.isEmpty());
    QCOMPARE(switches(), before);
    QVERIFY(!m_manager->sendDialog());

    // A send that goes out asks for the correction switch, and for the bypass on a classic card.
    QVERIFY(loadBlocks({1}));
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QCOMPARE(correction.size(), 1);
    QCOMPARE(correction.first().first().toBool(), true);
    QCOMPARE(bypass.size(), bypassSignals);
}

void tst_CorrectManagerSend::picturesOfEveryBlock()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3}));
    setCurrentCorrectType(CorrectType_4P);
    QSignalSpy finished(m_manager.get(), &CorrectDataHelperManger::showImageFinished);
    // Seen from inside the wait: the dialog shows over the whole screen from its origin.
    QRect shownOver;
    int lastPicture = -1;
    QTimer::singleShot(0, m_manager.get(), [&] {
        if (TestScreenHelper *dialog = m_manager->sendDialog()) {
            shownOver = dialog->geometry();
            lastPicture = dialog->lastIndex();
        }
    });
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(shownOver, QRect(0, 0, 128, 64));
    QVERIFY(lastPicture > 0);
    // Every block went through the conversion of the current type, also the one without data.
    QList<CorrectDataHelper *> helpers;
    m_manager->blockEntries(helpers);
    for (CorrectDataHelper *helper : helpers)
        QCOMPARE(helper->converter()->typeCode(), int(CorrectType_4P));
    QCOMPARE(m_manager->layerCount(), quint8(1));
    QCOMPARE(m_manager->layerBytes(), 64 * 32 * kRecord);
}

void tst_CorrectManagerSend::allTypeLayerByLayer_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("typeChosenAfterPass1");  // -1: none
    QTest::addColumn<bool>("fileLoadedAfterPass1");  // another file into block 4
    const QList<int> fiveLayers{CorrectType_1L, CorrectType_2L, CorrectType_3L, CorrectType_4L, CorrectType_CH};
    const QList<int> threeLayers{CorrectType_1L, CorrectType_2L, CorrectType_3L};
    QTest::newRow("three layers") << 3 << threeLayers << -1 << false;
    // The layers after the fifth have no type of their own: they stay off the wall.
    QTest::newRow("eight layers: up to the CH layer") << 8 << fiveLayers << -1 << false;
    // The page stays usable while the pictures show: a type chosen then is for the next send, and so
    // is a file loaded then (every pass sends the data the send started with).
    QTest::newRow("8P chosen during the send") << 5 << fiveLayers << int(CorrectType_8P) << false;
    QTest::newRow("another file loaded into a block during the send") << 3 << threeLayers << -1 << true;
}

void tst_CorrectManagerSend::allTypeLayerByLayer()
{
    QFETCH(int, layers);
    QFETCH(QList<int>, types);
    QFETCH(int, typeChosenAfterPass1);
    QFETCH(bool, fileLoadedAfterPass1);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}, layers));
    setCurrentCorrectType(CorrectType_ALL);
    CorrectDataHelper *fourth = m_manager->helperByKey(4);
    // What each pass of block 4's data converts to.
    QList<QByteArray> expectedBytes;
    {
        CorrectDataHelper reference;
        reference.setConvertRect(fourth->convertRect());
        QVERIFY(reference.setConvertFilePath(m_dir->filePath(QStringLiteral("4.bin"))));
        for (int layer = 0; layer < types.size(); ++layer) {
            reference.setCurrentLayer(quint8(layer));
            expectedBytes << convertForSend(&reference).second;
        }
    }
    const QString other = m_dir->filePath(QStringLiteral("other.bin"));
    QVERIFY(writeHeadFile(other, QSize(64, 32), std::vector<CorrectCoefType>(std::size_t(layers), CorrectCoefType(1)), {},
                          0x9000));
    RunWatcher watcher;
    QList<int> sentLayers, sentTypes;
    connect(m_manager.get(), &CorrectDataHelperManger::showImageFinished, this, [&] {
        sentLayers.append(fourth->currentLayer());
        sentTypes.append(fourth->converter()->typeCode());
        QCOMPARE(int(m_manager->helperByKey(1)->pixelData()->m_curSegmentIndex), sentLayers.last());
        if (sentTypes.size() == 1 && typeChosenAfterPass1 >= 0) {
            // As the page's type buttons do it.
            m_manager->setLayerIndex(0);
            setCurrentCorrectType(typeChosenAfterPass1);
        }
        if (sentTypes.size() == 1 && fileLoadedAfterPass1)
            QVERIFY(fourth->setConvertFilePath(other));
    });
    QVERIFY(m_manager->batchSendCorrectDataFile());
    // One pass per layer, each with its own dialog that finished once.
    QList<int> expectedLayers;
    for (int layer = 0; layer < types.size(); ++layer)
        expectedLayers.append(layer);
    QCOMPARE(sentLayers, expectedLayers);
    QCOMPARE(sentTypes, types);
    QList<QByteArray> sentBytes;
    for (const RunWatcher::Run &run : qAsConst(watcher.runs))
        sentBytes.append(run.bytes.value(fourth));
    QCOMPARE(sentBytes, expectedBytes);
    QCOMPARE(m_manager->currentLayer(), quint8(0));
    QCOMPARE(m_manager->layerCount(), quint8(layers));
}

void tst_CorrectManagerSend::sendCases_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<int>>("runs");       // the length of each picture run
    QTest::addColumn<QList<int>>("shown");      // the blocks with pictures in each run
    QTest::addColumn<int>("firstValue");        // block 1's first 16-bit value sent, -1: not looked at
    QTest::addColumn<int>("uploads");           // DC uploads, -1: not a DC type
    QTest::addColumn<bool>("result");
    const QList<int> none;
    // Blocks without data take part but decide nothing.
    QTest::newRow("ALL, one-layer file beside empty blocks")
        << int(CorrectType_ALL) << "one-layer file on block 3" << QList<int>{16} << QList<int>{1} << -1 << -1 << true;
    QTest::newRow("ALL, five-layer files beside an empty block")
        << int(CorrectType_ALL) << "five-layer files on blocks 2, 3, 4" << QList<int>{6, 6, 6, 6, 18}
        << QList<int>{3, 3, 3, 3, 3} << -1 << -1 << true;
    // A one-layer block goes out with the first layer; the others' layers all go out.
    QTest::newRow("ALL, a one-layer file last beside three-layer files")
        << int(CorrectType_ALL) << "three-layer files on blocks 1, 3, 2, one layer on block 4" << QList<int>{16, 6, 6}
        << QList<int>{4, 3, 3} << -1 << -1 << true;
    // A block whose data came from board files alone is sent from that data.
    QTest::newRow("8P, board file alone") << int(CorrectType_8P) << "board file on block 1" << QList<int>{8}
                                          << QList<int>{1} << -1 << -1 << true;
    QTest::newRow("DC_Lum, board file alone beside a cabinet file")
        << int(CorrectType_DC_Lum) << "board file on block 1, file on block 3" << none << none << -1 << 2 << true;
    QTest::newRow("3L, a file without that layer: the send fails")
        << int(CorrectType_3L) << "two-layer file on block 1" << none << none << -1 << -1 << false;
    // The data in memory go out, never the file they came from.
    QTest::newRow("10P, adjusted picture, the picture file gone")
        << int(CorrectType_10P) << "picture on block 1, board rate 0.5, picture removed" << QList<int>{10}
        << QList<int>{1} << 0x6060 << -1 << true;
    QTest::newRow("10P, file exported as a picture") << int(CorrectType_10P) << "file on block 1 exported as a picture"
                                                     << QList<int>{10} << QList<int>{1} << 0x8000 << -1 << true;
    // The layer adjusted is the layer the type sends.
    QTest::newRow("3L, sent, then a board adjusted")
        << int(CorrectType_3L) << "three-layer file on block 1, sent, board rate 1.5" << QList<int>{6}
        << QList<int>{1} << 0xC003 << -1 << true;
    QTest::newRow("3L chosen, then a file loaded and a board adjusted")
        << int(CorrectType_3L) << "type chosen, three-layer file on block 1, board rate 1.5" << QList<int>{6}
        << QList<int>{1} << 0xC003 << -1 << true;
    QTest::newRow("10P chosen, a board adjusted before any send")
        << int(CorrectType_10P) << "type chosen, file on block 1, board rate 0.5" << QList<int>{10} << QList<int>{1}
        << 0x4000 << -1 << true;
}

bool tst_CorrectManagerSend::prepareSendCase(const QString &setup)
{
    const QSize block(64, 32);
    CorrectDataHelper *first = m_manager->helperByKey(1);
    const auto adjustFirstBoard = [&](double rate) {
        ModuleCorrectInfo board = first->boards().value(1);
        board.rates = ModuleCorrectInfo::unitRates();
        board.rates[0] = rate;
        first->setModuleInfo(1, board, true);
    };
    const auto chooseLayerType = [&] {
        m_manager->setLayerIndex(quint8(qMax(0, currentCorrectType() - CorrectType_1L)));
    };
    if (setup == QLatin1String("one-layer file on block 3"))
        return loadBlocks({3});
    if (setup == QLatin1String("five-layer files on blocks 2, 3, 4"))
        return loadBlocks({2, 3, 4}, 5);
    if (setup == QLatin1String("three-layer files on blocks 1, 3, 2, one layer on block 4"))
        return loadBlocks({1, 3, 2}, 3) && loadBlocks({4}, 1);
    if (setup.startsWith(QLatin1String("board file on block 1"))) {
        const QString board = m_dir->filePath(QStringLiteral("board.bin"));
        if (!writeHeadFile(board, QSize(32, 16), {CorrectCoefType(1)}))
            return false;
        first->setCurrentModule(1);
        ModuleCorrectInfo entry = first->boards().value(1);
        if (!first->loadBoardFile(entry, board, -1))
            return false;
        return setup.endsWith(QLatin1String("file on block 3")) ? loadBlocks({3}) : true;
    }
    if (setup == QLatin1String("two-layer file on block 1")) {
        chooseLayerType();
        return loadBlocks({1}, 2);
    }
    if (setup == QLatin1String("picture on block 1, board rate 0.5, picture removed")) {
        const QString path = m_dir->filePath(QStringLiteral("block.png"));
        QImage picture(block, QImage::Format_RGB888);
        picture.fill(QColor(0xC0, 0xC0, 0xC0));
        if (!picture.save(path) || !first->setConvertFilePath(path))
            return false;
        adjustFirstBoard(0.5);
        return QFile::remove(path);
    }
    if (setup == QLatin1String("file on block 1 exported as a picture"))
        return loadBlocks({1}) && first->exportTo(m_dir->filePath(QStringLiteral("backup")));
    if (setup == QLatin1String("three-layer file on block 1, sent, board rate 1.5")) {
        chooseLayerType();
        if (!loadBlocks({1}, 3) || !m_manager->batchSendCorrectDataFile())
            return false;
        adjustFirstBoard(1.5);
        return true;
    }
    if (setup.startsWith(QLatin1String("type chosen, "))) {
        chooseLayerType();
        if (!loadBlocks({1}, setup.contains(QLatin1String("three-layer")) ? 3 : 1))
            return false;
        adjustFirstBoard(setup.endsWith(QLatin1String("1.5")) ? 1.5 : 0.5);
        return true;
    }
    return false;
}

void tst_CorrectManagerSend::sendCases()
{
    QFETCH(int, type);
    QFETCH(QString, setup);
    QFETCH(QList<int>, runs);
    QFETCH(QList<int>, shown);
    QFETCH(int, firstValue);
    QFETCH(int, uploads);
    QFETCH(bool, result);
    QVERIFY(buildWall());
    setCurrentCorrectType(type);
    if (uploads >= 0)
        CorrectDataHelper::setSendWaitLimit(0);
    QVERIFY(prepareSendCase(setup));
    SimWall::instance().callLog().clear();
    RunWatcher watcher;
    QCOMPARE(m_manager->batchSendCorrectDataFile(), result);
    QCOMPARE(runLengths(watcher.runs), runs);
    // Every block shown gets all its pictures.
    QList<int> blocksShown;
    for (const RunWatcher::Run &run : qAsConst(watcher.runs)) {
        int count = 0;
        for (auto it = run.bytes.cbegin(); it != run.bytes.cend(); ++it) {
            if (it.value().isEmpty())
                continue;
            ++count;
            QVERIFY(run.pictures.value(it.key()) > 0);
            QVERIFY(run.pictures.value(it.key()) <= run.lastIndex);
        }
        blocksShown.append(count);
    }
    QCOMPARE(blocksShown, shown);
    if (firstValue >= 0) {
        const QByteArray sent = watcher.runs.last().bytes.value(m_manager->helperByKey(1));
        QVERIFY(sent.size() >= 2);
        QCOMPARE(int(qFromLittleEndian<quint16>(sent.constData())), firstValue);
    }
    if (uploads >= 0)
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), uploads);
}

void tst_CorrectManagerSend::blocksGoDuringSend_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("uploads");
    QTest::newRow("ALL, blocks gone during the first layer's pictures") << int(CorrectType_ALL) << 0;
    QTest::newRow("DC_Lum, blocks gone during the first upload") << int(CorrectType_DC_Lum) << 1;
}

void tst_CorrectManagerSend::blocksGoDuringSend()
{
    QFETCH(int, type);
    QFETCH(int, uploads);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}, 5));
    setCurrentCorrectType(type);
    QList<QPointer<CorrectDataHelper>> helpers;
    for (quint16 n : {1, 2, 3, 4})
        helpers.append(m_manager->helperByKey(n));
    QSignalSpy cleared(m_manager.get(), &CorrectDataHelperManger::sig_blocksCleared);
    int passes = 0;
    connect(m_manager.get(), &CorrectDataHelperManger::showImageFinished, this, [&] { ++passes; });
    // The wiring read again with another layout while the send waits: during the first upload, or
    // while the first layer's pictures are on show.
    SimWall::instance().holdUpgrades(true);
    const bool dc = uploads > 0;
    helperkit::whenReady(m_manager.get(), [&] {
        return dc ? !DAPI::IsUpgradeFinished() : m_manager->sendDialog() && m_manager->sendDialog()->isShowing();
    }, [&] {
        m_manager->clearHelpers();
        SimWall::instance().holdUpgrades(false);
    });
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(passes, 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), uploads);
    QVERIFY(!m_manager->sendDialog() || !m_manager->sendDialog()->isShowing());
    for (const QPointer<CorrectDataHelper> &helper : qAsConst(helpers))
        QTRY_VERIFY(helper.isNull());
    QTRY_VERIFY(DAPI::IsUpgradeFinished());
}

void tst_CorrectManagerSend::secondSendWhileOneRuns()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2}));
    setCurrentCorrectType(CorrectType_4P);
    RunWatcher watcher;
    // The gap page's send, started while the calibration page's pictures are on show (the pages
    // stay usable during the wait): two runs at once would mix their pictures on the cards.
    // So would a cabinet's own send from its menu.
    bool second = true;
    bool single = true;
    bool asked = false;
    helperkit::whenReady(m_manager.get(), [&] { return m_manager->sendDialog() && m_manager->sendDialog()->isShowing(); },
                         [&] {
                             asked = true;
                             second = m_manager->sendCorrectDataInBypass();
                             single = m_manager->helperByKey(1)->sendCorrectData();
                         });
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QVERIFY(asked);
    QVERIFY(!second);
    QVERIFY(!single);
    QCOMPARE(watcher.runs.size(), 1);
    // Once it ended, the next send goes out.
    QVERIFY(m_manager->sendCorrectDataInBypass());
    QCOMPARE(watcher.runs.size(), 2);

    // A send whose wait ended by its limit leaves its pictures on show; the next send ends them
    // before its own show, and it returns once its own have ended.
    TestScreenHelper::setStepInterval(200);
    CorrectDataHelper::setSendWaitLimit(0);
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QVERIFY(m_manager->sendDialog() && m_manager->sendDialog()->isShowing());
    CorrectDataHelper::setSendWaitLimit(kForever);
    QVERIFY(m_manager->helperByKey(1)->sendCorrectData());
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QVERIFY(!m_manager->sendDialog() || !m_manager->sendDialog()->isShowing());
    QCOMPARE(watcher.most, 1);
}

void tst_CorrectManagerSend::cabinetSendMarksItsCard_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kinds");
    QTest::newRow("8P") << int(CorrectType_8P) << int(CardMark::CalibrationData);
    QTest::newRow("2P_LowGray") << int(CorrectType_2P_LowGray) << int(CardMark::LowGrayData);
}

// A cabinet's own send from its menu leaves its data on the card's receiving cards as the wall's
// send does, not cured: the card's work holds the mark that the leave questions ask by and the cure
// saves by, of the kind the type sent.
void tst_CorrectManagerSend::cabinetSendMarksItsCard()
{
    QFETCH(int, type);
    QFETCH(int, kinds);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1}));
    CorrectDataHelperManger *work = CorrectionPages::cardDocument(CardHandle::inUse().id());
    work->markUncured(false, CardMark::AllKinds);
    setCurrentCorrectType(type);
    QVERIFY(m_manager->helperByKey(1)->sendCorrectData());
    const bool marked = work->holdsUncured();
    const int markedKinds = work->uncuredKinds(CardMark::NoKind);
    work->markUncured(false, CardMark::AllKinds);
    QVERIFY(marked);
    QCOMPARE(markedKinds, kinds);
}

void tst_CorrectManagerSend::dcUploadsBlocksWithData()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 3, 4}));
    setCurrentCorrectType(CorrectType_DC_Lum);
    QSignalSpy correction(m_manager.get(), &CorrectDataHelperManger::sig_SCCorrectionSwitch);
    QSignalSpy bypass(m_manager.get(), &CorrectDataHelperManger::sig_HDMIByPassStatus);
    // No pictures: the send ends with its uploads, not by the wait's limit (here none).
    QVERIFY(m_manager->batchSendCorrectDataFile());
    const auto calls = SimWall::instance().callLog().calls(SimOp::UpgradeFile);
    QCOMPARE(calls.size(), 3);
    // The data went out: the card is asked to switch its correction (and bypass) on, once.
    QCOMPARE(correction.size(), 1);
    QCOMPARE(correction.first().first().toBool(), true);
    QCOMPARE(bypass.size(), 1);
    // Key order of the blocks: (0, 0), (64, 0), (64, 32); the block without data is left out.
    const QList<quint16> order{1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        CorrectDataHelper *helper = m_manager->helperByKey(order.at(k));
        QCOMPARE(calls.at(k).args.at(0).toInt(), 0xF02B);
        QCOMPARE(calls.at(k).args.at(2).toInt(), helper->port());
        QCOMPARE(calls.at(k).args.at(3).toInt(), helper->moduleIndex());
        const QByteArray sent = liveCalibration(quint8(helper->port()), quint16(helper->moduleIndex()));
        QVERIFY(sent.startsWith("VKCorrectData"));
        QCOMPARE(unstamped(sent), unstamped(convertForSend(helper).second));
    }
    QVERIFY(liveCalibration(1, 0).isEmpty());
    QTRY_VERIFY(!m_manager->sendDialog());
}

void tst_CorrectManagerSend::dcUploadsReachTheSendsCard()
{
    // Two cards of one wiring: the other one is made the card in use during the first upload (the
    // main window stays usable while the send waits). Every block still goes to the card the send
    // started on.
    QVERIFY(buildWall(2, 2));
    QVERIFY(loadBlocks({1, 2, 3, 4}));
    setCurrentCorrectType(CorrectType_DC_Lum);
    CorrectDataHelper::setSendWaitLimit(0);
    SimWall::instance().holdUpgrades(true);
    bool switched = false;
    helperkit::whenReady(m_manager.get(), [] { return !DAPI::IsUpgradeFinished(); }, [&] {
        switched = TestWall::use(TestWall::uuidOf(2));
        SimWall::instance().holdUpgrades(false);
    });
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QVERIFY(switched);
    for (quint16 n : {1, 2, 3, 4}) {
        CorrectDataHelper *helper = m_manager->helperByKey(n);
        const quint8 port = quint8(helper->port());
        const quint16 card = quint16(helper->moduleIndex());
        QCOMPARE(unstamped(liveCalibration(port, card, 1)), unstamped(convertForSend(helper).second));
        QVERIFY(liveCalibration(port, card, 2).isEmpty());
    }
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(2));
}

void tst_CorrectManagerSend::dcStopsAtFailedUpload_data()
{
    QTest::addColumn<bool>("timedOut");
    QTest::newRow("upload refused") << false;
    // The card takes nothing after the send gave it up: the upload is stopped, and the next one
    // is not refused as busy.
    QTest::newRow("upload timed out") << true;
}

void tst_CorrectManagerSend::dcStopsAtFailedUpload()
{
    QFETCH(bool, timedOut);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}));
    setCurrentCorrectType(CorrectType_DC_Chroma);
    CorrectDataHelper::setSendWaitLimit(0);
    QSignalSpy correction(m_manager.get(), &CorrectDataHelperManger::sig_SCCorrectionSwitch);
    QSignalSpy bypass(m_manager.get(), &CorrectDataHelperManger::sig_HDMIByPassStatus);
    if (timedOut)
        SimWall::instance().holdUpgrades(true);
    else
        SimWall::instance().faults().failNext(SimOp::UpgradeFile, SimFault::Fail, 1);
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    SimWall::instance().holdUpgrades(false);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QTRY_VERIFY(DAPI::IsUpgradeFinished());
    CorrectDataHelper *first = m_manager->helperByKey(1);
    QVERIFY(liveCalibration(quint8(first->port()), quint16(first->moduleIndex())).isEmpty());
    // The card took nothing: its correction and bypass switches stay as they were.
    QVERIFY(correction.isEmpty());
    QVERIFY(bypass.isEmpty());
    QTRY_VERIFY(!m_manager->sendDialog());
    QVERIFY(m_manager->batchSendCorrectDataFile());
    QCOMPARE(correction.size(), 1);
}

void tst_CorrectManagerSend::bypassSendsPickedBlocks()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}));
    setCurrentCorrectType(CorrectType_4P);
    QSignalSpy correction(m_manager.get(), &CorrectDataHelperManger::sig_SCCorrectionSwitch);
    QSignalSpy finished(m_manager.get(), &CorrectDataHelperManger::showImageFinished);
    m_manager->gapLinesToBlocks({QLineF(10, 40, 50, 40), QLineF(100, 0, 100, 20)});
    QCOMPARE(m_manager->sendList(), (QList<CorrectDataHelper *>{m_manager->helperByKey(2), m_manager->helperByKey(3)}));
    QVERIFY(m_manager->sendCorrectDataInBypass());
    QCOMPARE(finished.size(), 1);
    QVERIFY(correction.isEmpty());
    QVERIFY(m_manager->sendList().isEmpty());
    // Only the picked blocks were converted.
    QCOMPARE(m_manager->helperByKey(2)->converter()->typeCode(), int(CorrectType_4P));
    QCOMPARE(m_manager->helperByKey(3)->converter()->typeCode(), int(CorrectType_4P));
    QCOMPARE(m_manager->helperByKey(1)->converter()->typeCode(), int(CorrectType_8P));
    QCOMPARE(m_manager->helperByKey(4)->converter()->typeCode(), int(CorrectType_8P));
    // The bypass write with the card's detection paused around it.
    const auto calls = SimWall::instance().callLog().entries();
    QCOMPARE(opsOf(calls), (QList<SimOp>{SimOp::StopCurrentUsingItemDetectServer, SimOp::WriteHDMIByPassStatus,
                                         SimOp::StartCurrentUsingItemDetectServer}));
    QCOMPARE(calls.at(1).args.at(0).toInt(), 1);

    // Nothing picked: every block goes.
    setCurrentCorrectType(CorrectType_6P);
    QVERIFY(m_manager->sendCorrectDataInBypass());
    for (quint16 n : {1, 2, 3, 4})
        QCOMPARE(m_manager->helperByKey(n)->converter()->typeCode(), int(CorrectType_6P));
    QVERIFY(m_manager->sendList().isEmpty());
}

void tst_CorrectManagerSend::bypassRetries_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("writes");
    QTest::newRow("second write opens") << 1 << 2;
    QTest::newRow("never opens: sent all the same") << 5 << 5;
}

void tst_CorrectManagerSend::bypassRetries()
{
    QFETCH(int, failures);
    QFETCH(int, writes);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1}));
    SimWall::instance().faults().failNext(SimOp::WriteHDMIByPassStatus, SimFault::Fail, failures);
    QSignalSpy finished(m_manager.get(), &CorrectDataHelperManger::showImageFinished);
    QVERIFY(m_manager->sendCorrectDataInBypass());
    QCOMPARE(finished.size(), 1);
    auto &log = SimWall::instance().callLog();
    QCOMPARE(log.count(SimOp::WriteHDMIByPassStatus), writes);
    QCOMPARE(log.count(SimOp::StopCurrentUsingItemDetectServer), writes);
    QCOMPARE(log.count(SimOp::StartCurrentUsingItemDetectServer), writes);
}

void tst_CorrectManagerSend::bypassWithoutData_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("failure");
    const QString empty = QStringLiteral("The correction data is empty. Please import and try again.");
    QTest::newRow("no blocks") << "no blocks" << empty;
    QTest::newRow("blocks without data, one picked") << "none loaded" << empty;
    // Data on another cabinet than the one picked: nothing of the picked one goes out.
    QTest::newRow("data on another cabinet than the one picked") << "block 3 loaded" << empty;
    QTest::newRow("blocks of card 1, card 2 in use") << "card 2 in use" << CorrectDataHelperManger::otherCardRefusal();
    QTest::newRow("another send running") << "send running" << TestScreenHelper::SendTurn::refusal();
}

// A refused send of the gap page writes the bypass to no card.
void tst_CorrectManagerSend::bypassWithoutData()
{
    QFETCH(QString, setup);
    QFETCH(QString, failure);
    CorrectDataHelperManger empty;
    CorrectDataHelperManger *manager = setup == QLatin1String("no blocks") ? &empty : m_manager.get();
    QVERIFY(buildWall(2, 2));
    if (setup == QLatin1String("block 3 loaded"))
        QVERIFY(loadBlocks({3}));
    if (setup == QLatin1String("card 2 in use") || setup == QLatin1String("send running"))
        QVERIFY(loadBlocks({1, 2, 3, 4}));
    if (setup == QLatin1String("card 2 in use"))
        QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    manager->gapLinesToBlocks({QLineF(10, 0, 10, 20)});
    if (setup != QLatin1String("no blocks"))
        QCOMPARE(manager->sendList(), QList<CorrectDataHelper *>{manager->helperByKey(1)});
    SimWall::instance().callLog().clear();
    std::unique_ptr<TestScreenHelper::SendTurn> running;
    if (setup == QLatin1String("send running"))
        running = std::make_unique<TestScreenHelper::SendTurn>();

    QVERIFY(!manager->sendCorrectDataInBypass());
    QCOMPARE(manager->sendFailure(), failure);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDMIByPassStatus), 0);
    for (int card : {1, 2}) {
        QCOMPARE(SimWall::instance().read([card](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(card))->hdmiByPass;
        }), false);
    }
    QVERIFY(manager->sendList().isEmpty());
    QVERIFY(!manager->sendDialog());
}

void tst_CorrectManagerSend::seamBlocksGoWithNextBypass_data()
{
    QTest::addColumn<bool>("boards");
    // A cabinet seam applied and the send refused: the retry keeps the cabinet.
    QTest::newRow("send refused") << false;
    // A board seam sent, then boards of another size: the seam leaves the cabinet's data with its
    // boards, and the card still holds it.
    QTest::newRow("boards cut anew after the send") << true;
}

// The cabinets whose data changed since the gap page's last send that went out go with its next
// one, whichever cabinet is picked for it.
void tst_CorrectManagerSend::seamBlocksGoWithNextBypass()
{
    QFETCH(bool, boards);
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}));
    setCurrentCorrectType(CorrectType_4P);
    CorrectDataHelper *seamed = m_manager->helperByKey(1);
    const QByteArray plain = seamed->workingData();
    QRect top;
    QMap<QRectF, QByteArray> seams;
    if (boards) {
        const CorrectManger::BoardSeams board = m_manager->seamMapB().first();
        QCOMPARE(int(board.blockIndex), 1);
        top = board.lines.firstKey().toRect();
        m_manager->setGapBlockDataB(board.number, top, QByteArray(3, char(100)));
        m_manager->collectGapRectsB(seams);
        m_manager->mergeGapBlocksB(seams);
    } else {
        const QRect block = seamed->convertRect();
        top = QRect(block.left(), block.top(), block.width(), 1);
        m_manager->setGapBlockDataA(1, top, QByteArray(3, char(100)));
        m_manager->collectGapRectsA(seams);
        m_manager->mergeGapBlocksA(seams);
    }
    QVERIFY(seamed->workingData() != plain);
    m_manager->gapLinesToBlocks({QLineF(top.topLeft(), top.topRight())});
    if (boards) {
        QVERIFY(m_manager->sendCorrectDataInBypass());
        QCOMPARE(seamed->converter()->typeCode(), int(CorrectType_4P));
        m_manager->rebuildModuleData(32, 32);
        QCOMPARE(seamed->workingData(), plain);
    } else {
        const TestScreenHelper::SendTurn running;
        QVERIFY(!m_manager->sendCorrectDataInBypass());
    }
    setCurrentCorrectType(CorrectType_6P);
    CorrectDataHelper *picked = m_manager->helperByKey(2);
    m_manager->gapLinesToBlocks({QLineF(picked->convertRect().topLeft(), picked->convertRect().topRight())});
    QVERIFY(m_manager->sendCorrectDataInBypass());
    QCOMPARE(picked->converter()->typeCode(), int(CorrectType_6P));
    QCOMPARE(seamed->converter()->typeCode(), int(CorrectType_6P));
    QVERIFY(m_manager->helperByKey(3)->converter()->typeCode() != int(CorrectType_6P));
}

QTEST_MAIN(tst_CorrectManagerSend)
#include "tst_correctmanagersend.moc"
