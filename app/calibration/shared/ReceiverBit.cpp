#include "ReceiverBit.h"

#include "device/AddressedCard.h"

#include <VDLConnection.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace ReceiverBit {

namespace {

constexpr quint8 kAll = 255;
constexpr int kConnectionTimeoutMs = 1000;

// The receiving cards of the wiring that port and card address.
QList<Card> addressedCards(const VDLConnection &wiring, quint8 port, quint8 card)
{
    QList<Card> cards;
    for (const VDLSPort &chain : wiring.portList()) {
        if (port != kAll && chain.portByte != port)
            continue;
        for (const VDLSModule &module : chain.moduleList()) {
            if (card == kAll || module.index() == card)
                cards.append({chain.portByte, quint8(module.index())});
        }
    }
    return cards;
}

} // namespace

Outcome write(const CardHandle &sender, const VDLConnection *wiring, quint8 port, quint8 card, quint32 address,
              quint8 bit, bool on, int timeoutMs)
{
    Outcome outcome;
    // A card that went has no receiving cards to change.
    if (!sender.connected()) {
        outcome.result = DAPI::ER_NoDevice;
        return outcome;
    }
    // The card stays addressed for the reads and writes, so that its wiring is the library's meanwhile.
    const AddressedCard addressed(sender);
    QList<Card> cards;
    if (port != kAll && card != kAll) {
        cards.append({port, card});
    } else {
        if (!wiring && sender.ReadConnection(true, kConnectionTimeoutMs) == DAPI::ER_Success)
            wiring = sender.GetConnection();
        if (wiring)
            cards = addressedCards(*wiring, port, card);
    }
    // Without the wiring no card is known, so none is written.
    if (cards.isEmpty()) {
        outcome.unread.append({port, card});
        return outcome;
    }

    QList<QPair<Card, quint8>> bytes;
    bool unchanged = true;
    for (const Card &target : qAsConst(cards)) {
        // No answer is no answer: the library's kept answer may be any card's, of any register.
        const QByteArray read = sender.ReadRCFPGARegister(target.first, target.second, address, 1, true, timeoutMs);
        if (read.isEmpty()) {
            outcome.unread.append(target);
            continue;
        }
        const quint8 held = quint8(read.at(0));
        bytes.append({target, on ? quint8(held | bit) : quint8(held & ~bit)});
        unchanged = unchanged && bytes.last().second == held;
    }
    // A card whose byte is not known is not written, nor are the others: the change is refused
    // whole, and the cards stay as one switch state.
    if (!outcome.unread.isEmpty())
        return outcome;
    outcome.unchanged = unchanged;

    const quint8 firstByte = bytes.first().second;
    const bool same = std::all_of(bytes.cbegin(), bytes.cend(),
                                  [firstByte](const QPair<Card, quint8> &each) { return each.second == firstByte; });
    DAPI::EResult result = DAPI::ER_Success;
    if (same) {
        // Every card answered with the same byte: one write reaches them all.
        result = sender.WriteRCFPGARegister(port, card, address, QByteArray(1, char(firstByte)), true, timeoutMs);
    } else {
        for (const QPair<Card, quint8> &each : qAsConst(bytes)) {
            const DAPI::EResult one = sender.WriteRCFPGARegister(each.first.first, each.first.second, address,
                                                                 QByteArray(1, char(each.second)), true, timeoutMs);
            if (result == DAPI::ER_Success)
                result = one;
        }
    }
    if (same)
        outcome.sameByte = QByteArray(1, char(firstByte));
    outcome.result = result;
    return outcome;
}

QString unreadText(const QList<Card> &unread)
{
    if (unread.isEmpty())
        return QString();
    QStringList names;
    for (const Card &card : unread) {
        names << QCoreApplication::translate("ReceiverBit", "port %1 card %2")
                     .arg(card.first == kAll ? QStringLiteral("*") : QString::number(card.first))
                     .arg(card.second == kAll ? QStringLiteral("*") : QString::number(card.second));
    }
    return QCoreApplication::translate("ReceiverBit",
                                       "These receiving cards did not report their register and were left as they "
                                       "were: %1.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace ReceiverBit
