/*
 * Tests chip version reads and bus upgrade progress through DAPI calls on a simulated wall. Before
 * every test the wall is loaded again and cards 1 and 2 get different version texts, so an answer
 * shows which card it came from. The version rows bundle a read, its cached getter and a reply
 * decoder, which lets one test body serve five chips. The upgrade tests register a
 * ProgressObserver, start an upgrade, wait for its future through a watcher and then examine the
 * collected steps. Those steps arrive on another thread, so the observer guards its list with a
 * mutex.
 */
#include "ReplyReceiver.h"
#include "TestWall.h"
#include "VDLPackageInteCtrl.h"

#include <IService.h>
#include <MsgBody.h>
#include <UpgradeProgressEntity.h>

#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <functional>

// One version call: the read, the cached text, the reply kind a classic card posts and how the
// reply's text is read from its data.
struct VersionCall
{
    // Names the simulated operation, used both to inject a failure into it and to count its calls
    // in the log.
    SimOp op;
    // Reduces calls with different return types to one yes or no: four rows compare a result code,
    // while the FPGA row counts non-empty bytes as success.
    std::function<bool()> read;
    std::function<QString()> cached;
    VDLEnginePackage replyKind;
    // A decoder may return a descriptive text in place of the version when the reply belongs to
    // something else, so the comparison fails with a readable message.
    std::function<QString(const QByteArray &)> replyText;
};
// Test data columns travel through QVariant, so the struct has to be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(VersionCall)

namespace {

// Notes each upgrade-progress publication with the thread it arrived on.
class ProgressObserver : public IService
{
public:
    struct Step
    {
        // The topic and record are stored by value, so a step stays valid after the message it
        // came from is gone.
        std::string topic;
        UpgradeProgressEntity record;
        QThread *thread;
    };

    // The interface hands over an untyped pointer. The casts hold only for a MsgBody whose data is
    // an UpgradeProgressEntity, so this observer suits upgrade-progress messages and no other
    // payload.
    void update(void *variantData) override
    {
        const auto *message = static_cast<const MsgBody *>(variantData);
        QMutexLocker lock(&m_mutex);
        m_steps.append({message->name, *static_cast<UpgradeProgressEntity *>(message->data), QThread::currentThread()});
    }
    int serviceType() override { return 0; }
    void reset() override {}
    bool hasCallback(unsigned int) override { return false; }
    bool hasKey(std::string) override { return false; }

    // Returns a copy taken under the lock, so a test can walk the steps while further publications
    // are appended.
    QList<Step> steps() const
    {
        QMutexLocker lock(&m_mutex);
        return m_steps;
    }

private:
    // Mutable because steps() is const and still has to lock.
    mutable QMutex m_mutex;
    QList<Step> m_steps;
};

// Changes the simulated card directly, without a DAPI call, so the cached getters do not see it
// until the next read. An empty android text also marks the card as having no Android part. The
// card number must exist on the loaded wall, because the pointer found for it is used directly.
void setVersions(int card, const QString &mcuApp, const QString &mcuBoot, const QString &android, const QString &hdmi)
{
    SimWall::instance().write([&](SimWallModel &model) {
        SimSenderCard *sender = model.card(TestWall::uuidOf(card));
        sender->mcuAppVersion = mcuApp;
        sender->mcuBootVersion = mcuBoot;
        sender->android = !android.isEmpty();
        sender->androidVersion = android;
        sender->hdmiVersion = hdmi;
    });
}

} // namespace

// The chip version reads of the card in use, and the bus progress that the device library hands to
// the registered observer.
class tst_DapiVersions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void versions_data();
    void versions();
    void cardsWithoutTheChip();
    void busUpgradeProgress();
    void observerRemoval();
};

// Qt Test calls this before each test function and each data row, so a row that ends connected to
// card 2 does not affect the next one. The tests expect card 1 to be in use afterwards.
void tst_DapiVersions::init()
{
    QVERIFY(TestWall::loadAndConnect());
    setVersions(1, QStringLiteral("V2.1.0"), QStringLiteral("B1.0.3"), QStringLiteral("A9.0"), QStringLiteral("H1.2.0"));
    setVersions(2, QStringLiteral("V7.0"), QStringLiteral("B7.0"), QStringLiteral("A7.0"), QStringLiteral("H7.0"));
}

void tst_DapiVersions::versions_data()
{
    QTest::addColumn<VersionCall>("call");
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QString>("bus");
    // The row lambdas capture this helper by copy because they run after versions_data() has
    // returned.
    const auto ok = [](DAPI::EResult result) { return result == DAPI::ER_Success; };
    QTest::newRow("MCU application")
        << VersionCall{SimOp::ReadMCUAppVersion, [=] { return ok(DAPI::ReadMCUAppVersion(false, 2000)); },
                       &DAPI::GetMCUAppVersion, VDLPackageInteCtrl_ReadMCUAppVersion(),
                       [](const QByteArray &d) { return VDLPackageInteCtrl_ReadMCUAppVersion(d).getVersion(); }}
        << "V2.1.0" << "V7.0";
    QTest::newRow("MCU boot loader")
        << VersionCall{SimOp::ReadMCUBootVersion, [=] { return ok(DAPI::ReadMCUBootVersion(false, 2000)); },
                       &DAPI::GetMCUBootVersion, VDLPackageInteCtrl_ReadMCUBootVersion(),
                       [](const QByteArray &d) { return VDLPackageInteCtrl_ReadMCUBootVersion(d).getVersion(); }}
        << "B1.0.3" << "B7.0";
    QTest::newRow("Android")
        << VersionCall{SimOp::ReadAndroidVersion, [=] { return ok(DAPI::ReadAndroidVersion(false, 2000)); },
                       &DAPI::GetAndroidVersion, VDLPackageInteCtrl_ReadAndroidVersionNum(),
                       [](const QByteArray &d) { return VDLPackageInteCtrl_ReadAndroidVersionNum(d).getVersion(); }}
        << "A9.0" << "A7.0";
    // Both columns hold the same text because init() sets no FPGA version, so this row cannot tell
    // the two cards apart by text.
    QTest::newRow("FPGA, register 2")
        << VersionCall{SimOp::ReadSCFPGAVersion, [] { return !DAPI::ReadSCFPGAVersion(false, 2000).isEmpty(); },
                       &DAPI::GetSCFPGAVersion, VDLPackageInteCtrl_ReadSCFPGARegister(),
                       [](const QByteArray &d) {
                           // Register replies share one kind, so the address decides whether this
                           // is the version. The data is padded with zero bytes, which must go
                           // before the text can equal "F1.0".
                           const VDLPackageInteCtrl_ReadSCFPGARegister reply(d);
                           return reply.getAddress() == 2 ? QString::fromLatin1(reply.getReplyData()).remove(QChar(0))
                                                          : QStringLiteral("address %1").arg(reply.getAddress());
                       }}
        << "F1.0" << "F1.0";
    QTest::newRow("HDMI, passed through")
        << VersionCall{SimOp::ReadHDMIVersion, [=] { return ok(DAPI::ReadHDMIVersion(true, 2000)); },
                       &DAPI::GetHDMIVersion, VDLPackageInteCtrl_Penetrate(),
                       [](const QByteArray &d) {
                           // The pass-through package can carry different sub-commands, so the
                           // text counts as an HDMI version only under the matching one. Otherwise
                           // the sub-command is shown in hexadecimal.
                           const VDLPackageInteCtrl_Penetrate reply(d);
                           return reply.getSubCommand() == VDLPackageInteCtrl::kSubCommandHdmiVersion
                                      ? QString::fromUtf8(reply.getReplyData())
                                      : QStringLiteral("sub-command %1").arg(reply.getSubCommand(), 0, 16);
                       }}
        << "H1.2.0" << "H7.0";
}

void tst_DapiVersions::versions()
{
    QFETCH(VersionCall, call);
    QFETCH(QString, classic);
    QFETCH(QString, bus);
    // Created before the first read, so the receiver is in place when the reply is posted.
    ReplyReceiver replies(call.replyKind);

    // A classic card keeps the version and posts its reply after the call.
    QVERIFY(call.read());
    QCOMPARE(call.cached(), classic);
    QCOMPARE(replies.replies.size(), 0);
    // The count was still zero above because nothing had run the event loop since the call. This
    // macro processes events until the reply arrives or its time runs out.
    QTRY_COMPARE(replies.replies.size(), 1);
    QCOMPARE(call.replyText(replies.replies.first()), classic);

    // A failed read keeps the previous answer and posts nothing.
    SimWall::instance().faults().failNext(call.op, SimFault::Timeout);
    // The injected fault covers one call, so the read on the bus card further down succeeds again.
    QVERIFY(!call.read());
    QCOMPARE(call.cached(), classic);

    // A bus card only fills the cache.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(call.read());
    QCOMPARE(call.cached(), bus);
    // A wrongly posted reply would still be waiting in the queue here. Processing events delivers
    // it, so the count below would rise to 2 and expose it.
    QCoreApplication::processEvents();
    QCOMPARE(replies.replies.size(), 1);
    // The log holds the classic read, the failed read and the bus read, so a call that timed out
    // is counted too.
    QCOMPARE(SimWall::instance().callLog().count(call.op), 3);
}

void tst_DapiVersions::cardsWithoutTheChip()
{
    // The version texts set by init() stay on the simulated card and only the chip presence
    // changes. The empty answers below therefore come from the missing chip and not from an empty
    // text.
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(1));
        card->android = false;
        card->hdmiChipType = DAPI::UI::EHDMIChipType_None;
    });
    QCOMPARE(DAPI::ReadAndroidVersion(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetAndroidVersion(), QString());
    QCOMPARE(DAPI::ReadHDMIVersion(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDMIVersion(), QString());
    // An upgrade moves the version the next read brings back.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->writeRegisters(2, "F2.5"); });
    // The raw read returns nine bytes, four of text and five zero bytes of padding, while the
    // cached getter gives the text without the padding.
    QCOMPARE(DAPI::ReadSCFPGAVersion(true, 2000), QByteArray("F2.5").append(5, '\0'));
    QCOMPARE(DAPI::GetSCFPGAVersion(), QStringLiteral("F2.5"));
}

void tst_DapiVersions::busUpgradeProgress()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("VER:D2.0\n");
    file.close();
    ProgressObserver observer;
    DAPI::registerModuleObserver(0, static_cast<IService *>(&observer));

    // A classic card publishes nothing.
    QFutureWatcher<quint16> watcher;
    // Connected before setFuture() so that no finish is missed. One spy serves all the runs, as
    // each wait() needs a new signal and ignores earlier ones.
    QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
    QCOMPARE(DAPI::UpgradeFile(quint16(0xF012), path, false, 2000), DAPI::ER_Success);
    watcher.setFuture(DAPI::UpgradeFuture());
    QVERIFY(finished.wait(10000));
    QVERIFY(observer.steps().isEmpty());

    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::UpgradeFile(quint16(0xF030), path, 0xFF, 0xFFFF, false, 2000), DAPI::ER_Success);
    watcher.setFuture(DAPI::UpgradeFuture());
    QVERIFY(finished.wait(10000));
    const QList<ProgressObserver::Step> steps = observer.steps();
    // More than two steps means at least one publication lies between the first and the last.
    QVERIFY(steps.size() > 2);
    // The classic run left the list empty, so all of these steps belong to the bus upgrade.
    for (const ProgressObserver::Step &step : steps) {
        QCOMPARE(step.topic, std::string("v1/upgrade/upgradeProgress"));
        QCOMPARE(step.record.getProgramName(), std::string("FpgaDistributeCard"));
        QCOMPARE(step.record.getType(), EnumUpgradeType::FPGA_DISTRIBUTE_CARD);
        QVERIFY(step.thread != QThread::currentThread());
    }
    QCOMPARE(steps.first().record.getStatus(), EnumUpgradeStatus::UPGRADING);
    // Progress is a fraction of one and not a percentage: it starts at 0.01 and a successful run
    // ends at 1.0.
    QCOMPARE(steps.first().record.getProgress(), 0.01f);
    QCOMPARE(steps.last().record.getStatus(), EnumUpgradeStatus::SUCCESS);
    QCOMPARE(steps.last().record.getProgress(), 1.0f);

    // A failed transfer ends with FAIL and the library's text.
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer);
    // Starting the upgrade still succeeds, because the transfer fails later. The failure shows in
    // the published record.
    QCOMPARE(DAPI::UpgradeFile(quint16(0xF032), path, false, 2000), DAPI::ER_Success);
    watcher.setFuture(DAPI::UpgradeFuture());
    QVERIFY(finished.wait(10000));
    // The observer still holds the steps of the successful run, so only the last entry is certain
    // to describe this one.
    const UpgradeProgressEntity last = observer.steps().last().record;
    QCOMPARE(last.getProgramName(), std::string("AndroidFirmware"));
    QCOMPARE(last.getStatus(), EnumUpgradeStatus::FAIL);
    QCOMPARE(last.getErrorMsg(), std::string("Upgrade failed"));
    QVERIFY(last.getProgress() < 1.0f);
    // Removed before the local observer goes out of scope, so that id 0 no longer refers to it.
    DAPI::removeModuleObserver(0, static_cast<IService *>(&observer));
}

void tst_DapiVersions::observerRemoval()
{
    // Only this observer is registered. The other one is used to attempt a removal under the same
    // id, and the first upgrade then shows that the registration survived.
    ProgressObserver first;
    ProgressObserver other;
    DAPI::registerModuleObserver(0, static_cast<IService *>(&first));
    // Only the observer the id holds is removed.
    DAPI::removeModuleObserver(0, static_cast<IService *>(&other));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("hdmi.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("VER:H2.0\n");
    file.close();
    QFutureWatcher<quint16> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
    QCOMPARE(DAPI::UpgradeFile(quint16(0xF001), file.fileName(), false, 2000), DAPI::ER_Success);
    watcher.setFuture(DAPI::UpgradeFuture());
    QVERIFY(finished.wait(10000));
    QVERIFY(!first.steps().isEmpty());
    QCOMPARE(first.steps().last().record.getProgramName(), std::string("Hdmi"));

    DAPI::removeModuleObserver(0, static_cast<IService *>(&first));
    // Counted after the removal. The second upgrade repeats the first with the same file, so an
    // unchanged count can be put down to the missing registration.
    const int seen = first.steps().size();
    QCOMPARE(DAPI::UpgradeFile(quint16(0xF001), file.fileName(), false, 2000), DAPI::ER_Success);
    watcher.setFuture(DAPI::UpgradeFuture());
    QVERIFY(finished.wait(10000));
    QCOMPARE(first.steps().size(), seen);
}

QTEST_GUILESS_MAIN(tst_DapiVersions)
#include "tst_dapiversions.moc"
