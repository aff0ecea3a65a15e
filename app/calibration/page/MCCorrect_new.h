#pragma once

#include "calibration/send/TestScreenHelper.h"
#include "shell/AbstractWidget.h"

#include <CusGraphicsRectItem.h>
#include <ScreenType.h>

#include <QByteArray>
#include <QKeyEvent>
#include <QPoint>
#include <QRectF>
#include <QSize>

#include <array>
#include <memory>

class CBinPixelData;
class CorrectGapTroubleshootWnd;
class GraphicsPosTipWnd;
class GraphicsWnd;
struct MCCorrect_newForm;
class QAction;
class QButtonGroup;
class QGraphicsItem;
class QMenu;
class QSlider;
class QSpinBox;
class QWidget;
class ScreenPrintDlg;
class SimulateCoeffImage;
class SwitchTipsDlg;
class VDLConnection;

// The calibration page ("PageMCCorrect"): the wall on a module canvas beside a scrolling panel that
// loads, adjusts, sends, cures, reloads, erases and exports the wall's calibration coefficients.
// One class over several files: MCCorrect_new.cpp builds and enters the page, MCCorrect_newSetup.cpp
// arranges its form and keys, MCCorrect_newForm.* is the form itself; the canvas, adjustment, data,
// switch and leave files hold the operations of those areas.
class MCCorrect_new : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MCCorrect_new(QWidget *parent = nullptr);
    ~MCCorrect_new() override;

    // The main window calls it right after making the page current; all entry work is here.
    Q_INVOKABLE void enterPage();

    // How long the first entry of a run waits before the operating instructions open (1500 ms);
    // tests shorten it.
    static void setInstructionsDelay(int milliseconds);
    static int instructionsDelay();

    // Q's engineering controls on or off: the switch grid and the advanced frames.
    void setAdvancedControlsVisible(bool show);
    // Hands the test-pattern panel the calibration manager's port blocks and the backup map.
    void refreshModuleInfo();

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
    void slot_graphicsSceneDisplayModeChanged(int type);
    void slot_ModuleItemSelectedChanged(CusGraphicsRectItem *item);
    void slot_contextMenuQuest(QGraphicsItem *item, const QPoint &pos);
    void slot_mouseMove(const QPoint &pos);
    void slot_paintStartPosChanged();
    void slot_ScreenType(tagScreenType type);
    void slot_screenModeBtnClicked();
    void slot_pixelOutofRate(float rate);

    // ---- coefficient and multi-batch adjustment ----
    void on_checkBox_Change_RR_clicked(bool checked);
    void on_checkBox_Change_GG_clicked(bool checked);
    void on_checkBox_Change_BB_clicked(bool checked);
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

    // ---- calibration data ----
    void on_btnImport_clicked();

    // ---- switches, registers and PCB size ----
    void slot_Close();
    void slot_Cancel();
    void slot_OK();
    void slot_SCCorrectionSwitch(bool isCorrect);
    void slot_HDMIByPassStatus(bool isByPass);
    void slot_9KParaChanged(quint32 address, quint16 length);
    void slot_IsShow(bool show);
    void slot_connect(bool connected);
    void slot_ResetPCBSize(QSize &size);

private:
    friend class tst_CalibrationPage;

    // One slider and spin box pair of the multi-batch panel with the page slots it drives.
    struct BatchPair
    {
        QSlider *MCCorrect_newForm::*slider;
        QSpinBox *MCCorrect_newForm::*box;
        void (MCCorrect_new::*valueChanged)(int);
        void (MCCorrect_new::*released)();
    };
    static const std::array<BatchPair, 9> &batchPairs();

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
    void onInstructionsConnectionRequest();
    void onTroubleshootConnectionRequest();
    // What leaving does once the user may go: pattern and simulation hidden, the guards cleared.
    void releasePage();
    QRectF screenRect() const;

    // ---- screen grid (MCCorrect_newCanvas.cpp) ----
    void buildModuleGrid();
    void applyPCBGeometry();
    void updateResetPCBSize();
    void resetScreenPrintButtons();

    // ---- calibration data (MCCorrect_newData.cpp) ----
    void enableAllCorrectTypeItems();
    void checkSenderCardClass();

    // ---- switches (MCCorrect_newSwitches.cpp) ----
    void updatePCBCategory();

    // ---- leaving (MCCorrect_newLeave.cpp) ----
    bool confirmLeave();

    std::unique_ptr<MCCorrect_newForm> m_ui;
    TestScreenHelper m_testScreenHelper;
    GraphicsWnd *m_graphicsWnd = nullptr;
    QButtonGroup *m_screenButtonGroup = nullptr;
    CorrectGapTroubleshootWnd *m_troubleshootWnd = nullptr;
    quint16 m_pcbWidth = 0;
    quint16 m_pcbHeight = 0;
    int m_rows = 0;
    int m_cols = 0;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    VDLConnection *m_connection = nullptr;  // the connection page's; not owned
    int m_displayType = 0;
    GraphicsPosTipWnd *m_posTipWnd = nullptr;
    bool m_pageActive = false;
    QButtonGroup *m_correctTypeGroup = nullptr;
    QByteArray m_registerData;
    bool m_geometryPending = false;
    bool m_pcbSizeFrom9K = false;
    quint8 m_typeIndex = 0;
    quint8 m_chipCode = 0;
    CBinPixelData *m_binPixelData = nullptr;
    int m_layerIndex = 0;
    std::unique_ptr<ScreenPrintDlg> m_screenPrintDlg;   // placed in frame_ScreenPrint
    std::unique_ptr<SimulateCoeffImage> m_simulateWnd;  // a window of its own; see simulateWnd()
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
    bool m_notSolidified = false;
    bool m_batchUnsaved = false;
    bool m_resetPromptArmed = false;
    bool m_instructionsShown = false;
};
