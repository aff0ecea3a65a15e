#include "MCHDMIChipAdvSetting.h"

#include "HDMISettingDataDriver.h"
#include "UserModeRecord.h"

#include "hdmi/edid/AdvanceScreenPara.h"
#include "hdmi/edid/MCEDIDSetting.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/LocalWait.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/DiagramTheme.h>
#include <ConnectionControl/MCSplitWindowItem.h>
#include <cuswidget/WindowPlacement.h>
#include <DAPI.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QScrollArea>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

using namespace HdmiChipTables;

constexpr int kTimeoutMs = 2000;
constexpr int kStatusMs = 2500;
constexpr int kSupportSettleMs = 1000;
constexpr int kRefreshHoldMs = 3000;
constexpr int kSupportStatusSize = 5;
constexpr int kWindowCount = 4;
constexpr int kMaxSide = 65535;
constexpr int kWindowZ = 10;
constexpr int kSceneFitMs = 10;
constexpr int kRefreshFitMs = 1;
constexpr int kTipSuccess = 0;
constexpr int kTipFailure = 1;
constexpr int kMaxUserModes = 4;
constexpr int kUserModeSettleMs = 2000;
// Names of stored user modes travel in the card's encoding.
constexpr const char *kUserModeCodec = "GBK";
const char *const kInUseIcon = ":/Normal/Resources/Normal/Lumora.ico";
// A display area the card did not give: what updateSceneRect shows.
const QSize kFallbackSceneSize(3840, 2560);
const DAPI::UI::EHDMIChannel kOutput = DAPI::UI::EHDMIChannel_Output;

struct OutputChoice
{
    const char *text;
    DAPI::UI::EOutputSource value;
};

// The first three choices of every output combo; the names are the connectors' and stay as they are.
const OutputChoice kHdmiInputs[] = {
    {"HDMI 1", DAPI::UI::EOutputSource_HDMI1},
    {"HDMI 2", DAPI::UI::EOutputSource_HDMI2},
    {"HDMI 3", DAPI::UI::EOutputSource_HDMI3},
};

void setCheckedSilently(QAbstractButton *button, bool checked)
{
    const bool wasBlocked = button->blockSignals(true);
    // A checked button of an exclusive set cannot be unchecked while the set is exclusive.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
    button->blockSignals(wasBlocked);
}

int windowsOfCode(int code)
{
    switch (code) {
    case FullScreen:
        return 1;
    case DualScreen:
        return 2;
    case TripleScreen:
        return 3;
    case QuadScreen:
    case UserMode:
        return 4;
    default:
        return 0;
    }
}

QString unreadText()
{
    return MCHDMIChipAdvSetting::tr("The HDMI settings of the card in use could not be read: nothing was written. "
                                    "Press Refresh to read them again.");
}

void defaultWait(int milliseconds, MCHDMIChipAdvSetting::WaitKind kind)
{
    if (kind == MCHDMIChipAdvSetting::WaitKind::Sleep)
        QThread::msleep(ulong(milliseconds));
    else
        spinLocalLoop(milliseconds);
}

} // namespace

MCHDMIChipAdvSetting::MCHDMIChipAdvSetting(QWidget *parent)
    : FramlessDialog(parent, 1)
    , m_wait(defaultWait)
{
    // Before the form: a change of flags re-creates the window and styles every child again.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    form.setupUi(this, m_titleBar);
    setWindowTitle(tr("HDMIChip Setting"));
    initResolutionPresets();
    // The windows' own "Save" reaches the card the dialog shows, and only while it is in use.
    m_HdmiDataDriver = std::make_unique<HDMISettingDataDriver>([this] { return showsCardInUse() ? m_card : CardHandle(); });
    m_AdvanceScreenPara = std::make_unique<AdvanceScreenPara>();
    // The timing dialog is modeless too: its Send writes only to the card this dialog shows.
    m_AdvanceScreenPara->setSendGuard([this] { return showsCardInUse(); });
    connect(m_AdvanceScreenPara.get(), &AdvanceScreenPara::sig_advanceScreenParaHide, this,
            &MCHDMIChipAdvSetting::slot_advanceScreenParaHide);
    connect(m_AdvanceScreenPara.get(), &AdvanceScreenPara::sig_updateScreenParaUI, this,
            &MCHDMIChipAdvSetting::slot_updateScreenParaUI);
    QMetaObject::connectSlotsByName(this);
    initControls();
}

MCHDMIChipAdvSetting::~MCHDMIChipAdvSetting() = default;

void MCHDMIChipAdvSetting::setWaitFunction(WaitFunction wait)
{
    m_wait = wait ? std::move(wait) : WaitFunction(defaultWait);
}

void MCHDMIChipAdvSetting::wait(int milliseconds, WaitKind kind)
{
    m_wait(milliseconds, kind);
}

QWidget *MCHDMIChipAdvSetting::groupBoxSplitScreen() const
{
    return form.groupBoxSplitScreen;
}

QSize MCHDMIChipAdvSetting::customResolution() const
{
    return QSize(form.spinBoxWidth->value(), form.spinBoxHeight->value());
}

// Construction -------------------------------------------------------------------------------------

void MCHDMIChipAdvSetting::initResolutionPresets()
{
    m_ResolutionPresets = resolutionPresets();
    m_PresetLimit = m_ResolutionPresets.size() - 1;
}

void MCHDMIChipAdvSetting::initControls()
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    form.pushButtonAdvanceSettings->setVisible(appSettings().showAdvancedVideoSettings);

    m_ZoomGroup = new QButtonGroup(this);
    m_ZoomGroup->setExclusive(true);
    const QRectF presetRect = m_ResolutionPresets.at(m_PresetLimit).rect;
    m_Scene = new QGraphicsScene(presetRect, this);
    m_BackgroundItem = m_Scene->addRect(presetRect, QPen(Qt::red), QBrush(Qt::gray));
    m_BackgroundItem->setZValue(0);

    form.radioBtnCustomResolution->setChecked(true);
    form.framePreSetResolution->hide();
    form.frameCustResolution->show();
    form.spinBoxWidth->setRange(1, kMaxSide);
    form.spinBoxHeight->setRange(1, kMaxSide);

    m_UserModeMenu = new QMenu(this);
    form.btnCustomizeScreen->setMenu(m_UserModeMenu);
    connectControls();
    initFromDevice();
    form.lineEdit_pixelWidth->setEnabled(false);
    form.lineEdit_pixelHeight->setEnabled(false);
}

void MCHDMIChipAdvSetting::connectControls()
{
    QGraphicsView *view = form.SplitScreengraphicsView;
    view->viewport()->installEventFilter(this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setOptimizationFlag(QGraphicsView::DontSavePainterState);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);

    const std::array<void (MCHDMIChipAdvSetting::*)(const QString &), kWindowCount> sourceSlots = {
        &MCHDMIChipAdvSetting::slot_comboBoxScreen1TextChanged, &MCHDMIChipAdvSetting::slot_comboBoxScreen2TextChanged,
        &MCHDMIChipAdvSetting::slot_comboBoxScreen3TextChanged, &MCHDMIChipAdvSetting::slot_comboBoxScreen4TextChanged};
    for (size_t i = 0; i < kWindowCount; ++i) {
        connect(form.comboBoxScreen[i], &QComboBox::currentTextChanged, this, sourceSlots[i]);
        connect(form.cbStatus_Screen[i], &QCheckBox::stateChanged, this, &MCHDMIChipAdvSetting::slot_screenCheckBoxStatusChanged);
    }
    connect(form.comboBoxAudioSource, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MCHDMIChipAdvSetting::slot_audioSourceChanged);
    for (QSpinBox *box : {form.spinBoxCusWindowX, form.spinBoxCusWindowY, form.spinBoxCusWindowWidth, form.spinBoxCusWindowHeight})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &MCHDMIChipAdvSetting::slot_CustomWindowInfoChanged);
    for (QComboBox *output : {form.comboBoxOutputHDMI1, form.comboBoxOutputHDMI2, form.comboBoxOutputDP})
        connect(output, qOverload<int>(&QComboBox::currentIndexChanged), this, &MCHDMIChipAdvSetting::slot_OutputSourceChanged);

    connect(m_UserModeMenu, &QMenu::triggered, this, &MCHDMIChipAdvSetting::on_MenuCustom_clicked, Qt::UniqueConnection);
    connect(form.btnSaveUserMode, &QPushButton::clicked, this, &MCHDMIChipAdvSetting::on_btnSaveConfig_clicked);
    connect(form.btnDelUserMode, &QPushButton::clicked, this, &MCHDMIChipAdvSetting::on_btnDelConfig_clicked,
            Qt::UniqueConnection);
    connect(form.btnModifyName, &QPushButton::clicked, this, &MCHDMIChipAdvSetting::slot_btnModifyName_clicked,
            Qt::UniqueConnection);
    connect(form.lineEditModifyName, &QLineEdit::editingFinished, this, &MCHDMIChipAdvSetting::on_btnModifyName_Enter,
            Qt::UniqueConnection);
}

// Refresh --------------------------------------------------------------------------------------------

void MCHDMIChipAdvSetting::setRefreshGuards(bool)
{
    // Nothing to set: initFromDevice holds the source writes back while it runs, and a guard left
    // set outside a refresh would swallow the user's next source change.
}

void MCHDMIChipAdvSetting::initFromDevice()
{
    ++m_refreshDepth;
    m_SkipSourceWrite.fill(true);
    // Pending events first: a card that comes into use in them is the card read. From here on no
    // event turn comes until the controls are filled, so that values are filed only under the
    // card they were read from; the library keeps them for whichever card it read last.
    QCoreApplication::processEvents();
    takeCardInUse();
    const ChipProfile profile = chipProfile(chipTypeOf(m_card));
    m_SplitSupported = profile.splitScreen;
    m_OutputSupported = profile.splitScreen;
    if (m_SplitSupported) {
        readAnswered(m_card.ReadHDMIMultiScreenMode(true, kTimeoutMs));
        readAnswered(m_card.ReadHDMIMultiScreenInputSource(kOutput, true, kTimeoutMs));
        readAnswered(m_card.ReadHDMIImageRatio(true, kTimeoutMs));
        readAnswered(m_card.ReadHDIMIAudioSrc(kOutput, true, kTimeoutMs));
        readAnswered(m_card.ReadHDMIOutputSource(kOutput, true, kTimeoutMs));
        readAnswered(m_card.ReadHDIMIDisplayArea(kOutput, true, kTimeoutMs));
    }
    setMinimumSize(profile.dialogSize);
    resize(profile.dialogSize);
    refreshFromCache();
    refreshUserModeMenu();
    if (!m_cardRead && !m_card.isNull())
        Core::ICore::showStatusMessage(unreadText(), kStatusMs);
    if (--m_refreshDepth == 0)
        m_SkipSourceWrite.fill(false);
}

void MCHDMIChipAdvSetting::takeCardInUse()
{
    const CardHandle previous = m_card;
    m_card = CardHandle::inUse();
    m_cardRead = !m_card.isNull();
    m_AdvanceScreenPara->setCard(m_card);
    if (m_card == previous)
        return;
    // A timing imported for the card shown before is not this card's.
    m_ParamImported = false;
    // User modes are the card's own: one picked on the card read before names nothing on this one,
    // even where an id is the same, and Delete or Save would take this card's mode of that id.
    m_SelectedModeId = -1;
    m_InUseModeId = 0;
    m_FromModeMenu = false;
    if (!previous.isNull()) {
        form.btnCustomizeScreen->setText(tr("Customize"));
        form.lineEditModifyName->clear();
    }
}

bool MCHDMIChipAdvSetting::readAnswered(int result)
{
    if (result == DAPI::ER_Success)
        return true;
    m_cardRead = false;
    return false;
}

bool MCHDMIChipAdvSetting::showsCardInUse()
{
    if (m_cardRead && m_card.isCurrent())
        return true;
    Core::ICore::showStatusMessage(m_cardRead ? otherCardInUseText() : unreadText(), kStatusMs);
    return false;
}

bool MCHDMIChipAdvSetting::stillShows(const CardHandle &card)
{
    if (m_card == card)
        return showsCardInUse();
    Core::ICore::showStatusMessage(otherCardInUseText(), kStatusMs);
    return false;
}

void MCHDMIChipAdvSetting::refreshFromCache()
{
    blockControlSignals(true);
    fillPresetsByChip();
    // The limits of screen parameters, this card's or another's, are set again only when the card
    // is found to have them.
    form.spinBoxWidth->setRange(1, kMaxSide);
    form.spinBoxHeight->setRange(1, kMaxSide);
    const QSize area = m_card.GetHDIMIDisplayArea();
    form.spinBoxWidth->setValue(area.width());
    form.spinBoxHeight->setValue(area.height());
    refreshSplitScreen();
    showAudioAndOutputs();
    blockControlSignals(false);
}

void MCHDMIChipAdvSetting::blockControlSignals(bool block)
{
    for (QPushButton *button : {form.btnFullScreen, form.btnDoubleScreen, form.btnTripleScreen, form.btnQuardrupleScreen,
                                form.btnCustomizeScreen, form.btnModifyName, form.btnDelUserMode})
        button->blockSignals(block);
    m_UserModeMenu->blockSignals(block);
    form.lineEditModifyName->blockSignals(block);
    for (size_t i = 0; i < kWindowCount; ++i) {
        form.cbStatus_Screen[i]->blockSignals(block);
        form.comboBoxScreen[i]->blockSignals(block);
    }
    for (QObject *control : std::initializer_list<QObject *>{
             form.comboBoxAudioSource, form.radioBtnZoomFull, form.radioBtnZoom4_3, form.radioBtnZoom16_9,
             form.comboBoxOutputHDMI1, form.comboBoxOutputHDMI2, form.comboBoxOutputDP, form.radioBtnPresetResolution,
             form.radioBtnCustomResolution, form.comboBoxPresetResolution, form.spinBoxWidth, form.spinBoxHeight,
             form.spinBoxCusWindowX, form.spinBoxCusWindowY, form.spinBoxCusWindowWidth, form.spinBoxCusWindowHeight})
        control->blockSignals(block);
}

void MCHDMIChipAdvSetting::fillPresetsByChip()
{
    m_PresetLimit = chipProfile(chipTypeOf(m_card)).lastPreset;
    form.comboBoxPresetResolution->clear();
    for (int i = 0; i <= m_PresetLimit; ++i)
        form.comboBoxPresetResolution->addItem(m_ResolutionPresets.at(i).name, m_ResolutionPresets.at(i).size);
}

void MCHDMIChipAdvSetting::fillPresetsBySize(ushort maxWidth, ushort maxHeight)
{
    form.comboBoxPresetResolution->clear();
    for (int i = 0; i <= m_PresetLimit; ++i) {
        const HdmiChipTables::ResolutionPreset &preset = m_ResolutionPresets.at(i);
        if (preset.size.width() <= maxWidth && preset.size.height() <= maxHeight)
            form.comboBoxPresetResolution->addItem(preset.name, preset.size);
    }
}

void MCHDMIChipAdvSetting::refreshSplitScreen()
{
    if (!m_SplitSupported) {
        form.groupBoxSplitScreen->hide();
        return;
    }
    rebuildOutputCombos();
    for (QRadioButton *zoom : {form.radioBtnZoomFull, form.radioButtonZoomOriginal, form.radioBtnZoom4_3, form.radioBtnZoom16_9})
        m_ZoomGroup->addButton(zoom);

    const QRectF presetRect = m_ResolutionPresets.at(m_PresetLimit).rect;
    m_Scene->setSceneRect(presetRect);
    form.SplitScreengraphicsView->setSceneRect(presetRect);
    form.SplitScreengraphicsView->centerOn(0, 0);
    form.SplitScreengraphicsView->setScene(m_Scene);
    fitSceneLater(kRefreshFitMs);

    readAnswered(m_card.ReadHDIMIWindowShowStatus(kOutput, true, kTimeoutMs));
    const quint8 shown = m_card.GetHDIMIWindowShowStatus();
    for (size_t i = 0; i < kWindowCount; ++i)
        form.cbStatus_Screen[i]->setChecked(shown & (1u << i));

    const int mode = m_card.GetHDMIMultiScreenMode();
    applyModeControls(mode);
    fillWindowSources(m_card.GetHDMIMultiScreenInputSource(kOutput));

    QRadioButton *const zooms[] = {form.radioBtnZoomFull, form.radioButtonZoomOriginal, form.radioBtnZoom4_3,
                                   form.radioBtnZoom16_9};
    const int ratio = m_card.GetHDMIImageRatio();
    m_ZoomGroup->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        setCheckedSilently(zooms[i], i == ratio);
    m_ZoomGroup->setExclusive(true);

    buildLayout(mode, m_InUseModeId, false);
    form.groupBoxSplitScreen->show();
}

void MCHDMIChipAdvSetting::rebuildOutputCombos()
{
    const bool class8 = class8Card(m_card);
    for (QComboBox *combo : {form.comboBoxOutputHDMI1, form.comboBoxOutputHDMI2, form.comboBoxOutputDP}) {
        combo->clear();
        for (const OutputChoice &choice : kHdmiInputs)
            combo->addItem(QLatin1String(choice.text), int(choice.value));
    }
    for (QComboBox *combo : {form.comboBoxOutputHDMI1, form.comboBoxOutputHDMI2})
        combo->addItem(tr("Same Screen"), int(DAPI::UI::EOutputSource_SameScreen));
    if (class8)
        form.comboBoxOutputDP->addItem(QStringLiteral("HDMI 4"), int(DAPI::UI::EOutputSource_HDMI4));
    else
        form.comboBoxOutputDP->addItem(QStringLiteral("DP"), int(DAPI::UI::EOutputSource_DP));
    form.comboBoxOutputDP->addItem(QStringLiteral("Android"), int(DAPI::UI::EOutputSource_Android));
    form.comboBoxOutputDP->addItem(tr("Same Screen"), int(DAPI::UI::EOutputSource_SameScreen));
}

void MCHDMIChipAdvSetting::showAudioAndOutputs()
{
    if (!m_OutputSupported) {
        form.groupBoxOutput->hide();
        return;
    }
    selectAudioWindow(m_card.GetHDIMIAudioSrc());

    const QByteArray outputs = m_card.GetHDMIOutputSource();
    if (outputs.size() == 3) {
        QComboBox *const combos[] = {form.comboBoxOutputHDMI2, form.comboBoxOutputHDMI1, form.comboBoxOutputDP};
        for (int i = 0; i < 3; ++i) {
            const int index = combos[i]->findData(int(quint8(outputs.at(i))));
            if (index >= 0)
                combos[i]->setCurrentIndex(index);
        }
    }
    form.groupBoxOutput->show();

    const bool class8 = class8Card(m_card);
    form.label_6->setText(class8 ? tr("HDMI Out") : tr("DP Out:"));
    for (QWidget *row : std::initializer_list<QWidget *>{form.label_HDMI1out, form.label_HDMI2out, form.comboBoxOutputHDMI1,
                                                         form.comboBoxOutputHDMI2})
        row->setVisible(!class8);
}

void MCHDMIChipAdvSetting::readSupportStatusSoon()
{
    if (DAPI::GetUsingItemList().isEmpty()) {
        closeBusySign();
        form.frame_advanceParaSetting->setVisible(IsSupportStatus());
        return;
    }
    // The card is given its settling second before it is asked, from a timer: the dialog is on
    // the screen and answers meanwhile, under a busy sign over what is still to come.
    showBusySign(tr("Refreshing..."));
    form.frame_advanceParaSetting->hide();
    if (m_supportReadPending)
        return;
    m_supportReadPending = true;
    QTimer::singleShot(kSupportSettleMs, this, [this] {
        m_supportReadPending = false;
        const bool supported = IsSupportStatus();
        form.frame_advanceParaSetting->setVisible(supported);
        // The card read may have gone during its settling second: its empty fields are explained.
        if (!supported && !m_card.isNull() && !m_card.connected())
            Core::ICore::showStatusMessage(m_card.goneText(), kStatusMs);
        // A user mode settling meanwhile has taken the sign over and closes it itself.
        if (!m_settling)
            closeBusySign();
    });
}

void MCHDMIChipAdvSetting::showBusySign(const QString &text, Qt::WindowModality modality)
{
    ProgressMessageWnd::reuseBusy(m_busy, this, text);
    // A window's modality changes only while it is hidden: a sign standing without the input that
    // is now asked to take it is shown again.
    if (m_busy->isVisible() && modality != Qt::NonModal && m_busy->windowModality() != modality)
        m_busy->hide();
    if (!m_busy->isVisible())
        m_busy->setWindowModality(modality);
    m_busy->show();
}

// The card takes two seconds to settle after a user-mode change before it is read again. The
// window paints meanwhile, under a busy sign that takes the input, so that no second change starts
// inside the wait; yet cards come and go, and in user mode the main window reads the dialog again
// for the card that came into use. False when the dialog went meanwhile, or when its card is no
// longer the one the change went to, or not the card in use (which it says): the caller stops
// there, and nothing more reaches a card.
bool MCHDMIChipAdvSetting::settleUserMode()
{
    const QPointer<MCHDMIChipAdvSetting> guard(this);
    const CardHandle card = m_card;
    showBusySign(tr("Applying the user mode, please wait..."), Qt::ApplicationModal);
    m_settling = true;
    wait(kUserModeSettleMs, WaitKind::EventLoop);
    if (!guard)
        return false;
    m_settling = false;
    closeBusySign();
    if (m_busy)
        m_busy->setWindowModality(Qt::NonModal);
    return stillShows(card);
}

void MCHDMIChipAdvSetting::closeBusySign()
{
    if (m_busy && m_busy->isVisible())
        ProgressMessageWnd::closeAfter(m_busy, 0);
}

bool MCHDMIChipAdvSetting::IsSupportStatus()
{
    if (DAPI::GetUsingItemList().isEmpty())
        return true;
    if (readScreenParameters())
        return true;
    // Neither another card's screen parameters nor this card's from before bound its resolution.
    for (QLineEdit *field : {form.lineEdit_pixelWidth, form.lineEdit_pixelHeight}) {
        const QSignalBlocker quiet(field);
        field->clear();
    }
    m_PixelWidth = 0;
    m_PixelHeight = 0;
    form.spinBoxWidth->setRange(1, kMaxSide);
    form.spinBoxHeight->setRange(1, kMaxSide);
    fillPresetsByChip();
    return false;
}

bool MCHDMIChipAdvSetting::readScreenParameters()
{
    if (m_card.ReadHDMIScreenParaSupportStatus(true, kTimeoutMs) != DAPI::ER_Success)
        return false;
    const QByteArray status = m_card.GetHDMIScreenParaSupportStatus();
    if (status.size() != kSupportStatusSize)
        return false;
    m_SupportStatus = status;
    m_AdvanceSupported = status.at(0) != 0;
    if (!m_AdvanceSupported)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(status.constData());
    m_AdvanceScreenPara->setPixelClockLimit(int(qFromLittleEndian<quint32>(bytes + 1)));
    if (!m_AdvanceScreenPara->readSilently())
        return false;
    const ushort width = m_AdvanceScreenPara->paraWidth();
    const ushort height = m_AdvanceScreenPara->paraHeight();
    form.lineEdit_pixelWidth->setText(QString::number(width));
    form.lineEdit_pixelHeight->setText(QString::number(height));
    m_PixelWidth = width;
    m_PixelHeight = height;
    // A refresh has widened the limits: they apply again also when the numbers shown stay the same.
    fillPresetsBySize(width, height);
    form.spinBoxWidth->setRange(0, width);
    form.spinBoxHeight->setRange(0, height);
    qDebug() << "MCHDMIChipAdvSetting::IsSupportStatus::true";
    return true;
}

// Resolution ---------------------------------------------------------------------------------------

void MCHDMIChipAdvSetting::on_lineEdit_pixelWidth_textChanged(const QString &text)
{
    m_PixelWidth = text.toUShort();
    fillPresetsBySize(m_PixelWidth, m_PixelHeight);
    form.spinBoxWidth->setRange(0, m_PixelWidth);
    form.spinBoxWidth->setValue(m_PixelWidth);
}

void MCHDMIChipAdvSetting::on_lineEdit_pixelHeight_textChanged(const QString &text)
{
    m_PixelHeight = text.toUShort();
    fillPresetsBySize(m_PixelWidth, m_PixelHeight);
    form.spinBoxHeight->setRange(0, m_PixelHeight);
    form.spinBoxHeight->setValue(m_PixelHeight);
}

void MCHDMIChipAdvSetting::slot_updateScreenParaUI(ushort width, ushort height)
{
    form.lineEdit_pixelWidth->setText(QString::number(width));
    form.lineEdit_pixelHeight->setText(QString::number(height));
}

void MCHDMIChipAdvSetting::on_radioBtnPresetResolution_clicked()
{
    form.frameCustResolution->hide();
    form.framePreSetResolution->show();
    hideAdvanceScreenPara();
}

void MCHDMIChipAdvSetting::on_radioBtnCustomResolution_clicked()
{
    form.framePreSetResolution->hide();
    form.frameCustResolution->show();
    hideAdvanceScreenPara();
}

// Quietly: its hide would otherwise click the custom choice again.
void MCHDMIChipAdvSetting::hideAdvanceScreenPara()
{
    if (!m_AdvanceScreenPara->isVisible())
        return;
    const QSignalBlocker quiet(m_AdvanceScreenPara.get());
    m_AdvanceScreenPara->hide();
}

void MCHDMIChipAdvSetting::on_pushButtonAdvanceSettings_clicked()
{
    if (m_AdvanceScreenPara->isHidden())
        m_AdvanceScreenPara->show();
}

void MCHDMIChipAdvSetting::slot_advanceScreenParaHide()
{
    form.radioBtnCustomResolution->click();
}

void MCHDMIChipAdvSetting::on_pushButtonImportPara_clicked()
{
    m_AdvanceScreenPara->on_btn_import_clicked();
    m_ParamImported = m_AdvanceScreenPara->imported();
}

void MCHDMIChipAdvSetting::on_pushButtonExportPara_clicked()
{
    m_AdvanceScreenPara->on_btn_export_clicked();
}

void MCHDMIChipAdvSetting::on_btnResolutionSave_clicked()
{
    if (!showsCardInUse())
        return;
    // An imported timing goes to the card in place of the display area, once, unless the card's own
    // timing was read over it since (a Refresh, the dialog shown again) or another card came in.
    const bool imported = std::exchange(m_ParamImported, false) && m_AdvanceScreenPara->imported();
    if (imported) {
        if (!m_AdvanceSupported)
            ProgressMessageWnd::showTip(this, tr("Send failed!"), kTipFailure);
        else if (m_AdvanceScreenPara->sendSilently())
            ProgressMessageWnd::showTip(
                this, tr("please set HDMI load information and split screen after updating the screen Parameter file"),
                kTipSuccess);
        return;
    }
    QSize size;
    if (form.radioBtnPresetResolution->isChecked()) {
        // Screen parameters smaller than every preset leave none to choose.
        if (form.comboBoxPresetResolution->currentIndex() < 0) {
            Core::ICore::showStatusMessage(tr("No display area was sent: no preset resolution fits %1 x %2.")
                                               .arg(m_PixelWidth)
                                               .arg(m_PixelHeight),
                                           kStatusMs);
            return;
        }
        size = form.comboBoxPresetResolution->currentData().toSize();
    } else if (form.radioBtnCustomResolution->isChecked()) {
        size = QSize(form.spinBoxWidth->value(), form.spinBoxHeight->value());
    } else {
        return;
    }
    if (size.width() < 1 || size.height() < 1) {
        Core::ICore::showStatusMessage(
            tr("No display area was sent: %1 x %2 has a side of 0.").arg(size.width()).arg(size.height()), kStatusMs);
        return;
    }
    Core::ICore::showResultMessage(m_card.WriteHDIMIDisplayArea(size, kOutput, true, kTimeoutMs), kStatusMs);
    if (!form.groupBoxSplitScreen->isHidden() && form.btnCustomizeScreen->isChecked())
        applyCustomLayout();
}

void MCHDMIChipAdvSetting::slot_OutputSourceChanged()
{
    if (!m_OutputSupported || !showsCardInUse())
        return;
    const auto value = [](const QComboBox *combo) { return DAPI::UI::EOutputSource(combo->currentData().toInt()); };
    Core::ICore::showResultMessage(m_card.WriteHDMIOutputSource(value(form.comboBoxOutputHDMI2), value(form.comboBoxOutputHDMI1),
                                                                value(form.comboBoxOutputDP), kOutput, true, kTimeoutMs),
                                   kStatusMs);
}

void MCHDMIChipAdvSetting::on_btnReset_clicked()
{
    if (!showsCardInUse())
        return;
    const CardHandle card = m_card;
    QMessageBox question(QMessageBox::Question, tr("Question"), tr("Are you sure to reset?"),
                         QMessageBox::Yes | QMessageBox::No);
    question.setDefaultButton(QMessageBox::Yes);
    // Another card may have come into use while the question was open, and the dialog been read
    // again for it.
    if (question.exec() != QMessageBox::Yes || !stillShows(card))
        return;
    Core::ICore::showResultMessage(m_card.ResetHDMISetting(true, kTimeoutMs), kStatusMs);
}

void MCHDMIChipAdvSetting::on_btnSetEDID_clicked()
{
    if (!m_EdidSetting) {
        m_EdidSetting = std::make_unique<MCEDIDSetting>();
        m_EdidSetting->setResolutionSource([edid = m_EdidSetting.get()] { return edidStartResolution(edid->card()); });
    }
    if (m_EdidSetting->isHidden()) {
        WindowPlacement::showOver(m_EdidSetting.get(), this);
        m_EdidSetting->setBusMode(false);
    } else {
        // Open already, perhaps behind this dialog or minimised: the button shows it.
        Core::ICore::bringToFront(m_EdidSetting.get());
    }
}

void MCHDMIChipAdvSetting::on_btn_Refresh_clicked()
{
    const QPointer<MCHDMIChipAdvSetting> guard(this);
    showBusySign(tr("Refreshing..."));
    initFromDevice();
    wait(kRefreshHoldMs, WaitKind::EventLoop);
    if (guard)
        readSupportStatusSoon();
}

// Events -------------------------------------------------------------------------------------------

void MCHDMIChipAdvSetting::showEvent(QShowEvent *event)
{
    // A show by the window system (un-minimised, restored from the task bar) reads nothing and
    // changes nothing: reading the screen parameters again would fill the presets afresh and drop
    // the one chosen, and Send would write another display area.
    if (event->spontaneous()) {
        FramlessDialog::showEvent(event);
        return;
    }
    if (m_SplitSupported)
        updateSceneRect();
    if (!m_card.isBus())
        restoreSplitFrames();
    // The scrolled rows may need other room than when the dialog was last laid out (another chip,
    // the user-mode rows): it shows at once as wide as they need.
    form.scrollAreaRows->updateGeometry();
    resize(size().expandedTo(layout()->minimumSize()));
    FramlessDialog::showEvent(event);
    readSupportStatusSoon();
}

// The user-mode page stacks the view and the window rows while it borrows the box; side by side
// again here. A box that is still lent out is not among the children and stays as it is.
void MCHDMIChipAdvSetting::restoreSplitFrames()
{
    auto *box = findChild<QGroupBox *>(QStringLiteral("groupBoxSplitScreen"));
    if (!box)
        return;
    auto *view = box->findChild<QFrame *>(QStringLiteral("frameView"));
    auto *rows = box->findChild<QFrame *>(QStringLiteral("frameScreenSetting"));
    auto *holder = box->findChild<QWidget *>(QStringLiteral("horizontalWidget"));
    auto *layout = holder ? qobject_cast<QFormLayout *>(holder->layout()) : nullptr;
    if (!view || !rows || !layout)
        return;
    for (QWidget *frame : {static_cast<QWidget *>(rows), static_cast<QWidget *>(view)}) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        layout->getWidgetPosition(frame, &row, &role);
        if (row < 0)
            continue;
        const QFormLayout::TakeRowResult taken = layout->takeRow(row);
        delete taken.labelItem;
        delete taken.fieldItem;
    }
    layout->insertRow(0, rows, view);
    MCHDMIChipAdvSettingForm::arrangeWindowRows(rows, false);
    rows->show();
    view->show();
}

// The size of the chip type is where the dialog starts; rows that need more (a custom layout's
// editors, say) would otherwise be drawn over each other, the preview squeezed under its own
// height. Shown as a window, the dialog grows to hold them.
bool MCHDMIChipAdvSetting::event(QEvent *event)
{
    const bool handled = FramlessDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && isWindow() && isVisible() && layout()) {
        const QSize needed = size().expandedTo(layout()->minimumSize());
        if (needed != size())
            resize(needed);
    }
    return handled;
}

// The view takes the size of wherever its box sits, in this dialog or in the user-mode page that
// borrows the box: the area is fitted into it each time it is resized.
bool MCHDMIChipAdvSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (m_Scene && watched == form.SplitScreengraphicsView->viewport() && event->type() == QEvent::Resize)
        form.SplitScreengraphicsView->fitInView(m_Scene->sceneRect(), Qt::KeepAspectRatio);
    return FramlessDialog::eventFilter(watched, event);
}

void MCHDMIChipAdvSetting::resizeEvent(QResizeEvent *event)
{
    FramlessDialog::resizeEvent(event);
    if (m_Scene)
        form.SplitScreengraphicsView->fitInView(m_Scene->sceneRect(), Qt::KeepAspectRatio);
}

void MCHDMIChipAdvSetting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        on_btnResolutionSave_clicked();
        return;
    }
    FramlessDialog::keyPressEvent(event);
}

// Split screen -------------------------------------------------------------------------------------

void MCHDMIChipAdvSetting::on_btnFullScreen_clicked()
{
    layoutButtonClicked(FullScreen);
}

void MCHDMIChipAdvSetting::on_btnDoubleScreen_clicked()
{
    layoutButtonClicked(DualScreen);
}

void MCHDMIChipAdvSetting::on_btnTripleScreen_clicked()
{
    layoutButtonClicked(TripleScreen);
}

void MCHDMIChipAdvSetting::on_btnQuardrupleScreen_clicked()
{
    layoutButtonClicked(QuadScreen);
}

void MCHDMIChipAdvSetting::layoutButtonClicked(int code)
{
    if (!showsCardInUse())
        return;
    form.btnCustomizeScreen->setText(tr("Customize"));
    m_card.SetHDMIUserMode(0, true, kTimeoutMs);
    const int result = m_card.WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode(code), true, kTimeoutMs);
    applyModeControls(code);
    m_InUseModeId = 0;
    m_SelectedModeId = -1;
    m_FromModeMenu = false;
    refreshUserModeMenu();
    buildLayout(code, m_InUseModeId, false);
    Core::ICore::showResultMessage(result, kStatusMs);
}

void MCHDMIChipAdvSetting::on_radioBtnZoomFull_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Full);
}

void MCHDMIChipAdvSetting::on_radioButtonZoomOriginal_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Original);
}

void MCHDMIChipAdvSetting::on_radioBtnZoom4_3_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_4_3);
}

void MCHDMIChipAdvSetting::on_radioBtnZoom16_9_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_16_9);
}

void MCHDMIChipAdvSetting::writeImageRatio(int ratio)
{
    if (!m_SplitSupported || !showsCardInUse())
        return;
    Core::ICore::showResultMessage(m_card.WriteHDMIImageRatio(DAPI::UI::EImageRatio(ratio), true, kTimeoutMs), kStatusMs);
}

QString MCHDMIChipAdvSetting::screenName(int window) const
{
    return tr("Screen %1").arg(window);
}

int MCHDMIChipAdvSetting::screenIndexFromName(const QString &name) const
{
    for (int window = 2; window <= kWindowCount; ++window) {
        if (name == screenName(window))
            return window - 1;
    }
    return 0;
}

int MCHDMIChipAdvSetting::sourceIdFromName(const QString &name) const
{
    return HdmiChipTables::sourceIdFromName(name);
}

QString MCHDMIChipAdvSetting::sourceNameFromId(int id) const
{
    return HdmiChipTables::sourceNameFromId(id, class8Card(m_card));
}

void MCHDMIChipAdvSetting::applyModeControls(int code)
{
    if (!m_SplitSupported)
        return;
    QWidget *const userModeControls[] = {form.btnDelUserMode, form.btnModifyName, form.lineEditModifyName,
                                         form.btnSaveUserMode, form.frame_2};
    for (QCheckBox *box : form.cbStatus_Screen)
        box->hide();
    for (QWidget *control : userModeControls)
        control->hide();
    for (QSpinBox *box : {form.spinBoxCusWindowX, form.spinBoxCusWindowY, form.spinBoxCusWindowWidth, form.spinBoxCusWindowHeight}) {
        const QSignalBlocker quiet(box);
        box->setValue(0);
    }
    QRadioButton *const zooms[] = {form.radioBtnZoom4_3, form.radioBtnZoom16_9, form.radioBtnZoomFull, form.radioButtonZoomOriginal};
    for (QRadioButton *zoom : zooms)
        zoom->setEnabled(code == FullScreen);

    const int rows = windowsOfCode(code);
    for (int i = 0; i < kWindowCount; ++i) {
        form.labelScreen[size_t(i)]->setVisible(i < rows);
        form.comboBoxScreen[size_t(i)]->setVisible(i < rows);
    }
    QPushButton *const buttons[] = {form.btnFullScreen, form.btnDoubleScreen, form.btnTripleScreen, form.btnQuardrupleScreen,
                                    form.btnCustomizeScreen};
    const int codes[] = {FullScreen, DualScreen, TripleScreen, QuadScreen, UserMode};
    for (int i = 0; i < 5; ++i)
        setCheckedSilently(buttons[i], codes[i] == code);

    QVector<int> audio;
    if (code == UserMode) {
        for (QCheckBox *box : form.cbStatus_Screen)
            box->show();
        for (QWidget *control : userModeControls)
            control->show();
        form.frame_2->setEnabled(false);
        form.frame_2->setToolTip(tr("Please select the screen window first."));
        audio = checkedWindows();
    } else {
        for (int window = 1; window <= rows; ++window)
            audio.append(window);
    }
    readAnswered(m_card.ReadHDIMIAudioSrc(kOutput, true, kTimeoutMs));
    fillAudioList(audio, m_card.GetHDIMIAudioSrc());
}

QVector<int> MCHDMIChipAdvSetting::checkedWindows() const
{
    QVector<int> windows;
    for (int window = 1; window <= kWindowCount; ++window) {
        if (form.cbStatus_Screen[size_t(window - 1)]->isChecked())
            windows.append(window);
    }
    return windows;
}

void MCHDMIChipAdvSetting::fillAudioList(const QVector<int> &windows, int playing)
{
    QComboBox *audioCombo = form.comboBoxAudioSource;
    const QSignalBlocker quiet(audioCombo);
    audioCombo->clear();
    for (int window : windows)
        audioCombo->addItem(screenName(window));
    selectAudioWindow(playing);
}

// By window: in a custom layout the list holds only the windows shown, so a position in it is no
// window number.
bool MCHDMIChipAdvSetting::selectAudioWindow(int index)
{
    QComboBox *audioCombo = form.comboBoxAudioSource;
    for (int i = 0; i < audioCombo->count(); ++i) {
        if (screenIndexFromName(audioCombo->itemText(i)) == index) {
            const QSignalBlocker quiet(audioCombo);
            audioCombo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// The windows shown changed: their audio choices follow, keeping the one chosen while its window
// is still shown.
void MCHDMIChipAdvSetting::rebuildAudioList()
{
    const QString chosen = form.comboBoxAudioSource->currentText();
    fillAudioList(checkedWindows(), chosen.isEmpty() ? -1 : screenIndexFromName(chosen));
}

QSize MCHDMIChipAdvSetting::displayAreaOr(const QSize &fallback) const
{
    const QSize area = m_card.GetHDIMIDisplayArea();
    return area.isNull() || area.isEmpty() ? fallback : area;
}

void MCHDMIChipAdvSetting::setSceneArea(const QRectF &rect)
{
    m_Scene->setSceneRect(rect);
    form.SplitScreengraphicsView->setSceneRect(rect);
    m_BackgroundItem->setRect(rect);
}

void MCHDMIChipAdvSetting::fitSceneLater(int milliseconds)
{
    QTimer::singleShot(milliseconds, this, [this] {
        form.SplitScreengraphicsView->fitInView(m_Scene->sceneRect(), Qt::KeepAspectRatio);
    });
}

void MCHDMIChipAdvSetting::buildLayout(int code, qint16 modeId, bool fromCheckBox)
{
    if (!m_SplitSupported)
        return;
    const QSize area = displayAreaOr(m_ResolutionPresets.at(m_PresetLimit).size);
    setSceneArea(QRectF(QPointF(0, 0), area));
    if (code == ToggleWindow) {
        toggleWindows();
    } else {
        clearWindows();
        m_LayoutCode = code;
        if (code == UserMode) {
            buildUserModeLayout(modeId, fromCheckBox, area);
            fitSceneLater(kSceneFitMs);
            return;
        }
        if (code == NewCustom) {
            for (QCheckBox *box : form.cbStatus_Screen)
                setCheckedSilently(box, true);
            fillAudioList(checkedWindows(), 0);
        }
        const QVector<LayoutWindow> windows = layoutWindows(code, area);
        for (const LayoutWindow &window : windows)
            addWindowItem(window.window, form.comboBoxScreen[size_t(window.window - 1)]->currentText(), window.rect,
                          window.movable);
        for (const LayoutWindow &window : windows)
            windowSourceChanged(window.window, form.comboBoxScreen[size_t(window.window - 1)]->currentText());
    }
    fitSceneLater(kSceneFitMs);
}

// Adds or removes single windows of a new custom layout as their check boxes say.
void MCHDMIChipAdvSetting::toggleWindows()
{
    const QSize area = m_Scene->sceneRect().size().toSize();
    for (int window = 1; window <= kWindowCount; ++window) {
        const bool checked = form.cbStatus_Screen[size_t(window - 1)]->isChecked();
        if (checked && !hasWindow(window)) {
            const QString source = form.comboBoxScreen[size_t(window - 1)]->currentText();
            addWindowItem(window, source, quarter(window, area), true);
            windowSourceChanged(window, source);
        } else if (!checked) {
            for (int i = 0; i < m_WindowItems.size(); ++i) {
                if (m_WindowItems.at(i)->channel() != window)
                    continue;
                MCSplitWindowItem *item = m_WindowItems.takeAt(i);
                m_Scene->removeItem(item);
                delete item;
                break;
            }
        }
    }
}

void MCHDMIChipAdvSetting::clearWindows()
{
    for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
        m_Scene->removeItem(item);
        delete item;
    }
    m_WindowItems.clear();
}

bool MCHDMIChipAdvSetting::hasWindow(int window) const
{
    for (const MCSplitWindowItem *item : m_WindowItems) {
        if (item->channel() == window)
            return true;
    }
    return false;
}

MCSplitWindowItem *MCHDMIChipAdvSetting::addWindowItem(int window, const QString &sourceName, const QRect &rect, bool movable)
{
    auto *item = new MCSplitWindowItem(sourceName, diagramTheme().portColor(m_WindowItems.size()));
    item->m_hdmiSettingManger = m_HdmiDataDriver.get();
    connect(item, &MCSplitWindowItem::sig_WindowRectChanged, this, &MCHDMIChipAdvSetting::slot_WindowRectChanged);
    item->setPos(rect.topLeft());
    item->setRect(QRectF(0, 0, rect.width(), rect.height()));
    item->setZValue(kWindowZ);
    item->setChannel(ushort(window));
    if (!movable)
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_Scene->addItem(item);
    m_WindowItems.append(item);
    return item;
}

void MCHDMIChipAdvSetting::slot_screenCheckBoxStatusChanged()
{
    if (!m_SplitSupported)
        return;
    buildLayout(m_LayoutCode == NewCustom ? ToggleWindow : UserMode, m_SelectedModeId, true);
    rebuildAudioList();
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen1TextChanged(const QString &strSource)
{
    windowSourceChanged(1, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen2TextChanged(const QString &strSource)
{
    windowSourceChanged(2, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen3TextChanged(const QString &strSource)
{
    windowSourceChanged(3, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen4TextChanged(const QString &strSource)
{
    windowSourceChanged(4, strSource);
}

void MCHDMIChipAdvSetting::windowSourceChanged(int window, const QString &source)
{
    if (m_SkipSourceWrite[size_t(window - 1)] || !showsCardInUse())
        return;
    const int result = m_card.WriteHDMIMultiScreenInputSource(DAPI::UI::EInputSource(sourceIdFromName(source)),
                                                              quint8(window), true, kTimeoutMs);
    setWindowSourceName(window, source);
    Core::ICore::showResultMessage(result, kStatusMs);
    if (window == 1)
        emit sig_comboBoxScreen1TextChanged();
}

void MCHDMIChipAdvSetting::setWindowSourceName(int window, const QString &name)
{
    for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
        if (item->channel() == window)
            item->setSourceName(name);
    }
}

void MCHDMIChipAdvSetting::fillWindowSources(const QByteArray &sourceIds)
{
    if (!m_SplitSupported)
        return;
    for (QComboBox *combo : form.comboBoxScreen)
        combo->clear();
    const bool class8 = class8Card(m_card);
    QStringList names;
    for (const DAPI::UI::tagHdmiSourceInfo &entry : m_card.SourceList())
        names.append(class8 && entry.name == QLatin1String("PC") ? QStringLiteral("HDMI4") : entry.name);
    if (sourceIds.size() != kWindowCount)
        return;
    for (size_t i = 0; i < kWindowCount; ++i) {
        QComboBox *combo = form.comboBoxScreen[i];
        combo->addItems(names);
        combo->setCurrentIndex(combo->findText(sourceNameFromId(quint8(sourceIds.at(int(i)))), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void MCHDMIChipAdvSetting::selectInputSource(int sourceId)
{
    QComboBox *combo = form.comboBoxScreen[0];
    for (int i = 0; i < combo->count(); ++i) {
        if (sourceIdFromName(combo->itemText(i)) != sourceId)
            continue;
        {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(i);
        }
        setWindowSourceName(1, combo->itemText(i));
        return;
    }
}

void MCHDMIChipAdvSetting::slot_audioSourceChanged()
{
    if (!showsCardInUse())
        return;
    const QString text = form.comboBoxAudioSource->currentText();
    const int index = screenIndexFromName(text);
    const int result = m_card.WriteHDIMIAudioSrc(quint8(index), kOutput, true, kTimeoutMs);
    qDebug() << "MCHDMIChipAdvSetting::slot_audioSourceChanged" << text << index << result;
    Core::ICore::showResultMessage(result, kStatusMs);
}

void MCHDMIChipAdvSetting::slot_WindowRectChanged(QRectF rt)
{
    if (rt.isEmpty())
        return;
    m_CurrentWindow = qobject_cast<MCSplitWindowItem *>(sender());
    form.frame_2->setEnabled(true);
    form.frame_2->setToolTip(QString());
    const std::pair<QSpinBox *, qreal> values[] = {{form.spinBoxCusWindowX, rt.x()},
                                                   {form.spinBoxCusWindowY, rt.y()},
                                                   {form.spinBoxCusWindowWidth, rt.width()},
                                                   {form.spinBoxCusWindowHeight, rt.height()}};
    for (const auto &value : values) {
        const QSignalBlocker quiet(value.first);
        value.first->setValue(qRound(value.second));
    }
}

void MCHDMIChipAdvSetting::slot_CustomWindowInfoChanged()
{
    if (!m_Scene || !m_CurrentWindow)
        return;
    m_CurrentWindow->setPos(form.spinBoxCusWindowX->value(), form.spinBoxCusWindowY->value());
    m_CurrentWindow->externalChangeSize(QSizeF(form.spinBoxCusWindowWidth->value(), form.spinBoxCusWindowHeight->value()));
}

void MCHDMIChipAdvSetting::updateSceneRect()
{
    if (!m_SplitSupported)
        return;
    setSceneArea(QRectF(QPointF(0, 0), displayAreaOr(kFallbackSceneSize)));
    fitSceneLater(kSceneFitMs);
}

// User modes ---------------------------------------------------------------------------------------

QString MCHDMIChipAdvSetting::userModeName(quint16 modeId) const
{
    const QByteArray name = m_card.GetUserModeUserName(modeId);
    if (name.isEmpty())
        return QString();
    return QTextCodec::codecForName(kUserModeCodec)->toUnicode(name);
}

void MCHDMIChipAdvSetting::markInUse(QAction *action) const
{
    action->setToolTip(tr("In use"));
    action->setIcon(QIcon(QLatin1String(kInUseIcon)));
}

void MCHDMIChipAdvSetting::refreshUserModeMenu()
{
    listUserModes();
    if (m_SelectedModeId > 0)
        buildLayout(UserMode, m_SelectedModeId, false);
}

void MCHDMIChipAdvSetting::listUserModes()
{
    disconnect(m_UserModeMenu, &QMenu::triggered, this, &MCHDMIChipAdvSetting::on_MenuCustom_clicked);
    m_MapUserModeData.clear();
    m_UserModeIds.clear();
    m_UserModeMenu->clear();

    // Without the card's list the menu lists no mode, and none stays selected: the library keeps
    // the list last read, maybe another card's. The list is shown only for split screens.
    const bool listed = m_card.ReadHDMIAllUserModeList(true, kTimeoutMs) == DAPI::ER_Success;
    if (!listed && m_SplitSupported)
        m_cardRead = false;
    if (!listed)
        m_SelectedModeId = -1;
    const int count = listed ? m_card.GetAllUserModeListCount() : 0;
    if (count > 0)
        m_InUseModeId = qint16(m_card.GetUserModeInuseID());
    for (int index = 0; index < count; ++index) {
        const qint16 id = qint16(m_card.GetUserModeID(index));
        const QString name = userModeName(quint16(id));
        auto *action = new QAction(name, m_UserModeMenu);
        if (id == m_InUseModeId && id != 0) {
            form.btnCustomizeScreen->setText(name);
            form.lineEditModifyName->setText(name);
            form.lineEditModifyName->show();
            markInUse(action);
        }
        action->setChecked(false);
        m_UserModeMenu->addAction(action);
        if (name == form.btnCustomizeScreen->text())
            m_SelectedModeId = id;
        m_MapUserModeData.insert(name, id);
        m_UserModeIds.append(id);
    }
    const bool blocked = form.btnCustomizeScreen->signalsBlocked();
    if (count < kMaxUserModes) {
        QAction *add = m_UserModeMenu->addAction(tr("addCustom"));
        add->setChecked(false);
        add->blockSignals(blocked);
    }
    m_UserModeMenu->blockSignals(blocked);
    connect(m_UserModeMenu, &QMenu::triggered, this, &MCHDMIChipAdvSetting::on_MenuCustom_clicked, Qt::UniqueConnection);
}

void MCHDMIChipAdvSetting::on_MenuCustom_clicked(QAction *action)
{
    if (!showsCardInUse())
        return;
    m_SelectedModeId = -1;
    const QString name = action->text();
    form.lineEditModifyName->setText(name);
    form.lineEditModifyName->show();
    form.btnCustomizeScreen->setText(name);
    m_FromModeMenu = true;
    applyModeControls(UserMode);

    qDebug() << "MCHDMIChipAdvSetting::on_MenuCustom_clicked:m_MapUserModeData" << m_MapUserModeData.size();
    bool stored = false;
    // A copy: applying a mode does not refresh the menu, but nothing here may change what is walked.
    const QMap<QString, qint16> modes = m_MapUserModeData;
    for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
        qDebug() << "MCHDMIChipAdvSetting::on_MenuCustom_clicked:it" << it.key() << it.value();
        if (it.key() != name)
            continue;
        stored = true;
        m_SelectedModeId = it.value();
        if (m_SelectedModeId == m_InUseModeId)
            markInUse(action);
        buildLayout(UserMode, m_SelectedModeId, false);
        if (m_SelectedModeId != -1 && m_SelectedModeId != m_InUseModeId)
            applyCustomLayout();
    }
    if (!stored) {
        // "addCustom", or a mode renamed since the menu was read: a new layout.
        m_SelectedModeId = -1;
        buildLayout(NewCustom, 0, false);
    }
}

void MCHDMIChipAdvSetting::on_btnCustomizeScreen_clicked()
{
    if (!showsCardInUse())
        return;
    m_FromModeMenu = false;
    applyModeControls(UserMode);
    buildLayout(NewCustom, 0, false);
}

void MCHDMIChipAdvSetting::buildUserModeLayout(qint16 modeId, bool fromCheckBox, const QSize &area)
{
    if (m_FromModeMenu && modeId > 0) {
        buildStoredUserMode(modeId, fromCheckBox, area);
        return;
    }
    // The card's own windows, as far as their boxes are checked.
    QRect placed[kWindowCount];
    for (int window = 1; window <= kWindowCount; ++window) {
        readAnswered(m_card.ReadAllHDMIAdvanceData_PIP(kOutput, quint8(window), true, kTimeoutMs));
        placed[window - 1] = QRect(m_card.GetHDIMIWindowPos(), m_card.GetHDIMIWindowSize());
    }
    for (int window = 1; window <= kWindowCount; ++window) {
        if (form.cbStatus_Screen[size_t(window - 1)]->isChecked())
            addUserModeWindow(window, placed[window - 1]);
    }
}

void MCHDMIChipAdvSetting::buildStoredUserMode(qint16 modeId, bool fromCheckBox, const QSize &area)
{
    const quint16 id = quint16(modeId);
    QVector<QRect> rects;
    QVector<int> sources;
    QVector<int> numbers;
    const int count = m_card.GetUserModemScreenCount(id);
    for (int i = 0; i < count; ++i) {
        const QList<quint16> info = m_card.GetUserModemScreenInfo(id, i);
        if (info.size() >= 4)
            rects.append(QRect(info.at(0), info.at(1), info.at(2), info.at(3)));
        if (info.size() >= 5)
            sources.append(info.at(4));
        if (info.size() >= 6)
            numbers.append(info.at(5));
    }
    // Entry j takes the j-th value of each list, as far as all three reach.
    const int entries = std::min({rects.size(), sources.size(), numbers.size()});
    numbers = UserModeRecord::fillWindowNumbers(numbers, entries);

    QVector<int> shown;
    if (fromCheckBox) {
        for (int j = 0; j < entries; ++j) {
            const int window = numbers.at(j);
            if (window < 1 || window > kWindowCount || !form.cbStatus_Screen[size_t(window - 1)]->isChecked())
                continue;
            addUserModeWindow(window, rects.at(j));
            shown.append(window);
        }
        for (int window = 1; window <= kWindowCount; ++window) {
            if (form.cbStatus_Screen[size_t(window - 1)]->isChecked() && !shown.contains(window))
                addUserModeWindow(window, quarter(window, area));
        }
        return;
    }

    for (QCheckBox *box : form.cbStatus_Screen)
        setCheckedSilently(box, false);
    for (int j = 0; j < entries; ++j) {
        const int window = numbers.at(j);
        if (window < 1 || window > kWindowCount)
            continue;
        setCheckedSilently(form.cbStatus_Screen[size_t(window - 1)], true);
        // With its signals on, so that a changed selection also runs its source handler.
        QComboBox *combo = form.comboBoxScreen[size_t(window - 1)];
        const int index = combo->findText(sourceNameFromId(sources.at(j)), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
        addUserModeWindow(window, rects.at(j));
        shown.append(window);
    }

    QVector<int> audio;
    for (int window = 1; window <= kWindowCount; ++window) {
        if (shown.contains(window))
            audio.append(window);
    }
    fillAudioList(audio, m_card.GetUserModevolume(id));
}

// A movable window of a user mode with its combo's source, whose source handler then runs.
MCSplitWindowItem *MCHDMIChipAdvSetting::addUserModeWindow(int window, const QRect &rect)
{
    const QString source = form.comboBoxScreen[size_t(window - 1)]->currentText();
    MCSplitWindowItem *item = addWindowItem(window, source, rect, true);
    windowSourceChanged(window, source);
    return item;
}

QVector<MCSplitWindowItem *> MCHDMIChipAdvSetting::windowsTopmostFirst() const
{
    QVector<MCSplitWindowItem *> windows;
    for (QGraphicsItem *item : m_Scene->items(Qt::DescendingOrder)) {
        if (item->type() == MCSplitWindowItem::Type)
            windows.append(static_cast<MCSplitWindowItem *>(item));
    }
    return windows;
}

QRect MCHDMIChipAdvSetting::evenRect(const MCSplitWindowItem *item) const
{
    return UserModeRecord::evenRounded(QRectF(item->pos(), item->rect().size()), m_Scene->sceneRect().size());
}

void MCHDMIChipAdvSetting::placeEvenly(MCSplitWindowItem *item) const
{
    const QRect even = evenRect(item);
    // The size first: the item holds its place inside the scene by the size it has.
    item->setRect(QRectF(QPointF(0, 0), even.size()));
    item->setPos(even.topLeft());
}

void MCHDMIChipAdvSetting::on_btnSaveConfig_clicked()
{
    if (!showsCardInUse())
        return;
    const QString name = form.btnCustomizeScreen->text();
    if (name == tr("addCustom") || name.isEmpty() || name == tr("Customize")) {
        QMessageBox question(QMessageBox::Question, tr("Question"), tr("Please rename the custom"), QMessageBox::Yes);
        question.exec();
        return;
    }
    // The card keeps names in GBK, which would store any other letter as "?": such a name could not
    // be found again, and every later Save would make another mode.
    QTextCodec *codec = QTextCodec::codecForName(kUserModeCodec);
    QStringList foreign;
    for (const uint point : name.toUcs4()) {
        const QString letter = QString::fromUcs4(&point, 1);
        if (!codec->canEncode(letter) && !foreign.contains(letter))
            foreign << letter;
    }
    if (!foreign.isEmpty()) {
        QMessageBox question(QMessageBox::Question, tr("Question"),
                             tr("The card cannot keep these letters of the name: %1. Please rename the custom")
                                 .arg(foreign.join(QLatin1Char(' '))),
                             QMessageBox::Yes);
        question.exec();
        return;
    }
    const quint8 audio = quint8(screenIndexFromName(form.comboBoxAudioSource->currentText()));
    QVector<UserModeRecord::Window> windows;
    for (const MCSplitWindowItem *item : windowsTopmostFirst()) {
        const QRect even = evenRect(item);
        windows.append({even.topLeft(), even.size(), quint8(sourceIdFromName(item->sourceName())), quint8(item->channel())});
    }
    const QByteArray record =
        UserModeRecord::build(m_SelectedModeId, audio, windows, codec->fromUnicode(name));
    qDebug() << "MCHDMIChipAdvSetting::on_btnSaveConfig_clicked" << name;

    const int saved = m_card.SaveHDMIUserMode(record, true, kTimeoutMs);
    // A refused save (a fifth mode, say) shows its failure and changes nothing else: the menu
    // refresh would put the mode in use in place of the layout being edited, write its sources to
    // the card and select it for the next Delete.
    if (saved != DAPI::ER_Success) {
        Core::ICore::showResultMessage(saved, kStatusMs);
        return;
    }
    qint16 savedId = m_SelectedModeId;
    const QVector<qint16> listed = m_UserModeIds;
    m_card.ReadHDMIAllUserModeList(true, kTimeoutMs);
    if (!settleUserMode())
        return;
    m_card.GetHDMIAllUserModeList();
    listUserModes();
    // The mode just saved stays on show and selected, not the mode in use that the menu names: its
    // layout would replace the one saved and take the next Delete. A new mode is found by the id
    // the card gave it, as another mode may have the same name.
    if (savedId == -1) {
        for (qint16 id : qAsConst(m_UserModeIds)) {
            if (!listed.contains(id) && userModeName(quint16(id)) == name)
                savedId = id;
        }
    }
    m_SelectedModeId = savedId;
    form.btnCustomizeScreen->setText(name);
    form.lineEditModifyName->setText(name);
    Core::ICore::showResultMessage(m_card.WriteHDIMIAudioSrc(audio, kOutput, true, kTimeoutMs), kStatusMs);
}

void MCHDMIChipAdvSetting::on_btnDelConfig_clicked()
{
    if (!showsCardInUse())
        return;
    // The mode selected when Delete was pressed: the refresh below selects the mode in use when the
    // button names it, and that mode is not the user's choice.
    const qint16 selected = m_SelectedModeId;
    refreshUserModeMenu();
    // Nothing is stored under -1: no id goes to the card.
    const int deleted = selected != -1 ? m_card.DelHDMIUserMode(quint16(selected), true, kTimeoutMs) : DAPI::ER_Success;
    m_SelectedModeId = -1;
    if (!settleUserMode())
        return;
    m_card.ReadHDMIAllUserModeList(true, kTimeoutMs);
    m_card.GetHDMIAllUserModeList();
    refreshUserModeMenu();
    form.btnCustomizeScreen->setText(tr("Customize"));
    form.lineEditModifyName->clear();
    // The button names no stored mode now, so none is selected for the next Save or Delete.
    m_SelectedModeId = -1;
    if (selected != -1)
        Core::ICore::showResultMessage(deleted, kStatusMs);
}

void MCHDMIChipAdvSetting::slot_btnModifyName_clicked()
{
    form.lineEditModifyName->show();
}

// The card learns the new name with the next Save, under the mode's id.
void MCHDMIChipAdvSetting::on_btnModifyName_Enter()
{
    const QString current = form.btnCustomizeScreen->text();
    for (QAction *action : m_UserModeMenu->actions()) {
        if (action->text() != current)
            continue;
        action->setText(form.lineEditModifyName->text());
        form.btnCustomizeScreen->setText(action->text());
    }
    form.lineEditModifyName->hide();
}

MCHDMIChipAdvSetting::CustomLayout MCHDMIChipAdvSetting::customLayout()
{
    CustomLayout layout;
    for (int window = 1; window <= kWindowCount; ++window) {
        const bool checked = form.cbStatus_Screen[size_t(window - 1)]->isChecked();
        if (checked)
            layout.showBits |= quint8(1u << (window - 1));
        layout.sources.append(char(sourceIdFromName(form.comboBoxScreen[size_t(window - 1)]->currentText())));
        QRect placed;
        for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
            if (!checked || item->channel() != window)
                continue;
            placeEvenly(item);
            placed = QRect(item->pos().toPoint(), item->rect().size().toSize());
            break;
        }
        layout.windows.append(placed);
    }
    layout.audio = quint8(screenIndexFromName(form.comboBoxAudioSource->currentText()));
    return layout;
}

void MCHDMIChipAdvSetting::applyCustomLayout()
{
    if (set68400CusUserMode())
        return;
    qDebug() << "set68400CusUserMode() == false";
    writeCustomLayout();
}

bool MCHDMIChipAdvSetting::set68400CusUserMode()
{
    if (!m_SplitSupported)
        return false;
    const CustomLayout layout = customLayout();
    const QRect first = layout.windows.value(0);
    const int result = m_card.WriteUserModeInfo(UserMode, layout.sources, layout.showBits, layout.audio, first.topLeft(),
                                                first.size(), kOutput, true, kTimeoutMs);
    if (result != DAPI::ER_Success) {
        qDebug() << "MCHDMIChipAdvSetting::set68400CusUserMode::WriteUserModeInfo" << result;
        return false;
    }
    const int windows = m_card.WriteUserModeWindowInfo(layout.windows, kOutput, true, kTimeoutMs);
    Core::ICore::showResultMessage(windows, kStatusMs);
    m_card.SetHDMIUserMode(quint16(m_SelectedModeId), true, kTimeoutMs);
    if (settleUserMode())
        Core::ICore::showResultMessage(windows, kStatusMs);
    return true;
}

void MCHDMIChipAdvSetting::writeCustomLayout()
{
    if (!m_SplitSupported)
        return;
    const CustomLayout layout = customLayout();
    m_card.WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode(UserMode), true, kTimeoutMs);
    m_card.WriteHDIMIWindowShowStatus(layout.showBits, kOutput, true, kTimeoutMs);
    qDebug() << "screenInputList:" << layout.sources;
    m_card.WriteHDMIMultiScreenInputSourceList(layout.sources, true, kTimeoutMs);
    const int audio = m_card.WriteHDIMIAudioSrc(layout.audio, kOutput, true, kTimeoutMs);
    for (MCSplitWindowItem *item : windowsTopmostFirst()) {
        placeEvenly(item);
        const auto channel = DAPI::UI::EHDMIChannel(item->channel());
        m_card.WriteHDIMIWindowPos(item->pos().toPoint(), channel, false, kTimeoutMs);
        m_card.WriteHDIMIWindowSize(item->rect().size().toSize(), channel, false, kTimeoutMs);
    }
    Core::ICore::showResultMessage(audio, kStatusMs);
    m_card.SetHDMIUserMode(quint16(m_SelectedModeId), true, kTimeoutMs);
    if (settleUserMode())
        Core::ICore::showResultMessage(audio, kStatusMs);
}
