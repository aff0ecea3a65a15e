#pragma once

#include <QPixmap>
#include <QVector>

// Helpers shared by the wheel steppers and the animated header.
namespace WheelStep {

// The three step sizes of a wheel stepper, chosen by an arrange mode: 0 the first, 1 and 3 the
// second, 2 the third.
struct StepTable
{
    int steps[3] = {4, 2, 1};

    void set(int fast, int standard, int fine)
    {
        steps[0] = fast;
        steps[1] = standard;
        steps[2] = fine;
    }
    void get(int &fast, int &standard, int &fine) const
    {
        fast = steps[0];
        standard = steps[1];
        fine = steps[2];
    }
    // -1 for a mode outside 0..3.
    int forMode(int mode) const
    {
        switch (mode) {
        case 0: return steps[0];
        case 1:
        case 3: return steps[1];
        case 2: return steps[2];
        default: return -1;
        }
    }
};

// Turns wheel turns into notches: one per 120 of accumulated angle delta, however the turn is
// split into events (touchpads and free-spinning wheels send parts of a notch). A turn the other
// way starts counting afresh.
class NotchCounter
{
public:
    // The whole notches the delta completes: positive away from the user, negative towards.
    int take(int delta);

private:
    int m_rest = 0;
};

// Turns a drag into steps by the distance moved: one per kPixelsPerStep since the last step, so
// the few pixels a click jitters change nothing and the press height does not matter.
class DragSteps
{
public:
    static constexpr int kPixelsPerStep = 10;

    void press(int y) { m_anchor = y; }
    // The whole steps moved since the last one: positive downwards, negative upwards.
    int moveTo(int y);

private:
    int m_anchor = 0;
};

// Calls step(+1) or step(-1), by the sign of count, |count| times.
template <typename Step>
void repeatSteps(int count, Step step)
{
    for (; count > 0; --count)
        step(+1);
    for (; count < 0; ++count)
        step(-1);
}

// The zoom steps of a turn with Ctrl held: one per notch of vertical turn, in by a turn away from
// the user, however a touchpad splits it; a sideways turn, and a touchpad's begin and end without
// movement, zoom nothing.
template <typename View>
void zoomByNotches(NotchCounter &notches, int verticalDelta, View *view)
{
    repeatSteps(notches.take(verticalDelta), [view](int direction) { direction > 0 ? view->zoomIn() : view->zoomOut(); });
}

// Cuts a strip of frames laid side by side into `count` frames of equal (integer) width; a null
// strip gives `count` null frames.
QVector<QPixmap> cutFrames(const QPixmap &strip, int count);

} // namespace WheelStep
