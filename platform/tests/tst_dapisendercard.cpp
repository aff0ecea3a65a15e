/*
 * Drives the DAPI sender card calls against the in-process SimWall and checks both ends of them.
 * Before each test init() reloads the wall and connects, so the tests start from default settings
 * and do not depend on one another. A Write changes the simulated card, a Read fetches its value,
 * and a Get answers from the last successful Read. Where the card's own state matters,
 * settingsOf() looks into the model and bypasses DAPI. Faults armed by operation and the call log
 * cover failures and the arguments passed on.
 */
#include "TestWall.h"

#include "SimBusState.h"
#include "SimWallJson.h"

// The sender card's values beyond its on/off switches on the simulated wall: the master switch, the
// NT68400 resolution, the zoom size, the test pattern and its speed and the DC self test; what the
// card refuses; a bus card's shared switches; and the settings as a wall description keeps them.
class tst_DapiSenderCard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void masterSwitch();
    void nt68400Resolution();
    void zoomSize();
    void testPatternAndSpeed();
    void dcSelfTest();
    void busCardSharesItsSwitches();
    void describedAndSaved();
    void refusedDescriptions_data();
    void refusedDescriptions();
};

namespace {

// The index must name a card on the loaded wall, because the looked-up pointer is dereferenced at
// once. The settings come back as a copy, so a value kept from before a write does not change with
// it.
SimSenderSettings settingsOf(int index)
{
    return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->settings; });
}

} // namespace

void tst_DapiSenderCard::init()
{
    // Qt Test skips the test function when init() fails, so the tests may rely on a connected
    // card.
    QVERIFY(TestWall::loadAndConnect());
}

void tst_DapiSenderCard::masterSwitch()
{
    // A card is not the master of a pair until made so.
    QCOMPARE(DAPI::ReadSCMasterSwitch(true, 2000), DAPI::ER_Success);
    // The default is 1, so the write of 0 below is a real change.
    QCOMPARE(DAPI::GetSCMasterSwitch(), quint8(1));
    QCOMPARE(DAPI::WriteSCMasterSwitch(0, true, 2000), DAPI::ER_Success);
    QCOMPARE(settingsOf(1).masterSwitch, quint8(0));
    QCOMPARE(DAPI::ReadSCMasterSwitch(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetSCMasterSwitch(), quint8(0));

    // The fault is tied to the read operation, so the write in between succeeds and the timeout
    // hits the read after it. The card then holds 1 while Get still answers 0.
    SimWall::instance().faults().failNext(SimOp::ReadSCMasterSwitch, SimFault::Timeout);
    QCOMPARE(DAPI::WriteSCMasterSwitch(1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCMasterSwitch(true, 2000), DAPI::ER_Timeout);
    QCOMPARE(DAPI::GetSCMasterSwitch(), quint8(0));   // the answer of the last read that answered
    // The log keeps the arguments in call order: value, flag, timeout.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteSCMasterSwitch).last().args, (QVariantList{1, true, 2000}));
}

void tst_DapiSenderCard::nt68400Resolution()
{
    // One zero byte is an answer of 0. A failed read returns an empty array instead, so the length
    // tells the two apart.
    QCOMPARE(DAPI::ReadSCNT68400Resolution(true, 2000), QByteArray(1, '\0'));
    QCOMPARE(DAPI::WriteSCNT68400Resolution(1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCNT68400Resolution(true, 2000), QByteArray(1, '\x01'));
    QCOMPARE(DAPI::GetSCNT68400Resolution(), quint8(1));
    // A refused value must leave the 1 written before it on the card.
    QCOMPARE(DAPI::WriteSCNT68400Resolution(2, true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(settingsOf(1).nt68400Resolution, quint8(1));
}

void tst_DapiSenderCard::zoomSize()
{
    QCOMPARE(DAPI::WriteSCZoomSize(QSize(1920, 1080), true, 2000), DAPI::ER_Success);
    // Width, then height, each as 16 bits with the low byte first: 1920 is 0x0780, giving 80 07,
    // and 1080 is 0x0438, giving 38 04.
    QCOMPARE(DAPI::ReadSCZoomSize(true, 2000), QByteArray::fromHex("80073804"));
    QCOMPARE(DAPI::GetSCZoomSize(), QSize(1920, 1080));
    // 70000 does not fit 16 bits and would wrap to 4464 if it were cut down; a negative side has
    // no unsigned form. Both must be refused rather than converted.
    QCOMPARE(DAPI::WriteSCZoomSize(QSize(70000, 1), true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::WriteSCZoomSize(QSize(-1, 1), true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(settingsOf(1).zoomSize, QSize(1920, 1080));
    SimWall::instance().faults().failNext(SimOp::ReadSCZoomSize);
    QVERIFY(DAPI::ReadSCZoomSize(true, 2000).isEmpty());
}

void tst_DapiSenderCard::testPatternAndSpeed()
{
    // The pattern is 255 until one is written. The byte is built with char() because QByteArray
    // holds char, which may be signed.
    QCOMPARE(DAPI::ReadSCSelfTestMode(true, 2000), QByteArray(1, char(255)));
    QCOMPARE(DAPI::WriteSCSelfTestMode(DAPI::UI::EPictureTestMode_LeftSlash, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCSelfTestMode(true, 2000), QByteArray(1, char(204)));
    QCOMPARE(DAPI::GetSCSelfTestMode(), DAPI::UI::EPictureTestMode_LeftSlash);
    // Only the codes of the pattern table.
    for (int code : {0, 7, 193 - 2, 201, 254}) {
        // The stored 204 is checked after every code, so a code that was refused but still stored
        // would be caught at once. 193 - 2 gives 191.
        QCOMPARE(DAPI::WriteSCSelfTestMode(DAPI::UI::EPictureTestMode(code), true, 2000), DAPI::ER_InvalidParam);
        QCOMPARE(settingsOf(1).selfTestMode, quint8(204));
    }

    QCOMPARE(DAPI::ReadSCSelfTestModeSpeed(true, 2000), QByteArray(1, '\0'));
    // This write passes false where the others pass true, and the new speed must reach the card
    // all the same.
    QCOMPARE(DAPI::WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed_7, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCSelfTestModeSpeed(true, 2000), QByteArray(1, '\x07'));
    QCOMPARE(DAPI::GetSCSelfTestModeSpeed(), DAPI::UI::EPictureTestModeSpeed_7);
    // 8 is one above the speed just stored, and the 7 must survive it.
    QCOMPARE(DAPI::WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed(8), true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(settingsOf(1).selfTestSpeed, quint8(7));
}

void tst_DapiSenderCard::dcSelfTest()
{
    // The starting values differ from the card's defaults, so the checks pass only if the read
    // fills them in: true becomes false, Slash becomes Red and 9 becomes 0.
    bool on = true;
    auto mode = DAPI::UI::EDCPictureTestMode_Slash;
    quint16 values[3] = {9, 9, 9};
    QCOMPARE(DAPI::ReadDCSelfTestMode(on, mode, values, true, 2000), DAPI::ER_Success);
    QVERIFY(!on);
    QCOMPARE(mode, DAPI::UI::EDCPictureTestMode_Red);
    QCOMPARE(values[0], quint16(0));

    // 1000 needs both bytes and 65535 is the top of the 16-bit range, so a value cut to 8 bits or
    // treated as signed would show.
    const quint16 written[3] = {1000, 2, 65535};
    QCOMPARE(DAPI::WriteDCSelfTestMode(true, DAPI::UI::EDCPictureTestMode_Custom, written, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadDCSelfTestMode(on, mode, values, true, 2000), DAPI::ER_Success);
    QVERIFY(on);
    QCOMPARE(mode, DAPI::UI::EDCPictureTestMode_Custom);
    QCOMPARE(QVector<quint16>(values, values + 3), (QVector<quint16>{1000, 2, 65535}));
    // The log holds the mode as its number, 0 for Custom, and the array as three separate entries.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteDCSelfTestMode).last().args,
             (QVariantList{true, 0, 1000, 2, 65535, true, 2000}));

    // The off switch in this call is valid by itself, but the bad mode refuses the whole write, so
    // the self test stays on.
    QCOMPARE(DAPI::WriteDCSelfTestMode(false, DAPI::UI::EDCPictureTestMode(8), written, true, 2000), DAPI::ER_InvalidParam);
    QVERIFY(settingsOf(1).dcSelfTestOn);

    // A failed read leaves the caller's values alone.
    SimWall::instance().faults().failNext(SimOp::ReadDCSelfTestMode, SimFault::Timeout);
    // These differ from what the card holds now (on, Custom, 1000/2/65535), so a read that wrote
    // them before failing would be noticed.
    bool untouchedOn = false;
    auto untouchedMode = DAPI::UI::EDCPictureTestMode_White;
    quint16 untouched[3] = {7, 8, 9};
    QCOMPARE(DAPI::ReadDCSelfTestMode(untouchedOn, untouchedMode, untouched, true, 2000), DAPI::ER_Timeout);
    QVERIFY(!untouchedOn);
    QCOMPARE(untouchedMode, DAPI::UI::EDCPictureTestMode_White);
    QCOMPARE(untouched[2], quint16(9));
}

void tst_DapiSenderCard::busCardSharesItsSwitches()
{
    // Class 16 makes card 1 a bus card. It is set in the model after connecting, and the writes
    // below must follow it.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->identity.senderCardClass = 16; });
    QCOMPARE(DAPI::WriteSCScreenBlack(1, true, 3000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCLowDelay(1, true, 3000), DAPI::ER_Success);
    // The key argument serves only to carry its type. The inner lambda uses it inside decltype
    // alone, so it needs no capture.
    const auto busValue = [](auto key) {
        return SimWall::instance().read([](const SimWallModel &model) {
            return SimBusState::get<decltype(key)>(*model.card(TestWall::uuidOf(1)));
        });
    };
    QVERIFY(busValue(SimBusState::BlackScreen()));
    QVERIFY(busValue(SimBusState::LowDelay()));
    QVERIFY(!busValue(SimBusState::LockScreen()));
    // The card's own flag stays off: for a bus card the write goes to the shared state instead.
    QVERIFY(!settingsOf(1).screenBlack);

    // The lock is set behind the API's back, so the read can only have found it in the shared
    // state.
    SimWall::instance().write(
        [](SimWallModel &model) { SimBusState::set<SimBusState::LockScreen>(*model.card(TestWall::uuidOf(1)), true); });
    QCOMPARE(DAPI::ReadSCScreenLock(true, 2000), QByteArray(1, '\x01'));
}

void tst_DapiSenderCard::describedAndSaved()
{
    const quint16 values[3] = {10, 20, 30};
    QCOMPARE(DAPI::WriteSCScreenBlack(1, true, 3000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCProtocolType(1, true, 3000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCMasterSwitch(0, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCNT68400Resolution(1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCZoomMode(1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCZoomSize(QSize(640, 480), true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCSelfTestMode(DAPI::UI::EPictureTestMode_GradientWhite, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed_3, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteDCSelfTestMode(true, DAPI::UI::EDCPictureTestMode_Vertical, values, true, 2000), DAPI::ER_Success);
    // Several of these values are the opposite of their defaults, such as master switch 0 and zoom
    // mode 1, so a field lost on the way through JSON would break the comparison.
    const SimSenderSettings before = settingsOf(1);

    SimWallModel model;
    QString error;
    QVERIFY2(simWallFromJson(SimWall::instance().toJson(), model, &error), qPrintable(error));
    QVERIFY(model.card(TestWall::uuidOf(1))->settings == before);
    // Card 2 was never written. It must differ from card 1 and equal the defaults, which shows
    // that settings are kept per card.
    QVERIFY(!(model.card(TestWall::uuidOf(2))->settings == before));
    QVERIFY(model.card(TestWall::uuidOf(2))->settings == SimSenderSettings());
}

void tst_DapiSenderCard::refusedDescriptions_data()
{
    // The second column is the key that the error text must name.
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QString>("problem");
    QTest::newRow("pattern code") << QJsonObject{{"selfTestMode", 7}} << QStringLiteral("selfTestMode");
    QTest::newRow("speed") << QJsonObject{{"selfTestSpeed", 8}} << QStringLiteral("selfTestSpeed");
    QTest::newRow("resolution") << QJsonObject{{"nt68400Resolution", 2}} << QStringLiteral("nt68400Resolution");
    QTest::newRow("zoom size") << QJsonObject{{"zoomSize", QJsonArray{70000, 1}}} << QStringLiteral("zoomSize");
    // The mode sits one level down, inside dcSelfTest, and the error must still name it.
    QTest::newRow("dc mode") << QJsonObject{{"dcSelfTest", QJsonObject{{"mode", 8}}}} << QStringLiteral("mode");
    // Two values where the self test takes three.
    QTest::newRow("dc values") << QJsonObject{{"dcSelfTest", QJsonObject{{"values", QJsonArray{1, 2}}}}} << QStringLiteral("values");
}

void tst_DapiSenderCard::refusedDescriptions()
{
    QFETCH(QJsonObject, settings);
    QFETCH(QString, problem);
    QJsonObject card = TestWall::senderCard(1, 2);
    card.insert(QStringLiteral("settings"), settings);
    SimWallModel model;
    QString error;
    // The description is parsed into a local model, so the wall loaded by init() is not involved.
    QVERIFY(!simWallFromJson(TestWall::wall({card}), model, &error));
    // Looking for the key proves that the bad setting caused the refusal and not some other part
    // of the description.
    QVERIFY2(error.contains(problem), qPrintable(error));
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_DapiSenderCard)
#include "tst_dapisendercard.moc"
