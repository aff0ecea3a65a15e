/*
 * Checks how records generated from field lists travel to and from MessagePack, one kind of member
 * at a time. Filled records are encoded with encodeRecord, read back with readRecord or
 * readOutcome, and compared as dump text. A separate peer encoder turns Python literals into bytes
 * our writer would not produce, and also describes or repacks our own bytes. Slots ending in _data
 * gather those bytes first, and an empty hex string there means the peer gave no answer, which
 * REQUIRE_PEER tests before the bytes are used. The tests share no state, so each builds its own
 * records.
 */
#include "MsgpackPeer.h"
#include "RecordTesting.h"

#include <TestData.h>

#include <goodform/msgpack.h>

#include <QtTest>

#include <climits>
#include <typeinfo>

// Records built only here, one member per form of the mechanism, so each form is tried on its own.
#define PROBE_INNER_FIELDS(FIELD)                                                                  \
    FIELD(int, n, N, Plain)                                                                        \
    FIELD(std::string, s, S, Plain)

// Has to come before Probe, which holds a ProbeInner by value and a list of them.
FERROLINK_DECLARE_RECORD(ProbeInner, PROBE_INNER_FIELDS)
FERROLINK_DEFINE_RECORD(ProbeInner, PROBE_INNER_FIELDS)

#define PROBE_FIELDS(FIELD)                                                                        \
    FIELD(std::vector<char>, bin, Bin, Binary)                                                     \
    FIELD(std::vector<char>, binOrBytes, BinOrBytes, BinaryOrBytes)                                \
    FIELD(std::vector<char>, bytes, Bytes, ByteArray)                                              \
    FIELD(std::vector<char>, low, Low, LowByte)                                                    \
    FIELD(ProbeInner, inner, Inner, Plain)                                                         \
    FIELD(std::vector<ProbeInner>, inners, Inners, Plain)                                          \
    FIELD(long long, big, Big, Plain)                                                              \
    FIELD(EnumUpgradeStatus, status, Status, EnumName)                                             \
    FIELD(int, afterStatus, AfterStatus, Plain)

FERROLINK_DECLARE_RECORD(Probe, PROBE_FIELDS)
FERROLINK_DEFINE_RECORD(Probe, PROBE_FIELDS)

DEFINE_RECORD_DUMP(ProbeInner, PROBE_INNER_FIELDS)
DEFINE_RECORD_DUMP(Probe, PROBE_FIELDS)
DEFINE_RECORD_DUMP(TestData, FERROLINK_TestData_FIELDS)

namespace {

// The values sit near encoding limits: 200 does not fit a signed byte, INT_MAX fills an int 32,
// and -100 lies below the -32 that a one-byte integer can hold. Several tests spell these values
// out in expected strings, so change both together.
TestData filledTestData()
{
    TestData t;
    t.setBBoolean(true);
    t.setBByte(65);
    t.setOOctet(200);
    t.setLLong(INT_MAX);
    t.setFFloat(1.5F);
    t.setStrString("hi");
    t.setVecBool({true, false, true});
    t.setVecByte({1, -1, -100});
    t.setVecOctet({0, 255});
    t.setVecLong({0, -1});
    t.setVecFloat({0.5F});
    t.setVecString({"a", ""});
    return t;
}

// Encodes Python literals with the peer, one batch per data function.
QStringList peerEncode(const QStringList &literals)
{
    // An answer of another length is dropped whole, because callers match results to literals by
    // position and a short list would pair the wrong ones.
    const QStringList out = peer::run("encode", literals);
    return out.size() == literals.size() ? out : QStringList();
}

} // namespace

class tst_RecordForm : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAreZero();
    void copyMoveAndReadFrom();
    void testDataOnTheWire();
    void testDataRoundTrip();
    void testDataFromPeer();
    void listsAreAppended();
    void emptyLists();
    void forms_data();
    void forms();
    void unknownKeysIgnored();
    void keysInAnyOrder_data();
    void keysInAnyOrder();
    void directWriter();
};

void tst_RecordForm::defaultsAreZero()
{
    // Compared with spelled-out text and not with a second default record, which could carry the
    // same wrong start values.
    const TestData t;
    QCOMPARE(dump(t), QStringLiteral("{bBoolean=false,bByte=0c,oOctet=0u,lLong=0,fFloat=0f,strString=\"\","
                                     "vecBool=[],vecByte=bytes:,vecOctet=[],vecLong=[],vecFloat=[],vecString=[]}"));
    const Probe p;
    QCOMPARE(dump(p), QStringLiteral("{bin=bytes:,binOrBytes=bytes:,bytes=bytes:,low=bytes:,inner={n=0,s=\"\"},"
                                     "inners=[],big=0LL,status=enum:0,afterStatus=0}"));
}

void tst_RecordForm::copyMoveAndReadFrom()
{
    const TestData original = filledTestData();
    TestData copy(original);
    QCOMPARE(dump(copy), dump(original));

    copy.setVecString({"changed"});
    copy.setStrString("changed");
    QCOMPARE(original.getVecString(), std::vector<std::string>({"a", ""}));
    QCOMPARE(original.getStrString(), std::string("hi"));

    TestData assigned;
    assigned = original;
    QCOMPARE(dump(assigned), dump(original));

    TestData read;
    read.readFrom(original);
    QCOMPARE(dump(read), dump(original));
    // Reading a record from itself must neither empty its lists nor append them to themselves.
    read.readFrom(read);
    QCOMPARE(dump(read), dump(original));

    TestData moved(std::move(read));
    QCOMPARE(dump(moved), dump(original));

    Probe probe;
    probe.setInners({ProbeInner(), ProbeInner()});
    Probe probeCopy = probe;
    probeCopy.setInners({});
    QCOMPARE(probe.getInners().size(), std::size_t(2));

    // Accessors hand out copies: changing what a getter returned leaves the record alone.
    auto list = original.getVecLong();
    list.push_back(9);
    QCOMPARE(original.getVecLong().size(), std::size_t(2));
}

void tst_RecordForm::testDataOnTheWire()
{
    const std::vector<char> ours = encodeRecord(filledTestData());
    const QString hex = peer::hex(ours);
    // 8c is a map of twelve entries (80 + 12). In the next checks a5 opens a five-byte string, 41
    // is 65 as a one-byte integer, and d2 marks an int 32 followed by INT_MAX.
    QVERIFY2(hex.startsWith(QLatin1String("8c")), qPrintable(hex));
    QVERIFY2(hex.contains(QLatin1String("a5624279746541")), qPrintable(hex));          // "bByte" 0x41
    QVERIFY2(hex.contains(QLatin1String("a56c4c6f6e67d27fffffff")), qPrintable(hex));  // "lLong" int 32

    const QStringList peerSays = peer::run("describe", {hex});
    REQUIRE_PEER(!peerSays.isEmpty());
    // Keys come out in byte order, so fFloat precedes lLong, unlike the declaration order that
    // dump uses. Ints stay i32 and octets u8 even for 0, while a char takes one byte where it can:
    // -1 is a fixint, -100 an i8.
    QCOMPARE(peerSays.first(),
             QStringLiteral("{bBoolean:bool=true,bByte:fixint=65,fFloat:f32=1.5,lLong:i32=2147483647,oOctet:u8=200,"
                            "strString:str=\"hi\",vecBool:[bool=true,bool=false,bool=true],"
                            "vecByte:[fixint=1,fixint=-1,i8=-100],vecFloat:[f32=0.5],vecLong:[i32=0,i32=-1],"
                            "vecOctet:[u8=0,u8=255],vecString:[str=\"a\",str=\"\"]}"));
}

void tst_RecordForm::testDataRoundTrip()
{
    const TestData original = filledTestData();
    const std::vector<char> ours = encodeRecord(original);
    QCOMPARE(dump(readRecord<TestData>(ours)), dump(original));

    // The peer packs integers in their shortest forms; the reader takes them all.
    const QStringList repacked = peer::run("repack", {peer::hex(ours)});
    REQUIRE_PEER(!repacked.isEmpty());
    // Were the bytes equal, the read below would repeat the one above; here the i32 zero in
    // vecLong, for one, shrinks to a fixint.
    QVERIFY(repacked.first() != peer::hex(ours));
    QCOMPARE(dump(readRecord<TestData>(peer::bytes(repacked.first()))), dump(original));
}

void tst_RecordForm::testDataFromPeer()
{
    // Integers sent to chars keep their low byte: 321 is 256 + 65, so it reads as 65. Other
    // mismatches give zero or empty instead of wrapping: 300 for an octet, 2147483648 for an int,
    // 0.1 for a float 32 that cannot hold it exactly. 3.0 is taken as the int 3, but 1 is not
    // taken as true. A refused list element keeps its place, so later ones do not shift.
    const QStringList encoded = peerEncode(
        {"{'bByte': 321, 'vecByte': [321, -1, 255, 1.0, 'x'], 'oOctet': 300, 'lLong': 3.0, 'fFloat': 2,"
         " 'bBoolean': 1, 'strString': 5, 'vecBool': [True, 1], 'vecOctet': [256, 7],"
         " 'vecLong': [u64(2147483648), 5], 'vecFloat': [0.1, 2], 'vecString': ['a', 1]}",
         "{'bByte': 65, 'lLong': i64(2147483647), 'fFloat': 0.5, 'bBoolean': True}"});
    REQUIRE_PEER(!encoded.isEmpty());

    QCOMPARE(readOutcome<TestData>(peer::bytes(encoded[0])),
             QStringLiteral("{bBoolean=false,bByte=65c,oOctet=0u,lLong=3,fFloat=2f,strString=\"\","
                            "vecBool=[true,false],vecByte=bytes:41ffff0100,vecOctet=[0u,7u],vecLong=[0,5],"
                            "vecFloat=[0f,2f],vecString=[\"a\",\"\"]}"));
    QCOMPARE(readOutcome<TestData>(peer::bytes(encoded[1])),
             QStringLiteral("{bBoolean=true,bByte=65c,oOctet=0u,lLong=2147483647,fFloat=0.5f,strString=\"\","
                            "vecBool=[],vecByte=bytes:,vecOctet=[],vecLong=[],vecFloat=[],vecString=[]}"));
}

void tst_RecordForm::listsAreAppended()
{
    TestData holder;
    holder.setVecString({"kept"});
    holder.setVecLong({1});
    TestData incoming;
    incoming.setVecString({"a", "b"});
    incoming.setVecLong({2, 3});

    // Reading starts from a copy of what holder has and adds to its lists: {1} and then {2, 3}
    // give {1, 2, 3}. To replace a list, read into a fresh record.
    const TestData read = readRecord(encodeRecord(incoming), holder);
    QCOMPARE(read.getVecString(), std::vector<std::string>({"kept", "a", "b"}));
    QCOMPARE(read.getVecLong(), std::vector<int>({1, 2, 3}));
}

void tst_RecordForm::emptyLists()
{
    const TestData empty;
    const std::vector<char> ours = encodeRecord(empty);
    const goodform::form decoded = goodform::decode(ours);
    QCOMPARE(decoded.root().size(), std::size_t(12));
    // An empty list must still be written, as an array of size 0; a missing key would not count
    // here.
    int emptyArrays = 0;
    for (const char *key : {"vecBool", "vecByte", "vecOctet", "vecLong", "vecFloat", "vecString"})
        emptyArrays += decoded[key].is_array() && decoded[key].size() == 0;
    QCOMPARE(emptyArrays, 6);
    QCOMPARE(dump(readRecord<TestData>(ours)), dump(empty));
}

void tst_RecordForm::forms_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("expected");

    struct Row
    {
        const char *name;
        const char *literal;
        const char *expected;   // the members the row is about, or the exception
    };
    // The literals are Python source, so the doubled backslashes reach Python as single ones. The
    // same input differs by form: 300 gives 0 for BinaryOrBytes, while LowByte turns 321 into 41
    // hex. Binary throws on [1, 2] but reads [] as empty. In the enum rows, afterStatus is
    // declared after status, so its 0 instead of 7 shows that reading stopped there.
    const std::vector<Row> rows = {
        {"binary from bin", "{'bin': b'\\x01\\x02'}", "bin=bytes:0102"},
        {"binary refuses a non-empty array", "{'bin': [1, 2]}", "bad_any_cast"},
        {"binary from an empty array is empty", "{'bin': []}", "bin=bytes:"},
        {"binary from a string is empty", "{'bin': 'x'}", "bin=bytes:"},
        {"bin or bytes from bin", "{'binOrBytes': b'\\xff'}", "binOrBytes=bytes:ff"},
        {"bin or bytes from an array", "{'binOrBytes': [1, 2, 127]}", "binOrBytes=bytes:01027f"},
        {"bin or bytes: unaccepted elements are 0", "{'binOrBytes': [-1, 300, 'x', -128]}", "binOrBytes=bytes:ff000080"},
        {"byte array from an array", "{'bytes': [1, 2, 127]}", "bytes=bytes:01027f"},
        {"byte array from [-1]", "{'bytes': [-1]}", "bytes=bytes:ff"},
        {"byte array from bin", "{'bytes': b'\\x05'}", "bytes=bytes:05"},
        {"byte array from a string is empty", "{'bytes': 'ab'}", "bytes=bytes:"},
        {"low byte keeps the low 8 bits", "{'low': [321, -1, 255, 2147483647]}", "low=bytes:41ffffff"},
        {"low byte refuses a float with a fraction", "{'low': [1.5]}", "low=bytes:00"},
        {"nested record from a map", "{'inner': {'n': 4, 's': 'x', 'extra': 1}}", "inner={n=4,s=\"x\"}"},
        {"nested record from a non-map reads as empty", "{'inner': [1]}", "inner={n=0,s=\"\"}"},
        {"record list from maps", "{'inners': [{'n': 1}, {'s': 'b'}]}", "inners=[{n=1,s=\"\"},{n=0,s=\"b\"}]"},
        {"record list: a non-map element is an empty record", "{'inners': [5, None]}",
         "inners=[{n=0,s=\"\"},{n=0,s=\"\"}]"},
        {"record list from a map is nothing", "{'inners': {'n': 1}}", "inners=[]"},
        {"int 64 from uint 64 max int 64", "{'big': u64(9223372036854775807)}", "big=9223372036854775807LL"},
        {"int 64 refuses a bool", "{'big': True}", "big=0LL"},
        {"enum name read", "{'status': 'ERASING', 'afterStatus': 7}", "status=enum:4,afterStatus=7"},
        {"empty enum name ends the reading", "{'status': '', 'afterStatus': 7}", "status=enum:0,afterStatus=0"},
        {"missing enum name ends the reading", "{'afterStatus': 7}", "status=enum:0,afterStatus=0"},
        {"enum as a number ends the reading", "{'status': 3, 'afterStatus': 7}", "status=enum:0,afterStatus=0"},
        {"unknown enum name throws", "{'status': 'erasing', 'afterStatus': 7}", "Invalid string for EnumUpgradeStatus"},
    };
    QStringList literals;
    for (const Row &row : rows)
        literals << QString::fromLatin1(row.literal);
    // All rows go to the peer in one call. Without an answer the rows are still created, with
    // empty hex, so each reports the absent peer itself.
    const QStringList encoded = peerEncode(literals);
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << (encoded.isEmpty() ? QString() : encoded[int(i)])
                                    << QString::fromLatin1(rows[i].expected);
}

void tst_RecordForm::forms()
{
    QFETCH(QString, hex);
    QFETCH(QString, expected);
    REQUIRE_PEER(!hex.isEmpty());

    Probe read;
    // std::bad_any_cast does not derive from std::runtime_error, so it needs its own handler. If a
    // row expects an error and none comes, the comparison at the end fails against the error text.
    try {
        read = readRecord<Probe>(peer::bytes(hex));
    } catch (const std::bad_any_cast &) {
        QCOMPARE(QStringLiteral("bad_any_cast"), expected);
        return;
    } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromLatin1(e.what()), expected);
        return;
    }
    // The members the row names, and any other that left its default.
    const QStringList got = dumpMembers(read), defaults = dumpMembers(Probe());
    QStringList shown;
    // A member still at its default is shown only if the row names it. For "inners=[]" that member
    // appears although nothing changed, while an unexpected change elsewhere appears too and fails
    // the row.
    for (int i = 0; i < got.size(); ++i) {
        if (got[i] != defaults[i] || expected.contains(got[i]))
            shown << got[i];
    }
    QCOMPARE(shown.join(QLatin1Char(',')), expected);
}

void tst_RecordForm::unknownKeysIgnored()
{
    TestData t;
    t.setLLong(5);
    // The two extra keys sort before and after the record's own, and one holds an array, so the
    // reader must step over a whole nested value.
    goodform::object map = t.serialization();
    map["zzz"] = std::string("unknown");
    map["aaa"] = goodform::array{1, 2};
    QCOMPARE(dump(readRecord<TestData>(goodform::encode(map))), dump(t));
}

void tst_RecordForm::keysInAnyOrder_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("expected");

    // Maps as a peer might send them, built by hand: "n" is a1 6e, "s" is a1 73.
    QTest::newRow("in byte order") << "82a16e01a173a178" << "{n=1,s=\"x\"}";
    QTest::newRow("reversed") << "82a173a178a16e01" << "{n=1,s=\"x\"}";
    // Three entries: n = 1, s = "x", n = 2. The last n wins.
    QTest::newRow("a key twice takes its later value") << "83a16e01a173a178a16e02" << "{n=2,s=\"x\"}";
    QTest::newRow("unknown keys around") << "84a16d05a16e01a16f06a173a178" << "{n=1,s=\"x\"}";
    // After n = 1 comes the key 5 with the value 5, which ends the reading, so s stays empty
    // although its entry follows.
    QTest::newRow("entries after a non-string key are not read") << "83a16e010505a173a178" << "{n=1,s=\"\"}";
}

void tst_RecordForm::keysInAnyOrder()
{
    QFETCH(QString, hex);
    QFETCH(QString, expected);
    QCOMPARE(readOutcome<ProbeInner>(peer::bytes(hex)), expected);
}

// What a record may be handed to direct() as: something that outlives the writing of the map.
template<class T, class = void>
struct TakesDirect : std::false_type
{
};

// Chosen when direct() accepts a T. For a plain T, std::declval yields an rvalue, so
// TakesDirect<TestData> asks about a temporary and TakesDirect<TestData &> about a named object.
template<class T>
struct TakesDirect<T, std::void_t<decltype(ferrolink::record::direct(std::declval<T>()))>> : std::true_type
{
};

static_assert(TakesDirect<const TestData &>::value && TakesDirect<TestData &>::value);
// A const temporary is checked as well, since it would bind to a plain const reference parameter.
static_assert(!TakesDirect<TestData>::value && !TakesDirect<const TestData &&>::value);

void tst_RecordForm::directWriter()
{
    // Every form of the mechanism, filled and empty, straight from the members as through the map.
    Probe probe;
    // Sizes are picked to leave the shortest headers: 300 bytes need bin 16, a 40-character string
    // exceeds the 31 of a fixstr, and 16 elements exceed the 15 of a fixarray.
    probe.setBin({1, -1});
    probe.setBinOrBytes(std::vector<char>(300, 'b'));
    probe.setBytes({1, -1, -100});
    probe.setLow({65, -1});
    ProbeInner inner;
    inner.setN(-5);
    inner.setS(std::string(40, 's'));
    probe.setInner(inner);
    probe.setInners(std::vector<ProbeInner>(16, inner));
    probe.setBig(-1);
    probe.setStatus(EnumUpgradeStatus::ERASING);
    probe.setAfterStatus(7);
    for (const Probe &p : {probe, Probe()})
        QCOMPARE(peer::hex(encodeDirect(p)), peer::hex(encodeRecord(p)));
    for (const TestData &t : {filledTestData(), TestData()})
        QCOMPARE(peer::hex(encodeDirect(t)), peer::hex(encodeRecord(t)));

    // A value outside an enum's table has no wire name: the empty string, both ways.
    Probe unnamed;
    // Reading such bytes back would stop at this member, as the forms() row for an empty enum name
    // shows.
    unnamed.setStatus(static_cast<EnumUpgradeStatus>(99));
    QCOMPARE(peer::hex(encodeDirect(unnamed)), peer::hex(encodeRecord(unnamed)));
}

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, as the next
// line does.
QTEST_APPLESS_MAIN(tst_RecordForm)
#include "tst_recordform.moc"
