/*
 * Adds the test rows for three proxies that deal with maintenance options and status, condition
 * lists and time lists. Each row names a direct proxy call and its asyncConvertMsg_ counterpart,
 * then streams four texts: the wire method, the request arguments, the reply and the result to
 * expect. The helpers in the unnamed namespace build the records that two setter rows send, and
 * the expected request texts must spell out the same values. The last function names, service by
 * service, the wire methods that the rows use.
 */
#include "ProxyTables.h"

#include <IMaintainConditionConfig.h>
#include <IMaintainTimeConfig.h>
#include <IMaintaince.h>

// These three record types occur in results, and the rows compare them as text with the fields
// spelled out, as in {name="daily",level=1,enable=true}.
DUMP_RECORD(LevelConfigEntity)
DUMP_RECORD(ConditionConfigEntity)
DUMP_RECORD(TimeConfigEntity)

namespace {

// Three records that differ in minDay, maxDay and id, so a lost or swapped element shows up in the
// request text. Record 1, for example, has minDay 1, maxDay 8 and id 11. conditionMap() repeats
// the same sums, so change both together.
std::vector<ConditionConfigEntity> conditions()
{
    // The vector starts with three default records that the loop fills by index, so the size here
    // and the loop bound must stay equal.
    std::vector<ConditionConfigEntity> list(3);
    for (int i = 0; i < 3; ++i) {
        list[i].setMinDay(i);
        list[i].setMaxDay(i + 7);
        // 0.5 has an exact binary form, so the request text can say 0.5 without any rounding.
        list[i].setRunTime(0.5f);
        list[i].setAction(2);
        list[i].setActionDesc("run");
        list[i].setId(10 + i);
        list[i].setLevelId(7);
    }
    return list;
}

std::vector<TimeConfigEntity> times()
{
    TimeConfigEntity entry;
    entry.setRgbValue(255);
    entry.setStartTime(60);
    entry.setEndTime(120);
    return {entry};
}

// Gives the request text for record i of conditions(). The keys stand in alphabetical order, not
// in the order of the setters, so the arguments go in as id, maxDay, minDay: i = 2 gives id 12,
// maxDay 9 and minDay 2.
QString conditionMap(int i)
{
    return QStringLiteral("{action:i32=2,actionDesc:str=\"run\",id:i32=%1,levelId:i32=7,maxDay:i32=%2,minDay:i32=%3,"
                          "runTime:f32=0.5}")
        .arg(10 + i)
        .arg(i + 7)
        .arg(i);
}

} // namespace

void addMaintenanceRows()
{
    const QByteArray service = "::IMaintaince::";
    const QByteArray conditionService = "::IMaintainConditionConfig::";
    const QByteArray timeService = "::IMaintainTimeConfig::";
    const QString yes = QStringLiteral("{'_return_': True}");

    // The second option leaves out 'enable' and is still accepted, with enable=false in the
    // result.
    PROXY_ROW("getMaintainOptions", IMaintainceProxy, getMaintainOptions(), asyncConvertMsg_getMaintainOptions(out))
        << service + "getMaintainOptions"
        << "{}"
        << "{'_return_': [{'name': 'daily', 'level': 1, 'enable': True}, {'name': 'weekly', 'level': 2}]}"
        << "[{name=\"daily\",level=1,enable=true},{name=\"weekly\",level=2,enable=false}]";
    // Only the name is in the reply, so level falls back to 0 and enable to false.
    PROXY_ROW("getCurrentMaintainOption", IMaintainceProxy, getCurrentMaintainOption(),
              asyncConvertMsg_getCurrentMaintainOption(out))
        << service + "getCurrentMaintainOption"
        << "{}"
        << "{'_return_': {'name': 'daily'}}"
        << "{name=\"daily\",level=0,enable=false}";
    PROXY_ROW("setCurrentMaintainOption", IMaintainceProxy, setCurrentMaintainOption(5),
              asyncConvertMsg_setCurrentMaintainOption(out, 5))
        << service + "setCurrentMaintainOption"
        << "{levelId:i32=5}" << yes << "true";
    // A large value keeps the i32 type. The empty reply text must give "no result", which is a
    // different outcome from false.
    PROXY_ROW("setCurrentMaintainOption, 65535", IMaintainceProxy, setCurrentMaintainOption(65535),
              asyncConvertMsg_setCurrentMaintainOption(out, 65535))
        << service + "setCurrentMaintainOption"
        << "{levelId:i32=65535}"
        << ""
        << "no result";

    // Names must match exactly: other case, a trailing space, an empty text, a number and an empty
    // reply all end in the same error message, not in "no result". The extra parentheses around
    // the list keep the preprocessor from splitting it at its commas, which braces alone would not
    // do.
    PROXY_REPLY_ROWS("getCurrentMaintainStatus", IMaintainceProxy, getCurrentMaintainStatus(),
                     asyncConvertMsg_getCurrentMaintainStatus(out), service + "getCurrentMaintainStatus", "{}",
                     ({{"{'_return_': 'START'}", "enum:0"},
                       {"{'_return_': 'STOP'}", "enum:1"},
                       {"hex:81a85f72657475726e5fa55041555345", "enum:2"},
                       {"{'_return_': 'RUNNING'}", "enum:3"},
                       {"{'_return_': 'CONTINUE'}", "enum:4"},
                       {"{'_return_': 'running'}", "Invalid string for EnumMaintainStatus"},
                       {"{'_return_': 'START '}", "Invalid string for EnumMaintainStatus"},
                       {"{'_return_': ''}", "Invalid string for EnumMaintainStatus"},
                       {"{'_return_': 3}", "Invalid string for EnumMaintainStatus"},
                       {"", "Invalid string for EnumMaintainStatus"}}));
    PROXY_ROW("setCurrentMaintainStatus", IMaintainceProxy, setCurrentMaintainStatus(EnumMaintainStatus::RUNNING),
              asyncConvertMsg_setCurrentMaintainStatus(out, EnumMaintainStatus::RUNNING))
        << service + "setCurrentMaintainStatus"
        << "{status:str=\"RUNNING\"}" << yes << "true";
    // The names above cover the values 0 to 4, so 5 has none. The call is still sent, with an
    // empty status text, and the reply alone decides the result.
    PROXY_ROW("setCurrentMaintainStatus, no such status", IMaintainceProxy,
              setCurrentMaintainStatus(EnumMaintainStatus(5)),
              asyncConvertMsg_setCurrentMaintainStatus(out, EnumMaintainStatus(5)))
        << service + "setCurrentMaintainStatus"
        << "{status:str=\"\"}" << yes << "true";

    PROXY_ROW("getConditionList", IMaintainConditionConfigProxy, getConditionList(7),
              asyncConvertMsg_getConditionList(out, 7))
        << conditionService + "getConditionList"
        << "{levelId:i32=7}"
        << "{'_return_': [{'id': 1, 'actionDesc': 'a'}, {'id': 2}, {'id': 3, 'runTime': f32(1.5)}]}"
        << "[{minDay=0,maxDay=0,runTime=0f,action=0,actionDesc=\"a\",id=1,levelId=0},"
           "{minDay=0,maxDay=0,runTime=0f,action=0,actionDesc=\"\",id=2,levelId=0},"
           "{minDay=0,maxDay=0,runTime=1.5f,action=0,actionDesc=\"\",id=3,levelId=0}]";
    // A single map is not taken as a list of one element.
    PROXY_ROW("getConditionList, a map", IMaintainConditionConfigProxy, getConditionList(7),
              asyncConvertMsg_getConditionList(out, 7))
        << conditionService + "getConditionList"
        << "{levelId:i32=7}"
        << "{'_return_': {'id': 1}}"
        << "no result";
    // An empty list travels as [] under its key; the key is not left out.
    PROXY_ROW("setLevelConditionList, empty list", IMaintainConditionConfigProxy, setLevelConditionList(7, {}),
              asyncConvertMsg_setLevelConditionList(out, 7, {}))
        << conditionService + "setLevelConditionList"
        << "{conditionList:[],levelId:i32=7}" << yes << "true";
    // The reply False has to arrive as false, so a refusal by the service stays distinct from a
    // missing result.
    PROXY_ROW("setLevelConditionList", IMaintainConditionConfigProxy, setLevelConditionList(7, conditions()),
              asyncConvertMsg_setLevelConditionList(out, 7, conditions()))
        << conditionService + "setLevelConditionList"
        << "{conditionList:[" + conditionMap(0) + "," + conditionMap(1) + "," + conditionMap(2) + "],levelId:i32=7}"
        << "{'_return_': False}"
        << "false";

    // An empty map is a valid element and becomes a record of zeros, so the list still has two
    // entries.
    PROXY_ROW("getTimeConfigList", IMaintainTimeConfigProxy, getTimeConfigList(4),
              asyncConvertMsg_getTimeConfigList(out, 4))
        << timeService + "getTimeConfigList"
        << "{conditionId:i32=4}"
        << "{'_return_': [{'rgbValue': 10, 'startTime': 1, 'endTime': 2}, {}]}"
        << "[{rgbValue=10,startTime=1,endTime=2},{rgbValue=0,startTime=0,endTime=0}]";
    // The record's keys are sorted too: endTime comes first although times() sets it last.
    PROXY_ROW("updateTimeConfigs", IMaintainTimeConfigProxy, updateTimeConfigs(4, times()),
              asyncConvertMsg_updateTimeConfigs(out, 4, times()))
        << timeService + "updateTimeConfigs"
        << "{conditionId:i32=4,timeList:[{endTime:i32=120,rgbValue:i32=255,startTime:i32=60}]}" << yes << "true";
}

// The method names repeat those in the rows above, so a method added there belongs in these lists
// as well.
void addMaintenanceAlive()
{
    ALIVE_ROW(IMaintainceProxy, "IMaintaince",
              {"getMaintainOptions", "getCurrentMaintainOption", "setCurrentMaintainOption", "getCurrentMaintainStatus",
               "setCurrentMaintainStatus"});
    ALIVE_ROW(IMaintainConditionConfigProxy, "IMaintainConditionConfig", {"getConditionList", "setLevelConditionList"});
    ALIVE_ROW(IMaintainTimeConfigProxy, "IMaintainTimeConfig", {"getTimeConfigList", "updateTimeConfigs"});
}
