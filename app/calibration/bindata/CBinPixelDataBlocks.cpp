#include "CBinPixelData.h"

#include "PixelRecords.h"
#include "calibration/convert/CorrectType.h"

#include <QDebug>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <map>
#include <set>

using namespace pixelrecords;

namespace {

// Export folders tried once the chosen folder is not empty: CorrectData, then CorrectData_   1 ...
constexpr int kMaxExportFolders = 100000;

// A run of the blocks of a cols x rows grid in export order, with their numbers.
struct GridBlock
{
    int column;
    int row;
    int number;
};

std::vector<GridBlock> gridBlocks(int columns, int rows, int order)
{
    std::vector<GridBlock> blocks;
    blocks.reserve(std::size_t(columns) * std::size_t(rows));
    const int outer = order == 1 ? columns : rows;
    const int inner = order == 1 ? rows : columns;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            const int column = order == 1 ? a : b;
            const int row = order == 1 ? b : a;
            const int number = order == 1 ? column * rows + row + 1 : row * columns + column + 1;
            blocks.push_back({column, row, number});
        }
    }
    return blocks;
}

// Rewrites the positions of `count` records from `record` on to (x0 + i, y).
void renumberRow(char *record, int count, int x0, int y)
{
    for (int i = 0; i < count; ++i, record += kRecordSize)
        CBinPixelData::setPixelPos(record, QPoint(x0 + i, y));
}

struct FileNumberOrder
{
    bool operator()(const QString &a, const QString &b) const { return CBinPixelData::fileNumberLess(a, b); }
};

// The files whose register bytes are not the set most files hold (of sets held by as many files,
// the one met first), in number order: the ones to load again. Empty when every file holds one set.
QStringList filesOfOtherSets(const std::vector<std::pair<QString, std::vector<uchar>>> &files)
{
    std::vector<std::pair<std::vector<uchar>, int>> sets;
    for (const auto &file : files) {
        const auto set =
            std::find_if(sets.begin(), sets.end(), [&file](const auto &s) { return s.first == file.second; });
        if (set == sets.end())
            sets.emplace_back(file.second, 1);
        else
            ++set->second;
    }
    QStringList others;
    if (sets.size() < 2)
        return others;
    const auto most = std::max_element(sets.cbegin(), sets.cend(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    for (const auto &file : files) {
        if (file.second != most->first)
            others.append(file.first);
    }
    std::stable_sort(others.begin(), others.end(), &CBinPixelData::fileNumberLess);
    return others;
}

} // namespace

bool CBinPixelData::fileNumberLess(const QString &a, const QString &b)
{
    bool aIsNumber = false;
    bool bIsNumber = false;
    const qlonglong aNumber = QFileInfo(a).completeBaseName().toLongLong(&aIsNumber);
    const qlonglong bNumber = QFileInfo(b).completeBaseName().toLongLong(&bIsNumber);
    if (aIsNumber && bIsNumber)
        return aNumber < bNumber;
    return QFileInfo(a).fileName() < QFileInfo(b).fileName();
}

QString CBinPixelData::chooseExportFolder(const QString &outputFolder) const
{
    // Any entry counts, hidden ones too: an export never mixes its blocks into files already there.
    const QDir output(outputFolder);
    if (output.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return outputFolder;
    QString folder = outputFolder + QStringLiteral("/CorrectData");
    for (int n = 1; QFileInfo::exists(folder) && n <= kMaxExportFolders; ++n)
        folder = QStringLiteral("%1/CorrectData_%2").arg(outputFolder).arg(n, 4, 10, QLatin1Char(' '));
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder)) {
        qWarning() << "BlockExport: no export folder could be made in" << outputFolder;
        return {};
    }
    return folder;
}

bool CBinPixelData::padScreen(QSize paddedSize)
{
    QByteArray padded;
    if (!makeDefaultCorrectData(paddedSize, padded, m_state.layerCount))
        return false;
    const QSize source = m_state.screenSize;
    const qint64 sourceRow = qint64(std::max(source.width(), 0)) * kRecordSize;
    const qint64 paddedRow = qint64(paddedSize.width()) * kRecordSize;
    const qint64 paddedLayer = paddedRow * paddedSize.height();
    const int rows = std::min(source.height(), paddedSize.height());
    for (int layer = 0; layer < m_state.layerCount; ++layer) {
        const qint64 sourceLayer = qint64(layer) * m_state.layerLength;
        for (int row = 0; row < rows; ++row)
            copyInside(m_state.screenData, sourceLayer + row * sourceRow, padded, layer * paddedLayer + row * paddedRow,
                       std::min(sourceRow, paddedRow));
        for (int row = 0; row < paddedSize.height(); ++row)
            renumberRow(padded.data() + layer * paddedLayer + row * paddedRow, paddedSize.width(), 0, row);
    }
    m_state.screenSize = m_state.fileSize = paddedSize;
    m_state.screenData = m_state.fileData = padded;
    m_state.layerLength = quint32(paddedLayer);
    m_state.fileRect = QRect(QPoint(0, 0), paddedSize);
    m_state.fileRectTuple = CorrectRect(0, 0, paddedSize.width(), paddedSize.height());
    return true;
}

bool CBinPixelData::BlockExport(const QString &sourceFile, QSize blockSize, int number, QByteArray &blockOut,
                                const QString &outputFolder, int order)
{
    const int bw = blockSize.width();
    const int bh = blockSize.height();
    if (bw <= 0 || bh <= 0 || (!outputFolder.isEmpty() && !QFileInfo(outputFolder).isDir())) {
        qWarning() << "BlockExport: block size" << blockSize << "output folder" << outputFolder;
        blockOut.clear();
        return false;
    }
    const State saved = m_state;
    const quint8 savedSegment = m_curSegmentIndex;
    const auto fail = [&] {
        m_state = saved;
        m_curSegmentIndex = savedSegment;
        blockOut.clear();
        return false;
    };
    // The source's registers go to the cards once the export is done: a refused one sends none.
    const bool sendRegistersAtEnd = !m_holdRegisters;
    const QScopedValueRollback<bool> hold(m_holdRegisters, true);

    if (ReadCorrectDataFromFile(sourceFile).isEmpty())
        return fail();
    const int columns = (m_state.screenSize.width() + bw - 1) / bw;
    const int rows = (m_state.screenSize.height() + bh - 1) / bh;
    if (m_state.screenSize != QSize(columns * bw, rows * bh) && !padScreen(QSize(columns * bw, rows * bh)))
        return fail();
    // A file of one layer is cut from that layer whatever layer the type edits; its block files
    // are written as that layer too.
    const bool oneLayer = m_state.layerCount == 1;
    const QScopedValueRollback<quint8> segment(m_curSegmentIndex, oneLayer ? quint8(0) : m_curSegmentIndex);
    const std::vector<int> layers = selectedLayers();
    for (const int layer : layers) {
        if (layer >= m_state.layerCount) {
            qWarning() << "BlockExport: layer" << layer << "of" << m_state.layerCount;
            return fail();
        }
    }
    QString folder;
    if (!outputFolder.isEmpty()) {
        folder = chooseExportFolder(outputFolder);
        if (folder.isEmpty())
            return fail();
    }
    m_state.numberingOrder = order;

    // Cut from the screen as loaded, even once a written block has changed the layer length.
    const qint64 screenLayer = m_state.layerLength;
    const qint64 screenRow = qint64(m_state.screenSize.width()) * kRecordSize;
    char *screen = m_state.screenData.data();
    int kept = 0;
    QByteArray wanted;
    m_blockFiles = {};
    for (const GridBlock &grid : gridBlocks(columns, rows, order)) {
        const QString file = QStringLiteral("%1/%2.bin").arg(folder).arg(grid.number);
        QByteArray block;
        block.reserve(int(qint64(bw) * bh * kRecordSize * qint64(layers.size())));
        for (const int layer : layers) {
            for (int j = 0; j < bh; ++j) {
                char *row = screen + layer * screenLayer + (grid.row * bh + j) * screenRow
                            + qint64(grid.column) * bw * kRecordSize;
                renumberRow(row, bw, 0, j);
                block.append(row, bw * kRecordSize);
            }
        }
        ++kept;
        if (grid.number == number)
            wanted = block;
        if (!folder.isEmpty()) {
            m_state.fileRectTuple = CorrectRect(0, 0, bw, bh);
            m_state.layerLength = quint32(bw * bh * kRecordSize);
            // One block that cannot be written does not stop the others; it is named afterwards.
            ++m_blockFiles.total;
            QString error;
            if (!WriteCorrectDataFromFile(file, block, &error))
                m_blockFiles.notWritten.append(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), error));
        }
        if (order == 1)
            qDebug() << "m_curSegmentIndex" << m_curSegmentIndex << block.size() << "BlockExport";
    }
    if (number < 1 || number > kept)
        makeDefaultCorrectData(blockSize, blockOut, m_state.layerCount);
    else
        blockOut = wanted;
    if (sendRegistersAtEnd)
        sendRegisters(m_state.registerValues);
    emit signal_finished();
    return true;
}

bool CBinPixelData::RegionExport(const QString &sourceFile, QSize screenSize, const QMap<int, QRect> &regions,
                                 const QString &outputFolder, QSize *readSize)
{
    if (readSize)
        *readSize = QSize();
    m_blockFiles = {};
    if (!QFileInfo(outputFolder).isDir()) {
        qWarning() << "RegionExport: no output folder" << outputFolder;
        return false;
    }
    const State saved = m_state;
    const auto fail = [&] {
        m_state = saved;
        return false;
    };
    // The source's registers go to the cards once the regions are written: a refused file sends none.
    const bool sendRegistersAtEnd = !m_holdRegisters;
    const QScopedValueRollback<bool> hold(m_holdRegisters, true);
    if (ReadCorrectDataFromFile(sourceFile).isEmpty())
        return fail();
    if (readSize)
        *readSize = m_state.screenSize;
    const QRect screen(QPoint(0, 0), m_state.screenSize);
    if (m_state.screenSize != screenSize) {
        qWarning() << "RegionExport:" << sourceFile << "is a screen of" << m_state.screenSize << "not" << screenSize;
        return fail();
    }
    for (auto region = regions.cbegin(); region != regions.cend(); ++region) {
        if (region->isEmpty() || !screen.contains(*region)) {
            qWarning() << "RegionExport: region" << region.key() << *region << "leaves the screen" << screen;
            return fail();
        }
    }
    // Every layer goes into every region's file, whatever layer the type edits.
    const QScopedValueRollback<quint8> segment(m_curSegmentIndex, 0);
    const QByteArray source = m_state.screenData;
    const qint64 screenLayer = m_state.layerLength;
    const qint64 screenRow = qint64(screen.width()) * kRecordSize;
    for (auto region = regions.cbegin(); region != regions.cend(); ++region) {
        const QRect &rect = *region;
        const qint64 rowBytes = qint64(rect.width()) * kRecordSize;
        QByteArray piece;
        piece.reserve(int(rowBytes * rect.height() * m_state.layerCount));
        for (int layer = 0; layer < m_state.layerCount; ++layer) {
            for (int j = 0; j < rect.height(); ++j) {
                piece.append(source.constData() + layer * screenLayer + (rect.top() + j) * screenRow
                                 + qint64(rect.left()) * kRecordSize,
                             int(rowBytes));
                renumberRow(piece.data() + piece.size() - rowBytes, rect.width(), 0, j);
            }
        }
        const QString file = QStringLiteral("%1/%2.bin").arg(outputFolder).arg(region.key());
        m_state.fileRectTuple = CorrectRect(0, 0, rect.width(), rect.height());
        m_state.layerLength = quint32(rowBytes * rect.height());
        ++m_blockFiles.total;
        QString error;
        if (!WriteCorrectDataFromFile(file, piece, &error))
            m_blockFiles.notWritten.append(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), error));
    }
    if (sendRegistersAtEnd && m_blockFiles.notWritten.isEmpty())
        sendRegisters(m_state.registerValues);
    emit signal_finished();
    return true;
}

QString CBinPixelData::blockFilesFailure() const
{
    if (m_blockFiles.notWritten.isEmpty())
        return QString();
    return tr("%1 of %2 block files were written; these were not:")
               .arg(m_blockFiles.total - m_blockFiles.notWritten.size())
               .arg(m_blockFiles.total)
           + QLatin1Char('\n') + m_blockFiles.notWritten.join(QLatin1Char('\n'));
}

bool CBinPixelData::importFullScreenData(QSize screenSize, QSize grid, const QDir &folder, QByteArray &screenOut,
                                         const QString &outputFile, int order)
{
    const int columns = grid.width();
    const int rows = grid.height();
    QStringList files = folder.entryList(QDir::Files, QDir::Name);
    std::stable_sort(files.begin(), files.end(), &CBinPixelData::fileNumberLess);
    m_screenFailure.clear();
    if (columns <= 0 || rows <= 0 || files.size() != columns * rows) {
        qWarning() << "importFullScreenData:" << files.size() << "files for a grid of" << grid;
        m_screenFailure = tr("The cabinets' files do not fill the screen: %1 files for its %2 places.")
                              .arg(files.size())
                              .arg(qint64(std::max(columns, 0)) * std::max(rows, 0));
        return false;
    }
    const State saved = m_state;
    const quint8 savedSegment = m_curSegmentIndex;
    const auto fail = [&](const QString &why) {
        m_state = saved;
        m_curSegmentIndex = savedSegment;
        m_screenFailure = why;
        return false;
    };
    // The modules' registers go to the cards once, with the screen they make: a refused import
    // sends none.
    const bool sendRegistersAtEnd = !m_holdRegisters;
    const QScopedValueRollback<bool> hold(m_holdRegisters, true);
    m_state.numberingOrder = order;

    // One layer taken (a type other than ALL): each module gives it, one of a single layer that
    // layer, whatever layers the others hold. Every layer taken: every module holds as many.
    const bool oneLayer = currentCorrectType() != CorrectType_ALL && !m_everyLayer;
    struct Module
    {
        QByteArray data;
        int layers = 0;
        std::vector<CorrectCoefType> types;
    };
    const auto layerOf = [oneLayer, savedSegment](const Module &module, int layer) {
        return !oneLayer ? layer : module.layers == 1 ? 0 : int(savedSegment);
    };
    // Order 0: line r holds the files of row r; order 1: line r holds files r, r + columns, ...
    const int lineCount = order == 1 ? columns : rows;
    const int lineLength = order == 1 ? rows : columns;
    std::vector<std::map<QString, Module, FileNumberOrder>> lines(static_cast<std::size_t>(lineCount));
    QSize moduleSize;
    int moduleLayers = 0;
    // The screen takes the head form and the register bytes of the modules' files that have them,
    // whichever module is read last: a module from a picture or an old-form file has neither.
    int encrypted = 0;
    std::vector<uchar> registers;
    // Each file holding register bytes with the set it holds, as read.
    std::vector<std::pair<QString, std::vector<uchar>>> registerFiles;
    for (int line = 0; line < lineCount; ++line) {
        for (int i = 0; i < lineLength; ++i) {
            const int index = order == 1 ? line + i * columns : line * columns + i;
            const QString &name = files.at(index);
            const QByteArray data = ReadCorrectDataFromFile(folder.filePath(name));
            // Every module must load and match the others, or the screen would have holes.
            if (data.isEmpty() || (!moduleSize.isEmpty() && (m_state.fileSize != moduleSize
                                                             || (!oneLayer && m_state.layerCount != moduleLayers)))) {
                qWarning() << "importFullScreenData: module file" << name << "is unreadable or of another size";
                return fail(tr("%1 is not a readable correction file of the size and layers of the other cabinets' "
                               "files.")
                                .arg(name));
            }
            moduleSize = m_state.fileSize;
            moduleLayers = m_state.layerCount;
            encrypted = std::max(encrypted, m_state.encrypted);
            if (!m_state.registerValues.empty()) {
                registers = m_state.registerValues;
                registerFiles.emplace_back(name, m_state.registerValues);
            }
            lines[std::size_t(line)].insert_or_assign(name, Module{data, m_state.layerCount, m_state.layerTypes});
        }
    }
    // One set of register bytes goes with a screen file: modules holding different ones would give
    // the cards those of one of them. A working copy takes none.
    const QStringList differing = filesOfOtherSets(registerFiles);
    if (!differing.isEmpty()) {
        qWarning() << "importFullScreenData: these module files hold other register bytes than the rest" << differing;
        if (m_refuseMixedRegisters) {
            return fail(tr("The cabinets' files hold different register bytes (%1): one screen file cannot give "
                           "the cards each cabinet's.")
                            .arg(differing.join(QStringLiteral(", "))));
        }
        registers.clear();
    }
    m_state.encrypted = encrypted;
    m_state.registerValues = registers;
    // Of one layer, the screen is that layer.
    const QScopedValueRollback<quint8> segment(m_curSegmentIndex, moduleLayers == 1 ? quint8(0) : m_curSegmentIndex);
    const int modulesPerLine = int(lines.front().size());
    for (const auto &line : lines) {
        if (int(line.size()) != modulesPerLine)
            return fail(tr("Two cabinets' files have one number."));
    }
    const QSize assembled(modulesPerLine * moduleSize.width(), lineCount * moduleSize.height());
    if (assembled != screenSize) {
        qWarning() << "importFullScreenData: the modules make" << assembled << "not" << screenSize;
        return fail(tr("The cabinets' files make a screen of %1 x %2 pixels, not %3 x %4.")
                        .arg(assembled.width())
                        .arg(assembled.height())
                        .arg(screenSize.width())
                        .arg(screenSize.height()));
    }
    const std::vector<int> layers = selectedLayers();
    for (const int layer : layers) {
        for (const auto &line : lines) {
            for (const auto &module : line) {
                if (layerOf(module.second, layer) >= module.second.layers)
                    return fail(tr("%1 has no layer %2.").arg(module.first).arg(layerOf(module.second, layer) + 1));
            }
        }
    }

    // Each layer of the screen is written in the coefficient kind its modules share; modules stored
    // in other kinds make it full matrices, so that no module's coefficients are cut to another's.
    for (const int layer : layers) {
        std::set<CorrectCoefType> kinds;
        for (const auto &line : lines) {
            for (const auto &module : line) {
                const std::size_t at = std::size_t(layerOf(module.second, layer));
                kinds.insert(at < module.second.types.size() ? module.second.types[at] : CorrectCoefType::Full);
            }
        }
        // The layer the write below names: every layer in order, or the one selected.
        const std::size_t written = std::size_t(oneLayer ? int(m_curSegmentIndex) : layer);
        if (kinds.size() > 1 && written < m_state.layerTypes.size())
            m_state.layerTypes[written] = CorrectCoefType::Full;
    }

    const qint64 moduleLayer = m_state.layerLength;
    const qint64 moduleRow = qint64(moduleSize.width()) * kRecordSize;
    QByteArray result;
    result.reserve(int(qint64(assembled.width()) * assembled.height() * kRecordSize * qint64(layers.size())));
    for (const int layer : layers) {
        for (int line = 0; line < lineCount; ++line) {
            for (int t = 0; t < moduleSize.height(); ++t) {
                int x0 = 0;
                for (auto &module : lines[std::size_t(line)]) {
                    char *row = module.second.data.data() + layerOf(module.second, layer) * moduleLayer + t * moduleRow;
                    renumberRow(row, moduleSize.width(), x0, line * moduleSize.height() + t);
                    result.append(row, int(moduleRow));
                    x0 += moduleSize.width();
                }
            }
        }
    }

    m_state.layerLength = quint32(qint64(screenSize.width()) * screenSize.height() * kRecordSize);
    m_state.fileRectTuple = CorrectRect(0, 0, screenSize.width(), screenSize.height());
    if (!outputFile.isEmpty()) {
        QString error;
        if (!WriteCorrectDataFromFile(outputFile, result, &error)) {
            qWarning() << "importFullScreenData: cannot write" << outputFile;
            return fail(error);
        }
    }
    screenOut = result;
    if (sendRegistersAtEnd)
        sendRegisters(m_state.registerValues);
    emit signal_finished();
    return true;
}

bool CBinPixelData::replaceData(int number, const QByteArray &screen, const QByteArray &block, QByteArray &out)
{
    qDebug() << "replaceData" << screen.size() << block.size();
    out = screen;
    if (screen.isEmpty() || block.isEmpty())
        return false;
    const QSize s = sizeFromRecords(screen);
    const QSize b = sizeFromRecords(block);
    if (b.isEmpty() || s.isEmpty())
        return false;
    const int gridWidth = s.width() / b.width();
    const int gridHeight = s.height() / b.height();
    // A number off the grid would land in another layer or outside the screen: nothing changes.
    if (number < 1 || number > gridWidth * gridHeight) {
        qWarning() << "replaceData: block" << number << "is not on a grid of" << gridWidth << "x" << gridHeight;
        return false;
    }
    const int row = (number - 1) / gridWidth;
    const int column = (number - 1) % gridWidth;

    // A block of one layer (a board file, or a board cut for one layer) is that layer wherever it
    // goes; a block of the screen's layers gives each layer its own. Any other size would be read
    // from the middle of a record.
    const qint64 blockLayerBytes = qint64(b.width()) * b.height() * kRecordSize;
    const bool oneLayer = block.size() == blockLayerBytes;
    if (!oneLayer && block.size() != blockLayerBytes * m_state.layerCount) {
        qWarning() << "replaceData: a block of" << block.size() << "bytes is neither one layer of" << blockLayerBytes
                   << "nor" << m_state.layerCount << "layers";
        return false;
    }
    const qint64 screenRow = qint64(s.width()) * kRecordSize;
    const qint64 blockRow = qint64(b.width()) * kRecordSize;
    const std::vector<int> layers = selectedLayers();
    for (const int layer : layers) {
        const qint64 screenLayer = qint64(layer) * m_state.layerLength;
        const qint64 blockLayer = oneLayer ? 0 : layer * blockLayerBytes;
        qDebug() << "replaceData" << screenLayer << blockLayer;
        for (int j = 0; j < b.height(); ++j) {
            const qint64 to = screenLayer + (qint64(row) * b.height() + j) * screenRow + qint64(column) * blockRow;
            copyInside(block, blockLayer + j * blockRow, out, to, blockRow);
        }
    }
    for (const int layer : layers) {
        const qint64 screenLayer = qint64(layer) * m_state.layerLength;
        for (int y = 0; y < s.height(); ++y) {
            const qint64 offset = screenLayer + y * screenRow;
            if (offset < 0 || offset + screenRow > out.size())
                break;
            renumberRow(out.data() + offset, s.width(), 0, y);
        }
    }
    return true;
}
