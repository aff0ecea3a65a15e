/*
 * Expands the field table into the record's construction, copying, reading and writing.
 */
#include "DeviceInfoEntity.h"

FERROLINK_DEFINE_RECORD(DeviceInfoEntity, FERROLINK_DeviceInfoEntity_FIELDS)
