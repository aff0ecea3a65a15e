/*
 * Starts upgrades through DAPI::UpgradeFile against a simulated wall and checks three things about
 * each: what the call answers, how the transfer ends, and what the simulated card holds
 * afterwards. A typical test starts an upgrade, follows its future with finish(), then reads the
 * card with field(). Where a test must act during the transfer, it holds upgrades on the wall
 * before starting one. The wall is reconnected before each test, but the library's upgrade state,
 * such as the last result, carries over from one test to the next.
 */
#include "ResultCode.h"
#include "TestWall.h"

#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>

using DeviceField = std::function<QString(const SimSenderCard &)>;
// Lets a function travel as a column of a test table, so that each row can bring its own way of
// reading the card. The macro has to stand at file scope.
Q_DECLARE_METATYPE(DeviceField)

// Upgrades run on the library's own thread, report progress through their future and leave the
// new version (or the correction data) in the card.
class tst_Upgrade : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared. This one has to stay first, because
    // an upgrade in a test before it would leave a result behind.
    void beforeAnyUpgrade();
    void init();
    void cleanup();
    void runsBesideTheCaller();
    void overloadsReachTheirCards_data();
    void overloadsReachTheirCards();
    void correctionDataTransfer();
    void refusals_data();
    void refusals();
    void cancel();
    void transferFailures_data();
    void transferFailures();
    void cardGoneMidway();
    void synchronousUpgradeWaits();
    void exitCancelsTheUpgrade();

private:
    // Watches the running upgrade and waits for its end; returns its result.
    static quint16 finish(QFutureWatcher<quint16> &watcher);
    // The card is looked up and read inside the callback and only the resulting string comes out,
    // so no pointer into the model is used after read() returns.
    static QString field(const DeviceField &read)
    {
        return SimWall::instance().read([&](const SimWallModel &model) { return read(*model.card(TestWall::uuidOf(1))); });
    }
    QString writeFile(const QByteArray &content);

    QTemporaryDir m_dir;
};

// Call it only after UpgradeFile has started an upgrade, since UpgradeFuture is asked for here and
// would otherwise give the future of an earlier one. The spy is connected before setFuture so that
// a quick end is not missed, and its wait runs the event loop through which the watcher gets its
// news. If 10 seconds pass without an end, the answer is 0 in place of the upgrade's result.
quint16 tst_Upgrade::finish(QFutureWatcher<quint16> &watcher)
{
    QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
    watcher.setFuture(DAPI::UpgradeFuture());
    if (!watcher.isFinished() && !finished.wait(10000))
        return 0;
    return watcher.result();
}

// Each call overwrites the same file, so a test can rely on one image at a time. The file is
// closed on return, which puts the content on disk before the caller passes the path on. An empty
// path means that opening or writing failed.
QString tst_Upgrade::writeFile(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("firmware.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

void tst_Upgrade::beforeAnyUpgrade()
{
    QCOMPARE(DAPI::UpgradeResult(), ResultCode::kNoUpgradeResult);
    QVERIFY(!DAPI::IsUpgradeStarted());
    QVERIFY(!DAPI::IsUpgrading());
    // Finished here means that nothing is running: it holds although no upgrade was ever started.
    // Likewise, the future is both finished and cancelled, as a default-constructed QFuture is.
    QVERIFY(DAPI::IsUpgradeFinished());
    QVERIFY(!DAPI::CancelUpgrade());
    const QFuture<quint16> future = DAPI::UpgradeFuture();
    QVERIFY(future.isFinished());
    QVERIFY(future.isCanceled());
}

void tst_Upgrade::init()
{
    QVERIFY(TestWall::loadAndConnect());
}

// Runs after failed tests too, which return at the failing check and may leave the hold on. The
// hold must be lifted first, or a held transfer would keep the wait below from ending; and without
// the wait the next test's start could be answered with ER_Busy.
void tst_Upgrade::cleanup()
{
    SimWall::instance().holdUpgrades(false);
    QTRY_VERIFY(!DAPI::IsUpgrading());
}

void tst_Upgrade::runsBesideTheCaller()
{
    // Held before the start, so the checks of the running state below cannot race with the end of
    // the transfer.
    SimWall::instance().holdUpgrades(true);
    // The simulated card takes its new version from the VER: line: this image makes it F9.9, as
    // the checks at the end of the test expect.
    const QByteArray firmware = "VER:F9.9\nfirmware image";
    // Returns at once although the transfer cannot start: it runs on another thread.
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderFpga, firmware, false, 2000), DAPI::ER_Success);
    QVERIFY(DAPI::IsUpgrading());
    QVERIFY(DAPI::IsUpgradeStarted());
    QVERIFY(!DAPI::IsUpgradeFinished());
    QVERIFY(DAPI::IsUpgradeFile());
    QCOMPARE(DAPI::UpgradingFileType(), DAPI::kUpgradeSenderFpga);
    QCOMPARE(DAPI::UpgradeResult(), ResultCode::kNoUpgradeResult);
    // Refused while it runs.
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, firmware, false, 2000), DAPI::ER_Busy);

    QFutureWatcher<quint16> watcher;
    QList<int> values;
    // Connected while the transfer is still held and before finish() sets the future, so no
    // progress value is missed. Qt may merge reports that follow each other quickly; that is why
    // the test asks for a rising list ending in 100 and not for an exact one.
    connect(&watcher, &QFutureWatcher<quint16>::progressValueChanged, this, [&values](int value) { values.append(value); });
    SimWall::instance().holdUpgrades(false);
    QCOMPARE(finish(watcher), DAPI::kUpgradeSucceeded);
    QVERIFY(!values.isEmpty());
    QCOMPARE(values.last(), 100);
    QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
    QCOMPARE(watcher.progressText(), QStringLiteral("Upgrade succeeded"));
    QCOMPARE(DAPI::UpgradeResult(), DAPI::kUpgradeSucceeded);
    QVERIFY(DAPI::IsUpgradeSend());
    QVERIFY(DAPI::IsUpgradeFinished());

    QCOMPARE(field([](const SimSenderCard &card) { return card.fpgaVersion; }), QStringLiteral("F9.9"));
    // Nine bytes are read: the four characters of the version and five zeros of padding. The
    // explicit length is needed because a QByteArray made from the bare literal would end at the
    // first zero.
    QCOMPARE(DAPI::ReadSCFPGARegister(2, 9, true, 2000), QByteArray("F9.9\0\0\0\0\0", 9));
    // The log has separate entries for the two stages: UpgradeFile holds the answer to the call,
    // UpgradeTransfer the code with which the transfer ended.
    const SimCall transfer = SimWall::instance().callLog().calls(SimOp::UpgradeTransfer).last();
    QCOMPARE(transfer.result, int(DAPI::kUpgradeSucceeded));
}

// A port of -1 selects the overloads without an address. Each row names one version that must
// become that of the image and one that must not, so an upgrade reaching too many cards fails as
// well as one reaching too few.
void tst_Upgrade::overloadsReachTheirCards_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("card");
    QTest::addColumn<DeviceField>("changed");
    QTest::addColumn<DeviceField>("unchanged");
    // The returned function runs later, in the test itself, when the locals here are gone; port,
    // card and mcu are therefore captured by value.
    const auto rc = [](int port, int card, bool mcu) {
        return DeviceField([=](const SimSenderCard &sender) {
            const SimReceivingCard &target = sender.ports.at(port).cards.at(card);
            return mcu ? target.mcuVersion : target.fpgaVersion;
        });
    };
    // For rows with nothing to compare: "-" can never equal the new version, so the check for an
    // unchanged field passes.
    const DeviceField nothing = [](const SimSenderCard &) { return QStringLiteral("-"); };
    QTest::newRow("sender MCU, bytes") << int(DAPI::kUpgradeSenderMcu) << false << -1 << -1
                                       << DeviceField([](const SimSenderCard &c) { return c.mcuAppVersion; }) << nothing;
    QTest::newRow("HDMI, file") << int(DAPI::kUpgradeHdmi) << true << -1 << -1
                                << DeviceField([](const SimSenderCard &c) { return c.hdmiVersion; }) << nothing;
    QTest::newRow("receiving MCU, bytes, one card") << int(DAPI::kUpgradeReceiverMcu) << false << 0 << 1 << rc(0, 1, true)
                                                    << rc(0, 0, true);
    // The far card, port 1 card 1, shows that all ports are reached. The unchanged field is the
    // MCU version of a card that does get the FPGA image, so it also shows that the two versions
    // are kept apart.
    QTest::newRow("receiving FPGA, file, every card") << int(DAPI::kUpgradeReceiverFpga) << true << -1 << -1
                                                      << rc(1, 1, false) << rc(0, 0, true);
    // Card 255 with a port stands for the cards of that port: card 0 of port 1 changes while card
    // 0 of port 0 keeps its version.
    QTest::newRow("receiving FPGA, file, port 1") << int(DAPI::kUpgradeReceiverFpga) << true << 1 << 255 << rc(1, 0, false)
                                                  << rc(0, 0, false);
}

void tst_Upgrade::overloadsReachTheirCards()
{
    QFETCH(int, type);
    QFETCH(bool, fromFile);
    QFETCH(int, port);
    QFETCH(int, card);
    QFETCH(DeviceField, changed);
    QFETCH(DeviceField, unchanged);
    const QByteArray image = "VER:N7\nimage";
    const QString path = writeFile(image);
    // The port alone decides which overload is called; rows without a port carry -1 for the card
    // too, and it is not passed on.
    const bool addressed = port >= 0;
    DAPI::EResult result = DAPI::ER_Failed;
    if (fromFile && addressed)
        result = DAPI::UpgradeFile(quint16(type), path, quint8(port), quint16(card), false, 2000);
    else if (fromFile)
        result = DAPI::UpgradeFile(quint16(type), path, false, 2000);
    else if (addressed)
        result = DAPI::UpgradeFile(quint16(type), image, quint8(port), quint16(card), false, 2000);
    else
        result = DAPI::UpgradeFile(quint16(type), image, false, 2000);
    QCOMPARE(result, DAPI::ER_Success);
    // Without an address the indexes read 255 and 0xFFFF. No hold is set in this test, so the
    // transfer may already be over at this point, and the indexes have to stay readable after it.
    QCOMPARE(DAPI::UpgradingPortIndex(), quint8(addressed ? port : 255));
    QCOMPARE(DAPI::UpgradingModuleIndex(), quint16(addressed ? card : 0xFFFF));
    QFutureWatcher<quint16> watcher;
    QCOMPARE(finish(watcher), DAPI::kUpgradeSucceeded);
    QCOMPARE(field(changed), QStringLiteral("N7"));
    QVERIFY(field(unchanged) != QStringLiteral("N7"));
    // The logged argument is the path for the file overloads and the bytes for the others, which
    // confirms that the call arrived in the form the row asked for.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::UpgradeFile).last().args.at(1),
             fromFile ? QVariant(path) : QVariant(image));
}

void tst_Upgrade::correctionDataTransfer()
{
    const QByteArray coefficients(4096, '\x5a');
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeCorrectData, coefficients, 0x01, 0, false, 2000), DAPI::ER_Success);
    // Correction data goes through the same call as firmware, yet must not be reported as an
    // upgrade file.
    QVERIFY(!DAPI::IsUpgradeFile());
    QFutureWatcher<quint16> watcher;
    QCOMPARE(finish(watcher), DAPI::kUpgradeSucceeded);
    QCOMPARE(watcher.progressValue(), 100);
    const auto live = [](int port, int card) {
        return SimWall::instance().read(
            [=](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->ports.at(port).cards.at(card).calibration.live; });
    };
    // Only the addressed card, port 1 card 0, may receive the coefficients. Its neighbour on the
    // same port and the first card of the other port are checked to be empty.
    QCOMPARE(live(1, 0), coefficients);
    QVERIFY(live(1, 1).isEmpty());
    QVERIFY(live(0, 0).isEmpty());
    // Saved like coefficients sent any other way.
    QCOMPARE(DAPI::WriteCalibrationDataSave(1, 0, true, 10000), DAPI::ER_Success);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) {
        return model.card(TestWall::uuidOf(1))->ports.at(1).cards.at(0).calibration.saved;
    }),
             coefficients);
}

using Setup = std::function<void()>;
Q_DECLARE_METATYPE(Setup)

void tst_Upgrade::refusals_data()
{
    // Setups may damage the wall or drop the connection, since init() loads and connects it again
    // before every row. The injected row uses a code of its own, 0xE000, to show that it reaches
    // the caller unchanged.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("result");
    const Setup none = [] {};
    const QByteArray image = "image";
    QTest::newRow("empty data") << int(DAPI::kUpgradeSenderMcu) << QByteArray() << none << int(DAPI::ER_FileError);
    QTest::newRow("unknown type") << 0xF0FF << image << none << int(DAPI::ER_InvalidParam);
    QTest::newRow("Android on a card without it") << int(DAPI::kUpgradeAndroid) << image << none << int(DAPI::ER_NotSupported);
    QTest::newRow("distribute box of a classic card") << int(DAPI::kUpgradeDistributeCard) << image << none
                                                      << int(DAPI::ER_NotSupported);
    QTest::newRow("HDMI without a chip")
        << int(DAPI::kUpgradeHdmi) << image
        << Setup([] {
               SimWall::instance().write([](SimWallModel &model) {
                   model.card(TestWall::uuidOf(1))->hdmiChipType = DAPI::UI::EHDMIChipType_None;
               });
           })
        << int(DAPI::ER_NotSupported);
    // The timeout comes from the call itself, although it was asked not to wait for the transfer:
    // a card that is silent from the beginning is noticed at the start.
    QTest::newRow("silent card")
        << int(DAPI::kUpgradeSenderMcu) << image
        << Setup([] { SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; }); })
        << int(DAPI::ER_Timeout);
    QTest::newRow("no card in use") << int(DAPI::kUpgradeSenderMcu) << image
                                    << Setup([] { DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)); })
                                    << int(DAPI::ER_NoDevice);
    QTest::newRow("injected") << int(DAPI::kUpgradeSenderMcu) << image
                              << Setup([] { SimWall::instance().faults().failNextWith(SimOp::UpgradeFile, 0xE000); }) << 0xE000;
}

void tst_Upgrade::refusals()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(Setup, setup);
    QFETCH(int, result);
    // Earlier tests may have left any result here, so it is compared with itself: a refused call
    // must not touch the result of the last upgrade that ran.
    const quint16 previous = DAPI::UpgradeResult();
    setup();
    QCOMPARE(int(DAPI::UpgradeFile(quint16(type), data, false, 2000)), result);
    QVERIFY(!DAPI::IsUpgrading());
    QCOMPARE(DAPI::UpgradeResult(), previous);
    // Refused calls are logged too, with the same code the caller received.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::UpgradeFile).last().result, result);
}

void tst_Upgrade::cancel()
{
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, m_dir.filePath(QStringLiteral("absent.bin")), false, 2000),
             DAPI::ER_FileError);
    // Without the hold the small image could be through before CancelUpgrade is called. The hold
    // is not lifted in this test, so cancelling has to end a transfer that is still held;
    // cleanup() lifts it afterwards.
    SimWall::instance().holdUpgrades(true);
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, writeFile("VER:X1\n"), false, 2000), DAPI::ER_Success);
    QVERIFY(DAPI::CancelUpgrade());
    QFutureWatcher<quint16> watcher;
    QCOMPARE(finish(watcher), DAPI::kUpgradeCanceled);
    QVERIFY(watcher.progressValue() < 100);
    QCOMPARE(watcher.progressText(), QStringLiteral("Upgrade canceled"));
    QCOMPARE(DAPI::UpgradeResult(), DAPI::kUpgradeCanceled);
    QVERIFY(field([](const SimSenderCard &card) { return card.mcuAppVersion; }) != QStringLiteral("X1"));
    // The upgrade has already ended, so there is nothing left to cancel.
    QVERIFY(!DAPI::CancelUpgrade());
}

void tst_Upgrade::transferFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("card stops answering") << int(SimFault::Timeout) << int(DAPI::kUpgradeNoAnswer) << "No answer from the card";
    QTest::newRow("card refuses") << int(SimFault::Fail) << int(DAPI::kUpgradeFailed) << "Upgrade failed";
    // A code the library has no special text for comes through the future as it is, here 0xF0AB,
    // with the general failure text.
    QTest::newRow("code of the test") << int(SimFault::Result) << 0xF0AB << "Upgrade failed";
}

void tst_Upgrade::transferFailures()
{
    QFETCH(int, fault);
    QFETCH(int, result);
    QFETCH(QString, text);
    // SimFault::Result needs a code to return, which only failNextWith takes; the other faults
    // imply their own outcome.
    if (SimFault(fault) == SimFault::Result)
        SimWall::instance().faults().failNextWith(SimOp::UpgradeTransfer, quint16(result));
    else
        SimWall::instance().faults().failNext(SimOp::UpgradeTransfer, SimFault(fault));
    // The fault is set on the transfer and not on the start, so the call still succeeds and the
    // failure shows only in the future.
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeReceiverFpga, QByteArray("VER:Z1\n"), false, 2000), DAPI::ER_Success);
    QFutureWatcher<quint16> watcher;
    QCOMPARE(int(finish(watcher)), result);
    QVERIFY(watcher.progressValue() < 100);
    QCOMPARE(watcher.progressText(), text);
    QVERIFY(field([](const SimSenderCard &card) { return card.ports.at(0).cards.at(0).fpgaVersion; }) != QStringLiteral("Z1"));
}

void tst_Upgrade::cardGoneMidway()
{
    // The order is the point of this test. The card must answer when the upgrade starts, or the
    // call would time out as in the silent card row of the refusals; it falls silent while the
    // transfer is held and is missed once the hold is lifted.
    SimWall::instance().holdUpgrades(true);
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, QByteArray("VER:G1\n"), false, 2000), DAPI::ER_Success);
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; });
    SimWall::instance().holdUpgrades(false);
    QFutureWatcher<quint16> watcher;
    QCOMPARE(finish(watcher), DAPI::kUpgradeNoAnswer);
}

void tst_Upgrade::synchronousUpgradeWaits()
{
    // With true as the third argument the call returns after the transfer, so the new version can
    // be read without finish().
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, QByteArray("VER:S2\n"), true, 30000), DAPI::ER_Success);
    QVERIFY(!DAPI::IsUpgrading());
    QCOMPARE(field([](const SimSenderCard &card) { return card.mcuAppVersion; }), QStringLiteral("S2"));
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer, SimFault::Fail);
    // A waiting caller gets the general ER_Failed; the transfer's own code is kept in
    // UpgradeResult.
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, QByteArray("VER:S3\n"), true, 30000), DAPI::ER_Failed);
    QCOMPARE(DAPI::UpgradeResult(), DAPI::kUpgradeFailed);
}

// Declared last, so no other test follows the request to exit. ReadyExit answers while the upgrade
// may still be winding down, so CanExit is polled until it turns 1. The hold stays on, which means
// that the upgrade can end only by being cancelled.
void tst_Upgrade::exitCancelsTheUpgrade()
{
    SimWall::instance().holdUpgrades(true);
    QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, QByteArray("VER:E1\n"), false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadyExit(), DAPI::ER_Success);
    QTRY_COMPARE(DAPI::CanExit(), quint16(1));
    QCOMPARE(DAPI::UpgradeResult(), DAPI::kUpgradeCanceled);
}

QTEST_GUILESS_MAIN(tst_Upgrade)
#include "tst_upgrade.moc"
