#include "StillPicture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

QImage stillPicture(QWidget *widget, int stillMs, int timeoutMs, const std::function<bool()> &busy)
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage last;
    QImage taken;
    QElapsedTimer still;
    still.start();
    QEventLoop loop;
    bool done = false;
    bool looking = false;
    // Looked at from timers, which also fire inside the event loop of something opened meanwhile
    // (a question, or one asked as `busy` closes another): `busy` can close it, and the time limit
    // holds. The next look is set before `busy` runs: a timer does not fire inside its own slot.
    std::function<void()> step;
    step = [&] {
        if (done)
            return;
        QTimer::singleShot(50, &loop, step);
        if (looking) {
            busy();
            return;
        }
        const QScopedValueRollback<bool> once(looking, true);
        const bool waiting = busy();
        const QImage now = widget->grab().toImage();
        if (now != last || waiting) {
            last = now;
            still.restart();
        }
        if (still.elapsed() >= stillMs)
            taken = last;
        else if (!deadline.hasExpired())
            return;
        done = true;
        loop.quit();
    };
    QTimer::singleShot(0, &loop, step);
    loop.exec();
    return taken;
}
