// The service catalogue of a simulated bus device, through the bus library's real proxies over its
// transport; python3-msgpack reads the replies.
#include "SimBusTesting.h"

#include "SimBusCatalogue.h"
#include "SimBusState.h"

#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>

#include <set>

using namespace SimBusTesting;

namespace {

// An argument value of each kind that every operation accepts.
template<class T>
T sample()
{
    // `if constexpr` drops the branches that do not apply, so `T(0.5)` or the text need not
    // convert to T. The text is one of the gamma names the device has from the start, as the
    // "gamma per name" row lists them. Records and lists take the last branch and are left as
    // constructed.
    if constexpr (std::is_same_v<T, bool>)
        return true;
    else if constexpr (std::is_integral_v<T>)
        return T(1);
    else if constexpr (std::is_floating_point_v<T>)
        return T(0.5);
    else if constexpr (std::is_same_v<T, std::string>)
        return "2.2";
    else if constexpr (std::is_enum_v<T>)
        return T(0);
    else
        return T();
}

// The false case is the default; the specialisation below matches a std::vector of any element
// type, which is how kindOf() tells a list result from a record.
template<class T>
struct IsVector : std::false_type
{
};
template<class T>
struct IsVector<std::vector<T>> : std::true_type
{
};

// How python3-msgpack describes a reply whose result has the kind of R.
template<class R>
QString kindOf()
{
    // Each text is the beginning of a description and stops before the value, so a bool result
    // matches whether it is true or false. Enums share the branch of strings because they travel
    // as text. Whatever no branch names is taken for a record, so an operation returning another
    // integer type, such as short, needs a branch of its own here.
    if constexpr (std::is_void_v<R>)
        return QStringLiteral("{}");
    else if constexpr (std::is_same_v<R, bool>)
        return QStringLiteral("{_return_:bool=");
    else if constexpr (std::is_same_v<R, int>)
        return QStringLiteral("{_return_:i32=");
    else if constexpr (std::is_same_v<R, long long>)
        return QStringLiteral("{_return_:i64=");
    else if constexpr (std::is_same_v<R, float>)
        return QStringLiteral("{_return_:f32=");
    else if constexpr (std::is_same_v<R, std::string> || std::is_enum_v<R>)
        return QStringLiteral("{_return_:str");
    else if constexpr (IsVector<R>::value)
        return QStringLiteral("{_return_:[");
    else
        return QStringLiteral("{_return_:{");
}

// One operation of one service. Both functions build their arguments with sample(), so the
// hand-sent request and the proxy's call carry the same values.
struct Row
{
    QByteArray wireName;
    // Compared with startsWith(), so it may be shorter than the description it is held against.
    QString kind;
    std::function<QByteArray()> body;       // the proxy's own encoder, on sample arguments
    std::function<void(Endpoint *)> call;   // the proxy's operation on the same arguments
};

// BOOST_PP_COMMA_IF(i) writes a comma before each argument but the first: an int and a bool become
// `sample<int>(), sample<bool>()`.
#define SAMPLE_ARGUMENT(i, arg) BOOST_PP_COMMA_IF(i) sample<FERROLINK_PROXY_ARG_TYPE(arg)>()
#define SAMPLE_ARGUMENT_STEP(r, data, i, arg) FERROLINK_PROXY_EACH_ARG(SAMPLE_ARGUMENT, i, arg)
// The comma is unconditional here because the stream `out` already stands first in the encoder's
// argument list: the same int and bool give `out , sample<int>() , sample<bool>()`.
#define SAMPLE_STREAM_ARGUMENT(i, arg) , sample<FERROLINK_PROXY_ARG_TYPE(arg)>()
#define SAMPLE_STREAM_ARGUMENT_STEP(r, data, i, arg) FERROLINK_PROXY_EACH_ARG(SAMPLE_STREAM_ARGUMENT, i, arg)
// The parameters follow what the operation tables pass, so Check and Call are named though the row
// has no use for them. The lambdas capture nothing: service and operation are pasted in as tokens,
// and the proxy is made anew on the endpoint of whichever device the row is run against. The
// result is cast away because its kind is judged on the raw reply.
#define CATALOGUE_ROW(S, Result, name, Name, Check, Call, Arguments)                               \
    rows.push_back(Row{FERROLINK_PROXY_WIRE(S, name), kindOf<Result>(),                            \
                       [] {                                                                        \
                           std::stringstream out;                                                  \
                           S##Proxy::asyncConvertMsg_##name(out BOOST_PP_SEQ_FOR_EACH_I(SAMPLE_STREAM_ARGUMENT_STEP, ~, Arguments)); \
                           return bytesOf(out);                                                    \
                       },                                                                          \
                       [](Endpoint *endpoint) {                                                    \
                           S##Proxy proxy(endpoint);                                               \
                           (void)proxy.name(BOOST_PP_SEQ_FOR_EACH_I(SAMPLE_ARGUMENT_STEP, ~, Arguments)); \
                       }});
// Pasting S into the name picks that service's own operation table, so an operation added to a
// table gets its row here without further work.
#define CATALOGUE_SERVICE_ROWS(S) FERROLINK_##S##_OPERATIONS(CATALOGUE_ROW, S)

std::vector<Row> everyRow()
{
    // CATALOGUE_ROW pushes into a variable called `rows`, so the vector must keep this name. The
    // rows come out in table order, which the comparison with SimBusCatalogue::rowNames() depends
    // on.
    std::vector<Row> rows;
    SIMBUS_SERVICES(CATALOGUE_SERVICE_ROWS)
    return rows;
}

template<class R>
bool same(const R &a, const R &b)
{
    // Comparing the encoded form covers the fields a test did not set as well as those it did, and
    // needs no operator== on the records.
    return encodeDirect(a) == encodeDirect(b);
}

std::vector<char> bytes(std::initializer_list<char> values)
{
    // The elements are char inside braces, where narrowing is an error. Small constants fit as
    // they are, but a value above 127 needs a cast where char is signed, as in
    // `bytes({char(0x81)})`.
    return std::vector<char>(values);
}

ByteBufferEntity buffer(const std::vector<char> &data)
{
    // The record carries its length apart from its data, so both are set here. A check through
    // same() then fails if the device returns the right bytes with another length.
    ByteBufferEntity value;
    value.setData(data);
    value.setLength(int(data.size()));
    return value;
}

WindowInfoEntity window(int id, float x)
{
    // Only the id and the left edge vary, since those are what the tests tell windows apart by;
    // size and channel are fixed valid values. An id of -1 asks the device to choose one.
    WindowInfoEntity value;
    value.setId(id);
    value.setX(x);
    value.setWidth(0.25f);
    value.setHeight(0.25f);
    value.setChannelId(2);
    return value;
}

} // namespace

// A set-then-get check: the empty text when it holds, else the expectation that failed.
using Check = ProxyCall;

// A failed expectation names itself.
#define EXPECT(condition)                                                                          \
    if (!(condition))                                                                              \
        return QStringLiteral(#condition);

// Each test function starts a Device of its own, so what one changes is not seen by the next, and
// the expected defaults hold at the start of each. The proxies are handed the device's endpoint
// and so must not outlive it.
class tst_SimBusCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyRowIsAnsweredInItsKind();
    // Qt Test pairs the two by name: it runs the function with the `_data` suffix first, then
    // setThenGet() once per row it added. Renaming one without the other breaks the pairing.
    void setThenGet_data();
    void setThenGet();
    void pictureInPictureModes();
    void describedBusPart();
    void busPartsThatDoNotRead_data();
    void busPartsThatDoNotRead();
};

// Every row of the 34 tables is served: its wire name is probed alive, its request (written by the
// proxy's encoder) is answered by the catalogue with "_return_" in the kind the proxy reads, as
// python3-msgpack sees it, and the real proxy reads the answer without complaint.
void tst_SimBusCatalogue::everyRowIsAnsweredInItsKind()
{
    // This is the one test that needs the peer, for the "describe" run after the loop.
    REQUIRE_PEER(peer::available());
    const std::vector<Row> rows = everyRow();
    // A fixed number, so that an operation lost from a table is noticed; adding or removing one on
    // purpose means changing it here.
    QCOMPARE(int(rows.size()), 158);
    std::vector<std::string> names;
    for (const Row &row : rows)
        names.push_back(row.wireName.toStdString());
    // Names and order must both agree, since this compares the lists element by element.
    QCOMPARE(SimBusCatalogue::rowNames(), names);
    // A set drops repeats, so equal sizes mean that no two operations share a wire name. The name
    // is all that a request is addressed by.
    QCOMPARE(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    // One device serves the whole loop and each operation reaches it twice, so its state drifts as
    // setters and deletes run. That is why kinds are checked here and not values.
    Device device;
    QVERIFY(device.start());
    QStringList replies;
    for (const Row &row : rows) {
        // The body of this request is the name being asked about, and "200" is the answer for a
        // name that is served. Asking first separates a name nobody serves from an operation that
        // gives no reply.
        const auto alive = device.call("mmi.service", toBytes(row.wireName));
        QVERIFY2(alive && fromBytes(*alive) == "200", row.wireName.constData());
        const auto reply = device.call(row.wireName.toStdString(), toBytes(row.body()));
        QVERIFY2(reply, row.wireName.constData());
        // Replies are binary, so they go to the peer as hex text. They are gathered first and
        // described in a single peer run after the loop.
        replies << QString::fromLatin1(fromBytes(*reply).toHex());
        // The raw call above proves what is on the wire; this one sends the same request through
        // the proxy so that its decoder reads a reply too.
        row.call(device.endpoint());
    }
    // Looked at after the loop, so it covers the hand-sent request and the proxy's request of each
    // row.
    QCOMPARE(entriesAnswered(device.log(), QStringLiteral("malformed")).size(), 0);
    const QStringList described = peer::run("describe", replies);
    // The next loop pairs descriptions and rows by index, so the sizes must agree before
    // `described.at()` is used.
    QCOMPARE(described.size(), int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        QVERIFY2(described.at(int(i)).startsWith(rows[i].kind), qPrintable(QString::fromLatin1(rows[i].wireName) + QLatin1Char(' ') + described.at(int(i))));
}

// The steps contain commas, which the preprocessor would split into arguments; the variadic
// parameter puts them back together. A failing EXPECT returns its own text at once, so later steps
// do not run; reaching the final `return {}` gives the empty text that means success. The return
// type is spelled out because `{}` has none to deduce. EXPECT itself takes a single argument,
// which is why braced lists inside it are wrapped in parentheses.
#define PAIR_ROW(name, ...) QTest::newRow(name) << Check([](Endpoint *endpoint) -> QString { __VA_ARGS__ return {}; })

void tst_SimBusCatalogue::setThenGet_data()
{
    QTest::addColumn<Check>("check");

    // Picture, audio and display.
    PAIR_ROW("backlight", IBacklightServiceProxy p(endpoint); EXPECT(p.setBacklight(0.55f)); EXPECT(p.getBacklight() == 0.55f);
             EXPECT(p.setBacklightWithUi(0.3f, true)); EXPECT(p.getBacklight() == 0.3f); EXPECT(!p.setBacklight(1.5f));
             EXPECT(p.getBacklight() == 0.3f); EXPECT(p.setFullRange(true)); EXPECT(p.isFullRange()););
    // NaN is neither below 0 nor above 1, so a range test written as those two comparisons would
    // let it in. The last step holds the setter to refusing it.
    PAIR_ROW("contrast and saturation", IConstrastServiceProxy c(endpoint); ISaturationServiceProxy s(endpoint);
             EXPECT(c.setConstrast(0.75f)); EXPECT(c.getConstrast() == 0.75f); EXPECT(s.setSaturation(0.25f));
             EXPECT(s.getSaturation() == 0.25f); EXPECT(!s.setSaturation(std::nanf(""))););
    // A refused name must leave the earlier choice in place, hence the second read of "WARM".
    // Gains are kept per colour: after G is set to 1.25, B still reads its default of 1.0.
    PAIR_ROW("colour temperature and gains", IColortempServiceProxy p(endpoint);
             EXPECT(p.getColortempList() == (std::vector<std::string>{"NATURE", "WARM", "COOL", "USER"}));
             EXPECT(p.setCurColortemp("WARM")); EXPECT(p.getCurColortemp() == "WARM"); EXPECT(!p.setCurColortemp("HOT"));
             EXPECT(p.getCurColortemp() == "WARM"); EXPECT(p.setRgbGain(EnumRgbType::type_G, 1.25f));
             EXPECT(p.getRgbGain(EnumRgbType::type_G) == 1.25f); EXPECT(p.getRgbGain(EnumRgbType::type_B) == 1.0f););
    PAIR_ROW("scene and ratio", IScenarioServiceProxy s(endpoint); IRatioServiceProxy r(endpoint);
             EXPECT(s.setCurScenario("VIVID")); EXPECT(s.getCurScenario() == "VIVID"); EXPECT(!s.setCurScenario("DARK"));
             EXPECT(r.setCurRatio("4:3")); EXPECT(r.getCurRatio() == "4:3"); EXPECT(r.getRatioList().size() == 3););
    // The order matters. "9.9" has no data and cannot be enabled, while "custom" can be, because
    // setData() has just created it; the list of names then grows from three to four. Data belongs
    // to one name, so "2.2" stays empty after "2.4" is filled.
    PAIR_ROW("gamma per name", IGammaServiceProxy p(endpoint); EXPECT(p.enableGamma("2.4")); EXPECT(p.getCurrentGamma() == "2.4");
             EXPECT(!p.enableGamma("9.9")); EXPECT(p.setData("2.4", buffer(bytes({1, 2, 3}))));
             EXPECT(same(p.getData("2.4"), buffer(bytes({1, 2, 3})))); EXPECT(p.getData("2.2").getData().empty());
             EXPECT(p.setData("custom", buffer(bytes({7})))); EXPECT(p.enableGamma("custom"));
             EXPECT(p.getSupportGamma() == (std::vector<std::string>{"2.2", "2.4", "2.6", "custom"})););
    // Floats are compared exactly on purpose: the value travels as a 32-bit float, so it comes
    // back bit for bit. The literals need their `f`, since 0.8 as a double is not equal to 0.8f.
    PAIR_ROW("audio and volume", IAudioServiceProxy a(endpoint); IVolumeServiceProxy v(endpoint); EXPECT(a.setSource(3));
             EXPECT(a.getSource() == 3); EXPECT(!a.setSource(99)); EXPECT(a.getSource() == 3); EXPECT(v.updateVolume(0.8f));
             EXPECT(v.getCurrentVolume() == 0.8f););
    // The services share the names enable and isEnable, so the lock screen is read as off right
    // after the black screen is switched on. One flag shared between them would fail there.
    PAIR_ROW("switches", IBlackScreenServiceProxy b(endpoint); ILockScreenServiceProxy l(endpoint); ILowDelayServiceProxy d(endpoint);
             IBypassServiceProxy y(endpoint); IOverclockingServiceProxy o(endpoint); EXPECT(b.enable(true)); EXPECT(b.isEnable());
             EXPECT(!l.isEnable()); EXPECT(l.enable(true)); EXPECT(l.isEnable()); EXPECT(d.enable(true)); EXPECT(d.isEnable());
             EXPECT(y.enable(true)); EXPECT(y.isEnable()); EXPECT(o.enable(true)); EXPECT(o.isEnable());
             EXPECT(o.setFrequency(120)); EXPECT(o.getFrequency() == 120); EXPECT(!o.setFrequency(0)););
    PAIR_ROW("test modes", ITestModeServiceProxy p(endpoint); EXPECT(p.getCurrentTestMode() == EnumTestMode::EPTM_NORMAL);
             EXPECT(p.enableTestMode(EnumTestMode::EPTM_BLUE)); EXPECT(p.getCurrentTestMode() == EnumTestMode::EPTM_BLUE);
             EXPECT(p.setSpeed(7)); EXPECT(p.getSpeed() == 7););
    // The width of 1920 is the default and has to be read before the first set. A
    // default-constructed Resolution is refused as an area.
    PAIR_ROW("display area and resolution", IDisplayAreaServiceProxy a(endpoint); IResolutionServiceProxy r(endpoint);
             Resolution area; area.setWidth(3840); area.setHeight(2160); area.setFrequency(30);
             EXPECT(a.getArea().getWidth() == 1920); EXPECT(a.setArea(area, true)); EXPECT(same(a.getArea(), area));
             EXPECT(!a.setArea(Resolution(), true)); EXPECT(r.setResolution(area)); EXPECT(same(r.getResolution(), area)););
    // An image is 256 bytes, two EDID blocks of 128, and a single block is refused. An id that was
    // never set reads as 256 zero bytes, not as an empty buffer. The last step sends a good image
    // with id 256, so it is the id that is refused.
    PAIR_ROW("EDID per id", IResolutionServiceProxy p(endpoint); std::vector<char> image(256, '\x11');
             EXPECT(p.setEDID(buffer(image), 3)); EXPECT(p.getEDID(3).getData() == image); EXPECT(p.getEDID(3).getLength() == 256);
             EXPECT(p.getEDID(4).getData() == std::vector<char>(256, '\0')); EXPECT(!p.setEDID(buffer(std::vector<char>(128, 1)), 5));
             EXPECT(!p.setEDID(buffer(image), 256)););

    // LED control and connection.
    PAIR_ROW("sender-card registers", IBaseControlSystemProxy p(endpoint); EXPECT(p.setSendPointRegister(0x100, buffer(bytes({1, 2, 3}))));
             EXPECT(same(p.getSendPointRegister(0x100, 3), buffer(bytes({1, 2, 3}))));
             EXPECT(p.write2SendPointRegisterBit(0x100, 7, 1)); EXPECT(p.getSendPointRegisterBit(0x100, 7) == 1);
             EXPECT(p.getSendPointRegister(0x100, 1).getData() == bytes({char(0x81)}));
             EXPECT(!p.write2SendPointRegisterBit(0x100, 8, 1)); EXPECT(!p.setSendPointRegister(0xffff, buffer(bytes({1, 2})))););
    // Reads take the buffer's address, an offset and a length. With 9, 8, 7 stored at 16, offset 1
    // and length 2 give 8, 7; offset 2 and length 3 run past the end and are filled up with zeros
    // to 7, 0, 0.
    PAIR_ROW("command buffers and SPI data", IBaseControlSystemProxy p(endpoint); EXPECT(p.sendBuffer2SendPoint(16, buffer(bytes({9, 8, 7}))));
             EXPECT(p.readDataFromSendPoint(16, 1, 2).getData() == bytes({8, 7}));
             EXPECT(p.readDataFromSendPoint(16, 2, 3).getData() == bytes({7, 0, 0}));
             EXPECT(p.writeSpiRawData(buffer(bytes({5, 6})))); EXPECT(p.readSpiRawData(ByteBufferEntity(), 2).getData() == bytes({5, 6})););
    // One operation both writes and reads, and the needRead flag decides which. The read starts as
    // a copy of the write, so it has the same port, card and start address. A write answers with
    // the number of bytes taken, here 2; a card that does not exist answers with no data.
    PAIR_ROW("receiving-card registers", IBaseControlSystemProxy p(endpoint); RemoteParamsEntity write; write.setLanIndex(1);
             write.setCardIndex(1); write.setStartAddress(0x20); write.setSendData(bytes({4, 5}));
             EXPECT(p.sendData2EndPoint(write).getLength() == 2); RemoteParamsEntity read = write; read.setNeedRead(true);
             read.setReadLen(2); EXPECT(p.sendData2EndPoint(read).getData() == bytes({4, 5})); read.setCardIndex(9);
             EXPECT(p.sendData2EndPoint(read).getData().empty()););
    // The send count starts at 200 and drops to 0 once the error ratio is cleared, so the first
    // read has to come before cleanErrorRatio().
    PAIR_ROW("business switches and counters", IControlSystemBusinessProxy p(endpoint);
             EXPECT(p.getLanErrorData(0).getSendCount() == 200); EXPECT(p.cleanErrorRatio(true)); EXPECT(p.getErrorRatioStatus());
             EXPECT(p.getLanErrorData(0).getSendCount() == 0); EXPECT(p.enableCorrect(true)); EXPECT(p.isCorrectStatusEnable());
             EXPECT(p.enableFixGap(true)); EXPECT(p.isFixGapEnable()); EXPECT(p.getAllLanErrorData().size() == 2););
    // There are two ports with two cards each, so the wide range finds 4 end points and the narrow
    // one finds 1. A test mode set for a single card overrides the common one there: (1, 1) turns
    // red while (0, 0) stays green. The flash count is still 0 after the writes before it; it is
    // saveEndPointParams() that raises it to 1.
    PAIR_ROW("end points", IControlSystemBusinessProxy p(endpoint); EXPECT(p.updateAmplifierData(buffer(bytes({3})), EnumAmplifierType::TYPE_NORMAL));
             EXPECT(p.getAmplifierData(EnumAmplifierType::TYPE_NORMAL).getData() == bytes({3}));
             EXPECT(p.writeEndPointChipParams(buffer(bytes({1, 1})), 1, 0)); EXPECT(p.readEndPointChipParams(1, 0).getData() == bytes({1, 1}));
             EXPECT(!p.writeEndPointChipParams(buffer(bytes({1})), 7, 0));
             EXPECT(p.enableEndPointTestMode(EnumTestMode::EPTM_GREEN)); EXPECT(p.getEndPointTestMode() == EnumTestMode::EPTM_GREEN);
             EXPECT(p.enableCustomEndPointTestMode(EnumTestMode::EPTM_RED, 1, 1));
             EXPECT(p.getCustomEndPointTestMode(1, 1) == EnumTestMode::EPTM_RED);
             EXPECT(p.getCustomEndPointTestMode(0, 0) == EnumTestMode::EPTM_GREEN); EXPECT(p.getEndPointFlashCount() == 0);
             EXPECT(p.saveEndPointParams(EnumSaveEndPointDataType::TYPE_CORRECT)); EXPECT(p.getEndPointFlashCount() == 1);
             EXPECT(p.getEndPointFullInfoList(0, 2, 0, 8).size() == 4); EXPECT(p.getEndPointFullInfoList(1, 1, 1, 1).size() == 1);
             EXPECT(p.getEndPointVersionInfo().size() == 4); EXPECT(p.getSendPointVersionInfo() == "F1.0");
             EXPECT(p.getSendPointOtaKey() == "simbus-fpga-send-card"););
    // The back-up information is also part of the full connection record, so the record is
    // compared as a whole before the back-up changes. The last step shows that the back-up update
    // did not drop the ports.
    PAIR_ROW("connection and backup", IConnectionServiceProxy p(endpoint); FullConnectionInfoEntity detail; ConnectionInfoEntity port;
             port.setLanIndex(1); port.setWidth(128); detail.setDetailInfos({port}); BackUpInfoEntity backUp; backUp.setUuid("b");
             backUp.setIsBackUpEnable(true); EXPECT(p.updateConnectionInfo(detail)); EXPECT(same(p.getConnectionInfo(), detail));
             EXPECT(p.updateBackUpInfo(backUp)); EXPECT(same(p.getupdateBackUpInfo(), backUp));
             EXPECT(p.getConnectionInfo().getDetailInfos().size() == 1););
    PAIR_ROW("ports", IEndPointServiceProxy p(endpoint); EXPECT(p.getAllPortInfoEntityList().size() == 2);
             EXPECT(p.getPortInfoEntity(1).getPortNum() == 1); EXPECT(p.getPortInfoEntity(1).getCards().size() == 2););

    // Picture-in-picture, windows and channels.
    PAIR_ROW("picture-in-picture mode settings", IPipServiceProxy p(endpoint); EXPECT(p.getCurPip() == 1); EXPECT(p.setCurPip(3));
             EXPECT(p.getCurPip() == 3); EXPECT(p.setPipName(2, "two")); EXPECT(p.getPipName(2) == "two");
             EXPECT(!p.isPipDeleteEnable(2)); EXPECT(p.setPipDeleteEnable(2, true)); EXPECT(p.isPipDeleteEnable(2));
             EXPECT(p.isPipEditEnable(2)); EXPECT(p.setPipEditEnable(2, false)); EXPECT(!p.isPipEditEnable(2));
             EXPECT(p.setPipAudioSource(2, 3)); EXPECT(p.getPipAudioSource(2) == 3); EXPECT(!p.setPipAudioSource(2, 42)););
    // The built-in modes hold 1 + 2 + 3 + 4 + 5 = 15 windows, so the first new window gets id 16.
    // Inserting id 16 again replaces that window, and a second delete finds nothing and is
    // refused.
    PAIR_ROW("windows of a mode", IPipServiceProxy p(endpoint); EXPECT(p.getPipWindowList(2).size() == 2);
             EXPECT(p.insertWindow(2, window(-1, 0.5f))); EXPECT(p.allWindowList(2).size() == 3);
             EXPECT(p.getPipWindow(2, 16).getX() == 0.5f); EXPECT(p.insertWindow(2, window(16, 0.75f)));
             EXPECT(p.getPipWindow(2, 16).getX() == 0.75f); EXPECT(p.deleteWindow(2, 16)); EXPECT(!p.deleteWindow(2, 16));
             EXPECT(p.getPipWindowList(2).size() == 2););
    // This service addresses a window by its id alone, and the result is read back through mode 3,
    // which holds window 5. In update() the first argument decides: the record says 99, yet window
    // 5 changes and 99 is still unknown afterwards. The `true` passed to isTouchEnable() does not
    // override the stored false.
    PAIR_ROW("windows by id", IWindowServiceProxy w(endpoint); IPipServiceProxy p(endpoint); EXPECT(w.setSize(5, 0.5f, 0.25f));
             EXPECT(p.getPipWindow(3, 5).getWidth() == 0.5f); EXPECT(p.getPipWindow(3, 5).getHeight() == 0.25f);
             EXPECT(w.setPos(5, -0.5f, 0.125f)); EXPECT(p.getPipWindow(3, 5).getX() == -0.5f); EXPECT(w.setTouchEnable(5, false));
             EXPECT(!w.isTouchEnable(5, true)); EXPECT(w.setEditSizeEnable(5, false)); EXPECT(!w.isEditSizeEnable(5));
             EXPECT(w.setZIndex(5, 3)); EXPECT(w.getZIndex(5) == 3); EXPECT(w.update(5, window(99, 0.125f)));
             EXPECT(p.getPipWindow(3, 5).getX() == 0.125f); EXPECT(!w.setZIndex(99, 1)););
    // An alias shows up in the channel list as well as in its own getter; channel 2 is at index 1
    // there. The picture comes back 320 wide although 640 was asked for, so its size has to be
    // read from the reply.
    PAIR_ROW("channels and aliases", IChannelServiceProxy c(endpoint); IChannelAliasServiceProxy a(endpoint);
             EXPECT(c.changeChannel(3, 1)); EXPECT(c.getChannel(1) == 3); EXPECT(!c.changeChannel(9, 1)); EXPECT(a.setAlias(2, "Camera"));
             EXPECT(a.getAlias(2) == "Camera"); EXPECT(c.getChannelList().at(1).getAlias() == "Camera"); EXPECT(!a.setAlias(9, "x"));
             EXPECT(c.getChannelPic(1, 640, 360).getWidth() == 320););

    // Network, system, power, module, upgrade and maintenance.
    PAIR_ROW("hotspot per band", INetServiceProxy p(endpoint); HotspotInfoEntity hotspot; hotspot.setSsid("fast");
             hotspot.setPasswd("secret"); hotspot.setBrand(EnumWirelessBrand::BRAND_5G); EXPECT(p.setHotspotInfo(hotspot));
             EXPECT(same(p.getHotspotInfo(EnumWirelessBrand::BRAND_5G), hotspot));
             EXPECT(p.getHotspotInfo(EnumWirelessBrand::BRAND_2_4_G).getSsid() != "fast"););
    // The record is sent without an interface name, and the device fills in the one from the call.
    // The hardware address is read after the IP address was changed, so it must not follow that
    // change; its last byte 0x65 is 101, the last number of eth0's starting address.
    PAIR_ROW("interfaces and Wi-Fi", INetServiceProxy p(endpoint); IpInfoEntity ip; ip.setIpAddress("10.0.0.2"); ip.setMaskPrefix(8);
             EXPECT(p.getAllIface() == (std::vector<std::string>{"eth0", "wlan0"}));
             EXPECT(p.getEthInfo("eth0").getIpAddress() == "192.0.2.101"); EXPECT(p.setEthInfo("eth0", ip));
             EXPECT(p.getEthInfo("eth0").getIpAddress() == "10.0.0.2"); EXPECT(p.getEthInfo("eth0").getIface() == "eth0");
             EXPECT(!p.setEthInfo("eth9", ip)); WifiInfoEntity wifi; wifi.setSsid("office"); wifi.setPasswd("pw");
             EXPECT(p.connectWifi(wifi)); EXPECT(same(p.getConnectWifi(), wifi)); EXPECT(p.getDeviceMac("eth0") == "02:00:5e:00:02:65");
             EXPECT(p.getDeviceMac("wlan0") == "02:00:5e:00:02:66"); EXPECT(p.getDeviceMac("eth9").empty()););
    // The clock may run on between the set and the read, so the check allows up to an hour,
    // 3600000 ms, instead of asking for the same value.
    PAIR_ROW("name, identifier and clock", ISystemServiceProxy p(endpoint); EXPECT(p.getDeviceInfo().getDeviceName() == "Card1");
             EXPECT(p.updateDeviceName("Renamed")); EXPECT(p.getDeviceInfo().getDeviceName() == "Renamed");
             EXPECT(!p.updateDeviceName(" ")); EXPECT(p.updateDeviceId("ID-7")); EXPECT(p.getDeviceInfo().getDeviceId() == "ID-7");
             const long long time = 1700000000000LL; EXPECT(p.updateRtcTime(time)); const long long read = p.getRtcTime();
             EXPECT(read >= time && read < time + 3600000););
    // Shutdown changes the status but the device goes on answering, which is what lets the next
    // steps read SLEEP and then reboot it.
    PAIR_ROW("power", IPowerServiceProxy p(endpoint); EXPECT(p.getStatus() == EnumDeviceStatus::WAKEUP);
             EXPECT(p.switchStatus(EnumDeviceStatus::UPGRADING)); EXPECT(p.getStatus() == EnumDeviceStatus::UPGRADING);
             EXPECT(p.shutdown()); EXPECT(p.getStatus() == EnumDeviceStatus::SLEEP); EXPECT(p.reboot("test"));
             EXPECT(p.getStatus() == EnumDeviceStatus::WAKEUP););
    // The send card's entry is looked up by its position, so the order of the version list is part
    // of what is checked.
    PAIR_ROW("module and versions", IModuleInfoProxy m(endpoint); ISystemServiceProxy s(endpoint); EXPECT(m.getVersionName() == "11.0.0");
             EXPECT(m.getVersionCode() == 1); EXPECT(m.getOtaKey() == "simbus-android-firmware"); EXPECT(m.getDisplayName() == "Card1");
             EXPECT(s.getVersionInfo().at(2).getKey() == "FpgaSendCard"); EXPECT(s.getVersionInfo().at(2).getValue() == "F1.0"););
    // registerWorker() has no result to check, so its effect is read from the count. Registering
    // the same program twice must leave it at 1.
    PAIR_ROW("upgrade registry", IUpgradeManagerProxy p(endpoint); UpgradeVersionEntity program; program.setProgramName("App");
             program.setOtaKey("k"); program.setType(EnumUpgradeType::APP); EXPECT(p.queryUpgradeNum() == 0); p.registerWorker(program);
             p.registerWorker(program); EXPECT(p.queryUpgradeNum() == 1); EXPECT(!p.getAndroidId().empty()););
    // Level 9 is not among the three options and is refused.
    PAIR_ROW("maintenance", IMaintainceProxy p(endpoint); EXPECT(p.getMaintainOptions().size() == 3);
             EXPECT(p.getCurrentMaintainOption().getLevel() == 1); EXPECT(p.setCurrentMaintainOption(2));
             EXPECT(p.getCurrentMaintainOption().getLevel() == 2); EXPECT(!p.setCurrentMaintainOption(9));
             EXPECT(p.setCurrentMaintainStatus(EnumMaintainStatus::PAUSE));
             EXPECT(p.getCurrentMaintainStatus() == EnumMaintainStatus::PAUSE););
    // Times hang on a condition: the first updateTimeConfigs() fails because no condition 7 exists
    // yet, and the same id is accepted once the condition is stored. The level comes from the
    // call, so the local copy gets level 2 only after sending, to match what is returned.
    PAIR_ROW("maintenance conditions and times", IMaintainConditionConfigProxy c(endpoint); IMaintainTimeConfigProxy t(endpoint);
             ConditionConfigEntity condition; condition.setId(7); condition.setActionDesc("clean"); condition.setRunTime(1.5f);
             TimeConfigEntity time; time.setStartTime(60); time.setEndTime(120); EXPECT(!t.updateTimeConfigs(7, {time}));
             EXPECT(c.setLevelConditionList(2, {condition})); condition.setLevelId(2); EXPECT(c.getConditionList(2).size() == 1);
             EXPECT(same(c.getConditionList(2).at(0), condition)); EXPECT(c.getConditionList(1).empty());
             EXPECT(!c.setLevelConditionList(9, {condition})); EXPECT(t.updateTimeConfigs(7, {time, time}));
             EXPECT(t.getTimeConfigList(7).size() == 2); EXPECT(same(t.getTimeConfigList(7).at(1), time)););
}

// What a setter, update, insert or delete changes is what its getter returns.
void tst_SimBusCatalogue::setThenGet()
{
    QFETCH(Check, check);
    // Started for each row, so a row can count on the defaults whatever the other rows changed.
    Device device;
    QVERIFY(device.start());
    const QString failed = check(device.endpoint());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Also holds for requests the device refused: a value out of range must still be a well-formed
    // request.
    QCOMPARE(entriesAnswered(device.log(), QStringLiteral("malformed")).size(), 0);
}

// What the picture-in-picture dialog relies on: a new mode (id -1) takes the next free id above
// the five built-in ones and new window ids, a known id is replaced, built-in and unknown modes are
// not deleted, and an unknown mode cannot be made current.
void tst_SimBusCatalogue::pictureInPictureModes()
{
    Device device;
    QVERIFY(device.start());
    IPipServiceProxy pip(device.endpoint());
    const std::vector<PipModeEntity> builtIn = pip.allPipOptions();
    QCOMPARE(int(builtIn.size()), 5);
    // Mode n has n windows, which makes 15 in all and fixes the ids expected further down.
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        QCOMPARE(builtIn[i].getId(), int(i) + 1);
        QCOMPARE(int(builtIn[i].getWindowInfoList().size()), int(i) + 1);
        QVERIFY(!builtIn[i].getDeleteEnable());
    }

    PipModeEntity custom;
    custom.setId(-1);
    custom.setName("mine");
    custom.setDeleteEnable(true);
    custom.setWindowInfoList({window(-1, 0.0f), window(-1, 0.5f), window(1, 0.25f)}); // window 1 is mode 1's
    // The result is 1 for a new mode, not the id it was given, so the ids are read from the list
    // afterwards. The same record sent twice makes two modes, because -1 matches no existing one.
    QCOMPARE(pip.insertPipInfo(custom), 1);
    QCOMPARE(pip.insertPipInfo(custom), 1);
    std::vector<PipModeEntity> modes = pip.allPipOptions();
    QCOMPARE(int(modes.size()), 7);
    QCOMPARE(modes[5].getId(), 6);
    QCOMPARE(modes[6].getId(), 7);
    // Ids must be unique across all modes, not just within one, since the window service is given
    // no mode.
    std::set<int> windowIds;
    for (const PipModeEntity &mode : modes) {
        for (const WindowInfoEntity &w : mode.getWindowInfoList())
            QVERIFY2(windowIds.insert(w.getId()).second, "a window id is used twice");
    }
    // The first new mode takes windows 16, 17 and 18, the second 19, 20 and 21. The third window
    // asked for id 1, which is in use, and so got a new id as well.
    QCOMPARE(modes[5].getWindowInfoList().at(0).getId(), 16);
    QCOMPARE(modes[6].getWindowInfoList().at(2).getId(), 21);

    // The id is known now, so this replaces mode 6: the count stays at 7 and its three windows
    // become one. Window 16 already belongs to this mode and can keep its id.
    custom.setId(6);
    custom.setName("renamed");
    custom.setDeleteEnable(false);
    custom.setWindowInfoList({window(16, 0.5f)});
    QCOMPARE(pip.insertPipInfo(custom), 1);
    modes = pip.allPipOptions();
    QCOMPARE(int(modes.size()), 7);
    QCOMPARE(pip.getPipName(6), std::string("renamed"));
    QCOMPARE(int(pip.getPipWindowList(6).size()), 1);
    QVERIFY(pip.isPipDeleteEnable(6)); // replacing keeps whether the mode may go

    // Mode 1 is refused as built in, 42 as unknown.
    QVERIFY(!pip.deletePip(1));
    QVERIFY(!pip.deletePip(42));
    QVERIFY(!pip.setCurPip(42));
    // Made current first, so that deleting it also shows what happens to the selection: it falls
    // back to mode 1.
    QVERIFY(pip.setCurPip(6));
    QVERIFY(pip.deletePip(6));
    QCOMPARE(pip.getCurPip(), 1);
    QCOMPARE(int(pip.allPipOptions().size()), 6);
    // Asking for a mode that is gone gives a record with an empty name, not an error.
    QVERIFY(pip.getPipInfo(6).getName().empty());
}

// A description's bus part gives the values (a record described in part keeps the defaults of the
// rest); what the wall holds elsewhere, such as the size of the display area, comes from there.
void tst_SimBusCatalogue::describedBusPart()
{
    // Only some keys are given, and the back-up record has just its uuid, so that the defaults of
    // the rest can be checked beside the given values.
    const QJsonObject bus{{QStringLiteral("colortemps"), QJsonArray{QStringLiteral("A"), QStringLiteral("B")}},
                          {QStringLiteral("colortemp"), QStringLiteral("B")},
                          {QStringLiteral("displayFrequency"), 50},
                          {QStringLiteral("connection"), QJsonObject{{QStringLiteral("backUpInfo"), QJsonObject{{QStringLiteral("uuid"), QStringLiteral("u")}}}}},
                          {QStringLiteral("testMode"), QStringLiteral("EPTM_CYAN")}};
    const QJsonObject hdmi{{QStringLiteral("displayArea"), QJsonArray{1280, 720}}};
    Device device;
    QVERIFY(device.start(wall(bus, {{QStringLiteral("hdmi"), hdmi}})));
    IColortempServiceProxy colortemp(device.endpoint());
    QCOMPARE(colortemp.getColortempList(), (std::vector<std::string>{"A", "B"}));
    QCOMPARE(colortemp.getCurColortemp(), std::string("B"));
    // Put together from two places: 1280 by 720 from the hdmi part, the frequency of 50 from the
    // bus part.
    const Resolution area = IDisplayAreaServiceProxy(device.endpoint()).getArea();
    QCOMPARE(area.getWidth(), 1280);
    QCOMPARE(area.getHeight(), 720);
    QCOMPARE(area.getFrequency(), 50);
    const FullConnectionInfoEntity connection = IConnectionServiceProxy(device.endpoint()).getConnectionInfo();
    QCOMPARE(connection.getBackUpInfo().getUuid(), std::string("u"));
    // The flag was not in the description, so it reads as its default, false.
    QVERIFY(!connection.getBackUpInfo().getIsBackUpEnable());
    QCOMPARE(ITestModeServiceProxy(device.endpoint()).getCurrentTestMode(), EnumTestMode::EPTM_CYAN);
}

void tst_SimBusCatalogue::busPartsThatDoNotRead_data()
{
    QTest::addColumn<QJsonObject>("bus");
    QTest::addColumn<QString>("problem");
    QTest::newRow("text for a list") << QJsonObject{{QStringLiteral("colortemps"), QStringLiteral("WARM")}}
                                     << QStringLiteral("colortemps: expected a list");
    // The place is a path: list positions stand in brackets and nested keys follow a dot, so the
    // id of the first mode is `pipModes[0].id`.
    QTest::newRow("text for a number") << QJsonObject{{QStringLiteral("pipModes"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("one")}}}}}
                                       << QStringLiteral("pipModes[0].id: expected a whole number in range");
    QTest::newRow("unknown name") << QJsonObject{{QStringLiteral("testMode"), QStringLiteral("EPTM_PINK")}}
                                  << QStringLiteral("testMode: Invalid string for EnumTestMode");
    // The percent sign is outside the base64 alphabet.
    QTest::newRow("bytes that are not base64") << QJsonObject{{QStringLiteral("spiData"), QJsonObject{{QStringLiteral("data"), QStringLiteral("%%")}}}}
                                               << QStringLiteral("spiData.data: expected base64 bytes");
    // A key that is not known is a problem in itself, so a misspelt one does not pass unnoticed.
    // Its value is a proper list, which leaves the name as the sole cause.
    QTest::newRow("unknown key") << QJsonObject{{QStringLiteral("colourtemps"), QJsonArray()}}
                                 << QStringLiteral("colourtemps: not a key of a bus card");
}

// A bus part that does not read is reported with its place; the device answers the defaults there.
void tst_SimBusCatalogue::busPartsThatDoNotRead()
{
    QFETCH(QJsonObject, bus);
    QFETCH(QString, problem);
    QString error;
    // validate() both returns false and fills in the text, which must match the row exactly, place
    // included.
    QVERIFY(!SimBusState::validate(bus, &error));
    QCOMPARE(error, problem);
    Device device;
    // The device still starts with the faulty part; validation reports the problem but does not
    // keep it from running.
    QVERIFY(device.start(wall(bus)));
    // Both reads run for each row. Where the row spoils that very key they show the fall-back to
    // the default, and in the other rows that a fault elsewhere leaves them alone.
    QCOMPARE(IColortempServiceProxy(device.endpoint()).getColortempList(), (std::vector<std::string>{"NATURE", "WARM", "COOL", "USER"}));
    QCOMPARE(ITestModeServiceProxy(device.endpoint()).getCurrentTestMode(), EnumTestMode::EPTM_NORMAL);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The .moc include
// after it is needed because a Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_SimBusCatalogue)
#include "tst_simbuscatalogue.moc"
