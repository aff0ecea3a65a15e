// Entering, leaving and connecting the page: the wall's grid on the canvas and the pattern window
// over it, the leave question with its cure and export, the sender card coming and going, the
// brightness reply and the LED-board size of the reset strip.

#include "mcgap_new.h"

#include "GapData.h"
#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CardCommands.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/WorkGuard.h"
#include "connection/ConnectionConverter.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <CusGraphicsLineItem.h>
#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsMouseOperationTipWnd.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>

#include "VDLConnection.h"
#include "VDLPackageInteCtrl.h"
#include "VDLSCItemManager.h"

#include <QButtonGroup>
#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QThread>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>

using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr int kLifecycleDeviceTimeoutMs = 2000;
constexpr int kConnectTimeoutMs = 1000;
constexpr int kInstructionsMode = 0;
// The pattern window's settings while the page is shown.
constexpr int kGreyLevel = 200;
constexpr int kPassMs = 500;
constexpr int kLifecycleDataTypeAverage = 2;
constexpr int kBlinkTimes = 6;
constexpr int kModuleTextSize = 20;

// An edge of a cell of a grid of rows x cols cells of the given size, in picture pixels, as the
// canvas draws it: each cell's left and top edges on its first pixel column or row, its right and
// bottom ones on its last, each as long as the cell's side.
bool isCellEdge(const QLineF &line, QSize cell, int rows, int cols)
{
    const auto across = [](qreal at, int side, int count) {
        const int pixel = int(at);
        return qreal(pixel) == at && pixel >= 0 && pixel < side * count
               && (pixel % side == 0 || pixel % side == side - 1);
    };
    const auto along = [](qreal from, qreal to, int side, int count) {
        const int start = int(from);
        return qreal(start) == from && to == from + side && start >= 0 && start < side * count && start % side == 0;
    };
    if (cell.isEmpty() || rows < 1 || cols < 1)
        return false;
    if (line.x1() == line.x2())
        return across(line.x1(), cell.width(), cols) && along(line.y1(), line.y2(), cell.height(), rows);
    if (line.y1() == line.y2())
        return across(line.y1(), cell.height(), rows) && along(line.x1(), line.x2(), cell.width(), cols);
    return false;
}

// A seam line of this wall: an edge of one of its cabinets or of one of the LED boards that tile
// it from its top-left corner.
bool isSeamOfWall(const QLineF &line, QSize cabinet, QSize board, int rows, int cols)
{
    if (isCellEdge(line, cabinet, rows, cols))
        return true;
    return !board.isEmpty()
           && isCellEdge(line, board, cabinet.height() * rows / board.height(), cabinet.width() * cols / board.width());
}

} // namespace

int mcgap_new::s_instructionsDelayMs = 1500;

// ---- the grid -----------------------------------------------------------------------------------

void mcgap_new::addBoardCells()
{
    if (m_pcbSize.width == 0 || m_pcbSize.height == 0)
        return;
    m_pGraphicsWnd->addModule(m_nModuleHeight * m_nRow / m_pcbSize.height, m_nModuleWidth * m_nCol / m_pcbSize.width,
                              m_pcbSize.width, m_pcbSize.height, true);
}

void mcgap_new::addPcbGrid()
{
    CusGraphicsScene *canvas = scene();
    if (canvas && canvas->operationMenuBar())
        canvas->operationMenuBar()->setBtnPCBEnabled(m_pcbSize.width != 0 && m_pcbSize.height != 0);
    addBoardCells();
}

bool mcgap_new::refreshGrid(GridValues dropped)
{
    refreshPcbSize();
    return takeConnectionGrid(dropped);
}

bool mcgap_new::takeConnectionGrid(GridValues dropped)
{
    if (!m_pConnection)
        return true;
    m_nRow = m_pConnection->row();
    m_nCol = m_pConnection->col();
    m_nModuleWidth = m_pConnection->moduleWidth();
    m_nModuleHeight = m_pConnection->moduleHeight();
    if (m_pScreenPrintDlg) {
        updateScreenRect();
        m_pScreenPrintDlg->SetRect(QRectF(m_rectScreen));
    }
    return rebuildGapGrid(dropped);
}

void mcgap_new::resetCanvas()
{
    m_pGraphicsWnd->resetGraphicsWnd();
    // No grid is drawn now: the wall the pattern window follows is the wiring's until one is.
    m_cabinetsOfGapGrid = {};
}

bool mcgap_new::rebuildGapGrid(GridValues dropped)
{
    if (CusGraphicsScene *canvas = scene()) {
        // In gap mode the page holds the values of its card's seams (a canvas of another card was
        // reset before), also of those the canvas does not show: a seam still on the new grid keeps
        // them.
        const QList<GapLineRecord> held = m_bGapSupport ? heldSeamValues() : QList<GapLineRecord>();
        // A canvas drawn anew for a card whose document keeps gap-mode values not exported (the
        // card shown again, or after a restart) takes them back with their colour rows, those of
        // seams the grid draws later (the boards' edges) into the pattern window: none is dropped.
        const auto seamKey = [](const QLineF &line) {
            return std::array<qreal, 4>{line.x1(), line.y1(), line.x2(), line.y2()};
        };
        QList<GapLineRecord> work = m_bGapSupport && !m_bGapModified ? keptGapSeams() : QList<GapLineRecord>();
        // Values it kept beside the grid drawn before (a board size that could not be refused as
        // the page was entered) come back too where the new grid has their seams, also over work
        // set since: a grid that takes its seams back drops nothing.
        if (m_bGapSupport && m_bGapModified) {
            std::set<std::array<qreal, 4>> shown;
            for (const GapLineRecord &record : held)
                shown.insert(seamKey(record.line));
            for (const GapLineRecord &record : keptGapSeams()) {
                if (shown.count(seamKey(record.line)) == 0)
                    work.append(record);
            }
        }
        // Its seams set and not exported though each is back at 128 leave no value to take back,
        // but are still modified.
        const bool keptModified =
            m_bGapSupport && !m_bGapModified && !m_shownCard.isNull() && document()->gapModeModified();
        // Without such work the card's seams are as its last imported or exported picture holds
        // them (work let go goes back to those).
        QList<GapLineRecord> kept =
            work.isEmpty() && !keptModified && m_bGapSupport && !m_bGapModified ? keptGapSeams(true) : work;
        const QUuid card = pageCard();
        // The LED boards' edges the canvas drew in gap mode are the new grid's too when it is cut
        // by the same boards; a new board size, or a canvas of correction mode, cuts them anew.
        const QSize boards(m_pcbSize.width, m_pcbSize.height);
        const bool sameBoards = m_bGapSupport && m_boardsOfGapGrid == boards;
        m_boardsOfGapGrid = m_bGapSupport ? boards : QSize();
        const auto onGrid = [&](const QLineF &line) { return sameBoards && isSeamOfGrid(line); };
        canvas->deleteAllBoxes();
        // In correction mode the new lines start neutral: the values set on the old ones go from
        // the seam maps too, or the next Send would fold them in once more. They stay in the data:
        // those not folded in yet are folded in first.
        // The canvas then holds no value of its own: what the data hold not exported is counted by
        // the data's rule, not by a modified flag left from the old lines.
        if (!m_bGapSupport) {
            restartSeamMaps(true, true);
            m_bGapModified = false;
        }
        if (m_nRow < 1 || m_nCol < 1 || m_nModuleWidth < 1 || m_nModuleHeight < 1)
            return true;
        // The grid drawn is the work of the card in use: a page that showed none takes that card
        // as its own, or a card coming into use later would turn its actions to the other card's
        // document while the canvas still shows this card's seams.
        if (m_shownCard.isNull() && !card.isNull()) {
            m_shownCard.set(card);
            CorrectionPages::keepSimulationOf(card, m_SimulateCoeffImage, m_simulationCard);
            showWorkCard();
        }
        m_pGraphicsWnd->directionalAddModules(m_nRow, m_nCol, m_nModuleWidth, m_nModuleHeight, false,
                                              CusGraphicsScene::AlignCenter, true, true);
        addBoardCells();
        canvas->setModuleText(-1, -1, QString(), kModuleTextSize, CusGraphicsRectItem::Center);
        const QList<CusGraphicsLineItem *> seams = canvas->lineItems();
        QList<GapLineRecord> lines;
        lines.reserve(seams.size());
        for (const CusGraphicsLineItem *line : seams)
            lines.append(seamRecord(line, false));
        // Values of seams the new grid lacks go through the guard first, while the pattern window
        // still holds them for their export; the question kept the event loop running, and a
        // canvas that became another card's meanwhile takes none of them. The grid has more seams
        // than the cabinets' edges drawn now: the edges of its LED boards, drawn once they are
        // shown, keep their values, and a grid drawn again with the same boards drops nothing.
        // A seam back at 128 in every channel holds no value to lose: the new grid's seams start
        // there, and an import reads a seam an export left out as neutral too. One at 128 in a
        // colour row holds one.
        QList<GapLineRecord> offGrid;
        QList<GapLineRecord> valued;
        for (const GapLineRecord &record : held) {
            if (onGrid(record.line))
                continue;
            offGrid.append(record);
            if (besideWork(workOf(record)))
                valued.append(record);
        }
        QList<GapLineRecord> asked;
        if (dropped != GridValues::Keep && m_bGapModified && seamValuesLost(valued, lines)) {
            // The seams the new grid still has show their values while they are asked about: an
            // export saves the card's seams from the page as it was, not as a fresh grid at 128.
            applyLineRecords(held);
            const bool answered = dropped == GridValues::Asked || guardWork();
            if (pageCard() != card)
                return true;
            if (!answered && dropped == GridValues::OfferOrRefuse)
                return false;
            // A grid that cannot be refused (the size applied as the page is entered) still lets
            // go only what the user let go or exported: closed, or nothing exported, the values of
            // the seams it lacks stay the card's, beside the grid.
            if (answered)
                asked = offGrid;
            // Exported: nothing is set since the card's picture, which the new grid shows.
            if (!m_bGapModified)
                kept = keptGapSeams(true);
        }
        // The colour row of a seam: the window's for its steps, else the one its document kept.
        std::map<std::array<qreal, 4>, char> keptRows;
        for (const GapLineRecord &record : kept) {
            if (record.value.size() >= 4)
                keptRows[seamKey(record.line)] = record.value.at(3);
        }
        const auto withRow = [&](GapLineRecord record) {
            const QByteArray window = m_pGapDataHelper->heldValues(record.line);
            const auto keptRow = keptRows.find(seamKey(record.line));
            if (window.size() >= 4)
                record.value.append(window.at(3));
            else if (keptRow != keptRows.end())
                record.value.append(keptRow->second);
            return record;
        };
        if (!held.isEmpty() || !kept.isEmpty()) {
            applyLineRecords(kept + held);
            // A seam still on the grid goes back to the window with the canvas's values and its
            // colour row.
            for (int i = 0; i < lines.size(); ++i)
                lines[i] = withRow(GapLineRecord{lines.at(i).line, canvasValues(seams.at(i))});
        }
        // The window keeps the values of seams the grid draws later (the boards' edges, as the
        // display is applied again), with their colour rows: all of them when drawn back after a
        // refusal, else those of the new grid's boards that hold a value or the window held, and
        // those the card's document kept.
        if (!held.isEmpty() || !kept.isEmpty()) {
            std::set<std::array<qreal, 4>> drawn;
            for (const GapLineRecord &record : qAsConst(lines))
                drawn.insert(seamKey(record.line));
            // The values the card's document kept are of this grid's seams already, whatever boards
            // the canvas drew last (another card's, when the page showed it).
            std::set<std::array<qreal, 4>> keptLines;
            for (const GapLineRecord &record : kept)
                keptLines.insert(seamKey(record.line));
            // A seam of the same boards keeps its record when it holds a value, or the window held
            // it (at 128): the picture an export writes is the same over the redraw.
            for (const GapLineRecord &record : held + kept) {
                const bool keeps = dropped == GridValues::Keep || keptLines.count(seamKey(record.line)) != 0
                                   || (onGrid(record.line)
                                       && (!atNeutral(record.value)
                                           || !m_pGapDataHelper->heldValues(record.line).isEmpty()));
                if (keeps && drawn.insert(seamKey(record.line)).second)
                    lines.append(record.value.size() >= 4 ? record : withRow(record));
            }
        }
        if (!work.isEmpty() || keptModified)
            m_bGapModified = true;
        qInfo() << "mcgap_new::rebuildGapGrid seam lines" << lines.size();
        m_pGapDataHelper->updateLineList(lines, ui->btnSwitchExtremity->isChecked());
        m_cabinetsOfGapGrid = {QSize(m_nModuleWidth, m_nModuleHeight), m_nRow, m_nCol};
        // The grid is drawn with the cabinets' seams: a canvas that shows the LED boards shows them
        // again, or a step would go to the boards' seam map with a cabinet's seam and reach nothing.
        if (m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay)
            m_pGraphicsWnd->switchModuleDisplayType(m_pGraphicsWnd->displayType());
        keepGapSeams(asked);
        // In gap mode a wall the pattern window cannot show gets no pattern: the user is told as
        // its grid is drawn.
        refusesPattern();
    }
    updateScreenRect();
    if (m_pScreenPrintDlg)
        m_pScreenPrintDlg->SetClient(QRectF(m_rectScreen));
    setUpPattern();
    return true;
}

void mcgap_new::sendPatternSettings()
{
    m_pGapData->sendRectGeometry(m_rectScreen);
    m_pGapData->sendRectBackGround(m_rectScreen);
    m_pGapData->sendFPGAShowImage(true, kGreyLevel);
    m_pGapData->sendTimeMsec(kPassMs);
    m_pGapData->sendImageMsec(kPassMs);
    m_pGapData->sendDataType(kLifecycleDataTypeAverage);
    m_pGapData->sendBlinkTimes(kBlinkTimes);
    m_pGapData->sendScreenType(eScreenBlinkSeams);
}

void mcgap_new::setUpPattern()
{
    m_pGapDataHelper->readGapTestRegister();
    sendPatternSettings();
}

// ---- brightness and switches --------------------------------------------------------------------

void mcgap_new::connectBrightness()
{
    connect(ui->spinBoxBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &mcgap_new::slot_BrightnessValueChanged, Qt::UniqueConnection);
    connect(ui->hSliderBrightness_gap, &QSlider::sliderReleased, this, &mcgap_new::slot_BrightnessSliderReleased,
            Qt::UniqueConnection);
}

void mcgap_new::disconnectBrightness()
{
    disconnect(ui->spinBoxBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
               &mcgap_new::slot_BrightnessValueChanged);
    disconnect(ui->hSliderBrightness_gap, &QSlider::sliderReleased, this, &mcgap_new::slot_BrightnessSliderReleased);
}

void mcgap_new::showBrightness(int value)
{
    // The spin box follows the slider; what the card reported does not go back to it.
    disconnectBrightness();
    ui->hSliderBrightness_gap->setValue(value);
    connectBrightness();
}

void mcgap_new::hookUpBrightness()
{
    const CardHandle card = cardHandle();
    const DAPI::EResult read = card.ReadBrightness(true, kLifecycleDeviceTimeoutMs);
    // A classic card answers with a reply package (onParseReadBrightness); a bus card at once. A bus
    // card that did not answer leaves the slider: the library's kept value is an earlier read's,
    // possibly another card's. A change the user makes still goes to the card.
    if (card.isBus()) {
        if (read == DAPI::ER_Success)
            showBrightness(card.GetBrightness());
        else
            connectBrightness();
    }
}

quint16 mcgap_new::onParseReadBrightness(const QByteArray &data)
{
    const VDLPackageInteCtrl_ReadVideoSourceBrightness reply(data);
    if (reply.isValid()) {
        showBrightness(reply.getBrightness());
    } else {
        qWarning() << "mcgap_new: a brightness reply without its value, the slider stays";
        connectBrightness();
    }
    return 1;
}

void mcgap_new::readSwitchStates(bool correctionSwitch)
{
    const CardHandle card = cardHandle();
    if (correctionSwitch) {
        if (!card.ReadSCCorrectionSwitch(true, kLifecycleDeviceTimeoutMs).isEmpty())
            updateGapButton(card.GetSCCorrectionSwitch() != 0);
    } else if (!card.ReadSCGapSwitch(true, kLifecycleDeviceTimeoutMs).isEmpty()) {
        updateGapButton(card.GetSCGapSwitch() != 0);
    }
    if (card.ReadHDMIByPassStatus(false, kLifecycleDeviceTimeoutMs) == DAPI::ER_Success)
        updateByPassButton(card.GetHDMIByPassStatus() != 0);
}

// ---- entering and leaving -----------------------------------------------------------------------

void mcgap_new::openInstructions()
{
    CorrectionPages::installInstructionsConnectionFiller();
    auto *dialog = new OperatingInstructionsDlg(this, kInstructionsMode);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The page's switches show the card it shows: a switch the instructions wrote for the card they
    // were opened on leaves them as they are once the page shows another card.
    const auto ofShownCard = [this, dialog](void (mcgap_new::*update)(bool)) {
        return [this, dialog, update](bool on) {
            if (dialog->card().id() == pageCard())
                (this->*update)(on);
        };
    };
    connect(dialog, &OperatingInstructionsDlg::sig_switchOnGapByDialog, this,
            ofShownCard(&mcgap_new::updateGapButton));
    connect(dialog, &OperatingInstructionsDlg::sig_switchOnByPassByDialog, this,
            ofShownCard(&mcgap_new::updateByPassButton));
    connect(dialog, &OperatingInstructionsDlg::sig_questSwitchConnectionPage, this,
            &mcgap_new::requestConnectionPage);
    dialog->show();
}

void mcgap_new::enterPage()
{
    m_bEnterDone = false;
    // The entry reads the card in use.
    const bool sameCard = m_shownCard.id() == ShownCard::cardInUse();
    showCard(ShownCard::cardInUse());
    takeResetPcbStrip();
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    connect(reset, &ResetPCBDlg::sig_ResetPCBSize, this, &mcgap_new::slot_ResetPCBSize, Qt::UniqueConnection);

    QPointer<ProgressMessageWnd> busy = ProgressMessageWnd::createBusy(this, tr("Executing..."));
    busy->show();

    if (m_pScreenPrintDlg)
        m_pScreenPrintDlg->HideScreen();
    if (m_SimulateCoeffImage) {
        m_SimulateCoeffImage->setSimulateVisible(ui->btn_SwitchSimulate->isChecked());
        m_SimulateCoeffImage->hideImage();
    }
    m_programStopTimer.stop();
    m_bPageActive = true;
    m_bLeaveAnswered = false;

    hookUpBrightness();
    if (m_bPcbSizeFrom9K)
        addPcbGrid();

    // The grid, the gap-support probe and the correction manager take the wiring kept only while it
    // is still the card's; otherwise the card's is read.
    if (m_pConnection && !CorrectionPages::keptWiringIsCards(m_pConnection, sameCard, cardHandle()))
        m_pConnection = CorrectionPages::readWiring(cardHandle(), kConnectTimeoutMs);
    if (CusGraphicsScene *canvas = scene()) {
        canvas->setOperationTipWndVisible(true);
        if (m_pConnection) {
            // A size the parameters gave before any wiring was read may not fit the cabinets
            // read now: the card's own boards are drawn then.
            if (!m_bPcbSizeFrom9K || !ResetPCBDlg::fitsCabinet(m_pcbSize.width, m_pConnection->moduleWidth())
                || !ResetPCBDlg::fitsCabinet(m_pcbSize.height, m_pConnection->moduleHeight()))
                refreshPcbSize();
            takeConnectionGrid();
        } else if (m_bRedrawPending) {
            resetCanvas();
            m_pGapDataHelper->updateLineList({});
            // The new geometry of the card takes effect: what was sent before is not its work.
            setUncured(pageCard(), false, CardMark::AllKinds);
            if (m_nRow != 0 && m_nCol != 0 && m_nModuleWidth != 0 && m_nModuleHeight != 0)
                rebuildGapGrid();
            m_bRedrawPending = false;
        } else if (!m_bGapSupport) {
            followBoardsCutElsewhere();
        }
    }

    updateGapSupportStatus();
    readSwitchStates(!m_bGapSupport);
    if (QAbstractButton *type = m_pCorrectTypeGroup->button(currentCorrectType()))
        type->setChecked(true);

    if (!m_bInstructionsShown) {
        m_bInstructionsShown = true;
        // The wall settles on the page before the guide asks the card for its switches.
        QThread::msleep(ulong(s_instructionsDelayMs));
        openInstructions();
    }

    prepareCorrectionMode(m_pConnection);
    m_pConnection = nullptr;

    m_pGapDataHelper->readGapTestRegister();
    startPatternProgram(true);
    m_pGapDataHelper->connectServer(true);
    sendPatternSettings();

    slot_paintStartPosChanged();
    if (busy) {
        busy->hide();
        busy->deleteLater();
    }

    // The page shows another card than the strip's sizes were last given for, on this page or the
    // other (that card went, or was left, while another page was shown): the strip shows what the
    // page cuts this card by, and a custom size of that card is not applied to this one.
    if (!reset->card().isNull() && reset->card() != pageCard())
        reset->showCardSizes(QSize(m_nModuleWidth, m_nModuleHeight), QSize(m_pcbSize.width, m_pcbSize.height));
    reset->setCard(pageCard());
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    if (enable && enable->isChecked()) {
        QSize size = reset->resetSize();
        slot_ResetPCBSize(size);
    }
    m_bEnterDone = true;
}

void mcgap_new::followBoardsCutElsewhere()
{
    // The calibration page cut this card's cabinets into other LED boards while this page was not
    // shown, and the values on the old boards' edges went from the data with them (offered for
    // export there). The canvas is drawn with the boards the data have now, its seams neutral as
    // the seam maps are. The page's document is its card's.
    CorrectDataHelperManger *manager = document();
    const QSize cut = manager->uniformBoardSize();
    if (cut.isEmpty() || cut == QSize(m_pcbSize.width, m_pcbSize.height) || manager->blocks().isEmpty() || m_nRow < 1
        || m_nCol < 1 || m_nModuleWidth < 1 || m_nModuleHeight < 1)
        return;
    // The page cuts by them while it is shown, as by a size set here: a card read again later (a
    // card connected, the wizard's finding) draws the same boards, and the data keep them.
    CorrectionPages::setBoardSize(cardHandle(), cut);
    m_boardSizeCards.insert(pageCard());
    m_pcbSize = PcbSize{quint16(cut.width()), quint16(cut.height())};
    rebuildGapGrid();
    m_pGraphicsWnd->switchModuleDisplayType(m_pGraphicsWnd->displayType());
}

void mcgap_new::releasePage(const QUuid &asked)
{
    stopBoardSizeUpdates();
    // Read again next time: the wall may be another one by then.
    CorrectionPages::forgetBoardSizes(m_boardSizeCards, pageCard());
    if (m_pScreenPrintDlg)
        m_pScreenPrintDlg->HideScreen();
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->hideImage();
    m_bPageActive = false;
    // The instructions speak of this page: they do not stay over the next one.
    for (OperatingInstructionsDlg *instructions : findChildren<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly))
        instructions->close();
    for (const QPointer<OperatingInstructionsDlg> &instructions : std::exchange(m_wizardInstructions, {})) {
        if (instructions)
            instructions->close();
    }
    if (CusGraphicsScene *canvas = scene(); canvas && canvas->mouseOperationTipWnd())
        canvas->mouseOperationTipWnd()->hide();
    // The leave question covered the seams of every card in use, and their export or that of the
    // correction data: a card that comes or goes while another page is shown asks nothing about
    // them again. A card that went was not asked about: its mark comes back with it.
    for (const QUuid &card : uncuredCards())
        setUncured(card, false, CardMark::AllKinds);
    // The question kept the event loop running: the seams of a card the page came to show
    // meanwhile were not asked about, and stay that card's work with its mark.
    if (pageCard() == asked) {
        m_bGapModified = false;
        letGapSeamsGo();
    }
    m_bLeaveAnswered = true;
    // A step still waiting for the window's pass would put the wall back in gap-test mode; the
    // window hidden below reports no end of its pass.
    m_pGapDataHelper->letWindowGo();
    const DAPI::EResult cleared = m_pGapDataHelper->setGapTestBit(false);
    // A card that went has no wall to clear; one that refused keeps showing the seam pattern, when
    // it showed it.
    if (cleared != DAPI::ER_Success && cleared != DAPI::ER_NoDevice && m_pGapDataHelper->leftInGapTest())
        ProgressMessageWnd::showTip(
            this, tr("The wall is still in gap-test mode: its receiving cards did not take the change."), 1);
    // The walls of cards shown before that kept gap-test mode when the page turned away from them.
    for (const QUuid &card : QSet<QUuid>(m_gapTestLeftOn)) {
        if (card != pageCard())
            clearGapTestOf(card, false);
    }
    m_pGapData->sendScreenDisplay(false);
    m_programStopTimer.start(kProgramStopMs);
}

void mcgap_new::stopBoardSizeUpdates()
{
    // The page listens to the board size only while it is active.
    disconnect(ResetPCBDlg::instance(), &ResetPCBDlg::sig_ResetPCBSize, this, nullptr);
}

int mcgap_new::leavePage()
{
    if (!m_bPageActive) {
        stopBoardSizeUpdates();
        return -1;
    }
    // A user who stays keeps a page that hears the board size, and the size it has.
    const QUuid asked = pageCard();
    if (!confirmLeave())
        return 0;
    releasePage(asked);
    return 1;
}

bool mcgap_new::confirmLeave(bool cardGone)
{
    bool modified = m_bGapModified;
    // Correction data the switch to gap mode carried over are offered with the seams: no other
    // question of gap mode covers them, and closing the program from the start window asks nothing.
    const bool correctionWork = correctionWorkInGapMode();
    if (!m_bGapSupport) {
        commitPendingGapBlocks();
        modified = !m_bLeaveAnswered && document()->hasUnsavedCorrectData();
    } else {
        modified = modified || correctionWork;
    }
    const QList<QUuid> uncured = cardGone ? QList<QUuid>() : uncuredCards();
    // Seams of a card other than the one shown: the question names the cards it covers.
    const QString cards = CorrectionPages::coveredCardNames(uncured, pageCard());
    QString question;
    QString first;
    if (!uncured.isEmpty() && modified) {
        question = cards.isEmpty() ? tr("Data should be solidified and exported, are you sure you want to leave?")
                                   : tr("The gap data of %1 should be solidified and the data exported, are you "
                                        "sure you want to leave?")
                                         .arg(cards);
        first = tr("Solidify and export");
    } else if (!uncured.isEmpty()) {
        question = cards.isEmpty() ? tr("Gap data is not solidified, are you sure you want to leave?")
                                   : tr("Gap data is not solidified on %1, are you sure you want to leave?").arg(cards);
        first = tr("Solidify");
    } else if (modified) {
        question = tr("The data has been modified. Please export before leaving.");
        first = tr("Export");
    } else {
        return true;
    }
    // Taken before the question: what the page's own card's work went to when its mark names none.
    const ShownCardState before = shownNow();
    CorrectDataHelperManger *const asked = document();
    const auto keep = [&] { return solidifyOrExport(uncured, modified, correctionWork, before); };
    const bool goesOn =
        WorkGuard::goesOn(WorkGuard::ask(this, {question, first, tr("Leave")}, keep, [] { return true; }));
    // Asked once: the answer covered them.
    if (goesOn && correctionWork)
        asked->setWorkCarriedIntoGapMode(false);
    return goesOn;
}

bool mcgap_new::correctionWorkInGapMode() const
{
    // With no card shown the page holds no card's work: the card in use is not the page's.
    return m_bGapSupport && !m_shownCard.isNull() && document()->holdsWorkCarriedIntoGapMode();
}

bool mcgap_new::solidifyOrExport(const QList<QUuid> &uncured, bool modified, bool correctionWork,
                                 const ShownCardState &before)
{
    // The question kept the event loop running: a canvas that went with its card meanwhile holds
    // none of the data asked about (its disconnection offered them while it still did). In gap mode
    // the correction data carried over go to their own folder after the picture, as correction
    // mode's export writes them.
    // The correction data's export tells its own outcome, and the picture's export its failure
    // (unless the page turned to another card meanwhile): the question's tip does not repeat them.
    bool told = false;
    const auto picture = [&] {
        const int result = exportData();
        told = result == -1 && stillShows(before);
        return result == 1;
    };
    const auto exportAsked = [&] {
        if (!stillShows(before))
            return false;
        if (!correctionWork) {
            if (m_bGapSupport)
                return picture();
            // Correction mode's export is that of the correction data.
            const int result = exportData();
            told = result != 0;
            return result == 1;
        }
        if (m_bGapModified && !picture())
            return false;
        if (!stillShows(before))
            return false;
        const int result = exportCorrectionData();
        // A folder not chosen is told nothing there.
        told = result != 0;
        return result == 1;
    };

    if (uncured.isEmpty())
        return exportAsked();

    // Each card's work is cured on that card, as the data its mark names (taken when that work
    // started), or not at all; a card counts as cured once all of it was saved.
    const bool cured = cureCards(uncured, before.kinds);
    if (!modified) {
        ProgressMessageWnd::showTip(this, cured ? tr("Curing successful!") : tr("Curing failed!"), cured ? 0 : 1);
        // Uncured data stays on the page, where the card is held for it.
        return cured;
    }
    const QString next = tr("Next, start exporting the file");
    ProgressMessageWnd::showTip(this, (cured ? tr("Curing successful! %1") : tr("Curing failed! %1")).arg(next),
                                cured ? 0 : 1);
    const bool exported = exportAsked();
    if (!told)
        ProgressMessageWnd::showTip(this, exported ? tr("Export successful!") : tr("Export failed!"), exported ? 0 : 1);
    return cured && exported;
}

bool mcgap_new::cureCards(const QList<QUuid> &cards, int unnamedKinds)
{
    bool cured = true;
    withBusyWindow(tr("Curing..."), [&] {
        for (const QUuid &card : cards) {
            const int kinds = CorrectionPages::cardDocument(card)->uncuredKinds(unnamedKinds);
            const CardCommands onCard(card);
            int saved = CardMark::NoKind;
            onCard.run([&onCard, &saved, kinds] {
                saved = CardMark::save(onCard.card(), kinds, kLifecycleDeviceTimeoutMs);
                return 0;
            });
            if (saved != CardMark::NoKind)
                setUncured(card, false, saved);
            cured = cured && saved == kinds;
        }
        return cured ? DAPI::ER_Success : DAPI::ER_Failed;
    });
    return cured;
}

// ---- the card the seams belong to ---------------------------------------------------------------

void mcgap_new::showCard(const QUuid &card)
{
    const bool another = m_shownCard.id() != card;
    if (another) {
        // The wall the page leaves shows its picture again when the page put it in gap-test mode:
        // leaving the page would end that mode on the new card's wall only. A wall the page did not
        // change gets nothing. The new card's register starts afresh.
        if (!m_shownCard.isNull() && m_shownCard.stillInUse() && m_pGapDataHelper->raisedGapTest())
            clearGapTestOf(m_shownCard.id(), true);
        m_pGapDataHelper->resetRegisterImage();
        // A mode the detection wizard found holds for the card it ran on: another card is asked
        // for its own, as after a disconnection.
        m_bProbeGapSupport = true;
    }
    m_shownCard.set(card);
    CorrectionPages::keepSimulationOf(card, m_SimulateCoeffImage, m_simulationCard);
    showWorkCard();
    // A board size the parameters gave is that card's: another card is cut by its own.
    if (card != m_pcbSizeFrom9KCard)
        m_bPcbSizeFrom9K = false;
    // Its wall kept gap-test mode when the page turned away from it: shown again, it is cleared.
    if (another && m_gapTestLeftOn.contains(card))
        clearGapTestOf(card, true);
}

bool mcgap_new::clearGapTestOf(const QUuid &card, bool shown)
{
    // That card addressed for the write, its detection paused with it.
    const CardCommands onCard(card);
    const int result = onCard.run([this, &onCard, shown] {
        return int(shown ? m_pGapDataHelper->setGapTestBit(false) : m_pGapDataHelper->clearGapTestBitOf(onCard.card()));
    });
    // A card that went has no wall to clear; one that refused keeps showing the seam pattern, when
    // it showed it, until the next chance to clear it.
    const bool leftOn = result != DAPI::ER_Success && result != DAPI::ER_NoDevice
                        && (!shown || m_pGapDataHelper->leftInGapTest());
    if (!leftOn) {
        m_gapTestLeftOn.remove(card);
        return true;
    }
    m_gapTestLeftOn.insert(card);
    ProgressMessageWnd::showTip(this,
                                tr("The wall of %1 is still in gap-test mode: its receiving cards did not take the "
                                   "change.")
                                    .arg(onCard.card().name()),
                                1);
    return false;
}

void mcgap_new::showCardInUse()
{
    // The canvas is drawn anew: its values not exported stay the work of the card it showed, in
    // that card's document, and come back when the page draws that card's grid again. The modified
    // mark is the new canvas's.
    keepGapSeams();
    m_bGapModified = false;
    // The card in use after the question.
    showCard(ShownCard::cardInUse());
}

bool mcgap_new::guardWork(int cabinets, bool calibrationData, bool gapSeamsToo)
{
    // The question and the export's dialog keep the event loop running: a canvas that went with
    // its card meanwhile holds none of the seams offered, and the action asked about goes no further.
    const ShownCardState before = shownNow();
    const QString name = before.handle.name().isEmpty() ? tr("the wall shown") : before.handle.name();
    const bool seamPicture = m_bGapSupport && !calibrationData;
    const bool both = m_bGapSupport && calibrationData && gapSeamsToo;
    const WorkGuard::Question question =
        both ? WorkGuard::lossQuestion(
                   tr("Calibration data adjusted on %1 cabinet(s) and seam values set in gap mode, not exported")
                       .arg(cabinets),
                   name, tr("Export"))
        : seamPicture ? WorkGuard::lossQuestion(tr("Seam values set in gap mode and not exported"), name, tr("Export"))
                      : CorrectDataHelperManger::adjustedQuestion(cabinets, before.card);
    // Both: the correction data first, then the seam picture of the same card; each must be made
    // (the guard says why when the page turned meanwhile).
    const auto keep = [this, seamPicture, both, before] {
        const auto sameCard = [this, &before] { return before.card == pageCard() && before.gapMode == m_bGapSupport; };
        if (both)
            return exportCorrectionData() == 1 && sameCard() && exportData() == 1;
        return (seamPicture || !m_bGapSupport ? exportData() : exportCorrectionData()) == 1;
    };
    const WorkGuard::Answer answer =
        WorkGuard::ask(this, question, keep, [this, before] { return stillShows(before); });
    return WorkGuard::goesOn(answer);
}

QList<GapLineRecord> mcgap_new::keptGapSeams(bool shown) const
{
    QList<GapLineRecord> kept;
    if (m_shownCard.isNull())
        return kept;
    // Values kept for a seam this wall does not have (its wiring or board size changed since) are
    // neither drawn nor put in the pattern window, whose export would carry a seam the canvas does
    // not show: they stay in the document.
    for (const auto &seam : shown ? document()->gapModeShown() : document()->gapModeSeams()) {
        if (isSeamOfGrid(seam.first))
            kept.append({seam.first, seam.second});
    }
    return kept;
}

bool mcgap_new::isSeamOfGrid(const QLineF &line) const
{
    return isSeamOfWall(line, QSize(m_nModuleWidth, m_nModuleHeight), QSize(m_pcbSize.width, m_pcbSize.height), m_nRow,
                        m_nCol);
}

bool mcgap_new::givenByGrid(const QLineF &line, const QByteArray &value) const
{
    // The grid gives its cabinets' edges 128 in every channel; not an LED board's edge, which it
    // draws once the boards are shown, nor a colour row. The grid is the one the window's seams
    // were drawn on: a new wiring read does not make the old cabinets' edges values of their own.
    const CabinetGrid &grid = m_cabinetsOfGapGrid;
    return atNeutral(value) && value.size() == 3 && isCellEdge(line, grid.cabinet, grid.rows, grid.cols);
}

QByteArray mcgap_new::workOf(const GapLineRecord &record) const
{
    const QByteArray window = m_pGapDataHelper->heldValues(record.line);
    const QByteArray value = window.size() >= 4 ? record.value.left(3) + window.at(3) : record.value;
    if (atNeutral(value) && (window.isEmpty() || givenByGrid(record.line, value)))
        return QByteArray();
    return value;
}

void mcgap_new::keepGapSeams(const QList<GapLineRecord> &letGo)
{
    // Only a canvas drawn for a card holds that card's values; correction mode's are in its data.
    if (!m_bGapSupport || !m_bGapModified || m_shownCard.isNull())
        return;
    // Values the document keeps for seams this grid lacks were never drawn, so the canvas cannot
    // stand for them: they stay, unless the grid's question was about them.
    CorrectDataHelperManger::GapSeams seams = keptBesideGrid(letGo);
    for (const GapLineRecord &record : heldSeamValues()) {
        // A seam at 128 the window holds is kept unless the grid drawn again gives it back, or the
        // picture an export writes would lose it with a card turn.
        const QByteArray value = workOf(record);
        if (!value.isEmpty())
            seams.append({record.line, value});
    }
    document()->setGapModeSeams(seams);
    document()->markGapModeModified(true);
}

void mcgap_new::keepSavedSeams()
{
    if (const auto saved = savedSeams())
        document()->setGapModeShown(*saved);
}

VDLConnection *mcgap_new::ownConnection()
{
    if (!m_ownConnection)
        m_ownConnection = std::make_unique<VDLConnection>();
    return m_ownConnection.get();
}

std::optional<QList<QPair<QLineF, QByteArray>>> mcgap_new::savedSeams() const
{
    // What the page shows now is what the picture just imported or exported holds: the card's
    // seams as saved, which the page shows again when it draws the card's grid and nothing set
    // since is kept. A page that drew no grid for the card shows nothing of it.
    const QList<GapLineRecord> held = heldSeamValues();
    if (m_shownCard.isNull() || held.isEmpty())
        return std::nullopt;
    CorrectDataHelperManger::GapSeams saved;
    for (const GapLineRecord &record : held) {
        const QByteArray value = workOf(record);
        if (!value.isEmpty())
            saved.append({record.line, value});
    }
    return saved;
}

QList<QPair<QLineF, QByteArray>> mcgap_new::keptBesideGrid(const QList<GapLineRecord> &but) const
{
    std::set<std::array<qreal, 4>> left;
    for (const GapLineRecord &record : but)
        left.insert({record.line.x1(), record.line.y1(), record.line.x2(), record.line.y2()});
    CorrectDataHelperManger::GapSeams seams;
    for (const auto &seam : document()->gapModeSeams()) {
        const QLineF &line = seam.first;
        if (!isSeamOfGrid(line) && left.count({line.x1(), line.y1(), line.x2(), line.y2()}) == 0)
            seams.append(seam);
    }
    return seams;
}

void mcgap_new::letGapSeamsGo(bool besideToo)
{
    // A card whose wiring could not be read has no grid on the page: the page showed none of its
    // values, and no export carried them.
    const QList<GapLineRecord> held = heldSeamValues();
    if (m_shownCard.isNull() || held.isEmpty())
        return;
    // What the page showed, and the pattern window held for an export, goes. Values the document
    // keeps for seams this wall lacks were neither: no export carried them and no question asked
    // about them, so they stay the card's. One at 128 in every channel holds no value to keep:
    // kept on, it would mark the card modified when its boards are drawn again, with nothing set
    // since this; one at 128 in a colour row holds one.
    CorrectDataHelperManger::GapSeams beside;
    if (!besideToo) {
        for (const auto &seam : keptBesideGrid(held)) {
            if (besideWork(seam.second))
                beside.append(seam);
        }
    }
    document()->setGapModeSeams(beside);
    document()->markGapModeModified(false);
}

QUuid mcgap_new::pageCard() const
{
    return m_shownCard.idOrCardInUse();
}

CardHandle mcgap_new::cardHandle() const
{
    return CardHandle::of(pageCard());
}

void mcgap_new::showWorkCard()
{
    ui->label_workCard->setText(CorrectionPages::workCardText(cardHandle()));
}

CorrectManger::CorrectDataHelperManger *mcgap_new::document() const
{
    // A card gone keeps its document: the page shows its work until it hears of the next card.
    return CorrectManger::documentOf(CardHandle::lastKnown(pageCard()));
}

void mcgap_new::setUncured(const QUuid &card, bool uncured, int kinds)
{
    CorrectionPages::cardDocument(card)->markUncured(uncured, kinds);
}

QList<QUuid> mcgap_new::uncuredCards() const
{
    return CorrectionPages::markedCards(pageCard(), &CorrectDataHelperManger::holdsUncured);
}

// ---- the sender card ----------------------------------------------------------------------------

void mcgap_new::slot_ConnectItem()
{
    // The page reads the card in use now; the seams of the card it showed stay that card's.
    showCardInUse();
    m_bRegisterAnswered = false;
    slot_ResultDetection(false);
    // The seams drawn before go with the canvas, also those of the display not shown: none of
    // them is the new grid's.
    resetCanvas();
    m_pGapDataHelper->updateLineList({});
    hookUpBrightness();
    readSwitchStates(false);

    VDLConnection *connection = CorrectionPages::readWiring(cardHandle(), kConnectTimeoutMs);
    if (!connection) {
        qWarning() << "mcgap_new: the connection of the card could not be read, no grid";
        // No wall of this card is known: the grid, the wiring kept and the boards of the card shown
        // before are not its own, nor is a custom size the strip holds for that card.
        m_nRow = m_nCol = m_nModuleWidth = m_nModuleHeight = 0;
        m_pConnection = nullptr;
        refreshPcbSize();
        showCardOnStrip();
        return;
    }
    m_pConnection = connection;
    // A card's document takes its cabinets from the card's wiring when it has none yet: the page's
    // read of a card shown for the first time gives them, as a read on the connection page does.
    if (document()->blocks().isEmpty())
        document()->initFromConnection(connection);
    updateGapSupportStatus();
    refreshGrid();
    showCardOnStrip();
    prepareCorrectionMode(m_pConnection);
    startPatternProgram(true);
}

void mcgap_new::showCardOnStrip()
{
    // The strip shows what the page cuts its card by, while the page is the one shown: a custom
    // size of the card shown before is not this card's.
    if (!m_bPageActive)
        return;
    ResetPCBDlg::instance()->showCardSizes(QSize(m_nModuleWidth, m_nModuleHeight),
                                           QSize(m_pcbSize.width, m_pcbSize.height));
    ResetPCBDlg::instance()->setCard(pageCard());
}

void mcgap_new::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the page and the seams of its own card stay as they are. The marks of the
    // card that went stay that card's: its receiving cards still hold the work, and the marks come
    // back with it.
    if (!m_shownCard.lostWith(internalUuid))
        return;
    slot_ResultDetection(false);
    // The page's card is gone: its work stays marked in its document, held and asked about again
    // once it is in use, and nothing goes to another card in its place. The question offers the
    // export of what the page holds: the canvas goes with the card, and the question was the last
    // chance to export its seams. The
    // correction data stay that card's: answered, the question covered them (confirmLeave lets
    // go of its mark); closed, or their export asked for and not made, they are offered again
    // once the card is shown, as those of a card shown before it are.
    // Its gap-mode values are its document's before the question: closed, they stay the card's work
    // and come back with it; answered, they were exported or let go.
    keepGapSeams();
    // A card the page came to show while the question was up was not asked about.
    const QUuid asked = pageCard();
    if (confirmLeave(true) && pageCard() == asked)
        letGapSeamsGo();
    m_bGapModified = false;
    CorrectionPages::forgetBoardSize(internalUuid);

    m_nRow = 0;
    m_nCol = 0;
    m_nModuleWidth = 0;
    m_nModuleHeight = 0;
    if (m_pScreenPrintDlg) {
        updateScreenRect();
        m_pScreenPrintDlg->SetRect(QRectF(m_rectScreen));
    }
    // A hidden page leaves the strip to the page shown.
    if (m_bPageActive)
        ResetPCBDlg::instance()->setSizes(QSize(0, 0), QSize(m_pcbSize.width, m_pcbSize.height));

    m_bRegisterAnswered = false;
    m_bRedrawPending = false;
    m_bGapSupport = true;
    m_bProbeGapSupport = true;
    resetCanvas();

    disconnectBrightness();
    ui->hSliderBrightness_gap->setValue(0);
    ui->btnSwitchExtremity->setSwitchStatus(false);
    ui->btnSwitchIndexVisibled->setSwitchStatus(false);
    on_btnSwitchExtremity_clicked(false);

    m_pConnection = nullptr;
    m_shownCard.letGo();
    // The page shows no card: the preview of the one that went goes with it.
    CorrectionPages::keepSimulationOf(QUuid(), m_SimulateCoeffImage, m_simulationCard);
    showWorkCard();
    m_pGapDataHelper->updateLineList({});
    updateGapButton(false);
    updateByPassButton(false);

    // Gap mode until the next card says otherwise.
    ui->frame3->hide();
    ui->frame4->hide();
    ui->btnSend->setEnabled(false);
    ui->btnImport->setMenu(nullptr);
    m_pMaskWidget->resize(0, 0);
    m_pMaskWidget->hide();
    // A card still in use is shown in its place, read afresh, while the page is the one shown.
    if (m_bPageActive && !ShownCard::cardInUse().isNull())
        slot_ConnectItem();
}

void mcgap_new::slot_ResetPCBSize(QSize &size)
{
    qInfo() << "slot_ResetPCBSize resetPCBSize = " << size;
    // The strip's switch, turned while the page shows no card (none in use, or its card came back
    // unheard), cuts nothing: a cut would reach the card in use, not the page's, and drop its work.
    if (CorrectionPages::stripRefusedWithNoCard(sender(), m_shownCard))
        return;
    // The size asked for while the page works, not the one it applies as it is entered, is refused
    // when the user closes the question about the values it would drop: the page keeps the size it
    // cut its cabinets by, and the strip's switch goes back.
    const QSize before(m_pcbSize.width, m_pcbSize.height);
    const GridValues dropped = m_bEnterDone || !m_bPageActive ? GridValues::OfferOrRefuse : GridValues::Offer;
    // The values on the old boards' edges are in the correction data, in either mode: with the
    // question closed, or a size the data refuse, the data keep their boards, also as the page is
    // entered, when the page shows them and the strip's switch goes back.
    bool gapSeamsAsked = false;
    const BoardSeamOffer offer = offerBoardSeams(size, &gapSeamsAsked);
    if (offer != BoardSeamOffer::Cut) {
        const bool entering = dropped == GridValues::Offer && offer == BoardSeamOffer::KeepData;
        if (sender() == ResetPCBDlg::instance() || entering)
            ResetPCBDlg::instance()->undoSwitch();
        if (entering)
            followBoardsCutElsewhere();
        return;
    }
    if (!resizeBoards(size, gapSeamsAsked ? GridValues::Asked : dropped)) {
        resizeBoards(before, GridValues::Keep);
        if (sender() == ResetPCBDlg::instance())
            ResetPCBDlg::instance()->undoSwitch();
    }
}

bool mcgap_new::otherBoardsDropGapSeams() const
{
    if (!m_bGapSupport || !m_bGapModified)
        return false;
    QList<GapLineRecord> valued;
    for (const GapLineRecord &record : heldSeamValues()) {
        if (besideWork(workOf(record)) && !isCellEdge(record.line, QSize(m_nModuleWidth, m_nModuleHeight), m_nRow, m_nCol))
            valued.append(record);
    }
    return seamValuesLost(valued, {});
}

mcgap_new::BoardSeamOffer mcgap_new::offerBoardSeams(QSize size, bool *gapSeamsAsked)
{
    // The values on the old boards' edges go from the data with them, also those not folded in
    // yet: they are offered for export first, before anything changes. Data already cut by this
    // size (the page entered again with the strip's size) keep their boards and lose nothing,
    // whatever size the page showed last. The question kept the event loop running: other boards
    // are cut for the card asked about only, in the mode asked in.
    CorrectDataHelperManger *work = document();
    const QUuid card = pageCard();
    const bool gapMode = m_bGapSupport;
    // In gap mode the grid cut by the new boards drops values set on the old boards' edges too: one
    // question asks about both, and the grid asks nothing more.
    const bool seamsToo = gapSeamsAsked && otherBoardsDropGapSeams();
    bool asked = false;
    const bool cut = work->cutAnewAllowed(size, [this, work, seamsToo, &asked] {
        asked = true;
        return guardWork(work->boardSeamCabinets(), true, seamsToo);
    });
    if (pageCard() != card || m_bGapSupport != gapMode)
        return BoardSeamOffer::Stop;
    if (gapSeamsAsked)
        *gapSeamsAsked = cut && asked && seamsToo;
    return cut ? BoardSeamOffer::Cut : BoardSeamOffer::KeepData;
}

bool mcgap_new::cutDataByShownBoards(VDLConnection *connection)
{
    // The canvas is cut by the card's own boards once a size set before went with the card (or
    // the page showed it in gap mode): a step on a board's edge reaches the correction data only
    // through boards of theirs.
    const QUuid card = pageCard();
    if (!connection)
        connection = cardHandle().GetConnection();
    CorrectDataHelperManger *manager = document();
    if (m_bGapSupport || !manager->cutsOtherBoards(connection))
        return true;
    // The question keeps the event loop running: the library's wiring may hold another card's by
    // its end. The card's own is the one taken now.
    std::optional<VDLConnection> taken;
    if (CardHandle::isLibraryWiring(connection))
        taken = *connection;
    const BoardSeamOffer offer = offerBoardSeams(QSize(m_pcbSize.width, m_pcbSize.height));
    if (offer == BoardSeamOffer::Cut) {
        manager->applyBoardSize(taken ? &*taken : connection);
    } else if (offer == BoardSeamOffer::KeepData) {
        // The canvas shows the boards the data keep, as for a card that gives no board size.
        refreshPcbSize();
        rebuildGapGrid();
        m_pGraphicsWnd->switchModuleDisplayType(m_pGraphicsWnd->displayType());
    }
    return pageCard() == card;
}

bool mcgap_new::resizeBoards(QSize size, GridValues dropped)
{
    CorrectionPages::setBoardSize(cardHandle(), size);
    m_boardSizeCards.insert(pageCard());
    // The library's wiring kept from an earlier size is one object for every card: a read for
    // another card since holds that card's cabinets.
    if (m_pConnection && !CorrectionPages::keptWiringIsCards(m_pConnection, true, cardHandle()))
        m_pConnection = nullptr;
    if (!m_pConnection) {
        // The library's wiring only while it is the page's card's, as read: the diagram is the
        // process's one, which may show another card's drawing or an edit not sent, and the card's
        // calibration work is cut by this object. The diagram fills only a wiring of the page's own,
        // and only while it is drawn for the page's card, the card in use (or for no card); for a
        // card that is no longer in use the copy its document keeps as read fills it, and without
        // one no wiring cuts the card's work.
        VDLConnection *connection = cardHandle().GetConnection();
        const VDLConnection *kept = document()->wiring();
        const bool drawnForCard = pageCard().isNull() || pageCard() == ShownCard::cardInUse();
        if (!connection && (drawnForCard || kept)) {
            connection = ownConnection();
            if (drawnForCard)
                sceneToConnection(ConnectionDiagramScene::instance(), connection, true,
                                  VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
            else
                *connection = *kept;
        }
        m_pConnection = connection;
    }
    // The seam maps start afresh (values not yet folded into the correction data go into them
    // first), and the boards' map is cut anew with the boards. The board seams leave the data with
    // the boards they were set on, also those folded in before: the preview is drawn again from the
    // data once the grid is, whatever the maps held.
    const bool correction = !m_bGapSupport;
    if (correction) {
        restartSeamMaps(true, true, false);
        document()->applyBoardSize(m_pConnection);
    }
    // In gap mode the data are cut after the grid's question, which kept the event loop running:
    // the library's wiring may hold another card's by then. The card's own is the one taken now.
    std::optional<VDLConnection> taken;
    if (!correction && CardHandle::isLibraryWiring(m_pConnection))
        taken = *m_pConnection;
    // The grid's question kept the event loop running: a page that shows another card since drew
    // that card's grid with its own boards, and the size asked for the card shown before cuts
    // nothing, neither that card's data nor the other's.
    const QUuid card = pageCard();
    // The boards are cut anew, also by the size they had: the values on their edges go through the
    // grid's question.
    m_boardsOfGapGrid = QSize();
    if (!refreshGrid(dropped))
        return false;
    if (pageCard() != card)
        return true;
    // In gap mode the grid's question may still refuse the size: the calibration data keep their
    // boards, with the rates set on them and the values folded in on their edges, until it took it.
    if (!correction) {
        if (taken && !CorrectionPages::keptWiringIsCards(m_pConnection, true, cardHandle())) {
            m_pConnection = ownConnection();
            *m_pConnection = *std::move(taken);
        }
        document()->applyBoardSize(m_pConnection);
    }
    // Re-applying the display draws the seams once more, with the values the pattern window's
    // records keep for them.
    m_pGraphicsWnd->switchModuleDisplayType(m_pGraphicsWnd->displayType());
    updateScreenPrintModules();
    updateScreenRect();
    if (m_pScreenPrintDlg)
        m_pScreenPrintDlg->SetClient(QRectF(m_rectScreen));
    if (correction && document()->hasLoadedCorrectData())
        redrawPreview();
    if (!m_bEnterDone) {
        m_bEnterDone = true;
        return true;
    }
    // The cabinets keep their data over a new board size: only a wall that lacks them is asked.
    if (!m_bGapSupport && !document()->hasLoadedCorrectData())
        askForCorrectData();
    return true;
}
