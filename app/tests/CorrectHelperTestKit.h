#pragma once

// Fixtures of the port-block helper tests: a helper over a block of the screen with its LED boards
// cut row by row, and unit-matrix records to recognise default data.

#include "BinPixelTestKit.h"
#include "calibration/helper/CorrectDataHelper.h"

#include <QRect>
#include <QTimer>

#include <functional>

namespace helperkit {

// Cuts the block into boards of boardSize, numbered row by row from 1 inside the block and on the
// screen alike (one block).
inline void addBoards(CorrectDataHelper &helper, QSize boardSize)
{
    const QRect block = helper.convertRect();
    const int columns = block.width() / boardSize.width();
    const int rows = block.height() / boardSize.height();
    for (int k = 0; k < rows; ++k) {
        for (int j = 0; j < columns; ++j) {
            ModuleCorrectInfo board;
            board.boardIndex = quint16(k * columns + j + 1);
            board.number = board.boardIndex;
            board.rect = QRectF(block.left() + j * boardSize.width(), block.top() + k * boardSize.height(),
                                boardSize.width(), boardSize.height());
            board.localRect = board.rect.translated(-block.left(), -block.top());
            board.built = 1;
            board.helper = &helper;
            helper.setModuleInfo(board.number, board, false);
        }
    }
}

// Work not exported on a block that holds data: its first board's red rate set (a board over the
// whole block when it has none), as a user adjusts it. False when nothing became work.
inline bool adjustWork(CorrectDataHelper &helper)
{
    if (helper.workingData().isEmpty())
        return false;
    ModuleCorrectInfo board;
    if (helper.boards().isEmpty()) {
        board.boardIndex = board.number = 1;
        board.rect = QRectF(helper.convertRect());
        board.localRect = board.rect.translated(-helper.convertRect().left(), -helper.convertRect().top());
        board.built = 1;
        board.helper = &helper;
    } else {
        board = helper.boards().first();
    }
    board.rates[0] = board.rates[0] == 1.25 ? 1.5 : 1.25;
    helper.setModuleInfo(board.number, board, true);
    return helper.isModified() && helper.isUnexported();
}

inline bool isUnitRecord(const QByteArray &records, int index)
{
    for (int e = 0; e < 9; ++e) {
        const quint16 want = (e % 4 == 0) ? 0xFFFF : 0;
        if (binkit::entry(records, index, e) != want)
            return false;
    }
    return true;
}

// The records of the w x h area at (x, y) of one layer of a block of blockWidth columns.
inline QByteArray area(const QByteArray &layer, int blockWidth, QRect rect)
{
    QByteArray out;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        out += layer.mid((y * blockWidth + rect.left()) * binkit::kRecord, rect.width() * binkit::kRecord);
    return out;
}

// Matrices equal, positions ignored.
inline bool sameMatrices(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size() / binkit::kRecord; ++i) {
        for (int e = 0; e < 9; ++e) {
            if (binkit::entry(a, i, e) != binkit::entry(b, i, e))
                return false;
        }
    }
    return true;
}

// Runs action from the event loop (a send's wait, say) as soon as ready() holds, asking again at
// every turn of the loop.
inline void whenReady(QObject *context, std::function<bool()> ready, std::function<void()> action)
{
    QTimer::singleShot(0, context, [context, ready, action] {
        if (ready())
            action();
        else
            whenReady(context, ready, action);
    });
}

} // namespace helperkit
