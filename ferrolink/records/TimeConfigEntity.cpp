/*
 * Defines the time window record from its header's field list.
 */
#include "TimeConfigEntity.h"

FERROLINK_DEFINE_RECORD(TimeConfigEntity, FERROLINK_TimeConfigEntity_FIELDS)
