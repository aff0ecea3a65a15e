/*
 * Checks goodform's MessagePack writer and reader against bytes written out as hex and against a
 * separate peer program. For the writer, each table row is encoded here, the peer describes all
 * results in one run, and the test compares both the bytes and the peer's description. For the
 * reader the path is reversed: the peer encodes literals, the bytes are decoded here, and a typed
 * reader must return or refuse the value. The data functions do the peer runs, so an answer list
 * of the wrong length leaves empty columns that the tests pass to REQUIRE_PEER. The other tests
 * decode fixed bytes or compare one entry point with another, covering lookups, arrays, binaries,
 * refused input, deep nesting and unsupported types.
 */
#include "MsgpackPeer.h"

#include <goodform/msgpack.h>

#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <sstream>

using goodform::array;
using goodform::binary;
using goodform::object;

// Lets a std::function travel through a test data column, which stores its cells by meta type. The
// column holds a function that makes the value, so a row builds its value anew at each call.
Q_DECLARE_METATYPE(std::function<std::any()>)

namespace {

QString repeated(const QString &unit, int count)
{
    return unit.repeated(count);
}

// Two hex digits stand for a byte, so the field is twice the width in bytes and padded with zeros:
// hexLength(1, 10) gives "0a". The width is a minimum, so a number too large for it comes out
// longer and is not cut.
QString hexLength(int width, qint64 n)
{
    return QStringLiteral("%1").arg(n, width * 2, 16, QLatin1Char('0'));
}

// What the peer prints for a list of n elements, each printed as `element`.
QString peerList(const QString &head, const QString &element, int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << element;
    return head + QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Sixteen is the smallest count that no longer fits a fixmap, whose header byte holds at most 15,
// so this map needs the map 16 header.
object sixteenEntries()
{
    object map;
    // The two-digit padding makes byte order agree with numeric order: "k02" sorts before "k10",
    // while "k2" would sort after "k10". The expected texts in writer_data count upwards and
    // depend on this.
    for (int i = 0; i < 16; ++i)
        map[QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')).toStdString()] = char(i);
    return map;
}

// Turns a reader's optional result into text that a table row can hold. An empty optional becomes
// "-", which is how the rows spell a refusal.
template<class T>
QString show(const std::optional<T> &result)
{
    if (!result)
        return QStringLiteral("-");
    // The branches must be chosen at compile time, since a string has no cast to qint64. bool
    // stands before the integer branch, which would print it as 1 or 0. Seventeen significant
    // digits tell any two doubles apart, so 0.1 shows as 0.10000000000000001, and the cast to
    // qint64 prints the 8-bit types as numbers and not as characters.
    if constexpr (std::is_same_v<T, bool>)
        return *result ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(*result);
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(double(*result), 'g', 17);
    else
        return QString::number(qint64(*result));
}

// Reads a value with the named reader of the kit and shows the result, "-" when it is refused.
QString readAs(const goodform::sub_form &value, const QString &reader)
{
    using Reader = std::function<QString(const goodform::sub_form &)>;
    // Built once, at the first call, and shared by later ones. The names are those in the reader
    // column of reader_data and those mapLookup passes in.
    static const std::map<QString, Reader> readers = {
        {"int32", [](const goodform::sub_form &v) { return show(v.int32()); }},
        {"int64", [](const goodform::sub_form &v) { return show(v.int64()); }},
        {"int8", [](const goodform::sub_form &v) { return show(v.int8()); }},
        {"uint8", [](const goodform::sub_form &v) { return show(v.uint8()); }},
        {"float32", [](const goodform::sub_form &v) { return show(v.float32()); }},
        {"float64", [](const goodform::sub_form &v) { return show(v.float64()); }},
        {"boolean", [](const goodform::sub_form &v) { return show(v.boolean()); }},
        {"string", [](const goodform::sub_form &v) { return show(v.string()); }},
    };
    // at() throws std::out_of_range for a name missing from the table, so a misspelt reader cannot
    // pass as a refused value.
    return readers.at(reader)(value);
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name without
// that ending once per row.
class tst_MsgpackCodec : public QObject
{
    Q_OBJECT
private slots:
    void writer_data();
    void writer();
    void writerEntryPoints();
    void reader_data();
    void reader();
    void mapLookup_data();
    void mapLookup();
    void arrays();
    void binaryValues();
    void malformed_data();
    void malformed();
    void deepNesting();
    void unsupportedType();
};

// Encodes every row, has the peer describe the whole batch, and stores each answer beside the row
// it belongs to.
void tst_MsgpackCodec::writer_data()
{
    QTest::addColumn<std::function<std::any()>>("value");
    QTest::addColumn<QString>("expectedHex");
    QTest::addColumn<QString>("peerSays");
    QTest::addColumn<QString>("expectedPeer");

    // One case: the value to encode, the exact bytes expected, and the text the peer should print
    // after reading those bytes.
    struct Row
    {
        const char *name;
        std::function<std::any()> value;
        QString hex;
        QString peer;
    };
    const QString a31 = repeated(QStringLiteral("a"), 31), a32 = repeated(QStringLiteral("a"), 32);
    const QString h61 = QStringLiteral("61");
    const QString binary300 = repeated(QStringLiteral("ab"), 300);
    // For numbers the C++ type picks the form, not the size of the value: int 1 takes the full d2
    // 00000001 and unsigned char 5 takes cc 05. Plain char is the exception: -32 to 127 fit in one
    // byte, and below that int 8 is used, so -33 becomes d0 df. Strings, binaries, arrays and maps
    // pick their header by length, so the rows sit on both sides of the limits: 31 characters give
    // bf, 32 give d9 20.
    const std::vector<Row> rows = {
        {"int 0 keeps its width", [] { return std::any(0); }, "d200000000", "i32=0"},
        {"int 1", [] { return std::any(1); }, "d200000001", "i32=1"},
        {"int -1", [] { return std::any(-1); }, "d2ffffffff", "i32=-1"},
        {"int min", [] { return std::any(INT_MIN); }, "d280000000", "i32=-2147483648"},
        {"long long -1", [] { return std::any(-1LL); }, "d3ffffffffffffffff", "i64=-1"},
        {"long long 0", [] { return std::any(0LL); }, "d30000000000000000", "i64=0"},
        {"long is 64 bits", [] { return std::any(5L); }, "d30000000000000005", "i64=5"},
        {"char 100", [] { return std::any(char(100)); }, "64", "fixint=100"},
        {"char 127", [] { return std::any(char(127)); }, "7f", "fixint=127"},
        {"char -1", [] { return std::any(char(-1)); }, "ff", "fixint=-1"},
        {"char -32", [] { return std::any(char(-32)); }, "e0", "fixint=-32"},
        {"char -33", [] { return std::any(char(-33)); }, "d0df", "i8=-33"},
        {"char -100", [] { return std::any(char(-100)); }, "d09c", "i8=-100"},
        {"char -128", [] { return std::any(char(-128)); }, "d080", "i8=-128"},
        {"signed char keeps int 8", [] { return std::any((signed char)5); }, "d005", "i8=5"},
        {"short", [] { return std::any(short(-2)); }, "d1fffe", "i16=-2"},
        {"unsigned char 5", [] { return std::any((unsigned char)5); }, "cc05", "u8=5"},
        {"unsigned char 255", [] { return std::any((unsigned char)255); }, "ccff", "u8=255"},
        {"unsigned short", [] { return std::any((unsigned short)1); }, "cd0001", "u16=1"},
        {"unsigned int", [] { return std::any(1U); }, "ce00000001", "u32=1"},
        {"unsigned long long", [] { return std::any(1ULL); }, "cf0000000000000001", "u64=1"},
        {"float 1.5", [] { return std::any(1.5F); }, "ca3fc00000", "f32=1.5"},
        {"integral float stays float 32", [] { return std::any(2.0F); }, "ca40000000", "f32=2.0"},
        {"negative integral float", [] { return std::any(-3.0F); }, "cac0400000", "f32=-3.0"},
        {"float -0", [] { return std::any(-0.0F); }, "ca80000000", "f32=-0.0"},
        {"double 0.1", [] { return std::any(0.1); }, "cb3fb999999999999a", "f64=0.1"},
        {"integral double stays float 64", [] { return std::any(1.0); }, "cb3ff0000000000000", "f64=1.0"},
        {"false", [] { return std::any(false); }, "c2", "bool=false"},
        {"true", [] { return std::any(true); }, "c3", "bool=true"},
        {"empty any is nil", [] { return std::any(); }, "c0", "nil"},
        {"nullptr is nil", [] { return std::any(nullptr); }, "c0", "nil"},
        {"empty string", [] { return std::any(std::string()); }, "a0", "str=\"\""},
        {"string of 31 is fixstr", [] { return std::any(std::string(31, 'a')); },
         "bf" + repeated(h61, 31), "str=\"" + a31 + "\""},
        {"string of 32 is str 8", [] { return std::any(std::string(32, 'a')); },
         "d920" + repeated(h61, 32), "str8=\"" + a32 + "\""},
        {"string of 255", [] { return std::any(std::string(255, 'a')); },
         "d9ff" + repeated(h61, 255), "str8=\"" + repeated(QStringLiteral("a"), 255) + "\""},
        {"string of 256 is str 16", [] { return std::any(std::string(256, 'a')); },
         "da0100" + repeated(h61, 256), "str16=\"" + repeated(QStringLiteral("a"), 256) + "\""},
        {"string of 65536 is str 32", [] { return std::any(std::string(65536, 'a')); },
         "db00010000" + repeated(h61, 65536), "str32=\"" + repeated(QStringLiteral("a"), 65536) + "\""},
        {"empty bin", [] { return std::any(binary()); }, "c400", "bin8="},
        {"bin of 255", [] { return std::any(binary(255, char(0xab))); },
         "c4ff" + repeated(QStringLiteral("ab"), 255), "bin8=" + repeated(QStringLiteral("ab"), 255)},
        {"bin of 300 is bin 16", [] { return std::any(binary(300, char(0xab))); },
         "c5012c" + binary300, "bin16=" + binary300},
        {"bin of 65536 is bin 32", [] { return std::any(binary(65536, char(0xab))); },
         "c600010000" + repeated(QStringLiteral("ab"), 65536), "bin32=" + repeated(QStringLiteral("ab"), 65536)},
        {"empty array", [] { return std::any(array()); }, "90", "[]"},
        {"array of 15 is fixarray", [] { return std::any(array(15, char(1))); },
         "9f" + repeated(QStringLiteral("01"), 15), peerList(QString(), "fixint=1", 15)},
        {"array of 16 is array 16", [] { return std::any(array(16, char(1))); },
         "dc0010" + repeated(QStringLiteral("01"), 16), peerList("array16", "fixint=1", 16)},
        {"array of 65536 is array 32", [] { return std::any(array(65536, char(1))); },
         "dd00010000" + repeated(QStringLiteral("01"), 65536), peerList("array32", "fixint=1", 65536)},
        {"empty map", [] { return std::any(object()); }, "80", "{}"},
        {"map keys in byte order", [] {
             // Keys are expected in order of their unsigned bytes: A (41), a (61), ab, b (62), ~
             // (7e), then the two-byte key starting with c3. Compared as signed chars, c3 would be
             // negative and come first.
             return std::any(object{{"b", char(1)}, {"ab", char(2)}, {"a", char(3)}, {"\xc3\xa9", char(4)},
                                    {"A", char(5)}, {"~", char(6)}});
         },
         "86a14105a16103a2616202a16201a17e06a2c3a904",
         QString::fromUtf8("{A:fixint=5,a:fixint=3,ab:fixint=2,b:fixint=1,~:fixint=6,\xc3\xa9:fixint=4}")},
        {"map of 16 is map 16", [] { return std::any(sixteenEntries()); },
         [] {
             // Header de with the count 0010, then for each entry a three-byte key and a one-byte
             // value. Adding 100 and keeping the last two digits pads the number: 7 becomes 107
             // and then "07", so that entry is a3 6b3037 07.
             QString h = "de0010";
             for (int i = 0; i < 16; ++i)
                 h += "a3" + QString::fromLatin1(QByteArray("k").append(QByteArray::number(100 + i).right(2)).toHex())
                      + hexLength(1, i);
             return h;
         }(),
         [] {
             // The same sixteen entries as the peer prints them, with the keys padded as in
             // sixteenEntries().
             QStringList entries;
             for (int i = 0; i < 16; ++i)
                 entries << QStringLiteral("k%1:fixint=%2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
             return "map16{" + entries.join(',') + "}";
         }()},
        {"nested map and array", [] {
             // The source names "m" before "l", but the bytes have "l" first, so the key order
             // holds for mixed contents too. Inside containers the int 1 still takes its full d2
             // form.
             return std::any(object{{"m", object{{"x", 1}}}, {"l", array{true, std::string("s")}}});
         },
         "82a16c92c3a173a16d81a178d200000001", "{l:[bool=true,str=\"s\"],m:{x:i32=1}}"},
    };

    // The encodings are gathered in row order, because the peer's answers are matched to the rows
    // by position alone.
    QStringList ours;
    for (const Row &row : rows)
        ours << peer::hex(goodform::encode(row.value()));
    const QStringList peerSays = peer::run("describe", ours);
    // If the number of answers differs from the number of rows, none can be matched with
    // certainty, so every row gets an empty answer. The bytes can still be checked then, as
    // writer() compares them before it asks for the peer.
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << rows[i].value << rows[i].hex
                                    << (peerSays.size() == ours.size() ? peerSays[int(i)] : QString())
                                    << rows[i].peer;
}

void tst_MsgpackCodec::writer()
{
    // Name and type must agree with the addColumn call in the data function, or the fetch fails at
    // run time.
    QFETCH(std::function<std::any()>, value);
    QFETCH(QString, expectedHex);
    QFETCH(QString, peerSays);
    QFETCH(QString, expectedPeer);

    // Encodes anew from the row's function. This comparison needs no peer and therefore comes
    // before REQUIRE_PEER.
    QCOMPARE(peer::hex(goodform::encode(value())), expectedHex);
    // The data function ran the peer over our bytes in one batch; this is what it read.
    REQUIRE_PEER(!peerSays.isEmpty());
    QCOMPARE(peerSays, expectedPeer);
}

// Sends the same map through every way of writing and holds each result against the bytes of
// encode(), whose own output is first pinned to a literal.
void tst_MsgpackCodec::writerEntryPoints()
{
    const object map{{"n", 7}, {"s", std::string("x")}};
    const std::vector<char> direct = goodform::encode(map);
    QCOMPARE(peer::hex(direct), QStringLiteral("82a16ed200000007a173a178"));
    // Wrapping the map in a std::any must not change a byte.
    QCOMPARE(goodform::encode(std::any(map)), direct);

    // The stream writer appends at the stream's position, as the request encoders rely on.
    std::stringstream stream;
    stream << "ab";
    goodform::write(stream, map);
    // 6162 is the "ab" already in the stream; the map must follow it without overwriting or
    // separating anything.
    QCOMPARE(peer::hex(stream.str()), QStringLiteral("6162") + peer::hex(direct));

    std::stringstream fromAny;
    goodform::write(fromAny, std::any(object()));
    QCOMPARE(peer::hex(fromAny.str()), QStringLiteral("80"));

    // Bus bodies of either byte type: written at their end, decoded from them.
    std::vector<unsigned char> body{0x01};
    goodform::write(body, map);
    // The byte 01 was there before the write, so the body grows by exactly the encoded length.
    // This also guarantees that the range compared next lies inside the body.
    QCOMPARE(body.size(), direct.size() + 1);
    // The cast matters where char is signed: the first byte 82 is -126 as char but 130 as unsigned
    // char, and the two would compare unequal as integers.
    QVERIFY(std::equal(direct.begin(), direct.end(), body.begin() + 1, [](char a, unsigned char b) { return a == char(b); }));
    std::vector<char> charBody;
    goodform::write(charBody, map);
    QCOMPARE(charBody, direct);
    const std::vector<unsigned char> unsignedBody(direct.begin(), direct.end());
    // The decoded form is a temporary that lives to the end of the full expression, so the lookup
    // and the read both finish while it exists.
    QCOMPARE(*goodform::decode(unsignedBody)["n"].int32(), 7);

    // A writable writes itself wherever it stands: alone, in a map or an array, behind the small
    // writes before it and with a body too large for the packer's own buffer.
    const std::string big(2000, 'z');
    // Pairs a pointer to the source with a function that packs it. The pointer refers to `big`, so
    // `big` must live as long as `self` is being written.
    const goodform::writable self(&big, [](const void *source, goodform::packer &out) {
        // The header announces two entries, and exactly two keys with their values must follow.
        // MessagePack has no end mark for a map, so a wrong count would make a reader take
        // neighbouring bytes as part of it.
        out.map_header(2);
        out.value("n");
        out.value(7);
        out.value("s");
        out.value(*static_cast<const std::string *>(source));
    });
    // The reference is an ordinary map with the same contents. The callback packs "n" before "s",
    // which is the order the writer gives map keys, so the bytes can match exactly. The 2000
    // characters need a str 16 header, da 07d0.
    const std::vector<char> expected = goodform::encode(object{{"n", 7}, {"s", big}});
    std::vector<char> alone;
    goodform::write(alone, self);
    QCOMPARE(alone, expected);
    std::vector<unsigned char> unsignedAlone;
    goodform::write(unsignedAlone, self);
    // With both ends given, equal() compares the lengths as well, so no separate size check is
    // needed as it was for `body`.
    QVERIFY(std::equal(expected.begin(), expected.end(), unsignedAlone.begin(), unsignedAlone.end(),
                       [](char a, unsigned char b) { return a == char(b); }));
    std::stringstream streamed;
    goodform::write(streamed, self);
    QCOMPARE(peer::hex(streamed.str()), peer::hex(expected));
    // Places the writable twice, and in the array an int follows it, so whatever is packed after a
    // writable must still land in the right place.
    QCOMPARE(goodform::encode(object{{"w", self}, {"a", array{self, 1}}}),
             goodform::encode(object{{"w", object{{"n", 7}, {"s", big}}}, {"a", array{object{{"n", 7}, {"s", big}}, 1}}}));
}

// Lets the peer encode each literal, so the decoder is tested on bytes that goodform's own writer
// did not produce.
void tst_MsgpackCodec::reader_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("expected");

    // `literal` is the expression given to the peer, `reader` a name known to readAs(), and
    // `expected` the text from show(), with "-" for a refusal.
    struct Row
    {
        const char *name;
        const char *literal;
        const char *reader;
        const char *expected;
    };
    // A numeric reader takes a number in whatever form it arrives if the target type holds it
    // exactly: 3.0 reads as int32 3 and 3.5 is refused. Limits are tested on both sides:
    // 2147483647 passes and 2147483648 does not, and as floats -2^63 fits int64 while 2^63 is one
    // too many. float32 accepts the float 64 0.5 but refuses 0.1, which would lose digits.
    // Booleans, strings, binaries and nil are never turned into one another or into numbers.
    const std::vector<Row> rows = {
        {"int32 from fixint", "3", "int32", "3"},
        {"int32 from float 64 3.0", "3.0", "int32", "3"},
        {"int32 from float 32 3.0", "f32(3.0)", "int32", "3"},
        {"int32 refuses 3.5", "3.5", "int32", "-"},
        {"int32 refuses uint 64 2147483648", "u64(2147483648)", "int32", "-"},
        {"int32 max", "2147483647", "int32", "2147483647"},
        {"int32 min", "-2147483648", "int32", "-2147483648"},
        {"int32 refuses below min", "-2147483649", "int32", "-"},
        {"int32 refuses 2^31 as float", "2147483648.0", "int32", "-"},
        {"int32 from int 64 form", "i64(-7)", "int32", "-7"},
        {"int32 refuses a bool", "True", "int32", "-"},
        {"int32 refuses a string", "'3'", "int32", "-"},
        {"int32 refuses nil", "None", "int32", "-"},
        {"int64 from negative fixint", "-1", "int64", "-1"},
        {"int64 max as uint 64", "u64(9223372036854775807)", "int64", "9223372036854775807"},
        {"int64 refuses 2^63", "u64(9223372036854775808)", "int64", "-"},
        {"int64 refuses 2^63 as float", "9223372036854775808.0", "int64", "-"},
        {"int64 min as float", "-9223372036854775808.0", "int64", "-9223372036854775808"},
        {"int64 from float 1e15", "1e15", "int64", "1000000000000000"},
        {"int64 refuses 1.5", "1.5", "int64", "-"},
        {"int8 from 0xff", "-1", "int8", "-1"},
        {"int8 from 0xe0", "-32", "int8", "-32"},
        {"int8 -128", "-128", "int8", "-128"},
        {"int8 refuses -129", "-129", "int8", "-"},
        {"int8 127", "127", "int8", "127"},
        {"int8 refuses 128", "128", "int8", "-"},
        {"int8 from float -5.0", "-5.0", "int8", "-5"},
        {"int8 from int 32 form", "i32(100)", "int8", "100"},
        {"uint8 255", "255", "uint8", "255"},
        {"uint8 refuses 256", "256", "uint8", "-"},
        {"uint8 refuses -1", "-1", "uint8", "-"},
        {"uint8 from float 32 7.0", "f32(7.0)", "uint8", "7"},
        {"float32 from integer 2", "2", "float32", "2"},
        {"float32 from negative integer", "-300", "float32", "-300"},
        {"float32 from float 32", "f32(1.5)", "float32", "1.5"},
        {"float32 from exact float 64", "0.5", "float32", "0.5"},
        {"float32 refuses float 64 0.1", "0.1", "float32", "-"},
        {"float32 refuses float 64 beyond range", "1e300", "float32", "-"},
        {"float32 from uint 64", "u64(16777216)", "float32", "16777216"},
        {"float32 refuses a bool", "True", "float32", "-"},
        {"float32 refuses a string", "'1'", "float32", "-"},
        {"float64 from float 64", "0.1", "float64", "0.10000000000000001"},
        {"float64 from integer", "-4", "float64", "-4"},
        {"boolean true", "True", "boolean", "true"},
        {"boolean false", "False", "boolean", "false"},
        {"boolean refuses integer 1", "1", "boolean", "-"},
        {"boolean refuses nil", "None", "boolean", "-"},
        {"string", "'abc'", "string", "abc"},
        {"string empty", "''", "string", ""},
        {"string refuses bin", "b'abc'", "string", "-"},
        {"string refuses an integer", "1", "string", "-"},
    };
    QStringList literals;
    for (const Row &row : rows)
        literals << QString::fromLatin1(row.literal);
    const QStringList encoded = peer::run("encode", literals);
    // As in writer_data, a batch of the wrong length leaves the hex empty in every row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << literals[int(i)]
                                    << (encoded.size() == literals.size() ? encoded[int(i)] : QString())
                                    << QString::fromLatin1(rows[i].reader) << QString::fromLatin1(rows[i].expected);
}

void tst_MsgpackCodec::reader()
{
    QFETCH(QString, hex);
    QFETCH(QString, reader);
    QFETCH(QString, expected);
    // This must come before decoding: empty input decodes to no value at all, and a row that
    // expects "-" could then pass without having tested anything.
    REQUIRE_PEER(!hex.isEmpty());

    // The byte vector is a temporary that is gone after this line, so the form has to hold
    // whatever it needs for the read below.
    const goodform::form decoded = goodform::decode(peer::bytes(hex));
    QCOMPARE(readAs(decoded.root(), reader), expected);
}

void tst_MsgpackCodec::mapLookup_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The bytes are a map of two, "a" to the int 32 value 1 and "b" to true.
    QTest::newRow("present") << "82a161d200000001a162c3" << "a" << "1";
    QTest::newRow("missing key") << "81a161d200000001" << "b" << "absent";
    // The only key is "ab". Comparing just as many bytes as the wanted key has would wrongly find
    // "a".
    QTest::newRow("key is a prefix of another") << "81a26162d200000001" << "a" << "absent";
    QTest::newRow("not a map") << "92a16101" << "a" << "absent";
    QTest::newRow("later duplicate wins") << "82a16101a16102" << "a" << "2";
    // The entries are "a" to 1, the integer 5 to 5, and "b" to 2. Reading stops at the key that is
    // no string, so "b" is absent although its bytes are there; the next row shows that "a"
    // survives.
    QTest::newRow("entries after a non-string key are not read") << "83a161010505a16202" << "b" << "absent";
    QTest::newRow("entries before a non-string key stay") << "83a161010505a16202" << "a" << "1";
    QTest::newRow("nil value is present") << "81a161c0" << "a" << "nil";
    QTest::newRow("keys in reverse order") << "83a16303a16202a16101" << "b" << "2";
    QTest::newRow("unknown keys between known ones") << "84a16101a2616a09a16202a17a09" << "b" << "2";
    // The entries are b=1, a=2, b=3. The last "b" must win even though another key stands between
    // the two.
    QTest::newRow("duplicate out of order") << "83a16201a16102a16203" << "b" << "3";
    QTest::newRow("empty key") << "82a007a16101" << "" << "7";
    QTest::newRow("five-byte keys") << "82a5616263646501a5616263646602" << "abcdf" << "2";
    // The wanted key differs from the second key in its last byte and from the third in its
    // seventh, where that one has X for g, so the whole length must be compared.
    QTest::newRow("twelve-byte keys, one differing inside")
        << "83ac6162636465666768696a6b6c01ac6162636465666768696a6b6d02ac6162636465665868696a6b6c03"
        << "abcdefghijkl" << "1";
    // b1 is the header of a 17-byte string, here sixteen times k followed by y or z, so the keys
    // part only at the very end.
    QTest::newRow("long keys, one differing in its last byte")
        << "82b1" + QString::fromLatin1(QByteArray(16, 'k').toHex()) + "79" + "01"
               + "b1" + QString::fromLatin1(QByteArray(16, 'k').toHex()) + "7a" + "02"
        << QString(16, QLatin1Char('k')) + "z" << "2";
}

void tst_MsgpackCodec::mapLookup()
{
    QFETCH(QString, hex);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const goodform::form decoded = goodform::decode(peer::bytes(hex));
    const auto show = [](const goodform::sub_form &entry) {
        // nil is asked about first, so a key whose value is nil is reported apart from a key that
        // is not there.
        if (entry.is_nil())
            return QStringLiteral("nil");
        if (!entry.exists())
            return QStringLiteral("absent");
        // boolean() returns an optional, and the condition asks whether it holds something, not
        // whether it is true; an entry of false therefore still goes to the boolean reader.
        return readAs(entry, entry.boolean() ? QStringLiteral("boolean") : QStringLiteral("int32"));
    };
    QCOMPARE(show(decoded[key.toStdString()]), expected);

    // Many keys at once find exactly what each lookup by itself finds.
    const std::string longKey = key.toStdString();
    // The views do not own their text, so `longKey` must outlive them. Some row keys, such as "a",
    // already stand in the list and would then occur twice.
    std::vector<std::string_view> keys = {"", "a", "ab", "b", "c", "j", "z", longKey};
    std::sort(keys.begin(), keys.end());
    // unique() removes only equal neighbours, so the sort has to come first. The lookup thus
    // receives its keys sorted and each one once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // One slot per key must exist beforehand, since lookup() gets only a pointer to the results
    // and the count of the keys. The result for keys[i] is expected in found[i].
    std::vector<goodform::sub_form> found(keys.size());
    decoded.root().lookup(keys.data(), keys.size(), found.data());
    for (std::size_t i = 0; i < keys.size(); ++i)
        QCOMPARE(show(found[i]), show(decoded[keys[i]]));
}

void tst_MsgpackCodec::arrays()
{
    // An array of three: the string "x", true, and the int 32 value -2.
    const goodform::form decoded = goodform::decode(peer::bytes("93a178c3d2fffffffe"));
    const goodform::sub_form list = decoded.root();
    QVERIFY(list.is_array());
    QCOMPARE(list.size(), std::size_t(3));

    QStringList seen;
    // Each element is tried with all three readers. Only the one that fits adds text, so the
    // second element gives "1:true" with nothing from the string and int readers.
    list.for_each([&](goodform::sub_form element, std::size_t index) {
        seen << QStringLiteral("%1:%2%3%4")
                    .arg(index)
                    .arg(QString::fromStdString(element.string().value_or("")))
                    .arg(element.boolean().value_or(false) ? "true" : "")
                    .arg(element.int32() ? QString::number(*element.int32()) : QString());
    });
    QCOMPARE(seen, QStringList({"0:x", "1:true", "2:-2"}));
    // An index one past the end, or a string key on an array, yields a value that does not exist
    // and throws nothing.
    QVERIFY(!list.at(3).exists());
    QVERIFY(!list["x"].exists());

    // for_each on a string element and on a default-constructed value must simply make no calls.
    int calls = 0;
    decoded.root().at(0).for_each([&](goodform::sub_form, std::size_t) { ++calls; });
    goodform::sub_form().for_each([&](goodform::sub_form, std::size_t) { ++calls; });
    QCOMPARE(calls, 0);
}

void tst_MsgpackCodec::binaryValues()
{
    // "b" holds a bin 8 of the three bytes 00 ff 7f, and "s" the string "abc".
    const goodform::form decoded = goodform::decode(peer::bytes("82a162c40300ff7fa173a3616263"));
    const auto bin = decoded["b"].binary();
    QVERIFY(bin);
    // The size is passed along because the data begins with a zero byte; taken as a C string it
    // would be empty.
    QCOMPARE(QByteArray(bin->data, int(bin->size)), QByteArray::fromHex("00ff7f"));
    // A string is not handed out as binary. The row "string refuses bin" in reader_data covers the
    // opposite direction.
    QVERIFY(!decoded["s"].binary());
    QCOMPARE(QString::fromStdString(*decoded["s"].string()), QStringLiteral("abc"));
}

// `refused` says whether decoding must throw decode_error. The accepted rows are empty input,
// which gives no value, and a complete value with bytes left over.
void tst_MsgpackCodec::malformed_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty input is no value") << "" << false;
    QTest::newRow("trailing bytes are ignored") << "01ffff" << false;
    QTest::newRow("reserved 0xc1") << "c1" << true;
    QTest::newRow("truncated int 32") << "d20000" << true;
    QTest::newRow("truncated fixstr") << "a56162" << true;
    // The header claims 4294967295 bytes and one follows. Such a length has to be checked against
    // what is left of the message before it is relied on.
    QTest::newRow("str 32 longer than the message") << "dbffffffff61" << true;
    QTest::newRow("bin 32 longer than the message") << "c6ffffffff00" << true;
    // An element takes at least one byte, so a count larger than the number of bytes left can
    // never be met.
    QTest::newRow("array 32 with more elements than bytes") << "ddffffffff0101" << true;
    QTest::newRow("map 32 with more entries than bytes") << "dfffffffffa16101" << true;
    QTest::newRow("array with a missing element") << "9201" << true;
    QTest::newRow("map with a missing value") << "81a161" << true;
    // Three arrays of one wrap an array of two, whose first element is [1] and whose second is
    // missing. Each level looks plausible alone, and the shortage shows only at the end.
    QTest::newRow("nested arrays outgrow the message") << "919191929101" << true;
    // This extension is complete, with length 1, type 5 and one byte of data, so it is refused for
    // its kind and not for missing bytes.
    QTest::newRow("extension type") << "c7010500" << true;
    QTest::newRow("fixext") << "d40100" << true;
    QTest::newRow("extension inside a map") << "81a161d40100" << true;
    QTest::newRow("truncated length") << "da00" << true;
}

void tst_MsgpackCodec::malformed()
{
    QFETCH(QString, hex);
    QFETCH(bool, refused);

    const std::vector<char> bytes = peer::bytes(hex);
    // Only decode_error counts as a refusal; an exception of another type is not caught here and
    // fails the test.
    try {
        const goodform::form decoded = goodform::decode(bytes);
        QVERIFY2(!refused, "decoded what should be refused");
        // Of the accepted rows, "01ffff" must give a value and the empty input must give none.
        QCOMPARE(decoded.root().exists(), !bytes.empty());
    } catch (const goodform::decode_error &e) {
        QVERIFY2(refused, e.what());
    }

    // The stream entry point reads the same way.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    bool threw = false;
    try {
        // The result is dropped, since this part only checks whether the stream reader throws for
        // the same inputs.
        goodform::read(in);
    } catch (const goodform::decode_error &) {
        threw = true;
    }
    QCOMPARE(threw, refused);
}

void tst_MsgpackCodec::deepNesting()
{
    // A hostile peer may nest arrays as deep as its message is long; neither the check nor the
    // unpacker may recurse on it.
    std::vector<char> bytes(200000, char(0x91));
    // Each 91 opens an array of one element, so this nil completes the innermost. Without it the
    // message would be truncated and refused, and the depth would not be tested.
    bytes.push_back(char(0xc0));
    // The form is destroyed when the function returns, so tearing down 200000 levels has to work
    // as well.
    const goodform::form decoded = goodform::decode(bytes);
    QVERIFY(decoded.root().is_array());
}

void tst_MsgpackCodec::unsupportedType()
{
    QVERIFY_EXCEPTION_THROWN(goodform::encode(std::any(QString())), goodform::encode_error);
    // The map itself can be encoded but a value inside it cannot, so the error must reach the
    // caller from within the nesting. A std::vector<int> does not count as a goodform array.
    QVERIFY_EXCEPTION_THROWN(goodform::encode(object{{"k", std::any(std::vector<int>{1})}}), goodform::encode_error);
}

// Runs the tests without creating an application object, so they must not depend on one or on its
// event loop. The moc output is included below because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_APPLESS_MAIN(tst_MsgpackCodec)
#include "tst_msgpackcodec.moc"
