// The receiving-card page's parameter files and its register tool.
#include "MCReceiveCard.h"

#include "CardPages.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/shared/CorrectionPages.h"
#include "device/DetectionPause.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "DAPI.h"
#include "DataManager9K.h"
#include "VDLUIHelper.h"
#include "WholeFile.h"
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QtEndian>

namespace {

constexpr int kDeviceTimeoutMs = 2000;
constexpr int kReceiverRegistersResultMs = 2500;
constexpr quint8 kAll = 255;
constexpr quint16 kImportFailed = 0xE002;
constexpr quint16 kNothingChosen = 0xE003;
constexpr quint16 kReceiverRegistersFailed = 0xE000;
constexpr quint32 kHighestStoreAddress = DataManager9K::kSize - 1;

// A parameter file kind, decided only by the filter the user picks. Size 0 takes any size. The
// block goes to, or comes from, the receiving cards behind the sender card given.
struct ParamKind
{
    const char *filter;
    int size;
    DAPI::EResult (*write)(const CardHandle &sender, quint8 port, quint8 card, const QByteArray &data, bool sync,
                           int timeoutMs);
    QByteArray (*read)(const CardHandle &sender, quint8 port, quint8 card, bool sync, int timeoutMs);
};

template <DAPI::EResult (CardHandle::*Write)(quint8, quint8, const QByteArray &, bool, int) const>
DAPI::EResult writeParams(const CardHandle &sender, quint8 port, quint8 card, const QByteArray &data, bool sync,
                          int timeoutMs)
{
    return (sender.*Write)(port, card, data, sync, timeoutMs);
}

template <QByteArray (CardHandle::*Read)(quint8, quint8, bool, int) const>
QByteArray readParams(const CardHandle &sender, quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return (sender.*Read)(port, card, sync, timeoutMs);
}

const ParamKind kParamKinds[] = {
    {"ModuleParam File(*.bin)", 1024, &writeParams<&CardHandle::WriteModuleParam>,
     &readParams<&CardHandle::ReadModuleParam>},
    {"DriveICParm File(*.bin)", 1024, &writeParams<&CardHandle::WriteDriveICParam>,
     &readParams<&CardHandle::ReadDriveICParam>},
    {"DecodingIC File(*.bin)", 0, &writeParams<&CardHandle::WriteDecodingICParam>,
     &readParams<&CardHandle::ReadDecodingICParam>},
};

// The cards' whole parameter image (the light-board parameters), from register address 0 on.
const ParamKind kWholeParams = {
    "AllParam File(9K)(*.bin)", DataManager9K::kSize,
    [](const CardHandle &sender, quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs) {
        return sender.WriteRCFPGARegister(port, card, 0, data, sync, timeoutMs);
    },
    [](const CardHandle &sender, quint8 port, quint8 card, bool sync, int timeoutMs) {
        return sender.ReadRCFPGARegister(port, card, 0, quint16(DataManager9K::kSize), sync, timeoutMs);
    }};

// Where the image gives the LED board's size (two 16-bit little-endian words); the gap and
// calibration pages take the board grid from there.
constexpr int kBoardWidthAt = 2;
constexpr int kBoardHeightAt = 4;

// A light-board parameter file is the cards' whole parameter image, with the marks the program
// itself reads from it: the feature list at its address, behind its magic, and the board's size.
// Random bytes of the right size are none. The text says why the file is refused; empty when it is
// sound.
QString wholeParamsRefusal(const QByteArray &bytes)
{
    if (bytes.size() != kWholeParams.size)
        return MCReceiveCard::tr("Operation failed.(A light-board parameter file holds exactly %1 bytes)")
            .arg(kWholeParams.size);
    if (!ReCardFeatureList::hasMagic(bytes.mid(int(ReCardFeatureList::kAddress), ReCardFeatureList::kSize)))
        return MCReceiveCard::tr("Operation failed.(The file holds no receiving-card feature list)");
    if (qFromLittleEndian<quint16>(bytes.constData() + kBoardWidthAt) == 0
        || qFromLittleEndian<quint16>(bytes.constData() + kBoardHeightAt) == 0)
        return MCReceiveCard::tr("Operation failed.(The file gives no LED board size)");
    return QString();
}

// The LED-board size the correction pages cut a card's work by is kept as its receiving cards gave
// it: a write that reaches the registers holding it has it read again when next asked.
void forgetBoardSizeWritten(const CardHandle &sender, quint32 address, int length)
{
    const quint64 end = quint64(address) + quint64(qMax(length, 0));
    if (address >= quint32(kBoardHeightAt + 2) || end <= quint64(kBoardWidthAt))
        return;
    CorrectionPages::setBoardSize(sender, QSize(0, 0));
}

// The one rule for a parameter file: read, not empty, and of its kind's size when the kind has one.
// Nothing else reaches the cards.
bool acceptedParamFile(const ParamKind &kind, const QByteArray &bytes)
{
    return !bytes.isEmpty() && (kind.size == 0 || bytes.size() == kind.size);
}

QString paramFilters()
{
    return QStringLiteral("%1;;%2;;%3")
        .arg(QLatin1String(kParamKinds[0].filter), QLatin1String(kParamKinds[1].filter),
             QLatin1String(kParamKinds[2].filter));
}

const ParamKind *paramKind(const QString &filter)
{
    for (const ParamKind &kind : kParamKinds) {
        if (filter == QLatin1String(kind.filter))
            return &kind;
    }
    return nullptr;
}

void rememberPath(const QString &path)
{
    appSettings().lastOpenPath = path;
    saveAppSettings();
}

} // namespace

// Parameter files ---------------------------------------------------------------------------------

void MCReceiveCard::on_btnParamImport_clicked()
{
    // The file goes to the receiving cards of the card in use when the user asked, not to a card
    // that came into use while the dialog was open.
    const CardHandle sender = CardHandle::inUse();
    const FileChoice choice = prompts().chooseFile(this, false, tr("Select File"), appSettings().lastOpenPath,
                                                   paramFilters(), QLatin1String(kParamKinds[0].filter));
    if (choice.path.isEmpty())
        return;
    rememberPath(choice.path);

    const ParamKind *kind = paramKind(choice.filter);
    QFile file(choice.path);
    QByteArray bytes;
    if (kind && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    // A file of the wrong size, unreadable or empty is refused before anything reaches the cards.
    if (!kind || !acceptedParamFile(*kind, bytes)) {
        ProgressMessageWnd::showTip(this, tr("Import failed."), 1);
        return;
    }
    if (!sender.connected()) {
        ProgressMessageWnd::showTip(this, sender.goneText(), 1);
        return;
    }

    busyOverlay()->showMask(QString());
    DAPI::EResult result = DAPI::ER_Failed;
    {
        const DetectionPause pause;
        result = kind->write(sender, kAll, kAll, bytes, true, kDeviceTimeoutMs);
        Core::ICore::showResultMessage(result, kReceiverRegistersResultMs);
    }
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

void MCReceiveCard::on_btnParamExport_clicked()
{
    // The block of the card in use when the user asked, also when another came into use meanwhile.
    const CardHandle sender = CardHandle::inUse();
    const FileChoice choice = prompts().chooseFile(this, true, tr("Save File"), appSettings().lastOpenPath,
                                                   paramFilters(), QLatin1String(kParamKinds[0].filter));
    if (choice.path.isEmpty())
        return;
    rememberPath(choice.path);

    const ParamKind *kind = paramKind(choice.filter);
    busyOverlay()->showMask(QString());
    QByteArray block;
    if (kind) {
        const DetectionPause pause;
        block = kind->read(sender, 0, 0, true, kDeviceTimeoutMs);
    }
    busyOverlay()->hideMask(!block.isEmpty(), QString());
    if (block.isEmpty()) {
        prompts().warn(this, tr("Tip"), sender.connected() ? tr("Read failed.") : sender.goneText());
        return;
    }
    WholeFile file(choice.path);
    if (!file.write(block))
        prompts().warn(this, tr("Tip"), file.errorString());
}

void MCReceiveCard::on_btnParamSave_clicked()
{
    busyOverlay()->showMask(QString());
    DAPI::EResult result = DAPI::ER_Failed;
    {
        const DetectionPause pause;
        result = CardHandle::inUse().WriteSaveRCParam(kAll, kAll, true, kDeviceTimeoutMs);
    }
    Core::ICore::showResultMessage(result, kReceiverRegistersResultMs);
    const bool saved = result == DAPI::ER_Success;
    busyOverlay()->hideMask(saved, saved ? tr("Save successfully!") : tr("Save failed!"));
}

void MCReceiveCard::ImportonModuleParam()
{
    // The cards of the card in use when the guide asked; the dialog lets other events in.
    const CardHandle sender = CardHandle::inUse();
    // The guide asks from its own window, this page being out of sight: the file is chosen, and a
    // refusal said, over the window the user works in.
    const QPointer<QWidget> over = Core::ICore::dialogParent();
    QByteArray bytes;
    QString refusal;
    if (!chooseLightBoardParams(bytes, refusal, over))
        return;
    // A file that is not the cards' parameter image is written nowhere, and the reason stays until
    // the user has read it.
    if (!refusal.isEmpty()) {
        ProgressMessageWnd::showRefusal(over, refusal);
        return;
    }
    if (!sender.connected()) {
        ProgressMessageWnd::showTip(busyOverlay(), sender.goneText(), 1);
        return;
    }

    // The image goes to address 0 whatever the register tool showed: the tool and the parameter
    // store show it there, and a later write from the tool puts it back where it belongs.
    ui->lineEditRegAddr->setText(QStringLiteral("0"));
    loadRegisterBytes(bytes);
    busyOverlay()->showMask(tr("Writing parameters..."));
    bool written = false;
    {
        const DetectionPause pause;
        quint16 code = kWholeParams.write(sender, kAll, kAll, bytes, true, kDeviceTimeoutMs);
        forgetBoardSizeWritten(sender, 0, bytes.size());
        Core::ICore::showResultMessage(code, kReceiverRegistersResultMs);
        if (code == DAPI::ER_Success)
            code = sender.WriteSaveRCParam(kAll, kAll, true, kDeviceTimeoutMs);
        written = code == DAPI::ER_Success;
    }
    busyOverlay()->hideMask(written, written ? tr("Successful operation.")
                                             : tr("Operation failed.(Failed to write parameter)"));
}

bool MCReceiveCard::chooseLightBoardParams(QByteArray &bytes, QString &refusal, QWidget *over)
{
    quint16 code = kImportFailed;
    bytes = chooseRegisterFile(code, tr("Light-board Parameter File(*.bin)"), over);
    if (code == kNothingChosen)
        return false;
    refusal = code == DAPI::ER_Success ? wholeParamsRefusal(bytes) : tr("Operation failed.(Failed to import file)");
    return true;
}

void MCReceiveCard::importLightBoardParams()
{
    QByteArray bytes;
    QString refusal;
    // Over the register tool, wherever it is shown (the parameter engine lends it a tab).
    QWidget *over = ui->textBrowserReg;
    if (!chooseLightBoardParams(bytes, refusal, over))
        return;
    if (!refusal.isEmpty()) {
        prompts().warn(over, tr("Tip"), refusal);
        return;
    }
    ui->lineEditRegAddr->setText(QStringLiteral("0"));
    loadRegisterBytes(bytes);
    ProgressMessageWnd::showTip(over, tr("Import success."), 0);
}

// Register tool -----------------------------------------------------------------------------------

quint32 MCReceiveCard::registerAddress() const
{
    return ui->lineEditRegAddr->text().toUInt(nullptr, 16);
}

quint16 MCReceiveCard::registerLength() const
{
    return quint16(ui->spinBoxRegLength->value());
}

void MCReceiveCard::showRegisterBytes(const QByteArray &bytes)
{
    // Replacing the whole text leaves the cursor at the start.
    ui->textBrowserReg->setPlainText(VDLUIHelper::byteArrayToHexStr(bytes));
}

void MCReceiveCard::showAndStore(const QByteArray &bytes, quint32 address, quint16 length)
{
    showRegisterBytes(bytes);
    const QScopedValueRollback<bool> own(m_storingOwnBytes, true);
    DataManager9K::instance()->set9kPara(bytes, address, length);
}

void MCReceiveCard::setEditing(bool editing)
{
    ui->textBrowserReg->setReadOnly(!editing);
    ui->btn_edit->setVisible(!editing);
    ui->btn_ok->setVisible(editing);
    ui->btn_cancel->setVisible(editing);
}

QByteArray MCReceiveCard::readRegisterBlock()
{
    const quint32 address = registerAddress();
    const quint16 length = registerLength();
    QByteArray block;
    {
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        ui->textBrowserReg->clear();
        // The library's last block is not taken for an empty answer: after a failed read it holds
        // another address's bytes.
        block = CardHandle::inUse().ReadRCFPGARegister(quint8(ui->spinBoxRegPort->value()),
                                                       quint8(ui->spinBoxRegModule->value()), address, length, true,
                                                       kDeviceTimeoutMs);
    }
    Core::ICore::showResultMessage(block.isEmpty() ? kReceiverRegistersFailed : quint16(DAPI::ER_Success), kReceiverRegistersResultMs);
    if (!block.isEmpty())
        showAndStore(block, address, length);
    return block;
}

void MCReceiveCard::on_btnRegRead_clicked()
{
    busyOverlay()->showMask(tr("Reading parameters..."));
    const bool read = !readRegisterBlock().isEmpty();
    busyOverlay()->hideMask(read, read ? tr("Successful operation.") : tr("Operation failed."));
}

quint16 MCReceiveCard::writeRegister(const CardHandle &sender)
{
    const std::optional<QByteArray> block = registerBytesToWrite(ui->textBrowserReg->toPlainText(), registerLength());
    if (!block) {
        Core::ICore::showResultMessage(kReceiverRegistersFailed, kReceiverRegistersResultMs);
        return kReceiverRegistersFailed;
    }
    const bool broadcast = ui->btnRegBroadCast->isChecked();
    const auto port = quint8(broadcast ? kAll : ui->spinBoxRegPort->value());
    const auto card = quint8(broadcast ? kAll : ui->spinBoxRegModule->value());
    quint16 result = kReceiverRegistersFailed;
    {
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        result = sender.WriteRCFPGARegister(port, card, registerAddress(), *block, true, kDeviceTimeoutMs);
        forgetBoardSizeWritten(sender, registerAddress(), block->size());
        Core::ICore::showResultMessage(result, kReceiverRegistersResultMs);
    }
    return result;
}

void MCReceiveCard::on_btnRegWrite_clicked()
{
    const CardHandle sender = CardHandle::inUse();
    const bool wholeImage = registerLength() == DataManager9K::kSize;
    busyOverlay()->showMask(tr("Writing parameters..."));
    const bool written = writeRegister(sender) == DAPI::ER_Success;
    busyOverlay()->hideMask(written, written ? tr("Successful operation.") : tr("Operation failed."));
    // A whole image written makes the colour page send its gamma, which goes to the card in use:
    // only to the card that got the image. The overlay's close lets other events in.
    if (!written || !wholeImage)
        return;
    if (sender.isCurrent())
        emit sig_sendGamma();
    else
        ProgressMessageWnd::showTip(this, sender.connected() ? tr("The card written is no longer the card in use: "
                                                                  "its gamma was not sent.")
                                                             : sender.goneText(),
                                    1);
}

QByteArray MCReceiveCard::chooseRegisterFile(quint16 &code, const QString &filter, QWidget *over)
{
    const FileChoice choice = prompts().chooseFile(over ? over : this, false, tr("Select File"), appSettings().lastOpenPath,
                                                   filter.isEmpty() ? tr("Register File(*.bin)") : filter, QString());
    if (choice.path.isEmpty()) {
        code = kNothingChosen;
        return {};
    }
    rememberPath(QFileInfo(choice.path).absolutePath());

    QFile file(choice.path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    // An empty file has nothing to write: as unreadable.
    code = bytes.isEmpty() ? kImportFailed : quint16(DAPI::ER_Success);
    return bytes;
}

void MCReceiveCard::loadRegisterBytes(const QByteArray &bytes)
{
    ui->spinBoxRegLength->setValue(int(qMin(bytes.size(), 65535)));
    if (bytes.size() == DataManager9K::kSize && registerAddress() == 0)
        showAndStore(bytes, 0, DataManager9K::kSize);
    else
        showRegisterBytes(bytes);
}

bool MCReceiveCard::importRegisterFile(quint16 &code)
{
    const QByteArray bytes = chooseRegisterFile(code);
    if (code != DAPI::ER_Success)
        return false;
    loadRegisterBytes(bytes);
    return true;
}

void MCReceiveCard::on_btnRegImport_clicked()
{
    quint16 code = kImportFailed;
    importRegisterFile(code);
    if (code == DAPI::ER_Success)
        ProgressMessageWnd::showTip(this, tr("Import success."), 0);
    else if (code != kNothingChosen)
        ProgressMessageWnd::showTip(this, tr("Import failed."), 1);
}

void MCReceiveCard::on_btnRegExport_clicked()
{
    const QByteArray bytes = VDLUIHelper::hexStrToByteArray(ui->textBrowserReg->toPlainText());
    if (bytes.isEmpty())
        return;
    const FileChoice choice = prompts().chooseFile(this, true, tr("Save File"), appSettings().lastOpenPath,
                                                   QStringLiteral("%1").arg(tr("Register File(*.bin)")), QString());
    if (choice.path.isEmpty())
        return;
    WholeFile file(choice.path);
    if (file.write(bytes))
        prompts().inform(this, tr("Tip"), tr("Export success."));
    else
        prompts().warn(this, tr("Tip"), file.errorString());
}

void MCReceiveCard::on_btn_edit_clicked()
{
    m_RegTextBackup = ui->textBrowserReg->toPlainText().simplified();
    setEditing(true);
}

void MCReceiveCard::on_btn_cancel_clicked()
{
    ui->textBrowserReg->clear();
    ui->textBrowserReg->setPlainText(m_RegTextBackup);
    setEditing(false);
}

void MCReceiveCard::on_btn_ok_clicked()
{
    bool ok = false;
    const QByteArray bytes = VDLUIHelper::hexStrToByteArray(ui->textBrowserReg->toPlainText().simplified(), &ok);
    const quint16 length = registerLength();
    if (!ok || bytes.size() != length) {
        prompts().warn(this, tr("Tip"), tr("The data length does not match"));
        return;
    }
    setEditing(false);
    DataManager9K::instance()->set9kPara(bytes, registerAddress(), length);
}

void MCReceiveCard::slot_9KParaChanged(uint addr, ushort length)
{
    Q_UNUSED(addr)
    if (length == 0 || m_storingOwnBytes)
        return;
    // The box shows the store only for a window that lies inside it: past its end the store has
    // nothing to show, and the box keeps what a read or an edit put there.
    const quint32 address = registerAddress();
    const quint16 window = registerLength();
    if (quint64(address) + window > quint64(DataManager9K::kSize))
        return;
    showRegisterBytes(DataManager9K::instance()->get9kPara(address, window));
}

void MCReceiveCard::on_btnRegBroadCast_clicked()
{
    const bool single = !ui->btnRegBroadCast->isChecked();
    ui->spinBoxRegPort->setEnabled(single);
    ui->spinBoxRegModule->setEnabled(single);
}

void MCReceiveCard::on_lineEditRegAddr_textChanged(const QString &text)
{
    Q_UNUSED(text)
    if (registerAddress() <= kHighestStoreAddress || !m_AddrWarnArmed)
        return;
    m_AddrWarnArmed = false;
    prompts().warn(this, tr("Tip"), tr("The address is out of range. Please set a valid address."));
}

void MCReceiveCard::slot_receiveModuleItemChanged(int port, int moduleIndex)
{
    // The diagram counts from 0 like the library; a click beside every cabinet reports port -1.
    if (port < 0 || moduleIndex < 0)
        return;
    ui->spinBoxRegPort->setValue(port);
    ui->spinBoxRegModule->setValue(moduleIndex);
}
