#pragma once

#include "Record.h"

// The back-up setting of the connection: whether back-up ports are on, and their kind.
#define FERROLINK_BackUpInfoEntity_FIELDS(FIELD)       \
    FIELD(std::string, uuid, Uuid, Plain)              \
    FIELD(bool, isBackUpEnable, IsBackUpEnable, Plain) \
    FIELD(bool, isBackUpType, IsBackUpType, Plain)

FERROLINK_DECLARE_RECORD(BackUpInfoEntity, FERROLINK_BackUpInfoEntity_FIELDS)
