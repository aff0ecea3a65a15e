/*
 * Keeps one guard for the whole process and sends card changes through it, or runs them directly
 * while none is set.
 */
#include "CardChangeGuard.h"

#include <utility>

namespace CardChangeGuard {

namespace {
Guard &guard()
{
    static Guard installed;
    return installed;
}
} // namespace

void set(Guard replacement)
{
    guard() = std::move(replacement);
}

bool confirm(const QUuid &card, const std::function<bool()> &change)
{
    if (const Guard &installed = guard())
        return installed(card, change);
    return change();
}

} // namespace CardChangeGuard
