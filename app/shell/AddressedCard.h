#pragma once

#include "VDLConnection.h"

#include <QUuid>

#include <optional>

// Addresses a card in use other than the current one for the device calls made during its life,
// then the current card again, so that an action started for one card (a row, a dialog, a kept
// wiring) reaches that card without changing unseen which card the pages work on. The library's
// wiring object, which a wiring write fills, keeps the wiring of the current card. Bus calls are
// not redirected: they follow DAPI::SetRemoteIP.
class AddressedCard
{
public:
    AddressedCard(const QUuid &card, const QUuid &current);
    ~AddressedCard();
    AddressedCard(const AddressedCard &) = delete;
    AddressedCard &operator=(const AddressedCard &) = delete;
    // False when the card could not be addressed (it is no longer in use).
    bool addressed() const { return m_addressed; }

private:
    QUuid m_current;
    std::optional<VDLConnection> m_currentWiring;
    bool m_switched = false;
    bool m_addressed = true;
};

// Points the bus calls at the card in use when that is a bus card, so that they do not stay with
// a bus card named earlier (one that went, or another group member). False when the card in use is
// a bus card that could not be named.
bool addressBusCardInUse();
