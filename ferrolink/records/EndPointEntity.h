/*
 * Combines a card's position, versions and text readings with a nested raw buffer. A number sent
 * where voltage, temperature or a counter is expected reads as an empty string, while the codec's
 * fits turns the same value down.
 */
#pragma once

#include "ByteBufferEntity.h"
#include "Record.h"

// Full information on one receiving card; voltage, temperature and the counters travel as text.
#define FERROLINK_EndPointEntity_FIELDS(FIELD)            \
    FIELD(int, lanIndex, LanIndex, Plain)                 \
    FIELD(int, cardIndex, CardIndex, Plain)               \
    FIELD(std::string, fpgaVersion, FpgaVersion, Plain)   \
    FIELD(std::string, mcuVersion, McuVersion, Plain)     \
    FIELD(std::string, voltage, Voltage, Plain)           \
    FIELD(std::string, temperature, Temperature, Plain)   \
    FIELD(std::string, sendCount, SendCount, Plain)       \
    FIELD(std::string, receiveCount, ReceiveCount, Plain) \
    FIELD(ByteBufferEntity, rawBuffer, RawBuffer, Plain)

// Table order decides the reading; on the wire cardIndex goes first and voltage last.
FERROLINK_DECLARE_RECORD(EndPointEntity, FERROLINK_EndPointEntity_FIELDS)
