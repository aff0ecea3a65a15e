/*
 * Declares a setter and a getter that exchange the saturation as one float; their Partial mark
 * goes with including PartialReply.h.
 */
#pragma once

#include "PartialReply.h"

// The picture's colour saturation.
#define FERROLINK_ISaturationService_OPERATIONS(OP, S)                                             \
    OP(S, bool, setSaturation, SetSaturation, Alive, Partial, ((float, saturation)))               \
    OP(S, float, getSaturation, GetSaturation, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(ISaturationService, FERROLINK_ISaturationService_OPERATIONS)
