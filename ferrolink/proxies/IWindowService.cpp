/*
 * Defines the window service from the header's nine rows, each taking windowId first.
 */
#include "IWindowService.h"

FERROLINK_DEFINE_SERVICE(IWindowService, FERROLINK_IWindowService_OPERATIONS)
