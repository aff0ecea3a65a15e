#pragma once

#include "OnOffOperations.h"

// Switches the device's low-delay mode on or off.
#define FERROLINK_ILowDelayService_OPERATIONS FERROLINK_ON_OFF_OPERATIONS

FERROLINK_DECLARE_SERVICE(ILowDelayService, FERROLINK_ILowDelayService_OPERATIONS)
