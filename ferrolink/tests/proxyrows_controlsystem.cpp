/*
 * Supplies the test table with calls of three proxies: IControlSystemBusiness, IConnectionService
 * and IEndPointService. A row gives the call, its message converter, the full method name, the
 * expected parameters in alphabetical order, the reply and the printed result. The small helpers
 * build the long printed records, filling in defaults for the members a reply leaves out. Many
 * rows exist for the edges: enum values without a name, replies that are empty, of the wrong type
 * or refused, and very short replies that still carry a record.
 */
#include "ProxyTables.h"

#include <IConnectionService.h>
#include <IControlSystemBusiness.h>
#include <IEndPointService.h>

// The expected results below are written in the printed form of these records. Records nested in
// others, such as the buffer inside an end point, are printed as part of the outer one.
DUMP_RECORD(ByteBufferEntity)
DUMP_RECORD(LanErrorEntity)
DUMP_RECORD(EndPointEntity)
DUMP_RECORD(KeyMap)
DUMP_RECORD(BackUpInfoEntity)
DUMP_RECORD(CardPositionInfoEntity)
DUMP_RECORD(ConnectionInfoEntity)
DUMP_RECORD(FullConnectionInfoEntity)
DUMP_RECORD(PacketCalculateEntity)
DUMP_RECORD(EndPointInfoEntity)
DUMP_RECORD(PortInfoEntity)

namespace {

// Printed form of an end point whose reply set at most these three members; the other texts are
// empty and the raw buffer has length 0. The version is filled in last, so a percent sign in it
// could not be taken for a later placeholder.
QString endPoint(int lan, int card, const QString &fpga)
{
    return QStringLiteral("{lanIndex=%1,cardIndex=%2,fpgaVersion=\"%3\",mcuVersion=\"\",voltage=\"\",temperature=\"\","
                          "sendCount=\"\",receiveCount=\"\",rawBuffer={data=bytes:,length=0}}")
        .arg(lan)
        .arg(card)
        .arg(fpga);
}

// Printed form of a port with no cards listed and no packets counted. The LL suffix marks the
// totals as 64-bit numbers, so a total that became a plain int would show as a difference.
QString port(int number, int cards)
{
    return QStringLiteral("{portNum=%1,cardCount=%2,packetSendTotal=0LL,packetReceiveTotal=0LL,packetRightTotal=0LL,"
                          "cards=[]}")
        .arg(number)
        .arg(cards);
}

// Sets only the uuid and the enable flag. The type flag and the list of details keep their
// defaults, which the request of updateConnectionInfo is expected to send as false and [].
FullConnectionInfoEntity connection()
{
    BackUpInfoEntity backUp;
    backUp.setUuid("u1");
    backUp.setIsBackUpEnable(true);
    FullConnectionInfoEntity detail;
    detail.setBackUpInfo(backUp);
    return detail;
}

// Printed form of a connection read from a reply that gave at most the uuid. The enable flag is
// false here, unlike in connection(), because nothing in those replies sets it.
QString connectionDump(const char *uuid)
{
    return QStringLiteral("{detailInfos=[],backUpInfo={uuid=\"%1\",isBackUpEnable=false,isBackUpType=false}}")
        .arg(QLatin1String(uuid));
}

} // namespace

void addControlSystemRows()
{
    // The method name is appended to this prefix in the rows, giving for example
    // ::IControlSystemBusiness::enableCorrect.
    const QByteArray business = "::IControlSystemBusiness::";
    const ByteBufferEntity data = byteBuffer("\x01\x02", 2);
    const QString buffer = QStringLiteral("buffer:{data:bin8=0102,length:i32=2}");
    const QString yes = QStringLiteral("{'_return_': True}");
    const QString noBuffer = QStringLiteral("{data=bytes:,length=0}");

    // Enum parameters go over the bus as the name of the value, a string, and not as its number.
    PROXY_ROW("updateAmplifierData", IControlSystemBusinessProxy,
              updateAmplifierData(data, EnumAmplifierType::TYPE_NORMAL),
              asyncConvertMsg_updateAmplifierData(out, data, EnumAmplifierType::TYPE_NORMAL))
        << business + "updateAmplifierData"
        << "{" + buffer + ",type:str=\"TYPE_NORMAL\"}" << yes << "true";
    PROXY_ROW("getAmplifierData", IControlSystemBusinessProxy, getAmplifierData(EnumAmplifierType::TYPE_NORMAL),
              asyncConvertMsg_getAmplifierData(out, EnumAmplifierType::TYPE_NORMAL))
        << business + "getAmplifierData"
        << "{type:str=\"TYPE_NORMAL\"}"
        << "{'_return_': {'data': b'\\x01\\x02\\x03', 'length': 3}}"
        << "{data=bytes:010203,length=3}";
    // The value 1 has no name in this enum, so the type goes out as an empty string. The call is
    // still sent and its reply read as usual.
    PROXY_ROW("getAmplifierData, unknown type", IControlSystemBusinessProxy, getAmplifierData(EnumAmplifierType(1)),
              asyncConvertMsg_getAmplifierData(out, EnumAmplifierType(1)))
        << business + "getAmplifierData"
        << "{type:str=\"\"}"
        << "{'_return_': {'data': b'\\x01', 'length': 1}}"
        << "{data=bytes:01,length=1}";
    // The bytes 1, 2 and 3 as an array of numbers do not make a buffer; compare the byte string in
    // the first getAmplifierData row, which does.
    PROXY_ROW("getAmplifierData, data as plain array", IControlSystemBusinessProxy,
              getAmplifierData(EnumAmplifierType::TYPE_NORMAL),
              asyncConvertMsg_getAmplifierData(out, EnumAmplifierType::TYPE_NORMAL))
        << business + "getAmplifierData"
        << "{type:str=\"TYPE_NORMAL\"}"
        << "{'_return_': {'data': [1, 2, 3], 'length': 3}}"
        << "no result";
    PROXY_ROW("getLanErrorData", IControlSystemBusinessProxy, getLanErrorData(1),
              asyncConvertMsg_getLanErrorData(out, 1))
        << business + "getLanErrorData"
        << "{lanIndex:i32=1}"
        << "{'_return_': {'lanIndex': 1, 'receiveCount': 9, 'sendCount': 10, 'optKeys': 'crc'}}"
        << "{lanIndex=1,receiveCount=9,sendCount=10,optKeys=\"crc\"}";
    // An empty reply gives no result, not a record full of defaults.
    PROXY_ROW("getLanErrorData, empty reply", IControlSystemBusinessProxy, getLanErrorData(1),
              asyncConvertMsg_getLanErrorData(out, 1))
        << business + "getLanErrorData"
        << "{lanIndex:i32=1}"
        << ""
        << "no result";
    // Members absent from a list item take their defaults: the first item gives only lanIndex, so
    // its counts print as 0 and its optKeys as an empty text.
    PROXY_ROW("getAllLanErrorData", IControlSystemBusinessProxy, getAllLanErrorData(),
              asyncConvertMsg_getAllLanErrorData(out))
        << business + "getAllLanErrorData"
        << "{}"
        << "{'_return_': [{'lanIndex': 0}, {'lanIndex': 1, 'sendCount': 4}]}"
        << "[{lanIndex=0,receiveCount=0,sendCount=0,optKeys=\"\"},{lanIndex=1,receiveCount=0,sendCount=4,optKeys=\"\"}"
           "]";
    // Sends false, so that a parameter dropped or fixed to true would be noticed.
    PROXY_ROW("cleanErrorRatio false", IControlSystemBusinessProxy, cleanErrorRatio(false),
              asyncConvertMsg_cleanErrorRatio(out, false))
        << business + "cleanErrorRatio"
        << "{clean:bool=false}" << yes << "true";
    PROXY_ROW("getErrorRatioStatus", IControlSystemBusinessProxy, getErrorRatioStatus(),
              asyncConvertMsg_getErrorRatioStatus(out))
        << business + "getErrorRatioStatus"
        << "{}" << yes << "true";
    PROXY_ROW("enableCorrect", IControlSystemBusinessProxy, enableCorrect(true),
              asyncConvertMsg_enableCorrect(out, true))
        << business + "enableCorrect"
        << "{enable:bool=true}" << yes << "true";
    // False is a real answer and prints as false, apart from "no result", which stands for a reply
    // that gave no value.
    PROXY_ROW("isCorrectStatusEnable", IControlSystemBusinessProxy, isCorrectStatusEnable(),
              asyncConvertMsg_isCorrectStatusEnable(out))
        << business + "isCorrectStatusEnable"
        << "{}"
        << "{'_return_': False}"
        << "false";
    PROXY_ROW("enableFixGap", IControlSystemBusinessProxy, enableFixGap(false),
              asyncConvertMsg_enableFixGap(out, false))
        << business + "enableFixGap"
        << "{enable:bool=false}" << yes << "true";
    PROXY_ROW("isFixGapEnable", IControlSystemBusinessProxy, isFixGapEnable(), asyncConvertMsg_isFixGapEnable(out))
        << business + "isFixGapEnable"
        << "{}" << yes << "true";
    // Lan 2 and card 5 differ, so a swap of the two indexes would show in the expected parameters.
    PROXY_ROW("writeEndPointChipParams", IControlSystemBusinessProxy, writeEndPointChipParams(data, 2, 5),
              asyncConvertMsg_writeEndPointChipParams(out, data, 2, 5))
        << business + "writeEndPointChipParams"
        << "{" + buffer + ",cardIndex:i32=5,lanIndex:i32=2}" << yes << "true";
    // A refused call ends as no result, the same as an unusable reply, although the method would
    // otherwise return a buffer.
    PROXY_ROW("readEndPointChipParams", IControlSystemBusinessProxy, readEndPointChipParams(2, 5),
              asyncConvertMsg_readEndPointChipParams(out, 2, 5))
        << business + "readEndPointChipParams"
        << "{cardIndex:i32=5,lanIndex:i32=2}"
        << "refuse" << "no result";
    // The call takes lan index, lan count, card index and card count, so 2 has to arrive as
    // lanCount and 8 as cardCount. The three items come back in reply order with missing members
    // defaulted: {'cardIndex': 1} prints as lan 0, card 1 with an empty version.
    PROXY_ROW("getEndPointFullInfoList", IControlSystemBusinessProxy, getEndPointFullInfoList(0, 2, 0, 8),
              asyncConvertMsg_getEndPointFullInfoList(out, 0, 2, 0, 8))
        << business + "getEndPointFullInfoList"
        << "{cardCount:i32=8,cardIndex:i32=0,lanCount:i32=2,lanIndex:i32=0}"
        << "{'_return_': [{'lanIndex': 0, 'cardIndex': 0, 'fpgaVersion': 'v1'}, {'cardIndex': 1}, {'lanIndex': 1}]}"
        << "[" + endPoint(0, 0, "v1") + "," + endPoint(0, 1, "") + "," + endPoint(1, 0, "") + "]";
    // A single record where a list is expected is not taken as a list of one.
    PROXY_ROW("getEndPointFullInfoList, a map", IControlSystemBusinessProxy, getEndPointFullInfoList(0, 2, 0, 8),
              asyncConvertMsg_getEndPointFullInfoList(out, 0, 2, 0, 8))
        << business + "getEndPointFullInfoList"
        << "{cardCount:i32=8,cardIndex:i32=0,lanCount:i32=2,lanIndex:i32=0}"
        << "{'_return_': {'lanIndex': 0}}"
        << "no result";
    // One unusable member deep inside an item, here the data of its raw buffer, discards the whole
    // list and not just that item.
    PROXY_ROW("getEndPointFullInfoList, raw buffer as plain array", IControlSystemBusinessProxy,
              getEndPointFullInfoList(0, 1, 0, 1), asyncConvertMsg_getEndPointFullInfoList(out, 0, 1, 0, 1))
        << business + "getEndPointFullInfoList"
        << "{cardCount:i32=1,cardIndex:i32=0,lanCount:i32=1,lanIndex:i32=0}"
        << "{'_return_': [{'rawBuffer': {'data': [1], 'length': 1}}]}"
        << "no result";
    // The list of versions comes back as pairs of key and value, printed in the same order.
    PROXY_ROW("getEndPointVersionInfo", IControlSystemBusinessProxy, getEndPointVersionInfo(),
              asyncConvertMsg_getEndPointVersionInfo(out))
        << business + "getEndPointVersionInfo"
        << "{}"
        << "{'_return_': [{'key': 'fpga', 'value': '2.1'}]}"
        << "[{key=\"fpga\",value=\"2.1\"}]";
    PROXY_ROW("enableEndPointTestMode", IControlSystemBusinessProxy,
              enableEndPointTestMode(EnumTestMode::EPTM_GRADIENT_RED),
              asyncConvertMsg_enableEndPointTestMode(out, EnumTestMode::EPTM_GRADIENT_RED))
        << business + "enableEndPointTestMode"
        << "{testMode:str=\"EPTM_GRADIENT_RED\"}" << yes << "true";

    // One call played against six replies. Only the exact name is accepted: other case, a trailing
    // space, the number 16 that EPTM_NORMAL stands for, and a reply without _return_ all end in
    // the error text of the enum conversion, not in "no result". The outer parentheses keep the
    // commas of the list from splitting it into several macro arguments.
    PROXY_REPLY_ROWS("getEndPointTestMode", IControlSystemBusinessProxy, getEndPointTestMode(),
                     asyncConvertMsg_getEndPointTestMode(out), business + "getEndPointTestMode", "{}",
                     ({{"{'_return_': 'EPTM_NORMAL'}", "enum:16"},
                       {"{'_return_': 'EPTM_RED'}", "enum:0"},
                       {"{'_return_': 'eptm_normal'}", "Invalid string for EnumTestMode"},
                       {"{'_return_': 'EPTM_NORMAL '}", "Invalid string for EnumTestMode"},
                       {"{'_return_': 16}", "Invalid string for EnumTestMode"},
                       {"{'result': 'EPTM_RED'}", "Invalid string for EnumTestMode"}}));
    // The value 17 has no name, so testMode goes out empty, as in the row for the unknown
    // amplifier type, while both indexes are sent unchanged.
    PROXY_ROW("enableCustomEndPointTestMode, no such mode", IControlSystemBusinessProxy,
              enableCustomEndPointTestMode(EnumTestMode(17), 2, 5),
              asyncConvertMsg_enableCustomEndPointTestMode(out, EnumTestMode(17), 2, 5))
        << business + "enableCustomEndPointTestMode"
        << "{cardIndex:i32=5,lanIndex:i32=2,testMode:str=\"\"}" << yes << "true";
    PROXY_ROW("getCustomEndPointTestMode", IControlSystemBusinessProxy, getCustomEndPointTestMode(2, 5),
              asyncConvertMsg_getCustomEndPointTestMode(out, 2, 5))
        << business + "getCustomEndPointTestMode"
        << "{cardIndex:i32=5,lanIndex:i32=2}"
        << "{'_return_': 'EPTM_CYAN'}"
        << "enum:6";
    // For an enum an empty reply ends in the conversion's error text; for a number, as in
    // getEndPointFlashCount below, it ends in "no result". Code that treats the two alike would
    // break one of these rows.
    PROXY_ROW("getCustomEndPointTestMode, empty reply", IControlSystemBusinessProxy, getCustomEndPointTestMode(2, 5),
              asyncConvertMsg_getCustomEndPointTestMode(out, 2, 5))
        << business + "getCustomEndPointTestMode"
        << "{cardIndex:i32=5,lanIndex:i32=2}"
        << ""
        << "Invalid string for EnumTestMode";
    PROXY_ROW("getEndPointFlashCount", IControlSystemBusinessProxy, getEndPointFlashCount(),
              asyncConvertMsg_getEndPointFlashCount(out))
        << business + "getEndPointFlashCount"
        << "{}"
        << "{'_return_': 12}"
        << "12";
    // No result is kept apart from a count of 0, which would print as 0.
    PROXY_ROW("getEndPointFlashCount, empty reply", IControlSystemBusinessProxy, getEndPointFlashCount(),
              asyncConvertMsg_getEndPointFlashCount(out))
        << business + "getEndPointFlashCount"
        << "{}"
        << ""
        << "no result";
    PROXY_ROW("saveEndPointParams", IControlSystemBusinessProxy,
              saveEndPointParams(EnumSaveEndPointDataType::TYPE_CORRECT),
              asyncConvertMsg_saveEndPointParams(out, EnumSaveEndPointDataType::TYPE_CORRECT))
        << business + "saveEndPointParams"
        << "{type:str=\"TYPE_CORRECT\"}" << yes << "true";
    // The third enum with a value that has no name: 3 goes out as an empty string too, and the
    // call still succeeds.
    PROXY_ROW("reloadEndPointParams, unknown type", IControlSystemBusinessProxy,
              reloadEndPointParams(EnumSaveEndPointDataType(3)),
              asyncConvertMsg_reloadEndPointParams(out, EnumSaveEndPointDataType(3)))
        << business + "reloadEndPointParams"
        << "{type:str=\"\"}" << yes << "true";
    // Text results are printed in quotes, so an empty text would show as a pair of quotes and
    // differ from "no result" in the next row.
    PROXY_ROW("getSendPointVersionInfo", IControlSystemBusinessProxy, getSendPointVersionInfo(),
              asyncConvertMsg_getSendPointVersionInfo(out))
        << business + "getSendPointVersionInfo"
        << "{}"
        << "{'_return_': 'V1.2.3'}"
        << "\"V1.2.3\"";
    PROXY_ROW("getSendPointOtaKey, empty reply", IControlSystemBusinessProxy, getSendPointOtaKey(),
              asyncConvertMsg_getSendPointOtaKey(out))
        << business + "getSendPointOtaKey"
        << "{}"
        << ""
        << "no result";

    const QByteArray connectionService = "::IConnectionService::";
    // Given as raw bytes instead of a literal, so the reply has exactly this encoding and length,
    // eleven bytes. The rows that use it expect a record with all members at their defaults.
    const QString shortReply = QStringLiteral("hex:81a85f72657475726e5f80");
    // The whole record is sent, including members that were never set, so the expected text lists
    // isBackUpType and the empty detailInfos as well.
    PROXY_ROW("updateConnectionInfo", IConnectionServiceProxy, updateConnectionInfo(connection()),
              asyncConvertMsg_updateConnectionInfo(out, connection()))
        << connectionService + "updateConnectionInfo"
        << "{detail:{backUpInfo:{isBackUpEnable:bool=true,isBackUpType:bool=false,uuid:str=\"u1\"},detailInfos:[]}}"
        << yes << "true";
    // The reply gives only the uuid inside backUpInfo; the list and both flags are expected at
    // their defaults.
    PROXY_ROW("getConnectionInfo", IConnectionServiceProxy, getConnectionInfo(), asyncConvertMsg_getConnectionInfo(out))
        << connectionService + "getConnectionInfo"
        << "{}"
        << "{'_return_': {'backUpInfo': {'uuid': 'u2'}}}" << connectionDump("u2");
    // A reply this short still counts as a result: the record comes back with an empty uuid and
    // does not end as "no result". The next rows mark the border with replies that are short too
    // but hold no record.
    PROXY_ROW("getConnectionInfo, short reply", IConnectionServiceProxy, getConnectionInfo(),
              asyncConvertMsg_getConnectionInfo(out))
        << connectionService + "getConnectionInfo"
        << "{}" << shortReply << connectionDump("");
    // Three short replies that hold no record: nothing at all, an empty map, and a number under
    // _return_. None of them may turn into a default record.
    PROXY_REPLY_ROWS("getConnectionInfo, short reply without a record", IConnectionServiceProxy, getConnectionInfo(),
                     asyncConvertMsg_getConnectionInfo(out), connectionService + "getConnectionInfo", "{}",
                     ({{"", "no result"}, {"{}", "no result"}, {"{'_return_': 5}", "no result"}}));
    // The record here is complete but stands under another key than _return_, so it is not used,
    // however long the reply is.
    PROXY_ROW("getConnectionInfo, long reply without a result", IConnectionServiceProxy, getConnectionInfo(),
              asyncConvertMsg_getConnectionInfo(out))
        << connectionService + "getConnectionInfo"
        << "{}"
        << "{'result': {'backUpInfo': {'uuid': 'u2'}}}" << "no result";
    // Sends the same backup values as updateConnectionInfo, but as a parameter of their own and
    // not nested in a detail record.
    PROXY_ROW("updateBackUpInfo", IConnectionServiceProxy, updateBackUpInfo(connection().getBackUpInfo()),
              asyncConvertMsg_updateBackUpInfo(out, connection().getBackUpInfo()))
        << connectionService + "updateBackUpInfo"
        << "{backUpInfo:{isBackUpEnable:bool=true,isBackUpType:bool=false,uuid:str=\"u1\"}}" << yes << "true";
    // All three members are set in the reply and differ from their defaults, so a member that is
    // not read would show.
    PROXY_ROW("getupdateBackUpInfo", IConnectionServiceProxy, getupdateBackUpInfo(),
              asyncConvertMsg_getupdateBackUpInfo(out))
        << connectionService + "getupdateBackUpInfo"
        << "{}"
        << "{'_return_': {'uuid': 'u3', 'isBackUpEnable': True, 'isBackUpType': True}}"
        << "{uuid=\"u3\",isBackUpEnable=true,isBackUpType=true}";
    // The same bytes as for getConnectionInfo, read as the smaller record, which again comes back
    // with its defaults.
    PROXY_ROW("getupdateBackUpInfo, short reply", IConnectionServiceProxy, getupdateBackUpInfo(),
              asyncConvertMsg_getupdateBackUpInfo(out))
        << connectionService + "getupdateBackUpInfo"
        << "{}" << shortReply << "{uuid=\"\",isBackUpEnable=false,isBackUpType=false}";
    // Also a short reply, but its only key is _error_; it must end as no result and not be
    // mistaken for a default record.
    PROXY_ROW("getupdateBackUpInfo, short reply with an error", IConnectionServiceProxy, getupdateBackUpInfo(),
              asyncConvertMsg_getupdateBackUpInfo(out))
        << connectionService + "getupdateBackUpInfo"
        << "{}" << "{'_error_': 1}" << "no result";

    const QByteArray endPointService = "::IEndPointService::";
    // The second port leaves out cardCount and is expected with 0, between two ports that give it;
    // a value carried over from the item before would print 4.
    PROXY_ROW("getAllPortInfoEntityList", IEndPointServiceProxy, getAllPortInfoEntityList(),
              asyncConvertMsg_getAllPortInfoEntityList(out))
        << endPointService + "getAllPortInfoEntityList"
        << "{}"
        << "{'_return_': [{'portNum': 1, 'cardCount': 4}, {'portNum': 2}, {'portNum': 3, 'cardCount': 1}]}"
        << "[" + port(1, 4) + "," + port(2, 0) + "," + port(3, 1) + "]";
    // A number in place of the list gives no result, not an empty list, which would print as [].
    PROXY_ROW("getAllPortInfoEntityList, no array", IEndPointServiceProxy, getAllPortInfoEntityList(),
              asyncConvertMsg_getAllPortInfoEntityList(out))
        << endPointService + "getAllPortInfoEntityList"
        << "{}"
        << "{'_return_': 1}"
        << "no result";
    // The parameter is named lanIndex while the record that comes back calls the number portNum;
    // both are 3 here.
    PROXY_ROW("getPortInfoEntity", IEndPointServiceProxy, getPortInfoEntity(3),
              asyncConvertMsg_getPortInfoEntity(out, 3))
        << endPointService + "getPortInfoEntity"
        << "{lanIndex:i32=3}"
        << "{'_return_': {'portNum': 3, 'cardCount': 2}}" << port(3, 2);
    // As for the other records, an empty reply gives no result and not a port with zeros.
    PROXY_ROW("getPortInfoEntity, empty reply", IEndPointServiceProxy, getPortInfoEntity(3),
              asyncConvertMsg_getPortInfoEntity(out, 3))
        << endPointService + "getPortInfoEntity"
        << "{lanIndex:i32=3}"
        << "" << "no result";
}

void addControlSystemAlive()
{
    // Only two of the business methods with rows above are listed here, while the lists of the
    // other two services name every method that has rows.
    ALIVE_ROW(IControlSystemBusinessProxy, "IControlSystemBusiness", {"getSendPointVersionInfo", "getSendPointOtaKey"});
    ALIVE_ROW(IConnectionServiceProxy, "IConnectionService",
              {"updateConnectionInfo", "getConnectionInfo", "updateBackUpInfo", "getupdateBackUpInfo"});
    ALIVE_ROW(IEndPointServiceProxy, "IEndPointService", {"getAllPortInfoEntityList", "getPortInfoEntity"});
}
