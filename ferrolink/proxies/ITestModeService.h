#pragma once

#include "PartialReply.h"

// The device's test patterns (EPTM_NORMAL: the picture again) and their speed. The device takes the
// pattern under the key "teseMode".
#define FERROLINK_ITestModeService_OPERATIONS(OP, S)                                               \
    OP(S, bool, enableTestMode, EnableTestMode, Alive, Partial, ((EnumTestMode, teseMode)))        \
    OP(S, EnumTestMode, getCurrentTestMode, GetCurrentTestMode, Alive, Partial, (void))            \
    OP(S, bool, setSpeed, SetSpeed, Alive, Partial, ((int, speed)))                                \
    OP(S, int, getSpeed, GetSpeed, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(ITestModeService, FERROLINK_ITestModeService_OPERATIONS)
