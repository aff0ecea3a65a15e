/*
 * Defines the low-delay switch from the two operations in OnOffOperations.h.
 */
#include "ILowDelayService.h"

FERROLINK_DEFINE_SERVICE(ILowDelayService, FERROLINK_ILowDelayService_OPERATIONS)
