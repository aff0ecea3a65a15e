// The calibration page's coefficient adjustment (the 3 x 3 colour rates of the selected boards) and
// multi-batch adjustment (lamp-panel gains in the receiving cards' registers).
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/helper/BatchRecord.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "device/DetectionPause.h"
#include "shell/ProgressMessageWnd.h"

#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

using Form = MCCorrect_newForm;

constexpr int kFailureTip = 1;
constexpr quint8 kAllPorts = 255;
constexpr quint8 kAllCards = 255;

// The nine entries in matrix order: the box that marks it for a step and its Finely box.
struct EntryBoxes
{
    QCheckBox *Form::*mark;
    QCheckBox *Form::*finely;
};
const EntryBoxes kEntries[] = {
    {&Form::checkBox_R_R, &Form::checkBox_Particle_RR}, {&Form::checkBox_R_G, &Form::checkBox_Particle_RG},
    {&Form::checkBox_R_B, &Form::checkBox_Particle_RB}, {&Form::checkBox_G_R, &Form::checkBox_Particle_GR},
    {&Form::checkBox_G_G, &Form::checkBox_Particle_GG}, {&Form::checkBox_G_B, &Form::checkBox_Particle_GB},
    {&Form::checkBox_B_R, &Form::checkBox_Particle_BR}, {&Form::checkBox_B_G, &Form::checkBox_Particle_BG},
    {&Form::checkBox_B_B, &Form::checkBox_Particle_BB},
};

QDoubleSpinBox *Form::*const kValueBoxes[] = {
    &Form::doubleSpinBox_RR, &Form::doubleSpinBox_RG, &Form::doubleSpinBox_RB,
    &Form::doubleSpinBox_GR, &Form::doubleSpinBox_GG, &Form::doubleSpinBox_GB,
    &Form::doubleSpinBox_BR, &Form::doubleSpinBox_BG, &Form::doubleSpinBox_BB,
};

// The senior box of each row, RR, GG, BB.
QCheckBox *Form::*const kSeniorBoxes[] = {&Form::checkBox_Change_RR, &Form::checkBox_Change_GG,
                                          &Form::checkBox_Change_BB};

QRect cardSideRect(const ModuleCorrectInfo &entry)
{
    const QRectF &local = entry.localRect;
    return QRect(qRound(local.x()), qRound(local.y()), qRound(local.width()), qRound(local.height()));
}

} // namespace

// ---- steps ----

void MCCorrect_new::stepEntry(Entry entry, int sign)
{
    const int index = int(entry);
    setAllMatrixChecks(false);
    const bool diagonal = index % 4 == 0;
    const int row = index / 3;
    if (diagonal && !(m_ui.get()->*kSeniorBoxes[row])->isChecked()) {
        // Without its senior box a diagonal entry moves its whole row.
        for (int column = 0; column < 3; ++column)
            (m_ui.get()->*kEntries[row * 3 + column].mark)->setChecked(true);
    } else {
        (m_ui.get()->*kEntries[index].mark)->setChecked(true);
    }
    const bool fine = (m_ui.get()->*kEntries[index].finely)->isChecked();
    const double step = fine ? m_ui->doubleSpinBox_finely->value() : m_ui->doubleSpinBox_normal->value();
    applyCoefficientStep(sign * step);
}

void MCCorrect_new::on_btnMinus_RR_clicked() { stepEntry(Entry::RR, -1); }
void MCCorrect_new::on_btnPlus_RR_clicked() { stepEntry(Entry::RR, 1); }
void MCCorrect_new::on_btnMinus_RG_clicked() { stepEntry(Entry::RG, -1); }
void MCCorrect_new::on_btnPlus_RG_clicked() { stepEntry(Entry::RG, 1); }
void MCCorrect_new::on_btnMinus_RB_clicked() { stepEntry(Entry::RB, -1); }
void MCCorrect_new::on_btnPlus_RB_clicked() { stepEntry(Entry::RB, 1); }
void MCCorrect_new::on_btnMinus_GR_clicked() { stepEntry(Entry::GR, -1); }
void MCCorrect_new::on_btnPlus_GR_clicked() { stepEntry(Entry::GR, 1); }
void MCCorrect_new::on_btnMinus_GG_clicked() { stepEntry(Entry::GG, -1); }
void MCCorrect_new::on_btnPlus_GG_clicked() { stepEntry(Entry::GG, 1); }
void MCCorrect_new::on_btnMinus_GB_clicked() { stepEntry(Entry::GB, -1); }
void MCCorrect_new::on_btnPlus_GB_clicked() { stepEntry(Entry::GB, 1); }
void MCCorrect_new::on_btnMinus_BR_clicked() { stepEntry(Entry::BR, -1); }
void MCCorrect_new::on_btnPlus_BR_clicked() { stepEntry(Entry::BR, 1); }
void MCCorrect_new::on_btnMinus_BG_clicked() { stepEntry(Entry::BG, -1); }
void MCCorrect_new::on_btnPlus_BG_clicked() { stepEntry(Entry::BG, 1); }
void MCCorrect_new::on_btnMinus_BB_clicked() { stepEntry(Entry::BB, -1); }
void MCCorrect_new::on_btnPlus_BB_clicked() { stepEntry(Entry::BB, 1); }

// The marks of the last per-entry step stay; any Finely box makes it a fine step.
double MCCorrect_new::generalStep() const
{
    for (const EntryBoxes &entry : kEntries) {
        if ((m_ui.get()->*entry.finely)->isChecked())
            return m_ui->doubleSpinBox_finely->value();
    }
    return m_ui->doubleSpinBox_normal->value();
}

void MCCorrect_new::on_btnMinus_clicked()
{
    applyCoefficientStep(-generalStep());
}

void MCCorrect_new::on_btnPlus_clicked()
{
    applyCoefficientStep(generalStep());
}

void MCCorrect_new::on_comboBox_Normal_currentTextChanged(const QString &text)
{
    applyStepPreset(text, m_ui->doubleSpinBox_normal);
}

void MCCorrect_new::on_comboBox_Finely_currentTextChanged(const QString &text)
{
    applyStepPreset(text, m_ui->doubleSpinBox_finely);
}

void MCCorrect_new::applyStepPreset(const QString &text, QDoubleSpinBox *box)
{
    // "custom" lets the user type a step and keeps the one shown.
    if (text == tr("custom")) {
        box->setEnabled(true);
        return;
    }
    QString percent = text;
    percent.remove(QLatin1Char('%'));
    box->setValue(percent.toDouble() / 100);
    box->setEnabled(false);
}

quint16 MCCorrect_new::boardKey(const CorrectDataHelper &helper, const CusGraphicsRectItem &cell)
{
    const QRectF place = cell.relativeSceneRect();
    for (auto board = helper.boards().cbegin(); board != helper.boards().cend(); ++board) {
        if (board->rect == place)
            return board.key();
    }
    return CorrectDataHelper::kNoBoard;
}

void MCCorrect_new::applyCoefficientStep(double delta)
{
    const QList<CusGraphicsRectItem *> cells = selectedCells();
    if (cells.isEmpty())
        return;
    // A step moves the first selected board only.
    CusGraphicsRectItem *cell = cells.first();
    const PortBlock block = document()->blockAt(cell->relativeSceneRect());
    if (!block.helper || refuseOtherCardsBlock(*block.helper))
        return;
    const quint16 key = boardKey(*block.helper, *cell);
    if (key == CorrectDataHelper::kNoBoard)
        return;
    // Refused before the boxes move: they show only rates the data hold.
    const QString refusal = ratesWithoutLayer(*block.helper);
    if (!refusal.isEmpty()) {
        ProgressMessageWnd::showTip(this, refusal, kFailureTip);
        return;
    }
    ModuleCorrectInfo entry = block.helper->boards().value(key);
    // The step is from the rates of the layer the type edits.
    entry.rates = block.helper->boardRates(key);
    applyCoefficientDelta(entry, delta);
    storeModuleEntry(block.helper, key, entry);
}

void MCCorrect_new::applyTypedCoefficients()
{
    const CorrectManger::CorrectDataHelperManger *work = document();
    QString refused;
    const auto refuseOnce = qScopeGuard([this, &refused] {
        if (!refused.isEmpty())
            ProgressMessageWnd::showTip(this, refused, kFailureTip);
    });
    for (CusGraphicsRectItem *cell : selectedCells()) {
        const PortBlock block = work->blockAt(cell->relativeSceneRect());
        if (!block.helper)
            continue;
        if (refuseOtherCardsBlock(*block.helper))
            return;
        const quint16 key = boardKey(*block.helper, *cell);
        if (key == CorrectDataHelper::kNoBoard)
            continue;
        // The other selected boards still take them.
        const QString refusal = ratesWithoutLayer(*block.helper);
        if (!refusal.isEmpty()) {
            if (refused.isEmpty())
                refused = refusal;
            continue;
        }
        ModuleCorrectInfo entry = block.helper->boards().value(key);
        for (std::size_t i = 0; i < entry.rates.size(); ++i)
            entry.rates[i] = (m_ui.get()->*kValueBoxes[i])->value();
        storeModuleEntry(block.helper, key, entry);
    }
}

QString MCCorrect_new::ratesWithoutLayer(CorrectDataHelper &helper) const
{
    return helper.rateRefusal(tr("the rates were not set"));
}

bool MCCorrect_new::refuseOtherCardsBlock(const CorrectDataHelper &helper)
{
    const QString refusal = CorrectDataHelperManger::ownerRefusal(helper);
    if (refusal.isEmpty())
        return false;
    ProgressMessageWnd::showTip(this, refusal, kFailureTip);
    return true;
}

void MCCorrect_new::storeModuleEntry(CorrectDataHelper *helper, quint16 key, const ModuleCorrectInfo &entry)
{
    helper->setModuleInfo(key, entry, true);
    if (!m_simulateWnd)
        return;
    const ModuleCorrectInfo::Rates &r = entry.rates;
    if (m_simulateWnd->applyColorRate(entry.rect, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]) != 0)
        qWarning() << "m_SimulateCoeffImage->updataImage error";
}

void MCCorrect_new::on_pushButton_adjust_clicked() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_RR_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_RG_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_RB_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_GR_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_GG_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_GB_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_BR_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_BG_editingFinished() { applyTypedCoefficients(); }
void MCCorrect_new::on_doubleSpinBox_BB_editingFinished() { applyTypedCoefficients(); }

// ---- senior boxes, low gray, colour choice ----

void MCCorrect_new::on_checkBox_Change_RR_clicked(bool checked)
{
    m_ui->checkBox_Change_RR->setChecked(checked);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_72), static_cast<QWidget *>(m_ui->btnMinus_RG),
                            static_cast<QWidget *>(m_ui->btnPlus_RG), static_cast<QWidget *>(m_ui->checkBox_Particle_RG),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_RG), static_cast<QWidget *>(m_ui->label_70),
                            static_cast<QWidget *>(m_ui->btnMinus_RB), static_cast<QWidget *>(m_ui->btnPlus_RB),
                            static_cast<QWidget *>(m_ui->checkBox_Particle_RB),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_RB)})
        widget->setVisible(checked);
    // The red box switches all three rows.
    on_checkBox_Change_GG_clicked(checked);
    on_checkBox_Change_BB_clicked(checked);
}

void MCCorrect_new::on_checkBox_Change_GG_clicked(bool checked)
{
    m_ui->checkBox_Change_GG->setChecked(checked);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_73), static_cast<QWidget *>(m_ui->btnMinus_GR),
                            static_cast<QWidget *>(m_ui->btnPlus_GR), static_cast<QWidget *>(m_ui->checkBox_Particle_GR),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_GR), static_cast<QWidget *>(m_ui->label_74),
                            static_cast<QWidget *>(m_ui->btnMinus_GB), static_cast<QWidget *>(m_ui->btnPlus_GB),
                            static_cast<QWidget *>(m_ui->checkBox_Particle_GB),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_GB)})
        widget->setVisible(checked);
}

void MCCorrect_new::on_checkBox_Change_BB_clicked(bool checked)
{
    m_ui->checkBox_Change_BB->setChecked(checked);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_78), static_cast<QWidget *>(m_ui->btnMinus_BR),
                            static_cast<QWidget *>(m_ui->btnPlus_BR), static_cast<QWidget *>(m_ui->checkBox_Particle_BR),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_BR), static_cast<QWidget *>(m_ui->label_77),
                            static_cast<QWidget *>(m_ui->btnMinus_BG), static_cast<QWidget *>(m_ui->btnPlus_BG),
                            static_cast<QWidget *>(m_ui->checkBox_Particle_BG),
                            static_cast<QWidget *>(m_ui->doubleSpinBox_BG)})
        widget->setVisible(checked);
}

void MCCorrect_new::on_checkBox_Change_clicked(bool checked)
{
    on_checkBox_Change_RR_clicked(checked);
    on_checkBox_Change_GG_clicked(checked);
    on_checkBox_Change_BB_clicked(checked);
}

void MCCorrect_new::on_radioBtnLowGray_toggled(bool checked)
{
    if (m_displayType != GraphicsWnd::PcbDisplay)
        return;
    m_ui->label_adjust->hide();
    m_ui->checkBox_Particle->hide();
    if (!checked)
        m_ui->frame_param->show();
}

void MCCorrect_new::on_rdRed_clicked()
{
    m_ui->frameRed->show();
    m_ui->frameGreen->hide();
    m_ui->frameBlue->hide();
}

void MCCorrect_new::on_rdGreen_clicked()
{
    m_ui->frameGreen->show();
    m_ui->frameRed->hide();
    m_ui->frameBlue->hide();
}

void MCCorrect_new::on_rdBlue_clicked()
{
    m_ui->frameBlue->show();
    m_ui->frameRed->hide();
    m_ui->frameGreen->hide();
}

// ---- lamp-panel batches ----

void MCCorrect_new::batchValueChanged(Entry entry, int value)
{
    const BatchPair &pair = batchPairs()[std::size_t(entry)];
    QSlider *slider = m_ui.get()->*pair.slider;
    QSpinBox *box = m_ui.get()->*pair.box;
    connectBatchPair(pair, false);
    {
        const DetectionPause pause;
        const QSignalBlocker sliderBlocker(slider);
        const QSignalBlocker boxBlocker(box);
        // While the slider is dragged only the box follows; the release writes.
        std::optional<BatchRecord::Gains> held;
        if (!slider->isSliderDown()) {
            m_batchValues.matrix[std::size_t(entry)] = quint16(value);
            held = applyBatchAdjustment(m_batchValues, entry);
        }
        slider->setValue(value);
        box->setValue(value);
        // A value the board's card did not take is not shown as its gain.
        if (held)
            showBatchGains(*held);
    }
    connectBatchPair(pair, true);
}

void MCCorrect_new::slot_RValueChanged(int value) { batchValueChanged(Entry::RR, value); }
void MCCorrect_new::slot_RGValueChanged(int value) { batchValueChanged(Entry::RG, value); }
void MCCorrect_new::slot_RBValueChanged(int value) { batchValueChanged(Entry::RB, value); }
void MCCorrect_new::slot_GRValueChanged(int value) { batchValueChanged(Entry::GR, value); }
void MCCorrect_new::slot_GValueChanged(int value) { batchValueChanged(Entry::GG, value); }
void MCCorrect_new::slot_GBValueChanged(int value) { batchValueChanged(Entry::GB, value); }
void MCCorrect_new::slot_BRValueChanged(int value) { batchValueChanged(Entry::BR, value); }
void MCCorrect_new::slot_BGValueChanged(int value) { batchValueChanged(Entry::BG, value); }
void MCCorrect_new::slot_BValueChanged(int value) { batchValueChanged(Entry::BB, value); }

void MCCorrect_new::slot_RSliderReleased() { batchValueChanged(Entry::RR, m_ui->slider_R->value()); }
void MCCorrect_new::slot_RGSliderReleased() { batchValueChanged(Entry::RG, m_ui->slider_R_G->value()); }
void MCCorrect_new::slot_RBSliderReleased() { batchValueChanged(Entry::RB, m_ui->slider_R_B->value()); }
void MCCorrect_new::slot_GRSliderReleased() { batchValueChanged(Entry::GR, m_ui->slider_G_R->value()); }
void MCCorrect_new::slot_GSliderReleased() { batchValueChanged(Entry::GG, m_ui->slider_G->value()); }
void MCCorrect_new::slot_GBSliderReleased() { batchValueChanged(Entry::GB, m_ui->slider_G_B->value()); }
void MCCorrect_new::slot_BRSliderReleased() { batchValueChanged(Entry::BR, m_ui->slider_B_R->value()); }
void MCCorrect_new::slot_BGSliderReleased() { batchValueChanged(Entry::BG, m_ui->slider_B_G->value()); }
void MCCorrect_new::slot_BSliderReleased() { batchValueChanged(Entry::BB, m_ui->slider_B->value()); }

QString MCCorrect_new::boardLabel(const CorrectDataHelper *helper, const QRect &board) const
{
    const CorrectManger::CorrectDataHelperManger *work = document();
    for (CusGraphicsRectItem *cell : m_graphicsWnd->getGraphicsScene()->moduleItems()) {
        const auto entry = helper->boards().constFind(boardKey(*helper, *cell));
        if (entry != helper->boards().cend() && cardSideRect(*entry) == board
            && work->helperAt(cell->relativeSceneRect()) == helper)
            return cell->getText();
    }
    return QStringLiteral("%1,%2").arg(board.x()).arg(board.y());
}

QString MCCorrect_new::batchUnreadRefusal(const QString &board)
{
    return tr("The lamp-panel gains of %1 could not be read from its receiving card: nothing was written, so that "
              "the card keeps the board's other gains. Please try again.")
        .arg(board);
}

std::optional<BatchRecord::Gains> MCCorrect_new::applyBatchAdjustment(BoardAdjustment record, Entry changed)
{
    if (!m_graphicsWnd || !m_graphicsWnd->getGraphicsScene())
        return std::nullopt;
    const QList<CusGraphicsRectItem *> cells = selectedCells();
    // What the first selected board's card holds, once that board is known, as far as the page
    // knows: the panel showed it before the change.
    std::optional<BatchRecord::Gains> held;
    const CorrectManger::CorrectDataHelperManger *work = document();
    for (CusGraphicsRectItem *cell : cells) {
        const PortBlock block = work->blockAt(cell->relativeSceneRect());
        if (!block.helper)
            continue;
        CorrectDataHelper *helper = block.helper;
        const bool first = cell == cells.first();
        if (first)
            held = m_shownBatchGains;
        // The gains would reach receiving cards of that card.
        if (refuseOtherCardsBlock(*helper))
            return held;
        const auto found = helper->boards().constFind(boardKey(*helper, *cell));
        if (found == helper->boards().cend()) {
            if (first)
                held.reset();
            continue;
        }
        // The card's four records are the slots: the one that names the board's rectangle on the
        // card holds its gains, whoever wrote it and whenever. They are read now, as the panel may
        // show what the card held at the selection, or nothing when that read failed.
        const QRect board = cardSideRect(*found);
        if (!readReceiverRegister(helper->sendCard(), quint8(helper->port()), quint8(helper->moduleIndex()),
                                  BatchRecord::kFirstAddress, BatchRecord::kBlockSize)) {
            ProgressMessageWnd::showTip(this, batchUnreadRefusal(cell->getText()), kFailureTip);
            return held;
        }
        const QVector<BatchRecord> records = BatchRecord::decodeBlock(m_registerData);
        BatchRecord batch;
        batch.rect = board;
        for (std::size_t i = 0; i < batchPairs().size(); ++i)
            batch.gains[i] = quint16((m_ui.get()->*batchPairs()[i].box)->value());
        int slot = BatchRecord::matchingSlot(records, board);
        if (first)
            held = slot >= 0 ? records.at(slot).gains : BatchRecord::neutralGains();
        if (slot >= 0) {
            // The change is to the one gain: the board's others stay as its card holds them.
            const BatchRecord::Gains kept = records.at(slot).gains;
            for (std::size_t i = 0; i < kept.size(); ++i) {
                if (i != std::size_t(changed))
                    batch.gains[i] = kept[i];
            }
        } else {
            slot = BatchRecord::freeSlot(records);
        }
        if (slot < 0) {
            // Every record of this card names another board: name them, in slot order.
            QStringList holders;
            for (const BatchRecord &holder : records)
                holders.append(boardLabel(helper, holder.rect));
            ProgressMessageWnd::showTip(this,
                                        tr("The adjustable upper limit of the box has been reached, please replace the "
                                           "light Operate after the position reaches the lamp panel %1/%2/%3/%4.")
                                            .arg(holders.value(0), holders.value(1), holders.value(2), holders.value(3)),
                                        kFailureTip);
            return held;
        }

        record.value = quint32(slot + 1);
        record.matrix = batch.gains;
        m_registerData = batch.encode();
        qInfo() << "batch record of slot" << record.value << m_registerData.toHex(' ');
        document()->markBatchesUnsaved(true);
        const bool written = writeReceiverRegister(helper->sendCard(), quint8(helper->port()),
                                                   quint8(helper->moduleIndex()), BatchRecord::slotAddress(slot + 1),
                                                   m_registerData);
        // The panel shows the first selected board's record as written.
        if (first && written) {
            showBatchGains(batch.gains);
            held.reset();
        }
    }
    return held;
}

void MCCorrect_new::on_btnClean_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    // The panel goes back to what a card applies without records, so the next move changes one
    // gain and keeps the others; a card that refused keeps its records, which the panel shows.
    const BatchRecord::Gains held = m_shownBatchGains;
    showBatchGains(BatchRecord::neutralGains());
    m_registerData = QByteArray(BatchRecord::kBlockSize, '\0');
    const CardHandle card = pageCardHandle();
    // The write frees the four slots of every receiving card of the card, selected or not.
    if (!writeReceiverRegister(card, kAllPorts, kAllCards, BatchRecord::kFirstAddress, m_registerData)) {
        showBatchGains(held);
        return;
    }
    if (m_graphicsWnd->getGraphicsScene())
        document()->markBatchesUnsaved(true);
}
