#pragma once

#include "PartialReply.h"

#include <ByteBufferEntity.h>
#include <Resolution.h>

// The EDID blocks the device keeps under identifiers of its own, and its video resolution (sent under
// "buffer"). Nothing here looks inside an EDID block.
#define FERROLINK_IResolutionService_OPERATIONS(OP, S)                                                     \
    OP(S, bool, setEDID, SetEDID, Alive, Partial, ((ByteBufferEntity, info))((int, id)))                   \
    OP(S, ByteBufferEntity, getEDID, GetEDID, Alive, Partial, ((int, id)))                                 \
    OP(S, Resolution, getResolution, GetResolution, Alive, Partial, (void))                                \
    OP(S, bool, setResolution, SetResolution, Alive, Partial, ((Resolution, buffer)))

FERROLINK_DECLARE_SERVICE(IResolutionService, FERROLINK_IResolutionService_OPERATIONS)
