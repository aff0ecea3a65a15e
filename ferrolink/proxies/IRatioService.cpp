/*
 * Defines the picture-ratio service from the header's three Partial rows.
 */
#include "IRatioService.h"

FERROLINK_DEFINE_SERVICE(IRatioService, FERROLINK_IRatioService_OPERATIONS)
