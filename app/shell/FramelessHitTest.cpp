/*
 * Converts the window and the pointer from logical to physical pixels, then sorts the point into a
 * hit code. The title bar is looked at only when no resize band matched, so bands win where the
 * two overlap.
 */
#include "FramelessHitTest.h"

namespace FramelessHitTest {

QRect physicalWindowRect(const Input &input)
{
    const QRect &g = input.windowGeometry;
    const QRect &s = input.windowScreen.geometry;
    const qreal r = input.windowScreen.ratio;
    // Only the offset from the screen's corner is scaled, not the corner itself: on a screen
    // starting at x 1920 with ratio 1.5, a window at 2120 lands at 1920 + 1.5 * 200 = 2220.
    return QRect(int(s.left() + r * (g.left() - s.left())), int(s.top() + r * (g.top() - s.top())),
                 int(r * g.width()), int(r * g.height()));
}

QPoint physicalCursor(const Input &input)
{
    if (!input.cursorScreen)
        return QPoint(0, 0);
    const QRect &t = input.cursorScreen->geometry;
    const qreal r = input.cursorScreen->ratio;
    return QPoint(int(t.left() + r * (input.cursor.x() - t.left())), int(t.top() + r * (input.cursor.y() - t.top())));
}

std::optional<int> hitTest(const Input &input, const std::function<bool(const QPoint &)> &isClickThrough)
{
    const int b = input.borderWidth;
    const QRect r = physicalWindowRect(input);
    const QPoint p = physicalCursor(input);

    // Each test looks at one axis only, so the point is expected to lie within the window. With
    // r.left() 2220 and b 5, the left band covers 2220 to 2224.
    const bool left = r.left() <= p.x() && p.x() < r.left() + b;
    const bool right = r.right() - b <= p.x() && p.x() < r.right();
    const bool bottom = r.bottom() - b <= p.y() && p.y() < r.bottom();
    const bool top = r.top() <= p.y() && p.y() < r.top() + b;
    const bool h = input.horizontalResizable;
    const bool v = input.verticalResizable;

    // Later tests overwrite earlier ones, so corners win over edges.
    int code = 0;
    if (h && left)
        code = Left;
    if (h && right)
        code = Right;
    if (v && bottom)
        code = Bottom;
    if (v && top)
        code = Top;
    if (h && v && left && bottom)
        code = BottomLeft;
    if (h && v && right && bottom)
        code = BottomRight;
    if (h && v && left && top)
        code = TopLeft;
    if (h && v && right && top)
        code = TopRight;
    if (code != 0)
        return code;

    if (!input.titleBar)
        return std::nullopt;
    const qreal ratio = input.windowScreen.ratio;
    const QRect &t = *input.titleBar;
    const QRect caption(int(r.x() + t.x() * ratio), int(r.y() + t.y() * ratio), int(t.width() * ratio),
                        int(t.height() * ratio));
    if (!caption.contains(p))
        return std::nullopt;
    // A ratio of zero or less counts as 1, which keeps the division below valid.
    const qreal d = input.windowRatio > 0 ? input.windowRatio : 1.0;
    const QPoint local(int((p.x() - r.x()) / d), int((p.y() - r.y()) / d));
    // Without a callback the whole caption drags the window.
    return isClickThrough && isClickThrough(local) ? Client : Caption;
}

} // namespace FramelessHitTest
