/*
 * Free functions that work on the card, document or window handed to them; the one static kept
 * here only marks the connection filler as installed. Board sizes are read and set through the
 * client's EventDriver, and the refusing functions return true when the caller must stop. The
 * simulation is a chain: a card's work is exported to files, CBinPixelData assembles them into one
 * screen, renderCoeffSimulation() loads that into a hidden window, and showPatternType() later
 * picks what is seen of it.
 */
#include "CorrectionPages.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "connection/ConnectionConverter.h"
#include "device/CardHandle.h"
#include "shell/ICore.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ShownCard.h"

#include "VDLUIHelper.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <VDLSCItemManager.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace CorrectionPages {

float gammaFromText(const QString &text)
{
    bool ok = false;
    const float gamma = text.trimmed().toFloat(&ok);
    // toFloat() reports "nan" and "inf" as converted, so ok alone is not enough. It reads by the C
    // locale: "1.8" gives 1.8, while "1,8" does not convert and gives 2.2.
    return ok && std::isfinite(gamma) && gamma > 0.0f ? gamma : kDefaultGamma;
}

float simulationGamma()
{
    return gammaFromText(appSettings().gammaValue);
}

QPoint startPosition(const QList<QRect> &screenGeometries)
{
    // Screens at (0, 0) and (1920, 0) give (1920, 0); one screen or an empty list gives (0, 0).
    return screenGeometries.size() >= 2 ? screenGeometries.last().topLeft() : QPoint(0, 0);
}

QPoint desktopStartPosition()
{
    QList<QRect> geometries;
    for (const QScreen *screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return startPosition(geometries);
}

QList<tagModule> screenPrintModules(const CorrectManger::CorrectDataHelperManger &work)
{
    QList<CorrectDataHelper *> helpers;
    work.blockEntries(helpers);
    QList<tagModule> modules;
    for (const CorrectDataHelper *helper : qAsConst(helpers)) {
        tagModule module;
        module.rect = helper->convertRect();
        module.port = helper->port();
        module.index = helper->moduleIndex() + 1;
        for (auto board = helper->boards().cbegin(); board != helper->boards().cend(); ++board)
            module.pcbs.insert(board.key(), tagPCB{board->rect, board->number});
        modules.append(module);
    }
    return modules;
}

void updateScreenPrintModules(const CorrectManger::CorrectDataHelperManger &work, ScreenPrintDlg *panel)
{
    if (!panel)
        return;
    const QList<tagModule> modules = screenPrintModules(work);
    panel->setModuleInfo(modules);
    qInfo() << "moduleInfoList size = " << modules.size();
    panel->setBackupList(ConnectionDiagramScene::instance()->portBackupList());
}

void installInstructionsConnectionFiller()
{
    // The initialiser of a local static runs once, on the first call, even with several threads;
    // the value true only gives it something to hold.
    static const bool installed = [] {
        OperatingInstructionsDlg::setConnectionFiller([](VDLConnection *connection) {
            // The scene and the item manager are looked up at each fill, not captured when the
            // filler is installed.
            return sceneToConnection(ConnectionDiagramScene::instance(), connection, false,
                                     VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
        });
        return true;
    }();
    Q_UNUSED(installed)
}

namespace {

// A board side by the strip's rule, against a cabinet side known; one not known yet (0) lets any
// side but 0 through.
bool fitsCabinetSide(int side, int cabinetSide)
{
    return cabinetSide > 0 ? ResetPCBDlg::fitsCabinet(side, cabinetSide) : side > 0;
}

} // namespace

bool boardSidesFromParameters(quint32 address, const QByteArray &bytes, QSize cabinet, quint16 &width,
                              quint16 &height)
{
    constexpr quint32 kWidthAddress = 2;
    constexpr quint32 kHeightAddress = 4;
    // Where the height starts within bytes: a change at address 2 begins with the width, so the
    // height follows at byte 2; a change at address 4 begins with the height itself. -1 stands for
    // any other address.
    const int heightOffset = address == kWidthAddress ? 2 : address == kHeightAddress ? 0 : -1;
    if (heightOffset < 0 || bytes.size() < 2)
        return false;
    const auto side = [&bytes](int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); };
    const bool hasWidth = address == kWidthAddress;
    // Two bytes at address 2 hold the width alone, since 2 is less than 2 + 2, and the height
    // passed in is kept. The bytes 80 00 A0 00 there give 128 x 160.
    const bool hasHeight = bytes.size() >= heightOffset + 2;
    const quint16 newWidth = hasWidth ? side(0) : width;
    const quint16 newHeight = hasHeight ? side(heightOffset) : height;
    // Only a side that came with these bytes is judged, so a side kept from before cannot refuse a
    // new one. Both are judged before either is written, which is why a refusal leaves width and
    // height as they were.
    if ((hasWidth && !fitsCabinetSide(newWidth, cabinet.width()))
        || (hasHeight && !fitsCabinetSide(newHeight, cabinet.height()))) {
        qWarning() << "board size" << newWidth << "x" << newHeight << "from the parameters does not fit the cabinet"
                   << cabinet << ", ignored";
        return false;
    }
    width = newWidth;
    height = newHeight;
    return true;
}

int askCorrectDataSource(QWidget *parent)
{
    constexpr int kOkCancelClose = 7;
    // The trailing blank of the first button text is the program's own.
    return ProgressMessageWnd::showMessage(
        parent,
        QCoreApplication::translate("CorrectionPages",
                                    "Need to import a full screen correction file before performing sewing operations"),
        QPixmap(), kOkCancelClose,
        {QCoreApplication::translate("CorrectionPages", "CorrectData "),
         QCoreApplication::translate("CorrectionPages", "DefaultData")});
}

QString coveredCardNames(const QList<QUuid> &cards, const QUuid &shownCard)
{
    // all_of is true of an empty list, so no cards at all also gives the empty text.
    if (std::all_of(cards.cbegin(), cards.cend(), [&shownCard](const QUuid &card) { return card == shownCard; }))
        return QString();
    QStringList names;
    // Once another card is among them every card is named, the shown one included, so that the
    // question tells the full extent of the work.
    for (const QUuid &card : cards)
        names << CardHandle::of(card).name();
    return names.join(QStringLiteral(", "));
}

CorrectManger::CorrectDataHelperManger *cardDocument(const QUuid &card)
{
    return CorrectManger::documentOf(CardHandle::lastKnown(card));
}

QList<QUuid> markedCards(const QUuid &pageCard, bool (CorrectManger::CorrectDataHelperManger::*mark)() const)
{
    QList<QUuid> marked;
    // A null page card has no connection to ask about, so the mark of the no-card document counts
    // by itself.
    if ((cardDocument(pageCard)->*mark)() && (pageCard.isNull() || CardHandle::of(pageCard).connected()))
        marked.append(pageCard);
    for (const QUuid &card : CorrectManger::markedCardsInUse(mark)) {
        // The page's card was dealt with above: skipping it keeps it from being listed twice, or
        // from coming in here after the test above left it out.
        if (card != pageCard)
            marked.append(card);
    }
    return marked;
}

bool takesToldGrid(bool pageShown, const ShownCard &shown)
{
    return !pageShown || shown.isNull() || shown.id() == ShownCard::cardInUse();
}

bool refuseAnswerForAnotherCard(QWidget *page, const CardHandle &askedFor, const ShownCard &shown)
{
    // Equal ids, two null ones included, mean the question still fits the page, and
    // refusesAction() decides as it does for a direct click. Only differing ids go on to the texts
    // below.
    if (askedFor.id() == shown.idForAction())
        return shown.refusesAction();
    constexpr int kTipFailure = 1;
    // A question asked while no card was in use names none: "no card is connected" would be untrue
    // of the card in use by the answer.
    const QString refusal =
        askedFor.id().isNull()
            ? QCoreApplication::translate("CorrectionPages",
                                          "The question was asked while no sender card was in use: nothing was changed.")
        : askedFor.connected()
            ? QCoreApplication::translate("CorrectionPages", "The question was about the switches of %1, which the "
                                                             "page no longer shows: nothing was changed.")
                  .arg(askedFor.name())
            : askedFor.goneText();
    qWarning().noquote() << "switch question answered once the page showed another card:" << refusal;
    ProgressMessageWnd::showTip(page, refusal, kTipFailure);
    return true;
}

bool switchRefusedWithNoneShown(MCCusSwitchButton *button, const ShownCard &shown)
{
    if (!shown.refusesAction())
        return false;
    // The click has already flipped the button, so setting the opposite of its present state
    // brings back what it showed before.
    button->setSwitchStatus(!button->isChecked());
    return true;
}

bool stripRefusedWithNoCard(const QObject *sender, const ShownCard &shown)
{
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    // Other senders are not judged here; false lets the caller go on with its own checks.
    if (sender != strip)
        return false;
    // Two cases refuse: refusesAction() says so, or it does not but there is still no card to act
    // for. The second needs its message put up here, and both end in undoSwitch().
    if (!shown.refusesAction()) {
        if (!shown.idForAction().isNull())
            return false;
        constexpr int kRefusalMs = 2500;
        Core::ICore::showStatusMessage(CardHandle().goneText(), kRefusalMs);
    }
    strip->undoSwitch();
    return true;
}

bool keptWiringIsCards(const VDLConnection *kept, bool keptForCard, const CardHandle &card)
{
    // For the library's object the pointer comparison decides and keptForCard is ignored; for any
    // other wiring the flag is the only evidence.
    return CardHandle::isLibraryWiring(kept) ? card.GetConnection() == kept : keptForCard;
}

namespace {

// The driver that keeps the cards' LED-board sizes; none before the client is made.
std::shared_ptr<EventDriver> boardSizeDriver()
{
    ProjectClient *client = ProjectClient::instance();
    // Handed out as a shared_ptr, so the caller's copy keeps the driver alive for the length of
    // its call.
    return client ? client->eventDriver() : nullptr;
}

} // namespace

QSize boardSizeOf(const CardHandle &card)
{
    const std::shared_ptr<EventDriver> driver = boardSizeDriver();
    return driver ? driver->moduleSize(card) : QSize(0, 0);
}

QSize boardSizeIn(const CardHandle &card, QSize cabinet, bool say)
{
    const QSize size = boardSizeOf(card);
    // An empty size is returned without a message, because nothing was given that could be
    // refused. With a cabinet of 0 x 0, a size of 64 x 64 passes unjudged and is returned as it
    // is.
    if (size.isEmpty()
        || (fitsCabinetSide(size.width(), cabinet.width()) && fitsCabinetSide(size.height(), cabinet.height())))
        return size;
    if (say) {
        const QString text = QCoreApplication::translate("CorrectionPages",
                                                         "LED boards of %1 x %2 pixels do not divide cabinets of %3 x "
                                                         "%4 pixels: the cabinets are not cut into them.")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(cabinet.width())
                                 .arg(cabinet.height());
        qWarning().noquote() << text;
        constexpr int kRefusalMs = 5000;
        Core::ICore::showStatusMessage(text, kRefusalMs);
    }
    return QSize(0, 0);
}

void setBoardSize(const CardHandle &card, const QSize &size)
{
    if (const std::shared_ptr<EventDriver> driver = boardSizeDriver())
        driver->setModuleSize(card, size);
}

void forgetBoardSize(const QUuid &card)
{
    // Storing 0 x 0 is what clears a size. lastKnown() is used so that a card no longer in use can
    // have its size cleared too.
    if (const std::shared_ptr<EventDriver> driver = boardSizeDriver())
        driver->setModuleSize(CardHandle::lastKnown(card), QSize(0, 0));
}

void forgetBoardSizes(QSet<QUuid> &held, const QUuid &shown)
{
    // Adding the shown card to the set first means a card that is both held and shown is forgotten
    // once. The exchange leaves held empty for the page's next showing.
    held.insert(shown);
    for (const QUuid &card : std::exchange(held, {}))
        forgetBoardSize(card);
}

VDLConnection *readWiring(const CardHandle &card, int timeoutMs)
{
    // The wiring is asked for only after a successful read, so a caller cannot take wiring left
    // from earlier for a fresh answer.
    return card.ReadConnection(true, timeoutMs) == DAPI::ER_Success ? card.GetConnection() : nullptr;
}

int runWithBusyWindow(QWidget *parent, const QString &text, int closeAfterMs, const std::function<int()> &command)
{
    // closeAfter() keeps the event loop running, and the window may be destroyed in that time. The
    // QPointer is then null and the delete below does nothing, where a plain pointer would be
    // deleted twice.
    QPointer<ProgressMessageWnd> busy = ProgressMessageWnd::createBusy(parent, text);
    busy->show();
    const int result = command();
    ProgressMessageWnd::closeAfter(busy, closeAfterMs);
    delete busy;
    return result;
}

void showResultTip(QWidget *parent, bool ok, const QString &done, const QString &failed)
{
    constexpr int kTipSuccess = 0;
    constexpr int kTipFailure = 1;
    ProgressMessageWnd::showTip(parent, ok ? done : failed, ok ? kTipSuccess : kTipFailure);
}

int exportCorrectData(CorrectManger::CorrectDataHelperManger &work, QWidget *page, const QString &doneText)
{
    constexpr int kTipSuccess = 0;
    constexpr int kTipFailure = 1;
    CorrectManger::CorrectDataHelperManger *manager = &work;
    QString message;
    const int result = manager->exportCorrectData(message, false);
    if (result == -1) {
        ProgressMessageWnd::showTip(page, message, kTipFailure);
        return -1;
    }
    // A result of 0 counts as cancelled only when there is no message; 0 with a message goes on to
    // the failure tip and the check of what the blocks hold.
    if (result == 0 && message.isEmpty())
        return 0;
    if (message.isEmpty()) {
        ProgressMessageWnd::showTip(page, doneText, kTipSuccess);
        return 1;
    }
    ProgressMessageWnd::showTip(page, message, kTipFailure);
    // No file written says "nothing to export" only when no block held data; data that was there
    // but did not all reach the folder is not safe to leave behind.
    const CorrectManger::CorrectDataHelperManger::Blocks &blocks = manager->blocks();
    const bool held = std::any_of(blocks.cbegin(), blocks.cend(), [](const CorrectManger::PortBlock &block) {
        return block.helper && (block.helper->hasCorrectData() || block.helper->holdsUnexportedWork());
    });
    return held ? -1 : 1;
}

QString workCardText(const CardHandle &card)
{
    if (card.isNull())
        return QCoreApplication::translate("CorrectionPages", "No sender card");
    return QCoreApplication::translate("CorrectionPages", "Sender card: %1").arg(card.name());
}

QString workingScreenFile()
{
    return VDLUIHelper::appDocumentsPath() + QStringLiteral("/correctData.bin");
}

ScreenAssembly assembleScreenFile(CorrectManger::CorrectDataHelperManger &work, CBinPixelData &loader, int rows,
                                  int cols, QSize module, QByteArray &screen, const QString &file, QString &message)
{
    screen.clear();
    message.clear();
    // The export has to come first, because the loader below reads the files it leaves in
    // correctDataFolder(). The argument true makes it write there without asking for a folder.
    const int exported = work.exportCorrectData(message, true);
    if (exported <= 0) {
        qWarning() << "No correction data to assemble:" << exported << message;
        return ScreenAssembly::NothingExported;
    }
    const QString folder = CorrectManger::CorrectDataHelperManger::correctDataFolder();
    QDir().mkpath(folder);
    // Files are numbered down the columns: with the grid given as (rows, columns) and order 1, each
    // line the loader assembles is one row of cabinets.
    const QSize screenSize(module.width() * cols, module.height() * rows);
    // The layer the type edits and sends (ALL takes every one), as the cabinets' own sends take it.
    const CorrectManger::CorrectDataHelperManger *manager = &work;
    // The layer must be set before the import, which uses it to pick the records from files that
    // hold more than one layer.
    loader.m_curSegmentIndex = CorrectDataHelper::layerOfType(currentCorrectType(), manager->chosenLayer());
    // The files are the blocks' data, their card's work; each file's register bytes went to the
    // cards at its load, and the screen made of them sends none.
    loader.setWorkOwner(manager->dataOwner());
    loader.holdRegisters(true);
    // The grid goes in as (rows, columns), so its width() is the row count, while screenSize is in
    // pixels as usual. Modules of 128 x 96 in 3 rows and 4 columns make a screen of 512 x 288 with
    // the grid QSize(3, 4).
    const bool assembled = loader.importFullScreenData(screenSize, QSize(rows, cols), QDir(folder), screen, file, 1);
    // The hold and the owner apply to this import alone. Both are put back before the result is
    // tested, so the early return cannot leave them set for the loader's next use.
    loader.holdRegisters(false);
    loader.setWorkOwner(QUuid());
    if (!assembled) {
        qWarning() << "The exported correction files do not make a screen of" << screenSize;
        message = loader.screenFailure();
        // Whatever the loader had put in by then is dropped, so a caller gets either the whole
        // screen or an empty one.
        screen.clear();
        return ScreenAssembly::NotAScreen;
    }
    return ScreenAssembly::Assembled;
}

bool assembleScreenData(CorrectManger::CorrectDataHelperManger &work, CBinPixelData &loader, int rows, int cols,
                        QSize module, QByteArray &screen)
{
    QString message;
    // The simulation's working file reaches no card: cabinets whose files hold different register
    // bytes still make it.
    loader.refuseMixedRegisters(false);
    // The guard runs after the return expression is evaluated, so the refusal stays off for the
    // whole assembly and is back on at every way out.
    const auto refuseAgain = qScopeGuard([&loader] { loader.refuseMixedRegisters(true); });
    return assembleScreenFile(work, loader, rows, cols, module, screen, workingScreenFile(), message)
           == ScreenAssembly::Assembled;
}

QByteArray simulationRecords(const QByteArray &data, QSize size, quint8 chosenLayer)
{
    // Widened before multiplying, so that the product is not computed in int, where large sizes
    // could overflow.
    const qint64 layerBytes = qint64(size.width()) * size.height() * CBinPixelData::kRecordSize;
    // Data no longer than one layer has nothing to choose from. A 128 x 128 block has 16384
    // records to a layer: with twice as many, only the layer of the current type is returned,
    // unless the type is ALL.
    if (currentCorrectType() == CorrectType_ALL || layerBytes <= 0 || data.size() <= layerBytes)
        return data;
    return CorrectDataHelper::layerRecords(data, size, CorrectDataHelper::layerOfType(currentCorrectType(), chosenLayer));
}

bool renderCoeffSimulation(SimulateCoeffImage &window, const tagScreenType &request, const QByteArray &screen,
                           float gamma)
{
    const int type = request.type;
    const int channel = type >= 0 && type <= 2 ? type : 3;
    window.resetInitState();
    const int result = window.initCoeffImage(request.rect, screen, gamma, channel, request.level, currentCorrectType());
    // Hidden whether or not the render succeeded; bringing it into view is left to
    // showPatternType().
    window.hideImage();
    return result == 0;
}

void keepSimulationOf(const QUuid &shown, SimulateCoeffImage *window, QUuid &madeFor)
{
    // Without a window madeFor is left alone. Two null ids count as the same card, so a simulation
    // made with no card stays while none is shown.
    if (!window || shown == madeFor)
        return;
    window->resetInitState();
    window->hideImage();
    madeFor = QUuid();
}

int patternChannel(int patternType)
{
    switch (patternType) {
    case 0:
    case 1:
    case 2:
        return patternType;
    case 6:
        return 3;
    default:
        return -1;
    }
}

void showPatternType(int patternType, bool simulateOn, SimulateCoeffImage *window, ScreenPrintDlg *panel)
{
    constexpr int kNormal = 7;
    const int channel = patternChannel(patternType);
    if (window) {
        if (!simulateOn)
            window->hideImage();
        else if (channel >= 0)
            window->setDisplayChannel(channel);
    }
    const auto showPattern = [panel](bool show) {
        if (!panel)
            return;
        // The blocker lives only as long as this lambda call, so the panel's signals are back as
        // soon as its window has been switched.
        const QSignalBlocker blocker(panel);
        if (show)
            panel->ShowScreen();
        else
            panel->HideScreen();
    };
    // First the pattern window is set opposite to the simulation; the types without a channel then
    // override that below. With the simulation on, type 6 keeps the pattern window hidden, type 4
    // hides the simulation and shows the pattern window again, and type 7 leaves both hidden.
    showPattern(!simulateOn);
    if (channel < 0) {
        if (window)
            window->hideImage();
        showPattern(patternType != kNormal);
    }
}

} // namespace CorrectionPages
