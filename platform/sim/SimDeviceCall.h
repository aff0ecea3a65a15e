#pragma once

#include "DAPITypes.h"
#include "SimWall.h"

#include <QUuid>
#include <QVariantList>

// One call of a stand-in, in the order the real library meets things: an injected failure
// answers first (a time-out at once), then the call runs; it goes into the call log with its
// result either way. Calls that talk to a sender card also need the card to be known and to answer
// before the operation runs on it; write() saves the wall afterwards, read() changes nothing.
namespace SimDeviceCall {

// f() returns the result code; card is the sender card the call addresses, if any.
template <typename F>
quint16 logged(SimOp op, const QVariantList &args, F &&f, const QUuid &card = QUuid())
{
    SimWall &wall = SimWall::instance();
    const auto fault = wall.faults().take(op);
    const quint16 result = fault ? fault->result() : quint16(f());
    wall.callLog().append(op, args, result, card);
    return result;
}

// Runs f on the card when it is known and answers.
template <typename Model, typename F>
quint16 onCard(Model &model, const QUuid &card, F &&f)
{
    auto *target = model.card(card);
    if (!target)
        return DAPI::ER_NoDevice;
    if (!target->present || !target->answers)
        return DAPI::ER_Timeout;
    return quint16(f(*target));
}

// apply(SimSenderCard &) returns the result code.
template <typename F>
quint16 write(SimOp op, const QVariantList &args, const QUuid &card, F &&apply)
{
    return logged(
        op, args, [&] { return SimWall::instance().write([&](SimWallModel &model) { return onCard(model, card, apply); }); },
        card);
}

// fetch(const SimSenderCard &) returns the result code.
template <typename F>
quint16 read(SimOp op, const QVariantList &args, const QUuid &card, F &&fetch)
{
    return logged(
        op, args, [&] { return SimWall::instance().read([&](const SimWallModel &model) { return onCard(model, card, fetch); }); },
        card);
}

} // namespace SimDeviceCall
