#pragma once

#include "ProxyTable.h"

#include <LevelConfigEntity.h>

// The device's maintenance levels (its maintain options), the current one and the run status of
// maintenance. The message source publishes the bodies of the asynchronous encoders.
#define FERROLINK_IMaintaince_OPERATIONS(OP, S)                                                         \
    OP(S, std::vector<LevelConfigEntity>, getMaintainOptions, GetMaintainOptions, Alive, Frame, (void)) \
    OP(S, LevelConfigEntity, getCurrentMaintainOption, GetCurrentMaintainOption, Alive, Frame, (void))  \
    OP(S, bool, setCurrentMaintainOption, SetCurrentMaintainOption, Alive, Frame, ((int, levelId)))     \
    OP(S, EnumMaintainStatus, getCurrentMaintainStatus, GetCurrentMaintainStatus, Alive, Frame, (void)) \
    OP(S, bool, setCurrentMaintainStatus, SetCurrentMaintainStatus, Alive, Frame,                       \
       ((EnumMaintainStatus, status)))

FERROLINK_DECLARE_SERVICE(IMaintaince, FERROLINK_IMaintaince_OPERATIONS)
