#pragma once

#include "Record.h"

// A key with its text value; lists of them carry version texts.
#define FERROLINK_KeyMap_FIELDS(FIELD)      \
    FIELD(std::string, key, Key, Plain)     \
    FIELD(std::string, value, Value, Plain)

FERROLINK_DECLARE_RECORD(KeyMap, FERROLINK_KeyMap_FIELDS)
