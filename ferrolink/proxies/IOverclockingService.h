#pragma once

#include "OnOffOperations.h"

// Overclocking of the device's output: a frequency value, passed unchanged, and the switch.
#define FERROLINK_IOverclockingService_OPERATIONS(OP, S)                                           \
    OP(S, bool, setFrequency, SetFrequency, Alive, Partial, ((int, frequency)))                    \
    OP(S, int, getFrequency, GetFrequency, Alive, Partial, (void))                                 \
    FERROLINK_ON_OFF_OPERATIONS(OP, S)

FERROLINK_DECLARE_SERVICE(IOverclockingService, FERROLINK_IOverclockingService_OPERATIONS)
