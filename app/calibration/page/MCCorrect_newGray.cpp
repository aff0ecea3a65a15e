// The calibration page's engineering tools: the segment-table register tool and the gray data (the
// fine-grayscale table of the receiving cards, from a gray file).
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "device/DetectionPause.h"
#include "shell/ProgressMessageWnd.h"

#include <VDLUIHelper.h>

#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QSpinBox>
#include <QtEndian>

#include <limits>

namespace {

using Form = MCCorrect_newForm;

constexpr quint8 kGrayAll = 255;
constexpr int kGrayTimeoutMs = 2000;
constexpr int kGrayFailureTip = 1;

// The segment table: three segments of start and end (16 bits) and stretch (32 bits), little-endian.
constexpr quint32 kSegmentTable = 608;
constexpr int kSegments = 3;
constexpr int kSegmentSize = 8;
constexpr int kSegmentTableSize = kSegments * kSegmentSize;

// The boxes of a segment: start, end, stretch.
struct SegmentBoxes
{
    QSpinBox *Form::*start;
    QSpinBox *Form::*end;
    QSpinBox *Form::*stretch;
};

const SegmentBoxes kSegmentBoxes[kSegments] = {
    {&Form::spinBox, &Form::spinBox_2, &Form::spinBox_3},
    {&Form::spinBox_8, &Form::spinBox_9, &Form::spinBox_7},
    {&Form::spinBox_11, &Form::spinBox_12, &Form::spinBox_10},
};

// The gray file: a header, then the table.
constexpr qint64 kGrayHeaderSize = 512;
constexpr quint32 kGrayTableAddress = 0x10000;

bool grayTableSize(int size)
{
    return size == 12288 || size == 16384;
}

// A one-button box: what was done, or, as a warning, what was not.
void tell(QWidget *parent, const QString &title, const QString &text, bool done)
{
    if (done)
        QMessageBox::information(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
    else
        QMessageBox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

// ---- register tool ------------------------------------------------------------------------------

qint32 MCCorrect_new::segmentStretch(int start, int end)
{
    if (end <= start)
        return 0;
    const double stretch = 4294967296.0 / double(end - start);
    // A quotient beyond the signed 32-bit range has no value of its own: 0.
    if (stretch > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(stretch);
}

void MCCorrect_new::on_pushButtonRead_clicked()
{
    // The card the tool writes, or with "广播" on the first card that answers.
    const QPair<quint8, quint8> target = registerTarget();
    const bool read = readReceiverRegister(target.first, target.second, kSegmentTable, kSegmentTableSize);
    qInfo().noquote() << "segment table" << VDLUIHelper::byteArrayToHexStr(m_registerData);
    // Without an answer the boxes keep what they show: zeros would go to the cards at the next Write.
    if (!read || m_registerData.size() < kSegmentTableSize)
        return;
    QList<qint32> values;
    const char *bytes = m_registerData.constData();
    for (int segment = 0; segment < kSegments; ++segment) {
        const char *at = bytes + segment * kSegmentSize;
        values << qFromLittleEndian<quint16>(at) << qFromLittleEndian<quint16>(at + 2)
               << qFromLittleEndian<qint32>(at + 4);
    }
    QList<QSpinBox *> boxes;
    for (const SegmentBoxes &segment : kSegmentBoxes) {
        for (QSpinBox *Form::*box : {segment.start, segment.end, segment.stretch})
            boxes << m_ui.get()->*box;
    }
    for (int i = 0; i < boxes.size(); ++i) {
        if (values.at(i) < 0 || values.at(i) > boxes.at(i)->maximum()) {
            ProgressMessageWnd::showTip(
                this, tr("The segment table read cannot be shown: a stretch value is out of range."), kGrayFailureTip);
            return;
        }
    }
    m_registerValues = values;
    m_registerToolCard = pageCard();
    // The table as the cards hold it: the coupling of the boxes serves the user's edits, and its
    // lower bounds from earlier edits must not lift a segment read.
    for (int i = 0; i < boxes.size(); ++i) {
        const QSignalBlocker blocker(boxes.at(i));
        boxes.at(i)->setMinimum(0);
        boxes.at(i)->setValue(values.at(i));
    }
}

QString MCCorrect_new::registerToolRefusal(const QUuid &readFrom) const
{
    return tr("The segment table shown was read from %1, not from %2: nothing was written. Read the table of %2 "
              "first.")
        .arg(CardHandle::of(readFrom).name(), pageCardHandle().name());
}

void MCCorrect_new::on_pushButtonWrite_clicked()
{
    // A table read from one card is that card's: the page turned to another since writes none of it.
    const QUuid card = m_shownCard.idForAction();
    if (!card.isNull() && !m_registerToolCard.isNull() && m_registerToolCard != card) {
        ProgressMessageWnd::showTip(this, registerToolRefusal(m_registerToolCard), kGrayFailureTip);
        return;
    }
    m_registerValues.clear();
    QByteArray table(kSegmentTableSize, '\0');
    for (int segment = 0; segment < kSegments; ++segment) {
        const SegmentBoxes &boxes = kSegmentBoxes[segment];
        const int start = (m_ui.get()->*boxes.start)->value();
        const int end = (m_ui.get()->*boxes.end)->value();
        const qint32 stretch = (m_ui.get()->*boxes.stretch)->value();
        m_registerValues << start << end << stretch;
        char *at = table.data() + segment * kSegmentSize;
        qToLittleEndian(quint16(start), at);
        qToLittleEndian(quint16(end), at + 2);
        qToLittleEndian(stretch, at + 4);
    }
    qInfo().noquote() << "segment table" << VDLUIHelper::byteArrayToHexStr(table);
    const QPair<quint8, quint8> target = registerTarget();
    // The cards written hold the table the boxes show.
    if (writeReceiverRegister(target.first, target.second, kSegmentTable, table))
        m_registerToolCard = card;
}

void MCCorrect_new::coupleSegmentBoxes(int position, int value)
{
    // The start and end boxes after the one moved, segment by segment.
    QList<QSpinBox *> later;
    for (int next = position + 1; next < 2 * kSegments; ++next) {
        const SegmentBoxes &boxes = kSegmentBoxes[next / 2];
        later << m_ui.get()->*(next % 2 == 0 ? boxes.start : boxes.end);
    }
    for (QSpinBox *box : later)
        box->setMinimum(value);
    for (QSpinBox *box : later)
        box->setValue(value);
    const SegmentBoxes &boxes = kSegmentBoxes[position / 2];
    (m_ui.get()->*boxes.stretch)
        ->setValue(segmentStretch((m_ui.get()->*boxes.start)->value(), (m_ui.get()->*boxes.end)->value()));
}

void MCCorrect_new::on_spinBox_valueChanged(int value)
{
    coupleSegmentBoxes(0, value);
}

void MCCorrect_new::on_spinBox_2_valueChanged(int value)
{
    coupleSegmentBoxes(1, value);
}

void MCCorrect_new::on_spinBox_8_valueChanged(int value)
{
    coupleSegmentBoxes(2, value);
}

void MCCorrect_new::on_spinBox_9_valueChanged(int value)
{
    coupleSegmentBoxes(3, value);
}

void MCCorrect_new::on_spinBox_11_valueChanged(int value)
{
    coupleSegmentBoxes(4, value);
}

void MCCorrect_new::on_spinBox_12_valueChanged(int value)
{
    coupleSegmentBoxes(5, value);
}

// ---- gray data ----------------------------------------------------------------------------------

void MCCorrect_new::on_pushButton_GrayFileImport_2_clicked()
{
    // The file dialog keeps the event loop running: a table chosen for the card shown before it is
    // not the work of a card the page turned to meanwhile.
    const CardHandle card = pageCardHandle();
    const QString file = CorrectDataHelper::askFile(false, tr("open gray file"), tr("graybin files(*.bin)")).path;
    if (file.isEmpty() || !stillShows(card))
        return;
    rememberLastPath(file);
    m_grayFilePath = file;
    if (!file.endsWith(QLatin1String(".bin"))) {
        tell(this, QString(), tr("Import failed!"), false);
        return;
    }
    QFile gray(file);
    if (!gray.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open file for reading" << file;
        tell(this, QString(), tr("Import failed!"), false);
        return;
    }
    if (!gray.seek(kGrayHeaderSize))
        qWarning() << "Failed to seek to position" << kGrayHeaderSize << file;
    const QByteArray table = gray.readAll();
    gray.close();
    qInfo() << "gray table" << file << table.size() << "bytes";
    // A file that ends with its header holds no table: the one imported before stays.
    if (table.isEmpty()) {
        tell(this, QString(), tr("Import failed!"), false);
        return;
    }
    // A table of a size the cards do not take is refused here, not at the write: the one imported
    // before stays.
    if (!grayTableSize(table.size())) {
        tell(this, QString(),
             tr("Import failed!") + QLatin1Char(' ')
                 + tr("The gray table holds %1 bytes; the receiving cards take 12288 or 16384 bytes.").arg(table.size()),
             false);
        return;
    }
    document()->setGrayTable(table);
    tell(this, QString(), tr("Import successful!"), true);
}

void MCCorrect_new::on_pushButton_GrayWrite_2_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    // The table imported for the card the page shows, not one imported while it showed another.
    const QByteArray table = document()->grayTable();
    if (!grayTableSize(table.size())) {
        tell(this, tr("Write Param"), tr("invalid parameter"), false);
        return;
    }
    DAPI::EResult result = DAPI::ER_Failed;
    {
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        result = pageCardHandle().WriteRCFPGARegister(kGrayAll, kGrayAll, kGrayTableAddress, table, true,
                                                      kGrayTimeoutMs);
    }
    const bool written = result == DAPI::ER_Success;
    tell(this, tr("Write Param"), written ? tr("Write successfully!") : tr("Write failed!"), written);
}

void MCCorrect_new::runGrayCommand(CardCommand command, const QString &title, const QString &done,
                                   const QString &failed)
{
    if (m_shownCard.refusesAction())
        return;
    DAPI::EResult result = DAPI::ER_Failed;
    {
        const DetectionPause pause;
        result = (pageCardHandle().*command)(kGrayAll, kGrayAll, true, kGrayTimeoutMs);
    }
    const bool succeeded = result == DAPI::ER_Success;
    tell(this, title, succeeded ? done : failed, succeeded);
}

void MCCorrect_new::on_pushButton_GaryAutoErase_2_clicked()
{
    runGrayCommand(&CardHandle::WriteGaryDataAutoErase, tr("AutoErase Param"), tr("AutoErase successfully!"),
                   tr("AutoErase failed!"));
}

void MCCorrect_new::on_pushButton_GarySave_2_clicked()
{
    runGrayCommand(&CardHandle::WriteGaryDataSave, tr("Save Param"), tr("Save successfully!"), tr("Save failed!"));
}

void MCCorrect_new::on_pushButton_GrayErase_2_clicked()
{
    runGrayCommand(&CardHandle::WriteGaryDataErase, tr("Erase Param"), tr("Erase successfully!"), tr("Erase failed!"));
}

void MCCorrect_new::on_pushButton_GrayReload_2_clicked()
{
    runGrayCommand(&CardHandle::WriteGaryDataReload, tr("Reload Param"), tr("Reload successfully!"), tr("Reload failed!"));
}
