/*
 * Checks the driver against a simulated wall whose model the tests change and whose call log they
 * read back. Replies travel as package events through the driver and NavigatorReplies to recording
 * pages, which write to one shared list. The wall facts (PCB category, wiring, module size) go the
 * other way: the driver asks the simulated cards, and the log shows which calls it made and
 * whether detection was paused and resumed. Several tests depend on a card's wiring having been
 * read first, and on init() giving them a fresh wall, settings file and log.
 */
#include "ProjectClient/AppSettings.h"
#include "ProjectClient/DataDriver.h"
#include "device/CardHandle.h"
#include "shell/AbstractWidget.h"
#include "shell/MaskWidget.h"
#include "shell/NavigatorReplies.h"
#include "shell/PageNavigator.h"

#include "TestWall.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLFileTransferChecker.h"
#include "VDLPackageDispatcher.h"
#include "VDLPackageEvent.h"
#include "VDLPackageInteCtrl.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every reply handler a page received, as "page:handler:data".
using Deliveries = QStringList;

// A page that does nothing but log. The pages of a test share one list, so the order in which they
// were reached shows as well as which were reached. The list is borrowed and has to outlive the
// page.
class RecordingPage : public AbstractWidget
{
public:
    RecordingPage(const QByteArray &name, Deliveries *log)
        : m_name(name)
        , m_log(log)
    {
    }

    quint16 onParseReadBrightness(const QByteArray &data) override { return record("brightness", data); }
    quint16 onParseReadContrast(const QByteArray &data) override { return record("contrast", data); }
    quint16 onParseReadSaturation(const QByteArray &data) override { return record("saturation", data); }
    quint16 onParseReadColorTemperature(const QByteArray &data) override { return record("colorTemperature", data); }
    quint16 onParseReadMCUAppVersion(const QByteArray &data) override { return record("mcuApp", data); }
    quint16 onParseReadMCUBootVersion(const QByteArray &data) override { return record("mcuBoot", data); }
    quint16 onParseReadAndroidVersion(const QByteArray &data) override { return record("android", data); }
    quint16 onParseReadSCFPGARegister(const QByteArray &data) override { return record("scRegister", data); }
    quint16 onParseReadHDMIVersion(const QByteArray &data) override { return record("hdmiVersion", data); }

private:
    // Writes the data as hex so that zero and unprintable bytes stay visible: byte 0x32 sent to
    // the brightness handler of PageMCScreen gives "PageMCScreen:brightness:32".
    quint16 record(const char *handler, const QByteArray &data)
    {
        m_log->append(QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(m_name), QLatin1String(handler),
                                                    QString::fromLatin1(data.toHex())));
        return 1;
    }

    QByteArray m_name;
    Deliveries *m_log;
};

// Builds a connection of ports (by port byte) with cabinets of these indexes.
VDLConnection connectionOf(const QList<QPair<int, QVector<int>>> &ports)
{
    VDLConnection connection;
    // This nominal size, 64 x 32, is what moduleSize() falls back to when no receiving card
    // answers.
    connection.setModuleWidth(64);
    connection.setModuleHeight(32);
    for (const auto &port : ports) {
        // The ports and cabinets share one rectangle, so connections built here differ only in
        // port bytes and cabinet indexes.
        VDLSPort chain(quint8(port.first), QRectF(0, 0, 64, 32));
        for (int index : port.second)
            chain.addModule(VDLSModule(short(index), QRectF(0, 0, 64, 32)));
        connection.addPort(chain);
    }
    return connection;
}

// Changes the wiring held by the simulated card, not the library's copy; that copy follows only
// when the connection is read again.
void setConnection(const QUuid &card, const VDLConnection &connection)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(card)->connection = connection; });
}

// Here port and index are positions in the model's lists, not the port byte and cabinet index that
// connectionOf() takes.
void setReceivingCard(const QUuid &card, int port, int index, const std::function<void(SimReceivingCard &)> &change)
{
    SimWall::instance().write([&](SimWallModel &model) { change(model.card(card)->ports[port].cards[index]); });
}

SimCallLog &calls()
{
    return SimWall::instance().callLog();
}

// The detection pauses and resumes of the call log, as "stop(sync,timeout)" / "start(sync,timeout)".
QStringList detectionBrackets()
{
    QStringList brackets;
    for (const SimCall &call : calls().entries()) {
        // Other calls are skipped but the order is kept, so nested pauses show as two stops
        // followed by two starts. The flag prints as 1 or 0: true with a timeout of -1 gives
        // "stop(1,-1)".
        if (call.op == SimOp::StopCurrentUsingItemDetectServer || call.op == SimOp::StartCurrentUsingItemDetectServer)
            brackets << QStringLiteral("%1(%2,%3)")
                            .arg(call.op == SimOp::StopCurrentUsingItemDetectServer ? "stop" : "start")
                            .arg(call.args.at(0).toBool())
                            .arg(call.args.at(1).toInt());
    }
    return brackets;
}

// Zero after a driver call means that each pause was matched by a resume, also on paths where a
// read failed.
int detectionPauseDepth()
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth();
}

// Puts the code into the first two bytes, low byte first: 0x1234 becomes 34 12 followed by six
// zero bytes, for which the driver reports "PCB_1234".
QByteArray pcbBlock(quint16 code)
{
    QByteArray block(8, '\0');
    block[0] = char(code & 0xff);
    block[1] = char(code >> 8);
    return block;
}

} // namespace

// The device-operation driver against the simulated wall: forwarding, registration and routing of
// the reply packages, the register read with detection paused, and the cached wall facts.
class tst_DataDriver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void registersTheTenReplyKinds();
    void routesReplies_data();
    void routesReplies();
    void repliesWithoutCurrentCardGoNowhere();
    void deviceRepliesReachThePages();
    void boardSizeRead_data();
    void boardSizeRead();
    void correctConfigSupport();
    void correctConfigKeepsTheFileUtf8();
    void pcbCategoryOfClassicCards();
    void pcbCategoryOfBusCards();
    void pcbCategoryFollowsTheCardInUse();
    void pcbCategoryOfASilentCard();
    void isSameConnection_data();
    void isSameConnection();
    void isSameConnectionOfTheCardInUse();
    void isSameConnectionWithoutDeviceTraffic();
    void moduleSize();
    void moduleSizeFallsBackToTheConnection();
    void moduleSizeOfEachCard_data();
    void moduleSizeOfEachCard();

private:
    // One directory serves the whole run, so the settings file in it has to be removed between
    // tests.
    QTemporaryDir m_dir;
};

// Qt Test calls this slot before each test function and before each data row, so changes to the
// wall do not carry over. The log is cleared last, which keeps the traffic of connecting out of
// the counts.
void tst_DataDriver::init()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QFile::remove(settingsFilePath());
    QVERIFY(TestWall::loadAndConnect());
    calls().clear();
}

// Compares receiver counts before, during and after the driver's life. Differences are used
// because other receivers may already be registered for the same kinds.
void tst_DataDriver::registersTheTenReplyKinds()
{
    const QList<VDLEnginePackage> kinds{
        VDLPackageInteCtrl_ReadVideoSourceBrightness(), VDLPackageInteCtrl_SCReadBrightness(),
        VDLPackageInteCtrl_ReadVideoSourceContrast(),   VDLPackageInteCtrl_ReadVideoSourceColortemperature(),
        VDLPackageInteCtrl_ReadVideoSourceSaturation(), VDLPackageInteCtrl_ReadSCFPGARegister(),
        VDLPackageInteCtrl_ReadMCUAppVersion(),         VDLPackageInteCtrl_ReadMCUBootVersion(),
        VDLPackageInteCtrl_ReadAndroidVersionNum(),     VDLPackageInteCtrl_Penetrate()};
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    const auto counts = [&] {
        QList<int> n;
        for (const VDLEnginePackage &kind : kinds)
            n << dispatcher->receiverCount(kind);
        return n;
    };
    const QList<int> before = counts();
    {
        // The pointer is the only owner held here, so the end of the block destroys the driver;
        // the counts after it show that the registrations were given back.
        const std::shared_ptr<EventDriver> driver = DataDriver::create();
        QList<int> expected;
        for (int n : before)
            expected << n + 1;
        QCOMPARE(counts(), expected);
        auto *object = dynamic_cast<DataDriver *>(driver.get());
        QVERIFY(object);
        // The shared pointer deletes the driver, so a QObject parent would be a second owner and
        // could delete it as well.
        QVERIFY(!object->parent());
        // A second registration of the same receiver is refused by the dispatcher.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("registerPackage failed cmd name : 34")));
        QVERIFY(!dispatcher->registerPackage(VDLPackageInteCtrl_ReadVideoSourceContrast(), object));
    }
    QCOMPARE(counts(), before);
}

// Each row gives one reply, the page that is current, whether the guide page exists, and the
// deliveries expected in order. The current page and the guide are varied even where they must
// make no difference, which separates fixed targets from those that follow the navigator.
void tst_DataDriver::routesReplies_data()
{
    QTest::addColumn<quint8>("commandByte");
    QTest::addColumn<quint16>("commandNumber");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("currentPage");
    QTest::addColumn<bool>("guideBuilt");
    QTest::addColumn<QStringList>("expected");

    using namespace VDLPackageInteCtrl;
    const QByteArray connection = "PageMCConnection";
    const QByteArray screen = "PageMCScreen";
    const QByteArray upgrade = "PageMCUpgrade";
    const QByteArray hdmi("\x01\xD0v2", 4);  // sub-command 0xD001, then the reply
    // Differs from the payload above only in its first byte, which makes the sub-command 0xD002,
    // low byte first.
    const QByteArray other("\x02\xD0v2", 4);

    // Neither receiving page is current here, and the guide exists but gets nothing: brightness
    // has two fixed targets.
    QTest::newRow("sender-card brightness: screen, then gap")
        << kSenderCardReply << quint16(0xC106) << QByteArray("\x32") << connection << true
        << QStringList{"PageMCScreen:brightness:32", "PageMCGap:brightness:32"};
    QTest::newRow("video-source brightness: screen, then gap")
        << kVideoSourceReply << quint16(0xC21E) << QByteArray("\x10") << upgrade << false
        << QStringList{"PageMCScreen:brightness:10", "PageMCGap:brightness:10"};
    QTest::newRow("contrast: screen only, whatever is current")
        << kVideoSourceReply << quint16(0xC216) << QByteArray("\x05") << upgrade << true
        << QStringList{"PageMCScreen:contrast:05"};
    QTest::newRow("colour temperature: screen") << kVideoSourceReply << quint16(0xC21A) << QByteArray("\x02")
                                                << connection << false << QStringList{"PageMCScreen:colorTemperature:02"};
    QTest::newRow("saturation: screen") << kVideoSourceReply << quint16(0xC258) << QByteArray("\x40") << connection
                                        << false << QStringList{"PageMCScreen:saturation:40"};
    // The literal is split because "\x01A" would be read as one hex escape; the two parts give the
    // bytes 01 41.
    QTest::newRow("MCU version, screen current") << kSenderCardReply << quint16(0xC13E) << QByteArray("\x01"
                                                                                                      "A")
                                                 << screen << false << QStringList{"PageMCScreen:mcuApp:0141"};
    // Version replies can reach two pages: the current one, if it is the screen or upgrade page,
    // and after it the guide, if it was built.
    QTest::newRow("MCU boot version, upgrade current, guide built")
        << kSenderCardReply << quint16(0xC140) << QByteArray("\x01"
                                                             "B")
        << upgrade << true << QStringList{"PageMCUpgrade:mcuBoot:0142", "PageGuideSenderCard:mcuBoot:0142"};
    QTest::newRow("MCU version, connection page current: guide only")
        << kSenderCardReply << quint16(0xC13E) << QByteArray("\x01"
                                                             "A")
        << connection << true << QStringList{"PageGuideSenderCard:mcuApp:0141"};
    QTest::newRow("MCU version, connection page current, no guide")
        << kSenderCardReply << quint16(0xC13E) << QByteArray("\x01"
                                                             "A")
        << connection << false << QStringList{};
    QTest::newRow("sender-card register, screen current")
        << kSenderCardReply << quint16(0xC016) << QByteArray("\xAA") << screen << false
        << QStringList{"PageMCScreen:scRegister:aa"};
    // The length is passed because QByteArray would otherwise stop at the first zero byte and hold
    // no data.
    QTest::newRow("Android version, upgrade current")
        << kSenderCardReply << quint16(0xC312) << QByteArray("\x00\x00", 2) << upgrade << false
        << QStringList{"PageMCUpgrade:android:0000"};
    // The upgrade page gets this although the screen page is current, and it receives the whole
    // payload with the two sub-command bytes still in front.
    QTest::newRow("HDMI version: upgrade page only") << kPenetrateReply << quint16(0xC012) << hdmi << screen << true
                                                     << QStringList{"PageMCUpgrade:hdmiVersion:01d07632"};
    QTest::newRow("pass-through with another sub-command")
        << kPenetrateReply << quint16(0xC012) << other << upgrade << true << QStringList{};
    QTest::newRow("unknown command number") << kSenderCardReply << quint16(0xC999) << QByteArray("\x01") << screen
                                            << true << QStringList{};
}

// Builds the navigator with the row's pages, posts the reply as an event and compares the shared
// log. The driver is declared last, so it is destroyed before the objects it delivers to.
void tst_DataDriver::routesReplies()
{
    QFETCH(quint8, commandByte);
    QFETCH(quint16, commandNumber);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, currentPage);
    QFETCH(bool, guideBuilt);
    QFETCH(QStringList, expected);

    Deliveries deliveries;
    PageNavigator navigator;
    std::vector<std::unique_ptr<RecordingPage>> pages;
    QList<QByteArray> names{"PageMCScreen", "PageMCConnection", "PageMCGap", "PageMCUpgrade"};
    // Left out of the navigator altogether when not built, so those rows also cover the lookup of
    // a page that does not exist.
    if (guideBuilt)
        names << "PageGuideSenderCard";
    for (const QByteArray &name : names) {
        pages.push_back(std::make_unique<RecordingPage>(name, &deliveries));
        QVERIFY(navigator.addPage(name, pages.back().get(), false));
    }
    QVERIFY(navigator.switchTo(currentPage));

    NavigatorReplies replies(&navigator);
    DataDriver driver(&replies);
    driver.init();
    // The event queue takes ownership of a posted event, which is why it is allocated with new.
    QCoreApplication::postEvent(&driver, new VDLPackageEvent(VDLEnginePackage(commandByte, commandNumber, data)));
    // Other events still reach QObject::event.
    bool queuedCallRan = false;
    // Queued after the reply at the same priority, so once this call has run the reply has been
    // handled too. That makes an empty list a real result in the rows that expect no delivery.
    QMetaObject::invokeMethod(&driver, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(queuedCallRan);
    QCOMPARE(deliveries, expected);
}

// Uses a contrast reply because it otherwise reaches the screen page whatever page is current; the
// lack of a card in use is then the only reason for it to be dropped.
void tst_DataDriver::repliesWithoutCurrentCardGoNowhere()
{
    Deliveries deliveries;
    PageNavigator navigator;
    RecordingPage screen("PageMCScreen", &deliveries);
    navigator.addPage("PageMCScreen", &screen, false);
    NavigatorReplies replies(&navigator);
    DataDriver driver(&replies);
    driver.init();

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QVERIFY(!DAPI::GetCurrentUsingItem());
    // sendEvent() delivers before it returns and does not delete the event, so it can live on the
    // stack and the list can be checked at once.
    VDLPackageEvent reply(VDLPackageInteCtrl_ReadVideoSourceContrast::make(9));
    QCoreApplication::sendEvent(&driver, &reply);
    QVERIFY(deliveries.isEmpty());
}

void tst_DataDriver::deviceRepliesReachThePages()
{
    Deliveries deliveries;
    PageNavigator navigator;
    RecordingPage screen("PageMCScreen", &deliveries);
    RecordingPage gap("PageMCGap", &deliveries);
    navigator.addPage("PageMCScreen", &screen, false);
    navigator.addPage("PageMCGap", &gap, false);
    NavigatorReplies replies(&navigator);
    DataDriver driver(&replies);
    driver.init();

    // The library posts the reply of a classic card to the registered driver.
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    // The reply arrives through the event loop after ReadBrightness() has returned, so the check
    // has to keep the loop running until both pages are logged.
    QTRY_COMPARE(deliveries, QStringList({"PageMCScreen:brightness:32", "PageMCGap:brightness:32"}));
}

void tst_DataDriver::boardSizeRead_data()
{
    QTest::addColumn<int>("card");
    QTest::newRow("classic card") << 1;
    QTest::newRow("bus card") << 2;
}

// The board size comes from the card's own register read, made with the card's detection paused.
void tst_DataDriver::boardSizeRead()
{
    QFETCH(int, card);
    // A card that is already in use is not connected a second time; the bus card's row has to
    // switch first.
    if (DAPI::GetCurrentUsingItem()->internalUuid() != TestWall::uuidOf(card))
        QVERIFY(TestWall::connect(TestWall::uuidOf(card)));
    const CardHandle handle = CardHandle::inUse();
    // The driver needs the card's wiring before it can ask for a board size; without it
    // moduleSize() gives 0 x 0.
    QCOMPARE(handle.ReadConnection(true, 1000), DAPI::ER_Success);
    calls().clear();
    DataDriver driver;

    // This is the board's size from the registers, not the cabinet's 64 x 32 from the wiring, so
    // the two sources can be told apart.
    QCOMPARE(driver.moduleSize(), QSize(32, 16));
    QCOMPARE(calls().calls(SimOp::ReadRCFPGARegister).first().args, QVariantList({0, 0, 2, 4, true, 2000}));
    // The size's pause, and the read's within it.
    QCOMPARE(detectionBrackets(), QStringList({"stop(1,-1)", "stop(1,-1)", "start(1,30000)", "start(1,30000)"}));
    // The library's last block, of the same length, is an earlier answer: reads that bring nothing
    // give the wiring's nominal size, not that block.
    for (int port : {0, 1})
        setReceivingCard(handle.id(), port, 0, [](SimReceivingCard &rc) { rc.answers = false; });
    // A size of 0 x 0 drops the cached value; otherwise the next call would return 32 x 16 without
    // asking.
    driver.setModuleSize(QSize(0, 0));
    calls().clear();
    QCOMPARE(driver.moduleSize(), QSize(64, 32));
    // One attempt for each of the two ports, whose first cards were both silenced above.
    QCOMPARE(calls().count(SimOp::ReadRCFPGARegister), 2);
    QCOMPARE(detectionPauseDepth(), 0);
}

// The driver keeps no copy of this flag: the file is changed behind its back several times, and
// the next question has to give the new answer.
void tst_DataDriver::correctConfigSupport()
{
    DataDriver driver;
    QVERIFY(!driver.isCorrectConfigSupported());
    QVERIFY(driver.setCorrectConfigSupported(true));
    QVERIFY(QSettings(settingsFilePath(), QSettings::IniFormat).value("CorrectConfig/Support").toBool());
    QVERIFY(driver.isCorrectConfigSupported());
    // The result is the state now set, not the success of the write, so switching the flag off
    // returns false.
    QVERIFY(!driver.setCorrectConfigSupported(false));
    QVERIFY(!driver.isCorrectConfigSupported());
    // The repaired settings file marks it supported.
    rewriteSettingsFile();
    QVERIFY(driver.isCorrectConfigSupported());
    // A hand-made entry that is neither on nor off is read as the settings read a switch: refused,
    // so the flag is not set.
    for (const char *text : {"no", "maybe", "2"}) {
        // The temporary QSettings writes its change when it is destroyed at the end of the
        // statement, before the driver reads the file.
        QSettings(settingsFilePath(), QSettings::IniFormat).setValue("CorrectConfig/Support", QString::fromLatin1(text));
        QVERIFY2(!driver.isCorrectConfigSupported(), text);
    }
}

// Setting the flag must keep the rest of the file as it was: a path with umlauts saved by the
// program, and a key that the program's own settings do not know.
void tst_DataDriver::correctConfigKeepsTheFileUtf8()
{
    const QString folder = QStringLiteral("/home/jürgen/Messungen/Wand Süd");
    appSettings().lastOpenPath = folder;
    QVERIFY(saveAppSettings());
    // A key added by hand while the program runs.
    {
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::Append));
        // These are the UTF-8 bytes of "ü"; the literal is split after them so that the "d" is not
        // taken as another hex digit.
        file.write("[Installer]\nsite=Wand S\xc3\xbc""d\n");
    }
    DataDriver driver;
    QVERIFY(driver.setCorrectConfigSupported(true));

    // Resets the settings in memory, so that the path compared below can only have come from the
    // file.
    appSettings() = AppSettings();
    loadAppSettings();
    QCOMPARE(appSettings().lastOpenPath, folder);
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    // Without the codec, Qt 5 would read the two bytes of "ü" as two separate characters.
    ini.setIniCodec("UTF-8");
    QCOMPARE(ini.value(QStringLiteral("Installer/site")).toString(), QStringLiteral("Wand Süd"));
    QVERIFY(driver.isCorrectConfigSupported());
}

// Follows one classic card through the first read, the cache, a value set by hand and a cleared
// cache. The category comes from the first port whose card answers, in port order.
void tst_DataDriver::pcbCategoryOfClassicCards()
{
    const QUuid card = TestWall::uuidOf(1);
    setReceivingCard(card, 1, 0, [](SimReceivingCard &rc) { rc.pcbBlock = pcbBlock(0x1234); });
    DataDriver driver;

    // No page has read the connection yet: the driver reads the card's own. Port 0 does not
    // answer: the category comes from the first card of port 1.
    setReceivingCard(card, 0, 0, [](SimReceivingCard &rc) { rc.answers = false; });
    QTest::ignoreMessage(QtInfoMsg, "DataDriver::getPCBCategory() PCBCategory \"PCB_1234\"");
    QCOMPARE(driver.getPCBCategory(), VDLFileTransferChecker::pcbCategory(pcbBlock(0x1234)));
    QCOMPARE(calls().count(SimOp::ReadConnection), 1);
    const QVector<SimCall> reads = calls().calls(SimOp::ReadRCStatusInfo);
    // The exact number is left open; what counts is that port 0 was asked first and port 1 last.
    QVERIFY(reads.size() >= 2);
    QCOMPARE(reads.first().args, QVariantList({0, 1, 0, 1, 3, true, 5000}));
    QCOMPARE(reads.last().args, QVariantList({1, 1, 0, 1, 3, true, 5000}));
    // One pause spans the reads on both ports, instead of a pause for each read.
    QCOMPARE(detectionBrackets(), QStringList({"stop(1,-1)", "start(0,30000)"}));

    // Cached until cleared.
    calls().clear();
    QCOMPARE(driver.getPCBCategory(), QStringLiteral("PCB_1234"));
    QVERIFY(calls().entries().isEmpty());
    driver.setPCBCategory(QStringLiteral("set by hand"));
    QCOMPARE(driver.getPCBCategory(), QStringLiteral("set by hand"));
    driver.setPCBCategory(QString());
    // Port 0 answers again and comes first, so after the clearing its block decides and port 1's
    // 0x1234 is no longer reached.
    setReceivingCard(card, 0, 0, [](SimReceivingCard &rc) { rc.answers = true; });
    // The wall's default status block.
    QCOMPARE(driver.getPCBCategory(), VDLFileTransferChecker::pcbCategory(QByteArray::fromHex("5800010002000300")));
}

// A bus card is asked through another call than a classic one, and its answer is taken from the
// second end point of a port. Port 0 is emptied to show that a port without cabinets is passed
// over.
void tst_DataDriver::pcbCategoryOfBusCards()
{
    // Port 0 of the bus card has no cabinets; port 1 has two end points.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 16)}), 2));
    const QUuid card = TestWall::uuidOf(2);
    SimWall::instance().write([&](SimWallModel &model) { model.card(card)->ports[0].cards.clear(); });
    // Index 1 is the second end point; the block placed there is the one that must come back.
    setReceivingCard(card, 1, 1, [](SimReceivingCard &rc) { rc.pcbBlock = pcbBlock(0x0BEE); });
    calls().clear();
    DataDriver driver;
    QCOMPARE(driver.getPCBCategory(), VDLFileTransferChecker::pcbCategory(pcbBlock(0x0BEE)));
    QCOMPARE(calls().calls(SimOp::ReadRCMonitorInfo3rd).last().args, QVariantList({true, 2000}));
    QCOMPARE(calls().count(SimOp::ReadRCStatusInfo), 0);

    // A port with a single end point gives nothing, and the next call asks again.
    SimWall::instance().write([&](SimWallModel &model) { model.card(card)->ports[1].cards.removeLast(); });
    driver.setPCBCategory(QString());
    calls().clear();
    QVERIFY(driver.getPCBCategory().isEmpty());
    QVERIFY(driver.getPCBCategory().isEmpty());
    // Two questions led to two reads, so an empty category is not cached and a later answer can
    // still be picked up.
    QCOMPARE(calls().count(SimOp::ReadRCMonitorInfo3rd), 2);
    QCOMPARE(detectionPauseDepth(), 0);
}

// Categories are cached for each card, not once for the driver. The two cards carry different
// blocks, so a value from the wrong card would show.
void tst_DataDriver::pcbCategoryFollowsTheCardInUse()
{
    // The classic card in use shows the wall's default status block.
    const QString classic = VDLFileTransferChecker::pcbCategory(QByteArray::fromHex("5800010002000300"));
    const QUuid bus = TestWall::uuidOf(2);
    setReceivingCard(bus, 0, 1, [](SimReceivingCard &rc) { rc.pcbBlock = pcbBlock(0x0BEE); });
    DataDriver driver;
    QCOMPARE(driver.getPCBCategory(), classic);

    // A second card connected becomes the card in use: its own category, not the first card's,
    // although a page read the first card's connection last.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    // The category of the first card is cached by now and the library still holds its wiring;
    // neither may answer for the bus card.
    QVERIFY(TestWall::connect(bus));
    QCOMPARE(driver.getPCBCategory(), VDLFileTransferChecker::pcbCategory(pcbBlock(0x0BEE)));

    // Back on the first card, its category is known without asking again.
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    calls().clear();
    QCOMPARE(driver.getPCBCategory(), classic);
    QCOMPARE(calls().count(SimOp::ReadRCStatusInfo) + calls().count(SimOp::ReadRCMonitorInfo3rd), 0);

    // A page that shows the bus card asks for that card's, read afresh from it; the card in use stays.
    driver.setPCBCategory(QString());
    QCOMPARE(driver.getPCBCategory(CardHandle::of(bus)), VDLFileTransferChecker::pcbCategory(pcbBlock(0x0BEE)));
    // Asking through a handle must not change the card in use, or later calls without a handle
    // would go to the wrong card.
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(1));
    QCOMPARE(driver.getPCBCategory(), classic);
}

// A card that gives no answer has no category, even when the driver already knows that of another
// card. The first card's 0x1234 is cached beforehand so that a mix-up would show.
void tst_DataDriver::pcbCategoryOfASilentCard()
{
    // A second classic card whose receiving cards do not answer, connected after the first.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    setReceivingCard(TestWall::uuidOf(1), 0, 0, [](SimReceivingCard &rc) { rc.pcbBlock = pcbBlock(0x1234); });
    DataDriver driver;
    QCOMPARE(driver.getPCBCategory(), VDLFileTransferChecker::pcbCategory(pcbBlock(0x1234)));

    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    SimWall::instance().write([](SimWallModel &model) {
        for (SimPort &port : model.card(TestWall::uuidOf(3))->ports) {
            for (SimReceivingCard &rc : port.cards)
                rc.answers = false;
        }
    });
    calls().clear();
    QVERIFY(driver.getPCBCategory().isEmpty());
    // Each port of the card's own wiring was asked.
    const QVector<SimCall> reads = calls().calls(SimOp::ReadRCStatusInfo);
    // first() and last() below need at least one entry in the list.
    QVERIFY(!reads.isEmpty());
    QCOMPARE(reads.first().args.at(0).toInt(), 0);
    QCOMPARE(reads.last().args.at(0).toInt(), 1);
    QCOMPARE(detectionPauseDepth(), 0);
}

// Each row sets a wall against the cabinets asked for. The two match when they have the same port
// indexes and each port carries the same cabinet indexes, in whatever order.
void tst_DataDriver::isSameConnection_data()
{
    using Ports = QList<QPair<int, QVector<int>>>;
    QTest::addColumn<Ports>("wall");
    QTest::addColumn<EventDriver::PortCabinets>("asked");
    QTest::addColumn<bool>("expected");

    QTest::newRow("same cabinets in another order") << Ports{{0, {1, 0}}} << EventDriver::PortCabinets{{0, {0, 1}}} << true;
    QTest::newRow("another cabinet") << Ports{{0, {0, 2}}} << EventDriver::PortCabinets{{0, {0, 1}}} << false;
    // This row and the next have a port too many on one side or the other, so comparing in one
    // direction only would let one of them through.
    QTest::newRow("an extra port asked") << Ports{{0, {0, 1}}} << EventDriver::PortCabinets{{0, {0, 1}}, {1, {0}}} << false;
    QTest::newRow("a port the wall has more") << Ports{{0, {0}}, {1, {0}}} << EventDriver::PortCabinets{{0, {0}}} << false;
    QTest::newRow("two ports alike") << Ports{{0, {0, 1}}, {1, {1, 0}}}
                                     << EventDriver::PortCabinets{{0, {0, 1}}, {1, {0, 1}}} << true;
    QTest::newRow("other port index") << Ports{{1, {0}}} << EventDriver::PortCabinets{{0, {0}}} << false;
    QTest::newRow("longer chain") << Ports{{0, {0, 1, 2}}} << EventDriver::PortCabinets{{0, {0, 1}}} << false;
    // The lengths agree and the wall's 0 is among the cabinets asked for, so checking only length
    // and membership of the wall's cabinets would accept it. Cabinet 1 is missing, hence false.
    QTest::newRow("a cabinet twice is not another one") << Ports{{0, {0, 0}}} << EventDriver::PortCabinets{{0, {0, 1}}}
                                                        << false;
    // Sub-port 1 of port 0 (byte 0x20) comes later in the list and stands for port 0.
    QTest::newRow("later sub-port of the same index") << Ports{{0x00, {0, 1}}, {0x20, {5}}}
                                                      << EventDriver::PortCabinets{{0, {5}}} << true;
}

void tst_DataDriver::isSameConnection()
{
    using Ports = QList<QPair<int, QVector<int>>>;
    QFETCH(Ports, wall);
    QFETCH(EventDriver::PortCabinets, asked);
    QFETCH(bool, expected);
    setConnection(TestWall::uuidOf(1), connectionOf(wall));
    DataDriver driver;

    // The card's own wiring, read each time: the library's connection is the one some page read
    // last, possibly of another card.
    QVERIFY(!DAPI::GetConnection());
    QCOMPARE(driver.isSameConnection(asked), expected);
    QCOMPARE(calls().calls(SimOp::ReadConnection).last().args, QVariantList({true, 1000}));
    // Both methods must agree, and the count below shows that each of them read the wiring itself:
    // one read for each call, with no cached answer.
    QCOMPARE(driver.matchesConnection(asked), expected);
    QCOMPARE(calls().count(SimOp::ReadConnection), 2);
    QCOMPARE(detectionPauseDepth(), 0);
}

// The two cards get wirings that share no port, so an answer based on the wrong card gives the
// opposite result.
void tst_DataDriver::isSameConnectionOfTheCardInUse()
{
    setConnection(TestWall::uuidOf(1), connectionOf({{0, {0, 1}}}));
    setConnection(TestWall::uuidOf(2), connectionOf({{3, {7}}}));
    DataDriver driver;
    // The second card's wiring is the one a page read last; the first card is in use again.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    // The library's copy still holds port 3 with cabinet 7 from the second card, so a true here
    // needs the first card's wiring to be read again.
    QVERIFY(driver.isSameConnection({{0, {0, 1}}}));
    QVERIFY(!driver.isSameConnection({{3, {7}}}));
    // Asked for the second card, its own wiring.
    QVERIFY(driver.isSameConnection(CardHandle::of(TestWall::uuidOf(2)), {{3, {7}}}));
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(1));
}

void tst_DataDriver::isSameConnectionWithoutDeviceTraffic()
{
    DataDriver driver;
    // An empty question is answered with false before any device call, so not even detection is
    // paused.
    QVERIFY(!driver.isSameConnection({}));
    QVERIFY(calls().entries().isEmpty());

    // No connection to be had.
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    // A failed read counts as a different wiring, and detection is resumed in spite of the
    // failure.
    QVERIFY(!driver.isSameConnection({{0, {0, 1}}}));
    QCOMPARE(detectionBrackets(), QStringList({"stop(1,-1)", "start(1,30000)"}));
}

// Covers the life of the size for one card: no wiring, a read that moves on past a silent port,
// the cached value, a value set by hand, and a fresh read after clearing.
void tst_DataDriver::moduleSize()
{
    DataDriver driver;
    // Without a connection there is nothing to read.
    QCOMPARE(driver.moduleSize(), QSize(0, 0));
    QCOMPARE(calls().count(SimOp::ReadRCFPGARegister), 0);

    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    setReceivingCard(TestWall::uuidOf(1), 0, 0, [](SimReceivingCard &rc) { rc.answers = false; });
    // The registers are rebuilt because the driver reads the size from them; a new boardSize alone
    // would not reach it.
    setReceivingCard(TestWall::uuidOf(1), 1, 0, [](SimReceivingCard &rc) {
        rc.boardSize = QSize(96, 48);
        rc.buildRegisters();
    });
    calls().clear();
    QCOMPARE(driver.moduleSize(), QSize(96, 48));
    const QVector<SimCall> reads = calls().calls(SimOp::ReadRCFPGARegister);
    // Port 0 got no answer and port 1 gave 96 x 48, so one read for each was enough.
    QCOMPARE(reads.size(), 2);
    QCOMPARE(reads.first().args, QVariantList({0, 0, 2, 4, true, 2000}));
    QCOMPARE(reads.last().args, QVariantList({1, 0, 2, 4, true, 2000}));
    QCOMPARE(detectionPauseDepth(), 0);

    calls().clear();
    QCOMPARE(driver.moduleSize(), QSize(96, 48));
    QVERIFY(calls().entries().isEmpty());
    driver.setModuleSize(QSize(10, 20));
    QCOMPARE(driver.moduleSize(), QSize(10, 20));
    driver.setModuleSize(QSize(0, 0));
    // Clearing the 10 x 20 set by hand brings back the size the board reports, and the read count
    // below shows that it was asked again.
    QCOMPARE(driver.moduleSize(), QSize(96, 48));
    QVERIFY(calls().count(SimOp::ReadRCFPGARegister) > 0);
}

void tst_DataDriver::moduleSizeFallsBackToTheConnection()
{
    // Only port 1 carries cabinets, and its card does not answer.
    setConnection(TestWall::uuidOf(1), connectionOf({{1, {0, 1}}}));
    // A width of 80 is used nowhere else, so 80 x 32 can only have come from this card's wiring:
    // the new width with the height that connectionOf() set.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->connection.setModuleWidth(80); });
    setReceivingCard(TestWall::uuidOf(1), 1, 0, [](SimReceivingCard &rc) { rc.answers = false; });
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    calls().clear();

    DataDriver driver;
    QCOMPARE(driver.moduleSize(), QSize(80, 32));
    const QVector<SimCall> reads = calls().calls(SimOp::ReadRCFPGARegister);
    // Port 0 has no cabinets in this wiring and is not asked; the single read goes to port 1.
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().args.at(0).toInt(), 1);
    QCOMPARE(detectionPauseDepth(), 0);
    QCOMPARE(calls().count(SimOp::StartCurrentUsingItemDetectServer), calls().count(SimOp::StopCurrentUsingItemDetectServer));
}

// The rows combine whether the second card's boards answer with what happened to its wiring.
// Boards that answer win, then the card's own nominal size, and with neither of them the size is 0
// x 0.
void tst_DataDriver::moduleSizeOfEachCard_data()
{
    QTest::addColumn<bool>("secondAnswers");
    QTest::addColumn<QString>("secondWiring");
    QTest::addColumn<QSize>("secondSize");
    QTest::newRow("second card answers: its own boards") << true << "read" << QSize(96, 48);
    QTest::newRow("second card silent: its own wiring") << false << "read" << QSize(64, 32);
    // The library's object still holds the first card's wiring: it gives the second card no size.
    QTest::newRow("second card's wiring read fails") << false << "fails" << QSize(0, 0);
    QTest::newRow("second card's wiring not read") << false << "not read" << QSize(0, 0);
}

// Checks that sizes are kept apart by card and that only sizes given by a board are kept. The
// first card is read and cached, the second goes through the state of its row, and at the end both
// sizes must be known without a further read.
void tst_DataDriver::moduleSizeOfEachCard()
{
    QFETCH(bool, secondAnswers);
    QFETCH(QString, secondWiring);
    QFETCH(QSize, secondSize);
    // Two classic cards: the first's boards are 32 x 16 in cabinets of 48 x 24, the second's
    // 96 x 48 in 64 x 32 cabinets.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // Gives the second card's boards their size in each row and changes only whether they answer,
    // so a later call can let a silent card speak.
    const auto setBoards = [](bool answer) {
        SimWall::instance().write([&](SimWallModel &model) {
            for (SimPort &port : model.card(TestWall::uuidOf(3))->ports) {
                for (SimReceivingCard &rc : port.cards) {
                    rc.boardSize = QSize(96, 48);
                    rc.buildRegisters();
                    rc.answers = answer;
                }
            }
        });
    };
    setBoards(secondAnswers);
    SimWall::instance().write([](SimWallModel &model) {
        // The four possible sizes all differ: 32 x 16 and 48 x 24 belong to the first card, 96 x
        // 48 and 64 x 32 to the second. A wrong result therefore tells which source it came from.
        model.card(TestWall::uuidOf(1))->connection.setModuleWidth(48);
        model.card(TestWall::uuidOf(1))->connection.setModuleHeight(24);
    });
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle second = CardHandle::of(TestWall::uuidOf(3));
    DataDriver driver;
    // The pages read a card's wiring when it is connected.
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(driver.moduleSize(), QSize(32, 16));

    QVERIFY(TestWall::connect(second.id()));
    // The fault has to be set before the read below, which uses it up; the later read of the same
    // wiring then succeeds.
    if (secondWiring == QLatin1String("fails"))
        SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    if (secondWiring != QLatin1String("not read"))
        second.ReadConnection(true, 1000);
    QCOMPARE(driver.moduleSize(), secondSize);
    // Naming the card in use must give the same as naming none.
    QCOMPARE(driver.moduleSize(second), secondSize);
    QCOMPARE(detectionPauseDepth(), 0);
    if (secondSize.isEmpty()) {
        // Its own wiring read at last: its own size, nothing kept from before.
        QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
        // The boards are still silent at this point, so this is the nominal size from the wiring
        // just read; the earlier 0 x 0 was not kept.
        QCOMPARE(driver.moduleSize(), QSize(64, 32));
    }
    if (!secondAnswers) {
        // A size no board of the card answered is not kept: its boards are asked again.
        setBoards(true);
        // The driver had answered 64 x 32 from the wiring. Had it cached that, the boards would
        // not be asked now and 96 x 48 would not appear.
        QCOMPARE(driver.moduleSize(), QSize(96, 48));
    }

    // Back on the first card, its size is known without asking again; the second card's, asked
    // while the first is in use, is the one its boards gave.
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(first.id()), DAPI::ER_Success);
    calls().clear();
    QCOMPARE(driver.moduleSize(), QSize(32, 16));
    QCOMPARE(driver.moduleSize(first), QSize(32, 16));
    QCOMPARE(driver.moduleSize(second), QSize(96, 48));
    QCOMPARE(calls().count(SimOp::ReadRCFPGARegister), 0);
}

QTEST_MAIN(tst_DataDriver)
#include "tst_datadriver.moc"
