/*
 * Generates the code that packs and reads a card together with its packets list.
 */
#include "EndPointInfoEntity.h"

FERROLINK_DEFINE_RECORD(EndPointInfoEntity, FERROLINK_EndPointInfoEntity_FIELDS)
