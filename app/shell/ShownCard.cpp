/*
 * Compares the card a page shows with the card in use, and decides whether a disconnection takes
 * the page's card away or an action must be refused. The manager is asked anew on each call, so
 * two calls in a row may answer differently when a card comes or goes between them.
 */
#include "ShownCard.h"

#include "ICore.h"
#include "VDLSCItemManager.h"

#include <QCoreApplication>

namespace {

constexpr int kRefusalMs = 2500;

VDL::SCItem::VDLSCItemManager *itemManager()
{
    return VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
}

} // namespace

QUuid ShownCard::cardInUse()
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    return manager ? manager->currentInternalUuid() : QUuid();
}

QUuid ShownCard::cardInUseAfter(const QUuid &gone)
{
    const QUuid next = cardInUse();
    return next == gone ? QUuid() : next;
}

void ShownCard::takeCardInUse()
{
    set(cardInUse());
}

bool ShownCard::stillInUse() const
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    return !m_card.isNull() && manager && manager->isUsing(m_card);
}

bool ShownCard::lostWith(const QUuid &gone) const
{
    // With card A shown and still in use, the loss of B gives false. With no card shown,
    // stillInUse is false, so any disconnection counts as a loss.
    return gone == m_card || !stillInUse();
}

bool ShownCard::letGoWith(const QUuid &gone)
{
    if (!lostWith(gone))
        return false;
    letGo();
    return true;
}

QString ShownCard::refusalForCardInUse() const
{
    if (m_card.isNull() || m_card == cardInUse())
        return QString();
    const CardHandle shown = card();
    if (!shown.connected())
        return shown.goneText();
    return QCoreApplication::translate("ShownCard", "The card %1 is no longer the card in use: nothing was done.")
        .arg(shown.name());
}

bool ShownCard::refusedWithNoneShown(const CardHandle &card)
{
    // With no card in use either, nothing is refused here: there is no unseen card to guard
    // against.
    if (!card.id().isNull() || cardInUse().isNull())
        return false;
    Core::ICore::showStatusMessage(
        QCoreApplication::translate("ShownCard", "The page shows no sender card yet: nothing was done."), kRefusalMs);
    return true;
}
