/*
 * Defines the gamma service; operations are added in the header's table, not here.
 */
#include "IGammaService.h"

FERROLINK_DEFINE_SERVICE(IGammaService, FERROLINK_IGammaService_OPERATIONS)
