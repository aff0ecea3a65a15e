#pragma once

#include "ProxyTable.h"

// The two operations of every service that switches one feature of the device on or off; such
// services differ in their name alone, so they share this table.
#define FERROLINK_ON_OFF_OPERATIONS(OP, S)                                                         \
    OP(S, bool, enable, Enable, Alive, Frame, ((bool, enable)))                                  \
    OP(S, bool, isEnable, IsEnable, Alive, Frame, (void))
