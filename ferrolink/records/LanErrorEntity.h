/*
 * Carries its two counts as 32-bit integers, where EndPointEntity uses text; a count outside that
 * range reads as 0.
 */
#pragma once

#include "Record.h"

// Error counters of one sender port.
#define FERROLINK_LanErrorEntity_FIELDS(FIELD)    \
    FIELD(int, lanIndex, LanIndex, Plain)         \
    FIELD(int, receiveCount, ReceiveCount, Plain) \
    FIELD(int, sendCount, SendCount, Plain)       \
    FIELD(std::string, optKeys, OptKeys, Plain)

FERROLINK_DECLARE_RECORD(LanErrorEntity, FERROLINK_LanErrorEntity_FIELDS)
