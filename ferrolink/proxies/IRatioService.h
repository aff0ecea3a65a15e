#pragma once

#include "ProxyTable.h"

// The picture ratios the device offers, by name, and the current one.
#define FERROLINK_IRatioService_OPERATIONS(OP, S)                                                          \
    OP(S, std::vector<std::string>, getRatioList, GetRatioList, Alive, Frame, (void))                    \
    OP(S, bool, setCurRatio, SetCurRatio, Alive, Frame, ((std::string, ratio)))                          \
    OP(S, std::string, getCurRatio, GetCurRatio, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(IRatioService, FERROLINK_IRatioService_OPERATIONS)
