#include "CorrectDataHelperManger.h"

#include "VDLConnection.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

// The manager's side of the work files: what of a card's blocks they keep, and how it comes back.

namespace CorrectManger {

namespace {

constexpr quint16 kNoWorkIndex = 0xFFFF;

WorkFiles::Wall wallOf(const CorrectDataHelperManger::Blocks &blocks, QSize cabinetSize, int rows, int columns,
                       QSize builtBoardSize, const QMap<quint8, QSize> &boardSizes)
{
    WorkFiles::Wall wall{cabinetSize, rows, columns, builtBoardSize, boardSizes, {}};
    bool holdsWork = false;
    for (const PortBlock &block : blocks) {
        if (!block.helper)
            continue;
        const CorrectDataHelper &helper = *block.helper;
        const QSize boardSize =
            helper.boards().isEmpty() ? QSize() : helper.boards().first().localRect.size().toSize();
        WorkFiles::Block kept{block.rect,    helper.port(), helper.moduleIndex(), quint16(block.boardCount),
                              boardSize,     helper.unexportedWork()};
        holdsWork = holdsWork || !kept.work.isEmpty();
        wall.blocks.append(kept);
    }
    return holdsWork ? wall : WorkFiles::Wall();
}

// A wall of a work file a wiring can give: cabinet sizes that fit their 16 bits, cabinets placed
// where a wall reaches, each cabinet once, each cut into as many boards as its board count says
// (as a build counts them), no more boards than a wall numbers. The file's sizes are not trusted
// before.
bool fitsAWall(const WorkFiles::Wall &wall)
{
    // The cabinet size is kept in 16 bits; board numbers run to 0xFFFF over a wall, and so do
    // cabinets, which places every cabinet well within the integers its rectangle is taken in.
    constexpr int kMaxSide = 0x7FFF;
    constexpr double kMaxPlace = double(kMaxSide) * double(kMaxWallBoards);
    const QSize cabinet = wall.cabinetSize;
    if (cabinet.width() < 0 || cabinet.height() < 0 || cabinet.width() > kMaxSide || cabinet.height() > kMaxSide)
        return false;
    const qint64 cabinetArea = qint64(cabinet.width()) * cabinet.height();
    qint64 boards = 0;
    // A cabinet named twice (as the blocks are keyed) would have one of its works taken for the
    // other's.
    QMap<QRectF, bool> named;
    for (const WorkFiles::Block &block : wall.blocks) {
        const QSizeF size = block.rect.size();
        const QPointF place = block.rect.topLeft();
        if (!(size.width() >= 0 && size.height() >= 0 && size.width() <= kMaxSide && size.height() <= kMaxSide)
            || !(std::abs(place.x()) <= kMaxPlace && std::abs(place.y()) <= kMaxPlace))
            return false;
        if (named.contains(block.rect))
            return false;
        named.insert(block.rect, true);
        // Cut into boards only by a size, and then one that gives the count (its low 16 bits are
        // kept: a cabinet's count of boards by area may pass them while the boards cut fit).
        if (block.boardSize.isEmpty())
            continue;
        const qint64 boardArea = qint64(block.boardSize.width()) * block.boardSize.height();
        if (block.boardCount != quint16(cabinetArea / boardArea))
            return false;
        boards += boardsCutIn(block.rect.toRect().size(), block.boardSize);
        if (boards > kMaxWallBoards)
            return false;
    }
    return true;
}

} // namespace

WorkFiles::Walls CorrectDataHelperManger::workOf(const QUuid &card) const
{
    WorkFiles::Walls walls;
    const auto add = [&walls](const WorkFiles::Wall &wall) {
        if (!wall.blocks.isEmpty())
            walls.append(wall);
    };
    if (!m_blocks.isEmpty() && blocksCard() == card)
        add(wallOf(m_blocks, QSize(m_moduleWidth, m_moduleHeight), m_rowCount, m_columnCount, m_builtBoardSize,
                   m_boardSizes));
    const auto addParked = [&add](const Parked &parked) {
        add(wallOf(parked.blocks, parked.cabinetSize, parked.rows, parked.columns, parked.builtBoardSize,
                   parked.boardSizes));
    };
    const auto sets = m_parked.find(card);
    if (sets != m_parked.end()) {
        for (const Parked &parked : sets->second)
            addParked(parked);
    }
    for (const auto &held : m_held) {
        if (held.first == card)
            addParked(*held.second);
    }
    return walls;
}

void CorrectDataHelperManger::restoreWork(const QUuid &card)
{
    const WorkFiles::Work work = m_workFiles.take(card);
    const WorkFiles::Walls &walls = work.walls;
    // The sizes are the file's: a wall no wiring gives is refused before anything is made of it.
    if (!std::all_of(walls.cbegin(), walls.cend(), fitsAWall) || !restoreGapModeSeams(work.gapSeams)) {
        m_workFiles.setAside(card);
        return;
    }
    std::vector<Parked> restored;
    for (const WorkFiles::Wall &wall : walls) {
        Parked parked;
        parked.cabinetSize = wall.cabinetSize;
        parked.rows = wall.rows;
        parked.columns = wall.columns;
        parked.builtBoardSize = wall.builtBoardSize;
        parked.boardSizes = wall.boardSizes;
        // Made as a build makes them, for this card, and cut into the boards they had.
        const qint64 cabinetArea = qint64(wall.cabinetSize.width()) * wall.cabinetSize.height();
        for (const WorkFiles::Block &block : wall.blocks) {
            const qint32 boardCount =
                block.boardSize.isEmpty() ? block.boardCount : boardCountOf(cabinetArea, block.boardSize);
            const PlannedBlock planned{quint8(block.port), block.moduleIndex, boardCount, block.boardSize};
            CorrectDataHelper *helper = makeHelper(block.rect, planned, card);
            parked.blocks.insert(block.rect, PortBlock{block.rect, kNoWorkIndex, boardCount, helper, true});
        }
        handOverBoards();
        restored.push_back(std::move(parked));
        for (const WorkFiles::Block &block : wall.blocks) {
            if (block.work.isEmpty() || restored.back().blocks.value(block.rect).helper->restoreWork(block.work))
                continue;
            // A cabinet's work that does not fit it is the file's damage: none of it is work, and
            // the file is not written over by what is left.
            qWarning() << "work of the cabinet" << block.rect << "of" << card << "not taken back";
            for (const Parked &made : restored)
                deleteBlocks(made.blocks);
            m_workFiles.setAside(card);
            return;
        }
    }
    for (Parked &parked : restored)
        m_parked[card].push_back(std::move(parked));
}

} // namespace CorrectManger
