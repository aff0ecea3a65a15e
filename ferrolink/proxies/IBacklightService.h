#pragma once

#include "ProxyTable.h"

// The panel's backlight level, as a float on the device's own scale, and its full-range switch.
// setBacklightWithUi also asks the device to show its level indicator.
#define FERROLINK_IBacklightService_OPERATIONS(OP, S)                                                        \
    OP(S, bool, setBacklight, SetBacklight, Alive, Frame, ((float, backlight)))                            \
    OP(S, bool, setBacklightWithUi, SetBacklightWithUi, Alive, Frame, ((float, backlight))((bool, showUi)))  \
    OP(S, float, getBacklight, GetBacklight, Alive, Frame, (void))                                         \
    OP(S, bool, isFullRange, IsFullRange, Alive, Frame, (void))                                            \
    OP(S, bool, setFullRange, SetFullRange, Alive, Frame, ((bool, fullRange)))

FERROLINK_DECLARE_SERVICE(IBacklightService, FERROLINK_IBacklightService_OPERATIONS)
