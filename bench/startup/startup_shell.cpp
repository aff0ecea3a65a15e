// The main program's steps up to its shown window, linked as the program is (without the
// self-update library, which this build does not have). With the
// argument "--stand-in <page name>" that page is a bare stand-in showing only its name, so a page's
// share of the start-up can be measured against the same program without it.

#include "ExitWhenExposed.h"

#include "ProjectClient/ProjectClient.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "shell/MainWindow.h"
#include "shell/ShellPages.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// In place of a page: its name in a label, and nothing else.
class StandInPage : public AbstractWidget
{
public:
    StandInPage(const QByteArray &pageName, QWidget *parent)
        : AbstractWidget(parent)
    {
        setObjectName(QString::fromLatin1(pageName));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QString::fromLatin1(pageName), this), 0, Qt::AlignCenter);
    }
};

} // namespace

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
                return new StandInPage(page, parent);
            return ShellPages::createPage(page, parent);
        };
    }
    auto *window = new Core::Internal::MainWindow(parts);
    app.setActivationWindow(window, true);
    window->enterUserMode();
    exitWhenExposed(*window);
}
