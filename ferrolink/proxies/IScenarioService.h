#pragma once

#include "PartialReply.h"

// The scene modes (picture presets) the device offers, by name, and the current one.
#define FERROLINK_IScenarioService_OPERATIONS(OP, S)                                                       \
    OP(S, std::vector<std::string>, getScenarioList, GetScenarioList, Alive, Partial, (void))              \
    OP(S, bool, setCurScenario, SetCurScenario, Alive, Partial, ((std::string, scenario)))                 \
    OP(S, std::string, getCurScenario, GetCurScenario, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IScenarioService, FERROLINK_IScenarioService_OPERATIONS)
