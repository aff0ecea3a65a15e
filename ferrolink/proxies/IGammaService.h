#pragma once

#include "ProxyTable.h"

#include <ByteBufferEntity.h>

// The device's gamma curves, known by names it chooses: the list, the curve in use, and the data of
// a curve. Names pass as given; the buffer's length travels as the caller set it.
#define FERROLINK_IGammaService_OPERATIONS(OP, S)                                                          \
    OP(S, std::vector<std::string>, getSupportGamma, GetSupportGamma, Alive, Frame, (void))              \
    OP(S, std::string, getCurrentGamma, GetCurrentGamma, Alive, Frame, (void))                           \
    OP(S, bool, enableGamma, EnableGamma, Alive, Frame, ((std::string, gamma)))                          \
    OP(S, bool, setData, SetData, Alive, Frame, ((std::string, gamma))((ByteBufferEntity, data)))        \
    OP(S, ByteBufferEntity, getData, GetData, Alive, Frame, ((std::string, gamma)))

FERROLINK_DECLARE_SERVICE(IGammaService, FERROLINK_IGammaService_OPERATIONS)
