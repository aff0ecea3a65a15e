// The sender-card page's register tool, and the other-settings dialog's FPGA video settings and
// cutout.
#include "MCSenderCard.h"

#include "CardPages.h"
#include "MCSenderCardForm.h"
#include "mcscothersetting.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include "DAPI.h"
#include "VDLUIHelper.h"
#include "SenderCardSettings.h"
#include "WholeFile.h"
#include <cuswidget/QRegExpTextBrowser.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QtEndian>

namespace {

constexpr int kSenderRegistersTimeoutMs = 2000;
constexpr int kSenderRegistersResultMs = 2500;
constexpr quint16 kSenderRegistersFailed = 0xE000;
// The FPGA register that takes the cutout record: width and height, 16 bits each, little-endian.
constexpr quint32 kCutoutRegister = 42;

} // namespace

void MCSenderCard::setUpRegisterTool()
{
    ui->lineEditRegAddr->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[A-Fa-f0-9]{8}")), this));
    ui->spinBoxRegLength->setRange(1, 65535);
    ui->textBrowserReg->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[A-Fa-f0-9 ]+$")), this));
}

quint32 MCSenderCard::registerAddress() const
{
    return ui->lineEditRegAddr->text().toUInt(nullptr, 16);
}

void MCSenderCard::on_btnRegRead_clicked()
{
    busyOverlay()->showMask(QString());
    ui->textBrowserReg->clear();
    // The tool is shown on the parameter engine page, which works on the card in use.
    const QByteArray bytes =
        CardHandle::inUse().ReadSCFPGARegister(registerAddress(), quint16(ui->spinBoxRegLength->value()), true, kSenderRegistersTimeoutMs);
    if (!bytes.isEmpty())
        ui->textBrowserReg->append(VDLUIHelper::byteArrayToHexStr(bytes));
    const bool read = !bytes.isEmpty();
    Core::ICore::showResultMessage(read ? quint16(DAPI::ER_Success) : kSenderRegistersFailed, kSenderRegistersResultMs);
    busyOverlay()->hideMask(read, QString());
}

void MCSenderCard::on_btnRegWrite_clicked()
{
    busyOverlay()->showMask(QString());
    const std::optional<QByteArray> data = registerBytesToWrite(ui->textBrowserReg->toPlainText(), ui->spinBoxRegLength->value());
    quint16 result = kSenderRegistersFailed;
    if (data)
        result = CardHandle::inUse().WriteSCFPGARegister(registerAddress(), *data, true, kSenderRegistersTimeoutMs);
    Core::ICore::showResultMessage(result, kSenderRegistersResultMs);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

void MCSenderCard::on_btnRegExport_clicked()
{
    const QByteArray bytes = VDLUIHelper::hexStrToByteArray(ui->textBrowserReg->toPlainText());
    if (bytes.isEmpty())
        return;
    // The dialog starts in the last folder but does not move it.
    const FileChoice choice = prompts().chooseSaveFile(this, tr("Save File"), appSettings().lastOpenPath,
                                                       tr("Register File(*.bin)"));
    if (choice.path.isEmpty())
        return;
    WholeFile file(choice.path);
    if (file.write(bytes))
        prompts().inform(this, tr("Export success."));
    else
        prompts().warn(this, file.errorString());
}

// Other settings ----------------------------------------------------------------------------------

void MCSenderCard::on_CutoutSetpushButton_clicked()
{
    QByteArray record(4, '\0');
    qToLittleEndian(quint16(ui->CutoutWidthspinBox->value()), record.data());
    qToLittleEndian(quint16(ui->CutoutHeightspinBox->value()), record.data() + 2);
    busyOverlay()->showMask(QString());
    const DAPI::EResult result = settingCard().WriteSCFPGARegister(kCutoutRegister, record, true, kSenderRegistersTimeoutMs);
    Core::ICore::showResultMessage(result, kSenderRegistersResultMs);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

void MCSenderCard::slot_OtherSettingChangePage(int mode)
{
    slot_OtherSettingChangePage(mode, ShownCard::cardInUse());
}

void MCSenderCard::slot_OtherSettingChangePage(int mode, QUuid card)
{
    if (!m_otherSettingDialog)
        return;
    // A card gone meanwhile (its row's menu stays open while the detection drops it) gets no dialog:
    // its writes would reach no card.
    const CardHandle handle = CardHandle::of(card);
    if (!handle.connected()) {
        m_otherSettingDialog->hide();
        Core::ICore::showStatusMessage(handle.goneText(), kSenderRegistersResultMs);
        return;
    }
    m_settingCard.set(card);
    // The box shows that card's resolution, read again when it showed another card's (the card in
    // use's too), or none when the read fails.
    if (card != m_resolutionCard.id()) {
        clearResolution();
        if (!handle.ReadSCNT68400Resolution(true, kSenderRegistersTimeoutMs).isEmpty()) {
            const QSignalBlocker blocker(ui->comboBoxNT68400Resolutions);
            ui->comboBoxNT68400Resolutions->setCurrentIndex(handle.GetSCNT68400Resolution());
            m_resolutionCard.set(card);
        }
    }
    if (m_otherSettingDialog->setPage(mode))
        m_otherSettingDialog->hide();
    m_otherSettingDialog->show();
}

CardHandle MCSenderCard::settingCard() const
{
    // The card the dialog was opened for, or the page's after a refresh; never the card that came
    // into use since: a null handle, which writes nothing, once that card went.
    return m_settingCard.card();
}

void MCSenderCard::acceptOtherSetting()
{
    if (!m_otherSettingDialog)
        return;
    const int page = m_otherSettingDialog->currentPage();
    if (page == 1) {
        on_CutoutSetpushButton_clicked();
    } else if (page == 0) {
        writeResolutionTo(settingCard(), ui->comboBoxNT68400Resolutions->currentIndex());
    }
}

DAPI::EResult MCSenderCard::writeResolutionTo(const CardHandle &card, int index)
{
    // Said, as the write itself says nothing of a card that went.
    if (!card.connected()) {
        Core::ICore::showStatusMessage(card.goneText(), kSenderRegistersResultMs);
        return DAPI::ER_NoDevice;
    }
    return SenderCardSettings::writeResolution(
        ui->comboBoxNT68400Resolutions, index, SenderCardSettings::writeOf(card, &CardHandle::WriteSCNT68400Resolution),
        kSenderRegistersTimeoutMs);
}

void MCSenderCard::writeResolution(int index)
{
    busyOverlay()->showMask(QString());
    const DAPI::EResult result = writeResolutionTo(settingCard(), index);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}
