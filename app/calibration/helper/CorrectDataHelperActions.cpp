#include "CorrectDataHelper.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CardMark.h"
#include "shell/ICore.h"
#include "shell/ShownCard.h"

#include "MsgHandler.h"
#include <cuswidget/RoundedMenu.h>

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

namespace {

constexpr int kDeviceTimeoutMs = 10000;
constexpr int kResultShowMs = 2500;
constexpr int kRefusalShowMs = 10000;

bool namesBinFile(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".bin");
}

bool lowGrayType()
{
    return currentCorrectType() == CorrectType_2P_LowGray;
}

CorrectDataHelper::FileChoice realFileDialog(bool save, const QString &title, const QString &folder,
                                             const QString &filters)
{
    CorrectDataHelper::FileChoice choice;
    if (save)
        choice.path = QFileDialog::getSaveFileName(nullptr, title, folder, filters, &choice.filter);
    else
        choice.path = QFileDialog::getOpenFileName(nullptr, title, folder, filters, &choice.filter);
    return choice;
}

int noBoardPositionDialog(QSize grid, QSize boardSize)
{
    qWarning() << "no board-position dialog for a grid of" << grid << "boards of" << boardSize;
    return 0;
}

CorrectDataHelper::FileDialog &fileDialog()
{
    static CorrectDataHelper::FileDialog dialog = realFileDialog;
    return dialog;
}

CorrectDataHelper::BoardPositionChooser &boardPositionChooser()
{
    static CorrectDataHelper::BoardPositionChooser chooser = noBoardPositionDialog;
    return chooser;
}

CorrectDataHelper::ReplaceGuard &replaceGuard()
{
    static CorrectDataHelper::ReplaceGuard guard;
    return guard;
}

int &waitLimit()
{
    static int limit = 10000;
    return limit;
}

} // namespace

void CorrectDataHelper::setReplaceGuard(ReplaceGuard guard)
{
    replaceGuard() = std::move(guard);
}

void CorrectDataHelper::setFileDialog(FileDialog dialog)
{
    fileDialog() = dialog ? std::move(dialog) : FileDialog(realFileDialog);
}

CorrectDataHelper::FileChoice CorrectDataHelper::askFile(bool save, const QString &title, const QString &filters)
{
    return fileDialog()(save, title, appSettings().lastOpenPath, filters);
}

void CorrectDataHelper::setBoardPositionChooser(BoardPositionChooser chooser)
{
    boardPositionChooser() = chooser ? std::move(chooser) : BoardPositionChooser(noBoardPositionDialog);
}

void CorrectDataHelper::setSendWaitLimit(int milliseconds)
{
    waitLimit() = milliseconds;
}

int CorrectDataHelper::sendWaitLimit()
{
    return waitLimit();
}

RoundedMenu *CorrectDataHelper::correctMenu() const
{
    if (!m_correctMenu)
        const_cast<CorrectDataHelper *>(this)->buildMenus();
    return m_correctMenu;
}

RoundedMenu *CorrectDataHelper::pcbMenu() const
{
    if (!m_boardMenu)
        const_cast<CorrectDataHelper *>(this)->buildMenus();
    return m_boardMenu;
}

void CorrectDataHelper::buildMenus()
{
    m_correctMenu = new RoundedMenu;
    m_boardMenu = new RoundedMenu;
    for (RoundedMenu *menu : {m_correctMenu, m_boardMenu}) {
        menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        menu->setAttribute(Qt::WA_TranslucentBackground);
    }
    QObject *context = ProjectClient::instance()->msgHandler();
    if (!context)
        context = this;
    const auto action = [this, context](const QString &text, bool (CorrectDataHelper::*slot)()) {
        auto *created = new QAction(text, this);
        connect(created, &QAction::triggered, context, [this, slot] { (this->*slot)(); });
        return created;
    };
    QAction *load = action(tr("Load Correct File"), &CorrectDataHelper::addCorrectFile);
    QAction *remove = action(tr("Delete Correct File"), &CorrectDataHelper::deleteCorrectFile);
    QAction *send = action(tr("Send Correct Data"), &CorrectDataHelper::sendCorrectData);
    QAction *save = action(tr("Save Correct Data"), &CorrectDataHelper::saveCorrectData);
    QAction *erase = action(tr("Erase Correct Data"), &CorrectDataHelper::eraseCorrectData);
    QAction *reload = action(tr("Reload Correct File"), &CorrectDataHelper::reloadCorrectData);
    QAction *exportData = action(tr("Export Correct File"), &CorrectDataHelper::exportCorrectData);
    QAction *boardLoad = action(tr("Load Correct File"), &CorrectDataHelper::addCorrectFileFromPCB);
    QAction *boardRemove = action(tr("Delete Correct File"), &CorrectDataHelper::deleteCorrectFileFromPCB);
    QAction *boardErase = action(tr("Erase Correct Data"), &CorrectDataHelper::eraseCorrectData);
    m_correctMenu->addActions({load, remove, send, save, erase, reload, exportData});
    m_boardMenu->addActions({boardLoad, boardRemove, send, save, boardErase, reload});
}

void CorrectDataHelper::notify(const char *slot, QGenericArgument a, QGenericArgument b, QGenericArgument c)
{
    if (m_notifyTarget)
        QMetaObject::invokeMethod(m_notifyTarget, slot, Qt::QueuedConnection, a, b, c);
}

void CorrectDataHelper::notifyModified()
{
    notify("singleModifyCorrectData", Q_ARG(QRect, m_convertRect), Q_ARG(QByteArray, blockData().working));
}

CorrectDataHelper::FileChoice CorrectDataHelper::chooseFile(bool save)
{
    QString filters;
    if (save) {
        filters = saveFilter(m_sourceKind);
    } else {
        filters = QStringLiteral("%1;;%2").arg(tr("Correction File(*.bin)"),
                                               tr("Picture Correction File(*.png *.jpg *.bmp)"));
    }
    const QString title = save ? QStringLiteral("Save File") : tr("Open Correction File");
    FileChoice choice = askFile(save, title, filters);
    if (!choice.path.isEmpty()) {
        appSettings().lastOpenPath = choice.path;
        saveAppSettings();
    }
    return choice;
}

QString CorrectDataHelper::blocksChangedRefusal()
{
    return tr("The cabinets changed while the dialog was open. Nothing was done.");
}

bool CorrectDataHelper::droppedDuringDialog() const
{
    if (!m_retired)
        return false;
    qWarning() << "block" << number() << "was dropped while its dialog was open";
    Core::ICore::showStatusMessage(blocksChangedRefusal(), kRefusalShowMs);
    return true;
}

QString CorrectDataHelper::boardsChangedRefusal()
{
    return tr("The LED boards were cut anew while the dialog was open. Nothing was loaded.");
}

bool CorrectDataHelper::boardsCutDuringDialog(quint32 cut) const
{
    if (m_boardCut == cut)
        return false;
    qWarning() << "block" << number() << "was cut anew into LED boards while a board's dialog was open";
    Core::ICore::showStatusMessage(boardsChangedRefusal(), kRefusalShowMs);
    return true;
}

bool CorrectDataHelper::addCorrectFile()
{
    noteHeld();
    qDebug() << "addCorrectFile";
    // The file's registers go to the block's card.
    if (!mayReachCard())
        return false;
    const InUse use(this);
    // The file replaces the cabinet's data.
    if (!cabinetWorkMayGo())
        return false;
    const FileChoice choice = chooseFile(false);
    // The dialog ran events: the wiring may have been read anew, or another card come into use.
    if (choice.path.isEmpty() || droppedDuringDialog() || !mayReachCard())
        return false;
    // The kind of the data follows the file read, not the filter the dialog showed.
    if (!setConvertFilePath(choice.path, 0)) {
        if (!m_loadError.isEmpty())
            Core::ICore::showStatusMessage(m_loadError, kRefusalShowMs);
        notify("singleAddCorrectFile", Q_ARG(int, number()), Q_ARG(QString, QString()));
        return false;
    }
    emit dataReplaced();
    notify("singleAddCorrectFile", Q_ARG(int, number()), Q_ARG(QString, choice.path));
    notifyModified();
    return true;
}

bool CorrectDataHelper::addCorrectFileFromPCB()
{
    noteHeld();
    // The reason of an earlier refusal is not this file's.
    m_loadError.clear();
    if (!mayReachCard()) {
        m_currentBoard = kNoBoard;
        return false;
    }
    const InUse use(this);
    // The menu and the dialogs ran events: the wiring may have been read anew with another board
    // size, which cuts the cabinet into other boards than the one the file is chosen for.
    const quint32 cut = m_currentBoardCut;
    if (boardsCutDuringDialog(cut) || !currentBoardEntry()) {
        m_currentBoard = kNoBoard;
        return false;
    }
    // The file replaces the board's records of the layers it takes, and the rates that scaled them.
    if (!boardWorkMayGo(cut)) {
        m_currentBoard = kNoBoard;
        return false;
    }
    const FileChoice choice = chooseFile(false);
    if (choice.path.isEmpty() || droppedDuringDialog() || boardsCutDuringDialog(cut)) {
        m_currentBoard = kNoBoard;
        return false;
    }
    // The dialog ran events: another card may have come into use meanwhile.
    if (!mayReachCard()) {
        m_currentBoard = kNoBoard;
        return false;
    }
    const QString &path = choice.path;
    const int board = m_currentBoard;
    const auto refuse = [this, board](const QString &reported) {
        notify("singleAddCorrectFile", Q_ARG(int, board), Q_ARG(QString, reported), Q_ARG(bool, false));
        m_currentBoard = kNoBoard;
        return false;
    };
    if (ModuleCorrectInfo *entry = currentBoardEntry()) {
        ModuleCorrectInfo changed = *entry;
        bool loaded = false;
        if (!namesBinFile(path)) {
            loaded = loadBoardFile(changed, path, -1);
        } else {
            const QSize boardSize = entry->rect.toRect().size();
            const int fit = m_pixelData->compareFileSize(path, blockSize(), boardSize);
            if (fit == 1) {
                const QSize grid(blockSize().height() / std::max(boardSize.height(), 1),
                                 blockSize().width() / std::max(boardSize.width(), 1));
                const int position = boardPositionChooser()(grid, boardSize);
                if (droppedDuringDialog() || boardsCutDuringDialog(cut) || !mayReachCard()) {
                    m_currentBoard = kNoBoard;
                    return false;
                }
                if (position <= 0)
                    return refuse(QStringLiteral("cancel"));
                loaded = loadBoardFile(changed, path, position);
            } else if (fit == 0) {
                loaded = loadBoardFile(changed, path, -1);
            } else {
                m_loadError = tr("%1 is of the size of neither the board (%2 x %3) nor the cabinet (%4 x %5), or "
                                 "could not be read in full: it was not loaded.")
                                  .arg(QFileInfo(path).fileName())
                                  .arg(boardSize.width())
                                  .arg(boardSize.height())
                                  .arg(blockSize().width())
                                  .arg(blockSize().height());
            }
        }
        if (!loaded) {
            if (!m_loadError.isEmpty())
                Core::ICore::showStatusMessage(m_loadError, kRefusalShowMs);
            return refuse(QString());
        }
        notify("singleAddCorrectFile", Q_ARG(int, board), Q_ARG(QString, path), Q_ARG(bool, false));
    }
    notifyModified();
    m_unexported = true;
    emit workChanged();
    m_currentBoard = kNoBoard;
    return true;
}

bool CorrectDataHelper::cabinetWorkMayGo()
{
    // The question ran events, as a dialog does.
    const ReplaceGuard guard = replaceGuard();
    return !guard || (guard(*this) && !droppedDuringDialog());
}

bool CorrectDataHelper::boardWorkMayGo(quint32 cut)
{
    const ReplaceGuard guard = replaceGuard();
    return !guard || !boardLoadDropsWork(m_currentBoard)
           || (guard(*this) && !droppedDuringDialog() && !boardsCutDuringDialog(cut) && currentBoardEntry());
}

bool CorrectDataHelper::deleteCorrectFile()
{
    noteHeld();
    if (!mayReachCard())
        return false;
    // The data go as a load over them replaces them; the question may turn the page to another card.
    const InUse use(this);
    if (!cabinetWorkMayGo() || !mayReachCard())
        return false;
    const QList<quint16> numbers = m_boards.keys();
    for (const quint16 number : numbers) {
        ModuleCorrectInfo entry = m_boards.value(number);
        loadBoardFile(entry, QString(), -2);
        // Every layer goes with the data, not only the one the type resets: no rate is left
        // that scales anything.
        m_boards[number].resetRates();
    }
    m_filePath.clear();
    blockData().working.clear();
    blockData().base.clear();
    // The file's register bytes go with it: data built from board files afterwards are written
    // with theirs.
    m_pixelData->setRegisterValues({});
    blockData().inFile.clear();
    m_modified = m_unexported = false;
    emit workChanged();
    dropSeamBackups();
    notify("singleDeleteCorrectFile", Q_ARG(int, number()));
    notifyModified();
    return true;
}

bool CorrectDataHelper::deleteCorrectFileFromPCB()
{
    noteHeld();
    if (!mayReachCard())
        return false;
    ModuleCorrectInfo *entry = currentBoardEntry();
    if (!entry) {
        m_currentBoard = kNoBoard;
        return false;
    }
    // Under a layer type the board's records of that layer go back to unit records: a cabinet
    // without that layer would keep the file's records while the board no longer names it.
    followType();
    m_loadError = missingTypeLayer(tr("the file of board %1 was not deleted").arg(m_currentBoard));
    if (!m_loadError.isEmpty()) {
        qWarning().noquote() << "deleteCorrectFileFromPCB:" << m_loadError;
        Core::ICore::showStatusMessage(m_loadError, kRefusalShowMs);
        m_currentBoard = kNoBoard;
        return false;
    }
    const InUse use(this);
    if (!boardWorkMayGo(m_currentBoardCut) || !mayReachCard()) {
        m_currentBoard = kNoBoard;
        return false;
    }
    ModuleCorrectInfo changed = *currentBoardEntry();
    loadBoardFile(changed, QString(), -2);
    notify("singleDeleteCorrectFile", Q_ARG(int, int(m_currentBoard)), Q_ARG(bool, false));
    notifyModified();
    m_currentBoard = kNoBoard;
    return true;
}

DAPI::EResult CorrectDataHelper::runOnReceivingCard(CardCommand ordinary, CardCommand lowGray) const
{
    return (sendCard().*(lowGrayType() ? lowGray : ordinary))(quint8(m_port), quint8(m_moduleIndex), true,
                                                              kDeviceTimeoutMs);
}

bool CorrectDataHelper::mayReachCard()
{
    const QString refusal = m_ownerCheck ? m_ownerCheck(*this) : QString();
    if (refusal.isEmpty())
        return true;
    qWarning().noquote() << "block" << number() << "refused:" << refusal;
    Core::ICore::showStatusMessage(refusal, kRefusalShowMs);
    return false;
}

bool CorrectDataHelper::saveCorrectData()
{
    noteHeld();
    if (!mayReachCard())
        return false;
    const DAPI::EResult result =
        runOnReceivingCard(&CardHandle::WriteCalibrationDataSave, &CardHandle::WriteLowGrayCalibrationDataSave);
    Core::ICore::showResultMessage(result, kResultShowMs);
    return true;
}

bool CorrectDataHelper::eraseCorrectData()
{
    noteHeld();
    if (!mayReachCard())
        return false;
    notify("singleErase");
    const DAPI::EResult result =
        runOnReceivingCard(&CardHandle::WriteCalibrationDataErase, &CardHandle::WriteLowGrayCalibrationDataErase);
    Core::ICore::showResultMessage(result, kResultShowMs);
    return result == DAPI::ER_Success;
}

bool CorrectDataHelper::eraseCorrectDataFromPCB()
{
    noteHeld();
    return eraseCorrectData();
}

bool CorrectDataHelper::reloadCorrectData()
{
    noteHeld();
    if (!mayReachCard())
        return false;
    notify("singleReload");
    if (!lowGrayType())
        qDebug() << 0xE000 << "WriteCalibrationDataReload";
    const DAPI::EResult result =
        runOnReceivingCard(&CardHandle::WriteCalibrationDataReload, &CardHandle::WriteLowGrayCalibrationDataReload);
    Core::ICore::showResultMessage(result, kResultShowMs);
    const bool ok = result == DAPI::ER_Success;
    notify("singleReloadCorrectData", Q_ARG(int, number()), Q_ARG(bool, ok));
    return ok;
}

bool CorrectDataHelper::exportCorrectData()
{
    noteHeld();
    // A file of the cabinet's own data, whichever card is in use: nothing goes to a card.
    const InUse use(this);
    const FileChoice choice = chooseFile(true);
    if (choice.path.isEmpty() || droppedDuringDialog())
        return false;
    using CorrectManger::CorrectDataHelperManger;
    // The program empties its work folder: a file written there would not stay, so the data
    // would count as exported while nothing keeps them.
    if (CorrectDataHelperManger::isInCorrectDataFolder(choice.path)) {
        qWarning() << "Export correct data refused: the work folder" << choice.path;
        Core::ICore::showStatusMessage(CorrectDataHelperManger::correctDataFolderRefusal(), kRefusalShowMs);
        notify("singleExportCorrectData", Q_ARG(bool, false));
        return false;
    }
    const bool ok = exportTo(choice.path);
    const QString shortfall = exportShortfall(choice.path);
    if (ok && shortfall.isEmpty()) {
        qDebug() << "Export correct data success!";
        markExported();
    } else if (ok) {
        // What the file lacks is in no file yet: leaving the page still asks for an export.
        const QString &text = shortfall;
        qWarning().noquote() << text << exportName(choice.path);
        Core::ICore::showStatusMessage(text, kRefusalShowMs);
    } else {
        qWarning() << "Export correct data fail!";
    }
    notify("singleExportCorrectData", Q_ARG(bool, ok));
    return ok;
}

void CorrectDataHelper::endConversion()
{
    // Pictures of a send that stopped waiting for them would run with those of the send starting
    // now, at the same place.
    if (m_sendDialog && m_sendDialog->isShowing()) {
        m_sendDialog->disconnect(this);
        m_sendDialog->cancel();
    }
    if (!m_resultWatcher)
        return;
    // At most one conversion of a block at a time. The pictures of one that outlived its send are
    // not shown any more: they would run over those of the send starting now.
    m_resultWatcher->blockSignals(true);
    m_resultWatcher->waitForFinished();
    m_resultWatcher.reset();
}

bool CorrectDataHelper::ofCardInUse() const
{
    return m_card.isNull() || m_card == ShownCard::cardInUse();
}

CardHandle CorrectDataHelper::sendCard() const
{
    return m_card.isNull() ? CardHandle::inUse() : CardHandle::of(m_card);
}

namespace {

// A converter that converts the block's records handed to it, or draws their pictures.
void prepareConverter(ICorrectDataConvert &converter, const QRect &block)
{
    converter.setFilePath(QString());
    converter.setConvertRect(block);
    converter.setSourceKind(ICorrectDataConvert::SourceCoefficientFile);
}

} // namespace

CorrectSendJob CorrectDataHelper::prepareSend(int type)
{
    noteHeld();
    endConversion();
    selectConverter(type);
    CorrectSendJob job;
    job.helper = this;
    // The data in memory go out, as records, whatever they were loaded from: the file may be gone
    // or hold other data, and a picture of the records keeps only the low byte of each coefficient.
    // The block's converter draws the pictures; the conversion gets one of its own.
    job.layer = m_currentLayer;
    job.drawType = m_converter->typeCode();
    if (!hasCorrectData())
        return job;
    prepareConverter(*m_converter, m_convertRect);
    job.toSend = hasLayerToSend(type);
    // An ALL pass beyond the block's layers, or beyond the CH layer, sends nothing of it.
    if (!job.toSend || !holdsLayer(blockData().working, m_convertRect.size(), m_currentLayer))
        return job;
    job.converter = createCorrectDataConvert(job.drawType);
    prepareConverter(*job.converter, m_convertRect);
    // The data are shared, not copied: the passes of a send of a large wall prepared together would
    // otherwise hold every layer of every block at once. The records are taken when the pass converts.
    job.source = blockData().working;
    job.size = m_convertRect.size();
    return job;
}

QList<CorrectSendJob> CorrectDataHelper::prepareSendPasses(int type)
{
    if (type != CorrectType_ALL)
        return {prepareSend(type)};
    QList<CorrectSendJob> passes;
    const int count = allTypePasses();
    for (int pass = 0; pass < count; ++pass) {
        m_currentLayer = quint8(pass);
        passes.append(prepareSend(type));
    }
    return passes;
}

void CorrectDataHelper::enterPass(const CorrectSendJob &job)
{
    noteHeld();
    m_currentLayer = job.layer;
    if (m_converter->typeCode() == job.drawType)
        return;
    m_converter = createCorrectDataConvert(job.drawType);
    if (job.toSend)
        prepareConverter(*m_converter, m_convertRect);
}

CorrectSendResult convertSendJob(const CorrectSendJob &job)
{
    if (!job.converter)
        return {job.helper, QByteArray()};
    job.converter->setSourceData(CorrectDataHelper::layerRecords(job.source, job.size, job.layer));
    return {job.helper, job.converter->convert()};
}

CorrectSendResult convertForSend(CorrectDataHelper *helper)
{
    return convertSendJob(helper->prepareSend(currentCorrectType()));
}

bool CorrectDataHelper::sendCorrectData()
{
    noteHeld();
    if (m_filePath.isEmpty()) {
        Core::ICore::showStatusMessage(tr("Correct File Path is Empty."), 1000);
        return false;
    }
    if (!ofCardInUse()) {
        qWarning() << "send correct data refused: block" << number() << "is of another card";
        Core::ICore::showStatusMessage(CorrectManger::CorrectDataHelperManger::otherCardRefusal(), kRefusalShowMs);
        return false;
    }
    const TestScreenHelper::SendTurn turn;
    if (!turn.granted())
        return false;
    const InUse use(this);
    const QPointer<CorrectDataHelper> self(this);
    // Every pass goes out as the type chosen when the send started, with the data it started with:
    // the page stays usable during the waits, and a type chosen, a file loaded or deleted or an
    // edit made meanwhile is for the edits and the next send.
    const int type = currentCorrectType();
    const QList<CorrectSendJob> passes = prepareSendPasses(type);
    // The card and the store the data go to, as the send starts.
    const QUuid card = sendCard().id();
    const int kinds = CardMark::calibrationKind(type == CorrectType_2P_LowGray);
    bool sent = true;
    for (int pass = 0; sent && pass < passes.size(); ++pass) {
        sent = runSendPass(passes.at(pass), type);
        if (!self)
            return false;
    }
    if (type == CorrectType_ALL)
        followType();
    if (!sent || m_retired)
        return false;
    emit sentUncured(card, kinds);
    return true;
}

bool CorrectDataHelper::runSendPass(const CorrectSendJob &job, int type)
{
    endConversion();
    enterPass(job);
    m_passType = type;
    m_passToSend = job.toSend;
    m_passSent = false;
    m_passDialog.clear();
    m_resultWatcher = std::make_unique<QFutureWatcher<CorrectSendResult>>();
    connect(m_resultWatcher.get(), &QFutureWatcher<CorrectSendResult>::finished, this,
            &CorrectDataHelper::correctDataCalculateFinished);
    m_resultWatcher->setFuture(QtConcurrent::mapped(QList<CorrectSendJob>{job}, convertSendJob));
    const QPointer<CorrectDataHelper> self(this);
    QEventLoop wait;
    // Ended by the end of the pass's own pictures (correctDataCalculateFinished), or by the limit.
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    limit.start(waitLimit());
    m_waitLoop = &wait;
    wait.exec();
    if (!self)
        return false;
    m_waitLoop = nullptr;
    return m_passSent && !m_retired;
}

void CorrectDataHelper::correctDataCalculateFinished()
{
    noteHeld();
    if (!m_resultWatcher)
        return;
    m_resultWatcher->blockSignals(true);
    const QList<CorrectSendResult> results = m_resultWatcher->future().results();
    if (m_retired)
        return;
    // Data that convert to nothing (a layer the data lack) are not sent, and the send fails.
    if (results.isEmpty() || (m_passToSend && results.first().second.isEmpty())) {
        qWarning() << "send correct data: block" << number() << "converts to nothing";
        if (m_waitLoop) {
            Core::ICore::showStatusMessage(CorrectManger::CorrectDataHelperManger::missingLayerRefusal(number()),
                                           kRefusalShowMs);
            m_waitLoop->quit();
        }
        return;
    }
    const bool dc = m_passType == CorrectType_DC_Lum || m_passType == CorrectType_DC_Chroma;
    // A conversion that outlived its send: the send reported its failure, and the cards take
    // nothing after it. (Pictures may still show; they change nothing on the cards.)
    if (dc && !m_waitLoop) {
        qWarning() << "send correct data: block" << number() << "converted after its send gave up; not uploaded";
        return;
    }
    // Nor do its pictures show while another send runs: they would end that send's run, whose wait
    // then lasts to its limit, and put this block's data on show amid its pictures.
    if (!m_waitLoop && TestScreenHelper::SendTurn::taken()) {
        qWarning() << "send correct data: block" << number() << "converted after its send gave up; another send runs";
        return;
    }
    // One run of the block's pictures at a time. A picture run deletes its dialog at its end; the
    // dialog of a DC send stays, hidden, until the next send replaces it.
    if (m_sendDialog) {
        m_sendDialog->disconnect(this);
        if (m_sendDialog->isShowing())
            m_sendDialog->cancel();
        else
            delete m_sendDialog;
    }
    m_sendDialog = new TestScreenHelper;
    // Only the pictures of the pass waiting for them end its wait: those of a send that stopped
    // waiting (shown late) tell nobody.
    if (m_waitLoop) {
        m_passDialog = m_sendDialog;
        connect(m_sendDialog, &TestScreenHelper::showImageFinished, this,
                [this, dialog = m_passDialog] {
                    if (dialog != m_passDialog)
                        return;
                    if (m_waitLoop)
                        m_waitLoop->quit();
                    emit showImageFinished();
                });
    }
    if (dc) {
        // The uploads wait with events running, in which the helper may go.
        const QPointer<CorrectDataHelper> self(this);
        const bool sent = m_sendDialog->sendDCCorrectData(results);
        if (!self)
            return;
        m_passSent = sent;
        // Nothing is shown: the pass ends with its upload.
        if (m_waitLoop)
            m_waitLoop->quit();
    } else {
        m_passSent = true;
        m_sendDialog->showImages(results);
    }
}

void CorrectDataHelper::slot_onUpgradeFinished()
{
    noteHeld();
    qDebug() << "slot_onUpgradeFinished";
}

void CorrectDataHelper::slot_onUpgradeValueChanged()
{
    noteHeld();
    qDebug() << "slot_onUpgradeValueChanged" << (m_upgradeWatcher ? m_upgradeWatcher->progressValue() : 0);
}
