/*
 * Fills the test tables for the proxies of the gamma, resolution, display area, ratio and scenario
 * services. As in the device rows, a call and its asyncConvertMsg_ counterpart share one expected
 * request, one reply and one expected result. Much of the table concerns binary buffers, whose
 * stated length is passed on independently of the bytes, and resolution records, which may arrive
 * partial, mistyped or damaged. Two helpers build the same run of bytes once as reply text and
 * once as expected hex, so the two sides can be compared.
 */
#include "PictureProxyRows.h"

#include <IDisplayAreaService.h>
#include <IGammaService.h>
#include <IRatioService.h>
#include <IResolutionService.h>
#include <IScenarioService.h>

DUMP_RECORD(ByteBufferEntity)
DUMP_RECORD(Resolution)

namespace {

// The three values reappear in kFullHdMap, so the two must be changed together. A new record is
// returned each time, which lets a row build it separately for each of its two forms.
Resolution fullHd()
{
    Resolution resolution;
    resolution.setWidth(1920);
    resolution.setHeight(1080);
    resolution.setFrequency(60);
    return resolution;
}

// Keys are in sorted order, not in the order of the setters above.
const char *const kFullHdMap = "{frequency:i32=60,height:i32=1080,width:i32=1920}";

// A Python bytes literal of the bytes 0, 1, ... count - 1, and their hex.
QString countingBytes(int count)
{
    // Each byte is written as two hex digits padded with 0, so 10 becomes \x0a. The count must not
    // exceed 256: 256 itself would give \x100, which Python reads as the byte 0x10 followed by the
    // character 0.
    QString literal = QStringLiteral("b'");
    for (int i = 0; i < count; ++i)
        literal += QStringLiteral("\\x%1").arg(i, 2, 16, QLatin1Char('0'));
    return literal + QLatin1Char('\'');
}

QString countingHex(int count)
{
    // Must yield the same bytes as countingBytes(): for a count of 3, that one gives
    // b'\x00\x01\x02' and this one 000102. toHex() writes lower case without separators, as the
    // expected dumps do.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(i));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// Row names such as "data before gamma" point out where the sorted request keys differ from the
// order of the C++ parameters.
void addDisplayRows()
{
    const QByteArray gamma = "::IGammaService::";
    const QByteArray resolution = "::IResolutionService::";
    const QByteArray area = "::IDisplayAreaService::";
    const QString noBuffer = QStringLiteral("{data=bytes:,length=0}");

    PROXY_ROW("getSupportGamma", IGammaServiceProxy, getSupportGamma(), asyncConvertMsg_getSupportGamma(out))
        << gamma + "getSupportGamma" << "{}" << "{'_return_': ['2.2', 'linear']}" << "[\"2.2\",\"linear\"]";
    PROXY_ROW("getCurrentGamma", IGammaServiceProxy, getCurrentGamma(), asyncConvertMsg_getCurrentGamma(out))
        << gamma + "getCurrentGamma" << "{}" << "{'_return_': '2.2'}" << "\"2.2\"";
    // An empty name is sent as an empty string; the key is not left out.
    PROXY_ROW("enableGamma: the empty name", IGammaServiceProxy, enableGamma(""), asyncConvertMsg_enableGamma(out, ""))
        << gamma + "enableGamma" << "{gamma:str=\"\"}" << kYes << "true";
    // The leading space and the capital letter must reach the request unchanged, so the name is
    // neither trimmed nor normalised.
    PROXY_ROW("enableGamma: the name as given", IGammaServiceProxy, enableGamma(" Gamma 2.4"),
              asyncConvertMsg_enableGamma(out, " Gamma 2.4"))
        << gamma + "enableGamma" << "{gamma:str=\" Gamma 2.4\"}" << kNo << "false";
    PROXY_ROW("setData: empty, data before gamma", IGammaServiceProxy, setData("", byteBuffer("", 0)),
              asyncConvertMsg_setData(out, "", byteBuffer("", 0)))
        << gamma + "setData" << "{data:{data:bin8=,length:i32=0},gamma:str=\"\"}" << kYes << "true";
    // The buffer holds two bytes but states a length of 7, and both go out as set. The length is
    // not recomputed from the data.
    PROXY_ROW("setData: the length as set", IGammaServiceProxy, setData("g", byteBuffer("\x01\x02", 7)),
              asyncConvertMsg_setData(out, "g", byteBuffer("\x01\x02", 7)))
        << gamma + "setData" << "{data:{data:bin8=0102,length:i32=7},gamma:str=\"g\"}" << kYes << "true";
    // The same holds for replies: three bytes arrive with a length of 99, and neither is adjusted
    // to the other.
    PROXY_ROW("getData", IGammaServiceProxy, getData("g"), asyncConvertMsg_getData(out, "g"))
        << gamma + "getData" << "{gamma:str=\"g\"}" << "{'_return_': {'data': b'\\x01\\x02\\x03', 'length': 99}}"
        << "{data=bytes:010203,length=99}";
    // A missing length reads as 0 even though a byte is present.
    PROXY_ROW("getData: no length", IGammaServiceProxy, getData("g"), asyncConvertMsg_getData(out, "g"))
        << gamma + "getData" << "{gamma:str=\"g\"}" << "{'_return_': {'data': b'\\xff'}}" << "{data=bytes:ff,length=0}";
    // The reply "refuse" stands for a call that fails, which ends in the same "no result" as a
    // reply that cannot be read.
    PROXY_ROW("getData: failed call", IGammaServiceProxy, getData("g"), asyncConvertMsg_getData(out, "g"))
        << gamma + "getData" << "{gamma:str=\"g\"}" << "refuse" << "no result";
    // A list of numbers is not accepted as bytes, and the valid length beside it does not save the
    // record.
    PROXY_ROW("getData: data not as bytes", IGammaServiceProxy, getData("g"), asyncConvertMsg_getData(out, "g"))
        << gamma + "getData" << "{gamma:str=\"g\"}" << "{'_return_': {'data': [1, 2], 'length': 2}}" << "no result";

    // The size is passed to QByteArray explicitly because the data starts with a zero byte.
    // Without it the text would end at once and the buffer would be empty.
    PROXY_ROW("setEDID: id before info", IResolutionServiceProxy, setEDID(byteBuffer(QByteArray("\x00\xff", 2), 2), 0),
              asyncConvertMsg_setEDID(out, byteBuffer(QByteArray("\x00\xff", 2), 2), 0))
        << resolution + "setEDID" << "{id:i32=0,info:{data:bin8=00ff,length:i32=2}}" << kYes << "true";
    // The 256 bytes cover every byte value once, including zero, quotes and those above 0x7f. The
    // stated length of 128 is kept although twice as many bytes arrive.
    PROXY_ROW("getEDID", IResolutionServiceProxy, getEDID(2), asyncConvertMsg_getEDID(out, 2))
        << resolution + "getEDID" << "{id:i32=2}"
        << QStringLiteral("{'_return_': {'data': %1, 'length': 128}}").arg(countingBytes(256))
        << QStringLiteral("{data=bytes:%1,length=128}").arg(countingHex(256));
    // A negative id is not stopped before sending; it goes out as i32=-1.
    PROXY_ROW("getEDID: negative id, empty reply", IResolutionServiceProxy, getEDID(-1),
              asyncConvertMsg_getEDID(out, -1))
        << resolution + "getEDID" << "{id:i32=-1}" << "" << "no result";
    // A float with a whole value is accepted for an integer field, so 2160.0 becomes 2160. The
    // unknown key 'other' is ignored.
    PROXY_ROW("getResolution", IResolutionServiceProxy, getResolution(), asyncConvertMsg_getResolution(out))
        << resolution + "getResolution" << "{}"
        << "{'_return_': {'width': 3840, 'height': f32(2160.0), 'frequency': 30, 'other': 'x'}}"
        << "{width=3840,height=2160,frequency=30}";
    // 1.5 has no integer value, so the whole record is refused, including the valid height. A
    // missing field would only read as 0.
    PROXY_ROW("getResolution: a field that is no integer", IResolutionServiceProxy, getResolution(),
              asyncConvertMsg_getResolution(out))
        << resolution + "getResolution" << "{}" << "{'_return_': {'width': 1.5, 'height': 1080}}"
        << "no result";
    // The request key is buffer, although the argument is a Resolution; setArea sends the same
    // record under resolution.
    PROXY_ROW("setResolution: under buffer", IResolutionServiceProxy, setResolution(fullHd()),
              asyncConvertMsg_setResolution(out, fullHd()))
        << resolution + "setResolution" << QStringLiteral("{buffer:%1}").arg(QLatin1String(kFullHdMap)) << kYes
        << "true";

    PROXY_ROW("setArea: isSave before resolution", IDisplayAreaServiceProxy, setArea(fullHd(), true),
              asyncConvertMsg_setArea(out, fullHd(), true))
        << area + "setArea" << QStringLiteral("{isSave:bool=true,resolution:%1}").arg(QLatin1String(kFullHdMap)) << kYes
        << "true";
    // A default Resolution is sent with all three fields as 0 and not left out.
    PROXY_ROW("setArea: not kept", IDisplayAreaServiceProxy, setArea(Resolution(), false),
              asyncConvertMsg_setArea(out, Resolution(), false))
        << area + "setArea" << "{isSave:bool=false,resolution:{frequency:i32=0,height:i32=0,width:i32=0}}" << kYes
        << "true";
    PROXY_ROW("getArea: no frequency", IDisplayAreaServiceProxy, getArea(), asyncConvertMsg_getArea(out))
        << area + "getArea" << "{}" << "{'_return_': {'width': 1920, 'height': 1080}}"
        << "{width=1920,height=1080,frequency=0}";
    // {"_return_": {"width": 5, "height": <0xc1>}}: the broken record is dropped whole; with the
    // record complete and a broken entry after it, the record stays.
    PROXY_ROW("getArea: a record broken inside", IDisplayAreaServiceProxy, getArea(), asyncConvertMsg_getArea(out))
        << area + "getArea" << "{}" << "hex:81a85f72657475726e5f82a5776964746805a6686569676874c1"
        << "no result";
    // The surviving record has only a width, so height and frequency read as 0.
    PROXY_ROW("getArea: a complete record before a broken entry", IDisplayAreaServiceProxy, getArea(),
              asyncConvertMsg_getArea(out))
        << area + "getArea" << "{}" << "hex:82a85f72657475726e5f81a5776964746805a178c1"
        << "{width=5,height=0,frequency=0}";
    PROXY_ROW("getArea: failed call", IDisplayAreaServiceProxy, getArea(), asyncConvertMsg_getArea(out))
        << area + "getArea" << "{}" << "refuse" << "no result";

    // An empty list is a result of its own, shown as [], and must not be confused with "no
    // result".
    PROXY_ROW("getRatioList: empty", IRatioServiceProxy, getRatioList(), asyncConvertMsg_getRatioList(out))
        << QByteArray("::IRatioService::getRatioList") << "{}" << "{'_return_': []}" << "[]";
    PROXY_ROW("setCurRatio", IRatioServiceProxy, setCurRatio("16:9"), asyncConvertMsg_setCurRatio(out, "16:9"))
        << QByteArray("::IRatioService::setCurRatio") << "{ratio:str=\"16:9\"}" << kYes << "true";
    // As with other texts, a number is not converted.
    PROXY_ROW("getCurRatio: a number", IRatioServiceProxy, getCurRatio(), asyncConvertMsg_getCurRatio(out))
        << QByteArray("::IRatioService::getCurRatio") << "{}" << "{'_return_': 4}" << "no result";
    PROXY_ROW("getScenarioList", IScenarioServiceProxy, getScenarioList(), asyncConvertMsg_getScenarioList(out))
        << QByteArray("::IScenarioService::getScenarioList") << "{}" << "{'_return_': ['Movie', 'Game']}"
        << "[\"Movie\",\"Game\"]";
    PROXY_ROW("setCurScenario: the empty name", IScenarioServiceProxy, setCurScenario(""),
              asyncConvertMsg_setCurScenario(out, ""))
        << QByteArray("::IScenarioService::setCurScenario") << "{scenario:str=\"\"}" << kYes << "true";
    PROXY_ROW("getCurScenario", IScenarioServiceProxy, getCurScenario(), asyncConvertMsg_getCurScenario(out))
        << QByteArray("::IScenarioService::getCurScenario") << "{}" << "{'_return_': 'Movie'}" << "\"Movie\"";
}

// Each list holds the operations that have rows in addDisplayRows(), under their plain names
// without the "::" parts. The two functions should be extended together.
void addDisplayAlive()
{
    ALIVE_ROW(IGammaServiceProxy, "IGammaService",
              {"getSupportGamma", "getCurrentGamma", "enableGamma", "setData", "getData"});
    ALIVE_ROW(IResolutionServiceProxy, "IResolutionService", {"setEDID", "getEDID", "getResolution", "setResolution"});
    ALIVE_ROW(IDisplayAreaServiceProxy, "IDisplayAreaService", {"setArea", "getArea"});
    ALIVE_ROW(IRatioServiceProxy, "IRatioService", {"getRatioList", "setCurRatio", "getCurRatio"});
    ALIVE_ROW(IScenarioServiceProxy, "IScenarioService", {"getScenarioList", "setCurScenario", "getCurScenario"});
}
