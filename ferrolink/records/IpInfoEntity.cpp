/*
 * Turns the table of interface settings into the record's compiled members.
 */
#include "IpInfoEntity.h"

FERROLINK_DEFINE_RECORD(IpInfoEntity, FERROLINK_IpInfoEntity_FIELDS)
