#pragma once

#include "PartialReply.h"

// The picture ratios the device offers, by name, and the current one.
#define FERROLINK_IRatioService_OPERATIONS(OP, S)                                                          \
    OP(S, std::vector<std::string>, getRatioList, GetRatioList, Alive, Partial, (void))                    \
    OP(S, bool, setCurRatio, SetCurRatio, Alive, Partial, ((std::string, ratio)))                          \
    OP(S, std::string, getCurRatio, GetCurRatio, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IRatioService, FERROLINK_IRatioService_OPERATIONS)
