#pragma once

#include <functional>

class QUuid;

// The card list takes another card into use through this guard, so that work held for the card in
// use and not yet exported is asked about first. The pages that hold such work set the guard; with
// none set the change runs at once. GUI thread only.
namespace CardChangeGuard {

using Guard = std::function<bool(const QUuid &card, const std::function<bool()> &change)>;

void set(Guard guard);
// True when `change` ran and succeeded.
bool confirm(const QUuid &card, const std::function<bool()> &change);

} // namespace CardChangeGuard
