#include "StillPicture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace {

// Runs `act`, asking `look` at once and every 50 ms until it holds; false when it did not within `timeoutMs`.
// Everything runs from timers, which also fire inside the event loop of something opened meanwhile
// (a question asked by `act`, or by a look as it closes another): a look can close it, and the time
// limit holds. A look due while an earlier one is still running (inside such a question's loop) runs
// `clear` only, which closes what is open; so does each while `act` has not returned once the look
// held or the time ran out (a click that enters a page may ask on after), and a last look is taken
// once it has. The next look is set before each runs: a timer does not fire inside its own slot.
bool lookUntil(int timeoutMs, const std::function<void()> &act, const std::function<bool()> &look,
               const std::function<void()> &clear)
{
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    bool done = false;
    bool held = false;
    bool ended = false;
    bool looking = false;
    bool acting = static_cast<bool>(act);
    std::function<void()> step;
    step = [&] {
        if (done)
            return;
        QTimer::singleShot(50, &loop, step);
        if (looking || ended) {
            clear();
            return;
        }
        const QScopedValueRollback<bool> once(looking, true);
        held = look();
        ended = held || deadline.hasExpired();
        if (!ended || acting)
            return;
        done = true;
        loop.quit();
    };
    QTimer::singleShot(0, &loop, [&] {
        QTimer::singleShot(0, &loop, step);
        if (!act)
            return;
        act();
        acting = false;
        ended = false;
    });
    loop.exec();
    return held;
}

} // namespace

QImage stillPicture(QWidget *widget, int stillMs, int timeoutMs, const std::function<bool()> &busy)
{
    QImage last;
    QElapsedTimer still;
    still.start();
    const bool stood = lookUntil(
        timeoutMs, {},
        [&] {
            const bool waiting = busy();
            const QImage now = widget->grab().toImage();
            if (now != last || waiting) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= stillMs;
        },
        [&] { busy(); });
    return stood ? last : QImage();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs, const std::function<void()> &act)
{
    return lookUntil(timeoutMs, act, done, [&] { done(); });
}

void closeDialogsOver(QWidget *window)
{
    // Closing one can free another (a window that takes its companion with it), also in the event
    // loop of a question asked as it closes: each is looked at only while it lives.
    QList<QPointer<QWidget>> tops;
    for (QWidget *top : QApplication::topLevelWidgets())
        tops.append(top);
    for (const QPointer<QWidget> &top : tops) {
        if (!top || top == window || !top->isVisible())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(top.data()))
            dialog->reject();
    }
}
