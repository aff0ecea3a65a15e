#pragma once

#include "ProxyTable.h"

// The picture's colour saturation.
#define FERROLINK_ISaturationService_OPERATIONS(OP, S)                                             \
    OP(S, bool, setSaturation, SetSaturation, Alive, Frame, ((float, saturation)))               \
    OP(S, float, getSaturation, GetSaturation, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(ISaturationService, FERROLINK_ISaturationService_OPERATIONS)
