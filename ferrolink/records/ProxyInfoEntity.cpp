/*
 * Generates the record's code; ipInfo is read and written through its own record.
 */
#include "ProxyInfoEntity.h"

FERROLINK_DEFINE_RECORD(ProxyInfoEntity, FERROLINK_ProxyInfoEntity_FIELDS)
