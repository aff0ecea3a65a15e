#include "CorrectDataHelperManger.h"

#include "VDLConnection.h"

#include <QDebug>

// The manager's side of the work files: what of a card's blocks they keep, and how it comes back.

namespace CorrectManger {

namespace {

constexpr quint16 kNoIndex = 0xFFFF;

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
        WorkFiles::Block kept{block.rect,    helper.port(), helper.moduleIndex(), block.boardCount,
                              boardSize,     helper.unexportedWork()};
        holdsWork = holdsWork || !kept.work.isEmpty();
        wall.blocks.append(kept);
    }
    return holdsWork ? wall : WorkFiles::Wall();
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
    const auto sets = m_parked.find(card);
    if (sets != m_parked.end()) {
        for (const Parked &parked : sets->second)
            add(wallOf(parked.blocks, parked.cabinetSize, parked.rows, parked.columns, parked.builtBoardSize,
                       parked.boardSizes));
    }
    return walls;
}

void CorrectDataHelperManger::restoreWork(const QUuid &card)
{
    const WorkFiles::Walls walls = m_workFiles.take(card);
    for (const WorkFiles::Wall &wall : walls) {
        Parked parked;
        parked.cabinetSize = wall.cabinetSize;
        parked.rows = wall.rows;
        parked.columns = wall.columns;
        parked.builtBoardSize = wall.builtBoardSize;
        parked.boardSizes = wall.boardSizes;
        // Made as a build makes them, for this card, and cut into the boards they had.
        for (const WorkFiles::Block &block : wall.blocks) {
            const PlannedBlock planned{quint8(block.port), block.moduleIndex, block.boardCount, block.boardSize};
            CorrectDataHelper *helper = makeHelper(block.rect, planned, card);
            parked.blocks.insert(block.rect, PortBlock{block.rect, kNoIndex, block.boardCount, helper, true});
        }
        handOverBoards();
        for (const WorkFiles::Block &block : wall.blocks) {
            if (!block.work.isEmpty() && !parked.blocks.value(block.rect).helper->restoreWork(block.work))
                qWarning() << "work of the cabinet" << block.rect << "of" << card << "not taken back";
        }
        m_parked[card].push_back(std::move(parked));
    }
}

} // namespace CorrectManger
