// What the page reads and writes as files: the gap picture in gap mode, the whole screen's
// correction data in correction mode (by naming rules, the default data, the export), and the
// factory values of the seams.

#include "mcgap_new.h"

#include "GapData.h"
#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "BlinkDialog.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QAction>
#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QMenu>

#include <algorithm>
#include <array>
#include <map>
#include <set>

using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr int kFilesTipSuccess = 0;
constexpr int kFilesTipFailure = 1;
// OK, Cancel and the close button.
constexpr int kYesNoButtons = 7;

using LineKey = std::array<qreal, 4>;

LineKey keyOf(const QLineF &line)
{
    return {line.x1(), line.y1(), line.x2(), line.y2()};
}

// The picture, unless it cannot be read or is larger than the pattern window takes.
QImage loadGapPicture(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() > BlinkDialog::kMaxSide
        || size.height() > BlinkDialog::kMaxSide) {
        qWarning().noquote() << "mcgap_new: not a gap picture:" << path << size << reader.errorString();
        return QImage();
    }
    return reader.read();
}

} // namespace

// ---- import -------------------------------------------------------------------------------------

void mcgap_new::writeDefaultFiles()
{
    if (!m_bWriteDefaultFiles)
        return;
    // A file for each cabinet there is: a wall that leaves a place of its grid empty has fewer. No
    // wiring read gives no cabinets: a file for each place of the grid.
    CorrectDataHelperManger *manager = document();
    const int cabinets = manager->blocks().isEmpty() ? m_nRow * m_nCol : manager->blocks().size();
    manager->writeDefaultCorrectFiles(QSize(m_nModuleWidth, m_nModuleHeight), quint16(cabinets),
                                      quint8(defaultLayerCount()));
}

bool mcgap_new::correctionDataMayGo()
{
    // Seam steps not folded in yet are folded in first: the import drops them with the data.
    commitPendingGapBlocks();
    CorrectDataHelperManger *work = document();
    return !work->hasUnsavedCorrectData() || guardWork(work->unexportedCabinets());
}

bool mcgap_new::importDefaultCorrectData()
{
    // The files replace the data of every cabinet, also those of a wall that lacks data elsewhere.
    if (!correctionDataMayGo())
        return false;
    writeDefaultFiles();
    CorrectDataHelperManger *manager = document();
    QString message;
    const int imported = manager->importCorrectFiles(message, CorrectDataHelperManger::defaultCorrectDataFolder());
    return imported > 0 && message.isEmpty() && manager->hasLoadedCorrectData();
}

void mcgap_new::on_btnImport_clicked()
{
    // The import replaces the seam values: in gap mode those set on the canvas, in correction mode
    // those folded into the correction data (steps not folded in yet are folded in first). Values
    // not exported go through the guard's question. The question closed, or an export asked for
    // that was not made, imports nothing; so does "Discard" when the question's event loop left
    // the page on another card or in the other mode.
    // In gap mode values the card's document keeps for seams this grid lacks go with the import
    // too: no question asked about them before.
    if (m_bGapSupport) {
        const CorrectDataHelperManger::GapSeams beside = keptBesideGrid({});
        const bool unexported = m_bGapModified || std::any_of(beside.cbegin(), beside.cend(), [](const auto &seam) {
                                    return besideWork(seam.second);
                                });
        if (unexported && !guardWork(document()->unexportedCabinets()))
            return;
    } else if (!correctionDataMayGo()) {
        return;
    }
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(QString());
    bool imported = false;
    QString message;
    if (m_bGapSupport) {
        // Both run: the grey picture under the seams, and the gap picture.
        const bool simulated = loadSimulationImage();
        const bool picture = importGapImage();
        imported = simulated && picture;
    } else {
        const QAction *action = qobject_cast<QAction *>(sender());
        if (action != m_pActionCorrectData && action != m_pActionDefaultData)
            action = m_pImportMenu->activeAction();
        CorrectDataHelperManger *manager = document();
        int count = 0;
        if (action == m_pActionCorrectData) {
            count = manager->importCorrectFilesByRules(message, false);
        } else if (action == m_pActionDefaultData) {
            writeDefaultFiles();
            count = manager->importCorrectFiles(message, CorrectDataHelperManger::defaultCorrectDataFolder());
        }
        if (!message.isEmpty())
            qWarning().noquote() << "mcgap_new: import:" << message;
        // The canvas and the seam maps started neutral on the new data (onGapSeamsReset). The files
        // loaded replaced their cabinets' data also when others were refused: the preview shows
        // the data as they are now. The cabinets' own result is the verdict: a wall that leaves a
        // place of its grid empty makes no screen to preview.
        if (count > 0 && !loadSimulationImage())
            qWarning() << "mcgap_new: imported" << count << "cabinets; no preview of the screen";
        imported = count > 0 && message.isEmpty();
    }
    if (mask)
        mask->hideMask(imported, imported ? tr("Import Sucess!") : tr("Import Fail!"));
    // The manager's reason: the files it refused, or why it took none. It stays until it is read.
    if (!message.isEmpty())
        ProgressMessageWnd::showRefusal(this, message);
}

void mcgap_new::on_btnSimulateCoeffImage_clicked()
{
    if (!m_pBinPixelData)
        return;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(QString());
    const bool loaded = loadSimulationImage();
    if (mask)
        mask->hideMask(loaded, loaded ? tr("Import Sucess!") : tr("Import Fail!"));
}

mcgap_new::ShownCardState mcgap_new::shownNow() const
{
    const QUuid card = pageCard();
    return {card, CardHandle::of(card), m_bGapSupport, workKinds()};
}

bool mcgap_new::stillShows(const ShownCardState &before)
{
    if (before.card == pageCard() && before.gapMode == m_bGapSupport)
        return true;
    const CardHandle &card = before.handle;
    ProgressMessageWnd::showTip(
        this, card.connected() ? tr("The page shows another card now: nothing was done.") : card.goneText(),
        kFilesTipFailure);
    return false;
}

QPair<qint64, qint64> mcgap_new::drawnWall() const
{
    const CabinetGrid &grid = m_cabinetsOfGapGrid;
    // Before the page drew a grid the window holds no seams of it: the wall is the wiring's.
    if (grid.cols < 1)
        return {qint64(m_nCol) * m_nModuleWidth, qint64(m_nRow) * m_nModuleHeight};
    return {qint64(grid.cols) * grid.cabinet.width(), qint64(grid.rows) * grid.cabinet.height()};
}

void mcgap_new::placePatternWindow(const QSize &wall)
{
    QRect window(m_rectScreen.topLeft(), wall);
    m_pGapData->sendRectGeometry(window);
    m_pGapData->sendRectBackGround(window);
}

void mcgap_new::placePatternWindowOverDrawnWall()
{
    // The window moves to the start with the size of the grid drawn, whose seams it holds; one it
    // cannot show it would refuse.
    if (patternRefusal().isEmpty())
        placePatternWindow(QSize(int(drawnWall().first), int(drawnWall().second)));
}

QString mcgap_new::patternRefusal() const
{
    const auto [width, height] = drawnWall();
    return patternRefusalOf(width, height);
}

bool mcgap_new::refusesNoWall(const QString &refusal)
{
    // Without a grid (the card gone, or its wiring not read) the pattern window holds no wall of the
    // page's card.
    const auto [width, height] = drawnWall();
    if (width >= 1 && height >= 1)
        return false;
    ProgressMessageWnd::showTip(this, refusal, kFilesTipFailure);
    return true;
}

bool mcgap_new::refusesWall(const QString &noWall)
{
    return refusesPattern() || (m_bGapSupport && refusesNoWall(noWall));
}

bool mcgap_new::goesOnAfterWait(const ShownCardState &before, const QString &noWall)
{
    return stillShows(before) && !refusesWall(noWall);
}

bool mcgap_new::refusesPattern()
{
    const QString refusal = m_bGapSupport ? patternRefusal() : QString();
    if (refusal.isEmpty())
        return false;
    ProgressMessageWnd::showTip(this, refusal, kFilesTipFailure);
    return true;
}

QString mcgap_new::patternRefusalOf(qint64 width, qint64 height)
{
    if (width <= BlinkDialog::kMaxSide && height <= BlinkDialog::kMaxSide)
        return QString();
    return tr("The wall is %1 x %2 pixels, more than the %3 pixels a side the gap pattern window shows: no seam "
              "pattern or gap picture of it can be made.")
        .arg(width)
        .arg(height)
        .arg(BlinkDialog::kMaxSide);
}

bool mcgap_new::importGapImage()
{
    // The values of a picture lie on the pattern window's picture of the wall.
    if (refusesPattern())
        return false;
    const ShownCardState before = shownNow();
    const QString path = CorrectDataHelper::askFile(false, tr("Select File"), tr("Gap File(*.png)")).path;
    if (path.isEmpty())
        return false;
    // The file dialog kept the event loop running: the picture's values are for the seams of the
    // card it was chosen for.
    if (!stillShows(before))
        return false;
    const QImage picture = loadGapPicture(path);
    if (picture.isNull()) {
        ProgressMessageWnd::showTip(this, tr("File loading failed!"), kFilesTipFailure);
        return false;
    }
    // The seam values lie where the export of this wall writes them: a picture of another size
    // holds none of them. The wall is the grid's, as for the export (within the window's sides).
    const QSize wall(int(drawnWall().first), int(drawnWall().second));
    if (picture.size() != wall) {
        ProgressMessageWnd::showTip(this,
                                    tr("The picture is %1 x %2 pixels, the wall %3 x %4: it holds no seam values "
                                       "of this wall.")
                                        .arg(picture.width())
                                        .arg(picture.height())
                                        .arg(wall.width())
                                        .arg(wall.height()),
                                    kFilesTipFailure);
        return false;
    }
    appSettings().lastOpenPath = path;
    saveAppSettings();
    m_pGapDataHelper->showPicture(path);

    bool imported = false;
    if (scene()) {
        // The picture's values into the pattern window, and from its records onto the canvas: the
        // next export writes what the picture held. Every seam the page holds takes them, also
        // those of the display the canvas does not show.
        m_pGapDataHelper->takePictureValues(heldSeamValues(), picture);
        applyLineRecords(m_pGapDataHelper->lineRecords());
        ProgressMessageWnd::showTip(this, tr("Import successful!"), kFilesTipSuccess);
        imported = true;
    }
    // Not cured on the card the picture was chosen for, as the data of the mode it was chosen in.
    setUncured(before.card, true, before.kinds);
    m_bGapModified = false;
    letGapSeamsGo(imported);
    if (imported)
        keepSavedSeams();
    return imported;
}

void mcgap_new::applyLineRecords(const QList<GapLineRecord> &records)
{
    CusGraphicsScene *canvas = scene();
    if (!canvas)
        return;
    // A later record of the same line replaces an earlier one.
    std::map<LineKey, QByteArray> values;
    for (const GapLineRecord &record : records)
        values[keyOf(record.line)] = record.value;
    for (CusGraphicsLineItem *line : canvas->lineItems()) {
        const auto found = values.find(keyOf(seamRecord(line, false).line));
        if (found == values.end() || found->second.size() < 3)
            continue;
        const QByteArray &value = found->second;
        setLineValue(line, UpperLeft, quint8(value.at(0)), true);
        setLineValue(line, Average, quint8(value.at(1)), true);
        setLineValue(line, BottomRight, quint8(value.at(2)), true);
    }
    // The wheels show the selected seam's values as they are now: the next notch steps from there.
    showSelectionOnWheels(canvas->getSelectedItems(CusGraphicsLineItem::Type));
}

// ---- export -------------------------------------------------------------------------------------

void mcgap_new::on_btnExport_clicked()
{
    exportData();
}

int mcgap_new::exportData()
{
    if (m_bGapSupport) {
        // The picture saved is the pattern window's: of a wall it cannot show it would hold none of
        // the seams, and with no wall drawn it would be of none, or of the card shown before. They
        // stay modified.
        const QString noWall = tr("No wall is shown: nothing was exported.");
        if (refusesWall(noWall))
            return -1;
        const ShownCardState before = shownNow();
        const QString path = CorrectDataHelper::askFile(true, tr("Save File"), tr("Gap File(*.png)")).path;
        if (path.isEmpty())
            return 0;
        // The file dialog kept the event loop running: the pattern window may hold another card's
        // seams by now, or the card, gone and back, a wall it cannot show or none.
        if (!goesOnAfterWait(before, noWall))
            return -1;
        // The next simulation empties the work folder.
        if (CorrectDataHelperManger::isInCorrectDataFolder(path)) {
            ProgressMessageWnd::showTip(this, CorrectDataHelperManger::correctDataFolderRefusal(), kFilesTipFailure);
            return -1;
        }
        appSettings().lastOpenPath = path;
        saveAppSettings();
        // The last step of a pass the window has not ended yet is part of the picture.
        m_pGapDataHelper->sendWaitingValues();
        bool failed = false;
        const QMetaObject::Connection watch =
            connect(m_pGapData, &GapData::signal_SaveImageFailed, this, [&failed] { failed = true; });
        m_pGapDataHelper->saveImage(path);
        disconnect(watch);
        if (failed) {
            // The seams stay modified: nothing holds them yet.
            ProgressMessageWnd::showTip(this, tr("Export failed!"), kFilesTipFailure);
            return -1;
        }
        m_bGapModified = false;
        letGapSeamsGo();
        keepSavedSeams();
        return 1;
    }

    commitPendingGapBlocks();
    return exportCorrectionData();
}

int mcgap_new::exportCorrectionData()
{
    return CorrectionPages::exportCorrectData(*document(), this, tr("Export successful!"));
}

// ---- factory values -----------------------------------------------------------------------------

void mcgap_new::neutralSeams(bool wholeScreen, const QList<GapLineRecord> &selected)
{
    if (CusGraphicsScene *canvas = scene()) {
        std::set<LineKey> asked;
        for (const GapLineRecord &record : selected)
            asked.insert(keyOf(record.line));
        for (CusGraphicsLineItem *line : canvas->lineItems()) {
            if (!wholeScreen && asked.count(keyOf(seamRecord(line, false).line)) == 0)
                continue;
            for (int kind : {Average, UpperLeft, BottomRight})
                setLineValue(line, kind, kNeutralValue, true);
        }
    }
    for (WheelAnimationButton *button : {ui->btnAverage, ui->btnUpperleft, ui->btnBottomright})
        button->SetCurrentValue(kNeutralValue);
}

void mcgap_new::onGapSeamsReset(const QList<quint16> &cabinets)
{
    // The seam values went with the data they were folded into: the seams of the cabinets loaded
    // start neutral on the new ones, as in the seam maps; the other cabinets keep theirs.
    CusGraphicsScene *canvas = scene();
    if (m_bGapSupport || !canvas)
        return;
    const CorrectDataHelperManger *manager = document();
    const bool boards = m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay;
    const QList<QGraphicsItem *> selected = canvas->focusTypeSelectedItems();
    bool selectedReset = false;
    for (CusGraphicsLineItem *line : canvas->lineItems()) {
        const QGraphicsItem *cell = line->externalRectItem();
        if (!cell || cell->type() != CusGraphicsRectItem::Type)
            continue;
        const quint16 number = quint16(static_cast<const CusGraphicsRectItem *>(cell)->getModuleIndex());
        if (!cabinets.contains(boards ? manager->seamMapB().value(number).blockIndex : number))
            continue;
        for (int kind : {Average, UpperLeft, BottomRight})
            setLineValue(line, kind, kNeutralValue, true);
        selectedReset = selectedReset || selected.contains(line);
    }
    if (selectedReset) {
        for (WheelAnimationButton *button : {ui->btnAverage, ui->btnUpperleft, ui->btnBottomright})
            button->SetCurrentValue(kNeutralValue);
    }
    // Seams of other cabinets still hold values not exported.
    m_bGapModified = m_bGapModified && seamValuesLost(canvasSeamValues(), {});
}

void mcgap_new::on_btnReset_clicked()
{
    slot_ResetParam(true);
}

void mcgap_new::slot_ResetParam()
{
    slot_ResetParam(true);
}

void mcgap_new::slot_ResetParam(bool isShowDlg)
{
    // The factory values of gap mode are the pattern window's grey over the seams: of a wall it
    // cannot show, none would reach the cards, and no reset is said done; nor with no wall drawn:
    // no seam of the page's card would be greyed, and none left uncured.
    const QString noWall = tr("No wall is shown: nothing was reset.");
    if (refusesWall(noWall))
        return;
    writeDefaultFiles();
    // What the question is about: the card shown, its mode and the seams selected.
    const ShownCardState before = shownNow();
    const bool gapMode = before.gapMode;
    const bool wholeScreen = !m_bSeamSelected;
    const QList<GapLineRecord> selected = wholeScreen ? QList<GapLineRecord>() : m_selectedGapLines;
    const QString question =
        !wholeScreen ? tr("Initialization will restore the [currently selected seam data] to factory settings. "
                             "Are you sure you want to proceed?")
                        : tr("Initialization will restore the [entire screen data] to factory settings. Are you "
                             "sure you want to proceed?");
    if (isShowDlg) {
        if (ProgressMessageWnd::showMessage(this, question, QPixmap(), kYesNoButtons) != 1)
            return;
        // The question kept the event loop running: the canvas may show another card's seams now,
        // or the card, gone and back, a wall the pattern window cannot show or none.
        if (!goesOnAfterWait(before, noWall))
            return;
    }

    // Correction data of another card's wall than the card in use keep their seams: only their own
    // card initialises them.
    if (!gapMode) {
        if (const QString refusal = document()->blocksRefusal(); !refusal.isEmpty()) {
            ProgressMessageWnd::showTip(this, refusal, kFilesTipFailure);
            return;
        }
    }

    // The seams asked about return to 128: the selected ones, or every seam of the [entire screen
    // data]. In gap mode the grey's pause keeps the event loop running: the canvas and the card's
    // seams as saved take the reset only once it goes on after the pause, so that a card turn or a
    // disconnection during it keeps the card's values as they were.
    decltype(savedSeams()) saved;
    const auto neutraliseGapSeams = [&] {
        neutralSeams(wholeScreen, selected);
        // The card's seams as saved take the reset: those it reset at their factory values in every
        // channel, as the pattern window greys them (every seam it holds, or the selected ones, which
        // it holds from now on), so an export paints them so also once the grid is drawn again.
        // Nothing set on the card, the others are saved as they are, and those of its picture this
        // grid lacks (edges of boards cut otherwise) as that picture holds them; with seams set since
        // the last picture, the others keep that picture's values, and what was set stays work:
        // letting it go shows the reset either way.
        saved = !m_bGapModified        ? savedSeams()
                : m_shownCard.isNull() ? std::nullopt
                                       : std::optional(document()->gapModeShown());
        if (saved && !m_bGapModified) {
            for (const auto &seam : document()->gapModeShown()) {
                if (!isSeamOfGrid(seam.first))
                    saved->append(seam);
            }
        }
        if (saved) {
            const QByteArray neutral(3, char(kNeutralValue));
            std::set<LineKey> asked;
            for (const GapLineRecord &record : selected)
                asked.insert(keyOf(record.line));
            saved->erase(std::remove_if(saved->begin(), saved->end(),
                                        [&](const auto &seam) { return asked.count(keyOf(seam.first)) != 0; }),
                         saved->end());
            for (auto &seam : *saved) {
                if (wholeScreen)
                    seam.second = neutral;
            }
            for (const GapLineRecord &record : selected)
                saved->append({record.line, neutral});
        }
    };
    if (!gapMode)
        neutralSeams(wholeScreen, selected);
    bool greyed = true;
    withBusyWindow(tr("Initializing, please wait..."), [&] {
        if (gapMode) {
            // After the pause the reset goes on by the rule it was asked by: the page still shows
            // the card it was asked for, in gap mode, with a wall the pattern window shows.
            greyed = m_pGapDataHelper->showGreyPatches(selected, [&] {
                if (!goesOnAfterWait(before, noWall))
                    return false;
                neutraliseGapSeams();
                return true;
            });
            // The card's work file holds the seams as the window does now, as after a step: a
            // restart brings none of the values back that the reset took. Kept before the busy
            // window's wait, during which the page may turn to another card and back, or the card
            // go: what the page draws for the card then is the reset.
            if (greyed && pageCard() == before.card)
                keepGapSeams();
            if (greyed && saved)
                CorrectionPages::cardDocument(before.card)->setGapModeShown(*saved);
        } else if (!wholeScreen) {
            // The selected seams' data go back to what they were before the seams; the others
            // keep theirs.
            QList<QRect> lines;
            for (const GapLineRecord &record : selected)
                lines.append(seamRect(record.line));
            const bool boards = m_pGraphicsWnd->displayType() != GraphicsWnd::CabinetDisplay;
            const bool foldedBefore = document()->putBackGapLines(lines, boards);
            commitPendingGapBlocks();
            // Their preview shows their data again, as the whole screen's does below; values folded
            // in before the grid was drawn anew are in the preview's picture itself, drawn anew.
            if (foldedBefore && m_SimulateCoeffImage)
                redrawPreview();
            else
                previewPutBackLines(lines, boards);
        } else {
            document()->clearCalculatedData();
            // The preview may have been drawn from data holding seams folded in before the canvas
            // was drawn anew: it shows the data as they are back.
            if (m_SimulateCoeffImage)
                redrawPreview();
        }
        return DAPI::ER_Success;
    });
    if (!greyed)
        return;
    ProgressMessageWnd::showTip(this, tr("Reset successful!"), kFilesTipSuccess);
    // Not solidified on the card the reset was for, whichever the page shows by now, as the data of
    // the mode it was asked in. In gap mode the grey reached its receiving cards before the wait: a
    // card that went during it has the mark too, which comes back with it as a picture's does.
    if (gapMode || before.handle.connected())
        setUncured(before.card, true, before.kinds);
}
