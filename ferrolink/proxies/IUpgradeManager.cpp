/*
 * Defines the upgrade registry service, including registerWorker, its one void operation.
 */
#include "IUpgradeManager.h"

FERROLINK_DEFINE_SERVICE(IUpgradeManager, FERROLINK_IUpgradeManager_OPERATIONS)
