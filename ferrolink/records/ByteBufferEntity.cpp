/*
 * Expands the byte block's field table into the definitions behind its declaration.
 */
#include "ByteBufferEntity.h"

FERROLINK_DEFINE_RECORD(ByteBufferEntity, FERROLINK_ByteBufferEntity_FIELDS)
