// The main program's steps up to its shown window, linked as the program is (without its
// one-second pause and the self-update library, which this build does not have). With the
// argument "--stand-in <page name>" that page is the stand-in that says it is not built, so a page's
// share of the start-up can be measured against the same program without it.

#include "ExitWhenExposed.h"

#include "ProjectClient/ProjectClient.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "shell/MainWindow.h"
#include "shell/ShellPages.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QtSingleApplication app(QStringLiteral("Lumora3-bench-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    const std::future<void> fontConfiguration = readFontConfigurationAhead();
    ProjectClient::instance()->init(app);

    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    const QStringList arguments = QCoreApplication::arguments();
    const int standIn = arguments.indexOf(QStringLiteral("--stand-in"));
    if (standIn > 0 && standIn + 1 < arguments.size()) {
        const QByteArray name = arguments.at(standIn + 1).toLatin1();
        parts.createPage = [name](const QByteArray &page, QWidget *parent) -> AbstractWidget * {
            if (page == name)
                return new NotBuiltPage(page, QString::fromLatin1(page), parent);
            return ShellPages::createPage(page, parent);
        };
    }
    auto *window = new Core::Internal::MainWindow(parts);
    app.setActivationWindow(window, true);
    window->enterUserMode();
    exitWhenExposed(*window);
}
