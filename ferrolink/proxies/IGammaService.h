#pragma once

#include "PartialReply.h"

#include <ByteBufferEntity.h>

// The device's gamma curves, known by names it chooses: the list, the curve in use, and the data of
// a curve. Names pass as given; the buffer's length travels as the caller set it.
#define FERROLINK_IGammaService_OPERATIONS(OP, S)                                                          \
    OP(S, std::vector<std::string>, getSupportGamma, GetSupportGamma, Alive, Partial, (void))              \
    OP(S, std::string, getCurrentGamma, GetCurrentGamma, Alive, Partial, (void))                           \
    OP(S, bool, enableGamma, EnableGamma, Alive, Partial, ((std::string, gamma)))                          \
    OP(S, bool, setData, SetData, Alive, Partial, ((std::string, gamma))((ByteBufferEntity, data)))        \
    OP(S, ByteBufferEntity, getData, GetData, Alive, Partial, ((std::string, gamma)))

FERROLINK_DECLARE_SERVICE(IGammaService, FERROLINK_IGammaService_OPERATIONS)
