/*
 * Expands the channel record's field table into the definitions behind its declaration.
 */
#include "ChannelEntity.h"

FERROLINK_DEFINE_RECORD(ChannelEntity, FERROLINK_ChannelEntity_FIELDS)
