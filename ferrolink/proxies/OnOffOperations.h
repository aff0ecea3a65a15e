#pragma once

#include "PartialReply.h"

// The two operations of every service that switches one feature of the device on or off; such
// services differ in their name alone, so they share this table.
#define FERROLINK_ON_OFF_OPERATIONS(OP, S)                                                         \
    OP(S, bool, enable, Enable, Alive, Partial, ((bool, enable)))                                  \
    OP(S, bool, isEnable, IsEnable, Alive, Partial, (void))
