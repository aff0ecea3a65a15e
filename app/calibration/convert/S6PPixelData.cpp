/*
 * Hands one pixel's matrix to the shared 6P packer, with a chunk number derived from its position
 * in the block.
 */
#include "S6PPixelData.h"

#include "CorrectLayout.h"

bool S6PPixelData::toBytes(uchar *out) const
{
    const qint64 pixelCount = blockSize.isEmpty() ? 0 : qint64(blockSize.width()) * blockSize.height();
    if (pixelCount == 0) {
        correctlayout::packSixPixelMarker(out);
        return false;
    }
    // Row-major index: x 2, y 1 in a block 4 wide gives 6.
    const qint64 pixel = qint64(y) * blockSize.width() + x;
    correctlayout::packSixPixelRecord({m00, m01, m02, m10, m11, m12, m20, m21, m22},
                                      correctlayout::sixPixelChunkNumber(pixel, pixelCount),
                                      correctlayout::OffDiagonal::RaiseTo8, out);
    return true;
}
