// A simulated bus device as one with its card on the wall: what the device-control stand-in writes
// the bus reads and the reverse, state that outlives the device, and the way the program reaches
// the device of a bus card it connects.
#include "SimBusTesting.h"

#include "SimBusDevices.h"

#include <ControlAdapter.h>
#include <DAPI_Picture.h>
#include <IBacklightService.h>
#include <IBaseControlSystem.h>
#include <IBypassService.h>
#include <IColortempService.h>
#include <IConstrastService.h>
#include <IControlSystemBusiness.h>
#include <IDisplayAreaService.h>
#include <IEndPointService.h>
#include <INetService.h>
#include <IPipService.h>
#include <IResolutionService.h>
#include <ISystemService.h>

#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace SimBusTesting;

namespace {

// The wait, in milliseconds, that the rows below hand to the device-control calls. The control
// adapter calls further down pass 1500 instead.
constexpr int kWaitMs = 1000;

// Copies by iterator range, so a zero byte inside the array is kept. A string literal passed here
// becomes a QByteArray first, and that conversion stops at the first zero byte. Literals such as
// "\x05\x06" must therefore contain none.
std::vector<char> bytes(const QByteArray &data)
{
    return std::vector<char>(data.begin(), data.end());
}

ByteBufferEntity buffer(const QByteArray &data)
{
    ByteBufferEntity value;
    value.setData(bytes(data));
    // The entity carries its length beside its data, so both are set from the same array and
    // cannot disagree.
    value.setLength(data.size());
    return value;
}

// Looks straight into the wall model, past both the bus and the device-control functions, so it
// can settle what a name change really stored. The lambda returns the name by value, so nothing
// refers to the model once read() is over. The card pointer is used without a check: the loaded
// wall must hold busCard().
QString wallName()
{
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->identity.deviceName; });
}

QString randomLoopbackAddress()
{
    QRandomGenerator *random = QRandomGenerator::global();
    // The upper bound of bounded() is excluded: the second and last numbers run from 1 to 254, the
    // third from 0 to 255. The last number is thus never 0 or 255.
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 255)).arg(random->bounded(0, 256)).arg(random->bounded(1, 255));
}

} // namespace

using Check = ProxyCall;

// Leaves the enclosing function with the text of the failed condition, so it fits only functions
// that return a QString. QVERIFY would not compile there, as it returns without a value. The macro
// takes one argument, so a condition with commas in braces needs parentheses of its own, as in
// (QList<int>{40, 100, 25}).
#define EXPECT(condition)                                                                          \
    if (!(condition))                                                                              \
        return QStringLiteral(#condition);
// Wraps a row's statements in a lambda without captures: a row can use only the endpoint, its own
// locals and names of file scope. The code comes in as variadic arguments, so its commas do no
// harm. Reaching the end returns an empty string, which oneTruth() takes as a pass.
#define TRUTH_ROW(name, ...) QTest::newRow(name) << Check([](Endpoint *endpoint) -> QString { __VA_ARGS__ return {}; })

// The tests share process-wide state: the wall singleton, the control adapter and the
// device-control functions. A test that depends on certain wall contents therefore loads or starts
// its own wall first. Qt Test runs a slot ending in _data before its namesake, which is then
// called once per row.
class tst_SimBusDevice : public QObject
{
    Q_OBJECT

private slots:
    void oneTruth_data();
    void oneTruth();
    void stateSurvivesARestart();
    void programReachesTheDeviceOfABusCard();
    void busAddresses_data();
    void busAddresses();
    void storedBusPicture_data();
    void storedBusPicture();
    void busColourTemperature_data();
    void busColourTemperature();
    void stopsWhileItsCardIsBusy();
    void runner();
};

// Apart from the monitor records, which are only compared, a row writes on each side and reads on
// the other. On the device-control side a Read call fetches the value and the matching Get call
// returns it, so the Read has to come first.
void tst_SimBusDevice::oneTruth_data()
{
    QTest::addColumn<Check>("check");
    // One side counts in whole percent, the other in fractions of one: 55 reads as 0.55f, and 0.3f
    // reads back as 30. The float is compared exactly, so the device must give the very value of
    // the literal.
    TRUTH_ROW("brightness", IBacklightServiceProxy p(endpoint); EXPECT(DAPI::WriteBrightness(55, true, kWaitMs, false) == DAPI::ER_Success);
              EXPECT(p.getBacklight() == 0.55f); EXPECT(p.setBacklight(0.3f));
              EXPECT(DAPI::ReadBrightness(true, kWaitMs) == DAPI::ER_Success); EXPECT(DAPI::GetBrightness() == 30););
    // The refused 1.5f comes before the last read on purpose: 25 there shows that the refusal left
    // the 0.25f written earlier in place.
    TRUTH_ROW("contrast", IConstrastServiceProxy p(endpoint); EXPECT(DAPI::WriteHDMIImageContrast(40, true, kWaitMs, false) == DAPI::ER_Success);
              EXPECT(p.getConstrast() == 0.4f); EXPECT(p.setConstrast(0.25f)); EXPECT(!p.setConstrast(1.5f));
              EXPECT(DAPI::ReadHDMIImageContrast(true, kWaitMs) == DAPI::ER_Success); EXPECT(DAPI::GetHDMIImageContrast() == 25););
    // Pairs the library's codes with the bus names: 3 is COOL and 2 is WARM.
    TRUTH_ROW("colour temperature", IColortempServiceProxy p(endpoint);
              EXPECT(DAPI::WriteHDMIImageColorTtemperature(3, true, kWaitMs, false) == DAPI::ER_Success);
              EXPECT(p.getCurColortemp() == "COOL"); EXPECT(p.setCurColortemp("WARM"));
              EXPECT(DAPI::ReadHDMIImageColorTtemperature(true, kWaitMs) == DAPI::ER_Success);
              EXPECT(DAPI::GetHDMIImageColorTtemperature() == 2););
    // The -1 arguments leave green and blue alone. Red becomes 40 through the library and blue 25
    // over the bus, while green keeps its 100 through the refused 3.0f, giving {40, 100, 25}.
    TRUTH_ROW("gains", IColortempServiceProxy p(endpoint); EXPECT(DAPI::WriteHDMIRGBGain(40, -1, -1, true, kWaitMs) == DAPI::ER_Success);
              EXPECT(p.getRgbGain(EnumRgbType::type_R) == 0.4f); EXPECT(p.setRgbGain(EnumRgbType::type_B, 0.25f));
              EXPECT(!p.setRgbGain(EnumRgbType::type_G, 3.0f)); EXPECT(DAPI::ReadHDMIRGBGain(true, kWaitMs) == DAPI::ER_Success);
              EXPECT(DAPI::GetHDMIRGBGain() == (QList<int>{40, 100, 25})););
    // The switch reads answer with a single byte. The expected arrays are built from a count and a
    // character because a literal "\0" would convert to an empty array.
    TRUTH_ROW("correction and gap switches", IControlSystemBusinessProxy p(endpoint);
              EXPECT(DAPI::WriteSCCorrectionSwitch(1, true, kWaitMs) == DAPI::ER_Success); EXPECT(p.isCorrectStatusEnable());
              EXPECT(p.enableCorrect(false)); EXPECT(DAPI::ReadSCCorrectionSwitch(true, kWaitMs) == QByteArray(1, '\0'));
              EXPECT(p.enableFixGap(true)); EXPECT(DAPI::ReadSCGapSwitch(true, kWaitMs) == QByteArray(1, '\1'));
              EXPECT(DAPI::WriteSCGapSwitch(0, true, kWaitMs) == DAPI::ER_Success); EXPECT(!p.isFixGapEnable()););
    TRUTH_ROW("bypass", IBypassServiceProxy p(endpoint); EXPECT(DAPI::WriteHDMIByPassStatus(1, true, kWaitMs) == DAPI::ER_Success);
              EXPECT(p.isEnable()); EXPECT(p.enable(false)); EXPECT(DAPI::ReadHDMIByPassStatus(true, kWaitMs) == DAPI::ER_Success);
              EXPECT(DAPI::GetHDMIByPassStatus() == 0););
    // The two directions use separate addresses, 0x200 and 0x210, so the second read cannot be
    // satisfied by bytes the first write left.
    TRUTH_ROW("sender-card registers", IBaseControlSystemProxy p(endpoint);
              EXPECT(DAPI::WriteSCFPGARegister(0x200, "\x01\x02", true, kWaitMs) == DAPI::ER_Success);
              EXPECT(p.getSendPointRegister(0x200, 2).getData() == bytes("\x01\x02"));
              EXPECT(p.setSendPointRegister(0x210, buffer("\x09"))); EXPECT(DAPI::ReadSCFPGARegister(0x210, 1, true, kWaitMs) == "\x09"););
    // The card is named by LAN index 1 and card index 0 on both sides. The answer's length of 2
    // matches the two bytes sent.
    TRUTH_ROW("receiving-card registers", IBaseControlSystemProxy p(endpoint); RemoteParamsEntity write; write.setLanIndex(1);
              write.setCardIndex(0); write.setStartAddress(0x40); write.setSendData(bytes("\x05\x06"));
              EXPECT(p.sendData2EndPoint(write).getLength() == 2); EXPECT(DAPI::ReadRCFPGARegister(1, 0, 0x40, 2, true, kWaitMs) == "\x05\x06"););
    // Each direction has its own EDID slot and its own fill byte, so an image that lands in the
    // wrong slot does not compare equal.
    TRUTH_ROW("EDID images", IResolutionServiceProxy p(endpoint); const QByteArray first(256, '\x21');
              const QByteArray second(256, '\x42'); EXPECT(p.setEDID(buffer(first), 1)); EXPECT(DAPI::GetEDIDData(1) == first);
              EXPECT(DAPI::writeHDMIEDID(2, second, 256) == DAPI::ER_Success); EXPECT(p.getEDID(2).getData() == bytes(second)););
    // A name of 33 characters is refused, and the second look at the wall shows that "Hall" is
    // still there.
    TRUTH_ROW("device name", ISystemServiceProxy p(endpoint); EXPECT(DAPI::WriteDeviceName(QStringLiteral("Lobby"), true, kWaitMs) == DAPI::ER_Success);
              EXPECT(p.getDeviceInfo().getDeviceName() == "Lobby"); EXPECT(p.updateDeviceName("Hall")); EXPECT(wallName() == QLatin1String("Hall"));
              EXPECT(!p.updateDeviceName(std::string(33, 'n'))); EXPECT(wallName() == QLatin1String("Hall")););
    // The library's write carries only a size, so the frequency of 30 set over the bus before it
    // must survive the change to 1280x720.
    TRUTH_ROW("display area", IDisplayAreaServiceProxy p(endpoint); Resolution area; area.setWidth(3840); area.setHeight(2160);
              area.setFrequency(30); EXPECT(p.setArea(area, true)); EXPECT(DAPI::ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, kWaitMs) == DAPI::ER_Success);
              EXPECT(DAPI::GetHDIMIDisplayArea() == QSize(3840, 2160));
              EXPECT(DAPI::WriteHDIMIDisplayArea(QSize(1280, 720), DAPI::UI::EHDMIChannel_Output, true, kWaitMs) == DAPI::ER_Success);
              EXPECT(p.getArea().getWidth() == 1280); EXPECT(p.getArea().getFrequency() == 30););
    // Comparing the encoded lists covers every encoded field at once. The size check comes first,
    // so that two empty lists cannot pass as equal.
    TRUTH_ROW("monitor records", const std::vector<PortInfoEntity> classic = DAPI::ReadRCMonitorInfo3rd(true, kWaitMs);
              const std::vector<PortInfoEntity> bus = IEndPointServiceProxy(endpoint).getAllPortInfoEntityList();
              EXPECT(classic.size() == 2); EXPECT(encodeDirect(classic) == encodeDirect(bus)););
}

// What one side writes, the other reads: the device-control stand-in on the card in use and the
// bus device of the same card.
void tst_SimBusDevice::oneTruth()
{
    QFETCH(Check, check);
    Device device;
    QVERIFY(device.start());
    // The device-control functions act on the card in use, so the wall is detected and the bus
    // card connected before the row's check runs.
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(busCard()));
    const QString failed = check(device.endpoint());
    // The returned text is the condition that failed, which names the spot inside a row that
    // QtTest itself cannot see.
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// The bus part is saved with the wall: a device started again on the wall reloaded from its state
// answers what the first one was told.
void tst_SimBusDevice::stateSurvivesARestart()
{
    // Declared ahead of both devices, so it is destroyed after them and the state file's folder is
    // there for as long as either may use it.
    QTemporaryDir folder;
    const QString statePath = folder.filePath(QStringLiteral("state.json"));
    PipModeEntity mode;
    // The entry goes in without an id of its own and is later found under 6. The 1 that
    // insertPipInfo() returns is not that id.
    mode.setId(-1);
    mode.setName("kept");
    HotspotInfoEntity hotspot;
    hotspot.setSsid("kept-5g");
    hotspot.setBrand(EnumWirelessBrand::BRAND_5G);
    {
        // The inner block destroys the first device before the other wall is loaded. The wall
        // singleton lives on in the process, so without that load the second device could answer
        // from memory and not from the state file.
        Device device;
        QVERIFY(device.start(wall(), statePath));
        QVERIFY(IColortempServiceProxy(device.endpoint()).setCurColortemp("COOL"));
        QCOMPARE(IPipServiceProxy(device.endpoint()).insertPipInfo(mode), 1);
        QVERIFY(IBacklightServiceProxy(device.endpoint()).setBacklight(0.42f));
        QVERIFY(INetServiceProxy(device.endpoint()).setHotspotInfo(hotspot));
    }
    QVERIFY(SimWall::instance().load(TestWall::wall({}))); // another wall in between
    Device device;
    // The same wall description is given again, together with the state path: what the first
    // device was told must win over what the description says.
    QVERIFY(device.start(wall(), statePath));
    QCOMPARE(IColortempServiceProxy(device.endpoint()).getCurColortemp(), std::string("COOL"));
    QCOMPARE(IPipServiceProxy(device.endpoint()).getPipName(6), std::string("kept"));
    QCOMPARE(IBacklightServiceProxy(device.endpoint()).getBacklight(), 0.42f);
    QCOMPARE(INetServiceProxy(device.endpoint()).getHotspotInfo(EnumWirelessBrand::BRAND_5G).getSsid(), std::string("kept-5g"));
}

// As the program runs it: the wall's bus cards get their devices at start, and naming a bus card's
// address points the control adapter at the card's device; a card without a device answers nothing
// over the bus, as a silent device, and never another card's device.
void tst_SimBusDevice::programReachesTheDeviceOfABusCard()
{
    QJsonObject withDevice = TestWall::senderCard(1, 16);
    QJsonObject withoutDevice = TestWall::senderCard(2, 9);
    // Unlike the 0.5 expected from Card1, so the two cards' values cannot be mistaken for one
    // another.
    withoutDevice.insert(QStringLiteral("brightness"), 90);
    const QJsonObject classic = TestWall::senderCard(3, 2);
    SimBusDevices devices;
    QString address;
    // An attempt can end without a device for card 1, for example when its address is taken. Each
    // round then draws a new address, loads the wall again with it and starts the devices anew, up
    // to 20 times.
    for (int attempt = 0; attempt < 20 && !devices.device(TestWall::uuidOf(1)); ++attempt) {
        address = randomLoopbackAddress();
        withDevice.insert(QStringLiteral("busAddress"), address);
        QVERIFY(TestWall::load(TestWall::wall({withDevice, withoutDevice, classic})));
        devices.start();
    }
    QVERIFY(devices.device(TestWall::uuidOf(1)));
    QCOMPARE(devices.device(TestWall::uuidOf(1))->address(), address);
    // Card 2 is a bus card too, but its description has no busAddress, so it gets no device.
    QVERIFY(!devices.device(TestWall::uuidOf(2)));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));

    // Has to stand before the call that logs. Qt Test fails the test if an expected message never
    // comes, so this checks the log line as well. The address is escaped because a bare dot would
    // match any character.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("bus card Card1 at 192\\.0\\.2\\.101 is answered by its "
                                                                      "simulated device on ")
                                                      + QRegularExpression::escape(address)));
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.101")), DAPI::ER_Success);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    // A value no brightness can have, so a failed call that still touched the variable would show.
    float backlight = -1.0f;
    QVERIFY(adapter.getBacklight(backlight, true, 1500));
    QCOMPARE(backlight, 0.5f);

    QTest::ignoreMessage(QtWarningMsg, "bus card Card2 at 192.0.2.102 has no simulated device: its bus calls go unanswered");
    // Uses the std::string form, where the calls for Card1 use QString, so both ways of naming an
    // address are covered.
    QCOMPARE(DAPI::SetRemoteIP(std::string("192.0.2.102")), DAPI::ER_Success);
    backlight = -1.0f;
    // The adapter pointed at Card1's device just before. A 0.5 arriving here would mean that it
    // still did; the call must fail and leave -1 in place.
    QVERIFY(!adapter.getBacklight(backlight, true, 1500));
    QCOMPARE(backlight, -1.0f);
    QCOMPARE(DAPI::SetRemoteIP(std::string("192.0.2.102")), DAPI::ER_Success); // logged once
    QVERIFY(!adapter.getBacklight(backlight, true, 1500));

    // Named again, the card with a device answers again.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("bus card Card1 .* on ")
                                                      + QRegularExpression::escape(address)));
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.101")), DAPI::ER_Success);
    QVERIFY(adapter.getBacklight(backlight, true, 1500));
    QCOMPARE(backlight, 0.5f);
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.103")), DAPI::ER_NotSupported);
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.199")), DAPI::ER_NoDevice);
    devices.stop();
    // After stop() the lookup gives null again, so a pointer from device() must not be kept across
    // it.
    QVERIFY(!devices.device(TestWall::uuidOf(1)));
}

// An empty problem means that the description loads; otherwise it is the exact error text. The
// path in it says senderCards[0] because the tested card is the only one of its wall.
void tst_SimBusDevice::busAddresses_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("problem");
    QTest::newRow("loopback") << 16 << QStringLiteral("127.0.2.16") << QString();
    QTest::newRow("none") << 9 << QString() << QString();
    QTest::newRow("outside 127.0.0.0/8") << 16 << QStringLiteral("192.0.2.16")
                                         << QStringLiteral("senderCards[0].busAddress: a bus device answers only on a loopback address (127.x.y.z)");
    QTest::newRow("a host name") << 16 << QStringLiteral("localhost")
                                 << QStringLiteral("senderCards[0].busAddress: a bus device answers only on a loopback address (127.x.y.z)");
    QTest::newRow("classic card") << 2 << QStringLiteral("127.0.2.2")
                                  << QStringLiteral("senderCards[0].busAddress: only bus cards (classes 9 and 16) have a bus device");
}

// The bus address a description gives a card, kept in the saved state; one that is not a loopback
// address, or a classic card's, makes the description fail and keeps the wall as it was.
void tst_SimBusDevice::busAddresses()
{
    QFETCH(int, cardClass);
    QFETCH(QString, address);
    QFETCH(QString, problem);
    QJsonObject card = TestWall::senderCard(1, cardClass);
    card.insert(QStringLiteral("bus"), QJsonObject{{QStringLiteral("scenario"), QStringLiteral("VIVID")}});
    // The row without an address leaves the key out altogether, so it tests a missing busAddress
    // and not an empty one.
    if (!address.isEmpty())
        card.insert(QStringLiteral("busAddress"), address);
    // Puts a recognisable wall in place first: after a failed load the saved state must still name
    // Card5, not the card just described.
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(5, 16)})));
    QString error;
    QCOMPARE(SimWall::instance().load(TestWall::wall({card}), &error), problem.isEmpty());
    QCOMPARE(error, problem);
    const QJsonObject saved = SimWall::instance().toJson().value(QLatin1String("senderCards")).toArray().first().toObject();
    if (!problem.isEmpty()) {
        QCOMPARE(saved.value(QLatin1String("deviceName")).toString(), QStringLiteral("Card5"));
        // The rejected card never reached the wall, so there is no address or bus part of it to
        // look for.
        return;
    }
    QCOMPARE(saved.value(QLatin1String("busAddress")).toString(), address);
    QCOMPARE(saved.value(QLatin1String("bus")).toObject().value(QLatin1String("scenario")).toString(), QStringLiteral("VIVID"));
}

// A wall stored while a bus card's bus part kept its own contrast, colour temperature and gains
// still loads: they become the card's where it describes none of its own, and are saved there.
void tst_SimBusDevice::storedBusPicture_data()
{
    QTest::addColumn<QJsonObject>("own");
    QTest::addColumn<QList<int>>("expected");  // contrast, colour code, red, green, blue
    // The stored fractions become whole percent: contrast 0.25 gives 25, red 0.4 gives 40 and blue
    // 1.25 gives 125. Green is missing from the stored gains and comes out as 100; WARM becomes
    // code 2.
    QTest::newRow("the bus part's values") << QJsonObject() << QList<int>{25, 2, 40, 100, 125};
    // The same stored bus part as in the other row, but here each value the card describes itself
    // wins. Its gains are an array in the order red, green, blue.
    QTest::newRow("the card's own values first")
        << QJsonObject{{QStringLiteral("contrast"), 61}, {QStringLiteral("colourTemperature"), 3},
                       {QStringLiteral("rgbGains"), QJsonArray{90, 85, 95}}}
        << QList<int>{61, 3, 90, 85, 95};
}

void tst_SimBusDevice::storedBusPicture()
{
    QFETCH(QJsonObject, own);
    QFETCH(QList<int>, expected);
    const QJsonObject bus{{QStringLiteral("contrast"), 0.25},
                          {QStringLiteral("colortemp"), QStringLiteral("WARM")},
                          {QStringLiteral("rgbGains"), QJsonObject{{QStringLiteral("type_R"), 0.4}, {QStringLiteral("type_B"), 1.25}}},
                          {QStringLiteral("scenario"), QStringLiteral("VIVID")}};
    QString error;
    QVERIFY2(SimWall::instance().load(wall(bus, own), &error), qPrintable(error));
    // Copies the numbers out as a list inside the lambda, so the card pointer is not used after
    // read() returns.
    const QList<int> held = SimWall::instance().read([](const SimWallModel &model) {
        const SimSenderCard *card = model.card(busCard());
        return QList<int>{card->contrast, card->colourTemperature, card->gainRed, card->gainGreen, card->gainBlue};
    });
    QCOMPARE(held, expected);
    const QJsonObject saved = SimWall::instance().toJson().value(QLatin1String("senderCards")).toArray().first().toObject();
    // Only the scenario may be left in the saved bus part. Had contrast, colour temperature or
    // gains stayed there as well, the wall would hold two values for one setting.
    QCOMPARE(saved.value(QLatin1String("bus")).toObject(), (QJsonObject{{QStringLiteral("scenario"), QStringLiteral("VIVID")}}));
    QCOMPARE(saved.value(QLatin1String("contrast")).toInt(), expected.first());
}

// A bus card's colour temperature reads alike over the bus and through the device-control
// stand-in, whatever its stored bus part holds, and after the stand-in writes another. Only a name
// of the bus part's own list without a code of the library is the bus part's alone, until then.
void tst_SimBusDevice::busColourTemperature_data()
{
    // The first three rows expect WARM because the test gives the card code 2, and a stored name
    // that cannot be used gives way to it. SUNSET counts only where the bus part's own list
    // contains it.
    QTest::addColumn<QJsonObject>("bus");
    QTest::addColumn<QString>("read");
    const QJsonArray withSunset{QStringLiteral("NATURE"), QStringLiteral("WARM"), QStringLiteral("COOL"),
                                QStringLiteral("USER"), QStringLiteral("SUNSET")};
    QTest::newRow("a name that does not read") << QJsonObject{{QStringLiteral("colortemp"), 5}} << QStringLiteral("WARM");
    QTest::newRow("an empty name") << QJsonObject{{QStringLiteral("colortemp"), QString()}} << QStringLiteral("WARM");
    QTest::newRow("a name of no list") << QJsonObject{{QStringLiteral("colortemp"), QStringLiteral("SUNSET")}}
                                       << QStringLiteral("WARM");
    QTest::newRow("a name of its own list")
        << QJsonObject{{QStringLiteral("colortemps"), withSunset}, {QStringLiteral("colortemp"), QStringLiteral("SUNSET")}}
        << QStringLiteral("SUNSET");
}

void tst_SimBusDevice::busColourTemperature()
{
    QFETCH(QJsonObject, bus);
    QFETCH(QString, read);
    Device device;
    QVERIFY(device.start(wall(bus, QJsonObject{{QStringLiteral("colourTemperature"), 2}})));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(busCard()));
    IColortempServiceProxy colortemp(device.endpoint());
    QCOMPARE(QString::fromStdString(colortemp.getCurColortemp()), read);
    // Code 3 must read as COOL in each row, which shows that a write through the library also
    // replaces a SUNSET the bus part held on its own.
    QCOMPARE(DAPI::WriteHDMIImageColorTtemperature(3, true, kWaitMs, false), DAPI::ER_Success);
    QCOMPARE(colortemp.getCurColortemp(), std::string("COOL"));
}

// A device stopped while its card is busy over a call stops once the call is done, though the
// broker that would take the answer has gone by then.
void tst_SimBusDevice::stopsWhileItsCardIsBusy()
{
    Device device;
    QVERIFY(device.start());
    // The call is given as a name and an already encoded body, not made through a proxy.
    QVERIFY(stopWhileBusy(device, "::IBacklightService::getBacklight", std::string("\x80")));
}

// The runner: "READY <address>" once the device of the demo wall's bus card answers there, the
// request log as JSON lines, and an end when the program that started it closes its input.
void tst_SimBusDevice::runner()
{
    QTemporaryDir folder;
    const QString logPath = folder.filePath(QStringLiteral("bus.jsonl"));
    QProcess runner;
    // The runner's error output goes straight to that of the test, so only its standard output is
    // left to be read for the READY line.
    runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    runner.start(QStringLiteral(SIMBUSDEVICE_PATH), {QStringLiteral("random"), QStringLiteral("--log"), logPath});
    QVERIFY(runner.waitForStarted(10000));
    // Waits for a whole line and not just for some bytes, so the address cannot be read half
    // written.
    QTRY_VERIFY_WITH_TIMEOUT(runner.canReadLine(), 30000);
    const QString line = QString::fromUtf8(runner.readLine()).trimmed();
    QVERIFY2(line.startsWith(QLatin1String("READY 127.")), qPrintable(line));
    auto context = std::make_shared<zmq::context_t>();
    ZmqEndpoint endpoint(context, std::string());
    endpoint.setAddress(line.mid(6).toStdString());
    QCOMPARE(IBacklightServiceProxy(&endpoint).getBacklight(), 0.7f); // the demo card's brightness 70
    // Closes the runner's standard input, the signal on which it is to end by itself with exit
    // code 0.
    runner.closeWriteChannel();
    QVERIFY(runner.waitForFinished(30000));
    QCOMPARE(runner.exitCode(), 0);
    // Read only after the process has finished, so no line of the log is still being written.
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Takes the first line alone: the backlight call above is the first request this test made, so
    // that entry must describe it.
    const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
    QCOMPARE(entry.value(QLatin1String("name")).toString(), QStringLiteral("::IBacklightService::getBacklight"));
    QCOMPARE(entry.value(QLatin1String("answer")).toString(), QStringLiteral("built-in"));
    QCOMPARE(entry.value(QLatin1String("frames")).toInt(), 3);
}

// Creates a QCoreApplication without a GUI, enough for the event processing that the timed waits
// need. The moc output is included after it because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_GUILESS_MAIN(tst_SimBusDevice)
#include "tst_simbusdevice.moc"
