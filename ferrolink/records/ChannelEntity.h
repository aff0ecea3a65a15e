/*
 * Declares the channel record from a single field table, which the source file expands again,
 * keeping both in step.
 */
#pragma once

#include "Record.h"

// One input channel of a device.
#define FERROLINK_ChannelEntity_FIELDS(FIELD) \
    FIELD(int, id, Id, Plain)                 \
    FIELD(std::string, name, Name, Plain)     \
    FIELD(std::string, alias, Alias, Plain)   \
    FIELD(bool, status, Status, Plain)

FERROLINK_DECLARE_RECORD(ChannelEntity, FERROLINK_ChannelEntity_FIELDS)
