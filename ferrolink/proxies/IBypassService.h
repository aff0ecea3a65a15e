#pragma once

#include "OnOffOperations.h"

// Switches the device's bypass on or off.
#define FERROLINK_IBypassService_OPERATIONS FERROLINK_ON_OFF_OPERATIONS

FERROLINK_DECLARE_SERVICE(IBypassService, FERROLINK_IBypassService_OPERATIONS)
