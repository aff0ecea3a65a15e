#pragma once

#include "device/CardHandle.h"

#include <QList>
#include <QUuid>

#include <functional>
#include <memory>

class AddressedCard;

// Device calls for the sender card a page's work on the cards belongs to, which need not be the
// current card: that card is addressed while this lives, so that a stretch of work with waits in it
// stays on it. Every call is made through run() and reaches card(); run() sends nothing and gives
// ER_NoDevice once the card is not the one addressed any more (it went, or another card was chosen
// during one of the work's waits), so that the work stops rather than go on half done.
class CardCommands
{
public:
    explicit CardCommands(const QUuid &card);
    ~CardCommands();
    CardCommands(const CardCommands &) = delete;
    CardCommands &operator=(const CardCommands &) = delete;

    // The card the calls are for.
    const CardHandle &card() const { return m_card; }
    // True while the card is in use and the one addressed.
    bool available() const;
    // The call's result, or ER_NoDevice without the call when the card is not available.
    int run(const std::function<int()> &call) const;

    // The cards of the list that are still in use: the others took their work with them.
    static QList<QUuid> inUse(const QList<QUuid> &cards);

private:
    CardHandle m_card;
    std::unique_ptr<AddressedCard> m_addressed;
};
