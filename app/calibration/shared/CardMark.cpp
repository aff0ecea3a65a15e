#include "CardMark.h"

#include "CardCommands.h"

void CardMark::moveTo(const QUuid &from, bool fromInUse, const QUuid &to, int value)
{
    if (from == to)
        return;
    if (!from.isNull()) {
        if (m_shown && fromInUse)
            m_elsewhere.insert(from, value);
        m_shown = false;
    }
    if (m_elsewhere.remove(to) > 0)
        m_shown = true;
}

void CardMark::set(const QUuid &card, bool marked, bool pageCard, int value)
{
    if (pageCard)
        m_shown = marked;
    else if (marked)
        m_elsewhere.insert(card, value);
    else
        m_elsewhere.remove(card);
}

QList<QUuid> CardMark::cards(const QUuid &pageCard, bool otherCards) const
{
    QList<QUuid> marked;
    if (m_shown)
        marked.append(pageCard);
    if (otherCards)
        marked += CardCommands::inUse(m_elsewhere.keys());
    return marked;
}

void CardMark::clear()
{
    m_shown = false;
    m_elsewhere.clear();
}
