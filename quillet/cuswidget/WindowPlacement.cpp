#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {
namespace {

const QWidget *shownHost(const QWidget *opener)
{
    const QWidget *host = opener ? opener->window() : nullptr;
    return host && host->isVisible() && !host->isMinimized() ? host : nullptr;
}

QScreen *screenOf(const QWidget *window, const QWidget *opener)
{
    if (const QWidget *host = shownHost(opener))
        return host->screen();
    if (opener)
        return opener->window()->screen();
    if (window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void centreOver(QWidget *window, const QWidget *opener)
{
    if (!window)
        return;
    // Show would size a window nobody sized; do it first so the centre is the shown window's.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // Nor would a window sized lower or narrower than its layout allows show at that size: the
    // layout grows it now, downwards and rightwards from a corner placed for the smaller size.
    if (QLayout *layout = window->layout())
        layout->activate();
    QScreen *screen = screenOf(window, opener);
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QWidget *host = shownHost(opener);
    const QPoint centre = host ? host->frameGeometry().center() : area.center();

    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(centre);
    if (area.isValid()) {
        // Inside the work area, the title bar first when the window is larger than the area.
        placed.moveRight(qMin(placed.right(), area.right()));
        placed.moveBottom(qMin(placed.bottom(), area.bottom()));
        placed.moveLeft(qMax(placed.left(), area.left()));
        placed.moveTop(qMax(placed.top(), area.top()));
    }
    window->move(placed.topLeft());
}

void showOver(QWidget *window, const QWidget *opener)
{
    if (!window)
        return;
    if (window->isHidden()) {
        centreOver(window, opener);
        window->show();
    }
    window->raise();
    window->activateWindow();
}

QSize fitToScreen(const QWidget *window, QSize wanted, const QWidget *opener)
{
    QScreen *screen = screenOf(window, opener);
    if (screen) {
        const QSize room = screen->availableGeometry().size() - QSize(40, 40);
        wanted = wanted.boundedTo(room);
    }
    return window ? wanted.expandedTo(window->minimumSize()) : wanted;
}

} // namespace WindowPlacement
