#pragma once

#include <QSize>
#include <QtGlobal>

// One pixel of a 6P picture conversion, written as the 18-byte record the cards read: marker bytes,
// the number of the block's sixth the pixel falls in, and the three row words.
struct S6PPixelData
{
    quint16 m00 = 0;
    quint16 m01 = 0;
    quint16 m02 = 0;
    quint16 m10 = 0;
    quint16 m11 = 0;
    quint16 m12 = 0;
    quint16 m20 = 0;
    quint16 m21 = 0;
    quint16 m22 = 0;
    int x = 0;  // column within the block
    int y = 0;  // row within the block
    QSize blockSize;

    virtual ~S6PPixelData() = default;
    // Off-diagonal entries below 8 are raised to 8. False, with only the marker bytes written, for a
    // block without pixels.
    virtual bool toBytes(uchar *out) const;
};
