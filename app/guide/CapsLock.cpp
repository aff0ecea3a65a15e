#include "CapsLock.h"

#include <QGuiApplication>

#ifdef GUIDE_HAVE_X11
// Last: the X11 headers define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/XKBlib.h>
#endif

namespace {

std::optional<bool> s_override;

bool indicatorOn()
{
#ifdef GUIDE_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Bool on = False;
    const Atom capsLock = XInternAtom(display, "Caps Lock", False);
    const bool known = XkbGetNamedIndicator(display, capsLock, nullptr, &on, nullptr, nullptr);
    XCloseDisplay(display);
    return known && on;
#else
    return false;
#endif
}

} // namespace

namespace CapsLock {

bool isOn()
{
    return s_override ? *s_override : indicatorOn();
}

void setOverride(std::optional<bool> on)
{
    s_override = on;
}

} // namespace CapsLock
