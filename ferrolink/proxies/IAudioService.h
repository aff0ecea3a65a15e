#pragma once

#include "PartialReply.h"

// The input channel whose sound the device plays.
#define FERROLINK_IAudioService_OPERATIONS(OP, S)                                                  \
    OP(S, bool, setSource, SetSource, Alive, Partial, ((int, channelId)))                          \
    OP(S, int, getSource, GetSource, Alive, Partial, (void))

FERROLINK_DECLARE_SERVICE(IAudioService, FERROLINK_IAudioService_OPERATIONS)
