#include "CorrectDataHelperManger.h"

#include <QDataStream>
#include <QDebug>

#include <cmath>

// Gap mode's seam values as part of a card's work: held by its document, kept in its work file.

namespace CorrectManger {

namespace {

using GapSeamKey = std::array<qreal, 4>;

GapSeamKey gapSeamKey(const QLineF &line)
{
    return {line.x1(), line.y1(), line.x2(), line.y2()};
}

// A seam's three values, with the colour row (0 to 2) a channel key chose when there is one.
bool isGapSeamValue(const QByteArray &value)
{
    return value.size() == 3 || (value.size() == 4 && quint8(value.at(3)) <= 2);
}

// A seam line of a wall: vertical or horizontal, its ends where a wall's pixels can be.
bool isGapSeamLine(const QLineF &line)
{
    constexpr double kMaxPlace = double(0x7FFF) * double(0xFFFF);
    for (const qreal coordinate : {line.x1(), line.y1(), line.x2(), line.y2()}) {
        if (!std::isfinite(coordinate) || std::abs(coordinate) > kMaxPlace)
            return false;
    }
    return line.x1() == line.x2() || line.y1() == line.y2();
}

CorrectDataHelperManger::GapSeams listOf(const std::map<GapSeamKey, QByteArray> &kept)
{
    CorrectDataHelperManger::GapSeams seams;
    seams.reserve(int(kept.size()));
    for (const auto &seam : kept)
        seams.append({QLineF(seam.first[0], seam.first[1], seam.first[2], seam.first[3]), seam.second});
    return seams;
}

} // namespace

void CorrectDataHelperManger::setGapModeSeams(const GapSeams &seams)
{
    if (seams.isEmpty() && m_gapModeSeams.empty())
        return;
    // Taken as given, a seam at the neutral 128 too: the page keeps such a seam when the pattern
    // window held it, and gives it back to the window when it draws the card's grid again.
    m_gapModeSeams.clear();
    for (const auto &seam : seams)
        m_gapModeSeams[gapSeamKey(seam.first)] = seam.second;
    m_workFiles.touch(ownCard());
}

void CorrectDataHelperManger::stepGapModeSeams(const GapSeams &seams)
{
    // A seam given without values holds none of its own (the page tells which, a seam at 128 in
    // one colour row holding one).
    for (const auto &seam : seams) {
        if (seam.second.isEmpty())
            m_gapModeSeams.erase(gapSeamKey(seam.first));
        else
            m_gapModeSeams[gapSeamKey(seam.first)] = seam.second;
    }
    if (!seams.isEmpty())
        m_workFiles.touch(ownCard());
}

void CorrectDataHelperManger::setGapModeShown(const GapSeams &seams)
{
    m_gapModeShown.clear();
    for (const auto &seam : seams)
        m_gapModeShown[gapSeamKey(seam.first)] = seam.second;
}

CorrectDataHelperManger::GapSeams CorrectDataHelperManger::gapModeShown() const
{
    return listOf(m_gapModeShown);
}

CorrectDataHelperManger::GapSeams CorrectDataHelperManger::gapModeSeams()
{
    // The page may draw the card's grid before any page read its wiring in this run.
    restoreWork(ownCard());
    return listOf(m_gapModeSeams);
}

QByteArray CorrectDataHelperManger::gapModeSeamsOf(const QUuid &card) const
{
    if (m_gapModeSeams.empty() || card != ownCard())
        return QByteArray();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << quint32(m_gapModeSeams.size());
    for (const auto &seam : m_gapModeSeams)
        out << QLineF(seam.first[0], seam.first[1], seam.first[2], seam.first[3]) << seam.second;
    return bytes;
}

bool CorrectDataHelperManger::restoreGapModeSeams(const QByteArray &kept)
{
    if (kept.isEmpty())
        return true;
    QDataStream in(kept);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 count = 0;
    in >> count;
    std::map<GapSeamKey, QByteArray> seams;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok && !in.atEnd(); ++i) {
        QLineF line;
        QByteArray value;
        in >> line >> value;
        if (in.status() != QDataStream::Ok || !isGapSeamLine(line) || !isGapSeamValue(value))
            return false;
        seams[gapSeamKey(line)] = value;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || quint32(seams.size()) != count) {
        qWarning() << "gap-mode seam values of the work file not taken back";
        return false;
    }
    // Values set in this run before the file was read are the newer ones.
    for (auto &seam : seams)
        m_gapModeSeams.emplace(seam.first, std::move(seam.second));
    return true;
}

} // namespace CorrectManger
