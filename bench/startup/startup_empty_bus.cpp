// The yardstick's empty QMainWindow, in a program that also loads the bus library as the main
// program does (and with it libzmq and what that needs): against startup_empty, what loading the
// bus stack costs a start that never talks to a bus card.

#include "ExitWhenExposed.h"

#include <ControlAdapter.h>

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    // Never called: the address alone keeps the library among the program's needs, so it is loaded
    // and relocated at start as in the main program, and nothing of it runs.
    ControlAdapter &(*volatile busEntry)() = &ControlAdapter::getInstance;
    (void)busEntry;
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 650);
    exitWhenExposed(window);
}
