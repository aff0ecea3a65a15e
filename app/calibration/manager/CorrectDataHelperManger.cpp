#include "CorrectDataHelperManger.h"
#include "WiringChange.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CardCommands.h"
#include "calibration/shared/CardMark.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/WorkGuard.h"
#include "shell/ICore.h"
#include "shell/ShownCard.h"

#include "MsgHandler.h"
#include "VDLConnection.h"
#include "VDLUIHelper.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

namespace CorrectManger {

namespace {

constexpr quint16 kNoIndex = 0xFFFF;
constexpr int kDropNoticeMs = 15000;

} // namespace

WorkDocuments *WorkDocuments::relay()
{
    static WorkDocuments *const relay = new WorkDocuments;
    return relay;
}

namespace {

// Every card's document by the card's item uuid (the same across restarts and reconnections); the
// null key holds the work of wirings read while no card was in use. Never destroyed: their helpers
// hold widgets, which must not outlive the application object.
std::map<QUuid, CorrectDataHelperManger *> &documents()
{
    static std::map<QUuid, CorrectDataHelperManger *> made;
    return made;
}

QUuid documentKey(const CardHandle &card)
{
    if (card.isNull())
        return QUuid();
    return card.itemUuid().isNull() ? card.id() : card.itemUuid();
}

CorrectDataHelperManger *makeDocument(const QUuid &card)
{
    auto *made = new CorrectDataHelperManger;
    made->setCard(card);
    WorkDocuments *relay = WorkDocuments::relay();
    made->setPage(relay->page());
    QObject::connect(made, &CorrectDataHelperManger::sig_blocksCleared, relay,
                     [relay, made] { emit relay->blocksCleared(made); });
    QObject::connect(made, &CorrectDataHelperManger::sig_gapSeamsReset, relay,
                     [relay, made](const QList<quint16> &cabinets) { emit relay->gapSeamsReset(made, cabinets); });
    QObject::connect(made, &CorrectDataHelperManger::sig_SCCorrectionSwitch, relay,
                     [relay, made](bool on) { emit relay->correctionSwitch(made, on); });
    QObject::connect(made, &CorrectDataHelperManger::sig_HDMIByPassStatus, relay,
                     [relay, made](bool on) { emit relay->hdmiBypassStatus(made, on); });
    return made;
}

} // namespace

void WorkDocuments::setPage(QObject *page)
{
    m_page = page;
    for (const auto &document : documents())
        document.second->setPage(page);
}

namespace {

// The documents asked for since the data of those not shown last went.
std::set<QUuid> &askedFor()
{
    static std::set<QUuid> asked;
    return asked;
}

bool s_letGoDue = false;
// How long a document asked for while not in use keeps its data after the last time it was asked.
constexpr int kLetGoAgainMs = 1000;

void noteAskedFor(const QUuid &key)
{
    if (WorkFiles::folder().isEmpty())
        return;
    askedFor().insert(key);
    if (std::exchange(s_letGoDue, true))
        return;
    QTimer::singleShot(0, WorkDocuments::relay(), [] { letGoOfDocumentsNotShown(); });
}

} // namespace

void letGoOfDocumentsNotShown()
{
    s_letGoDue = false;
    const std::set<QUuid> asked = std::exchange(askedFor(), {});
    const QUuid inUse = documentKey(CardHandle::inUse());
    bool keptAsked = false;
    for (const auto &document : documents()) {
        if (document.first.isNull() || document.first == inUse)
            continue;
        if (asked.count(document.first) == 0)
            document.second->letDataGo();
        else
            keptAsked = true;
    }
    // A document asked for lately but not in use goes once it is no longer asked for.
    if (keptAsked && !std::exchange(s_letGoDue, true))
        QTimer::singleShot(kLetGoAgainMs, WorkDocuments::relay(), [] { letGoOfDocumentsNotShown(); });
}

CorrectDataHelperManger *documentOf(const CardHandle &card)
{
    const QUuid key = documentKey(card);
    noteAskedFor(key);
    auto &made = documents();
    const auto found = made.find(key);
    if (found == made.end())
        return made.emplace(key, makeDocument(card.id())).first->second;
    // A card back under a new connection id keeps its work.
    if (!card.isNull())
        found->second->setCard(card.id());
    return found->second;
}

void clearDocuments()
{
    for (const auto &document : documents()) {
        document.second->clearHelpers();
        document.second->setParamBoardSize(std::nullopt);
    }
    clearMarks();
}

QList<QUuid> markedCardsInUse(bool (CorrectDataHelperManger::*mark)() const)
{
    QList<QUuid> marked;
    for (const auto &document : documents()) {
        if ((document.second->*mark)() && !document.second->card().isNull())
            marked.append(document.second->card());
    }
    return CardCommands::inUse(marked);
}

void clearMarks()
{
    for (const auto &document : documents()) {
        document.second->markUncured(false, CardMark::AllKinds);
        document.second->markBatchesUnsaved(false);
        document.second->markGapModeModified(false);
    }
}

void CorrectDataHelperManger::setWiring(const VDLConnection *wiring)
{
    if (wiring != m_wiring.get())
        m_wiring = wiring ? std::make_unique<VDLConnection>(*wiring) : nullptr;
}

void CorrectDataHelperManger::setCard(const QUuid &card)
{
    if (card == m_card)
        return;
    const QUuid before = std::exchange(m_card, card);
    // A card's document made, or found again: what an earlier run left of its data (or any card's)
    // is never read and goes now rather than pile up.
    if (!card.isNull())
        removeLeftovers();
    if (before.isNull())
        return;
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (block.helper && block.helper->card() == before)
            block.helper->setCard(card);
    }
    const auto sets = m_parked.find(before);
    if (sets != m_parked.end()) {
        for (const Parked &parked : sets->second) {
            for (const PortBlock &block : parked.blocks) {
                if (block.helper)
                    block.helper->setCard(card);
            }
        }
        auto &moved = m_parked[card];
        for (Parked &parked : sets->second)
            moved.push_back(std::move(parked));
        m_parked.erase(before);
    }
    m_workFiles.follow(before, card);
    m_workFiles.touch(card);
}

QUuid CorrectDataHelperManger::ownCard() const
{
    // The no-card document takes the wirings read while none was in use.
    return m_card.isNull() ? ShownCard::cardInUse() : m_card;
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
    // Data that went come back first: the work files and the helpers that outlive the manager (in
    // use, retired) read them.
    bringDataBack();
    // The work of every card stays in its file.
    m_workFiles.flush();
    m_workFiles.stop();
    clearHelpers();
    removeAwayFile();
    removeKeptFile();
}

QMap<int, int> CorrectDataHelperManger::portIndexUse(const VDLConnection &connection)
{
    QMap<int, int> use;
    for (const VDLSPort &port : connection.portList())
        ++use[port.portByte & 0x1f];
    return use;
}

QPointF CorrectDataHelperManger::portOrigin(const VDLConnection &connection, const VDLSPort &port,
                                            const QMap<int, int> &indexUse, const QRectF &screen)
{
    // Adapter ports of one port share its area, but each chain lies from its own rectangle (as the
    // diagram draws it): their cabinets are placed from that, or they would pile up at the area's
    // corner.
    const bool placedByPort = connection.portPlacement != 0;
    const int index = port.portByte & 0x1f;
    QRectF portRect = indexUse.value(index) > 1 && !placedByPort ? port.rect() : connection.PortRect(index);
    portRect.moveTopLeft(QPointF(int(portRect.left() - screen.left()), int(portRect.top() - screen.top())));
    if (placedByPort)
        portRect.moveTopLeft(QPointF(int(port.rect().left() + portRect.left()), int(port.rect().top() + portRect.top())));
    return portRect.topLeft();
}

CorrectDataHelperManger::PortPlan CorrectDataHelperManger::planPort(const VDLSPort &port, QPointF origin,
                                                                    qint64 cabinetArea, QSize boardSize, bool *hasFirst,
                                                                    int from)
{
    PortPlan planned;
    const QList<VDLSModule> modules = port.moduleList();
    planned.reserve(std::size_t(std::max(0, modules.size() - from)));
    qint32 boardCount = 0;
    for (int i = 0; i < modules.size(); ++i) {
        const VDLSModule &module = modules.at(i);
        if (module.index() == 0) {
            *hasFirst = true;
            boardCount = boardCountOf(cabinetArea, boardSize);
        }
        // The cabinets before `from` only tell from where on the port's cabinets get boards.
        if (i < from)
            continue;
        const QRectF moduleRect = module.rect();
        planned.emplace_back(QRectF(moduleRect.left() + origin.x(), moduleRect.top() + origin.y(), moduleRect.width(),
                                    moduleRect.height()),
                             PlannedBlock{port.portByte, module.index(), boardCount, boardSize});
    }
    return planned;
}

CorrectDataHelperManger::Plan CorrectDataHelperManger::planBlocks(VDLConnection &connection, bool *moduleFound,
                                                                  QMap<quint8, QSize> *boardSizes, bool *refused)
{
    if (refused)
        *refused = false;
    Plan plan;
    *moduleFound = false;
    const QRectF screen = connection.getScreenRect();
    const qint64 cabinetArea = qint64(connection.moduleHeight()) * connection.moduleWidth();
    const QMap<int, int> indexUse = portIndexUse(connection);
    // The card's size as this wiring's cabinets take it.
    const QSize boardSize = boardSizeIn(QSize(connection.moduleWidth(), connection.moduleHeight()));
    for (const VDLSPort &port : connection.portList()) {
        if (port.moduleList().isEmpty())
            continue;
        *moduleFound = true;
        bool hasFirst = false;
        const PortPlan planned = planPort(port, portOrigin(connection, port, indexUse, screen), cabinetArea, boardSize,
                                          &hasFirst);
        if (hasFirst)
            (*boardSizes)[port.portByte] = boardSize;
        for (const auto &entry : planned) {
            auto existing = plan.find(entry.first);
            if (existing != plan.end()) {
                // The same cabinet reached again through another port keeps its first port.
                if (existing->boardCount == 0 && entry.second.boardCount != 0) {
                    existing->boardCount = entry.second.boardCount;
                    existing->boardSize = entry.second.boardSize;
                }
                continue;
            }
            plan.insert(entry.first, entry.second);
        }
    }
    // A board size that cuts the wall into more boards than it numbers is not cut by: the cabinets
    // keep the boards they are cut into (none when new). Counted over every cabinet, as
    // numbersBoardsOf and rebuildModuleData count: one rule for the cut and the question before it.
    qint64 boards = 0;
    for (auto planned = plan.cbegin(); planned != plan.cend(); ++planned)
        boards += boardsCutIn(planned.key().toRect().size(), planned->boardSize);
    if (!boardsNumbered(boards, boardSize)) {
        // Nor is it the size the ports are cut by: the pages draw and ask by the boards kept.
        QMap<quint8, QSize> kept;
        for (auto planned = plan.begin(); planned != plan.end(); ++planned) {
            const PortBlock held = m_blocks.value(planned.key());
            const bool cut = held.helper && !held.helper->boards().isEmpty();
            planned->boardSize = cut ? held.helper->boards().first().localRect.size().toSize() : QSize();
            planned->boardCount = cut ? held.boardCount : 0;
            if (boardSizes->contains(planned->port) && (cut || !kept.contains(planned->port)))
                kept.insert(planned->port, cut ? planned->boardSize : QSize(0, 0));
        }
        *boardSizes = kept;
        if (refused)
            *refused = true;
    }
    return plan;
}

bool CorrectDataHelperManger::sameCabinets(const Plan &plan) const
{
    if (m_blocks.isEmpty() || m_blocks.size() != plan.size())
        return false;
    for (auto planned = plan.cbegin(); planned != plan.cend(); ++planned) {
        const auto block = m_blocks.constFind(planned.key());
        if (block == m_blocks.cend() || !block->helper)
            return false;
    }
    return true;
}

bool CorrectDataHelperManger::sameCabinets(const VDLConnection &connection, const Plan &plan) const
{
    return connection.moduleWidth() == m_moduleWidth && connection.moduleHeight() == m_moduleHeight
           && sameCabinets(plan);
}

QMap<QRectF, QSize> CorrectDataHelperManger::plannedBoardSizes(const Plan &plan)
{
    QMap<QRectF, QSize> sizes;
    for (auto planned = plan.cbegin(); planned != plan.cend(); ++planned)
        sizes.insert(planned.key(), planned->boardCount != 0 ? planned->boardSize : QSize());
    return sizes;
}

qint32 CorrectDataHelperManger::boardCountOf(qint64 cabinetArea, QSize boardSize)
{
    // Cabinet sides are 16-bit: the count of boards of one pixel still fits.
    return boardSize.isEmpty() ? 0 : qint32(cabinetArea / (qint64(boardSize.width()) * boardSize.height()));
}

bool CorrectDataHelperManger::boardsNumbered(qint64 boards, QSize boardSize)
{
    if (boards <= kMaxWallBoards)
        return true;
    const QString text = tr("LED boards of %1 x %2 pixels would cut the wall into %3 boards, more than the %4 it "
                            "can number: the cabinets are not cut into them.")
                             .arg(boardSize.width())
                             .arg(boardSize.height())
                             .arg(boards)
                             .arg(kMaxWallBoards);
    qWarning().noquote() << text;
    Core::ICore::showStatusMessage(text, kDropNoticeMs);
    return false;
}

bool CorrectDataHelperManger::sameBoards(const QMap<QRectF, QSize> &boardSizes) const
{
    const qint64 cabinetArea = qint64(m_moduleHeight) * m_moduleWidth;
    for (auto block = m_blocks.cbegin(); block != m_blocks.cend(); ++block) {
        if (!block->helper)
            continue;
        const QSize size = boardSizes.value(block.key());
        if (block->boardCount != boardCountOf(cabinetArea, size))
            return false;
        QList<QRectF> wanted = boardRects(block->helper->convertRect(), size);
        QList<QRectF> held;
        for (const ModuleCorrectInfo &board : qAsConst(*block->helper).boards())
            held.append(board.rect);
        std::sort(wanted.begin(), wanted.end());
        std::sort(held.begin(), held.end());
        if (wanted != held)
            return false;
    }
    return true;
}

bool CorrectDataHelperManger::recutBoards(const QMap<QRectF, QSize> &boardSizes)
{
    if (sameBoards(boardSizes))
        return true;
    const qint64 cabinetArea = qint64(m_moduleHeight) * m_moduleWidth;
    qint64 boards = 0;
    QSize refused;
    for (auto block = m_blocks.cbegin(); block != m_blocks.cend(); ++block) {
        if (!block->helper)
            continue;
        const QSize size = boardSizes.value(block.key());
        boards += boardsCutIn(block->helper->convertRect().size(), size);
        if (!size.isEmpty())
            refused = size;
    }
    if (!boardsNumbered(boards, refused))
        return false;
    // Boards other than those of the wiring's build: a wiring is followed again by a build.
    m_builtFrom.reset();
    for (const ModuleCorrectInfo &board : qAsConst(m_pendingBoards))
        delete board.pixelData;
    m_pendingBoards.clear();
    QMap<CorrectDataHelper *, QList<ModuleCorrectInfo>> oldBoards;
    for (auto block = m_blocks.begin(); block != m_blocks.end(); ++block) {
        if (!block->helper)
            continue;
        const QSize size = boardSizes.value(block.key());
        // The board seams leave the data with their boards: the card holds them until the next
        // bypass send takes the cabinet, picked or not.
        if (block->helper->holdsBoardSeams())
            markChangedSinceSend(block->helper);
        oldBoards.insert(block->helper, block->helper->takeBoards());
        block->boardCount = boardCountOf(cabinetArea, size);
        cutIntoBoards(block->helper, size);
    }
    // A board of data built from board files names the file of the first old board under it that
    // had one: the cabinet's data still count as loaded, and each board says where they came from.
    for (ModuleCorrectInfo &board : m_pendingBoards) {
        for (const ModuleCorrectInfo &old : oldBoards.value(board.helper)) {
            if (!old.filePath.isEmpty() && old.rect.intersects(board.rect)) {
                board.filePath = old.filePath;
                break;
            }
        }
    }
    for (const QList<ModuleCorrectInfo> &boards : qAsConst(oldBoards)) {
        for (const ModuleCorrectInfo &old : boards)
            delete old.pixelData;
    }
    handOverBoards();
    // Due seam maps are built with the new boards; otherwise map A keeps its values.
    if (!m_seamMapsDue) {
        m_seamMapB.clear();
        buildBoardSeams();
    }
    return true;
}

QUuid CorrectDataHelperManger::blocksCard() const
{
    for (const PortBlock &block : m_blocks) {
        if (block.helper)
            return block.helper->card();
    }
    return QUuid();
}

bool CorrectDataHelperManger::blocksOfCard(const QUuid &card) const
{
    // Blocks built while no card was in use belong to the first card that reads their layout; a
    // wiring read while none is in use is no other card's.
    const QUuid owner = blocksCard();
    return owner.isNull() || card.isNull() || card == owner;
}

QString CorrectDataHelperManger::otherCardRefusal()
{
    return tr("The calibration data are those of another sender card's wall. Read the wiring of the card in use "
              "first.");
}

QString CorrectDataHelperManger::ownerRefusal(const CorrectDataHelper &helper)
{
    // The card in use changed and its wiring was not read (or gave cabinets alike): the block is
    // still the other card's.
    return helper.ofCardInUse() ? QString() : otherCardRefusal();
}

QString CorrectDataHelperManger::ownerRefusal(const QList<CorrectDataHelper *> &helpers)
{
    for (const CorrectDataHelper *helper : helpers) {
        const QString refusal = ownerRefusal(*helper);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool CorrectDataHelperManger::initFromConnection(VDLConnection *connection)
{
    if (!connection)
        return false;
    // Every reader hands in the wiring of the document's card.
    const QUuid card = ownCard();
    restoreWork(card);
    if (!blocksOfCard(card)) {
        // Another card's cabinets are not this card's: their work not exported stays theirs, put
        // aside until that card's wiring is read again.
        if (!parkBlocks())
            dropShownBlocks();
    }
    // This card's cabinets put aside before come back with their work and the boards they were
    // cut into (the driver's size may be another card's yet), when this wiring still has them;
    // otherwise they stay aside: no card's own event drops them. Of its sets (one for each wall it
    // had), each is tried once, oldest first; one this wiring does not have goes aside again.
    const auto takeBack = [this, connection, &card] {
        const auto sets = m_parked.find(card);
        for (std::size_t tries = sets == m_parked.end() ? 0 : sets->second.size(); tries > 0; --tries) {
            if (!takeParked(card))
                return false;
            {
                const QScopedValueRollback<QSize> cut(m_cutFor, m_builtBoardSize);
                if (keepBlocksFor(*connection, card))
                    return true;
            }
            if (!parkBlocks())
                dropShownBlocks();
        }
        return false;
    };
    if (m_blocks.isEmpty() ? takeBack() : keepBlocksFor(*connection, card))
        return true;
    if (!m_blocks.isEmpty()) {
        dropBlocks();
        if (takeBack())
            return true;
    }
    bool moduleFound = false;
    QMap<quint8, QSize> boardSizes;
    bool refused = false;
    const Plan plan = planBlocks(*connection, &moduleFound, &boardSizes, &refused);
    const QSize boardSize = CorrectionPages::boardSizeIn(CardHandle::lastKnown(card),
                                                         QSize(connection->moduleWidth(), connection->moduleHeight()));
    m_moduleHeight = connection->moduleHeight();
    m_moduleWidth = connection->moduleWidth();
    m_rowCount = connection->row();
    m_columnCount = connection->col();
    m_boardSizes = boardSizes;
    if (!moduleFound)
        return false;
    for (auto planned = plan.cbegin(); planned != plan.cend(); ++planned) {
        const QRectF rect = planned.key();
        CorrectDataHelper *helper = makeHelper(rect, *planned, card);
        m_blocks.insert(rect, PortBlock{rect, kNoIndex, planned->boardCount, helper, true});
    }
    m_blocksPage = m_page;
    handOverBoards();
    numberBlocks();
    m_seamMapsDue = true;
    noteBuiltFrom(*connection, refused ? uniformBoardSize() : boardSize);
    return true;
}

QSize CorrectDataHelperManger::boardSize() const
{
    return boardSizeIn(cabinetSize());
}

QSize CorrectDataHelperManger::boardSizeIn(QSize cabinet, bool say) const
{
    // The document's own card's size, whichever card is in use, while its cabinets split into it.
    return m_cutFor.isEmpty() ? CorrectionPages::boardSizeIn(CardHandle::lastKnown(ownCard()), cabinet, say) : m_cutFor;
}

QSize CorrectDataHelperManger::cabinetSize() const
{
    if (m_moduleWidth > 0 && m_moduleHeight > 0)
        return QSize(m_moduleWidth, m_moduleHeight);
    return m_wiring ? QSize(m_wiring->moduleWidth(), m_wiring->moduleHeight()) : QSize();
}

QSize CorrectDataHelperManger::cutBoardSize() const
{
    const QSize size = boardSizeIn(cabinetSize(), true);
    return !numbersBoardsOf(size) && !m_blocks.isEmpty() ? m_builtBoardSize : keptCutOr(size);
}

QSize CorrectDataHelperManger::keptCutOr(QSize size) const
{
    return (size.isEmpty() || m_cutKept) && !m_blocks.isEmpty() ? m_builtBoardSize : size;
}

bool CorrectDataHelperManger::cutAnewAllowed(QSize boards, const std::function<bool()> &letGo)
{
    if (boards.isEmpty())
        boards = boardSize();
    // A size the data refuse cuts nothing and is not taken: it asks nothing, a cut kept stays kept,
    // and the status bar says why.
    if (!boardsNumbered(boardsCutBy(boards), boards))
        return false;
    // Asked by the card's boards, not by the cut kept the last time.
    m_cutKept = false;
    if (!dropsBoardSeams(boards) || letGo())
        return true;
    m_cutKept = true;
    return false;
}

QScopedValueRollback<QSize> CorrectDataHelperManger::keepCutWithoutSize()
{
    return QScopedValueRollback<QSize>(m_cutFor, keptCutOr(boardSize()));
}

qint64 CorrectDataHelperManger::boardsCutBy(QSize boardSize) const
{
    qint64 boards = 0;
    for (const PortBlock &block : m_blocks) {
        if (block.helper)
            boards += boardsCutIn(block.helper->convertRect().size(), boardSize);
    }
    return boards;
}

bool CorrectDataHelperManger::numbersBoardsOf(QSize boardSize) const
{
    return boardsCutBy(boardSize) <= kMaxWallBoards;
}

bool CorrectDataHelperManger::keepBlocksFor(VDLConnection &connection, const QUuid &card)
{
    // A read asks nobody: values on the old boards' edges not exported keep the data's boards
    // (the card's receiving cards were given others meanwhile), and the next step that would cut
    // them asks (cutAnewAllowed).
    const bool keptBefore = std::exchange(m_cutKept, m_cutKept || dropsBoardSeams(boardSize()));
    const auto cut = keepCutWithoutSize();
    if (followChangedPorts(connection, card))
        return true;
    bool moduleFound = false;
    QMap<quint8, QSize> boardSizes;
    bool refused = false;
    const Plan plan = planBlocks(connection, &moduleFound, &boardSizes, &refused);
    if (!sameCabinets(connection, plan)) {
        m_cutKept = keptBefore;
        return false;
    }
    // The wiring read or sent again, or another LED-board size: the cabinets are those there are,
    // with the data loaded and adjusted on them. Only the chains may have changed, and the boards
    // the cabinets are cut into.
    for (auto planned = plan.cbegin(); planned != plan.cend(); ++planned) {
        CorrectDataHelper *helper = m_blocks.value(planned.key()).helper;
        helper->setPort(planned->port);
        helper->setModuleIndex(planned->moduleIndex);
        if (!card.isNull())
            helper->setCard(card);
    }
    recutBoards(plannedBoardSizes(plan));
    m_boardSizes = boardSizes;
    m_rowCount = connection.row();
    m_columnCount = connection.col();
    noteBuiltFrom(connection, refused ? uniformBoardSize() : boardSize());
    return true;
}

CorrectDataHelper *CorrectDataHelperManger::makeHelper(const QRectF &rect, const PlannedBlock &planned, const QUuid &card)
{
    auto *helper = new CorrectDataHelper;
    helper->setPort(planned.port);
    helper->setModuleIndex(planned.moduleIndex);
    helper->setConvertRect(rect.toRect());
    helper->setNotifyTarget(m_page);
    helper->setCard(card);
    helper->setChosenLayer(m_chosenLayer);
    if (planned.boardCount != 0)
        cutIntoBoards(helper, planned.boardSize);
    helper->setNumbering([this] { ensureNumbers(); });
    helper->setOwnerCheck([](const CorrectDataHelper &block) { return ownerRefusal(block); });
    connect(helper, &CorrectDataHelper::dataReplaced, this, [this, helper] { forgetSeams({helper}); });
    connect(helper, &CorrectDataHelper::workChanged, this, [this, helper] { m_workFiles.touch(helper->card()); });
    // A cabinet sent from its menu is work on the card not cured, as the page's send of the wall is.
    connect(helper, &CorrectDataHelper::sentUncured, this, [](const QUuid &card, int kinds) {
        if (CardHandle::of(card).connected())
            CorrectionPages::cardDocument(card)->markUncured(true, kinds);
    });
    return helper;
}

void CorrectDataHelperManger::numberBlocks()
{
    m_numbersDue = false;
    // Block numbers run down the columns: x first, then y. The blocks are sorted in place of their
    // rectangles: a wall has one per cabinet.
    std::vector<PortBlock *> order;
    order.reserve(std::size_t(m_blocks.size()));
    QRectF screen;
    for (PortBlock &block : m_blocks) {
        order.push_back(&block);
        screen = screen.united(block.rect);
    }
    m_screenRect = screen;
    std::stable_sort(order.begin(), order.end(), [](const PortBlock *a, const PortBlock *b) {
        return a->rect.x() != b->rect.x() ? a->rect.x() < b->rect.x() : a->rect.y() < b->rect.y();
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->index = quint16(i + 1);
        order[i]->helper->setBlockIndex(int(i + 1));
    }
}

void CorrectDataHelperManger::ensureNumbers() const
{
    if (m_numbersDue)
        const_cast<CorrectDataHelperManger *>(this)->numberBlocks();
}

bool CorrectDataHelperManger::blocksBlank() const
{
    const auto blank = [this](const PortBlock &block) {
        return block.helper && block.helper->isBlank() && block.helper->notifyTarget() == m_page;
    };
    // No helper of the process was given anything, and the helpers were made for this page: none
    // is gone through.
    if (CorrectDataHelper::heldCount() == 0 && m_page == m_blocksPage) {
        Q_ASSERT(std::all_of(m_blocks.cbegin(), m_blocks.cend(), blank));
        return true;
    }
    return std::all_of(m_blocks.cbegin(), m_blocks.cend(), blank);
}

void CorrectDataHelperManger::noteBuiltFrom(const VDLConnection &connection, QSize boardSize)
{
    // A copy shares the ports' cabinet lists with the connection: taking it costs no cabinet.
    m_builtFrom = std::make_unique<VDLConnection>(connection);
    m_builtBoardSize = boardSize;
    const QUuid card = blocksCard();
    if (!card.isNull())
        m_dataOwner = CardHandle::of(card).itemUuid();
}

namespace {

// Equal as keys of the blocks are: exactly.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return !rectLessThan(a, b) && !rectLessThan(b, a);
}

// The two ports place the same blocks from the same corner: byte, rectangle and cabinets exactly
// alike. A wiring filled from the diagram again shares the cabinet lists of the chains it did not
// change, which are not gone through.
bool samePlacement(const VDLSPort &a, QPointF aOrigin, const VDLSPort &b, QPointF bOrigin)
{
    if (a.portByte != b.portByte || aOrigin.x() != bOrigin.x() || aOrigin.y() != bOrigin.y()
        || !sameRect(a.rect(), b.rect()))
        return false;
    const QList<VDLSModule> left = a.moduleList();
    const QList<VDLSModule> right = b.moduleList();
    if (left.isSharedWith(right))
        return true;
    if (left.size() != right.size())
        return false;
    for (int i = 0; i < left.size(); ++i) {
        if (left.at(i).index() != right.at(i).index() || !sameRect(left.at(i).rect(), right.at(i).rect()))
            return false;
    }
    return true;
}

} // namespace

CorrectDataHelperManger::PortPlan CorrectDataHelperManger::firstOfEachCabinet(PortPlan planned)
{
    std::stable_sort(planned.begin(), planned.end(), [](const auto &a, const auto &b) {
        return rectLessThan(a.first, b.first);
    });
    PortPlan cabinets;
    for (const auto &entry : planned) {
        if (cabinets.empty() || !sameRect(cabinets.back().first, entry.first)) {
            cabinets.push_back(entry);
        } else if (cabinets.back().second.boardCount == 0 && entry.second.boardCount != 0) {
            cabinets.back().second.boardCount = entry.second.boardCount;
            cabinets.back().second.boardSize = entry.second.boardSize;
        }
    }
    return cabinets;
}

int CorrectDataHelperManger::extendedFrom(const VDLSPort &before, QPointF beforeOrigin, const VDLSPort &after,
                                          QPointF afterOrigin)
{
    if (before.portByte != after.portByte || beforeOrigin.x() != afterOrigin.x()
        || beforeOrigin.y() != afterOrigin.y())
        return -1;
    const QList<VDLSModule> left = before.moduleList();
    const QList<VDLSModule> right = after.moduleList();
    if (left.isEmpty() || left.size() > right.size())
        return -1;
    if (!left.isSharedWith(right)) {
        for (int i = 0; i < left.size(); ++i) {
            if (left.at(i).index() != right.at(i).index() || !sameRect(left.at(i).rect(), right.at(i).rect()))
                return -1;
        }
    }
    return left.size();
}

bool CorrectDataHelperManger::followChangedPorts(const VDLConnection &connection, const QUuid &card)
{
    if (!m_builtFrom || m_blocks.isEmpty())
        return false;
    const VDLConnection &built = *m_builtFrom;
    const QSize boardSize = this->boardSize();
    if (boardSize != m_builtBoardSize || connection.moduleWidth() != m_moduleWidth
        || connection.moduleHeight() != m_moduleHeight || connection.portPlacement != built.portPlacement)
        return false;
    // The blocks keep their card; a build would hand them this one.
    const QUuid owner = blocksCard();
    if (!card.isNull() && card != owner)
        return false;

    // The ports by byte, on both sides; a byte listed twice is left to a build.
    const QList<VDLSPort> oldPorts = built.portList();
    const QList<VDLSPort> newPorts = connection.portList();
    QMap<quint8, int> bytes;
    for (int i = 0; i < oldPorts.size(); ++i) {
        if (bytes.contains(oldPorts.at(i).portByte))
            return false;
        bytes.insert(oldPorts.at(i).portByte, i);
    }
    QMap<quint8, int> newBytes;
    for (int i = 0; i < newPorts.size(); ++i) {
        if (newBytes.contains(newPorts.at(i).portByte))
            return false;
        newBytes.insert(newPorts.at(i).portByte, i);
    }
    const QRectF oldScreen = built.getScreenRect();
    const QRectF newScreen = connection.getScreenRect();
    const QMap<int, int> oldUse = portIndexUse(built);
    const QMap<int, int> newUse = portIndexUse(connection);
    const qint64 cabinetArea = qint64(m_moduleHeight) * m_moduleWidth;

    // Which ports changed: by byte, on either side. A port whose cabinets are those before with
    // more at the end (a chain drawn on) changed by those alone.
    QSet<quint8> changed;
    QMap<quint8, int> extended;
    int unchangedCabinets = 0;
    QList<quint8> allBytes = bytes.keys();
    for (auto it = newBytes.cbegin(); it != newBytes.cend(); ++it) {
        if (!bytes.contains(it.key()))
            allBytes.append(it.key());
    }
    QMap<quint8, QPointF> oldOrigins;
    QMap<quint8, QPointF> newOrigins;
    for (quint8 byte : qAsConst(allBytes)) {
        const VDLSPort *before = bytes.contains(byte) ? &oldPorts.at(bytes.value(byte)) : nullptr;
        const VDLSPort *after = newBytes.contains(byte) ? &newPorts.at(newBytes.value(byte)) : nullptr;
        if (before && !before->moduleList().isEmpty())
            oldOrigins.insert(byte, portOrigin(built, *before, oldUse, oldScreen));
        if (after && !after->moduleList().isEmpty())
            newOrigins.insert(byte, portOrigin(connection, *after, newUse, newScreen));
        if (before && after && samePlacement(*before, oldOrigins.value(byte), *after, newOrigins.value(byte))) {
            unchangedCabinets += before->moduleList().size();
            continue;
        }
        const int kept = before && after && oldOrigins.contains(byte) && newOrigins.contains(byte)
                             ? extendedFrom(*before, oldOrigins.value(byte), *after, newOrigins.value(byte))
                             : -1;
        if (kept >= 0) {
            unchangedCabinets += kept;
            extended.insert(byte, kept);
        } else {
            changed.insert(byte);
        }
    }
    // The blocks the changed ports place, on each side, as a build plans them (a cabinet reached
    // twice keeps the first port in the list).
    QMap<quint8, QSize> boardSizes = m_boardSizes;
    for (quint8 byte : qAsConst(changed))
        boardSizes.remove(byte);
    const auto planChanged = [&](const QList<VDLSPort> &ports, const QMap<quint8, QPointF> &origins, bool after) {
        PortPlan planned;
        for (const VDLSPort &port : ports) {
            int from = 0;
            if (extended.contains(port.portByte)) {
                if (!after)
                    continue;
                from = extended.value(port.portByte);
            } else if (!changed.contains(port.portByte) || !origins.contains(port.portByte)) {
                continue;
            }
            bool hasFirst = false;
            const PortPlan blocks =
                planPort(port, origins.value(port.portByte), cabinetArea, boardSize, &hasFirst, from);
            planned.insert(planned.end(), blocks.begin(), blocks.end());
            if (hasFirst && after)
                boardSizes[port.portByte] = boardSize;
        }
        return firstOfEachCabinet(planned);
    };
    PortPlan gone = planChanged(oldPorts, oldOrigins, false);
    PortPlan came = planChanged(newPorts, newOrigins, true);
    // The cabinets of the ports that did not change are theirs alone, before (and so now). A chain
    // drawn on whose cabinets a changed port reaches too (its backup port) is planned whole.
    if (m_blocks.size() != unchangedCabinets + int(gone.size()) && !extended.isEmpty()) {
        for (auto it = extended.cbegin(); it != extended.cend(); ++it) {
            unchangedCabinets -= it.value();
            changed.insert(it.key());
            boardSizes.remove(it.key());
        }
        extended.clear();
        gone = planChanged(oldPorts, oldOrigins, false);
        came = planChanged(newPorts, newOrigins, true);
    }
    if (m_blocks.size() != unchangedCabinets + int(gone.size()) || (came.empty() && unchangedCabinets == 0))
        return false;

    // Blocks staying (where their port, index or boards change), going and coming.
    PortPlan kept;
    std::vector<QRectF> removed;
    PortPlan added;
    auto g = gone.cbegin();
    auto c = came.cbegin();
    while (g != gone.cend() || c != came.cend()) {
        if (c == came.cend() || (g != gone.cend() && rectLessThan(g->first, c->first))) {
            removed.push_back((g++)->first);
        } else if (g == gone.cend() || rectLessThan(c->first, g->first)) {
            // A cabinet of a port that did not change, reached now by another too.
            if (m_blocks.contains(c->first))
                return false;
            added.push_back(*c++);
        } else {
            if (g->second != c->second)
                kept.push_back(*c);
            ++c;
            ++g;
        }
    }
    // The boards the kept cabinets are cut into stay those of a build.
    for (const auto &entry : kept) {
        if (m_blocks.value(entry.first).boardCount != entry.second.boardCount)
            return false;
    }
    const bool layoutChanged = !removed.empty() || !added.empty();
    // A build drops every block of another layout, and gives the new ones the card in use and the
    // boards of their place on the whole screen.
    if (layoutChanged && (card != owner || !boardSize.isEmpty()))
        return false;

    QList<CorrectDataHelper *> dropped;
    if (layoutChanged) {
        // Each block must hold nothing a build would drop, before any of them changes.
        if (!blocksBlank())
            return false;
        for (const QRectF &rect : removed)
            dropped.append(m_blocks.take(rect).helper);
        for (const auto &entry : added) {
            CorrectDataHelper *helper = makeHelper(entry.first, entry.second, card);
            m_blocks.insert(entry.first, PortBlock{entry.first, kNoIndex, entry.second.boardCount, helper, true});
        }
        m_numbersDue = true;
        m_sendList.clear();
        m_seamWritten.clear();
        m_seamMapsDue = true;
    }
    for (const auto &entry : kept) {
        CorrectDataHelper *helper = m_blocks.value(entry.first).helper;
        helper->setPort(entry.second.port);
        helper->setModuleIndex(entry.second.moduleIndex);
    }
    m_boardSizes = boardSizes;
    m_rowCount = connection.row();
    m_columnCount = connection.col();
    noteBuiltFrom(connection, boardSize);
    if (layoutChanged) {
        // What a build's drop tells those who took helpers before, told while the helpers of the
        // cabinets gone still exist.
        emit sig_blocksCleared();
        qDeleteAll(dropped);
    }
    return true;
}

bool CorrectDataHelperManger::fitsGrid(int rows, int columns, int moduleWidth, int moduleHeight) const
{
    return m_blocks.isEmpty()
           || (rows == m_rowCount && columns == m_columnCount && moduleWidth == m_moduleWidth
               && moduleHeight == m_moduleHeight);
}

int CorrectDataHelperManger::unexportedCabinets() const
{
    // An adjustment is made through calls that count the helper as held: while none is, no block
    // is gone through.
    if (CorrectDataHelper::heldCount() == 0)
        return 0;
    return int(std::count_if(m_blocks.cbegin(), m_blocks.cend(), [](const PortBlock &block) {
        // The flags first: they are read without going through the data.
        return block.helper && block.helper->holdsUnexportedWork();
    }));
}

int CorrectDataHelperManger::adjustedDroppedBy(VDLConnection *wiring)
{
    const int adjusted = unexportedCabinets();
    if (adjusted == 0 || !wiring)
        return adjusted;
    // The checks of the two places that drop the blocks: the diagram's grid (with blocks held, as
    // adjusted ones are, that includes the cabinet size), then the cabinets built from its
    // chains (another board size only cuts them anew).
    bool moduleFound = false;
    QMap<quint8, QSize> boardSizes;
    const Plan plan = planBlocks(*wiring, &moduleFound, &boardSizes);
    const bool keeps = blocksOfCard(ownCard())
                       && fitsGrid(wiring->row(), wiring->col(), wiring->moduleWidth(), wiring->moduleHeight())
                       && sameCabinets(plan);
    return keeps ? 0 : adjusted;
}

bool confirmWiringChange(VDLConnection *wiring)
{
    return documentOf(CardHandle::inUse())->confirmWiringChange(wiring);
}

bool confirmWiringChange(VDLConnection *wiring, const std::function<bool()> &change)
{
    return documentOf(CardHandle::inUse())->confirmWiringChange(wiring, change);
}

bool confirmWiringChange(const std::function<CardHandle()> &card, VDLConnection *wiring,
                         const std::function<bool()> &change, bool *cardChanged)
{
    const CardHandle asked = card ? card() : CardHandle::inUse();
    *cardChanged = false;
    return documentOf(asked)->confirmWiringChange(wiring, [&] {
        *cardChanged = card && (card().id() != asked.id() || (!asked.isNull() && !asked.connected()));
        return !*cardChanged && change();
    });
}

bool confirmWiringRun(const CardHandle &card, const std::function<VDLConnection *()> &run)
{
    return documentOf(card)->confirmWiringRun(run);
}

bool CorrectDataHelperManger::confirmWiringChange(VDLConnection *wiring)
{
    return confirmWiringChange(wiring, [] { return true; });
}

bool CorrectDataHelperManger::confirmWiringChange(VDLConnection *wiring, const std::function<bool()> &change)
{
    const int dropped = adjustedDroppedBy(wiring);
    if (dropped == 0)
        return change();
    return dropAfter(dropped, change);
}

bool CorrectDataHelperManger::confirmWiringRun(const std::function<VDLConnection *()> &run)
{
    const int adjusted = adjustedDroppedBy(nullptr);
    if (adjusted == 0) {
        run();
        return true;
    }
    if (!agreeToDrop(adjusted))
        return false;
    // Held apart from what the run draws: its provisional wirings and a wiring drawn back neither
    // drop them nor ask about them again.
    const QUuid owner = blocksCard();
    Parked held = takeShown();

    m_held.emplace_back(owner, &held);
    VDLConnection *left = run();
    m_held.pop_back();

    const QScopedValueRollback<bool> agreed(m_dropAgreed, true);
    const QUuid inUse = ShownCard::cardInUse();
    // Work made while no card was in use is no card's: a card the run brought into use has its own
    // document, which took the run's drawings, and this one never builds that card's cabinets (two
    // documents would then write the card's one work file).
    if (owner == inUse) {
        // What the run built meanwhile for the card makes room; work of the card's put aside
        // before, brought back by the run's drawings, goes aside again.
        if (!m_blocks.isEmpty() && !parkBlocks())
            dropShownBlocks();
        showParked(std::move(held));
        if (m_builtFrom)
            noteBuiltFrom(*m_builtFrom, m_builtBoardSize);
        // The data go only when the wiring the run left on the card has other cabinets.
        if (left)
            initFromConnection(left);
    } else if (m_blocks.isEmpty()) {
        // Another card (or, for work of a card, none) is in use now, whose drawings went to its own
        // document: the work comes back to this one as it was, and no wiring of the other card's
        // drops it.
        showParked(std::move(held));
    } else {
        m_parked[owner].push_back(std::move(held));
    }
    m_workFiles.touch(owner);
    return true;
}

WorkGuard::Question CorrectDataHelperManger::adjustedQuestion(int cabinets, const QUuid &card)
{
    QString cardName = CardHandle::of(card).name();
    if (cardName.isEmpty())
        cardName = tr("the wall shown");
    return WorkGuard::lossQuestion(tr("Calibration data adjusted on %1 cabinet(s) and not exported").arg(cabinets),
                                   cardName, tr("Export"));
}

bool CorrectDataHelperManger::agreeToDrop(int adjusted)
{
    const QUuid owner = blocksCard();
    const WorkGuard::Question question = adjustedQuestion(adjusted, owner);
    // The question and the export run event loops: what goes on is for the blocks asked about.
    const quint64 asked = m_blocksTaken;
    const auto stillAsked = [this, owner, asked] {
        if (m_blocksTaken == asked && blocksCard() == owner)
            return true;
        Core::ICore::showStatusMessage(CorrectDataHelper::blocksChangedRefusal(), kDropNoticeMs);
        return false;
    };
    QWidget *parent = Core::ICore::dialogParent();
    const auto exportThem = [this, parent] {
        return CorrectionPages::exportCorrectData(*this, parent, tr("Export successful!")) == 1;
    };
    return WorkGuard::goesOn(WorkGuard::ask(parent, question, exportThem, stillAsked));
}

bool CorrectDataHelperManger::dropAfter(int adjusted, const std::function<bool()> &change)
{
    const QUuid owner = blocksCard();
    if (!agreeToDrop(adjusted))
        return false;
    // The change may run events too: the data asked about go where they are once it succeeded,
    // the blocks shown or those put aside for their card meanwhile. A change that fails leaves
    // them as they were.
    const quint64 taken = m_blocksTaken;
    // A helper of the blocks asked about tells their set among those put aside.
    const CorrectDataHelper *askedHelper = nullptr;
    for (const PortBlock &block : qAsConst(m_blocks))
        askedHelper = askedHelper ? askedHelper : block.helper;
    {
        const QScopedValueRollback<bool> agreed(m_dropAgreed, true);
        if (!change())
            return false;
    }
    if (m_blocksTaken == taken && blocksCard() == owner) {
        dropShownBlocks();
        return true;
    }
    // Only the set asked about: the card's sets put aside before it stay.
    const auto sets = m_parked.find(owner);
    if (sets == m_parked.end())
        return true;
    auto &list = sets->second;
    const auto set = std::find_if(list.begin(), list.end(), [askedHelper](const Parked &parked) {
        return std::any_of(parked.blocks.cbegin(), parked.blocks.cend(),
                           [askedHelper](const PortBlock &block) { return block.helper == askedHelper; });
    });
    if (set != list.end()) {
        deleteBlocks(set->blocks);
        list.erase(set);
        m_workFiles.touch(owner);
    }
    if (list.empty())
        m_parked.erase(sets);
    return true;
}

void CorrectDataHelperManger::dropBlocks()
{
    // The layout of the card in use says nothing of another card's cabinets: their work not
    // exported is put aside for that card, as a read of its wiring would put it.
    if (!blocksOfCard(ownCard()) && parkBlocks())
        return;
    const int adjusted = m_dropAgreed ? 0 : unexportedCabinets();
    dropShownBlocks();
    if (adjusted == 0)
        return;
    const QString text =
        tr("The cabinet layout changed: calibration data adjusted on %1 cabinet(s) and not exported was dropped.")
            .arg(adjusted);
    qWarning().noquote() << text;
    Core::ICore::showStatusMessage(text, kDropNoticeMs);
}

QList<QRectF> CorrectDataHelperManger::boardRects(const QRect &cabinet, QSize boardSize)
{
    QList<QRectF> rects;
    if (boardSize.isEmpty())
        return rects;
    const int rows = cabinet.height() / boardSize.height();
    const int columns = cabinet.width() / boardSize.width();
    for (int j = 0; j < columns; ++j) {
        for (int k = 0; k < rows; ++k)
            rects.append(QRectF(cabinet.left() + j * boardSize.width(), cabinet.top() + k * boardSize.height(),
                                boardSize.width(), boardSize.height()));
    }
    return rects;
}

void CorrectDataHelperManger::cutIntoBoards(CorrectDataHelper *helper, QSize boardSize)
{
    if (!helper || boardSize.isEmpty())
        return;
    const QRect block = helper->convertRect();
    const int columns = block.width() / boardSize.width();
    for (const QRectF &rect : boardRects(block, boardSize)) {
        const int j = (int(rect.left()) - block.left()) / boardSize.width();
        const int k = (int(rect.top()) - block.top()) / boardSize.height();
        ModuleCorrectInfo board;
        board.boardIndex = quint16(k * columns + j + 1);
        board.rect = rect;
        board.built = 1;
        board.blockIndex = qint16(helper->blockIndex());
        board.pixelData = new CBinPixelData;
        board.localRect = board.rect.translated(-block.left(), -block.top());
        board.helper = helper;
        m_pendingBoards.append(board);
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
        board.helper->setModuleInfo(board.number, board, false);
    }
    m_pendingBoards.clear();
}

bool CorrectDataHelperManger::rebuildModuleData(quint16 boardWidth, quint16 boardHeight)
{
    QMap<QRectF, QSize> sizes;
    for (auto block = m_blocks.cbegin(); block != m_blocks.cend(); ++block)
        sizes.insert(block.key(), QSize(boardWidth, boardHeight));
    if (!recutBoards(sizes))
        return false;
    m_builtBoardSize = QSize(boardWidth, boardHeight);
    // The ports' boards are those of this size now: the board-size question reads them.
    for (QSize &boards : m_boardSizes)
        boards = QSize(boardWidth, boardHeight);
    return true;
}

void CorrectDataHelperManger::markChangedSinceSend(CorrectDataHelper *helper)
{
    if (!m_seamWritten.contains(helper))
        m_seamWritten.append(helper);
}

bool CorrectDataHelperManger::pendingBoardSeams() const
{
    QMap<QRectF, QByteArray> pending;
    if (m_seamChanged)
        collectGapRectsB(pending);
    return !pending.isEmpty();
}

bool CorrectDataHelperManger::holdsBoardSeams() const
{
    return pendingBoardSeams()
           || std::any_of(m_blocks.cbegin(), m_blocks.cend(),
                          [](const PortBlock &block) { return block.helper && block.helper->holdsBoardSeams(); });
}

QSize CorrectDataHelperManger::uniformBoardSize() const
{
    if (m_boardSizes.isEmpty())
        return QSize();
    const QSize first = m_boardSizes.first();
    const bool same = std::all_of(m_boardSizes.cbegin(), m_boardSizes.cend(),
                                  [first](const QSize &boards) { return boards == first; });
    return same ? first : QSize();
}

bool CorrectDataHelperManger::dropsBoardSeams(QSize size) const
{
    // By the rule applyBoardSize cuts by: a card that gives no size leaves the cabinets cut into
    // the boards they were built with.
    if (size.isEmpty())
        size = m_builtBoardSize;
    const QSize cut = uniformBoardSize();
    return !(cut.isValid() && cut == size) && numbersBoardsOf(size) && boardSeamCabinets() > 0;
}

int CorrectDataHelperManger::boardSeamCabinets() const
{
    // Seams in data exported are kept by their file: dropping them from the data loses no work, by
    // the rule every drop asks by.
    const int holding = int(std::count_if(m_blocks.cbegin(), m_blocks.cend(), [](const PortBlock &block) {
        return block.helper && block.helper->holdsBoardSeams() && block.helper->holdsUnexportedWork();
    }));
    // Values of the seam map not folded in yet lie on some cabinet's boards.
    return holding > 0 ? holding : int(pendingBoardSeams());
}

bool CorrectDataHelperManger::cutsOtherBoards(VDLConnection *connection)
{
    if (!connection)
        return false;
    // By the rule applyBoardSize cuts by, with the card's boards, also while the data's cut is kept.
    const QScopedValueRollback<bool> asked(m_cutKept, false);
    const auto cut = keepCutWithoutSize();
    bool moduleFound = false;
    QMap<quint8, QSize> boardSizes;
    const Plan plan = planBlocks(*connection, &moduleFound, &boardSizes);
    return sameCabinets(*connection, plan) && !sameBoards(plannedBoardSizes(plan));
}

bool CorrectDataHelperManger::applyBoardSize(VDLConnection *connection)
{
    // The user's new board size changes no cabinet: the blocks keep their data whoever's wiring the
    // page holds, also while another card whose wiring could not be read is in use.
    if (connection) {
        const auto cut = keepCutWithoutSize();
        bool moduleFound = false;
        QMap<quint8, QSize> boardSizes;
        bool refused = false;
        const Plan plan = planBlocks(*connection, &moduleFound, &boardSizes, &refused);
        if (sameCabinets(*connection, plan)) {
            recutBoards(plannedBoardSizes(plan));
            m_boardSizes = boardSizes;
            m_builtBoardSize = refused ? uniformBoardSize() : boardSize();
            return true;
        }
    }
    return initFromConnection(connection);
}

void CorrectDataHelperManger::clearHelpers()
{
    dropShownBlocks();
    for (const auto &sets : m_parked) {
        m_workFiles.touch(sets.first);
        for (const Parked &parked : sets.second)
            deleteBlocks(parked.blocks);
    }
    m_parked.clear();
    // No block is left whose data the kept file holds.
    removeKeptFile();
    m_grayTable.clear();
    m_workCarriedIntoGapMode = false;
    setGapModeSeams({});
    m_gapModeShown.clear();
    m_gapModeModified = false;
}

void CorrectDataHelperManger::dropShownBlocks()
{
    deleteBlocks(takeBlocks());
}

CorrectDataHelperManger::Blocks CorrectDataHelperManger::takeBlocks()
{
    m_workFiles.touch(blocksCard());
    Blocks taken = std::exchange(m_blocks, Blocks());
    m_cutKept = false;
    for (const ModuleCorrectInfo &board : qAsConst(m_pendingBoards))
        delete board.pixelData;
    m_pendingBoards.clear();
    m_seamMapA.clear();
    m_seamMapB.clear();
    m_seamMapsDue = false;
    m_builtFrom.reset();
    m_dataOwner = QUuid();
    m_sendList.clear();
    m_seamWritten.clear();
    m_screenRect = QRectF();
    m_moduleHeight = m_moduleWidth = 0;
    m_rowCount = m_columnCount = 0;
    // Said while the helpers still exist: whoever holds one lets go of it now.
    if (std::any_of(taken.cbegin(), taken.cend(), [](const PortBlock &block) { return block.helper; })) {
        ++m_blocksTaken;
        emit sig_blocksCleared();
    }
    return taken;
}

void CorrectDataHelperManger::deleteBlocks(const Blocks &blocks)
{
    // A helper a send or a dialog still uses (in a wait or a dialog below this call) ends that use
    // first; its send ends as failed.
    bool retired = false;
    for (const PortBlock &block : blocks) {
        CorrectDataHelper *helper = block.helper;
        if (!helper)
            continue;
        for (ModuleCorrectInfo &board : helper->boards()) {
            delete board.pixelData;
            board.pixelData = nullptr;
        }
        if (helper->isInUse()) {
            helper->setNumbering({});
            helper->retire();
            retired = true;
        } else {
            delete helper;
        }
    }
    if (retired)
        m_waitLoop->quit();
}

bool CorrectDataHelperManger::parkBlocks()
{
    const QUuid owner = blocksCard();
    if (owner.isNull() || unexportedCabinets() == 0)
        return false;
    Parked parked = takeShown();
    // An older set of that card's, of a wall it had before, stays beside this one: nobody let it go.
    m_parked[owner].push_back(std::move(parked));
    return true;
}

bool CorrectDataHelperManger::takeParked(const QUuid &card)
{
    const auto found = m_parked.find(card);
    if (card.isNull() || found == m_parked.end() || found->second.empty())
        return false;
    Parked parked = std::move(found->second.front());
    found->second.erase(found->second.begin());
    if (found->second.empty())
        m_parked.erase(found);
    showParked(std::move(parked));
    return true;
}

CorrectDataHelperManger::Parked CorrectDataHelperManger::takeShown()
{
    Parked shown;
    shown.builtBoardSize = m_builtBoardSize;
    shown.cabinetSize = QSize(m_moduleWidth, m_moduleHeight);
    shown.rows = m_rowCount;
    shown.columns = m_columnCount;
    shown.boardSizes = m_boardSizes;
    shown.builtFrom = std::move(m_builtFrom);
    shown.blocks = takeBlocks();
    return shown;
}

void CorrectDataHelperManger::showParked(Parked &&parked)
{
    m_blocks = parked.blocks;
    m_builtFrom = std::move(parked.builtFrom);
    m_builtBoardSize = parked.builtBoardSize;
    m_moduleWidth = qint16(parked.cabinetSize.width());
    m_moduleHeight = qint16(parked.cabinetSize.height());
    m_rowCount = parked.rows;
    m_columnCount = parked.columns;
    m_boardSizes = parked.boardSizes;
    m_numbersDue = true;
    m_seamMapsDue = true;
}

CorrectDataHelper *CorrectDataHelperManger::helperByKey(quint16 number) const
{
    ensureNumbers();
    for (const PortBlock &block : m_blocks) {
        if (block.index == number)
            return block.helper;
    }
    return nullptr;
}

PortBlock CorrectDataHelperManger::blockAt(const QRectF &rect) const
{
    ensureNumbers();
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
        for (const ModuleCorrectInfo &board : qAsConst(*block.helper).boards()) {
            const QString path = board.filePath.isEmpty() ? block.helper->convertFilePath() : board.filePath;
            if (!path.isEmpty())
                out[board.number] = QFileInfo(path).fileName();
        }
    }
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
        const auto &boards = qAsConst(*block.helper).boards();
        return !boards.isEmpty() && std::all_of(boards.cbegin(), boards.cend(), [](const ModuleCorrectInfo &board) {
            return !board.filePath.isEmpty();
        });
    });
}

void CorrectDataHelperManger::setLayerIndex(quint8 layer)
{
    m_currentLayer = layer;
    m_chosenLayer = layer;
    // Every block, also one without data yet: a file loaded later is edited and sent on the layer
    // of the type chosen now.
    for (const PortBlock &block : qAsConst(m_blocks)) {
        if (block.helper)
            block.helper->setChosenLayer(layer);
    }
}

void CorrectDataHelperManger::setSendLayer(const QList<CorrectDataHelper *> &helpers, quint8 layer)
{
    m_currentLayer = layer;
    for (CorrectDataHelper *helper : helpers) {
        if (!helper->hasCorrectData())
            continue;
        helper->setCurrentLayer(layer);
        helper->pixelData()->m_curSegmentIndex = layer;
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
