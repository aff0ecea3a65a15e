#pragma once

// What the gap tests read back: the cards' gap-test register on the simulated wall and the values
// the pattern window holds.

#include "gap/GapData.h"
#include "gap/GapDataHelper.h"

#include "BlinkDialog.h"
#include "SimWall.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QVector>

namespace gapkit {

// Register 94 of every receiving card of the card in use.
inline QList<quint8> gapRegisters()
{
    return SimWall::instance().read([](const SimWallModel &model) {
        QList<quint8> bytes;
        for (const SimPort &port : model.senderCards.first().ports)
            for (const SimReceivingCard &card : port.cards)
                bytes << quint8(card.readRegisters(GapDataHelper::kGapTestRegister, 1).at(0));
        return bytes;
    });
}

// The same byte on every card.
inline QList<quint8> allCards(quint8 value)
{
    QList<quint8> bytes;
    for (int i = gapRegisters().size(); i > 0; --i)
        bytes << value;
    return bytes;
}

// What the pattern window holds for these rectangles, read back through its own answer.
struct Pushed
{
    QVector<QRect> rects;
    QVector<QByteArray> values;
};

inline Pushed pushedAt(const QVector<QRect> &rects)
{
    Pushed pushed;
    GapData probe;
    QVector<QRect> asked = rects;
    BlinkDialog::instance()->slot_GetVecData(asked);
    pushed.rects = probe.vecRect();
    pushed.values = probe.vecRgb();
    return pushed;
}

} // namespace gapkit
