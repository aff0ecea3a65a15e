/*
 * Lets the user change the EDID of a sender card's HDMI input, either by importing a 256-byte file
 * or by rewriting ticked fields. Both ways start in on_pushBtn_EDIDSetting_clicked, which first
 * makes sure that the dialog's card is still the card in use. An import is checked, then written
 * by writeWholeImage. A partial setting reads the card's image, writes the fields and keeps
 * m_cardImage in step with the writes the card accepted, so that the checksum can be worked out
 * from it at the end. Open dialogs share one veil over the pages and hand it on when they close.
 */
#include "MCEDIDSetting.h"

#include "CEDIDDataFunc.h"
#include "EdidImage.h"
#include "HdmiFileDialog.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/PageNavigator.h"
#include "shell/NamedWidget.h"

#include <WholeFile.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kEdidTimeoutMs = 2000;
constexpr int kResultMs = 2500;
constexpr int kPieceSize = 16;
// 256 / 16 = 16 pieces. Piece i covers bytes 16 * i to 16 * i + 15, so the base block's checksum
// at byte 127 travels in piece 7 and the second block in pieces 8 to 15.
constexpr int kPieces = MCEDIDSetting::kImageSize / kPieceSize;
// The channel writeWholeImage and setPartially read the card's image from; the export and the bus
// write take theirs from the channel spin box.
constexpr int kClassicChannel = 1;
constexpr int kImportHeight = 150;
constexpr int kPartialHeight = 500;

constexpr int kWeekAddress = 16;
constexpr int kYearAddress = 17;
constexpr int kManufacturerAddress = 8;
constexpr int kProductCodeAddress = 10;
constexpr int kSerialAddress = 12;
constexpr int kChecksumAddress = 127;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = kFirstYear + 255;   // the year byte holds the year less 1990
constexpr int kNameOffset = 5;    // the text of the product name descriptor after its five-byte head
constexpr int kNameLength = 13;

bool succeeded(quint16 result)
{
    // The low byte alone decides, so anything carried in the high byte does not turn a success
    // into a failure.
    return (result & 0xFF) == DAPI::ER_Success;
}

// The line edits of the partial setting: validator and placeholder.
struct FieldRule
{
    const char *pattern;
    const char *placeholder;
};

// The validators stop a text from growing past the count in braces, but a shorter text counts as
// unfinished and can stay in the box. The code that uses a field therefore has to cope with short
// or empty text: the name is filled up, the hex fields are padded, and the manufacturer is refused
// below 3 letters.
const FieldRule kProductNameRule{"^[A-Za-z0-9!-~]{13}", QT_TRANSLATE_NOOP("MCEDIDSetting", "Enter text, up to 13 characters")};
const FieldRule kManufacturerRule{"^[A-Za-z]{3}", QT_TRANSLATE_NOOP("MCEDIDSetting", "Enter text, 3 letters")};
const FieldRule kProductCodeRule{"^[A-Fa-f0-9]{4}", QT_TRANSLATE_NOOP("MCEDIDSetting", "Enter text, up to 4 characters")};
const FieldRule kSerialRule{"^[A-Fa-f0-9]{8}", QT_TRANSLATE_NOOP("MCEDIDSetting", "Enter text, up to 8 numbers")};

// Every EDID dialog alive: each video dialog has its own, and both can be open at once.
QList<MCEDIDSetting *> &edidDialogs()
{
    // Holds plain pointers: the constructor adds the dialog as its last step and the destructor
    // takes it out, so no entry outlives its dialog.
    static QList<MCEDIDSetting *> dialogs;
    return dialogs;
}

} // namespace

MCEDIDSetting::MCEDIDSetting(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    buildUi();
    setWindowTitle(tr("EDID Setting"));
    resize(500, kImportHeight);
    m_frameImport->show();
    m_scrollArea->hide();
    m_tip->hide();
    m_errorTip->hide();
    m_importFile->setEnabled(false);
    // Connects the on_<object>_<signal> slots by object name. It has to follow buildUi, where the
    // widgets are created and named, and a widget renamed there loses its slot unless the slot is
    // renamed too.
    QMetaObject::connectSlotsByName(this);
    m_card = CardHandle::inUse();
    // No resolution source can have been set yet, so this run leaves the size boxes without a
    // resolution of the card; the run in showEvent fills them.
    initSetting();
    edidDialogs().append(this);
}

void MCEDIDSetting::buildUi()
{
    setObjectName(QStringLiteral("MCEDIDSetting"));
    auto *outer = new QVBoxLayout(this);
    // Clear of the outline that sets the frameless dialog apart from the window under it.
    outer->setContentsMargins(1, 1, 1, 9);
    auto *titleBarLayout = withName(new QVBoxLayout, "TitleBarLayout");
    titleBarLayout->addWidget(m_titleBar);
    outer->addLayout(titleBarLayout);

    auto *modes = new QHBoxLayout;
    m_radioImport = withName(new QRadioButton(tr("Import Setting"), this), "radioButton_ImportFile");
    m_radioImport->setChecked(true);
    m_radioPartial = withName(new QRadioButton(tr("Partial Setting"), this), "radioButton_PartialSetting");
    modes->addWidget(m_radioImport);
    modes->addWidget(m_radioPartial);
    modes->addStretch();
    outer->addLayout(modes);

    m_frameImport = withName(new QFrame(this), "frame_ImportSetting");
    auto *importColumn = new QVBoxLayout(m_frameImport);
    m_groupInput = withName(new QGroupBox(tr("InputSource"), m_frameImport), "groupBox_InputSource");
    auto *inputRow = new QHBoxLayout(m_groupInput);
    const char *const hdmiNames[] = {"radioButton_HDMI1", "radioButton_HDMI2", "radioButton_HDMI3", "radioButton_HDMI4"};
    for (int i = 0; i < 4; ++i) {
        m_radioHdmi[i] = withName(new QRadioButton(QStringLiteral("HDMI%1").arg(i + 1), m_groupInput), hdmiNames[i]);
        inputRow->addWidget(m_radioHdmi[i]);
    }
    m_radioHdmi[0]->setChecked(true);
    inputRow->addWidget(withName(new QLabel(tr("ChannelID:"), m_groupInput), "label_2"));
    m_channelId = withName(new QSpinBox(m_groupInput), "spinBox_channelID");
    m_channelId->setRange(0, 5);
    m_channelId->setValue(1);
    m_channelId->setAlignment(Qt::AlignCenter);
    inputRow->addWidget(m_channelId);
    importColumn->addWidget(m_groupInput);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(withName(new QLabel(tr("File Name"), m_frameImport), "label"));
    m_importFile = withName(new QLineEdit(m_frameImport), "lineEditImportFile");
    fileRow->addWidget(m_importFile);
    m_btnImportFile = withName(new QPushButton(QStringLiteral("..."), m_frameImport), "btnImportFile");
    fileRow->addWidget(m_btnImportFile);
    m_btnExport = withName(new QPushButton(tr("Export"), m_frameImport), "btnExport");
    fileRow->addWidget(m_btnExport);
    importColumn->addLayout(fileRow);
    outer->addWidget(m_frameImport);

    m_tip = withName(new QLabel(tr("Only some HDMI programs support. If fails, please check the program information."), this),
                  "label_Tip");
    m_tip->setWordWrap(true);
    outer->addWidget(m_tip);

    m_scrollArea = withName(new QScrollArea(this), "scrollArea");
    m_scrollArea->setWidgetResizable(true);
    // Created without a parent: the scroll area takes ownership in setWidget below.
    auto *part = withName(new QFrame, "frame_PartSetting");
    auto *grid = new QGridLayout(part);
    // Column 0 holds the tick box, column 1 an optional prefix such as "0x", column 2 the field.
    // Row 5 is left free for the manufacturer hint, which sits right under its field.
    const auto row = [&](int r, QCheckBox *box, QWidget *prefix, QWidget *field) {
        grid->addWidget(box, r, 0);
        if (prefix)
            grid->addWidget(prefix, r, 1);
        grid->addWidget(field, r, 2);
    };
    m_checkWidth = withName(new QCheckBox(tr("Pixel Width"), part), "checkBox_PixelWidth");
    m_width = withName(new QSpinBox(part), "spinBox_PixelWidth");
    row(1, m_checkWidth, nullptr, m_width);
    m_checkHeight = withName(new QCheckBox(tr("Pixel Height"), part), "checkBox_PixelHeight");
    m_height = withName(new QSpinBox(part), "spinBox_PixelHeight");
    row(2, m_checkHeight, nullptr, m_height);
    m_checkProductName = withName(new QCheckBox(tr("Display Product Name "), part), "checkBox_ProductName");
    m_productName = withName(new QLineEdit(part), "lineEdit_ProductName");
    row(3, m_checkProductName, nullptr, m_productName);
    m_checkManufacturer = withName(new QCheckBox(tr("Manufacture Name"), part), "checkBox_Name");
    m_manufacturer = withName(new QLineEdit(part), "lineEdit_ManuName");
    row(4, m_checkManufacturer, nullptr, m_manufacturer);
    m_errorTip = withName(new QLabel(part), "label_errorTip");
    grid->addWidget(m_errorTip, 5, 2);
    m_checkProductCode = withName(new QCheckBox(tr("Product Code"), part), "checkBox_ProductCode");
    m_productCode = withName(new QLineEdit(part), "lineEdit_ProductCode");
    row(6, m_checkProductCode, withName(new QLabel(QStringLiteral("0x"), part), "label_0xCode"), m_productCode);
    m_checkSerial = withName(new QCheckBox(tr("Serial Number"), part), "checkBox_Number");
    m_serial = withName(new QLineEdit(part), "lineEdit_Number");
    row(7, m_checkSerial, withName(new QLabel(QStringLiteral("0x"), part), "label_0xNum"), m_serial);
    m_checkWeek = withName(new QCheckBox(tr("Week of Manufacture"), part), "checkBox_Week");
    m_week = withName(new QSpinBox(part), "spinBox_Week");
    row(8, m_checkWeek, nullptr, m_week);
    m_checkYear = withName(new QCheckBox(tr("Year of Manufacture"), part), "checkBox_Year");
    m_year = withName(new QSpinBox(part), "spinBox_Year");
    row(9, m_checkYear, nullptr, m_year);
    m_scrollArea->setWidget(part);
    outer->addWidget(m_scrollArea, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(withName(new QPushButton(tr("Cancel"), this), "pushBtn_EDIDCancel"));
    buttons->addStretch();
    m_btnReset = withName(new QPushButton(tr("Reset"), this), "btnReset");
    buttons->addWidget(m_btnReset);
    buttons->addStretch();
    buttons->addWidget(withName(new QPushButton(tr("Set EDID"), this), "pushBtn_EDIDSetting"));
    outer->addLayout(buttons);
}

void MCEDIDSetting::setResolutionSource(ResolutionSource source)
{
    // Takes effect the next time initSetting runs, which is when the dialog is next opened; the
    // size boxes of a dialog already showing stay as they are.
    m_resolutionSource = std::move(source);
}

// Brings ticks, ranges and enabled states back to those of a freshly opened dialog. It runs in the
// constructor and again at each opening, so everything in it must bear repeating. Texts typed
// earlier, the chosen import path and the selected mode are not reset here.
void MCEDIDSetting::initSetting()
{
    // setChecked does not emit clicked, so the on_checkBox slots do not run; each field's enabled
    // state has to be set by hand to match its tick.
    m_checkWidth->setChecked(true);
    m_checkHeight->setChecked(true);
    for (QCheckBox *box : {m_checkProductName, m_checkManufacturer, m_checkSerial, m_checkProductCode, m_checkWeek, m_checkYear})
        box->setChecked(false);
    for (QSpinBox *box : {m_width, m_height}) {
        // The range must be set before the values below: a new spin box stops at 99 and would cut
        // 1920 down to that. 4095 is the largest size the descriptor's 12 bits can hold.
        box->setRange(1, 4095);
        box->setEnabled(true);
    }
    if (m_resolutionSource) {
        const QSize resolution = m_resolutionSource();
        if (resolution.isValid()) {
            m_width->setValue(resolution.width());
            m_height->setValue(resolution.height());
        } else {
            // The boxes hold no resolution of this card: none goes to it unless the user ticks them.
            for (QCheckBox *box : {m_checkWidth, m_checkHeight})
                box->setChecked(false);
            m_width->setEnabled(false);
            m_height->setEnabled(false);
        }
    }
    const std::pair<QLineEdit *, const FieldRule *> rules[] = {
        {m_productName, &kProductNameRule}, {m_manufacturer, &kManufacturerRule},
        {m_productCode, &kProductCodeRule}, {m_serial, &kSerialRule}};
    for (const auto &rule : rules) {
        // The line edit does not delete a validator it is given a replacement for. Without the
        // delete below, each opening would leave one more behind as a child of the edit.
        const QValidator *old = rule.first->validator();
        rule.first->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(rule.second->pattern)), rule.first));
        delete old;
        rule.first->setPlaceholderText(tr(rule.second->placeholder));
        rule.first->setEnabled(false);
    }
    m_week->setRange(1, 54);
    m_year->setRange(kFirstYear, kLastYear);
    m_week->setEnabled(false);
    m_year->setEnabled(false);
    // Built once: a second group and connection at a later opening would run
    // slot_ButtonGroupSource twice for a click.
    if (!m_inputGroup) {
        m_inputGroup = new QButtonGroup(this);
        // HDMI1 to HDMI4 stand for channels 1, 3, 4 and 5. Channels 0 and 2 have no button and can
        // be reached through the spin box alone.
        const int ids[] = {1, 3, 4, 5};
        for (int i = 0; i < 4; ++i)
            m_inputGroup->addButton(m_radioHdmi[i], ids[i]);
        connect(m_inputGroup, &QButtonGroup::idClicked, this, &MCEDIDSetting::slot_ButtonGroupSource);
    }
    // Each opening starts in the classic layout, so an opener that wants the bus layout has to
    // call setBusMode(true) after showing the dialog, not before.
    setBusMode(false);
}

// The two layouts exclude each other: a bus card gets the input row, Export and Reset but no
// partial setting, a classic card the partial setting without the other three.
void MCEDIDSetting::setBusMode(bool bus)
{
    m_groupInput->setVisible(bus);
    m_btnExport->setVisible(bus);
    m_btnReset->setVisible(bus);
    m_radioPartial->setVisible(!bus);
}

void MCEDIDSetting::showEvent(QShowEvent *event)
{
    // m_veil is set only when this dialog is the one that shows the mask. If the mask was already
    // up, for another dialog or a running operation, m_veil stays as it was and liftVeil has
    // nothing new to take down.
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget(); mask && mask->isHidden()) {
        mask->show();
        m_veil = mask;
        mask->installEventFilter(this);
    }
    FramlessDialog::showEvent(event);
    // A show by the window system (restored from the task bar, un-minimised) changes nothing: the
    // set-up is for the hidden dialog a creator opens, which then gives it its mode.
    if (event->spontaneous())
        return;
    m_card = CardHandle::inUse();
    initSetting();
}

// An opener may go with the dialog open.
MCEDIDSetting::~MCEDIDSetting()
{
    edidDialogs().removeOne(this);
    liftVeil();
}

// However the dialog ends (its Cancel, its title bar, Escape): a window minimised keeps the veil
// until it comes back.
void MCEDIDSetting::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        liftVeil();
    FramlessDialog::hideEvent(event);
}

// The overlay goes only when this dialog put it up and no masked operation runs under it: an
// operation's veil ends with the operation. Another EDID dialog still open keeps the pages covered:
// the veil becomes that one's to lift.
void MCEDIDSetting::liftVeil()
{
    if (m_veil) {
        // The filter goes first, so that closing the veil below does not come back through
        // eventFilter.
        m_veil->removeEventFilter(this);
        const auto open = std::find_if(edidDialogs().cbegin(), edidDialogs().cend(),
                                       [this](const MCEDIDSetting *dialog) { return dialog != this && dialog->isVisible(); });
        // The other dialog takes over both the pointer and the event filter. With the pointer
        // alone it would not notice an operation taking the veil down, and would later lift a veil
        // that is not its own.
        if (open != edidDialogs().cend()) {
            (*open)->m_veil = m_veil;
            m_veil->installEventFilter(*open);
        } else if (!m_veil->busyWindow()->isVisible()) {
            m_veil->close();
        }
    }
    m_veil.clear();
}

// An operation that ends under the dialog's veil takes it down: the veil shown after that is not
// this dialog's to lift. A main window minimised hides it without taking it down.
bool MCEDIDSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (m_veil && watched == m_veil && event->type() == QEvent::Hide && m_veil->isHidden()) {
        m_veil->removeEventFilter(this);
        m_veil.clear();
    }
    return FramlessDialog::eventFilter(watched, event);
}

// The dialog is modeless: another card may have become the card in use while it was open. Its
// actions then reach neither card; opened again, it is the dialog of the card in use.
bool MCEDIDSetting::openedForCardInUse()
{
    if (m_card == CardHandle::inUse())
        return true;
    Core::ICore::showStatusMessage(tr("The card in use is not the card this dialog was opened for: nothing was done. "
                                      "Open the dialog again to work on the card in use."),
                                   kResultMs);
    return false;
}

void MCEDIDSetting::on_pushBtn_EDIDCancel_clicked()
{
    close();
}

void MCEDIDSetting::on_checkBox_ProductCode_clicked() { m_productCode->setEnabled(m_checkProductCode->isChecked()); }
void MCEDIDSetting::on_checkBox_Number_clicked() { m_serial->setEnabled(m_checkSerial->isChecked()); }
void MCEDIDSetting::on_checkBox_Week_clicked() { m_week->setEnabled(m_checkWeek->isChecked()); }
void MCEDIDSetting::on_checkBox_Year_clicked() { m_year->setEnabled(m_checkYear->isChecked()); }
void MCEDIDSetting::on_checkBox_PixelWidth_clicked() { m_width->setEnabled(m_checkWidth->isChecked()); }
void MCEDIDSetting::on_checkBox_PixelHeight_clicked() { m_height->setEnabled(m_checkHeight->isChecked()); }
void MCEDIDSetting::on_checkBox_ProductName_clicked() { m_productName->setEnabled(m_checkProductName->isChecked()); }

void MCEDIDSetting::on_lineEdit_ProductCode_textEdited(const QString &text)
{
    // textEdited is emitted for the user's edits but not for setText, so putting the upper-case
    // text back does not call this slot again.
    m_productCode->setText(text.toUpper());
}

void MCEDIDSetting::on_lineEdit_Number_textEdited(const QString &text)
{
    m_serial->setText(text.toUpper());
}

void MCEDIDSetting::showManufacturerHint()
{
    m_errorTip->setText(tr("Please enter 3 upper letter"));
    m_errorTip->setStyleSheet(QStringLiteral("QLabel{color: red}"));
    m_errorTip->show();
}

void MCEDIDSetting::on_checkBox_Name_clicked()
{
    if (!m_checkManufacturer->isChecked()) {
        m_manufacturer->setEnabled(false);
        m_errorTip->hide();
        return;
    }
    m_manufacturer->setEnabled(true);
    const int length = m_manufacturer->text().size();
    // An empty field gets no hint here, since the user has only just ticked the box and the
    // placeholder already says what to enter. While typing, the hint also shows for a field
    // emptied again.
    if (length == 1 || length == 2)
        showManufacturerHint();
}

void MCEDIDSetting::on_lineEdit_ManuName_textEdited(const QString &text)
{
    m_manufacturer->setText(text.toUpper());
    if (m_manufacturer->text().size() > 2)
        m_errorTip->hide();
    else
        showManufacturerHint();
}

void MCEDIDSetting::on_radioButton_ImportFile_clicked(bool checked)
{
    m_tip->setVisible(!checked);
    m_scrollArea->setVisible(!checked);
    m_frameImport->setVisible(checked);
    resize(width(), checked ? kImportHeight : kPartialHeight);
}

void MCEDIDSetting::on_radioButton_PartialSetting_clicked(bool checked)
{
    m_tip->setVisible(checked);
    m_scrollArea->setVisible(checked);
    m_frameImport->setVisible(!checked);
    resize(width(), checked ? kPartialHeight : kImportHeight);
}

void MCEDIDSetting::slot_ButtonGroupSource(int channelID)
{
    // The buttons are a shortcut for filling the spin box, which is what the read and the write
    // use. A channel typed there afterwards wins, and does not move the selected button.
    m_channelId->setValue(channelID);
}

namespace {

// A chosen path becomes the start of the next file dialog.
QString chooseAndRemember(HdmiFileDialog::Kind kind, QWidget *parent, const QString &title, const QString &filter)
{
    // The whole path is remembered, file name included, and saved at once, even if the file is
    // refused later. A cancelled dialog leaves the earlier path in place.
    AppSettings &settings = appSettings();
    const QString path = HdmiFileDialog::choose(kind, parent, title, settings.lastOpenPath, filter);
    if (!path.isEmpty()) {
        settings.lastOpenPath = path;
        saveAppSettings();
    }
    return path;
}

} // namespace

void MCEDIDSetting::on_btnImportFile_clicked()
{
    const QString path = chooseAndRemember(HdmiFileDialog::Kind::Open, this, tr("Select File"), tr("EDID File(*.bin)"));
    if (path.isEmpty())
        return;
    m_importFile->setText(path);
    // Only the path is kept. The file is opened when Set EDID is pressed, so what it holds at that
    // moment is what gets checked and written.
    m_importPath = path;
}

void MCEDIDSetting::on_btnExport_clicked()
{
    if (!openedForCardInUse())
        return;
    const QString path = chooseAndRemember(HdmiFileDialog::Kind::Save, nullptr, tr("Save File"), tr("EDID File(*.bin)"));
    // Another card may have come into use while the file was being named.
    if (path.isEmpty() || !openedForCardInUse())
        return;
    const QByteArray image = m_card.GetEDIDData(m_channelId->value());
    if (image.size() != kImageSize) {
        Core::ICore::showStatusMessage(tr("EDID not saved: the card's EDID could not be read."), kResultMs);
        return;
    }
    // A file already at the path keeps what it held unless the whole image was written.
    if (!WholeFile(path).write(image)) {
        Core::ICore::showStatusMessage(tr("EDID not saved: %1 could not be written.").arg(QDir::toNativeSeparators(path)),
                                       kResultMs);
        return;
    }
    Core::ICore::showResultMessage(1, kResultMs);
}

// Sends the first `pieces` pieces of the image in ascending order and stops at the first one the
// card refuses. `written`, which may be null, receives the number of pieces accepted before that:
// a refusal at i = 5 leaves 5, meaning bytes 0 to 79 are on the card.
bool MCEDIDSetting::writeInPieces(const QByteArray &image, int pieces, int *written)
{
    for (int i = 0; i < pieces; ++i) {
        // Set before the attempt, so that it counts the finished pieces and not the one about to
        // be tried.
        if (written)
            *written = i;
        Core::ICore::showStatusMessage(tr("Setting EDID..."), 2000);
        const QByteArray piece = image.mid(i * kPieceSize, kPieceSize);
        // Each piece is offered through two commands. The second is tried when the first reports
        // no success, and the piece counts as refused only if both fail.
        if (succeeded(m_card.writeFacTest_UpdateEDID(quint8(i), piece, kPieceSize, true, kEdidTimeoutMs)))
            continue;
        if (!succeeded(m_card.writeHDMIEDID(i, piece, kPieceSize)))
            return false;
    }
    if (written)
        *written = pieces;
    return true;
}

void MCEDIDSetting::writeWholeImage(const QByteArray &image)
{
    // A bus card takes the image in a single call for the channel in the spin box, so there is no
    // partly written state to undo as there is below.
    if (m_card.isBus()) {
        Core::ICore::showResultMessage(succeeded(m_card.writeHDMIEDID(m_channelId->value(), image, kImageSize)) ? 1 : 2,
                                       kResultMs);
        return;
    }
    // Pieces the card took stay on it: should it stop part way, its image would be half of each,
    // with a checksum that fails. It gets its previous image back while it still takes writes.
    const QByteArray previous = m_card.GetEDIDData(kClassicChannel);
    int taken = 0;
    // Two outcomes need no repair: all 16 pieces were taken, or none was and the card still holds
    // its old image. The count tells success from failure in the message.
    if (writeInPieces(image, kPieces, &taken) || taken == 0) {
        Core::ICore::showResultMessage(taken == kPieces ? 1 : 2, kResultMs);
        return;
    }
    // Only the pieces that were replaced are sent again: with 5 taken, pieces 0 to 4 of the old
    // image go back and the rest was never accepted. This is possible only if the old image was
    // read whole before the first write.
    if (previous.size() == kImageSize && writeInPieces(previous, taken)) {
        Core::ICore::showStatusMessage(tr("EDID not written: the card stopped taking it after %1 of its %2 pieces. Its "
                                          "previous EDID was written back.")
                                           .arg(taken)
                                           .arg(kPieces),
                                       kResultMs);
        return;
    }
    Core::ICore::showStatusMessage(tr("EDID not written: the card stopped taking it after %1 of its %2 pieces, and its EDID "
                                      "is left incomplete. Write the EDID again.")
                                       .arg(taken)
                                       .arg(kPieces),
                                   kResultMs);
}

void MCEDIDSetting::on_btnReset_clicked()
{
    if (!openedForCardInUse())
        return;
    // The image is 256 zero bytes. It goes straight to writeWholeImage, because imageProblem,
    // which is asked about imported files, would refuse it for having no EDID header.
    writeWholeImage(QByteArray(kImageSize, '\0'));
}

bool MCEDIDSetting::SetEDIDResolution(const QByteArray &timed)
{
    // The timing step always goes piece by piece, also on a bus card.
    int pieces = 0;
    const bool written = writeInPieces(timed, kPieces, &pieces);
    // Even a write that stopped early has changed the card, so the accepted part is copied into
    // m_cardImage: with 5 pieces that is bytes 0 to 79. The checksum setPartially works out later
    // then fits the mixed image the card really holds.
    m_cardImage.replace(0, pieces * kPieceSize, timed.left(pieces * kPieceSize));
    return written;
}

// Writes one byte and records it in m_cardImage only if the card accepted it. The partial fields
// all go through here, since a byte written past this method would be missing from the checksum.
bool MCEDIDSetting::writeByte(int address, int value)
{
    if (!succeeded(m_card.writeEDIDStr(quint8(address), quint8(value), true, kEdidTimeoutMs)))
        return false;
    m_cardImage[address] = char(value);
    return true;
}

int MCEDIDSetting::productNameDescriptor(const QByteArray &image)
{
    return EdidImage::productNameDescriptor(image);
}

// Fills the 13 text bytes of the name descriptor: the name, then 0x0A, then spaces. "LED" becomes
// 4C 45 44 0A and nine times 20. A name of 13 characters fills the field and gets no 0x0A.
bool MCEDIDSetting::SetEDIDModelName(int descriptor)
{
    const int first = descriptor + kNameOffset;
    const QByteArray name = m_productName->text().toLatin1().left(kNameLength);
    const int n = name.size();
    // The results are gathered with &=, which still makes every call. A refused byte marks the
    // field as failed but does not keep the later bytes from being written.
    bool written = true;
    if (n == 0)
        written &= writeByte(first, 0x00);
    for (int k = 0; k < n; ++k)
        written &= writeByte(first + k, quint8(name[k]));
    // An empty name still uses one byte, the 0x00 written above, so the 0x0A goes to the second
    // place.
    const int end = n == 0 ? 1 : n;
    if (end < kNameLength)
        written &= writeByte(first + end, 0x0A);
    for (int address = first + end + 1; address < first + kNameLength; ++address)
        written &= writeByte(address, 0x20);
    return written;
}

// Packs letters into 5 bits each, A = 1 to Z = 26, after a leading 0 bit. Three letters give 1 + 3
// * 5 = 16 bits: "ABC" becomes 0 00001 00010 00011. The mask 0x1F gives upper and lower case the
// same value.
QString MCEDIDSetting::Str2Binary(const QString &letters)
{
    QString bits = QStringLiteral("0");
    for (const QChar letter : letters)
        bits += QString::number(letter.toLatin1() & 0x1F, 2).rightJustified(5, QLatin1Char('0'));
    return bits;
}

bool MCEDIDSetting::SetEDIDManufactureName()
{
    // The 16 bits are split with the high byte first: "ABC" puts 0x04 at byte 8 and 0x43 at byte
    // 9. With fewer than 3 letters the second slice would come up short, which is why setPartially
    // refuses such a name beforehand.
    const QString bits = Str2Binary(m_manufacturer->text().left(3));
    bool written = writeByte(kManufacturerAddress, bits.mid(0, 8).toInt(nullptr, 2));
    written &= writeByte(kManufacturerAddress + 1, bits.mid(8, 8).toInt(nullptr, 2));
    return written;
}

QString MCEDIDSetting::padWithZeros(const QString &text, int digits)
{
    return text.trimmed().rightJustified(digits, QLatin1Char('0'));
}

// Turns the order of the bytes round while keeping the two digits of each together: "12345678"
// becomes "78563412". The number of digits must be even, or the first one is lost; padWithZeros
// sees to that for the caller here.
QString MCEDIDSetting::reverseBytePairs(const QString &digits)
{
    QString reversed;
    for (int i = digits.size() - 2; i >= 0; i -= 2)
        reversed += digits.mid(i, 2);
    return reversed;
}

// Writes a hex number with its lowest byte at the lowest address. The serial "1F" is padded to
// "0000001F", reversed to "1F000000" and stored as 1F 00 00 00 from byte 12. An empty field is
// padded to all zeros and written as 0.
bool MCEDIDSetting::writeHexField(const QString &text, int digits, int address)
{
    const QString pairs = reverseBytePairs(padWithZeros(text, digits));
    bool written = true;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        written &= writeByte(address + i / 2, pairs.mid(i, 2).toInt(nullptr, 16));
    return written;
}

bool MCEDIDSetting::SetEDIDProductCode()
{
    return writeHexField(m_productCode->text(), 4, kProductCodeAddress);
}

bool MCEDIDSetting::SetEDIDSerialNumber()
{
    return writeHexField(m_serial->text(), 8, kSerialAddress);
}

QString MCEDIDSetting::imageProblem(const QByteArray &image)
{
    return EdidImage::problem(image);
}

void MCEDIDSetting::on_pushBtn_EDIDSetting_clicked()
{
    if (!openedForCardInUse())
        return;
    if (m_radioImport->isChecked())
        importImage();
    else
        setPartially();
}

void MCEDIDSetting::importImage()
{
    QFile file(m_importPath);
    if (m_importPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Core::ICore::showResultMessage(2, kResultMs);
        return;
    }
    // A refused file is explained over this window until the user has read it.
    const auto refuse = [this](const QString &reason) {
        Core::ICore::showStatusMessage(reason, kResultMs);
        ProgressMessageWnd::showRefusal(this, reason);
    };
    // Read only when it can be an image: a large file is never taken into memory.
    if (file.size() != kImageSize) {
        refuse(tr("EDID not written: the file holds %1 bytes; the card takes an EDID of %2 bytes.")
                   .arg(file.size())
                   .arg(kImageSize));
        return;
    }
    const QByteArray image = file.readAll();
    // The size was right a moment ago, but the read can still fail or the file change in between;
    // a short image must not reach the checks, which index up to byte 255.
    if (image.size() != kImageSize) {
        Core::ICore::showResultMessage(2, kResultMs);
        return;
    }
    // A file that is no sound EDID would leave the source an image it cannot read.
    if (const QString problem = imageProblem(image); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    writeWholeImage(image);
}

// Every ticked field is checked before the first write, and a refusal writes nothing. Then each
// field goes to the card, and the base block's checksum is made good over what the card took, so
// that the card never keeps an image its sources cannot read. Success only when every field and
// the checksum were written whole; otherwise the message names what was not.
void MCEDIDSetting::setPartially()
{
    const bool resolution = m_checkWidth->isChecked() || m_checkHeight->isChecked();
    const QList<QCheckBox *> fields{m_checkProductName, m_checkManufacturer, m_checkProductCode,
                                    m_checkSerial,      m_checkWeek,         m_checkYear};
    if (!resolution && std::none_of(fields.cbegin(), fields.cend(), [](const QCheckBox *box) { return box->isChecked(); })) {
        Core::ICore::showResultMessage(2, kResultMs);
        return;
    }
    const auto refuse = [](const QString &reason) { Core::ICore::showStatusMessage(reason, kResultMs); };
    const QByteArray image = m_card.GetEDIDData(kClassicChannel);
    if (image.size() != kImageSize) {
        refuse(tr("EDID not written: the card's EDID could not be read."));
        return;
    }
    // The timing goes into a copy, because `image` must stay what the card holds now: it becomes
    // the starting point of m_cardImage.
    QByteArray timed = image;
    if (resolution) {
        EDIDTimingRequest request;
        // Sizes are rounded down to even numbers, so 1367 is written as 1366. A size of 1 becomes
        // 0 and is refused by FillDetailedTiming. Ticking either size box brings both values into
        // the request.
        request.width = m_width->value() & ~1;
        request.height = m_height->value() & ~1;
        request.refreshRate = 60.0f;
        request.interlaced = 0;
        request.margins = 0;
        request.reducedBlanking = 1;
        if (!CEDIDDataFunc().FillDetailedTiming(request, reinterpret_cast<quint8 *>(timed.data()), timed.size())) {
            refuse(tr("EDID not written: there is no timing for %1 x %2.").arg(request.width).arg(request.height));
            return;
        }
    }
    // Searched in the patched copy, not in `image`: the new timing takes over the descriptor at
    // byte 54, and a product name that stood there is gone once the resolution is written. Without
    // a resolution the two images are the same.
    const int nameDescriptor = productNameDescriptor(timed);
    if (m_checkProductName->isChecked() && nameDescriptor < 0) {
        refuse(tr("EDID not written: the card's EDID has no product name descriptor."));
        return;
    }
    if (m_checkManufacturer->isChecked() && m_manufacturer->text().size() < 3) {
        refuse(tr("EDID not written: the manufacturer needs 3 letters."));
        return;
    }

    // From here on the card is written to, and m_cardImage follows what it accepts.
    m_cardImage = image;
    QStringList failed;
    // Notes a field that failed and lets the next one go ahead, so the closing message can list
    // every field that was not written whole.
    const auto step = [&failed](bool written, const QString &field) {
        if (!written)
            failed.append(field);
    };
    // The resolution has to be first. It sends the whole image, with the old name and codes and
    // with the week and year FillDetailedTiming put in, and would wipe out any field written
    // before it.
    if (resolution) {
        step(SetEDIDResolution(timed), tr("Resolution"));
        qDebug() << "MCEDIDSetting::on_pushBtn_EDIDSetting_clicked:SetEDIDResolution";
    }
    if (m_checkProductName->isChecked()) {
        step(SetEDIDModelName(nameDescriptor), m_checkProductName->text().trimmed());
        qDebug() << "MCEDIDSetting::on_pushBtn_EDIDSetting_clicked:SetEDIDModelName";
    }
    if (m_checkManufacturer->isChecked()) {
        step(SetEDIDManufactureName(), m_checkManufacturer->text());
        qDebug() << "MCEDIDSetting::on_pushBtn_EDIDSetting_clicked:SetEDIDManufactureName";
    }
    if (m_checkProductCode->isChecked())
        step(SetEDIDProductCode(), m_checkProductCode->text());
    if (m_checkSerial->isChecked())
        step(SetEDIDSerialNumber(), m_checkSerial->text());
    // Comes after the resolution so that the user's week and year replace the ones that step
    // wrote.
    if (m_checkWeek->isChecked())
        step(writeByte(kWeekAddress, m_week->value()), m_checkWeek->text());
    if (m_checkYear->isChecked())
        step(writeByte(kYearAddress, m_year->value() - kFirstYear), m_checkYear->text());
    // Computed from what the card accepted, not from what was asked for, so it fits even when some
    // fields failed. If the week alone goes from 1 to 5, the sum grows by 4 and a checksum of 0x20
    // becomes 0x1C. After a resolution written whole and nothing else, the stored byte already
    // matches and the write is skipped.
    const quint8 checksum = EdidImage::blockChecksum(m_cardImage, 0);
    if (quint8(m_cardImage.at(kChecksumAddress)) != checksum)
        step(writeByte(kChecksumAddress, checksum), tr("Checksum"));

    if (failed.isEmpty())
        Core::ICore::showResultMessage(1, kResultMs);
    else
        Core::ICore::showStatusMessage(tr("%1 not written.").arg(failed.join(QStringLiteral(", "))), kResultMs);
}
