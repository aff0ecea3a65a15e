// The page on the cards: the choice between gap mode and correction mode, the gap, bypass and
// simulation switches with their exclusivity question, the brightness, sending, curing and
// recovering, the gap-detection wizard and its results, and the canvas switches.

#include "mcgap_new.h"

#include "GapData.h"
#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/DialogStyle.h"
#include "calibration/dialogs/GapDetectionDlg.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CardCommands.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/WorkGuard.h"
#include "device/DetectionPause.h"
#include "shell/ICore.h"
#include "shell/LocalWait.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include "VDLConnection.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <utility>

using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr quint8 kAll = 255;
constexpr int kDeviceTimeoutMs = 2000;
constexpr int kConnectionTimeoutMs = 5000;
constexpr int kConnectionReads = 5;
constexpr int kResultShowMs = 2500;
// The gap-support register: byte 0 not 0 means the cards keep gap data of their own.
constexpr quint32 kGapSupportRegister = 147;
constexpr quint16 kGapSupportLength = 2;
constexpr int kDataTypeBothEnds = 1;
constexpr int kDataTypeAverage = 2;
const char kDetectionCorrectPicture[] = ":/Resources/Normal/GapDetection/Correct.png";
const char kDetectionGapPicture[] = ":/Resources/Normal/GapDetection/Gap.png";

// A device write of the wizard or the brightness: logged, a failure shown on the status bar. True
// when it succeeded.
bool noteWrite(const char *what, DAPI::EResult result)
{
    qInfo() << "mcgap_new:" << what << "result" << result;
    if (result != DAPI::ER_Success)
        Core::ICore::showResultMessage(result, kResultShowMs);
    return result == DAPI::ER_Success;
}

void setModeProperty(QWidget *button, bool success)
{
    button->setProperty("mode", success ? "GapDetectionSuccess" : "GapDetectionFailed");
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

} // namespace

int mcgap_new::s_reloadWaitMs = 10000;
int mcgap_new::s_busyShowMs = 2000;

// ---- gap mode or correction mode ----------------------------------------------------------------

void mcgap_new::updateGapSupportStatus()
{
    if (m_bProbeGapSupport) {
        const CardHandle card = cardHandle();
        for (int attempt = 0; !m_pConnection && attempt < kConnectionReads; ++attempt) {
            if (card.ReadConnection(true, kConnectionTimeoutMs) == DAPI::ER_Success)
                m_pConnection = card.GetConnection();
        }
        bool support = true;
        if (m_pConnection) {
            QByteArray bytes;
            for (const VDLSPort &port : m_pConnection->portList()) {
                // No answer is no answer: the library's kept answer may be any card's, of any
                // register of this length.
                bytes = card.ReadRCFPGARegister(port.portByte, 0, kGapSupportRegister, kGapSupportLength, true,
                                                kDeviceTimeoutMs);
                if (!bytes.isEmpty())
                    break;
            }
            if (!bytes.isEmpty()) {
                support = bytes.at(0) != 0;
                m_bRegisterAnswered = true;
                ReCardFeatureList *features = ReCardFeatureList::instance();
                // A list read behind another card tells nothing of this card's receiving cards.
                if (features->featureListIsValidFor(card)) {
                    qInfo() << "mcgap_new::updateGapSupportStatus" << "GapType" << features->gapType();
                    if (features->gapType() == 0)
                        support = false;
                }
                qInfo() << "mcgap_new::bSupport" << support;
            }
        }
        m_bGapSupport = support;
    }
    if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
        driver->setCorrectConfigSupported(m_bGapSupport);
}

bool mcgap_new::ensureGapSwitchOff(const CardHandle &card)
{
    if (card.ReadSCGapSwitch(true, kDeviceTimeoutMs).isEmpty())
        return false;
    if (card.GetSCGapSwitch() == 0)
        return true;
    return card.WriteSCGapSwitch(0, true, kDeviceTimeoutMs) == DAPI::ER_Success;
}

// ---- switches -----------------------------------------------------------------------------------

void mcgap_new::askSwitchQuestion(QWidget *button, const QString &text, const QString &cancelText,
                                  const QString &okText)
{
    // The answer comes with the event loop running: the page may show another card by then.
    m_tipCard = cardHandle();
    m_pSwitchTipsDlg->setText(text);
    m_pSwitchTipsDlg->setCancelText(cancelText);
    m_pSwitchTipsDlg->setOkText(okText);
    m_pSwitchTipsDlg->move(button->mapToGlobal(QPoint(0, button->height())));
    m_pSwitchTipsDlg->show();
}

void mcgap_new::on_btn_SwitchOnGap_clicked()
{
    MCCusSwitchButton *button = ui->btn_SwitchOnGap;
    if (CorrectionPages::switchRefusedWithNoneShown(button, m_shownCard))
        return;
    {
        const CardHandle card = cardHandle();
        const DetectionPause pause;
        updateGapSupportStatus();
        const bool checked = button->isChecked();
        if (m_bGapSupport) {
            if (card.WriteSCGapSwitch(checked, true, kDeviceTimeoutMs) != DAPI::ER_Success)
                button->setSwitchStatus(!checked);
        } else if (checked && ui->btn_SwitchSimulate->isChecked()) {
            // The seam correction and the simulation both change what the wall shows: ask first.
            button->setSwitchStatus(!checked);
            m_bTipForGap = true;
            m_bTipForSimulate = false;
            askSwitchQuestion(button, tr("Gap affects screen display. Please turn off simulation first."),
                              tr("Turn off simulation"), tr("Continue"));
        } else if (!ensureGapSwitchOff(card)
                   || card.WriteSCCorrectionSwitch(checked, true, kDeviceTimeoutMs) != DAPI::ER_Success) {
            button->setSwitchStatus(!checked);
        }
    }
    updateGapButton(button->isChecked());
}

void mcgap_new::on_btn_SwitchSimulate_clicked()
{
    MCCusSwitchButton *button = ui->btn_SwitchSimulate;
    const bool checked = button->isChecked();
    if (!m_bGapSupport && checked && ui->btn_SwitchOnGap->isChecked()) {
        button->setSwitchStatus(!checked);
        m_bTipForGap = false;
        m_bTipForSimulate = true;
        askSwitchQuestion(button, tr("Simulation mode affects display. Turn off Gap first."), tr("Turn off Gap"),
                          tr("Continue"));
        return;
    }
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setSimulateVisible(checked);
    if (m_pScreenPrintDlg)
        slot_ScreenType(*m_pScreenPrintDlg->GetScreenType());
}

void mcgap_new::slot_Cancel()
{
    if (CorrectionPages::refuseAnswerForAnotherCard(this, m_tipCard, m_shownCard))
        return;
    // The first answer keeps the switch the question was about and turns the other one off.
    ui->btn_SwitchSimulate->setSwitchStatus(m_bTipForSimulate);
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setSimulateVisible(m_bTipForSimulate);
    if (m_pScreenPrintDlg)
        slot_ScreenType(*m_pScreenPrintDlg->GetScreenType());
    updateGapButton(m_bTipForGap);
    const CardHandle card = cardHandle();
    if (ensureGapSwitchOff(card))
        card.WriteSCCorrectionSwitch(ui->btn_SwitchOnGap->isChecked(), true, kDeviceTimeoutMs);
}

void mcgap_new::slot_OK()
{
    if (CorrectionPages::refuseAnswerForAnotherCard(this, m_tipCard, m_shownCard))
        return;
    // "Continue": both switches end on.
    if (m_bTipForGap) {
        updateGapButton(true);
        const CardHandle card = cardHandle();
        if (ensureGapSwitchOff(card))
            card.WriteSCCorrectionSwitch(ui->btn_SwitchOnGap->isChecked(), true, kDeviceTimeoutMs);
    }
    if (m_bTipForSimulate) {
        ui->btn_SwitchSimulate->setSwitchStatus(true);
        if (m_SimulateCoeffImage)
            m_SimulateCoeffImage->setSimulateVisible(true);
        if (m_pScreenPrintDlg)
            slot_ScreenType(*m_pScreenPrintDlg->GetScreenType());
    }
}

void mcgap_new::slot_ScreenType(tagScreenType stuScreenType)
{
    CorrectionPages::showPatternType(stuScreenType.type, ui->btn_SwitchSimulate->isChecked(), m_SimulateCoeffImage,
                                     m_pScreenPrintDlg);
}

void mcgap_new::on_btn_SwitchOnMark_clicked(bool checked)
{
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setBlinkEnabled(checked);
}

void mcgap_new::on_btn_SwitchByPass_clicked()
{
    MCCusSwitchButton *button = ui->btn_SwitchByPass;
    if (CorrectionPages::switchRefusedWithNoneShown(button, m_shownCard))
        return;
    {
        const DetectionPause pause;
        const bool checked = button->isChecked();
        if (cardHandle().WriteHDMIByPassStatus(checked, false, kDeviceTimeoutMs) != DAPI::ER_Success)
            button->setSwitchStatus(!checked);
    }
    updateByPassButton(button->isChecked());
}

// ---- brightness ---------------------------------------------------------------------------------

void mcgap_new::slot_BrightnessValueChanged(int value)
{
    QSlider *slider = ui->hSliderBrightness_gap;
    QSpinBox *spinBox = ui->spinBoxBrightness;
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    disconnect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
    disconnect(spinBox, valueChanged, this, &mcgap_new::slot_BrightnessValueChanged);
    disconnect(slider, &QSlider::sliderReleased, this, &mcgap_new::slot_BrightnessSliderReleased);
    {
        const QSignalBlocker blockSlider(slider);
        const QSignalBlocker blockSpinBox(spinBox);
        // While the slider is dragged the spin box follows it; the value goes out on release.
        if (!slider->isSliderDown()) {
            const DetectionPause pause;
            noteWrite("WriteBrightness", cardHandle().WriteBrightness(value, false, kDeviceTimeoutMs, false));
        }
        slider->setValue(value);
        spinBox->setValue(value);
    }
    // Once each, however many the page's entry added meanwhile.
    connect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue, Qt::UniqueConnection);
    connect(spinBox, valueChanged, this, &mcgap_new::slot_BrightnessValueChanged, Qt::UniqueConnection);
    connect(slider, &QSlider::sliderReleased, this, &mcgap_new::slot_BrightnessSliderReleased, Qt::UniqueConnection);
}

void mcgap_new::slot_BrightnessSliderReleased()
{
    slot_BrightnessValueChanged(ui->spinBoxBrightness->value());
}

// ---- send, cure, recover ------------------------------------------------------------------------

void mcgap_new::commitPendingGapBlocks()
{
    if (!document()->seamChanged())
        return;
    if (m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay)
        commitGapBlocksB();
    else
        commitGapBlocksA();
}

void mcgap_new::on_btnSend_clicked()
{
    if (m_bGapSupport)
        return;
    commitPendingGapBlocks();
    CorrectDataHelperManger *manager = document();
    // The send waits, and the page may show another card by its end: the data sent are this card's,
    // of the kind chosen as it started.
    const CardHandle card = cardHandle();
    const int kinds = workKinds();
    if (manager->sendCorrectDataInBypass()) {
        if (card.connected())
            setUncured(card.id(), true, kinds);
    } else
        ProgressMessageWnd::showTip(this, manager->sendFailure(), 1);
}

int mcgap_new::workKinds() const
{
    return m_bGapSupport ? int(CardMark::GapData) : CardMark::calibrationKind(ui->radioBtnLowGray->isChecked());
}

DAPI::EResult mcgap_new::reloadCards(const CardHandle &card, int kind)
{
    if (kind == CardMark::GapData)
        return card.WriteGapDataReload(kAll, kAll, true, kDeviceTimeoutMs);
    if (kind == CardMark::LowGrayData)
        return card.WriteLowGrayCalibrationDataReload(kAll, kAll, true, kDeviceTimeoutMs);
    return card.WriteCalibrationDataReload(kAll, kAll, true, kDeviceTimeoutMs);
}

DAPI::EResult mcgap_new::withBusyWindow(const QString &text, const std::function<DAPI::EResult()> &command)
{
    return DAPI::EResult(
        CorrectionPages::runWithBusyWindow(this, text, s_busyShowMs, [&command] { return int(command()); }));
}

void mcgap_new::runCardDataCommand(const QString &busyText, int kinds,
                                   const std::function<int(const CardHandle &)> &command, const QString &doneTip,
                                   const QString &failedTip)
{
    if (m_shownCard.refusesAction())
        return;
    const QUuid card = pageCard();
    int settled = CardMark::NoKind;
    withBusyWindow(busyText, [&card, &command, &settled] {
        // The command reaches the page's card or nothing.
        const CardCommands onCard(card);
        onCard.run([&onCard, &command, &settled] {
            settled = command(onCard.card());
            return 0;
        });
        return DAPI::ER_Success;
    });
    if (settled != CardMark::NoKind)
        setUncured(card, false, settled);
    const bool done = settled == kinds;
    ProgressMessageWnd::showTip(this, done ? doneTip : failedTip, done ? 0 : 1);
}

void mcgap_new::on_btnSolidify_clicked()
{
    // What the card's mark names, as the work that made it was started; else what the page does now.
    const int kinds = document()->uncuredKinds(workKinds());
    const auto save = [kinds](const CardHandle &card) { return CardMark::save(card, kinds, kDeviceTimeoutMs); };
    runCardDataCommand(tr("Curing..."), kinds, save, tr("Curing successful!"), tr("Curing failed!"));
}

void mcgap_new::on_btnRevert_clicked()
{
    // The kind the page shows now is restored: only that kind stops being uncured.
    const int kind = workKinds();
    runCardDataCommand(
        tr("Recovering..."), kind,
        [this, kind](const CardHandle &card) {
            return reloadCards(card, kind) == DAPI::ER_Success ? kind : int(CardMark::NoKind);
        },
        tr("Successfully restored, please refer to the actual screen effect"), tr("Recovery failed!"));
}

// ---- the gap-detection wizard -------------------------------------------------------------------

void mcgap_new::on_btnGapDetection_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    auto *wizard = new GapDetectionDlg;
    connect(wizard, &GapDetectionDlg::sig_StartDetection, this, [this, wizard] {
        // The user stayed with data not cured, or the card went: no stars, no finding to ask for.
        if (!slot_StartDetection())
            wizard->refuseStart();
    });
    connect(wizard, &GapDetectionDlg::sig_ResultDetection, this, [this](bool result) {
        // A run on a card the page no longer shows found nothing about the card it shows.
        if (m_wizardCard.id() == pageCard())
            slot_ResultDetection(result);
    });
    connect(wizard, &GapDetectionDlg::sig_CorrectionData, this, &mcgap_new::slot_CorrectionData);
    connect(wizard, &GapDetectionDlg::sig_ResetGapData, this, &mcgap_new::slot_ResetGapData);
    connect(wizard, &GapDetectionDlg::sig_ReloadGapData, this, &mcgap_new::slot_ReloadGapData);
    // The operating instructions its "Check Config" opens speak to the page through it, as the
    // page's own instructions and the troubleshooting window do.
    connect(wizard, &GapDetectionDlg::sig_switchOnGapByDialog, this, &mcgap_new::updateGapButton);
    connect(wizard, &GapDetectionDlg::sig_switchOnByPassByDialog, this, &mcgap_new::updateByPassButton);
    connect(wizard, &GapDetectionDlg::sig_switchOnCorrectByDialog, this, [this](bool on) {
        // In correction mode the gap button shows the correction switch.
        if (!m_bGapSupport)
            updateGapButton(on);
    });
    connect(wizard, &GapDetectionDlg::sig_questSwitchConnectionPage, this, &mcgap_new::requestConnectionPage);
    m_bDetectionRunning = true;
    m_wizardCard = cardHandle();
    m_wizardWiring = takeCardWiring(m_pConnection);
    m_wizardScreen = gridScreen();
    const bool wasActive = m_bPageActive;
    m_wizardOnShownPage = wasActive;
    wizard->exec();
    // A run that sent its stars and ended without a finding gives its card back what it had.
    if (std::exchange(m_detectionStarsSent, false))
        giveBackDetectionCard(m_wizardCard);
    m_bDetectionRunning = false;
    m_wizardCard = CardHandle();
    m_wizardWiring.reset();
    m_wizardScreen = QRect();
    m_wizardOnShownPage = false;
    // The window holds the seams of the grid drawn again, whatever screen the run's rings covered.
    placePatternWindowOverDrawnWall();
    // "Check Config" leaves the operating instructions open as the wizard's child window: the
    // wizard goes when they close. Their "Connect" may have let the page go while the wizard ran:
    // they go with the page, as those of a finished run do.
    const bool pageLetGo = wasActive && !m_bPageActive;
    const QList<OperatingInstructionsDlg *> instructions = wizard->findChildren<OperatingInstructionsDlg *>();
    for (OperatingInstructionsDlg *window : instructions) {
        if (window->isVisible() && !pageLetGo) {
            connect(window, &QDialog::finished, wizard, &QObject::deleteLater);
            m_wizardInstructions.removeAll(nullptr);
            m_wizardInstructions.append(window);
            return;
        }
    }
    delete wizard;
}

CardHandle mcgap_new::wizardCard() const
{
    return m_bDetectionRunning ? m_wizardCard : cardHandle();
}

bool mcgap_new::wizardCardThere(const CardHandle &card)
{
    if (card.connected())
        return true;
    qWarning() << "mcgap_new: the detection's card went, the rest of its run is not sent";
    ProgressMessageWnd::showTip(this, card.goneText(), 1);
    return false;
}

bool mcgap_new::slot_StartDetection()
{
    const CardHandle card = wizardCard();
    if (!wizardCardThere(card))
        return false;
    // The stars go to the cards over the whole screen of their card, whichever card the page shows
    // by now; the rings go to the wall through the pattern window, which cannot show a wider or
    // taller one: the wall would show stars alone and the run find a mode the cards do not have.
    // Refused before anything is asked or written, and again after the question, which kept the
    // event loop running.
    const auto screenOfRun = [this, &card] { return card.id() == pageCard() ? gridScreen() : m_wizardScreen; };
    const auto refusesRings = [this](const QRect &screen) {
        const QString refusal = patternRefusalOf(screen.width(), screen.height());
        if (!refusal.isEmpty())
            ProgressMessageWnd::showTip(this, refusal, 1);
        return !refusal.isEmpty();
    };
    if (refusesRings(screenOfRun()))
        return false;
    // The stars replace what the cards show, and the run's reload what they hold: work not cured
    // there is asked about first.
    if (!m_detectionStarsSent && !offerCureBeforeStars(card))
        return false;
    const QRect screen = screenOfRun();
    if (refusesRings(screen))
        return false;
    // The switches as the run found them, for a run that ends without a finding (a detection
    // started again keeps those of its first start). A switch that does not answer stays unknown.
    if (!m_detectionStarsSent) {
        m_switchesBeforeDetection = {-1, -1};
        if (!card.ReadSCCorrectionSwitch(true, kDeviceTimeoutMs).isEmpty())
            m_switchesBeforeDetection.first = card.GetSCCorrectionSwitch() != 0 ? 1 : 0;
        if (!card.ReadSCGapSwitch(true, kDeviceTimeoutMs).isEmpty())
            m_switchesBeforeDetection.second = card.GetSCGapSwitch() != 0 ? 1 : 0;
    }
    m_detectionStarsSent = true;
    noteWrite("WriteSCCorrectionSwitch", card.WriteSCCorrectionSwitch(1, true, kDeviceTimeoutMs));
    noteWrite("WriteSCGapSwitch", card.WriteSCGapSwitch(1, true, kDeviceTimeoutMs));
    if (screen.isEmpty()) {
        qWarning() << "mcgap_new: the screen of the detection's card is not known, no detection picture is sent";
        Core::ICore::showStatusMessage(
            tr("The screen of the detection's card is not known: the detection picture was not sent."), kResultShowMs);
    } else {
        // The pictures live with the wizard's.
        DialogStyle::initResources();
        // The one of the last start goes once its conversion is over.
        m_detectionHelper = std::make_unique<CorrectDataHelper>();
        // Its stars are for the detection's card only.
        m_detectionHelper->setCard(card.id());
        m_detectionHelper->setConvertRect(screen);
        if (m_detectionHelper->setConvertFilePath(QString::fromLatin1(kDetectionCorrectPicture), 1))
            m_detectionHelper->sendCorrectData();
    }
    // The rings go to the PC output through the pattern window, over the screen the stars cover
    // (a grid told since the page drew its own is the card's screen already).
    if (!screen.isEmpty())
        placePatternWindow(screen.size());
    m_pGapData->sendScreenType(eScreenPicture);
    m_pGapDataHelper->sendPicturePath(QString::fromLatin1(kDetectionGapPicture));
    return true;
}

void mcgap_new::slot_ResultDetection(bool result)
{
    setModeProperty(ui->btnGapDetection, result);
}

bool mcgap_new::applyDetectedMode(const CardHandle &card, bool gapMode)
{
    if (!wizardCardThere(card))
        return false;
    noteWrite("WriteSCCorrectionSwitch", card.WriteSCCorrectionSwitch(1, true, kDeviceTimeoutMs));
    noteWrite("WriteSCGapSwitch", card.WriteSCGapSwitch(gapMode ? 1 : 0, true, kDeviceTimeoutMs));
    noteWrite("WriteRCFPGARegister 147", card.WriteRCFPGARegister(kAll, kAll, kGapSupportRegister,
                                                                  QByteArray(1, gapMode ? '\x01' : '\x00'), true,
                                                                  kDeviceTimeoutMs));
    saveReceiverParams(card);
    // Back in correction mode, correction mode's own question covers the card's data again.
    if (!gapMode)
        CorrectManger::documentOf(card)->setWorkCarriedIntoGapMode(false);
    // The page shows another card now: that card's mode is read from its own cards.
    if (card.id() != pageCard())
        return false;
    // Steps of correction mode not folded in yet are the user's work: they go into the correction
    // data before gap mode's grid, which keeps no seam map, replaces the canvas.
    if (!m_bGapSupport && gapMode) {
        restartSeamMaps(true, true, false);
        if (document()->hasUnsavedCorrectData())
            document()->setWorkCarriedIntoGapMode(true);
    }
    m_bGapSupport = gapMode;
    // The cards now say what the wizard found: they are not asked again until a disconnection.
    m_bProbeGapSupport = false;
    refreshGrid();
    return true;
}

void mcgap_new::saveReceiverParams(const CardHandle &card)
{
    // The gap-test bit is the page's working state, never what the cards keep: it is down on the
    // card's receiving cards for the save, and raised again after it where the page had raised it.
    // When it cannot be put down the save is not made.
    const bool shown = card.id() == pageCard();
    const bool raised = shown && m_pGapDataHelper->raisedGapTest() && m_pGapDataHelper->mayBeInGapTest();
    if (raised && m_pGapDataHelper->setGapTestBit(false) != DAPI::ER_Success)
        return;
    if (!shown && m_gapTestLeftOn.contains(card.id()) && !clearGapTestOf(card.id(), false))
        return;
    noteWrite("WriteSaveRCParam", card.WriteSaveRCParam(kAll, kAll, true, kDeviceTimeoutMs));
    if (raised)
        m_pGapDataHelper->setGapTestBit(true);
}

void mcgap_new::slot_CorrectionData(bool hasCorrectData)
{
    // A finding for the card the page shows replaces its canvas. From gap mode the grid is drawn
    // anew without the seam values set on it: values not exported are offered for export first,
    // as on leaving the page, and the modified mark goes with the canvas. The user who stays with
    // them (the question closed, or their export not made) keeps the page and the cards as they
    // are. In correction mode the steps not folded in yet go into the correction data, which the
    // import below offers for export before it replaces them. The mode is applied after the
    // question to the card it is for, or to none.
    if (wizardCard().id() == pageCard()) {
        if (!m_bGapSupport) {
            commitPendingGapBlocks();
        } else {
            // Seams set since the last export are asked about also when each is back at 128: the
            // modified mark goes with the canvas, and leaving would have asked about it.
            const QUuid asked = pageCard();
            if (m_bGapModified && !guardWork() && wizardCard().id() == pageCard())
                return;
            // A card the page came to show while the question was up was not asked about.
            if (pageCard() == asked) {
                m_bGapModified = false;
                letGapSeamsGo();
            }
        }
    }
    if (!applyDetectedMode(wizardCard(), false) || findingForLeftPage())
        return;
    prepareCorrectionMode(m_pConnection);
    startPatternProgram(true);
    m_pImportMenu->setActiveAction(hasCorrectData ? m_pActionCorrectData : m_pActionDefaultData);
    on_btnImport_clicked();
}

bool mcgap_new::findingForLeftPage()
{
    // The user left the page while the wizard was up: the cards keep the mode found, and the page's
    // next entry reads it from them and prepares the page; nothing of the page (an import, an
    // initialisation, their tips and marks) runs over the page shown now.
    if (!m_wizardOnShownPage || m_bPageActive)
        return false;
    m_bProbeGapSupport = true;
    return true;
}

void mcgap_new::slot_ResetGapData(bool result)
{
    if (applyDetectedMode(wizardCard(), true) && !findingForLeftPage() && result)
        slot_ResetParam(false);
}

void mcgap_new::slot_ReloadGapData(bool)
{
    // A finding: the stars go with the reload.
    m_detectionStarsSent = false;
    // The run's card, taken before the wait: the reload reaches it or no card.
    const CardHandle card = wizardCard();
    if (!wizardCardThere(card))
        return;
    if (card.id() == pageCard())
        m_bRegisterAnswered = true;
    reloadKeptData(card);
}

void mcgap_new::giveBackDetectionCard(const CardHandle &card)
{
    // A card that went took the stars with it.
    if (!card.connected())
        return;
    qInfo() << "mcgap_new: the detection ended without a finding, its card reloads its kept data";
    if (!reloadKeptData(card))
        return;
    if (m_switchesBeforeDetection.first >= 0)
        noteWrite("WriteSCCorrectionSwitch",
                  card.WriteSCCorrectionSwitch(quint8(m_switchesBeforeDetection.first), true, kDeviceTimeoutMs));
    if (m_switchesBeforeDetection.second >= 0)
        noteWrite("WriteSCGapSwitch",
                  card.WriteSCGapSwitch(quint8(m_switchesBeforeDetection.second), true, kDeviceTimeoutMs));
}

bool mcgap_new::reloadKeptData(const CardHandle &card)
{
    int reloaded = CardMark::NoKind;
    if (noteWrite("WriteGapDataReload", card.WriteGapDataReload(kAll, kAll, true, kDeviceTimeoutMs)))
        reloaded |= CardMark::GapData;
    // The cards take their time to put the reloaded seams on the wall.
    waitInSlices(s_reloadWaitMs);
    if (!wizardCardThere(card))
        return false;
    const bool lowGray = ui->radioBtnLowGray->isChecked();
    const bool calibration =
        lowGray ? noteWrite("WriteLowGrayCalibrationDataReload",
                            card.WriteLowGrayCalibrationDataReload(kAll, kAll, true, kDeviceTimeoutMs))
                : noteWrite("WriteCalibrationDataReload",
                            card.WriteCalibrationDataReload(kAll, kAll, true, kDeviceTimeoutMs));
    if (calibration)
        reloaded |= CardMark::calibrationKind(lowGray);
    // The cards show what they keep again, as after Recover: nothing of those kinds is left to cure.
    if (reloaded != CardMark::NoKind)
        setUncured(card.id(), false, reloaded);
    return true;
}

bool mcgap_new::offerCureBeforeStars(const CardHandle &card)
{
    if (!uncuredCards().contains(card.id()))
        return true;
    const WorkGuard::Question question = WorkGuard::lossQuestion(
        tr("Data sent and not solidified"), card.name(), tr("Solidify"));
    const WorkGuard::Answer answer = WorkGuard::ask(
        this, question, [this, &card] { return cureCards({card.id()}, workKinds()); },
        [this, &card] { return wizardCardThere(card); });
    if (answer == WorkGuard::Answer::Kept)
        ProgressMessageWnd::showTip(this, tr("Curing successful!"), 0);
    else if (answer == WorkGuard::Answer::NotKept && card.connected())
        ProgressMessageWnd::showTip(this, tr("Curing failed!"), 1);
    return WorkGuard::goesOn(answer);
}

// ---- canvas switches ----------------------------------------------------------------------------

void mcgap_new::on_btnSwitchIndexVisibled_clicked(bool checked)
{
    if (CusGraphicsScene *canvas = scene())
        canvas->setModuleIndexVisibled(checked);
    m_pGraphicsWnd->setModuleIndexVisibled(checked);
    m_pGraphicsWnd->updateSubModuleText();
}

void mcgap_new::on_btnSwitchExtremity_clicked(bool checked)
{
    // A turn in focus mode steps the wheel that has the focus: once the end wheels are hidden that
    // is the average again, else a turn would step a value nobody sees and the seam never takes.
    if (!checked && m_nFocusKind != Average) {
        WheelAnimationButton *end = wheelButton(m_nFocusKind);
        if (end && end->hasFocus())
            ui->btnAverage->setFocus(Qt::OtherFocusReason);
        m_nFocusKind = Average;
    }
    ui->label_5->setVisible(checked);
    ui->upperleftFrame->setVisible(checked);
    ui->bottomrightFrame->setVisible(checked);
    m_pGapData->sendDataType(checked ? kDataTypeBothEnds : kDataTypeAverage);
    CusGraphicsScene *canvas = scene();
    if (!canvas)
        return;
    QList<CusGraphicsLineItem *> lines;
    for (QGraphicsItem *item : canvas->getSelectedItems(CusGraphicsLineItem::Type)) {
        if (item->type() == CusGraphicsLineItem::Type)
            lines.append(static_cast<CusGraphicsLineItem *>(item));
    }
    updateEndMarkers(lines);
}
