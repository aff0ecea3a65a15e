/*
 * Defines the colour temperature service; its five rows live in the header.
 */
#include "IColortempService.h"

FERROLINK_DEFINE_SERVICE(IColortempService, FERROLINK_IColortempService_OPERATIONS)
