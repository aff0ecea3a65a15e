#pragma once

#include "CFramelessWindow.h"
#include "MainWindowForm.h"

#include <SCItemTypes.h>

#include <QDateTime>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>

class AbstractWidget;
class GroupControl;
class QAction;
class QButtonGroup;
class QListWidgetItem;
class QTimer;
class RoundedMenu;
class StartWindow;
class VersionDialog;
class VDLConnection;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

namespace Core {
class ICore;

namespace Internal {

// The program's one top-level window: the sender-card list on the left, the bar of page buttons,
// the page area with the navigator's stack, the help menu and the modes. It builds the device pages,
// starts the detection of sender cards and tells the pages when a card is connected or goes away.
class MainWindow : public CFramelessWindow
{
    Q_OBJECT
public:
    // What the window builds or asks beyond itself; tests put doubles in their place. The program's
    // own parts (its pages, the setup guide, the group dialog) are put together by the program
    // itself, in app/main, which the window does not include.
    struct Parts
    {
        std::function<AbstractWidget *(const QByteArray &name, QWidget *parent)> createPage;
        std::function<StartWindow *()> createStartWindow;
        std::function<GroupControl *()> groupControl;
        std::function<QDateTime()> clock;
        std::function<quint16()> canExit;
        std::function<void()> quit;

        static Parts program();
    };

    explicit MainWindow(QWidget *parent = nullptr);
    explicit MainWindow(Parts parts, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The program-wide mode: 0 user mode (one simplified page), 1 professional mode (all pages).
    static int mode();
    static void setMode(int mode);

    // Sets the application property "restart" and puts the restart sign up; once control returns
    // to the event loop, closes the window without asking and ends the loop. Start-up then starts
    // the program again.
    void requestRestart();
    // The restart sign, for start-up to keep up until the new copy answers; null without a restart.
    std::unique_ptr<QWidget> takeRestartSign();
    // Shows the hint row of the sender-card list.
    void showLanWarning();
    // Brings the sender-card list in step with the cards the device library knows: a row for each,
    // none for a card gone, the hint row when there is none; wherever the list is shown.
    void refreshSenderCardList();

    // Modes, and what the start window of the setup guide calls back.
    void enterUserMode();
    void enterProfessionalMode();
    // Mode 0 and the user-mode page, as the mode button does in professional mode.
    void leaveProfessionalMode();
    // Centres the window on its screen's work area, once: the first show does it when nothing did
    // before (a window maximized before it shows is placed first, for the size it restores to).
    void placeOnScreen();
    void setVisible(bool visible) override;
    // Takes the sender-card list back from the setup guide, in step with the cards known now.
    void restoreSenderCardList();
    void restoreScreenFrames();
    void connectItemManagerSignals();
    void disconnectItemManagerSignals();

    const MainWindowForm &form() const { return m_form; }
    // The page, built now when nobody has asked for it before.
    AbstractWidget *page(const QByteArray &name);
    QButtonGroup *navigationGroup() const { return m_navigationGroup; }
    int lastPageId() const { return m_lastPageId; }
    bool hintShown() const { return m_hintShown; }
    QMap<QUuid, QListWidgetItem *> rows() const { return m_rows; }
    QMap<QString, QString> groupNames() const { return m_groupNames; }
    RoundedMenu *helpMenu() const { return m_helpMenu; }
    RoundedMenu *languageMenu() const { return m_languageMenu; }
    QAction *updateAction() const { return m_updateAction; }
    StartWindow *startWindow() const { return m_startWindow; }

signals:
    void display(int);
    void sig_EnterNavigatPage();
    void sig_ConnectionSCChanged();
    void showSCList(int);
    void sig_guiMainwindowshow();

public slots:
    void on_toolBtnRefreshSCList_clicked();
    void on_toolBtnSCListHide_clicked();
    void on_toolBtnSCListShow_clicked();
    void on_btnScreen_clicked(bool checked);
    void on_btnConnection_clicked(bool checked);
    void on_btnSC_clicked(bool checked);
    void on_btnRC_clicked(bool checked);
    void on_btnCorrect_clicked(bool checked);
    void on_btnUpgrade_clicked(bool checked);
    void on_btnGap_clicked(bool checked);
    void on_btnHelp_clicked();
    void on_btnColour_clicked(bool checked);
    void on_btnParameter_clicked(bool checked);
    void on_btnMonitor_clicked(bool checked);
    void slot_SenderCardOnline(VDL::SCItem::SDetectItemInfo info);
    void slot_SenderCardOffline(VDL::SCItem::SDetectItemInfo info);
    void slot_StartDetect();
    void slot_DetectComplit();
    void on_toolBtnMinSize_clicked();
    void on_toolBtnMaxSize_clicked();
    void on_toolBtnClose_clicked();
    void slot_languageChanged();
    void slot_manualShow();
    void slot_aboutDlgShow();
    void slot_shortcutKeys();
    void slot_checkForUpdates();
    void slot_checkForUpdates_new();
    bool slot_menuBtnClicked();
    void on_pushButton_clicked();
    void on_tbtn_reset_clicked();
    void on_tbtn_search_clicked();
    void on_btn_ModeSwitch_clicked();
    void slot_ConnectItem(QUuid internalUuid);
    // Makes a connected card the one the pages act on and reads the pages afresh from it, as a
    // connect does.
    void useCard(const QUuid &internalUuid);
    void slot_guidewndhide();
    void slot_DisConnectItem(QUuid internalUuid);
    void slot_ImportFile(bool isGammaFile);
    void slot_ImportFile();
    void slot_setUIEnabled(bool bEnabled);
    void slot_ShowUpdateTip();
    void slot_questHDMISetting();

private slots:
    // Receivers of the pages' signals.
    void refreshRowOf(VDL::SCItem::VDLAbstractSCItem *item);
    void switchToConnectionPage();
    void authorizeToDebugMode();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void construct();
    // User mode's split-screen views, lent by the screen page's video-setting dialogs.
    void lendSplitScreens();
    void buildLanguageMenu();
    // Registers the pages: each is built when first asked for, or in the quiet moments after the
    // window's first paint.
    void createPages();
    AbstractWidget *buildPage(const QByteArray &name);
    void buildNextPage();
    void onPageButton(int id, bool checked);
    // Checks the button, enters the page as the navigation table says and remembers its id.
    void enterByButton(int id);
    // Checks "btnScreen", enters the screen page and remembers its id, when the page may be left.
    void enterScreenPage();
    void addHintRow();
    void removeHintRow();
    void clearList();
    // The page of the checked navigation id when it is one of the ids 0 to 6, else none.
    AbstractWidget *currentNavigationPage();
    // A detection started or ended, whoever holds the item manager's signals: the refresh button
    // is disabled exactly while one runs (and while the interface is disabled).
    void setDetecting(bool detecting);
    // Starts the detection of sender cards; the refresh button is disabled while it runs.
    void startDetection();
    void refitSplitScreen();
    void refreshUserModeDevicePanel();
    void setModeButton(const QString &tip, const char *mode);
    void resetDiagramIntoWindow();
    AbstractWidget *pageById(int id);
    static QString languageInUse();
    void markLanguageInUse();

    Parts m_parts;
    MainWindowForm m_form;
    ICore *m_core = nullptr;
    QUuid m_internalUuid;
    QButtonGroup *m_navigationGroup = nullptr;
    QMap<QByteArray, QPointer<AbstractWidget>> m_pages;
    // The pages this window registered with the navigator.
    QList<QByteArray> m_registered;
    QTimer *m_pageBuilder = nullptr;
    // The order in which the quiet moments after the first paint offer them to be built, and the
    // next one offered.
    QList<QByteArray> m_buildOrder;
    int m_nextPage = 0;
    QMap<QUuid, QListWidgetItem *> m_rows;
    QPointer<VersionDialog> m_aboutBox;
    StartWindow *m_startWindow = nullptr;
    RoundedMenu *m_languageMenu = nullptr;
    RoundedMenu *m_helpMenu = nullptr;
    QAction *m_updateAction = nullptr;
    QPointer<QDialog> m_groupDialog;
    // The page the group dialog disabled when it opened, enabled again when it closes.
    QPointer<AbstractWidget> m_groupDisabledPage;
    QMap<QString, QString> m_groupNames;
    bool m_rowsEnabled = true;
    bool m_detecting = false;
    bool m_hintShown = false;
    // Whether the window has painted once: until then user mode waits with what its first picture
    // does not show.
    bool m_painted = false;
    int m_lastPageId = -1;
    // Whether a page was entered, or user mode: the constructor enters none.
    bool m_pageEntered = false;
    // The screen page's read of the card in use at start-up, until it has run or an entry of the
    // page reads instead.
    bool m_startReadDue = false;
    bool m_restartRequested = false;
    bool m_placed = false;
    std::unique_ptr<QWidget> m_restartSign;
    QList<QMetaObject::Connection> m_itemManagerConnections;
    QMetaObject::Connection m_authorizeConnection;
    QMetaObject::Connection m_groupRejectConnection;
};

} // namespace Internal
} // namespace Core
