/*
 * Adds the test rows for the proxy that manages picture-in-picture modes and the windows inside
 * them. One sample window exists in three spellings, as request, as reply and as expected result,
 * next to the function that builds it as a record; the rows combine these, so a changed field has
 * to be changed in every spelling that shows it. As elsewhere, a row holds a direct call, its
 * asyncConvertMsg_ counterpart, wire method, request, reply and expected result.
 */
#include "ProxyTables.h"

#include <IPipService.h>

// Windows and modes are compared as text, and a mode's text contains the texts of its windows.
DUMP_RECORD(WindowInfoEntity)
DUMP_RECORD(PipModeEntity)

namespace {

// Leaves y and the two edit switches unset on purpose of the defaults: kWindowMap expects them in
// the request as 0.0 and false.
WindowInfoEntity window()
{
    WindowInfoEntity info;
    info.setId(9);
    info.setX(1.5f);
    info.setWidth(2.0f);
    info.setHeight(1.0f);
    info.setZ(1);
    info.setTouchEnable(true);
    info.setChannelId(5);
    info.setCreateTime(10);
    info.setUpdateTime(20);
    return info;
}

// Nests window() in a mode, so that encoding a list of records inside a record is covered. The
// alias and both times stay unset and are expected as an empty text and 0.
PipModeEntity mode()
{
    PipModeEntity info;
    info.setId(2);
    info.setName("two");
    info.setWindowInfoList({window()});
    info.setDeleteEnable(true);
    info.setAudioId(5);
    return info;
}

// The request spelling of window(). Keys are sorted and typed: the two times are i64, the other
// integers i32. Unset fields appear as well, because the encoder sends every field.
const char *const kWindowMap
    = "{channelId:i32=5,createTime:i64=10,editChannelEnable:bool=false,editSizeEnable:bool=false,"
      "height:f32=1.0,id:i32=9,touchEnable:bool=true,updateTime:i64=20,width:f32=2.0,x:f32=1.5,"
      "y:f32=0.0,z:i32=1}";
// The reply spelling of the same window. It leaves out y and the edit switches, and it gives x as
// f32, width as an integer and height as a 64-bit float, so one record tries three number types on
// float fields.
const char *const kWindowReply = "{'id': 9, 'x': f32(1.5), 'width': 2, 'height': 1.0, 'z': 1, 'touchEnable': True, "
                                 "'channelId': 5, 'createTime': 10, 'updateTime': 20}";
// What kWindowReply must decode to. The fields stand in a different order from the sorted request
// keys, and LL marks the 64-bit times.
const char *const kWindowDump = "{id=9,x=1.5f,y=0f,width=2f,height=1f,z=1,touchEnable=true,channelId=5,"
                                "editSizeEnable=false,editChannelEnable=false,createTime=10LL,updateTime=20LL}";
// What an empty map decodes to: a full record of zeros and false, not an error.
const char *const kEmptyWindowDump = "{id=0,x=0f,y=0f,width=0f,height=0f,z=0,touchEnable=false,channelId=0,"
                                     "editSizeEnable=false,editChannelEnable=false,createTime=0LL,updateTime=0LL}";

// Expected text of a mode whose reply holds at most id, name and windows; the other fields are
// fixed at their defaults, so it does not suit a reply that sets them. Name and windows go into
// one arg() call, which fills both places in a single pass and so would not mistake a percent sign
// in the name for a placeholder.
QString modeDump(int id, const QString &name, const QString &windows)
{
    return QStringLiteral("{id=%1,name=\"%2\",alias=\"\",windowInfoList=[%3],deleteEnable=false,createTime=0LL,"
                          "updateTime=0LL,audioId=0}")
        .arg(id)
        .arg(name, windows);
}

} // namespace

void addPipServiceRows()
{
    const QByteArray service = "::IPipService::";
    const QString yes = QStringLiteral("{'_return_': True}");
    // A list reply with one filled window and one empty map; windowList below is its decoded form,
    // so the two have to keep the same order and length.
    const QString windows = QStringLiteral("{'_return_': [%1, {}]}").arg(QLatin1String(kWindowReply));
    const QString windowList
        = QStringLiteral("[%1,%2]").arg(QLatin1String(kWindowDump), QLatin1String(kEmptyWindowDump));

    // The second mode has no name in its reply and ends up with an empty one.
    PROXY_ROW("allPipOptions", IPipServiceProxy, allPipOptions(), asyncConvertMsg_allPipOptions(out))
        << service + "allPipOptions"
        << "{}"
        << "{'_return_': [{'id': 1, 'name': 'a'}, {'id': 3}]}"
        << "[" + modeDump(1, "a", "") + "," + modeDump(3, "", "") + "]";
    // The 7 sits between two good modes, yet neither of them is returned: a list of records is
    // dropped whole.
    PROXY_ROW("allPipOptions, an element that is no mode", IPipServiceProxy, allPipOptions(),
              asyncConvertMsg_allPipOptions(out))
        << service + "allPipOptions"
        << "{}"
        << "{'_return_': [{'id': 1, 'name': 'a'}, 7, {'id': 3}]}"
        << "no result";
    // One mode given directly is not read as a list of one.
    PROXY_ROW("allPipOptions, a map", IPipServiceProxy, allPipOptions(), asyncConvertMsg_allPipOptions(out))
        << service + "allPipOptions"
        << "{}"
        << "{'_return_': {'id': 1}}"
        << "no result";
    PROXY_ROW("allWindowList", IPipServiceProxy, allWindowList(3), asyncConvertMsg_allWindowList(out, 3))
        << service + "allWindowList"
        << "{pipId:i32=3}" << windows << windowList;
    PROXY_ROW("getCurPip", IPipServiceProxy, getCurPip(), asyncConvertMsg_getCurPip(out)) << service + "getCurPip"
                                                                                          << "{}"
                                                                                          << "{'_return_': 2}"
                                                                                          << "2";
    // A failed call has no id to offer, and the result must not be 0, which could pass for an
    // answer.
    PROXY_ROW("getCurPip, failed call", IPipServiceProxy, getCurPip(), asyncConvertMsg_getCurPip(out))
        << service + "getCurPip"
        << "{}"
        << "refuse"
        << "no result";
    PROXY_ROW("setCurPip", IPipServiceProxy, setCurPip(2), asyncConvertMsg_setCurPip(out, 2))
        << service + "setCurPip"
        << "{pipId:i32=2}" << yes << "true";
    // The window list inside the reply is decoded along with the mode, so one wrong nested field
    // would show in this row.
    PROXY_ROW("getPipInfo", IPipServiceProxy, getPipInfo(4), asyncConvertMsg_getPipInfo(out, 4))
        << service + "getPipInfo"
        << "{pipId:i32=4}"
        << QStringLiteral("{'_return_': {'id': 4, 'name': 'four', 'windowInfoList': [%1]}}")
               .arg(QLatin1String(kWindowReply))
        << modeDump(4, "four", QLatin1String(kWindowDump));
    // No reply at all differs from an empty map: it gives no result, not a default record.
    PROXY_ROW("getPipInfo, empty reply", IPipServiceProxy, getPipInfo(4), asyncConvertMsg_getPipInfo(out, 4))
        << service + "getPipInfo"
        << "{pipId:i32=4}"
        << "" << "no result";
    // The record's fields are not spread over the request but stay together under pipModeInfo,
    // with the windows one level deeper. The result is an integer rather than a bool, and the
    // negative value shows that its sign is kept.
    PROXY_ROW("insertPipInfo: the mode whole under one key", IPipServiceProxy, insertPipInfo(mode()),
              asyncConvertMsg_insertPipInfo(out, mode()))
        << service + "insertPipInfo"
        << QStringLiteral("{pipModeInfo:{alias:str=\"\",audioId:i32=5,createTime:i64=0,deleteEnable:bool=true,id:i32=2,"
                          "name:str=\"two\",updateTime:i64=0,windowInfoList:[%1]}}")
               .arg(QLatin1String(kWindowMap))
        << "hex:81a85f72657475726e5fd2ffffffff"
        << "-1";
    PROXY_ROW("deletePip", IPipServiceProxy, deletePip(7), asyncConvertMsg_deletePip(out, 7))
        << service + "deletePip"
        << "{pipId:i32=7}" << yes << "true";
    // An empty name is sent as such and not left out. The name also comes before pipId in the
    // request, although it is the second argument.
    PROXY_ROW("setPipName: the empty name", IPipServiceProxy, setPipName(4, ""), asyncConvertMsg_setPipName(out, 4, ""))
        << service + "setPipName"
        << "{name:str=\"\",pipId:i32=4}" << yes << "true";
    PROXY_ROW("getPipName", IPipServiceProxy, getPipName(1), asyncConvertMsg_getPipName(out, 1))
        << service + "getPipName"
        << "{pipId:i32=1}"
        << "{'_return_': 'Meeting'}"
        << "\"Meeting\"";
    // A number is not turned into a name.
    PROXY_ROW("getPipName, a number", IPipServiceProxy, getPipName(1), asyncConvertMsg_getPipName(out, 1))
        << service + "getPipName"
        << "{pipId:i32=1}"
        << "{'_return_': 3}"
        << "no result";
    PROXY_ROW("setPipDeleteEnable", IPipServiceProxy, setPipDeleteEnable(1, true),
              asyncConvertMsg_setPipDeleteEnable(out, 1, true))
        << service + "setPipDeleteEnable"
        << "{enable:bool=true,pipId:i32=1}" << yes << "true";
    // False is a valid answer here and stays apart from "no result".
    PROXY_ROW("isPipDeleteEnable", IPipServiceProxy, isPipDeleteEnable(1), asyncConvertMsg_isPipDeleteEnable(out, 1))
        << service + "isPipDeleteEnable"
        << "{pipId:i32=1}"
        << "{'_return_': False}"
        << "false";
    PROXY_ROW("setPipEditEnable", IPipServiceProxy, setPipEditEnable(6, false),
              asyncConvertMsg_setPipEditEnable(out, 6, false))
        << service + "setPipEditEnable"
        << "{enable:bool=false,pipId:i32=6}" << yes << "true";
    PROXY_ROW("isPipEditEnable", IPipServiceProxy, isPipEditEnable(6), asyncConvertMsg_isPipEditEnable(out, 6))
        << service + "isPipEditEnable"
        << "{pipId:i32=6}" << yes << "true";
    PROXY_ROW("getPipWindowList", IPipServiceProxy, getPipWindowList(3), asyncConvertMsg_getPipWindowList(out, 3))
        << service + "getPipWindowList"
        << "{pipId:i32=3}" << windows << windowList;
    // The ids 3 and 9 differ, so swapped arguments would show in the request. The reply is a
    // single window map, not a list.
    PROXY_ROW("getPipWindow", IPipServiceProxy, getPipWindow(3, 9), asyncConvertMsg_getPipWindow(out, 3, 9))
        << service + "getPipWindow"
        << "{pipId:i32=3,windowId:i32=9}" << QStringLiteral("{'_return_': %1}").arg(QLatin1String(kWindowReply))
        << kWindowDump;
    // Here the window goes under windowInfo next to the id of its mode, with the same text that
    // insertPipInfo nests in its list.
    PROXY_ROW("insertWindow", IPipServiceProxy, insertWindow(3, window()),
              asyncConvertMsg_insertWindow(out, 3, window()))
        << service + "insertWindow" << QStringLiteral("{pipId:i32=3,windowInfo:%1}").arg(QLatin1String(kWindowMap))
        << yes << "true";
    // An empty reply says nothing about the deletion, so the caller gets no result rather than
    // false.
    PROXY_ROW("deleteWindow", IPipServiceProxy, deleteWindow(3, 9), asyncConvertMsg_deleteWindow(out, 3, 9))
        << service + "deleteWindow"
        << "{pipId:i32=3,windowId:i32=9}"
        << ""
        << "no result";
    // Sorting puts channelId first although it is passed second; the distinct values 2 and 5 prove
    // that each lands under its own key.
    PROXY_ROW("setPipAudioSource", IPipServiceProxy, setPipAudioSource(2, 5),
              asyncConvertMsg_setPipAudioSource(out, 2, 5))
        << service + "setPipAudioSource"
        << "{channelId:i32=5,pipId:i32=2}" << yes << "true";
    PROXY_ROW("getPipAudioSource", IPipServiceProxy, getPipAudioSource(2), asyncConvertMsg_getPipAudioSource(out, 2))
        << service + "getPipAudioSource"
        << "{pipId:i32=2}"
        << "{'_return_': 5}"
        << "5";
}

// Names the methods covered by the rows above, in nearly the order in which they appear there.
void addPipServiceAlive()
{
    ALIVE_ROW(IPipServiceProxy, "IPipService",
              {"allPipOptions", "allWindowList", "getCurPip", "setCurPip", "getPipInfo", "insertPipInfo", "deletePip",
               "setPipName", "getPipName", "setPipDeleteEnable", "isPipDeleteEnable", "setPipEditEnable",
               "isPipEditEnable", "getPipWindowList", "getPipWindow", "insertWindow", "deleteWindow",
               "setPipAudioSource", "getPipAudioSource"});
}
