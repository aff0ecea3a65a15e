#pragma once

#include "Record.h"

// One member and one list of each simple kind, for exercising the wire. bByte and the elements of
// vecByte read as 32-bit integers of which the low 8 bits are kept.
#define FERROLINK_TestData_FIELDS(FIELD)                         \
    FIELD(bool, bBoolean, BBoolean, Plain)                       \
    FIELD(char, bByte, BByte, LowByte)                           \
    FIELD(unsigned char, oOctet, OOctet, Plain)                  \
    FIELD(int, lLong, LLong, Plain)                              \
    FIELD(float, fFloat, FFloat, Plain)                          \
    FIELD(std::string, strString, StrString, Plain)              \
    FIELD(std::vector<bool>, vecBool, VecBool, Plain)            \
    FIELD(std::vector<char>, vecByte, VecByte, LowByte)          \
    FIELD(std::vector<unsigned char>, vecOctet, VecOctet, Plain) \
    FIELD(std::vector<int>, vecLong, VecLong, Plain)             \
    FIELD(std::vector<float>, vecFloat, VecFloat, Plain)         \
    FIELD(std::vector<std::string>, vecString, VecString, Plain)

FERROLINK_DECLARE_RECORD(TestData, FERROLINK_TestData_FIELDS)
