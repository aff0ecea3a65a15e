#pragma once

#include "PacketCalculateEntity.h"
#include "Record.h"

// One receiving card behind a sender port, as the monitoring pages read it. rawHardware travels as
// an array of one-byte integers, both ways.
#define FERROLINK_EndPointInfoEntity_FIELDS(FIELD)                     \
    FIELD(int, portNum, PortNum, Plain)                                \
    FIELD(int, cardNum, CardNum, Plain)                                \
    FIELD(std::string, fpgaVersion, FpgaVersion, Plain)                \
    FIELD(std::string, mcuVersion, McuVersion, Plain)                  \
    FIELD(std::string, hardware, Hardware, Plain)                      \
    FIELD(std::string, otaKey, OtaKey, Plain)                          \
    FIELD(std::vector<char>, rawHardware, RawHardware, ByteArray)      \
    FIELD(std::string, voltage, Voltage, Plain)                        \
    FIELD(std::string, temperature, Temperature, Plain)                \
    FIELD(bool, isConnected, IsConnected, Plain)                       \
    FIELD(int, type, Type, Plain)                                      \
    FIELD(std::vector<PacketCalculateEntity>, packets, Packets, Plain)

FERROLINK_DECLARE_RECORD(EndPointInfoEntity, FERROLINK_EndPointInfoEntity_FIELDS)
