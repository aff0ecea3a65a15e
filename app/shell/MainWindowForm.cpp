/*
 * Builds the main window's widget tree and fills in its translated texts. The static table behind
 * navigationEntries() drives the page buttons: setupUi creates them from it and stores them
 * through member pointers, retranslateUi takes their texts from it, and pageButtons lists them in
 * its order. setupUi has to run first, because the other two methods read the pointers it stores;
 * it ends by calling retranslateUi itself. An event filter on the sender-card list lays the rows
 * out again when the viewport's width changes.
 */
#include "MainWindowForm.h"

#include "NamedWidget.h"
#include "ICore.h"
#include "TitleBar.h"
#include "ShellPages.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The form's texts are translated under the context "MainWindow", as the window's form has them.
QString formText(const char *text)
{
    // The lookup happens at the time of the call, so calling again after a language change gives
    // the new text. The table's texts are marked with QT_TRANSLATE_NOOP so that lupdate finds
    // them, since there is no literal here for it to collect.
    return QCoreApplication::translate("MainWindow", text);
}

// A new box layout otherwise takes margins and spacing from the style, which would leave gaps
// between the frames. The layout is handed back so that the call can wrap a new expression.
QBoxLayout *tight(QBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The list places its row widgets at its viewport's width, but does not place them again when
// only that width changes (its scroll bar coming or going, the setup guide's narrower frame): the
// rows would stay wider than the viewport, their right part cut. Each change lays them out again.
class RowsFollowWidth : public QObject
{
public:
    // The viewport is the parent and deletes the filter, so the creator need not keep the pointer.
    explicit RowsFollowWidth(QListWidget *list)
        : QObject(list->viewport())
        , m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a resize: other events reach the viewport while the list is being destroyed.
        if (event->type() == QEvent::Resize && watched == parent()) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            // A change of height alone leaves the row widths right: 300x400 to 300x500 is ignored,
            // while 300x400 to 286x400 lays the rows out again.
            if (resize->oldSize().width() != resize->size().width())
                m_list->doItemsLayout();
        }
        // The base class answers false, so the resize still reaches the viewport's normal
        // handling; answering true would swallow it.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned: the list owns the viewport, and through it this filter.
    QListWidget *m_list;
};

} // namespace

// Row order is the order of the buttons in the bar, and the id is a separate number, not the row
// index: btnCorrect is at index 3 but has id 4, as no row uses 3. Code that starts from an id has
// to search for the row.
const std::array<NavigationEntry, 9> &navigationEntries()
{
    using E = NavigationEntry::Entry;
    // Built once, on the first call, and shared by later ones. The array size is fixed at nine in
    // the declaration too; a size larger than the rows given would leave rows with a null member
    // pointer, which setupUi would then write through.
    static const std::array<NavigationEntry, 9> entries = {{
        {&MainWindowForm::btnScreen, "btnScreen", 0, QT_TRANSLATE_NOOP("MainWindow", "Screen"), ShellPages::kScreen,
         E::EnterWithDiagram, nullptr},
        {&MainWindowForm::btnConnection, "btnConnection", 1, QT_TRANSLATE_NOOP("MainWindow", "ConnectionEdit"),
         ShellPages::kConnection, E::EnterWithDiagram, nullptr},
        {&MainWindowForm::btnSC, "btnSC", 2, QT_TRANSLATE_NOOP("MainWindow", "SenderCard"), ShellPages::kSenderCard,
         E::EnterWithDiagram, nullptr},
        {&MainWindowForm::btnCorrect, "btnCorrect", 4, QT_TRANSLATE_NOOP("MainWindow", "Correct"), ShellPages::kCorrect,
         E::EnterWithDiagram, "enterPage"},
        {&MainWindowForm::btnGap, "btnGap", 5, QT_TRANSLATE_NOOP("MainWindow", "Gap"), ShellPages::kGap,
         E::EnterWithDiagram, "enterPage"},
        {&MainWindowForm::btnUpgrade, "btnUpgrade", 6, QT_TRANSLATE_NOOP("MainWindow", "Upgrade"), ShellPages::kUpgrade,
         E::Switch, nullptr},
        {&MainWindowForm::btnColour, "btnColour", 7, QT_TRANSLATE_NOOP("MainWindow", "ColorControl"),
         ShellPages::kColorCtrl, E::Switch, "enterPage"},
        {&MainWindowForm::btnParameter, "btnParameter", 8, QT_TRANSLATE_NOOP("MainWindow", "ParameterEngine"),
         ShellPages::kParaEngine, E::Switch, "refresh"},
        {&MainWindowForm::btnMonitor, "btnMonitor", 9, QT_TRANSLATE_NOOP("MainWindow", "Monitor"), ShellPages::kMonitor,
         E::Switch, nullptr},
    }};
    return entries;
}

// Resolves the member pointers against this form, so before setupUi the list would hold nine null
// pointers.
QList<QPushButton *> MainWindowForm::pageButtons() const
{
    QList<QPushButton *> buttons;
    for (const NavigationEntry &entry : navigationEntries())
        buttons.append(this->*entry.button);
    return buttons;
}

// Creates the widgets from the top down: title row, then a body with the card list, the narrow
// frameShow strip and the page column. Meant for one call per form, since a second call would
// overwrite the stored pointers.
void MainWindowForm::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1280, 672);
    centralwidget = named<QWidget>(window, "centralwidget");
    centralwidget->setMinimumSize(1080, 690);
    auto *column = tight(new QVBoxLayout(centralwidget));

    // Title area.
    frameAppTitle = named<QFrame>(centralwidget, "frameAppTitle");
    auto *titleRow = new QHBoxLayout(frameAppTitle);
    titleRow->setContentsMargins(8, 0, 4, 0);
    titleRow->setSpacing(6);
    labelAppIcon = named<QLabel>(frameAppTitle, "labelAppIcon");
    toolBtnAppIcon = named<QToolButton>(frameAppTitle, "toolBtnAppIcon");
    labelAppName = named<QLabel>(frameAppTitle, "labelAppName");
    labelAppName->setFont(QFont(QStringLiteral("Microsoft YaHei"), 15));
    btnHelp = named<QToolButton>(frameAppTitle, "btnHelp");
    btn_ModeSwitch = named<QToolButton>(frameAppTitle, "btn_ModeSwitch");
    label_2 = named<QLabel>(frameAppTitle, "label_2");
    toolBtnMinSize = named<QToolButton>(frameAppTitle, "toolBtnMinSize");
    toolBtnMaxSize = named<QToolButton>(frameAppTitle, "toolBtnMaxSize");
    toolBtnClose = named<QToolButton>(frameAppTitle, "toolBtnClose");
    titleRow->addWidget(labelAppIcon);
    titleRow->addWidget(toolBtnAppIcon);
    titleRow->addWidget(labelAppName);
    titleRow->addStretch();
    // The casts give the braced list a single element type; QToolButton and QLabel pointers mixed
    // would not compile here. The stretch added before keeps these widgets at the right end.
    for (QWidget *widget : {static_cast<QWidget *>(btnHelp), static_cast<QWidget *>(btn_ModeSwitch),
                            static_cast<QWidget *>(label_2), static_cast<QWidget *>(toolBtnMinSize),
                            static_cast<QWidget *>(toolBtnMaxSize), static_cast<QWidget *>(toolBtnClose)})
        titleRow->addWidget(widget);
    column->addWidget(frameAppTitle);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    // Stretch 1 gives the body the height that the title row leaves.
    column->addLayout(body, 1);

    // Sender-card list: header, search row, list, group control.
    frameSCList = named<QFrame>(centralwidget, "frameSCList");
    scListLayout = new QVBoxLayout(frameSCList);
    scListLayout->setContentsMargins(4, 4, 4, 4);
    scListLayout->setSpacing(4);
    auto *header = new QHBoxLayout;
    labelSCList = named<QLabel>(frameSCList, "labelSCList");
    toolBtnRefreshSCList = named<QToolButton>(frameSCList, "toolBtnRefreshSCList");
    toolBtnSCListHide = named<QToolButton>(frameSCList, "toolBtnSCListHide");
    header->addWidget(labelSCList);
    header->addStretch();
    header->addWidget(toolBtnRefreshSCList);
    header->addWidget(toolBtnSCListHide);
    scListLayout->addLayout(header);
    auto *search = new QHBoxLayout;
    label_search = named<QLabel>(frameSCList, "label_search");
    edit_searchSendCard = named<QLineEdit>(frameSCList, "edit_searchSendCard");
    tbtn_search = named<QToolButton>(frameSCList, "tbtn_search");
    tbtn_reset = named<QToolButton>(frameSCList, "tbtn_reset");
    search->addWidget(label_search);
    search->addWidget(edit_searchSendCard, 1);
    search->addWidget(tbtn_search);
    search->addWidget(tbtn_reset);
    scListLayout->addLayout(search);
    listSenderCard = named<QListWidget>(frameSCList, "listSenderCard");
    listSenderCard->setSpacing(2);
    // Without a horizontal scroll bar the user cannot reach the cut part of a row that is too
    // wide, so the rows depend on the filter installed below.
    listSenderCard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listSenderCard->setSelectionMode(QAbstractItemView::NoSelection);
    listSenderCard->setFocusPolicy(Qt::NoFocus);
    new RowsFollowWidth(listSenderCard);
    scListLayout->addWidget(listSenderCard, 1);
    pushButton = named<QPushButton>(frameSCList, "pushButton");
    scListLayout->addWidget(pushButton);
    // The list column keeps this width at any window size; extra width goes to the page column,
    // which has stretch 1.
    frameSCList->setFixedWidth(326);
    body->addWidget(frameSCList);

    frameShow = named<QFrame>(centralwidget, "frameShow");
    auto *showColumn = new QVBoxLayout(frameShow);
    showColumn->setContentsMargins(2, 4, 2, 4);
    toolBtnSCListShow = named<QToolButton>(frameShow, "toolBtnSCListShow");
    showColumn->addWidget(toolBtnSCListShow);
    showColumn->addStretch();
    body->addWidget(frameShow);

    // Navigation bar over the page area.
    auto *right = tight(new QVBoxLayout);
    body->addLayout(right, 1);
    frameNavigationBar = named<QFrame>(centralwidget, "frameNavigationBar");
    navigationLayout = new QHBoxLayout(frameNavigationBar);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    navigationLayout->setSpacing(0);
    frameNavigatFirst = named<QFrame>(frameNavigationBar, "frameNavigatFirst");
    frameNavigatFirst->setFixedWidth(8);
    navigationLayout->addWidget(frameNavigatFirst);
    // Writing through the member pointer fills the named field, btnScreen for the first row, so
    // the same button is reachable by field and by table. A new page button therefore needs both a
    // field and a row.
    for (const NavigationEntry &entry : navigationEntries()) {
        QPushButton *button = named<QPushButton>(frameNavigationBar, entry.objectName);
        this->*entry.button = button;
        navigationLayout->addWidget(button);
    }
    // The layout owns the spacer once it is added; the member is just a way to reach it. In the
    // layout it has index 10, after frameNavigatFirst at 0 and the buttons at 1 to 9. If its size
    // is changed later, the layout must be invalidated to notice.
    navigationSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    navigationLayout->addItem(navigationSpacer);
    navigationLayout->addStretch();
    right->addWidget(frameNavigationBar);
    framecontent = named<QFrame>(centralwidget, "framecontent");
    right->addWidget(framecontent, 1);

    window->setCentralWidget(centralwidget);
    statusbar = named<QStatusBar>(window, "statusbar");
    window->setStatusBar(statusbar);
    // Has to come last, because it dereferences the buttons and labels created above without
    // checking them.
    retranslateUi(window);
}

// Can be called again whenever the language changes, as it replaces texts and tool tips and
// creates nothing. Where a translation is absent, translate returns the source text, so the button
// would read "ConnectionEdit".
void MainWindowForm::retranslateUi(QMainWindow * /*window*/)
{
    // The source text is itself Chinese and is the lookup key, so this file must stay UTF-8 and
    // the string must match the translation files exactly.
    pushButton->setText(QCoreApplication::translate("MainWindow", "组控"));
    labelSCList->setText(QCoreApplication::translate("MainWindow", "SenderCardList"));
    TitleBar::nameWindowButtons(toolBtnMinSize, toolBtnClose);
    toolBtnAppIcon->setToolTip(Core::ICore::applicationTitle());
    btnHelp->setToolTip(QCoreApplication::translate("MainWindow", "Help"));
    toolBtnRefreshSCList->setToolTip(QCoreApplication::translate("MainWindow", "Refresh"));
    toolBtnSCListHide->setToolTip(QCoreApplication::translate("MainWindow", "Hide the sender card list"));
    toolBtnSCListShow->setToolTip(QCoreApplication::translate("MainWindow", "Show the sender card list"));
    label_2->setText(QStringLiteral("|"));
    // The markup is part of the lookup key; changing a tag here loses the existing translations.
    label_search->setText(QCoreApplication::translate("MainWindow", "<html><head/><body><p>Search:</p></body></html>"));
    tbtn_search->setText(QCoreApplication::translate("MainWindow", "search"));
    tbtn_reset->setText(QCoreApplication::translate("MainWindow", "reset"));
    for (const NavigationEntry &entry : navigationEntries())
        (this->*entry.button)->setText(formText(entry.text));
}
