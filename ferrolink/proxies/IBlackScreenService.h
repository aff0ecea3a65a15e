#pragma once

#include "OnOffOperations.h"

// Switches the device's black screen on or off.
#define FERROLINK_IBlackScreenService_OPERATIONS FERROLINK_ON_OFF_OPERATIONS

FERROLINK_DECLARE_SERVICE(IBlackScreenService, FERROLINK_IBlackScreenService_OPERATIONS)
