#pragma once

#include <QByteArray>
#include <QLineF>

// One seam line of the gap page in pattern-window pixels: the end point lies one past the last
// pixel, and the line is vertical or horizontal. `value` holds the start-pixel, run and end-pixel
// values (128 untouched); records that only carry their line leave it empty.
struct GapLineRecord
{
    QLineF line;
    QByteArray value;
};
