#pragma once

#include "Record.h"

// Body of the publication that asks the programs of a device to register for upgrades.
#define FERROLINK_CollectUpgradeEntity_FIELDS(FIELD)    \
    FIELD(std::string, managerName, ManagerName, Plain)

FERROLINK_DECLARE_RECORD(CollectUpgradeEntity, FERROLINK_CollectUpgradeEntity_FIELDS)
