#pragma once

#include "PartialReply.h"

#include <Resolution.h>

// The display area: width, height and frequency, with a flag asking the device to keep a new one.
#define FERROLINK_IDisplayAreaService_OPERATIONS(OP, S)                                                    \
    OP(S, bool, setArea, SetArea, Alive, Partial, ((Resolution, resolution))((bool, isSave)))              \
    OP(S, Resolution, getArea, GetArea, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IDisplayAreaService, FERROLINK_IDisplayAreaService_OPERATIONS)
