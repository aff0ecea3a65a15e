/*
 * Static calls from pages and dialogs land here and are passed on to the main window, whose
 * pointer the ICore constructor stores for as long as that instance lives. Status messages first
 * pick a bar, the setup guide's or the main window's, depending on which window is in view or
 * holds the card list. Several calls quietly do nothing while no main window is registered.
 */
#include "ICore.h"

#include "BuildInfo.h"
#include "MainWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QSysInfo>

namespace Core {

namespace {

ICore *s_core = nullptr;
Internal::MainWindow *s_mainWindow = nullptr;
// Becomes null by itself when the guide is destroyed, so the guide need not unregister.
QPointer<QWidget> s_guideBody;

// Clang defines __GNUC__ as well, so its branch has to come first.
QString compilerString()
{
#if defined(__clang__)
    return QStringLiteral("Clang ") + QString::fromLatin1(__clang_version__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC ") + QString::fromLatin1(__VERSION__);
#else
    return QStringLiteral("<unknown compiler>");
#endif
}

void raiseShown(QWidget *widget)
{
    // Clears just the minimized bit: a maximized window comes back maximized.
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->raise();
    widget->activateWindow();
    widget->show();
}

} // namespace

ICore::ICore(Internal::MainWindow *mainWindow)
{
    s_core = this;
    s_mainWindow = mainWindow;
}

ICore::~ICore()
{
    // An instance that a newer one has replaced must not clear the newer one's pointers.
    if (s_core == this) {
        s_core = nullptr;
        s_mainWindow = nullptr;
    }
}

ICore *ICore::instance()
{
    return s_core;
}

Internal::MainWindow *ICore::mainWindow()
{
    return s_mainWindow;
}

QWidget *ICore::dialogParent()
{
    // A window that goes as soon as it closes (a tip closes by itself when its time is up) takes its
    // children with it: a dialog on the stack would be freed under its own event loop. Its own
    // window stands in for it.
    const auto lasting = [](QWidget *window) {
        // Climbs from window to parent window: a self-deleting tip owned by the main window yields
        // the main window. Without a lasting ancestor the result is null and the next candidate is
        // tried.
        while (window && window->testAttribute(Qt::WA_DeleteOnClose))
            window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        return window;
    };
    if (QWidget *modal = lasting(QApplication::activeModalWidget()))
        return modal;
    if (QWidget *active = lasting(QApplication::activeWindow()))
        return active;
    return s_mainWindow;
}

QStatusBar *ICore::statusBar()
{
    return s_mainWindow ? s_mainWindow->statusBar() : nullptr;
}

void ICore::showStatusMessage(const QString &text, int milliseconds)
{
    // While the setup guide is up in place of the main window, the guide's bar is the one in view.
    QStatusBar *bar = nullptr;
    if (s_guideBody && s_guideBody->isVisible() && !(s_mainWindow && s_mainWindow->isVisible()))
        bar = guideStatusBar();
    if (!bar)
        bar = statusBar();
    if (bar)
        bar->showMessage(text, milliseconds);
}

QString ICore::resultText(int code)
{
    return code == 1 ? tr("Successful operation.") : tr("operation failed.");
}

void ICore::showResultMessage(int code, int milliseconds)
{
    showStatusMessage(resultText(code), milliseconds);
}

void ICore::showCardListMessage(const QString &text, int milliseconds)
{
    // The list belongs to the main window's form, so without that window there is nothing to
    // locate.
    if (!s_mainWindow)
        return;
    QStatusBar *bar = nullptr;
    if (s_guideBody && s_mainWindow->form().listSenderCard->window() == s_guideBody)
        bar = guideStatusBar();
    if (!bar)
        bar = s_mainWindow->statusBar();
    bar->showMessage(text, milliseconds);
}

void ICore::showCardListResult(int code, int milliseconds)
{
    showCardListMessage(resultText(code), milliseconds);
}

void ICore::setGuideBody(QWidget *guideBody)
{
    s_guideBody = guideBody;
}

QStatusBar *ICore::guideStatusBar()
{
    // The search goes through all nested children; a guide without a bar gives null and callers
    // fall back to the main window's.
    return s_guideBody ? s_guideBody->findChild<QStatusBar *>() : nullptr;
}

void ICore::restartApplication()
{
    if (s_mainWindow)
        s_mainWindow->requestRestart();
}

void ICore::showLanWarning()
{
    if (s_mainWindow)
        s_mainWindow->showLanWarning();
}

void ICore::refreshSenderCardList()
{
    if (s_mainWindow)
        s_mainWindow->refreshSenderCardList();
}

void ICore::centerAndRaise(QWidget *widget)
{
    if (!widget)
        return;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        const QRect screen = primary->geometry();
        // On a 1920 pixel wide screen a 400 pixel widget lands at x = 760. The offsets matter when
        // the primary screen does not start at 0,0.
        widget->move((screen.width() - widget->width()) / 2 + screen.left(),
                     (screen.height() - widget->height()) / 2 + screen.top());
    }
    raiseShown(widget);
}

void ICore::bringToFront(QWidget *widget)
{
    if (widget)
        raiseShown(widget);
}

QString ICore::versionString()
{
    // WordSize is that of this build, so a 32-bit build reports 32 on a 64-bit system.
    return tr("Based on Qt %1 (%2, %3 bit)")
        .arg(QString::fromLatin1(qVersion()), compilerString(), QString::number(QSysInfo::WordSize));
}

QString ICore::applicationTitle()
{
    return QString::fromLatin1(BuildInfo::kApplicationTitle);
}

QString ICore::buildStamp()
{
    return QString::fromLatin1(BuildInfo::kBuildStamp);
}

QString ICore::revision()
{
    return QString::fromLatin1(BuildInfo::kRevision);
}

} // namespace Core
