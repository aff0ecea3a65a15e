/*
 * Defines the layout window record from its header's field list.
 */
#include "WindowInfoEntity.h"

FERROLINK_DEFINE_RECORD(WindowInfoEntity, FERROLINK_WindowInfoEntity_FIELDS)
