#pragma once

#include "ProxyTable.h"

#include <TimeConfigEntity.h>

// The timed entries of one maintenance condition, read and replaced as a whole list.
#define FERROLINK_IMaintainTimeConfig_OPERATIONS(OP, S)                                                            \
    OP(S, std::vector<TimeConfigEntity>, getTimeConfigList, GetTimeConfigList, Alive, Frame, ((int, conditionId))) \
    OP(S, bool, updateTimeConfigs, UpdateTimeConfigs, Alive, Frame,                                                \
       ((int, conditionId))((std::vector<TimeConfigEntity>, timeList)))

FERROLINK_DECLARE_SERVICE(IMaintainTimeConfig, FERROLINK_IMaintainTimeConfig_OPERATIONS)
