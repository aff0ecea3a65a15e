#pragma once

#include "CardHandle.h"

#include <memory>

class CardAddressing;

// Keeps a card addressed for a stretch of work (waits included): while it lives, the card is the
// current card and every call reaches it; afterwards the card that was current is again, with its
// wiring. When that card went meanwhile, the card addressed stays current and the library's wiring
// object holds its wiring, never the gone card's. The library's check of the card in use is held
// off while it lives (as for every call of a handle): a card that stops answering is dropped once
// the stretch ends.
class AddressedCard
{
public:
    explicit AddressedCard(const CardHandle &card);
    ~AddressedCard();
    AddressedCard(const AddressedCard &) = delete;
    AddressedCard &operator=(const AddressedCard &) = delete;
    // False when the card could not be addressed (it is no longer connected).
    bool addressed() const;

private:
    std::unique_ptr<CardAddressing> m_addressing;
};

// Names the card in use on the bus when it is a bus card, so that bus calls do not stay with a bus
// card named earlier. False when the card in use is a bus card that could not be named.
bool addressBusCardInUse();
