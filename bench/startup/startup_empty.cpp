// The yardstick of the start-up benchmark: an empty QMainWindow of the main window's size. Built
// three times: linking Qt Widgets and nothing else (startup_empty); linking besides the shared
// libraries the main program loads besides Qt Widgets (Qt Network, Print Support and Concurrent,
// OpenSSL's crypto, fontconfig, X11), none of which runs (startup_empty_libs); and those with the bus
// library, libzmq and what that needs (startup_empty_libs_bus), so that the last pair gives what
// loading the bus stack adds to a start that loads the rest of the main program's libraries anyway.

#include "ExitWhenExposed.h"

#ifdef STARTUP_WITH_BUS
#include <ControlAdapter.h>
#endif

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
#ifdef STARTUP_WITH_BUS
    // Never called: the address alone keeps the library among the program's needs.
    ControlAdapter &(*volatile busEntry)() = &ControlAdapter::getInstance;
    (void)busEntry;
#endif
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 650);
    exitWhenExposed(window);
}
