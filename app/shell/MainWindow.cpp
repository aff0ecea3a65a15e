#include "MainWindow.h"

#include "AbstractWidget.h"
#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"
#include "AfterFirstPaint.h"
#include <cuswidget/WindowPlacement.h>
#include "GroupControl.h"
#include "ICore.h"
#include "MainWindowHelpers.h"
#include "MaskWidget.h"
#include "PageLinks.h"
#include "PageNavigator.h"
#include "ProgressMessageWnd.h"
#include "ShellPages.h"
#include "StartWindow.h"
#include "TitleBar.h"
#include "VersionDialog.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/CommonServices.h"
#include "ProjectClient/ProjectClient.h"
#include "ProjectClient/ShellResources.h"

#include <ConnectionControl/ConnectionControl.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <DAPI.h>
#include <DataManager9K.h>
#include <cuswidget/RoundedMenu.h>
#include <Skyload.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>
#include <VDLUIHelper.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace Core {
namespace Internal {

namespace {

using namespace ShellPages;

constexpr unsigned short kGridStep = 30;
const QString kUpdateMark = QStringLiteral(":/Defaluat/Resources/Default/Menu/point.png");
const QString kBaseVersion = QStringLiteral("1.0.0.4");

int s_mode = 0;

// Pages by navigation id; id 3 is the receiving-card page, which has no button.
const char *const kPagesById[] = {kScreen, kConnection, kSenderCard, kReceiveCard, kCorrect,
                                  kGap,    kUpgrade,    kColorCtrl,  kParaEngine,  kMonitor};

// How the connection page's signals reach the other pages.
struct PageWire
{
    const char *sender;
    const char *signal;
    const char *receiver;
    const char *method;
};

const PageWire kPageWires[] = {
    {kConnection, "sig_graphicsSceneModulesChanged(int,int,int,int)", kGap, "slot_redrawGraphicsScene(int,int,int,int)"},
    {kConnection, "sig_graphicsSceneModulesChanged(int,int,int,int)", kCorrect, "slot_redrawGraphicsScene(int,int,int,int)"},
    {kConnection, "sig_connectionChanged(VDLConnection*)", kGap, "slot_graphicsSceneModulesChanged(VDLConnection*)"},
    {kConnection, "sig_connectionChanged(VDLConnection*)", kCorrect, "slot_graphicsSceneModulesChanged(VDLConnection*)"},
    {kConnection, "sig_connectionChanged(VDLConnection*)", kScreen, "slot_graphicsSceneModulesChanged(VDLConnection*)"},
    {kConnection, "sig_mangerResetStart()", kSenderCard, "slot_mangerResetStart()"},
    {kConnection, "sig_mangerResetDone()", kSenderCard, "slot_mangerResetDone()"},
    {kConnection, "sig_mangerResetDone()", kCorrect, "slot_mangerResetDone()"},
    {kConnection, "sig_mangerResetDone()", kGap, "slot_mangerResetDone()"},
};

// ... and the window's own receivers.
const PageWire kWindowWires[] = {
    {kUpgrade, "sig_setUIEnabled(bool)", nullptr, "slot_setUIEnabled(bool)"},
    {kConnection, "sig_setBakeupType(VDL::SCItem::VDLAbstractSCItem*)", nullptr,
     "refreshRowOf(VDL::SCItem::VDLAbstractSCItem*)"},
    {kCorrect, "sig_questSwitchConnectionPage()", nullptr, "switchToConnectionPage()"},
    {kGap, "sig_questSwitchConnectionPage()", nullptr, "switchToConnectionPage()"},
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(Parts::program(), parent)
{
}

MainWindow::MainWindow(Parts parts, QWidget *parent)
    : CFramelessWindow(parent)
    , m_parts(std::move(parts))
{
    construct();
}

int MainWindow::mode()
{
    return s_mode;
}

void MainWindow::setMode(int mode)
{
    s_mode = mode;
}

void MainWindow::construct()
{
    ShellResources::init();
    m_form.setupUi(this);
    m_core = new ICore(this);
    setWindowFlag(Qt::FramelessWindowHint, true);

    setTitleBarWidget(m_form.frameAppTitle);
    for (QWidget *widget : {static_cast<QWidget *>(m_form.toolBtnMinSize), static_cast<QWidget *>(m_form.toolBtnMaxSize),
                            static_cast<QWidget *>(m_form.toolBtnClose), static_cast<QWidget *>(m_form.toolBtnAppIcon),
                            static_cast<QWidget *>(m_form.btnHelp), static_cast<QWidget *>(m_form.btn_ModeSwitch)})
        addTitleBarClickWidget(widget);

    m_form.labelAppName->setText(ICore::applicationTitle());
    setWindowTitle(ICore::applicationTitle());
    m_form.frameAppTitle->setMouseTracking(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // Made by the first page that asks for it. The control only hosts the diagram's stack, and the
    // diagram shows inside the pages that have a place for it: neither has a face of its own in the
    // window.
    ConnectionControl::createOnFirstUse(this, kGridStep, kGridStep, [](ConnectionControl *control) {
        control->hide();
        if (ConnectionFrame *frame = ConnectionFrame::instance())
            frame->hide();
    });

    // Placed when first shown (see setVisible): the frame's layout is then worked out once, with
    // the pages in it.
    resize(1280, 650);
    m_form.labelAppIcon->hide();

    // Kept apart from the six connections the setup guide takes over while it runs.
    using Manager = VDL::SCItem::VDLSCItemManager;
    Manager *manager = Manager::getInstance();
    connect(manager, &Manager::sig_StartDetect, this, [this] { setDetecting(true); }, Qt::QueuedConnection);
    connect(manager, &Manager::sig_DetectComplit, this, [this] { setDetecting(false); }, Qt::QueuedConnection);
    connectItemManagerSignals();

    m_navigationGroup = new QButtonGroup(this);
    m_navigationGroup->setExclusive(true);
    for (const NavigationEntry &entry : navigationEntries()) {
        QPushButton *button = m_form.*entry.button;
        button->setCheckable(true);
        m_navigationGroup->addButton(button, entry.id);
    }
    m_form.btnHelp->setCheckable(false);

    DataManager9K::instance();
    PageNavigator *navigator = PageNavigator::instance();
    if (QStackedLayout *stack = navigator->layout(); stack && !stack->parent())
        m_form.framecontent->setLayout(stack);
    createPages();

    m_form.frameShow->hide();

    // The pages the first picture needs: user mode's, and the screen page, whose boxes it shows and
    // which is there before any card can be in use. User mode's, built first, is the stack's
    // current page; the screen page is the page checked, and waits hidden, unstyled and not laid
    // out, for its entry at the window's first show or when user mode is left.
    page(kUsermode);
    page(kScreen);
    m_form.btnScreen->setChecked(true);
    m_lastPageId = m_navigationGroup->checkedId();
    // Whichever page shows first, the screen page reads the card in use as the window starts: user
    // mode shows the boxes it lends, and what waits for the page works from what it read. An entry
    // of the page asked for before the read has run reads instead, once.
    m_startReadDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(m_startReadDue, false))
                return;
            if (AbstractWidget *screen = m_pages.value(kScreen))
                screen->slot_EnterNavigatPage();
        },
        Qt::QueuedConnection);

    startDetection();

    m_form.edit_searchSendCard->setToolTip(tr("please input ip,name,ip"));
    for (QWidget *widget : {static_cast<QWidget *>(m_form.edit_searchSendCard), static_cast<QWidget *>(m_form.label_search),
                            static_cast<QWidget *>(m_form.tbtn_search), static_cast<QWidget *>(m_form.tbtn_reset)})
        widget->hide();

    if (MaskWidget *mask = navigator->maskWidget()) {
        mask->setParent(this);
        mask->hide();
        mask->resize(width(), height());
    }

    buildLanguageMenu();
    QMetaObject::connectSlotsByName(this);
}

MainWindow::~MainWindow()
{
    // Nothing on the way out builds a page nobody opened.
    PageNavigator::instance()->dropBuilders(this);
    m_registered.clear();
    m_buildOrder.clear();
    // The rows go before the window hides: a rename left open must not ask anything on the way out.
    clearList();
    // The start window and the guide go while the core still knows this window: the guide's pages
    // hand the diagram and the card list back to it.
    delete m_startWindow;
    m_startWindow = nullptr;
    delete m_core;
    m_core = nullptr;
    DAPI::ReadyExit();
    // Queued signals of the device library still arrive meanwhile.
    if (!MainWindowHelpers::waitForDeviceExit(m_parts.canExit))
        qWarning() << "the device library did not finish before the program ended";
    m_groupNames.clear();
    m_rows.clear();
}

void MainWindow::createPages()
{
    PageNavigator *navigator = PageNavigator::instance();
    for (const QByteArray &name : mainWindowPages()) {
        if (navigator->addPageBuilder(
                name, this, [this, name]() -> QWidget * { return buildPage(name); }, true))
            m_registered.append(name);
        else
            qWarning() << "page" << name << "is registered already";
    }
    // A page is built with the pages its signals reach: those come before it here, so that each is
    // built in an event-loop turn of its own.
    for (const QByteArray &name : qAsConst(m_registered)) {
        for (const PageWire &wire : kPageWires) {
            if (name == wire.sender && m_registered.contains(wire.receiver) && !m_buildOrder.contains(wire.receiver))
                m_buildOrder.append(wire.receiver);
        }
        if (!m_buildOrder.contains(name))
            m_buildOrder.append(name);
    }
    // The pages nobody has asked for yet are built one at a time once the window has painted, each
    // from the event loop: the window answers in between, and the pages that listen to the cards
    // (connections, calibration data, parameters) are there before a card can be connected.
    m_pageBuilder = new QTimer(this);
    m_pageBuilder->setSingleShot(true);
    m_pageBuilder->setInterval(0);
    connect(m_pageBuilder, &QTimer::timeout, this, &MainWindow::buildNextPage);
    runAfterFirstPaint(this, [this] { buildNextPage(); }, 0);
}

void MainWindow::buildNextPage()
{
    // Each page is offered once, in the order of registration: one that could not be made is not
    // tried again at every turn, ahead of the pages after it.
    PageNavigator *navigator = PageNavigator::instance();
    while (m_nextPage < m_buildOrder.size()) {
        const QByteArray name = m_buildOrder.at(m_nextPage++);
        if (navigator->builtPage(name))
            continue;
        page(name);
        m_pageBuilder->start();
        return;
    }
}

AbstractWidget *MainWindow::buildPage(const QByteArray &name)
{
    // The pages a page's signals reach are built before it, so that they hear those signals in the
    // order of the table whenever each was built.
    for (const PageWire &wire : kPageWires) {
        if (name == wire.sender)
            page(wire.receiver);
    }
    // Made inside the frame that shows them: moved there afterwards, every widget of the page would
    // be styled again.
    AbstractWidget *built = m_parts.createPage ? m_parts.createPage(name, m_form.framecontent) : nullptr;
    m_pages.insert(name, built);
    if (!built)
        return nullptr;
    for (const PageWire &wire : kPageWires) {
        if (name == wire.sender)
            PageLinks::connect(built, wire.signal, m_pages.value(wire.receiver), wire.method);
    }
    for (const PageWire &wire : kWindowWires) {
        if (name == wire.sender)
            PageLinks::connect(built, wire.signal, this, wire.method);
    }
    return built;
}

AbstractWidget *MainWindow::page(const QByteArray &name)
{
    if (AbstractWidget *built = m_pages.value(name))
        return built;
    if (!m_registered.contains(name))
        return nullptr;
    PageNavigator::instance()->page(name);
    return m_pages.value(name);
}

AbstractWidget *MainWindow::pageById(int id)
{
    if (id < 0 || id >= int(std::size(kPagesById)))
        return nullptr;
    return page(kPagesById[id]);
}

// Navigation --------------------------------------------------------------------------------------

bool MainWindow::slot_menuBtnClicked()
{
    const struct
    {
        int id;
        const char *page;
        QPushButton *button;
    } guarded[] = {{5, kGap, m_form.btnGap}, {4, kCorrect, m_form.btnCorrect}};
    for (const auto &guard : guarded) {
        if (m_lastPageId != guard.id)
            continue;
        AbstractWidget *target = page(guard.page);
        if (!target)
            continue;
        guard.button->setChecked(true);
        // -1 (not active) and 1 (left in order) both let the user go; 0 keeps them there.
        return PageLinks::ask<int>(target, "leavePage").value_or(1) != 0;
    }
    return true;
}

void MainWindow::enterByButton(int id)
{
    for (const NavigationEntry &entry : navigationEntries()) {
        if (entry.id != id)
            continue;
        m_pageEntered = true;
        if (entry.page == kScreen)
            m_startReadDue = false;
        (m_form.*entry.button)->setChecked(true);
        PageNavigator *navigator = PageNavigator::instance();
        if (entry.entry == NavigationEntry::Entry::EnterWithDiagram)
            navigator->enterPage(entry.page, 1);
        else
            navigator->switchTo(entry.page);
        if (entry.afterEntry)
            PageLinks::call(page(entry.page), entry.afterEntry);
        m_lastPageId = m_navigationGroup->checkedId();
        return;
    }
}

void MainWindow::onPageButton(int id, bool checked)
{
    if (!slot_menuBtnClicked())
        return;
    if (QAbstractButton *button = m_navigationGroup->button(id))
        button->setChecked(checked);
    if (checked)
        enterByButton(id);
}

void MainWindow::enterScreenPage()
{
    if (slot_menuBtnClicked())
        enterByButton(0);
}

void MainWindow::switchToConnectionPage()
{
    if (slot_menuBtnClicked())
        enterByButton(1);
}

void MainWindow::on_btnScreen_clicked(bool checked)
{
    onPageButton(0, checked);
}

void MainWindow::on_btnConnection_clicked(bool checked)
{
    onPageButton(1, checked);
}

void MainWindow::on_btnSC_clicked(bool checked)
{
    onPageButton(2, checked);
}

void MainWindow::on_btnRC_clicked(bool /*checked*/)
{
    PageNavigator::instance()->enterPage(kReceiveCard, 1);
}

void MainWindow::on_btnCorrect_clicked(bool checked)
{
    onPageButton(4, checked);
}

void MainWindow::on_btnGap_clicked(bool checked)
{
    onPageButton(5, checked);
}

void MainWindow::on_btnUpgrade_clicked(bool checked)
{
    onPageButton(6, checked);
}

void MainWindow::on_btnColour_clicked(bool checked)
{
    onPageButton(7, checked);
}

void MainWindow::on_btnParameter_clicked(bool checked)
{
    onPageButton(8, checked);
}

void MainWindow::on_btnMonitor_clicked(bool checked)
{
    onPageButton(9, checked);
}

void MainWindow::slot_setUIEnabled(bool bEnabled)
{
    m_rowsEnabled = bEnabled;
    for (QListWidgetItem *item : qAsConst(m_rows)) {
        if (QWidget *row = m_form.listSenderCard->itemWidget(item))
            row->setEnabled(bEnabled);
    }
    for (QPushButton *button : m_form.pageButtons())
        button->setEnabled(bEnabled);
    m_form.toolBtnRefreshSCList->setEnabled(bEnabled && !m_detecting);
    m_form.pushButton->setEnabled(bEnabled);
    m_form.btnHelp->setEnabled(bEnabled);
}

void MainWindow::slot_ImportFile(bool isGammaFile)
{
    QObject *receiveCard = page(kReceiveCard);
    if (!receiveCard)
        return;
    if (isGammaFile)
        PageLinks::call(receiveCard, "sig_ImportFromExternalAndSend");
    else
        PageLinks::call(receiveCard, "ImportonModuleParam");
}

void MainWindow::slot_ImportFile()
{
    slot_ImportFile(false);
}

void MainWindow::slot_questHDMISetting()
{
    PageLinks::call(page(kScreen), "showVideoSettingDialog");
}

// Group control -----------------------------------------------------------------------------------

AbstractWidget *MainWindow::currentNavigationPage()
{
    const int id = m_navigationGroup->checkedId();
    return id < 0 || id > 6 ? nullptr : pageById(id);
}

void MainWindow::on_pushButton_clicked()
{
    qDebug() << "void Core::Internal::MainWindow::on_pushButton_clicked()";
    GroupControl *control = m_parts.groupControl ? m_parts.groupControl() : nullptr;
    QDialog *dialog = control ? control->dialog() : nullptr;
    if (!dialog)
        return;
    slot_setUIEnabled(false);
    // The mode button stays usable meanwhile, and another page may be current when the dialog
    // closes: the page disabled now is the one enabled then.
    m_groupDisabledPage = currentNavigationPage();
    if (m_groupDisabledPage)
        m_groupDisabledPage->setEnabled(false);
    control->setGroupNameMap(m_groupNames);
    control->refreshGroupList();
    m_groupDialog = dialog;
    disconnect(m_groupRejectConnection);
    m_groupRejectConnection = connect(dialog, &QDialog::rejected, this, [this, control] {
        disconnect(m_groupRejectConnection);
        m_groupNames = control->groupNameMap();
        control->setGroupNameMap({});
        m_groupDialog = nullptr;
        slot_setUIEnabled(true);
        if (m_groupDisabledPage)
            m_groupDisabledPage->setEnabled(true);
        m_groupDisabledPage = nullptr;
        // The group's settings may have reached the card in use meanwhile: the screen settings on
        // show, in user mode or on the screen page, are read from it again, its gains among them.
        if (!DAPI::GetUsingItemList().isEmpty() && (mode() == 0 || m_navigationGroup->checkedId() == 0)) {
            if (AbstractWidget *screen = m_pages.value(kScreen)) {
                PageLinks::call(screen, "forgetGainsRead");
                screen->slot_EnterNavigatPage();
            }
        }
    });
    dialog->show();
}

// Modes -------------------------------------------------------------------------------------------

void MainWindow::setModeButton(const QString &tip, const char *mode)
{
    m_form.btn_ModeSwitch->setToolTip(tip);
    m_form.btn_ModeSwitch->setProperty("mode", QString::fromLatin1(mode));
    MainWindowHelpers::repolish(m_form.btn_ModeSwitch);
}

void MainWindow::enterUserMode()
{
    m_form.navigationSpacer->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_form.navigationLayout->invalidate();
    for (QPushButton *button : m_form.pageButtons())
        button->hide();
    setModeButton(tr("Professional mode"), "user");

    QObject *screen = page(kScreen);
    QObject *usermode = page(kUsermode);
    // The screen page, whose start-up read fills the boxes lent here, stays professional mode's
    // page, entered when it first shows there.
    m_pageEntered = true;
    QWidget *video = PageLinks::widget(screen, "groupBoxVideoSet");
    QWidget *general = PageLinks::widget(screen, "groupBoxGeneral");
    QWidget *colour = PageLinks::widget(screen, "groupBoxColor");
    if (video || general || colour)
        PageLinks::call(usermode, "addScreenGroupBoxes", video, general, colour);
    // The split-screen views sit on the pages of a card in use, which the first picture does not
    // show: dialogs not made yet make them once the window has painted.
    if (m_painted || PageLinks::ask<bool>(screen, "hdmiDialogsMade").value_or(true)) {
        lendSplitScreens();
        // Professional mode reads the dialogs only when the user opens them: the card connected
        // there is read now, as a connect in user mode would read it.
        if (!DAPI::GetUsingItemList().isEmpty())
            refreshUserModeDevicePanel();
    } else {
        runAfterFirstPaint(
            this,
            [this] {
                if (PageNavigator::instance()->currentName() != kUsermode)
                    return;
                // Made here, the dialogs read the card in use, waiting on it: user mode may have been
                // left meanwhile, and its views stay then with the screen page's dialogs.
                PageLinks::widget(page(kScreen), "hdmiChipAdvSetting");
                if (PageNavigator::instance()->currentName() != kUsermode)
                    return;
                lendSplitScreens();
                // Lending shows the picture page: back to the page of the card in use.
                if (AbstractWidget *usermodePage = page(kUsermode))
                    usermodePage->slot_EnterNavigatPage();
            },
            0);
    }
    PageNavigator::instance()->switchTo(kUsermode);
}

void MainWindow::lendSplitScreens()
{
    QObject *screen = page(kScreen);
    QObject *usermode = page(kUsermode);
    QWidget *pip = PageLinks::widget(screen, "hdmiChipSettingDlg");
    QWidget *hdmi = PageLinks::widget(screen, "hdmiChipAdvSetting");
    if (QWidget *panel = CardHandle::inUse().isBus() ? pip : hdmi; panel && panel->isVisible())
        panel->hide();
    if (pip) {
        PageLinks::call(usermode, "setPipSplitScreen", PageLinks::widget(pip, "groupBoxSplitScreen"));
        PageLinks::call(pip, "hideTitleBar");
    }
    if (hdmi)
        PageLinks::call(usermode, "setHdmiSplitScreen", PageLinks::widget(hdmi, "groupBoxSplitScreen"));
}

void MainWindow::leaveProfessionalMode()
{
    setMode(0);
    enterUserMode();
    m_form.btn_ModeSwitch->setToolTip(tr("Professional mode"));
}

void MainWindow::on_btn_ModeSwitch_clicked()
{
    if (mode() == 1 && (m_lastPageId == 4 || m_lastPageId == 5) && !slot_menuBtnClicked())
        return;
    if (!m_startWindow && m_parts.createStartWindow) {
        m_startWindow = m_parts.createStartWindow();
        if (m_startWindow) {
            m_startWindow->setMainWindow(this);
            m_startWindow->init();
        }
    }
    if (mode() == 1) {
        leaveProfessionalMode();
        return;
    }
    if (!m_startWindow)
        return;
    if (!m_authorizeConnection)
        m_authorizeConnection = connect(m_startWindow, &StartWindow::sig_AuthorizeToDebugMode, this,
                                        &MainWindow::authorizeToDebugMode);
    m_startWindow->showPage(1);
}

void MainWindow::authorizeToDebugMode()
{
    setMode(1);
    if (isVisible())
        hide();
    setModeButton(tr("User mode"), "professional");
}

void MainWindow::resetDiagramIntoWindow()
{
    if (ConnectionControl *control = ConnectionControl::instance())
        control->resetScene(this, false, kGridStep, kGridStep);
    if (ConnectionFrame *frame = ConnectionFrame::instance()) {
        frame->setCurrentMode(ConnectionDiagramScene::DragMode);
        // Back with the window it waits, unseen, for the next page that has room for it.
        if (frame->parentWidget() == this)
            frame->hide();
    }
}

void MainWindow::enterProfessionalMode()
{
    m_form.navigationSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_form.navigationLayout->invalidate();
    for (QPushButton *button : m_form.pageButtons())
        button->show();
    resetDiagramIntoWindow();
    restoreScreenFrames();
    enterScreenPage();
}

void MainWindow::restoreSenderCardList()
{
    m_form.scListLayout->removeWidget(m_form.listSenderCard);
    m_form.listSenderCard->setParent(m_form.frameSCList);
    m_form.scListLayout->insertWidget(2, m_form.listSenderCard, 1);
    m_form.listSenderCard->show();
    // Detections that completed while the guide held the list may have found or lost cards.
    refreshSenderCardList();
}

void MainWindow::restoreScreenFrames()
{
    PageLinks::call(page(kUsermode), "restoreSplitScreenLayout");
    PageLinks::call(page(kScreen), "restoreGroupBoxes");
}

void MainWindow::slot_guidewndhide()
{
    resetDiagramIntoWindow();
    enterScreenPage();
    qDebug() << "mode:" << mode();
}

// Help menu, language, manual, updates ------------------------------------------------------------

void MainWindow::buildLanguageMenu()
{
    m_languageMenu = new RoundedMenu(this);
    m_languageMenu->setObjectName(QStringLiteral("menuLanguage"));
    m_languageMenu->setTitle(tr("Language"));
    const auto entries = MainWindowHelpers::languageEntries(VDLUIHelper::appLocalsLocation());
    auto *choices = new QActionGroup(m_languageMenu);
    for (const MainWindowHelpers::LanguageEntry &entry : entries) {
        QAction *action = m_languageMenu->addAction(entry.text);
        action->setData(entry.locale);
        action->setCheckable(true);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, &MainWindow::slot_languageChanged);
    }
    markLanguageInUse();
}

// The language of the texts on show: the catalogue in use, which is not the saved language's in a
// run where that one could not be read.
QString MainWindow::languageInUse()
{
    const QVariant inUse = qApp->property("app_locale");
    return inUse.isValid() ? inUse.toString() : appSettings().lastLanguage;
}

void MainWindow::markLanguageInUse()
{
    const QString language = languageInUse();
    for (QAction *action : m_languageMenu->actions())
        action->setChecked(action->data().toString() == language);
}

void MainWindow::slot_languageChanged()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    const QString locale = action->data().toString();
    // Until the restart the texts stay in the language in use, and so does the mark.
    markLanguageInUse();
    if (locale == appSettings().lastLanguage)
        return;
    if (!MainWindowHelpers::askYesNo(this, tr("Tip:"), tr("The language change will take effect after restart"),
                                     MainWindowHelpers::Ask::FramelessInformation))
        return;
    if (mode() == 1 && !slot_menuBtnClicked())
        return;
    appSettings().lastLanguage = locale;
    saveAppSettings();
    if (const std::shared_ptr<CommonServices> services = ProjectClient::instance()->commonServices()) {
        QString baseName = ICore::applicationTitle() + QLatin1Char('_') + locale;
        QString folder = VDLUIHelper::appLocalsLocation();
        services->collectTranslations(locale, baseName, folder);
    }
    ICore::restartApplication();
}

void MainWindow::slot_manualShow()
{
    // In the language of the texts on show.
    const QString manual = MainWindowHelpers::manualFileName(languageInUse());
    if (manual.isEmpty())
        return;
    const QString path = VDLUIHelper::appDocLocation() + QLatin1Char('/') + manual;
    // The desktop says nothing when it cannot show the file: the user is told here.
    if (!QFileInfo::exists(path))
        ProgressMessageWnd::showTip(this, tr("The manual is not installed: %1").arg(QDir::toNativeSeparators(path)), 1);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ProgressMessageWnd::showTip(this, tr("No program to show the manual was found: %1").arg(QDir::toNativeSeparators(path)),
                                    1);
}

void MainWindow::slot_aboutDlgShow()
{
    if (m_aboutBox) {
        m_aboutBox->raise();
        m_aboutBox->activateWindow();
        return;
    }
    m_aboutBox = new VersionDialog(this);
    connect(m_aboutBox, &QDialog::finished, m_aboutBox, &QObject::deleteLater);
    m_aboutBox->show();
}

void MainWindow::on_btnHelp_clicked()
{
    m_form.btnHelp->setChecked(false);
    const QIcon icon = m_form.btnHelp->icon();
    if (!m_helpMenu) {
        m_helpMenu = new RoundedMenu(this);
        m_helpMenu->setObjectName(QStringLiteral("menuHelp"));
        m_helpMenu->addMenu(m_languageMenu);
        connect(m_helpMenu->addAction(tr("Manual")), &QAction::triggered, this, &MainWindow::slot_manualShow);
        connect(m_helpMenu->addAction(tr("About %1").arg(ICore::applicationTitle())), &QAction::triggered, this,
                &MainWindow::slot_aboutDlgShow);
        m_updateAction = m_helpMenu->addAction(tr("Check For Updates"));
        connect(m_updateAction, &QAction::triggered, this, &MainWindow::slot_checkForUpdates_new);
    }
    // A waiting-update mark moves from the button to its entry while the menu is open.
    m_updateAction->setIcon(icon);
    m_form.btnHelp->setIcon(QIcon());
    m_helpMenu->setLayoutDirection(Qt::RightToLeft);
    m_helpMenu->exec(m_form.btnHelp->mapToGlobal(m_form.btnHelp->rect().bottomLeft()));
    m_form.btnHelp->setIcon(icon);
}

void MainWindow::slot_ShowUpdateTip()
{
    m_form.btnHelp->setIcon(QIcon(kUpdateMark));
    m_form.btnHelp->setLayoutDirection(Qt::RightToLeft);
}

void MainWindow::slot_checkForUpdates_new()
{
    Skyload *skyload = Skyload::instance();
    if (!skyload) {
        ProgressMessageWnd::showTip(this, tr("Updates cannot be checked: the update service is not installed."), 1);
        return;
    }
    skyload->setParent(this);
    skyload->setBaseData(kBaseVersion, QString(), false);
    skyload->checkUpgrade(false);
}

// Window buttons and closing ----------------------------------------------------------------------

void MainWindow::refitSplitScreen()
{
    if (!CardHandle::inUse().isBus())
        PageLinks::call(PageLinks::widget(page(kScreen), "hdmiChipAdvSetting"), "updateSceneRect");
}

void MainWindow::on_toolBtnMinSize_clicked()
{
    showMinimized();
    refitSplitScreen();
}

void MainWindow::on_toolBtnMaxSize_clicked()
{
    TitleBar::toggleMaximized(this, m_form.toolBtnMaxSize);
    refitSplitScreen();
}

void MainWindow::on_toolBtnClose_clicked()
{
    if (mode() == 1 && (m_lastPageId == 4 || m_lastPageId == 5)) {
        if (slot_menuBtnClicked()) {
            hide();
            emit sig_guiMainwindowshow();
        }
        return;
    }
    const QString question = mode() == 1 ? tr("Leave professional debugging and go back to the start window?")
                                          : tr("Close the program?");
    if (!MainWindowHelpers::askYesNo(this, tr("Tips:"), question, MainWindowHelpers::Ask::FramelessInformation))
        return;
    if (mode() == 1) {
        hide();
        emit sig_guiMainwindowshow();
        return;
    }
    DeviceLibrary::CancelUpgrade();
    if (m_parts.quit)
        m_parts.quit();
}

void MainWindow::requestRestart()
{
    qApp->setProperty("restart", true);
    // The new copy opens the window as this one is now.
    qApp->setProperty("restartMaximized", isMaximized());
    m_restartRequested = true;
    // Up before the window hides: nothing of the program would be on screen until the new copy's
    // window shows.
    if (!m_restartSign) {
        m_restartSign.reset(ProgressMessageWnd::createRestartSign());
        m_restartSign->show();
    }
    // The window closes without asking, and the event loop ends whatever other window is still
    // open (the start window's password page, say): nothing else would end it.
    QTimer::singleShot(0, this, [this] {
        close();
        if (m_parts.quit)
            m_parts.quit();
    });
}

std::unique_ptr<QWidget> MainWindow::takeRestartSign()
{
    return std::move(m_restartSign);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_restartRequested) {
        CFramelessWindow::closeEvent(event);
        return;
    }
    // Alt+F4 or the task bar's "Close" take the close button's path: its questions and leave
    // checks run, and that path hides the window or ends the program when it lets go.
    event->ignore();
    on_toolBtnClose_clicked();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    m_painted = true;
    CFramelessWindow::paintEvent(event);
}

void MainWindow::placeOnScreen()
{
    if (m_placed)
        return;
    m_placed = true;
    WindowPlacement::centreOver(this, nullptr);
}

void MainWindow::setVisible(bool visible)
{
    // A window shown before any page was entered shows the screen page.
    if (visible && !m_pageEntered)
        enterScreenPage();
    if (visible)
        placeOnScreen();
    CFramelessWindow::setVisible(visible);
}

// Shown again (professional mode entered while the group dialog was open), the window would lie over
// the dialog that keeps it disabled: the dialog comes back over it once the window is up.
void MainWindow::showEvent(QShowEvent *event)
{
    CFramelessWindow::showEvent(event);
    if (m_groupDialog && m_groupDialog->isVisible()) {
        QMetaObject::invokeMethod(
            m_groupDialog,
            [dialog = m_groupDialog] {
                dialog->raise();
                dialog->activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    CFramelessWindow::resizeEvent(event);
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget(); mask && mask->parentWidget() == this)
        mask->resize(width(), height());
    TitleBar::syncMaximizeButton(m_form.toolBtnMaxSize, isMaximized());
}

} // namespace Internal
} // namespace Core
