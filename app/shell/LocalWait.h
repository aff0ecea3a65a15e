#pragma once

#include <QEventLoop>
#include <QTimer>

// Spins a local event loop on the GUI thread for the full time (nothing else ends it) and returns
// its exit code, -1. Queued events, user input and timers keep arriving meanwhile, so callers must
// tolerate being re-entered.
inline int spinLocalLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, [&loop] { loop.exit(-1); });
    return loop.exec();
}
