#include "CardCommands.h"

#include "device/AddressedCard.h"
#include "shell/ShownCard.h"

#include <DAPI.h>
#include <VDLSCItemManager.h>

CardCommands::CardCommands(const QUuid &card) : m_card(card)
{
    const QUuid current = ShownCard::cardInUse();
    if (!m_card.isNull() && !current.isNull())
        m_addressed = std::make_unique<AddressedCard>(CardHandle::of(m_card));
}

CardCommands::~CardCommands() = default;

bool CardCommands::available() const
{
    return m_addressed && m_addressed->addressed() && ShownCard::cardInUse() == m_card;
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
