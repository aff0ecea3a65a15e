/*
 * Declares the operations on picture-in-picture modes and their windows from a single table. A
 * mode is addressed by pipId and a window inside it by pipId and then windowId, so the mode comes
 * first wherever both appear. insertPipInfo answers with an int, while insertWindow answers with a
 * bool. allWindowList and getPipWindowList share a signature but have separate names, so one
 * cannot stand in for the other on the wire.
 */
#pragma once

#include "ProxyTable.h"

#include <PipModeEntity.h>
#include <WindowInfoEntity.h>

// Picture-in-picture modes of the device (the current one, names, switches, audio source) and the
// windows of a mode.
#define FERROLINK_IPipService_OPERATIONS(OP, S)                                                            \
    OP(S, std::vector<PipModeEntity>, allPipOptions, AllPipOptions, Alive, Frame, (void))                  \
    OP(S, std::vector<WindowInfoEntity>, allWindowList, AllWindowList, Alive, Frame, ((int, pipId)))       \
    OP(S, int, getCurPip, GetCurPip, Alive, Frame, (void))                                                 \
    OP(S, bool, setCurPip, SetCurPip, Alive, Frame, ((int, pipId)))                                        \
    OP(S, PipModeEntity, getPipInfo, GetPipInfo, Alive, Frame, ((int, pipId)))                             \
    OP(S, int, insertPipInfo, InsertPipInfo, Alive, Frame, ((PipModeEntity, pipModeInfo)))                 \
    OP(S, bool, deletePip, DeletePip, Alive, Frame, ((int, pipId)))                                        \
    OP(S, bool, setPipName, SetPipName, Alive, Frame, ((int, pipId))((std::string, name)))                 \
    OP(S, std::string, getPipName, GetPipName, Alive, Frame, ((int, pipId)))                               \
    OP(S, bool, setPipDeleteEnable, SetPipDeleteEnable, Alive, Frame, ((int, pipId))((bool, enable)))      \
    OP(S, bool, isPipDeleteEnable, IsPipDeleteEnable, Alive, Frame, ((int, pipId)))                        \
    OP(S, bool, setPipEditEnable, SetPipEditEnable, Alive, Frame, ((int, pipId))((bool, enable)))          \
    OP(S, bool, isPipEditEnable, IsPipEditEnable, Alive, Frame, ((int, pipId)))                            \
    OP(S, std::vector<WindowInfoEntity>, getPipWindowList, GetPipWindowList, Alive, Frame, ((int, pipId))) \
    OP(S, WindowInfoEntity, getPipWindow, GetPipWindow, Alive, Frame, ((int, pipId))((int, windowId)))     \
    OP(S, bool, insertWindow, InsertWindow, Alive, Frame, ((int, pipId))((WindowInfoEntity, windowInfo)))  \
    OP(S, bool, deleteWindow, DeleteWindow, Alive, Frame, ((int, pipId))((int, windowId)))                 \
    OP(S, bool, setPipAudioSource, SetPipAudioSource, Alive, Frame, ((int, pipId))((int, channelId)))      \
    OP(S, int, getPipAudioSource, GetPipAudioSource, Alive, Frame, ((int, pipId)))

// Ids are plain ints and their order is not checked by the compiler: setPipAudioSource(2, 5) means
// pipId 2 and channelId 5. Keep line comments out of the table above, since a backslash joins the
// lines first and the comment would swallow the remaining rows.
FERROLINK_DECLARE_SERVICE(IPipService, FERROLINK_IPipService_OPERATIONS)
