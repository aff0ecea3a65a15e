// Correction mode: the cards hold no seam data of their own, seams go into the calibration data of
// the modules, so the page needs the whole screen's correction data in the calibration manager and
// shows the result on the simulated coefficient image. In gap mode that image is a plain grey picture.

#include "mcgap_new.h"

#include "mcgap_newForm.h"

#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "device/CardHandle.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include <ScreenPrintDlg.h>

#include "VDLConnection.h"

#include <QFrame>
#include <QImage>
#include <QPushButton>

#include <memory>

using CorrectManger::CorrectDataHelperManger;

namespace {

const QColor kGapModeGrey(200, 200, 200);
constexpr int kTipFailure = 1;
constexpr int kOkButton = 1;

} // namespace

void mcgap_new::prepareCorrectionMode(VDLConnection *connection)
{
    // The wizard, the questions and the refusal of files keep the event loop running: once the
    // page shows another card (or none), that card's own preparation has run, and the answers
    // given here are for nothing.
    const QUuid card = pageCard();
    const auto stillPrepared = [this, &card] { return pageCard() == card; };
    updateGapSupportStatus();
    slot_ResultDetection(m_bRegisterAnswered);
    // The wizard keeps the event loop running: the library's wiring may hold another card's by its
    // end, also when its finding prepares the page. The card's own is the one taken before it.
    std::unique_ptr<VDLConnection> taken;
    // No card told its mode: the wizard finds it out with the user. Its own results come back here,
    // so it does not open again from inside itself.
    if (!m_bRegisterAnswered && !m_bDetectionRunning) {
        taken = takeCardWiring(connection);
        const bool shown = m_bPageActive;
        on_btnGapDetection_clicked();
        // Left while the wizard was up: its next entry prepares the page.
        if (!stillPrepared() || (shown && !m_bPageActive))
            return;
    } else if (m_bDetectionRunning && m_wizardWiring && m_wizardCard.id() == card) {
        taken = std::make_unique<VDLConnection>(*m_wizardWiring);
    } else {
        taken = takeCardWiring(connection);
    }
    connection = cardWiringAfter(connection, taken.get());

    const bool correction = !m_bGapSupport;
    ui->frame3->setVisible(correction);
    ui->frame4->setVisible(correction);
    ui->btnSend->setEnabled(correction);
    ui->btnImport->setMenu(correction ? m_pImportMenu : nullptr);

    // Entering the page, a custom size the strip holds is applied after this.
    if (correction && m_bEnterDone && !cutDataByShownBoards(connection))
        return;
    bool imported = false;
    if (correction && m_bProbeGapSupport) {
        CorrectDataHelperManger *manager = document();
        if (!manager->hasLoadedCorrectData()) {
            for (;;) {
                const int answer = CorrectionPages::askCorrectDataSource(this);
                if (!stillPrepared())
                    return;
                if (answer == CorrectionPages::FromDefaultData) {
                    if ((imported = importDefaultCorrectData()))
                        break;
                } else if (answer == CorrectionPages::FromCorrectFiles) {
                    if ((imported = importCorrectDataByRules()))
                        break;
                } else {
                    break;
                }
                if (!stillPrepared())
                    return;
            }
        }
        manager->loadGapBlockDataA();
        manager->loadGapBlockDataB();
    }

    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(QString());
    const bool loaded = loadSimulationImage();
    // Success is told only of data imported here: data loaded before, or the grey picture of gap
    // mode, were no import. Data imported are a success also when no screen can be previewed of
    // them (a wall that leaves a place of its grid empty).
    if (mask) {
        mask->hideMask(loaded || imported,
                       imported ? tr("Import Sucess!") : !loaded ? tr("Import Fail!") : QString());
    }
}

void mcgap_new::askForCorrectData()
{
    const QUuid card = pageCard();
    const int answer = CorrectionPages::askCorrectDataSource(this);
    // The question kept the event loop running: an answer about a card the page no longer shows
    // imports nothing (the card shown now was prepared on its own).
    if (pageCard() != card)
        return;
    bool imported = false;
    if (answer == CorrectionPages::FromDefaultData)
        imported = importDefaultCorrectData();
    else if (answer == CorrectionPages::FromCorrectFiles)
        imported = importCorrectDataByRules();
    if (imported) {
        // The preview shows the data imported, as after any other import.
        redrawPreview();
        m_pMaskWidget->resize(0, 0);
        m_pMaskWidget->hide();
    }
}

bool mcgap_new::importCorrectDataByRules()
{
    if (!correctionDataMayGo())
        return false;
    CorrectDataHelperManger *manager = document();
    QString message;
    const int imported = manager->importCorrectFilesByRules(message, false);
    const bool loaded = imported > 0 && message.isEmpty() && manager->hasLoadedCorrectData();
    // The refusal names every file with its reason: it stays until it is read, and the question
    // that may follow it waits until then.
    if (!message.isEmpty())
        ProgressMessageWnd::showMessage(this, message, ProgressMessageWnd::iconFor(kTipFailure), kOkButton);
    return loaded;
}

bool mcgap_new::loadSimulationImage()
{
    if (!m_pBinPixelData)
        return false;
    m_coeffData.clear();
    QImage grey;
    if (m_bGapSupport) {
        grey = QImage(m_nModuleWidth * m_nCol, m_nModuleHeight * m_nRow, QImage::Format_ARGB32);
        grey.fill(kGapModeGrey);
    } else if (!CorrectionPages::assembleScreenData(*document(), *m_pBinPixelData, m_nRow, m_nCol,
                                                    QSize(m_nModuleWidth, m_nModuleHeight), m_coeffData)) {
        return false;
    }
    if (!m_SimulateCoeffImage)
        return false;
    const tagScreenType request = m_pScreenPrintDlg ? *m_pScreenPrintDlg->GetScreenType() : tagScreenType();
    if (!m_bGapSupport) {
        if (!CorrectionPages::renderCoeffSimulation(*m_SimulateCoeffImage, request, m_coeffData, m_fGamma))
            return false;
        m_simulationCard = pageCard();
        showSeamMapInPreview();
        return true;
    }
    m_SimulateCoeffImage->resetInitState();
    const int result = m_SimulateCoeffImage->initPictureImage(request.rect, grey);
    m_SimulateCoeffImage->hideImage();
    if (result == 0)
        m_simulationCard = pageCard();
    return result == 0;
}

void mcgap_new::restartSeamMaps(bool cabinets, bool boards, bool redraw)
{
    CorrectDataHelperManger *manager = document();
    QMap<QRectF, QByteArray> held;
    if (cabinets)
        manager->collectGapRectsA(held);
    if (boards)
        manager->collectGapRectsB(held);
    if (manager->seamChanged()) {
        if (cabinets)
            commitGapBlocksA();
        if (boards)
            commitGapBlocksB();
    }
    if (cabinets)
        manager->resetGapBlocksA();
    if (boards)
        manager->resetGapBlocksB();
    if (redraw && !held.isEmpty() && m_nRow > 0 && m_nCol > 0 && m_nModuleWidth > 0 && m_nModuleHeight > 0)
        redrawPreview();
}

void mcgap_new::redrawPreview()
{
    // Drawing it anew hides the preview: one the user looks at stays shown.
    const bool shown = m_SimulateCoeffImage && m_SimulateCoeffImage->isVisible();
    loadSimulationImage();
    if (shown)
        m_SimulateCoeffImage->show();
}

std::unique_ptr<VDLConnection> mcgap_new::takeCardWiring(VDLConnection *connection) const
{
    // The library's may hold another card's, read before the page heard of it: the card's own is
    // then the copy its document keeps as read.
    const VDLConnection *wiring = cardsOwnWiring(connection);
    if (!wiring)
        wiring = document()->wiring();
    return wiring ? std::make_unique<VDLConnection>(*wiring) : nullptr;
}

VDLConnection *mcgap_new::cardWiringAfter(VDLConnection *connection, VDLConnection *taken) const
{
    // A read of the card meanwhile is newer than the copy; another card's wiring cuts none of this
    // card's work.
    return cardsOwnWiring(connection) ? connection : taken;
}

// The wiring given, or the library's, while it is the page's card's; else none.
const VDLConnection *mcgap_new::cardsOwnWiring(VDLConnection *connection) const
{
    const CardHandle card = cardHandle();
    const VDLConnection *wiring = connection ? connection : card.GetConnection();
    return wiring && CorrectionPages::keptWiringIsCards(wiring, true, card) ? wiring : nullptr;
}
