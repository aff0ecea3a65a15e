/*
 * Shows the main window and returns the event loop's exit code.
 */
#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Must be set before the application object exists.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    Core::Internal::MainWindow window;
    window.show();
    return app.exec();
}
