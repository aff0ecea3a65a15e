#pragma once

#include "PartialReply.h"

// Colour temperature: the device's named presets, the current one, and the gain of each colour
// channel (the channel travels as "type_R", "type_G" or "type_B").
#define FERROLINK_IColortempService_OPERATIONS(OP, S)                                                      \
    OP(S, std::vector<std::string>, getColortempList, GetColortempList, Alive, Partial, (void))            \
    OP(S, bool, setCurColortemp, SetCurColortemp, Alive, Partial, ((std::string, colortemp)))              \
    OP(S, std::string, getCurColortemp, GetCurColortemp, Alive, Partial, (void))                           \
    OP(S, bool, setRgbGain, SetRgbGain, Alive, Partial, ((EnumRgbType, type))((float, value)))             \
    OP(S, float, getRgbGain, GetRgbGain, Alive, Partial, ((EnumRgbType, type)))

FERROLINK_DECLARE_SERVICE(IColortempService, FERROLINK_IColortempService_OPERATIONS)
