/*
 * Generates the record's code; when an unknown brand name throws, ssid, bssid, passwd and enable
 * are already overwritten.
 */
#include "HotspotInfoEntity.h"

FERROLINK_DEFINE_RECORD(HotspotInfoEntity, FERROLINK_HotspotInfoEntity_FIELDS)
