#pragma once

#include "ProxyTable.h"

#include <HotspotInfoEntity.h>
#include <IpInfoEntity.h>
#include <WifiInfoEntity.h>

// The device's network settings: the hotspot of each radio band, its interfaces and their IP
// settings, the Wi-Fi network it joins and an interface's hardware address. setEthInfo's record key
// is "IpInfo", capital I, as the device expects.
#define FERROLINK_INetService_OPERATIONS(OP, S)                                                                  \
    OP(S, HotspotInfoEntity, getHotspotInfo, GetHotspotInfo, Alive, Frame, ((EnumWirelessBrand, wirelessBrand))) \
    OP(S, bool, setHotspotInfo, SetHotspotInfo, Alive, Frame, ((HotspotInfoEntity, info)))                       \
    OP(S, std::vector<std::string>, getAllIface, GetAllIface, Alive, Frame, (void))                              \
    OP(S, IpInfoEntity, getEthInfo, GetEthInfo, Alive, Frame, ((std::string, iface)))                            \
    OP(S, bool, setEthInfo, SetEthInfo, Alive, Frame, ((std::string, iface))((IpInfoEntity, IpInfo)))            \
    OP(S, bool, connectWifi, ConnectWifi, Alive, Frame, ((WifiInfoEntity, wifiInfo)))                            \
    OP(S, WifiInfoEntity, getConnectWifi, GetConnectWifi, Alive, Frame, (void))                                  \
    OP(S, std::string, getDeviceMac, GetDeviceMac, Alive, Frame, ((std::string, iface)))

FERROLINK_DECLARE_SERVICE(INetService, FERROLINK_INetService_OPERATIONS)
