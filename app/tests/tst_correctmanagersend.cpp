#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"

#include "ManagerTestKit.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;
using namespace managerkit;
using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr int kForever = 60 * 60 * 1000;

QByteArray liveCalibration(quint8 port, quint16 card)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *sender = model.card(TestWall::uuidOf(1));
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
    void allTypeLayerByLayer();
    void dcUploadsBlocksWithData();
    void dcStopsAtFailedUpload();
    void bypassSendsPickedBlocks();
    void bypassRetries_data();
    void bypassRetries();
    void bypassWithoutData();

private:
    bool buildWall(int cardClass = 2);
    bool loadBlocks(QList<quint16> numbers, int layers = 1);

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

bool tst_CorrectManagerSend::buildWall(int cardClass)
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16), cardClass);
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
    // No blocks at all, then blocks without data: the switches are asked for all the same.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, cardClass)}), 1));
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QVERIFY(buildWall(cardClass));
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QCOMPARE(correction.size(), 2);
    QCOMPARE(correction.first().first().toBool(), true);
    QCOMPARE(bypass.size(), 2 * bypassSignals);
    QVERIFY(!m_manager->sendDialog());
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

void tst_CorrectManagerSend::allTypeLayerByLayer()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}, 3));
    setCurrentCorrectType(CorrectType_ALL);
    QList<int> layers;
    connect(m_manager.get(), &CorrectDataHelperManger::showImageFinished, this, [&] {
        layers.append(m_manager->helperByKey(4)->currentLayer());
        QCOMPARE(int(m_manager->helperByKey(1)->pixelData()->m_curSegmentIndex), layers.last());
    });
    QVERIFY(m_manager->batchSendCorrectDataFile());
    // One pass per layer, each with its own dialog that finished once.
    QCOMPARE(layers, (QList<int>{0, 1, 2}));
    QCOMPARE(m_manager->currentLayer(), quint8(0));
    QCOMPARE(m_manager->layerCount(), quint8(3));
}

void tst_CorrectManagerSend::dcUploadsBlocksWithData()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 3, 4}));
    setCurrentCorrectType(CorrectType_DC_Lum);
    // No pictures: the wait ends by its limit.
    CorrectDataHelper::setSendWaitLimit(0);
    QVERIFY(m_manager->batchSendCorrectDataFile());
    const auto calls = SimWall::instance().callLog().calls(SimOp::UpgradeFile);
    QCOMPARE(calls.size(), 3);
    // Key order of the blocks: (0, 0), (64, 0), (64, 32); the block without data is left out.
    const QList<quint16> order{1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        CorrectDataHelper *helper = m_manager->helperByKey(order.at(k));
        QCOMPARE(calls.at(k).args.at(0).toInt(), 0xF02B);
        QCOMPARE(calls.at(k).args.at(2).toInt(), helper->port());
        QCOMPARE(calls.at(k).args.at(3).toInt(), helper->moduleIndex());
        const QByteArray sent = liveCalibration(quint8(helper->port()), quint16(helper->moduleIndex()));
        QVERIFY(sent.startsWith("VKCorrectData"));
        QCOMPARE(sent, convertForSend(helper).second);
    }
    QVERIFY(liveCalibration(1, 0).isEmpty());
    QTRY_VERIFY(!m_manager->sendDialog());
}

void tst_CorrectManagerSend::dcStopsAtFailedUpload()
{
    QVERIFY(buildWall());
    QVERIFY(loadBlocks({1, 2, 3, 4}));
    setCurrentCorrectType(CorrectType_DC_Chroma);
    CorrectDataHelper::setSendWaitLimit(0);
    SimWall::instance().faults().failNext(SimOp::UpgradeFile, SimFault::Fail, 1);
    QVERIFY(!m_manager->batchSendCorrectDataFile());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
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

void tst_CorrectManagerSend::bypassWithoutData()
{
    QVERIFY(buildWall());
    m_manager->gapLinesToBlocks({QLineF(10, 0, 10, 20)});
    QVERIFY(!m_manager->sendCorrectDataInBypass());
    QVERIFY(m_manager->sendList().isEmpty());
    QVERIFY(!m_manager->sendDialog());
    CorrectDataHelperManger empty;
    QVERIFY(!empty.sendCorrectDataInBypass());
}

QTEST_MAIN(tst_CorrectManagerSend)
#include "tst_correctmanagersend.moc"
