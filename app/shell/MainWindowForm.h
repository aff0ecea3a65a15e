#pragma once

#include <QList>

#include <array>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QPushButton;
class QSpacerItem;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of the main window, by the object names the style sheet and the slots use.
struct MainWindowForm
{
    QWidget *centralwidget = nullptr;
    // Title area.
    QFrame *frameAppTitle = nullptr;
    QLabel *labelAppIcon = nullptr;
    QToolButton *toolBtnAppIcon = nullptr;
    QLabel *labelAppName = nullptr;
    QToolButton *btnHelp = nullptr;
    QToolButton *btn_ModeSwitch = nullptr;
    QLabel *label_2 = nullptr;
    QToolButton *toolBtnMinSize = nullptr;
    QToolButton *toolBtnMaxSize = nullptr;
    QToolButton *toolBtnClose = nullptr;
    // Sender-card list.
    QFrame *frameSCList = nullptr;
    QVBoxLayout *scListLayout = nullptr;
    QLabel *labelSCList = nullptr;
    QToolButton *toolBtnRefreshSCList = nullptr;
    QToolButton *toolBtnSCListHide = nullptr;
    QLabel *label_search = nullptr;
    QLineEdit *edit_searchSendCard = nullptr;
    QToolButton *tbtn_search = nullptr;
    QToolButton *tbtn_reset = nullptr;
    QListWidget *listSenderCard = nullptr;
    QPushButton *pushButton = nullptr;
    QFrame *frameShow = nullptr;
    QToolButton *toolBtnSCListShow = nullptr;
    // Navigation bar and page area.
    QFrame *frameNavigationBar = nullptr;
    QHBoxLayout *navigationLayout = nullptr;
    QFrame *frameNavigatFirst = nullptr;
    QPushButton *btnScreen = nullptr;
    QPushButton *btnConnection = nullptr;
    QPushButton *btnSC = nullptr;
    QPushButton *btnCorrect = nullptr;
    QPushButton *btnGap = nullptr;
    QPushButton *btnUpgrade = nullptr;
    QPushButton *btnColour = nullptr;
    QPushButton *btnParameter = nullptr;
    QPushButton *btnMonitor = nullptr;
    QSpacerItem *navigationSpacer = nullptr;
    QFrame *framecontent = nullptr;
    QStatusBar *statusbar = nullptr;

    // The nine page buttons in bar order.
    QList<QPushButton *> pageButtons() const;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};

// The page buttons: their ids in the navigation group, texts and pages, and how each page is
// entered (with the connection diagram moved into it, or a plain switch) and told afterwards.
struct NavigationEntry
{
    enum class Entry { EnterWithDiagram, Switch };

    QPushButton *MainWindowForm::*button;
    const char *objectName;
    int id;
    const char *text;          // translated in the context "MainWindow"
    const char *page;
    Entry entry;
    const char *afterEntry;    // operation of the page run after the switch, or null
};

const std::array<NavigationEntry, 9> &navigationEntries();
