/*
 * Fills the test tables for the proxies of the network, system, power and module services with the
 * exact requests they send and the way they read replies. A row holds one operation in two forms,
 * a call on the proxy and its asyncConvertMsg_ counterpart, followed by the operation's full name,
 * its arguments as typed text, a reply, and the expected result as text. Small builder functions
 * supply the records that go out, and shared text constants supply the long nested parts. The
 * replies include missing fields, wrong types and unknown enum names, so the rows also fix where a
 * default value ends and "no result" begins.
 */
#include "ProxyTables.h"

#include <IModuleInfo.h>
#include <INetService.h>
#include <IPowerService.h>
#include <ISystemService.h>

DUMP_RECORD(HotspotInfoEntity)
DUMP_RECORD(IpInfoEntity)
DUMP_RECORD(ProxyInfoEntity)
DUMP_RECORD(WifiInfoEntity)
DUMP_RECORD(KeyMap)
DUMP_RECORD(DeviceInfoEntity)

namespace {

// Leaves bssid and isHide unset on purpose of the row that sends it: setHotspotInfo expects them
// in the request as "" and false. Changing a value here means changing that row's text too.
HotspotInfoEntity hotspot()
{
    HotspotInfoEntity info;
    info.setSsid("wall");
    info.setPasswd("secret");
    info.setEnable(true);
    info.setBrand(EnumWirelessBrand::BRAND_5G);
    info.setSecurityType(2);
    return info;
}

// The dns fields and isDhcp stay at their defaults. The iface inside the record equals the
// separate iface argument of setEthInfo, and both appear in the expected request.
IpInfoEntity ipInfo()
{
    IpInfoEntity info;
    info.setIpAddress("10.0.0.2");
    info.setMaskPrefix(24);
    info.setIface("eth0");
    return info;
}

// Only ssid is set, so the connectWifi row shows what the remaining fields, including the nested
// records, look like when untouched.
WifiInfoEntity wifi()
{
    WifiInfoEntity info;
    info.setSsid("net");
    return info;
}

// Gives the expected text of a hotspot record. The bssid and enable parts are fixed because the
// replies that use this helper carry neither field. For example, ("wall", "", 1, 2, true) ends in
// brand=enum:1,securityType=2,isHide=true.
QString hotspotDump(const char *ssid, const char *passwd, int brand, int security, bool hidden)
{
    // The two texts go in through one arg() call, so a "%2" inside ssid would not be replaced by
    // passwd. Each later arg() fills the lowest marker still left, so the calls must stay in the
    // order brand, security, hidden.
    return QStringLiteral("{ssid=\"%1\",bssid=\"\",passwd=\"%2\",enable=false,brand=enum:%3,securityType=%4,isHide=%5}")
        .arg(QLatin1String(ssid), QLatin1String(passwd))
        .arg(brand)
        .arg(security)
        .arg(hidden ? QLatin1String("true") : QLatin1String("false"));
}

// An untouched IP record as it appears in a request: keys in sorted order, each value tagged with
// its type. It differs from kEmptyIpDump, which has the fields in the record's own order and no
// type tags.
const char *const kEmptyIpMap
    = "{dns1:str=\"\",dns2:str=\"\",iface:str=\"\",ipAddress:str=\"\",isDhcp:bool=false,maskPrefix:i32=0}";
const char *const kEmptyIpDump = "{ipAddress=\"\",maskPrefix=0,isDhcp=false,dns1=\"\",dns2=\"\",iface=\"\"}";

} // namespace

// The values streamed after a row must keep their order: operation name, arguments, reply,
// expected result. A request is compared with its keys sorted, whatever the order of the C++
// parameters or setters.
void addDeviceRows()
{
    // The part before the first "::" is empty here; two of the module rows further down have
    // ANDROID in that place.
    const QByteArray net = "::INetService::";
    const QString yes = QStringLiteral("{'_return_': True}");

    // The reply has no passwd, bssid or enable, and these come back as "" and false. BRAND_5G
    // travels as its name and is shown in the result as enum:1.
    PROXY_ROW("getHotspotInfo 5 GHz", INetServiceProxy, getHotspotInfo(EnumWirelessBrand::BRAND_5G),
              asyncConvertMsg_getHotspotInfo(out, EnumWirelessBrand::BRAND_5G))
        << net + "getHotspotInfo"
        << "{wirelessBrand:str=\"BRAND_5G\"}"
        << "{'_return_': {'ssid': 'wall', 'brand': 'BRAND_5G', 'securityType': 2, 'isHide': True}}"
        << hotspotDump("wall", "", 1, 2, true);
    PROXY_ROW("getHotspotInfo 2.4 GHz", INetServiceProxy, getHotspotInfo(EnumWirelessBrand::BRAND_2_4_G),
              asyncConvertMsg_getHotspotInfo(out, EnumWirelessBrand::BRAND_2_4_G))
        << net + "getHotspotInfo"
        << "{wirelessBrand:str=\"BRAND_2_4_G\"}"
        << "{'_return_': {'brand': 'BRAND_2_4_G'}}" << hotspotDump("", "", 0, 0, false);
    // A value outside the enum is sent as an empty string, and the call still goes out. In the
    // reply, 'brand_5g' does not match BRAND_5G because case counts, and the whole record is lost,
    // not just its brand.
    PROXY_ROW("getHotspotInfo, no such band", INetServiceProxy, getHotspotInfo(EnumWirelessBrand(2)),
              asyncConvertMsg_getHotspotInfo(out, EnumWirelessBrand(2)))
        << net + "getHotspotInfo"
        << "{wirelessBrand:str=\"\"}"
        << "{'_return_': {'brand': 'brand_5g'}}"
        << "no result";
    // A missing brand is no error, unlike an unknown one. It reads as 0, the 2.4 GHz value, even
    // though the call asked for 5 GHz.
    PROXY_ROW("getHotspotInfo without brand", INetServiceProxy, getHotspotInfo(EnumWirelessBrand::BRAND_5G),
              asyncConvertMsg_getHotspotInfo(out, EnumWirelessBrand::BRAND_5G))
        << net + "getHotspotInfo"
        << "{wirelessBrand:str=\"BRAND_5G\"}"
        << "{'_return_': {'ssid': 'wall', 'passwd': 'pw', 'securityType': 3}}"
        << hotspotDump("wall", "pw", 0, 0, false);
    PROXY_ROW("setHotspotInfo", INetServiceProxy, setHotspotInfo(hotspot()),
              asyncConvertMsg_setHotspotInfo(out, hotspot()))
        << net + "setHotspotInfo"
        << "{info:{brand:str=\"BRAND_5G\",bssid:str=\"\",enable:bool=true,isHide:bool=false,passwd:str=\"secret\","
           "securityType:i32=2,ssid:str=\"wall\"}}"
        << yes << "true";
    PROXY_ROW("getAllIface", INetServiceProxy, getAllIface(), asyncConvertMsg_getAllIface(out))
        << net + "getAllIface"
        << "{}"
        << "{'_return_': ['eth0', 'wlan0']}"
        << "[\"eth0\",\"wlan0\"]";
    // A single text is not turned into a list of one element.
    PROXY_ROW("getAllIface, a text", INetServiceProxy, getAllIface(), asyncConvertMsg_getAllIface(out))
        << net + "getAllIface"
        << "{}"
        << "{'_return_': 'eth0'}"
        << "no result";
    PROXY_ROW("getEthInfo", INetServiceProxy, getEthInfo("eth0"), asyncConvertMsg_getEthInfo(out, "eth0"))
        << net + "getEthInfo"
        << "{iface:str=\"eth0\"}"
        << "{'_return_': {'ipAddress': '10.0.0.2', 'maskPrefix': 24, 'isDhcp': True, 'iface': 'eth0'}}"
        << "{ipAddress=\"10.0.0.2\",maskPrefix=24,isDhcp=true,dns1=\"\",dns2=\"\",iface=\"eth0\"}";
    PROXY_ROW("setEthInfo: IpInfo before iface", INetServiceProxy, setEthInfo("eth0", ipInfo()),
              asyncConvertMsg_setEthInfo(out, "eth0", ipInfo()))
        << net + "setEthInfo"
        << "{IpInfo:{dns1:str=\"\",dns2:str=\"\",iface:str=\"eth0\",ipAddress:str=\"10.0.0.2\",isDhcp:bool=false,"
           "maskPrefix:i32=24},iface:str=\"eth0\"}"
        << yes << "true";
    // One arg() call replaces both %1 markers, since the same empty IP record sits directly in
    // wifiInfo and again in proxyInfo. The reply False is a proper result, shown as "false" and
    // distinct from "no result".
    PROXY_ROW("connectWifi", INetServiceProxy, connectWifi(wifi()), asyncConvertMsg_connectWifi(out, wifi()))
        << net + "connectWifi"
        << QStringLiteral(
               "{wifiInfo:{bssid:str=\"\",ipInfo:%1,isDhcp:bool=false,passwd:str=\"\",proxyInfo:{host:str=\"\","
               "ipInfo:%1,isDhcp:bool=false,objects:[],port:i32=0},securityType:str=\"\",ssid:str=\"net\","
               "useRandomMac:bool=false}}")
               .arg(QLatin1String(kEmptyIpMap))
        << "{'_return_': False}"
        << "false";
    // The nested proxyInfo is filled from the two keys given, while its port, isDhcp and ipInfo
    // keep their defaults. An ipInfo missing from the reply still shows up as a full empty record.
    PROXY_ROW("getConnectWifi", INetServiceProxy, getConnectWifi(), asyncConvertMsg_getConnectWifi(out))
        << net + "getConnectWifi"
        << "{}"
        << "{'_return_': {'ssid': 'net', 'proxyInfo': {'host': 'proxy', 'objects': ['a', 'b']}}}"
        << QStringLiteral("{ssid=\"net\",bssid=\"\",useRandomMac=false,passwd=\"\",securityType=\"\",isDhcp=false,"
                          "ipInfo=%1,proxyInfo={host=\"proxy\",port=0,objects=[\"a\",\"b\"],isDhcp=false,ipInfo=%1}}")
               .arg(QLatin1String(kEmptyIpDump));
    PROXY_ROW("getDeviceMac", INetServiceProxy, getDeviceMac("eth0"), asyncConvertMsg_getDeviceMac(out, "eth0"))
        << net + "getDeviceMac"
        << "{iface:str=\"eth0\"}"
        << "{'_return_': '00:11:22:33:44:55'}"
        << "\"00:11:22:33:44:55\"";
    // The number is not converted to the text "17".
    PROXY_ROW("getDeviceMac, a number", INetServiceProxy, getDeviceMac("eth0"),
              asyncConvertMsg_getDeviceMac(out, "eth0"))
        << net + "getDeviceMac"
        << "{iface:str=\"eth0\"}"
        << "{'_return_': 17}"
        << "no result";

    const QByteArray system = "::ISystemService::";
    // The entry without a value stays in the list with an empty one, and the order of the reply is
    // kept.
    PROXY_ROW("getVersionInfo", ISystemServiceProxy, getVersionInfo(), asyncConvertMsg_getVersionInfo(out))
        << system + "getVersionInfo"
        << "{}"
        << "{'_return_': [{'key': 'app', 'value': '1.0'}, {'key': 'fpga'}, {'key': 'mcu', 'value': '3'}]}"
        << "[{key=\"app\",value=\"1.0\"},{key=\"fpga\",value=\"\"},{key=\"mcu\",value=\"3\"}]";
    // As with getAllIface, a lone element in place of the list gives no result.
    PROXY_ROW("getVersionInfo, a map", ISystemServiceProxy, getVersionInfo(), asyncConvertMsg_getVersionInfo(out))
        << system + "getVersionInfo"
        << "{}"
        << "{'_return_': {'key': 'app'}}"
        << "no result";
    PROXY_ROW("getDeviceInfo", ISystemServiceProxy, getDeviceInfo(), asyncConvertMsg_getDeviceInfo(out))
        << system + "getDeviceInfo"
        << "{}"
        << "{'_return_': {'deviceId': 'A7'}}"
        << "{deviceName=\"\",deviceId=\"A7\"}";
    PROXY_ROW("updateDeviceName", ISystemServiceProxy, updateDeviceName("hall"),
              asyncConvertMsg_updateDeviceName(out, "hall"))
        << system + "updateDeviceName"
        << "{deviceName:str=\"hall\"}" << yes << "true";
    // An empty reply differs from a reply of False: even an operation that returns a bool then has
    // no result.
    PROXY_ROW("updateDeviceId", ISystemServiceProxy, updateDeviceId("A8"), asyncConvertMsg_updateDeviceId(out, "A8"))
        << system + "updateDeviceId"
        << "{deviceId:str=\"A8\"}"
        << ""
        << "no result";
    // The time needs 64 bits and may be negative. The LL suffix belongs to the expected text,
    // whereas the request in the next row shows the type as i64.
    PROXY_ROW("getRtcTime", ISystemServiceProxy, getRtcTime(), asyncConvertMsg_getRtcTime(out))
        << system + "getRtcTime"
        << "{}"
        << "{'_return_': -1700000000000}"
        << "-1700000000000LL";
    PROXY_ROW("updateRtcTime", ISystemServiceProxy, updateRtcTime(-1700000000000LL),
              asyncConvertMsg_updateRtcTime(out, -1700000000000LL))
        << system + "updateRtcTime"
        << "{time:i64=-1700000000000}" << yes << "true";

    const QByteArray power = "::IPowerService::";
    PROXY_ROW("shutdown", IPowerServiceProxy, shutdown(), asyncConvertMsg_shutdown(out)) << power + "shutdown"
                                                                                         << "{}" << yes << "true";
    PROXY_ROW("reboot, empty reason", IPowerServiceProxy, reboot(""), asyncConvertMsg_reboot(out, ""))
        << power + "reboot"
        << "{reason:str=\"\"}" << yes << "true";
    // One call is run against a list of replies. The extra parentheses around the list keep its
    // commas from splitting the macro argument, which braces alone would not do. Only an exact
    // name is accepted: 'WAKEUP' gives enum:1, but the number 1, lower case, a trailing space and
    // an empty reply all give the error text, where a bad hotspot brand gives "no result".
    PROXY_REPLY_ROWS("getStatus", IPowerServiceProxy, getStatus(), asyncConvertMsg_getStatus(out), power + "getStatus",
                     "{}",
                     ({{"{'_return_': 'SLEEP'}", "enum:0"},
                       {"{'_return_': 'WAKEUP'}", "enum:1"},
                       {"{'_return_': 'UPGRADING'}", "enum:2"},
                       {"{'_return_': 'wakeup'}", "Invalid string for EnumDeviceStatus"},
                       {"{'_return_': 'WAKEUP '}", "Invalid string for EnumDeviceStatus"},
                       {"{'_return_': ''}", "Invalid string for EnumDeviceStatus"},
                       {"{'_return_': 1}", "Invalid string for EnumDeviceStatus"},
                       {"", "Invalid string for EnumDeviceStatus"}}));
    PROXY_ROW("switchStatus", IPowerServiceProxy, switchStatus(EnumDeviceStatus::SLEEP),
              asyncConvertMsg_switchStatus(out, EnumDeviceStatus::SLEEP))
        << power + "switchStatus"
        << "{status:str=\"SLEEP\"}" << yes << "true";
    // As with the unknown band, an unknown state is sent as an empty string, and the answer to the
    // call is still returned.
    PROXY_ROW("switchStatus, no such state", IPowerServiceProxy, switchStatus(EnumDeviceStatus(7)),
              asyncConvertMsg_switchStatus(out, EnumDeviceStatus(7)))
        << power + "switchStatus"
        << "{status:str=\"\"}" << yes << "true";

    // This operation and getDisplayName go out under the ANDROID prefix, while getVersionCode and
    // getOtaKey have an empty one. The difference is part of what is tested, so the names are
    // written out in full.
    PROXY_ROW("getVersionName", IModuleInfoProxy, getVersionName(), asyncConvertMsg_getVersionName(out))
        << QByteArray("ANDROID::IModuleInfo::getVersionName") << "{}"
        << "{'_return_': '4.1.0'}"
        << "\"4.1.0\"";
    PROXY_ROW("getVersionName, a number", IModuleInfoProxy, getVersionName(), asyncConvertMsg_getVersionName(out))
        << QByteArray("ANDROID::IModuleInfo::getVersionName") << "{}"
        << "{'_return_': 41}"
        << "no result";
    PROXY_ROW("getVersionCode", IModuleInfoProxy, getVersionCode(), asyncConvertMsg_getVersionCode(out))
        << QByteArray("::IModuleInfo::getVersionCode") << "{}"
        << "{'_return_': 41}"
        << "41";
    // Conversion fails in this direction too: the text '41' is not read as the number 41.
    PROXY_ROW("getVersionCode, a text", IModuleInfoProxy, getVersionCode(), asyncConvertMsg_getVersionCode(out))
        << QByteArray("::IModuleInfo::getVersionCode") << "{}"
        << "{'_return_': '41'}"
        << "no result";
    // The reply is a valid map, but without the _return_ key there is nothing to read, and the
    // code does not fall back to 0.
    PROXY_ROW("getVersionCode, no result", IModuleInfoProxy, getVersionCode(), asyncConvertMsg_getVersionCode(out))
        << QByteArray("::IModuleInfo::getVersionCode") << "{}"
        << "{}"
        << "no result";
    PROXY_ROW("getOtaKey", IModuleInfoProxy, getOtaKey(), asyncConvertMsg_getOtaKey(out))
        << QByteArray("::IModuleInfo::getOtaKey") << "{}"
        << "{'_return_': 'k1'}"
        << "\"k1\"";
    PROXY_ROW("getDisplayName", IModuleInfoProxy, getDisplayName(), asyncConvertMsg_getDisplayName(out))
        << QByteArray("ANDROID::IModuleInfo::getDisplayName") << "{}"
        << "{'_return_': 'Lobby'}"
        << "\"Lobby\"";
}

// Lists, for each proxy, the operations that have rows in addDeviceRows(). An operation added
// there belongs in these lists as well.
void addDeviceAlive()
{
    // Service and operation names are plain here, without the "::" parts used in the rows above.
    ALIVE_ROW(INetServiceProxy, "INetService",
              {"getHotspotInfo", "setHotspotInfo", "getAllIface", "getEthInfo", "setEthInfo", "connectWifi",
               "getConnectWifi", "getDeviceMac"});
    ALIVE_ROW(ISystemServiceProxy, "ISystemService",
              {"getVersionInfo", "getDeviceInfo", "updateDeviceName", "updateDeviceId", "getRtcTime", "updateRtcTime"});
    ALIVE_ROW(IPowerServiceProxy, "IPowerService", {"shutdown", "reboot", "getStatus", "switchStatus"});
    // The module's checks ask about the plain names, also for the two operations sent elsewhere.
    ALIVE_ROW(IModuleInfoProxy, "IModuleInfo", {"getVersionName", "getVersionCode", "getOtaKey", "getDisplayName"});
}
