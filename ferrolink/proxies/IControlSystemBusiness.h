/*
 * Declares the service for the sending card and its receiving cards from a single operation table.
 * A row hands OP the result type, the method name, the capitalised name, the alive mark, the reply
 * mark and the arguments as (type, name) pairs, with (void) standing for none. The argument names
 * are message keys as well as parameter names, so renaming one changes what the device receives.
 * Most rows pair a write with a read of the same setting, such as enableFixGap and isFixGapEnable.
 * The rows for one receiving card take lanIndex before cardIndex.
 */
#pragma once

#include "ProxyTable.h"

#include <ByteBufferEntity.h>
#include <EndPointEntity.h>
#include <KeyMap.h>
#include <LanErrorEntity.h>

// Business operations of the sending card and of the receiving cards (end points) behind its network
// ports (lanIndex) at their places (cardIndex). The device offers alive checks for the last two
// operations only.
#define FERROLINK_IControlSystemBusiness_OPERATIONS(OP, S)                                                      \
    OP(S, bool, updateAmplifierData, UpdateAmplifierData, NoAlive, Frame,                                       \
       ((ByteBufferEntity, buffer))((EnumAmplifierType, type)))                                                 \
    OP(S, ByteBufferEntity, getAmplifierData, GetAmplifierData, NoAlive, Frame, ((EnumAmplifierType, type)))    \
    OP(S, LanErrorEntity, getLanErrorData, GetLanErrorData, NoAlive, Frame, ((int, lanIndex)))                  \
    OP(S, std::vector<LanErrorEntity>, getAllLanErrorData, GetAllLanErrorData, NoAlive, Frame, (void))          \
    OP(S, bool, cleanErrorRatio, CleanErrorRatio, NoAlive, Frame, ((bool, clean)))                              \
    OP(S, bool, getErrorRatioStatus, GetErrorRatioStatus, NoAlive, Frame, (void))                               \
    OP(S, bool, enableCorrect, EnableCorrect, NoAlive, Frame, ((bool, enable)))                                 \
    OP(S, bool, isCorrectStatusEnable, IsCorrectStatusEnable, NoAlive, Frame, (void))                           \
    OP(S, bool, enableFixGap, EnableFixGap, NoAlive, Frame, ((bool, enable)))                                   \
    OP(S, bool, isFixGapEnable, IsFixGapEnable, NoAlive, Frame, (void))                                         \
    OP(S, bool, writeEndPointChipParams, WriteEndPointChipParams, NoAlive, Frame,                               \
       ((ByteBufferEntity, buffer))((int, lanIndex))((int, cardIndex)))                                         \
    OP(S, ByteBufferEntity, readEndPointChipParams, ReadEndPointChipParams, NoAlive, Frame,                     \
       ((int, lanIndex))((int, cardIndex)))                                                                     \
    OP(S, std::vector<EndPointEntity>, getEndPointFullInfoList, GetEndPointFullInfoList, NoAlive, Frame,        \
       ((int, lanIndex))((int, lanCount))((int, cardIndex))((int, cardCount)))                                  \
    OP(S, std::vector<KeyMap>, getEndPointVersionInfo, GetEndPointVersionInfo, NoAlive, Frame, (void))          \
    OP(S, bool, enableEndPointTestMode, EnableEndPointTestMode, NoAlive, Frame, ((EnumTestMode, testMode)))     \
    OP(S, EnumTestMode, getEndPointTestMode, GetEndPointTestMode, NoAlive, Frame, (void))                       \
    OP(S, bool, enableCustomEndPointTestMode, EnableCustomEndPointTestMode, NoAlive, Frame,                     \
       ((EnumTestMode, testMode))((int, lanIndex))((int, cardIndex)))                                           \
    OP(S, EnumTestMode, getCustomEndPointTestMode, GetCustomEndPointTestMode, NoAlive, Frame,                   \
       ((int, lanIndex))((int, cardIndex)))                                                                     \
    OP(S, int, getEndPointFlashCount, GetEndPointFlashCount, NoAlive, Frame, (void))                            \
    OP(S, bool, saveEndPointParams, SaveEndPointParams, NoAlive, Frame, ((EnumSaveEndPointDataType, type)))     \
    OP(S, bool, reloadEndPointParams, ReloadEndPointParams, NoAlive, Frame, ((EnumSaveEndPointDataType, type))) \
    OP(S, std::string, getSendPointVersionInfo, GetSendPointVersionInfo, Alive, Frame, (void))                  \
    OP(S, std::string, getSendPointOtaKey, GetSendPointOtaKey, Alive, Frame, (void))

// The table goes in by its bare name: a function-like macro expands only where a parenthesis
// follows, so its types are looked up here and the entity headers must come first. A type with a
// comma outside parentheses, such as std::map<int, int>, would split into two macro arguments and
// needs an alias. The index arguments are plain ints, so a swapped pair still compiles:
// readEndPointChipParams(1, 3) means lanIndex 1 and cardIndex 3, not the reverse.
FERROLINK_DECLARE_SERVICE(IControlSystemBusiness, FERROLINK_IControlSystemBusiness_OPERATIONS)
