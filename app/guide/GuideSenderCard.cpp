#include "GuideSenderCard.h"

#include "UpgradeCard.h"

#include "cards/SenderCardSettings.h"
#include "shell/FilePrompt.h"
#include "shell/ICore.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/MainWindow.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "upgrade/page/ChipUpgradeSteps.h"
#include "upgrade/page/MCUpgrade.h"
#include "upgrade/page/UpgradePackage.h"

#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/MCCusSwitchButton.h"

#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"
#include "shell/NamedWidget.h"

#include <VDLAbstractSCItem.h>
#include <VDLPackageInteCtrl.h>
#include <VDLSCItemManager.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using VDL::SCItem::VDLAbstractSCItem;
using VDL::SCItem::VDLSCItemManager;

constexpr int kListFrameWidth = 270;
constexpr int kSenderMcu = 0xF011;
constexpr int kSenderFpga = 0xF012;
constexpr int kHdmi = 0xF001;
constexpr int kSenderDetectTimeoutMs = 30000;
constexpr int kDeviceTimeoutMs = 2000;
constexpr int kResultMs = 2500;
constexpr int kGuideMessageMs = 1000;
constexpr quint16 kDetectIntervalMs = 1000;
constexpr quint16 kDetectAnswerMs = 30000;
constexpr quint16 kDetectRetries = 2;

HasErrorProgressBar *upgradeBar(const char *name, QWidget *parent)
{
    auto *bar = withName(new HasErrorProgressBar(parent), name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFormat(QStringLiteral("%p%"));
    return bar;
}

} // namespace

GuideSenderCard::GuideSenderCard(QWidget *parent)
    : AbstractWidget(parent)
{
    qRegisterMetaType<VDL::SCItem::tagNetInfo>();
    qRegisterMetaType<VDL::SCItem::tagDetectItemInfo>();
    buildUi();
    m_mcuButton->setToolTip(tr("The MCU chip will be forced to reboot immediately after the upgrade, and the last "
                               "upgrade is recommended."));
    m_buttonTypes = {{QStringLiteral("btnUpgradeFPGA"), kSenderFpga},
                     {QStringLiteral("btnUpgradeMCU"), kSenderMcu},
                     {QStringLiteral("btnUpgradeHDMI"), kHdmi}};
    m_barTypes = {{QStringLiteral("progressBarUpgrade_FPGA"), kSenderFpga},
                  {QStringLiteral("progressBarUpgrade_MCU"), kSenderMcu},
                  {QStringLiteral("progressBarUpgrade_HDMI"), kHdmi}};

    setUpgradeButtonsVisible(false);
    linkItemManager(Qt::QueuedConnection);

    showOnGuideBar(tr("Refreshing..."));
    DAPI::StartDetectServer(kDetectIntervalMs, kDetectAnswerMs, kDetectRetries);

    connect(&m_watcher, &QFutureWatcher<quint16>::finished, this, &GuideSenderCard::onUpgradeFinished);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressValueChanged, this, &GuideSenderCard::updateUpgardeProgressBar);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressTextChanged, this, &GuideSenderCard::updateUpgardeProgressBar);

    // The restart prompt hears of the card's going and coming only after this page's slot returned.
    if (Core::ICore *core = Core::ICore::instance()) {
        connect(this, &GuideSenderCard::sig_curSCItemOnline, core,
                [core] { QTimer::singleShot(0, core, [core] { emit core->sig_RestartComplete(); }); });
        connect(this, &GuideSenderCard::sig_curSCItemOffline, core,
                [core] { QTimer::singleShot(0, core, [core] { emit core->sig_StartRestart(); }); });
    }

    SenderCardSettings::addResolutions(m_resolutions);
    m_resolutions->hide();
    m_resolutionLabel->hide();

    connect(m_refreshListButton, &QToolButton::clicked, this, &GuideSenderCard::on_toolBtnRefreshSCList_clicked);
    connect(m_mcuButton, &QPushButton::clicked, this, &GuideSenderCard::on_btnUpgradeMCU_clicked);
    connect(m_fpgaButton, &QPushButton::clicked, this, &GuideSenderCard::on_btnUpgradeFPGA_clicked);
    connect(m_hdmiButton, &QPushButton::clicked, this, &GuideSenderCard::on_btnUpgradeHDMI_clicked);
    connect(m_protocolSwitch, &MCCusSwitchButton::clicked, this, &GuideSenderCard::on_btnSwitch3_0Sys_clicked);
}

GuideSenderCard::~GuideSenderCard() = default;

void GuideSenderCard::buildUi()
{
    setObjectName(QStringLiteral("PageGuideSenderCard"));
    setWindowTitle(QStringLiteral("Form"));
    resize(730, 331);
    auto *row = new QHBoxLayout(this);

    m_frameSCList = withName(new QFrame(this), "frameSCList");
    m_frameSCList->setFixedWidth(kListFrameWidth);
    m_listLayout = new QVBoxLayout(m_frameSCList);
    auto *title = new QHBoxLayout;
    title->addWidget(withName(new QLabel(tr("SenderCardList"), m_frameSCList), "labelSCList"));
    title->addStretch();
    m_refreshListButton = withName(new QToolButton(m_frameSCList), "toolBtnRefreshSCList");
    m_refreshListButton->setToolTip(tr("Refresh"));
    title->addWidget(m_refreshListButton);
    m_listLayout->addLayout(title);
    m_listLayout->addStretch();
    row->addWidget(m_frameSCList);

    auto *right = new QVBoxLayout;
    auto *versions = withName(new QGroupBox(tr("System Version"), this), "groupBoxBrightness");
    m_versionsBox = versions;
    auto *grid = new QGridLayout(versions);
    const auto label = [&](int line, const char *name, const QString &text) {
        grid->addWidget(withName(new QLabel(text, versions), name), line, 0);
    };
    const auto version = [&](const char *name) { return withName(new QLabel(versions), name); };
    // The upgrade button and bar of the chip on that line.
    const auto upgrade = [&](int line, const char *buttonName, QPushButton *&button, const char *barName,
                             HasErrorProgressBar *&bar) {
        button = withName(new QPushButton(tr("Upgrade"), versions), buttonName);
        bar = upgradeBar(barName, versions);
        grid->addWidget(bar, line, 2);
        grid->addWidget(button, line, 3);
    };

    label(0, "labelMCU", tr("MCU:"));
    auto *mcu = new QHBoxLayout;
    m_mcuVersion = version("labelMCUVer");
    m_mcuBootVersion = version("labelMCUBootVer");
    mcu->addWidget(m_mcuVersion);
    mcu->addWidget(m_mcuBootVersion);
    mcu->addStretch();
    grid->addLayout(mcu, 0, 1);
    upgrade(0, "btnUpgradeMCU", m_mcuButton, "progressBarUpgrade_MCU", m_mcuBar);
    label(1, "labelAndroid", tr("Android:"));
    m_androidVersion = version("labelAndroidVer");
    grid->addWidget(m_androidVersion, 1, 1);
    label(2, "labelSCFPGA", tr("SenderCardFPGA:"));
    m_fpgaVersion = version("labelSCFPGAVer");
    grid->addWidget(m_fpgaVersion, 2, 1);
    upgrade(2, "btnUpgradeFPGA", m_fpgaButton, "progressBarUpgrade_FPGA", m_fpgaBar);
    label(3, "labelHDMI", tr("HDMI:"));
    m_hdmiVersion = version("labelHDMIVer");
    grid->addWidget(m_hdmiVersion, 3, 1);
    upgrade(3, "btnUpgradeHDMI", m_hdmiButton, "progressBarUpgrade_HDMI", m_hdmiBar);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    right->addWidget(versions);

    auto *settings = new QGridLayout;
    settings->addWidget(withName(new QLabel(tr("System Setting"), this), "label"), 0, 0, 1, 2);
    m_protocolSwitch = withName(new MCCusSwitchButton(this), "btnSwitch3_0Sys");
    m_protocolSwitch->setText(tr("3.0 System"));
    settings->addWidget(m_protocolSwitch, 1, 0, 1, 2);
    m_resolutionLabel = withName(new QLabel(tr("FPGA Video Resolutions"), this), "labelNT68400Resolutions");
    m_resolutions = withName(new QComboBox(this), "comboBoxNT68400Resolutions");
    settings->addWidget(m_resolutionLabel, 2, 0);
    settings->addWidget(m_resolutions, 2, 1);
    settings->setColumnStretch(2, 1);
    right->addLayout(settings);
    right->addStretch();
    row->addLayout(right, 1);
}

// Item manager and the borrowed list --------------------------------------------------------------

void GuideSenderCard::linkItemManager(Qt::ConnectionType queued)
{
    using Relay = ItemManagerRelay;
    ItemManagerLinks &links = m_itemManagerLinks;
    links.link(&Relay::sig_StartDetect, this, &GuideSenderCard::slot_StartDetect);
    links.link(&Relay::sig_DetectComplit, this, &GuideSenderCard::slot_DetectComplit, queued);
    links.link(&Relay::sig_SenderCardOnline, this, &GuideSenderCard::slot_SenderCardOnline, queued);
    links.link(&Relay::sig_SenderCardOffline, this, &GuideSenderCard::slot_SenderCardOffline, queued);
    links.link(&Relay::sig_ConnectItem, this, QOverload<QUuid>::of(&GuideSenderCard::slot_ConnectItem), queued);
    links.link(&Relay::sig_DisConnectItem, this, &GuideSenderCard::slot_DisConnectItem, queued);
}

void GuideSenderCard::connectItemManagerSignals()
{
    linkItemManager(Qt::AutoConnection);
}

void GuideSenderCard::disconnectItemManagerSignals()
{
    m_itemManagerLinks.clear();
    for (QLabel *label : {m_mcuVersion, m_mcuBootVersion, m_androidVersion, m_fpgaVersion})
        label->clear();
}

void GuideSenderCard::insertSenderCardList()
{
    QListWidget *list = cardList();
    if (!list)
        return;
    // The list takes the frame's height under its title; the stretch below only holds the title up
    // while there is no list.
    m_listLayout->insertWidget(1, list, 1);
    list->setMinimumHeight(0);
    // The frame holds the rows whole beside the list's scroll bar: at their own width, or at what
    // the texts of the widest row need.
    list->ensurePolished();
    int rowWidth = MCCusSCListItemWidget::kRowWidth;
    for (int index = 0; index < list->count(); ++index) {
        if (const QWidget *row = list->itemWidget(list->item(index)))
            rowWidth = std::max(rowWidth, row->minimumSizeHint().width());
    }
    const QMargins margins = m_listLayout->contentsMargins();
    const int rows = rowWidth + 2 * (list->spacing() + list->frameWidth())
                     + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    m_frameSCList->setFixedWidth(
        std::max(kListFrameWidth, rows + margins.left() + margins.right() + 2 * m_frameSCList->frameWidth()));
}

QListWidget *GuideSenderCard::cardList() const
{
    const QString name = QStringLiteral("listSenderCard");
    if (auto *held = m_frameSCList->findChild<QListWidget *>(name))
        return held;
    QWidget *mainWindow = Core::ICore::mainWindow();
    return mainWindow ? mainWindow->findChild<QListWidget *>(name) : nullptr;
}

void GuideSenderCard::showOnGuideBar(const QString &text, int milliseconds)
{
    if (QStatusBar *bar = Core::ICore::guideStatusBar())
        bar->showMessage(text, milliseconds);
}

// Detection ---------------------------------------------------------------------------------------

void GuideSenderCard::slot_StartDetect() {}

void GuideSenderCard::slot_DetectComplit()
{
    showOnGuideBar(tr("Refresh complete."), kGuideMessageMs);
    // The main window's own detection links are undone while the guide borrows its list.
    Core::ICore::refreshSenderCardList();
}

void GuideSenderCard::on_toolBtnRefreshSCList_clicked()
{
    showOnGuideBar(tr("Refreshing..."));
    DAPI::StartDetectServer(kDetectIntervalMs, kDetectAnswerMs, kDetectRetries);
}

// Connecting and disconnecting --------------------------------------------------------------------

void GuideSenderCard::slot_ConnectItem(QUuid internalUuid)
{
    // The page works on the card in use, whichever card the notice names.
    const QUuid inUse = ShownCard::cardInUse();
    if (!inUse.isNull())
        internalUuid = inUse;
    // While the page's upgrade runs, the page goes on showing the card being upgraded with its bar
    // and Cancel; it turns to the card in use when the upgrade has ended.
    if (!m_upgradeCard.isNull() && internalUuid != m_upgradeCard)
        return;
    m_shownCard.set(internalUuid);
    if (VDLSCItemManager *manager = VDLSCItemManager::getInstance()) {
        if (VDLAbstractSCItem *item = manager->getItemByInternalUuid(internalUuid)) {
            m_cardClass = item->senderCardClass();
            m_cardIdentity = item->netInfo();
            CardHandle::of(item).nameOnBus();
        }
    }
    setUpgradeButtonsVisible(true);
    nameShownCard();
    // Only a class-2 card has the resolution box; the box of a class-2 card shown before goes with
    // it, or its choice would be written to this card.
    offerResolution(m_cardClass == 2);
    if (m_cardClass == 2) {
        m_mcuButton->hide();
    } else if (m_cardClass == 4 || m_cardClass == 6) {
        m_mcuButton->hide();
    } else {
        m_mcuButton->show();
    }
    Core::ICore::showLanWarning();
    readVersionsAfresh();

    // The screen page fits its controls to the card too, once it is built.
    if (PageNavigator *pages = PageNavigator::instance())
        PageLinks::call(pages->page("PageMCScreen"), "slot_ConnectItemInOtherPage", internalUuid);

    SenderCardSettings::readProtocolType(card(), m_protocolSwitch, kDeviceTimeoutMs);
}

void GuideSenderCard::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the page goes on showing its own.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    for (QLabel *label : {m_mcuVersion, m_mcuBootVersion, m_androidVersion, m_fpgaVersion, m_hdmiVersion})
        label->clear();
    m_protocolSwitch->setChecked(false);
    setUpgradeButtonsVisible(false);
    m_cardIdentity = VDL::SCItem::tagNetInfo();
    m_cardClass = 0;
    nameShownCard();
    offerResolution(false);
    // Another card stays in use: the page shows that one, read afresh.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        slot_ConnectItem(next);
}

void GuideSenderCard::offerResolution(bool offered)
{
    m_resolutions->setVisible(offered);
    m_resolutionLabel->setVisible(offered);
    if (!offered) {
        disconnect(m_resolutions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &GuideSenderCard::slot_comboBoxNT68400Resolutions_IndexChanged);
        return;
    }
    // The card's resolution is not read: the box shows none rather than another card's.
    {
        const QSignalBlocker blocker(m_resolutions);
        m_resolutions->setCurrentIndex(-1);
        m_resolutionTaken = -1;
    }
    connect(m_resolutions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GuideSenderCard::slot_comboBoxNT68400Resolutions_IndexChanged, Qt::UniqueConnection);
}

void GuideSenderCard::nameShownCard()
{
    // The versions and their upgrade buttons are of this card, which need not be the row in view.
    const QString name = m_shownCard.isNull() ? QString() : m_shownCard.card().name();
    m_versionsBox->setTitle(name.isEmpty() ? tr("System Version") : tr("System Version of %1").arg(name));
}

void GuideSenderCard::setUpgradeButtonsVisible(bool shown)
{
    for (QWidget *bar : std::initializer_list<QWidget *>{m_mcuBar, m_fpgaBar, m_hdmiBar})
        bar->hide();
    for (QWidget *button : std::initializer_list<QWidget *>{m_mcuButton, m_fpgaButton, m_hdmiButton})
        button->setVisible(shown);
}

void GuideSenderCard::setSenderCardItemsEnabled(bool enabled)
{
    m_senderCardItemsEnabled = enabled;
}

CardHandle GuideSenderCard::card() const
{
    return CardHandle::of(m_shownCard.idOrCardInUse());
}

bool GuideSenderCard::isBusCard() const
{
    return card().isBus();
}

// Versions ----------------------------------------------------------------------------------------

void GuideSenderCard::refreshVersions()
{
    DAPI::StopCurrentUsingItemDetectServer(false, kSenderDetectTimeoutMs);
    const ChipUpgradeSteps::Versions versions = ChipUpgradeSteps::requestVersions();
    m_hdmiVersion->setText(versions.hdmi);

    // Only a chip upgrade of the sender card is this page's: one of the receiving cards, started
    // elsewhere, must neither read "Cancel" here nor end in a restart prompt for the sender card.
    const int running = DeviceLibrary::UpgradingFileType();
    const bool chipUpgradeRuns = DeviceLibrary::IsUpgrading() && DeviceLibrary::IsUpgradeFile()
                                 && (running == kSenderMcu || running == kSenderFpga || running == kHdmi);
    if (chipUpgradeRuns)
        m_currentUpgradeType = running;
    QPushButton *button = buttonOf(m_currentUpgradeType);
    if (chipUpgradeRuns) {
        // The library upgrades the card in use.
        if (DeviceLibrary::UpgradeFuture() != m_upgrade)
            takeUpgradeCard(CardHandle::inUse());
        m_watcher.blockSignals(false);
        m_watcher.setFuture(DeviceLibrary::UpgradeFuture());
        if (button)
            button->setText(tr("Cancel"));
        // Its bar stays with it, whichever card the page is connected to meanwhile.
        if (HasErrorProgressBar *bar = barOf(m_currentUpgradeType))
            bar->show();
    } else if (m_upgradeCard.isNull()) {
        // An upgrade of the page's that has just ended keeps its watcher: its end is still to come.
        m_watcher.blockSignals(true);
        m_watcher.setFuture(QFuture<quint16>());
        if (button)
            button->setText(tr("Upgrade"));
    }
    if (isBusCard())
        showVersions(versions);
    DAPI::StartCurrentUsingItemDetectServer(false, kSenderDetectTimeoutMs);
}

void GuideSenderCard::readVersionsAfresh()
{
    // A version the card does not answer now (busy restarting, say) shows nothing, never what was
    // shown before.
    for (QLabel *label : {m_mcuVersion, m_mcuBootVersion, m_androidVersion, m_fpgaVersion})
        label->clear();
    refreshVersions();
}

void GuideSenderCard::setVersion(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setToolTip(text);
}

void GuideSenderCard::showVersions(const ChipUpgradeSteps::Versions &versions)
{
    setVersion(m_mcuVersion, tr("%1").arg(versions.mcuApp));
    setVersion(m_mcuBootVersion, tr("%1").arg(versions.mcuBoot));
    setVersion(m_androidVersion, tr("%1").arg(versions.android));
    setVersion(m_fpgaVersion, tr("%1").arg(versions.fpga));
}

quint16 GuideSenderCard::onParseReadMCUAppVersion(const QByteArray &data)
{
    const QString version =
        isBusCard() ? card().GetMCUAppVersion() : VDLPackageInteCtrl_ReadMCUAppVersion(data).getVersion();
    setVersion(m_mcuVersion, tr("%1").arg(version));
    return 1;
}

quint16 GuideSenderCard::onParseReadMCUBootVersion(const QByteArray &data)
{
    const QString version = isBusCard() ? card().GetMCUBootVersion()
                                        : VDLPackageInteCtrl_ReadMCUBootVersion(data).getVersion();
    setVersion(m_mcuBootVersion, tr("(%1)").arg(version));
    return 1;
}

quint16 GuideSenderCard::onParseReadAndroidVersion(const QByteArray &data)
{
    QString version;
    if (isBusCard()) {
        version = card().GetAndroidVersion();
    } else {
        // The text is what the reply's length says it holds; a reply shorter than that shows nothing.
        const VDLPackageInteCtrl_ReadAndroidVersionNum reply(data);
        if (!reply.isValid())
            return 1;
        version = reply.getVersion();
    }
    setVersion(m_androidVersion, tr("%1").arg(version));
    return 1;
}

quint16 GuideSenderCard::onParseReadSCFPGARegister(const QByteArray &data)
{
    // Only the version's register counts, on a bus card too; the text comes from the cache for every card.
    if (!ChipUpgradeSteps::isFpgaVersionAddress(VDLPackageInteCtrl_ReadSCFPGARegister(data).getAddress()))
        return 0;
    setVersion(m_fpgaVersion, tr("%1").arg(card().GetSCFPGAVersion()));
    return 1;
}

quint16 GuideSenderCard::onParseReadHDMIVersion(const QByteArray &data)
{
    // The HDMI label is set by refreshVersions from the library's cache; a reply changes nothing.
    Q_UNUSED(data)
    return 0;
}

// Upgrades ----------------------------------------------------------------------------------------

QPushButton *GuideSenderCard::buttonOf(int type) const
{
    const QString name = m_buttonTypes.key(type);
    return name.isEmpty() ? nullptr : findChild<QPushButton *>(name);
}

HasErrorProgressBar *GuideSenderCard::barOf(int type) const
{
    const QString name = m_barTypes.key(type);
    return name.isEmpty() ? nullptr : findChild<HasErrorProgressBar *>(name);
}

void GuideSenderCard::on_btnUpgradeMCU_clicked()
{
    upgradeButtonClicked(m_mcuButton);
}

void GuideSenderCard::on_btnUpgradeFPGA_clicked()
{
    upgradeButtonClicked(m_fpgaButton);
}

void GuideSenderCard::on_btnUpgradeHDMI_clicked()
{
    upgradeButtonClicked(m_hdmiButton);
}

void GuideSenderCard::upgradeButtonClicked(QPushButton *button)
{
    if (button->text() == tr("Upgrade")) {
        m_currentUpgradeType = m_buttonTypes.value(button->objectName());
        startUpgrade(m_currentUpgradeType);
        return;
    }
    DeviceLibrary::CancelUpgrade();
    button->setText(tr("Canceling..."));
    button->setEnabled(false);
}

void GuideSenderCard::startUpgrade(int type)
{
    if (DAPI::GetUsingItemList().isEmpty())
        return;
    // The upgrade goes to the card the page shows now: the file dialog lets other cards come into
    // use and the page turn to them.
    const CardHandle card = UpgradeCard::startedFor(m_shownCard);
    if (ShownCard::refusedWithNoneShown(card))
        return;
    const QString path = FilePrompt::askUpgradeFile(this);
    if (path.isEmpty())
        return;
    const QString refusal = UpgradeCard::refusal(card, m_shownCard);
    if (!refusal.isEmpty()) {
        showOnGuideBar(refusal);
        return;
    }
    // A file that is no package of the chip's type is refused before anything is sent; one nothing
    // can be told of goes out only on the user's word, given for the card and the file as they are.
    const auto refusedPackage = [&] {
        const UpgradePackage::Check package = UpgradePackage::check(path, quint16(type), MCUpgrade::typeText(type));
        if (!package.refusal.isEmpty())
            showOnGuideBar(package.refusal + QLatin1Char(' ') + tr("Nothing was sent."));
        return !package.refusal.isEmpty();
    };
    if (refusedPackage())
        return;
    if (const UpgradePackage::Check package = UpgradePackage::check(path, quint16(type), MCUpgrade::typeText(type));
        package.askFirst) {
        if (!UpgradePackage::userAgrees(package, this)) {
            showOnGuideBar(package.unchecked + QLatin1Char(' ') + tr("Nothing was sent."));
            return;
        }
        if (const QString changed = UpgradeCard::refusal(card, m_shownCard); !changed.isEmpty()) {
            showOnGuideBar(changed);
            return;
        }
        if (refusedPackage())
            return;
    }
    DAPI::StopCurrentUsingItemDetectServer(false, kSenderDetectTimeoutMs);
    if (card.UpgradeFile(quint16(type), path, false, kDeviceTimeoutMs) != DAPI::ER_Success) {
        // Nothing runs that would end the pause.
        DAPI::StartCurrentUsingItemDetectServer(false, kSenderDetectTimeoutMs);
        showOnGuideBar(Core::ICore::resultText(0), kGuideMessageMs);
        return;
    }
    takeUpgradeCard(card);
    emit sig_UpgradeChipState(true);
    m_watcher.blockSignals(false);
    m_watcher.setFuture(DeviceLibrary::UpgradeFuture());
    for (QPushButton *button : {m_mcuButton, m_fpgaButton, m_hdmiButton})
        button->setEnabled(button == buttonOf(type));
    buttonOf(type)->setText(tr("Cancel"));
    if (HasErrorProgressBar *bar = barOf(type))
        bar->show();
    setSenderCardItemsEnabled(false);
}

void GuideSenderCard::takeUpgradeCard(const CardHandle &card)
{
    m_upgrade = DeviceLibrary::UpgradeFuture();
    m_upgradeCard = card.id();
    const VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(card.id());
    m_upgradeCardClass = item ? item->senderCardClass() : m_cardClass;
    m_upgradeCardIdentity = item ? item->netInfo() : m_cardIdentity;
}

void GuideSenderCard::updateUpgardeProgressBar()
{
    ChipUpgradeSteps::showProgress(barOf(m_currentUpgradeType), m_watcher);
}

int GuideSenderCard::restartPromptKind(int cardClass, int upgradeType)
{
    if (upgradeType == kSenderFpga)
        return cardClass == 4 ? 3 : 0;
    if (upgradeType == kHdmi)
        return cardClass == 4 ? 3 : 1;
    return -1;
}

void GuideSenderCard::onUpgradeFinished()
{
    const CardHandle upgraded = CardHandle::of(m_upgradeCard);
    m_upgradeCard = QUuid();
    // The end shows whatever progress events were still under way when the upgrade finished.
    updateUpgardeProgressBar();
    if (QPushButton *button = buttonOf(m_currentUpgradeType))
        button->setText(tr("Upgrade"));
    for (QPushButton *button : {m_mcuButton, m_fpgaButton, m_hdmiButton})
        button->setEnabled(true);
    setSenderCardItemsEnabled(true);
    emit sig_UpgradeChipState(false);

    const bool succeeded = ChipUpgradeSteps::succeeded(m_watcher.future());
    m_restartPending = succeeded;
    if (succeeded)
        m_restartingCard = m_upgradeCardIdentity;
    if (HasErrorProgressBar *bar = barOf(m_currentUpgradeType))
        bar->setVisible(!succeeded);
    if (succeeded) {
        const int kind = restartPromptKind(m_upgradeCardClass, m_currentUpgradeType);
        if (kind >= 0)
            emit sig_RestartFromSubPage(m_upgradeCardIdentity, kind);
    }
    DAPI::StartCurrentUsingItemDetectServer(false, kSenderDetectTimeoutMs);
    // The card now holds what was sent: the versions shown are its own again.
    const QUuid inUse = ShownCard::cardInUse();
    if (succeeded && inUse == m_shownCard.id())
        readVersionsAfresh();
    // The page turns to a card that came into use while the upgrade ran. Turning hides the bars:
    // an upgrade that did not succeed is told on the guide's bar, naming its card.
    if (!inUse.isNull() && inUse != m_shownCard.id()) {
        const QString end = barOf(m_currentUpgradeType) ? barOf(m_currentUpgradeType)->format() : QString();
        slot_ConnectItem(inUse);
        if (!succeeded) {
            const QString name = upgraded.isNull() ? m_upgradeCardIdentity.strIP : upgraded.name();
            showOnGuideBar(tr("The upgrade of %1 ended: %2").arg(name, end));
        }
    }
}

// Restart -----------------------------------------------------------------------------------------

bool GuideSenderCard::isFollowedCard(const VDL::SCItem::tagDetectItemInfo &info) const
{
    return m_restartPending
           && info.hostName == QStringLiteral("%1:%2").arg(m_restartingCard.strIP).arg(m_restartingCard.port);
}

void GuideSenderCard::slot_SenderCardOffline(VDL::SCItem::tagDetectItemInfo info)
{
    // The guide holds the library's signals while it shows: the borrowed list's row of a card
    // dropped as silent is marked here, as the main window marks it otherwise.
    if (MCCusSCListItemWidget *row = MCCusSCListItemWidget::rowOf(cardList(), info.internalUuid))
        row->markUnanswered();
    if (isFollowedCard(info))
        emit sig_curSCItemOffline();
}

void GuideSenderCard::slot_SenderCardOnline(VDL::SCItem::tagDetectItemInfo info)
{
    if (!isFollowedCard(info))
        return;
    emit sig_curSCItemOnline();
    const ChipUpgradeSteps::Versions versions = ChipUpgradeSteps::requestVersions();
    if (isBusCard())
        showVersions(versions);
}

void GuideSenderCard::slot_ManualRestartComplete()
{
    const ChipUpgradeSteps::Versions versions = ChipUpgradeSteps::requestVersions();
    if (isBusCard())
        showVersions(versions);
    setSenderCardItemsEnabled(true);
    m_restartPending = false;
}

void GuideSenderCard::slot_RestartLater()
{
    setSenderCardItemsEnabled(false);
    m_restartPending = false;
}

// Settings ----------------------------------------------------------------------------------------

void GuideSenderCard::on_btnSwitch3_0Sys_clicked()
{
    const CardHandle shown = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(shown)) {
        m_protocolSwitch->setSwitchStatus(!m_protocolSwitch->isChecked());
        return;
    }
    const auto write = [shown](quint8 on, bool sync, int timeoutMs) {
        return shown.WriteSCProtocolType(on, sync, timeoutMs);
    };
    SenderCardSettings::writeSwitch(m_protocolSwitch, write, kDeviceTimeoutMs);
}

void GuideSenderCard::slot_comboBoxNT68400Resolutions_IndexChanged(int d)
{
    const CardHandle shown = card();
    const auto write = [shown](quint8 value, bool sync, int timeoutMs) {
        return shown.WriteSCNT68400Resolution(value, sync, timeoutMs);
    };
    const DAPI::EResult result = SenderCardSettings::writeResolution(m_resolutions, d, write, kDeviceTimeoutMs);
    Core::ICore::showResultMessage(result, kResultMs);
    if (result == DAPI::ER_Success) {
        m_resolutionTaken = d;
        return;
    }
    // A refused choice: the box shows again what the card took.
    const QSignalBlocker blocker(m_resolutions);
    m_resolutions->setCurrentIndex(m_resolutionTaken);
}
