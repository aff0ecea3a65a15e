// The seam maps of the gap page: every edge line of every cabinet (map A) and LED board (map B),
// the values set on them, their application to the helpers' data and the read-back.

#include "CorrectDataHelperManger.h"

#include <QDebug>

namespace {

// The four edges of a rectangle, one pixel thick: top, bottom, left, right.
CorrectManger::SeamLines edgeLines(const QRectF &rect)
{
    const QRectF edges[] = {
        QRectF(rect.left(), rect.top(), rect.width(), 1),
        QRectF(rect.left(), rect.top() + rect.height() - 1, rect.width(), 1),
        QRectF(rect.left(), rect.top(), 1, rect.height()),
        QRectF(rect.left() + rect.width() - 1, rect.top(), 1, rect.height()),
    };
    CorrectManger::SeamLines lines;
    for (const QRectF &edge : edges) {
        CorrectManger::SeamLine line;
        line.rect = edge.toRect();
        lines.insert(edge, line);
    }
    return lines;
}

// The line a seam rectangle stands for, end points as the gap pattern draws them.
QLineF seamLine(const QRectF &rect)
{
    const double x2 = rect.width() == 1.0 ? rect.x() : rect.x() + rect.width();
    const double y2 = rect.height() == 1.0 ? rect.y() : rect.y() + rect.height();
    return QLineF(rect.x(), rect.y(), x2, y2);
}

} // namespace

QVector<QRect> gapLineRects(double x1, double y1, double x2, double y2)
{
    const std::array<QRect, 3> pieces = gapLinePieces(x1, y1, x2, y2);
    return {pieces[0], pieces[1], pieces[2]};
}

std::array<QRect, 3> gapLinePieces(double x1, double y1, double x2, double y2)
{
    const bool vertical = x1 == x2;
    QRectF inner;
    if (vertical)
        inner = QRectF(QPointF(x1, y1 + 1), QPointF(x2, y2 - 1));
    else if (y1 == y2)
        inner = QRectF(QPointF(x1 + 1, y1), QPointF(x2 - 1, y2));
    QRect run = inner.toRect();
    if (run.width() == 0)
        run.setWidth(1);
    if (run.height() == 0)
        run.setHeight(1);
    const QPointF end = vertical ? QPointF(x2, y2 - 1) : QPointF(x2 - 1, y2);
    return {{QRectF(x1, y1, 1, 1).toRect(), run, QRectF(end, QSizeF(1, 1)).toRect()}};
}

namespace CorrectManger {

void CorrectDataHelperManger::ensureSeamMaps() const
{
    if (!m_seamMapsDue)
        return;
    m_seamMapsDue = false;
    buildSeamMaps();
}

void CorrectDataHelperManger::buildSeamMaps() const
{
    ensureNumbers();
    m_seamMapsDue = false;
    m_seamMapA.clear();
    m_seamMapB.clear();
    for (const PortBlock &block : qAsConst(m_blocks))
        m_seamMapA[block.index] = CabinetSeams{block.rect, edgeLines(block.rect), block.index};
    buildBoardSeams();
}

void CorrectDataHelperManger::buildBoardSeams() const
{
    ensureNumbers();
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper)
            continue;
        for (const ModuleCorrectInfo &board : qAsConst(*block.helper).boards())
            m_seamMapB[board.number] = BoardSeams{board.rect, edgeLines(board.rect), board.number, board.boardIndex,
                                                  block.index};
    }
}

template <typename Map>
void CorrectDataHelperManger::setGapValue(Map &map, quint16 number, const QRect &line, const QByteArray &value)
{
    auto entry = map.find(number);
    if (entry == map.end())
        return;
    for (SeamLine &seam : entry->lines) {
        if (seam.rect != line)
            continue;
        seam.value = value;
        seam.selected = true;
        m_seamChanged = true;
        if (!blocksRefusal().isEmpty())
            m_seamStepsOfOtherCard = true;
    }
}

void CorrectDataHelperManger::setGapBlockDataA(quint16 number, const QRect &line, const QByteArray &value)
{
    ensureSeamMaps();
    setGapValue(m_seamMapA, number, line, value);
}

void CorrectDataHelperManger::setGapBlockDataB(quint16 number, const QRect &line, const QByteArray &value)
{
    ensureSeamMaps();
    setGapValue(m_seamMapB, number, line, value);
}

namespace {

template <typename Map>
void collectSelected(const Map &map, QMap<QRectF, QByteArray> &out)
{
    for (const auto &entry : map) {
        for (const SeamLine &line : entry.lines) {
            if (line.selected)
                out[QRectF(line.rect)] = line.value;
        }
    }
}

// Every line of the map, or of the cabinets (block numbers) given, back to neutral.
template <typename Map>
bool resetLines(Map &map, const QList<quint16> *cabinets = nullptr)
{
    for (auto &entry : map) {
        if (cabinets && !cabinets->contains(entry.blockIndex))
            continue;
        for (SeamLine &line : entry.lines) {
            line.value = SeamLine().value;
            line.selected = false;
        }
    }
    return !map.isEmpty();
}

} // namespace

void CorrectDataHelperManger::collectGapRectsA(QMap<QRectF, QByteArray> &out) const
{
    ensureSeamMaps();
    collectSelected(m_seamMapA, out);
}

void CorrectDataHelperManger::collectGapRectsB(QMap<QRectF, QByteArray> &out) const
{
    ensureSeamMaps();
    collectSelected(m_seamMapB, out);
}

template <typename Map>
void CorrectDataHelperManger::mergeGapBlocks(Map &map, const QMap<QRectF, QByteArray> &values, quint8 level)
{
    // Seams set while another card is in use than the blocks' go into no card's data: the blocks'
    // own card takes them at its next merge. Those set on the blocks' own card are that card's work
    // whichever card is in use now (it went, and its work is offered for export as it goes).
    const QString refusal = blocksRefusal();
    if (!refusal.isEmpty() && m_seamStepsOfOtherCard) {
        qWarning().noquote() << "mergeGapBlocks refused:" << refusal;
        return;
    }
    const bool boards = level != 0;
    const bool fresh = boards ? m_seamFreshB : m_seamFreshA;
    // Cabinets already restored in this pass: the first of their boards with values restores the
    // cabinet's data from before this level's seams, the later ones add to it.
    QList<int> restoredCabinets;
    for (const auto &entry : map) {
        CorrectDataHelper *helper = seamHelper(entry);
        if (!helper)
            continue;
        // The helper's records start at its block's corner, which need not lie on a multiple of
        // the block's size; the lines are in screen pixels.
        const QPoint corner = helper->convertRect().topLeft();
        QList<CorrectDataHelper::SeamPiece> pieces;
        for (auto line = entry.lines.cbegin(); line != entry.lines.cend(); ++line) {
            const QRectF key(line->rect);
            if (!line->selected || !values.contains(key))
                continue;
            const QByteArray value = values.value(key);
            const QLineF ends = seamLine(key);
            // The start pixel, the run and the end pixel each take their own value (the first byte
            // is the one applied), as the pattern window shows them. Each piece keeps its line, so
            // a reset of the line takes out its pieces alone.
            const std::array<QRect, 3> parts = gapLinePieces(ends.x1(), ends.y1(), ends.x2(), ends.y2());
            for (int part = 0; part < 3; ++part) {
                QByteArray own = value;
                if (own.size() >= 3)
                    own[0] = value.at(part);
                pieces.append({QRectF(parts[std::size_t(part)].translated(-corner)), key.translated(-corner), own});
            }
        }
        if (pieces.isEmpty())
            continue;
        const bool firstOfCabinet = !boards || !restoredCabinets.contains(entry.blockIndex);
        if (boards && firstOfCabinet)
            restoredCabinets.append(entry.blockIndex);
        if (!fresh && firstOfCabinet)
            helper->setRestoreRequest(true);
        helper->foldSeamPieces(entry.rect.toRect(), level, pieces);
        markChangedSinceSend(helper);
    }
    m_seamChanged = false;
    m_seamStepsOfOtherCard = false;
    (boards ? m_seamFreshB : m_seamFreshA) = false;
}

void CorrectDataHelperManger::mergeGapBlocksA(const QMap<QRectF, QByteArray> &values)
{
    ensureSeamMaps();
    mergeGapBlocks(m_seamMapA, values, 0);
}

void CorrectDataHelperManger::mergeGapBlocksB(const QMap<QRectF, QByteArray> &values)
{
    ensureSeamMaps();
    mergeGapBlocks(m_seamMapB, values, 1);
}

void CorrectDataHelperManger::forgetSeams(const QList<CorrectDataHelper *> &loaded)
{
    ensureSeamMaps();
    QList<quint16> cabinets;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (block.helper && loaded.contains(block.helper))
            cabinets.append(block.index);
    }
    if (cabinets.isEmpty())
        return;
    // The seam values of the cabinets loaded went with the data they were folded into: their lines
    // start neutral on the new data, or the next merge would fold the old values into them. The
    // other cabinets' data still hold their seams, which the next merge applies again in their
    // place, once.
    if (cabinets.size() == m_blocks.size()) {
        resetGapBlocksA();
        resetGapBlocksB();
    } else {
        resetLines(m_seamMapA, &cabinets);
        resetLines(m_seamMapB, &cabinets);
    }
    emit sig_gapSeamsReset(cabinets);
}

void CorrectDataHelperManger::foldPendingSeams()
{
    // Only the map the steps were set on: the other one started afresh when the canvas switched
    // to this one, and a merge of nothing would take it for one merged before.
    if (!m_seamChanged)
        return;
    QMap<QRectF, QByteArray> cabinets;
    QMap<QRectF, QByteArray> boards;
    collectGapRectsA(cabinets);
    collectGapRectsB(boards);
    if (!cabinets.isEmpty())
        mergeGapBlocksA(cabinets);
    if (!boards.isEmpty())
        mergeGapBlocksB(boards);
}

bool CorrectDataHelperManger::putBackGapLines(const QList<QRect> &lines, bool boards)
{
    ensureSeamMaps();
    // Another card's cabinets keep their seams, in their data and on their lines, until their own
    // card puts them back.
    if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
        qWarning().noquote() << "putBackGapLines refused:" << refusal;
        return false;
    }
    // Still among the lines to apply, without a value: the next merge restores their cabinets'
    // data from before the seams and applies the other lines' values again, not theirs.
    const auto putBack = [this, &lines](auto &map) {
        for (auto &entry : map) {
            for (SeamLine &line : entry.lines) {
                if (line.selected && lines.contains(line.rect)) {
                    line.value.clear();
                    m_seamChanged = true;
                }
            }
        }
    };
    if (boards)
        putBack(m_seamMapB);
    else
        putBack(m_seamMapA);
    // Values folded in before the maps started again (the grid drawn anew) are in the data only:
    // they go from there, on every level; the other lines keep theirs, also a board's edge lying on
    // a cabinet's line put back.
    bool changed = false;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper)
            continue;
        const QPoint corner = block.helper->convertRect().topLeft();
        QList<QRectF> local;
        for (const QRect &line : lines)
            local.append(QRectF(line.translated(-corner)));
        if (block.helper->putBackSeamLines(local)) {
            markChangedSinceSend(block.helper);
            changed = true;
        }
    }
    return changed;
}

void CorrectDataHelperManger::resetGapBlocksA()
{
    ensureSeamMaps();
    if (resetLines(m_seamMapA))
        m_seamFreshA = true;
    m_seamChanged = false;
    m_seamStepsOfOtherCard = false;
    forgetSeamLevel(0);
}

void CorrectDataHelperManger::resetGapBlocksB()
{
    ensureSeamMaps();
    if (resetLines(m_seamMapB))
        m_seamFreshB = true;
    m_seamChanged = false;
    m_seamStepsOfOtherCard = false;
    forgetSeamLevel(1);
}

void CorrectDataHelperManger::forgetSeamLevel(quint8 level)
{
    // The values start again from neutral: what was applied so far stays, and the next round of
    // this level builds on it.
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (block.helper)
            block.helper->forgetSeamLevel(level);
    }
}

template <typename Map>
void CorrectDataHelperManger::loadGapBlockData(Map &map)
{
    for (auto &entry : map) {
        CorrectDataHelper *helper = seamHelper(entry);
        if (!helper)
            continue;
        // The helper's records start at its block's corner; the lines are in screen pixels.
        const QPointF corner = helper->convertRect().topLeft();
        QList<QRectF> local;
        for (const QRectF &key : entry.lines.keys())
            local.append(key.translated(-corner));
        QMap<QRectF, QByteArray> coefficients;
        helper->readRectData(local, coefficients);
        for (auto line = entry.lines.begin(); line != entry.lines.end(); ++line)
            line->coefficients = coefficients.value(line.key().translated(-corner));
    }
}

void CorrectDataHelperManger::loadGapBlockDataA()
{
    ensureSeamMaps();
    loadGapBlockData(m_seamMapA);
}

void CorrectDataHelperManger::loadGapBlockDataB()
{
    ensureSeamMaps();
    loadGapBlockData(m_seamMapB);
}

bool CorrectDataHelperManger::clearCalculatedData()
{
    // Another card's cabinets keep their seams until their own card initialises them.
    if (const QString refusal = blocksRefusal(); !refusal.isEmpty()) {
        qWarning().noquote() << "clearCalculatedData refused:" << refusal;
        return false;
    }
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper)
            continue;
        block.helper->restoreBackup();
        markChangedSinceSend(block.helper);
    }
    resetGapBlocksA();
    resetGapBlocksB();
    m_seamChanged = false;
    m_seamStepsOfOtherCard = false;
    return true;
}

void CorrectDataHelperManger::gapLinesToBlocks(const QList<QLineF> &lines)
{
    for (const QLineF &line : lines) {
        QRectF area = QRectF(line.p1(), line.p2()).normalized();
        if (area.width() == 0)
            area.setWidth(1);
        else
            area.setHeight(1);
        for (const PortBlock &block : qAsConst(m_blocks)) {
            if (!block.rect.contains(area) && !block.rect.intersects(area))
                continue;
            if (block.helper && !m_sendList.contains(block.helper))
                m_sendList.append(block.helper);
            break;
        }
    }
}

} // namespace CorrectManger
