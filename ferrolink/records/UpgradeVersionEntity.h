#pragma once

#include "Record.h"

// An upgradable program as it registers for upgrades. type is read first; an empty type ends the
// reading with nothing changed.
#define FERROLINK_UpgradeVersionEntity_FIELDS(FIELD)    \
    FIELD(EnumUpgradeType, type, Type, EnumName)        \
    FIELD(std::string, otaKey, OtaKey, Plain)           \
    FIELD(std::string, versionName, VersionName, Plain) \
    FIELD(std::string, versionCode, VersionCode, Plain) \
    FIELD(std::string, platform, Platform, Plain)       \
    FIELD(std::string, programName, ProgramName, Plain)

FERROLINK_DECLARE_RECORD(UpgradeVersionEntity, FERROLINK_UpgradeVersionEntity_FIELDS)
