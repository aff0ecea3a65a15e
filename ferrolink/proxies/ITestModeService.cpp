/*
 * Defines the test-pattern service; the table's key "teseMode" must keep its spelling.
 */
#include "ITestModeService.h"

FERROLINK_DEFINE_SERVICE(ITestModeService, FERROLINK_ITestModeService_OPERATIONS)
