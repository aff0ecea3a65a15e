#pragma once

// Small helpers over 22-byte pixel records (position bytes y-high, x-high, y-low, x-low, then the
// nine 16-bit little-endian matrix entries m00 ... m22) shared by the coefficient holder's files.

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace pixelrecords {

constexpr int kRecordSize = 22;
constexpr int kMatrixOffset = 4;
constexpr int kEntries = 9;
// Entries 0, 4 and 8 of the nine are the diagonal m00, m11, m22.
constexpr bool isDiagonal(int entry) { return entry % 4 == 0; }

// Largest array a QByteArray can hold; sizes past it are refused before anything is allocated.
constexpr qint64 kMaxBytes = std::numeric_limits<int>::max() - 64;

inline QPoint position(const char *record)
{
    const auto *bytes = reinterpret_cast<const uchar *>(record);
    return {bytes[1] * 256 + bytes[3], bytes[0] * 256 + bytes[2]};
}

inline quint16 entry(const char *record, int index)
{
    return qFromLittleEndian<quint16>(record + kMatrixOffset + 2 * index);
}

inline void setEntry(char *record, int index, quint16 value)
{
    qToLittleEndian<quint16>(value, record + kMatrixOffset + 2 * index);
}

// W x H from the positions of the first and the last record; (0, 0) when the array holds no
// record or the last lies left of or above the first.
inline QSize sizeFromRecords(const QByteArray &records)
{
    if (records.size() < kRecordSize)
        return {0, 0};
    const QPoint first = position(records.constData());
    const QPoint last = position(records.constData() + (records.size() / kRecordSize - 1) * kRecordSize);
    const int width = last.x() - first.x() + 1;
    const int height = last.y() - first.y() + 1;
    if (width <= 0 || height <= 0)
        return {0, 0};
    return {width, height};
}

// Copies `length` bytes from source offset `from` to target offset `to`, only the part that lies
// inside both arrays.
inline void copyInside(const QByteArray &source, qint64 from, QByteArray &target, qint64 to, qint64 length)
{
    if (length <= 0)
        return;
    const qint64 begin = std::max<qint64>({0, -from, -to});
    const qint64 end = std::min<qint64>({length, qint64(source.size()) - from, qint64(target.size()) - to});
    if (begin >= end)
        return;
    std::memcpy(target.data() + to + begin, source.constData() + from + begin, std::size_t(end - begin));
}

// Non-negative remainder, so corners left of or above the screen wrap onto it too.
inline int wrap(int value, int modulus)
{
    const int rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

} // namespace pixelrecords
