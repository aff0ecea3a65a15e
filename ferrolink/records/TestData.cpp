/*
 * Defines the wire-exercise record from the list that declares it.
 */
#include "TestData.h"

FERROLINK_DEFINE_RECORD(TestData, FERROLINK_TestData_FIELDS)
