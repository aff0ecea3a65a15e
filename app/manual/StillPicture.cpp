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
    // Looked at from a timer, which also fires inside an event loop of something opened meanwhile
    // (a question): `busy` can close it, and the time limit holds.
    QTimer look;
    look.setInterval(50);
    bool looking = false;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        // Not again from inside `busy`, nor once done.
        if (looking || !look.isActive())
            return;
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
        look.stop();
        loop.quit();
    });
    look.start();
    loop.exec();
    return taken;
}
