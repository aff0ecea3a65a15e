#pragma once

#include "ProxyTable.h"

#include <WindowInfoEntity.h>

// One window of the device's picture-in-picture layout, by its id: the whole record, size, position,
// touch and size-edit switches, stacking index. isTouchEnable sends "enable" too, as the device expects.
#define FERROLINK_IWindowService_OPERATIONS(OP, S)                                                     \
    OP(S, bool, update, Update, Alive, Frame, ((int, windowId))((WindowInfoEntity, windowInfo)))       \
    OP(S, bool, setSize, SetSize, Alive, Frame, ((int, windowId))((float, width))((float, height)))    \
    OP(S, bool, setPos, SetPos, Alive, Frame, ((int, windowId))((float, x))((float, y)))               \
    OP(S, bool, setTouchEnable, SetTouchEnable, Alive, Frame, ((int, windowId))((bool, enable)))       \
    OP(S, bool, isTouchEnable, IsTouchEnable, Alive, Frame, ((int, windowId))((bool, enable)))         \
    OP(S, bool, setEditSizeEnable, SetEditSizeEnable, Alive, Frame, ((int, windowId))((bool, enable))) \
    OP(S, bool, isEditSizeEnable, IsEditSizeEnable, Alive, Frame, ((int, windowId)))                   \
    OP(S, bool, setZIndex, SetZIndex, Alive, Frame, ((int, windowId))((int, zIndex)))                  \
    OP(S, int, getZIndex, GetZIndex, Alive, Frame, ((int, windowId)))

FERROLINK_DECLARE_SERVICE(IWindowService, FERROLINK_IWindowService_OPERATIONS)
