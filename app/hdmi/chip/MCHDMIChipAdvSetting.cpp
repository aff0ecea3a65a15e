#include "MCHDMIChipAdvSetting.h"

#include "HDMISettingDataDriver.h"
#include "MCHDMIChipAdvSettingShared.h"

#include "hdmi/edid/AdvanceScreenPara.h"
#include "hdmi/edid/MCEDIDSetting.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/LocalWait.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/DiagramTheme.h>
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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <utility>

namespace {

using namespace HdmiChipTables;
using namespace HdmiChipDialog;

constexpr int kSupportSettleMs = 1000;
constexpr int kSupportStatusSize = 5;
constexpr int kMaxSide = 65535;
constexpr int kRefreshFitMs = 1;
constexpr int kUserModeSettleMs = 2000;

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

namespace HdmiChipDialog {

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

} // namespace HdmiChipDialog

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

void MCHDMIChipAdvSetting::takeBackSplitScreen()
{
    QWidget *box = form.groupBoxSplitScreen;
    // Out of the borrower's layouts first, so that the box is not in two layouts at once.
    if (QWidget *holder = box->parentWidget()) {
        for (QLayout *layout : holder->findChildren<QLayout *>())
            layout->removeWidget(box);
    }
    // Between the separator under the resolution rows and the outputs, taking the height the
    // rows leave, as the form placed it: below the title bar it would take its height from the
    // scrolled rows and not scroll with them.
    form.rowsLayout->insertWidget(form.rowsLayout->indexOf(form.line_2) + 1, box, 1);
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
    // A read asked for now comes after any import: it reads the card's timing over it.
    m_importedWhileSettling = false;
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
    // A timing imported while the card settled after the dialog showed or was refreshed stays in
    // place of the card's own, which this read would put over it unseen: Send is to send it.
    const bool keepImport = std::exchange(m_importedWhileSettling, false) && m_ParamImported
                            && m_AdvanceScreenPara->imported();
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
    if (!keepImport && !m_AdvanceScreenPara->readSilently())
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
