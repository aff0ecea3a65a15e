/*
 * Defines the bypass service from the shared on/off table, enable and isEnable.
 */
#include "IBypassService.h"

FERROLINK_DEFINE_SERVICE(IBypassService, FERROLINK_IBypassService_OPERATIONS)
