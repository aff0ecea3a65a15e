#pragma once

#include "Record.h"

// Progress of a running upgrade as a device publishes it. An empty type ends the reading with
// nothing changed; an empty status ends it after type and progress.
#define FERROLINK_UpgradeProgressEntity_FIELDS(FIELD)   \
    FIELD(EnumUpgradeType, type, Type, EnumName)        \
    FIELD(float, progress, Progress, Plain)             \
    FIELD(EnumUpgradeStatus, status, Status, EnumName)  \
    FIELD(std::string, programName, ProgramName, Plain) \
    FIELD(std::string, errorMsg, ErrorMsg, Plain)

FERROLINK_DECLARE_RECORD(UpgradeProgressEntity, FERROLINK_UpgradeProgressEntity_FIELDS)
