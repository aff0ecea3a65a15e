#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

// Spins a local event loop on the GUI thread for the full time (nothing else ends it) and returns
// its exit code, -1. Queued events, user input and timers keep arriving meanwhile, so callers must
// tolerate being re-entered.
inline int spinLocalLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, [&loop] { loop.exit(-1); });
    return loop.exec();
}

// Keeps the event loop running for the full time in slices of at most sliceMs, against a monotonic
// deadline (a change of the system clock neither ends nor stretches the wait). As with
// spinLocalLoop, callers must tolerate being re-entered meanwhile.
inline void waitInSlices(int milliseconds, int sliceMs = 100)
{
    const QDeadlineTimer deadline(std::max(milliseconds, 0), Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        const qint64 slice = std::clamp<qint64>(deadline.remainingTime(), 1, std::max(sliceMs, 1));
        QTimer::singleShot(int(slice), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
