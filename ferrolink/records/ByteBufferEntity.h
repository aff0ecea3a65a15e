#pragma once

#include "Record.h"

// A block of raw device bytes. length travels as set: nothing ties it to the size of data.
#define FERROLINK_ByteBufferEntity_FIELDS(FIELD) \
    FIELD(std::vector<char>, data, Data, Binary) \
    FIELD(int, length, Length, Plain)

FERROLINK_DECLARE_RECORD(ByteBufferEntity, FERROLINK_ByteBufferEntity_FIELDS)
