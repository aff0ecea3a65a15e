#include "CardMark.h"

#include "CardCommands.h"

namespace {

constexpr quint8 kAll = 255;

// The kinds a mark keeps once these are added to (marked) or taken off (not marked) the kinds it
// had; NoKind when the mark goes. A mark that named no kind goes whole.
int changedKinds(int had, bool marked, int kinds)
{
    if (marked)
        return had | kinds;
    return had == CardMark::NoKind ? int(CardMark::NoKind) : had & ~kinds;
}

} // namespace

void CardMark::moveTo(const QUuid &from, const QUuid &to, int unnamedKinds)
{
    if (from == to)
        return;
    if (!from.isNull()) {
        if (m_shown)
            m_elsewhere.insert(from, m_shownKinds != NoKind ? m_shownKinds : unnamedKinds);
        m_shown = false;
        m_shownKinds = NoKind;
    }
    const auto kept = m_elsewhere.constFind(to);
    if (kept == m_elsewhere.constEnd())
        return;
    m_shownKinds = (m_shown ? m_shownKinds : int(NoKind)) | kept.value();
    m_shown = true;
    m_elsewhere.erase(kept);
}

void CardMark::set(const QUuid &card, bool marked, bool pageCard, int kinds)
{
    if (pageCard) {
        // A flag the page cleared by hand named nothing any more.
        const int had = m_shown ? m_shownKinds : int(NoKind);
        if (marked || m_shown) {
            m_shownKinds = changedKinds(had, marked, kinds);
            m_shown = marked || m_shownKinds != NoKind;
        }
        if (!m_shown)
            m_shownKinds = NoKind;
        return;
    }
    const auto kept = m_elsewhere.find(card);
    if (marked) {
        m_elsewhere.insert(card, changedKinds(kept == m_elsewhere.end() ? int(NoKind) : kept.value(), true, kinds));
    } else if (kept != m_elsewhere.end()) {
        const int left = changedKinds(kept.value(), false, kinds);
        if (left == NoKind)
            m_elsewhere.erase(kept);
        else
            kept.value() = left;
    }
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

int CardMark::kinds(const QUuid &card, const QUuid &pageCard, int fallback) const
{
    int named = NoKind;
    if (card == pageCard)
        named = m_shown ? m_shownKinds : int(NoKind);
    else
        named = m_elsewhere.value(card, NoKind);
    return named != NoKind ? named : fallback;
}

void CardMark::clear()
{
    m_shown = false;
    m_shownKinds = NoKind;
    m_elsewhere.clear();
}

int CardMark::save(const CardHandle &card, int kinds, int timeoutMs)
{
    int saved = NoKind;
    const auto saveOne = [&](Kind kind, DAPI::EResult (CardHandle::*command)(quint8, quint8, bool, int) const) {
        if ((kinds & kind) && (card.*command)(kAll, kAll, true, timeoutMs) == DAPI::ER_Success)
            saved |= kind;
    };
    saveOne(CalibrationData, &CardHandle::WriteCalibrationDataSave);
    saveOne(LowGrayData, &CardHandle::WriteLowGrayCalibrationDataSave);
    saveOne(GapData, &CardHandle::WriteGapDataSave);
    return saved;
}
