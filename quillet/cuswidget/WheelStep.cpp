#include "WheelStep.h"

namespace WheelStep {

QVector<QPixmap> cutFrames(const QPixmap &strip, int count)
{
    QVector<QPixmap> frames;
    if (count <= 0)
        return frames;
    // A missing strip still gives `count` frames, empty ones: what plays them keeps working.
    const int width = strip.width() / count;
    frames.reserve(count);
    for (int i = 0; i < count; ++i)
        frames.append(strip.copy(i * width, 0, width, strip.height()));
    return frames;
}

} // namespace WheelStep
