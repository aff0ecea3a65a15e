/*
 * Defines the backlight service from the operation list its header holds.
 */
#include "IBacklightService.h"

FERROLINK_DEFINE_SERVICE(IBacklightService, FERROLINK_IBacklightService_OPERATIONS)
