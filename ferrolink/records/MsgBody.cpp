/*
 * Spells out the two move operations, because a defaulted move would leave the source string's
 * content unspecified.
 */
#include "MsgBody.h"

#include <utility>

MsgBody::MsgBody(MsgBody &&other) noexcept
    : name(std::move(other.name)), data(other.data)
{
    other.name.clear();
}

MsgBody &MsgBody::operator=(MsgBody &&other) noexcept
{
    // Without this test, moving an object onto itself would end with its name cleared.
    if (this != &other) {
        name = std::move(other.name);
        other.name.clear();
        data = other.data;
    }
    return *this;
}
