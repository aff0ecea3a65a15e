/*
 * Ties a stretch of device calls to one card: construction addresses it, and run() checks again
 * before each call.
 */
#include "CardCommands.h"

#include "device/AddressedCard.h"

#include <VDLSCItemManager.h>

CardCommands::CardCommands(const QUuid &card) : m_card(CardHandle::of(card))
{
    // Otherwise m_addressed stays null, so available() is false and run() gives ER_NoDevice for
    // the object's whole life.
    if (!m_card.isNull() && !CardHandle::inUse().isNull())
        m_addressed = std::make_unique<AddressedCard>(m_card);
}

// Defined here because unique_ptr needs AddressedCard complete to delete it.
CardCommands::~CardCommands() = default;

bool CardCommands::available() const
{
    return m_addressed && m_addressed->addressed() && m_card.isCurrent();
}

int CardCommands::run(const std::function<int()> &call) const
{
    return available() ? call() : int(DAPI::ER_NoDevice);
}

QList<QUuid> CardCommands::inUse(const QList<QUuid> &cards)
{
    VDL::SCItem::VDLSCItemManager *manager = VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
    QList<QUuid> using_;
    for (const QUuid &card : cards) {
        if (manager && manager->isUsing(card))
            using_.append(card);
    }
    return using_;
}
