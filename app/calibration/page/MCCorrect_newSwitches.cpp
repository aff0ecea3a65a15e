// The calibration page's device switches: correction and simulation (exclusive), HDMI bypass,
// marks, the test image, the register-backed switches and the type index; their refresh from the
// receiving cards after a connection, the PCB category, the feature-list enabling of the type
// buttons and the PCB size taken from the 9K parameters.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/ReceiverBit.h"
#include "device/DetectionPause.h"
#include "shell/ICore.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <DAPI.h>
#include <DataManager9K.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int kSwitchesTimeoutMs = 2000;
constexpr int kSwitchesResultMessageMs = 2500;
constexpr quint8 kSwitchesAll = 255;

// Receiving-card register bytes behind the switches, and their bits.
constexpr quint32 kRegisterBlock = 0;
constexpr quint16 kRegisterBlockSize = 1024;
constexpr quint32 kChipCodeByte = 19;
constexpr quint32 kTypeIndexByte = 91;
constexpr quint32 kGrayFineByte = 92;
constexpr quint32 kHyperBitByte = 102;
constexpr quint32 kMultiBatchByte = 125;
constexpr quint8 kMultiBatchBit = 0x04;
constexpr quint8 kHighBit = 0x80;

// 9K parameters: the LED-board width and height, 16 bits each, little-endian.
constexpr quint32 kBoardWidthParam = 2;
constexpr quint32 kBoardHeightParam = 4;

const char kColourPage[] = "PageMCColorCtrl";

// The boards whose cards take the advanced controls.
bool knownCategory(const QString &category)
{
    static const QStringList known{QStringLiteral("Pm70"), QStringLiteral("Pm80"), QStringLiteral("Pm81"),
                                   QStringLiteral("Pm81P")};
    return known.contains(category);
}

quint8 withBit(quint8 byte, quint8 bit, bool on)
{
    return on ? quint8(byte | bit) : quint8(byte & ~bit);
}

bool noCardInUse()
{
    return DAPI::GetUsingItemList().isEmpty();
}

} // namespace

// ---- correction and simulation ------------------------------------------------------------------

void MCCorrect_new::writeCorrectionSwitch()
{
    {
        const DetectionPause pause;
        const DAPI::EResult result = pageCardHandle().WriteSCCorrectionSwitch(
            m_ui->btnSwitchCorrect->isChecked() ? 1 : 0, true, kSwitchesTimeoutMs);
        if (result != DAPI::ER_Success)
            m_ui->btnSwitchCorrect->setSwitchStatus(!m_ui->btnSwitchCorrect->isChecked());
        Core::ICore::showResultMessage(result, kSwitchesResultMessageMs);
    }
    if (m_screenPrintDlg)
        slot_ScreenType(*m_screenPrintDlg->GetScreenType());
}

void MCCorrect_new::applySimulationSwitch()
{
    if (m_simulateWnd)
        m_simulateWnd->setSimulateVisible(m_ui->btnSwitchSimulate->isChecked());
    if (m_screenPrintDlg)
        slot_ScreenType(*m_screenPrintDlg->GetScreenType());
}

void MCCorrect_new::askSwitchTip(QWidget *button, const QString &text, const QString &cancelText)
{
    // The question waits for its answer with the event loop running: the page may show another
    // card by then.
    m_tipCard = pageCardHandle();
    m_switchTipsDlg->setText(text);
    m_switchTipsDlg->setCancelText(cancelText);
    m_switchTipsDlg->setOkText(tr("Continue"));
    m_switchTipsDlg->move(button->mapToGlobal(QPoint(0, button->height())));
    m_switchTipsDlg->show();
}

void MCCorrect_new::on_btnSwitchCorrect_clicked()
{
    if (CorrectionPages::switchRefusedWithNoneShown(m_ui->btnSwitchCorrect, m_shownCard))
        return;
    if (m_ui->btnSwitchSimulate->isChecked() && m_ui->btnSwitchCorrect->isChecked()) {
        // Nothing changes until the user answers.
        m_ui->btnSwitchCorrect->setSwitchStatus(false);
        m_tipForCorrection = true;
        m_tipForSimulation = false;
        askSwitchTip(m_ui->btnSwitchCorrect, tr("Calibration affects screen display. Please turn off simulation first."),
                     tr("Turn off simulation"));
        return;
    }
    writeCorrectionSwitch();
}

void MCCorrect_new::on_btnSwitchSimulate_clicked()
{
    if (m_ui->btnSwitchSimulate->isChecked() && m_ui->btnSwitchCorrect->isChecked()) {
        m_ui->btnSwitchSimulate->setSwitchStatus(false);
        m_tipForCorrection = false;
        m_tipForSimulation = true;
        askSwitchTip(m_ui->btnSwitchSimulate, tr("Simulation mode affects display. Turn off calibration first."),
                     tr("Turn off calibration"));
        return;
    }
    applySimulationSwitch();
}

// "Turn off simulation" or "Turn off calibration": the switch asked for goes on, the other off.
void MCCorrect_new::slot_Cancel()
{
    if (CorrectionPages::refuseAnswerForAnotherCard(this, m_tipCard, m_shownCard))
        return;
    m_ui->btnSwitchCorrect->setSwitchStatus(m_tipForCorrection);
    writeCorrectionSwitch();
    m_ui->btnSwitchSimulate->setSwitchStatus(m_tipForSimulation);
    applySimulationSwitch();
}

// "Continue": both stay on.
void MCCorrect_new::slot_OK()
{
    if (CorrectionPages::refuseAnswerForAnotherCard(this, m_tipCard, m_shownCard))
        return;
    if (m_tipForCorrection) {
        m_ui->btnSwitchCorrect->setSwitchStatus(true);
        writeCorrectionSwitch();
    }
    if (m_tipForSimulation) {
        m_ui->btnSwitchSimulate->setSwitchStatus(true);
        applySimulationSwitch();
    }
}

void MCCorrect_new::slot_SCCorrectionSwitch(bool isCorrect)
{
    qInfo() << "slot_SCCorrectionSwitch" << isCorrect;
    m_ui->btnSwitchCorrect->setSwitchStatus(isCorrect);
    on_btnSwitchCorrect_clicked();
}

// ---- bypass, marks, test image ------------------------------------------------------------------

void MCCorrect_new::on_pushButton_ByPass_clicked()
{
    if (CorrectionPages::switchRefusedWithNoneShown(m_ui->pushButton_ByPass, m_shownCard))
        return;
    const DetectionPause pause;
    if (pageCardHandle().WriteHDMIByPassStatus(m_ui->pushButton_ByPass->isChecked() ? 1 : 0, true, kSwitchesTimeoutMs)
        != DAPI::ER_Success)
        m_ui->pushButton_ByPass->setSwitchStatus(!m_ui->pushButton_ByPass->isChecked());
}

void MCCorrect_new::slot_HDMIByPassStatus(bool isByPass)
{
    qInfo() << "slot_HDMIByPassStatus" << isByPass;
    m_ui->pushButton_ByPass->setSwitchStatus(isByPass);
    on_pushButton_ByPass_clicked();
}

void MCCorrect_new::on_btnSwitchMark_clicked(bool checked)
{
    if (m_simulateWnd)
        m_simulateWnd->setBlinkEnabled(checked);
}

void MCCorrect_new::slot_flagStateChange()
{
    const bool blink = !m_ui->btnSwitchMark->isChecked();
    m_ui->btnSwitchMark->setChecked(blink);
    if (m_simulateWnd)
        m_simulateWnd->setBlinkEnabled(blink);
}

void MCCorrect_new::enableBoardControlsForSelection()
{
    const bool selected = !selectedCells().isEmpty();
    setBoardControlsEnabled(selected);
    m_ui->frame_param->setEnabled(selected);
    m_ui->checkBox_Particle->setEnabled(false);
}

void MCCorrect_new::on_btnScreenPrint_clicked()
{
    const bool on = m_ui->btnScreenPrint->isChecked();
    m_ui->label_screen->setVisible(on);
    m_ui->frame_screen_setting->setVisible(on);
    m_ui->label_adjust->hide();
    m_ui->checkBox_Particle->hide();
    m_ui->frame_param->setVisible(m_displayType != GraphicsWnd::CabinetDisplay && on);
    if (!on)
        return;
    if (!m_screenButtonGroup->checkedButton())
        m_ui->btnR->setChecked(true);
    slot_screenModeBtnClicked();
    if (m_graphicsWnd->getGraphicsScene())
        enableBoardControlsForSelection();
}

// ---- register-backed switches and the type index -------------------------------------------------

QPair<quint8, quint8> MCCorrect_new::registerTarget() const
{
    if (m_ui->pushButton_Broadcast->isChecked())
        return {kSwitchesAll, kSwitchesAll};
    return {quint8(m_ui->spinBox_Port->value()), quint8(m_ui->spinBox_Module->value())};
}

bool MCCorrect_new::writeSwitchRegister(MCCusSwitchButton *button, quint8 port, quint8 card, quint32 address,
                                        quint8 bit, bool on, quint8 &copy)
{
    if (CorrectionPages::switchRefusedWithNoneShown(button, m_shownCard))
        return false;
    ProgressMessageWnd *busy = ProgressMessageWnd::createBusy(this, tr("Executing..."));
    busy->show();
    // Each card keeps the other bits of its own byte: the bytes are read from the cards written.
    const CardHandle sender = pageCardHandle();
    const ReceiverBit::Outcome outcome =
        ReceiverBit::write(sender, wiringHeldFor(sender), port, card, address, bit, on, kSwitchesTimeoutMs);
    busy->hide();
    delete busy;
    Core::ICore::showResultMessage(outcome.result, kSwitchesResultMessageMs);
    const bool written = outcome.result == DAPI::ER_Success;
    if (!outcome.unread.isEmpty()) {
        const QString refusal = tr("Executing failed!") + QLatin1Char(' ') + ReceiverBit::unreadText(outcome.unread);
        ProgressMessageWnd::showTip(this, refusal, 1);
    } else {
        CorrectionPages::showResultTip(this, written, tr("Executing successful!"), tr("Executing failed!"));
    }
    // The switch goes back when the cards refused, so that the next click asks for the same change.
    if (written)
        copy = withBit(copy, bit, on);
    else
        button->setSwitchStatus(!on);
    return written;
}

void MCCorrect_new::on_btnSwitch_clicked(bool /*checked*/)
{
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    writeSwitchRegister(m_ui->btnSwitch, kSwitchesAll, kSwitchesAll, kMultiBatchByte, kMultiBatchBit, m_ui->btnSwitch->isChecked(),
                        m_switchRegister);
}

void MCCorrect_new::on_pushButton_Gray_clicked(bool checked)
{
    // For no card, the colour page is not told either.
    if (CorrectionPages::switchRefusedWithNoneShown(m_ui->pushButton_Gray, m_shownCard))
        return;
    const QPair<quint8, quint8> target = registerTarget();
    writeSwitchRegister(m_ui->pushButton_Gray, target.first, target.second, kHyperBitByte, kHighBit, checked,
                        m_hyperBitRegister);
    // The colour page's gamma follows the hyper bit, whatever the cards answered, on the card whose
    // hyper bit was written.
    if (m_ui->pushButton_isLinked->isChecked())
        PageLinks::call(PageNavigator::instance()->page(kColourPage), "hyperBitClickedFor", pageCard());
}

void MCCorrect_new::on_pushButton_delicacy_clicked(bool checked)
{
    const QPair<quint8, quint8> target = registerTarget();
    // The card's state is what its cards took; a refusal tells nothing of it (the switch may have
    // shown another card's state while this card's could not be read).
    if (writeSwitchRegister(m_ui->pushButton_delicacy, target.first, target.second, kGrayFineByte, kHighBit, checked,
                            m_grayFineRegister))
        document()->setGrayFine(checked);
}

void MCCorrect_new::on_comboBox_Type_currentIndexChanged(int index)
{
    setCorrectTypeLayer(index);
    m_registerData = QByteArray(1, char(index));
    const QPair<quint8, quint8> target = registerTarget();
    writeReceiverRegister(target.first, target.second, kTypeIndexByte, m_registerData);
}

void MCCorrect_new::on_checkBox_clicked(bool checked)
{
    setCorrectTypeLayer(checked ? 255 : m_ui->comboBox_Type->currentIndex());
}

// ---- refresh after a connection ------------------------------------------------------------------

void MCCorrect_new::slot_connect(bool /*connected*/)
{
    m_registerData.clear();
    const bool read = readReceiverRegister(kSwitchesAll, kSwitchesAll, kRegisterBlock, kRegisterBlockSize);
    if (!read || m_registerData.size() < kRegisterBlockSize) {
        // The zeros of a failed read are no card's state: the switches keep theirs, and a hyper
        // bit written from them would clear the other bits of byte 102 on every card.
        qWarning() << "slot_connect: no receiving card answered, the switches keep their states";
    } else {
        const auto byteAt = [this](quint32 index) { return quint8(m_registerData.at(int(index))); };
        m_switchRegister = byteAt(kMultiBatchByte);
        m_hyperBitRegister = byteAt(kHyperBitByte);
        m_grayFineRegister = byteAt(kGrayFineByte);
        m_typeIndex = byteAt(kTypeIndexByte);
        m_chipCode = byteAt(kChipCodeByte);
        {
            const QSignalBlocker blocker(m_ui->btnSwitch);
            m_ui->btnSwitch->setSwitchStatus((m_switchRegister & kMultiBatchBit) != 0);
        }
        {
            const QSignalBlocker blocker(m_ui->comboBox_Type);
            applyFeatureListToTypeItems();
            setCorrectTypeLayer(m_typeIndex);
            m_ui->comboBox_Type->setCurrentIndex(m_typeIndex);
        }
        {
            const QSignalBlocker blocker(m_ui->pushButton_delicacy);
            m_ui->pushButton_delicacy->setSwitchStatus((m_grayFineRegister & kHighBit) != 0);
            document()->setGrayFine(m_ui->pushButton_delicacy->isChecked());
        }
        if (!noCardInUse()) {
            const QSignalBlocker blocker(m_ui->pushButton_Gray);
            ReCardFeatureList *features = ReCardFeatureList::instance();
            // A list read behind another card tells nothing of this card's receiving cards: their
            // hyper bit is not written from it, and they show their own.
            if (features->featureListIsValidFor(pageCardHandle())) {
                const bool on = features->hyperBitType() != 0;
                m_ui->pushButton_Gray->setSwitchStatus(on);
                on_pushButton_Gray_clicked(on);
            } else {
                m_ui->pushButton_Gray->setSwitchStatus((m_hyperBitRegister & kHighBit) != 0);
                m_ui->pushButton_Gray->setEnabled(true);
            }
        }
    }
    const CardHandle card = pageCardHandle();
    if (card.ReadHDMIByPassStatus(false, kSwitchesTimeoutMs) == DAPI::ER_Success)
        m_ui->pushButton_ByPass->setSwitchStatus(card.GetHDMIByPassStatus() != 0);
}

// ---- PCB category and feature list -----------------------------------------------------------------

void MCCorrect_new::updatePCBCategory()
{
    if (m_pcbCategory.isEmpty() && m_cardConnected) {
        if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
            m_pcbCategory = driver->getPCBCategory();
    }
    qInfo() << "updatePCBCategory()" << m_pcbCategory;
    const bool known = knownCategory(m_pcbCategory);
    ReCardFeatureList *features = ReCardFeatureList::instance();
    const bool batches = features->featureListIsValidFor(pageCardHandle()) ? features->showMultiBatchAdjust() : known;

    m_ui->btnSwitch->hide();
    m_ui->gridLayout_11->removeWidget(m_ui->btnSwitch);
    m_ui->btnSwitch->show();
    if (batches)
        m_ui->gridLayout_11->addWidget(m_ui->btnSwitch, 3, 1);
    else
        m_ui->gridLayout_11->addWidget(m_ui->btnSwitch, 1, 0);
    const bool shown = m_displayType != GraphicsWnd::CabinetDisplay && batches;
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->btnSwitch), static_cast<QWidget *>(m_ui->frame_3),
                            static_cast<QWidget *>(m_ui->MultiBatchAdjustment)})
        widget->setVisible(shown);
    setAdvancedControlsVisible(known);
}

void MCCorrect_new::applyFeatureListToPicButtons()
{
    if (noCardInUse())
        return;
    ReCardFeatureList *features = ReCardFeatureList::instance();
    const bool valid = features->featureListIsValidFor(pageCardHandle());
    m_ui->radioBtn4P->setEnabled(!valid || features->showCorrectData_4P());
    m_ui->radioBtnSixPic->setEnabled(!valid || features->showCorrectData_6P());
    m_ui->radioBtnEightPic->setEnabled(!valid || features->showCorrectData_8P());
    m_ui->radioBtn10Pic->setEnabled(!valid || features->showCorrectData_10P());
}

void MCCorrect_new::applyFeatureListToLayerButtons()
{
    if (noCardInUse())
        return;
    ReCardFeatureList *features = ReCardFeatureList::instance();
    int layers = 4;
    if (features->featureListIsValidFor(pageCardHandle())) {
        const int listed = features->fullGrayLayer();
        if (listed >= 1 && listed <= 3)
            layers = listed;
    }
    QRadioButton *const buttons[] = {m_ui->radioBtn1L, m_ui->radioBtn2L, m_ui->radioBtn3L, m_ui->radioBtn4L};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setEnabled(i < layers);
}

void MCCorrect_new::applyFeatureListToLowGrayButton()
{
    if (noCardInUse())
        return;
    ReCardFeatureList *features = ReCardFeatureList::instance();
    m_ui->radioBtnLowGray->setEnabled(!features->featureListIsValidFor(pageCardHandle()) || features->showLowGray());
}

// ---- PCB size from the 9K parameters ---------------------------------------------------------------

void MCCorrect_new::slot_9KParaChanged(quint32 address, quint16 length)
{
    if (m_pageActive || (address != kBoardWidthParam && address != kBoardHeightParam))
        return;
    // The parameters are those read or set for the card in use: they are a board size of the card
    // the page shows only while it shows that card, and cut the calibration data only while those
    // are that card's wall's.
    const QUuid card = ShownCard::cardInUse();
    if (card != pageCard()) {
        qInfo() << "slot_9KParaChanged: parameters of another card than the page's, ignored";
        return;
    }
    const QByteArray bytes = DataManager9K::instance()->get9kPara(address, length);
    if (bytes.size() < length) {
        qWarning() << "slot_9KParaChanged: parameter" << address << "gave" << bytes.size() << "of" << length
                   << "bytes, ignored";
        return;
    }
    // A change while the export question below is open is taken when it closes: with the one it
    // asked about when it is of the same card (one question, and the card's latest parameters
    // decide the size), or as the page's own when the page has turned to that card meanwhile
    // (while it shows none, the card in use may be another for a while, or from then on). The
    // bytes are kept as they came: the parameters' image holds another card's once that one comes
    // into use.
    if (m_boardParamQuestionCard) {
        m_boardParamChanges.append({card, address, bytes});
        return;
    }
    takeBoardParams(card, {{address, bytes}});
}

void MCCorrect_new::takeBoardParams(const QUuid &card, const QVector<QPair<quint32, QByteArray>> &taken)
{
    // One rule with the gap page's (and the strip's) for the sides the bytes hold, checked again
    // after the question against the cabinets of then. The page's document is the card's own: the
    // size cuts its data.
    CorrectManger::CorrectDataHelperManger *manager = document();
    const auto sidesOf = [this, manager](const QVector<QPair<quint32, QByteArray>> &changes, quint16 &width,
                                         quint16 &height) {
        // Before the page read any wiring, the data the size would cut tell the cabinets' size.
        QSize cabinet(m_moduleWidth, m_moduleHeight);
        if (cabinet.isEmpty() && !manager->blocks().isEmpty())
            cabinet = QSize(manager->moduleWidth(), manager->moduleHeight());
        bool sides = false;
        for (const auto &[changed, changedBytes] : changes)
            sides = CorrectionPages::boardSidesFromParameters(changed, changedBytes, cabinet, width, height) || sides;
        return sides;
    };
    quint16 width = m_pcbWidth;
    quint16 height = m_pcbHeight;
    if (!sidesOf(taken, width, height))
        return;
    // Values on the old boards' edges leave the data with the boards: their export is offered
    // first, as for a size chosen by hand, and the data keep their boards unless they were exported
    // or let go, or when the page shows another card once the question is closed.
    const auto cuts = [&] { return width != 0 && height != 0; };
    if (cuts()) {
        m_boardParamQuestionCard = card;
        const bool goOn = offerBoardSeams(QSize(width, height));
        m_boardParamQuestionCard.reset();
        QVector<QPair<quint32, QByteArray>> changes = taken;
        QVector<QPair<quint32, QByteArray>> shownCardsChanges;
        const QUuid shown = pageCard();
        for (const BoardParamChange &change : std::exchange(m_boardParamChanges, {})) {
            if (change.card == card)
                changes.append({change.address, change.bytes});
            else if (change.card == shown)
                shownCardsChanges.append({change.address, change.bytes});
            else
                qInfo() << "slot_9KParaChanged: parameters of a card the page no longer shows, ignored";
        }
        if (m_pageActive)
            return;
        // The data keep their boards, or the page shows another card now: that card's changes
        // since are its size.
        if (!goOn) {
            if (!shown.isNull() && shown != card && !shownCardsChanges.isEmpty())
                takeBoardParams(shown, shownCardsChanges);
            return;
        }
        width = m_pcbWidth;
        height = m_pcbHeight;
        if (!sidesOf(changes, width, height))
            return;
    }
    // A size the data refuse (more boards than the wall numbers) is not the page's either.
    if (cuts() && !manager->rebuildModuleData(width, height))
        return;
    m_pcbWidth = width;
    m_pcbHeight = height;
    manager->setParamBoardSize(QSize(width, height));
    applyPCBGeometry();
}

// ---- headings and the rest ----------------------------------------------------------------------

namespace {

// A heading folds its section: hidden when any part of it is shown, else shown.
void foldSection(std::initializer_list<QWidget *> section)
{
    const bool anyShown = std::any_of(section.begin(), section.end(), [](QWidget *widget) { return !widget->isHidden(); });
    for (QWidget *widget : section)
        widget->setVisible(!anyShown);
}

} // namespace

void MCCorrect_new::on_radioButton_Switch_clicked()
{
    foldSection({m_ui->frame_15});
}

void MCCorrect_new::on_radioButton_ScreenPrint_clicked()
{
    foldSection({m_ui->frame_ScreenPrint});
}

void MCCorrect_new::on_radioButton_CoefficientAdjust_clicked()
{
    foldSection({m_ui->frame_Adjust, m_ui->frame_13, m_ui->frame_11});
}

void MCCorrect_new::on_radioButton_MultiBatchAdjustment_clicked()
{
    foldSection({m_ui->MultiBatchAdjustment});
}

void MCCorrect_new::on_radioButton_CorrectType_clicked()
{
    foldSection({m_ui->frame_12});
}

void MCCorrect_new::on_radioButton_sendType_clicked()
{
    foldSection({m_ui->frame_19});
}

void MCCorrect_new::on_radioButton_CorrectDeal_clicked()
{
    foldSection({m_ui->operationBtnFrame});
}

void MCCorrect_new::on_radioButton_GrayscaleFine_clicked()
{
    foldSection({m_ui->LowGrayFrame});
}

void MCCorrect_new::on_btnTroubleshoot_clicked()
{
    m_ui->stackedWidget->setCurrentIndex(1);
}

void MCCorrect_new::slot_IsShow(bool show)
{
    qInfo() << "slot_IsShow" << show;
}
