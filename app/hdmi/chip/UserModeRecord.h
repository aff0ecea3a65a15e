#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QVector>

// The byte record a stored user mode (a custom split-screen layout) goes to the card in, and the
// rules its geometry and window numbers follow.
namespace UserModeRecord {

// Geometry goes to the card in even pixels: truncated toward zero, then 1 added when odd
// (101.6 -> 102, 100.4 -> 100).
int evenRound(qreal value);
// A window's rectangle in even pixels that stays inside the area: a place or size whose rounding
// up would carry the window past the right or bottom edge is rounded down instead.
QRect evenRounded(const QRectF &rect, const QSizeF &area);

struct Window
{
    QPoint pos;
    QSize size;
    quint8 source = 0;   // input source id
    quint8 number = 0;   // window 1 to 4
};

// Little-endian: i16 id (-1 for a mode not stored yet), u8 audio window (0 for window 1), u16
// window count n, n entries of u16 x, y, width, height and u8 source, number, in the order given
// (topmost window first), then u16 name length and the name bytes without a terminator.
QByteArray build(qint16 id, quint8 audio, const QVector<Window> &windows, const QByteArray &name);

// Window numbers of a stored mode, only the first `count` of them: a number given stays, a 0 takes
// the lowest number from 1 up that no earlier entry holds, never lower than the one taken before
// (2, 0, 0 -> 2, 1, 3).
QVector<int> fillWindowNumbers(const QVector<int> &numbers, int count);

} // namespace UserModeRecord
