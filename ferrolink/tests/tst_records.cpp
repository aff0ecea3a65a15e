/*
 * Runs every bus record through the same set of checks and then tests the particular rules of
 * individual records. ALL_RECORDS drives it: the macro generates a dump function, a filled sample
 * and a RecordCase for each type, and the table-driven tests walk allCases() by index. Samples are
 * encoded through the record's map and directly from its members, read back, and compared with the
 * shape the peer reports. Later tests feed wrong types, damaged bytes and partly valid maps, and
 * compare what the record holds afterwards. Tests that need the peer check for an empty answer
 * first.
 */
#include "MsgpackPeer.h"
#include "RecordTesting.h"

#include <BackUpInfoEntity.h>
#include <ChannelEntity.h>
#include <ChannelPic.h>
#include <CollectUpgradeEntity.h>
#include <DeviceInfoEntity.h>
#include <EndPointEntity.h>
#include <FullConnectionInfoEntity.h>
#include <HotspotInfoEntity.h>
#include <KeyMap.h>
#include <LanErrorEntity.h>
#include <LevelConfigDetailEntity.h>
#include <MsgBody.h>
#include <PipModeEntity.h>
#include <PortInfoEntity.h>
#include <RemoteParamsEntity.h>
#include <Resolution.h>
#include <TransferPackageEntity.h>
#include <UpgradeProgressEntity.h>
#include <UpgradeVersionEntity.h>
#include <WifiInfoEntity.h>

#include <goodform/msgpack.h>

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <sstream>
#include <typeinfo>

// Every bus record, nested ones before the records that hold them.
#define ALL_RECORDS(X)                                                                             \
    X(BackUpInfoEntity) X(ByteBufferEntity) X(CardPositionInfoEntity) X(ChannelEntity)             \
    X(ChannelPic) X(CollectUpgradeEntity) X(ConditionConfigEntity) X(TimeConfigEntity)             \
    X(ConditionDetailEntity) X(ConnectionInfoEntity) X(DeviceInfoEntity) X(EndPointEntity)         \
    X(PacketCalculateEntity) X(EndPointInfoEntity) X(FullConnectionInfoEntity) X(HotspotInfoEntity) \
    X(IpInfoEntity) X(KeyMap) X(LanErrorEntity) X(LevelConfigEntity) X(LevelConfigDetailEntity)    \
    X(WindowInfoEntity) X(PipModeEntity) X(PortInfoEntity) X(ProxyInfoEntity) X(RemoteParamsEntity) \
    X(Resolution) X(TransferPackageEntity) X(UpgradeProgressEntity) X(UpgradeVersionEntity)        \
    X(WifiInfoEntity)

// For KeyMap this expands to DEFINE_RECORD_DUMP(KeyMap, FERROLINK_KeyMap_FIELDS), so a name in
// ALL_RECORDS needs a field list macro that follows this pattern.
#define DUMP_RECORD(Record) DEFINE_RECORD_DUMP(Record, FERROLINK_##Record##_FIELDS)
ALL_RECORDS(DUMP_RECORD)

namespace {

// Distinct values for every member, each in the range that keeps its wire form fixed (chars below
// -32 go out as int 8, byte vectors as fixints, strings as fixstr).
template<class T>
T filled(int &seed);

// Picks a value by the member's type at compile time. Nested records go back to filled(), and the
// last branch builds a two-element list of records, which is why the expected shapes show
// "[2*...]".
template<class T>
T sample(int &seed)
{
    // The counter is shared by reference through all nesting levels, so two members of the same
    // number type get different values and swapped members show up. Braced lists evaluate left to
    // right, which keeps the numbering of list elements the same on each run.
    const int n = ++seed;
    // Alternates the sign: the first int is 1000003, the second -2000006. An int sample fits as
    // long as the counter stays at or below 2147. Long long samples exceed 32 bits from the first
    // one on, so a reader that narrowed them would be caught.
    const int sign = n % 2 ? 1 : -1;
    if constexpr (std::is_same_v<T, int>)
        return sign * n * 1000003;
    else if constexpr (std::is_same_v<T, long long>)
        return sign * n * 10000000019LL;
    else if constexpr (std::is_same_v<T, float>)
        return float(sign * n) + 0.25F;
    else if constexpr (std::is_same_v<T, bool>)
        return n % 2 == 1;
    else if constexpr (std::is_same_v<T, char>)
        return char(-(33 + n % 90));
    else if constexpr (std::is_same_v<T, std::string>)
        return "s" + std::to_string(n);
    else if constexpr (std::is_same_v<T, std::vector<char>>)
        return {1, -3, 127};
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return {"a", "", "s" + std::to_string(n)};
    else if constexpr (std::is_same_v<T, EnumWirelessBrand>)
        return EnumWirelessBrand::BRAND_5G;
    else if constexpr (std::is_same_v<T, EnumUpgradeType>)
        return EnumUpgradeType::FPGA_DISTRIBUTE_CARD;
    else if constexpr (std::is_same_v<T, EnumUpgradeStatus>)
        return EnumUpgradeStatus::COPYING;
    else if constexpr (ferrolink::record::IsRecord<T>::value)
        return filled<T>(seed);
    else
        return {filled<typename T::value_type>(seed), filled<typename T::value_type>(seed)};
}

// Goes through the public setter, so a member is set the way ordinary callers set it.
#define FILL_FIELD(Type, name, Name, Form) record.set##Name(sample<Type>(seed));
#define DEFINE_FILL(Record)                                                                        \
    template<>                                                                                     \
    Record filled<Record>(int &seed)                                                               \
    {                                                                                              \
        Record record;                                                                             \
        FERROLINK_##Record##_FIELDS(FILL_FIELD) return record;                                     \
    }
// Order matters here as well: the specialization of filled() for a nested record must be declared
// before the code of a holder uses it.
ALL_RECORDS(DEFINE_FILL)

template<class R>
R filledRecord()
{
    // Restarting at 0 makes each call return an equal record. The encoded bytes, the direct bytes
    // and the dump of a RecordCase come from separate calls and are comparable only because of
    // this.
    int seed = 0;
    return filled<R>(seed);
}

// One record type behind a uniform face, so tables can run over all of them.
struct RecordCase
{
    QString name;
    std::function<std::vector<char>()> encodeFilled;
    std::function<std::vector<char>()> encodeFilledDirect;
    std::function<QString()> dumpFilled;
    // Returns the dump of the record read, or the error's text when reading throws. Since a dump
    // starts with a brace, callers can tell the two apart.
    std::function<QString(const std::vector<char> &)> read;
    QStringList keys;
};

template<class R>
RecordCase makeCase(const char *name)
{
    // The keys are taken from the map of a default record, so they are the wire names and not a
    // second list to maintain. This relies on empty members being written too.
    QStringList keys;
    for (const auto &entry : R().serialization())
        keys << QString::fromStdString(entry.first);
    return {QString::fromLatin1(name), [] { return encodeRecord(filledRecord<R>()); },
            [] { return encodeDirect(filledRecord<R>()); }, [] { return dump(filledRecord<R>()); },
            [](const std::vector<char> &bytes) { return readOutcome<R>(bytes); }, keys};
}

const std::vector<RecordCase> &allCases()
{
#define MAKE_CASE(Record) makeCase<Record>(#Record),
    // Built once, in the order of ALL_RECORDS. Test rows store an index into this vector, which
    // stays valid because the vector is const. The stringised type name also serves as the key
    // into expectedShapes().
    static const std::vector<RecordCase> cases = {ALL_RECORDS(MAKE_CASE)};
#undef MAKE_CASE
    return cases;
}

// The wire form of each filled record as the peer sees it: keys in written order, the form of every
// value, equal array elements folded.
const QMap<QString, QString> &expectedShapes()
{
    // Shapes of nested records are pasted into their holders, so a nested entry has to be assigned
    // before it is used. Reading a key that is not there yet through operator[] would insert an
    // empty string, and the holder's shape would silently lack that part.
    static const QMap<QString, QString> shapes = [] {
        QMap<QString, QString> s;
        s["BackUpInfoEntity"] = "{isBackUpEnable:bool,isBackUpType:bool,uuid:str}";
        s["CardPositionInfoEntity"] = "{cardIndex:i32,height:i32,lanIndex:i32,width:i32,x:i32,y:i32}";
        s["ConnectionInfoEntity"] = "{enbleBackup:i32,height:i32,lanIndex:i32,lanInfos:[2*" + s["CardPositionInfoEntity"]
                                    + "],sourceLanIndex:i32,type:i32,width:i32,x:i32,y:i32}";
        s["FullConnectionInfoEntity"] = "{backUpInfo:" + s["BackUpInfoEntity"] + ",detailInfos:[2*"
                                        + s["ConnectionInfoEntity"] + "]}";
        s["LanErrorEntity"] = "{lanIndex:i32,optKeys:str,receiveCount:i32,sendCount:i32}";
        s["ByteBufferEntity"] = "{data:bin8,length:i32}";
        // cmd shows as i8 only because sample() keeps chars at -33 or below; a cmd of 5 goes out
        // as a one-byte integer. Ints have no such dependence and stay i32.
        s["RemoteParamsEntity"] =
            "{cardIndex:i32,cmd:i8,lanIndex:i32,needRead:bool,readLen:i32,sendData:bin8,startAddress:i32}";
        s["DeviceInfoEntity"] = "{deviceId:str,deviceName:str}";
        s["EndPointEntity"] = "{cardIndex:i32,fpgaVersion:str,lanIndex:i32,mcuVersion:str,rawBuffer:"
                              + s["ByteBufferEntity"] + ",receiveCount:str,sendCount:str,temperature:str,voltage:str}";
        s["PacketCalculateEntity"] = "{index:i32,name:str,packetReceiveTotal:i64,packetRightTotal:i64,packetSendTotal:i64}";
        // rawHardware is an array of integers, unlike the bin8 of data, sendData and packageData.
        // Its three fixints follow from the sample bytes 1, -3 and 127.
        s["EndPointInfoEntity"] = "{cardNum:i32,fpgaVersion:str,hardware:str,isConnected:bool,mcuVersion:str,otaKey:str,"
                                  "packets:[2*" + s["PacketCalculateEntity"]
                                  + "],portNum:i32,rawHardware:[3*fixint],temperature:str,type:i32,voltage:str}";
        s["PortInfoEntity"] = "{cardCount:i32,cards:[2*" + s["EndPointInfoEntity"]
                              + "],packetReceiveTotal:i64,packetRightTotal:i64,packetSendTotal:i64,portNum:i32}";
        s["LevelConfigEntity"] = "{enable:bool,level:i32,name:str}";
        s["ConditionConfigEntity"] = "{action:i32,actionDesc:str,id:i32,levelId:i32,maxDay:i32,minDay:i32,runTime:f32}";
        s["TimeConfigEntity"] = "{endTime:i32,rgbValue:i32,startTime:i32}";
        s["ConditionDetailEntity"] = "{condition:" + s["ConditionConfigEntity"] + ",timeConfigs:[2*"
                                     + s["TimeConfigEntity"] + "]}";
        s["LevelConfigDetailEntity"] = "{conditionDetails:[2*" + s["ConditionDetailEntity"] + "],levelConfig:"
                                       + s["LevelConfigEntity"] + "}";
        // brand is an enum but travels by name, hence str, while securityType is a plain number
        // here and a text in WifiInfoEntity.
        s["HotspotInfoEntity"] = "{brand:str,bssid:str,enable:bool,isHide:bool,passwd:str,securityType:i32,ssid:str}";
        s["IpInfoEntity"] = "{dns1:str,dns2:str,iface:str,ipAddress:str,isDhcp:bool,maskPrefix:i32}";
        s["KeyMap"] = "{key:str,value:str}";
        s["ProxyInfoEntity"] = "{host:str,ipInfo:" + s["IpInfoEntity"] + ",isDhcp:bool,objects:[3*str],port:i32}";
        s["WifiInfoEntity"] = "{bssid:str,ipInfo:" + s["IpInfoEntity"] + ",isDhcp:bool,passwd:str,proxyInfo:"
                              + s["ProxyInfoEntity"] + ",securityType:str,ssid:str,useRandomMac:bool}";
        s["ChannelEntity"] = "{alias:str,id:i32,name:str,status:bool}";
        s["ChannelPic"] = "{data:str,height:i32,width:i32}";
        s["WindowInfoEntity"] = "{channelId:i32,createTime:i64,editChannelEnable:bool,editSizeEnable:bool,height:f32,"
                                "id:i32,touchEnable:bool,updateTime:i64,width:f32,x:f32,y:f32,z:i32}";
        s["PipModeEntity"] = "{alias:str,audioId:i32,createTime:i64,deleteEnable:bool,id:i32,name:str,updateTime:i64,"
                             "windowInfoList:[2*" + s["WindowInfoEntity"] + "]}";
        s["Resolution"] = "{frequency:i32,height:i32,width:i32}";
        s["TransferPackageEntity"] = "{packageData:bin8,packageMd5:str,packageOffset:i64,packageSize:i32,"
                                     "programName:str,totalMd5:str,totalSize:i64}";
        s["UpgradeVersionEntity"] = "{otaKey:str,platform:str,programName:str,type:str,versionCode:str,versionName:str}";
        s["CollectUpgradeEntity"] = "{managerName:str}";
        s["UpgradeProgressEntity"] = "{errorMsg:str,programName:str,progress:f32,status:str,type:str}";
        return s;
    }();
    return shapes;
}

QStringList peerEncode(const QStringList &literals)
{
    // Results are matched to literals by position, so an incomplete answer counts as none.
    const QStringList out = peer::run("encode", literals);
    return out.size() == literals.size() ? out : QStringList();
}

QString hexOf(const QString &literal)
{
    // Makes one peer call per literal. hostileMaps_data has 31 records times 16 values, so it
    // batches its 496 literals through peerEncode instead.
    const QStringList out = peerEncode({literal});
    return out.isEmpty() ? QString() : out.first();
}

// The bytes of one entry of a written map: the key as fixstr followed by its value.
QString entryHex(const char *key, const QString &valueHex)
{
    // A fixstr header is a0 plus the length, so this holds for keys of up to 31 bytes. For "data"
    // it gives a4 64617461, followed by the value.
    return QStringLiteral("%1").arg(0xa0 + int(qstrlen(key)), 2, 16) + QString::fromLatin1(QByteArray(key).toHex()) + valueHex;
}

} // namespace

class tst_Records : public QObject
{
    Q_OBJECT
private slots:
    void everyRecord_data();
    void everyRecord();
    void hostileMaps_data();
    void hostileMaps();
    void garbage();
    void exactBytes_data();
    void exactBytes();
    void connectionRecords();
    void byteVectors_data();
    void byteVectors();
    void portAndEndPoint();
    void maintenance();
    void hotspot_data();
    void hotspot();
    void networkRecords();
    void pictureInPicture();
    void transferPackage();
    void upgradeEnums_data();
    void upgradeEnums();
    void directInArgumentMaps_data();
    void directInArgumentMaps();
    void msgBody();
};

void tst_Records::everyRecord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("peerShape");
    QTest::addColumn<QString>("peerRepacked");

    // Collected first, so that the peer is asked once for all shapes and once for all repacked
    // bytes.
    QStringList ours;
    for (const RecordCase &c : allCases())
        ours << peer::hex(c.encodeFilled());
    const QStringList shapes = peer::run("shape", ours);
    const QStringList repacked = peer::run("repack", ours);
    // value(i) yields an empty string where the peer gave no answer, while indexing would run past
    // the end. The rows exist either way, because the first checks of everyRecord() need no peer.
    for (int i = 0; i < int(allCases().size()); ++i)
        QTest::newRow(qPrintable(allCases()[std::size_t(i)].name))
            << i << shapes.value(i) << repacked.value(i);
}

void tst_Records::everyRecord()
{
    QFETCH(int, index);
    QFETCH(QString, peerShape);
    QFETCH(QString, peerRepacked);
    const RecordCase &c = allCases()[std::size_t(index)];

    // Our own bytes read back to an equal record; the direct writer gives the map's bytes.
    QCOMPARE(c.read(c.encodeFilled()), c.dumpFilled());
    QCOMPARE(peer::hex(c.encodeFilledDirect()), peer::hex(c.encodeFilled()));

    REQUIRE_PEER(!peerShape.isEmpty() && !peerRepacked.isEmpty());
    // A record added to ALL_RECORDS without an entry in expectedShapes() looks up an empty string
    // and fails here, so the two lists cannot drift apart unnoticed.
    QCOMPARE(peerShape, expectedShapes().value(c.name));
    // The peer's own packing (shortest integers, float 32) reads to the same record.
    QCOMPARE(c.read(peer::bytes(peerRepacked)), c.dumpFilled());
}

void tst_Records::hostileMaps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("expectedError");

    // Every key of a record given the same wrong value.
    const QStringList kinds = {"7", "-1", "'x'", "''", "[1, 2]", "[]", "{'data': [1], 'type': 'x', 'n': 1}",
                               "None", "True", "1.5", "b'\\x01'", "[None, 'x', 7]", "[{'a': [1]}]",
                               "u64(18446744073709551615)", "-9223372036854775808", "1e300"};
    QStringList literals;
    for (const RecordCase &c : allCases()) {
        for (const QString &kind : kinds) {
            QStringList entries;
            // KeyMap with the kind 7 becomes {'key': 7, 'value': 7}.
            for (const QString &key : c.keys)
                entries << QStringLiteral("'%1': %2").arg(key, kind);
            literals << QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
    }
    const QStringList encoded = peerEncode(literals);
    // Counts through the encoded list, so these two loops must nest and run in the same order as
    // the loops that built the literals.
    int row = 0;
    for (int i = 0; i < int(allCases().size()); ++i) {
        const QString &name = allCases()[std::size_t(i)].name;
        for (const QString &kind : kinds) {
            // The only errors a record raises: an enum name outside its table, and an array where a
            // byte buffer's bin belongs.
            QString error;
            // Only 'x' reaches the enum table and fails there. The empty string and values that
            // are not strings end the reading quietly instead.
            if (kind == QLatin1String("'x'") && name == QLatin1String("HotspotInfoEntity"))
                error = "Invalid string for EnumWirelessBrand";
            // Matches UpgradeProgressEntity and UpgradeVersionEntity but not CollectUpgradeEntity,
            // which holds no enum. The progress record has a status enum too, yet its type is read
            // first and throws first.
            if (kind == QLatin1String("'x'") && name.startsWith(QLatin1String("Upgrade")))
                error = "Invalid string for EnumUpgradeType";
            // An empty array reads as an empty buffer and raises nothing. EndPointEntity reaches
            // its buffer only when rawBuffer is a map, so it fails just for the kind whose 'data'
            // is [1]. ByteBufferEntity itself sees that kind as a map in the place of its bytes
            // and reads it as empty.
            const bool nonEmptyArray = kind.startsWith(QLatin1Char('[')) && kind != QLatin1String("[]");
            if ((name == QLatin1String("ByteBufferEntity") && nonEmptyArray)
                || (name == QLatin1String("EndPointEntity") && kind.startsWith(QLatin1String("{'data'"))))
                error = "bad_any_cast";
            QTest::addRow("%s %s", qPrintable(name), qPrintable(kind)) << i << encoded.value(row++) << error;
        }
    }
}

void tst_Records::hostileMaps()
{
    QFETCH(int, index);
    QFETCH(QString, hex);
    QFETCH(QString, expectedError);
    REQUIRE_PEER(!hex.isEmpty());

    const QString got = allCases()[std::size_t(index)].read(peer::bytes(hex));
    // Without an expected error the row asks only that reading finishes and yields a record; the
    // values are left to other tests.
    if (expectedError.isEmpty())
        QVERIFY2(got.startsWith(QLatin1Char('{')), qPrintable(got));
    else
        QCOMPARE(got, expectedError);
}

void tst_Records::garbage()
{
    // Random bytes and damaged record bytes: the decoder refuses or delivers a tree, and no record
    // reading that tree raises anything but its two documented errors (the sanitizers watch the rest).
    QRandomGenerator random(20240611);
    std::vector<std::vector<char>> inputs;
    // The upper bound of bounded() is exclusive, so lengths run from 1 to 63.
    for (int i = 0; i < 300; ++i) {
        std::vector<char> bytes(std::size_t(random.bounded(1, 64)));
        for (char &b : bytes)
            b = char(random.bounded(256));
        inputs.push_back(bytes);
    }
    for (const RecordCase &c : allCases()) {
        const std::vector<char> valid = c.encodeFilled();
        for (int i = 0; i < 20; ++i) {
            std::vector<char> damaged = valid;
            // Overwrites up to three bytes. Positions may repeat and a byte may get its old value,
            // so some inputs stay intact, which does no harm here.
            for (int flips = 0; flips < 3; ++flips)
                damaged[std::size_t(random.bounded(int(damaged.size())))] = char(random.bounded(256));
            // Cuts to a length between 1 and the full size. The + 1 keeps the full size possible,
            // and the lower bound of 1 avoids empty input.
            damaged.resize(std::size_t(random.bounded(1, int(damaged.size()) + 1)));
            inputs.push_back(damaged);
        }
    }

    int decoded = 0;
    for (const std::vector<char> &bytes : inputs) {
        // Undecodable input is left out before any record sees it. What decodes is read as each of
        // the record types, not only the one it came from, so records also meet well-formed trees
        // meant for others.
        try {
            goodform::decode(bytes);
        } catch (const goodform::decode_error &) {
            continue;
        }
        ++decoded;
        for (const RecordCase &c : allCases()) {
            const QString got = c.read(bytes);
            QVERIFY2(got.startsWith(QLatin1Char('{')) || got == QLatin1String("bad_any_cast")
                         || got.startsWith(QLatin1String("Invalid string for ")),
                     qPrintable(c.name + ": " + got));
        }
    }
    // If decoding refused all inputs, the loop above would check nothing and still pass.
    QVERIFY(decoded > 0);
}

void tst_Records::exactBytes_data()
{
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("expected");

    // The rows compare against fixed hex, so they run without the peer. Here 83 opens three
    // entries, ae and ac are the lengths of the 14- and 12-byte keys, c2 is false and a0 the empty
    // string.
    BackUpInfoEntity backUp;
    QTest::newRow("back-up info, empty uuid, flags false")
        << peer::hex(encodeRecord(backUp))
        << "83ae69734261636b5570456e61626c65c2ac69734261636b557054797065c2a475756964a0";

    // Nothing is left out of an empty record: the nested default goes out as a complete map and
    // the empty list as 90.
    FullConnectionInfoEntity full;
    QTest::newRow("full connection without regions")
        << peer::hex(encodeRecord(full))
        << "82" + entryHex("backUpInfo", "83ae69734261636b5570456e61626c65c2ac69734261636b557054797065c2a475756964a0")
               + entryHex("detailInfos", "90");

    KeyMap keyMap;
    QTest::newRow("key map of two empty strings") << peer::hex(encodeRecord(keyMap)) << "82a36b6579a0a576616c7565a0";

    CollectUpgradeEntity collect;
    // The name is 31 bytes long, the most a fixstr holds, hence the header bf.
    collect.setManagerName("IUpgradeManager::registerWorker");
    QTest::newRow("collect upgrade, one entry")
        << peer::hex(encodeRecord(collect))
        << "81" + entryHex("managerName", "bf" + QString::fromLatin1(QByteArray("IUpgradeManager::registerWorker").toHex()));

    Resolution resolution;
    // The setters run in another order than the bytes, which follow the sorted keys. 1920 is 780
    // hex and 1080 is 438 hex, and even 60 takes the full d2 form with four bytes.
    resolution.setWidth(1920);
    resolution.setHeight(1080);
    resolution.setFrequency(60);
    QTest::newRow("resolution")
        << peer::hex(encodeRecord(resolution))
        << "83" + entryHex("frequency", "d20000003c") + entryHex("height", "d200000438") + entryHex("width", "d200000780");

    ConditionConfigEntity condition;
    // Only the one value is taken from the map and encoded, so the expected bytes show its form
    // without the other keys. ca marks a float 32, and 3fc00000 is 1.5.
    condition.setRunTime(1.5F);
    QTest::newRow("run time as float 32")
        << peer::hex(goodform::encode(std::any(condition.serialization()["runTime"]))) << "ca3fc00000";

    // An integral float keeps its float 32 form, through the map and straight from the record.
    WindowInfoEntity window;
    window.setWidth(640);
    QTest::newRow("integral float as float 32")
        << peer::hex(goodform::encode(std::any(window.serialization()["width"]))) << "ca44200000";
    QTest::newRow("integral float, direct as through the map")
        << peer::hex(encodeDirect(window)) << peer::hex(encodeRecord(window));

    PacketCalculateEntity packets;
    // -1 would fit in one byte; the nine bytes show that the width follows the member's type and
    // not its value.
    packets.setPacketSendTotal(-1);
    QTest::newRow("packet totals as int 64")
        << peer::hex(goodform::encode(std::any(packets.serialization()["packetSendTotal"]))) << "d3ffffffffffffffff";

    // A default hotspot holds the enum value 0, which still goes out as its name, 11 characters
    // long, and not as a number or an empty string.
    HotspotInfoEntity hotspot;
    QTest::newRow("brand 0 by name")
        << peer::hex(goodform::encode(std::any(hotspot.serialization()["brand"])))
        << "ab" + QString::fromLatin1(QByteArray("BRAND_2_4_G").toHex());

    // Send data goes out as bin, raw hardware as one-byte integers.
    RemoteParamsEntity remote;
    // c4 is bin 8 with the length 2, and the bytes follow without headers of their own.
    remote.setSendData({1, -1});
    QTest::newRow("send data as bin")
        << peer::hex(goodform::encode(std::any(remote.serialization()["sendData"]))) << "c40201ff";
    EndPointInfoEntity info;
    // 93 opens an array of three. 1 and -1 fit in one byte each, but -100 needs the int 8 marker
    // d0 before its 9c.
    info.setRawHardware({1, -1, -100});
    QTest::newRow("raw hardware as one-byte integers")
        << peer::hex(goodform::encode(std::any(info.serialization()["rawHardware"]))) << "9301ffd09c";

    // A single char follows the same rule as the elements of rawHardware, so its encoded length
    // depends on the value.
    for (const auto &[cmd, bytes] : std::vector<std::pair<char, QString>>{{5, "05"}, {-1, "ff"}, {-100, "d09c"}}) {
        RemoteParamsEntity remote;
        remote.setCmd(cmd);
        QTest::addRow("remote params cmd %d", int(cmd))
            << peer::hex(goodform::encode(std::any(remote.serialization()["cmd"]))) << bytes;
    }
}

void tst_Records::exactBytes()
{
    QFETCH(QString, ours);
    QFETCH(QString, expected);
    QCOMPARE(ours, expected);
}

void tst_Records::connectionRecords()
{
    CardPositionInfoEntity card;
    // Two different values, so that a swap of height and width would be noticed.
    card.setHeight(1);
    card.setWidth(2);
    const CardPositionInfoEntity readCard = readRecord<CardPositionInfoEntity>(encodeRecord(card));
    QCOMPARE(readCard.getHeight(), 1);
    QCOMPARE(readCard.getWidth(), 2);

    // lanInfos is left out and reads as an empty list; the number sent for optKeys reads as an
    // empty string, and neither disturbs the other members.
    const QStringList encoded = peerEncode({"{'type': 3, 'x': 1, 'y': 2, 'width': 30, 'height': 40, 'lanIndex': 5, "
                                            "'enbleBackup': 1, 'sourceLanIndex': 6}",
                                            "{'lanIndex': 2, 'receiveCount': 10, 'sendCount': 11, 'optKeys': 7}"});
    REQUIRE_PEER(!encoded.isEmpty());
    QCOMPARE(dump(readRecord<ConnectionInfoEntity>(peer::bytes(encoded[0]))),
             QStringLiteral("{type=3,x=1,y=2,width=30,height=40,lanIndex=5,lanInfos=[],enbleBackup=1,sourceLanIndex=6}"));
    QCOMPARE(dump(readRecord<LanErrorEntity>(peer::bytes(encoded[1]))),
             QStringLiteral("{lanIndex=2,receiveCount=10,sendCount=11,optKeys=\"\"}"));
}

void tst_Records::byteVectors_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("buffer data from bin 8") << "ByteBufferEntity" << "{'data': b'\\x01\\x02', 'length': 9}"
                                            << "{data=bytes:0102,length=9}";
    // The same kind of array is an error for this buffer but is accepted by sendData, rawHardware
    // and packageData below, because the form named in the field list decides.
    QTest::newRow("buffer data from an array") << "ByteBufferEntity" << "{'data': [1, 2]}" << "bad_any_cast";
    // The error of the inner buffer leaves through the record that holds it; the holder does not
    // swallow it.
    QTest::newRow("end point with a bad buffer") << "EndPointEntity" << "{'rawBuffer': {'data': [1]}}" << "bad_any_cast";
    QTest::newRow("send data from an array") << "RemoteParamsEntity" << "{'sendData': [1, 2, 127], 'cmd': -1}"
                                             << "cmd=-1c,needRead=false,startAddress=0,readLen=0,sendData=bytes:01027f}";
    QTest::newRow("raw hardware [1, 2, 127]") << "EndPointInfoEntity" << "{'rawHardware': [1, 2, 127]}"
                                              << "rawHardware=bytes:01027f";
    QTest::newRow("raw hardware [-1]") << "EndPointInfoEntity" << "{'rawHardware': [-1]}" << "rawHardware=bytes:ff";
    QTest::newRow("package data from three small integers") << "TransferPackageEntity" << "{'packageData': [3, 2, 1]}"
                                                            << "packageData=bytes:030201";
}

void tst_Records::byteVectors()
{
    QFETCH(QString, record);
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const QString hex = hexOf(literal);
    REQUIRE_PEER(!hex.isEmpty());

    // Rows name their record as text, which has to match the spelling in ALL_RECORDS.
    const auto it = std::find_if(allCases().begin(), allCases().end(), [&](const RecordCase &c) { return c.name == record; });
    const QString got = it->read(peer::bytes(hex));
    // An equals sign marks expected text as part of a dump, which only has to occur somewhere in
    // it. Error texts have none and must match completely.
    if (expected.contains(QLatin1Char('=')))
        QVERIFY2(got.contains(expected), qPrintable(got));
    else
        QCOMPARE(got, expected);
}

void tst_Records::portAndEndPoint()
{
    ByteBufferEntity buffer;
    buffer.setData(std::vector<char>(300, char(0xab)));
    // length is a member of its own and not derived from the data: 7 goes out beside 300 bytes.
    // Those need bin 16, c5 with the size 012c.
    buffer.setLength(7);
    QCOMPARE(peer::hex(encodeRecord(buffer)),
             "82" + entryHex("data", "c5012c" + QString("ab").repeated(300)) + entryHex("length", "d200000007"));

    // cardCount says 9 while two cards are sent, and the record keeps both facts as they came. The
    // cards carry one and two packets, which shows that each element starts from its own empty
    // list although reading appends.
    const QStringList encoded = peerEncode(
        {"{'portNum': 1, 'cardCount': 9, 'cards': [{'cardNum': 1, 'packets': [{'name': 'a'}]},"
         " {'cardNum': 2, 'packets': [{'name': 'b'}, {'name': 'c'}]}]}",
         "{'lanIndex': 1, 'voltage': '5.1'}", "{}"});
    REQUIRE_PEER(!encoded.isEmpty());
    const PortInfoEntity port = readRecord<PortInfoEntity>(peer::bytes(encoded[0]));
    QCOMPARE(port.getCardCount(), 9);
    QCOMPARE(port.getCards().size(), std::size_t(2));
    QCOMPARE(port.getCards()[0].getCardNum(), 1);
    QCOMPARE(port.getCards()[0].getPackets().size(), std::size_t(1));
    QCOMPARE(port.getCards()[1].getPackets().size(), std::size_t(2));
    QCOMPARE(port.getCards()[1].getPackets()[1].getName(), std::string("c"));

    const EndPointEntity endPoint = readRecord<EndPointEntity>(peer::bytes(encoded[1]));
    QCOMPARE(endPoint.getVoltage(), std::string("5.1"));
    QVERIFY(endPoint.getRawBuffer().getData().empty());

    const DeviceInfoEntity device = readRecord<DeviceInfoEntity>(peer::bytes(encoded[2]));
    QVERIFY(device.getDeviceName().empty() && device.getDeviceId().empty());
}

void tst_Records::maintenance()
{
    // An integer is taken for a float member, and so is 0.1 once packed as a float 32. The plain
    // 0.1 has no exact float 32 value and reads as 0.
    const QStringList encoded = peerEncode({"{'runTime': 2}", "{'runTime': 0.1}", "{'runTime': f32(0.1)}",
                                            "{'enable': 1, 'level': 2}", "{}"});
    REQUIRE_PEER(!encoded.isEmpty());
    QCOMPARE(readRecord<ConditionConfigEntity>(peer::bytes(encoded[0])).getRunTime(), 2.0F);
    QCOMPARE(readRecord<ConditionConfigEntity>(peer::bytes(encoded[1])).getRunTime(), 0.0F);
    QCOMPARE(readRecord<ConditionConfigEntity>(peer::bytes(encoded[2])).getRunTime(), 0.1F);
    const LevelConfigEntity level = readRecord<LevelConfigEntity>(peer::bytes(encoded[3]));
    // The number 1 is not taken as true, but unlike a bad enum this does not end the reading:
    // level still arrives.
    QCOMPARE(level.getEnable(), false);
    QCOMPARE(level.getLevel(), 2);
    QCOMPARE(dump(readRecord<TimeConfigEntity>(peer::bytes(encoded[4]))), QStringLiteral("{rgbValue=0,startTime=0,endTime=0}"));

    // One level, one condition, two time windows: a map holding a map and an array of maps, each of
    // which holds a map and an array of maps.
    TimeConfigEntity early, late;
    early.setStartTime(60);
    late.setStartTime(120);
    ConditionDetailEntity detail;
    detail.setTimeConfigs({early, late});
    LevelConfigDetailEntity tree;
    tree.setConditionDetails({detail});
    // Looks at the decoded tree before reading it back, since a writer and a reader that share a
    // mistake could still agree with each other. The sizes are one detail, seven condition
    // members, two time windows and three members in each.
    const std::vector<char> bytes = encodeRecord(tree);
    const goodform::form decoded = goodform::decode(bytes);
    QCOMPARE(decoded["conditionDetails"].size(), std::size_t(1));
    QCOMPARE(decoded["conditionDetails"].at(0)["condition"].size(), std::size_t(7));
    QCOMPARE(decoded["conditionDetails"].at(0)["timeConfigs"].size(), std::size_t(2));
    QCOMPARE(decoded["conditionDetails"].at(0)["timeConfigs"].at(1).size(), std::size_t(3));
    QCOMPARE(dump(readRecord<LevelConfigDetailEntity>(bytes)), dump(tree));
}

void tst_Records::hotspot_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");

    // Read into a record that already holds brand 5G, security 4 and hidden.
    const QString first = "'ssid': 'net', 'bssid': 'b', 'passwd': 'pw', 'enable': True";
    const QString kept = "brand=enum:1,securityType=4,isHide=true";
    const QString firstFour = "ssid=\"net\",bssid=\"b\",passwd=\"pw\",enable=true";
    QTest::newRow("empty brand stops the reading")
        << "{" + first + ", 'brand': '', 'securityType': 7, 'isHide': False}" << "{" + firstFour + "," + kept + "}";
    QTest::newRow("missing brand stops the reading")
        << "{" + first + ", 'securityType': 7, 'isHide': False}" << "{" + firstFour + "," + kept + "}";
    QTest::newRow("brand as a number stops the reading")
        << "{" + first + ", 'brand': 0, 'securityType': 7}" << "{" + firstFour + "," + kept + "}";
    QTest::newRow("BRAND_2_4_G") << "{" + first + ", 'brand': 'BRAND_2_4_G', 'securityType': 7, 'isHide': False}"
                                 << "{" + firstFour + ",brand=enum:0,securityType=7,isHide=false}";
    // Once brand is accepted, reading goes on to the end, and a missing plain member is set to its
    // zero value. securityType goes from 4 to 0 and isHide from true to false, unlike the rows
    // where reading stopped.
    QTest::newRow("BRAND_5G") << "{" + first + ", 'brand': 'BRAND_5G'}"
                              << "{" + firstFour + ",brand=enum:1,securityType=0,isHide=false}";
    // For errors the expected text is the message, a bar, and the members read before the throw.
    QTest::newRow("lower case brand throws") << "{" + first + ", 'brand': 'brand_5g'}"
                                             << "Invalid string for EnumWirelessBrand|" + firstFour;
}

void tst_Records::hotspot()
{
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const QString hex = hexOf(literal);
    REQUIRE_PEER(!hex.isEmpty());

    HotspotInfoEntity before;
    before.setBrand(EnumWirelessBrand::BRAND_5G);
    before.setSecurityType(4);
    before.setIsHide(true);
    HotspotInfoEntity record = before;
    try {
        // Reads into an existing record instead of using readOutcome, because the state left
        // behind by a stop or a throw is what this test examines.
        record.deserialization(goodform::decode(peer::bytes(hex)).root());
    } catch (const std::runtime_error &e) {
        // The members read before the brand keep their new values.
        QCOMPARE(QString::fromLatin1(e.what()) + "|" + dumpMembers(record).mid(0, 4).join(','), expected);
        return;
    }
    QCOMPARE(dump(record), expected);
}

void tst_Records::networkRecords()
{
    ProxyInfoEntity proxy;
    proxy.setObjects({"a", "b", "c"});
    const std::vector<char> bytes = encodeRecord(proxy);
    const goodform::form decoded = goodform::decode(bytes);
    QCOMPARE(decoded["objects"].size(), std::size_t(3));
    QCOMPARE(std::string(*decoded["objects"].at(2).string_view()), std::string("c"));
    // A list of strings is appended to like any other, so a holder that is reused keeps its old
    // entries in front.
    ProxyInfoEntity holder;
    holder.setObjects({"kept"});
    QCOMPARE(readRecord(bytes, holder).getObjects(), std::vector<std::string>({"kept", "a", "b", "c"}));

    WifiInfoEntity wifi = filledRecord<WifiInfoEntity>();
    const goodform::form wire = goodform::decode(encodeRecord(wifi));
    QCOMPARE(wire.root().size(), std::size_t(8));
    QCOMPARE(wire["proxyInfo"].size(), std::size_t(5));
    QCOMPARE(wire["proxyInfo"]["ipInfo"].size(), std::size_t(6));
    QVERIFY(wire["securityType"].is_string());

    // "securityType" is a number for a hotspot and a text for a Wi-Fi network.
    const QString hex = hexOf("{'securityType': 'WPA2', 'brand': 'BRAND_5G'}");
    REQUIRE_PEER(!hex.isEmpty());
    QCOMPARE(readRecord<WifiInfoEntity>(peer::bytes(hex)).getSecurityType(), std::string("WPA2"));
    // The brand in this map is needed: without it the hotspot would stop reading before
    // securityType, and the 0 would be just the default. With it the text "WPA2" really is offered
    // to the number and refused.
    QCOMPARE(readRecord<HotspotInfoEntity>(peer::bytes(hex)).getSecurityType(), 0);
}

void tst_Records::pictureInPicture()
{
    PipModeEntity empty;
    QVERIFY(goodform::decode(encodeRecord(empty))["windowInfoList"].is_array());
    QCOMPARE(goodform::decode(encodeRecord(empty))["windowInfoList"].size(), std::size_t(0));

    WindowInfoEntity window;
    window.setX(0.5F);
    window.setY(10.25F);
    window.setWidth(640);
    window.setHeight(360);
    window.setZ(2);
    const WindowInfoEntity readWindow = readRecord<WindowInfoEntity>(encodeRecord(window));
    QCOMPARE(dump(readWindow), dump(window));
    // 10.25 is 41240000 as a float 32. z beside it is an int and keeps its five-byte form even for
    // 2.
    QCOMPARE(peer::hex(goodform::encode(std::any(window.serialization()["y"]))), QStringLiteral("ca41240000"));
    QCOMPARE(peer::hex(goodform::encode(std::any(window.serialization()["z"]))), QStringLiteral("d200000002"));

    PipModeEntity layout;
    layout.setWindowInfoList({window, window, window});
    PipModeEntity holder;
    // Two windows are held and three are read, which makes five, so index 4 is the last one that
    // came over the wire.
    holder.setWindowInfoList({WindowInfoEntity(), WindowInfoEntity()});
    const PipModeEntity read = readRecord(encodeRecord(layout), holder);
    QCOMPARE(read.getWindowInfoList().size(), std::size_t(5));
    QCOMPARE(dump(read.getWindowInfoList()[4]), dump(window));

    ChannelPic picture;
    QCOMPARE(readRecord<ChannelPic>(encodeRecord(picture)).getData(), std::string());
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop. The leading byte 89 is not valid UTF-8 either, so the data must pass as raw
    // bytes although it travels as a string.
    picture.setData(std::string("\x89PNG\0data", 9));
    QCOMPARE(readRecord<ChannelPic>(encodeRecord(picture)).getData(), std::string("\x89PNG\0data", 9));
}

void tst_Records::transferPackage()
{
    TransferPackageEntity chunk;
    chunk.setPackageData(std::vector<char>(4096, char(0x5a)));
    chunk.setPackageSize(4096);
    // Two to the power 33 does not fit in 32 bits, so truncation would show as 0. packageOffset is
    // as small as packageSize, yet goes out as int 64 because of its type.
    chunk.setTotalSize(1LL << 33);
    chunk.setPackageOffset(4096);
    const goodform::object map = chunk.serialization();
    QCOMPARE(peer::hex(goodform::encode(std::any(map.at("packageData")))),
             "c51000" + QString("5a").repeated(4096));
    QCOMPARE(peer::hex(goodform::encode(std::any(map.at("packageSize")))), QStringLiteral("d200001000"));
    QCOMPARE(peer::hex(goodform::encode(std::any(map.at("totalSize")))), QStringLiteral("d30000000200000000"));
    QCOMPARE(peer::hex(goodform::encode(std::any(map.at("packageOffset")))), QStringLiteral("d30000000000001000"));
    // The record's own bin reads back.
    QCOMPARE(dump(readRecord<TransferPackageEntity>(encodeRecord(chunk))), dump(chunk));

    // No data is still a bin, with length 0, and not an empty array.
    TransferPackageEntity none;
    QCOMPARE(peer::hex(goodform::encode(std::any(none.serialization().at("packageData")))), QStringLiteral("c400"));
}

void tst_Records::upgradeEnums_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");

    // Read into records that already hold: type APP, progress 7.5, status FAIL, texts "old".
    const QString oldProgress = "{type=enum:5,progress=7.5f,status=enum:1,programName=\"old\",errorMsg=\"old\"}";
    QTest::newRow("progress, all five")
        << "progress" << "{'type': 'FIRMWARE', 'progress': 42.5, 'status': 'ERASING', 'programName': 'p', 'errorMsg': 'e'}"
        << "{type=enum:1,progress=42.5f,status=enum:4,programName=\"p\",errorMsg=\"e\"}";
    QTest::newRow("progress, empty status")
        << "progress" << "{'type': 'FIRMWARE', 'progress': 42.5, 'status': '', 'programName': 'p', 'errorMsg': 'e'}"
        << "{type=enum:1,progress=42.5f,status=enum:1,programName=\"old\",errorMsg=\"old\"}";
    QTest::newRow("progress, no status")
        << "progress" << "{'type': 'HDMI', 'progress': 1, 'programName': 'p'}"
        << "{type=enum:0,progress=1f,status=enum:1,programName=\"old\",errorMsg=\"old\"}";
    QTest::newRow("progress, empty type") << "progress" << "{'type': '', 'progress': 1, 'status': 'FAIL'}" << oldProgress;
    QTest::newRow("progress, no type") << "progress" << "{'progress': 1, 'status': 'FAIL', 'programName': 'p'}" << oldProgress;
    QTest::newRow("progress, type as a number") << "progress" << "{'type': 1, 'progress': 1.0, 'status': 2}" << oldProgress;
    QTest::newRow("progress, unknown status")
        << "progress" << "{'type': 'APP', 'progress': 3, 'status': 'DONE', 'programName': 'p'}"
        << "Invalid string for EnumUpgradeStatus|{type=enum:5,progress=3f,status=enum:1,programName=\"old\",errorMsg=\"old\"}";
    QTest::newRow("progress, unknown type")
        << "progress" << "{'type': 'app', 'progress': 3, 'status': 'FAIL'}"
        << "Invalid string for EnumUpgradeType|" + oldProgress;
    // Ties each status name to its number, so a reordered enum is caught. These rows leave out
    // most members and expect empty texts.
    for (const auto &[name, value] : std::vector<std::pair<const char *, int>>{
             {"SUCCESS", 0}, {"FAIL", 1}, {"UPGRADING", 2}, {"COPYING", 3}, {"ERASING", 4}})
        QTest::addRow("status %s", name) << "progress" << QStringLiteral("{'type': 'APP', 'status': '%1'}").arg(name)
                                          << QStringLiteral("{type=enum:5,progress=0f,status=enum:%1,programName=\"\",errorMsg=\"\"}").arg(value);

    const QString oldVersion = "{type=enum:5,otaKey=\"old\",versionName=\"old\",versionCode=\"old\",platform=\"old\",programName=\"old\"}";
    QTest::newRow("version, all six")
        << "version" << "{'type': 'MCU_RECEIVE_CARD', 'otaKey': 'k', 'versionName': '1.0', 'versionCode': '10', 'platform': 'x', 'programName': 'p'}"
        << "{type=enum:7,otaKey=\"k\",versionName=\"1.0\",versionCode=\"10\",platform=\"x\",programName=\"p\"}";
    QTest::newRow("version, empty type") << "version" << "{'type': '', 'otaKey': 'k', 'versionName': '2'}" << oldVersion;
    // The name must match as a whole: FPGA is refused although FPGA_DISTRIBUTE_CARD is a valid
    // type.
    QTest::newRow("version, unknown type") << "version" << "{'type': 'FPGA', 'otaKey': 'k'}"
                                           << "Invalid string for EnumUpgradeType|" + oldVersion;
}

void tst_Records::upgradeEnums()
{
    QFETCH(QString, record);
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const QString hex = hexOf(literal);
    REQUIRE_PEER(!hex.isEmpty());
    const goodform::form decoded = goodform::decode(peer::bytes(hex));

    // Generic, so that both record types share it. It takes the target by reference because after
    // a throw the dump must show what that very record was left with.
    const auto attempt = [&](auto &target) {
        try {
            target.deserialization(decoded.root());
        } catch (const std::runtime_error &e) {
            return QString::fromLatin1(e.what()) + "|" + dump(target);
        }
        return dump(target);
    };
    if (record == QLatin1String("progress")) {
        UpgradeProgressEntity progress;
        progress.setType(EnumUpgradeType::APP);
        progress.setProgress(7.5F);
        progress.setStatus(EnumUpgradeStatus::FAIL);
        progress.setProgramName("old");
        progress.setErrorMsg("old");
        // The rows made from the status names expect empty texts, and that is how they are
        // recognised here: they start from a fresh record instead of one filled with old values.
        if (expected.contains(QLatin1String("programName=\"\"")))
            progress = UpgradeProgressEntity();
        QCOMPARE(attempt(progress), expected);
    } else {
        UpgradeVersionEntity version;
        version.setType(EnumUpgradeType::APP);
        // Works as a list because these five setters have the same signature; the type is set
        // separately above.
        for (auto setter : {&UpgradeVersionEntity::setOtaKey, &UpgradeVersionEntity::setVersionName,
                            &UpgradeVersionEntity::setVersionCode, &UpgradeVersionEntity::setPlatform,
                            &UpgradeVersionEntity::setProgramName})
            (version.*setter)("old");
        QCOMPARE(attempt(version), expected);
    }
}

void tst_Records::directInArgumentMaps_data()
{
    QTest::addColumn<std::size_t>("windows");
    // 15 elements are the most a one-byte array header can hold and 16 the first to need a longer
    // one; 0 and 1 cover the empty and the single case.
    for (const std::size_t n : {0, 1, 15, 16})
        QTest::addRow("%zu windows", n) << n;
}

void tst_Records::directInArgumentMaps()
{
    QFETCH(std::size_t, windows);
    using ferrolink::record::direct;

    // The argument maps a proxy builds, once from the records' maps and once with the records
    // written straight from their members: the same request bytes.
    PipModeEntity layout = filledRecord<PipModeEntity>();
    std::vector<WindowInfoEntity> list(windows, filledRecord<WindowInfoEntity>());
    std::vector<std::string> names = {"a", std::string(40, 'n')};
    std::vector<char> payload(70000, char(0x5a));   // bin 32, larger than the packer's buffer
    RemoteParamsEntity remote = filledRecord<RemoteParamsEntity>();

    goodform::array listMaps;
    for (WindowInfoEntity &window : list)
        listMaps.emplace_back(window.serialization());
    const goodform::object viaMaps{{"layout", layout.serialization()},
                                   {"windows", listMaps},
                                   {"names", goodform::array(names.begin(), names.end())},
                                   {"payload", payload},
                                   {"remote", remote.serialization()},
                                   {"channelId", 3}};
    goodform::object viaDirect;
    viaDirect.emplace("layout", direct(layout));
    viaDirect.emplace("windows", direct(list));
    viaDirect.emplace("names", direct(names));
    // The form is named here because a vector of chars can go out as bin or as an array of
    // integers. The map route holds the same vector, which becomes bin, so the two have to agree.
    viaDirect.emplace("payload", direct<ferrolink::record::Binary>(payload));
    viaDirect.emplace("remote", direct(remote));
    viaDirect.emplace("channelId", 3);

    const std::vector<char> expected = goodform::encode(viaMaps);
    // viaDirect is encoded here and again through the stream below, so writing a directly held
    // record must leave it intact for a second pass.
    QCOMPARE(peer::hex(goodform::encode(viaDirect)), peer::hex(expected));
    std::stringstream stream;
    goodform::write(stream, viaDirect);
    QCOMPARE(peer::hex(stream.str()), peer::hex(expected));

    const goodform::form decoded = goodform::decode(expected);
    QCOMPARE(decoded["windows"].size(), windows);
    std::vector<WindowInfoEntity> readBack;
    // Reads a bare array into a vector without a record around it. The vector starts out empty,
    // because the elements are added to what it holds.
    ferrolink::record::appendElements(decoded["windows"], readBack);
    QCOMPARE(dump(readBack), dump(list));
}

void tst_Records::msgBody()
{
    UpgradeProgressEntity progress;
    // data is a plain pointer to an object on this function's stack, so neither a copy nor a
    // destructor of MsgBody may free it. Whoever fills a MsgBody has to keep the object alive for
    // as long as a copy of it is in use.
    MsgBody body;
    QVERIFY(body.name.empty());
    QVERIFY(body.Data() == nullptr);
    body.name = "v1/upgrade/upgradeProgress";
    body.data = &progress;

    MsgBody copy(body);
    QCOMPARE(copy.name, body.name);
    QCOMPARE(copy.Data(), static_cast<void *>(&progress));

    // Moving takes the name and must leave the source's name empty, which is more than the
    // standard promises for a moved-from string. The pointer is only copied, so the source still
    // refers to the same object.
    MsgBody moved(std::move(copy));
    QCOMPARE(moved.name, std::string("v1/upgrade/upgradeProgress"));
    QVERIFY(copy.name.empty());
    QCOMPARE(copy.Data(), static_cast<void *>(&progress));

    MsgBody assigned;
    assigned = std::move(moved);
    QCOMPARE(assigned.name, std::string("v1/upgrade/upgradeProgress"));
    QVERIFY(moved.name.empty());
    QCOMPARE(moved.Data(), static_cast<void *>(&progress));

    // Copy assignment leaves the source as it was, with both name and pointer shared by value.
    MsgBody copied;
    copied = assigned;
    QCOMPARE(copied.name, assigned.name);
    QCOMPARE(copied.Data(), assigned.Data());
}

QTEST_APPLESS_MAIN(tst_Records)
#include "tst_records.moc"
