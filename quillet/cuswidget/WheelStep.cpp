#include "WheelStep.h"

namespace WheelStep {

namespace {
constexpr int kNotch = 120;
}

int NotchCounter::take(int delta)
{
    if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0))
        m_rest = 0;
    // In 64 bits: a delta near the int limits must not overflow the sum.
    const qint64 total = qint64(m_rest) + delta;
    const qint64 notches = total / kNotch;
    m_rest = int(total - notches * kNotch);
    return int(notches);
}

int DragSteps::moveTo(int y)
{
    const int steps = (y - m_anchor) / kPixelsPerStep;
    m_anchor += steps * kPixelsPerStep;
    return steps;
}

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
