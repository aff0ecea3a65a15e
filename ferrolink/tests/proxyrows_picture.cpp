/*
 * Adds the test rows for six proxies that set and read backlight, contrast, saturation, colour
 * temperature, audio source and volume. Each row gives a direct call and its asyncConvertMsg_
 * counterpart, followed by wire method, request, reply and expected result. Besides the plain
 * cases, the backlight and colour rows settle how replies are read: which number types convert,
 * what survives a damaged map and when a list is dropped. kYes and kNo are the shared replies for
 * calls that should yield true and false.
 */
#include "PictureProxyRows.h"

#include <IAudioService.h>
#include <IBacklightService.h>
#include <IColortempService.h>
#include <IConstrastService.h>
#include <ISaturationService.h>
#include <IVolumeService.h>

void addPictureRows()
{
    const QByteArray backlight = "::IBacklightService::";
    const QByteArray colortemp = "::IColortempService::";

    // The whole number 50 still travels as f32, and its text keeps the decimal: 50.0.
    PROXY_ROW("setBacklight", IBacklightServiceProxy, setBacklight(50.0f), asyncConvertMsg_setBacklight(out, 50.0f))
        << backlight + "setBacklight" << "{backlight:f32=50.0}" << kYes << "true";
    // The integer 1 is not turned into true; the row expects no result instead.
    PROXY_ROW("setBacklight: only a bool answers a bool", IBacklightServiceProxy, setBacklight(0.0f),
              asyncConvertMsg_setBacklight(out, 0.0f))
        << backlight + "setBacklight" << "{backlight:f32=0.0}" << "{'_return_': 1}" << "no result";
    // The request text is compared as a whole, so the order of the keys matters as much as their
    // values.
    PROXY_ROW("setBacklightWithUi: keys in byte order", IBacklightServiceProxy, setBacklightWithUi(30.0f, true),
              asyncConvertMsg_setBacklightWithUi(out, 30.0f, true))
        << backlight + "setBacklightWithUi" << "{backlight:f32=30.0,showUi:bool=true}" << kYes << "true";
    // A float getter also takes an integer reply: 7 becomes 7f.
    PROXY_ROW("getBacklight: an integer", IBacklightServiceProxy, getBacklight(), asyncConvertMsg_getBacklight(out))
        << backlight + "getBacklight" << "{}" << "{'_return_': 7}" << "7f";
    // 0.5 is a power of two, so going from 64 to 32 bits loses nothing and the value is accepted.
    PROXY_ROW("getBacklight: float 64 a float holds", IBacklightServiceProxy, getBacklight(),
              asyncConvertMsg_getBacklight(out))
        << backlight + "getBacklight" << "{}" << "{'_return_': 0.5}" << "0.5f";
    // 0.1 has no exact binary form, and its nearest 32-bit value differs from its nearest 64-bit
    // one. The reply is rejected rather than rounded, so a service that answers with such a double
    // gives the caller nothing.
    PROXY_ROW("getBacklight: float 64 a float cannot hold", IBacklightServiceProxy, getBacklight(),
              asyncConvertMsg_getBacklight(out))
        << backlight + "getBacklight" << "{}" << "{'_return_': 0.1}" << "no result";
    // {"_return_": float 32 1.5} followed by {"_return_": float 32 2.0}.
    PROXY_ROW("getBacklight: only the first value counts", IBacklightServiceProxy, getBacklight(),
              asyncConvertMsg_getBacklight(out))
        << backlight + "getBacklight" << "{}" << "hex:81a85f72657475726e5fca3fc0000081a85f72657475726e5fca40000000"
        << "1.5f";
    // {"_return_": 1.5, "_return_": 2.0}: the later entry wins.
    PROXY_ROW("getBacklight: a repeated key", IBacklightServiceProxy, getBacklight(), asyncConvertMsg_getBacklight(out))
        << backlight + "getBacklight" << "{}" << "hex:82a85f72657475726e5fca3fc00000a85f72657475726e5fca40000000"
        << "2f";
    // The plain case, against which the damaged replies below can be read.
    PROXY_ROW("isFullRange", IBacklightServiceProxy, isFullRange(), asyncConvertMsg_isFullRange(out))
        << backlight + "isFullRange" << "{}" << kYes << "true";
    // An empty reply must not look like false, so the expected text is "no result".
    PROXY_ROW("isFullRange: empty reply", IBacklightServiceProxy, isFullRange(), asyncConvertMsg_isFullRange(out))
        << backlight + "isFullRange" << "{}" << "" << "no result";
    // A map that breaks off keeps its complete entries before the break.
    const QString ret = QStringLiteral("a85f72657475726e5f");
    // In each of these replies ret followed by c3 forms a complete _return_ entry, and the trouble
    // starts only after it. The value has therefore been read by the time decoding stops, and the
    // call yields true.
    const QList<QPair<QByteArray, QString>> fullRange{
        {"a broken entry after _return_", "82" + ret + "c3a178c1"},
        {"cut off after _return_", "82" + ret + "c3a178a541"},
        {"fewer entries than announced", "83" + ret + "c3"},
        {"an extension value after _return_", "82" + ret + "c3a178d40102"},
        {"map 16 with _return_ then cut off", "de0002" + ret + "c3a178"},
    };
    // The name from the list becomes part of the row title, so a failing row tells which kind of
    // damage it was.
    for (const auto &[name, reply] : fullRange) {
        PROXY_ROW("isFullRange, kept: " + name, IBacklightServiceProxy, isFullRange(), asyncConvertMsg_isFullRange(out))
            << backlight + "isFullRange" << "{}" << "hex:" + reply << "true";
    }
    // Here the trouble comes before the _return_ entry is complete. The first three replies do
    // contain ret and c3 further on, but decoding has ended by then and must not skip ahead to
    // them. The last two never hold a whole entry.
    const QList<QPair<QByteArray, QString>> fullRangeLost{
        {"broken before _return_", "82a178c1" + ret + "c3"},
        {"extension type before _return_", "82a178d40102" + ret + "c3"},
        {"a key that is no text ends the map", "8201c3" + ret + "c3"},
        {"_return_ itself cut off", "81" + ret},
        {"map 16 header cut off", "de00"},
    };
    // Getter and request are the same as in the loop above, so the place of the break alone
    // separates true from "no result".
    for (const auto &[name, reply] : fullRangeLost) {
        PROXY_ROW("isFullRange, lost: " + name, IBacklightServiceProxy, isFullRange(), asyncConvertMsg_isFullRange(out))
            << backlight + "isFullRange" << "{}" << "hex:" + reply << "no result";
    }
    // Lists are stricter than maps: the key is whole here, but the list under it breaks off, and
    // the elements before the break are not handed out.
    PROXY_ROW("getColortempList: a list cut off is dropped whole", IColortempServiceProxy, getColortempList(),
              asyncConvertMsg_getColortempList(out))
        << colortemp + "getColortempList" << "{}" << "hex:81" + ret + "92a161" << "no result";
    // The result is the service's answer, not the value that was set: false is sent and true comes
    // back.
    PROXY_ROW("setFullRange", IBacklightServiceProxy, setFullRange(false), asyncConvertMsg_setFullRange(out, false))
        << backlight + "setFullRange" << "{fullRange:bool=false}" << kYes << "true";

    // The wire key is "ratio", which cannot be derived from the method's name, so a change of key
    // in the proxy shows up here.
    PROXY_ROW("setConstrast: the level under ratio", IConstrastServiceProxy, setConstrast(0.5f),
              asyncConvertMsg_setConstrast(out, 0.5f))
        << QByteArray("::IConstrastService::setConstrast") << "{ratio:f32=0.5}" << kYes << "true";
    PROXY_ROW("getConstrast", IConstrastServiceProxy, getConstrast(), asyncConvertMsg_getConstrast(out))
        << QByteArray("::IConstrastService::getConstrast") << "{}" << "{'_return_': f32(0.25)}" << "0.25f";
    // "refuse" is no reply text but makes the call itself fail. The caller sees the same "no
    // result" as for a reply that cannot be used.
    PROXY_ROW("getConstrast: failed call", IConstrastServiceProxy, getConstrast(), asyncConvertMsg_getConstrast(out))
        << QByteArray("::IConstrastService::getConstrast") << "{}" << "refuse" << "no result";
    // A False reply is a proper result and must come out as false.
    PROXY_ROW("setSaturation", ISaturationServiceProxy, setSaturation(0.75f), asyncConvertMsg_setSaturation(out, 0.75f))
        << QByteArray("::ISaturationService::setSaturation") << "{saturation:f32=0.75}" << kNo << "false";
    // Text is not parsed as a number, even when it reads like one.
    PROXY_ROW("getSaturation: a text", ISaturationServiceProxy, getSaturation(), asyncConvertMsg_getSaturation(out))
        << QByteArray("::ISaturationService::getSaturation") << "{}" << "{'_return_': '0.5'}" << "no result";

    PROXY_ROW("getColortempList", IColortempServiceProxy, getColortempList(), asyncConvertMsg_getColortempList(out))
        << colortemp + "getColortempList" << "{}" << "{'_return_': ['NATURE', 'WARM']}" << "[\"NATURE\",\"WARM\"]";
    // One wrong element spoils the whole list: the result is not a shortened ["a","b"].
    PROXY_ROW("getColortempList: an element that is no text", IColortempServiceProxy, getColortempList(),
              asyncConvertMsg_getColortempList(out))
        << colortemp + "getColortempList" << "{}" << "{'_return_': ['a', 5, 'b']}" << "no result";
    // A lone text is not wrapped into a list of one.
    PROXY_ROW("getColortempList: a text is no list", IColortempServiceProxy, getColortempList(),
              asyncConvertMsg_getColortempList(out))
        << colortemp + "getColortempList" << "{}" << "{'_return_': 'WARM'}" << "no result";
    PROXY_ROW("setCurColortemp", IColortempServiceProxy, setCurColortemp("WARM"),
              asyncConvertMsg_setCurColortemp(out, "WARM"))
        << colortemp + "setCurColortemp" << "{colortemp:str=\"WARM\"}" << kYes << "true";
    PROXY_ROW("getCurColortemp", IColortempServiceProxy, getCurColortemp(), asyncConvertMsg_getCurColortemp(out))
        << colortemp + "getCurColortemp" << "{}" << "{'_return_': 'COOL'}" << "\"COOL\"";
    // The conversion is not made in the other direction either: the number 3 does not become the
    // text "3".
    PROXY_ROW("getCurColortemp: a number", IColortempServiceProxy, getCurColortemp(),
              asyncConvertMsg_getCurColortemp(out))
        << colortemp + "getCurColortemp" << "{}" << "{'_return_': 3}" << "no result";
    // The enumerator goes out as its name and not as its number, so the names are part of the wire
    // format.
    PROXY_ROW("setRgbGain: the channel as its text", IColortempServiceProxy, setRgbGain(EnumRgbType::type_G, 1.5f),
              asyncConvertMsg_setRgbGain(out, EnumRgbType::type_G, 1.5f))
        << colortemp + "setRgbGain" << "{type:str=\"type_G\",value:f32=1.5}" << kYes << "true";
    // A channel without a name does not stop the call. It is sent with an empty type, and the
    // result again follows the reply.
    PROXY_ROW("setRgbGain: a channel outside the table", IColortempServiceProxy, setRgbGain(EnumRgbType(3), 2.0f),
              asyncConvertMsg_setRgbGain(out, EnumRgbType(3), 2.0f))
        << colortemp + "setRgbGain" << "{type:str=\"\",value:f32=2.0}" << kYes << "true";
    // 1.25 is a 64-bit reply that fits a float exactly, so it passes by the same rule as 0.5 for
    // the backlight.
    PROXY_ROW("getRgbGain", IColortempServiceProxy, getRgbGain(EnumRgbType::type_B),
              asyncConvertMsg_getRgbGain(out, EnumRgbType::type_B))
        << colortemp + "getRgbGain" << "{type:str=\"type_B\"}" << "{'_return_': 1.25}" << "1.25f";
    // The key is there but holds no value; that gives no result, not a gain of 0.
    PROXY_ROW("getRgbGain: red", IColortempServiceProxy, getRgbGain(EnumRgbType::type_R),
              asyncConvertMsg_getRgbGain(out, EnumRgbType::type_R))
        << colortemp + "getRgbGain" << "{type:str=\"type_R\"}" << "{'_return_': None}" << "no result";

    // The value 3 would fit a smaller integer type, but the request has to name the 32-bit one.
    PROXY_ROW("setSource: int 32 whatever the value", IAudioServiceProxy, setSource(3),
              asyncConvertMsg_setSource(out, 3))
        << QByteArray("::IAudioService::setSource") << "{channelId:i32=3}" << kYes << "true";
    // The sign survives, and a negative channel is passed on without a check on the proxy's side.
    PROXY_ROW("setSource: negative", IAudioServiceProxy, setSource(-1), asyncConvertMsg_setSource(out, -1))
        << QByteArray("::IAudioService::setSource") << "{channelId:i32=-1}" << kYes << "true";
    PROXY_ROW("getSource", IAudioServiceProxy, getSource(), asyncConvertMsg_getSource(out))
        << QByteArray("::IAudioService::getSource") << "{}" << "{'_return_': 5}" << "5";
    // An integer getter accepts a float when it is whole, so 5.0 gives 5.
    PROXY_ROW("getSource: whole float 32", IAudioServiceProxy, getSource(), asyncConvertMsg_getSource(out))
        << QByteArray("::IAudioService::getSource") << "{}" << "{'_return_': f32(5.0)}" << "5";
    // As with the float getters, digits in a text do not count as a number.
    PROXY_ROW("getSource: a text", IAudioServiceProxy, getSource(), asyncConvertMsg_getSource(out))
        << QByteArray("::IAudioService::getSource") << "{}" << "{'_return_': '5'}" << "no result";
    PROXY_ROW("updateVolume", IVolumeServiceProxy, updateVolume(20.0f), asyncConvertMsg_updateVolume(out, 20.0f))
        << QByteArray("::IVolumeService::updateVolume") << "{volume:f32=20.0}" << kYes << "true";
    // The integer 30 is widened to a float, hence 30f in the expected text.
    PROXY_ROW("getCurrentVolume", IVolumeServiceProxy, getCurrentVolume(), asyncConvertMsg_getCurrentVolume(out))
        << QByteArray("::IVolumeService::getCurrentVolume") << "{}" << "{'_return_': 30}" << "30f";
    // The value has to sit under _return_ in a map. A bare list is not searched for it, although
    // 30 alone would be a valid volume.
    PROXY_ROW("getCurrentVolume: reply is no map", IVolumeServiceProxy, getCurrentVolume(),
              asyncConvertMsg_getCurrentVolume(out))
        << QByteArray("::IVolumeService::getCurrentVolume") << "{}" << "[30]" << "no result";
}

// Each list holds the methods that the rows above call on that service, so keep the two in step.
void addPictureAlive()
{
    ALIVE_ROW(IBacklightServiceProxy, "IBacklightService",
              {"setBacklight", "setBacklightWithUi", "getBacklight", "isFullRange", "setFullRange"});
    ALIVE_ROW(IConstrastServiceProxy, "IConstrastService", {"setConstrast", "getConstrast"});
    ALIVE_ROW(ISaturationServiceProxy, "ISaturationService", {"setSaturation", "getSaturation"});
    ALIVE_ROW(IColortempServiceProxy, "IColortempService",
              {"getColortempList", "setCurColortemp", "getCurColortemp", "setRgbGain", "getRgbGain"});
    ALIVE_ROW(IAudioServiceProxy, "IAudioService", {"setSource", "getSource"});
    ALIVE_ROW(IVolumeServiceProxy, "IVolumeService", {"updateVolume", "getCurrentVolume"});
}
