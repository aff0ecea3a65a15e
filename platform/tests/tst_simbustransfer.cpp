// Upgrade packages sent to a simulated bus device chunk by chunk, the progress it publishes, and the
// registration of its programs with the PC's upgrade manager.
#include "SimBusTesting.h"

#include "ClientTesting.h"

#include "SimUpgrade.h"

#include <IUpgradeWorker.h>
#include <UpgradeProgressEntity.h>
#include <ZBusService.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <sstream>

using namespace SimBusTesting;

namespace {

constexpr long long kAdapterWaitMs = 1500;
// A collection request on a link made just now waits for the device's subscription.
constexpr long long kCollectWaitMs = 60000;
constexpr int kChunk = 4096;
const char *const kProgressTopic = "v1/upgrade/upgradeProgress";

QByteArray package(int size, const QByteArray &version = "F9.8.7")
{
    QByteArray data = "VER:" + version + "\n";
    while (data.size() < size)
        data.append(char(data.size() * 7));
    return data.left(size);
}

std::string md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

TransferPackageEntity chunk(const QByteArray &data, qint64 offset, const std::string &programName)
{
    const QByteArray part = data.mid(int(offset), kChunk);
    TransferPackageEntity entity;
    entity.setTotalMd5(md5(data));
    entity.setTotalSize(data.size());
    entity.setPackageOffset(offset);
    entity.setPackageMd5(md5(part));
    entity.setPackageSize(part.size());
    entity.setPackageData(std::vector<char>(part.begin(), part.end()));
    entity.setProgramName(programName);
    return entity;
}

// Sends the package through the control adapter as the ZBus test program does; the results in order.
QList<EnumTransferPackageResult> sendThroughAdapter(const QByteArray &data, const std::string &programName)
{
    QList<EnumTransferPackageResult> results;
    for (qint64 offset = 0; offset < data.size(); offset += kChunk) {
        EnumTransferPackageResult result = EnumTransferPackageResult::TRANSACT_ERROR;
        if (!ControlAdapter::getInstance().dataTransfer(result, chunk(data, offset, programName), true, kAdapterWaitMs))
            result = EnumTransferPackageResult::TRANSACT_ERROR;
        results << result;
    }
    return results;
}

QStringList filesIn(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files);
}

// The PC's upgrade manager as the programs reach it; it lives as long as the transport's workers.
class Registrations : public IUpgradeManager
{
public:
    static Registrations &instance()
    {
        static Registrations *registrations = new Registrations;
        return *registrations;
    }
    void registerWorker(UpgradeVersionEntity info) override
    {
        QMutexLocker lock(&m_mutex);
        m_taken.push_back(info);
    }
    int queryUpgradeNum() override { return 0; }
    std::string getAndroidId() override { return {}; }
    std::vector<UpgradeVersionEntity> taken() const
    {
        QMutexLocker lock(&m_mutex);
        return m_taken;
    }

private:
    mutable QMutex m_mutex;
    std::vector<UpgradeVersionEntity> m_taken;
};

} // namespace

class tst_SimBusTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void packageInChunks();
    void programsTakeTheirVersions_data();
    void programsTakeTheirVersions();
    void refusedChunks_data();
    void refusedChunks();
    void installedPackageAndWholeMd5();
    void chunkOrders_data();
    void chunkOrders();
    void abandonedPackageLeavesNoFile();
    void stopsWhileItTakesAChunk();
    void programsRegisterWithTheUpgradeManager();
    void registrationsCarryEightBitTypes();

private:
    QTemporaryDir m_folder;
    SimBusOptions options() const
    {
        SimBusOptions options;
        options.transferFolder = m_folder.path();
        options.transferLimit = 1 << 20;
        return options;
    }
};

void tst_SimBusTransfer::init()
{
    for (const QString &file : filesIn(m_folder))
        QFile::remove(m_folder.filePath(file));
}

// 10,000 bytes in 4,096-byte chunks through the control adapter: three SUCCESS, the program takes
// the package's version, and the progress goes out as the device sends it, read both by a
// python3-zmq subscriber (decoded by python3-msgpack) and by the bus library's own reader.
void tst_SimBusTransfer::packageInChunks()
{
    REQUIRE_PEER(peer::available());
    Device device(options());
    QVERIFY(device.start());
    ZbusPeer subscriber(QStringLiteral("bus-sub"), {QString::fromStdString(device.address()), QLatin1String(kProgressTopic)});
    START_PEER(subscriber);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    adapter.setRemoteIP(device.address());
    // Both subscribers, the python one and the bus library's node, are in place before anything is sent.
    const auto subscribers = [&device] {
        int count = 0;
        for (const SimBusLogEntry &entry : entriesAnswered(device.log(), QStringLiteral("subscribed")))
            count += entry.name == QLatin1String(kProgressTopic);
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(subscribers(), 2, 15000);
    RecordingService observer;
    observer.setReader([](void *data) {
        const auto *progress = static_cast<UpgradeProgressEntity *>(data);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(int(progress->getType()))
            .arg(int(progress->getStatus()))
            .arg(double(progress->getProgress()))
            .arg(QString::fromStdString(progress->getProgramName()));
    });
    adapter.registerModuleObserver(1, &observer);

    const QByteArray data = package(10000);
    QCOMPARE(sendThroughAdapter(data, "FpgaSendCard"),
             (QList<EnumTransferPackageResult>{EnumTransferPackageResult::SUCCESS, EnumTransferPackageResult::SUCCESS,
                                               EnumTransferPackageResult::SUCCESS}));
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->fpgaVersion; }),
             QStringLiteral("F9.8.7"));
    QCOMPARE(filesIn(m_folder), QStringList());

    QStringList progress;
    for (int i = 0; i < 3; ++i) {
        const auto event = subscriber.nextEvent(QStringLiteral("publication"));
        QVERIFY(event);
        const QList<QByteArray> frames = ZbusPeer::frames(*event);
        QCOMPARE(frames.value(0), QByteArray(kProgressTopic));
        progress << describe(frames.value(1));
    }
    QCOMPARE(progress, (QStringList{
                           "{errorMsg:str=\"\",programName:str=\"FpgaSendCard\",progress:f64=0.4096,status:i32=2,type:i32=2}",
                           "{errorMsg:str=\"\",programName:str=\"FpgaSendCard\",progress:f64=0.8192,status:i32=2,type:i32=2}",
                           "{errorMsg:str=\"\",programName:str=\"FpgaSendCard\",progress:f64=1.0,status:i32=0,type:i32=2}"}));
    QTRY_COMPARE_WITH_TIMEOUT(observer.values().size(), 3, 15000);
    QCOMPARE(observer.values().constLast(), QStringLiteral("2 0 1 FpgaSendCard"));
    adapter.removeModuleObserver(1, &observer);

    // The chunks went to the program's own prefix, and the log shows the package bytes by length.
    const QVector<SimBusLogEntry> chunks = entriesAnswered(device.log(), QStringLiteral("built-in"));
    QCOMPARE(chunks.size(), 3);
    QCOMPARE(chunks.first().name, QStringLiteral("FPGA_SEND_CARD::IUpgradeWorker::dataTransfer"));
    QCOMPARE(chunks.first().body.toObject().value(QLatin1String("pkg")).toObject().value(QLatin1String("packageData")),
             QJsonValue(QStringLiteral("<4096 bytes>")));
    std::string prefix;
    bool flag = false;
    QVERIFY(adapter.setCurServiceName(prefix, flag, true, kAdapterWaitMs));
}

void tst_SimBusTransfer::programsTakeTheirVersions_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("field");
    QTest::newRow("send card") << QStringLiteral("FpgaSendCard") << QStringLiteral("fpga");
    QTest::newRow("HDMI chip") << QStringLiteral("Hdmi") << QStringLiteral("hdmi");
    QTest::newRow("Android system") << QStringLiteral("AndroidFirmware") << QStringLiteral("android");
    QTest::newRow("distribute card") << QStringLiteral("FpgaDistributeCard") << QStringLiteral("distribute");
    QTest::newRow("receiving-card FPGA") << QStringLiteral("FpgaReceiveCard") << QStringLiteral("receiving fpga");
    QTest::newRow("receiving-card MCU") << QStringLiteral("McuRceiveCard") << QStringLiteral("receiving mcu");
}

// Each program takes the version as the wall's upgrade rule gives it; receiving-card programs on
// every receiving card. The version shows through the bus as well.
void tst_SimBusTransfer::programsTakeTheirVersions()
{
    QFETCH(QString, program);
    QFETCH(QString, field);
    Device device(options());
    QVERIFY(device.start());
    const QByteArray data = package(3000, "X7");
    IUpgradeWorkerProxy worker(device.endpoint());
    QCOMPARE(worker.dataTransfer(chunk(data, 0, program.toStdString())), EnumTransferPackageResult::SUCCESS);
    const QStringList versions = SimWall::instance().read([&field](const SimWallModel &model) {
        const SimSenderCard &card = *model.card(busCard());
        QStringList found;
        if (field.startsWith(QLatin1String("receiving"))) {
            for (const SimPort &port : card.ports) {
                for (const SimReceivingCard &receiving : port.cards)
                    found << (field.endsWith(QLatin1String("mcu")) ? receiving.mcuVersion : receiving.fpgaVersion);
            }
        } else {
            found << (field == QLatin1String("fpga")    ? card.fpgaVersion
                      : field == QLatin1String("hdmi")  ? card.hdmiVersion
                      : field == QLatin1String("android") ? card.androidVersion
                                                          : card.distributeVersion);
        }
        return found;
    });
    QVERIFY(versions.size() == 1 || versions.size() == 4);
    QCOMPARE(versions.filter(QStringLiteral("X7")).size(), versions.size());
    bool listed = false;
    for (const KeyMap &entry : ISystemServiceProxy(device.endpoint()).getVersionInfo())
        listed |= entry.getKey() == program.toStdString() && entry.getValue() == "X7";
    QVERIFY(listed);
}

using ChunkChange = std::function<void(TransferPackageEntity &, SimBusFaults &)>;
Q_DECLARE_METATYPE(ChunkChange)
Q_DECLARE_METATYPE(EnumTransferPackageResult)

void tst_SimBusTransfer::refusedChunks_data()
{
    QTest::addColumn<ChunkChange>("change");
    QTest::addColumn<EnumTransferPackageResult>("result");
    QTest::newRow("wrong chunk MD5") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setPackageMd5(md5("other")); })
                                     << EnumTransferPackageResult::VERIFICATION_FAILED;
    QTest::newRow("past totalSize") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setPackageOffset(8000); })
                                    << EnumTransferPackageResult::REJECT;
    QTest::newRow("negative offset") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setPackageOffset(-1); })
                                     << EnumTransferPackageResult::REJECT;
    QTest::newRow("size unlike the data") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setPackageSize(100); })
                                          << EnumTransferPackageResult::REJECT;
    QTest::newRow("over the size limit") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setTotalSize((1 << 20) + 1); })
                                         << EnumTransferPackageResult::PACKAGE_TOO_LARGE;
    QTest::newRow("no such program") << ChunkChange([](TransferPackageEntity &c, SimBusFaults &) { c.setProgramName("Player"); })
                                     << EnumTransferPackageResult::REJECT;
    QTest::newRow("scripted answer") << ChunkChange([](TransferPackageEntity &, SimBusFaults &f) {
        f.scriptTransfers({EnumTransferPackageResult::PACKAGE_TOO_LARGE});
    }) << EnumTransferPackageResult::PACKAGE_TOO_LARGE;
}

// A refused chunk changes nothing and leaves no file; the next package goes through.
void tst_SimBusTransfer::refusedChunks()
{
    QFETCH(ChunkChange, change);
    QFETCH(EnumTransferPackageResult, result);
    Device device(options());
    QVERIFY(device.start());
    const QByteArray data = package(10000);
    TransferPackageEntity refused = chunk(data, 4096, "FpgaSendCard");
    change(refused, device.faults());
    IUpgradeWorkerProxy worker(device.endpoint());
    QCOMPARE(worker.dataTransfer(refused), result);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->fpgaVersion; }),
             QStringLiteral("F1.0"));
    QCOMPARE(filesIn(m_folder), QStringList());
    const QByteArray small = package(100);
    QCOMPARE(worker.dataTransfer(chunk(small, 0, "FpgaSendCard")), EnumTransferPackageResult::SUCCESS);
}

// The package installed last is not taken again; a package whose whole MD5 does not match its
// announcement is refused at its last byte and changes nothing.
void tst_SimBusTransfer::installedPackageAndWholeMd5()
{
    Device device(options());
    QVERIFY(device.start());
    IUpgradeWorkerProxy worker(device.endpoint());
    const QByteArray data = package(5000, "H5");
    QCOMPARE(worker.dataTransfer(chunk(data, 0, "Hdmi")), EnumTransferPackageResult::SUCCESS);
    QCOMPARE(worker.dataTransfer(chunk(data, 4096, "Hdmi")), EnumTransferPackageResult::SUCCESS);
    QCOMPARE(worker.dataTransfer(chunk(data, 0, "Hdmi")), EnumTransferPackageResult::FILE_EXISTED);

    const QByteArray other = package(5000, "H6");
    TransferPackageEntity first = chunk(other, 0, "Hdmi");
    TransferPackageEntity last = chunk(other, 4096, "Hdmi");
    first.setTotalMd5(md5("not the package"));
    last.setTotalMd5(md5("not the package"));
    QCOMPARE(worker.dataTransfer(first), EnumTransferPackageResult::SUCCESS);
    QCOMPARE(worker.dataTransfer(last), EnumTransferPackageResult::VERIFICATION_FAILED);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->hdmiVersion; }),
             QStringLiteral("H5"));
    QCOMPARE(filesIn(m_folder), QStringList());
}

void tst_SimBusTransfer::chunkOrders_data()
{
    QTest::addColumn<QList<qint64>>("offsets");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("in order") << QList<qint64>{0, 4096, 8192} << false << false;
    QTest::newRow("in order, version line") << QList<qint64>{0, 4096, 8192} << true << false;
    QTest::newRow("last chunk first") << QList<qint64>{8192, 0, 4096} << false << false;
    QTest::newRow("first chunk again") << QList<qint64>{0, 4096, 0, 8192} << false << false;
    QTest::newRow("in order, damaged") << QList<qint64>{0, 4096, 8192} << false << true;
    QTest::newRow("out of order, damaged") << QList<qint64>{4096, 0, 8192} << true << true;
}

// In whatever order the chunks come, the whole package is checked at its last byte and the program
// takes the version the package carries, as the package read whole gives it; a package whose bytes
// differ from its announced MD5 is refused then.
void tst_SimBusTransfer::chunkOrders()
{
    QFETCH(QList<qint64>, offsets);
    QFETCH(bool, header);
    QFETCH(bool, damaged);
    Device device(options());
    QVERIFY(device.start());
    IUpgradeWorkerProxy worker(device.endpoint());
    // Without a version line the version comes from the SHA-1 of the whole package.
    const QByteArray data = header ? package(10000, "F3.3") : "X" + package(9999);
    const QString version = SimUpgrade::versionOf(data);
    QCOMPARE(version.startsWith(QLatin1Char('V')), !header);
    QList<EnumTransferPackageResult> results;
    for (const qint64 offset : offsets) {
        TransferPackageEntity part = chunk(data, offset, "FpgaSendCard");
        if (damaged)
            part.setTotalMd5(md5(data + "x"));
        results << worker.dataTransfer(part);
    }
    QList<EnumTransferPackageResult> expected;
    for (int i = 1; i < offsets.size(); ++i)
        expected << EnumTransferPackageResult::SUCCESS;
    expected << (damaged ? EnumTransferPackageResult::VERIFICATION_FAILED : EnumTransferPackageResult::SUCCESS);
    QCOMPARE(results, expected);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->fpgaVersion; }),
             damaged ? QStringLiteral("F1.0") : version);
    QCOMPARE(filesIn(m_folder), QStringList());
}

// A package whose last chunk never comes is thrown away with the device; where the system can, the
// package never has a name in the folder at all.
void tst_SimBusTransfer::abandonedPackageLeavesNoFile()
{
    Device device(options());
    QVERIFY(device.start());
    QCOMPARE(IUpgradeWorkerProxy(device.endpoint()).dataTransfer(chunk(package(10000), 0, "Hdmi")), EnumTransferPackageResult::SUCCESS);
    device.device().stop();
    QCOMPARE(filesIn(m_folder), QStringList());
}

// A device stopped while its card takes a chunk stops once the chunk is taken, though the broker
// that would relay its progress and answer has gone by then; the package goes with the device.
void tst_SimBusTransfer::stopsWhileItTakesAChunk()
{
    Device device(options());
    QVERIFY(device.start());
    std::stringstream body;
    IUpgradeWorkerProxy::asyncConvertMsg_dataTransfer(body, chunk(package(10000), 0, "FpgaSendCard"));
    QVERIFY(stopWhileBusy(device, "::IUpgradeWorker::dataTransfer", body.str()));
    QCOMPARE(filesIn(m_folder), QStringList());
}

// The collection request published by the control adapter makes every program of the card reach
// the PC's upgrade-manager worker, which reads each registration, type included.
void tst_SimBusTransfer::programsRegisterWithTheUpgradeManager()
{
    Device device(options());
    QVERIFY(device.start());
    ZBusService service;
    QVERIFY(service.setRemoteIP(device.address()));
    service.registerWorker(&Registrations::instance());
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QStringLiteral("::IUpgradeManager::registerWorker"), QStringLiteral("worker ready")),
                             15000);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    adapter.setRemoteIP(device.address());
    // One request is heard: the programs of the card register.
    QVERIFY(adapter.OnTest(true, kCollectWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(Registrations::instance().taken().size() >= 6, 15000);
    const std::vector<UpgradeVersionEntity> taken = Registrations::instance().taken();
    const std::vector<std::pair<std::string, EnumUpgradeType>> expected{
        {"FpgaSendCard", EnumUpgradeType::FPGA_SEND_CARD},
        {"Hdmi", EnumUpgradeType::HDMI},
        {"FpgaReceiveCard", EnumUpgradeType::FPGA_RECEIVE_CARD},
        {"FpgaDistributeCard", EnumUpgradeType::FPGA_DISTRIBUTE_CARD},
        {"McuRceiveCard", EnumUpgradeType::MCU_RECEIVE_CARD},
        {"AndroidFirmware", EnumUpgradeType::FIRMWARE}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(taken[i].getProgramName(), expected[i].first);
        QCOMPARE(taken[i].getType(), expected[i].second);
    }
    QCOMPARE(taken[0].getOtaKey(), std::string("simbus-fpga-send-card"));
    QCOMPARE(taken[0].getVersionName(), std::string("F1.0"));
    QVERIFY(logged(device.log(), QStringLiteral("::IUpgradeManager::registerWorker"),
                   QStringLiteral("answered by a worker (the device's own call)")));
}

// What a program sends, read by python3-msgpack: the type is an 8-bit integer.
void tst_SimBusTransfer::registrationsCarryEightBitTypes()
{
    REQUIRE_PEER(peer::available());
    Device device(options());
    QVERIFY(device.start());
    ZbusPeer manager(QStringLiteral("bus-worker"),
                     {QString::fromStdString(device.address()), QStringLiteral("::IUpgradeManager::registerWorker")});
    START_PEER(manager);
    QTRY_VERIFY_WITH_TIMEOUT(logged(device.log(), QStringLiteral("::IUpgradeManager::registerWorker"), QStringLiteral("worker ready")),
                             15000);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    adapter.setRemoteIP(device.address());
    QVERIFY(adapter.OnTest(true, kCollectWaitMs));
    const std::optional<QJsonObject> request = manager.nextEvent(QStringLiteral("request"));
    QVERIFY(request);
    QCOMPARE(describe(ZbusPeer::frames(*request).value(4)),
             QStringLiteral("{info:{otaKey:str=\"simbus-fpga-send-card\",platform:str=\"fpga\",programName:str=\"FpgaSendCard\","
                            "type:i8=2,versionCode:str=\"1\",versionName:str=\"F1.0\"}}"));
}

QTEST_GUILESS_MAIN(tst_SimBusTransfer)
#include "tst_simbustransfer.moc"
