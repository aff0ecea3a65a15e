#pragma once

#include "GapLineRecord.h"

#include "shell/AbstractWidget.h"

#include <QByteArray>
#include <QList>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QUuid>

class CBinPixelData;
class CorrectGapTroubleshootWnd;
class CusGraphicsLineItem;
class CusGraphicsScene;
class GapData;
class GapDataHelper;
class GraphicsWnd;
class MaskWidget;
class QAction;
class QButtonGroup;
class QMenu;
class QProcess;
class ScreenPrintDlg;
class SimulateCoeffImage;
class SwitchTipsDlg;
class VDLConnection;
class WheelAnimationButton;
struct mcgap_newForm;

// The gap (seam) correction page "PageMCGap". The wall is shown on the module canvas, cabinets or
// the LED boards inside them; the user selects the seam lines between them and turns one of three
// wheel buttons to give a seam its upper-left, average and bottom-right values. In gap mode (the
// receiving cards keep seam data of their own) the values go to the gap pattern window on the PC
// output; in correction mode they are folded into the calibration manager's gap-block maps and
// previewed on the simulated coefficient image.
//
// One class over several files: construction and the small handlers (mcgap_new.cpp), the form
// (mcgap_newForm.cpp), keys, wheel and focus (mcgap_newInput.cpp), the seam values
// (mcgap_newSeams.cpp), and the entering, leaving and connecting it waits for
// (mcgap_newLifecycle.cpp).
class mcgap_new : public AbstractWidget
{
    Q_OBJECT
public:
    // Seam value kinds; the item data role of a kind on a seam line is kind + 3.
    enum SeamKind { UpperLeft = 1, Average = 2, BottomRight = 3 };
    static constexpr int kNeutralValue = 128;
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
    // The rectangle between a record's two points, rounded, a side of 0 made 1.
    static QRect seamRect(const QLineF &line);
    // The marker text of a seam value: its rate with three decimals.
    static QString rateText(int value);
    // Shows or hides the end markers (kinds 1 and 3) of these seam lines by the end-value rule.
    void updateEndMarkers(const QList<CusGraphicsLineItem *> &lines);

    // ---- entering, leaving and connecting (mcgap_newLifecycle.cpp) ----
    // Whether the page may be left, after asking to solidify and export what is not.
    bool confirmLeave();
    // The LED-board grid of m_pcbSize on the canvas.
    void addPcbGrid();

signals:
    void sig_questSwitchConnectionPage();

public slots:
    void slot_ConnectItemInOtherPage(QUuid internalUuid);
    void slot_graphicsSceneModulesChanged(VDLConnection *connection);
    bool blockDisConnectItem() override;
    void slot_redrawGraphicsScene(int row, int col, int moduleW, int moduleH);
    void slot_paintStartPosChanged();
    void slot_IsShow(bool isShow);
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void slot_mangerResetDone();
    void slot_Close();
    void slot_selectedGraphicsLineItemCountChaneged(int count);
    void slot_switchParameterAdjustmentBtnFocus();
    void slot_focusModeStartStateChanged(bool isClose);
    void slot_selectedGraphicsLineItemsChaneged();
    void slot_mouseMove(const QPoint &pos);
    void on_radioButton_fast_clicked();
    void on_radioButton_common_clicked();
    void on_radioButton_highprecision_clicked();
    void slot_GapParamAverageValueChanged(int value);
    void slot_GapParamUpperLeftValueChanged(int value);
    void slot_GapParamBottomRightValueChanged(int value);
    void slot_ScrollAreaEnable(bool value);
    void on_btnTroubleshoot_clicked();
    void closeTroubleshoot();
    void slot_timerout();
    void slot_9KParaChanged(uint addr, ushort length);
    void on_radioBtnCH_clicked();
    void on_radioBtnEightPic_clicked();
    void on_radioBtnLowGray_clicked();
    void on_radioBtn10Pic_clicked();
    void on_radioBtnSixPic_clicked();
    void on_radioButton_DisplaySettings_clicked();
    void on_radioButton_SendType_clicked();
    void on_radioButton_StartPos_clicked();
    void on_radioButton_CoefficientAdjustment_clicked();
    void slot_flagStateChange();
    void on_radioButton_ScreenPrint_clicked();

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class tst_GapPage;
    friend struct GapPageBench;

    struct PcbSize
    {
        quint16 width = 0;
        quint16 height = 0;
    };

    void initPage();
    void initGraphicsWnd();
    void initControls();
    void onDisplayTypeSwitched(int type);
    void setCorrectType(int code);
    void setWheelStride(int mode);
    // Hides all of a section's frames when any of them shows, else shows them all.
    static void foldSection(const QList<QWidget *> &frames);
    // (start x, start y, columns × cabinet width, rows × cabinet height) into m_rectScreen.
    void updateScreenRect();
    CusGraphicsScene *scene() const;
    WheelAnimationButton *wheelButton(int kind) const;
    QWidget *wheelFrame(int kind) const;
    // The button states the troubleshooting window and the instructions switch, without device traffic.
    void updateGapButton(bool on);
    void updateByPassButton(bool on);
    // The two windows' requests for the connection page.
    void requestConnectionPageFromTroubleshoot();
    void requestConnectionPageFromInstructions();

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
    bool m_bNotSolidified = false;
    QTimer m_programStopTimer;
    GraphicsWnd *m_pGraphicsWnd = nullptr;
    CorrectGapTroubleshootWnd *m_pTroubleshootWnd = nullptr;
    MaskWidget *m_pMaskWidget = nullptr;
    bool m_bGapSupport = true;
    bool m_bGapModified = false;
    QButtonGroup *m_pCorrectTypeGroup = nullptr;
    bool m_bRedrawPending = false;
    bool m_bPcbSizeFrom9K = false;
    ScreenPrintDlg *m_pScreenPrintDlg = nullptr;
    CBinPixelData *m_pBinPixelData = nullptr;
    SimulateCoeffImage *m_SimulateCoeffImage = nullptr;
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
};
