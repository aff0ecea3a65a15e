// The marks of a card's document for work its receiving cards hold but do not keep.
#include "CorrectDataHelperManger.h"

#include "calibration/shared/CardMark.h"

namespace CorrectManger {

int CorrectDataHelperManger::uncuredKinds(int fallback) const
{
    return m_uncured && m_uncuredKinds != CardMark::NoKind ? m_uncuredKinds : fallback;
}

void CorrectDataHelperManger::markUncured(bool marked, int kinds)
{
    if (marked) {
        m_uncured = true;
        m_uncuredKinds |= kinds;
        return;
    }
    // A mark that named no kind goes whole.
    m_uncuredKinds = m_uncuredKinds == CardMark::NoKind ? int(CardMark::NoKind) : m_uncuredKinds & ~kinds;
    m_uncured = m_uncured && m_uncuredKinds != CardMark::NoKind;
    if (!m_uncured)
        m_uncuredKinds = CardMark::NoKind;
}

} // namespace CorrectManger
