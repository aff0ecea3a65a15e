/*
 * Adds the test rows for the window, channel and channel alias proxies. A row gives the proxy
 * call, the service method and request text it has to produce, the reply handed back, and the
 * result text expected from it. Request keys are spelled in alphabetical order whatever the
 * argument order, and a reply of the wrong type or without a body has to end as "no result" rather
 * than as a converted or default value. addWindowAlive() lists the methods of the three services
 * for the alive rows.
 */
#include "ProxyTables.h"

#include <IChannelAliasService.h>
#include <IChannelService.h>
#include <IWindowService.h>

DUMP_RECORD(ChannelEntity)
DUMP_RECORD(ChannelPic)

namespace {

// Its id 9 differs from the window id 7 used in the update row, so the request shows both numbers
// travelling as given. The other fields keep their defaults and appear as 0 and false.
WindowInfoEntity otherWindow()
{
    WindowInfoEntity info;
    info.setId(9);
    return info;
}

} // namespace

void addWindowRows()
{
    const QByteArray window = "::IWindowService::";
    const QString yes = QStringLiteral("{'_return_': True}");

    PROXY_ROW("update: the record whole, its id unchecked", IWindowServiceProxy, update(7, otherWindow()),
              asyncConvertMsg_update(out, 7, otherWindow()))
        << window + "update"
        << "{windowId:i32=7,windowInfo:{channelId:i32=0,createTime:i64=0,editChannelEnable:bool=false,"
           "editSizeEnable:bool=false,height:f32=0.0,id:i32=9,touchEnable:bool=false,updateTime:i64=0,width:f32=0.0,"
           "x:f32=0.0,y:f32=0.0,z:i32=0}}"
        << yes << "true";
    // Width comes first in the call and height first in the request, so unequal sizes expose a
    // swap; 1.5 and 2.25 are exact in binary, which keeps the text exact.
    PROXY_ROW("setSize", IWindowServiceProxy, setSize(3, 1.5f, 2.25f), asyncConvertMsg_setSize(out, 3, 1.5f, 2.25f))
        << window + "setSize"
        << "{height:f32=2.25,width:f32=1.5,windowId:i32=3}" << yes << "true";
    PROXY_ROW("setPos", IWindowServiceProxy, setPos(3, -10.0f, 20.5f), asyncConvertMsg_setPos(out, 3, -10.0f, 20.5f))
        << window + "setPos"
        << "{windowId:i32=3,x:f32=-10.0,y:f32=20.5}" << yes << "true";
    PROXY_ROW("setTouchEnable", IWindowServiceProxy, setTouchEnable(5, true),
              asyncConvertMsg_setTouchEnable(out, 5, true))
        << window + "setTouchEnable"
        << "{enable:bool=true,windowId:i32=5}" << yes << "true";
    // The argument is false and the reply True, so the expected true can only come from the reply.
    PROXY_ROW("isTouchEnable sends enable too", IWindowServiceProxy, isTouchEnable(5, false),
              asyncConvertMsg_isTouchEnable(out, 5, false))
        << window + "isTouchEnable"
        << "{enable:bool=false,windowId:i32=5}" << yes << "true";
    // A False reply is a valid result and must stay distinct from "no result".
    PROXY_ROW("setEditSizeEnable", IWindowServiceProxy, setEditSizeEnable(5, false),
              asyncConvertMsg_setEditSizeEnable(out, 5, false))
        << window + "setEditSizeEnable"
        << "{enable:bool=false,windowId:i32=5}"
        << "{'_return_': False}"
        << "false";
    PROXY_ROW("isEditSizeEnable", IWindowServiceProxy, isEditSizeEnable(5), asyncConvertMsg_isEditSizeEnable(out, 5))
        << window + "isEditSizeEnable"
        << "{windowId:i32=5}" << yes << "true";
    // A non-empty text is not taken as true; the call ends without a result.
    PROXY_ROW("setZIndex", IWindowServiceProxy, setZIndex(5, 2), asyncConvertMsg_setZIndex(out, 5, 2))
        << window + "setZIndex"
        << "{windowId:i32=5,zIndex:i32=2}"
        << "{'_return_': 'yes'}"
        << "no result";
    PROXY_ROW("getZIndex", IWindowServiceProxy, getZIndex(5), asyncConvertMsg_getZIndex(out, 5)) << window + "getZIndex"
                                                                                                 << "{windowId:i32=5}"
                                                                                                 << "{'_return_': 2}"
                                                                                                 << "2";
    // A reply without a body is not read as z-index 0.
    PROXY_ROW("getZIndex, empty reply", IWindowServiceProxy, getZIndex(5), asyncConvertMsg_getZIndex(out, 5))
        << window + "getZIndex"
        << "{windowId:i32=5}"
        << ""
        << "no result";

    const QByteArray channel = "::IChannelService::";
    // The second element lacks alias and status, which read as "" and false without spoiling the
    // list.
    PROXY_ROW("getChannelList", IChannelServiceProxy, getChannelList(), asyncConvertMsg_getChannelList(out))
        << channel + "getChannelList"
        << "{}"
        << "{'_return_': [{'id': 1, 'name': 'HDMI1', 'alias': 'stage', 'status': True}, {'id': 2, 'name': 'DP'}]}"
        << "[{id=1,name=\"HDMI1\",alias=\"stage\",status=true},{id=2,name=\"DP\",alias=\"\",status=false}]";
    PROXY_ROW("getChannelList, no array", IChannelServiceProxy, getChannelList(), asyncConvertMsg_getChannelList(out))
        << channel + "getChannelList"
        << "{}"
        << "{'_return_': 'HDMI1'}"
        << "no result";
    // Window id 0 is sent like any other number instead of being left out as a default.
    PROXY_ROW("changeChannel", IChannelServiceProxy, changeChannel(1, 0), asyncConvertMsg_changeChannel(out, 1, 0))
        << channel + "changeChannel"
        << "{channelId:i32=1,windowId:i32=0}" << yes << "true";
    PROXY_ROW("getChannel", IChannelServiceProxy, getChannel(4), asyncConvertMsg_getChannel(out, 4))
        << channel + "getChannel"
        << "{windowId:i32=4}"
        << "{'_return_': 2}"
        << "2";
    // The picture data stays the text it came as; nothing decodes it at this level.
    PROXY_ROW("getChannelPic", IChannelServiceProxy, getChannelPic(2, 320, 180),
              asyncConvertMsg_getChannelPic(out, 2, 320, 180))
        << channel + "getChannelPic"
        << "{channelId:i32=2,height:i32=180,width:i32=320}"
        << "{'_return_': {'width': 320, 'height': 180, 'data': 'iVBOR'}}"
        << "{width=320,height=180,data=\"iVBOR\"}";
    PROXY_ROW("getChannelPic, failed call", IChannelServiceProxy, getChannelPic(2, 320, 180),
              asyncConvertMsg_getChannelPic(out, 2, 320, 180))
        << channel + "getChannelPic"
        << "{channelId:i32=2,height:i32=180,width:i32=320}"
        << "refuse"
        << "no result";

    const QByteArray alias = "::IChannelAliasService::";
    // An empty name still travels as a key with an empty text instead of being dropped.
    PROXY_ROW("setAlias, empty name", IChannelAliasServiceProxy, setAlias(5, ""), asyncConvertMsg_setAlias(out, 5, ""))
        << alias + "setAlias"
        << "{channelId:i32=5,name:str=\"\"}" << yes << "true";
    PROXY_ROW("getAlias", IChannelAliasServiceProxy, getAlias(5), asyncConvertMsg_getAlias(out, 5))
        << alias + "getAlias"
        << "{channelId:i32=5}"
        << "{'_return_': 'stage'}"
        << "\"stage\"";
    // The number 5 is not turned into the text "5".
    PROXY_ROW("getAlias, a number", IChannelAliasServiceProxy, getAlias(5), asyncConvertMsg_getAlias(out, 5))
        << alias + "getAlias"
        << "{channelId:i32=5}"
        << "{'_return_': 5}"
        << "no result";
}

void addWindowAlive()
{
    // Names and order in these lists match kWindow, kChannel and kAlias in tst_controladapter.cpp,
    // where they are the expected probe order.
    ALIVE_ROW(IWindowServiceProxy, "IWindowService",
              {"update", "setSize", "setPos", "setTouchEnable", "isTouchEnable", "setEditSizeEnable",
               "isEditSizeEnable", "setZIndex", "getZIndex"});
    ALIVE_ROW(IChannelServiceProxy, "IChannelService",
              {"getChannelList", "changeChannel", "getChannel", "getChannelPic"});
    ALIVE_ROW(IChannelAliasServiceProxy, "IChannelAliasService", {"setAlias", "getAlias"});
}
