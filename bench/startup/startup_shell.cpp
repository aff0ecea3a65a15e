// The main program's steps up to its shown window, linked as the program is (without its
// one-second pause and the self-update library, which this build does not have).

#include "ExitWhenExposed.h"

#include "ProjectClient/ProjectClient.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QtSingleApplication app(QStringLiteral("Lumora3-bench-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    const std::future<void> fontConfiguration = readFontConfigurationAhead();
    ProjectClient::instance()->init(app);
    auto *window = new Core::Internal::MainWindow;
    app.setActivationWindow(window, true);
    window->enterUserMode();
    exitWhenExposed(*window);
}
