/*
 * Exercises the HDMI settings of a simulated classic card, from display area to output sources,
 * and compares what DAPI answers with what the card holds. A wall with known values is loaded
 * before each test, so a test can write freely without affecting the next. The common settings are
 * rows of one table, which the round trip and the reset test both walk. Reads fetch a value from
 * the card and Get calls return the fetched copy, so a test has to read again before it can see a
 * write.
 */
#include "TestWall.h"

#include <QtTest>

#include <functional>

using namespace DAPI;

namespace {

const QUuid kClassic = TestWall::uuidOf(1);
const QUuid kBus = TestWall::uuidOf(2);

// A classic card with an HDMI chip, its sources and HDMI settings described, and a bus card.
QJsonObject describedWall()
{
    // The values below are the starting point of the tests and are repeated in settings() as the
    // described ones, so a change here needs the same change there.
    QJsonObject classic = TestWall::senderCard(1, 2);
    classic.insert(QStringLiteral("sources"),
                   QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("HDMI1")}, {QStringLiteral("source"), 2}},
                              QJsonObject{{QStringLiteral("name"), QStringLiteral("PC")}, {QStringLiteral("source"), 1}}});
    // The hex strings hold one byte per position. In windowSources, window 1 has 02, window 2 has
    // 03, window 3 has 04 and window 4 has 01.
    classic.insert(QStringLiteral("hdmi"), QJsonObject{{QStringLiteral("displayArea"), QJsonArray{1920, 1080}},
                                                       {QStringLiteral("multiScreenMode"), 3},
                                                       {QStringLiteral("windowSources"), QStringLiteral("02 03 04 01")},
                                                       {QStringLiteral("imageRatio"), 2},
                                                       {QStringLiteral("audioSource"), 1},
                                                       {QStringLiteral("outputSources"), QStringLiteral("03 02 05")},
                                                       {QStringLiteral("windowShowStatus"), 5}});
    classic.insert(QStringLiteral("screenParaSupport"), QStringLiteral("01 40 b3 d5 09"));
    QJsonObject bus = TestWall::senderCard(2, 16);
    bus.insert(QStringLiteral("hdmiChipType"), 2);
    return TestWall::wall({classic, bus});
}

// Returns a copy, so a value taken before a write can still be compared after it. The card must
// exist in the loaded wall, as the pointer is not tested.
SimHdmiSettings settingsOf(const QUuid &card)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return model.card(card)->hdmi; });
}

// One setting: how it is written, read and got, the value the write leaves and the described one.
struct Setting
{
    // Serves as the failure message, since one loop checks all the rows and the line number alone
    // would not tell which setting failed.
    const char *name;
    // The two operations tell the fault queue which call to fail, so they must be the ones that
    // readBack and writeNew really make.
    SimOp read;
    SimOp write;
    std::function<EResult()> writeNew;
    std::function<EResult()> readBack;
    std::function<QVariant()> get;
    // Both values must have the type that get returns, and they must differ, or the loop could not
    // tell a write that worked from one that did nothing.
    QVariant described;
    QVariant written;
};

// Builds the table. Enum answers are turned into int, so they compare with plain numbers in a
// QVariant. The window source row writes DP, code 5, to window 3, which changes only the third
// byte: 02030401 becomes 02030501.
QVector<Setting> settings()
{
    const auto bytes = [](const char *hex) { return QVariant(QByteArray::fromHex(hex)); };
    return {
        {"display area", SimOp::ReadHDIMIDisplayArea, SimOp::WriteHDIMIDisplayArea,
         [] { return WriteHDIMIDisplayArea(QSize(1280, 720), UI::EHDMIChannel_Output, true, 2000); },
         [] { return ReadHDIMIDisplayArea(UI::EHDMIChannel_Output, true, 2000); },
         [] { return QVariant(GetHDIMIDisplayArea()); }, QSize(1920, 1080), QSize(1280, 720)},
        {"layout", SimOp::ReadHDMIMultiScreenMode, SimOp::WriteHDMIMultiScreenMode,
         [] { return WriteHDMIMultiScreenMode(UI::EMultiScreenMode_Quad, true, 2000); },
         [] { return ReadHDMIMultiScreenMode(true, 2000); }, [] { return QVariant(int(GetHDMIMultiScreenMode())); }, 3, 6},
        {"window source", SimOp::ReadHDMIMultiScreenInputSource, SimOp::WriteHDMIMultiScreenInputSource,
         [] { return WriteHDMIMultiScreenInputSource(UI::EInputSource_DP, 3, true, 2000); },
         [] { return ReadHDMIMultiScreenInputSource(UI::EHDMIChannel_Output, true, 2000); },
         [] { return QVariant(GetHDMIMultiScreenInputSource(UI::EHDMIChannel_Output)); }, bytes("02030401"),
         bytes("02030501")},
        {"image ratio", SimOp::ReadHDMIImageRatio, SimOp::WriteHDMIImageRatio,
         [] { return WriteHDMIImageRatio(UI::EImageRatio_16_9, true, 2000); }, [] { return ReadHDMIImageRatio(true, 2000); },
         [] { return QVariant(int(GetHDMIImageRatio())); }, 2, 3},
        {"audio window", SimOp::ReadHDIMIAudioSrc, SimOp::WriteHDIMIAudioSrc,
         [] { return WriteHDIMIAudioSrc(3, UI::EHDMIChannel_Output, true, 2000); },
         [] { return ReadHDIMIAudioSrc(UI::EHDMIChannel_Output, true, 2000); }, [] { return QVariant(int(GetHDIMIAudioSrc())); },
         1, 3},
        {"outputs", SimOp::ReadHDMIOutputSource, SimOp::WriteHDMIOutputSource,
         [] {
             // The three arguments land in the bytes in the order given: same screen is 6, HDMI3
             // is 4 and Android is 0, hence 060400.
             return WriteHDMIOutputSource(UI::EOutputSource_SameScreen, UI::EOutputSource_HDMI3, UI::EOutputSource_Android,
                                          UI::EHDMIChannel_Output, true, 2000);
         },
         [] { return ReadHDMIOutputSource(UI::EHDMIChannel_Output, true, 2000); }, [] { return QVariant(GetHDMIOutputSource()); },
         bytes("030205"), bytes("060400")},
    };
}

} // namespace

// Qt Test calls init before each test function and again before each data row, so the refused
// writes also start from a fresh wall. A slot ending in _data fills the table for the slot of the
// same name.
class TestDapiHdmiSplit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void settingsRoundTrip();
    void refusedWritesChangeNothing_data();
    void refusedWritesChangeNothing();
    void cardWithoutChip();
    void shortSourceListGrowsOnWrite();
    void resetReturnsToTheDescription();
    void supportStatusAndSources();
    void imageRatioOnTheBusCard();
    void savedAndLoadedWithTheWall();
    void refusedDescriptions_data();
    void refusedDescriptions();
};

void TestDapiHdmiSplit::init()
{
    QVERIFY(TestWall::loadAndConnect(describedWall()));
}

void TestDapiHdmiSplit::settingsRoundTrip()
{
    SimWall &sim = SimWall::instance();
    // Takes each setting through read, write, read, a failed read and a failed write. For the
    // display area, Get gives 1920x1080 after the first read, still that after the write, and
    // 1280x720 only after the second read.
    for (const Setting &setting : settings()) {
        const QByteArray name(setting.name);
        QVERIFY2(setting.readBack() == ER_Success, name);
        QVERIFY2(setting.get() == setting.described, name);
        QVERIFY2(setting.writeNew() == ER_Success, name);
        // Get answers what the last read fetched, until the next read.
        QVERIFY2(setting.get() == setting.described, name);
        QVERIFY2(setting.readBack() == ER_Success, name);
        QVERIFY2(setting.get() == setting.written, name);

        // A failed read keeps the previous answer; a failed write leaves the card as it was.
        sim.faults().failNext(setting.read, SimFault::Timeout);
        QVERIFY2(setting.readBack() == ER_Timeout, name);
        QVERIFY2(setting.get() == setting.written, name);
        // The card already holds the new value at this point, so a failed write of the same value
        // could not be told from one that went through. Loading the wall again brings the
        // described value back first.
        QVERIFY(TestWall::loadAndConnect(describedWall()));
        sim.faults().failNext(setting.write);
        QVERIFY2(setting.writeNew() == ER_Failed, name);
        QVERIFY2(setting.readBack() == ER_Success, name);
        QVERIFY2(setting.get() == setting.described, name);
    }
    // Get answers nothing until a read succeeded.
    QVERIFY(TestWall::loadAndConnect(describedWall()));
    // Loading a wall also drops the answers fetched earlier, which is why these are empty although
    // the loop has just read both settings.
    QVERIFY(GetHDIMIDisplayArea().isEmpty());
    QVERIFY(GetHDMIMultiScreenInputSource(UI::EHDMIChannel_Output).isEmpty());
}

void TestDapiHdmiSplit::refusedWritesChangeNothing_data()
{
    // The number is an index into the writes array of the test, so rows and array entries must
    // stay in the same order.
    QTest::addColumn<int>("row");
    QTest::newRow("zero-sized area") << 0;
    // The write uses a width of 65536, one more than 16 bits can hold, next to a valid height of
    // 1080.
    QTest::newRow("area side above 65535") << 1;
    QTest::newRow("unknown layout 5") << 2;
    QTest::newRow("source 6") << 3;
    // Source windows count from 1 to 4, so 0 and 5 are the nearest numbers outside.
    QTest::newRow("window 0") << 4;
    QTest::newRow("window 5") << 5;
    QTest::newRow("ratio 4") << 6;
    // The audio window ends one lower than the source window: settings() writes 3 with success,
    // and 4 is refused here.
    QTest::newRow("audio window 4") << 7;
    QTest::newRow("output 7") << 8;
}

void TestDapiHdmiSplit::refusedWritesChangeNothing()
{
    QFETCH(int, row);
    // The casts produce enum values outside the accepted set, to show that the call checks the
    // number and does not rely on the type.
    const std::function<EResult()> writes[] = {
        [] { return WriteHDIMIDisplayArea(QSize(0, 0), UI::EHDMIChannel_Output, true, 2000); },
        [] { return WriteHDIMIDisplayArea(QSize(65536, 1080), UI::EHDMIChannel_Output, true, 2000); },
        [] { return WriteHDMIMultiScreenMode(UI::EMultiScreenMode(5), true, 2000); },
        [] { return WriteHDMIMultiScreenInputSource(UI::EInputSource(6), 1, true, 2000); },
        [] { return WriteHDMIMultiScreenInputSource(UI::EInputSource_DP, 0, true, 2000); },
        [] { return WriteHDMIMultiScreenInputSource(UI::EInputSource_DP, 5, true, 2000); },
        [] { return WriteHDMIImageRatio(UI::EImageRatio(4), true, 2000); },
        [] { return WriteHDIMIAudioSrc(4, UI::EHDMIChannel_Output, true, 2000); },
        [] {
            // Only the second output is wrong. The comparison after the call shows that the valid
            // first and third ones are not stored either.
            return WriteHDMIOutputSource(UI::EOutputSource_HDMI1, UI::EOutputSource(7), UI::EOutputSource_DP,
                                         UI::EHDMIChannel_Output, true, 2000);
        },
    };
    const SimHdmiSettings before = settingsOf(kClassic);
    QCOMPARE(writes[row](), ER_InvalidParam);
    // Compares the whole settings record, so a refused call that altered some other setting would
    // show up too.
    QVERIFY(settingsOf(kClassic) == before);
}

void TestDapiHdmiSplit::cardWithoutChip()
{
    QJsonObject noChip = TestWall::senderCard(1, 2);
    noChip.insert(QStringLiteral("hdmiChipType"), UI::EHDMIChipType_None);
    // Replaces the wall that init loaded. A read, a write, the support status and the reset stand
    // for the rest, and all four are refused before a value counts.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({noChip})));
    QCOMPARE(ReadHDIMIDisplayArea(UI::EHDMIChannel_Output, true, 2000), ER_NotSupported);
    QCOMPARE(WriteHDMIMultiScreenMode(UI::EMultiScreenMode_Dual, true, 2000), ER_NotSupported);
    QCOMPARE(ReadHDMIScreenParaSupportStatus(true, 2000), ER_NotSupported);
    QCOMPARE(ResetHDMISetting(true, 2000), ER_NotSupported);
    QVERIFY(SourceList().isEmpty());
}

void TestDapiHdmiSplit::shortSourceListGrowsOnWrite()
{
    // Shortens the list directly in the model, so the card holds three bytes while there are four
    // windows.
    SimWall::instance().write([](SimWallModel &model) { model.card(kClassic)->hdmi.windowSources = QByteArray::fromHex("020304"); });
    QCOMPARE(ReadHDMIMultiScreenInputSource(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDMIMultiScreenInputSource(UI::EHDMIChannel_Output), QByteArray::fromHex("020304"));
    // Window 4 is index 3, one past the end of the three bytes, so the list has to grow to take
    // it. Android is code 0, which gives 02030400.
    QCOMPARE(WriteHDMIMultiScreenInputSource(UI::EInputSource_Android, 4, true, 2000), ER_Success);
    QCOMPARE(settingsOf(kClassic).windowSources, QByteArray::fromHex("02030400"));
}

void TestDapiHdmiSplit::resetReturnsToTheDescription()
{
    // Taken before the first write, this copy is what the reset has to bring back.
    const SimHdmiSettings described = settingsOf(kClassic);
    for (const Setting &setting : settings())
        QCOMPARE(setting.writeNew(), ER_Success);
    // 65535 is the largest value the 16-bit field can hold, so this also shows that the mode is
    // not cut off on the way.
    QCOMPARE(SetHDMIUserMode(65535, true, 2000), ER_Success);
    QCOMPARE(settingsOf(kClassic).userModeInUse, quint16(65535));
    QVERIFY(!(settingsOf(kClassic) == described));

    // The fault is used up by one call: the first reset fails and leaves the written values, the
    // second one succeeds.
    SimWall::instance().faults().failNext(SimOp::ResetHDMISetting);
    QCOMPARE(ResetHDMISetting(true, 2000), ER_Failed);
    QVERIFY(!(settingsOf(kClassic) == described));
    QCOMPARE(ResetHDMISetting(true, 2000), ER_Success);
    QVERIFY(settingsOf(kClassic) == described);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::SetHDMIUserMode).first().args,
             (QVariantList{65535, true, 2000}));
}

void TestDapiHdmiSplit::supportStatusAndSources()
{
    // Nothing has been read since init loaded the wall, so there is no answer yet.
    QVERIFY(GetHDMIScreenParaSupportStatus().isEmpty());
    QCOMPARE(ReadHDMIScreenParaSupportStatus(true, 2000), ER_Success);
    QCOMPARE(GetHDMIScreenParaSupportStatus(), QByteArray::fromHex("0140b3d509"));
    SimWall::instance().faults().failNext(SimOp::ReadHDMIScreenParaSupportStatus, SimFault::Timeout);
    QCOMPARE(ReadHDMIScreenParaSupportStatus(true, 2000), ER_Timeout);
    QCOMPARE(GetHDMIScreenParaSupportStatus(), QByteArray::fromHex("0140b3d509"));

    // The list keeps the order of the description, and code 2 comes back as HDMI1 and code 1 as
    // PC.
    const QList<UI::tagHdmiSourceInfo> sources = SourceList();
    QCOMPARE(sources.size(), 2);
    QCOMPARE(sources.at(0).name, QStringLiteral("HDMI1"));
    QCOMPARE(sources.at(0).source, UI::EInputSource_HDMI1);
    QCOMPARE(sources.at(1).name, QStringLiteral("PC"));
    QCOMPARE(sources.at(1).source, UI::EInputSource_PC);
    // The window show status is not in the settings() table because no write of it is tested, so
    // its described value 5 is checked here.
    QCOMPARE(ReadHDIMIWindowShowStatus(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDIMIWindowShowStatus(), quint8(5));
}

void TestDapiHdmiSplit::imageRatioOnTheBusCard()
{
    // The HDMI calls name no card and go to the connected one, so the connection has to move from
    // the classic card to the bus card first.
    QVERIFY(TestWall::connect(kBus));
    QVERIFY(DAPI::isZBUS());
    QCOMPARE(WriteHDMIImageRatio(UI::EImageRatio_4_3, true, 2000), ER_Success);
    // This read passes false as its first flag, where the other reads here pass true, and the
    // answer must still be there for Get.
    QCOMPARE(ReadHDMIImageRatio(false, 2000), ER_Success);
    QCOMPARE(GetHDMIImageRatio(), UI::EImageRatio_4_3);
    QCOMPARE(settingsOf(kClassic).imageRatio, quint8(2));
}

void TestDapiHdmiSplit::savedAndLoadedWithTheWall()
{
    QCOMPARE(WriteHDIMIDisplayArea(QSize(1280, 720), UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(SetHDMIUserMode(3, true, 2000), ER_Success);
    const SimHdmiSettings written = settingsOf(kClassic);
    // Loads the wall from its own saved form, so whatever toJson leaves out would be missing in
    // the comparison below.
    QVERIFY(TestWall::loadAndConnect(SimWall::instance().toJson()));
    QVERIFY(settingsOf(kClassic) == written);
    QCOMPARE(SourceList().size(), 2);
    // The state keeps what a reset returns to.
    QCOMPARE(ResetHDMISetting(true, 2000), ER_Success);
    // The reset goes back to 1920x1080 and not to the saved 1280x720, so the saved form has to
    // carry both the current and the described settings.
    QCOMPARE(settingsOf(kClassic).displayArea, QSize(1920, 1080));
    QCOMPARE(settingsOf(kClassic).userModeInUse, quint16(0));
}

void TestDapiHdmiSplit::refusedDescriptions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QJsonArray eight;
    for (int i = 0; i < 8; ++i)
        eight.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("HDMI1")}, {QStringLiteral("source"), 2}});
    // The entries are valid on their own, so the refusal can only come from their number.
    QTest::newRow("eight sources") << QStringLiteral("sources") << QJsonValue(eight);
    QTest::newRow("unknown source code")
        << QStringLiteral("sources")
        << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("X")}, {QStringLiteral("source"), 9}}});
    QTest::newRow("area of one side") << QStringLiteral("hdmi")
                                      << QJsonValue(QJsonObject{{QStringLiteral("displayArea"), QJsonArray{1920}}});
    // QByteArray::fromHex skips characters that are not hex digits instead of failing, so such
    // text needs a check of its own to be refused.
    QTest::newRow("window sources not hex") << QStringLiteral("hdmi")
                                            << QJsonValue(QJsonObject{{QStringLiteral("windowSources"), QStringLiteral("zz")}});
    QTest::newRow("support status not hex") << QStringLiteral("screenParaSupport") << QJsonValue(QStringLiteral("0g"));
}

void TestDapiHdmiSplit::refusedDescriptions()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject card = TestWall::senderCard(1, 2);
    card.insert(key, value);
    QString error;
    QVERIFY(!SimWall::instance().load(TestWall::wall({card}), &error));
    // The key is the outer one. A bad displayArea or windowSources must therefore still produce a
    // message that contains hdmi.
    QVERIFY2(error.contains(key), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDapiHdmiSplit)
#include "tst_dapihdmisplit.moc"
