/*
 * Drives the picture calls of DAPI against one simulated card and checks the outcome in three
 * places: the answer that Get returns, the card stored in SimWall, and the reply messages caught
 * by ReplyReceiver. Before each test a card with the optional picture features switched on is
 * loaded and connected, and tests that need another card load it themselves. Reads fill the answer
 * that Get returns later, so a Get without a new read shows the older value. The last tests cover
 * the state file and the limits of the JSON description.
 */
#include "ReplyReceiver.h"
#include "TestWall.h"

#include "DAPI_Picture.h"

#include "SimWallJson.h"
#include "VDLPackageInteCtrl.h"

#include <QTemporaryDir>

// The picture of the video input on the simulated wall: contrast, saturation, volume, colour
// temperature and gains, the input source, the signal text and the brightness range. What is
// written reads back and survives a saved state; classic cards post their replies, bus cards none.
class tst_DapiPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void refusedValues();
    void missingFeatures();
    void classicReplies_data();
    void classicReplies();
    void busCardsPostNothing();
    void wrongGainAnswer();
    void failedReadKeepsAnswer();
    void savedStateReloads();
    void describedValues();
};

namespace {

const QUuid kCard = TestWall::uuidOf(1);

// The two flags switch on features that a plain card refuses as not supported. The source list
// holds only HDMI1 and PC, and the tests of refused and accepted input sources rely on exactly
// that.
QJsonObject pictureCard(int cardClass = 2)
{
    QJsonObject card = TestWall::senderCard(1, cardClass);
    card.insert(QStringLiteral("sources"), QJsonArray{QJsonObject{{"name", "HDMI1"}, {"source", 2}},
                                                      QJsonObject{{"name", "PC"}, {"source", 1}}});
    card.insert(QStringLiteral("hasSaturation"), true);
    card.insert(QStringLiteral("hasBrightnessRange"), true);
    card.insert(QStringLiteral("inputSignal"), QStringLiteral("1920x1080@60Hz"));
    return card;
}

// Puts a bus card beside the card under test, so the calls have to reach the right one of two.
bool loadCard(const QJsonObject &card)
{
    return TestWall::loadAndConnect(TestWall::wall({card, TestWall::senderCard(2, 16)}), 1);
}

// Hands the card to f inside the read call and returns the result by value. With f returning plain
// values, nothing points into the model afterwards. The card must be loaded, as the pointer is not
// tested.
template <typename F>
auto onCard(F &&f)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return f(*model.card(kCard)); });
}

} // namespace

void tst_DapiPicture::init()
{
    QVERIFY(loadCard(pictureCard()));
}

void tst_DapiPicture::roundTrip()
{
    using namespace DAPI;
    // All values are written before the first one is read back, so a write that spilled into
    // another setting would be noticed. Volume 0 and brightness range 0 also show that zero counts
    // as a value.
    QCOMPARE(WriteHDMIImageContrast(33, false, 2000, false), ER_Success);
    QCOMPARE(WriteHDMIImageSaturation(44, false, 2000, false), ER_Success);
    QCOMPARE(WriteHDIMIAudioVolume(0, UI::EHDMIChannel_Output, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIImageColorTtemperature(3, false, 2000, false), ER_Success);
    // A gain of -1 leaves that colour alone. From 100, 100, 100 the first call makes 10, 100, 100
    // and the second one 10, 20, 30.
    QCOMPARE(WriteHDMIRGBGain(10, -1, -1, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIRGBGain(-1, 20, 30, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIInputSource(UI::EInputSource_PC, false, 2000), ER_Success);
    QCOMPARE(writeBrightnessRange(0, false, 2000), ER_Success);

    QCOMPARE(ReadHDMIImageContrast(true, 2000), ER_Success);
    QCOMPARE(GetHDMIImageContrast(), 33);
    QCOMPARE(ReadHDMIImageSaturation(true, 2000), ER_Success);
    QCOMPARE(GetHDMIImageSaturation(), 44);
    QCOMPARE(ReadHDIMIAudioVolume(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDIMIAudioVolume(), 0);
    QCOMPARE(ReadHDMIImageColorTtemperature(true, 2000), ER_Success);
    QCOMPARE(GetHDMIImageColorTtemperature(), quint8(3));
    QCOMPARE(ReadHDMIRGBGain(true, 2000), ER_Success);
    QCOMPARE(GetHDMIRGBGain(), (QList<int>{10, 20, 30}));
    QCOMPARE(ReadHDMIInputSource(true, 2000), ER_Success);
    QCOMPARE(GetHDMIInputSource(), quint8(UI::EInputSource_PC));
    QCOMPARE(ReadHDMIInputSignalInfo(true, 2000), ER_Success);
    QCOMPARE(GetHDMIInputSignalInfo(), QStringLiteral("1920x1080@60Hz"));
    QCOMPARE(ReadBrightnessRange(true, 1000), ER_Success);
    QCOMPARE(GetBrightnessRange(), quint8(0));

    // The calls are logged with their arguments in the order given.
    const QVector<SimCall> calls = SimWall::instance().callLog().entries();
    // Finds the first logged call of an operation. An operation that was not logged gives an empty
    // list, so the comparison fails.
    const auto args = [&](SimOp op) {
        for (const SimCall &call : calls) {
            if (call.op == op)
                return call.args;
        }
        return QVariantList();
    };
    // The channel is logged as its number, so Output shows up as the second 0, after the volume.
    QCOMPARE(args(SimOp::WriteHDIMIAudioVolume), (QVariantList{0, 0, false, 2000}));
    // Two gain writes were made, and this is the first of them, with the -1 markers logged as
    // passed.
    QCOMPARE(args(SimOp::WriteHDMIRGBGain), (QVariantList{10, -1, -1, false, 2000}));
    QCOMPARE(args(SimOp::WriteHDMIImageColorTtemperature), (QVariantList{3, false, 2000, false}));
}

void tst_DapiPicture::refusedValues()
{
    using namespace DAPI;
    // The card's own contrast is noted first, because the calls below must leave it untouched.
    const int before = onCard([](const SimSenderCard &card) { return card.contrast; });
    QCOMPARE(WriteHDMIImageContrast(101, false, 2000, false), ER_InvalidParam);
    QCOMPARE(WriteHDMIImageSaturation(-1, false, 2000, false), ER_InvalidParam);
    QCOMPARE(WriteHDIMIAudioVolume(101, UI::EHDMIChannel_Output, false, 2000), ER_InvalidParam);
    // Volume 10 is within the range, so it is the window channel that is refused: this call takes
    // the Output channel.
    QCOMPARE(WriteHDIMIAudioVolume(10, UI::EHDMIChannel_Window1, false, 2000), ER_InvalidParam);
    // The temperature codes run from 1 to 4, so 0 and 5 are the nearest values outside.
    QCOMPARE(WriteHDMIImageColorTtemperature(0, false, 2000, false), ER_InvalidParam);
    QCOMPARE(WriteHDMIImageColorTtemperature(5, false, 2000, false), ER_InvalidParam);
    // A gain fits in one byte, so 256 is one too many. Below zero only -1 has a meaning, so -2 is
    // refused as well.
    QCOMPARE(WriteHDMIRGBGain(256, -1, -1, false, 2000), ER_InvalidParam);
    QCOMPARE(WriteHDMIRGBGain(-2, -1, -1, false, 2000), ER_InvalidParam);
    // A source the card's list lacks (HDMI3) is refused.
    QCOMPARE(WriteHDMIInputSource(UI::EInputSource_HDMI3, false, 2000), ER_InvalidParam);
    QCOMPARE(writeBrightnessRange(2, false, 2000), ER_InvalidParam);
    QCOMPARE(onCard([](const SimSenderCard &card) { return card.contrast; }), before);
    QCOMPARE(onCard([](const SimSenderCard &card) { return card.inputSource; }), quint8(UI::EInputSource_HDMI1));
    // The gains still have their starting value of 100, so neither refused call stored a part of
    // its arguments.
    QCOMPARE(onCard([](const SimSenderCard &card) { return QList<int>{card.gainRed, card.gainGreen, card.gainBlue}; }),
             (QList<int>{100, 100, 100}));
}

void tst_DapiPicture::missingFeatures()
{
    using namespace DAPI;
    // Replaces the card from init with a plain one that has no saturation, no brightness range, no
    // source list and no signal text.
    QVERIFY(loadCard(TestWall::senderCard(1, 2)));
    QCOMPARE(ReadHDMIImageSaturation(true, 2000), ER_NotSupported);
    QCOMPARE(WriteHDMIImageSaturation(10, false, 2000, false), ER_NotSupported);
    QCOMPARE(ReadBrightnessRange(true, 1000), ER_NotSupported);
    QCOMPARE(writeBrightnessRange(0, false, 2000), ER_NotSupported);
    // Without a source list no source can be chosen; the card keeps the one it has.
    QCOMPARE(WriteHDMIInputSource(UI::EInputSource_HDMI1, false, 2000), ER_InvalidParam);
    // A missing signal text is no error: the read succeeds and the answer is an empty string.
    QCOMPARE(ReadHDMIInputSignalInfo(true, 2000), ER_Success);
    QCOMPARE(GetHDMIInputSignalInfo(), QString());
}

void tst_DapiPicture::classicReplies_data()
{
    // The code is what the card stores and the reply is what the posted message carries. The class
    // 2 rows pass the code on unchanged, while in the class 1 and 3 rows warm and cool trade
    // places, so code 2 is posted as 3. Codes 1 and 4 stay as they are.
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("reply");
    QTest::newRow("class 2, warm") << 2 << 2 << 2;
    QTest::newRow("class 2, cool") << 2 << 3 << 3;
    QTest::newRow("class 1, warm") << 1 << 2 << 3;
    QTest::newRow("class 1, cool") << 1 << 3 << 2;
    QTest::newRow("class 3, warm") << 3 << 2 << 3;
    QTest::newRow("class 3, user") << 3 << 4 << 4;
    QTest::newRow("class 1, normal") << 1 << 1 << 1;
}

void tst_DapiPicture::classicReplies()
{
    QFETCH(int, cardClass);
    QFETCH(int, code);
    QFETCH(int, reply);
    QJsonObject card = pictureCard(cardClass);
    // Contrast and saturation differ from each other, so a reply that reached the wrong receiver
    // would show.
    card.insert(QStringLiteral("contrast"), 61);
    card.insert(QStringLiteral("saturation"), 62);
    card.insert(QStringLiteral("colourTemperature"), code);
    QVERIFY(loadCard(card));
    // The receivers have to exist before the reads, or the replies would be posted with nobody
    // there to collect them.
    ReplyReceiver contrast{VDLPackageInteCtrl_ReadVideoSourceContrast()};
    ReplyReceiver saturation{VDLPackageInteCtrl_ReadVideoSourceSaturation()};
    ReplyReceiver colour{VDLPackageInteCtrl_ReadVideoSourceColortemperature()};
    QCOMPARE(DAPI::ReadHDMIImageContrast(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHDMIImageSaturation(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHDMIImageColorTtemperature(true, 2000), DAPI::ER_Success);
    // Replies arrive through the event loop, so QTRY_COMPARE keeps processing events until the
    // expected state is reached or its time runs out. The size is checked before first() is called
    // below.
    QTRY_COMPARE(colour.replies.size(), 1);
    QTRY_COMPARE(contrast.replies, QList<QByteArray>{QByteArray(1, char(61))});
    QTRY_COMPARE(saturation.replies, QList<QByteArray>{QByteArray(1, char(62))});
    QCOMPARE(VDLPackageInteCtrl_ReadVideoSourceColortemperature(colour.replies.first()).getColortemperature(), quint8(reply));
    // The Get operation gives the card's own code.
    QCOMPARE(DAPI::GetHDMIImageColorTtemperature(), quint8(code));
}

void tst_DapiPicture::busCardsPostNothing()
{
    QJsonObject bus = pictureCard(16);
    bus.insert(QStringLiteral("contrast"), 70);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({bus, TestWall::senderCard(2, 2)}), 1));
    // Makes sure that the connected card really counts as a bus card, otherwise the missing
    // replies would prove nothing.
    QVERIFY(DAPI::isZBUS());
    ReplyReceiver contrast{VDLPackageInteCtrl_ReadVideoSourceContrast()};
    ReplyReceiver colour{VDLPackageInteCtrl_ReadVideoSourceColortemperature()};
    QCOMPARE(DAPI::ReadHDMIImageContrast(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHDMIImageColorTtemperature(true, 2000), DAPI::ER_Success);
    // Gives a posted reply the chance to arrive before its absence is checked. The second round
    // picks up events that were posted during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(contrast.replies.isEmpty());
    QVERIFY(colour.replies.isEmpty());
    // The answer is kept all the same.
    QCOMPARE(DAPI::GetHDMIImageContrast(), 70);
}

void tst_DapiPicture::wrongGainAnswer()
{
    QJsonObject card = pictureCard();
    // Makes the card answer with two gains instead of three. The read still succeeds and Get
    // passes the short list on, so a caller has to check the length before taking the third gain.
    card.insert(QStringLiteral("gainAnswer"), QJsonArray{1, 2});
    QVERIFY(loadCard(card));
    QCOMPARE(DAPI::ReadHDMIRGBGain(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDMIRGBGain(), (QList<int>{1, 2}));
}

void tst_DapiPicture::failedReadKeepsAnswer()
{
    using namespace DAPI;
    QCOMPARE(ReadHDIMIAudioVolume(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDIMIAudioVolume(), 50);
    // The card now has 20 while the fetched answer is still 50. If the failing read below had
    // changed the answer, Get would no longer give 50.
    QCOMPARE(WriteHDIMIAudioVolume(20, UI::EHDMIChannel_Output, false, 2000), ER_Success);
    SimWall::instance().faults().failNext(SimOp::ReadHDIMIAudioVolume, SimFault::Timeout);
    QCOMPARE(ReadHDIMIAudioVolume(UI::EHDMIChannel_Output, true, 2000), ER_Timeout);
    QCOMPARE(GetHDIMIAudioVolume(), 50);
    // Without a fault kind the call ends in ER_Failed, and the contrast on the card stays at 50.
    SimWall::instance().faults().failNext(SimOp::WriteHDMIImageContrast);
    QCOMPARE(WriteHDMIImageContrast(5, false, 2000, false), ER_Failed);
    QCOMPARE(onCard([](const SimSenderCard &card) { return card.contrast; }), 50);
    // A card that does not answer leaves everything as it was.
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->answers = false; });
    QCOMPARE(ReadHDMIInputSource(true, 2000), ER_Timeout);
    // With no fault queued, the silent card alone makes both reads and writes time out.
    QCOMPARE(WriteHDMIRGBGain(1, 1, 1, false, 2000), ER_Timeout);
}

void tst_DapiPicture::savedStateReloads()
{
    // The directory is deleted when this object goes out of scope, so it has to live until the
    // second load is done.
    QTemporaryDir dir;
    const QString statePath = dir.filePath(QStringLiteral("state.json"));
    // One card with a source list, one without: both must come back from what was saved.
    const QJsonObject description = TestWall::wall({pictureCard(), TestWall::senderCard(2, 2)});
    // The state path makes the writes outlast this load. Loading, detecting and connecting are
    // separate steps here because the load needs that extra argument.
    QVERIFY(SimWall::instance().load(description, nullptr, statePath));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(kCard));
    using namespace DAPI;
    QCOMPARE(WriteHDMIImageSaturation(12, false, 2000, false), ER_Success);
    QCOMPARE(WriteHDIMIAudioVolume(34, UI::EHDMIChannel_Output, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIInputSource(UI::EInputSource_PC, false, 2000), ER_Success);
    QCOMPARE(writeBrightnessRange(0, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIRGBGain(7, 8, 9, false, 2000), ER_Success);
    // Moves to the card without a source list, so the next writes belong to card 2 and card 1
    // keeps its own volume of 34.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(WriteHDIMIAudioVolume(56, UI::EHDMIChannel_Output, false, 2000), ER_Success);
    QCOMPARE(WriteHDMIInputSource(UI::EInputSource_DP, false, 2000), ER_InvalidParam);

    QString error;
    // The same description is loaded again with the same path. The written values have to win over
    // the described ones, or volume 34 would be back at its starting value.
    QVERIFY2(SimWall::instance().load(description, &error, statePath), qPrintable(error));
    // A failed QCOMPARE in here leaves only the lambda and not the test function, which does no
    // harm as long as nothing follows it.
    SimWall::instance().read([](const SimWallModel &model) {
        const SimSenderCard *first = model.card(kCard);
        QCOMPARE(first->saturation, 12);
        QCOMPARE(first->volume, 34);
        QCOMPARE(first->inputSource, quint8(UI::EInputSource_PC));
        QCOMPARE(first->brightnessRange, quint8(0));
        QCOMPARE((QList<int>{first->gainRed, first->gainGreen, first->gainBlue}), (QList<int>{7, 8, 9}));
        const SimSenderCard *second = model.card(TestWall::uuidOf(2));
        QCOMPARE(second->volume, 56);
        // The empty source list must come back empty, and the refused DP must not have replaced
        // HDMI1.
        QVERIFY(second->sources.isEmpty());
        QCOMPARE(second->inputSource, quint8(UI::EInputSource_HDMI1));
    });
}

void tst_DapiPicture::describedValues()
{
    // Parses into a model of its own, so these checks leave the wall that init loaded alone.
    SimWallModel model;
    QString error;
    QVERIFY2(simWallFromJson(SimWall::demoDescription(), model, &error), qPrintable(error));
    const SimSenderCard &a = model.senderCards.at(0);
    QCOMPARE(a.brightness, 80);
    QVERIFY(a.hasSaturation);
    QVERIFY(a.hasBrightnessRange);
    QVERIFY(!a.inputSignal.isEmpty());

    // Out-of-range values are refused with the key named.
    const auto refused = [](const QString &key, const QJsonValue &value) {
        QJsonObject card = pictureCard();
        card.insert(key, value);
        SimWallModel broken;
        QString why;
        return !simWallFromJson(TestWall::wall({card}), broken, &why) && why.contains(key);
    };
    QVERIFY(refused(QStringLiteral("volume"), 101));
    QVERIFY(refused(QStringLiteral("saturation"), -1));
    QVERIFY(refused(QStringLiteral("inputSource"), 6));
    QVERIFY(refused(QStringLiteral("brightnessRange"), 2));
    // A list of two gains is accepted in wrongGainAnswer, so here it is the 300 that gets refused.
    QVERIFY(refused(QStringLiteral("gainAnswer"), QJsonArray{1, 300}));
}

// Creates a QCoreApplication without a GUI, which is enough for the event loop that delivers the
// replies. The moc file is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_DapiPicture)
#include "tst_dapipicture.moc"
