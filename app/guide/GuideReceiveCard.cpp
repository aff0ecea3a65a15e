#include "GuideReceiveCard.h"

#include "UpgradeCard.h"

#include "cards/RCStatusTable.h"
#include "monitor/monitoring/MCMonitor.h"
#include "monitor/monitoring/MCMonitorAlarms.h"
#include "device/DetectionPause.h"
#include "shell/FilePrompt.h"
#include "upgrade/page/FileUpgradeDataDriver.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "ProjectClient/ShellResources.h"
#include "upgrade/page/ChipUpgradeSteps.h"
#include "upgrade/page/MCUpgrade.h"
#include "upgrade/page/UpgradePackage.h"

#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/SelectPortAndReceiverForm.h"

#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"
#include "shell/NamedWidget.h"

#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using VDL::SCItem::VDLAbstractSCItem;
using VDL::SCItem::VDLSCItemManager;

constexpr quint16 kReceiverMcu = 0xF021;
constexpr quint16 kReceiverFpga = 0xF022;
constexpr quint16 kDistributeCard = 0xF030;
constexpr quint8 kAllPorts = 0xFF;
constexpr quint16 kAllCards = 0xFFFF;
constexpr int kReceiverDetectTimeoutMs = 30000;
constexpr int kStatusTimeoutMs = 2000;
constexpr int kConnectionTimeoutMs = 1000;
constexpr int kUpgradeTimeoutMs = 2000;
constexpr int kRefreshMessageMs = 1000;
constexpr int kOpeningMessageMs = 2000;
constexpr int kFailureMessageMs = 1000;
// The columns a bus card reports nothing real for: MCU version, protocol and the two rates.
constexpr int kFirstClassicColumn = 4;
constexpr int kLastClassicColumn = 7;

VDLAbstractSCItem *currentItem()
{
    VDLSCItemManager *manager = VDLSCItemManager::getInstance();
    return manager ? manager->getCurrentUsingItem() : nullptr;
}

bool currentIsBusCard()
{
    const VDLAbstractSCItem *item = currentItem();
    return item && MCMonitorTables::isThirdGeneration(item);
}

} // namespace

GuideReceiveCard::GuideReceiveCard(QWidget *parent)
    : AbstractWidget(parent)
{
    buildUi();
    m_itemManagerLinks.link(&ItemManagerRelay::sig_ConnectItem, this, &GuideReceiveCard::slot_ConnectItem,
                            Qt::QueuedConnection);

    m_monitor = new MCMonitor(this);

    m_upgradeTypes->addItem(tr("Upgrade"), 0);
    m_upgradeTypes->addItem(tr("ReceiveCard-MCU"), kReceiverMcu);
    m_upgradeTypes->addItem(tr("ReceiveCard-FPGA"), kReceiverFpga);
    connect(m_upgradeTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GuideReceiveCard::slot_upgradeTypeChanged);
    slot_upgradeTypeChanged(0);

    connect(&m_watcher, &QFutureWatcher<quint16>::finished, this, &GuideReceiveCard::onUpgradeFinished);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressValueChanged, this,
            &GuideReceiveCard::updateUpgardeProgressBar);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressTextChanged, this,
            &GuideReceiveCard::updateUpgardeProgressBar);
    m_watcher.blockSignals(true);

    setActionsEnabled(true);
    // With the table, so that it outlives none of the table's cells.
    m_upgradeManager = new FileUpgradeDataDriver(m_table);
    RCStatusTable::setUp(m_table, m_upgradeManager);
    m_monitorButton->hide();

    const struct
    {
        QAbstractButton *button;
        void (GuideReceiveCard::*slot)();
    } clicks[] = {
        {m_refreshButton, &GuideReceiveCard::on_btnRCInfoRefresh_clicked},
        {m_monitorButton, &GuideReceiveCard::on_btnRCMonitor_clicked},
        {m_importButton, &GuideReceiveCard::on_btnModuleParamImport_clicked},
        {m_gammaButton, &GuideReceiveCard::on_btnGamma_clicked},
        {m_cancelButton, &GuideReceiveCard::on_btnCancelUpgrade_guide_clicked},
        {m_hdmiButton, &GuideReceiveCard::on_btnHDMI_clicked},
    };
    for (const auto &click : clicks)
        connect(click.button, &QAbstractButton::clicked, this, click.slot);
}

GuideReceiveCard::~GuideReceiveCard() = default;

void GuideReceiveCard::buildUi()
{
    setObjectName(QStringLiteral("PageGuideReceiveCard"));
    setWindowTitle(QStringLiteral("Form"));
    resize(739, 331);
    setMinimumSize(739, 331);
    auto *column = new QVBoxLayout(this);

    m_infoGroup = withName(new QGroupBox(tr("ReceiveCard Info"), this), "groupBox_2");
    auto *info = new QVBoxLayout(m_infoGroup);
    m_table = withName(new QTableWidget(m_infoGroup), "tableWidgetSRCInfo");
    m_table->setMinimumHeight(150);
    info->addWidget(m_table);

    auto *actions = new QHBoxLayout;
    m_monitorButton = withName(new QPushButton(tr("Monitor"), m_infoGroup), "btnRCMonitor");
    m_upgradeTypes = withName(new QComboBox(m_infoGroup), "comboBox_RCupgradetype");
    m_upgradeTypes->setMinimumSize(120, 24);
    m_upgradeFrame = withName(new QFrame(m_infoGroup), "upgradeFrame");
    m_upgradeFrame->setMinimumHeight(22);
    auto *upgrade = new QHBoxLayout(m_upgradeFrame);
    upgrade->setContentsMargins(0, 0, 0, 0);
    m_upgradeBar = withName(new HasErrorProgressBar(m_upgradeFrame), "progressBarRCUpgrade");
    m_upgradeBar->setMaximumHeight(14);
    m_upgradeBar->setValue(0);
    m_cancelButton = withName(new QToolButton(m_upgradeFrame), "btnCancelUpgrade_guide");
    m_cancelButton->setMinimumWidth(20);
    m_cancelButton->setMaximumSize(21, 21);
    // No room for a text: the picture and the tool tip say what it does.
    m_cancelButton->setIcon(ShellResources::icon(ShellResources::kCloseIcon));
    m_cancelButton->setToolTip(tr("Cancel"));
    upgrade->addWidget(m_upgradeBar, 1);
    upgrade->addWidget(m_cancelButton);
    m_refreshButton = withName(new QPushButton(tr("Refresh"), m_infoGroup), "btnRCInfoRefresh");
    actions->addWidget(m_monitorButton);
    actions->addWidget(m_upgradeTypes);
    actions->addWidget(m_upgradeFrame, 1);
    actions->addStretch();
    actions->addWidget(m_refreshButton);
    info->addLayout(actions);
    column->addWidget(m_infoGroup, 1);

    auto *other = withName(new QGroupBox(tr("Other Setting"), this), "groupBox_3");
    other->setMinimumHeight(67);
    other->setMaximumHeight(100);
    auto *grid = new QGridLayout(other);
    m_importButton = withName(new QPushButton(tr("Light-board Param Import"), other), "btnModuleParamImport");
    m_gammaButton = withName(new QPushButton(tr("Gamma"), other), "btnGamma");
    m_hdmiButton = withName(new QPushButton(tr("HDMI"), other), "btnHDMI");
    grid->addWidget(m_importButton, 0, 0);
    grid->addWidget(m_gammaButton, 0, 1);
    grid->addWidget(m_hdmiButton, 0, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    column->addWidget(other);
}

// Item manager ------------------------------------------------------------------------------------

void GuideReceiveCard::connectItemManagerSignals()
{
    m_itemManagerLinks.link(&ItemManagerRelay::sig_ConnectItem, this, &GuideReceiveCard::slot_ConnectItem);
}

void GuideReceiveCard::disconnectItemManagerSignals()
{
    m_itemManagerLinks.clear();
}

void GuideReceiveCard::slot_ConnectItem()
{
    m_shownCard.takeCardInUse();
    applyCardClass();
    const DetectionPause pause;
    m_shownCard.card().ReadConnection(true, kConnectionTimeoutMs);
}

void GuideReceiveCard::applyCardClass()
{
    m_table->clearContents();
    m_table->setRowCount(0);
    const bool bus = currentIsBusCard();
    fitUpgradeTypes(bus);
    for (int column = kFirstClassicColumn; column <= kLastClassicColumn; ++column)
        m_table->setColumnHidden(column, bus);
}

void GuideReceiveCard::fitUpgradeTypes(bool bus)
{
    // The chosen entry is the running upgrade's: the box waits for its end, with its bar and Cancel.
    if (!m_watcher.signalsBlocked())
        return;
    const int distribute = m_upgradeTypes->findData(kDistributeCard);
    if (bus && distribute < 0) {
        m_upgradeTypes->addItem(tr("DistributeCard"), kDistributeCard);
    } else if (!bus && distribute >= 0) {
        // Taking the chosen entry away must not pick the entry before it, which would start an
        // upgrade, nor hide the last upgrade's result.
        const QSignalBlocker blocker(m_upgradeTypes);
        if (m_upgradeTypes->currentIndex() == distribute)
            m_upgradeTypes->setCurrentIndex(0);
        m_upgradeTypes->removeItem(distribute);
    }
}

// Table -------------------------------------------------------------------------------------------

void GuideReceiveCard::on_btnRCInfoRefresh_clicked()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->showMask(tr("Refreshing..."));
    bool read = false;
    {
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        // The page is not told when its card goes: Refresh reads the card in use, whose receiving
        // cards the table and the upgrades are for from then on.
        m_shownCard.takeCardInUse();
        const CardHandle card = m_shownCard.card();
        if (card.isBus()) {
            const std::vector<PortInfoEntity> ports = card.ReadRCMonitorInfo3rd(true, kStatusTimeoutMs);
            read = !ports.empty();
            fillBusCardTable(ports);
        } else {
            // The library's kept list is one answer for the whole wall, possibly of another sender
            // card: an empty read leaves the table empty.
            const QList<VDL::RC::tagRCStatusInfo> records = card.ReadRCStatusInfo(true, kStatusTimeoutMs);
            read = !records.isEmpty();
            fillStatusTable(records);
        }
    }
    mask->hideMask(read, read ? QString() : Core::ICore::resultText(0));
    Core::ICore::showStatusMessage(read ? tr("Receive card info refresh completion.") : Core::ICore::resultText(0),
                                   kRefreshMessageMs);
}

void GuideReceiveCard::fillStatusTable(const QList<VDL::RC::tagRCStatusInfo> &records)
{
    RCStatusTable::fillStatusRows(m_table, records);
}

void GuideReceiveCard::fillBusCardTable(const std::vector<PortInfoEntity> &ports)
{
    RCStatusTable::fillBusRows(m_table, ports);
    MCMonitorTables::removeEmptyRows(m_table);
}

void GuideReceiveCard::resizeEvent(QResizeEvent *event)
{
    RCStatusTable::fitSections(m_table);
    AbstractWidget::resizeEvent(event);
}

// Buttons -----------------------------------------------------------------------------------------

void GuideReceiveCard::setActionsEnabled(bool enabled)
{
    for (QWidget *action : std::initializer_list<QWidget *>{m_gammaButton, m_refreshButton, m_importButton,
                                                            m_monitorButton, m_upgradeTypes})
        action->setEnabled(enabled);
}

void GuideReceiveCard::showOnGuideBar(const QString &text, int milliseconds)
{
    if (QStatusBar *bar = Core::ICore::guideStatusBar())
        bar->showMessage(text, milliseconds);
}

void GuideReceiveCard::on_btnRCMonitor_clicked()
{
    m_monitor->raise();
    m_monitor->show();
}

void GuideReceiveCard::askToImport(bool gamma)
{
    // The import reaches the card in use; the click was for the card the page shows. When that card
    // went, or another came into use, before the page heard of it, no file is asked for.
    const QString refusal = m_shownCard.refusalForCardInUse();
    if (!refusal.isEmpty()) {
        showOnGuideBar(refusal, kOpeningMessageMs);
        return;
    }
    showOnGuideBar(tr("Opening file path..."), kOpeningMessageMs);
    emit sig_ImportFile(gamma);
}

void GuideReceiveCard::on_btnModuleParamImport_clicked()
{
    askToImport(false);
}

void GuideReceiveCard::on_btnGamma_clicked()
{
    askToImport(true);
}

void GuideReceiveCard::on_btnHDMI_clicked()
{
    emit sig_questHDMISetting();
}

// Upgrades ----------------------------------------------------------------------------------------

void GuideReceiveCard::slot_upgradeTypeChanged(int index)
{
    if (index <= 0) {
        m_upgradeFrame->hide();
        return;
    }
    // The upgrade goes to the card the page shows now, with the type chosen now: the file dialog
    // and the chooser let other cards come into use and the page turn to them.
    const CardHandle card = UpgradeCard::startedFor(m_shownCard);
    const quint16 type = quint16(m_upgradeTypes->itemData(index).toUInt());
    const QString path = FilePrompt::askUpgradeFile(this);
    if (path.isEmpty()) {
        m_upgradeTypes->setCurrentIndex(0);
        return;
    }
    const bool started = startUpgrade(card, type, path);
    if (started) {
        m_watcher.blockSignals(false);
        m_watcher.setFuture(DeviceLibrary::UpgradeFuture());
        m_upgradeFrame->show();
        m_cancelButton->show();
    } else {
        m_upgradeTypes->setCurrentIndex(0);
    }
    setActionsEnabled(true);
    // Another choice would hide the running upgrade's bar and Cancel: the box waits for its end.
    m_upgradeTypes->setEnabled(!started);
}

bool GuideReceiveCard::startUpgrade(const CardHandle &card, quint16 type, const QString &path)
{
    quint8 port = kAllPorts;
    quint16 receiver = kAllCards;
    const auto refused = [&] {
        const QString refusal = UpgradeCard::refusal(card, m_shownCard);
        if (!refusal.isEmpty())
            showOnGuideBar(refusal, kFailureMessageMs);
        return !refusal.isEmpty();
    };
    // A file that is no package of the type is refused before anything is sent, also when it changed
    // while the receiving cards were chosen; the refusal stays.
    const auto junk = [&] {
        const QString refusal = UpgradePackage::check(path, type, MCUpgrade::typeText(type)).refusal;
        if (!refusal.isEmpty())
            showOnGuideBar(refusal + QLatin1Char(' ') + tr("Nothing was sent."), 0);
        return !refusal.isEmpty();
    };
    if (refused() || junk())
        return false;
    if (type == kReceiverMcu || type == kReceiverFpga || type == kDistributeCard) {
        SelectPortAndReceiverForm chooser(&port, &receiver, EDisplayType(MCUpgrade::chooserDisplayType()), this);
        if (!chooser.exec() || refused() || junk())
            return false;
    }
    // A file nothing can be told of goes out only on the user's word, given for it as it is now.
    if (const UpgradePackage::Check package = UpgradePackage::check(path, type, MCUpgrade::typeText(type));
        package.askFirst) {
        if (!UpgradePackage::userAgrees(package, this)) {
            showOnGuideBar(package.unchecked + QLatin1Char(' ') + tr("Nothing was sent."), 0);
            return false;
        }
        if (refused() || junk())
            return false;
    }
    DAPI::StopCurrentUsingItemDetectServer(false, kReceiverDetectTimeoutMs);
    setActionsEnabled(false);
    if (card.UpgradeFile(type, path, port, receiver, false, kUpgradeTimeoutMs) == DAPI::ER_Success)
        return true;
    // Nothing runs that would end the pause.
    DAPI::StartCurrentUsingItemDetectServer(false, kReceiverDetectTimeoutMs);
    showOnGuideBar(Core::ICore::resultText(0), kFailureMessageMs);
    return false;
}

void GuideReceiveCard::on_btnCancelUpgrade_guide_clicked()
{
    DeviceLibrary::CancelUpgrade();
}

void GuideReceiveCard::updateUpgardeProgressBar()
{
    ChipUpgradeSteps::showProgress(m_upgradeBar, m_watcher);
}

void GuideReceiveCard::onUpgradeFinished()
{
    // The end shows whatever progress events were still under way when the upgrade finished.
    updateUpgardeProgressBar();
    DAPI::StartCurrentUsingItemDetectServer(false, kReceiverDetectTimeoutMs);
    m_cancelButton->setEnabled(true);
    m_cancelButton->hide();
    m_watcher.blockSignals(true);
    setActionsEnabled(true);
    // The bar keeps the result; the box offers every upgrade again, the one that ended among them,
    // so that one choice starts it again.
    {
        const QSignalBlocker blocker(m_upgradeTypes);
        m_upgradeTypes->setCurrentIndex(0);
    }
    // The card in use may have changed while the upgrade ran.
    fitUpgradeTypes(currentIsBusCard());
}
