#pragma once

#include "CardHandle.h"

// The master or sub-card role of a sender card that has one, on the card's own item: it reaches
// the card whether or not it is in use, and leaves the card in use alone. ER_NoDevice (not a
// sub-card) for a card the library no longer finds.
namespace CardRole {

DAPI::EResult read(const CardHandle &card, bool sync, int timeoutMs);
// The role the last read or write of the card gave.
bool isSubCard(const CardHandle &card);
DAPI::EResult write(const CardHandle &card, bool subCard, bool sync, int timeoutMs);

} // namespace CardRole
