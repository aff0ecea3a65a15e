/*
 * Expands the back-up record's field table into the definitions behind its declaration.
 */
#include "BackUpInfoEntity.h"

FERROLINK_DEFINE_RECORD(BackUpInfoEntity, FERROLINK_BackUpInfoEntity_FIELDS)
