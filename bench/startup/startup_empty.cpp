// The yardstick of the start-up benchmark: an empty QMainWindow of the main window's size, in a
// program that links Qt Widgets and nothing else.

#include "ExitWhenExposed.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 650);
    exitWhenExposed(window);
}
