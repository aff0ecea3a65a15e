#pragma once

#include "EndPointInfoEntity.h"
#include "Record.h"

// One sender port with its packet counters and its receiving cards. cardCount is a member of its
// own, not the size of cards.
#define FERROLINK_PortInfoEntity_FIELDS(FIELD)                      \
    FIELD(int, portNum, PortNum, Plain)                             \
    FIELD(int, cardCount, CardCount, Plain)                         \
    FIELD(long long, packetSendTotal, PacketSendTotal, Plain)       \
    FIELD(long long, packetReceiveTotal, PacketReceiveTotal, Plain) \
    FIELD(long long, packetRightTotal, PacketRightTotal, Plain)     \
    FIELD(std::vector<EndPointInfoEntity>, cards, Cards, Plain)

FERROLINK_DECLARE_RECORD(PortInfoEntity, FERROLINK_PortInfoEntity_FIELDS)
