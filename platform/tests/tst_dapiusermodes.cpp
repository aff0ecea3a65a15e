/*
 * Checks the HDMI user modes of a sender card: listing, saving, deleting, the layout writes and
 * the JSON description of the wall. init() loads a wall whose first card holds modes 1 and 3, and
 * record() builds the bytes that a save takes. ReadHDMIAllUserModeList fetches the list, and the
 * GetUserMode calls answer from that fetched copy until the next successful read. storedModes()
 * and inUse() look into the simulated card instead, so a test sees the effect of a write without
 * reading first.
 */
#include "TestWall.h"

#include <QtEndian>
#include <QtTest>

using namespace DAPI;

namespace {

// Set during static initialisation, so uuidOf() has to work before main() and without an
// application object.
const QUuid kClassic = TestWall::uuidOf(1);

// The values are taken as they are, in any number and size, because the refused descriptions need
// windows that are too long or hold too large a number.
QJsonArray window(std::initializer_list<int> values)
{
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return array;
}

// A classic card with an HDMI chip storing modes 1 and 3 (mode 3 in use; its second window answers
// four values only), and a bus card.
QJsonObject describedWall(const QJsonArray &modes = {})
{
    QJsonObject classic = TestWall::senderCard(1, 2);
    classic.insert(QStringLiteral("hdmi"), QJsonObject{{QStringLiteral("userModeInUse"), 3}});
    // Mode 3 is listed before mode 1 so that sorting by id can be seen. Names are given as hex
    // bytes, not text. The single window is wrapped in QJsonValue because the braces could
    // otherwise copy the inner array instead of nesting it.
    const QJsonArray described{
        QJsonObject{{QStringLiteral("id"), 3},
                    {QStringLiteral("name"), QStringLiteral("d1 dd b2 a5 ca d2")},
                    {QStringLiteral("audio"), 1},
                    {QStringLiteral("windows"),
                     QJsonArray{window({0, 0, 960, 540, 2, 1}), window({960, 0, 960, 540})}}},
        QJsonObject{{QStringLiteral("id"), 1},
                    {QStringLiteral("name"), QStringLiteral("53 74 61 67 65")},
                    {QStringLiteral("windows"), QJsonArray{QJsonValue(window({0, 0, 1920, 1080, 3, 0}))}}}};
    // An empty argument selects the default modes, so this helper cannot describe a card without
    // any.
    classic.insert(QStringLiteral("userModes"), modes.isEmpty() ? described : modes);
    return TestWall::wall({classic, TestWall::senderCard(2, 16)});
}

QVector<SimUserMode> storedModes()
{
    // Returned by value, so a list taken before a call can be compared with one taken after it.
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(kClassic)->userModes; });
}

quint16 inUse()
{
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(kClassic)->hdmi.userModeInUse; });
}

// A record of one window (10, 20, 300, 200, source 2, window 1) named `name`.
QByteArray record(qint16 id, const QByteArray &name = "New", quint8 audio = 0)
{
    // The head has five bytes: a signed 16-bit id, one byte of audio and a 16-bit window count,
    // with low bytes first.
    QByteArray bytes(5, '\0');
    qToLittleEndian<qint16>(id, bytes.data());
    bytes[2] = char(audio);
    qToLittleEndian<quint16>(1, bytes.data() + 3);
    // The window takes ten bytes: four 16-bit numbers, where 2c 01 is 0x012c or 300, then one byte
    // each for source and window.
    bytes += QByteArray::fromHex("0a00" "1400" "2c01" "c800" "02" "01");
    char length[2];
    qToLittleEndian<quint16>(quint16(name.size()), length);
    // The name follows its own 16-bit length. With the default name the record has 5 + 10 + 2 + 3
    // = 20 bytes.
    return bytes + QByteArray(length, 2) + name;
}

} // namespace

class TestDapiUserModes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listReadFromTheCard();
    void saveTakesFreeIdsAndReplaces();
    void refusedSaves_data();
    void refusedSaves();
    void deleteRemovesAndLeavesTheModeInUse();
    void failedReadKeepsTheList();
    void customLayoutWrites();
    void refusedLayoutWrites();
    void savedAndLoadedWithTheWall();
    void refusedDescriptions_data();
    void refusedDescriptions();
};

void TestDapiUserModes::init()
{
    // Needed before each test and each data row, since the saves and deletes change the card's
    // list.
    QVERIFY(TestWall::loadAndConnect(describedWall()));
}

void TestDapiUserModes::listReadFromTheCard()
{
    // Nothing is answered before the first read.
    QCOMPARE(GetAllUserModeListCount(), quint8(0));
    QVERIFY(GetUserModeUserName(1).isEmpty());

    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_Success);
    QCOMPARE(GetAllUserModeListCount(), quint8(2));
    // Index order is id order.
    QCOMPARE(GetUserModeID(0), quint8(1));
    QCOMPARE(GetUserModeID(1), quint8(3));
    // An index past the end gives 0. That cannot be mistaken for a mode, because id 0 is refused
    // both in saves and in descriptions.
    QCOMPARE(GetUserModeID(2), quint8(0));
    QCOMPARE(GetUserModeInuseID(), quint16(3));
    QCOMPARE(GetUserModeUserName(3), QByteArray::fromHex("d1ddb2a5cad2"));
    QCOMPARE(GetUserModeUserName(1), QByteArray("Stage"));
    // An unknown id gives a null array and not merely an empty one.
    QVERIFY(GetUserModeUserName(2).isNull());
    QCOMPARE(GetUserModemScreenCount(3), quint16(2));
    QCOMPARE(GetUserModemScreenInfo(3, 0), (QList<quint16>{0, 0, 960, 540, 2, 1}));
    // The window was described with four values and comes back with four; the block form below
    // fills it up to six.
    QCOMPARE(GetUserModemScreenInfo(3, 1), (QList<quint16>{960, 0, 960, 540}));
    QVERIFY(GetUserModemScreenInfo(3, 2).isEmpty());
    QVERIFY(GetUserModemScreenInfo(7, 0).isEmpty());
    QCOMPARE(GetUserModevolume(3), quint8(1));
    // An unknown id answers 0, the same as a mode whose audio is 0, so this value alone does not
    // tell whether the mode exists.
    QCOMPARE(GetUserModevolume(9), quint8(0));

    // The block form: count, in-use id, then id, audio, windows (six values each, missing ones 0)
    // and name of each mode.
    const QByteArray block = GetHDMIAllUserModeList();
    // Two modes, then the id in use, 3, as 16 bits with the low byte first.
    QCOMPARE(block.left(3), QByteArray::fromHex("020300"));
    // Id 1, audio 0, one window.
    QCOMPARE(block.mid(3, 3), QByteArray::fromHex("010001"));
    // Six 16-bit values: 0, 0, 0x0780 = 1920, 0x0438 = 1080, 3 and 0. Source and window take two
    // bytes each here but one byte in a saved record.
    QCOMPARE(block.mid(6, 12), QByteArray::fromHex("000000008007380403000000"));
    // The name's length is a single byte here, 5, followed by the letters of Stage.
    QCOMPARE(block.mid(18, 6), QByteArray::fromHex("055374616765"));
    QVERIFY(block.endsWith(QByteArray::fromHex("06d1ddb2a5cad2")));
    // The head takes 3 bytes, mode 1 with one window 21 and mode 3 with two windows 34, which
    // makes 58.
    QCOMPARE(block.size(), 3 + (3 + 12 + 6) + (3 + 24 + 7));

    // A name is handed out by value: it outlives the next read.
    const QByteArray name = GetUserModeUserName(3);
    // Deleting the mode and reading again replaces the fetched list the name came from, so only a
    // real copy still holds the bytes.
    QCOMPARE(DelHDMIUserMode(3, true, 2000), ER_Success);
    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_Success);
    QCOMPARE(name, QByteArray::fromHex("d1ddb2a5cad2"));
    QVERIFY(GetUserModeUserName(3).isEmpty());
}

void TestDapiUserModes::saveTakesFreeIdsAndReplaces()
{
    // -1 takes the lowest free id.
    QCOMPARE(SaveHDMIUserMode(record(-1, "Two", 2), true, 2000), ER_Success);
    QVector<SimUserMode> modes = storedModes();
    // The modes 1 and 3 left 2 free, and the new mode sits between them: the card keeps its list
    // in id order.
    QCOMPARE(modes.size(), 3);
    QCOMPARE(modes.at(1).id, quint8(2));
    QCOMPARE(modes.at(1).name, QByteArray("Two"));
    QCOMPARE(modes.at(1).audio, quint8(2));
    QCOMPARE(modes.at(1).windows, (QVector<QVector<quint16>>{{10, 20, 300, 200, 2, 1}}));

    // A stored id is replaced, name and windows alike; the mode in use stays in use.
    QCOMPARE(SaveHDMIUserMode(record(3, "Renamed"), true, 2000), ER_Success);
    modes = storedModes();
    QCOMPARE(modes.size(), 3);
    QCOMPARE(modes.at(2).id, quint8(3));
    QCOMPARE(modes.at(2).name, QByteArray("Renamed"));
    // Mode 3 had two windows before. One now shows that the new windows replace the old ones and
    // are not added to them.
    QCOMPARE(modes.at(2).windows.size(), 1);
    QCOMPARE(inUse(), quint16(3));

    // The fourth mode fits, the fifth does not, by -1 or by a new id.
    QCOMPARE(SaveHDMIUserMode(record(-1), true, 2000), ER_Success);
    // With 1, 2 and 3 taken, 4 is the lowest free id.
    QCOMPARE(storedModes().last().id, quint8(4));
    QCOMPARE(SaveHDMIUserMode(record(-1), true, 2000), ER_InvalidParam);
    QCOMPARE(SaveHDMIUserMode(record(9), true, 2000), ER_InvalidParam);
    QCOMPARE(storedModes().size(), 4);
    // A full card still replaces.
    QCOMPARE(SaveHDMIUserMode(record(4, "Last"), true, 2000), ER_Success);
    QCOMPARE(storedModes().last().name, QByteArray("Last"));

    // An empty mode: no windows, no name.
    QVERIFY(TestWall::loadAndConnect(describedWall()));
    // The reload brings back modes 1 and 3, which makes room again. These seven bytes are id -1,
    // audio 0, no windows and a name length of 0, so the mode is stored as id 2 at index 1.
    QCOMPARE(SaveHDMIUserMode(QByteArray::fromHex("ffff00" "0000" "0000"), true, 2000), ER_Success);
    QCOMPARE(storedModes().at(1).windows.size(), 0);
    QVERIFY(storedModes().at(1).name.isEmpty());
}

void TestDapiUserModes::refusedSaves_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A valid record of 20 bytes, which the rows below cut, extend or alter.
    const QByteArray good = record(-1);
    QTest::newRow("empty") << QByteArray();
    // The head announces one window, but nothing follows it.
    QTest::newRow("head only") << good.left(5);
    // Five of the window's ten bytes are there.
    QTest::newRow("cut in a window") << good.left(10);
    // The length still says three letters while only two are left.
    QTest::newRow("cut in the name") << good.left(good.size() - 1);
    QTest::newRow("bytes beyond the name") << good + "x";
    QByteArray five = good;
    five[3] = 5;
    QTest::newRow("five windows") << five;
    QByteArray audio = good;
    // Audio counts the windows from 0, so the highest allowed value is 3 and 4 would be a fifth
    // window.
    audio[2] = 4;
    QTest::newRow("audio window 5") << audio;
    QTest::newRow("id 0") << record(0);
    // 256 fits the record's 16-bit id but not the 8-bit id the card stores, where it would wrap to
    // 0.
    QTest::newRow("id 256") << record(256);
    // Of the negative ids only -1 asks for a new mode.
    QTest::newRow("id -2") << record(-2);
}

void TestDapiUserModes::refusedSaves()
{
    QFETCH(QByteArray, bytes);
    const QVector<SimUserMode> before = storedModes();
    QCOMPARE(SaveHDMIUserMode(bytes, true, 2000), ER_InvalidParam);
    // The whole list is compared, so a refused save may neither add a mode nor touch a stored one.
    QCOMPARE(storedModes(), before);
}

void TestDapiUserModes::deleteRemovesAndLeavesTheModeInUse()
{
    // Id 2 is not stored. 65535 has the same 16 bits as -1, but that asks for a free id only in a
    // save and matches nothing here.
    QCOMPARE(DelHDMIUserMode(2, true, 2000), ER_InvalidParam);
    QCOMPARE(DelHDMIUserMode(65535, true, 2000), ER_InvalidParam);
    QCOMPARE(storedModes().size(), 2);
    QCOMPARE(DelHDMIUserMode(1, true, 2000), ER_Success);
    // Mode 1 was not in use, so deleting it leaves the selection alone.
    QCOMPARE(inUse(), quint16(3));
    // Deleting the mode in use leaves none in use.
    QCOMPARE(DelHDMIUserMode(3, true, 2000), ER_Success);
    QVERIFY(storedModes().isEmpty());
    QCOMPARE(inUse(), quint16(0));
    // A freed id is taken again.
    QCOMPARE(SaveHDMIUserMode(record(-1), true, 2000), ER_Success);
    // On an empty card the ids start again at 1.
    QCOMPARE(storedModes().first().id, quint8(1));
}

void TestDapiUserModes::failedReadKeepsTheList()
{
    SimWall &sim = SimWall::instance();
    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_Success);
    // The delete makes the card and the fetched list differ, so the count of 2 after the timeout
    // must be the old answer.
    QCOMPARE(DelHDMIUserMode(1, true, 2000), ER_Success);
    sim.faults().failNext(SimOp::ReadHDMIAllUserModeList, SimFault::Timeout);
    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_Timeout);
    QCOMPARE(GetAllUserModeListCount(), quint8(2));
    // With no fault kind given the call fails with ER_Failed, in contrast to the timeout above.
    sim.faults().failNext(SimOp::SaveHDMIUserMode);
    QCOMPARE(SaveHDMIUserMode(record(-1), true, 2000), ER_Failed);
    sim.faults().failNext(SimOp::DelHDMIUserMode);
    QCOMPARE(DelHDMIUserMode(3, true, 2000), ER_Failed);
    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_Success);
    // Mode 3 alone is left: the failed save added nothing and the failed delete removed nothing.
    QCOMPARE(GetAllUserModeListCount(), quint8(1));
    QCOMPARE(GetUserModeID(0), quint8(3));
}

void TestDapiUserModes::customLayoutWrites()
{
    // Copies the whole card, because the layout is spread over its hdmi settings and its
    // hdmiWindows.
    const auto card = [] { return SimWall::instance().read([](const SimWallModel &model) { return *model.card(kClassic); }); };
    // The four bytes are the sources, one per window. 0x0d is 1101 in binary, so three of the four
    // show bits are set. The position and size end up in hdmiWindows[1].
    QCOMPARE(WriteUserModeInfo(7, QByteArray::fromHex("05040302"), 0x0d, 2, QPoint(10, 20), QSize(300, 200),
                               UI::EHDMIChannel_Output, true, 2000),
             ER_Success);
    SimSenderCard written = card();
    QCOMPARE(written.hdmi.multiScreenMode, quint8(7));
    QCOMPARE(written.hdmi.windowSources, QByteArray::fromHex("05040302"));
    QCOMPARE(written.hdmi.windowShowStatus, quint8(0x0d));
    QCOMPARE(written.hdmi.audioSource, quint8(2));
    QCOMPARE(QRect(written.hdmiWindows[1].pos, written.hdmiWindows[1].size), QRect(10, 20, 300, 200));

    // An empty rectangle leaves its window where it was.
    const QList<QRect> windows{QRect(0, 0, 960, 540), QRect(), QRect(0, 540, 960, 540), QRect(960, 540, 960, 540)};
    // This also moves window 1 away from the 10, 20, 300, 200 set above.
    QCOMPARE(WriteUserModeWindowInfo(windows, UI::EHDMIChannel_Output, true, 2000), ER_Success);
    // The windows are numbered from 1 and the list from 0, hence w - 1 below.
    for (int w = 1; w <= 4; ++w) {
        QCOMPARE(ReadAllHDMIAdvanceData_PIP(UI::EHDMIChannel_Output, quint8(w), true, 2000), ER_Success);
        // The two Get calls name no window and answer for the one read last, so they must follow
        // that read directly.
        const QRect placed(GetHDIMIWindowPos(), GetHDIMIWindowSize());
        // Window 2 was never placed: an empty size.
        QCOMPARE(placed, w == 2 ? QRect(0, 0, 0, 0) : windows.at(w - 1));
    }

    // The show bits and the sources can also be written separately; both differ from the values
    // above, so the reads cannot pass on what was there before.
    QCOMPARE(WriteHDIMIWindowShowStatus(0x03, UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(WriteHDMIMultiScreenInputSourceList(QByteArray::fromHex("01010101"), true, 2000), ER_Success);
    QCOMPARE(ReadHDIMIWindowShowStatus(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDIMIWindowShowStatus(), quint8(0x03));
    QCOMPARE(ReadHDMIMultiScreenInputSource(UI::EHDMIChannel_Output, true, 2000), ER_Success);
    QCOMPARE(GetHDMIMultiScreenInputSource(UI::EHDMIChannel_Output), QByteArray::fromHex("01010101"));
}

void TestDapiUserModes::refusedLayoutWrites()
{
    const auto settings = [] { return SimWall::instance().read([](const SimWallModel &model) { return model.card(kClassic)->hdmi; }); };
    const SimHdmiSettings before = settings();
    const QByteArray sources = QByteArray::fromHex("02020202");
    // Position, size and channel stay the same, so each call below differs from an accepted one in
    // the argument under test.
    const auto info = [&](quint8 mode, const QByteArray &list, quint8 bits, quint8 audio) {
        return WriteUserModeInfo(mode, list, bits, audio, QPoint(), QSize(), UI::EHDMIChannel_Output, true, 2000);
    };
    QCOMPARE(info(5, sources, 1, 0), ER_InvalidParam);
    // Three sources where four are needed; the next line has four, but the last of them, 9, is
    // refused.
    QCOMPARE(info(7, QByteArray::fromHex("020202"), 1, 0), ER_InvalidParam);
    QCOMPARE(info(7, QByteArray::fromHex("02020209"), 1, 0), ER_InvalidParam);
    // 0x10 is a fifth show bit, and there are only four windows.
    QCOMPARE(info(7, sources, 0x10, 0), ER_InvalidParam);
    QCOMPARE(info(7, sources, 1, 4), ER_InvalidParam);
    // One rectangle is not enough, although it is valid: a window to be left alone still needs its
    // empty entry.
    QCOMPARE(WriteUserModeWindowInfo({QRect(0, 0, 2, 2)}, UI::EHDMIChannel_Output, true, 2000), ER_InvalidParam);
    QCOMPARE(WriteHDIMIWindowShowStatus(0x1f, UI::EHDMIChannel_Output, true, 2000), ER_InvalidParam);
    QCOMPARE(WriteHDMIMultiScreenInputSourceList(QByteArray::fromHex("0202"), true, 2000), ER_InvalidParam);
    // The window numbers end at 4.
    QCOMPARE(ReadAllHDMIAdvanceData_PIP(UI::EHDMIChannel_Output, 5, true, 2000), ER_InvalidParam);
    // A single comparison after all the calls is enough, since any of them that changed the HDMI
    // settings would show.
    QVERIFY(settings() == before);

    // A card without an HDMI chip has no user modes.
    QJsonObject chipless = TestWall::senderCard(1, 2);
    chipless.insert(QStringLiteral("hdmiChipType"), int(UI::EHDMIChipType_None));
    // The wall is loaded and connected again, so from here on the card in use is the one without
    // the chip.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({chipless})));
    QCOMPARE(ReadHDMIAllUserModeList(true, 2000), ER_NotSupported);
    QCOMPARE(SaveHDMIUserMode(record(-1), true, 2000), ER_NotSupported);
}

void TestDapiUserModes::savedAndLoadedWithTheWall()
{
    // These name bytes are not valid UTF-8, so they survive the JSON only if they are written as
    // hex and not as text.
    QCOMPARE(SaveHDMIUserMode(record(-1, QByteArray::fromHex("b2e2cad4")), true, 2000), ER_Success);
    const QVector<SimUserMode> written = storedModes();
    // The wall's own JSON serves as the new description, so whatever it leaves out would be
    // missing from the modes compared next.
    QVERIFY(TestWall::loadAndConnect(SimWall::instance().toJson()));
    QCOMPARE(storedModes(), written);
    QCOMPARE(inUse(), quint16(3));
    // A reset of the HDMI settings keeps the stored modes.
    QCOMPARE(ResetHDMISetting(true, 2000), ER_Success);
    QCOMPARE(storedModes(), written);
}

void TestDapiUserModes::refusedDescriptions_data()
{
    QTest::addColumn<QJsonArray>("modes");
    QTest::addColumn<QString>("key");
    // Each of the five modes is acceptable by itself; it is their number, one above the limit of
    // four, that is refused.
    QJsonArray five;
    for (int id = 1; id <= 5; ++id)
        five.append(QJsonObject{{QStringLiteral("id"), id}});
    QTest::newRow("five modes") << five << QStringLiteral("userModes");
    QTest::newRow("id twice") << QJsonArray{QJsonObject{{QStringLiteral("id"), 2}}, QJsonObject{{QStringLiteral("id"), 2}}}
                              << QStringLiteral("id");
    QTest::newRow("id 0") << QJsonArray{QJsonObject{{QStringLiteral("id"), 0}}} << QStringLiteral("id");
    // Six values are the most a window takes.
    QTest::newRow("seven values") << QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                            {QStringLiteral("windows"), QJsonArray{QJsonValue(window({1, 2, 3, 4, 5, 6, 7}))}}}}
                                  << QStringLiteral("windows");
    // 70000 does not fit the 16 bits of a window value. The short window is no reason for refusal,
    // since missing values are allowed.
    QTest::newRow("value too large") << QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                               {QStringLiteral("windows"), QJsonArray{QJsonValue(window({70000}))}}}}
                                     << QStringLiteral("windows");
    QTest::newRow("name not hex") << QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("zz")}}}
                                  << QStringLiteral("name");
}

void TestDapiUserModes::refusedDescriptions()
{
    QFETCH(QJsonArray, modes);
    QFETCH(QString, key);
    QString error;
    // The modes of the row replace the default ones while the rest of the wall stays valid, so the
    // modes are the only cause for refusal.
    QVERIFY(!SimWall::instance().load(describedWall(modes), &error));
    QVERIFY2(error.contains(key), qPrintable(error));
}

// These tests need no GUI, so a QCoreApplication is enough and they can run without a display.
QTEST_GUILESS_MAIN(TestDapiUserModes)
#include "tst_dapiusermodes.moc"
