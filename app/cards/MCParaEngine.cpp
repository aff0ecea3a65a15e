#include "MCParaEngine.h"

#include "CardPages.h"

#include "device/DetectionPause.h"
#include "shell/DisconnectRequest.h"
#include "shell/MaskWidget.h"
#include "shell/NamedWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include "DAPI.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"
#include <cuswidget/MCCusSwitchButton.h>

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr char kScreenPage[] = "PageMCScreen";
constexpr char kSenderCardPage[] = "PageMCSenderCard";
constexpr char kReceiveCardPage[] = "PageMCReceiveCard";
constexpr char kRegisterGroup[] = "groupBox_3";
constexpr int kEngineConnectionTimeoutMs = 5000;
constexpr char kInfoIcon[] = ":/skin/type_infomation.png";

QWidget *pageNamed(const char *name)
{
    return PageNavigator::instance()->page(QByteArray(name));
}

template <typename T>
T *descendant(const QObject *root, const char *name)
{
    return root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
}

QWidget *moduleParamDialog(QObject *screenPage)
{
    return PageLinks::ask<QWidget *>(screenPage, "moduleParamDialog").value_or(nullptr);
}

void press(QPushButton *button)
{
    if (button)
        emit button->clicked();
}

template <typename L>
L *tight(L *layout, const char *objectName, int spacing = -1)
{
    layout->setObjectName(QLatin1String(objectName));
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

MCParaEngine::MCParaEngine(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new Form)
{
    buildUi();
    setStyleSheet(QStringLiteral("QFrame#frame_mid{background:transparent;border:2px solid black;}"));
    hostSetting();
    buildRegisterTabs();
    hideReplacedButtons();

    ui->btn_regSwitch->setChecked(false);
    ui->frame_reg->hide();
    ui->frame_tip->hide();
    ui->label_icon->setPixmap(QPixmap(QString::fromLatin1(kInfoIcon)).scaled(15, 15));

    hideReplacedDialogControls();
    VDL::SCItem::VDLSCItemManager::getInstance(nullptr)->addSenderThatAffectDisconnect(this);
}

MCParaEngine::~MCParaEngine()
{
    delete ui;
}

// Form --------------------------------------------------------------------------------------------

void MCParaEngine::buildUi()
{
    setObjectName(QStringLiteral("PageMCParaEngine"));
    setWindowTitle(QStringLiteral("Form"));
    ui->horizontalLayout = tight(new QHBoxLayout(this), "horizontalLayout");
    ui->frame_mid = named<QFrame>(this, "frame_mid");
    ui->frame_right = named<QFrame>(this, "frame_right");
    ui->frame_right->setMaximumWidth(650);
    ui->horizontalLayout->addWidget(ui->frame_mid, 12);
    ui->horizontalLayout->addWidget(ui->frame_right, 5);

    auto *rightLayout = new QVBoxLayout(ui->frame_right);
    ui->frame = named<QFrame>(ui->frame_right, "frame");
    rightLayout->addWidget(ui->frame);
    auto *column = tight(new QVBoxLayout(ui->frame), "verticalLayout", 3);

    auto *switchRow = new QHBoxLayout;
    ui->label = named<QLabel>(ui->frame, "label", tr("Assignment Register"));
    ui->btn_regSwitch = named<MCCusSwitchButton>(ui->frame, "btn_regSwitch");
    switchRow->addWidget(ui->label);
    switchRow->addStretch();
    switchRow->addWidget(ui->btn_regSwitch);
    column->addLayout(switchRow);

    ui->frame_reg = named<QFrame>(ui->frame, "frame_reg");
    ui->verticalLayout_reg = tight(new QVBoxLayout(ui->frame_reg), "verticalLayout_reg");
    column->addWidget(ui->frame_reg, 1);

    ui->frame_2 = named<QFrame>(ui->frame, "frame_2");
    auto *lower = tight(new QVBoxLayout(ui->frame_2), "verticalLayout_2", 3);
    ui->frame_tip = named<QFrame>(ui->frame_2, "frame_tip");
    auto *tipRow = new QHBoxLayout(ui->frame_tip);
    ui->label_icon = named<QLabel>(ui->frame_tip, "label_icon");
    ui->label_icon->setMaximumSize(20, 20);
    ui->label_regTiip = named<QLabel>(ui->frame_tip, "label_regTiip");
    // The note is read at the page's own size, wrapped to the panel's width.
    ui->label_regTiip->setWordWrap(true);
    ui->label_regTiip->setText(tr("When a specified register is enabled, the read and send processes the specified "
                                  "address, length, network port, and container information"));
    tipRow->addWidget(ui->label_icon);
    tipRow->addWidget(ui->label_regTiip, 1);
    lower->addWidget(ui->frame_tip);

    ui->gridLayout_2 = new QGridLayout;
    ui->gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    ui->btn_Import_Para = named<QPushButton>(ui->frame_2, "btn_Import_Para", tr("导入灯板参数"));
    ui->btn_read = named<QPushButton>(ui->frame_2, "btn_read", tr("读取"));
    ui->btn_send = named<QPushButton>(ui->frame_2, "btn_send", tr("发送"));
    ui->btn_export_para = named<QPushButton>(ui->frame_2, "btn_export_para", tr("导出"));
    ui->btn_save = named<QPushButton>(ui->frame_2, "btn_save", tr("固化"));
    ui->gridLayout_2->addWidget(ui->btn_Import_Para, 0, 0, 1, 2);
    ui->gridLayout_2->addWidget(ui->btn_read, 1, 0);
    ui->gridLayout_2->addWidget(ui->btn_send, 1, 1);
    ui->gridLayout_2->addWidget(ui->btn_export_para, 2, 0);
    ui->gridLayout_2->addWidget(ui->btn_save, 2, 1);
    lower->addLayout(ui->gridLayout_2);
    column->addWidget(ui->frame_2);
    column->addStretch();

    connect(ui->btn_Import_Para, &QPushButton::clicked, this, &MCParaEngine::on_btn_Import_Para_clicked);
    connect(ui->btn_read, &QPushButton::clicked, this, &MCParaEngine::on_btn_read_clicked);
    connect(ui->btn_send, &QPushButton::clicked, this, &MCParaEngine::on_btn_send_clicked);
    connect(ui->btn_export_para, &QPushButton::clicked, this, &MCParaEngine::on_btn_export_para_clicked);
    connect(ui->btn_save, &QPushButton::clicked, this, &MCParaEngine::on_btn_save_clicked);
    connect(ui->btn_regSwitch, &MCCusSwitchButton::clicked, this, &MCParaEngine::on_btn_regSwitch_clicked);
}

void MCParaEngine::hostSetting()
{
    m_SettingLayout = tight(new QVBoxLayout(ui->frame_mid), "settingLayout");
    QWidget *screen = pageNamed(kScreenPage);
    if (!screen)
        return;
    m_Setting = moduleParamDialog(screen);
    if (!m_Setting)
        return;
    m_SettingLayout->addWidget(m_Setting);
    if (auto *save = descendant<QPushButton>(m_Setting.data(), "SavepushButton"))
        save->hide();
}

void MCParaEngine::buildRegisterTabs()
{
    m_TabWidget = new QTabWidget(ui->frame_reg);
    m_TabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_TabWidget->setMovable(true);
    m_SenderCardTab = named<QWidget>(m_TabWidget, "SenderCardTab");
    m_ReceiveCardTab = named<QWidget>(m_TabWidget, "ReceiveCardTab");
    m_TabWidget->addTab(m_SenderCardTab, tr("SenderCard"));
    m_TabWidget->addTab(m_ReceiveCardTab, tr("ReceiveCard"));
    ui->verticalLayout_reg->addWidget(m_TabWidget);
    m_TabWidget->setCurrentWidget(m_ReceiveCardTab);

    // Moving a group out of its card page leaves its slots and state with that page.
    const std::pair<const char *, QWidget *> moves[] = {{kSenderCardPage, m_SenderCardTab},
                                                         {kReceiveCardPage, m_ReceiveCardTab}};
    for (const auto &[pageName, tab] : moves) {
        if (auto *group = descendant<QGroupBox>(pageNamed(pageName), kRegisterGroup)) {
            auto *layout = new QVBoxLayout(tab);
            layout->addWidget(group);
        }
    }

    m_RCLineEditRegAddr = descendant<QLineEdit>(m_ReceiveCardTab, "lineEditRegAddr");
    m_RCSpinBoxRegLength = descendant<QSpinBox>(m_ReceiveCardTab, "spinBoxRegLength");
    if (m_RCLineEditRegAddr && m_RCSpinBoxRegLength)
        qDebug() << "m_RCLineEditRegAddr && m_RCSpinBoxRegLength geted sucess";
    else
        qDebug() << "m_RCLineEditRegAddr && m_RCSpinBoxRegLength geted fail";
}

void MCParaEngine::hideReplacedButtons()
{
    if (auto *import = descendant<QPushButton>(this, "btnRegImport"))
        import->hide();
    for (QWidget *tab : {m_SenderCardTab, m_ReceiveCardTab}) {
        if (auto *exportButton = descendant<QPushButton>(tab, "btnRegExport"))
            exportButton->hide();
    }
    for (const char *name : {"btnRegRead", "btnRegWrite"}) {
        for (QPushButton *button : findChildren<QPushButton *>(QLatin1String(name)))
            button->hide();
    }
}

void MCParaEngine::hideReplacedDialogControls()
{
    // Only inside the dialog: the moved register groups have rows of their own under these names.
    if (!m_Setting)
        return;
    for (const char *name : {"pushButton_4", "pushButton_ImportonModuleParam", "ButtonColorGamdat"}) {
        if (auto *button = descendant<QPushButton>(m_Setting.data(), name))
            button->hide();
    }
    if (auto *row = descendant<QHBoxLayout>(m_Setting.data(), "horizontalLayout_2")) {
        for (int i = 0; i < row->count(); ++i) {
            if (QWidget *widget = row->itemAt(i)->widget())
                widget->hide();
        }
    }
}

// Buttons -----------------------------------------------------------------------------------------

void MCParaEngine::pressInCurrentTab(const char *name)
{
    QWidget *tab = m_TabWidget->currentWidget();
    if (tab == m_SenderCardTab || tab == m_ReceiveCardTab)
        press(descendant<QPushButton>(tab, name));
}

void MCParaEngine::on_btn_Import_Para_clicked()
{
    // The light-board parameters, checked as the guide checks them; the register group's own
    // import would take any file. They go into the receiving cards' tab, which comes to the front:
    // Send sends the tab in front.
    m_TabWidget->setCurrentWidget(m_ReceiveCardTab);
    PageLinks::call(pageNamed(kReceiveCardPage), "importLightBoardParams");
}

bool MCParaEngine::actsOnShownCard()
{
    // The tools reach the card in use. A click is for the card the page shows: when that card went,
    // or another came into use, before the page heard of it, nothing is read or written and the
    // user learns why; the page follows the card in use as soon as it hears. A page that let go of
    // its card as every card went shows none until it hears of the next: a click then is for no card.
    if (m_shownCard.refusesAction())
        return false;
    const QString refusal = m_shownCard.refusalForCardInUse();
    if (refusal.isEmpty())
        return true;
    ProgressMessageWnd::showTip(this, refusal, 1);
    return false;
}

void MCParaEngine::on_btn_read_clicked()
{
    if (actsOnShownCard())
        pressInCurrentTab("btnRegRead");
}

void MCParaEngine::on_btn_send_clicked()
{
    if (actsOnShownCard())
        pressInCurrentTab("btnRegWrite");
}

void MCParaEngine::on_btn_export_para_clicked()
{
    if (ui->btn_regSwitch->isChecked()) {
        pressInCurrentTab("btnRegExport");
        return;
    }
    // The dialog reads the card in use: the file would hold another card's parameters.
    if (!actsOnShownCard())
        return;
    if (QWidget *screen = pageNamed(kScreenPage)) {
        // It reads after its file dialog and tells of the file in a message, both of which let
        // events in: the detection does not make another card the card in use meanwhile, and the
        // card stays connected until the export is done.
        const DetectionPause pause;
        const QUuid shown = m_shownCard.id();
        const QString shownName = CardHandle::of(shown).name();
        m_exporting = shown;
        m_usedDuringExport = QUuid();
        m_usedDuringExportName.clear();
        const auto exported = qScopeGuard([this] {
            m_exporting = QUuid();
            m_usedDuringExport = QUuid();
            m_usedDuringExportName.clear();
        });
        const std::optional<bool> saved = PageLinks::ask<bool>(moduleParamDialog(screen), "ExportonModuleParam");
        // Another card can still come into use meanwhile, before or after the read, and this card
        // again after it: when another did, the file saved may hold that card's parameters, which
        // the user must not take for this card's.
        const QUuid inUse = ShownCard::cardInUse();
        const bool otherInUse = !inUse.isNull() && inUse != shown;
        const QUuid other = otherInUse ? inUse : m_usedDuringExport;
        const QString otherName = otherInUse ? CardHandle::of(inUse).name() : m_usedDuringExportName;
        if (saved.value_or(false) && !other.isNull())
            ProgressMessageWnd::showTip(
                this,
                tr("The card %1 came into use during the export: the file saved may hold its parameters instead of "
                   "those of the card %2. Export again.")
                    .arg(otherName, shownName),
                1);
    }
}

bool MCParaEngine::blockDisConnectItem()
{
    const QUuid asked = DisconnectRequest::card();
    // The item manager does not say which card is to go: unless the request does, any holds.
    if (m_exporting.isNull() || (!asked.isNull() && asked != m_exporting))
        return false;
    DisconnectRequest::holdFor(tr("Its module parameters are being exported on the ParameterEngine page."));
    return true;
}

void MCParaEngine::on_btn_save_clicked()
{
    if (actsOnShownCard())
        press(descendant<QPushButton>(pageNamed(kReceiveCardPage), "btnParamSave"));
}

void MCParaEngine::on_btn_regSwitch_clicked()
{
    const bool on = ui->btn_regSwitch->isChecked();
    ui->frame_reg->setVisible(on);
    ui->frame_tip->setVisible(on);
}

// Cards -------------------------------------------------------------------------------------------

void MCParaEngine::refresh()
{
    slot_ConnectItem(QUuid());
}

void MCParaEngine::slot_ConnectItem(QUuid)
{
    const QUuid inUse = ShownCard::cardInUse();
    if (!m_exporting.isNull() && m_usedDuringExport.isNull() && inUse != m_exporting) {
        m_usedDuringExport = inUse;
        m_usedDuringExportName = CardHandle::of(inUse).name();
    }
    if (DAPI::GetUsingItemList().isEmpty())
        return;
    m_shownCard.takeCardInUse();
    const CardHandle card = m_shownCard.card();
    busyOverlay()->showMask(tr("Getting data..."));
    {
        const DetectionPause pause;
        m_Connection = card.ReadConnection(true, kEngineConnectionTimeoutMs) == DAPI::ER_Success ? card.GetConnection()
                                                                                            : nullptr;
        if (QWidget *screen = pageNamed(kScreenPage)) {
            if (!m_SettingInUse)
                m_SettingInUse = moduleParamDialog(screen);
            if (QWidget *dialog = m_SettingInUse) {
                ReCardFeatureList *features = ReCardFeatureList::instance();
                // A list read behind another card tells nothing of this card's receiving cards: the
                // dialog shows none rather than another card's switches.
                const bool valid = features->featureListIsValidFor(card);
                PageLinks::call(dialog, "SetConnection", m_Connection);
                PageLinks::call(dialog, "setFutureListValid", valid);
                if (!valid) {
                    resetDialogSwitches();
                } else if (!DAPI::GetUsingItemList().isEmpty()) {
                    const bool hyperBit = features->hyperBitType() != 0;
                    PageLinks::call(dialog, "setSmartSettingBtnVisible", features->showPointMapping());
                    PageLinks::call(dialog, "setGrayFineVisibility", features->showGrayScale());
                    PageLinks::call(dialog, "setHyperBitIsChecked", hyperBit);
                    PageLinks::call(dialog, "setHyperBit2IsChecked", hyperBit);
                }
            }
        }
    }
    busyOverlay()->hideMask(true, QString());
}

void MCParaEngine::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the dialog goes on showing the page's own card, still in use.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    if (m_SettingInUse)
        resetDialogSwitches();
    // Another card stays in use: the dialog shows that one, read afresh.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        slot_ConnectItem(next);
}

void MCParaEngine::resetDialogSwitches()
{
    QWidget *dialog = m_SettingInUse;
    PageLinks::call(dialog, "setSmartSettingBtnVisible", true);
    PageLinks::call(dialog, "setGrayFineVisibility", true);
    PageLinks::call(dialog, "setHyperBitEnabled", true);
    PageLinks::call(dialog, "setHyperBitIsChecked", false);
    PageLinks::call(dialog, "setHyperBit2Enabled", true);
    PageLinks::call(dialog, "setHyperBit2IsChecked", false);
}
