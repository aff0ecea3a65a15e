#pragma once

#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

namespace Core {

namespace Internal {
class MainWindow;
}

// The small facade through which pages and dialogs reach the shell without knowing the main
// window: status-bar results, the parent for new dialogs, centring, restart, version texts, and
// the signals that coordinate the sender-card restart prompts.
class ICore : public QObject
{
    Q_OBJECT
public:
    explicit ICore(Internal::MainWindow *mainWindow);
    ~ICore() override;

    static ICore *instance();
    static Internal::MainWindow *mainWindow();
    // The active modal dialog, else the active window, else the main window.
    static QWidget *dialogParent();
    static QStatusBar *statusBar();
    // On the main window's bar, or on the setup guide's while the guide is shown in its place.
    static void showStatusMessage(const QString &text, int milliseconds = 0);
    // "Successful operation." for code 1, "operation failed." for anything else.
    static void showResultMessage(int code, int milliseconds);
    static QString resultText(int code);

    // The results of the sender-card list's rows and their dialogs, on the status bar of the
    // window that shows the list now: the setup guide's while it borrows the list.
    static void showCardListMessage(const QString &text, int milliseconds);
    static void showCardListResult(int code, int milliseconds);

    // The setup guide registers its frame; its own status bar then serves the guide pages.
    static void setGuideBody(QWidget *guideBody);
    static QStatusBar *guideStatusBar();

    static void restartApplication();
    static void showLanWarning();
    // The sender-card list in step with the cards known now, also while the setup guide borrows it.
    static void refreshSenderCardList();
    static void centerAndRaise(QWidget *widget);
    static void bringToFront(QWidget *widget);

    static QString versionString();
    static QString applicationTitle();
    static QString buildStamp();
    static QString revision();

signals:
    void sig_RestartLater();
    void sig_ManualRestartComplete();
    void sig_CloseRestartDialog();
    void sig_ShowRestartDialog();
    void sig_RestartComplete();
    void sig_StartRestart();
};

} // namespace Core
