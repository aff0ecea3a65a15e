/*
 * Makes another card the library's current one for an object's lifetime, then puts back the former
 * card and its wiring.
 */
#include "AddressedCard.h"

#include "DAPI.h"
#include "VDLAbstractSCItem.h"

AddressedCard::AddressedCard(const QUuid &card, const QUuid &current) : m_current(current)
{
    if (card == current)
        return;
    // Copied before a wiring write to the other card can overwrite it.
    if (const VDLConnection *wiring = DAPI::GetConnection())
        m_currentWiring = *wiring;
    m_switched = DAPI::SetUsingItemByInternalUuid(card) == DAPI::ER_Success;
    m_addressed = m_switched;
}

AddressedCard::~AddressedCard()
{
    // Same card or failed switch: nothing to undo.
    if (!m_switched)
        return;
    DAPI::SetUsingItemByInternalUuid(m_current);
    VDLConnection *wiring = DAPI::GetConnection();
    if (wiring && m_currentWiring)
        *wiring = *m_currentWiring;
}

bool addressBusCardInUse()
{
    // Off the bus no address is needed, which counts as success.
    if (!DAPI::isZBUS())
        return true;
    const VDL::SCItem::VDLAbstractSCItem *inUse = DAPI::GetCurrentUsingItem();
    return inUse && DAPI::SetRemoteIP(inUse->netInfo().strIP) == DAPI::ER_Success;
}
