/*
 * Runs a three-page setup wizard in a frameless window: sender card first, then connection, then
 * receive card. The step buttons emit display with a page index, the stacked layout follows it,
 * and the handlers then show or hide the buttons that fit the new page. A restart asked for by the
 * sender-card page goes through a modal prompt, whose answer either locks the Next button behind a
 * warning or clears that state again. The item manager's signals are linked and unlinked for the
 * pages together, and linking also hands them the card in use. Leaving hides the window and emits
 * a signal instead of destroying anything.
 */
#include "GuideBody.h"

#include "GuideBodyForm.h"
#include "GuideConnection.h"
#include "GuideReceiveCard.h"
#include "GuideSenderCard.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/MainWindowHelpers.h"
#include "shell/PageNavigator.h"
#include "shell/ShownCard.h"
#include "shell/TitleBar.h"


#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These indexes must match the order in which the constructor adds the pages to the stack, since
// display carries a bare number. They also give the order of the steps.
constexpr int kSenderCardIndex = 0;
constexpr int kConnectionIndex = 1;
constexpr int kReceiveCardIndex = 2;
// The kind of restart prompt that waits for the card itself, counting 100 seconds down.
constexpr int kWaitingRestartKind = 3;
constexpr int kWaitingRestartMs = 100000;
// Kind and countdown of the prompt behind the warning button: 3000 ms, against 100000 ms for the
// waiting prompt.
constexpr int kConfirmRestartKind = 1;
constexpr int kConfirmRestartMs = 3000;

} // namespace

// The pages must exist before the stack is filled and the signals are linked. The minimum size is
// worked out last, when all content is in place, and the window then opens at exactly that size.
GuideBody::GuideBody(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<GuideBodyForm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint, true);

    // The navigator knows the pages by name only: they show in this frame, not in its stack.
    PageNavigator *navigator = PageNavigator::instance();
    pageConnection = new GuideConnection(this);
    navigator->addPage("PageGuideConnection", pageConnection, false);
    pageSenderCard = new GuideSenderCard(this);
    navigator->addPage("PageGuideSenderCard", pageSenderCard, false);
    pageReceiveCard = new GuideReceiveCard(this);
    navigator->addPage("PageGuideReceiveCard", pageReceiveCard, false);

    ui->labelAppName->setText(Core::ICore::applicationTitle());

    // The stack is made without a parent; setLayout below hands it, and the pages in it, to the
    // content frame.
    pageStack = new QStackedLayout;
    pageStack->addWidget(pageSenderCard);
    pageStack->addWidget(pageConnection);
    pageStack->addWidget(pageReceiveCard);
    // Emitting display is what turns the page. The stack knows nothing of the step buttons, so
    // whoever emits it must update them too.
    connect(this, &GuideBody::display, pageStack, &QStackedLayout::setCurrentIndex);
    ui->frameGuideContent->setLayout(pageStack);
    pageStack->setCurrentIndex(kSenderCardIndex);

    // Button state for the first page: there is nothing to go back to, nothing to finish yet and
    // no restart pending.
    ui->btnNextStep->show();
    ui->btnGuideFinish->hide();
    ui->btnPreStep->hide();
    ui->toolBtnWarning->hide();

    statusBarWidget = new QStatusBar(this);
    statusBarWidget->setSizeGripEnabled(false);
    ui->statusBarLayout->addWidget(statusBarWidget);

    connect(this, &GuideBody::sig_ResetFrameMode, pageConnection, &GuideConnection::slot_ResetFrameMode);
    connect(pageReceiveCard, &GuideReceiveCard::sig_ImportFile, this, QOverload<bool>::of(&GuideBody::sig_ImportFile));
    connect(pageReceiveCard, &GuideReceiveCard::sig_questHDMISetting, this, &GuideBody::sig_questHDMISetting);
    connect(pageSenderCard, &GuideSenderCard::sig_RestartFromSubPage, this, &GuideBody::slot_RestartFromSubPage);
    connect(pageSenderCard, &GuideSenderCard::sig_UpgradeChipState, this, &GuideBody::slot_SCUpgradeChipState);
    // Linked one by one: a search by object name would also meet the pages' own buttons.
    connect(ui->btnNextStep, &QPushButton::clicked, this, &GuideBody::on_btnNextStep_clicked);
    connect(ui->btnPreStep, &QPushButton::clicked, this, &GuideBody::on_btnPreStep_clicked);
    connect(ui->btnGuideFinish, &QPushButton::clicked, this, &GuideBody::on_btnGuideFinish_clicked);
    connect(ui->toolBtnWarning, &QToolButton::clicked, this, &GuideBody::on_toolBtnWarning_clicked);
    connect(ui->toolBtnMinSize, &QToolButton::clicked, this, &GuideBody::on_toolBtnMinSize_clicked);
    connect(ui->toolBtnMaxSize, &QToolButton::clicked, this, &GuideBody::on_toolBtnMaxSize_clicked);
    connect(ui->toolBtnClose, &QToolButton::clicked, this, &GuideBody::on_toolBtnClose_clicked);

    Core::ICore::setGuideBody(this);
    // It grows when maximised.
    ensurePolished();
    fitMinimumToPages();
    resize(minimumSize());
}

// The minimum is the larger of 739 x 396 and what the content needs, taken side by side: a hint of
// 800 x 300 gives 800 x 396. It is worked out from the hint and not from the present minimum, so
// it can also shrink again.
void GuideBody::fitMinimumToPages()
{
    const QSize least = QSize(739, 396).expandedTo(minimumSizeHint());
    if (least != minimumSize())
        setMinimumSize(least);
}

// Qt posts a layout request when the size needs of the content change, for instance after a longer
// text, so the minimum is measured again here. The base class handles the event first and its
// result is passed on unchanged.
bool GuideBody::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitMinimumToPages();
    return handled;
}

GuideBody::~GuideBody()
{
    // The pages go first: they report on the status bar and may still hold the diagram.
    delete pageConnection;
    // Deleting a child by hand also takes it out of its parent's list, so the base destructor does
    // not delete it a second time. The stack and the status bar outlive the three pages.
    delete pageSenderCard;
    delete pageReceiveCard;
    delete pageStack;
    delete statusBarWidget;
}

// Returns -1 without a stack; both step handlers let that fall into their default case and do
// nothing.
int GuideBody::currentIndex() const
{
    return pageStack ? pageStack->currentIndex() : -1;
}

// Steps ---------------------------------------------------------------------------------------------

void GuideBody::enterConnectionPage()
{
    // The page hears of it from the event loop, once the stack shows it.
    QMetaObject::invokeMethod(pageConnection, "slot_EnterNavigatPage", Qt::QueuedConnection);
}

// The index is read once, before display changes it, so one click moves one step. The sender-card
// page leads to the connection page, and that to the receive-card page, where Finish takes the
// place of Next.
void GuideBody::on_btnNextStep_clicked()
{
    switch (currentIndex()) {
    case kSenderCardIndex:
        // The flag decides here, so the warning stays visible on later pages for as long as a
        // restart is outstanding.
        ui->toolBtnWarning->setVisible(m_restartPending);
        emit display(kConnectionIndex);
        enterConnectionPage();
        ui->btnPreStep->show();
        break;
    case kConnectionIndex:
        emit display(kReceiveCardIndex);
        ui->btnNextStep->hide();
        ui->btnGuideFinish->show();
        break;
    default:
        break;
    }
}

// Mirrors the Next handler. The connection page is told of its entry from this side as well, so it
// gets the same notice whichever way the user arrives.
void GuideBody::on_btnPreStep_clicked()
{
    switch (currentIndex()) {
    case kConnectionIndex:
        emit display(kSenderCardIndex);
        ui->btnPreStep->hide();
        break;
    case kReceiveCardIndex:
        emit display(kConnectionIndex);
        enterConnectionPage();
        ui->btnGuideFinish->hide();
        ui->btnNextStep->show();
        break;
    default:
        break;
    }
}

// The signals are linked before the card is handed over. With no card in use, the first two pages
// get a disconnect with a null id and the receive-card page is told nothing.
void GuideBody::connectItemManagerSignals()
{
    if (!pageConnection || !pageSenderCard || !pageReceiveCard)
        return;
    pageConnection->connectItemManagerSignals();
    pageSenderCard->connectItemManagerSignals();
    pageReceiveCard->connectItemManagerSignals();

    // The pages work on the card in use, not on whichever card was connected first.
    const QUuid id = ShownCard::cardInUse();
    if (id.isNull()) {
        pageSenderCard->slot_DisConnectItem(QUuid());
        pageConnection->slot_DisConnectItem(QUuid());
        return;
    }
    pageSenderCard->slot_ConnectItem(id);
    pageConnection->slot_ConnectItem(id);
    pageReceiveCard->slot_ConnectItem();
    // Handles pending events before returning, so other slots, including those of this window, can
    // run inside this call.
    QCoreApplication::processEvents();
}

// Unlike linking, which needs all three pages, each page is checked separately, so one that is
// absent does not keep the others linked.
void GuideBody::disconnectItemManagerSignals()
{
    if (pageConnection)
        pageConnection->disconnectItemManagerSignals();
    if (pageSenderCard)
        pageSenderCard->disconnectItemManagerSignals();
    if (pageReceiveCard)
        pageReceiveCard->disconnectItemManagerSignals();
}

// Restart of the sender card after an upgrade -------------------------------------------------------

void GuideBody::slot_RestartFromSubPage(VDL::SCItem::tagNetInfo info, int kind)
{
    // This text and a countdown of 0 hold for kinds other than 0 and 3. Kind 0 changes only the
    // text; kind 3 keeps the text, sets 100000 ms and clears the address stored just below.
    QString text = tr("The version upgrade succeeded, preparing to restart the sender card.");
    AppSettings &settings = appSettings();
    settings.lastConnectSCItemNetIp = info.strIP;
    settings.lastConnectSCItemNetPort = info.port;
    int count = 0;
    if (kind == 0) {
        text = tr("The version upgrade succeeded, please restart the sender card manually.");
    } else if (kind == kWaitingRestartKind) {
        // The prompt follows the card itself: nothing is left to reconnect to later.
        settings.lastConnectSCItemNetIp.clear();
        settings.lastConnectSCItemNetPort = 0;
        settings.restartFromGuide = false;
        count = kWaitingRestartMs;
    }
    // Next is released before the prompt opens; the answer Later locks it again through
    // restartPostponed.
    ui->btnNextStep->setEnabled(true);
    // Saved before exec blocks, so the address is already stored while the prompt is open.
    saveAppSettings();
    Core::WarningSCRestartDialog dialog(Core::ICore::dialogParent(), text, count, kind);
    dialog.exec();
    takeRestartAnswer(dialog.answer());
}

// Shared by the prompt after an upgrade and the one behind the warning button. In both cases the
// guide updates its own state first and then tells the sender-card page; an answer of None changes
// nothing.
void GuideBody::takeRestartAnswer(Core::WarningSCRestartDialog::Answer answer)
{
    // Only the guide's own prompts count; the sender-card page follows the card they are about.
    switch (answer) {
    case Core::WarningSCRestartDialog::Answer::Later:
        restartPostponed();
        pageSenderCard->slot_RestartLater();
        break;
    case Core::WarningSCRestartDialog::Answer::RestartComplete:
        slot_hideBtnRestartWarning();
        pageSenderCard->slot_ManualRestartComplete();
        break;
    case Core::WarningSCRestartDialog::Answer::None:
        break;
    }
}

// Flag, warning button and Next lock are set together here and undone together in
// slot_hideBtnRestartWarning.
void GuideBody::restartPostponed()
{
    m_restartPending = true;
    ui->toolBtnWarning->setToolTip(tr("Please restart the sender card manually and press this button to end the "
                                      "disabling operation before proceeding to the next step."));
    ui->toolBtnWarning->show();
    ui->btnNextStep->setEnabled(false);
    appSettings().restartFromGuide = false;
    saveAppSettings();
}

// Answering Later here simply enters the postponed state again, so the question can be asked as
// often as needed.
void GuideBody::on_toolBtnWarning_clicked()
{
    Core::WarningSCRestartDialog dialog(this, tr("Please confirm whether the sender card is restarted."),
                                        kConfirmRestartMs, kConfirmRestartKind);
    dialog.exec();
    takeRestartAnswer(dialog.answer());
}

void GuideBody::slot_hideBtnRestartWarning()
{
    m_restartPending = false;
    ui->toolBtnWarning->hide();
    ui->btnNextStep->setEnabled(true);
}

void GuideBody::slot_SCUpgradeChipState(bool bUpgrading)
{
    ui->btnNextStep->setEnabled(!bUpgrading);
}

// Leaving, and the window itself --------------------------------------------------------------------

void GuideBody::on_btnGuideFinish_clicked()
{
    // Hiding keeps the widget, its pages and the current index alive, and closeEvent with its
    // question is not involved.
    hide();
    emit sig_hideWnd();
}

// Any answer but yes leaves the guide open as it was. Yes emits a different signal from Finish, so
// the receiver can tell the two ways out apart.
void GuideBody::on_toolBtnClose_clicked()
{
    if (!MainWindowHelpers::askYesNo(this, tr("Tips:"), tr("Leave the setup guide and go back to the start window?"),
                                     MainWindowHelpers::Ask::FramelessInformation))
        return;
    hide();
    emit sig_guiMainwindowshow();
}

void GuideBody::closeEvent(QCloseEvent *event)
{
    // Alt+F4 or the task bar's "Close" take the close button's path: its question, and the start
    // window back. A close the program asks for itself (at its end) asks nothing.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    // Ignoring the event keeps Qt from closing the window itself; the handler below hides it only
    // after a yes.
    event->ignore();
    on_toolBtnClose_clicked();
}

void GuideBody::on_toolBtnMinSize_clicked()
{
    showMinimized();
}

void GuideBody::on_toolBtnMaxSize_clicked()
{
    TitleBar::toggleMaximized(this, ui->toolBtnMaxSize);
}

void GuideBody::resizeEvent(QResizeEvent *event)
{
    // The style sheet draws the maximise or the restore icon by the button's property.
    TitleBar::syncMaximizeButton(ui->toolBtnMaxSize, isMaximized());
    QWidget::resizeEvent(event);
}

// A frameless window has no system title bar to drag, so a left press on the title frame starts a
// move done by hand.
void GuideBody::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ui->frameTitleBar->geometry().contains(event->pos())) {
        dragging = true;
        dragStart = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void GuideBody::mouseMoveEvent(QMouseEvent *event)
{
    // Both positions are relative to the window, so their difference is how far it must move to
    // put the grabbed point back under the pointer. Pressed at (50, 10) and now at (58, 13), a
    // window at (200, 100) goes to (208, 103).
    if (dragging)
        move(event->pos() + pos() - dragStart);
    QWidget::mouseMoveEvent(event);
}

// The release of any button ends the drag, not just that of the left one.
void GuideBody::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}
