#pragma once

#include "ProxyTable.h"

// The input channel whose sound the device plays.
#define FERROLINK_IAudioService_OPERATIONS(OP, S)                                                  \
    OP(S, bool, setSource, SetSource, Alive, Frame, ((int, channelId)))                          \
    OP(S, int, getSource, GetSource, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(IAudioService, FERROLINK_IAudioService_OPERATIONS)
