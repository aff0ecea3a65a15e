#pragma once

#include "PartialReply.h"

// The panel's backlight level, as a float on the device's own scale, and its full-range switch.
// setBacklightWithUi also asks the device to show its level indicator.
#define FERROLINK_IBacklightService_OPERATIONS(OP, S)                                                        \
    OP(S, bool, setBacklight, SetBacklight, Alive, Partial, ((float, backlight)))                            \
    OP(S, bool, setBacklightWithUi, SetBacklightWithUi, Alive, Partial, ((float, backlight))((bool, showUi)))  \
    OP(S, float, getBacklight, GetBacklight, Alive, Partial, (void))                                         \
    OP(S, bool, isFullRange, IsFullRange, Alive, Partial, (void))                                            \
    OP(S, bool, setFullRange, SetFullRange, Alive, Partial, ((bool, fullRange)))

FERROLINK_DECLARE_SERVICE(IBacklightService, FERROLINK_IBacklightService_OPERATIONS)
