#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

// Shows the window, handles events until it is on the screen, then ends the process without
// tearing down: the measure is the way up, not the way out.
[[noreturn]] inline void exitWhenExposed(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::fflush(stdout);
    std::_Exit(0);
}
