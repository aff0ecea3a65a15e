/*
 * Holds the one expansion that defines this record's declared functions.
 */
#include "LanErrorEntity.h"

FERROLINK_DEFINE_RECORD(LanErrorEntity, FERROLINK_LanErrorEntity_FIELDS)
