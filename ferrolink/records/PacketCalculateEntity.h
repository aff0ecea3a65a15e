/*
 * Groups three 64-bit totals under a name and an index. They are sent as packetReceiveTotal,
 * packetRightTotal, packetSendTotal, and nothing here checks that they agree with each other.
 */
#pragma once

#include "Record.h"

// Counters of one kind of packet on a receiving card.
#define FERROLINK_PacketCalculateEntity_FIELDS(FIELD)               \
    FIELD(std::string, name, Name, Plain)                           \
    FIELD(int, index, Index, Plain)                                 \
    FIELD(long long, packetSendTotal, PacketSendTotal, Plain)       \
    FIELD(long long, packetReceiveTotal, PacketReceiveTotal, Plain) \
    FIELD(long long, packetRightTotal, PacketRightTotal, Plain)

FERROLINK_DECLARE_RECORD(PacketCalculateEntity, FERROLINK_PacketCalculateEntity_FIELDS)
