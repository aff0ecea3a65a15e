#pragma once

#include "calibration/helper/ModuleCorrectInfo.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CardMark.h"
#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include <CusGraphicsRectItem.h>
#include <DAPITypes.h>
#include <ScreenType.h>

#include <QByteArray>
#include <QHash>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QUuid>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

class CBinPixelData;
class CardCommands;
class CorrectDataHelper;
class CorrectGapTroubleshootWnd;
class GraphicsPosTipWnd;
class GraphicsWnd;
class MCCusSwitchButton;
struct MCCorrect_newForm;
class QAction;
class QButtonGroup;
class QDoubleSpinBox;
class QGraphicsItem;
class QMenu;
class QSlider;
class QSpinBox;
class QWidget;
class ScreenPrintDlg;
class SimulateCoeffImage;
class SwitchTipsDlg;
class VDLConnection;

namespace CorrectManger {
class CorrectDataHelperManger;
}

// The calibration page ("PageMCCorrect"): the wall on a module canvas beside a scrolling panel that
// loads, adjusts, sends, cures, reloads, erases and exports the wall's calibration coefficients.
// One class over several files: MCCorrect_new.cpp builds and enters the page, MCCorrect_newSetup.cpp
// arranges its form and keys, MCCorrect_newForm.* is the form itself; the canvas, adjustment, data,
// switch and leave files hold the operations of those areas.
class MCCorrect_new : public AbstractWidget
{
    Q_OBJECT
public:
    // A command to the receiving cards of a port and card number, of the card it is made for.
    using CardCommand = DAPI::EResult (CardHandle::*)(quint8 port, quint8 card, bool sync, int timeoutMs) const;

    explicit MCCorrect_new(QWidget *parent = nullptr);
    ~MCCorrect_new() override;

    // The main window calls it right after making the page current; all entry work is here.
    Q_INVOKABLE void enterPage();

    // How long the first entry of a run waits before the operating instructions open (1500 ms);
    // tests shorten it.
    static void setInstructionsDelay(int milliseconds);
    static int instructionsDelay();

    // The main window asks before it switches away: -1 the page is not the active one, 0 the user
    // stays, 1 the page was left (its unsaved-work marks cleared).
    Q_INVOKABLE int leavePage();

    // Q's engineering controls on or off: the switch grid and the advanced frames.
    void setAdvancedControlsVisible(bool show);
    // Hands the test-pattern panel the calibration manager's port blocks and the backup map.
    void refreshModuleInfo();

    // The label a cabinet or board shows when a file replaces its label: a label of digits only
    // becomes "<cabinet>-<board>"; otherwise the proposed label keeps the current label's leading
    // number ("05-a.bin" and "12-b.bin" give "05-b.bin").
    static QString keepLabelPrefix(const QString &current, const QString &proposed, uint pcbModuleIndex,
                                   uint pcbSubIndex);
    // A cabinet or board number as labels show it: at least two digits.
    static QString moduleNumberText(int number);

    // Receiving-card FPGA registers. Port 255, a port byte beyond the card's ports (a sub-port's)
    // or card 255 read the first port of the wiring that answers among those addressed (every
    // port for 255 alone, else the port byte given, none when the wiring lacks it), its card given
    // or card 0 for every card: the page's wiring, or else the card's read now. A failed read
    // leaves `length` zero bytes in the register data and gives false; both show their result on
    // the status bar.
    bool readReceiverRegister(quint8 port, quint8 card, quint32 address, quint16 length);
    bool writeReceiverRegister(quint8 port, quint8 card, quint32 address, const QByteArray &data);
    // The same for the receiving cards of another sender card than the page's (a block's).
    bool readReceiverRegister(const CardHandle &sender, quint8 port, quint8 card, quint32 address, quint16 length);
    bool writeReceiverRegister(const CardHandle &sender, quint8 port, quint8 card, quint32 address,
                               const QByteArray &data);
    QByteArray registerData() const { return m_registerData; }

    // Asks whether the wall's correction data comes from files or is default data, and imports it.
    void askForCorrectData();
    // "Export": 1 exported (a failure tip may tell of an empty wall), 0 cancelled, -1 failed or
    // some files were not written.
    int exportData();
    // Deletes the folder with everything in it; a link is deleted as a link, never its target.
    static void removeDirectoryTree(const QString &folder);

    // Exports the loaded coefficients, reads them back as one screen and renders them into the
    // (hidden) simulation window for the test pattern's request; true when the render succeeded.
    bool prepareCoeffSimulation();

signals:
    void sig_questSwitchConnectionPage();

public slots:
    void slot_EnterNavigatPage() override;
    // True while sent data is not cured or multi-batch parameters are not saved.
    bool blockDisConnectItem() override;
    void closeTroubleshoot();
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    // ---- screen grid, display modes and test pattern ----
    void slot_graphicsSceneModulesChanged(VDLConnection *connection);
    void slot_redrawGraphicsScene(int row, int col, int moduleW, int moduleH);
    void slot_mangerResetDone();
    void slot_graphicsSceneDisplayModeChanged(int type);
    void updateItemsText(int type);
    void slot_ModuleItemSelectedChanged(CusGraphicsRectItem *item);
    void slot_contextMenuQuest(QGraphicsItem *item, const QPoint &pos);
    void slot_mouseMove(const QPoint &pos);
    void slot_paintStartPosChanged();
    void slot_ScreenType(tagScreenType type);
    void slot_screenModeBtnClicked();
    void slot_pixelOutofRate(float rate);

    // ---- coefficient and multi-batch adjustment ----
    void on_btnMinus_RR_clicked();
    void on_btnPlus_RR_clicked();
    void on_btnMinus_RG_clicked();
    void on_btnPlus_RG_clicked();
    void on_btnMinus_RB_clicked();
    void on_btnPlus_RB_clicked();
    void on_btnMinus_GR_clicked();
    void on_btnPlus_GR_clicked();
    void on_btnMinus_GG_clicked();
    void on_btnPlus_GG_clicked();
    void on_btnMinus_GB_clicked();
    void on_btnPlus_GB_clicked();
    void on_btnMinus_BR_clicked();
    void on_btnPlus_BR_clicked();
    void on_btnMinus_BG_clicked();
    void on_btnPlus_BG_clicked();
    void on_btnMinus_BB_clicked();
    void on_btnPlus_BB_clicked();
    void on_btnMinus_clicked();
    void on_btnPlus_clicked();
    void on_comboBox_Normal_currentTextChanged(const QString &text);
    void on_comboBox_Finely_currentTextChanged(const QString &text);
    void on_pushButton_adjust_clicked();
    void on_doubleSpinBox_RR_editingFinished();
    void on_doubleSpinBox_RG_editingFinished();
    void on_doubleSpinBox_RB_editingFinished();
    void on_doubleSpinBox_GR_editingFinished();
    void on_doubleSpinBox_GG_editingFinished();
    void on_doubleSpinBox_GB_editingFinished();
    void on_doubleSpinBox_BR_editingFinished();
    void on_doubleSpinBox_BG_editingFinished();
    void on_doubleSpinBox_BB_editingFinished();
    void on_checkBox_Change_RR_clicked(bool checked);
    void on_checkBox_Change_GG_clicked(bool checked);
    void on_checkBox_Change_BB_clicked(bool checked);
    void on_checkBox_Change_clicked(bool checked);
    void on_radioBtnLowGray_toggled(bool checked);
    void on_rdRed_clicked();
    void on_rdGreen_clicked();
    void on_rdBlue_clicked();
    void on_btnClean_clicked();
    void slot_RValueChanged(int value);
    void slot_RGValueChanged(int value);
    void slot_RBValueChanged(int value);
    void slot_GValueChanged(int value);
    void slot_GRValueChanged(int value);
    void slot_GBValueChanged(int value);
    void slot_BValueChanged(int value);
    void slot_BRValueChanged(int value);
    void slot_BGValueChanged(int value);
    void slot_RSliderReleased();
    void slot_RGSliderReleased();
    void slot_RBSliderReleased();
    void slot_GSliderReleased();
    void slot_GRSliderReleased();
    void slot_GBSliderReleased();
    void slot_BSliderReleased();
    void slot_BRSliderReleased();
    void slot_BGSliderReleased();

    // ---- correction type ----
    void on_radioBtn4P_clicked();
    void on_radioBtnSixPic_clicked();
    void on_radioBtnEightPic_clicked();
    void on_radioBtn10Pic_clicked();
    void on_radioBtnLowGray_clicked();
    void on_radioBtn1L_clicked();
    void on_radioBtn2L_clicked();
    void on_radioBtn3L_clicked();
    void on_radioBtn4L_clicked();
    void on_radioBtnCH_clicked();
    void on_radioBtnCHZIP_clicked();
    void on_radioBtnALL_clicked();
    void on_radioBtnDC_Lum_clicked();
    void on_radioBtnDC_Chroma_clicked();

    // ---- calibration data ----
    // ImportALL: a whole-screen file split into the cabinets' files and loaded.
    void on_btnImport_3_clicked();
    // Either action of the import menu: files by the naming rules, or default data.
    void on_btnImport_clicked();
    void on_btnSimulateCoeffImage_clicked();
    void on_btnSend_clicked();
    // The cure: parameters, gray table (Grayscale Fine) and calibration data kept by the cards.
    void on_btnSave_clicked();
    void on_btnReload_clicked();
    void on_btnErase_clicked();
    void on_btnExport_clicked();
    // ExportALL: every cabinet's data assembled into one whole-screen file.
    void on_btnExport_2_clicked();
    // The calibration manager's call for every file an import loaded.
    void AddCorrectFile(int moduleindex, QString filepath);
    // Labels the module with its number and the file; an empty path is a refused file, "cancel" a
    // cancelled choice.
    void singleAddCorrectFile(int moduleindex, QString filepath, bool updtaPrefix = true);
    void singleDeleteCorrectFile(int moduleindex, bool updtaPrefix = true);
    void singleEraseCorrectData(int moduleindex, bool ok);
    void singleReloadCorrectData(int moduleindex, bool ok);
    void singleExportCorrectData(bool ok);
    void singleErase();
    void singleReload();
    void singleModifyCorrectData(QRect rect, QByteArray data);

    // ---- switches, registers and PCB size ----
    void slot_Close();
    void slot_Cancel();
    void slot_OK();
    void slot_SCCorrectionSwitch(bool isCorrect);
    void slot_HDMIByPassStatus(bool isByPass);
    void slot_9KParaChanged(quint32 address, quint16 length);
    void slot_IsShow(bool show);
    // Reads the receiving cards' register block and shows the switches and the type it holds.
    void slot_connect(bool connected);
    void slot_ResetPCBSize(QSize &size);
    void on_btnSwitchCorrect_clicked();
    void on_btnSwitchSimulate_clicked();
    void on_pushButton_ByPass_clicked();
    void on_btnSwitchMark_clicked(bool checked);
    void slot_flagStateChange();
    void on_btnScreenPrint_clicked();
    void on_btnSwitch_clicked(bool checked);
    void on_pushButton_Gray_clicked(bool checked);
    void on_pushButton_delicacy_clicked(bool checked);
    void on_comboBox_Type_currentIndexChanged(int index);
    void on_checkBox_clicked(bool checked);
    void on_btnTroubleshoot_clicked();

    // ---- register tool and gray data ----
    void on_pushButtonRead_clicked();
    void on_pushButtonWrite_clicked();
    void on_spinBox_valueChanged(int value);
    void on_spinBox_2_valueChanged(int value);
    void on_spinBox_8_valueChanged(int value);
    void on_spinBox_9_valueChanged(int value);
    void on_spinBox_11_valueChanged(int value);
    void on_spinBox_12_valueChanged(int value);
    void on_pushButton_GrayFileImport_2_clicked();
    void on_pushButton_GrayWrite_2_clicked();
    void on_pushButton_GaryAutoErase_2_clicked();
    void on_pushButton_GarySave_2_clicked();
    void on_pushButton_GrayErase_2_clicked();
    void on_pushButton_GrayReload_2_clicked();

    // ---- section headings: each folds its section ----
    void on_radioButton_Switch_clicked();
    void on_radioButton_ScreenPrint_clicked();
    void on_radioButton_CoefficientAdjust_clicked();
    void on_radioButton_MultiBatchAdjustment_clicked();
    void on_radioButton_CorrectType_clicked();
    void on_radioButton_sendType_clicked();
    void on_radioButton_CorrectDeal_clicked();
    void on_radioButton_GrayscaleFine_clicked();

    // ---- the sender card ----
    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;

protected:
    bool event(QEvent *event) override;

private:
    friend class tst_CalibrationPage;
    friend class tst_CalibrationCanvas;
    friend class tst_CalibrationAdjust;
    friend class tst_CalibrationData;
    friend class tst_CalibrationSwitches;
    friend class tst_CorrectDataModel;
    friend class tst_GapPage;
    friend class tst_GapLifecycle;
    friend struct CalibrationPageBench;
    friend struct CardWalkCanvas;

    // One slider and spin box pair of the multi-batch panel with the page slots it drives.
    struct BatchPair
    {
        QSlider *MCCorrect_newForm::*slider;
        QSpinBox *MCCorrect_newForm::*box;
        void (MCCorrect_new::*valueChanged)(int);
        void (MCCorrect_new::*released)();
    };
    static const std::array<BatchPair, 9> &batchPairs();
    void connectBatchPair(const BatchPair &pair, bool connected);

    // ---- set-up of the form (MCCorrect_newSetup.cpp) ----
    void presetStartPosition(QPoint start);
    void initAdjustStepItems();
    void initGraphicsWnd();
    void initButtonGroups();
    void initCorrectTypeCombo();
    void removeOperationButtons();
    // Takes the eight data buttons out and places the basic or the engineering set.
    void layoutOperationButtons(bool engineering);
    void layoutSwitchButtons(bool show);
    void blockMultiBatchSignals(bool block);
    void stepByDigitKey(bool up);
    QWidget *canvasView() const;

    // ---- entry and requests (MCCorrect_new.cpp) ----
    // The coefficient simulation window, made on first use: building it reads the settings file and
    // the renderer's tables, which the program's start need not wait for. Hiding it does not make it.
    SimulateCoeffImage *simulateWnd();
    void showCorrectionSwitchState();
    void openInstructions();
    // "Connect" of the operating instructions or of the troubleshooting window: the leave question
    // first; a page the user may leave is let go, then the main window is asked for the connection
    // page (the page it leaves is no longer active, so it asks nothing more). A user who stays
    // stays, and nothing is asked of the main window.
    void requestConnectionPage();
    // What leaving does once the user may go: the board size let go, pattern and simulation
    // hidden, the guards cleared.
    void releasePage();
    void stopBoardSizeUpdates();
    // Stops hearing the reset-PCB widget and forgets the driver's board size.
    void letGoOfBoardSize();
    // Rows, columns and cabinet size from the held connection, the test pattern's rectangle and
    // the grid.
    void buildGridFromConnection();
    QRectF screenRect() const;

    // ---- screen grid (MCCorrect_newCanvas.cpp) ----
    void buildModuleGrid();
    // Paints each board's rates over its data as loaded in the simulation made anew.
    void showBoardRatesInSimulation();
    void applyPCBGeometry();
    void updateResetPCBSize();
    // The strip shows the page's card with its cabinets and the boards the page cuts them by: the
    // custom size of the card shown before is not this card's.
    void showCardOnStrip(QSize cabinet, QSize boards);
    void resetScreenPrintButtons();
    // Stores the LED-board layout of the wall when both board sides are known.
    void storeBoardGrid();
    void setModuleItemText(int moduleIndex, const QString &text, bool replace);
    void loadSelectedModuleCoefficients(CusGraphicsRectItem *item);
    void applyCoefficientDelta(ModuleCorrectInfo &entry, double delta);
    // The coefficient rows shown for a colour: red, green, blue.
    void showCoefficientRows(bool red, bool green, bool blue);
    // The controls that act on a selected board: the coefficient rows, the batch colour frames and
    // the Finely box.
    void setBoardControlsEnabled(bool enabled);
    QList<CusGraphicsRectItem *> selectedCells() const;

    // ---- coefficient and lamp-panel adjustment (MCCorrect_newAdjust.cpp) ----
    enum class Entry { RR, RG, RB, GR, GG, GB, BR, BG, BB };
    void stepEntry(Entry entry, int sign);
    void applyCoefficientStep(double delta);
    double generalStep() const;
    void applyTypedCoefficients();
    // The number its cabinet's data give the board of that cell: the canvas numbers its cells over
    // the whole grid of the wall, the data only the boards there are, so a wall with an empty place
    // tells them apart. The board is the one of the cell's rectangle; kNoBoard when none is.
    static quint16 boardKey(const CorrectDataHelper &helper, const CusGraphicsRectItem &cell);
    // A block of another card's wall than the card in use (its wiring not read since): its data and
    // receiving cards are that card's, and no board of the page's canvas changes them. Tells the
    // user so and gives true.
    bool refuseOtherCardsBlock(const CorrectDataHelper &helper);
    // The refusal of rates that would scale no layer of the cabinet's data; empty when they scale one.
    QString ratesWithoutLayer(CorrectDataHelper &helper) const;
    // Stores the entry in its helper and shows it in the simulation.
    void storeModuleEntry(CorrectDataHelper *helper, quint16 key, const ModuleCorrectInfo &entry);
    void applyStepPreset(const QString &text, QDoubleSpinBox *box);
    // The gains of the panel go to the selected boards' records on their cards; the entry changed
    // is the only one that changes in a record the card holds already. Answers the gains the panel
    // shows in place of the value changed when the first selected board did not take it.
    std::optional<std::array<quint16, 9>> applyBatchAdjustment(BoardAdjustment record, Entry changed);
    // What a gain change tells the user when the card did not give back its records.
    static QString batchUnreadRefusal(const QString &board);
    // The register tool's table is that card's (read, typed or written there), not the one the page shows.
    QString registerToolRefusal(const QUuid &owner) const;
    // The label the canvas shows on the board of that card-side rectangle of the helper's card.
    QString boardLabel(const CorrectDataHelper *helper, const QRect &board) const;
    // One batch value slot: the value becomes the pair's and, unless the slider is being dragged,
    // goes to the selected boards' cards.
    void batchValueChanged(Entry entry, int value);
    // Reads the selected board's card and shows the batch record of that board, or the neutral gains.
    void showBatchCoefficients(CusGraphicsRectItem *item);
    void setAllMatrixChecks(bool state);
    // Shows the gains in the panel, as the first selected board's card holds them.
    void showBatchGains(const std::array<quint16, 9> &gains);

    // ---- correction type panel (MCCorrect_newTypes.cpp) ----
    void enableAllCorrectTypeItems();
    // Greys out the kinds the receiving cards' feature list refuses.
    void applyFeatureListToTypeItems();
    void resetCorrectTypeButtons();
    // Lays out the type buttons of a kind (0 to 3; the senior box or any other value: all of them)
    // and selects that kind's type.
    void setCorrectTypeLayer(int type);
    // A single DC sender card takes DC data only: the type panel goes.
    void checkSenderCardClass();
    // The process-wide type code; a layer other than -1 also goes to the manager and the simulation.
    void selectCorrectType(int code, int layer);
    // The Low Gray button in its cell, for the driver chips that have it.
    void offerLowGray();

    // ---- calibration data (MCCorrect_newData.cpp) ----
    QAction *chosenImportAction() const;
    // The import menu's work for one of its two actions; any other imports nothing.
    void importWith(QAction *action);

    // ---- switches (MCCorrect_newSwitches.cpp) ----
    // Writes the correction switch's state to the sender card; a refused write puts it back.
    void writeCorrectionSwitch();
    // The simulation window follows the simulation switch.
    void applySimulationSwitch();
    // Places the exclusivity question under the switch and shows it.
    void askSwitchTip(QWidget *button, const QString &text, const QString &cancelText);
    // The wiring the card's document holds, for walking its ports; null when it holds none (the
    // caller reads the card's own).
    const VDLConnection *wiringHeldFor(const CardHandle &sender) const;
    // The page card's wiring read now, as the library's object then holds it; null when the read failed.
    VDLConnection *readPageCardWiring() const;
    // The bit of a register-backed switch set or cleared on the receiving cards addressed, each
    // keeping the other bits of its own byte, under a busy window with its tips; the copy of the
    // byte follows. False when the cards refused it (the switch is then put back).
    bool writeSwitchRegister(MCCusSwitchButton *button, quint8 port, quint8 card, quint32 address, quint8 bit,
                             bool on, quint8 &copy);
    // Port and card of the engineering tools: every card with "广播" on, else the chosen one.
    QPair<quint8, quint8> registerTarget() const;
    // The board controls follow the selection: enabled when a cabinet or board is selected.
    void enableBoardControlsForSelection();
    void updatePCBCategory();
    // The receiving cards' feature list enabling the type buttons.
    void applyFeatureListToPicButtons();
    void applyFeatureListToLayerButtons();
    void applyFeatureListToLowGrayButton();

    // ---- register tool and gray data (MCCorrect_newGray.cpp) ----
    // A segment's start or end box moved (position: 0 and 1 the first segment's start and end, 2
    // and 3 the second's, 4 and 5 the third's): the later boxes follow, the segment's stretch is
    // redone.
    void coupleSegmentBoxes(int position, int value);
    // A box of the register tool edited: the boxes that belong to no card yet are the page card's.
    void claimRegisterTool();
    // 4294967296 / (end - start) as a signed 32-bit value when end > start and it fits, else 0.
    static qint32 segmentStretch(int start, int end);
    // One of the four gray-table commands with its result box.
    void runGrayCommand(CardCommand command, const QString &title, const QString &done, const QString &failed);

    // ---- leaving (MCCorrect_newLeave.cpp) ----
    // What an action takes from the page's controls besides its card, when the user starts it: a
    // question or wait after that keeps the event loop running, and another card's connection
    // meanwhile puts the controls to that card's state.
    struct ActionChoices
    {
        bool lowGray = false;  // "Low Gray" chosen: the low-gray store, else the calibration store
        int kind() const { return CardMark::calibrationKind(lowGray); }
    };
    ActionChoices choicesNow() const;
    // "Grayscale Fine" of that card as its document holds it: a cure erases the card's gray data
    // automatically when on.
    bool grayFineOf(const QUuid &card) const;
    // Asks before unsaved work goes and does what the user chose; false when the user stays. The
    // work on every card in use is asked about; once the page's card went (cardGone) only the export
    // of what the page holds: no cure or save reaches a card gone, and its marks stay its own.
    bool confirmLeave(bool cardGone = false);
    // The question about the lamp-panel records of these cards not saved; false when the user stays.
    bool confirmLeaveBatches(const QList<QUuid> &batches);
    // Before other LED boards (the card's own for an empty size): the export offered when the data
    // hold values on the boards' edges; false when the size is refused and the data keep their cut.
    bool offerBoardSeams(QSize size);
    // The card's wiring read again: data its receiving cards now cut by other boards (a size set
    // before went with the card) are cut by the card's own once the values on the old boards' edges
    // were exported or let go, else they keep their boards; the page draws the data's boards. False
    // when the page shows another card once the question is closed.
    bool cutDataByCardsBoards();
    // Before data are imported: the export offered when they hold work not exported (board rates,
    // board files, seam values of the gap page), of `cabinet` alone when given; false when the
    // import is refused.
    bool offerUnexportedData(const CorrectDataHelper *cabinet = nullptr);
    // The export offered ("Export", "Leave"); false when the action asked about is refused: the
    // question closed or an export not made, or the page shows another card since.
    // The question names `cabinets` as the cabinets whose work would be lost; 0 for every cabinet
    // shown holding work.
    bool offerExport(int cabinets = 0);
    // Takes the board size the changes of `card`'s parameters give (slot_9KParaChanged).
    void takeBoardParams(const QUuid &card, const QVector<QPair<quint32, QByteArray>> &changes);
    // True while the page shows the card an action began on; else the tip that nothing was done
    // (after a question or dialog during which the card went, or another card came to be shown).
    bool stillShows(const CardHandle &card);
    // "Save" of the leave prompt: these cards' receiving cards keep their multi-batch parameters.
    bool saveBatchParameters(const QList<QUuid> &cards);
    // The cure of these cards' data with the choices the user started it with, each card's gray
    // data erased as its own "Grayscale Fine" asks; true when every step every card took succeeded.
    bool cure(const QList<QUuid> &cards, const ActionChoices &choices);
    // The leave's "Solidify and export": the cure of those cards, then the export; true when both
    // were made.
    // The export goes only while the page shows `asked`, the card the question was asked for.
    bool cureAndExport(const QList<QUuid> &cards, const ActionChoices &choices, const CardHandle &asked);
    // The save of the data the mark of the card addressed names (`fallbackKind` for a card whose
    // mark names none); what was saved leaves its mark. True when all of it was saved.
    bool saveMarkedData(const CardCommands &onCard, int fallbackKind, int timeoutMs);

    // ---- the card the work belongs to (MCCorrect_newLeave.cpp) ----
    // The page shows this card from now on (its marks are its document's).
    void showCard(const QUuid &card);
    // The name of the card whose work the page shows, above its settings.
    void showWorkCard();
    // The card the page shows; while it has read none, the card in use.
    QUuid pageCard() const;
    // The handle every call of the page for its card goes through.
    CardHandle pageCardHandle() const { return CardHandle::of(pageCard()); }
    // The calibration work of the card the page shows.
    CorrectManger::CorrectDataHelperManger *document() const;
    // Marks (or unmarks) these kinds of data as not cured on the card, in its document.
    void setUncured(const QUuid &card, bool uncured, int kinds);
    void setBatchUnsaved(const QUuid &card, bool unsaved);
    // The cards in use with data sent and not cured (by either page), or with multi-batch parameters
    // not saved: the page's card first, then the other cards in use.
    QList<QUuid> uncuredCards() const;
    QList<QUuid> batchUnsavedCards() const;
    // The marks of the page's card and of every other card in use go (a card gone keeps its own:
    // its receiving cards still hold the work, and the marks come back with it).
    void clearMarksOfCardsInUse();
    static void rememberLastPath(const QString &file);

    std::unique_ptr<MCCorrect_newForm> m_ui;
    TestScreenHelper m_testScreenHelper;
    GraphicsWnd *m_graphicsWnd = nullptr;
    QButtonGroup *m_screenButtonGroup = nullptr;
    CorrectGapTroubleshootWnd *m_troubleshootWnd = nullptr;
    quint16 m_pcbWidth = 0;
    quint16 m_pcbHeight = 0;
    QSet<QUuid> m_boardSizeCards;  // the cards whose board size the page read or set while shown
    int m_rows = 0;
    int m_cols = 0;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    int m_displayType = 0;
    GraphicsPosTipWnd *m_posTipWnd = nullptr;
    bool m_pageActive = false;
    QButtonGroup *m_correctTypeGroup = nullptr;
    QByteArray m_registerData;
    bool m_geometryPending = false;
    // The card whose board size from the parameters the open export question is about, set while
    // it is open; the changes of the parameters that come in meanwhile wait in m_boardParamChanges
    // with the card they are of.
    struct BoardParamChange
    {
        QUuid card;
        quint32 address = 0;
        QByteArray bytes;
    };
    std::optional<QUuid> m_boardParamQuestionCard;
    QVector<BoardParamChange> m_boardParamChanges;
    quint8 m_typeIndex = 0;
    quint8 m_chipCode = 0;
    CBinPixelData *m_binPixelData = nullptr;
    int m_layerIndex = 0;
    std::unique_ptr<ScreenPrintDlg> m_screenPrintDlg;   // placed in frame_ScreenPrint
    std::unique_ptr<SimulateCoeffImage> m_simulateWnd;  // a window of its own; see simulateWnd()
    QUuid m_simulationCard;                             // the card whose coefficients it was made of
    bool m_digitKeyArmed = false;
    int m_digitKey = 0;
    QByteArray m_fullScreenCoefData;
    float m_simulateGamma = 2.2f;
    bool m_advancedColorAllowed = false;
    bool m_fullGrayColorAllowed = false;

    std::unique_ptr<SwitchTipsDlg> m_switchTipsDlg;     // a window of its own
    QMenu *m_importMenu = nullptr;
    QAction *m_actionCorrectData = nullptr;
    QAction *m_actionDefaultData = nullptr;
    // The card the page shows, which its work on the cards belongs to; its marks are its document's.
    ShownCard m_shownCard;
    bool m_resetPromptArmed = false;
    bool m_instructionsShown = false;
    BoardAdjustment m_batchValues;  // the gains last applied from the batch sliders
    std::array<quint16, 9> m_shownBatchGains{};  // the gains the panel last showed as a card's

    // Which switch the open exclusivity question is about, and the card whose switch it is.
    bool m_tipForCorrection = false;
    bool m_tipForSimulation = false;
    CardHandle m_tipCard;
    // Copies of the receiving cards' register bytes 125 (bit 2 multi-batch switch), 102 (bit 7
    // hyper bit) and 92 (bit 7 grayscale fine) as card 0 of the first chain that answered held
    // them: what the switches show. A switch writes each card's own byte, read from that card.
    quint8 m_switchRegister = 0;
    quint8 m_hyperBitRegister = 0;
    quint8 m_grayFineRegister = 0;
    QString m_pcbCategory;        // read once per connection
    bool m_cardConnected = true;
    QList<qint32> m_registerValues;  // the register tool's nine values, segment by segment
    QUuid m_registerToolCard;        // the card whose table the tool's boxes show; none before any edit
    QString m_grayFilePath;
};
