#pragma once

#include "device/CardHandle.h"

#include <QList>
#include <QPair>
#include <QString>

class VDLConnection;

// One bit of a receiving-card register byte set or cleared on the receiving cards of a sender card,
// each card keeping the other bits of its own byte: the byte of every card written is read from
// that card, and each card is written its own byte with the bit changed (one write to all of them
// when they all hold the same byte). When a card's byte cannot be read, no byte is guessed for it:
// the change is refused and no card is written.
namespace ReceiverBit {

// A receiving card: the port byte of its chain and its place in the chain.
using Card = QPair<quint8, quint8>;

struct Outcome
{
    // Success only when every card addressed took its byte.
    DAPI::EResult result = DAPI::ER_Failed;
    // The cards addressed whose byte could not be read; then no card was written.
    QList<Card> unread;
    // The byte written to the cards that took one when they all got the same; else empty.
    QByteArray sameByte;
    // Every card addressed answered, and already held the bit as asked.
    bool unchanged = false;
};

// Port 255 addresses every chain of the wiring, card 255 every card of a chain. The wiring is
// the sender card's own (null: read from the card now).
Outcome write(const CardHandle &sender, const VDLConnection *wiring, quint8 port, quint8 card, quint32 address,
              quint8 bit, bool on, int timeoutMs);

// The tip for a change refused because these cards did not report their byte; empty for none.
QString unreadText(const QList<Card> &unread);

} // namespace ReceiverBit
