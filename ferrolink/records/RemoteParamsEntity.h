#pragma once

#include "Record.h"

// One raw request to a receiving card. sendData goes out as bin; the device sends it back as an
// array of one-byte integers, and both forms read.
#define FERROLINK_RemoteParamsEntity_FIELDS(FIELD)              \
    FIELD(int, lanIndex, LanIndex, Plain)                       \
    FIELD(int, cardIndex, CardIndex, Plain)                     \
    FIELD(char, cmd, Cmd, Plain)                                \
    FIELD(bool, needRead, NeedRead, Plain)                      \
    FIELD(int, startAddress, StartAddress, Plain)               \
    FIELD(int, readLen, ReadLen, Plain)                         \
    FIELD(std::vector<char>, sendData, SendData, BinaryOrBytes)

FERROLINK_DECLARE_RECORD(RemoteParamsEntity, FERROLINK_RemoteParamsEntity_FIELDS)
