#pragma once

#include "ProxyTable.h"

// The device's test patterns (EPTM_NORMAL: the picture again) and their speed. The device takes the
// pattern under the key "teseMode".
#define FERROLINK_ITestModeService_OPERATIONS(OP, S)                                               \
    OP(S, bool, enableTestMode, EnableTestMode, Alive, Frame, ((EnumTestMode, teseMode)))        \
    OP(S, EnumTestMode, getCurrentTestMode, GetCurrentTestMode, Alive, Frame, (void))            \
    OP(S, bool, setSpeed, SetSpeed, Alive, Frame, ((int, speed)))                                \
    OP(S, int, getSpeed, GetSpeed, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(ITestModeService, FERROLINK_ITestModeService_OPERATIONS)
