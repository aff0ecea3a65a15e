/*
 * Describes a Wi-Fi network as one record whose address and proxy settings are nested records.
 */
#pragma once

#include "IpInfoEntity.h"
#include "ProxyInfoEntity.h"
#include "Record.h"

// A Wi-Fi network to join, or the one joined.
#define FERROLINK_WifiInfoEntity_FIELDS(FIELD)            \
    FIELD(std::string, ssid, Ssid, Plain)                 \
    FIELD(std::string, bssid, Bssid, Plain)               \
    FIELD(bool, useRandomMac, UseRandomMac, Plain)        \
    FIELD(std::string, passwd, Passwd, Plain)             \
    FIELD(std::string, securityType, SecurityType, Plain) \
    FIELD(bool, isDhcp, IsDhcp, Plain)                    \
    FIELD(IpInfoEntity, ipInfo, IpInfo, Plain)            \
    FIELD(ProxyInfoEntity, proxyInfo, ProxyInfo, Plain)

// IpInfoEntity and ProxyInfoEntity are named as field types in the list, so their headers come
// before this expansion.
FERROLINK_DECLARE_RECORD(WifiInfoEntity, FERROLINK_WifiInfoEntity_FIELDS)
