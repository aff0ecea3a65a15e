#pragma once

#include <QList>
#include <QUuid>

#include <functional>
#include <memory>

class AddressedCard;

// Device calls for the sender card a page's work on the cards belongs to, which need not be the
// current card: that card is addressed while this lives. Every call is made through run(), which
// sends nothing and gives ER_NoDevice once the card is not the one addressed any more (it went,
// maybe during one of the work's waits), so that no such call ever reaches another card.
class CardCommands
{
public:
    explicit CardCommands(const QUuid &card);
    ~CardCommands();
    CardCommands(const CardCommands &) = delete;
    CardCommands &operator=(const CardCommands &) = delete;

    // True while the card is in use and the one the device calls reach.
    bool available() const;
    // The call's result, or ER_NoDevice without the call when the card is not available.
    int run(const std::function<int()> &call) const;

    // The cards of the list that are still in use: the others took their work with them.
    static QList<QUuid> inUse(const QList<QUuid> &cards);

private:
    QUuid m_card;
    std::unique_ptr<AddressedCard> m_addressed;
};
