/*
 * Defines the record from its table, so a new row needs no code here.
 */
#include "LevelConfigEntity.h"

FERROLINK_DEFINE_RECORD(LevelConfigEntity, FERROLINK_LevelConfigEntity_FIELDS)
