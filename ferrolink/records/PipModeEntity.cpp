/*
 * Generates the layout's code, which reads and writes its windows through their own record.
 */
#include "PipModeEntity.h"

FERROLINK_DEFINE_RECORD(PipModeEntity, FERROLINK_PipModeEntity_FIELDS)
