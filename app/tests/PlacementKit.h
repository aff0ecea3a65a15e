#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

// Whether a window stands where a window opened from `opener` belongs: centred over the opener's
// window as far as the screen's work area lets it (over the work area's centre when the opener is
// not shown). Empty when it does, otherwise what differs. A window's frame is known only once shown, so
// a few pixels either way are its frame.
// `over`: the frame of the window it was opened over, empty when that window was not shown.
inline QString placementProblem(const QWidget *window, const QRect &over)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected(QPoint(), window->frameGeometry().size());
    expected.moveCenter(over.isValid() ? over.center() : area.center());
    expected.moveRight(qMin(expected.right(), area.right()));
    expected.moveBottom(qMin(expected.bottom(), area.bottom()));
    expected.moveLeft(qMax(expected.left(), area.left()));
    expected.moveTop(qMax(expected.top(), area.top()));
    if ((window->frameGeometry().topLeft() - expected.topLeft()).manhattanLength() <= 8)
        return QString();
    return QStringLiteral("%1 at %2,%3, expected at %4,%5")
        .arg(window->objectName())
        .arg(window->frameGeometry().left())
        .arg(window->frameGeometry().top())
        .arg(expected.left())
        .arg(expected.top());
}

inline QString placementProblem(const QWidget *window, const QWidget *opener)
{
    const QWidget *host = opener ? opener->window() : nullptr;
    return placementProblem(window, host && host->isVisible() ? host->frameGeometry() : QRect());
}
