// The HDMI chip dialog's display area: preset or custom resolution, the advanced screen parameters
// and their files, saving the resolution and the outputs, the reset, the EDID dialog and Refresh.
#include "MCHDMIChipAdvSetting.h"

#include "MCHDMIChipAdvSettingShared.h"

#include "hdmi/edid/AdvanceScreenPara.h"
#include "hdmi/edid/MCEDIDSetting.h"

#include "shell/ICore.h"
#include "shell/ProgressMessageWnd.h"

#include <cuswidget/WindowPlacement.h>
#include <DAPI.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <memory>
#include <utility>

namespace {

using namespace HdmiChipTables;
using namespace HdmiChipDialog;

constexpr int kRefreshHoldMs = 3000;
constexpr int kTipSuccess = 0;
constexpr int kTipFailure = 1;

} // namespace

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
    // The timing dialog is hidden: the file is chosen, and its refusal shown, over this dialog.
    m_AdvanceScreenPara->importOver(this);
    m_ParamImported = m_AdvanceScreenPara->imported();
    m_importedWhileSettling = m_ParamImported && m_supportReadPending;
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
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    // Another card may have come into use while the question was open, and the dialog been read
    // again for it.
    if (question.exec() != QMessageBox::Yes || !stillShows(card))
        return;
    Core::ICore::showResultMessage(m_card.ResetHDMISetting(true, kTimeoutMs), kStatusMs);
}

void MCHDMIChipAdvSetting::on_btnSetEDID_clicked()
{
    // The EDID dialog works on the card in use as it opens: only this dialog's own card. What it
    // starts from it reads itself, so settings of this card that could not be read do not hold it back.
    // One still open for a card this dialog showed before holds that card's values: it goes, and
    // opens again for this dialog's card.
    if (m_EdidSetting && !m_EdidSetting->isHidden() && m_EdidSetting->card() != m_card)
        m_EdidSetting->close();
    if ((!m_EdidSetting || m_EdidSetting->isHidden()) && !m_card.isCurrent()) {
        Core::ICore::showStatusMessage(otherCardInUseText(), kStatusMs);
        return;
    }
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
