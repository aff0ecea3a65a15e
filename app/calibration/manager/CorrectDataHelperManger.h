#pragma once

#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/helper/ModuleCorrectInfo.h"
#include "calibration/helper/RectOrder.h"
#include "WorkFiles.h"
#include "calibration/shared/WorkGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QScopedValueRollback>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QVector>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QEventLoop;
class TestScreenHelper;
class VDLConnection;
class VDLSPort;

// A seam line split into its first pixel, its inner run and its last pixel, in this order. The
// line runs from (x1, y1) to (x2, y2); the gap page's pattern link splits its lines the same way.
QVector<QRect> gapLineRects(double x1, double y1, double x2, double y2);
// The same three pieces without a container of their own, for callers that split thousands of
// lines at a time.
std::array<QRect, 3> gapLinePieces(double x1, double y1, double x2, double y2);

namespace CorrectManger {

// One cabinet of the connection as placed on the screen.
// Boards are numbered over the wall in 16 bits, 0xFFFF standing for no board: a wall has at most
// this many.
constexpr qint64 kMaxWallBoards = 0xFFFE;

// The LED boards a cabinet of this size is cut into: whole boards only, as many as get numbers.
inline qint64 boardsCutIn(QSize cabinet, QSize boardSize)
{
    return boardSize.isEmpty() || cabinet.isEmpty()
               ? 0
               : qint64(cabinet.width() / boardSize.width()) * (cabinet.height() / boardSize.height());
}

struct PortBlock
{
    QRectF rect;                          // screen pixels, relative to the connection's screen rectangle
    quint16 index = 0xFFFF;               // block number, 1..n down the columns
    qint32 boardCount = -1;               // LED boards per cabinet, 0 when no board size is known
    CorrectDataHelper *helper = nullptr;  // owned by the manager
    bool built = false;                   // made from a connection
};

// One pixel-thick edge of a cabinet or board with the seam value set on it.
struct SeamLine
{
    QRect rect;
    QByteArray coefficients;                       // the owning helper's records under the line, as last read
    QByteArray value = QByteArray("\x01\x01\x01", 3);  // red, green, blue
    bool selected = false;                         // a value was set since the last reset
};
using SeamLines = QMap<QRectF, SeamLine>;

struct CabinetSeams
{
    QRectF rect;
    SeamLines lines;
    quint16 blockIndex = 0xFFFF;
};

struct BoardSeams
{
    QRectF rect;
    SeamLines lines;
    quint16 number = 0xFFFF;
    quint16 boardIndex = 0xFFFF;
    quint16 blockIndex = 0xFFFF;  // the owning block
};

class CorrectDataHelperManger;

// The calibration and gap work of a sender card: each card has a document of its own, keyed by its
// item uuid, made when first asked for and kept while the program runs (a card back under another
// connection id finds its work); a null card's holds the wirings read while no card was in use.
// Taking another card into use drops nothing. GUI thread only.
CorrectDataHelperManger *documentOf(const CardHandle &card);
// Drops the work of every card's document, as at the program's start.
void clearDocuments();
// The cards in use whose documents hold the mark asked for (CorrectDataHelperManger::holdsUncured or
// holdsUnsavedBatches).
QList<QUuid> markedCardsInUse(bool (CorrectDataHelperManger::*mark)() const);
// Every document's marks go, as at the program's start.
void clearMarks();
// Lets the data of every document go into its card's files (CorrectDataHelperManger::letDataGo) but
// the card in use's and those asked for (documentOf) since the last time: documents not shown. Runs
// by itself once the event loop turns after a document was asked for.
void letGoOfDocumentsNotShown();

// Tells of changes of every card's document, each with the document it came from: a page reacts
// to those of the document it shows.
class WorkDocuments : public QObject
{
    Q_OBJECT
public:
    static WorkDocuments *relay();
    // The calibration page, set on every document (CorrectDataHelperManger::setPage), also on those
    // made later.
    void setPage(QObject *page);
    QObject *page() const { return m_page; }

signals:
    void blocksCleared(CorrectDataHelperManger *document);
    void gapSeamsReset(CorrectDataHelperManger *document, const QList<quint16> &cabinets);
    void correctionSwitch(CorrectDataHelperManger *document, bool on);
    void hdmiBypassStatus(CorrectDataHelperManger *document, bool on);

private:
    QPointer<QObject> m_page;
};

// The calibration data of the cards' walls (see documentOf): one port-block helper per cabinet, the
// cabinets cut into LED boards, the seam maps of the gap page, the batch send, the import and
// export of whole folders and the default correction files. The pages reach it from the GUI
// thread only.
class CorrectDataHelperManger : public QObject
{
    Q_OBJECT
public:
    using Blocks = QMap<QRectF, PortBlock>;
    // A folder chosen by the user (empty when cancelled); tests put their own in place of the dialog.
    using FolderDialog = std::function<QString(const QString &title, const QString &start)>;

    // The work of the cards is reached by documentOf; tests make their own.
    CorrectDataHelperManger();
    ~CorrectDataHelperManger() override;

    // The card (its connection id) whose document this is; null for the no-card document. A card
    // back under another id hands its blocks and work to the new id.
    void setCard(const QUuid &card);
    QUuid card() const { return m_card; }

    // ---- data of a document not shown ----
    // The blocks' records go into a file of the card beside its work file (written whole) and leave
    // memory; marks, boards, seams and counts stay. Nothing goes while a block is in use or a send
    // runs, while no work folder is kept, or before the work file holds the work not exported; a
    // failed write keeps them. Data that came back whole and were only read since go again into
    // the file they came from, unwritten. True when the data are away.
    bool letDataGo();
    // They come back, each block's checked against what went, before anything reads them (every
    // reader of a block's records brings them back first). A block whose data do not come back (the
    // file damaged or gone: moved aside, said, never read) takes its work not exported from the work
    // file and holds no data otherwise. A file read back whole stays for the next going.
    void bringDataBack();
    bool holdsDataAway() const;

    // ---- blocks and boards ----
    // Builds the blocks from the wiring of the card in use. A wiring of the card whose wiring built
    // the blocks that gives the cabinets there are already keeps them with their data (the chains
    // may differ: ports and card numbers follow the connection; another board size cuts them into
    // other boards, as rebuildModuleData does); any other drops them, another card's wiring also
    // when its wall is built alike.
    bool initFromConnection(VDLConnection *connection);
    // Cuts every cabinet into boards of the new size; the cabinets keep their data. False, and
    // nothing cut, for a size that would cut the wall into more boards than it numbers.
    bool rebuildModuleData(quint16 boardWidth, quint16 boardHeight);
    // The card whose wiring built the blocks, whose work their data are, by its itemUuid(): kept
    // while that card is gone. Null for blocks built while no card was in use, or none.
    QUuid dataOwner() const { return m_dataOwner; }
    // The LED-board size was set anew (the driver's size now): when the wiring gives the cabinets
    // there are, they are cut into the new boards and keep their data and their card, whichever
    // card is in use; otherwise the blocks are built from the wiring (initFromConnection).
    bool applyBoardSize(VDLConnection *connection);
    // The wiring gives the cabinets there are, and the driver's size boards other than those they
    // are cut into: applyBoardSize would cut them anew.
    bool cutsOtherBoards(VDLConnection *connection);
    // The LED-board size the card's cabinets are cut by: the card's size, or, while its receiving
    // cards give none, one the cabinets do not split into (the status bar says so), or one that
    // would cut the wall into more boards than it numbers, or while the data's cut was kept (by the
    // user, cutAnewAllowed, or by a read of the wiring while values on the old boards' edges were
    // not exported), the boards the cabinets held are cut into (as built, or cut anew since). The
    // pages draw and offer these boards.
    QSize cutBoardSize() const;
    // The one rule before the cabinets are cut into other boards (`boards`; the card's own when
    // empty): values on the old boards' edges not exported go only once `letGo` (the guard's
    // question) says they were exported or let go. Otherwise the data keep their cut, which
    // cutBoardSize() gives the pages until the next step that would cut them asks again, and the
    // cut must not go on. A size that would cut the wall into more boards than it numbers cuts
    // nothing and must not be taken (false): it asks nothing, leaves a cut kept as it is, and the
    // status bar says why.
    bool cutAnewAllowed(QSize boards, const std::function<bool()> &letGo);
    // Deletes every block's helper (a helper still in use is retired instead) and announces it
    // with sig_blocksCleared; also those of the blocks put aside for other cards.
    void clearHelpers();
    // The same for the blocks of the card in use only.
    void dropShownBlocks();
    // The blocks were built for this grid of the connection diagram (rows, columns, cabinet
    // size), or there are none to lose.
    bool fitsGrid(int rows, int columns, int moduleWidth, int moduleHeight) const;
    // dropShownBlocks for a layout the wiring no longer has; the status bar says when data adjusted
    // and not exported went with the blocks. Another card's blocks holding such data are put aside
    // for that card instead.
    void dropBlocks();
    // Cabinets holding data adjusted and not exported that building from this wiring of the card in
    // use would drop: 0 when it is the wiring of the blocks' card and gives the cabinets there are
    // (their data stay, whatever boards), or no such data are held. A null wiring stands for one of
    // another layout.
    int adjustedDroppedBy(VDLConnection *wiring);
    // Before a wiring change the user starts: asks whether the adjusted data it would drop may go.
    // True when nothing would be dropped, or when the user goes on (the blocks go at once); false
    // when the user keeps them, and nothing has changed.
    bool confirmWiringChange(VDLConnection *wiring);
    // The same for a change made by `change` (true when it was made: a read shown, a wiring the
    // card took): the data asked about go only once it succeeded, silently since the user let
    // them. False when the user keeps them or `change` failed; the data then stay.
    bool confirmWiringChange(VDLConnection *wiring, const std::function<bool()> &change);
    // The same for a run that draws the wiring anew, maybe more than once, and may give up (the
    // automatic connection): while `run` goes, the blocks asked about are held apart, so that its
    // drawings neither drop nor ask about them. `run` gives the wiring it left on the card in use,
    // null when it gave up: the blocks come back, and go only when that wiring has other cabinets.
    // False when the user keeps them (nothing ran). A card that came into use meanwhile does not
    // get them: they are put aside for their card.
    bool confirmWiringRun(const std::function<VDLConnection *()> &run);
    // What the guard asks before data adjusted and not exported on that many cabinets of the card
    // would be dropped: export, discard, or stay.
    static WorkGuard::Question adjustedQuestion(int cabinets, const QUuid &card);
    CorrectDataHelper *helperByKey(quint16 number) const;
    CorrectDataHelper *helperAt(const QRectF &rect) const;
    PortBlock blockAt(const QRectF &rect) const;
    void blockEntries(QList<CorrectDataHelper *> &out) const;
    void moduleFileNames(QMap<quint16, QString> &out) const;
    // Cabinets holding work no export wrote (CorrectDataHelper::holdsUnexportedWork):
    // data adjusted, or seam values folded in, not exported since. The one count of work not
    // exported: every question before such work is dropped, on either page or for a wiring, and
    // both pages' leave questions ask by it.
    int unexportedCabinets() const;
    bool hasUnsavedCorrectData() const { return unexportedCabinets() > 0; }
    // Such work went on into gap mode (the gap page's wizard switched the card there): gap mode's
    // leave question covers it, as no other question of gap mode does, until that question was
    // answered once or the card is back in correction mode.
    void setWorkCarriedIntoGapMode(bool carried) { m_workCarriedIntoGapMode = carried; }
    bool holdsWorkCarriedIntoGapMode() const { return m_workCarriedIntoGapMode && hasUnsavedCorrectData(); }

    // ---- work the card's receiving cards hold but do not keep ----
    // Both pages set and read these marks of their card's document, and nothing writes them to the
    // work file: after a power cycle the receiving cards hold none of that work.
    // Data sent and not cured, naming the stores it went to (CardMark::Kind): the cure saves those,
    // whatever a page shows or has chosen since.
    bool holdsUncured() const { return m_uncured; }
    // The stores the mark names; `fallback` when there is no mark or it names none (set by hand).
    int uncuredKinds(int fallback) const;
    // Adds these kinds to the mark (marked), or takes them off, the mark going once none is left.
    void markUncured(bool marked, int kinds);
    // Multi-batch adjustment parameters applied to the receiving cards and not saved.
    bool holdsUnsavedBatches() const { return m_batchesUnsaved; }
    void markBatchesUnsaved(bool unsaved) { m_batchesUnsaved = unsaved; }
    // ---- gap mode's seam values ----
    // The values set on the gap page's canvas in gap mode and not exported (the picture the page
    // exports is their only file): each seam line in picture pixels with its upper-left, average
    // and bottom-right values and, when a channel key chose one, its colour row. The card's work as
    // the rest is: kept in its work file, and on the page's canvas again when it shows the card.
    using GapSeams = QList<QPair<QLineF, QByteArray>>;
    // Replaces them all with these, each as given (also one at 128); an empty list once they were
    // exported or let go.
    void setGapModeSeams(const GapSeams &seams);
    // A step: these seams take these values (one given none goes), the others keep theirs.
    void stepGapModeSeams(const GapSeams &seams);
    // Read from the card's work file the first time its work is asked for.
    GapSeams gapModeSeams();
    bool holdsGapModeSeams() const { return !m_gapModeSeams.empty(); }
    // The card's seam values as its last imported or exported picture holds them (none after the
    // factory values): the file holds them, so no work file keeps them. The page shows them when it
    // draws the card's grid with no work of the card kept, also after work was let go.
    void setGapModeShown(const GapSeams &seams);
    GapSeams gapModeShown() const;
    // Seams were set since their last export, also when each is back at 128 and none holds a value
    // of its own: the picture an export gives is then another than the one exported last. Held
    // while the program runs; the page's canvas takes it back with the card's values.
    void markGapModeModified(bool modified) { m_gapModeModified = modified; }
    bool gapModeModified() const { return m_gapModeModified; }
    bool hasLoadedCorrectData() const;
    // Values on the LED boards' edges, in the data or in the boards' seam map, that other boards
    // would drop.
    bool holdsBoardSeams() const;
    // Whether boards of this size drop such values not exported: not when every port is already cut
    // by it, nor when it would cut the wall into more boards than it numbers (it cuts nothing).
    bool dropsBoardSeams(QSize size) const;
    // The cabinets whose such values, not exported, other boards would drop (one at least while
    // values not folded in are held): the others keep their data, cut into the new boards, or their
    // file keeps the values.
    int boardSeamCabinets() const;
    // The gray table of the last gray file imported for this card, written to its receiving cards
    // on request; empty until one is imported.
    const QByteArray &grayTable() const { return m_grayTable; }
    void setGrayTable(const QByteArray &table) { m_grayTable = table; }
    // A copy of the card's wiring as last read or given for this work, which the calibration page
    // draws the card's grid from and walks its ports by; null while none was (or the last read
    // failed). Another card's read leaves it as it is.
    VDLConnection *wiring() const { return m_wiring.get(); }
    void setWiring(const VDLConnection *wiring);
    // "Grayscale Fine" of the card's receiving cards as last read or written for this work: a cure
    // erases the card's gray data automatically when on. Off while none was.
    bool grayFine() const { return m_grayFine; }
    void setGrayFine(bool on) { m_grayFine = on; }
    // The LED-board size the card's parameters gave while its calibration page was not shown: the
    // page's next entry cuts the card's boards by it. None once that entry ran or the card's grid
    // was given anew.
    std::optional<QSize> paramBoardSize() const { return m_paramBoardSize; }
    void setParamBoardSize(std::optional<QSize> size) { m_paramBoardSize = size; }
    void setLayerIndex(quint8 layer);
    void setRegisterValues(std::vector<uint8_t> values);

    // The calibration page stores itself here; it hears of every file an import loads and is the
    // notify target of the helpers made afterwards.
    void setPage(QObject *page) { m_page = page; }
    QObject *page() const { return m_page; }

    const Blocks &blocks() const
    {
        ensureNumbers();
        return m_blocks;
    }
    QRectF screenRect() const
    {
        ensureNumbers();
        return m_screenRect;
    }
    qint16 moduleWidth() const { return m_moduleWidth; }
    qint16 moduleHeight() const { return m_moduleHeight; }
    QMap<quint8, QSize> boardSizes() const { return m_boardSizes; }
    // The one size every port's boards are cut by; invalid when no port is cut or ports differ.
    QSize uniformBoardSize() const;
    std::vector<uint8_t> registerValues() const { return m_registerValues; }
    quint8 layerCount() const { return m_layerCount; }
    quint8 currentLayer() const { return m_currentLayer; }
    // The layer the page chose with its type.
    quint8 chosenLayer() const { return m_chosenLayer; }
    int layerBytes() const { return m_layerBytes; }
    QString namingRulesPath() const { return m_namingRulesPath; }

    // ---- seam maps of cabinets (A) and boards (B) ----
    // Built anew with every build of the blocks, when first used after it: only the gap page's seam
    // work reads them, and a wiring drawn cabinet by cabinet builds the blocks at every step.
    void buildSeamMaps() const;
    void setGapBlockDataA(quint16 number, const QRect &line, const QByteArray &value);
    void setGapBlockDataB(quint16 number, const QRect &line, const QByteArray &value);
    void collectGapRectsA(QMap<QRectF, QByteArray> &out) const;
    void collectGapRectsB(QMap<QRectF, QByteArray> &out) const;
    void mergeGapBlocksA(const QMap<QRectF, QByteArray> &values);
    void mergeGapBlocksB(const QMap<QRectF, QByteArray> &values);
    // Data were loaded into these cabinets over those their seam values are in: their lines (of
    // both maps) start neutral (sig_gapSeamsReset); the other cabinets keep theirs.
    void forgetSeams(const QList<CorrectDataHelper *> &loaded);
    // The steps set on the seam maps and not yet folded into the correction data go into them.
    void foldPendingSeams();
    // The seams of these lines (of the boards' map, else the cabinets') go back to what the data
    // held before them at the next merge; the other seams keep their values. True when values folded
    // in before the maps started again were taken out of the data now.
    bool putBackGapLines(const QList<QRect> &lines, bool boards);
    void resetGapBlocksA();
    void resetGapBlocksB();
    void loadGapBlockDataA();
    void loadGapBlockDataB();
    bool clearCalculatedData();
    void gapLinesToBlocks(const QList<QLineF> &lines);

    const QMap<int, CabinetSeams> &seamMapA() const
    {
        ensureSeamMaps();
        return m_seamMapA;
    }
    const QMap<int, BoardSeams> &seamMapB() const
    {
        ensureSeamMaps();
        return m_seamMapB;
    }
    bool seamChanged() const { return m_seamChanged; }
    bool seamFreshA() const { return m_seamFreshA; }
    bool seamFreshB() const { return m_seamFreshB; }
    QList<CorrectDataHelper *> sendList() const { return m_sendList; }

    // ---- sends ----
    // The calibration page's send of every block: true when something was sent (the DC types:
    // when every block holding data was uploaded).
    bool batchSendCorrectDataFile();
    // The gap page's send: switches the HDMI bypass on, then sends the blocks the page picked
    // (sendList) or, when it picked none, every block.
    bool sendCorrectDataInBypass();
    TestScreenHelper *sendDialog() const { return m_sendDialog; }
    // What a send of blocks built from another card's wiring than the card in use's tells the user.
    static QString otherCardRefusal();
    // The rule every write of the blocks keeps, asked before anything reaches a card (a send's
    // switches and bypass, an import's registers, a cabinet's load and commands): a block built from
    // the wiring of another card than the card in use reaches no card, as its data and its receiving
    // cards are that card's wall's. The refusal to show (otherCardRefusal), empty when it may go.
    static QString ownerRefusal(const CorrectDataHelper &helper);
    // The same for every helper of a list: empty when each may go.
    static QString ownerRefusal(const QList<CorrectDataHelper *> &helpers);
    // ownerRefusal of every block.
    QString blocksRefusal() const;
    // What a send that finds a block holding data without the layer its type sends tells the user.
    static QString missingLayerRefusal(int block);
    // What the last send did not do and why, for the page's tip: nothing to send, another send
    // running, a block without the type's layer, the blocks dropped, an upload failed. Empty when
    // it went out.
    QString sendFailure() const { return m_sendFailure; }
    // Converts every helper for the current type, one task each on the global thread pool, and
    // waits for all of them; the results in the order of the list.
    static QList<CorrectSendResult> convertBlocks(const QList<CorrectDataHelper *> &helpers);
    // The same for conversions the helpers prepared (CorrectDataHelper::prepareSend).
    static QList<CorrectSendResult> convertBlocks(const QList<CorrectSendJob> &jobs);

    // ---- folders of coefficient files ----
    // Loads the file whose name ends in "_k" (or is k) into block k; every file loaded is announced
    // to the page. The number loaded, -1 without blocks; message says what went wrong.
    int importCorrectFiles(QString &message, const QString &folder);
    // The same from the default folder or one the user picks, by the naming-rule table when the one
    // sender card in use names its cabinets. -1 also when the table cannot be read.
    int importCorrectFilesByRules(QString &message, bool useDefaultFolder);
    // Writes every block holding data under its file's name (into the work folder, which is read
    // back as one screen by file number: under its block number); the number written, -1 without
    // blocks or when the folder chosen is the work folder (isInCorrectDataFolder).
    int exportCorrectData(QString &message, bool useDefaultFolder);
    // Every block's data reached a file the user chose (a whole-screen file assembled from the
    // work folder) in that many layers: a block holding more stays not exported. False when one does.
    bool markCorrectDataExported(int layers);
    static void setFolderDialog(FolderDialog dialog);
    // The documents folder's "CorrectData": where the default-folder import and export work.
    static QString correctDataFolder();
    // Whether a path is that folder or lies inside it, links resolved. The program empties the
    // folder at every import, export and simulation, so it is no place for the user's files.
    static bool isInCorrectDataFolder(const QString &path);
    // What to tell the user who picked such a path.
    static QString correctDataFolderRefusal();
    // What to tell the user whose file or folder, chosen for the wall of a card, found the page
    // showing another card's: that card gone, or another shown.
    static QString otherWallRefusal(const CardHandle &chosenFor);

    // ---- default correction files ----
    // One file per cabinet ("1.bin" .. count) in the default-data folder, every pixel the matrix of
    // the DefaultCorrectData settings: 0, -1 for an empty size, else the library's error code.
    int writeDefaultCorrectFiles(QSize cabinetSize, quint16 count, quint8 layers);
    static QString defaultCorrectDataFolder();
    // Deletes the files of a folder, not its sub-folders.
    static void clearFolderFiles(const QString &path);

private:
    // The helper's data changed since the last bypass send: the next one takes it, picked or not.
    void markChangedSinceSend(CorrectDataHelper *helper);
    // One block as a connection places it, before any helper is made.
    struct PlannedBlock
    {
        quint8 port = 0;
        int moduleIndex = 0;
        qint32 boardCount = 0;
        QSize boardSize;

        bool operator==(const PlannedBlock &other) const
        {
            return port == other.port && moduleIndex == other.moduleIndex && boardCount == other.boardCount
                && boardSize == other.boardSize;
        }
        bool operator!=(const PlannedBlock &other) const { return !(*this == other); }
    };
    using Plan = QMap<QRectF, PlannedBlock>;
    // The blocks of one port in the order of its list, each with its rectangle.
    using PortPlan = std::vector<std::pair<QRectF, PlannedBlock>>;
    // A board size refused (more boards than the wall numbers) leaves the cabinets and the ports'
    // sizes with the boards they are cut into, and sets *refused.
    Plan planBlocks(VDLConnection &connection, bool *moduleFound, QMap<quint8, QSize> *boardSizes,
                    bool *refused = nullptr);
    // Where planBlocks places the port's cabinets from: its area's corner on the screen. indexUse
    // counts the ports of each port index of the connection.
    static QPointF portOrigin(const VDLConnection &connection, const VDLSPort &port, const QMap<int, int> &indexUse,
                              const QRectF &screen);
    static QMap<int, int> portIndexUse(const VDLConnection &connection);
    // hasFirst: the port lists the cabinet of index 0, from which on its cabinets get boards.
    static PortPlan planPort(const VDLSPort &port, QPointF origin, qint64 cabinetArea, QSize boardSize,
                             bool *hasFirst, int from = 0);
    // The planned blocks by rectangle, each cabinet once: the first port listed that reaches it
    // gives its port and index, the first that gives it boards its boards (as planBlocks does).
    static PortPlan firstOfEachCabinet(PortPlan planned);
    // The blocks for a wiring that differs from the one they were built from in a few ports: the
    // cabinets of those ports are followed and the others stay as they are, with the result of a
    // build (initFromConnection). False, with nothing changed, where only a build gives that: the
    // cabinet size, the card or the board size changed, the layout changed while a block holds
    // something a build drops or boards are cut, a port that did not change shares a cabinet.
    bool followChangedPorts(const VDLConnection &connection, const QUuid &card);
    // A helper for a block as a build makes it.
    CorrectDataHelper *makeHelper(const QRectF &rect, const PlannedBlock &planned, const QUuid &card);
    // The wiring the blocks were last built or followed from, with the board size it was planned
    // with; none once the blocks changed otherwise.
    void noteBuiltFrom(const VDLConnection &connection, QSize boardSize);
    void ensureSeamMaps() const;
    // Block numbers run down the columns (x first, then y) over the whole wall, and the screen's
    // rectangle is the blocks' union: a cabinet added near a wall's left side moves the numbers of
    // nearly every block. A wiring change that adds or removes cabinets leaves both to be worked
    // out when first read; every reader of a block number or of the screen's rectangle calls
    // ensureNumbers (the helpers through their numbering).
    void ensureNumbers() const;
    void numberBlocks();
    // Every block's helper is blank (CorrectDataHelper::isBlank) and notifies the page.
    bool blocksBlank() const;
    // A port whose list of cabinets is the one before with cabinets added at its end: the number
    // of cabinets it had, else -1.
    static int extendedFrom(const VDLSPort &before, QPointF beforeOrigin, const VDLSPort &after, QPointF afterOrigin);
    // The plan gives the cabinets there are now (their boards aside).
    bool sameCabinets(const Plan &plan) const;
    // The same, and the wiring's cabinet size is theirs.
    bool sameCabinets(const VDLConnection &connection, const Plan &plan) const;
    // The board size of each planned block; empty where it gets no boards.
    static QMap<QRectF, QSize> plannedBoardSizes(const Plan &plan);
    static qint32 boardCountOf(qint64 cabinetArea, QSize boardSize);
    // Whether the wall's boards fit their numbers; said (the board size named) when they do not.
    static bool boardsNumbered(qint64 boards, QSize boardSize);
    // Every block is cut into the boards of its size (by block rect) already.
    bool sameBoards(const QMap<QRectF, QSize> &boardSizes) const;
    // Cuts every block again into boards of its size, unless they are those already: each
    // helper's board entries are replaced as a whole, its data stay; seam map B follows.
    bool recutBoards(const QMap<QRectF, QSize> &boardSizes);
    // The blocks leave the manager, which is then as after clearHelpers (sig_blocksCleared said).
    Blocks takeBlocks();
    // Deletes the helpers of blocks taken (a helper still in use is retired instead).
    void deleteBlocks(const Blocks &blocks);
    // The blocks of another card than the card in use, holding data adjusted and not exported,
    // are put aside for that card; false (nothing done) when they hold none or are no card's.
    bool parkBlocks();
    // The oldest set of blocks put aside for this card comes back as it was; false when there is none.
    bool takeParked(const QUuid &card);
    // The card's work as its work file keeps it: the blocks shown when they are its, and those put
    // aside for it, of each wall holding work not exported.
    WorkFiles::Walls workOf(const QUuid &card) const;
    // The work in the card's work file, the first time the card is seen, is put aside for it.
    void restoreWork(const QUuid &card);
    // The gap-mode seam values of the card's work file taken back (none held yet); false when they
    // are not values of seam lines.
    bool restoreGapModeSeams(const QByteArray &kept);
    // What the work file keeps of them: none for another card than the document's own.
    QByteArray gapModeSeamsOf(const QUuid &card) const;
    // The blocks shown stay for this wiring of the card: its changed chains followed, or its
    // cabinets those the blocks have (cut into the boards of boardSize()). False when it has others.
    bool keepBlocksFor(VDLConnection &connection, const QUuid &card);
    // Receiving cards that give no LED-board size (none answered, or zeros in their registers) give
    // no size to cut the cabinets anew by: for as long as this lives they are cut by the boards
    // they have; so are cabinets whose cut the user kept (cutAnewAllowed), until a step that would
    // cut them asks again. A size refused is planned by, and refused there.
    QScopedValueRollback<QSize> keepCutWithoutSize();
    // The cut the data were built with where `size` is none, or where a cut is kept; else `size`.
    QSize keptCutOr(QSize size) const;
    // The boards a size cuts the cabinets held into.
    qint64 boardsCutBy(QSize boardSize) const;
    // Whether every board a size cuts the cabinets held into gets a number.
    bool numbersBoardsOf(QSize boardSize) const;
    // The board size blocks are planned and cut by: the driver's, or while blocks put aside come
    // back, the size they were cut into. A size the cabinets (those held, else the wiring's) do not
    // split into is none (CorrectionPages::boardSizeIn).
    QSize boardSize() const;
    // The same for cabinets of that size; with `say` a size refused is told on the status bar.
    QSize boardSizeIn(QSize cabinet, bool say = false) const;
    // The cabinets' size: that of the blocks held, else the wiring's, else none known.
    QSize cabinetSize() const;
    // Asks once (WorkGuard) about the `adjusted` cabinets' data of the blocks shown, offering their
    // export; exported or let go, runs `change` and, when it succeeded, drops the blocks asked
    // about wherever they are now (shown, or put aside for their card meanwhile).
    bool dropAfter(int adjusted, const std::function<bool()> &change);
    // The question of dropAfter alone: true when the user exported the data or let them go, and
    // they are still those asked about.
    bool agreeToDrop(int adjusted);
    // The card whose wiring built the blocks (their helpers'); null when none was in use.
    QUuid blocksCard() const;
    // The card a send of the blocks goes to: theirs, or the card in use for blocks of no card.
    CardHandle sendCard() const;
    // The blocks may be this card's: built from its wiring, or from a wiring read while no card
    // was in use (as a null card is no other card). A card's document builds its own card's only;
    // the no-card document may hold the blocks of a card that came into use as they were read.
    bool blocksOfCard(const QUuid &card) const;
    // The boards a cabinet is cut into, column by column.
    static QList<QRectF> boardRects(const QRect &cabinet, QSize boardSize);
    // The layer of every helper holding data for one pass of an ALL send.
    void setSendLayer(const QList<CorrectDataHelper *> &helpers, quint8 layer);
    QString chooseFolder();
    // Loads each block's mapped file in key order; with samePrefix, named files must share the
    // name part before the first "_" of the first one loaded. Each file not loaded is added to
    // refused, named with its reason.
    int loadMappedFiles(const QMap<int, QString> &files, bool samePrefix, QStringList &refused);
    // countListed: the failure message counts the files listed, not the files mapped.
    int importNumberedFiles(QString &message, const QFileInfoList &files, bool countListed);
    // The count, then one line for each file refused, with its reason.
    static QString importFailureMessage(int total, int failed, const QStringList &refused);
    // Layer state of the last helper holding data; hasData tells whether there was one.
    void noteLayerState(const QList<CorrectDataHelper *> &helpers, bool *hasData);
    // The send of the helpers, refused before anything reaches a card when none holds data, one is
    // another card's (ownerRefusal) or another send runs; beforeOutput runs once, right before the
    // first pictures show or the first upload (the switches a send needs).
    bool sendHelpers(const QList<CorrectDataHelper *> &helpers, const std::function<void()> &beforeOutput);
    // Up to five writes of the HDMI bypass on to the send's card, each with its detection paused.
    void openBypass();
    static QString noDataText();
    // Each helper's conversion for a pass of the type (CorrectDataHelper::prepareSend), in order.
    static QList<CorrectSendJob> prepareSends(const QList<CorrectDataHelper *> &helpers, int type);
    // The conversions of every pass of a send of the type, all taken now from the data as they are:
    // one pass, or for ALL one per layer up to the most any helper takes part in.
    QList<QList<CorrectSendJob>> preparePasses(const QList<CorrectDataHelper *> &helpers, int type);
    // One pass's conversion of every helper and its send; false when a block holding data converts
    // to nothing, an upload fails or the blocks were dropped meanwhile. beforeOutput, when given,
    // runs once the conversion gave something to send.
    bool sendPass(const QList<CorrectDataHelper *> &helpers, const QList<CorrectSendJob> &jobs, int type,
                  const std::function<void()> &beforeOutput);
    // Until the send dialog's end or the send wait limit of the helpers.
    void waitForSendDialog();
    void cutIntoBoards(CorrectDataHelper *helper, QSize boardSize);
    void handOverBoards();
    void buildBoardSeams() const;
    // The helper a seam entry belongs to.
    CorrectDataHelper *seamHelper(const CabinetSeams &entry) const { return helperByKey(entry.blockIndex); }
    CorrectDataHelper *seamHelper(const BoardSeams &entry) const { return helperByKey(entry.blockIndex); }
    template <typename Map> void setGapValue(Map &map, quint16 number, const QRect &line, const QByteArray &value);
    template <typename Map> void mergeGapBlocks(Map &map, const QMap<QRectF, QByteArray> &values, quint8 level);
    template <typename Map> void loadGapBlockData(Map &map);
    void forgetSeamLevel(quint8 level);

    // The card whose wiring builds the blocks: the document's own, or the card in use for the no-card
    // document.
    QUuid ownCard() const;

    // Every block's helper, shown or put aside.
    QList<CorrectDataHelper *> helpersHeld() const;
    // Held data and cut writes earlier runs left in the work folder go (WorkFiles::removeLeftovers).
    void removeLeftovers();
    // The file of the data that went, which no block needs any more, goes.
    void removeAwayFile();
    // Values of the boards' seam map set and not folded into the data yet.
    bool pendingBoardSeams() const;
    // The file the data came back from, kept for their next going, goes.
    void removeKeptFile();
    // The kept file still holds the data of these helpers, in this order, as they are now: they may
    // go again without a write.
    bool keptFileHolds(const QString &path, const QUuid &owner, const QList<CorrectDataHelper *> &helpers) const;
    // A send, a wait or a use of a block runs.
    bool isBusy() const;

    QUuid m_card;
    Blocks m_blocks;
    // The helpers whose data went (letDataGo), in the order of their file, and that file.
    std::vector<QPointer<CorrectDataHelper>> m_away;
    QString m_awayPath;
    // The file the data last came back from whole, with its helpers in its order, the card it names
    // and its size and time as it was read: while none of them changed, the data go again without
    // being written.
    std::vector<QPointer<CorrectDataHelper>> m_kept;
    QString m_keptPath;
    QUuid m_keptOwner;
    qint64 m_keptSize = -1;
    QDateTime m_keptTime;
    QByteArray m_grayTable;
    bool m_grayFine = false;
    std::unique_ptr<VDLConnection> m_wiring;
    std::optional<QSize> m_paramBoardSize;
    // Blocks of cards other than the card in use that hold data adjusted and not exported, as
    // they were when another card's wiring was read; each comes back when its card's is.
    struct Parked
    {
        Blocks blocks;
        std::unique_ptr<VDLConnection> builtFrom;
        QSize builtBoardSize;
        QSize cabinetSize;
        int rows = 0;
        int columns = 0;
        QMap<quint8, QSize> boardSizes;
    };
    // The blocks shown, taken away as a set to put aside.
    Parked takeShown();
    // A set put aside becomes the blocks shown, as it was.
    void showParked(Parked &&parked);
    // Oldest first: one set for each wall of the card whose work was put aside.
    std::map<QUuid, std::vector<Parked>> m_parked;
    // Work held apart while a run redraws the wiring (confirmWiringRun), with its card: still the
    // card's work, so its file keeps it.
    std::vector<std::pair<QUuid, const Parked *>> m_held;
    // Counts the times blocks were taken away (cleared or put aside).
    quint64 m_blocksTaken = 0;
    // The user let the data asked about go for the change under way: a drop it makes says nothing.
    bool m_dropAgreed = false;
    bool m_workCarriedIntoGapMode = false;
    bool m_uncured = false;
    int m_uncuredKinds = 0;
    bool m_batchesUnsaved = false;
    // Gap mode's seam values by line (x1, y1, x2, y2).
    std::map<std::array<qreal, 4>, QByteArray> m_gapModeSeams;
    std::map<std::array<qreal, 4>, QByteArray> m_gapModeShown;
    bool m_gapModeModified = false;
    // Set while blocks put aside come back: the board size they were cut into.
    QSize m_cutFor;
    std::unique_ptr<VDLConnection> m_builtFrom;
    QUuid m_dataOwner;
    // The boards the blocks are cut into: as built, or as cut anew since.
    QSize m_builtBoardSize;
    // The data's cut kept over the card's boards (by the user, or by a read): the question comes
    // again with the next cut.
    bool m_cutKept = false;
    QList<ModuleCorrectInfo> m_pendingBoards;
    QPointer<QObject> m_page;
    mutable QMap<int, CabinetSeams> m_seamMapA;
    mutable QMap<int, BoardSeams> m_seamMapB;
    // The blocks were built since the seam maps were.
    mutable bool m_seamMapsDue = false;
    // Blocks were added or removed since the numbers and the screen's rectangle were worked out.
    mutable bool m_numbersDue = false;
    // The page the helpers of the blocks notify: m_page when they were made.
    QPointer<QObject> m_blocksPage;
    bool m_seamChanged = false;
    // A step waiting in the seam maps was set while the blocks were another card's than the card in
    // use: no merge folds the steps in until they are the card in use's again.
    bool m_seamStepsOfOtherCard = false;
    QRectF m_screenRect;
    QFutureWatcher<CorrectSendResult> m_resultWatcher;
    QPointer<QObject> m_messageContext;
    QPointer<TestScreenHelper> m_sendDialog;
    QEventLoop *m_waitLoop = nullptr;
    quint8 m_layerCount = 0;
    quint8 m_currentLayer = 0;
    int m_layerBytes = 0;
    std::vector<uint8_t> m_registerValues;
    qint16 m_moduleHeight = 0;
    qint16 m_moduleWidth = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    // The layer the page chose with its type; every helper gets it, also those made later.
    quint8 m_chosenLayer = 0;
    QMap<quint8, QSize> m_boardSizes;
    bool m_seamFreshA = false;
    bool m_seamFreshB = false;
    QString m_namingRulesPath;
    QList<CorrectDataHelper *> m_sendList;
    // The helpers whose data a seam merge or reset, or a file loaded, changed since the last bypass send.
    QList<CorrectDataHelper *> m_seamWritten;
    QString m_sendFailure;
    WorkFiles m_workFiles{[this](const QUuid &card) { return WorkFiles::Work{workOf(card), gapModeSeamsOf(card)}; }};

signals:
    void showImageFinished();
    void sig_SCCorrectionSwitch(bool isCorrect);
    void sig_HDMIByPassStatus(bool isByPass);
    // The blocks were dropped: helpers taken from the manager before are no longer to be used.
    void sig_blocksCleared();
    // An import, or a cabinet's file, replaced the calibration data of these cabinets (block
    // numbers): their seams were reset in both maps, as the seam values set on them went with the
    // data they were folded into.
    void sig_gapSeamsReset(const QList<quint16> &cabinets);

public slots:
    void correctDataCalculateFinished();
};

} // namespace CorrectManger
