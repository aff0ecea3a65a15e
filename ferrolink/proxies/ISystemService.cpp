/*
 * Defines the version, identity and clock operations listed in the header's table.
 */
#include "ISystemService.h"

FERROLINK_DEFINE_SERVICE(ISystemService, FERROLINK_ISystemService_OPERATIONS)
