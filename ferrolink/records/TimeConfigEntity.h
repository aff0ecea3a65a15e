#pragma once

#include "Record.h"

// One time window of a maintenance condition.
#define FERROLINK_TimeConfigEntity_FIELDS(FIELD) \
    FIELD(int, rgbValue, RgbValue, Plain)        \
    FIELD(int, startTime, StartTime, Plain)      \
    FIELD(int, endTime, EndTime, Plain)

FERROLINK_DECLARE_RECORD(TimeConfigEntity, FERROLINK_TimeConfigEntity_FIELDS)
