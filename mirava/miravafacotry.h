#pragma once

#include "mirava_export.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

// Draws a rectangle of calibration records into a 32-bit picture, so a client can see how the
// coefficients of one colour channel, or of all three, spread over the screen.
class MIRAVA_EXPORT miravafacotry
{
public:
    miravafacotry() = default;

    // channel: 0 red, 1 green, 2 blue, 3 all three. rect: inclusive corners; only its size counts,
    // the first record of data is the top-left pixel. With useCoef every pixel shows its records'
    // coefficient triple quantised to levels steps and gamma encoded; without it the whole picture
    // is the pure colour of the channel (black for any other channel) and data is not read.
    //
    // A null image is replaced by a new ARGB32 picture of the rectangle's size that the caller owns;
    // a given one is drawn into as it is. Input the picture cannot be drawn from (an empty
    // rectangle, fewer records than pixels, a picture of another size, or of a format other than
    // ARGB32, premultiplied ARGB32 and RGB32, whose byte order is the one written, levels below 1,
    // a gamma that is not a finite positive number, a channel above 3 or below 0 with useCoef)
    // leaves image as it was, logs one warning and creates nothing.
    void CreateCoefBmp(int channel, QRect rect, QByteArray data, bool useCoef, float gamma, int levels,
                       QImage *&image);
};
