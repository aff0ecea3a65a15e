/*
 * Tops a tree of records: a level, its conditions, and the time windows of each condition. Packing
 * one writes the whole tree through the nested codecs.
 */
#pragma once

#include "ConditionDetailEntity.h"
#include "LevelConfigEntity.h"
#include "Record.h"

// A maintenance level with its detailed conditions.
#define FERROLINK_LevelConfigDetailEntity_FIELDS(FIELD)                                  \
    FIELD(LevelConfigEntity, levelConfig, LevelConfig, Plain)                            \
    FIELD(std::vector<ConditionDetailEntity>, conditionDetails, ConditionDetails, Plain)

FERROLINK_DECLARE_RECORD(LevelConfigDetailEntity, FERROLINK_LevelConfigDetailEntity_FIELDS)
