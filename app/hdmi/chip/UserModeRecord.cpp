/*
 * Packs a split-screen layout into the byte record for the card, snaps window rectangles to even
 * pixels and fills in missing window numbers. The functions share no state. evenRounded handles
 * each axis separately through evenSpan.
 */
#include "UserModeRecord.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace UserModeRecord {

namespace {

// Keeps the low 16 bits, so the id -1 goes out as the bytes FF FF.
void appendU16(QByteArray &bytes, int value)
{
    char le[2];
    qToLittleEndian<quint16>(quint16(value), le);
    bytes.append(le, 2);
}

} // namespace

int evenRound(qreal value)
{
    const int truncated = int(std::trunc(value));
    return truncated % 2 != 0 ? truncated + 1 : truncated;
}

namespace {

int evenDown(qreal value)
{
    const int truncated = int(std::trunc(value));
    return truncated % 2 != 0 ? truncated - 1 : truncated;
}

// Start and extent along one side of the area.
std::pair<int, int> evenSpan(qreal start, qreal extent, qreal limit)
{
    int evenStart = evenRound(start);
    // A start of 3 and extent of 97 in 100 first give 4 + 98 = 102; lowering the start to 2 makes
    // them fit.
    int evenExtent = evenRound(extent);
    if (evenStart + evenExtent > limit)
        evenStart = evenDown(start);
    if (evenStart + evenExtent > limit)
        evenExtent = evenDown(extent);
    // Reached when the rectangle itself overshoots: start 90, extent 20, limit 100 leaves 10. A
    // start past the limit leaves 0.
    if (evenStart + evenExtent > limit)
        evenExtent = std::max(0, evenDown(limit - evenStart));
    return {evenStart, evenExtent};
}

} // namespace

QRect evenRounded(const QRectF &rect, const QSizeF &area)
{
    const auto [x, width] = evenSpan(rect.x(), rect.width(), area.width());
    const auto [y, height] = evenSpan(rect.y(), rect.height(), area.height());
    return QRect(x, y, width, height);
}

QByteArray build(qint16 id, quint8 audio, const QVector<Window> &windows, const QByteArray &name)
{
    QByteArray record;
    appendU16(record, quint16(id));
    record.append(char(audio));
    appendU16(record, windows.size());
    for (const Window &window : windows) {
        appendU16(record, window.pos.x());
        appendU16(record, window.pos.y());
        appendU16(record, window.size.width());
        appendU16(record, window.size.height());
        record.append(char(window.source));
        record.append(char(window.number));
    }
    appendU16(record, name.size());
    record.append(name);
    return record;
}

QVector<int> fillWindowNumbers(const QVector<int> &numbers, int count)
{
    QVector<int> filled = numbers.mid(0, count);
    // Not reset between entries: for 1, 0, 0 the second entry takes 2, and the third moves on from
    // there to 3.
    int candidate = 1;
    for (int j = 0; j < filled.size(); ++j) {
        if (filled.at(j) != 0)
            continue;
        while (filled.mid(0, j).contains(candidate))
            ++candidate;
        filled[j] = candidate;
    }
    return filled;
}

} // namespace UserModeRecord
