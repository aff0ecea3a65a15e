#include "CardRole.h"

#include <VDLAbstractSCItem.h>

namespace CardRole {

namespace {

// The item is looked up for each call: a card detection no longer lists gets nothing.
VDL::SCItem::VDLAbstractSCItem *roleItemOf(const CardHandle &card)
{
    return card.isNull() ? nullptr : DAPI::GetItemByInternalUuid(card.id());
}

} // namespace

DAPI::EResult read(const CardHandle &card, bool sync, int timeoutMs)
{
    VDL::SCItem::VDLAbstractSCItem *item = roleItemOf(card);
    return item ? DAPI::EResult(item->readMasterRole(sync, timeoutMs)) : DAPI::ER_NoDevice;
}

bool isSubCard(const CardHandle &card)
{
    const VDL::SCItem::VDLAbstractSCItem *item = roleItemOf(card);
    return item && item->isSubCard();
}

DAPI::EResult write(const CardHandle &card, bool subCard, bool sync, int timeoutMs)
{
    VDL::SCItem::VDLAbstractSCItem *item = roleItemOf(card);
    return item ? DAPI::EResult(item->writeMasterRole(subCard, sync, timeoutMs)) : DAPI::ER_NoDevice;
}

} // namespace CardRole
