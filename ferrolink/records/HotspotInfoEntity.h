#pragma once

#include "Record.h"

// The device's own Wi-Fi hotspot. An empty brand ends the reading: the band, security type and
// hidden flag then keep their values. securityType is a number here, a text in WifiInfoEntity.
#define FERROLINK_HotspotInfoEntity_FIELDS(FIELD)    \
    FIELD(std::string, ssid, Ssid, Plain)            \
    FIELD(std::string, bssid, Bssid, Plain)          \
    FIELD(std::string, passwd, Passwd, Plain)        \
    FIELD(bool, enable, Enable, Plain)               \
    FIELD(EnumWirelessBrand, brand, Brand, EnumName) \
    FIELD(int, securityType, SecurityType, Plain)    \
    FIELD(bool, isHide, IsHide, Plain)

FERROLINK_DECLARE_RECORD(HotspotInfoEntity, FERROLINK_HotspotInfoEntity_FIELDS)
