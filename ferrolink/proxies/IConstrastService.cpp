/*
 * Defines the contrast service from its header's one setter and one getter.
 */
#include "IConstrastService.h"

FERROLINK_DEFINE_SERVICE(IConstrastService, FERROLINK_IConstrastService_OPERATIONS)
