#include "MCScreen.h"

#include "BrightnessRangeSettingWnd.h"
#include "MCScreenForm.h"
#include "MCScreenShared.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "connection/ConnectionConverter.h"
#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "hdmi/pipinfo/HDMIChipSettingDlg.h"
#include "screen/strategy/MCBrightnessStrategy.h"
#include "device/CardHandle.h"
#include "device/DetectionPause.h"
#include "shell/ICore.h"
#include "shell/MainWindowHelpers.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ShownCard.h"

#include "DAPI.h"
#include "DAPI_Picture.h"
#include "Trimwise.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLPackageInteCtrl.h"
#include "VDLSCItemManager.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <cuswidget/BindingSliderAndSpinBox.h>

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStatusBar>
#include <QToolButton>

namespace {

using namespace ScreenPage;

constexpr int kRangeProbeTimeoutMs = 1000;
constexpr int kStatusMs = 6000;
constexpr int kOverlayHoldMs = 500;
constexpr int kStartBrightness = 54;
// Source buttons take ids 0 to 6, one per entry of the card's source list; the hidden button after
// them stands for a source the list lacks.
constexpr int kSourceButtonCount = 7;
constexpr quint32 kFpgaVersionRegister = 2;
const DAPI::UI::EHDMIChannel kVolumeChannel = DAPI::UI::EHDMIChannel_Output;
// The volume bar's filled part is grey while muted: the application's style sheet draws it by the
// slider's "muted" property, so the page sets no style sheet of its own (each one is a style of its own).
void showMuted(QSlider *volume, bool muted)
{
    if (volume->property("muted").toBool() == muted)
        return;
    volume->setProperty("muted", muted);
    volume->style()->unpolish(volume);
    volume->style()->polish(volume);
    volume->update();
}
// What a value box shows while the card's value is not known.

bool hasStrategies(int cardClass)
{
    return cardClass == 2 || cardClass == 4 || cardClass == 5 || cardClass == 6 || cardClass == 8;
}

bool isBusClass(int cardClass)
{
    return cardClass == 9 || cardClass == 16;
}

// Receiving cards of these kinds can show a stored picture in passive display.
bool showsPreStoredPicture(const QString &pcbCategory)
{
    static const QStringList kinds = {QStringLiteral("Pm70"), QStringLiteral("Pm80"), QStringLiteral("Pm81"),
                                      QStringLiteral("Pm81P")};
    return kinds.contains(pcbCategory);
}

QString pcbCategory()
{
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    return driver ? driver->getPCBCategory() : QString();
}

} // namespace

namespace ScreenPage {

VDL::SCItem::VDLSCItemManager *itemManager()
{
    return VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
}

} // namespace ScreenPage

MCScreen::MCScreen(QWidget *parent)
    : AbstractWidget(parent)
    , form(new MCScreenForm)
{
    // 1. The form, the button groups and the value paths.
    form->setupUi(this);
    sourceGroup = new QButtonGroup;
    sourceGroup->setExclusive(true);
    colourGroup = new QButtonGroup;
    colourGroup->setExclusive(true);
    controls[Brightness] = {form->hSliderBrightness, form->spinBoxBrightness, &MCScreen::slot_BrightnessValueChanged,
                            &MCScreen::slot_BrightnessSliderReleased};
    controls[Contrast] = {form->hSliderContrast, form->spinBoxContrast, &MCScreen::slot_ContrastValueChanged,
                          &MCScreen::slot_ContrastSliderReleased};
    controls[Volume] = {form->hSliderVolumn, form->spinBoxVolumn, &MCScreen::slot_VolumnValueChanged,
                        &MCScreen::slot_VolumnSliderReleased};
    controls[Saturation] = {form->hSliderSaturation, form->spinBoxSaturation, &MCScreen::slot_SaturationValueChanged,
                            &MCScreen::slot_SaturationSliderReleased};
    // A number typed into a box reaches the card once it is finished, not digit by digit (typing
    // 75 would first set 7).
    for (const ValueControl &control : controls)
        control.spinBox->setKeyboardTracking(false);
    setValueConnections(true);

    // 2. The gains: written as they settle, each alone (-1 leaves the others).
    const struct
    {
        QSlider *slider;
        QSpinBox *spinBox;
        int channel;
    } gains[] = {{form->hSliderColorR, form->spinBoxColorR, 0},
                 {form->hSliderColorG, form->spinBoxColorG, 1},
                 {form->hSliderColorB, form->spinBoxColorB, 2}};
    for (const auto &gain : gains) {
        auto *binding = new BindingSliderAndSpinBox(gain.slider, gain.spinBox, this);
        const int channel = gain.channel;
        connect(binding, &BindingSliderAndSpinBox::sig_singleShotValueChange, this, [this, channel](int value) {
            if (!ready)
                return;
            cardToWrite().WriteHDMIRGBGain(channel == 0 ? value : -1, channel == 1 ? value : -1,
                                           channel == 2 ? value : -1, false, kTimeoutMs);
        });
    }

    // 3. Mute off; the card gets the volume of the spin box.
    form->btnMute->setCheckable(true);
    form->btnMute->setChecked(false);
    showMuted(form->hSliderVolumn, false);
    emit form->btnMute->clicked(false);

    // 4. Source buttons by their place in the grid: row x columns + column.
    const QGridLayout *grid = form->gridLayoutSource;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            auto *button = item ? qobject_cast<QRadioButton *>(item->widget()) : nullptr;
            if (!button)
                continue;
            sourceGroup->addButton(button, row * grid->columnCount() + column);
            connect(button, &QAbstractButton::clicked, this, &MCScreen::slot_radioBtnGroupSource_clicked);
        }
    }
    form->radioBtnHide->hide();
    // The seventh shows only a card's seventh source.
    form->radioBtnSrc7->hide();

    // 5. Colour temperature.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(form->radioBtnWarm), static_cast<QAbstractButton *>(form->radioBtnNormal),
                                    static_cast<QAbstractButton *>(form->radioBtnCool), static_cast<QAbstractButton *>(form->radioBtnCCT),
                                    static_cast<QAbstractButton *>(form->radioBtnRGB),
                                    static_cast<QAbstractButton *>(form->radioButtonHide2)})
        colourGroup->addButton(button);
    for (QWidget *widget : {static_cast<QWidget *>(form->radioButtonHide2), static_cast<QWidget *>(form->radioBtnCCT),
                            static_cast<QWidget *>(form->hSliderColorTemp), static_cast<QWidget *>(form->labelWarm),
                            static_cast<QWidget *>(form->labelDefault), static_cast<QWidget *>(form->labelCool)})
        widget->hide();
    on_radioBtnRGB_toggled(false);

    // 6. Unused resolution buttons, and the module parameters reached only through the other pages.
    for (QWidget *widget : {form->radioBtn1440P, form->radioBtn1080P, form->radioBtn900P, form->radioBtn720P})
        widget->hide();
    form->btnModuleParam->hide();

    // 7.
    buildSourceNameMap();
    colourButtons = colourGroup->buttons();
    form->btnBrightnessStrategy->hide();

    // 8. The video-setting dialogs are made on first use (makeHdmiDialogs).

    // 10.
    form->btnBrightnessRangeSetting->hide();

    // 11. The brightness the page starts from; pages are built before any card is in use.
    const CardHandle card = CardHandle::inUse();
    const DAPI::EResult written = card.WriteBrightness(kStartBrightness, false, kTimeoutMs, false);
    qDebug() << "ret:" << int(written);
    if (card.isBus()) {
        const int brightness = card.GetBrightness();
        qDebug() << "value:" << brightness;
        form->hSliderBrightness->setValue(brightness);
        form->spinBoxBrightness->setValue(brightness);
    }

    // 12.
    form->rdPreStored->hide();

    // 13. Passive display: three exclusive choices with their defaults, the options of the stored
    // picture hidden until it is chosen, and the timer that ends its display.
    const auto makeGroup = [](std::initializer_list<QAbstractButton *> buttons) {
        auto *group = new QButtonGroup;
        group->setExclusive(true);
        for (QAbstractButton *button : buttons)
            group->addButton(button);
        (*buttons.begin())->setChecked(true);
        return group;
    };
    passiveModeGroup = makeGroup({form->rdBlackScreen, form->rdLastFrame, form->rdPreStored});
    effectGroup = makeGroup({form->rdFullScreen, form->rdSingleBox});
    fitGroup = makeGroup({form->rdTile, form->rdCentered, form->rdStretching});
    setPreStoredOptionsVisible(false);
    previewTimer = new QTimer(this);
    connect(previewTimer, &QTimer::timeout, this, &MCScreen::slot_HidePreview);
}

ConnectionDiagramScene *MCScreen::diagramScene()
{
    if (!std::exchange(sceneTaken, true))
        scene = ConnectionDiagramScene::instance();
    return scene;
}

MCScreen::~MCScreen()
{
    // A card still in use must not keep the single box for good.
    restoreSubstitutedWiring(false);
    delete previewWindow;
    delete passiveModeGroup;
    delete effectGroup;
    delete fitGroup;
    delete sourceGroup;
    delete colourGroup;
    delete form;
    form = nullptr;
    if (hdmiChipDialog)
        hdmiChipDialog->close();
    delete hdmiChipDialog;
    delete pipDialog;
    if (strategyDialog) {
        strategyDialog->close();
        delete strategyDialog;
    }
}

void MCScreen::setWaitFunction(WaitFunction wait)
{
    m_wait = std::move(wait);
}

void MCScreen::setPreStoredShowTime(int milliseconds)
{
    preStoredShowMs = milliseconds;
}

// Operations used by other pages --------------------------------------------------------------------

QWidget *MCScreen::moduleParamDialog()
{
    if (!moduleParamDlg)
        moduleParamDlg = new Trimwise(this);
    moduleParamDlg->setPCBCategory(pcbCategory());
    return moduleParamDlg;
}

QWidget *MCScreen::hdmiChipSettingDlg() const
{
    return pictureInPictureDialog();
}

QWidget *MCScreen::hdmiChipAdvSetting() const
{
    return chipDialog();
}

// Both video-setting dialogs, made together the first time either is asked for: most starts never
// open them, and user mode takes their split-screen views only after the window has painted.
// The chip dialog reads the card in use as it is made, waiting on it in the event loop: whoever asks
// meanwhile gets null, not a second pair, and both are kept only once both are whole.
void MCScreen::makeHdmiDialogs() const
{
    if (hdmiChipDialog || makingHdmiDialogs)
        return;
    makingHdmiDialogs = true;
    auto *self = const_cast<MCScreen *>(this);
    auto *chip = new MCHDMIChipAdvSetting;
    auto *pip = new HDMIChipSettingDlg;
    chip->setRefreshGuards(true);
    connect(chip, &MCHDMIChipAdvSetting::sig_comboBoxScreen1TextChanged, self,
            &MCScreen::slot_comboBoxScreen1TextChanged);
    hdmiChipDialog = chip;
    pipDialog = pip;
    makingHdmiDialogs = false;
}

MCHDMIChipAdvSetting *MCScreen::chipDialog() const
{
    makeHdmiDialogs();
    return hdmiChipDialog;
}

HDMIChipSettingDlg *MCScreen::pictureInPictureDialog() const
{
    makeHdmiDialogs();
    return pipDialog;
}

QWidget *MCScreen::groupBoxGeneral() const
{
    return form->groupBoxGeneral;
}

QWidget *MCScreen::groupBoxColor() const
{
    return form->groupBoxColor;
}

QWidget *MCScreen::groupBoxVideoSet() const
{
    return form->groupBoxVideoSet;
}

void MCScreen::restoreGroupBoxes()
{
    // Out of the borrower's layouts first, so that the box is not in two layouts at once.
    const auto putBack = [](QBoxLayout *layout, int index, QWidget *widget, int stretch = 0) {
        if (!layout || !widget)
            return;
        MainWindowHelpers::takeOutOfLayouts(widget);
        layout->insertWidget(index, widget, stretch);
    };
    putBack(form->verticalLayout_4, 0, form->groupBoxGeneral);
    putBack(form->verticalLayout_4, 1, form->groupBoxColor);
    putBack(form->verticalLayout_4, 2, form->groupBoxVideoSet);
    // Dialogs not made yet lent nothing.
    if (!hdmiChipDialog)
        return;
    hdmiChipDialog->takeBackSplitScreen();
    // The picture-in-picture box takes the height its dialog has beyond the area settings.
    putBack(qobject_cast<QBoxLayout *>(pipDialog->layout()), 2, pipDialog->groupBoxSplitScreen(), 1);
}

// Value paths ---------------------------------------------------------------------------------------

void MCScreen::connectControl(const ValueControl &control, bool withSpinBox)
{
    if (withSpinBox)
        connect(control.slider, &QSlider::valueChanged, control.spinBox, &QSpinBox::setValue, Qt::UniqueConnection);
    connect(control.spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, control.valueSlot, Qt::UniqueConnection);
    connect(control.slider, &QSlider::sliderReleased, this, control.releasedSlot, Qt::UniqueConnection);
}

void MCScreen::disconnectControl(const ValueControl &control, bool withSpinBox)
{
    if (withSpinBox)
        disconnect(control.slider, &QSlider::valueChanged, control.spinBox, &QSpinBox::setValue);
    disconnect(control.spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, control.valueSlot);
    disconnect(control.slider, &QSlider::sliderReleased, this, control.releasedSlot);
}

void MCScreen::setValueConnections(bool on)
{
    for (const ValueControl &control : controls) {
        if (on)
            connectControl(control, true);
        else
            disconnectControl(control, false);
    }
}

void MCScreen::runValuePath(Control which, int value)
{
    if (!ready)
        return;
    const ValueControl &control = controls[which];
    disconnectControl(control, true);
    {
        const DetectionPause pause;
        const bool sliderBlocked = control.slider->blockSignals(true);
        const bool spinBoxBlocked = control.spinBox->blockSignals(true);
        const bool dragging = control.slider->isSliderDown();
        const CardHandle card = cardToWrite();
        switch (which) {
        case Brightness:
            if (!dragging)
                card.WriteBrightness(value, false, kTimeoutMs, false);
            break;
        case Contrast:
            if (!dragging)
                card.WriteHDMIImageContrast(value, false, kTimeoutMs, false);
            break;
        case Saturation:
            if (!dragging)
                card.WriteHDMIImageSaturation(value, false, kTimeoutMs, false);
            break;
        case Volume:
            if (value == 0) {
                form->btnMute->setChecked(true);
                showMuted(form->hSliderVolumn, true);
                emit form->btnMute->clicked(true);
            }
            // A volume set while muted is shown but reaches the card only with the mute's release.
            if (!form->btnMute->isChecked() && !dragging)
                card.WriteHDIMIAudioVolume(value, kVolumeChannel, false, kTimeoutMs);
            break;
        case ControlCount:
            break;
        }
        control.slider->setValue(value);
        control.spinBox->setValue(value);
        control.slider->blockSignals(sliderBlocked);
        control.spinBox->blockSignals(spinBoxBlocked);
    }
    connectControl(control, true);
}

// What a card reported goes on the controls and never back to a card: the reply may answer a read
// made while another page shows, or a read of another card than the one in use.
void MCScreen::showReportedValue(Control which, int value)
{
    takeValueOfShownCard(which);
    const ValueControl &control = controls[which];
    const QSignalBlocker sliderQuiet(control.slider);
    const QSignalBlocker spinBoxQuiet(control.spinBox);
    control.slider->setValue(value);
    control.spinBox->setValue(value);
}

void MCScreen::slot_BrightnessValueChanged(int value)
{
    runValuePath(Brightness, value);
}

void MCScreen::slot_ContrastValueChanged(int value)
{
    runValuePath(Contrast, value);
}

void MCScreen::slot_VolumnValueChanged(int value)
{
    runValuePath(Volume, value);
}

void MCScreen::slot_SaturationValueChanged(int value)
{
    runValuePath(Saturation, value);
}

void MCScreen::slot_BrightnessSliderReleased()
{
    slot_BrightnessValueChanged(form->spinBoxBrightness->value());
}

void MCScreen::slot_ContrastSliderReleased()
{
    slot_ContrastValueChanged(form->spinBoxContrast->value());
}

void MCScreen::slot_VolumnSliderReleased()
{
    slot_VolumnValueChanged(form->spinBoxVolumn->value());
}

void MCScreen::slot_SaturationSliderReleased()
{
    slot_SaturationValueChanged(form->spinBoxSaturation->value());
}

CardHandle MCScreen::cardToWrite() const
{
    const CardHandle card = shown.card();
    if (!shown.isNull() && !card.connected())
        Core::ICore::showStatusMessage(card.goneText(), kStatusMs);
    return card;
}

void MCScreen::writeVolume(int value)
{
    const DetectionPause pause;
    cardToWrite().WriteHDIMIAudioVolume(value, kVolumeChannel, false, kTimeoutMs);
}

void MCScreen::on_btnMute_clicked(bool checked)
{
    writeVolume(checked ? 0 : form->spinBoxVolumn->value());
    showMuted(form->hSliderVolumn, checked);
}

// Colour temperature ---------------------------------------------------------------------------------

void MCScreen::on_radioBtnWarm_clicked()
{
    cardToWrite().WriteHDMIImageColorTtemperature(2, false, kTimeoutMs, false);
}

void MCScreen::on_radioBtnNormal_clicked()
{
    cardToWrite().WriteHDMIImageColorTtemperature(1, false, kTimeoutMs, false);
}

void MCScreen::on_radioBtnCool_clicked()
{
    cardToWrite().WriteHDMIImageColorTtemperature(3, false, kTimeoutMs, false);
}

void MCScreen::on_radioBtnCCT_toggled(bool checked)
{
    for (QWidget *widget : {static_cast<QWidget *>(form->hSliderColorTemp), static_cast<QWidget *>(form->labelWarm),
                            static_cast<QWidget *>(form->labelDefault), static_cast<QWidget *>(form->labelCool)})
        widget->setVisible(checked);
    if (checked)
        cardToWrite().WriteHDMIImageColorTtemperature(4, false, kTimeoutMs, false);
}

void MCScreen::on_radioBtnRGB_toggled(bool checked)
{
    const bool wasHidden = form->frameColorRGB->isHidden();
    form->frameColorRGB->setVisible(checked);
    const CardHandle card = shown.card();
    if (wasHidden && !rgbGainsRead)
        putGains(card.ReadHDMIRGBGain(true, kTimeoutMs) == DAPI::ER_Success ? card.GetHDMIRGBGain() : QList<int>());
}

void MCScreen::on_radioBtnRGB_clicked()
{
    const CardHandle card = cardToWrite();
    card.WriteHDMIImageColorTtemperature(4, true, kTimeoutMs, false);
    if (form->radioBtnRGB->isChecked())
        putGains(card.ReadHDMIRGBGain(true, kTimeoutMs) == DAPI::ER_Success ? card.GetHDMIRGBGain() : QList<int>());
}

// A list that does not hold exactly red, green and blue is not the card's gains.
void MCScreen::putGains(const QList<int> &gains)
{
    if (gains.size() != 3) {
        showValueUnread(Gains);
        return;
    }
    takeValueOfShownCard(Gains);
    form->hSliderColorR->setValue(gains.at(0));
    form->hSliderColorG->setValue(gains.at(1));
    form->hSliderColorB->setValue(gains.at(2));
}

// Input source ----------------------------------------------------------------------------------------

void MCScreen::buildSourceNameMap()
{
    sourceNameButtons.clear();
    QStringList names;
    if (VDL::SCItem::VDLSCItemManager *manager = itemManager())
        manager->getAllItemSourceNameList(names);
    for (int i = 0; i < names.size() && i < kSourceButtonCount; ++i) {
        if (QAbstractButton *button = sourceGroup->button(i))
            sourceNameButtons.insert(names.at(i), button);
    }
    sourceNameButtons.insert(form->radioBtnHide->text(), form->radioBtnHide);
}

QString MCScreen::sourceText(const QString &name) const
{
    if (name != QLatin1String("PC"))
        return name;
    // The sources listed are the card in use's, whatever other cards are connected.
    if (CardHandle::inUse().cardClass() == 8)
        return QStringLiteral("HDMI4");
    if (isBusClass(cardClass))
        return QStringLiteral("Windows");
    return name;
}

void MCScreen::refreshSourceButtons()
{
    const QList<DAPI::UI::tagHdmiSourceInfo> list = CardHandle::inUse().SourceList();
    // The hidden button stands for "no source shown": it stays checkable so that it can take the
    // check from the source buttons, and never shows a source.
    form->radioBtnHide->setChecked(true);
    form->radioButtonHide2->setChecked(true);
    form->labelInputSignalDisplay->clear();
    form->labelLoadSignalDisplay->clear();
    for (int i = 0; i < kSourceButtonCount; ++i) {
        QAbstractButton *button = sourceGroup->button(i);
        if (!button)
            continue;
        if (i < list.size()) {
            button->setText(sourceText(list.at(i).name));
            button->show();
            button->setCheckable(true);
        } else {
            button->setText(QString());
            button->hide();
            button->setCheckable(false);
        }
    }
    setValueConnections(false);
    for (int which = 0; which < ControlCount; ++which) {
        forgetValue(which);
        controls[which].slider->setValue(0);
    }
    setSaturationVisible(true);
    setValueConnections(true);
}

void MCScreen::slot_radioBtnGroupSource_clicked()
{
    const CardHandle card = cardToWrite();
    const QList<DAPI::UI::tagHdmiSourceInfo> list = card.SourceList();
    const int id = sourceGroup->checkedId();
    if (id < 0 || id >= list.size())
        return;
    const DAPI::UI::EInputSource source = list.at(id).source;
    if (card.WriteHDMIInputSource(source, false, kTimeoutMs) != DAPI::ER_Success)
        return;
    // The chip dialog's first window follows, while the dialog shows this card: read for another
    // card, it would show this card's source as that card's.
    if (MCHDMIChipAdvSetting *dialog = chipDialog(); dialog && dialog->shownCard() == card)
        dialog->selectInputSource(int(source));
}

void MCScreen::slot_comboBoxScreen1TextChanged()
{
    const DetectionPause pause;
    const CardHandle card = CardHandle::inUse();
    if (card.ReadHDMIInputSource(true, kTimeoutMs) == DAPI::ER_Success)
        onParseReadVideoSource(card.GetHDMIInputSource());
}

// Brightness range, strategies, module parameters, video settings -------------------------------------

void MCScreen::on_btnBrightnessRangeSetting_clicked()
{
    form->btnBrightnessRangeSetting->setEnabled(false);
    // The choice belongs to the card read, whichever card is in use when the window closes.
    const CardHandle card = shown.card();
    // Without the card's range the window would offer a range as the card's that it never had.
    if (card.ReadBrightnessRange(false, kTimeoutMs) != DAPI::ER_Success) {
        showTip(tr("The brightness range cannot be read from the card. Nothing was changed."));
        form->btnBrightnessRangeSetting->setEnabled(true);
        return;
    }
    BrightnessRangeSettingWnd window(this);
    window.setRange(card.GetBrightnessRange());
    connect(&window, &BrightnessRangeSettingWnd::rangeSelected, this, [this, card](uchar selected) {
        if (!card.connected()) {
            showTip(tr("The card the range was read from is no longer in use: nothing was written."));
            return;
        }
        card.writeBrightnessRange(selected, false, kTimeoutMs);
    });
    window.exec();
    form->btnBrightnessRangeSetting->setEnabled(true);
}

void MCScreen::on_btnBrightnessStrategy_clicked()
{
    if (!strategyDialog) {
        strategyDialog = new MCBrightnessStrategy(this);
        Core::ICore::centerAndRaise(strategyDialog);
        return;
    }
    strategyDialog->resetView();
    Core::ICore::bringToFront(strategyDialog);
}

void MCScreen::on_btnModuleParam_clicked()
{
    if (!moduleParamDlg)
        moduleParamDlg = new Trimwise(this);
    moduleParamDlg->raise();
    if (moduleParamDlg->isHidden())
        moduleParamDlg->show();
}

void MCScreen::on_btnVideoSetting_clicked()
{
    showVideoSettingDialog();
}

void MCScreen::showDisplayArea(const CardHandle &card)
{
    if (card.ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, kTimeoutMs) != DAPI::ER_Success)
        return;
    const QSize area = card.GetHDIMIDisplayArea();
    if (!area.isEmpty())
        form->labelLoadSignalDisplay->setText(QStringLiteral("%1X%2").arg(area.width()).arg(area.height()));
}

// The classic card's HDMI chip dialog, read again unless the user has it open.
void MCScreen::refreshChipDialogFromDevice()
{
    showDisplayArea(CardHandle::inUse());
    MCHDMIChipAdvSetting *dialog = chipDialog();
    if (!dialog)
        return;
    dialog->setRefreshGuards(true);
    if (dialog->isHidden())
        dialog->initFromDevice();
}

void MCScreen::showVideoSettingDialog()
{
    if (CardHandle::inUse().isBus()) {
        if (HDMIChipSettingDlg *dialog = pictureInPictureDialog())
            dialog->openAndRead();
        return;
    }
    QCoreApplication::processEvents();
    MCHDMIChipAdvSetting *dialog = chipDialog();
    if (!dialog)
        return;
    const bool shown = !dialog->isHidden();
    refreshChipDialogFromDevice();
    if (!shown)
        Core::ICore::centerAndRaise(dialog);
}

void MCScreen::HdmiInit()
{
    if (CardHandle::inUse().isBus()) {
        if (HDMIChipSettingDlg *dialog = pictureInPictureDialog())
            dialog->readQuietly();
        return;
    }
    refreshChipDialogFromDevice();
}

// Connection, reload and replies ------------------------------------------------------------------------

void MCScreen::applyCardClass(const QUuid &internalUuid)
{
    if (VDL::SCItem::VDLSCItemManager *manager = itemManager()) {
        if (const VDL::SCItem::VDLAbstractSCItem *item = manager->getItemByInternalUuid(internalUuid))
            cardClass = item->senderCardClass();
    }
    form->btnBrightnessStrategy->setVisible(hasStrategies(cardClass));
}

void MCScreen::setSaturationVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(form->labelSaturation), static_cast<QWidget *>(form->hSliderSaturation),
                            static_cast<QWidget *>(form->spinBoxSaturation)})
        widget->setVisible(visible);
}

void MCScreen::showSaturationOfCardInUse()
{
    // The row belongs to the card in use, however many others are connected: a card without a
    // saturation would show one of 0. Without a card in use it shows, as after a disconnection.
    const CardHandle card = CardHandle::inUse();
    setSaturationVisible(!card.connected() || card.ReadHDMIImageSaturation(true, kTimeoutMs) == DAPI::ER_Success);
}

bool MCScreen::followCardInUse()
{
    const QUuid inUse = ShownCard::cardInUse();
    if (inUse == shown.id())
        return false;
    shown.set(inUse);
    // Another card: its own gains are read, and it shows its own volume, not this card's mute.
    rgbGainsRead = false;
    const QSignalBlocker quiet(form->btnMute);
    form->btnMute->setChecked(false);
    showMuted(form->hSliderVolumn, false);
    return true;
}

QList<std::pair<QSlider *, QSpinBox *>> MCScreen::valueRows(int which) const
{
    if (which == Gains)
        return {{form->hSliderColorR, form->spinBoxColorR},
                {form->hSliderColorG, form->spinBoxColorG},
                {form->hSliderColorB, form->spinBoxColorB}};
    return {{controls[which].slider, controls[which].spinBox}};
}

void MCScreen::setValueUnread(int which, bool unread)
{
    for (const auto &[slider, box] : valueRows(which))
        BindingSliderAndSpinBox::showUnknown(slider, box, unread);
    // The mute's release gives the card the volume shown.
    if (which == Volume)
        form->btnMute->setEnabled(!unread);
}

void MCScreen::takeValueOfShownCard(int which)
{
    setValueUnread(which, false);
    valueFrom[which] = shown.id();
}

void MCScreen::showValueUnread(int which)
{
    if (!valueFrom[which].isNull() && valueFrom[which] == shown.id())
        return;
    setValueUnread(which, true);
    valueFrom[which] = QUuid();
}

void MCScreen::forgetValue(int which)
{
    setValueUnread(which, false);
    valueFrom[which] = QUuid();
}

void MCScreen::slot_ConnectItem(QUuid internalUuid)
{
    endPreStoredDisplay();
    showCardInUse(internalUuid);
}

void MCScreen::showCardInUse(QUuid internalUuid)
{
    followCardInUse();
    setValueConnections(true);
    currentUuid = internalUuid;
    applyCardClass(internalUuid);
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    if (manager && manager->getCurrentUsingItem())
        refreshSourceButtons();
    showSaturationOfCardInUse();
    reloadFromDevice();
}

void MCScreen::slot_ConnectItemInOtherPage(QUuid internalUuid)
{
    endPreStoredDisplay();
    followCardInUse();
    applyCardClass(internalUuid);
    form->btnBrightnessRangeSetting->setVisible(CardHandle::inUse().ReadBrightnessRange(true, kRangeProbeTimeoutMs)
                                                == DAPI::ER_Success);
    refreshSourceButtons();
    showSaturationOfCardInUse();
}

void MCScreen::slot_EnterNavigatPage()
{
    qDebug() << "MCScreen::slot_EnterNavigatPage()";
    // A diagram made later starts in the connection mode: a start in user mode does not make it here.
    if (ConnectionFrame *frame = ConnectionFrame::made())
        frame->setCurrentMode(ConnectionDiagramScene::ConnectionMode);
    showSaturationOfCardInUse();
    reloadFromDevice();
}

void MCScreen::slot_DisConnectItem(QUuid internalUuid)
{
    // A stored picture on show ends with the card it was set on; another card going leaves it, and
    // writes nothing to the cards still in use.
    if (previewTimer->isActive() && displayCard == internalUuid)
        endPreStoredDisplay();
    if (!shown.letGoWith(internalUuid))
        return;
    const bool muteBlocked = form->btnMute->blockSignals(true);
    form->labelInputSignalDisplay->clear();
    form->labelLoadSignalDisplay->clear();
    // The seventh button has no name of its own: it shows again only when the card list names it.
    form->radioBtnSrc7->setText(QString());
    form->radioBtnSrc7->hide();
    for (auto it = sourceNameButtons.cbegin(); it != sourceNameButtons.cend(); ++it) {
        it.value()->setText(it.key());
        it.value()->show();
        it.value()->setCheckable(true);
    }
    for (QAbstractButton *button : qAsConst(colourButtons)) {
        button->show();
        button->setCheckable(true);
    }
    form->radioBtnHide->hide();
    form->radioBtnHide->setChecked(true);
    form->radioButtonHide2->hide();
    form->radioButtonHide2->setChecked(true);
    setValueConnections(false);
    for (int which = 0; which < ControlCount; ++which) {
        forgetValue(which);
        controls[which].slider->setValue(0);
    }
    setSaturationVisible(true);
    form->btnMute->setChecked(false);
    showMuted(form->hSliderVolumn, false);
    rgbGainsRead = false;
    cardClass = 0;
    form->btnBrightnessStrategy->hide();
    form->radioBtnCCT->hide();
    form->btnBrightnessRangeSetting->hide();
    form->btnMute->blockSignals(muteBlocked);
    form->rdPreStored->hide();
    // Another card stays in use: the page shows that one, read afresh, with its value paths.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        showCardInUse(next);
}

// The overlay holds the page for its 500 ms before it closes; a wait function set by a test does
// the holding instead.
void MCScreen::closeOverlay()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (!mask)
        return;
    if (!m_wait) {
        mask->hideMask(true, QString());
        return;
    }
    m_wait(kOverlayHoldMs);
    ProgressMessageWnd::closeAfter(mask->busyWindow(), 0);
    mask->close();
}

void MCScreen::reloadFromDevice()
{
    const bool anotherCard = followCardInUse();
    // 1. A card of class 7 has none of these settings, whatever other cards are connected.
    const bool classSeven = shown.card().cardClass() == 7;
    for (QWidget *widget : {static_cast<QWidget *>(form->groupBoxGeneral), static_cast<QWidget *>(form->groupBoxVideoSet),
                            static_cast<QWidget *>(form->groupBoxColor), static_cast<QWidget *>(form->groupBoxResolution),
                            static_cast<QWidget *>(form->btnVideoSetting), static_cast<QWidget *>(form->groupBox),
                            static_cast<QWidget *>(form->groupBoxOtherSet)})
        widget->setVisible(!classSeven);
    // Without a card in use there is nothing to read (start-up enters the page before any card).
    if (classSeven || DAPI::GetUsingItemList().isEmpty())
        return;
    // The card changed while the page did not hear of it: nothing of the card shown before stays.
    if (anotherCard) {
        refreshSourceButtons();
        showSaturationOfCardInUse();
    }

    // 2.
    ready = false;
    const QString gettingData = tr("Getting data...");
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        mask->showMask(gettingData);
    DAPI::StopCurrentUsingItemDetectServer(false, 30000);
    Core::ICore::showStatusMessage(gettingData, kStatusMs);

    // 3. Classic cards answer brightness and contrast with replies; bus cards keep them. A value is
    // taken only from a read that succeeded: the library keeps the last answer of any card.
    const CardHandle card = shown.card();
    const bool brightnessRead = card.ReadBrightness(true, kTimeoutMs) == DAPI::ER_Success;
    const bool contrastRead = card.ReadHDMIImageContrast(true, kTimeoutMs) == DAPI::ER_Success;
    if (card.isBus()) {
        if (brightnessRead)
            showReportedValue(Brightness, card.GetBrightness());
        if (contrastRead)
            showReportedValue(Contrast, card.GetHDMIImageContrast());
    }
    if (!brightnessRead)
        showValueUnread(Brightness);
    if (!contrastRead)
        showValueUnread(Contrast);
    bool valuesRead = brightnessRead && contrastRead;

    // 4. The card's volume, unless the page muted this card. A card at volume 0 shows 0, not a mute:
    // releasing a mute taken from the card would give it the 0 back, and no sound.
    if (!form->btnMute->isChecked()) {
        const bool volumeRead = card.ReadHDIMIAudioVolume(kVolumeChannel, true, kTimeoutMs) == DAPI::ER_Success;
        if (volumeRead)
            showReportedValue(Volume, card.GetHDIMIAudioVolume());
        else
            showValueUnread(Volume);
        valuesRead = valuesRead && volumeRead;
    }

    // 5. - 8.
    const bool sourceRead = card.ReadHDMIInputSource(true, kTimeoutMs) == DAPI::ER_Success;
    if (card.ReadHDMIInputSource(true, kTimeoutMs) == DAPI::ER_Success || sourceRead)
        onParseReadVideoSource(card.GetHDMIInputSource());
    if (card.ReadHDMIImageColorTtemperature(true, kTimeoutMs) == DAPI::ER_Success)
        onParseReadColorTempMode(card.GetHDMIImageColorTtemperature());
    if (card.ReadHDMIInputSignalInfo(true, kTimeoutMs) == DAPI::ER_Success)
        form->labelInputSignalDisplay->setText(card.GetHDMIInputSignalInfo());
    showDisplayArea(card);

    // 9. The gains, once per card shown.
    if (form->radioBtnRGB->isChecked() && !rgbGainsRead) {
        const QList<int> gains = card.ReadHDMIRGBGain(true, kTimeoutMs) == DAPI::ER_Success ? card.GetHDMIRGBGain() : QList<int>();
        putGains(gains);
        rgbGainsRead = gains.size() == 3;
        valuesRead = valuesRead && rgbGainsRead;
    }

    // 10. - 11.
    form->btnBrightnessRangeSetting->setVisible(card.ReadBrightnessRange(true, kRangeProbeTimeoutMs) == DAPI::ER_Success);
    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (features->featureListIsValidFor(card))
        form->rdPreStored->setVisible(features->showPreviewScreen());
    else if (showsPreStoredPicture(pcbCategory()))
        form->rdPreStored->show();

    // 12.
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
    closeOverlay();
    // The wait is over: its message goes (a later message stays), or says that the card did not answer.
    if (!valuesRead)
        Core::ICore::showStatusMessage(tr("Could not read the card's data."), kStatusMs);
    else if (QStatusBar *bar = Core::ICore::statusBar(); bar && bar->currentMessage() == gettingData)
        bar->clearMessage();
    ready = true;
}

void MCScreen::slot_graphicsSceneModulesChanged(VDLConnection *connection)
{
    if (!connection)
        return;
    latestConnection = connection;
    latestConnectionCard = ShownCard::cardInUse();
    screenRows = connection->row();
    screenColumns = connection->col();
    moduleWidth = connection->moduleWidth();
    moduleHeight = connection->moduleHeight();
}

quint16 MCScreen::onParseReadBrightness(const QByteArray &data)
{
    qDebug() << "quint16 MCScreen::onParseReadBrightness(const QByteArray & data)";
    showReportedValue(Brightness, VDLPackageInteCtrl_ReadVideoSourceBrightness(data).getBrightness());
    return 1;
}

quint16 MCScreen::onParseReadContrast(const QByteArray &data)
{
    showReportedValue(Contrast, VDLPackageInteCtrl_ReadVideoSourceContrast(data).getContrast());
    return 1;
}

quint16 MCScreen::onParseReadSaturation(const QByteArray &data)
{
    showReportedValue(Saturation, VDLPackageInteCtrl_ReadVideoSourceSaturation(data).getSaturation());
    return 1;
}

quint16 MCScreen::onParseReadVideoSource(quint8 source)
{
    const QList<DAPI::UI::tagHdmiSourceInfo> list = CardHandle::inUse().SourceList();
    QAbstractButton *button = nullptr;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).source == source) {
            button = i < kSourceButtonCount ? sourceGroup->button(i) : nullptr;
            break;
        }
    }
    (button ? button : form->radioBtnHide)->setChecked(true);
    return 1;
}

quint16 MCScreen::onParseReadColorTempMode(quint8 code)
{
    switch (code) {
    case 1:
        form->radioBtnNormal->setChecked(true);
        break;
    case 2:
        form->radioBtnWarm->setChecked(true);
        break;
    case 3:
        form->radioBtnCool->setChecked(true);
        break;
    case 4:
        if (!form->radioBtnRGB->isChecked())
            form->radioBtnRGB->setChecked(true);
        break;
    default:
        for (QWidget *widget : {static_cast<QWidget *>(form->hSliderColorTemp), static_cast<QWidget *>(form->labelWarm),
                                static_cast<QWidget *>(form->labelDefault), static_cast<QWidget *>(form->labelCool)})
            widget->hide();
        on_radioBtnRGB_toggled(false);
        break;
    }
    return 1;
}

quint16 MCScreen::onParseReadColorTemperature(const QByteArray &data)
{
    const quint8 code = VDLPackageInteCtrl_ReadVideoSourceColortemperature(data).getColortemperature();
    // Cards of classes 1 and 3 report warm and cool the other way round.
    if ((cardClass == 1 || cardClass == 3) && (code == 2 || code == 3)) {
        (code == 2 ? form->radioBtnCool : form->radioBtnWarm)->setChecked(true);
        return 1;
    }
    return onParseReadColorTempMode(code);
}

quint16 MCScreen::onParseReadMCUAppVersion(const QByteArray & /*data*/)
{
    return 1;
}

quint16 MCScreen::onParseReadMCUBootVersion(const QByteArray & /*data*/)
{
    return 1;
}

quint16 MCScreen::onParseReadAndroidVersion(const QByteArray & /*data*/)
{
    return 1;
}

quint16 MCScreen::onParseReadSCFPGARegister(const QByteArray &data)
{
    return VDLPackageInteCtrl_ReadSCFPGARegister(data).getAddress() == kFpgaVersionRegister ? 1 : 0;
}
