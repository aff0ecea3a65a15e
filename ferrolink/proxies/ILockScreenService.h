#pragma once

#include "OnOffOperations.h"

// Switches the device's lock screen on or off.
#define FERROLINK_ILockScreenService_OPERATIONS FERROLINK_ON_OFF_OPERATIONS

FERROLINK_DECLARE_SERVICE(ILockScreenService, FERROLINK_ILockScreenService_OPERATIONS)
