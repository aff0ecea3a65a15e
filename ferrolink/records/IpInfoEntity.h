/*
 * Keeps the settings exactly as received: maskPrefix gets no range check, and a key missing from
 * the map resets its member to an empty string, 0 or false.
 */
#pragma once

#include "Record.h"

// The IP settings of one network interface.
#define FERROLINK_IpInfoEntity_FIELDS(FIELD)        \
    FIELD(std::string, ipAddress, IpAddress, Plain) \
    FIELD(int, maskPrefix, MaskPrefix, Plain)       \
    FIELD(bool, isDhcp, IsDhcp, Plain)              \
    FIELD(std::string, dns1, Dns1, Plain)           \
    FIELD(std::string, dns2, Dns2, Plain)           \
    FIELD(std::string, iface, Iface, Plain)

FERROLINK_DECLARE_RECORD(IpInfoEntity, FERROLINK_IpInfoEntity_FIELDS)
