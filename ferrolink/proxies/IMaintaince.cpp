/*
 * Defines the maintenance service from the table that also declares it.
 */
#include "IMaintaince.h"

FERROLINK_DEFINE_SERVICE(IMaintaince, FERROLINK_IMaintaince_OPERATIONS)
