/*
 * Builds a demo service from the same table macros that real services use, then tests the
 * resulting IDemoServiceProxy against a ProxyDevice started once for all tests. The operation rows
 * pair a blocking call with its asyncConvertMsg_ encoder and give the wire name, the request, the
 * device's reply and the expected result as text. The alive tests script the device's answers
 * instead and compare which operations were asked about, and in what order. Since the table is
 * local, its argument kinds, result kinds and call policies can be changed here without touching a
 * real service.
 */
#include "ProxyTesting.h"

#include <ProxyTable.h>

#include <DeviceInfoEntity.h>
#include <KeyMap.h>

DUMP_RECORD(DeviceInfoEntity)
DUMP_RECORD(KeyMap)

// A service with one operation of every argument kind, result kind and call policy.
#define DEMO_OPERATIONS(OP, S)                                                                                         \
    OP(S, bool, flag, Flag, Alive, Frame, (void))                                                                      \
    OP(S, int, number, Number, NoAlive, Frame, ((int, startAddress))((int, length)))                                   \
    OP(S, long long, wide, Wide, NoAlive, Frame, ((long long, time)))                                                  \
    OP(S, float, level, Level, NoAlive, Frame, ((float, width))((char, cmd)))                                          \
    OP(S, std::string, text, Text, Alive, Frame, ((std::string, name))((bool, enable)))                                \
    OP(S, EnumTestMode, mode, Mode, NoAlive, Frame, ((EnumTestMode, testMode)))                                        \
    OP(S, DeviceInfoEntity, record, Record, NoAlive, Frame, ((KeyMap, pair)))                                          \
    OP(S, std::vector<KeyMap>, records, Records, NoAlive, Frame, ((std::vector<KeyMap>, pairs)))                       \
    OP(S, std::vector<std::string>, texts, Texts, NoAlive, Frame, (void))                                              \
    OP(S, void, notify, Notify, NoAlive, Frame, (void))                                                                \
    OP(S, std::string, android, Android, Alive, Android, (void))                                                       \
    OP(S, DeviceInfoEntity, longReply, LongReply, Alive, LongReply, (void))

FERROLINK_DECLARE_SERVICE(IDemoService, DEMO_OPERATIONS)
FERROLINK_DEFINE_SERVICE(IDemoService, DEMO_OPERATIONS)

namespace {

// Fills a KeyMap in one expression, which the rows need because the same record is written out
// twice, for the call and for the encoder.
KeyMap pair(const char *key, const char *value)
{
    KeyMap map;
    map.setKey(key);
    map.setValue(value);
    return map;
}

} // namespace

// The frame every proxy is generated on, through a demo service: request maps and their wire forms,
// the reading of every result kind with its default, the call policies, alive and all-alive checks.
class tst_ProxyFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shape();
    void operations_data();
    void operations();
    void aliveCheck_data();
    void aliveCheck();
    void allAlive_data();
    void allAlive();

private:
    ProxyDevice m_device;
};

void tst_ProxyFrame::initTestCase()
{
    START_PEER(m_device);
}

// With 8-byte pointers the size is 8 + 8 = 16, so any further data member in the proxy breaks the
// first check.
void tst_ProxyFrame::shape()
{
    // Nothing but the table of virtual operations and the endpoint; copies call through the same one.
    QCOMPARE(sizeof(IDemoServiceProxy), sizeof(void *) + sizeof(Endpoint *));
    IDemoServiceProxy proxy(m_device.endpoint());
    IDemoServiceProxy copy(proxy);
    // A default-built proxy holds a null endpoint until another proxy is assigned to it.
    IDemoServiceProxy assigned;
    QCOMPARE(assigned.endpoint(), nullptr);
    assigned = copy;
    QCOMPARE(assigned.endpoint(), m_device.endpoint());
    // Calling through the interface shows that the assigned proxy still dispatches to its own
    // override and reaches the device.
    IDemoService &service = assigned;
    // The answer has to be in place before the call, because flag() blocks until the device
    // replies.
    m_device.answer("::IDemoService::flag", QStringLiteral("{'_return_': True}"));
    QVERIFY(service.flag());
    QVERIFY(m_device.request());
}

// After the title each row names the proxy class, the call and the matching encoder call, whose
// arguments must agree since both are held against one request text. The four streamed values are
// the wire name, that request, the reply to give and the result expected.
void tst_ProxyFrame::operations_data()
{
    addProxyColumns();
    const QByteArray number = "::IDemoService::number";
    const QByteArray level = "::IDemoService::level";
    const QByteArray text = "::IDemoService::text";
    const QByteArray mode = "::IDemoService::mode";
    const QByteArray texts = "::IDemoService::texts";
    const QByteArray longReply = "::IDemoService::longReply";
    const QString emptyInfo = QStringLiteral("{deviceName=\"\",deviceId=\"\"}");

    // Request maps: keys in byte order whatever the argument order, each kind in its fixed form.
    PROXY_ROW("no arguments: the empty map", IDemoServiceProxy, flag(), asyncConvertMsg_flag(out))
        << QByteArray("::IDemoService::flag") << "{}"
        << "{'_return_': True}"
        << "true";
    // The call passes startAddress 16 and then length 4, yet length stands first in the request
    // because keys are sorted by their bytes.
    PROXY_ROW("keys in byte order, int 32", IDemoServiceProxy, number(16, 4), asyncConvertMsg_number(out, 16, 4))
        << number << "{length:i32=4,startAddress:i32=16}"
        << "{'_return_': 7}"
        << "7";
    // MessagePack could hold 0 or -1 in a single byte, but an int argument is always sent as the
    // type byte and four more. Peers therefore see the same width for each value.
    PROXY_ROW("int 0 keeps five bytes", IDemoServiceProxy, number(0, -1), asyncConvertMsg_number(out, 0, -1))
        << number << "{length:i32=-1,startAddress:i32=0}"
        << "{'_return_': 0}"
        << "0";
    PROXY_ROW("int 64", IDemoServiceProxy, wide(-5), asyncConvertMsg_wide(out, -5))
        << QByteArray("::IDemoService::wide") << "{time:i64=-5}"
        << "{'_return_': -5}"
        << "-5LL";
    // 'A' is 65 and travels as a one-byte integer, not as a text. Both 1.5 and the 0.5 in the
    // reply are exact in 32 bits, so no rounding blurs the comparison.
    PROXY_ROW("float 32 and a char as one byte", IDemoServiceProxy, level(1.5f, 'A'),
              asyncConvertMsg_level(out, 1.5f, 'A'))
        << level << "{cmd:fixint=65,width:f32=1.5}"
        << "{'_return_': 0.5}"
        << "0.5f";
    // The empty name is still sent, so a key is not left out when its value is empty.
    PROXY_ROW("text and bool", IDemoServiceProxy, text("", false), asyncConvertMsg_text(out, "", false))
        << text << "{enable:bool=false,name:str=\"\"}"
        << "{'_return_': 'ok'}"
        << "\"ok\"";
    // Request and reply carry different names, so a proxy that merely returned its own argument
    // would fail.
    PROXY_ROW("enum as its wire name", IDemoServiceProxy, mode(EnumTestMode::EPTM_NORMAL),
              asyncConvertMsg_mode(out, EnumTestMode::EPTM_NORMAL))
        << mode << "{testMode:str=\"EPTM_NORMAL\"}"
        << "{'_return_': 'EPTM_RED'}"
        << "enum:0";
    // 17 has no enumerator name. The call is still made, with an empty text in place of the name,
    // and the reply is read as usual.
    PROXY_ROW("enum without a name goes as the empty text", IDemoServiceProxy, mode(EnumTestMode(17)),
              asyncConvertMsg_mode(out, EnumTestMode(17)))
        << mode << "{testMode:str=\"\"}"
        << "{'_return_': 'EPTM_NORMAL'}"
        << "enum:16";
    // The reply leaves out deviceName, which stays empty: a missing field is allowed, while a
    // field of the wrong kind is not.
    PROXY_ROW("record as its map", IDemoServiceProxy, record(pair("k", "v")),
              asyncConvertMsg_record(out, pair("k", "v")))
        << QByteArray("::IDemoService::record") << "{pair:{key:str=\"k\",value:str=\"v\"}}"
        << "{'_return_': {'deviceId': 'X'}}"
        << "{deviceName=\"\",deviceId=\"X\"}";
    // Each element falls back on its own, so the first keeps an empty value and the second an
    // empty key.
    PROXY_ROW("list of records as an array of maps", IDemoServiceProxy, records({pair("a", "1"), pair("b", "")}),
              asyncConvertMsg_records(out, {pair("a", "1"), pair("b", "")}))
        << QByteArray("::IDemoService::records")
        << "{pairs:[{key:str=\"a\",value:str=\"1\"},{key:str=\"b\",value:str=\"\"}]}"
        << "{'_return_': [{'key': 'x'}, {'value': 'y'}]}"
        << "[{key=\"x\",value=\"\"},{key=\"\",value=\"y\"}]";

    // Results: accepted kinds; anything else carries no result.
    PROXY_ROW("bool: the integer 1 is no bool", IDemoServiceProxy, flag(), asyncConvertMsg_flag(out))
        << QByteArray("::IDemoService::flag") << "{}"
        << "{'_return_': 1}"
        << "no result";
    // 3.0 has no fraction and converts to 3 without loss, so a float is accepted where an int is
    // expected.
    PROXY_ROW("int: whole float 64", IDemoServiceProxy, number(1, 1), asyncConvertMsg_number(out, 1, 1))
        << number << "{length:i32=1,startAddress:i32=1}"
        << "{'_return_': 3.0}"
        << "3";
    // Converting 3.5 would drop the half, so the value is refused and not rounded.
    PROXY_ROW("int: fraction", IDemoServiceProxy, number(1, 1), asyncConvertMsg_number(out, 1, 1))
        << number << "{length:i32=1,startAddress:i32=1}"
        << "{'_return_': 3.5}"
        << "no result";
    // 4294967295 fits an unsigned 32-bit integer but is above the int limit of 2147483647; a plain
    // cast would commonly turn it into -1.
    PROXY_ROW("int: beyond 32 bits", IDemoServiceProxy, number(1, 1), asyncConvertMsg_number(out, 1, 1))
        << number << "{length:i32=1,startAddress:i32=1}"
        << "{'_return_': 4294967295}"
        << "no result";
    // Written as raw bytes to fix the encoding: a map of one entry, the nine key bytes, then ff,
    // which is -1 in a single byte.
    PROXY_ROW("int: negative fixint", IDemoServiceProxy, number(1, 1), asyncConvertMsg_number(out, 1, 1))
        << number << "{length:i32=1,startAddress:i32=1}"
        << "hex:81a85f72657475726e5fff"
        << "-1";
    // The 64-bit 0.1 changes when narrowed to 32 bits, so it is refused, whereas the 0.5 of the
    // earlier row survives unchanged and is accepted.
    PROXY_ROW("float: float 64 a float cannot hold", IDemoServiceProxy, level(0, 0), asyncConvertMsg_level(out, 0, 0))
        << level << "{cmd:fixint=0,width:f32=0.0}"
        << "{'_return_': 0.1}"
        << "no result";
    // 3 is exact as a float, so an integer reply is accepted for a float result.
    PROXY_ROW("float: integer", IDemoServiceProxy, level(0, 0), asyncConvertMsg_level(out, 0, 0))
        << level << "{cmd:fixint=0,width:f32=0.0}"
        << "{'_return_': 3}"
        << "3f";
    // Numbers are not turned into text, so 5 does not become "5".
    PROXY_ROW("text: a number", IDemoServiceProxy, text("a", true), asyncConvertMsg_text(out, "a", true))
        << text << "{enable:bool=true,name:str=\"a\"}"
        << "{'_return_': 5}"
        << "no result";
    // The call succeeded and the reply is a proper map, but it has no "_return_". An enum result
    // then ends in its own conversion message, unlike the other kinds, which report no result.
    PROXY_ROW("enum: no result", IDemoServiceProxy, mode(EnumTestMode::EPTM_RED),
              asyncConvertMsg_mode(out, EnumTestMode::EPTM_RED))
        << mode << "{testMode:str=\"EPTM_RED\"}"
        << "{'other': 'EPTM_RED'}"
        << "Invalid string for EnumTestMode";
    // Enum names are matched with their case, so a lower-case spelling counts as unknown.
    PROXY_ROW("enum: another case", IDemoServiceProxy, mode(EnumTestMode::EPTM_RED),
              asyncConvertMsg_mode(out, EnumTestMode::EPTM_RED))
        << mode << "{testMode:str=\"EPTM_RED\"}"
        << "{'_return_': 'eptm_red'}"
        << "Invalid string for EnumTestMode";
    // The 7 spoils the whole list; "a" and "b" are not handed back without it.
    PROXY_ROW("texts: one element that is no text", IDemoServiceProxy, texts(), asyncConvertMsg_texts(out))
        << texts << "{}"
        << "{'_return_': ['a', 7, 'b']}"
        << "no result";
    PROXY_ROW("texts: a text is no array", IDemoServiceProxy, texts(), asyncConvertMsg_texts(out))
        << texts << "{}"
        << "{'_return_': 'a'}"
        << "no result";
    // A bin is a run of bytes and could pass for a list of small numbers, so it must be told apart
    // from an array.
    PROXY_ROW("texts: a bin is no list of texts", IDemoServiceProxy, texts(), asyncConvertMsg_texts(out))
        << texts << "{}"
        << "{'_return_': b'\\x01\\x02'}"
        << "no result";
    // An empty array is a real result and must stay distinct from having none.
    PROXY_ROW("texts: an empty array", IDemoServiceProxy, texts(), asyncConvertMsg_texts(out))
        << texts << "{}"
        << "{'_return_': []}"
        << "[]";
    // The request shows that an empty list is sent as an empty array under its key. In the reply
    // the valid first record is lost together with the 7.
    PROXY_ROW("records: one element that is no record", IDemoServiceProxy, records({}), asyncConvertMsg_records(out, {}))
        << QByteArray("::IDemoService::records") << "{pairs:[]}"
        << "{'_return_': [{'key': 'x'}, 7]}"
        << "no result";
    // deviceName is valid, but the number in deviceId rejects the whole record, so a caller never
    // gets one that is half filled.
    PROXY_ROW("record: a field of another kind", IDemoServiceProxy, record(pair("k", "v")),
              asyncConvertMsg_record(out, pair("k", "v")))
        << QByteArray("::IDemoService::record") << "{pair:{key:str=\"k\",value:str=\"v\"}}"
        << "{'_return_': {'deviceName': 'wall', 'deviceId': 5}}"
        << "no result";
    // Nil is not read as a record with all fields missing, although an empty map would be a valid
    // one.
    PROXY_ROW("record: nil is no record", IDemoServiceProxy, record(pair("k", "v")),
              asyncConvertMsg_record(out, pair("k", "v")))
        << QByteArray("::IDemoService::record") << "{pair:{key:str=\"k\",value:str=\"v\"}}"
        << "{'_return_': None}"
        << "no result";
    // The call itself succeeds here; the result is missing only because the map has no "_return_"
    // key.
    PROXY_ROW("an error map holds no result", IDemoServiceProxy, number(1, 1), asyncConvertMsg_number(out, 1, 1))
        << number << "{length:i32=1,startAddress:i32=1}"
        << "{'_error_': 'busy'}"
        << "no result";
    // An operation without a result completes whatever the reply holds, and only a failed call, in
    // a later row, is reported differently.
    PROXY_ROW("void: the reply is dropped", IDemoServiceProxy, notify(), asyncConvertMsg_notify(out))
        << QByteArray("::IDemoService::notify") << "{}"
        << "{'_return_': 1}"
        << "void";

    // No usable reply at all.
    PROXY_ROW("empty reply", IDemoServiceProxy, number(2, 2), asyncConvertMsg_number(out, 2, 2))
        << number << "{length:i32=2,startAddress:i32=2}"
        << ""
        << "no result";
    // c1 is the one byte that MessagePack leaves unused, so no decoder can take it for a value.
    PROXY_ROW("reply that is not MessagePack", IDemoServiceProxy, text("b", true), asyncConvertMsg_text(out, "b", true))
        << text << "{enable:bool=true,name:str=\"b\"}"
        << "hex:c1"
        << "no result";
    // True sits in an array, and a result is looked up by key in a map only.
    PROXY_ROW("reply that is no map", IDemoServiceProxy, flag(), asyncConvertMsg_flag(out))
        << QByteArray("::IDemoService::flag") << "{}"
        << "[True]"
        << "no result";
    PROXY_ROW("failed call", IDemoServiceProxy, records({}), asyncConvertMsg_records(out, {}))
        << QByteArray("::IDemoService::records") << "{pairs:[]}"
        << "refuse"
        << "no result";
    // A refused call gives no result even for an enum, so the conversion message of the earlier
    // enum rows appears only after a reply has been decoded.
    PROXY_ROW("failed call, enum result", IDemoServiceProxy, mode(EnumTestMode::EPTM_RED),
              asyncConvertMsg_mode(out, EnumTestMode::EPTM_RED))
        << mode << "{testMode:str=\"EPTM_RED\"}"
        << "refuse"
        << "no result";
    // This is what tells a failed void call from a completed one, which the earlier row reports as
    // "void".
    PROXY_ROW("failed call, nothing to return", IDemoServiceProxy, notify(), asyncConvertMsg_notify(out))
        << QByteArray("::IDemoService::notify") << "{}"
        << "refuse"
        << "no result";

    // Call policies.
    PROXY_ROW("service of its own", IDemoServiceProxy, android(), asyncConvertMsg_android(out))
        << QByteArray("ANDROID::IDemoService::android") << "{}"
        << "{'_return_': 'v1'}"
        << "\"v1\"";
    // The reply is 1 + 9 + 1 = 11 bytes, a map whose "_return_" is an empty map. The caller gets a
    // record with both fields empty and not a missing result.
    PROXY_ROW("short reply is not decoded", IDemoServiceProxy, longReply(), asyncConvertMsg_longReply(out))
        << longReply << "{}"
        << "hex:81a85f72657475726e5f80" << emptyInfo;
    PROXY_ROW("reply of 12 bytes is decoded", IDemoServiceProxy, longReply(), asyncConvertMsg_longReply(out))
        << longReply << "{}"
        << "{'_return_': {'deviceId': ''}, 'x': 0}" << emptyInfo;
    // The name "wall" can only come from the reply, so this row shows that a longer one is really
    // decoded under this policy.
    PROXY_ROW("long reply read from _return_", IDemoServiceProxy, longReply(), asyncConvertMsg_longReply(out))
        << longReply << "{}"
        << "{'_return_': {'deviceName': 'wall'}}"
        << "{deviceName=\"wall\",deviceId=\"\"}";
}

void tst_ProxyFrame::operations()
{
    VERIFY_PROXY_ROW(m_device);
}

void tst_ProxyFrame::aliveCheck_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("alive");
    QTest::newRow("200") << QByteArray("200") << true;
    QTest::newRow("404") << QByteArray("404") << false;
    // "2000" and the "20" after it rule out comparisons that look only at the start of the answer,
    // or only as far as the answer reaches.
    QTest::newRow("2000") << QByteArray("2000") << false;
    QTest::newRow("20") << QByteArray("20") << false;
    QTest::newRow("OK") << QByteArray("OK") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// The probe's body is the operation's plain wire name, also where the operation goes elsewhere.
void tst_ProxyFrame::aliveCheck()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, alive);
    // The proxy is const, so the alive checks must remain const member functions.
    const IDemoServiceProxy proxy(m_device.endpoint());
    bool result = !alive;
    QCOMPARE(m_device.probes(
                 {answer}, [&] { return proxy.isTextAlive(); }, &result),
             QList<QByteArray>{"::IDemoService::text"});
    QCOMPARE(result, alive);
    // android is called under a prefixed name, yet its probe must carry the plain one; a probe
    // built from the call's name would fail here.
    QCOMPARE(m_device.probes(
                 {answer}, [&] { return proxy.isAndroidAlive(); }, &result),
             QList<QByteArray>{"::IDemoService::android"});
    QCOMPARE(result, alive);
}

void tst_ProxyFrame::allAlive_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("alive");
    // The list holds one answer because the check must stop after the first 404 and ask nothing
    // more.
    QTest::newRow("first missing") << QList<QByteArray>{"404"} << false;
    // Three operations are alive and the fourth is not, so a check that looked only at the first
    // answers would wrongly report true.
    QTest::newRow("last missing") << QList<QByteArray>{"200", "200", "200", "404"} << false;
    QTest::newRow("all there") << QList<QByteArray>{"200", "200", "200", "200"} << true;
}

// Only the operations with a check are asked, in table order, up to the first that is not alive.
void tst_ProxyFrame::allAlive()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, alive);
    // These are the four table entries marked Alive, in table order; adding, moving or re-marking
    // one in DEMO_OPERATIONS means changing this list and the answers above.
    const QList<QByteArray> order{"::IDemoService::flag", "::IDemoService::text", "::IDemoService::android",
                                  "::IDemoService::longReply"};
    const IDemoServiceProxy proxy(m_device.endpoint());
    bool result = !alive;
    // One probe is expected per scripted answer, so the names asked must equal the start of the
    // order: one name when the first is missing, all four otherwise.
    QCOMPARE(m_device.probes(
                 answers, [&] { return proxy.isAllAlive(); }, &result),
             order.mid(0, answers.size()));
    QCOMPARE(result, alive);
}

// Runs the tests under a QCoreApplication without any GUI. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ProxyFrame)
#include "tst_proxyframe.moc"
