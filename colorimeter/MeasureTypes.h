#pragma once

#include <QString>

// One instrument command to run, without its line end (for example "M1").
struct tagMeasureOrderItem
{
    QString command;
};

// A measurement reply: the second field as text, then luminance and CIE x, y.
struct tagResponseCommandD1
{
    QString text;
    double luminance = 0.0;
    double cx = 0.0;
    double cy = 0.0;
};

struct tagResponseCommandD2
{
    QString text;
    double luminance = 0.0;
    double cx = 0.0;
    double cy = 0.0;
};
