/*
 * Wraps proxy values around a nested IpInfoEntity. isDhcp exists both here and inside ipInfo, and
 * nothing keeps the two equal. An element of objects that is not a string is appended as an empty
 * one.
 */
#pragma once

#include "IpInfoEntity.h"
#include "Record.h"

// The proxy settings of a Wi-Fi connection.
#define FERROLINK_ProxyInfoEntity_FIELDS(FIELD)              \
    FIELD(std::string, host, Host, Plain)                    \
    FIELD(int, port, Port, Plain)                            \
    FIELD(std::vector<std::string>, objects, Objects, Plain) \
    FIELD(bool, isDhcp, IsDhcp, Plain)                       \
    FIELD(IpInfoEntity, ipInfo, IpInfo, Plain)

FERROLINK_DECLARE_RECORD(ProxyInfoEntity, FERROLINK_ProxyInfoEntity_FIELDS)
