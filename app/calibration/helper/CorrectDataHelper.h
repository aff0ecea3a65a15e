#pragma once

#include "ModuleCorrectInfo.h"
#include "RectOrder.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/convert/ICorrectDataConvert.h"
#include "calibration/send/TestScreenHelper.h"
#include "device/CardHandle.h"

#include <QAction>
#include <QByteArray>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CorrectDataHelper;
class RoundedMenu;

using CorrectSendResult = QPair<CorrectDataHelper *, QByteArray>;

// One block's conversion for a send, taken from the block on the GUI thread before the conversion
// starts (CorrectDataHelper::prepareSend). The conversion works on this alone, so the page may use
// the block again while it runs, and a send that stops waiting leaves nothing of the block to it.
struct CorrectSendJob
{
    CorrectDataHelper *helper = nullptr;
    // A converter of its own, of the block's converter's type, set to the block's rectangle; null
    // when there is nothing to convert.
    std::shared_ptr<ICorrectDataConvert> converter;
    // The block's data when the send started, shared with the block (and every pass of the send)
    // until one of them changes: the conversion takes the records of its layer from them.
    QByteArray source;
    QSize size;
    // The block holds data of the layer being sent: converting to nothing then fails the send.
    bool toSend = false;
    // The block's layer and the type of its converter for this pass, which the send dialog draws
    // the pass's pictures with (CorrectDataHelper::enterPass).
    quint8 layer = 0;
    int drawType = 0;
};

// The job's helper and its converted bytes, empty when there was nothing to convert. Runs on a pool
// thread, one task per block; it reads nothing of the helper.
CorrectSendResult convertSendJob(const CorrectSendJob &job);
// Converts one helper's data now for the current correction type (GUI thread).
CorrectSendResult convertForSend(CorrectDataHelper *helper);

// The calibration coefficients of one port block (a cabinet as placed on the screen): the data as
// edited, its LED boards, the converter of the current type and the file access object. The
// calibration manager creates one per block and numbers it; the pages load, adjust, export and send
// the block through it, and hear the outcome through queued calls of named slots on notifyTarget.
class CorrectDataHelper : public QObject
{
    Q_OBJECT
public:
    enum SourceKind { SourceBin = 0, SourcePicture = 1 };
    static constexpr quint16 kNoBoard = 0xFFFF;

    // Marks a helper as used across nested event loops (a send and its waits, a file dialog). The
    // manager does not delete a helper in use when it drops its blocks: it retires it, and the
    // helper deletes itself once its last use ends. A retired helper belongs to no block: what
    // used it stops and reports failure.
    class InUse
    {
    public:
        explicit InUse(CorrectDataHelper *helper);
        InUse(InUse &&other) noexcept;
        ~InUse();
        InUse(const InUse &) = delete;
        InUse &operator=(const InUse &) = delete;
        InUse &operator=(InUse &&) = delete;

    private:
        QPointer<CorrectDataHelper> m_helper;
    };

    // A file dialog: the chosen path (empty when cancelled) and, for the open dialog, the filter
    // the user picked. Tests put their own in place of the real dialogs.
    struct FileChoice
    {
        QString path;
        QString filter;
    };
    using FileDialog = std::function<FileChoice(bool save, const QString &title, const QString &folder,
                                                const QString &filters)>;
    // The board-position choice for a whole-block file loaded onto one board: the position (row by
    // row from 1) or 0 when cancelled. grid is (rows, columns).
    using BoardPositionChooser = std::function<int(QSize grid, QSize boardSize)>;

    explicit CorrectDataHelper(QObject *parent = nullptr);
    ~CorrectDataHelper() override;

    static void setFileDialog(FileDialog dialog);
    // Asks the file dialog in use (the system's or a test's), starting at the last folder.
    static FileChoice askFile(bool save, const QString &title, const QString &filters);
    static void setBoardPositionChooser(BoardPositionChooser chooser);
    // Asked before a cabinet's own load or delete drops its data: true lets it go on. The page
    // showing the cabinets offers work not exported for export there, as its imports do; none set
    // lets every load go on.
    using ReplaceGuard = std::function<bool(const CorrectDataHelper &helper)>;
    static void setReplaceGuard(ReplaceGuard guard);
    // How long a single-block send waits for the send dialog's end (10000 ms).
    static void setSendWaitLimit(int milliseconds);
    static int sendWaitLimit();

    virtual void setPort(int port) { m_port = port; }
    virtual int port() const { return m_port; }
    virtual void setSubport(int subport) { m_subport = subport; }
    virtual int subport() const { return m_subport; }
    virtual void setModuleIndex(int index) { m_moduleIndex = index; }
    virtual int moduleIndex() const { return m_moduleIndex; }
    virtual void setConvertRect(QRect rect);
    virtual QRect convertRect() const { return m_convertRect; }
    // Loads a whole-block ".bin" file or picture; false (nothing changed, loadError says why) when
    // it does not fit: a file of another size than the block, also of as many pixels, is refused.
    virtual bool setConvertFilePath(QString path, quint16 unused = 0);
    virtual QString convertFilePath() const { return m_filePath; }
    // The menus are made on first use: a wall has a helper per cabinet, rebuilt with every change
    // of its wiring, and few are ever right-clicked.
    virtual RoundedMenu *correctMenu() const;
    virtual bool isLoaded() const { return !m_filePath.isEmpty(); }
    virtual void setBlockIndex(int number);
    virtual RoundedMenu *pcbMenu() const;
    // Reads a file into out without changing the helper's data.
    virtual bool loadCorrectData(QString path, QByteArray &out);
    virtual void setCorrectData(QString path, QByteArray data);
    // Writes the data to a file, a picture unless the name ends in ".bin"; a name without suffix
    // takes that of the kind of data (exportName). A ".bin" file holds every layer, a picture the
    // layer the current type edits and sends. The not-exported mark stays: only the caller knows
    // whether the file went where the user wanted it (markExported, when exportsEverything).
    // `error`, when given, says why nothing was written.
    virtual bool exportTo(QString path, QString *error = nullptr);
    virtual bool hasCorrectData() const;

    void selectConverter(int code);
    // The conversion of one send pass of the type the send started with (GUI thread): the layer
    // being sent is the type's own, or, for ALL, currentLayer. Picks the block's converter, which
    // the send dialog draws the pictures with. A conversion of this block still running (its send
    // stopped waiting) is waited for first, and its results are dropped.
    CorrectSendJob prepareSend(int type);
    // Every pass of a send of the type at once, as the data are now: one job, or for ALL one per
    // layer the block takes part in (allTypePasses). A send sends these, whatever is loaded, deleted
    // or edited during its waits; that is for the next send.
    QList<CorrectSendJob> prepareSendPasses(int type);
    // The records of the layer of the data of a block of the size, their positions those in the
    // block; empty when the data hold no such layer.
    static QByteArray layerRecords(const QByteArray &data, QSize size, int layer);
    // The block takes the layer and the converter of the pass the job was prepared for: the send
    // dialog draws the pass's pictures with them.
    void enterPass(const CorrectSendJob &job);
    // The sender card whose wiring placed this block (the manager's blocks; null for a page's own
    // helper): its data belong to that card's wall.
    void setCard(const QUuid &card);
    QUuid card() const { return m_card; }
    // The block is of no card, or of the card in use: its data may be sent.
    bool ofCardInUse() const;
    // Asked before anything of the block reaches a card (a load with its registers, a command to its
    // receiving card), its data leave it (an export) or go (a delete): the refusal to show, empty
    // when it may go. The manager gives its blocks its
    // rule (CorrectDataHelperManger::ownerRefusal); a helper without one acts on its card.
    using OwnerCheck = std::function<QString(const CorrectDataHelper &)>;
    void setOwnerCheck(OwnerCheck check) { m_ownerCheck = std::move(check); }
    // The card the block's calls go to: its card, or the card in use for a block of no card.
    CardHandle sendCard() const;
    bool isInUse() const { return m_useCount > 0; }
    // Holds nothing that a helper made anew for its block lacks: no data, file, board, edit, seam
    // or chosen board, and nothing uses it. A new wiring may keep such a helper in
    // place of a new one.
    bool isBlank() const;
    // Helpers of the process that were given anything beyond their place on the wall (data, a file,
    // boards, an edit, a send, a use), counted from then until deleted: while none is, every helper
    // is blank without going through them. Every call that can give a helper such state counts it.
    static int heldCount();
    bool isRetired() const { return m_retired; }
    // The blocks were dropped while this helper was in use: its send ends, as failed.
    void retire();
    // The layer the page chose with its type (the manager hands it to every block, also to blocks
    // loaded later). Sends and edits work on the layer the current type takes: a layer type's own
    // layer, else the chosen one; a one-layer block has only layer 0.
    void setChosenLayer(quint8 layer);
    // The layer a type edits and sends of data of several layers: a layer type's own, else the
    // chosen one.
    static quint8 layerOfType(int type, quint8 chosenLayer);
    // The sends of the ALL type that this block takes part in: one per layer up to the CH layer,
    // one for a one-layer block (in the ALL layout).
    int allTypePasses() const;
    ICorrectDataConvert *converter() const { return m_converter.get(); }
    // The board a board menu's action is for, chosen before the menu opens.
    void setCurrentModule(quint16 number);
    quint16 currentModule() const { return m_currentBoard; }
    // Stores the board's entry; with apply, its rates go onto the layers the type edits now (from
    // the records before any rate), which keep them until they are edited again.
    void setModuleInfo(quint16 number, const ModuleCorrectInfo &entry, bool apply);
    // The rates set last on the layer the type edits now: 1.0 each for a layer never edited.
    ModuleCorrectInfo::Rates boardRates(quint16 number);
    // Rates set now would scale nothing: the cabinet's data lack every layer the type scales. The
    // refusal, ending in what was not done; empty when they scale a layer or there are no data yet.
    QString rateRefusal(const QString &outcome);
    // The cabinet is cut into other boards: its board entries go as a whole and are handed to the
    // caller (with their file access objects, which the manager owns). The data stay as adjusted,
    // and the boards cut next start from them.
    QList<ModuleCorrectInfo> takeBoards();
    // False (board and block unchanged) when a named file gives no data. A picture is read as a
    // picture of the cabinet, scaled to it as the cabinet's load scales it. A reset of a board of a
    // block without data leaves the block without data.
    bool loadBoardFile(ModuleCorrectInfo &entry, const QString &path, int blockInFile);
    // Why the last load of the block (setConvertFilePath) or of a board (loadBoardFile) was
    // refused, for the user; empty when it was taken or no reason is known.
    QString loadError() const { return m_loadError; }
    // What the answer of a dialog tells the user when the blocks were dropped while it was open (a
    // wiring read anew): the file chosen is for none of the cabinets there are now.
    static QString blocksChangedRefusal();
    // The blocks were dropped during a dialog of this helper: says so (blocksChangedRefusal) and
    // gives true; false while the helper is still one of the blocks.
    bool droppedDuringDialog() const;
    // What the answer of a board's dialog tells the user when the cabinet was cut into other boards
    // while it was open: the file chosen is for a board there is no more.
    static QString boardsChangedRefusal();
    // One piece of a seam folded in: its pixels, the seam line it belongs to (both in the block's
    // pixels) and its value; empty for a line put back, which leaves a pixel another line of the
    // same fold gives a value to that line.
    struct SeamPiece
    {
        QRectF piece;
        QRectF line;
        QByteArray value;
    };
    // Each piece of `seams` counts as a line of its own.
    void assembleModuleData(QRect area, quint8 level, const QMap<QRectF, QByteArray> &seams);
    // Folds the pieces in, in their order: where two share their pixels the later value holds.
    void foldSeamPieces(QRect area, quint8 level, const QList<SeamPiece> &pieces);
    void readRectData(const QList<QRectF> &rects, QMap<QRectF, QByteArray> &out);
    // As readRectData, from the data as they were before the first application of the seam level's
    // values since it started again (0 cabinets, 1 boards): what the values of that level's map
    // are applied on.
    void readLevelStartData(const QList<QRectF> &rects, quint8 level, QMap<QRectF, QByteArray> &out);
    void restoreBackup();
    // The manager reset the values of one seam level (0 cabinets, 1 boards): the next application
    // of that level builds on the data as they are then.
    void forgetSeamLevel(quint8 level);
    // The seams applied on these lines (in the block's pixels) are taken out of the data, at every
    // level and however long ago they were applied; the others stay, also where they share a pixel
    // with a line taken out or lie on one (a board's edge on its cabinet's). False when none was
    // applied there.
    bool putBackSeamLines(const QList<QRectF> &lines);

    // The type's (minimum, maximum) of the diagonal and of the other matrix entries.
    static std::pair<CBinPixelData::MatrixLimits, CBinPixelData::MatrixLimits> matrixLimits(int typeCode);

    // ---- state the manager and the pages read and set ----
    int blockIndex() const { return number(); }
    // Called before the block number is read: the numbers a wiring change left to be worked out are
    // worked out first. Empty for a helper whose blocks are gone.
    void setNumbering(std::function<void()> numbering) { m_numbering = std::move(numbering); }
    int sourceKind() const { return m_sourceKind; }
    QObject *notifyTarget() const { return m_notifyTarget; }
    void setNotifyTarget(QObject *target) { m_notifyTarget = target; }
    const QMap<quint16, ModuleCorrectInfo> &boards() const { return m_boards; }
    QMap<quint16, ModuleCorrectInfo> &boards()
    {
        noteHeld();
        return m_boards;
    }
    QByteArray workingData() const { return blockData().working; }
    QByteArray baseData() const { return blockData().base; }
    QByteArray seamBackup() const { return blockData().seamBackup; }
    bool isModified() const { return m_modified; }
    bool isUnexported() const { return m_unexported; }
    // Work on the cabinet no file holds: data adjusted, or seam values folded in, not exported
    // (also once the board files they were folded into are reset: an export into a folder writes
    // them all the same).
    bool holdsUnexportedWork() const { return m_unexported && ((m_modified && hasCorrectData()) || m_backupTaken); }
    // A file loaded into this board now would drop rates it holds on the layers the file replaces,
    // rates that scaled data no export holds.
    bool boardLoadDropsWork(quint16 number) const;
    // The data reached a file the user chose.
    void markExported()
    {
        m_unexported = false;
        blockData().inFile = blockData().working;
        emit workChanged();
    }
    // The work on the cabinet no file holds (holdsUnexportedWork), for a work file: the data as
    // adjusted and before, the form of the file they came from, the rates of its boards. Empty
    // when it holds none.
    QByteArray unexportedWork() const;
    // That work back on a cabinet of its size just made (boards cut as they were): not exported.
    // False, nothing changed, for bytes unexportedWork() of a cabinet of another size did not make.
    bool restoreWork(const QByteArray &work);
    // ---- data let go while the block's document is not shown ----
    // The data go (letDataGo) only once the document keeps them in a file of its own; they come
    // back through this, which the document sets, before anything reads them (blockData()).
    void setBringBack(std::function<void()> bringBack) { m_bringBack = std::move(bringBack); }
    bool isAway() const { return m_away; }
    // Holds data a file of the document must keep before they can go.
    bool holdsData() const;
    // The data as a file of the document keeps them (awayBytes), and their going once that file
    // is written, with the digest (digestOf) of the bytes it holds: only the records go, every
    // mark and board stays. takeDataBack gives them back; false, nothing changed, for bytes other
    // than those that went.
    QByteArray awayBytes() const;
    static QByteArray digestOf(const QByteArray &awayBytes);
    void letDataGo(const QByteArray &digest);
    bool takeDataBack(const QByteArray &bytes);
    // The digest of the bytes the data last came back from (takeDataBack) while nothing could have
    // changed them since (no access that may write them): the file they came from still holds them,
    // and they may go again without being written. Empty otherwise.
    QByteArray keptDigest() const { return m_dataKept ? m_awayDigest : QByteArray(); }
    // The data that went did not come back (their file damaged or gone): the block holds no data,
    // no file and no seam, as a block never loaded; its boards stay.
    void loseAwayData();
    // The name exportTo writes under: path, with the suffix of the save dialog's filter for the kind
    // of data when it has none.
    QString exportName(const QString &path) const;
    // An export under this name keeps all the block holds: a ".bin" file, or a lossless picture
    // (".png", ".bmp") of a block of one layer whose records the picture gives back. Any other
    // leaves the block not exported.
    bool exportsEverything(const QString &path) const { return exportShortfall(path).isEmpty(); }
    // Why an export under this name keeps less than the block holds, for the user; empty when it
    // keeps all.
    QString exportShortfall(const QString &path) const;
    // Whole layers of the block the data hold.
    int dataLayers() const;
    // The save dialog's filter for data of a kind (SourceKind).
    static QString saveFilter(int sourceKind);
    bool hasSeamBackup() const { return m_backupTaken; }
    // Seams on the LED boards' edges are applied in the data: other boards take them out again.
    bool holdsBoardSeams() const;
    // The manager asks for the data before the seams back before the next seam application.
    void setRestoreRequest(bool request)
    {
        noteHeld();
        m_restoreRequest = request;
    }
    bool restoreRequest() const { return m_restoreRequest; }
    quint8 layerCount() const { return m_layerCount; }
    quint8 currentLayer() const { return m_currentLayer; }
    void setCurrentLayer(quint8 layer) { m_currentLayer = layer; }
    int layerBytes() const { return m_layerBytes; }
    std::vector<uchar> registerValues() const { return m_registerValues; }
    void setRegisterValues(std::vector<uchar> values)
    {
        noteHeld();
        m_registerValues = std::move(values);
    }
    CBinPixelData *pixelData() const { return m_pixelData.get(); }
    TestScreenHelper *sendDialog() const { return m_sendDialog; }

signals:
    void showImageFinished();
    // A file the user chose replaced the block's data, and with them the seam values folded in.
    void dataReplaced();
    // The data or their marks changed: what unexportedWork() gives may be other now.
    void workChanged();
    // A send of the block alone reached the receiving cards of that sender card, which hold the
    // data in these stores (CardMark kinds) and do not keep them until cured.
    void sentUncured(const QUuid &card, int kinds);

public slots:
    bool addCorrectFile();
    bool deleteCorrectFile();
    bool sendCorrectData();
    bool saveCorrectData();
    bool eraseCorrectData();
    bool reloadCorrectData();
    bool exportCorrectData();
    bool addCorrectFileFromPCB();
    bool deleteCorrectFileFromPCB();
    bool eraseCorrectDataFromPCB();
    void correctDataCalculateFinished();
    void slot_onUpgradeFinished();
    void slot_onUpgradeValueChanged();

private:
    // Counts the helper among those held (heldCount), once.
    void noteHeld();
    int number() const;
    using CardCommand = DAPI::EResult (CardHandle::*)(quint8 port, quint8 card, bool sync, int timeoutMs) const;
    // A command to the block's receiving card on the block's card, in its low-gray form under the
    // low-gray type.
    DAPI::EResult runOnReceivingCard(CardCommand ordinary, CardCommand lowGray) const;

    // Everything a whole-block load replaces, so a refused file can leave the helper as it was.
    struct LoadState
    {
        QByteArray workingData, baseData;
        int sourceKind;
        bool modified, unexported;
        quint8 layerCount, currentLayer;
        int layerBytes;
    };
    LoadState loadState() const;
    void restoreLoadState(const LoadState &state);
    void takeLayerState();
    // No seam applied yet to the data as they are now.
    void dropSeamBackups();
    // New data for every board: no rate, no board file.
    void startBoardsAnew();
    // After seams were taken out of the data: not exported unless they are what the file holds.
    void markAgainstFile();
    // A board's records were made anew from the data before the seams (a rate edit, a board
    // file): the seams applied so far go over them again.
    void reapplySeams(const QRect &board, const std::vector<int> &remade);
    // The boards are cut anew: the seams applied to the old boards leave the data, those of the
    // cabinet stay.
    void dropBoardSeams();
    // currentLayer and the file access object's layer = the layer the type takes.
    void followType();
    // A cabinet with data without the layer the layer type chosen sends (after followType): the
    // refusal, ending in what was not done; empty otherwise.
    QString missingTypeLayer(const QString &outcome) const;
    // The refusal of a file that is missing, of no kind the block takes, or cut short.
    static QString unreadableFile(const QString &path);
    // The block holds data for the layer a send of the type sends. An ALL pass may find a block
    // without that layer, which then stays out of the pass; any other block without data to send
    // fails it.
    bool hasLayerToSend(int type) const;
    // Waits for the conversion of this block's last send pass if it still runs, and drops it; a
    // run of the block's pictures still on show (of a send that stopped waiting for it) ends. One
    // picture run of a block at a time: the cards take whatever is on show.
    void endConversion();
    quint8 typeLayer(int type) const;
    // The records of the layer being sent, their positions those in the block; empty when the
    // data has no such layer.
    QByteArray sendRecords() const;
    static bool holdsLayer(const QByteArray &data, QSize size, int layer);
    QByteArray defaultData(QSize size, int layers) const;
    QSize blockSize() const { return m_convertRect.size(); }
    // The board menu's entry, or null when currentBoard is none of the helper's boards.
    ModuleCorrectInfo *currentBoardEntry();
    // The boards were cut anew (takeBoards) since the cut numbered `cut`, during a dialog of a
    // board: says so (boardsChangedRefusal) and gives true.
    bool boardsCutDuringDialog(quint32 cut) const;
    // Before the cabinet's data go (its own load or delete): work on them not exported is offered
    // through the page's guard. False when the user keeps it, or the cabinet was dropped while the
    // question was open.
    bool cabinetWorkMayGo();
    // The same before the current board's records go with the rates that scaled them, asked only
    // when such rates are not exported; false also when the cabinet was cut anew (since `cut`) or
    // the board is gone while the question was open.
    bool boardWorkMayGo(quint32 cut);
    void buildMenus();
    void notify(const char *slot, QGenericArgument a = QGenericArgument(), QGenericArgument b = QGenericArgument(),
                QGenericArgument c = QGenericArgument());
    void notifyModified();
    FileChoice chooseFile(bool save);
    // The conversion of one pass of a send of the type and the wait for the end of its own
    // pictures (or the send's wait limit); false when the data gave nothing to send, the upload
    // failed, nothing showed within the limit or the helper was retired meanwhile.
    bool runSendPass(const CorrectSendJob &job, int type);
    // The owner check passes; otherwise its refusal is logged and shown on the status bar.
    bool mayReachCard();
    void readRects(const QByteArray &data, const QList<QRectF> &rects, QMap<QRectF, QByteArray> &out);

    mutable RoundedMenu *m_correctMenu = nullptr;
    mutable RoundedMenu *m_boardMenu = nullptr;
    int m_port = 255;
    int m_subport = 0;
    int m_moduleIndex = 255;
    int m_blockIndex = 255;
    QRect m_convertRect;
    QString m_filePath;
    int m_sourceKind = SourceBin;
    QString m_loadError;
    std::unique_ptr<ICorrectDataConvert> m_converter;
    QPointer<QObject> m_notifyTarget;
    QMap<quint16, ModuleCorrectInfo> m_boards;
    // Counts the cuts into boards that replaced the entries (takeBoards).
    quint32 m_boardCut = 0;
    quint16 m_currentBoard = kNoBoard;
    // The cut the current board was chosen in (the menu runs events before its action), or the
    // cut made while none was chosen.
    quint32 m_currentBoardCut = 0;
    std::unique_ptr<CBinPixelData> m_pixelData;
    // The records of the block: as edited, before the rates (base), before the seams applied since
    // the last load (seamBackup), as the file loaded or exported last holds them (inFile), and per
    // seam level the data before that level's first application (level: a restore request of a
    // level goes back there, keeping what the other level applied before it).
    struct Data
    {
        QByteArray working;
        QByteArray base;
        QByteArray seamBackup;
        QByteArray inFile;
        QByteArray level[2];
    };
    // Every reader and writer of the records goes through these: data let go come back first.
    Data &blockData()
    {
        if (Q_UNLIKELY(m_away))
            bringBack();
        // Any access that may write them: the bytes they came back from are no longer theirs.
        m_dataKept = false;
        return m_data;
    }
    const Data &blockData() const
    {
        if (Q_UNLIKELY(m_away))
            bringBack();
        return m_data;
    }
    void bringBack() const;
    // The size of the data as edited, also while they are away.
    qint64 workingSize() const { return m_away ? m_awayWorkingSize : m_data.working.size(); }
    Data m_data;
    bool m_away = false;
    qint64 m_awayWorkingSize = 0;
    // The digest of the bytes that went, which only the same bytes give back; once they came back,
    // while m_dataKept, the digest of the data as they are.
    QByteArray m_awayDigest;
    bool m_dataKept = false;
    std::function<void()> m_bringBack;
    bool m_levelTaken[2] = {false, false};
    // One seam application: block-local pieces to seam values, on the layers the type of the
    // moment sent, held within that type's limits.
    struct SeamApplication
    {
        // The pieces as folded in, with their lines, and the values they gave their pixels.
        QList<SeamPiece> pieces;
        QMap<QRectF, QByteArray> seams;
        std::vector<int> layers;
        int type = 0;
        quint8 level = 0;  // 0 cabinets, 1 boards
    };
    // The seam applications in the data since seamBackup, in order; a level's backup was taken
    // before application m_levelMark of it.
    QList<SeamApplication> m_seamLog;
    int m_levelMark[2] = {0, 0};
    bool m_modified = false;
    bool m_unexported = false;
    bool m_backupTaken = false;
    bool m_restoreRequest = false;
    quint8 m_layerCount = 0;
    quint8 m_currentLayer = 0;
    quint8 m_chosenLayer = 0;
    int m_layerBytes = 0;
    std::vector<uchar> m_registerValues;
    // The conversion of the last send pass, made for it: a wall has a helper per cabinet, and few
    // are ever sent alone.
    std::unique_ptr<QFutureWatcher<CorrectSendResult>> m_resultWatcher;
    // That pass's type and whether the block held data of its layer.
    int m_passType = 0;
    bool m_passToSend = false;
    std::unique_ptr<QFutureWatcher<quint16>> m_upgradeWatcher;
    QPointer<TestScreenHelper> m_sendDialog;
    // The dialog of the pictures of the send pass waiting now; its end, and no other, ends the wait.
    QPointer<TestScreenHelper> m_passDialog;
    // The wait of the send pass running now, on that pass's stack: the helper may be deleted
    // during it (by a page that owns it), and the wait must then end without touching it.
    QEventLoop *m_waitLoop = nullptr;
    bool m_passSent = false;
    QUuid m_card;
    int m_useCount = 0;
    bool m_retired = false;
    // Counted in s_heldCount.
    std::atomic<bool> m_held{false};
    static std::atomic<int> s_heldCount;
    std::function<void()> m_numbering;
    OwnerCheck m_ownerCheck;
};
