#pragma once

#include "PartialReply.h"

// The device's sound volume, as a float on the device's own scale.
#define FERROLINK_IVolumeService_OPERATIONS(OP, S)                                                 \
    OP(S, bool, updateVolume, UpdateVolume, Alive, Partial, ((float, volume)))                     \
    OP(S, float, getCurrentVolume, GetCurrentVolume, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IVolumeService, FERROLINK_IVolumeService_OPERATIONS)
