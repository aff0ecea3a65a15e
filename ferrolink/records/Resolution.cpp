/*
 * Defines the size-and-frequency record from its header's three-field list.
 */
#include "Resolution.h"

FERROLINK_DEFINE_RECORD(Resolution, FERROLINK_Resolution_FIELDS)
