#pragma once

#include "device/CardHandle.h"

#include <QString>

class ShownCard;

// The card a firmware upgrade of a guide page goes to: the card the page showed when the user
// started it. While the file dialog or the chooser of the upgrade is up, cards come and go and the
// page may turn to another card; the upgrade then goes nowhere, rather than to whichever card is in
// use when the dialog closes.
namespace UpgradeCard {

// The card the page shows, for an upgrade the user starts now: a null handle when the page let go
// of its card and has not heard of the next (ShownCard::idForAction).
CardHandle startedFor(const ShownCard &shown);

// Why nothing may be sent to `card` after a wait: it went, or another card came into use and the
// page turned to it. Empty when the upgrade may go out.
QString refusal(const CardHandle &card, const ShownCard &shown);

} // namespace UpgradeCard
