#pragma once

#include "CardPositionInfoEntity.h"
#include "Record.h"

// One region of the connection description: a rectangle, the sender port feeding it and
// the receiving cards chained through it. enbleBackup is an int on the wire, spelled as the device spells it.
#define FERROLINK_ConnectionInfoEntity_FIELDS(FIELD)                      \
    FIELD(int, type, Type, Plain)                                         \
    FIELD(int, x, X, Plain)                                               \
    FIELD(int, y, Y, Plain)                                               \
    FIELD(int, width, Width, Plain)                                       \
    FIELD(int, height, Height, Plain)                                     \
    FIELD(int, lanIndex, LanIndex, Plain)                                 \
    FIELD(std::vector<CardPositionInfoEntity>, lanInfos, LanInfos, Plain) \
    FIELD(int, enbleBackup, EnbleBackup, Plain)                           \
    FIELD(int, sourceLanIndex, SourceLanIndex, Plain)

FERROLINK_DECLARE_RECORD(ConnectionInfoEntity, FERROLINK_ConnectionInfoEntity_FIELDS)
