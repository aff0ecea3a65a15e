/*
 * Generates the nested reading and writing of a port, its cards and their packets.
 */
#include "PortInfoEntity.h"

FERROLINK_DEFINE_RECORD(PortInfoEntity, FERROLINK_PortInfoEntity_FIELDS)
