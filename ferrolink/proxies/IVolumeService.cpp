/*
 * Defines the volume service from the header's one setter and one getter.
 */
#include "IVolumeService.h"

FERROLINK_DEFINE_SERVICE(IVolumeService, FERROLINK_IVolumeService_OPERATIONS)
