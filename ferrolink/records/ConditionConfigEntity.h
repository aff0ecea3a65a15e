#pragma once

#include "Record.h"

// One condition of a maintenance level; levelId names its level, id the condition itself.
#define FERROLINK_ConditionConfigEntity_FIELDS(FIELD) \
    FIELD(int, minDay, MinDay, Plain)                 \
    FIELD(int, maxDay, MaxDay, Plain)                 \
    FIELD(float, runTime, RunTime, Plain)             \
    FIELD(int, action, Action, Plain)                 \
    FIELD(std::string, actionDesc, ActionDesc, Plain) \
    FIELD(int, id, Id, Plain)                         \
    FIELD(int, levelId, LevelId, Plain)

FERROLINK_DECLARE_RECORD(ConditionConfigEntity, FERROLINK_ConditionConfigEntity_FIELDS)
