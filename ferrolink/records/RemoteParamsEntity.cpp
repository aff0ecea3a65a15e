/*
 * Defines the request record from the field list its header declares.
 */
#include "RemoteParamsEntity.h"

FERROLINK_DEFINE_RECORD(RemoteParamsEntity, FERROLINK_RemoteParamsEntity_FIELDS)
