#pragma once

#include "PartialReply.h"

// The picture's contrast; the device spells the service and its operations "Constrast" and takes the
// level under "ratio".
#define FERROLINK_IConstrastService_OPERATIONS(OP, S)                                              \
    OP(S, bool, setConstrast, SetConstrast, Alive, Partial, ((float, ratio)))                      \
    OP(S, float, getConstrast, GetConstrast, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IConstrastService, FERROLINK_IConstrastService_OPERATIONS)
