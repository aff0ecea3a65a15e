#pragma once

#include <QHash>
#include <QList>
#include <QUuid>

// One kind of work a page does on sender cards that the cards do not keep until told to (data sent
// and not cured, parameters not saved), held by card. The page's own flag is the mark of the card
// it shows; the marks of cards it showed before are kept here, each with a value of the page's
// choosing (the mode the card was in), until that card's work is done or the card goes.
class CardMark
{
public:
    explicit CardMark(bool &shownCardMark) : m_shown(shownCardMark) {}
    CardMark(const CardMark &) = delete;
    CardMark &operator=(const CardMark &) = delete;

    // The page shows `to` from now on instead of `from` (null: it had read no card, and a mark
    // made meanwhile is the card in use's, which is `to`). The mark of `from` is kept while that
    // card is in use.
    void moveTo(const QUuid &from, bool fromInUse, const QUuid &to, int value = 0);
    // Sets or clears the mark of a card, the page's own card when pageCard.
    void set(const QUuid &card, bool marked, bool pageCard, int value = 0);
    // The marked cards: the page's card first, then (with otherCards) those it showed before and
    // still in use.
    QList<QUuid> cards(const QUuid &pageCard, bool otherCards) const;
    // The value kept with the mark of a card the page showed before, or fallback.
    int value(const QUuid &card, int fallback) const { return m_elsewhere.value(card, fallback); }
    // The card went and its work with it.
    void forget(const QUuid &card) { m_elsewhere.remove(card); }
    // Every mark goes, the page's own too.
    void clear();

private:
    bool &m_shown;
    QHash<QUuid, int> m_elsewhere;
};
