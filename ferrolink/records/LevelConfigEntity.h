/*
 * Describes a level in three values, sent as enable, level, name; a missing enable key reads as
 * false.
 */
#pragma once

#include "Record.h"

// One maintenance level.
#define FERROLINK_LevelConfigEntity_FIELDS(FIELD) \
    FIELD(std::string, name, Name, Plain)         \
    FIELD(int, level, Level, Plain)               \
    FIELD(bool, enable, Enable, Plain)

FERROLINK_DECLARE_RECORD(LevelConfigEntity, FERROLINK_LevelConfigEntity_FIELDS)
