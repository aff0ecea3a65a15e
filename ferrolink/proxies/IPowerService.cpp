/*
 * Defines the power service from its header's four rows, none marked Own.
 */
#include "IPowerService.h"

FERROLINK_DEFINE_SERVICE(IPowerService, FERROLINK_IPowerService_OPERATIONS)
