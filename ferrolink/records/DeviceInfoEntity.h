/*
 * Carries two strings; the codec sends deviceId before deviceName, the reverse of the table,
 * because keys go in byte order.
 */
#pragma once

#include "Record.h"

// The device's name and identifier.
#define FERROLINK_DeviceInfoEntity_FIELDS(FIELD)      \
    FIELD(std::string, deviceName, DeviceName, Plain) \
    FIELD(std::string, deviceId, DeviceId, Plain)

FERROLINK_DECLARE_RECORD(DeviceInfoEntity, FERROLINK_DeviceInfoEntity_FIELDS)
