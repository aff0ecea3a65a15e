/*
 * Defines the Wi-Fi record, nested address and proxy records included.
 */
#include "WifiInfoEntity.h"

FERROLINK_DEFINE_RECORD(WifiInfoEntity, FERROLINK_WifiInfoEntity_FIELDS)
