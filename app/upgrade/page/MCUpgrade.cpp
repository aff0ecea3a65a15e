#include "MCUpgrade.h"

#include "ChipUpgradeSteps.h"
#include "ProgressWindow.h"
#include "UpgradeManager.h"
#include "UpgradeManagerDlg.h"
#include "UpgradePackage.h"

#include "ProjectClient/AppSettings.h"
#include "device/DetectionPause.h"
#include "device/DeviceLibrary.h"
#include "shell/ICore.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "ProjectClient/ShellResources.h"

#include "ConnectionControl/ConnectionFrame.h"
#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/SelectPortAndReceiverForm.h"

#include <DAPI.h>
#include <UpgradeProgressEntity.h>
#include <VDLAbstractSCItem.h>
#include <VDLPackageInteCtrl.h>
#include <VDLSCItemManager.h>

#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

using VDL::SCItem::VDLAbstractSCItem;
using VDL::SCItem::VDLSCItemManager;

constexpr int kDetectTimeoutMs = 30000;
constexpr int kUpgradeTimeoutMs = 2000;
constexpr int kResultMessageMs = 2500;
constexpr int kRefreshPauseMs = 500;
constexpr int kRefreshShownMs = 1500;
constexpr int kRestartConfirmMs = 3000;

constexpr quint16 kSenderMcu = 0xF011;
constexpr quint16 kSenderFpga = 0xF012;
constexpr quint16 kReceiverMcu = 0xF021;
constexpr quint16 kReceiverFpga = 0xF022;
constexpr quint16 kHdmi = 0xF001;
constexpr quint16 kCorrectData = 0xF02B;
constexpr quint16 kDistributeCard = 0xF030;
constexpr quint8 kAllPorts = 255;
constexpr quint16 kAllCards = 0xFFFF;

struct TypeLine
{
    const char *text;
    quint16 type;
};

constexpr TypeLine kFixedTypes[] = {
    {QT_TRANSLATE_NOOP("MCUpgrade", "SenderCard-MCU"), kSenderMcu},
    {QT_TRANSLATE_NOOP("MCUpgrade", "SenderCard-FPGA"), kSenderFpga},
    {QT_TRANSLATE_NOOP("MCUpgrade", "ReceiveCard-MCU"), kReceiverMcu},
    {QT_TRANSLATE_NOOP("MCUpgrade", "ReceiveCard-FPGA"), kReceiverFpga},
    {QT_TRANSLATE_NOOP("MCUpgrade", "HDMI Decoding Chip"), kHdmi},
    {QT_TRANSLATE_NOOP("MCUpgrade", "DC correct File"), kCorrectData},
};

bool isBusClass(int cardClass)
{
    return cardClass == 9 || cardClass == 16;
}

bool isPageType(quint16 type)
{
    if (type == kDistributeCard)
        return true;
    for (const TypeLine &line : kFixedTypes) {
        if (line.type == type)
            return true;
    }
    return false;
}

bool needsPortChooser(int type)
{
    return type == kCorrectData || type == kReceiverMcu || type == kReceiverFpga || type == kDistributeCard;
}

// The class of that card; 0 for a card the library does not know.
int classOf(const QUuid &card)
{
    VDLSCItemManager *manager = VDLSCItemManager::getInstance();
    const VDLAbstractSCItem *item = manager && !card.isNull() ? manager->getItemByInternalUuid(card) : nullptr;
    return item ? item->senderCardClass() : 0;
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *namedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

struct MCUpgrade::Form
{
    QFrame *frame_mid = nullptr;
    QFrame *frame_right = nullptr;
    QFrame *frame = nullptr;
    QPushButton *btnRefresh = nullptr;
    QLabel *labelMCUVer = nullptr;
    QLabel *labelMCUBootVer = nullptr;
    QLabel *labelAndroidVer = nullptr;
    QLabel *labelSCFPGAVer = nullptr;
    QLabel *labelHDMIVer = nullptr;
    QLabel *labelstate = nullptr;
    QComboBox *comboBoxUpgradeType = nullptr;
    QLabel *labelFilePathInfo = nullptr;
    QPushButton *btnClearFilePath = nullptr;
    QPushButton *btnSelectFile = nullptr;
    QPushButton *btnUpgrade = nullptr;
    QToolButton *toolBtnWarning = nullptr;
    HasErrorProgressBar *progressBarUpgrade = nullptr;
    QFrame *frame_3rd = nullptr;
    QFrame *frame_UpgradeInfo3rd = nullptr;
    QLabel *label_TypeValue = nullptr;
    QLabel *label_StatusValue = nullptr;
    QLabel *label_ProgramNameValue = nullptr;
    QLabel *label_ErrorMessageValue = nullptr;
    HasErrorProgressBar *progressBar3rd = nullptr;
    QPushButton *btnOTA = nullptr;
};

MCUpgrade::MCUpgrade(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new Form)
{
    setObjectName(QStringLiteral("PageMCUpgrade"));
    buildUi();
    setStyleSheet(QStringLiteral("QFrame#frame_mid{background:transparent;border:2px solid black;}"));

    for (const TypeLine &line : kFixedTypes)
        ui->comboBoxUpgradeType->addItem(QIcon(), tr(line.text), line.type);
    ui->comboBoxUpgradeType->setItemDelegate(new QStyledItemDelegate(ui->comboBoxUpgradeType));

    arrangeLayout();

    connect(ui->comboBoxUpgradeType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCUpgrade::slot_upgradeTypeChanged);
    ui->comboBoxUpgradeType->setCurrentIndex(-1);
    m_upgradeType = ui->comboBoxUpgradeType->currentData().toInt();

    connect(&m_watcher, &QFutureWatcher<quint16>::finished, this, &MCUpgrade::onUpgradeFinished);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressValueChanged, this, &MCUpgrade::updateUpgardeProgressBar);
    connect(&m_watcher, &QFutureWatcher<quint16>::progressTextChanged, this, &MCUpgrade::updateUpgardeProgressBar);
    m_watcher.blockSignals(true);

    ui->toolBtnWarning->hide();

    m_upgradeDialog = new UpgradeManagerDlg(QString());
    UpgradeManager::instance()->setServiceHost(appSettings().updateServerHost);
    // The dialog's row files and its request to register go to the card the page shows.
    // A card gone before the page heard of it gets nothing, and the dialog says so.
    m_upgradeDialog->setRowUpgradeAction([this](quint16 type, const QString &path) {
        if (dialogCardConnected())
            m_shownCard.card().UpgradeFile(type, path, false, kUpgradeTimeoutMs);
    });
    m_upgradeDialog->setRegistryOffer(&DeviceLibrary::offerUpgradeRegistry);
    m_upgradeDialog->setCheckPermit([this] {
        if (!dialogCardConnected())
            return false;
        // The request to register goes out on the bus: a classic card never hears it.
        const CardHandle card = m_shownCard.card();
        if (card.isBus())
            return true;
        QMessageBox::warning(
            m_upgradeDialog, tr("Tip"),
            tr("The card %1 is not on the network: it cannot be asked to register its programs.").arg(card.name()));
        return false;
    });
    m_upgradeDialog->setRegistrationRequest(
        [this](long long timeoutMs) { m_shownCard.card().OnTest(true, timeoutMs); });

    m_observedBars.append(ui->progressBar3rd);
    for (const char *name : {"SendCardUpgradeProgressBar", "HDMIUpgradeProgressBar", "ReceiveCardUpgradeProgressBar",
                             "DistributeCardUpgradeProgressBar", "ReceiveCardMCUDescUpgradeProgressBar",
                             "AndroidSystemDescUpgradeProgressBar"})
        m_observedBars.append(m_upgradeDialog->findChild<QProgressBar *>(QLatin1String(name)));
    m_progressWindow = std::make_shared<ProgressWindow>(m_observedBars);
    DeviceLibrary::registerModuleObserver(0, static_cast<IService *>(m_progressWindow.get()));

    ui->frame_UpgradeInfo3rd->hide();
    ui->btnOTA->hide();
    QMetaObject::connectSlotsByName(this);
}

bool MCUpgrade::dialogCardConnected()
{
    const CardHandle card = m_shownCard.card();
    if (card.connected())
        return true;
    QMessageBox::warning(m_upgradeDialog, tr("Tip"), card.goneText());
    return false;
}

MCUpgrade::~MCUpgrade()
{
    // No publication may reach the bars once they start to go.
    DeviceLibrary::removeModuleObserver(0, static_cast<IService *>(m_progressWindow.get()));
    m_progressWindow.reset();
    delete m_upgradeDialog;
    delete ui;
}

void MCUpgrade::buildUi()
{
    setWindowTitle(tr("Form"));
    auto *columns = new QHBoxLayout(this);

    ui->frame_mid = new QFrame(this);
    ui->frame_mid->setObjectName(QStringLiteral("frame_mid"));
    new QVBoxLayout(ui->frame_mid);

    // The version frame; arrangeLayout() moves it into the info group box.
    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setMinimumHeight(127);
    auto *versions = new QGridLayout(ui->frame);
    versions->addWidget(namedLabel("label", tr("System Version"), ui->frame), 0, 0);
    ui->btnRefresh = namedButton("btnRefresh", QString(), ui->frame);
    ui->btnRefresh->setIcon(ShellResources::icon(ShellResources::kRefreshIcon));
    ui->btnRefresh->setFixedWidth(75);
    ui->btnRefresh->setToolTip(tr("Refresh"));
    versions->addWidget(ui->btnRefresh, 0, 2);
    versions->addWidget(namedLabel("labelMCU", tr("MCU:"), ui->frame), 1, 0);
    auto *mcu = new QHBoxLayout;
    ui->labelMCUVer = namedLabel("labelMCUVer", QString(), ui->frame);
    ui->labelMCUBootVer = namedLabel("labelMCUBootVer", QString(), ui->frame);
    mcu->addWidget(ui->labelMCUVer);
    mcu->addWidget(ui->labelMCUBootVer);
    mcu->addStretch();
    versions->addLayout(mcu, 1, 1, 1, 2);
    versions->addWidget(namedLabel("labelAndroid", tr("Android:"), ui->frame), 2, 0);
    ui->labelAndroidVer = namedLabel("labelAndroidVer", QString(), ui->frame);
    versions->addWidget(ui->labelAndroidVer, 2, 1, 1, 2);
    versions->addWidget(namedLabel("labelSCFPGA", tr("SenderCard FPGA:"), ui->frame), 3, 0);
    ui->labelSCFPGAVer = namedLabel("labelSCFPGAVer", QString(), ui->frame);
    versions->addWidget(ui->labelSCFPGAVer, 3, 1, 1, 2);
    versions->addWidget(namedLabel("labelHDMI", tr("HDMI:"), ui->frame), 4, 0);
    ui->labelHDMIVer = namedLabel("labelHDMIVer", QString(), ui->frame);
    versions->addWidget(ui->labelHDMIVer, 4, 1, 1, 2);

    ui->frame_right = new QFrame(this);
    ui->frame_right->setObjectName(QStringLiteral("frame_right"));
    ui->frame_right->setMaximumWidth(650);
    auto *right = new QVBoxLayout(ui->frame_right);

    auto *groupBox = new QGroupBox(tr("Upgrade"), ui->frame_right);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *upgrade = new QGridLayout(groupBox);
    upgrade->addWidget(namedLabel("labelUpgradeType", tr("Type:"), groupBox), 0, 0);
    ui->comboBoxUpgradeType = new QComboBox(groupBox);
    ui->comboBoxUpgradeType->setObjectName(QStringLiteral("comboBoxUpgradeType"));
    upgrade->addWidget(ui->comboBoxUpgradeType, 0, 1, 1, 3);
    // The buttons come before the path: a path that takes more lines moves nothing the user clicks.
    auto *filePathLabel = namedLabel("labelFilePath", tr("FilePath:"), groupBox);
    ui->labelFilePathInfo = namedLabel("labelFilePathInfo", QString(), groupBox);
    ui->labelFilePathInfo->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    ui->btnClearFilePath = namedButton("btnClearFilePath", tr("Clear"), groupBox);
    ui->btnSelectFile = namedButton("btnSelectFile", tr("File"), groupBox);
    ui->btnUpgrade = namedButton("btnUpgrade", tr("Upgrade"), groupBox);
    ui->toolBtnWarning = new QToolButton(groupBox);
    ui->toolBtnWarning->setObjectName(QStringLiteral("toolBtnWarning"));
    ui->toolBtnWarning->setFixedSize(24, 24);
    ui->toolBtnWarning->setIcon(ShellResources::icon(ShellResources::kWarningIcon));
    buttons->addStretch();
    buttons->addWidget(ui->toolBtnWarning);
    buttons->addWidget(ui->btnClearFilePath);
    buttons->addWidget(ui->btnSelectFile);
    buttons->addWidget(ui->btnUpgrade);
    upgrade->addLayout(buttons, 1, 0, 1, 4);
    upgrade->addWidget(filePathLabel, 2, 0);
    upgrade->addWidget(ui->labelFilePathInfo, 2, 1, 1, 3);
    ui->progressBarUpgrade = new HasErrorProgressBar(groupBox);
    ui->progressBarUpgrade->setObjectName(QStringLiteral("progressBarUpgrade"));
    ui->progressBarUpgrade->setRange(0, 100);
    ui->progressBarUpgrade->setValue(0);
    ui->progressBarUpgrade->setFormat(QStringLiteral("%p%"));
    ui->progressBarUpgrade->setMaximumHeight(34);
    upgrade->addWidget(ui->progressBarUpgrade, 3, 0, 1, 4);

    ui->frame_3rd = new QFrame(groupBox);
    ui->frame_3rd->setObjectName(QStringLiteral("frame_3rd"));
    auto *bus = new QVBoxLayout(ui->frame_3rd);
    bus->setContentsMargins(0, 0, 0, 0);
    ui->frame_UpgradeInfo3rd = new QFrame(ui->frame_3rd);
    ui->frame_UpgradeInfo3rd->setObjectName(QStringLiteral("frame_UpgradeInfo3rd"));
    auto *details = new QGridLayout(ui->frame_UpgradeInfo3rd);
    const struct
    {
        const char *label;
        const char *value;
        const char *text;
        QLabel *Form::*member;
    } detailRows[] = {
        {"label_Type", "label_TypeValue", QT_TR_NOOP("Type:"), &Form::label_TypeValue},
        {"label_Status", "label_StatusValue", QT_TR_NOOP("Status:"), &Form::label_StatusValue},
        {"label_ProgramName", "label_ProgramNameValue", QT_TR_NOOP("Program Name:"), &Form::label_ProgramNameValue},
        {"label_ErrorMessage", "label_ErrorMessageValue", QT_TR_NOOP("Error Message:"), &Form::label_ErrorMessageValue},
    };
    int row = 0;
    for (const auto &line : detailRows) {
        details->addWidget(namedLabel(line.label, tr(line.text), ui->frame_UpgradeInfo3rd), row, 0);
        ui->*line.member = namedLabel(line.value, QString(), ui->frame_UpgradeInfo3rd);
        details->addWidget(ui->*line.member, row++, 1);
    }
    bus->addWidget(ui->frame_UpgradeInfo3rd);
    ui->progressBar3rd = new HasErrorProgressBar(ui->frame_3rd);
    ui->progressBar3rd->setObjectName(QStringLiteral("progressBar3rd"));
    ui->progressBar3rd->setValue(0);
    bus->addWidget(ui->progressBar3rd);
    upgrade->addWidget(ui->frame_3rd, 4, 0, 1, 4);
    ui->btnOTA = namedButton("btnOTA", tr("OTA"), groupBox);
    upgrade->addWidget(ui->btnOTA, 5, 3);
    right->addWidget(groupBox);
    // The page's state line, under the buttons it speaks of: a long text takes more lines, never
    // more width, and nothing above it moves.
    ui->labelstate = namedLabel("labelstate", QString(), ui->frame_right);
    ui->labelstate->setWordWrap(true);
    right->addWidget(ui->labelstate);
    right->addStretch();

    columns->addWidget(ui->frame_mid, 12);
    columns->addWidget(ui->frame_right, 5);
}

void MCUpgrade::arrangeLayout()
{
    m_infoGroupBox = new QGroupBox(QString(), this);
    m_infoGroupBox->setStyleSheet(QStringLiteral("QGroupBox{padding-top:15px; margin-top:-15px}"));
    auto *info = new QVBoxLayout(m_infoGroupBox);
    info->addWidget(ui->frame);
    ui->frame_mid->layout()->addWidget(m_infoGroupBox);

    // The receiving-card page's information group lives here from now on; that page keeps filling it.
    if (QWidget *receiveCard = PageNavigator::instance()->page("PageMCReceiveCard")) {
        if (auto *group = receiveCard->findChild<QGroupBox *>(QStringLiteral("groupBox_2")))
            ui->frame_mid->layout()->addWidget(group);
    }
    if (auto *upgradeAll = findChild<QPushButton *>(QStringLiteral("btnRCUpgradeAll")))
        upgradeAll->setMaximumWidth(0);
}

QString MCUpgrade::upgradeTypeName(int type)
{
    static const char *const names[] = {"HDMI", "FIRMWARE", "FPGA_SEND_CARD", "FPGA_RECEIVE_CARD",
                                        "FPGA_DISTRIBUTE_CARD", "APP", "LIDAR_TOUCH", "MCU_RECEIVE_CARD"};
    return type >= 0 && type < int(std::size(names)) ? QLatin1String(names[type]) : QString();
}

QString MCUpgrade::upgradeStatusName(int status)
{
    static const char *const names[] = {"SUCCESS", "FAIL", "UPGRADING", "COPYING", "ERASING"};
    return status >= 0 && status < int(std::size(names)) ? QLatin1String(names[status]) : QString();
}

QString MCUpgrade::typeText(int type)
{
    if (type == kDistributeCard)
        return tr("DistributeCard");
    for (const TypeLine &line : kFixedTypes) {
        if (line.type == type)
            return tr(line.text);
    }
    return QString();
}

int MCUpgrade::restartPromptKind(int cardClass, int upgradeType)
{
    if (upgradeType != kHdmi && upgradeType != kSenderMcu && upgradeType != kSenderFpga)
        return -1;
    if (cardClass == 4)
        return 1;
    if ((cardClass == 5 || cardClass == 11) && upgradeType == kSenderMcu)
        return -1;
    return upgradeType == kSenderFpga ? 0 : 1;
}

int MCUpgrade::chooserDisplayType(const QUuid &card)
{
    // The upgrade goes to that card, whatever other cards are in use beside it.
    const int cardClass = classOf(card);
    if (cardClass == 7)
        return DisplaySubPortRow;
    return isBusClass(cardClass) ? DisplayPortRowOnly : DisplayAllRows;
}

void MCUpgrade::setUIEnabled(bool enabled)
{
    qDebug() << "MCUpgrade::setUIEnabled:" << enabled;
    ui->comboBoxUpgradeType->setEnabled(enabled);
    ui->btnClearFilePath->setEnabled(enabled);
    ui->btnSelectFile->setEnabled(enabled);
    ui->btnRefresh->setEnabled(enabled);
    emit sig_setUIEnabled(enabled);
}

void MCUpgrade::watchUpgrade(bool watch)
{
    if (watch) {
        // The bus card's bar shows the percent its device publishes while the upgrade runs; the
        // words of an earlier end would stand beside it.
        ui->progressBar3rd->setFormat(QStringLiteral("%p%"));
        if (ui->progressBar3rd->hasError())
            ui->progressBar3rd->setHasError(false);
        m_watcher.blockSignals(false);
        m_watcher.setFuture(DeviceLibrary::UpgradeFuture());
        ui->btnUpgrade->setText(tr("Cancel"));
        return;
    }
    m_watcher.blockSignals(true);
    m_watcher.setFuture(QFuture<quint16>());
}

bool MCUpgrade::watchesRunningUpgrade() const
{
    // The watcher hears of the end later than the future has it: until then the upgrade counts.
    return !m_watcher.signalsBlocked();
}

void MCUpgrade::updateUpgrade()
{
    qDebug() << "MCUpgrade::updateUpgrade()";
    DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    readVersions();

    // Only an upgrade this page started is watched again: one of the guide or the receiving-card
    // page must neither show "Cancel" here nor end in this page's restart prompt.
    const bool ownUpgradeRuns = DeviceLibrary::IsUpgrading() && DeviceLibrary::IsUpgradeFile()
                                && isPageType(DeviceLibrary::UpgradingFileType())
                                && DeviceLibrary::UpgradeFuture() == m_startedUpgrade;
    if (ownUpgradeRuns) {
        // The pause taken above is the one the upgrade holds until it ends; one is enough.
        if (m_holdsDetectionPause)
            DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        m_holdsDetectionPause = true;
        watchUpgrade(true);
    } else {
        watchUpgrade(false);
        setUIEnabled(true);
        ui->btnUpgrade->setText(tr("Upgrade"));
        DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        resumeDetection();
    }
}

void MCUpgrade::readVersions()
{
    // A classic card's MCU versions come with its replies: one it does not answer now (busy
    // restarting after an upgrade, say) shows nothing, never what it held before.
    ui->labelMCUVer->clear();
    ui->labelMCUBootVer->clear();
    const ChipUpgradeSteps::Versions versions = ChipUpgradeSteps::requestVersions(m_shownCard.card());
    ui->labelHDMIVer->setText(versions.hdmi);
    const QString android = tr("%1").arg(versions.android);
    ui->labelAndroidVer->setText(android);
    ui->labelAndroidVer->setToolTip(android);
    const QString fpga = tr("%1").arg(versions.fpga);
    ui->labelSCFPGAVer->setText(fpga);
    ui->labelSCFPGAVer->setToolTip(fpga);
}

void MCUpgrade::resetVersionInfo()
{
    ui->labelMCUVer->clear();
    ui->labelMCUBootVer->clear();
    ui->labelAndroidVer->clear();
    ui->labelSCFPGAVer->clear();
    ui->labelFilePathInfo->clear();
    ui->progressBarUpgrade->setValue(0);
    ui->progressBarUpgrade->setFormat(tr("0%"));
    ui->labelstate->clear();
    if (ui->progressBarUpgrade->hasError())
        ui->progressBarUpgrade->setHasError(false);
    updateReceiveCardColumns();
    updateUpgradeTypes();
}

void MCUpgrade::updateReceiveCardColumns()
{
    auto *table = findChild<QTableWidget *>(QStringLiteral("tableWidgetSRCInfo"));
    if (!table)
        return;
    // The receiving-card rows shown here are those of the card shown, never another's beside it.
    PageLinks::call(PageNavigator::instance()->page(QByteArrayLiteral("PageMCReceiveCard")), "informationFor",
                    m_shownCard.id());
    const bool bus = isBusClass(classOf(m_shownCard.idOrCardInUse()));
    for (int column : {5, 6, 7})
        table->setColumnHidden(column, bus);
}

void MCUpgrade::updateUpgradeTypes()
{
    QComboBox *types = ui->comboBoxUpgradeType;
    if (isBusClass(classOf(m_shownCard.idOrCardInUse()))) {
        if (types->findText(tr("DistributeCard"), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            types->addItem(QIcon(), tr("DistributeCard"), kDistributeCard);
        ui->progressBar3rd->show();
        ui->progressBarUpgrade->hide();
    } else {
        const int index = types->findData(kDistributeCard);
        if (index >= 0) {
            // Its file must not go out as the type the box would fall back to.
            if (index == types->currentIndex())
                types->setCurrentIndex(-1);
            types->removeItem(index);
        }
        ui->progressBar3rd->hide();
        ui->progressBarUpgrade->show();
    }
}

void MCUpgrade::slot_ConnectItem(QUuid internalUuid)
{
    qDebug() << "MCUpgrade::slot_ConnectItem:()-----connect SendercardItem-----";
    if (VDLSCItemManager *manager = VDLSCItemManager::getInstance()) {
        if (VDLAbstractSCItem *item = manager->getItemByInternalUuid(internalUuid))
            m_cardClass = item->senderCardClass();
        else if (VDLAbstractSCItem *current = manager->getCurrentUsingItem())
            m_cardClass = current->senderCardClass();
    }
    m_shownCard.takeCardInUse();
    resetVersionInfo();
    updateUpgrade();
}

void MCUpgrade::slot_DisConnectItem(QUuid internalUuid)
{
    qDebug() << "MCUpgrade::slot_DisConnectItem:()-----Disconnect SendercardItem-----";
    // Another card went: the page goes on with its own, a running upgrade included.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    // A wait for the card's restart ends with the card.
    ui->toolBtnWarning->hide();
    setUIEnabled(true);
    ui->labelHDMIVer->clear();
    resetVersionInfo();
    ui->labelFilePathInfo->clear();
    ui->comboBoxUpgradeType->setCurrentIndex(-1);
    m_cardClass = 0;
    // Another card stays in use: the page shows that one.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        slot_ConnectItem(next);
}

void MCUpgrade::slot_EnterNavigatPage()
{
    qDebug() << "MCUpgrade::slot_EnterNavigatPage:()-----EnterNavigatPage-----";
    // The card may have been connected on another page: the page shows the card in use. Turning
    // to another card lets go of what was chosen for the one shown before, as a connection while
    // the page is shown does: a file chosen for one card goes to no other.
    const QUuid shownBefore = m_shownCard.id();
    m_shownCard.takeCardInUse();
    if (m_shownCard.id() != shownBefore) {
        m_cardClass = classOf(m_shownCard.id());
        resetVersionInfo();
    }
    ConnectionFrame::instance()->setCurrentMode(ConnectionDiagramScene::NoneMode);
    updateUpgrade();
    updateReceiveCardColumns();
    updateUpgradeTypes();
}

void MCUpgrade::slot_upgradeTypeChanged(int)
{
    const int type = ui->comboBoxUpgradeType->currentData().toInt();
    // A file is chosen for one type of upgrade and never goes out as another.
    if (type != m_upgradeType)
        ui->labelFilePathInfo->clear();
    m_upgradeType = type;
}

void MCUpgrade::on_btnRefresh_clicked()
{
    ui->labelstate->show();
    ui->labelstate->setText(tr("updateing"));
    // The read comes after a pause, without waiting in the handler: the page may be gone by then
    // (its timers go with it), have turned to another card, or have said something else on the
    // line, which the refresh then leaves standing. A later click takes over from this one.
    const int refresh = ++m_refreshes;
    const QUuid card = m_shownCard.id();
    QTimer::singleShot(kRefreshPauseMs, this, [this, refresh, card] {
        if (refresh != m_refreshes)
            return;
        const QString updating = tr("updateing");
        // The page became busy meanwhile (an upgrade started, or it waits for the card's restart):
        // it reads nothing then, as its Refresh cannot be pressed.
        if (!ui->btnRefresh->isEnabledTo(this)) {
            if (ui->labelstate->text() == updating)
                ui->labelstate->clear();
            return;
        }
        if (m_shownCard.id() != card) {
            // The page shows the card in use now, read when the page turned to it.
            const CardHandle refreshed = CardHandle::of(card);
            if (!refreshed.isNull() && !refreshed.connected())
                showStatus(refreshed.goneText());
            return;
        }
        updateUpgrade();
        if (ui->labelstate->text() != updating)
            return;
        const QString success = tr("updateing success");
        ui->labelstate->setText(success);
        QTimer::singleShot(kRefreshShownMs, this, [this, refresh, success] {
            if (refresh == m_refreshes && ui->labelstate->text() == success)
                ui->labelstate->clear();
        });
    });
}

void MCUpgrade::on_btnSelectFile_clicked()
{
    if (ui->comboBoxUpgradeType->currentText().isEmpty()) {
        QMessageBox::warning(this, tr("Tip"), tr("Please select the upgrade type."));
        return;
    }
    const int type = m_upgradeType;
    const CardHandle shown = m_shownCard.card();
    const QString filter = type == kCorrectData ? tr("DC correct File(*.vkc *.bin)") : tr("Upgrade File(*.vkt *.bin)");
    AppSettings &settings = appSettings();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select File"), settings.lastOpenPath, filter);
    if (path.isEmpty())
        return;
    // A card that came while the dialog was open may have taken the type away: the file was chosen
    // for that type only. The page lets go of its file when it turns to another card; one chosen
    // across the turn was chosen for the card shown before it.
    if (m_upgradeType != type) {
        showStatus(tr("The upgrade type changed while the file was being chosen: choose the file again."));
        return;
    }
    if (m_shownCard.id() != shown.id()) {
        showStatus(!shown.isNull() && !shown.connected()
                       ? shown.goneText()
                       : tr("Another card came into use while the file was being chosen: choose the file again."));
        return;
    }
    // A file that is no package of the type is not taken; what cannot be checked of one that is
    // is said now, before "Upgrade" sends it.
    const UpgradePackage::Check package = UpgradePackage::check(path, quint16(type), typeText(type));
    if (!package.refusal.isEmpty()) {
        ui->labelFilePathInfo->clear();
        showStatus(package.refusal + QLatin1Char(' ') + tr("Choose another file."));
        return;
    }
    ui->labelFilePathInfo->setText(path);
    ui->labelFilePathInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (package.unchecked.isEmpty())
        ui->labelstate->clear();
    else
        showStatus(package.unchecked);
    settings.lastOpenPath = QFileInfo(path).absoluteFilePath();
    saveAppSettings();
}

void MCUpgrade::on_btnClearFilePath_clicked()
{
    ui->labelFilePathInfo->clear();
}

void MCUpgrade::on_btnOTA_clicked()
{
    m_upgradeDialog->show();
}

void MCUpgrade::on_btnUpgrade_clicked()
{
    // A running upgrade is cancelled also when its card has gone meanwhile.
    if (ui->btnUpgrade->text() != tr("Upgrade")) {
        // On the bus too: the transfer goes on until the library stops it, and the page stays
        // busy until the upgrade's end arrives.
        DeviceLibrary::CancelUpgrade();
        ui->btnUpgrade->setText(tr("Canceling..."));
        ui->btnUpgrade->setEnabled(false);
        return;
    }

    if (DAPI::GetUsingItemList().isEmpty())
        return;
    // The upgrade goes to the card the page shows, with the type and file chosen for it, however
    // long the chooser stays open.
    const CardHandle target = m_shownCard.card();
    const int type = m_upgradeType;
    const QString path = ui->labelFilePathInfo->text();
    if (path.isEmpty())
        return;
    // The file may have changed since it was chosen: it is checked again before anything is sent,
    // also after each window that lets the event loop run (the receiving cards, the user's word).
    const auto junk = [&] {
        const QString refusal = UpgradePackage::check(path, quint16(type), typeText(type)).refusal;
        return refusal.isEmpty() ? refusal : refusal + QLatin1Char(' ') + tr("Nothing was sent.");
    };
    // While such a window was open a card may have come or gone, and the page turned to it.
    const auto changedMeanwhile = [&](bool choosingCards) {
        if (!target.connected())
            return target.goneText();
        if (CardHandle::inUse() != target || m_shownCard.id() != target.id())
            return choosingCards ? tr("Another card came into use while the receiving cards were being chosen: "
                                      "nothing was sent.")
                                 : tr("Another card came into use while the upgrade waited for your word: nothing "
                                      "was sent.");
        if (m_upgradeType != type || ui->labelFilePathInfo->text() != path)
            return choosingCards ? tr("The upgrade type or file changed while the receiving cards were being "
                                      "chosen: nothing was sent.")
                                 : tr("The upgrade type or file changed while the upgrade waited for your word: "
                                      "nothing was sent.");
        return junk();
    };
    if (const QString refusal = junk(); !refusal.isEmpty()) {
        showStatus(refusal);
        return;
    }
    quint8 port = kAllPorts;
    quint16 card = kAllCards;
    if (needsPortChooser(type)) {
        SelectPortAndReceiverForm chooser(&port, &card, EDisplayType(chooserDisplayType(target.id())), this);
        if (!chooser.exec())
            return;
        if (const QString refusal = changedMeanwhile(true); !refusal.isEmpty()) {
            showStatus(refusal);
            return;
        }
    }
    // A file nothing can be told of goes out only on the user's word, given for the file as it is now.
    const UpgradePackage::Check package = UpgradePackage::check(path, quint16(type), typeText(type));
    if (package.askFirst) {
        if (!UpgradePackage::userAgrees(package, this)) {
            showStatus(package.unchecked + QLatin1Char(' ') + tr("Nothing was sent."));
            return;
        }
        if (const QString refusal = changedMeanwhile(false); !refusal.isEmpty()) {
            showStatus(refusal);
            return;
        }
    }

    DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    m_holdsDetectionPause = true;
    setUIEnabled(false);
    qDebug() << "MCUpgrade::on_btnUpgrade_clicked():337:UIFalse,start UpgradeFile";
    const quint16 result = target.UpgradeFile(quint16(type), path, port, card, false, kUpgradeTimeoutMs);
    qDebug() << "on_btnUpgrade_clicked()::UpgradeFile" << result;
    if (result != DAPI::ER_Success) {
        // Nothing was started: the library's future is still the previous, finished one.
        showRefusedStart(result);
        return;
    }
    m_startedUpgrade = DeviceLibrary::UpgradeFuture();
    m_startedCard = target.id();
    m_startedType = type;
    m_startedCardClass = classOf(target.id());
    watchUpgrade(true);
    qDebug() << "UpgradeFile started, progressValue" << m_watcher.progressValue();
}

void MCUpgrade::showStatus(const QString &text)
{
    ui->labelstate->show();
    ui->labelstate->setText(text);
    Core::ICore::showStatusMessage(text, kResultMessageMs);
}

void MCUpgrade::showRefusedStart(quint16 result)
{
    ui->progressBarUpgrade->setHasError(true);
    Core::ICore::showResultMessage(result, kResultMessageMs);
    ui->btnUpgrade->setText(tr("Upgrade"));
    setUIEnabled(true);
    resumeDetection();
    watchUpgrade(false);
}

void MCUpgrade::resumeDetection()
{
    if (!m_holdsDetectionPause)
        return;
    m_holdsDetectionPause = false;
    DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
}

void MCUpgrade::updateUpgardeProgressBar()
{
    ChipUpgradeSteps::showProgress(ui->progressBarUpgrade, m_watcher);
}

void MCUpgrade::onUpgradeFinished()
{
    qDebug() << "MCUpgrade::onUpgradeFinished()";
    resumeDetection();
    ui->btnUpgrade->setText(tr("Upgrade"));
    ui->btnUpgrade->setEnabled(true);
    m_watcher.blockSignals(true);
    setUIEnabled(true);
    // On the bar the card's kind shows: a bus card's upgrade ends on the bus bar.
    for (HasErrorProgressBar *bar : {ui->progressBarUpgrade, ui->progressBar3rd})
        ChipUpgradeSteps::showEnd(bar, m_watcher.future());

    if (!ChipUpgradeSteps::succeeded(m_watcher.future()))
        return;
    // The card now holds what was sent: the versions shown are its own again.
    {
        const DetectionPause pause;
        readVersions();
    }
    const int kind = restartPromptKind(m_startedCardClass, m_startedType);
    if (kind >= 0)
        promptRestart(kind);
}

void MCUpgrade::promptRestart(int kind)
{
    const QString text = kind == 0 ? tr("The version upgrade succeeded, please restart the sender card manually.")
                                   : tr("The version upgrade succeeded, preparing to restart the sender card.");
    // The prompt is about the card upgraded: should it have gone, during the upgrade or while the
    // prompt is up, the page has turned away from it and the answer holds nothing back.
    const QUuid card = m_startedCard;
    Core::WarningSCRestartDialog dialog(this, text, 0, kind);
    dialog.exec();
    if (m_shownCard.id() != card || !CardHandle::of(card).connected())
        return;
    takeRestartAnswer(dialog.answer());
}

void MCUpgrade::takeRestartAnswer(Core::WarningSCRestartDialog::Answer answer)
{
    // Only the answers of the page's own prompts count: another window's prompt is about its card.
    switch (answer) {
    case Core::WarningSCRestartDialog::Answer::Later:
        slot_RestartSCLater();
        break;
    case Core::WarningSCRestartDialog::Answer::RestartComplete:
        slot_hideBtnRestartWarning();
        break;
    case Core::WarningSCRestartDialog::Answer::None:
        break;
    }
}

void MCUpgrade::slot_RestartSCLater()
{
    ui->toolBtnWarning->setToolTip(tr("Please restart the sender card manually and press this button to end the "
                                      "disabling operation before proceeding to the next step."));
    ui->toolBtnWarning->show();
    setUIEnabled(false);
    ui->comboBoxUpgradeType->setEnabled(true);
    ui->btnSelectFile->setEnabled(true);
}

void MCUpgrade::on_toolBtnWarning_clicked()
{
    Core::WarningSCRestartDialog dialog(this, tr("Please confirm whether the sender card is restarted."),
                                        kRestartConfirmMs, 1);
    dialog.exec();
    takeRestartAnswer(dialog.answer());
}

void MCUpgrade::slot_hideBtnRestartWarning()
{
    ui->toolBtnWarning->hide();
    setUIEnabled(true);
}

void MCUpgrade::on_progressBar3rd_valueChanged(int value)
{
    qDebug() << "on_progressBar3rd_valueChanged" << value;
    if (value != 100)
        return;
    // An upgrade the page watches ends through its future, with its restart prompt.
    if (watchesRunningUpgrade())
        return;
    qDebug() << "setUIEnabled(true);";
    setUIEnabled(true);
    ui->btnUpgrade->setText(tr("Upgrade"));
    ui->btnUpgrade->setEnabled(true);
    m_watcher.blockSignals(true);
    resumeDetection();
}

void MCUpgrade::slot_updateProgress(UpgradeProgressEntity &stuUpgradeProgressEntity)
{
    qDebug() << "slot_updateProgress";
    const UpgradeProgressEntity &record = stuUpgradeProgressEntity;
    ui->label_TypeValue->setText(upgradeTypeName(int(record.getType())));
    ui->label_StatusValue->setText(upgradeStatusName(int(record.getStatus())));
    ui->label_ProgramNameValue->setText(QString::fromStdString(record.getProgramName()));
    ui->label_ErrorMessageValue->setText(QString::fromStdString(record.getErrorMsg()));
    qDebug() << ui->label_TypeValue->text() << ui->label_StatusValue->text() << ui->label_ProgramNameValue->text()
             << ui->label_ErrorMessageValue->text();
    if (ui->progressBar3rd->value() == 100 && !watchesRunningUpgrade()) {
        qDebug() << "setUIEnabled(true);";
        setUIEnabled(true);
    }
}

quint16 MCUpgrade::onParseReadMCUAppVersion(const QByteArray &data)
{
    ui->labelMCUVer->setText(tr("%1").arg(VDLPackageInteCtrl_ReadMCUAppVersion(data).getVersion()));
    return 1;
}

quint16 MCUpgrade::onParseReadMCUBootVersion(const QByteArray &data)
{
    ui->labelMCUBootVer->setText(tr("(%1)").arg(VDLPackageInteCtrl_ReadMCUBootVersion(data).getVersion()));
    return 1;
}

quint16 MCUpgrade::onParseReadAndroidVersion(const QByteArray &data)
{
    QString version;
    const CardHandle card = CardHandle::of(m_shownCard.idOrCardInUse());
    if (card.isBus()) {
        version = card.GetAndroidVersion();
    } else {
        const VDLPackageInteCtrl_ReadAndroidVersionNum reply(data);
        if (!reply.isValid())
            return 1;  // a short reply shows nothing
        version = reply.getVersion();
    }
    const QString text = tr("%1").arg(version);
    ui->labelAndroidVer->setText(text);
    ui->labelAndroidVer->setToolTip(text);
    return 1;
}

quint16 MCUpgrade::onParseReadSCFPGARegister(const QByteArray &data)
{
    if (!ChipUpgradeSteps::isFpgaVersionAddress(VDLPackageInteCtrl_ReadSCFPGARegister(data).getAddress()))
        return 0;
    const QString text = tr("%1").arg(CardHandle::of(m_shownCard.idOrCardInUse()).GetSCFPGAVersion());
    ui->labelSCFPGAVer->setText(text);
    ui->labelSCFPGAVer->setToolTip(text);
    return 1;
}

quint16 MCUpgrade::onParseReadHDMIVersion(const QByteArray &)
{
    // The label shows the library's cache after the synchronous read; the reply changes nothing.
    return 0;
}
