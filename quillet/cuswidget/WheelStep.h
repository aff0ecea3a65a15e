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

// Cuts a strip of frames laid side by side into `count` frames of equal (integer) width; a null
// strip gives `count` null frames.
QVector<QPixmap> cutFrames(const QPixmap &strip, int count);

} // namespace WheelStep
