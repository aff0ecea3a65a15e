#include "CorrectDataHelperManger.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/send/TestScreenHelper.h"

#include "MsgHandler.h"
#include "VDLConnection.h"
#include "VDLUIHelper.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace CorrectManger {

namespace {

constexpr quint16 kNoIndex = 0xFFFF;

QSize boardSizeFromDriver()
{
    ProjectClient *client = ProjectClient::instance();
    const std::shared_ptr<EventDriver> driver = client ? client->eventDriver() : nullptr;
    return driver ? driver->moduleSize() : QSize(0, 0);
}

} // namespace

CorrectDataHelperManger *CorrectDataHelperManger::instance()
{
    // Never destroyed: its helpers hold widgets, which must not outlive the application object.
    static CorrectDataHelperManger *const manager = new CorrectDataHelperManger;
    return manager;
}

CorrectDataHelperManger::CorrectDataHelperManger()
    : QObject(nullptr)
{
    ProjectClient *client = ProjectClient::instance();
    m_messageContext = client ? client->msgHandler() : nullptr;
    m_resultWatcher.blockSignals(true);
    connect(&m_resultWatcher, &QFutureWatcher<CorrectSendResult>::finished,
            m_messageContext ? m_messageContext.data() : this, [this] { correctDataCalculateFinished(); });
    m_waitLoop = new QEventLoop(this);
    connect(this, &CorrectDataHelperManger::showImageFinished, m_waitLoop, &QEventLoop::quit);

    m_namingRulesPath = VDLUIHelper::appConfigDataLocation() + QStringLiteral("/CoefNamingRules.csv");
    QFile rules(m_namingRulesPath);
    if (rules.exists()) {
        qDebug() << "File already exists.";
    } else if (rules.open(QIODevice::WriteOnly)) {
        rules.close();
        qDebug() << "File created successfully.";
    } else {
        qWarning() << "Failed to create file." << m_namingRulesPath;
    }
}

CorrectDataHelperManger::~CorrectDataHelperManger()
{
    clearHelpers();
}

bool CorrectDataHelperManger::initFromConnection(VDLConnection *connection)
{
    if (!connection)
        return false;
    clearHelpers();
    m_moduleHeight = connection->moduleHeight();
    m_moduleWidth = connection->moduleWidth();
    m_boardSizes.clear();
    const QRectF screen = connection->getScreenRect();
    const bool placedByPort = connection->portPlacement != 0;
    const qint64 cabinetArea = qint64(m_moduleHeight) * m_moduleWidth;

    bool moduleFound = false;
    for (const VDLSPort &port : connection->portList()) {
        const QList<VDLSModule> modules = port.moduleList();
        if (modules.isEmpty())
            continue;
        moduleFound = true;
        const QSize boardSize = boardSizeFromDriver();
        qint16 boardCount = 0;
        for (const VDLSModule &module : modules) {
            if (module.index() == 0) {
                m_boardSizes[port.portByte] = boardSize;
                boardCount = boardSize.isEmpty()
                                 ? qint16(0)
                                 : qint16(cabinetArea / (qint64(boardSize.width()) * boardSize.height()));
            }
            QRectF portRect = connection->PortRect(port.portByte & 0x1f);
            portRect.moveTopLeft(QPointF(int(portRect.left() - screen.left()), int(portRect.top() - screen.top())));
            if (placedByPort)
                portRect.moveTopLeft(QPointF(int(port.rect().left() + portRect.left()),
                                             int(port.rect().top() + portRect.top())));
            const QRectF moduleRect = module.rect();
            const QRectF rect(moduleRect.left() + portRect.left(), moduleRect.top() + portRect.top(),
                              moduleRect.width(), moduleRect.height());

            auto existing = m_blocks.find(rect);
            if (existing != m_blocks.end()) {
                // The same cabinet reached again through another port keeps its first port.
                if (existing->boardCount == 0 && boardCount != 0) {
                    existing->boardCount = boardCount;
                    cutIntoBoards(existing->helper, boardSize);
                }
                continue;
            }
            auto *helper = new CorrectDataHelper;
            helper->setPort(port.portByte);
            helper->setModuleIndex(module.index());
            helper->setConvertRect(rect.toRect());
            helper->setNotifyTarget(m_page);
            if (boardCount != 0)
                cutIntoBoards(helper, boardSize);
            m_blocks.insert(rect, PortBlock{rect, kNoIndex, boardCount, helper, true});
            m_screenRect = m_screenRect.united(rect);
        }
    }
    if (!moduleFound)
        return false;
    handOverBoards();

    // Block numbers run down the columns: x first, then y. The blocks are sorted in place of their
    // rectangles: a wall has one per cabinet.
    std::vector<PortBlock *> order;
    order.reserve(std::size_t(m_blocks.size()));
    for (PortBlock &block : m_blocks)
        order.push_back(&block);
    std::stable_sort(order.begin(), order.end(), [](const PortBlock *a, const PortBlock *b) {
        return a->rect.x() != b->rect.x() ? a->rect.x() < b->rect.x() : a->rect.y() < b->rect.y();
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->index = quint16(i + 1);
        order[i]->helper->setBlockIndex(int(i + 1));
    }
    buildSeamMaps();
    return true;
}

void CorrectDataHelperManger::cutIntoBoards(CorrectDataHelper *helper, QSize boardSize)
{
    if (!helper || boardSize.isEmpty())
        return;
    const QRect block = helper->convertRect();
    const int rows = block.height() / boardSize.height();
    const int columns = block.width() / boardSize.width();
    for (int j = 0; j < columns; ++j) {
        for (int k = 0; k < rows; ++k) {
            ModuleCorrectInfo board;
            board.boardIndex = quint16(k * columns + j + 1);
            board.rect = QRectF(block.left() + j * boardSize.width(), block.top() + k * boardSize.height(),
                                boardSize.width(), boardSize.height());
            board.built = 1;
            board.blockIndex = qint16(helper->blockIndex());
            board.pixelData = new CBinPixelData;
            board.localRect = board.rect.translated(-block.left(), -block.top());
            board.helper = helper;
            m_pendingBoards.append(board);
        }
    }
}

void CorrectDataHelperManger::handOverBoards()
{
    // Board numbers run along the rows of the whole screen: y first, then x.
    std::stable_sort(m_pendingBoards.begin(), m_pendingBoards.end(),
                     [](const ModuleCorrectInfo &a, const ModuleCorrectInfo &b) {
                         return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
                     });
    for (int i = 0; i < m_pendingBoards.size(); ++i) {
        ModuleCorrectInfo &board = m_pendingBoards[i];
        board.number = quint16(i + 1);
        // A board replaced by a new cut gives its file access object back.
        const auto replaced = board.helper->boards().constFind(board.number);
        if (replaced != board.helper->boards().constEnd() && replaced->pixelData != board.pixelData)
            delete replaced->pixelData;
        board.helper->setModuleInfo(board.number, board, false);
    }
    m_pendingBoards.clear();
}

void CorrectDataHelperManger::rebuildModuleData(quint16 boardWidth, quint16 boardHeight)
{
    for (const ModuleCorrectInfo &board : qAsConst(m_pendingBoards))
        delete board.pixelData;
    m_pendingBoards.clear();
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (block.helper)
            cutIntoBoards(block.helper, QSize(boardWidth, boardHeight));
    }
    handOverBoards();
    m_seamMapB.clear();
    buildBoardSeams();
}

void CorrectDataHelperManger::clearHelpers()
{
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper)
            continue;
        for (const ModuleCorrectInfo &board : block.helper->boards())
            delete board.pixelData;
        delete block.helper;
    }
    for (const ModuleCorrectInfo &board : qAsConst(m_pendingBoards))
        delete board.pixelData;
    m_blocks.clear();
    m_pendingBoards.clear();
    m_seamMapA.clear();
    m_seamMapB.clear();
    m_sendList.clear();
    m_screenRect = QRectF();
    m_moduleHeight = m_moduleWidth = 0;
}

CorrectDataHelper *CorrectDataHelperManger::helperByKey(quint16 number) const
{
    for (const PortBlock &block : m_blocks) {
        if (block.index == number)
            return block.helper;
    }
    return nullptr;
}

PortBlock CorrectDataHelperManger::blockAt(const QRectF &rect) const
{
    for (const PortBlock &block : m_blocks) {
        if (block.rect.contains(rect))
            return block;
    }
    return PortBlock();
}

CorrectDataHelper *CorrectDataHelperManger::helperAt(const QRectF &rect) const
{
    return blockAt(rect).helper;
}

void CorrectDataHelperManger::blockEntries(QList<CorrectDataHelper *> &out) const
{
    for (const PortBlock &block : m_blocks) {
        if (block.helper)
            out.append(block.helper);
    }
}

void CorrectDataHelperManger::moduleFileNames(QMap<quint16, QString> &out) const
{
    for (const PortBlock &block : m_blocks) {
        if (!block.helper)
            continue;
        for (const ModuleCorrectInfo &board : block.helper->boards()) {
            const QString path = board.filePath.isEmpty() ? block.helper->convertFilePath() : board.filePath;
            if (!path.isEmpty())
                out[board.number] = QFileInfo(path).fileName();
        }
    }
}

bool CorrectDataHelperManger::hasUnsavedCorrectData() const
{
    return std::any_of(m_blocks.cbegin(), m_blocks.cend(), [](const PortBlock &block) {
        return block.helper && block.helper->hasCorrectData() && block.helper->isModified()
               && block.helper->isUnexported();
    });
}

bool CorrectDataHelperManger::hasLoadedCorrectData() const
{
    if (m_blocks.isEmpty())
        return false;
    return std::all_of(m_blocks.cbegin(), m_blocks.cend(), [](const PortBlock &block) {
        if (!block.helper)
            return false;
        if (block.helper->hasCorrectData())
            return true;
        const auto &boards = block.helper->boards();
        return !boards.isEmpty() && std::all_of(boards.cbegin(), boards.cend(), [](const ModuleCorrectInfo &board) {
            return !board.filePath.isEmpty();
        });
    });
}

void CorrectDataHelperManger::setLayerIndex(quint8 layer)
{
    m_currentLayer = layer;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper || !block.helper->hasCorrectData())
            continue;
        block.helper->setCurrentLayer(layer);
        block.helper->pixelData()->m_curSegmentIndex = layer;
    }
}

void CorrectDataHelperManger::setRegisterValues(std::vector<uint8_t> values)
{
    m_registerValues = std::move(values);
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (!block.helper || !block.helper->hasCorrectData())
            continue;
        block.helper->setRegisterValues(m_registerValues);
        if (CBinPixelData *pixels = block.helper->pixelData())
            pixels->setRegisterValues(m_registerValues);
    }
}

void CorrectDataHelperManger::correctDataCalculateFinished()
{
    if (!m_sendDialog) {
        m_sendDialog = new TestScreenHelper;
        connect(m_sendDialog, &TestScreenHelper::showImageFinished, this, &CorrectDataHelperManger::showImageFinished);
    }
    m_resultWatcher.blockSignals(true);
    const QList<CorrectSendResult> results = m_resultWatcher.future().results();
    m_resultWatcher.setFuture(QFuture<CorrectSendResult>());
    m_sendDialog->showImages(results);
}

} // namespace CorrectManger
