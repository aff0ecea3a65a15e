/*
 * Declares the device's identity and clock operations from one table; getDeviceInfo reads a whole
 * record, while the name and the identifier are written by separate calls.
 */
#pragma once

#include "ProxyTable.h"

#include <DeviceInfoEntity.h>
#include <KeyMap.h>

// The device's version list, name and identifier, and its real-time clock (one signed 64-bit number).
#define FERROLINK_ISystemService_OPERATIONS(OP, S)                                             \
    OP(S, std::vector<KeyMap>, getVersionInfo, GetVersionInfo, Alive, Frame, (void))           \
    OP(S, DeviceInfoEntity, getDeviceInfo, GetDeviceInfo, Alive, Frame, (void))                \
    OP(S, bool, updateDeviceName, UpdateDeviceName, Alive, Frame, ((std::string, deviceName))) \
    OP(S, bool, updateDeviceId, UpdateDeviceId, Alive, Frame, ((std::string, deviceId)))       \
    OP(S, long long, getRtcTime, GetRtcTime, Alive, Frame, (void))                             \
    OP(S, bool, updateRtcTime, UpdateRtcTime, Alive, Frame, ((long long, time)))

// The clock rows need long long, which has at least 64 bits everywhere; long has only 32 on
// Windows.
FERROLINK_DECLARE_SERVICE(ISystemService, FERROLINK_ISystemService_OPERATIONS)
