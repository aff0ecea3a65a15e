#pragma once

#include "GapPatternTypes.h"

#include <QImage>
#include <QSize>
#include <QString>

// The images the gap pattern window shows, all RGB888 of one size. A size the machine cannot hold
// gives a null image, which paints nothing.
namespace PatternImages {

// Five colours repeated over the pixels taken row by row as one sequence, running on across rows.
QImage buildBasePattern(const QSize &size);
QImage buildGreyImage(const QSize &size, int level);
// Black, then each rectangle (clipped to the image) in its value's first three bytes, in key order;
// an empty value leaves its pixels as they are.
QImage buildPatchImage(const QSize &size, const RectValueMap &patches);
// The picture scaled to exactly the size; grey 200 where there is none or it cannot be read.
QImage loadPicture(const QSize &size, const QString &filePath);

} // namespace PatternImages
