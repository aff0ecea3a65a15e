/*
 * Runs the dialog until its event loop ends; returns 1 at once when createWindow built none.
 */
#include "HobrelWindow.h"
#include "UpgradeManagerDlg.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::unique_ptr<UpgradeManagerDlg> window = Hobrel::createWindow();
    if (!window)
        return 1;
    window->show();
    const int code = app.exec();
    window.reset();
    return code;
}
