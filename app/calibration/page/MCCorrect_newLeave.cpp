// Leaving the calibration page while its work on the cards is not cured or saved, and the page's
// set-up when a sender card comes or goes or the LED-board size is reset.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CardCommands.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/WorkGuard.h"
#include "shell/ProgressMessageWnd.h"

#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <VDLConnection.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSpinBox>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

constexpr quint8 kLeaveAll = 255;
constexpr int kLeaveCommandTimeoutMs = 2000;
constexpr int kCuringCloseMs = 2000;
constexpr int kLeaveConnectionTimeoutMs = 1000;
constexpr int kLeaveTipFailure = 1;

} // namespace

void MCCorrect_new::stopBoardSizeUpdates()
{
    // The shared reset-PCB widget speaks to the page only while it is active.
    disconnect(ResetPCBDlg::instance(), &ResetPCBDlg::sig_ResetPCBSize, this, &MCCorrect_new::slot_ResetPCBSize);
}

void MCCorrect_new::letGoOfBoardSize()
{
    stopBoardSizeUpdates();
    // Read again next time: the wall may be another one by then.
    CorrectionPages::forgetBoardSizes(m_boardSizeCards, pageCard());
}

int MCCorrect_new::leavePage()
{
    if (!m_pageActive) {
        stopBoardSizeUpdates();
        return -1;
    }
    // A user who stays keeps a page that hears the board size, and the size it has.
    if (!confirmLeave())
        return 0;
    releasePage();
    return 1;
}

MCCorrect_new::ActionChoices MCCorrect_new::choicesNow() const
{
    return {m_ui->radioBtnLowGray->isChecked()};
}

bool MCCorrect_new::grayFineOf(const QUuid &card) const
{
    return CorrectionPages::cardDocument(card)->grayFine();
}

// Every choice that would cure, save or export lets the user go only when that worked: the marks
// are the only guard of the work on the cards.
bool MCCorrect_new::confirmLeave(bool cardGone)
{
    // Taken before the question: a card connected while it is up puts the controls to its state.
    const ActionChoices choices = choicesNow();
    const bool unsaved = document()->hasUnsavedCorrectData();
    const QList<QUuid> uncured = cardGone ? QList<QUuid>() : uncuredCards();
    const QList<QUuid> batches = cardGone ? QList<QUuid>() : batchUnsavedCards();

    enum class Offer { CureAndExport, Cure, Export };
    Offer offer;
    QString question;
    QString first;
    // Work of a card other than the one shown: the question names the cards it covers.
    const QString uncuredOn = CorrectionPages::coveredCardNames(uncured, pageCard());
    if (!uncured.isEmpty() && unsaved) {
        offer = Offer::CureAndExport;
        question = uncuredOn.isEmpty()
                       ? tr("Correct data should be solidified and exported, are you sure you want to leave?")
                       : tr("The correct data of %1 should be solidified and the data exported, are you sure you "
                            "want to leave?")
                             .arg(uncuredOn);
        first = tr("Solidify and export");
    } else if (!uncured.isEmpty()) {
        offer = Offer::Cure;
        question = uncuredOn.isEmpty()
                       ? tr("Correct data is not solidified, are you sure you want to leave?")
                       : tr("Correct data is not solidified on %1, are you sure you want to leave?").arg(uncuredOn);
        first = tr("Solidify");
    } else if (unsaved) {
        offer = Offer::Export;
        question = tr("The corrected data has been modified. Please export before leaving.");
        first = tr("Export");
    } else {
        return batches.isEmpty() || confirmLeaveBatches(batches);
    }

    // The cures and saves name their cards; the export writes the data the page holds, which are
    // those asked about only while it shows the card it was asked for (the question runs events).
    // A card that went (the disconnection's question) is still the one asked about.
    const CardHandle card = CardHandle::lastKnown(pageCard());
    const auto keep = [&]() -> bool {
        switch (offer) {
        case Offer::CureAndExport:
            return cureAndExport(uncured, choices, card);
        case Offer::Cure:
            return cure(uncured, choices);
        case Offer::Export:
            return stillShows(card) && exportData() == 1;
        }
        return false;
    };
    if (!WorkGuard::goesOn(WorkGuard::ask(this, {question, first, tr("Leave")}, keep, [] { return true; })))
        return false;
    // The lamp-panel records are other work than the data asked about: what the answer did not
    // save (a cure saves them with the cards' parameters) is asked about in its turn.
    const QList<QUuid> batchesLeft = cardGone ? QList<QUuid>() : batchUnsavedCards();
    return batchesLeft.isEmpty() || confirmLeaveBatches(batchesLeft);
}

bool MCCorrect_new::confirmLeaveBatches(const QList<QUuid> &batches)
{
    const QString unsavedOn = CorrectionPages::coveredCardNames(batches, pageCard());
    const QString question =
        unsavedOn.isEmpty()
            ? tr("The adjustment parameters for multiple batches of light panels have not been saved "
                 "yet. Please save before leaving.")
            : tr("The adjustment parameters for multiple batches of light panels on %1 have not been "
                 "saved yet. Please save before leaving.")
                  .arg(unsavedOn);
    return WorkGuard::goesOn(WorkGuard::ask(this, {question, tr("Save"), tr("Leave")},
                                            [&] { return saveBatchParameters(batches); }, [] { return true; }));
}

bool MCCorrect_new::cureAndExport(const QList<QUuid> &cards, const ActionChoices &choices, const CardHandle &asked)
{
    bool cured = true;
    CorrectionPages::runWithBusyWindow(this, tr("Curing..."), kCuringCloseMs, [&] {
        for (const QUuid &card : cards) {
            const CardCommands onCard(card);
            cured = saveMarkedData(onCard, choices.kind(), kLeaveCommandTimeoutMs) && cured;
        }
        return 0;
    });
    const QString next = tr("Next, start exporting the file");
    CorrectionPages::showResultTip(this, cured, tr("Curing successful! %1").arg(next),
                                   tr("Curing failed! %1").arg(next));
    if (!stillShows(asked))
        return false;
    const bool exported = exportData() == 1;
    CorrectionPages::showResultTip(this, exported, tr("Export successful!"), tr("Export failed!"));
    return cured && exported;
}

bool MCCorrect_new::saveMarkedData(const CardCommands &onCard, int fallbackKind, int timeoutMs)
{
    const QUuid card = onCard.card().id();
    // The kinds the work on this card went to, as its mark took them when the work started.
    const int kinds = CorrectionPages::cardDocument(card)->uncuredKinds(fallbackKind);
    int saved = CardMark::NoKind;
    onCard.run([&onCard, &saved, kinds, timeoutMs] {
        saved = CardMark::save(onCard.card(), kinds, timeoutMs);
        return 0;
    });
    if (saved != CardMark::NoKind)
        setUncured(card, false, saved);
    return saved == kinds;
}

bool MCCorrect_new::saveBatchParameters(const QList<QUuid> &cards)
{
    bool saved = true;
    CorrectionPages::runWithBusyWindow(this, tr("Curing..."), kCuringCloseMs, [&] {
        for (const QUuid &card : cards) {
            const CardCommands onCard(card);
            const bool kept = onCard.run([&onCard] {
                return onCard.card().WriteSaveRCParam(kLeaveAll, kLeaveAll, true, kLeaveCommandTimeoutMs);
            }) == DAPI::ER_Success;
            if (kept)
                setBatchUnsaved(card, false);
            saved = saved && kept;
        }
        return 0;
    });
    CorrectionPages::showResultTip(this, saved, tr("Curing successful!"), tr("Curing failed!"));
    return saved;
}

// ---- the card the work belongs to ---------------------------------------------------------------

void MCCorrect_new::showCard(const QUuid &card)
{
    m_shownCard.set(card);
    CorrectionPages::keepSimulationOf(card, m_simulateWnd.get(), m_simulationCard);
    showWorkCard();
}

void MCCorrect_new::showWorkCard()
{
    m_ui->label_workCard->setText(CorrectionPages::workCardText(pageCardHandle()));
}

QUuid MCCorrect_new::pageCard() const
{
    return m_shownCard.idOrCardInUse();
}

CorrectManger::CorrectDataHelperManger *MCCorrect_new::document() const
{
    // A card gone keeps its document: the page shows its work until it hears of the next card.
    return CorrectManger::documentOf(CardHandle::lastKnown(pageCard()));
}

void MCCorrect_new::setUncured(const QUuid &card, bool uncured, int kinds)
{
    CorrectionPages::cardDocument(card)->markUncured(uncured, kinds);
}

void MCCorrect_new::setBatchUnsaved(const QUuid &card, bool unsaved)
{
    CorrectionPages::cardDocument(card)->markBatchesUnsaved(unsaved);
}

QList<QUuid> MCCorrect_new::uncuredCards() const
{
    return CorrectionPages::markedCards(pageCard(), &CorrectDataHelperManger::holdsUncured);
}

QList<QUuid> MCCorrect_new::batchUnsavedCards() const
{
    return CorrectionPages::markedCards(pageCard(), &CorrectDataHelperManger::holdsUnsavedBatches);
}

void MCCorrect_new::clearMarksOfCardsInUse()
{
    for (const QUuid &card : uncuredCards())
        setUncured(card, false, CardMark::AllKinds);
    for (const QUuid &card : batchUnsavedCards())
        setBatchUnsaved(card, false);
}

// ---- the sender card ----------------------------------------------------------------------------

void MCCorrect_new::slot_ConnectItem()
{
    // The page reads the card in use now; the work on the card it showed stays that card's.
    showCard(ShownCard::cardInUse());
    m_pcbCategory.clear();
    m_cardConnected = true;
    ProgressMessageWnd *busy = ProgressMessageWnd::createBusy(this, tr("Executing..."));
    busy->show();
    m_ui->checkBox->setChecked(false);
    m_graphicsWnd->resetGraphicsWnd();
    resetScreenPrintButtons();
    slot_graphicsSceneDisplayModeChanged(GraphicsWnd::CabinetDisplay);
    showCorrectionSwitchState();

    // The card's document follows the wiring read now; a failed read leaves it none.
    document()->setWiring(readPageCardWiring());
    slot_connect(true);
    updatePCBCategory();
    if (document()->wiring() && !cutDataByCardsBoards()) {
        // The page shows another card since the question: it drew that card.
        busy->hide();
    } else if (document()->wiring()) {
        updateResetPCBSize();
        buildGridFromConnection();
        showCardOnStrip(QSize(m_moduleWidth, m_moduleHeight), QSize(m_pcbWidth, m_pcbHeight));
        busy->hide();
        checkSenderCardClass();
    } else {
        qWarning() << "MCCorrect_new: the wiring of the card could not be read, no grid";
        // No wall of this card is known: the strip shows no cabinets and the boards its data are
        // cut by, not those of the card shown before, nor a custom size it holds for that card. A
        // hidden page leaves the strip to the page shown.
        if (m_pageActive)
            showCardOnStrip(QSize(0, 0), document()->cutBoardSize());
        busy->hide();
    }
    busy->deleteLater();
}

void MCCorrect_new::showCardOnStrip(QSize cabinet, QSize boards)
{
    ResetPCBDlg::instance()->showCardSizes(cabinet, boards);
    ResetPCBDlg::instance()->setCard(pageCard());
}

VDLConnection *MCCorrect_new::readPageCardWiring() const
{
    return CorrectionPages::readWiring(pageCardHandle(), kLeaveConnectionTimeoutMs);
}

void MCCorrect_new::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the page and the work of its own card stay as they are. The marks of the
    // card that went stay that card's: its receiving cards still hold the work, and the marks come
    // back with it.
    if (!m_shownCard.lostWith(internalUuid)) {
        // Its LED-board size is read again when it is back, as that of the card shown.
        CorrectionPages::forgetBoardSize(internalUuid);
        return;
    }
    // The page's card is gone: its work stays marked in its document, held and asked about again
    // once it is in use, and nothing goes to another card in its place; the question still offers
    // to export what the page holds, while the page is shown (leaving it, the user was asked and
    // chose).
    if (m_pageActive)
        confirmLeave(true);
    CorrectionPages::forgetBoardSize(internalUuid);
    m_ui->btnSwitchCorrect->setSwitchStatus(false);
    m_rows = 0;
    m_cols = 0;
    m_moduleWidth = 0;
    m_moduleHeight = 0;
    if (m_screenPrintDlg)
        m_screenPrintDlg->SetRect(screenRect());
    // A hidden page leaves the board-size strip to the page shown.
    if (m_pageActive)
        ResetPCBDlg::instance()->setSizes(QSize(m_moduleWidth, m_moduleHeight), QSize(m_pcbWidth, m_pcbHeight));
    m_geometryPending = false;
    m_shownCard.letGo();
    // The page shows no card: the simulation of the one that went goes with it.
    CorrectionPages::keepSimulationOf(QUuid(), m_simulateWnd.get(), m_simulationCard);
    showWorkCard();

    m_graphicsWnd->resetGraphicsWnd();
    resetScreenPrintButtons();
    m_pcbCategory.clear();
    m_cardConnected = false;
    slot_graphicsSceneDisplayModeChanged(GraphicsWnd::CabinetDisplay);
    // Back to the basic controls once the event loop runs, as Escape does.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString()));

    m_ui->pushButton_Gray->setSwitchStatus(false);
    m_ui->pushButton_Gray->setEnabled(true);
    enableAllCorrectTypeItems();
    for (QRadioButton *button : {m_ui->radioBtn4P, m_ui->radioBtnSixPic, m_ui->radioBtnEightPic, m_ui->radioBtn10Pic,
                                 m_ui->radioBtn1L, m_ui->radioBtn2L, m_ui->radioBtn3L, m_ui->radioBtn4L,
                                 m_ui->radioBtnLowGray})
        button->setEnabled(true);
    checkSenderCardClass();
    // A card still in use is shown in its place, read afresh, while the page is the one shown.
    if (m_pageActive && !ShownCard::cardInUse().isNull())
        slot_ConnectItem();
}

void MCCorrect_new::slot_ResetPCBSize(QSize &size)
{
    qInfo() << "slot_ResetPCBSize resetPCBSize = " << size;
    // The strip's switch, turned while the page shows no card (none in use, or its card came back
    // unheard), cuts nothing: a cut would reach the card in use, not the page's, and drop its work.
    if (CorrectionPages::stripRefusedWithNoCard(sender(), m_shownCard))
        return;
    // The page keeps the boards it has when the user closes the question about the values on their
    // edges that other boards would drop, or for a size the data refuse, also as it is entered; the
    // strip's switch goes back.
    if (!offerBoardSeams(size)) {
        if (sender() == ResetPCBDlg::instance() || !m_resetPromptArmed)
            ResetPCBDlg::instance()->undoSwitch();
        return;
    }
    CorrectionPages::setBoardSize(pageCardHandle(), size);
    m_boardSizeCards.insert(pageCard());
    m_pcbWidth = quint16(size.width());
    m_pcbHeight = quint16(size.height());
    document()->applyBoardSize(document()->wiring());
    updateResetPCBSize();
    buildGridFromConnection();
    if (m_graphicsWnd)
        m_graphicsWnd->switchModuleDisplayType(m_graphicsWnd->displayType());
    refreshModuleInfo();
    if (m_screenPrintDlg)
        m_screenPrintDlg->SetClient(screenRect());
    // The size the entry applies asks nothing; a change after it keeps the cabinets' data (cut
    // into the new boards), and asks for data only for a wall that lacks them.
    if (!m_resetPromptArmed)
        m_resetPromptArmed = true;
    else if (!document()->hasLoadedCorrectData())
        askForCorrectData();
}

bool MCCorrect_new::cutDataByCardsBoards()
{
    CorrectDataHelperManger *work = document();
    if (!work->cutsOtherBoards(work->wiring()))
        return true;
    // The card's boards cut the data once the values on the old boards' edges were exported or let
    // go; otherwise the data keep their boards, which the page draws. Either for the card asked
    // about while the page still shows it.
    const QUuid card = pageCard();
    const bool cut = offerBoardSeams(QSize());
    if (pageCard() != card || document() != work || !work->wiring())
        return false;
    if (cut)
        work->applyBoardSize(work->wiring());
    return true;
}

bool MCCorrect_new::offerBoardSeams(QSize size)
{
    // Values the gap page folded into the data on the LED boards' edges go from them with the
    // boards: they are offered for export first, as the gap page offers them. What the data would
    // drop decides, not the size the page showed last (the gap page may have cut the boards since).
    CorrectDataHelperManger *work = document();
    return work->cutAnewAllowed(size, [this, work] { return offerExport(work->boardSeamCabinets()); });
}

bool MCCorrect_new::offerUnexportedData(const CorrectDataHelper *cabinet)
{
    // Data replaced take with them what the leave question counts as not exported: board rates,
    // board files, and the gap page's seam values (the steps not folded in yet are folded in
    // first). They are offered for export as leaving offers them; one cabinet's load names it alone.
    CorrectDataHelperManger *manager = document();
    manager->foldPendingSeams();
    // A cabinet of a card the page no longer shows (its menu opened before the page turned): the
    // page's question and export are its own card's, and would neither name nor keep that work.
    if (cabinet)
        return !cabinet->holdsUnexportedWork()
               || (stillShows(CardHandle::of(cabinet->card())) && offerExport(1));
    return !manager->hasUnsavedCorrectData() || offerExport();
}

bool MCCorrect_new::offerExport(int cabinets)
{
    // The question and the export's folder dialog keep the event loop running: the action goes on
    // for the card asked about only, and tells the user when the page shows another one since.
    const CardHandle card = pageCardHandle();
    // No Part's question covers what an import or a new board size drops: the guard's own, naming
    // the work and its card (the leave question's words are for leaving).
    const int adjusted = cabinets != 0 ? cabinets : document()->unexportedCabinets();
    const WorkGuard::Answer answer =
        WorkGuard::ask(this, CorrectDataHelperManger::adjustedQuestion(qMax(adjusted, 1), card.id()),
                       [this] { return exportData() == 1; }, [this, card] { return stillShows(card); });
    return WorkGuard::goesOn(answer);
}

bool MCCorrect_new::stillShows(const CardHandle &card)
{
    if (pageCard() == card.id())
        return true;
    ProgressMessageWnd::showTip(
        this, card.connected() ? tr("The page shows another card now: nothing was done.") : card.goneText(), kLeaveTipFailure);
    return false;
}
