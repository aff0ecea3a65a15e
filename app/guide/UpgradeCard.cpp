#include "UpgradeCard.h"

#include "shell/ShownCard.h"

#include <QCoreApplication>

namespace UpgradeCard {

CardHandle startedFor(const ShownCard &shown)
{
    return CardHandle::of(shown.idForAction());
}

QString refusal(const CardHandle &card, const ShownCard &shown)
{
    if (!card.connected())
        return card.goneText();
    // The library upgrades the card in use, and the page's detection pause is that card's.
    if (!card.isCurrent() || shown.idForAction() != card.id())
        return QCoreApplication::translate("UpgradeCard", "Another card came into use while the upgrade was being "
                                                          "prepared: nothing was sent to %1.")
            .arg(card.name());
    return QString();
}

} // namespace UpgradeCard
