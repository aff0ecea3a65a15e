/*
 * Defines the scene-mode service from the header's list, setter and getter rows.
 */
#include "IScenarioService.h"

FERROLINK_DEFINE_SERVICE(IScenarioService, FERROLINK_IScenarioService_OPERATIONS)
