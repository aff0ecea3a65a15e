/*
 * Defines the output-port service from its header's two read operations.
 */
#include "IEndPointService.h"

FERROLINK_DEFINE_SERVICE(IEndPointService, FERROLINK_IEndPointService_OPERATIONS)
