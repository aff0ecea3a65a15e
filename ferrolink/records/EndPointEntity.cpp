/*
 * Supplies the definitions behind the record's class, including its direct writer.
 */
#include "EndPointEntity.h"

FERROLINK_DEFINE_RECORD(EndPointEntity, FERROLINK_EndPointEntity_FIELDS)
