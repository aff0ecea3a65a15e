// The yardstick's empty QMainWindow, in a program that loads the shared libraries the main program
// loads besides Qt Widgets (Qt Network, Print Support and Concurrent, OpenSSL's crypto, fontconfig,
// X11) and nothing of them runs. Built twice: without and with the bus library (and with it libzmq
// and what that needs), so that the pair gives what loading the bus stack adds to a start that
// loads the rest of the main program's libraries anyway.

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
