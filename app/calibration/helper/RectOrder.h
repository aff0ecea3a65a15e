#pragma once

#include "CusGraphicsScene.h"

#include <QRectF>

// The one ordering of rectangles the calibration maps are keyed by: top, left, right, bottom, the
// same row order the canvas keys its seams by.
inline bool rectLessThan(const QRectF &a, const QRectF &b)
{
    return CusGraphicsScene::RowOrder{}(a, b);
}

inline bool operator<(const QRectF &a, const QRectF &b)
{
    return rectLessThan(a, b);
}
