#pragma once

#include <QRectF>

#include <tuple>

// The one ordering of rectangles the calibration maps are keyed by: top, left, right, bottom.
inline bool rectLessThan(const QRectF &a, const QRectF &b)
{
    return std::make_tuple(a.top(), a.left(), a.right(), a.bottom())
           < std::make_tuple(b.top(), b.left(), b.right(), b.bottom());
}

inline bool operator<(const QRectF &a, const QRectF &b)
{
    return rectLessThan(a, b);
}
