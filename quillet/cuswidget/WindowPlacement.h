#pragma once

#include "quillet_export.h"

#include <QSize>

class QWidget;

// Where a window opens: centred over the window that opened it (or its screen's work area when that
// window is not shown), kept inside the work area. Placing a window fixes its place, so a later
// change of size keeps its top-left corner where it was.
namespace WindowPlacement {

QUILLET_EXPORT void centreOver(QWidget *window, const QWidget *opener);

// Shows a hidden window centred over its opener; one already shown is only raised.
QUILLET_EXPORT void showOver(QWidget *window, const QWidget *opener);

// `wanted` cut down to the work area of the opener's screen (a margin left free), and at least the
// window's minimum size.
QUILLET_EXPORT QSize fitToScreen(const QWidget *window, QSize wanted, const QWidget *opener);

} // namespace WindowPlacement
