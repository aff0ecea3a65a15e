/*
 * Declares the power operations from one table. switchStatus takes the same EnumDeviceStatus that
 * getStatus returns, so a status read earlier can be passed back; reboot takes its reason as text.
 */
#pragma once

#include "ProxyTable.h"

// Shut-down, reboot and the power state of the device.
#define FERROLINK_IPowerService_OPERATIONS(OP, S)                       \
    OP(S, bool, shutdown, Shutdown, Alive, Frame, (void))               \
    OP(S, bool, reboot, Reboot, Alive, Frame, ((std::string, reason)))  \
    OP(S, EnumDeviceStatus, getStatus, GetStatus, Alive, Frame, (void)) \
    OP(S, bool, switchStatus, SwitchStatus, Alive, Frame, ((EnumDeviceStatus, status)))

FERROLINK_DECLARE_SERVICE(IPowerService, FERROLINK_IPowerService_OPERATIONS)
