/*
 * Tests ReCardFeatureList by feeding it hand-made 1024-byte lists and by letting it read one from
 * a simulated wall. The table of getters lets data rows name a switch by its settings key, so a
 * row can check both the decoded answer and the value stored in the settings file. The tests share
 * that file and the global appSettings(), and init() resets both before a test starts. Tests on
 * the wall need a fixed order: load and connect, change the model, read the connection, hand it to
 * the feature list, clear the call log, then read.
 */
#include "ProjectClient/AppSettings.h"
#include "shell/ReCardFeatureList.h"

#include "TestWall.h"
#include "VDLConnection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

using Getter = std::function<QVariant(ReCardFeatureList &)>;

// The getters by the settings key they answer for.
const std::map<QString, Getter> &getters()
{
    using F = ReCardFeatureList;
    // Wraps a pointer to a bool member function. The getters are not const, which is why Getter
    // takes a plain reference.
    const auto flag = [](bool (F::*getter)()) { return Getter([getter](F &f) { return QVariant((f.*getter)()); }); };
    // Built once, on the first call. The tests look keys up with at(), which throws for a key that
    // is not listed here, so a new row in decodes_data() with a new key needs an entry too. The
    // two type getters are widened to uint to match expected values such as 0xABu, while the layer
    // stays a signed int.
    static const std::map<QString, Getter> table{
        {"ShowDualReceiverBackup", flag(&F::showDualReceiverBackup)},
        {"ShowPointMapping", flag(&F::showPointMapping)},
        {"Show10Bit", flag(&F::show10Bit)},
        {"ShowGammaMode", flag(&F::showGammaMode)},
        {"ShowColorGamutConver", flag(&F::showColorGamutConver)},
        {"ShowGrayScale", flag(&F::showGrayScale)},
        {"SendCorrectionCoeff", flag(&F::sendCorrectionCoeff)},
        {"ShowCorrectData_4P", flag(&F::showCorrectData_4P)},
        {"ShowCorrectData_6P", flag(&F::showCorrectData_6P)},
        {"ShowCorrectData_8P", flag(&F::showCorrectData_8P)},
        {"ShowCorrectData_10P", flag(&F::showCorrectData_10P)},
        {"ShowAdvancedColor", flag(&F::showAdvancedColor)},
        {"ShowFullGrayColor", flag(&F::showFullGrayColor)},
        {"ShowLowGray", flag(&F::showLowGray)},
        {"ShowPreviewScreen", flag(&F::showPreviewScreen)},
        {"ShowMultiBatchAdjust", flag(&F::showMultiBatchAdjust)},
        {"ShowRgbComponen", flag(&F::showRgbComponen)},
        {"ShowBaseColor", flag(&F::showBaseColor)},
        {"HyperBitType", [](F &f) { return QVariant(uint(f.hyperBitType())); }},
        {"GapType", [](F &f) { return QVariant(uint(f.gapType())); }},
        {"FullGrayLayer", [](F &f) { return QVariant(f.fullGrayLayer()); }},
    };
    return table;
}

// A feature list of the given size, its magic first, the given bytes set.
QByteArray block(const QMap<int, quint8> &bytes = {}, int size = ReCardFeatureList::kSize, bool magic = true)
{
    // Bytes that a test does not name stay zero, so block({{113, 1}}) differs from an empty
    // feature list in byte 113 alone.
    QByteArray list(size, '\0');
    if (magic && size >= 4)
        list.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
    // Set after the magic, so an entry for offsets 0 to 3 would overwrite it.
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        list[it.key()] = char(it.value());
    return list;
}

} // namespace

// The receiving cards' feature list: decoding of crafted blocks, what reaches the settings file,
// the read-config switch, validity, and the read from the first answering port of the wall.
class tst_FeatureList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void decodes_data();
    void decodes();
    void switchesWithoutGetter();
    void protocolVersion();
    void blockOfWrongSize_data();
    void blockOfWrongSize();
    void wrongMagic();
    void readConfigTakesTheFile();
    void readConfigRefusesWhatTheSettingsRefuse_data();
    void readConfigRefusesWhatTheSettingsRefuse();
    void storedKeyMarksTheListInvalid();
    void readsTheFirstAnsweringPort();
    void readsEachPortAtItsPortByte();
    void noKeptBlockStandsIn_data();
    void noKeptBlockStandsIn();

private:
    QString path() const { return settingsFilePath(); }
    // Used to show that a call left the file untouched, byte for byte. A file that cannot be
    // opened gives an empty array.
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives an invalid QVariant when the key is absent, which switchesWithoutGetter() relies on.
    // An INI file holds text, so callers convert the result with toBool() or toInt().
    QVariant stored(const QString &key) const
    {
        return QSettings(path(), QSettings::IniFormat).value(QStringLiteral("UINewReCardFeatureList/") + key);
    }
    // The QSettings object is destroyed on return and writes its changes out then, so the next
    // reader of the file finds the new value.
    void store(const QString &key, const QVariant &value) const
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("UINewReCardFeatureList/") + key, value);
    }

    QTemporaryDir m_dir;
};

// Qt Test runs this before each test function and again before each data row. The path has to be
// set first, because path() is what the removal below goes by. Resetting appSettings() before
// saving keeps values decoded by one test out of the next one's file.
void tst_FeatureList::init()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QFile::remove(path());
    appSettings() = AppSettings();
    saveAppSettings();
}

// Each row sets a single byte of an otherwise zero list. The type of the expected value matters
// too: decodes() compares a bool as a switch and anything else as a number.
void tst_FeatureList::decodes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // The value 2 counts as on here, unlike bytes 116 and 120 below, where 1 switches on and the
    // tested higher value does not.
    QTest::newRow("113 = 2: dual receiver backup") << 113 << 2 << "ShowDualReceiverBackup" << QVariant(true);
    QTest::newRow("113 = 0") << 113 << 0 << "ShowDualReceiverBackup" << QVariant(false);
    QTest::newRow("114 non-zero: point mapping") << 114 << 0x80 << "ShowPointMapping" << QVariant(true);
    // 0x02 is bit 1 and 0x04 is bit 2. The same byte is asked for two switches to show that one
    // bit does not turn on its neighbour.
    QTest::newRow("115 bit 1: 10 bit") << 115 << 0x02 << "Show10Bit" << QVariant(true);
    QTest::newRow("115 bit 1 alone: no gamma mode") << 115 << 0x02 << "ShowGammaMode" << QVariant(false);
    QTest::newRow("115 bit 2: gamma mode") << 115 << 0x04 << "ShowGammaMode" << QVariant(true);
    QTest::newRow("116 = 1: colour gamut") << 116 << 1 << "ShowColorGamutConver" << QVariant(true);
    QTest::newRow("116 = 2: no colour gamut") << 116 << 2 << "ShowColorGamutConver" << QVariant(false);
    QTest::newRow("117 non-zero: gray scale") << 117 << 3 << "ShowGrayScale" << QVariant(true);
    QTest::newRow("118: hyper-bit type") << 118 << 0xAB << "HyperBitType" << QVariant(0xABu);
    QTest::newRow("119: gap type") << 119 << 3 << "GapType" << QVariant(3u);
    QTest::newRow("120 = 1: send coefficients") << 120 << 1 << "SendCorrectionCoeff" << QVariant(true);
    QTest::newRow("120 = 3: no send") << 120 << 3 << "SendCorrectionCoeff" << QVariant(false);
    // The position in the array is the bit number: index 0 is ShowCorrectData_4P at 0x01, index 6
    // is ShowLowGray at 0x40. Reordering the names changes what is tested.
    const char *const byte121[] = {"ShowCorrectData_4P", "ShowCorrectData_6P", "ShowCorrectData_8P", "ShowCorrectData_10P",
                                   "ShowAdvancedColor",  "ShowFullGrayColor",  "ShowLowGray"};
    for (int bit = 0; bit < 7; ++bit) {
        QTest::addRow("121 bit %d", bit) << 121 << (1 << bit) << byte121[bit] << QVariant(true);
        // 0x80 sets bit 7 alone, so a getter that merely tested the byte for non-zero would fail
        // here.
        QTest::addRow("121 bit 7 is not %s", byte121[bit]) << 121 << 0x80 << byte121[bit] << QVariant(false);
    }
    // The byte is read as a signed 8-bit number: 0xFF is 255 - 256 = -1, 0x80 is 128 - 256 = -128,
    // and 0x7F is the largest positive value, 127.
    QTest::newRow("122 = 0xFF: layer -1") << 122 << 0xFF << "FullGrayLayer" << QVariant(-1);
    QTest::newRow("122 = 0x80: layer -128") << 122 << 0x80 << "FullGrayLayer" << QVariant(-128);
    QTest::newRow("122 = 0x7F: layer 127") << 122 << 0x7F << "FullGrayLayer" << QVariant(127);
    const char *const byte124[] = {"ShowPreviewScreen", "ShowMultiBatchAdjust", "ShowRgbComponen", "ShowBaseColor"};
    for (int bit = 0; bit < 4; ++bit)
        QTest::addRow("124 bit %d", bit) << 124 << (1 << bit) << byte124[bit] << QVariant(true);
    // 0xE0 is bits 5 to 7. Bit 4 is left out because it has a meaning of its own, tested in
    // switchesWithoutGetter().
    QTest::newRow("124 bits 5-7 are not preview") << 124 << 0xE0 << "ShowPreviewScreen" << QVariant(false);
}

void tst_FeatureList::decodes()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ReCardFeatureList features;
    // Before the first read every switch is off, whatever the file says.
    store(key, expected.type() == QVariant::Bool ? QVariant(true) : QVariant(7));
    // A false switch converts to 0 as well, so one comparison serves both kinds of getter. The
    // value stored above differs from 0, and 7 is none of the numbers the rows expect, so the
    // checks after the decode cannot pass on a leftover.
    QCOMPARE(getters().at(key)(features).toInt(), 0);

    QVERIFY(features.decodeFeatureList(block({{offset, quint8(value)}})));
    QCOMPARE(getters().at(key)(features), expected);
    // The settings file holds the same value under the key.
    if (expected.type() == QVariant::Bool)
        QCOMPARE(stored(key).toBool(), expected.toBool());
    else
        QCOMPARE(stored(key).toInt(), expected.toInt());
}

// Byte 115 bit 0 and byte 124 bit 4 are not in the getters table, so their effect is looked up in
// appSettings().
void tst_FeatureList::switchesWithoutGetter()
{
    ReCardFeatureList features;
    QVERIFY(features.decodeFeatureList(block({{115, 0x01}, {124, 0x10}})));
    QVERIFY(appSettings().showDeepColorGamma);
    QVERIFY(stored("ShowDeepColorGamma").toBool());
    // Kept in the settings variables, never written to the file.
    QVERIFY(appSettings().readWriteRePosition);
    QVERIFY(!stored("ReadWriteRePosition").isValid());
}

void tst_FeatureList::protocolVersion()
{
    ReCardFeatureList features;
    QVERIFY(features.protocolVersion().isEmpty());
    // The index is the code in byte 112: 0 gives "2.0", 1 gives "3.2" and 2 gives "3.3".
    const QStringList versions{"2.0", "3.2", "3.3"};
    for (int code = 0; code < versions.size(); ++code) {
        QVERIFY(features.decodeFeatureList(block({{112, quint8(code)}})));
        QCOMPARE(features.protocolVersion(), versions.at(code));
    }
    // The loop ended on "3.3", so code 1 is decoded again first. Code 5 is not among the known
    // ones: the block is still accepted, and the version stays at the last one recognised, "3.2".
    QVERIFY(features.decodeFeatureList(block({{112, 1}})));
    QVERIFY(features.decodeFeatureList(block({{112, 5}})));
    QCOMPARE(features.protocolVersion(), QStringLiteral("3.2"));
}

void tst_FeatureList::blockOfWrongSize_data()
{
    QTest::addColumn<int>("size");
    // One byte less and one byte more than the 1024 that readFeatureList() asks a card for.
    QTest::newRow("1023 bytes") << 1023;
    QTest::newRow("1025 bytes") << 1025;
    QTest::newRow("nothing") << 0;
}

// A block of the wrong size is refused as a whole: the decode returns false and the list turns
// invalid, but the values of the last good block remain in memory and in the file.
void tst_FeatureList::blockOfWrongSize()
{
    QFETCH(int, size);
    ReCardFeatureList features;
    QVERIFY(features.decodeFeatureList(block({{112, 1}, {113, 1}, {118, 9}})));
    QVERIFY(features.featureListIsValid());
    const QByteArray before = fileBytes();

    // These bytes differ from the first block's, so a partial decode would show: version "3.3" in
    // place of "3.2", backup off in place of on, type 4 in place of 9.
    QVERIFY(!features.decodeFeatureList(block({{112, 2}, {113, 0}, {118, 4}}, size)));
    QVERIFY(!features.featureListIsValid());
    QVERIFY(features.showDualReceiverBackup());
    QCOMPARE(features.hyperBitType(), quint8(9));
    QCOMPARE(features.protocolVersion(), QStringLiteral("3.2"));
    QCOMPARE(fileBytes(), before);
}

// Unlike a wrong size, a wrong magic does not make the decode return false. The new values reach
// the getters, while validity turns false and the file is not written.
void tst_FeatureList::wrongMagic()
{
    ReCardFeatureList features;
    QVERIFY(features.decodeFeatureList(block({{113, 1}, {119, 2}})));
    const QByteArray before = fileBytes();

    // Decoded for the pages, which see it invalid; the settings keep the last valid list.
    QTest::ignoreMessage(QtInfoMsg, "The Feature list is valid = 0");
    QVERIFY(features.decodeFeatureList(block({{113, 0}, {119, 5}}, ReCardFeatureList::kSize, false)));
    QVERIFY(!features.featureListIsValid());
    QVERIFY(!features.showDualReceiverBackup());
    QCOMPARE(features.gapType(), quint8(5));
    QCOMPARE(fileBytes(), before);
    QVERIFY(stored("ShowDualReceiverBackup").toBool());
    QCOMPARE(stored("GapType").toInt(), 2);
}

void tst_FeatureList::readConfigTakesTheFile()
{
    ReCardFeatureList features;
    // Decoded before the switch is stored, so that memory and file can then be made to disagree:
    // backup on against off, type 3 against 255.
    QVERIFY(features.decodeFeatureList(block({{113, 1}, {118, 3}})));
    store("IsReadConfig", true);
    store("ShowDualReceiverBackup", false);
    store("ShowLowGray", true);
    store("HyperBitType", 0xFF);
    store("FullGrayLayer", -5);
    // With the key absent the getter answers 0, which is also what the block gave.
    QSettings(path(), QSettings::IniFormat).remove(QStringLiteral("UINewReCardFeatureList/GapType"));

    QVERIFY(!features.showDualReceiverBackup());
    QVERIFY(features.showLowGray());
    QCOMPARE(features.hyperBitType(), quint8(0xFF));
    QCOMPARE(features.fullGrayLayer(), -5);
    QCOMPARE(features.gapType(), quint8(0));

    // A read from the card changes neither the decoded values nor the file.
    const QByteArray before = fileBytes();
    // The decode still returns true, yet nothing is taken over. Code 2 would have made the version
    // "3.3", but it stays "2.0" from the first block.
    QVERIFY(features.decodeFeatureList(block({{112, 2}, {113, 0}, {118, 8}})));
    QCOMPARE(fileBytes(), before);
    QCOMPARE(features.protocolVersion(), QStringLiteral("2.0"));
    // With the switch off the getters answer from memory again. They give the first block's
    // values, so neither the answers from the file nor the second decode replaced them.
    store("IsReadConfig", false);
    QVERIFY(features.showDualReceiverBackup());
    QCOMPARE(features.hyperBitType(), quint8(3));
}

void tst_FeatureList::readConfigRefusesWhatTheSettingsRefuse_data()
{
    QTest::addColumn<QVariantMap>("file");     // what the file says besides what the card gave
    QTest::addColumn<QString>("key");          // the getter asked, "valid" for the validity
    QTest::addColumn<QVariant>("expected");

    // The card gave: no dual receiver backup, hyper-bit type 3, gap type 2, layer -5.
    const QVariantMap readConfig{{"IsReadConfig", true}};
    // Copies the map with the switch on and adds one value as text, so that a row can hold what a
    // number or bool could not.
    const auto with = [&readConfig](const char *key, const char *text) {
        QVariantMap file = readConfig;
        file.insert(QString::fromLatin1(key), QString::fromLatin1(text));
        return file;
    };
    // A plain QVariant conversion would turn the text "maybe" into true, so false shows that the
    // text was refused.
    QTest::newRow("switch \"maybe\"") << with("ShowDualReceiverBackup", "maybe") << "ShowDualReceiverBackup"
                                      << QVariant(false);
    // The out-of-range rows are chosen so that silent wrapping would show. Cut to 8 bits, 300
    // becomes 44, 256 becomes 0 and -1 becomes 255, none of which is the expected value.
    QTest::newRow("hyper-bit type 300") << with("HyperBitType", "300") << "HyperBitType" << QVariant(3u);
    QTest::newRow("gap type 256") << with("GapType", "256") << "GapType" << QVariant(2u);
    QTest::newRow("gap type -1") << with("GapType", "-1") << "GapType" << QVariant(2u);
    QTest::newRow("layer \"abc\"") << with("FullGrayLayer", "abc") << "FullGrayLayer" << QVariant(-5);
    // 4294967290 is 2^32 - 6, so cut to 32 bits it would read as -6, just beside the expected -5.
    QTest::newRow("layer beyond 32 bits") << with("FullGrayLayer", "4294967290") << "FullGrayLayer" << QVariant(-5);
    // An unreadable switch leaves read-config off, so the 9 in the file is not used and the card's
    // 3 is the answer.
    QTest::newRow("read-config \"maybe\"") << QVariantMap{{"IsReadConfig", "maybe"}, {"HyperBitType", 9}}
                                           << "HyperBitType" << QVariant(3u);
    QTest::newRow("validity \"maybe\" after false")
        << QVariantMap{{"featureListIsValid", "maybe"}} << "valid" << QVariant(false);
}

// With the read-config switch the answers come from the file, read as the program's settings read
// it: a value that is none of the field's values is refused there, and the field keeps its value.
void tst_FeatureList::readConfigRefusesWhatTheSettingsRefuse()
{
    QFETCH(QVariantMap, file);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ReCardFeatureList features;
    // 0xFB is 251, which as a signed byte is 251 - 256 = -5, the layer the rows expect.
    QVERIFY(features.decodeFeatureList(block({{118, 3}, {119, 2}, {122, 0xFB}})));
    if (key == QLatin1String("valid")) {
        // The list was marked invalid in the file, and the program has read that.
        store("featureListIsValid", false);
        // Makes false the value in memory before "maybe" is stored, so the row can tell that a
        // refused text leaves the earlier value in place.
        loadAppSettings();
    }
    // Stored after the decode, which writes its own values under the same keys.
    for (auto it = file.cbegin(); it != file.cend(); ++it)
        store(it.key(), it.value());

    const QVariant answer = key == QLatin1String("valid") ? QVariant(features.featureListIsValid())
                                                           : getters().at(key)(features);
    QCOMPARE(answer, expected);
}

// Validity needs both a good block and a stored key that does not say false. A false key takes
// effect without a new decode, and decoding another good block does not lift it; the key has to be
// stored as true again.
void tst_FeatureList::storedKeyMarksTheListInvalid()
{
    ReCardFeatureList features;
    QVERIFY(!features.featureListIsValid());
    QVERIFY(features.decodeFeatureList(block()));
    // An ignored message is also an expected one: Qt Test fails the function if the message does
    // not come.
    QTest::ignoreMessage(QtInfoMsg, "The Feature list is valid = 1");
    QVERIFY(features.featureListIsValid());

    store("featureListIsValid", false);
    QVERIFY(!features.featureListIsValid());
    QVERIFY(features.decodeFeatureList(block()));
    QVERIFY(!features.featureListIsValid());
    store("featureListIsValid", true);
    QVERIFY(features.decodeFeatureList(block()));
    QVERIFY(features.featureListIsValid());
}

void tst_FeatureList::readsTheFirstAnsweringPort()
{
    QVERIFY(TestWall::loadAndConnect());
    ReCardFeatureList features;
    // Without setConnection() the read fails before a register is touched, even though the wall is
    // connected.
    QVERIFY(!features.readFeatureList());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCFPGARegister), 0);

    // Port 0's first card does not answer; port 1 has the list of the wall ("01 02" from byte 112).
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->ports[0].cards[0].answers = false; });
    // The connection is read after the model was changed and then handed over. Clearing the log
    // afterwards leaves just the register reads of readFeatureList() to count.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    features.setConnection(DAPI::GetConnection());
    SimWall::instance().callLog().clear();
    QTest::ignoreMessage(QtInfoMsg, "port index 0");
    // The silent port returns no data, so nothing follows the colon. Port 1's dump starts with the
    // magic.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^First 128 bytes of Feature List: ?$")));
    QTest::ignoreMessage(QtInfoMsg, "port index 1");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^First 128 bytes of Feature List: 55 aa cc 33 00")));
    QVERIFY(features.readFeatureList());

    const QVector<SimCall> reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    QCOMPARE(reads.size(), 2);
    // The two calls differ in the first argument alone, the port. The fourth, 1024, is the size of
    // the whole list.
    QCOMPARE(reads.first().args, QVariantList({0, 0, 0x1000, 1024, true, 2000}));
    QCOMPARE(reads.last().args, QVariantList({1, 0, 0x1000, 1024, true, 2000}));
    QVERIFY(features.featureListIsValid());
    // From the wall's "01 02", byte 112 = 1 gives "3.2" and byte 113 = 2 switches the dual
    // receiver backup on.
    QCOMPARE(features.protocolVersion(), QStringLiteral("3.2"));
    QVERIFY(features.showDualReceiverBackup());
    QVERIFY(stored("ShowDualReceiverBackup").toBool());

    // Port 0's first card answers, but short: port 1's whole list is read all the same.
    SimWall::instance().write([](SimWallModel &model) {
        SimReceivingCard &card = model.card(TestWall::uuidOf(1))->ports[0].cards[0];
        card.answers = true;
        // A reply of 100 bytes ends before byte 112, where the decoded fields begin. Two reads in
        // the log show that the search went on to port 1.
        card.registerReplyLimit = 100;
    });
    SimWall::instance().callLog().clear();
    QVERIFY(features.readFeatureList());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCFPGARegister), 2);
    QVERIFY(features.featureListIsValid());
}

// Chains hung on sub-port 1 of ports 0 and 1 answer at port bytes 0x20 and 0x21 only.
void tst_FeatureList::readsEachPortAtItsPortByte()
{
    QJsonObject sender = TestWall::senderCard(1, 7);
    // QJsonObject and QJsonArray hand out copies, so each edited level has to be put back into its
    // parent: port into ports, ports into connection, connection into sender.
    QJsonObject connection = sender.value("connection").toObject();
    QJsonArray ports = connection.value("ports").toArray();
    for (int p = 0; p < ports.size(); ++p) {
        QJsonObject port = ports.at(p).toObject();
        // Keeps the port number in the low bits: port 0 becomes 0x20 and port 1 becomes 0x21.
        port.insert("portByte", 0x20 | p);
        ports.replace(p, port);
    }
    connection.insert("ports", ports);
    sender.insert("connection", connection);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({sender})));
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    ReCardFeatureList features;
    features.setConnection(DAPI::GetConnection());
    SimWall::instance().callLog().clear();
    QVERIFY(features.readFeatureList());
    QVERIFY(features.featureListIsValid());
    QCOMPARE(features.protocolVersion(), QStringLiteral("3.2"));
    const QVector<SimCall> reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    // The first port answers, so the search stops after one read, and that read carries the port
    // byte 0x20 instead of the index 0.
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().args, QVariantList({0x20, 0, 0x1000, 1024, true, 2000}));
}

void tst_FeatureList::noKeptBlockStandsIn_data()
{
    QTest::addColumn<bool>("secondPortAnswers");
    QTest::newRow("no port answers") << false;
    QTest::newRow("only the second port answers") << true;
}

// Card 2's receiving cards answered a feature list of their own; then card 1 is read, whose first
// port (or every port) is silent: card 2's list never stands in for card 1's.
void tst_FeatureList::noKeptBlockStandsIn()
{
    QFETCH(bool, secondPortAnswers);
    QJsonObject other = TestWall::senderCard(2, 2);
    QJsonObject defaults = other.value("receivingCardDefaults").toObject();
    // These bytes start at offset 112, so card 2 reports code 2, "3.3". Card 1 reports "3.2", and
    // the version tells whose list was decoded.
    defaults.insert("featureList", "02 00");
    other.insert("receivingCardDefaults", defaults);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), other}), 2));
    // Reads card 2's list in full while that card is in use, so that a complete earlier reply
    // exists before the switch to card 1.
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, 0x1000, 1024, true, 2000).size(), 1024);

    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    SimWall::instance().write([secondPortAnswers](SimWallModel &model) {
        for (SimPort &port : model.card(TestWall::uuidOf(1))->ports) {
            for (SimReceivingCard &card : port.cards)
                card.answers = secondPortAnswers && port.portByte == 1;
        }
    });
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    ReCardFeatureList features;
    features.setConnection(DAPI::GetConnection());
    SimWall::instance().callLog().clear();
    QCOMPARE(features.readFeatureList(), secondPortAnswers);
    // Both rows take two reads: port 0 fails either way, and port 1 then either delivers the list
    // or ends the search with false.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCFPGARegister), 2);
    QCOMPARE(features.featureListIsValid(), secondPortAnswers);
    // Card 1's own list reads "3.2" at byte 112; card 2's read "3.3".
    QCOMPARE(features.protocolVersion(), secondPortAnswers ? QStringLiteral("3.2") : QString());
}

// Supplies main() for the test program. The class with Q_OBJECT is defined in a .cpp file, so the
// generated .moc has to be included after it.
QTEST_MAIN(tst_FeatureList)
#include "tst_featurelist.moc"
