#pragma once

#include "ProxyTable.h"

#include <UpgradeVersionEntity.h>

// The device's registry of upgradable programs. The programs also implement this interface when the
// PC plays the upgrade manager for the devices.
#define FERROLINK_IUpgradeManager_OPERATIONS(OP, S)                                           \
    OP(S, void, registerWorker, RegisterWorker, Alive, Frame, ((UpgradeVersionEntity, info))) \
    OP(S, int, queryUpgradeNum, QueryUpgradeNum, Alive, Frame, (void))                        \
    OP(S, std::string, getAndroidId, GetAndroidId, Alive, Frame, (void))

FERROLINK_DECLARE_SERVICE(IUpgradeManager, FERROLINK_IUpgradeManager_OPERATIONS)
