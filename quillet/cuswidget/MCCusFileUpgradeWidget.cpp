/*
 * Runs one upgrade cell through three states: prepare, upgrading and back. The widget's own
 * signals sig_Upgrading, sig_UpgradingBack and sig_PrepareUpgrade drive the state machine, which
 * shows and fades the child widgets. An upgrade comes either from the Upgrade button or from
 * startRefresh; both then follow the manager's future through one watcher, which fills the
 * progress bar and ends the upgrading state. The manager has to be set before either way can work.
 */
#include "MCCusFileUpgradeWidget.h"

#include "IFileUpgradeManger.h"
#include "MCCusFileUpgradeWidgetPrivate.h"

#include <ResultCode.h>

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTimer>

namespace {

constexpr int kRefreshAnyTypeDelayMs = 500;
constexpr int kRefreshCardDelayMs = 50;
constexpr int kUpgradeTimeoutMs = 2000;

} // namespace

// The widgets and the layout are made without a parent; the cell's constructor adopts them through
// setLayout and addWidget.
MCCusFileUpgradeWidgetPrivate::MCCusFileUpgradeWidgetPrivate(unsigned short fileType, MCCusFileUpgradeWidget *owner)
    : layout(new QHBoxLayout)
    , comboBox(new QComboBox)
    , progressBar(new QProgressBar)
    , upgradeButton(new QPushButton(QStringLiteral("Upgrade")))
    , cancelButton(new QPushButton(QStringLiteral("Cancel")))
    , backButton(new QPushButton(QStringLiteral("Back")))
    , fileType(fileType)
    , q(owner)
{
    progressBar->setValue(0);
    progressBar->setFormat(tr("0%"));
    progressBar->setAlignment(Qt::AlignCenter);
}

MCCusFileUpgradeWidget::MCCusFileUpgradeWidget(unsigned short fileType, QWidget *parent)
    : QWidget(parent)
    , d(new MCCusFileUpgradeWidgetPrivate(fileType, this))
    , m_comboBox(d->comboBox)
    , m_upgradeButton(d->upgradeButton)
    , m_progressBar(d->progressBar)
    , m_cancelButton(d->cancelButton)
    , m_backButton(d->backButton)
{
    setLayout(d->layout);
    d->layout->addWidget(m_comboBox, 1);
    d->layout->addWidget(m_upgradeButton, 0);
    d->layout->addWidget(m_progressBar, 1);
    d->layout->addWidget(m_cancelButton, 0);
    d->layout->addWidget(m_backButton, 0);
    d->layout->setContentsMargins(5, 2, 5, 2);
    d->layout->setSpacing(5);

    for (QWidget *w : {static_cast<QWidget *>(m_comboBox), static_cast<QWidget *>(m_upgradeButton),
                       static_cast<QWidget *>(m_progressBar), static_cast<QWidget *>(m_cancelButton),
                       static_cast<QWidget *>(m_backButton)}) {
        // Each widget gets its own effect, since the states and fades work on the effect's
        // opacity. The widget owns it.
        auto *effect = new QGraphicsOpacityEffect(w);
        effect->setOpacity(1.0);
        w->setGraphicsEffect(effect);
    }

    buildStates();

    connect(m_upgradeButton, &QPushButton::clicked, this, &MCCusFileUpgradeWidget::slot_btnUpgrade_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &MCCusFileUpgradeWidget::slot_btnUpgradeCancel_clicked);
    connect(m_backButton, &QPushButton::clicked, this, &MCCusFileUpgradeWidget::sig_PrepareUpgrade);
    connect(&d->watcher, &QFutureWatcherBase::finished, this, &MCCusFileUpgradeWidget::onUpgradeFinished);
    connect(&d->watcher, &QFutureWatcherBase::progressValueChanged, this,
            &MCCusFileUpgradeWidget::updateUpgardeProgressBar);
    connect(&d->watcher, &QFutureWatcherBase::progressTextChanged, this,
            &MCCusFileUpgradeWidget::updateUpgardeProgressBar);
}

MCCusFileUpgradeWidget::~MCCusFileUpgradeWidget()
{
    // The private object has no parent, so it is deleted by hand. Its watcher goes with it, which
    // ends the reports but does not cancel the upgrade.
    delete d;
}

void MCCusFileUpgradeWidget::buildStates()
{
    m_machine = new QStateMachine(this);
    m_prepare = new QState(m_machine);
    m_upgrading = new QState(m_machine);
    m_back = new QState(m_machine);

    const QWidget *const widgets[] = {m_comboBox, m_upgradeButton, m_progressBar, m_cancelButton, m_backButton};
    // Shown widgets per state, in the order of `widgets`.
    const bool anyType = d->fileType == kAnyFileType;
    // The combo box appears only in a cell of kAnyFileType. A kReceivingCardFpga cell therefore
    // starts with the Upgrade button alone.
    const bool prepareShows[] = {anyType, true, false, false, false};
    const bool upgradingShows[] = {false, false, true, true, false};
    const bool backShows[] = {false, false, true, false, true};
    const std::pair<QState *, const bool *> states[] = {
        {m_prepare, prepareShows}, {m_upgrading, upgradingShows}, {m_back, backShows}};
    for (const auto &[state, shows] : states) {
        for (size_t i = 0; i < std::size(widgets); ++i) {
            auto *w = const_cast<QWidget *>(widgets[i]);
            state->assignProperty(w->graphicsEffect(), "opacity", shows[i] ? 1.0 : 0.0);
            // Visibility has no animation and switches at once, so a widget that leaves vanishes
            // directly and only one that appears is seen to fade.
            state->assignProperty(w, "visible", shows[i]);
        }
    }

    const auto fadeAll = [&](QSignalTransition *transition) {
        QPropertyAnimation *last = nullptr;
        for (const QWidget *cw : widgets) {
            auto *w = const_cast<QWidget *>(cw);
            // No end value is set: the machine takes the opacity that the target state assigns.
            last = new QPropertyAnimation(w->graphicsEffect(), "opacity", w);
            last->setDuration(kFadeMs);
            last->setEasingCurve(QEasingCurve::InOutQuart);
            transition->addAnimation(last);
        }
        return last; // the Back button's
    };
    fadeAll(m_prepare->addTransition(this, &MCCusFileUpgradeWidget::sig_Upgrading, m_upgrading));
    fadeAll(m_upgrading->addTransition(this, &MCCusFileUpgradeWidget::sig_UpgradingBack, m_back));
    QPropertyAnimation *backFade = fadeAll(m_back->addTransition(this, &MCCusFileUpgradeWidget::sig_PrepareUpgrade, m_prepare));
    // Covers a sig_PrepareUpgrade emitted while upgrading. Only the Back button's animation is
    // shared with this transition; the other widgets take their opacity at once.
    m_upgrading->addTransition(this, &MCCusFileUpgradeWidget::sig_PrepareUpgrade, m_prepare)->addAnimation(backFade);

    m_machine->setInitialState(m_prepare);
    // The start is asynchronous: m_prepare is entered once the event loop runs, and the widget's
    // signals move nothing before that.
    m_machine->start();
}

void MCCusFileUpgradeWidget::setPortIndex(unsigned char port)
{
    d->port = port;
}

unsigned char MCCusFileUpgradeWidget::portIndex() const
{
    return d->port;
}

void MCCusFileUpgradeWidget::setModuleIndex(unsigned char index)
{
    d->cardIndex = index;
}

unsigned short MCCusFileUpgradeWidget::moduleIndex() const
{
    return d->cardIndex;
}

// Needs upgradeManager to be set; both callers check it first.
void MCCusFileUpgradeWidget::watchUpgrade()
{
    // Undoes the block that onUpgradeFinished leaves on the watcher; without this a second upgrade
    // in the same cell would report nothing.
    d->watcher.blockSignals(false);
    d->watcher.setFuture(upgradeManager->UpgradeFuture());
}

// Asks for a file, starts the upgrade and follows it. Every return before sig_Upgrading leaves the
// cell in its prepare state, so the user can press again.
void MCCusFileUpgradeWidget::slot_btnUpgrade_clicked()
{
    if (d->fileType == kAnyFileType)
        return;
    if (!upgradeManager) {
        qDebug() << "MCCusFileUpgradeWidget: no upgrade manager set, upgrade ignored";
        return;
    }
    // The dialog runs the event loop: the table may delete the cell meanwhile (the dialog goes with
    // it), or its host give it another manager or card. The file is for what the user pressed.
    IFileUpgradeManger *const manager = upgradeManager;
    const unsigned char port = d->port;
    const unsigned short card = d->cardIndex;
    // Becomes null when the cell is deleted, which makes it the one thing that can be tested after
    // exec and UpgradeFile without touching members.
    const QPointer<MCCusFileUpgradeWidget> alive(this);
    const QPointer<QFileDialog> dialog = new QFileDialog(
        this, tr("Select File"), QString(), QApplication::translate("QApplication", "Upgrade File(*.vkt *.bin)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
    if (!alive)
        return;
    const QString path = chosen ? dialog->selectedFiles().constFirst() : QString();
    // The dialog is a child of the cell and would otherwise stay until the cell goes; its path has
    // been copied by now.
    delete dialog.data();
    if (path.isEmpty())
        return;
    if (upgradeManager != manager || d->port != port || d->cardIndex != card) {
        qDebug() << "MCCusFileUpgradeWidget: the cell's manager or card changed while the file was chosen, upgrade "
                    "ignored";
        return;
    }
    const unsigned short result = manager->UpgradeFile(d->fileType, path, port, card, false, kUpgradeTimeoutMs);
    // The manager may ask the user first: the cell may be gone by its answer.
    if (!alive || !ResultCode::isSuccess(result))
        return;
    // Sent before watching begins: onUpgradeFinished drops an end that arrives while the machine
    // is not in m_upgrading.
    emit sig_Upgrading();
    watchUpgrade();
}

void MCCusFileUpgradeWidget::slot_btnUpgradeCancel_clicked()
{
    if (!upgradeManager) {
        qDebug() << "MCCusFileUpgradeWidget: no upgrade manager set, cancel ignored";
        return;
    }
    // This only asks for the cancel. The cell stays in the upgrading state until the watcher
    // reports the end, when onUpgradeFinished restores the button's text and enables it again.
    upgradeManager->CancelUpgrade();
    m_cancelButton->setText(tr("Canceling"));
    m_cancelButton->setEnabled(false);
}

void MCCusFileUpgradeWidget::onUpgradeFinished()
{
    if (!m_machine->configuration().contains(m_upgrading))
        return;
    // The bar keeps the last report it showed. The library's last report, which says how the upgrade
    // ended, may never have been signalled (a future signals at most 25 reports a second, except the
    // one at the maximum): then the bar shows it now. An accepted report always moves the value on.
    if (m_progressBar->value() != d->watcher.progressValue())
        updateUpgardeProgressBar();
    emit sig_UpgradingBack();
    // Later reports from the ended upgrade must not change the final text beside the Back button.
    d->watcher.blockSignals(true);
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setEnabled(true);
}

void MCCusFileUpgradeWidget::updateUpgardeProgressBar()
{
    const QFutureWatcher<unsigned short> &watcher = d->watcher;
    // One reading of the running upgrade's progress serves the fill and the text.
    const int progress = watcher.progressValue();
    // With a value of 40 and the text "Sending" the running bar reads "Sending ,Progress：40%";
    // once the upgrade has ended it shows the progress text alone.
    m_progressBar->setValue(progress);
    if (watcher.isRunning())
        m_progressBar->setFormat(tr("%1 ,Progress：%2%").arg(watcher.progressText()).arg(progress));
    else
        m_progressBar->setFormat(watcher.progressText());
}

// True means the cell has been set to follow the upgrade; the switch to the upgrading state comes
// after the delay. A kAnyFileType cell joins whatever runs, while a kReceivingCardFpga cell needs
// both port and card to match: a cell for port 1, card 4 ignores an upgrade of port 1, card 5.
// Cells of other types are refused.
bool MCCusFileUpgradeWidget::startRefresh()
{
    if (!upgradeManager || !upgradeManager->IsUpgrading() || !upgradeManager->IsUpgradeSend())
        return false;
    int delayMs = kRefreshAnyTypeDelayMs;
    if (d->fileType != kAnyFileType) {
        if (d->fileType != kReceivingCardFpga)
            return false;
        if (upgradeManager->UpgradingPortIndex() != d->port || upgradeManager->UpgradingModuleIndex() != d->cardIndex)
            return false;
        delayMs = kRefreshCardDelayMs;
    }
    // The delay lets a newly built cell's machine reach m_prepare first, as sig_Upgrading has no
    // effect before. With the cell as context, the timer does nothing once the cell is deleted.
    QTimer::singleShot(delayMs, this, [this] {
        emit sig_Upgrading();
        // An upgrade that ended within the delay found the cell not upgrading yet: end it now.
        if (d->watcher.isFinished())
            onUpgradeFinished();
    });
    watchUpgrade();
    return true;
}
