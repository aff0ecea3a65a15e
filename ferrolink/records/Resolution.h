#pragma once

#include "Record.h"

// A size with its refresh frequency: the output resolution or the display area.
#define FERROLINK_Resolution_FIELDS(FIELD)  \
    FIELD(int, width, Width, Plain)         \
    FIELD(int, height, Height, Plain)       \
    FIELD(int, frequency, Frequency, Plain)

FERROLINK_DECLARE_RECORD(Resolution, FERROLINK_Resolution_FIELDS)
