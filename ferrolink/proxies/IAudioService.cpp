/*
 * Defines the audio source service from its header's operation list.
 */
#include "IAudioService.h"

FERROLINK_DEFINE_SERVICE(IAudioService, FERROLINK_IAudioService_OPERATIONS)
