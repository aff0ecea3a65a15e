#pragma once

#include "ProxyTable.h"

#include <ConditionConfigEntity.h>

// The conditions of one maintenance level, read and replaced as a whole list.
#define FERROLINK_IMaintainConditionConfig_OPERATIONS(OP, S)                                                      \
    OP(S, std::vector<ConditionConfigEntity>, getConditionList, GetConditionList, Alive, Frame, ((int, levelId))) \
    OP(S, bool, setLevelConditionList, SetLevelConditionList, Alive, Frame,                                       \
       ((int, levelId))((std::vector<ConditionConfigEntity>, conditionList)))

FERROLINK_DECLARE_SERVICE(IMaintainConditionConfig, FERROLINK_IMaintainConditionConfig_OPERATIONS)
