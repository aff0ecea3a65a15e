// The main program's steps up to its usable user-mode page, linked as the program is (without the
// self-update library, which this build does not have). With the
// argument "--stand-in <page name>" that page is a bare stand-in showing only its name, so a page's
// share of the start-up can be measured against the same program without it.

#include "ExitWhenExposed.h"

#include "ProjectClient/ProjectClient.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "main/StartUpClock.h"
#include "screen/usermode/pageUsermode.h"
#include "shell/MainWindow.h"
#include "shell/PageNavigator.h"
#include "shell/ShellPages.h"

#include <QApplication>
#include <QEvent>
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

// Watches the user-mode page: usable once it has painted with the screen page's boxes it borrows
// (with a stand-in in the screen page's place, which lends nothing: once it has painted after the
// stand-in was built).
class UsableUserMode : public QObject
{
public:
    explicit UsableUserMode(bool screenStandIn)
        : m_screenStandIn(screenStandIn)
    {
        qApp->installEventFilter(this);
    }

    bool usable()
    {
        if (!m_usable && lent() && !m_updateAsked) {
            // A paint from here on shows what was lent; one is asked for in case nothing else asks.
            m_updateAsked = true;
            userMode()->update();
        }
        return m_usable;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_usable && watched->isWidgetType()) {
            QWidget *page = userMode();
            if (page && (watched == page || page->isAncestorOf(static_cast<QWidget *>(watched))) && lent())
                m_usable = true;
        }
        return false;
    }

private:
    static QWidget *userMode() { return PageNavigator::instance()->builtPage(ShellPages::kUsermode); }

    bool lent() const
    {
        QWidget *page = userMode();
        if (!page || !PageNavigator::instance()->builtPage(ShellPages::kScreen))
            return false;
        return m_screenStandIn || page->findChild<QWidget *>(QStringLiteral("groupBoxGeneral"));
    }

    const bool m_screenStandIn;
    bool m_updateAsked = false;
    bool m_usable = false;
};

} // namespace

int main(int argc, char **argv)
{
    StartUpClock::mark("loaded");
    (void)reserveStartUpHeap();
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QtSingleApplication app(QStringLiteral("Lumora3-bench-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    const std::future<void> fontConfiguration = readFontConfigurationAhead();
    ProjectClient::instance()->init(app);
    StartUpClock::mark("project-client");

    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    const QStringList arguments = QCoreApplication::arguments();
    const int standIn = arguments.indexOf(QStringLiteral("--stand-in"));
    QByteArray standInName;
    if (standIn > 0 && standIn + 1 < arguments.size()) {
        const QByteArray name = arguments.at(standIn + 1).toLatin1();
        standInName = name;
        parts.createPage = [name](const QByteArray &page, QWidget *parent) -> AbstractWidget * {
            if (page == name)
                return new StandInPage(page, parent);
            return ShellPages::createPage(page, parent);
        };
    }
    // Work that needs no font is done while the font configuration is read.
    pageUsermode::decodePlaceholderAhead();
    parseStyleSheetAhead();
    // The window's first text needs the font configuration: it waits for the read begun above
    // instead of making a second one beside it (fontconfig keeps whichever ends first).
    if (fontConfiguration.valid())
        fontConfiguration.wait();
    auto *window = new Core::Internal::MainWindow(parts);
    StartUpClock::mark("main-window");
    app.setActivationWindow(window, true);
    window->enterUserMode();
    StartUpClock::mark("user-mode");
    UsableUserMode userMode(standInName == ShellPages::kScreen);
    exitWhen(*window, [&userMode] {
        if (!userMode.usable())
            return false;
        StartUpClock::mark("usable");
        StartUpClock::report();
        return true;
    });
}
