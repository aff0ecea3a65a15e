#include "UserModeRecord.h"

#include <QtEndian>

#include <cmath>

namespace UserModeRecord {

namespace {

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

QPoint evenRounded(const QPointF &point)
{
    return QPoint(evenRound(point.x()), evenRound(point.y()));
}

QSize evenRounded(const QSizeF &size)
{
    return QSize(evenRound(size.width()), evenRound(size.height()));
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
