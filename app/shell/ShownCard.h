#pragma once

#include "device/CardHandle.h"

#include <QString>
#include <QUuid>

// The sender card a page shows: taken from the card in use when the page reads a card, so that a
// disconnection can tell the page's own card from another card that goes. Every page keeps the
// same rule: a page lets go of what it shows only when its own card went, or when the card it
// shows is no longer in use.
class ShownCard
{
public:
    // The card in use now becomes the card shown (none when no card is in use).
    void takeCardInUse();
    // A null id: the page shows none, as after letGo.
    void set(const QUuid &card)
    {
        m_card = card;
        m_letGo = card.isNull();
    }
    void clear() { m_card = QUuid(); }
    // Lets go of the card shown, which went: the page shows none until it hears of the next.
    void letGo()
    {
        clear();
        m_letGo = true;
    }
    QUuid id() const { return m_card; }
    bool isNull() const { return m_card.isNull(); }
    // True while the card shown is connected.
    bool stillInUse() const;
    // True when the disconnection of `gone` takes the page's card away: `gone` is the card shown,
    // or the page shows no card that is still in use.
    bool lostWith(const QUuid &gone) const;
    // Lets go of the card shown when the disconnection of `gone` takes it away (lostWith); true
    // when it did.
    bool letGoWith(const QUuid &gone);
    // Why an action of a page that shows this card must not go to the card in use, which reaches
    // another card: the card shown went, or another came into use, before the page heard of it.
    // Empty when the card shown is the card in use, or when the page shows none.
    QString refusalForCardInUse() const;
    // True, with the reason on the status bar, when a page's action finds it showing no card (`card`,
    // the card it shows, is null) while a card is in use that the page has not heard of yet: the
    // action is for no card and reaches none, never the card in use that the page does not show.
    static bool refusedWithNoneShown(const CardHandle &card);
    // refusedWithNoneShown for the card the page's action is for (idForAction).
    bool refusesAction() const { return refusedWithNoneShown(CardHandle::of(idForAction())); }
    // The card shown, or else the card in use now.
    QUuid idOrCardInUse() const { return m_card.isNull() ? cardInUse() : m_card; }
    // The card a page's action is for: the card shown, or the card in use while the page has not
    // taken a card yet. A page that let go of its card (or took none) shows none until it hears of
    // the next: its actions are then for no card (a null id), not for a card that came into use
    // before the page heard of it.
    QUuid idForAction() const { return m_letGo ? m_card : idOrCardInUse(); }
    // The handle every call for the card shown goes through (a null handle when none is shown).
    CardHandle card() const { return CardHandle::of(m_card); }
    // The card in use now, or a null id when none is.
    static QUuid cardInUse();
    // The card in use after `gone` went: a null id when none is, or when it is still `gone`.
    static QUuid cardInUseAfter(const QUuid &gone);

private:
    QUuid m_card;
    // The page took or let go of a card, and shows none: idForAction falls back to nothing.
    bool m_letGo = false;
};
