#pragma once

#include "ProxyTable.h"

// The scene modes (picture presets) the device offers, by name, and the current one.
#define FERROLINK_IScenarioService_OPERATIONS(OP, S)                                                       \
    OP(S, std::vector<std::string>, getScenarioList, GetScenarioList, Alive, Frame, (void))              \
    OP(S, bool, setCurScenario, SetCurScenario, Alive, Frame, ((std::string, scenario)))                 \
    OP(S, std::string, getCurScenario, GetCurScenario, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(IScenarioService, FERROLINK_IScenarioService_OPERATIONS)
