/*
 * Edits one video timing in a grid of spin boxes, and reads it from a sender card, sends it there,
 * or moves it through a JSON file. The boxes' valueChanged slots all go through store, which keeps
 * m_record in step with them. Send and Export take m_record, while the totals are worked out from
 * the boxes. m_recordCard holds the card the timing belongs to, and a send is refused while it
 * differs from m_card. The widgets must exist under their object names before the slots are
 * connected, because the connection is made by name.
 */
#include "AdvanceScreenPara.h"

#include "HdmiFileDialog.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ProgressMessageWnd.h"

#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kTimeoutMs = 2000;
constexpr int kTipSuccess = 0;
constexpr int kTipFailure = 1;
constexpr int kTotalClockMinWidth = 40;
const QString kFilter = QStringLiteral("ScreenParam File(*.json)");
// The labels end in a full-width colon in every language.
const QString kColon = QStringLiteral("\uFF1A");

using Field = ScreenParaRecord::Field;

// Where each box sits: row, pair column, object name and label (without its colon).
struct BoxPlace
{
    Field field;
    int row;
    // Counts label-and-box pairs, not grid columns: pair 3 fills grid columns 6 and 7.
    int column;
    const char *objectName;
    const char *label;
};

// The object names are part of the signal wiring: spinBox_Width is joined to
// on_spinBox_Width_valueChanged by its name. Renaming a box without its slot still compiles, but
// its edits no longer reach m_record.
const BoxPlace kPlaces[] = {
    {ScreenParaRecord::Width, 0, 0, "spinBox_Width", QT_TRANSLATE_NOOP("AdvanceScreenPara", "Width")},
    {ScreenParaRecord::HSyncWidth, 0, 1, "spinBox_HSyncWidth", QT_TRANSLATE_NOOP("AdvanceScreenPara", "HSyncWidth")},
    {ScreenParaRecord::HSyncBackPorch, 0, 2, "spinBox_HSyncBackPorch", QT_TRANSLATE_NOOP("AdvanceScreenPara", "HSyncBackPorch")},
    {ScreenParaRecord::HSyncFrontPorch, 0, 3, "spinBox_HSyncFrontPorch", QT_TRANSLATE_NOOP("AdvanceScreenPara", "HSyncFrontPorch")},
    {ScreenParaRecord::Height, 1, 0, "spinBox_Height", QT_TRANSLATE_NOOP("AdvanceScreenPara", "Height")},
    {ScreenParaRecord::VSyncWidth, 1, 1, "spinBox_VSyncWidth", QT_TRANSLATE_NOOP("AdvanceScreenPara", "VSyncWidth")},
    {ScreenParaRecord::VSyncBackPorch, 1, 2, "spinBox_VSyncBackPorch", QT_TRANSLATE_NOOP("AdvanceScreenPara", "VSyncBackPorch")},
    {ScreenParaRecord::VSyncFrontPorch, 1, 3, "spinBox_VSyncFrontPorch", QT_TRANSLATE_NOOP("AdvanceScreenPara", "VSyncFrontPorch")},
    {ScreenParaRecord::PixelClock, 2, 0, "spinBox_PClk", QT_TRANSLATE_NOOP("AdvanceScreenPara", "minPixelClk")},
    {ScreenParaRecord::VFreq, 2, 1, "spinBox_VFreq", QT_TRANSLATE_NOOP("AdvanceScreenPara", "VFreq")},
    {ScreenParaRecord::HPolar, 2, 2, "spinBox_HPolar", QT_TRANSLATE_NOOP("AdvanceScreenPara", "HPolar")},
    {ScreenParaRecord::VPolar, 2, 3, "spinBox_VPolar", QT_TRANSLATE_NOOP("AdvanceScreenPara", "VPolar")},
};

} // namespace

AdvanceScreenPara::AdvanceScreenPara(QWidget *parent)
    : FramlessDialog(parent, 1)
    , m_card(CardHandle::inUse())
{
    // Before the widgets: a change of flags re-creates the window and styles every child again.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    buildUi();
    // The order of kPlaces is the tab order.
    for (size_t i = 1; i < std::size(kPlaces); ++i)
        setTabOrder(m_boxes[kPlaces[i - 1].field], m_boxes[kPlaces[i].field]);
    // Only children that exist by now, with their names set, are connected, so this has to follow
    // buildUi.
    QMetaObject::connectSlotsByName(this);
}

// m_recordCard is left alone on purpose of the check in sendRecord: the mismatch is what blocks
// Send until a read or an import binds the record to the new card. Turning back to the card the
// record belongs to makes it sendable again, together with any edits made in between.
void AdvanceScreenPara::setCard(const CardHandle &card)
{
    if (card == m_card)
        return;
    // What the boxes hold was read or imported for the card before: an import ends here, and Send
    // writes nothing until this card's own timing is read.
    m_card = card;
    m_imported = false;
}

void AdvanceScreenPara::buildUi()
{
    setObjectName(QStringLiteral("AdvanceScreenPara"));
    setWindowTitle(tr("Dialog"));
    resize(918, 223);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 9);
    auto *titleBarLayout = new QVBoxLayout;
    titleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    titleBarLayout->addWidget(m_titleBar);
    outer->addLayout(titleBarLayout);

    auto *group = new QGroupBox(tr("Advanced Video Settings"), this);
    group->setObjectName(QStringLiteral("groupBoxAdvanceSet"));
    auto *grid = new QGridLayout(group);
    for (const BoxPlace &place : kPlaces) {
        auto *label = new QLabel(tr(place.label) + kColon, group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = new QSpinBox(group);
        box->setObjectName(QLatin1String(place.objectName));
        // A QSpinBox stops at 99 unless given a range. setBoxes cuts values to this same maximum,
        // so the two must stay in agreement.
        box->setRange(0, int(ScreenParaRecord::info(place.field).max));
        grid->addWidget(label, place.row, place.column * 2);
        grid->addWidget(box, place.row, place.column * 2 + 1);
        // Indexed by field and not by position in kPlaces, so the table can be reordered for the
        // tab order without mixing up the boxes.
        m_boxes[place.field] = box;
    }
    // The four label-and-box pairs take grid columns 0 to 7, which leaves 8 and 9 for the totals.
    const auto total = [&](int row, const char *objectName, const QString &text) {
        grid->addWidget(new QLabel(text + kColon, group), row, 8);
        auto *value = new QLabel(QStringLiteral("0"), group);
        value->setObjectName(QLatin1String(objectName));
        grid->addWidget(value, row, 9);
        return value;
    };
    m_totalWidth = total(0, "label_TotalPixelWidth", tr("TotalPixelWidth"));
    m_totalHeight = total(1, "label_TotalPixelHeight", tr("TotalPixelHeight"));
    m_totalClock = total(2, "label_TotalPixelClk", tr("TotalPixelClk"));
    m_totalClock->setMinimumWidth(kTotalClockMinWidth);
    outer->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // These object names also select the click slots, as btn_sendPara does for
    // on_btn_sendPara_clicked.
    const auto button = [&](const char *objectName, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(objectName));
        buttons->addWidget(b);
    };
    button("btn_import", tr("import"));
    button("btn_export", tr("export"));
    button("btn_readPara", tr("Read"));
    button("btn_sendPara", tr("Send"));
    outer->addLayout(buttons);
}

// The limit is compared with totalPixelClock, so it has to be given in the same unit, whole clocks
// per second.
void AdvanceScreenPara::setPixelClockLimit(int limit)
{
    m_pixelClockLimit = quint32(limit);
}

// Leaves out only the success tip; a read that the card fails still shows its message.
bool AdvanceScreenPara::readSilently()
{
    m_silentRead = true;
    const bool read = readRecord();
    m_silentRead = false;
    return read;
}

// Goes past the guard that the Send button asks. After a successful write it shows no tip and
// emits no sig_updateScreenParaUI, but a refusal or a failed write is still shown.
bool AdvanceScreenPara::sendSilently()
{
    m_silentSend = true;
    const bool sent = sendRecord();
    m_silentSend = false;
    return sent;
}

// Comes from the record rather than the box, cut to 16 bits.
ushort AdvanceScreenPara::paraWidth() const
{
    return ushort(m_record.value(ScreenParaRecord::Width));
}

ushort AdvanceScreenPara::paraHeight() const
{
    return ushort(m_record.value(ScreenParaRecord::Height));
}

int AdvanceScreenPara::boxValue(Field field) const
{
    return m_boxes[field]->value();
}

// Adds the visible size, the sync width and both porches on each axis. For example 88 + 148 + 1920
// + 44 gives 2200 across, and 1080 + 4 + 5 + 36 gives 1125 down.
QSize AdvanceScreenPara::totalSize() const
{
    return QSize(boxValue(ScreenParaRecord::HSyncFrontPorch) + boxValue(ScreenParaRecord::HSyncBackPorch)
                     + boxValue(ScreenParaRecord::Width) + boxValue(ScreenParaRecord::HSyncWidth),
                 boxValue(ScreenParaRecord::Height) + boxValue(ScreenParaRecord::VSyncFrontPorch)
                     + boxValue(ScreenParaRecord::VSyncWidth) + boxValue(ScreenParaRecord::VSyncBackPorch));
}

// VFreq counts tenths of a hertz, hence the division by 10: 600 * 1125 * 2200 / 10 = 148500000.
// The product is formed in 64 bits because it can outgrow 32 before the division, as 600 * 2250 *
// 4400 = 5940000000 does.
quint64 AdvanceScreenPara::totalPixelClock() const
{
    const QSize total = totalSize();
    return quint64(boxValue(ScreenParaRecord::VFreq)) * quint64(total.height()) * quint64(total.width()) / 10u;
}

void AdvanceScreenPara::updateTotals()
{
    const QSize total = totalSize();
    m_totalWidth->setText(QString::number(total.width()));
    m_totalHeight->setText(QString::number(total.height()));
    m_totalClock->setText(QString::number(totalPixelClock()));
    // A fixed minimum would let the grid squeeze a long clock below its digits.
    m_totalClock->setMinimumWidth(std::max(kTotalClockMinWidth, m_totalClock->minimumSizeHint().width()));
}

void AdvanceScreenPara::store(Field field, int value)
{
    // An edit made before any read or import binds the record to the card held now, so a timing
    // typed in by hand can be sent. Once bound, later edits do not move the record to another
    // card.
    if (m_recordCard.isNull())
        m_recordCard = m_card;
    m_record.setValue(field, quint64(quint32(value)));
    // These three fields enter neither totalSize nor totalPixelClock, so the totals cannot have
    // changed.
    if (field != ScreenParaRecord::PixelClock && field != ScreenParaRecord::HPolar && field != ScreenParaRecord::VPolar)
        updateTotals();
}

// The slots run for changes made by setBoxes as well as for the user's typing.
void AdvanceScreenPara::on_spinBox_Width_valueChanged(int value) { store(ScreenParaRecord::Width, value); }
void AdvanceScreenPara::on_spinBox_Height_valueChanged(int value) { store(ScreenParaRecord::Height, value); }
void AdvanceScreenPara::on_spinBox_PClk_valueChanged(int value) { store(ScreenParaRecord::PixelClock, value); }
void AdvanceScreenPara::on_spinBox_HSyncFrontPorch_valueChanged(int value) { store(ScreenParaRecord::HSyncFrontPorch, value); }
void AdvanceScreenPara::on_spinBox_HSyncWidth_valueChanged(int value) { store(ScreenParaRecord::HSyncWidth, value); }
void AdvanceScreenPara::on_spinBox_HSyncBackPorch_valueChanged(int value) { store(ScreenParaRecord::HSyncBackPorch, value); }
void AdvanceScreenPara::on_spinBox_VSyncFrontPorch_valueChanged(int value) { store(ScreenParaRecord::VSyncFrontPorch, value); }
void AdvanceScreenPara::on_spinBox_VSyncWidth_valueChanged(int value) { store(ScreenParaRecord::VSyncWidth, value); }
void AdvanceScreenPara::on_spinBox_VSyncBackPorch_valueChanged(int value) { store(ScreenParaRecord::VSyncBackPorch, value); }
void AdvanceScreenPara::on_spinBox_VFreq_valueChanged(int value) { store(ScreenParaRecord::VFreq, value); }
void AdvanceScreenPara::on_spinBox_HPolar_valueChanged(int value) { store(ScreenParaRecord::HPolar, value); }
void AdvanceScreenPara::on_spinBox_VPolar_valueChanged(int value) { store(ScreenParaRecord::VPolar, value); }

// setValue emits valueChanged only when the value differs, so store runs just for the boxes that
// change. The minimum is taken on unsigned values before the cast: 4294967295 is cut to the
// field's maximum instead of becoming -1.
void AdvanceScreenPara::setBoxes(const ScreenParaRecord &record, std::initializer_list<Field> order)
{
    for (Field field : order)
        m_boxes[field]->setValue(int(qMin<quint32>(record.value(field), ScreenParaRecord::info(field).max)));
}

void AdvanceScreenPara::on_btn_readPara_clicked()
{
    readRecord();
}

// The record, its card and the boxes change only once the card has answered and setBytes has
// accepted the bytes. Until then the timing on show stays as it was. Bytes that setBytes refuses
// are reported through the return value alone.
bool AdvanceScreenPara::readRecord()
{
    if (m_card.ReadHDIMIAdvanceScreenPara(true, kTimeoutMs) != DAPI::ER_Success) {
        ProgressMessageWnd::showTip(this, tr("Read failed!"), kTipFailure);
        return false;
    }
    ScreenParaRecord read;
    if (!read.setBytes(m_card.GetHDIMIAdvanceScreenPara()))
        return false;
    // The record is replaced whole before the boxes are filled, because a box that already shows
    // the right number emits no signal and would pass nothing on to m_record.
    m_record = read;
    m_recordCard = m_card;
    // The card's own timing now stands where an imported one stood.
    m_imported = false;
    setBoxes(read, {ScreenParaRecord::PixelClock, ScreenParaRecord::Width, ScreenParaRecord::Height,
                    ScreenParaRecord::VFreq, ScreenParaRecord::HSyncWidth, ScreenParaRecord::HSyncFrontPorch,
                    ScreenParaRecord::HSyncBackPorch, ScreenParaRecord::VSyncWidth, ScreenParaRecord::VSyncFrontPorch,
                    ScreenParaRecord::VSyncBackPorch, ScreenParaRecord::HPolar, ScreenParaRecord::VPolar});
    if (!m_silentRead)
        ProgressMessageWnd::showTip(this, tr("Read Success!"), kTipSuccess);
    return true;
}

// A guard that is set can call the send off by returning false; with none set, the send goes
// ahead.
void AdvanceScreenPara::on_btn_sendPara_clicked()
{
    if (m_sendGuard && !m_sendGuard())
        return;
    sendRecord();
}

// Returns true once the card has accepted the write, whatever the reply read afterwards contains.
// Both checks come before the write, so a refused send leaves the card untouched and keeps
// m_imported.
bool AdvanceScreenPara::sendRecord()
{
    const QByteArray copy = m_record.bytes();
    if (m_recordCard != m_card) {
        ProgressMessageWnd::showTip(
            this, tr("The timing shown was read for another sender card: nothing was sent. Read it from this card first."),
            kTipFailure);
        return false;
    }
    // A clock exactly at the limit passes. The value tested is the one calculated from the boxes,
    // not the PixelClock field of the record.
    if (totalPixelClock() > m_pixelClockLimit) {
        ProgressMessageWnd::showTip(this, tr("PixelClock overflow, please reset parameters!"), kTipFailure);
        return false;
    }
    // An import goes out once, whatever the card answers.
    m_imported = false;
    if (m_card.WriteHDIMIAdvanceScreenPara(copy, true, kTimeoutMs) != DAPI::ER_Success) {
        ProgressMessageWnd::showTip(this, tr("Send failed!"), kTipFailure);
        return false;
    }
    const QByteArray total = m_card.GetHDMIAdvanceScreenParaTotal();
    // The write has already succeeded, so a reply of another length does not turn the send into a
    // failure; m_total then keeps its previous content. The fixed offsets read further down depend
    // on this length check.
    if (total.size() != kTotalRecordSize)
        return true;
    m_total = total;
    if (m_silentSend)
        return true;
    // A non-zero byte here still counts as a successful send, but the tip differs and
    // sig_updateScreenParaUI is not emitted.
    if (total.at(24) != 0) {
        ProgressMessageWnd::showTip(this, tr("Same ScreenParameters,please modify..."), kTipSuccess);
        return true;
    }
    ProgressMessageWnd::showTip(this, tr("Send Success, sendcard restart..."), kTipSuccess);
    // Width and height are little-endian 16-bit values at offsets 4 and 6: the bytes 80 07 give
    // 1920.
    const auto *bytes = reinterpret_cast<const uchar *>(total.constData());
    emit sig_updateScreenParaUI(qFromLittleEndian<quint16>(bytes + 4), qFromLittleEndian<quint16>(bytes + 6));
    return true;
}

// The text also serves as the mark of a cancelled choice: importOver compares the returned error
// with it, so both sides must take it from here.
QString AdvanceScreenPara::noFileChosenText()
{
    return tr("No file was chosen.");
}

// Returns an empty text on success and otherwise the reason to show. The record and the boxes are
// not touched before the file has been parsed, so a refused file leaves the timing on show intact.
QString AdvanceScreenPara::importFile(QWidget *over)
{
    AppSettings &settings = appSettings();
    // The file is chosen for the card the dialog holds now; the owner may turn it to another card
    // while the file dialog is open, and that card's Send must not take this file.
    const CardHandle chosenFor = m_card;
    const QString path = HdmiFileDialog::choose(HdmiFileDialog::Kind::Open, over, tr("Select File"),
                                                settings.lastOpenPath, kFilter);
    if (path.isEmpty())
        return noFileChosenText();
    // Remembered before the file is opened, so the next dialog starts in this folder even if the
    // file turns out to be unusable.
    settings.lastOpenPath = QFileInfo(path).absolutePath();
    saveAppSettings();
    if (m_card != chosenFor)
        return tr("Another sender card came into use while the file was being chosen: nothing was imported.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The file cannot be opened: %1").arg(file.errorString());
    QString error;
    const std::optional<ScreenParaRecord> read = ScreenParaRecord::fromFile(file.readAll(), &error);
    if (!read)
        return error;
    // The file's values reach m_record through the slots of the boxes set next. The card is bound
    // first, so that they are stored for the card the file was chosen for.
    m_recordCard = m_card;
    setBoxes(*read, {ScreenParaRecord::PixelClock, ScreenParaRecord::Width, ScreenParaRecord::HSyncFrontPorch,
                     ScreenParaRecord::HSyncBackPorch, ScreenParaRecord::HSyncWidth, ScreenParaRecord::Height,
                     ScreenParaRecord::VSyncFrontPorch, ScreenParaRecord::VSyncBackPorch, ScreenParaRecord::VSyncWidth,
                     ScreenParaRecord::VFreq, ScreenParaRecord::HPolar, ScreenParaRecord::VPolar});
    emit sig_updateScreenParaUI(ushort(read->value(ScreenParaRecord::Width)),
                                ushort(read->value(ScreenParaRecord::Height)));
    return {};
}

void AdvanceScreenPara::on_btn_import_clicked()
{
    importOver(this);
}

// The file dialog and the tips appear over the given window, which need not be this dialog.
// m_imported follows the latest attempt: a cancelled or refused one clears it too.
void AdvanceScreenPara::importOver(QWidget *over)
{
    const QString error = importFile(over);
    m_imported = error.isEmpty();
    if (m_imported)
        ProgressMessageWnd::showTip(over, tr("Import success."), kTipSuccess);
    else if (error == noFileChosenText())
        ProgressMessageWnd::showTip(over, tr("Import failed.") + QLatin1Char('\n') + error, kTipFailure);
    else
        // A refused file is explained until the user has read it, over the window it was chosen from.
        ProgressMessageWnd::showRefusal(over, tr("Import failed.") + QLatin1Char('\n') + error);
}

// Writes the record as it stands, including edits not yet sent. A false result with error left
// empty means that no path was chosen, and the caller then shows its general failure text.
bool AdvanceScreenPara::exportFile(QString &error)
{
    const QString proposed = QStringLiteral("%1/HDMI_parameter_%2x%3@%4.json")
                                 .arg(appSettings().lastOpenPath)
                                 .arg(m_record.value(ScreenParaRecord::Width))
                                 .arg(m_record.value(ScreenParaRecord::Height))
                                 .arg(m_record.value(ScreenParaRecord::VFreq) / 10.0, 0, 'g', 6);
    QString path = HdmiFileDialog::choose(HdmiFileDialog::Kind::Save, this, tr("Save File"), proposed, kFilter);
    if (path.isEmpty())
        return false;
    // The import lists only files named so.
    if (!path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        path += QLatin1String(".json");
    WholeFile file(path);
    if (file.write(m_record.toFile()))
        return true;
    error = file.errorString();
    return false;
}

void AdvanceScreenPara::on_btn_export_clicked()
{
    QString error;
    if (exportFile(error))
        ProgressMessageWnd::showTip(this, tr("Export success."), kTipSuccess);
    else
        ProgressMessageWnd::showTip(this, error.isEmpty() ? tr("Export failed.") : error, kTipFailure);
}

// Runs at each showing, so typing starts in the Width box whichever box had the focus before.
void AdvanceScreenPara::showEvent(QShowEvent *event)
{
    FramlessDialog::showEvent(event);
    m_boxes[ScreenParaRecord::Width]->setFocus();
}

// Qt can also deliver this event when the window is minimized, so a receiver of the signal should
// not take it to mean that the dialog was closed.
void AdvanceScreenPara::hideEvent(QHideEvent *event)
{
    FramlessDialog::hideEvent(event);
    emit sig_advanceScreenParaHide();
}
