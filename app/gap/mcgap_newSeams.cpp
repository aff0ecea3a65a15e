// Seam values: what a selection shows on the wheel buttons and markers, and where a wheel value
// goes: to the gap pattern window in gap mode, into the calibration manager's gap-block maps and
// onto the simulated coefficient image in correction mode.

#include "mcgap_new.h"

#include "GapData.h"
#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/helper/RectOrder.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <SeamLabel.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QDebug>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QSet>

#include <algorithm>
#include <array>
#include <set>

using CorrectManger::CorrectDataHelperManger;

namespace {

// Item data roles of a seam line.
constexpr int kSideRole = 1;
constexpr int kRoleOfKind = 3;  // role = kind + 3
constexpr int kAllChannels = 3;  // the fourth key: every colour row
// One unit of a seam value below the neutral 128, as a colour rate.
constexpr float kRateUnit = 0.0078125f;

using Rates = std::array<double, 9>;

int roleOf(int kind)
{
    return kind + kRoleOfKind;
}

CusGraphicsLineItem *asSeam(QGraphicsItem *item)
{
    return item && item->type() == CusGraphicsLineItem::Type ? static_cast<CusGraphicsLineItem *>(item) : nullptr;
}

CusGraphicsRectItem *cellOf(const CusGraphicsLineItem *line)
{
    QGraphicsItem *cell = line->externalRectItem();
    return cell && cell->type() == CusGraphicsRectItem::Type ? static_cast<CusGraphicsRectItem *>(cell) : nullptr;
}

// The colour rates of an average value on the channel the keys chose: 0 the red row, 1 the green
// row, 2 the blue row, anything else all nine entries. The rate is the one the correction data take
// for that value, below and above 128.
Rates ratesFor(quint8 average, int channelMode)
{
    Rates rates;
    rates.fill(1.0);
    const double rate = CBinPixelData::scaleCodeFactor(average);
    if (channelMode >= 0 && channelMode <= 2) {
        for (int i = 0; i < 3; ++i)
            rates[std::size_t(channelMode * 3 + i)] = rate;
    } else {
        rates.fill(rate);
    }
    return rates;
}

// A seam line in picture pixels: the canvas line less the canvas's item offset.
QLineF pictureLine(const CusGraphicsLineItem *line, const QPointF &offset)
{
    const QLineF relative = line->relativeLineF();
    return QLineF(relative.p1() - offset, relative.p2() - offset);
}

// The three value bytes of a seam: upper-left, average and bottom-right with the end values on,
// else its average three times. A step passes the kind it has just given `value` (-1 for none):
// reading it back searches the canvas's item data once more per seam.
QByteArray seamValues(const CusGraphicsLineItem *line, bool ends, GapValueTriples &triples, int setKind = -1,
                      int value = 0)
{
    const auto valueOf = [&](int kind) { return kind == setKind ? value : line->data(roleOf(kind)).toInt(); };
    if (!ends)
        return triples.of(char(valueOf(mcgap_new::Average)));
    QByteArray values;
    for (int kind : {mcgap_new::UpperLeft, mcgap_new::Average, mcgap_new::BottomRight})
        values.append(char(valueOf(kind)));
    return values;
}

// Draws seam lines on the preview as the correction data will hold them once the seam map of the
// cabinets (or of the boards) is folded in: each run with the rates it is drawn with, the end
// pixels as the map's values leave them.
void showSeamsInPreview(const CorrectDataHelperManger &work, SimulateCoeffImage &preview,
                        QVector<SimulateCoeffImage::RectRates> lines, bool boards)
{
    // A seam's first and last pixels take its upper-left and bottom-right values when the data
    // take them; a pixel two seams of the map share takes the value of the one the merge applies
    // last (the later in row order with a value), and a pixel no seam holds a value of keeps its
    // data. The runs take the rates the lines are drawn with.
    QMap<QRectF, Rates> ends;
    QMap<QRectF, QByteArray> kept;
    if (boards)
        work.collectGapRectsB(kept);
    else
        work.collectGapRectsA(kept);
    for (auto seam = kept.cbegin(); seam != kept.cend(); ++seam) {
        // A line put back holds no value; a value of one colour row carries the row after it.
        const QByteArray &value = seam.value();
        if (value.size() < 3)
            continue;
        const int row = value.size() > 3 ? int(value.at(3)) : kAllChannels;
        const QRect line = seam.key().toRect();
        ends.insert(QRectF(line.topLeft(), QSizeF(1, 1)), ratesFor(quint8(value.at(0)), row));
        ends.insert(QRectF(line.bottomRight(), QSizeF(1, 1)), ratesFor(quint8(value.at(2)), row));
    }
    Rates neutral;
    neutral.fill(1.0);
    const int drawn = lines.size();
    for (int i = 0; i < drawn; ++i) {
        const QRect line = lines.at(i).rect.toRect();
        for (const QPoint &end : {line.topLeft(), line.bottomRight()}) {
            const QRectF pixel(end, QSizeF(1, 1));
            const Rates rates = ends.value(pixel, neutral);
            if (rates != lines.at(i).rates)
                lines.append({pixel, rates});
        }
    }
    if (preview.applyColorRates(lines) != 0)
        qWarning() << "m_SimulateCoeffImage->updataImage error";
}

} // namespace

QString mcgap_new::rateText(int value)
{
    const float rate = value >= kNeutralValue ? 1.0f + float(value - kNeutralValue) / 127.0f : float(value) * kRateUnit;
    return QString::number(double(rate), 'f', 3);
}

QRect mcgap_new::seamRect(const QLineF &line)
{
    QRect rect = QRectF(line.p1(), line.p2()).toRect();
    if (rect.width() == 0)
        rect.setWidth(1);
    if (rect.height() == 0)
        rect.setHeight(1);
    return rect;
}

GapLineRecord mcgap_new::seamRecord(const CusGraphicsLineItem *line, bool withValue) const
{
    const CusGraphicsScene *canvas = scene();
    GapLineRecord record{pictureLine(line, canvas ? QPointF(canvas->itemOffset()) : QPointF()), QByteArray()};
    if (withValue) {
        GapValueTriples triples;
        record.value = seamValues(line, ui->btnSwitchExtremity->isChecked(), triples);
    }
    return record;
}

QByteArray mcgap_new::canvasValues(const CusGraphicsLineItem *line)
{
    QByteArray values;
    for (int kind : {UpperLeft, Average, BottomRight})
        values.append(char(line->data(roleOf(kind)).toInt()));
    return values;
}

QList<GapLineRecord> mcgap_new::canvasSeamValues() const
{
    QList<GapLineRecord> records;
    if (const CusGraphicsScene *canvas = scene()) {
        for (const CusGraphicsLineItem *line : canvas->lineItems())
            records.append({seamRecord(line, false).line, canvasValues(line)});
    }
    return records;
}

QList<GapLineRecord> mcgap_new::heldSeamValues() const
{
    QList<GapLineRecord> records = canvasSeamValues();
    const auto keyOf = [](const QLineF &line) {
        const QRect rect = GapDataHelper::boundingRect(line);
        return std::array<int, 4>{rect.x(), rect.y(), rect.width(), rect.height()};
    };
    std::set<std::array<int, 4>> shown;
    for (const GapLineRecord &record : qAsConst(records))
        shown.insert(keyOf(record.line));
    for (const GapLineRecord &record : m_pGapDataHelper->lineRecords()) {
        if (record.value.size() >= 3 && shown.count(keyOf(record.line)) == 0)
            records.append({record.line, record.value.left(3)});
    }
    return records;
}

bool mcgap_new::seamValuesLost(const QList<GapLineRecord> &held, const QList<GapLineRecord> &lines) const
{
    const auto keyOf = [](const QLineF &line) {
        return std::array<qreal, 4>{line.x1(), line.y1(), line.x2(), line.y2()};
    };
    std::set<std::array<qreal, 4>> kept;
    for (const GapLineRecord &record : lines)
        kept.insert(keyOf(record.line));
    return std::any_of(held.cbegin(), held.cend(), [&](const GapLineRecord &record) {
        return kept.count(keyOf(record.line)) == 0 && !workOf(record).isEmpty();
    });
}

void mcgap_new::setLineValue(CusGraphicsLineItem *line, int kind, int value, bool force)
{
    // The marker shows the shared text of its value, as a step does: a text laid out marker by
    // marker made a wall of tens of thousands of seams freeze the page as it drew them.
    SeamLabel *marker = line->label(kind);
    if (!marker || (!marker->isVisible() && !force))
        return;
    line->setData(roleOf(kind), value);
    marker->showText(rateText(value));
}

void mcgap_new::applyGapValue(int kind, int value)
{
    CusGraphicsScene *canvas = scene();
    if (!canvas)
        return;
    // Gap-mode values reach the wall only through the pattern window: of a wall it cannot show,
    // a step would raise the cards' gap-test bit and leave them marked not cured for values never
    // shown. The seams and the wheels keep what they had.
    if (refusesPattern()) {
        showSelectionOnWheels(canvas->getSelectedItems(CusGraphicsLineItem::Type));
        return;
    }
    CorrectDataHelperManger *manager = document();
    const bool cabinets = m_pGraphicsWnd->displayType() == GraphicsWnd::CabinetDisplay;
    // One text for every marker the step reaches, laid out once and shared: a text set marker by
    // marker made a step over a few thousand seams many times what the pattern window needs.
    const QString text = rateText(value);
    const QPointF offset(canvas->itemOffset());
    const bool ends = ui->btnSwitchExtremity->isChecked();
    GapValueTriples triples;
    QVector<GapLineRecord> records;
    const int channelMode = m_pGapDataHelper->m_nChannelMode;
    // The colour row the keys chose goes with the values into the correction data, which then
    // scale the entries the preview scales.
    const bool oneRow = channelMode >= 0 && channelMode <= 2;
    const QList<QGraphicsItem *> selected = canvas->focusTypeSelectedItems();
    records.reserve(selected.size());
    for (QGraphicsItem *item : selected) {
        CusGraphicsLineItem *line = asSeam(item);
        if (!line)
            continue;
        SeamLabel *marker = line->label(kind);
        const bool shown = marker && marker->isVisible();
        if (shown) {
            line->setData(roleOf(kind), value);
            marker->showText(text);
        }
        // The pattern window's records keep the seam's three values: with the ends hidden the window
        // shows the average alone, and the end values stay the seam's for when the canvas draws it
        // anew (the other display, a new board size).
        records.append(
            {pictureLine(line, offset), seamValues(line, ends || m_bGapSupport, triples, shown ? kind : -1, value)});
        if (m_bGapSupport)
            continue;
        const CusGraphicsRectItem *cell = cellOf(line);
        if (!cell)
            continue;
        const GapLineRecord &record = records.constLast();
        const quint16 key = quint16(cell->getModuleIndex());
        const QByteArray value = oneRow ? record.value + char(channelMode) : record.value;
        if (cabinets)
            manager->setGapBlockDataA(key, seamRect(record.line), value);
        else
            manager->setGapBlockDataB(key, seamRect(record.line), value);
    }
    if (!records.isEmpty())
        m_bGapModified = true;

    if (m_bGapSupport) {
        m_pGapData->sendScreenType(eScreenGapValues);
        m_pGapDataHelper->pushGapValues(records, ends);
        if (!records.isEmpty()) {
            // Not cured on the page's card, as gap data whatever mode is found since; and its
            // work not exported, with the colour row the window keeps.
            setUncured(pageCard(), true, CardMark::GapData);
            if (!m_shownCard.isNull()) {
                const QByteArray row = oneRow ? QByteArray(1, char(channelMode)) : QByteArray();
                CorrectDataHelperManger::GapSeams stepped;
                stepped.reserve(records.size());
                for (const GapLineRecord &record : qAsConst(records)) {
                    // The same rule as over a card turn: what the window now holds is kept, unless
                    // the grid drawn again gives it back.
                    const QByteArray value = record.value + row;
                    stepped.append({record.line, givenByGrid(record.line, value) ? QByteArray() : value});
                }
                manager->stepGapModeSeams(stepped);
            }
        }
        return;
    }

    // A later seam on the same rectangle replaces an earlier one.
    QMap<QRectF, Rates> rates;
    for (const GapLineRecord &record : qAsConst(records))
        rates.insert(QRectF(seamRect(record.line)), ratesFor(quint8(record.value.at(1)), channelMode));
    if (!m_SimulateCoeffImage || rates.isEmpty())
        return;
    QVector<SimulateCoeffImage::RectRates> entries;
    entries.reserve(rates.size());
    for (auto it = rates.cbegin(); it != rates.cend(); ++it)
        entries.append({it.key(), it.value()});
    showSeamsInPreview(*document(), *m_SimulateCoeffImage, entries, !cabinets);
}

void mcgap_new::slot_GapParamAverageValueChanged(int value)
{
    applyGapValue(Average, value);
}

void mcgap_new::slot_GapParamUpperLeftValueChanged(int value)
{
    applyGapValue(UpperLeft, value);
}

void mcgap_new::slot_GapParamBottomRightValueChanged(int value)
{
    applyGapValue(BottomRight, value);
}

void mcgap_new::updateEndMarkers(const QList<CusGraphicsLineItem *> &lines)
{
    const bool endsWanted = ui->btnSwitchExtremity->isChecked() && ui->btnBottomright->isEnabled()
                            && ui->btnUpperleft->isEnabled();
    for (CusGraphicsLineItem *line : lines) {
        const QVariant side = line->data(kSideRole);
        bool w = side.isValid() ? side.toBool() : true;
        // Markers not built yet are hidden and unflagged, which is what the rule would make them.
        for (QGraphicsObject *marker : line->existingUserObjects()) {
            const int kind = marker->data(0).toInt();
            if (kind != UpperLeft && kind != BottomRight)
                continue;
            // Of the two lines of a shared seam, one shows the upper-left end and the other the
            // bottom-right one.
            if (kind == BottomRight && side.isValid())
                w = !w;
            marker->setVisible(marker->data(kind).toBool() && endsWanted && w);
        }
    }
}

void mcgap_new::showSelectionOnWheels(const QList<QGraphicsItem *> &selected)
{
    // One seam, or the two lines of a shared one: its values, without applying them; else neutral.
    const CusGraphicsLineItem *first = selected.isEmpty() ? nullptr : asSeam(selected.first());
    const bool showFirst = first && selected.size() <= 2;
    for (int kind : {Average, UpperLeft, BottomRight})
        wheelButton(kind)->SetCurrentValue(showFirst ? first->data(roleOf(kind)).toInt() : kNeutralValue);
}

void mcgap_new::slot_selectedGraphicsLineItemsChaneged()
{
    CusGraphicsScene *canvas = scene();
    if (!canvas)
        return;
    const QList<QGraphicsItem *> all = canvas->getItems(CusGraphicsLineItem::Type);
    const QList<QGraphicsItem *> selected = canvas->getSelectedItems(CusGraphicsLineItem::Type);

    showSelectionOnWheels(selected);

    // In canvas order; the two lines of a shared seam are selected together.
    const QSet<QGraphicsItem *> isSelected(selected.cbegin(), selected.cend());
    QList<GapLineRecord> picked;
    QList<CusGraphicsLineItem *> lines;
    lines.reserve(all.size());
    for (QGraphicsItem *item : all) {
        CusGraphicsLineItem *line = asSeam(item);
        if (!line)
            continue;
        lines.append(line);
        if (isSelected.contains(item))
            picked.append(seamRecord(line, false));
    }
    updateEndMarkers(lines);
    if (canvas->isRubberBandFrameSelecting())
        return;

    // The window ends a pass without reporting it once it blinks seams: a step waiting for that end
    // goes first.
    m_pGapDataHelper->sendWaitingValues();
    m_pGapData->sendScreenType(eScreenBlinkSeams);
    m_selectedGapLines = picked;
    m_pGapDataHelper->pushGapLines(picked);
    qDebug() << "mcgap_new: selected seam lines" << picked.size();

    QVector<QRectF> rects;
    QList<QLineF> seamLines;
    rects.reserve(picked.size());
    for (const GapLineRecord &record : qAsConst(picked)) {
        rects.append(QRectF(seamRect(record.line)));
        seamLines.append(record.line);
    }
    if (ui->btn_SwitchSimulate->isChecked() && m_SimulateCoeffImage) {
        if (rects.isEmpty()) {
            m_SimulateCoeffImage->clearRectMarks();
        } else {
            m_SimulateCoeffImage->markRects(rects, true);
            m_SimulateCoeffImage->refreshImage();
        }
    }
    document()->gapLinesToBlocks(seamLines);
}

void mcgap_new::slot_selectedGraphicsLineItemCountChaneged(int count)
{
    m_bSeamSelected = count > 0;
    ui->averageFrame->setEnabled(count > 0);
    bool ends = count == 1;
    if (count == 2 && scene()) {
        const QList<QGraphicsItem *> selected = scene()->getSelectedItems(CusGraphicsLineItem::Type);
        ends = std::any_of(selected.cbegin(), selected.cend(),
                           [](const QGraphicsItem *line) { return line->data(kSideRole).isValid(); });
    }
    ui->upperleftFrame->setEnabled(ends);
    ui->bottomrightFrame->setEnabled(ends);
}

void mcgap_new::previewPutBackLines(const QList<QRect> &lines, bool boards)
{
    if (!m_SimulateCoeffImage || lines.isEmpty())
        return;
    Rates neutral;
    neutral.fill(1.0);
    QVector<SimulateCoeffImage::RectRates> entries;
    for (const QRect &line : lines)
        entries.append({QRectF(line), neutral});
    showSeamsInPreview(*document(), *m_SimulateCoeffImage, entries, boards);
}

void mcgap_new::showSeamMapInPreview()
{
    // The data may hold values of the map folded in since it started (Send, the reset of selected
    // seams): drawn from them and given the map's rates by the next step, a seam would show its
    // value twice. Under the map's seams the preview takes back the data the values are applied on,
    // then shows their rates.
    if (!m_SimulateCoeffImage)
        return;
    const bool boards = m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay;
    const CorrectDataHelperManger &work = *document();
    QMap<QRectF, QByteArray> kept;
    if (boards)
        work.collectGapRectsB(kept);
    else
        work.collectGapRectsA(kept);
    if (kept.isEmpty())
        return;
    QVector<SimulateCoeffImage::RectCoefData> started;
    for (const CorrectManger::PortBlock &block : work.blocks()) {
        if (!block.helper)
            continue;
        const QPointF corner = block.helper->convertRect().topLeft();
        QList<QRectF> local;
        for (auto seam = kept.cbegin(); seam != kept.cend(); ++seam) {
            if (block.rect.contains(seam.key()))
                local.append(seam.key().translated(-corner));
        }
        if (local.isEmpty())
            continue;
        QMap<QRectF, QByteArray> records;
        block.helper->readLevelStartData(local, boards ? 1 : 0, records);
        for (auto record = records.cbegin(); record != records.cend(); ++record)
            started.append({record.key().translated(corner),
                            CorrectionPages::simulationRecords(record.value(), record.key().size().toSize(),
                                                               work.chosenLayer())});
    }
    if (!started.isEmpty() && m_SimulateCoeffImage->updateRectsCoefData(started) != 0)
        qWarning() << "m_SimulateCoeffImage->updataImage error";
    QVector<SimulateCoeffImage::RectRates> entries;
    for (auto seam = kept.cbegin(); seam != kept.cend(); ++seam) {
        const QByteArray &value = seam.value();
        if (value.size() >= 3)
            entries.append({seam.key(), ratesFor(quint8(value.at(1)), value.size() > 3 ? int(value.at(3)) : kAllChannels)});
    }
    if (!entries.isEmpty())
        showSeamsInPreview(work, *m_SimulateCoeffImage, entries, boards);
}

void mcgap_new::commitGapBlocksA()
{
    QMap<QRectF, QByteArray> blocks;
    CorrectDataHelperManger *manager = document();
    manager->collectGapRectsA(blocks);
    manager->mergeGapBlocksA(blocks);
}

void mcgap_new::commitGapBlocksB()
{
    QMap<QRectF, QByteArray> blocks;
    CorrectDataHelperManger *manager = document();
    manager->collectGapRectsB(blocks);
    manager->mergeGapBlocksB(blocks);
}
