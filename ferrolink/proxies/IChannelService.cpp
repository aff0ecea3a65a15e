/*
 * Defines the channel service from the same four-row table its header declares.
 */
#include "IChannelService.h"

FERROLINK_DEFINE_SERVICE(IChannelService, FERROLINK_IChannelService_OPERATIONS)
