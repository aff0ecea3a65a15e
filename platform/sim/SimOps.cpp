/*
 * Expands SIM_OPERATIONS into a name table in the order of the SimOp enumerators, so an
 * operation's value is its index; an unknown value or name gives an empty result.
 */
#include "SimOps.h"

#include <array>

namespace {

constexpr std::array kOpNames = {
#define SIM_OP_NAME(name) #name,
    SIM_OPERATIONS(SIM_OP_NAME)
#undef SIM_OP_NAME
};

} // namespace

QString simOpName(SimOp op)
{
    const auto index = std::size_t(op);
    return index < kOpNames.size() ? QString::fromLatin1(kOpNames[index]) : QString();
}

std::optional<SimOp> simOpFromName(const QString &name)
{
    for (std::size_t i = 0; i < kOpNames.size(); ++i) {
        if (name == QLatin1String(kOpNames[i]))
            return SimOp(i);
    }
    return std::nullopt;
}
