/*
 * Joins one condition to a list of time windows. Reading replaces the condition but appends to
 * timeConfigs, so a reused object keeps its earlier windows.
 */
#pragma once

#include "ConditionConfigEntity.h"
#include "TimeConfigEntity.h"
#include "Record.h"

// A maintenance condition with its time windows.
#define FERROLINK_ConditionDetailEntity_FIELDS(FIELD)                     \
    FIELD(ConditionConfigEntity, condition, Condition, Plain)             \
    FIELD(std::vector<TimeConfigEntity>, timeConfigs, TimeConfigs, Plain)

FERROLINK_DECLARE_RECORD(ConditionDetailEntity, FERROLINK_ConditionDetailEntity_FIELDS)
