#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

// Which part of a frameless window lies under the pointer: the resize bands along its edges, the
// caption that drags it, or plain client area. Everything is computed in physical pixels, per
// screen, so windows on mixed-ratio desktops get bands of the same physical width everywhere.
namespace FramelessHitTest {

// The answers, numbered as the window system's non-client hit codes.
enum Code : int {
    Client = 1,
    Caption = 2,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};

struct Screen
{
    QRect geometry;     // logical, global
    qreal ratio = 1.0;  // device pixels per logical pixel
};

struct Input
{
    QRect windowGeometry;                 // logical, global
    Screen windowScreen;                  // the screen the window belongs to
    QPoint cursor;                        // logical, global
    std::optional<Screen> cursorScreen;   // the screen under the pointer; none off every screen
    bool horizontalResizable = true;      // minimum width differs from maximum width
    bool verticalResizable = true;
    int borderWidth = 5;                  // physical pixels
    std::optional<QRect> titleBar;        // title-bar geometry relative to its parent, when one is set
    qreal windowRatio = 1.0;              // the window's own device-pixel ratio
};

// Physical rectangle of the window: its offset from the screen's corner scaled by that screen.
QRect physicalWindowRect(const Input &input);
// Physical pointer position on the screen under it, (0, 0) when no screen holds it.
QPoint physicalCursor(const Input &input);

// Empty when the point is left to the platform (client area outside the caption). A point inside
// the title bar is given to `isClickThrough` in logical window coordinates: true keeps it a click
// (Client), false makes it a drag (Caption).
std::optional<int> hitTest(const Input &input, const std::function<bool(const QPoint &)> &isClickThrough);

} // namespace FramelessHitTest
