#pragma once

#include "GapLineRecord.h"

#include "calibration/shared/CardMark.h"
#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include "DAPITypes.h"
#include "ScreenType.h"

#include <QByteArray>
#include <QList>
#include <QLineF>
#include <QPair>
#include <QSet>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class CBinPixelData;
class CorrectDataHelper;
class CorrectGapTroubleshootWnd;
class CusGraphicsLineItem;
class CusGraphicsScene;
class GapData;
class GapDataHelper;
class GraphicsWnd;
class MaskWidget;
class OperatingInstructionsDlg;
class QAction;
class QButtonGroup;
class QGraphicsItem;
class QMenu;
class QProcess;
class ScreenPrintDlg;
class SimulateCoeffImage;
class SwitchTipsDlg;
class VDLConnection;
class WheelAnimationButton;
struct mcgap_newForm;

namespace CorrectManger {
class CorrectDataHelperManger;
}

// The gap (seam) correction page "PageMCGap". The wall is shown on the module canvas, cabinets or
// the LED boards inside them; the user selects the seam lines between them and turns one of three
// wheel buttons to give a seam its upper-left, average and bottom-right values. In gap mode (the
// receiving cards keep seam data of their own) the values go to the gap pattern window on the PC
// output; in correction mode they are folded into the calibration manager's gap-block maps and
// previewed on the simulated coefficient image.
//
// One class over several files: construction and the small handlers (mcgap_new.cpp), the form
// (mcgap_newForm.cpp), keys, wheel and focus (mcgap_newInput.cpp), the seam values
// (mcgap_newSeams.cpp), the switches, brightness and card data and the gap-detection wizard
// (mcgap_newDevice.cpp), the correction data and the simulated image (mcgap_newCorrection.cpp),
// entering, leaving and connecting (mcgap_newLifecycle.cpp), and the files: gap pictures, correction
// data and the factory values (mcgap_newFiles.cpp).
class mcgap_new : public AbstractWidget
{
    Q_OBJECT
public:
    // Seam value kinds; the item data role of a kind on a seam line is kind + 3.
    enum SeamKind { UpperLeft = 1, Average = 2, BottomRight = 3 };
    static constexpr int kNeutralValue = 128;
    // A seam's three values are each 128 (a colour row may follow them): it holds no value of its own.
    static bool atNeutral(const QByteArray &value) { return value.left(3) == QByteArray(3, char(kNeutralValue)); }
    // A value the card's document keeps for a seam the grid lacks that is work of its own: not all
    // 128, or 128 in one colour row, which no grid gives.
    static bool besideWork(const QByteArray &value) { return !atNeutral(value) || value.size() > 3; }
    static constexpr int kProgramStopMs = 90000;

    explicit mcgap_new(QWidget *parent = nullptr);
    ~mcgap_new() override;

    // Data layers of default correction files: 5 for the correction type ALL, else 1.
    int defaultLayerCount() const;
    // The test-pattern panel's cabinets from the calibration manager's port blocks.
    void updateScreenPrintModules();
    // The LED-board size from the device-operation driver, then the board grid.
    void refreshPcbSize();
    // Starts (true) or stops the separate gap pattern program; nothing while that option is off.
    void startPatternProgram(bool start);

    // ---- seam values ----
    void applyGapValue(int kind, int value);
    void setLineValue(CusGraphicsLineItem *line, int kind, int value, bool force);
    void commitGapBlocksA();
    void commitGapBlocksB();
    // A seam line in picture pixels (the canvas line less the item offset); with its three value
    // bytes when withValue.
    GapLineRecord seamRecord(const CusGraphicsLineItem *line, bool withValue) const;
    // A seam's upper-left, average and bottom-right values as the canvas holds them.
    static QByteArray canvasValues(const CusGraphicsLineItem *line);
    // Every seam line of the canvas with its three values.
    QList<GapLineRecord> canvasSeamValues() const;
    // The seams the page holds values of: those of the canvas, then those of the display not shown
    // (cabinet edges while the LED boards' are shown, or the other way round) as the pattern
    // window's records keep them.
    QList<GapLineRecord> heldSeamValues() const;
    // True when a seam of `held` that holds a value of its own (workOf) has no line in `lines`.
    bool seamValuesLost(const QList<GapLineRecord> &held, const QList<GapLineRecord> &lines) const;
    // The rectangle between a record's two points, rounded, a side of 0 made 1.
    static QRect seamRect(const QLineF &line);
    // The marker text of a seam value: its rate with three decimals.
    static QString rateText(int value);
    // Shows or hides the end markers (kinds 1 and 3) of these seam lines by the end-value rule.
    void updateEndMarkers(const QList<CusGraphicsLineItem *> &lines);
    // The preview of seam lines put back in correction mode: their data again, but for the pixels
    // they share with a seam of the same map that keeps its value, which keep that seam's rate.
    void previewPutBackLines(const QList<QRect> &lines, bool boards);

    // ---- the cards (mcgap_newDevice.cpp) ----
    // Gap mode or correction mode: asks the cards' register 147 while m_bProbeGapSupport is set,
    // and reports the mode to the device-operation driver in any case.
    void updateGapSupportStatus();
    // The sender card's gap switch is off, or was switched off; false when it did not answer.
    bool ensureGapSwitchOff(const CardHandle &card);
    // Writes the seam values waiting in the calibration manager's gap-block maps into the
    // correction data, for the display the canvas shows.
    void commitPendingGapBlocks();
    // What the page's work goes to on the cards now, as marks name it: gap data in gap mode, else the
    // (low-gray) calibration data chosen.
    int workKinds() const;
    // The reload of that kind of data the cards keep; every port and card of that sender card.
    DAPI::EResult reloadCards(const CardHandle &card, int kind);
    // Runs a card command under a busy window with this text, which stays 2000 ms.
    DAPI::EResult withBusyWindow(const QString &text, const std::function<DAPI::EResult()> &command);

    // ---- correction data and the simulated image (mcgap_newCorrection.cpp) ----
    void prepareCorrectionMode(VDLConnection *connection);
    void askForCorrectData();
    bool importCorrectDataByRules();
    bool loadSimulationImage();
    // The seam maps of the cabinets and (or) the boards start afresh under a canvas drawn anew:
    // values set and not yet folded into the correction data go into them first, so none is lost,
    // and a preview drawn with the maps' rates is drawn again from the data, which the next values
    // build on (unless the caller draws it again itself).
    void restartSeamMaps(bool cabinets, bool boards, bool redraw = true);
    // The preview drawn again from the correction data as they are, shown if it was.
    void redrawPreview();
    // The preview just drawn from the data shows the seam map of the canvas's display over the data
    // its values are applied on.
    void showSeamMapInPreview();

    // ---- entering, leaving and connecting (mcgap_newLifecycle.cpp) ----
    // The main window calls these two by name: entering once the page is current, leaving before
    // it switches away (-1 not active, 0 the user stays, 1 left).
    Q_INVOKABLE void enterPage();
    Q_INVOKABLE int leavePage();
    // Whether the page may be left, after asking to solidify and export what is not, on every card in
    // use; once the page's card went (cardGone) only the export of what the page holds: no cure
    // reaches a card gone, and its mark stays its own.
    bool confirmLeave(bool cardGone = false);
    // The cure of each card's marked data (a mark naming none: these kinds); true when all of it
    // was saved.
    bool cureCards(const QList<QUuid> &cards, int unnamedKinds);

    // ---- the card the seams belong to (mcgap_newLifecycle.cpp) ----
    // The page shows this card from now on (its marks are its document's).
    void showCard(const QUuid &card);
    // The name of the card whose work the page shows, above its sections.
    void showWorkCard();
    // The page shows the card in use, whose seams are about to replace the canvas: seam values
    // changed on the canvas of another card and not exported stay that card's work, in its
    // document, and the modified mark is then the new canvas's.
    void showCardInUse();
    // The guard's one question before an action drops the page's work not exported: gap mode's
    // seam values, or correction data on that many cabinets; "Export" exports it while the page
    // still shows the card it was asked for. True when the user goes on: answered "Discard", or the
    // export was made; false when the question was closed or the export was not made. With
    // `calibrationData` the correction data are asked about and exported, also in gap mode; with
    // `gapSeamsToo` as well gap mode's seam values, in the same question and export.
    bool guardWork(int cabinets = 0, bool calibrationData = false, bool gapSeamsToo = false);
    // Gap mode's seam values not exported are the work of the card shown, in its document: those
    // it keeps, what the canvas and the pattern window hold now while they are modified, and none
    // once they were exported or let go. With `shown`, those of its last imported or exported
    // picture instead.
    QList<GapLineRecord> keptGapSeams(bool shown = false) const;
    // A line on the edge of a cabinet or an LED board of the grid the page draws.
    bool isSeamOfGrid(const QLineF &line) const;
    // A seam the pattern window holds with these values (a colour row may follow the three) that
    // the card's document need not keep: the grid drawn again gives it them (a cabinet's edge at
    // 128 in every channel).
    bool givenByGrid(const QLineF &line, const QByteArray &value) const;
    // What of a seam the page holds is the card's work, with the pattern window's colour row: none
    // when it is at 128 and the window does not hold it, or the grid drawn again gives it back.
    QByteArray workOf(const GapLineRecord &record) const;
    // Those of seams in `letGo` (asked about as the grid dropped them) leave the document.
    void keepGapSeams(const QList<GapLineRecord> &letGo = {});
    // What the page shows after an import or an export: the card's seams as saved.
    void keepSavedSeams();
    std::optional<QList<QPair<QLineF, QByteArray>>> savedSeams() const;
    // Lets go of what the page showed and the pattern window held; besideToo (an import, which
    // replaces the card's seam values) also of those kept for seams the grid lacks.
    void letGapSeamsGo(bool besideToo = false);
    // The values the card's document keeps for seams this grid lacks, but those of these lines.
    QList<QPair<QLineF, QByteArray>> keptBesideGrid(const QList<GapLineRecord> &but) const;
    // The card the page shows; while it has read none, the card in use.
    QUuid pageCard() const;
    // The handle every call of the page for its card goes through.
    CardHandle cardHandle() const;
    // The calibration and gap work of the card the page shows.
    CorrectManger::CorrectDataHelperManger *document() const;
    // The screen of the cabinet grid the page draws, from (0, 0).
    QRect gridScreen() const { return QRect(0, 0, m_nCol * m_nModuleWidth, m_nRow * m_nModuleHeight); }
    // Marks (or unmarks) these kinds of data as not cured on the card, in its document.
    void setUncured(const QUuid &card, bool uncured, int kinds);
    // Clears the gap-test bit on that card's wall (the card the page shows when shown, else one it
    // showed before); when its receiving cards refuse, a tip names the card and it is noted for the
    // next chance. True unless refused.
    bool clearGapTestOf(const QUuid &card, bool shown);
    // The cards in use with data sent and not cured (by either page): the page's card first, then
    // the other cards in use.
    QList<QUuid> uncuredCards() const;
    // The LED-board grid of m_pcbSize on the canvas, and the PCB button of its menu bar.
    void addPcbGrid();
    // The board size from the driver, then the grid of the connection the page holds.
    // How a grid drawn anew treats seam values it drops: asked about by the guard; asked about, and
    // a closed question (or an export asked for and not made) refuses the new grid, which is then drawn back
    // (false; the canvas shows the values it can and the pattern window keeps every seam's); or kept
    // without a question, for the grid drawn back; or let go without a question, asked about with
    // the board size that dropped them (offerBoardSeams).
    enum class GridValues { Offer, OfferOrRefuse, Keep, Asked };
    bool refreshGrid(GridValues dropped = GridValues::Offer);
    // The strip of board sizes shows the page's card, while the page is the one shown.
    void showCardOnStrip();
    // The cabinet grid of m_nRow x m_nCol on the canvas, its seams to the pattern window, and the
    // pattern set-up.
    bool rebuildGapGrid(GridValues dropped = GridValues::Offer);
    // The LED-board size applied: the board grid, the seam maps and the pattern; false when the
    // user refused it (rebuildGapGrid).
    bool resizeBoards(QSize size, GridValues dropped);
    // The guard's question before a new board size drops the values on the boards' edges in the
    // correction data. Cut: the data may be cut by it; KeepData: they keep their boards (the
    // question closed, or no export made); Stop: the question left the page on another card or
    // mode. With `gapSeamsAsked`, gap mode's values the new boards' grid drops are asked about in
    // the same question, and it tells whether they were.
    enum class BoardSeamOffer { Cut, KeepData, Stop };
    BoardSeamOffer offerBoardSeams(QSize size, bool *gapSeamsAsked = nullptr);
    // Gap mode's values not exported that a grid cut by other boards drops: those on seams other
    // than its cabinets' edges, which it draws first (its boards' edges only once shown).
    bool otherBoardsDropGapSeams() const;
    // Entering in correction mode: the canvas drawn anew when the calibration page cut the
    // cabinets into other boards meanwhile.
    void followBoardsCutElsewhere();
    // In correction mode the correction data's boards are those the canvas shows (the card's own
    // once a size set before went with the card): cut anew when they differ and the values on the
    // old boards' edges were exported or let go; else the data keep theirs, which the canvas then
    // shows. False when the question left the page on another card.
    bool cutDataByShownBoards(VDLConnection *connection);
    // The page's card's wiring before a nested event loop: `connection` (the library's for none)
    // while it is that card's, else the one its document keeps, copied.
    std::unique_ptr<VDLConnection> takeCardWiring(VDLConnection *connection) const;
    // After the loop: `connection` while it is still the card's, else the copy taken before (none
    // without one).
    VDLConnection *cardWiringAfter(VDLConnection *connection, VDLConnection *taken) const;
    const VDLConnection *cardsOwnWiring(VDLConnection *connection) const;

    // ---- files (mcgap_newFiles.cpp) ----
    // Writes and imports the default correction data; true when it is loaded.
    bool importDefaultCorrectData();
    // An import of correction data may replace the cabinets' data: those adjusted and not exported
    // went through the guard's question (guardWork), or there are none.
    bool correctionDataMayGo();
    // The gap picture: shown by the pattern window, its seam values onto the canvas lines.
    bool importGapImage();
    // The seam values of these records onto the canvas lines they match exactly (records shorter
    // than three bytes change nothing).
    void applyLineRecords(const QList<GapLineRecord> &records);
    // 1 done, 0 cancelled, -1 failed.
    int exportData();
    // The correction data of the page's card to a folder the user chooses: 1 written, 0 cancelled, -1 failed.
    int exportCorrectionData();
    // Why the pattern window cannot show the wall the page draws (a side beyond the window's
    // largest), so that no seam pattern or gap picture of it can be made; empty when it can.
    QString patternRefusal() const;
    // The same for a wall of these sides, in pixels.
    static QString patternRefusalOf(qint64 width, qint64 height);
    // In gap mode, a wall the pattern window cannot show is said as the action on it is refused:
    // true when refused.
    bool refusesPattern();
    // With no wall drawn, says the refusal given and answers true.
    bool refusesNoWall(const QString &refusal);
    // The wall an action works on, by one rule before a wait and after it: in gap mode, refused and
    // said when the pattern window cannot show it or none is drawn (with the refusal given).
    bool refusesWall(const QString &noWall);
    // The wall of the grid drawn, in pixels, whose seams the pattern window holds (a wiring taken
    // since is the window's once the page draws it; before any grid, the wiring's); 64 bits, as
    // the wiring's counts and sizes are the card's.
    QPair<qint64, qint64> drawnWall() const;
    // The pattern window from the start position over a wall of this size.
    void placePatternWindow(const QSize &wall);
    // The pattern window over the wall drawn, when it can show it.
    void placePatternWindowOverDrawnWall();
    // The canvas emptied, with the grid it drew.
    void resetCanvas();
    // Correction data carried into gap mode and not exported yet, on the page's card.
    bool correctionWorkInGapMode() const;
    // The canvas's seams back to 128 (every one, or those of `selected`), and the wheels with them.
    void neutralSeams(bool wholeScreen, const QList<GapLineRecord> &selected);
    // The calibration data of these cabinets were imported (on this page or the calibration page)
    // and their seams reset in the seam maps: in correction mode the canvas follows; gap-mode
    // values are the pattern window's and stay.
    void onGapSeamsReset(const QList<quint16> &cabinets);
    // The card the page shows and its mode as a user's action begins, to be checked again after a
    // wait. The id stays when the card has gone (its canvas is the page's until the disconnection
    // handler has run); the handle names it in the tip. The kinds of data the action's work goes to.
    struct ShownCardState
    {
        QUuid card;
        CardHandle handle;
        bool gapMode = true;
        int kinds = CardMark::NoKind;
    };
    ShownCardState shownNow() const;
    // True while the page shows that card in that mode, as when the user's action began; else the
    // tip that nothing was done (after a dialog or question during which another card came in, or
    // the card went).
    bool stillShows(const ShownCardState &before);
    // After a wait with the event loop running (a question, a file dialog, the grey's pause): the
    // action goes on only while the page shows that card in that mode and a wall it can act on;
    // else the refusal is said.
    bool goesOnAfterWait(const ShownCardState &before, const QString &noWall);
    // The leave question's first answer: the cure of those cards' seams, the export of the data
    // when modified, or both; true when all of it was made.
    bool solidifyOrExport(const QList<QUuid> &uncured, bool modified, bool correctionWork,
                          const ShownCardState &before);

signals:
    void sig_questSwitchConnectionPage();

public slots:
    void slot_ConnectItemInOtherPage(QUuid internalUuid);
    void slot_graphicsSceneModulesChanged(VDLConnection *connection);
    bool blockDisConnectItem() override;
    void slot_redrawGraphicsScene(int row, int col, int moduleW, int moduleH);
    void slot_paintStartPosChanged();
    // False when no detection started: the user stayed with data not cured there, or the card went.
    bool slot_StartDetection();
    void slot_ResultDetection(bool result);
    void slot_CorrectionData(bool hasCorrectData);
    void slot_ResetGapData(bool result);
    void slot_ReloadGapData(bool result);
    void slot_IsShow(bool isShow);
    void slot_ScreenType(tagScreenType stuScreenType);
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void slot_mangerResetDone();
    void slot_ResetParam(bool isShowDlg);
    void slot_ResetParam();
    void on_btnReset_clicked();
    void on_btnExport_clicked();
    void on_btnSimulateCoeffImage_clicked();
    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;
    quint16 onParseReadBrightness(const QByteArray &data) override;
    void slot_ResetPCBSize(QSize &size);
    void slot_Close();
    void slot_Cancel();
    void slot_OK();
    void on_btnSwitchIndexVisibled_clicked(bool checked);
    void on_btnSwitchExtremity_clicked(bool checked);
    void slot_BrightnessValueChanged(int value);
    void slot_BrightnessSliderReleased();
    void slot_selectedGraphicsLineItemCountChaneged(int count);
    void slot_switchParameterAdjustmentBtnFocus();
    void slot_focusModeStartStateChanged(bool isClose);
    void slot_selectedGraphicsLineItemsChaneged();
    void slot_mouseMove(const QPoint &pos);
    void on_radioButton_fast_clicked();
    void on_radioButton_common_clicked();
    void on_radioButton_highprecision_clicked();
    void on_btnRevert_clicked();
    void on_btnSolidify_clicked();
    void on_btnImport_clicked();
    void slot_GapParamAverageValueChanged(int value);
    void slot_GapParamUpperLeftValueChanged(int value);
    void slot_GapParamBottomRightValueChanged(int value);
    void slot_ScrollAreaEnable(bool value);
    void on_btnTroubleshoot_clicked();
    void closeTroubleshoot();
    void on_btn_SwitchOnGap_clicked();
    void slot_timerout();
    void slot_9KParaChanged(uint addr, ushort length);
    void on_btnSend_clicked();
    void on_radioBtnCH_clicked();
    void on_radioBtnEightPic_clicked();
    void on_radioBtnLowGray_clicked();
    void on_radioBtn10Pic_clicked();
    void on_radioBtnSixPic_clicked();
    void on_radioButton_DisplaySettings_clicked();
    void on_radioButton_SendType_clicked();
    void on_radioButton_StartPos_clicked();
    void on_radioButton_CoefficientAdjustment_clicked();
    void on_btn_SwitchByPass_clicked();
    void on_btnGapDetection_clicked();
    void on_btn_SwitchOnMark_clicked(bool checked);
    void on_btn_SwitchSimulate_clicked();
    void slot_flagStateChange();
    void on_radioButton_ScreenPrint_clicked();

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class tst_GapPage;
    friend class tst_GapCards;
    friend class tst_GapLifecycle;
    friend class tst_GapModel;
    friend struct GapSession;
    friend struct CorrectionSession;
    friend struct GapPageBench;

    struct PcbSize
    {
        quint16 width = 0;
        quint16 height = 0;
    };

    void initPage();
    void initGraphicsWnd();
    void initControls();
    // Takes the shared board-size strip into the panel, its heading aligned with and drawn like the
    // panel's own section headings.
    void takeResetPcbStrip();
    void onDisplayTypeSwitched(int type);
    void setCorrectType(int code);
    void setWheelStride(int mode);
    // Hides all of a section's frames when any of them shows, else shows them all.
    static void foldSection(const QList<QWidget *> &frames);
    // (start x, start y, columns × cabinet width, rows × cabinet height) into m_rectScreen.
    void updateScreenRect();
    CusGraphicsScene *scene() const;
    WheelAnimationButton *wheelButton(int kind) const;
    // The wheels show the values of the first of these selected seam lines when they are one seam
    // (one line, or the two of a shared seam), else 128.
    void showSelectionOnWheels(const QList<QGraphicsItem *> &selected);
    QWidget *wheelFrame(int kind) const;
    // The button states the troubleshooting window and the instructions switch, without device traffic.
    void updateGapButton(bool on);
    void updateByPassButton(bool on);
    // "Connect" of the operating instructions (the page's own, or the detection wizard's) or of the
    // troubleshooting window: the leave question first; a page the user may leave is let go, then
    // the main window is asked for the connection page (the page it leaves is no longer active, so
    // it asks nothing more). A user who stays stays, and nothing is asked of the main window.
    void requestConnectionPage();
    // Asks the exclusivity question under this switch, without blocking.
    void askSwitchQuestion(QWidget *button, const QString &text, const QString &cancelText, const QString &okText);
    // The wizard's finding written to that card and kept there: both switches and register 147;
    // then, while the page shows that card, the mode and the grid refresh. False when the page's
    // mode is not the card's (it went, or the page shows another card).
    bool applyDetectedMode(const CardHandle &card, bool gapMode);
    // True when the user left the page while the wizard was up: the finding is left for the page's
    // next entry, which reads the mode from the cards.
    bool findingForLeftPage();
    // The receiving cards' parameters kept, without the page's gap-test bit.
    void saveReceiverParams(const CardHandle &card);
    // The card the detection wizard's results are for: the one it was opened on while it runs,
    // else the page's card.
    CardHandle wizardCard() const;
    // The cards of that card reload their kept gap data, then after a wait their (low-gray)
    // calibration data; false when the card went during the wait. The kinds reloaded are no longer
    // marked as not cured.
    bool reloadKeptData(const CardHandle &card);
    // Before the detection's stars replace the data on that card's receiving cards: data sent and
    // not cured there are offered for the cure. False when the user stays with them (the question
    // closed, the cure failed, or the page shows another card since).
    bool offerCureBeforeStars(const CardHandle &card);
    // A detection run that sent its stars ended without a finding: its card reloads its kept data
    // and takes back the correction and gap switches it had.
    void giveBackDetectionCard(const CardHandle &card);
    // True while that card is connected; else the failure tip, and the rest of the run reaches no
    // card.
    bool wizardCardThere(const CardHandle &card);
    // What leaving and the connection page's request both do once the user may go, the board
    // size let go with the rest; asked: the card the leave question was about.
    void releasePage(const QUuid &asked);
    void stopBoardSizeUpdates();
    void openInstructions();
    // The brightness the card reports, without writing it back, and the page's two connections
    // that write a changed one.
    void showBrightness(int value);
    void connectBrightness();
    void disconnectBrightness();
    // ReadBrightness, then over the bus the value at once; other cards answer by reply.
    void hookUpBrightness();
    // The gap or correction switch (by correctionSwitch) and the bypass, where the card answers.
    void readSwitchStates(bool correctionSwitch);
    // The connection's grid onto the canvas (step two of the grid refresh).
    bool takeConnectionGrid(GridValues dropped = GridValues::Offer);
    // The board grid's cells, when both board sides are known.
    void addBoardCells();
    // The pattern window's eight settings for the wall's rectangle.
    void sendPatternSettings();
    // The register read, then the eight settings.
    void setUpPattern();
    // Rewrites the default correction files for the grid while the page writes them.
    void writeDefaultFiles();
    // Solidify or recover on the page's card: the command under a busy window, then its tip. The
    // command gives the kinds it settled, which leave the card's mark; it succeeded when it settled
    // all of `kinds`.
    void runCardDataCommand(const QString &busyText, int kinds, const std::function<int(const CardHandle &)> &command,
                            const QString &doneTip, const QString &failedTip);

    mcgap_newForm *ui = nullptr;
    int m_nFocusKind = Average;
    bool m_bFocusMode = false;
    bool m_bInstructionsShown = false;
    PcbSize m_pcbSize;
    VDLConnection *m_pConnection = nullptr;
    GapDataHelper *m_pGapDataHelper = nullptr;
    GapData *m_pGapData = nullptr;  // owned by m_pGapDataHelper
    QProcess *m_pGapProcess = nullptr;
    QRect m_rectScreen;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_nModuleWidth = 0;
    int m_nModuleHeight = 0;
    bool m_bPageActive = false;
    QList<GapLineRecord> m_selectedGapLines;
    // The card the page shows, which its seams belong to; its marks are its document's.
    ShownCard m_shownCard;
    // Cards shown before whose receiving cards refused the clearing of their gap-test bit.
    QSet<QUuid> m_gapTestLeftOn;
    QTimer m_programStopTimer;
    GraphicsWnd *m_pGraphicsWnd = nullptr;
    CorrectGapTroubleshootWnd *m_pTroubleshootWnd = nullptr;
    MaskWidget *m_pMaskWidget = nullptr;
    bool m_bGapSupport = true;
    bool m_bGapModified = false;
    // Left with its question answered: until it is shown again the page asks nothing more about
    // the correction data, whose changed mark is the calibration manager's and stays set for the
    // calibration page.
    bool m_bLeaveAnswered = false;
    QButtonGroup *m_pCorrectTypeGroup = nullptr;
    bool m_bRedrawPending = false;
    bool m_bPcbSizeFrom9K = false;
    QUuid m_pcbSizeFrom9KCard;  // the card whose parameters gave that size
    QSet<QUuid> m_boardSizeCards;  // the cards whose board size the page read or set while shown
    ScreenPrintDlg *m_pScreenPrintDlg = nullptr;
    CBinPixelData *m_pBinPixelData = nullptr;
    SimulateCoeffImage *m_SimulateCoeffImage = nullptr;
    QUuid m_simulationCard;  // the card whose data or wall the preview was made of
    QByteArray m_coeffData;
    bool m_bWriteDefaultFiles = false;
    QMenu *m_pImportMenu = nullptr;
    QAction *m_pActionCorrectData = nullptr;
    QAction *m_pActionDefaultData = nullptr;
    bool m_bProbeGapSupport = true;
    float m_fGamma = 2.2f;
    bool m_bEnterDone = false;
    bool m_bRegisterAnswered = false;
    bool m_bSeamSelected = false;
    SwitchTipsDlg *m_pSwitchTipsDlg = nullptr;
    bool m_bTipForGap = false;
    bool m_bTipForSimulate = false;
    // The card whose switches the open question is about.
    CardHandle m_tipCard;
    // The gap-detection wizard runs (modal); it never opens a second time from inside.
    bool m_bDetectionRunning = false;
    // The card the running wizard was opened on: every command of its run goes there or nowhere.
    CardHandle m_wizardCard;
    // That card's wiring as the wizard opened: its finding prepares the page by it once the
    // library's holds another card's.
    std::unique_ptr<VDLConnection> m_wizardWiring;
    // The running wizard was opened on the page while it was shown.
    bool m_wizardOnShownPage = false;
    // The LED-board size of the grid last drawn in gap mode; none after a correction-mode grid or
    // while the boards are cut anew.
    QSize m_boardsOfGapGrid;
    // The cabinets of the grid the pattern window's seams were drawn on: the edges it gave 128.
    struct CabinetGrid {
        QSize cabinet;
        int rows = 0;
        int cols = 0;
    } m_cabinetsOfGapGrid;
    // That card's screen as the page drew it when the wizard opened: the stars are cut to it once
    // the page shows another card.
    QRect m_wizardScreen;
    // The running wizard sent its stars to its card, and no finding reloaded the card since; with
    // the card's correction and gap switches from before (-1 unknown).
    bool m_detectionStarsSent = false;
    QPair<int, int> m_switchesBeforeDetection{-1, -1};
    // The operating instructions each wizard's "Check Config" left open: they close with the page.
    QList<QPointer<OperatingInstructionsDlg>> m_wizardInstructions;
    // How long the wizard's reload waits between the gap data and the calibration data.
    static int s_reloadWaitMs;
    // How long a busy window of a card command stays.
    static int s_busyShowMs;
    // The pause before the operating instructions on the first entry.
    static int s_instructionsDelayMs;
    // The connection the page builds from the diagram when the library holds none; kept and reused.
    std::unique_ptr<VDLConnection> m_ownConnection;
    // The page's own wiring object, made when first needed.
    VDLConnection *ownConnection();
    // The detection start's picture on its way to the cards: its conversion runs on the thread
    // pool and may outlast the send's wait, so it stays until the next start or the page goes.
    std::unique_ptr<CorrectDataHelper> m_detectionHelper;
};
