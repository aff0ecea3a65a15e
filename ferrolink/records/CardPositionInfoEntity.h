#pragma once

#include "Record.h"

// The rectangle of one receiving card on the wall and its place in the chain.
// height is declared before width here, the other way round from ConnectionInfoEntity.
#define FERROLINK_CardPositionInfoEntity_FIELDS(FIELD) \
    FIELD(int, x, X, Plain)                            \
    FIELD(int, y, Y, Plain)                            \
    FIELD(int, height, Height, Plain)                  \
    FIELD(int, width, Width, Plain)                    \
    FIELD(int, lanIndex, LanIndex, Plain)              \
    FIELD(int, cardIndex, CardIndex, Plain)

FERROLINK_DECLARE_RECORD(CardPositionInfoEntity, FERROLINK_CardPositionInfoEntity_FIELDS)
