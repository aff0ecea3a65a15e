#pragma once

#include "device/CardHandle.h"

#include <QHash>
#include <QList>
#include <QUuid>

// One kind of work a page does on sender cards that the cards do not keep until told to (data sent
// and not cured, parameters not saved), held by card. The page's own flag is the mark of the card
// it shows; the marks of cards it showed before are kept here. A mark says which of the receiving
// cards' stores the work went to (its kinds, taken when the work started), so that its cure saves
// those stores whatever the page shows or has chosen since. A mark stays with its card while the
// card is gone: the receiving cards keep in use what they hold while only the sender card's link
// is down, and the mark comes back with the card.
class CardMark
{
public:
    // The receiving cards' stores a mark can name; several at once when the work went to several.
    // NoKind: the mark does not say (a flag set by hand), and the page's choice stands in for it.
    enum Kind : int {
        NoKind = 0,
        CalibrationData = 0x1,
        LowGrayData = 0x2,
        GapData = 0x4,
        AllKinds = CalibrationData | LowGrayData | GapData
    };
    static int calibrationKind(bool lowGray) { return lowGray ? LowGrayData : CalibrationData; }

    explicit CardMark(bool &shownCardMark) : m_shown(shownCardMark) {}
    CardMark(const CardMark &) = delete;
    CardMark &operator=(const CardMark &) = delete;

    // The page shows `to` from now on instead of `from` (null: it had read no card, and a mark made
    // meanwhile is the card in use's, which is `to`; a null `to`: the page shows no card). The mark
    // of `from` stays that card's, also while the card is gone, naming `unnamedKinds` (the page's
    // work on `from` as it ends) when it named none; that of `to` becomes the page's flag again.
    void moveTo(const QUuid &from, const QUuid &to, int unnamedKinds);
    // Sets the mark of a card, the page's own card when pageCard, adding these kinds to it; or
    // takes these kinds off it, and the mark goes once none is left (or it named none).
    void set(const QUuid &card, bool marked, bool pageCard, int kinds);
    // The page's own mark goes, whatever it named.
    void clearShown() { set(QUuid(), false, true, AllKinds); }
    // The marked cards: the page's card first, then (with otherCards) those it showed before and
    // still in use. Cards that went are not listed until they are in use again.
    QList<QUuid> cards(const QUuid &pageCard, bool otherCards) const;
    // The kinds of a card's mark; `fallback` when the card carries no mark or its mark names none.
    int kinds(const QUuid &card, const QUuid &pageCard, int fallback) const;
    // Every mark goes, the page's own too.
    void clear();

    // The cure of these kinds on every receiving card of that sender card, each store saved in
    // turn; the kinds whose save succeeded.
    static int save(const CardHandle &card, int kinds, int timeoutMs);

private:
    bool &m_shown;
    int m_shownKinds = NoKind;
    QHash<QUuid, int> m_elsewhere;
};
