#include "StillPicture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

QImage stillPicture(QWidget *widget, int stillMs, int timeoutMs, const std::function<bool()> &busy)
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage last;
    QElapsedTimer still;
    still.start();
    for (;;) {
        const bool waiting = busy();
        const QImage now = widget->grab().toImage();
        if (now != last || waiting) {
            last = now;
            still.restart();
        }
        if (still.elapsed() >= stillMs)
            return last;
        if (deadline.hasExpired())
            return QImage();
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec();
    }
}
