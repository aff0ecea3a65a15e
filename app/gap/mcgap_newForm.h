/*
 * Gathers the widget pointers through which the gap page's sources reach their controls, with no
 * logic of its own beyond building and naming them. The input code pairs each kind of seam value
 * (upper-left, average, bottom-right) with one wheel button and one frame here, and steps the
 * button only while that frame is enabled. The lifecycle code writes the card's state into the
 * switches, the brightness slider and the card label, and resets several of them when the card
 * goes. Handlers use these members without a null check, so setupUi() has to run before any of
 * them.
 */
#pragma once

// Forward declarations are enough because the struct holds only pointers; a source that calls into
// one of these widgets includes its header itself.
class CustomScrollArea;
class MCCusSwitchButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class WheelAnimationButton;

// The gap page's form: every child widget by the object name the style sheet and the page's parts
// use, built by setupUi() and given its texts (context "mcgap_new") by retranslateUi().
struct mcgap_newForm
{
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

    QVBoxLayout *verticalLayout_9 = nullptr;
    QSplitter *splitter = nullptr;

    QFrame *windowArea = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QFrame *graphicsFrame = nullptr;
    QFrame *frame_focusSign = nullptr;
    QVBoxLayout *verticalLayout_16 = nullptr;
    QLabel *label_focusSign = nullptr;

    // A wheel turn that reaches the page from anywhere over this widget is treated as meant for
    // the panel, so scrolling past the panel's end never steps a seam.
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_common = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    CustomScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *page_Troubleshoot = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;

    // Display settings
    QFrame *frame0 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QRadioButton *radioButton_DisplaySettings = nullptr;
    QLabel *label_7 = nullptr;
    QFrame *frame1 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    MCCusSwitchButton *btnSwitchIndexVisibled = nullptr;
    MCCusSwitchButton *btn_SwitchOnGap = nullptr;
    MCCusSwitchButton *btn_SwitchByPass = nullptr;
    MCCusSwitchButton *btn_SwitchOnMark = nullptr;
    QFrame *settingsFrame = nullptr;
    QGridLayout *gridLayout = nullptr;
    QFrame *frame = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *label = nullptr;
    // A value reported by the card is set with the brightness handlers disconnected, then they are
    // connected again; otherwise the reading would go back to the card as if the user had changed
    // it.
    QSlider *hSliderBrightness_gap = nullptr;
    QSpinBox *spinBoxBrightness = nullptr;

    // Screen print
    QFrame *frame_ScreenPrintTitle = nullptr;
    QHBoxLayout *horizontalLayout_20 = nullptr;
    QRadioButton *radioButton_ScreenPrint = nullptr;
    QLabel *label_8 = nullptr;
    MCCusSwitchButton *btn_SwitchSimulate = nullptr;
    QFrame *frame_ScreenPrint = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;

    // Send type
    QFrame *frame3 = nullptr;
    QHBoxLayout *horizontalLayout_17 = nullptr;
    QRadioButton *radioButton_SendType = nullptr;
    QLabel *label_17 = nullptr;
    QFrame *frame4 = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QLabel *label_send = nullptr;
    // The card whose work the page shows.
    QLabel *label_workCard = nullptr;
    QRadioButton *radioBtnSixPic = nullptr;
    QRadioButton *radioBtnEightPic = nullptr;
    QRadioButton *radioBtn10Pic = nullptr;
    QRadioButton *radioBtnLowGray = nullptr;
    QRadioButton *radioBtnCH = nullptr;

    // Start position and LED-board size
    QFrame *frame5 = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    QRadioButton *radioButton_StartPos = nullptr;
    QLabel *label_14 = nullptr;
    QFrame *frame6 = nullptr;
    QHBoxLayout *horizontalLayout_18 = nullptr;
    QLabel *label_15 = nullptr;
    // While this box or spinBoxStartY has the focus, releasing a digit key leaves it there;
    // without that exception, typing 1 to 4 would move the focus to the canvas.
    QSpinBox *spinBoxStartX = nullptr;
    QLabel *label_16 = nullptr;
    QSpinBox *spinBoxStartY = nullptr;
    QFrame *frame_resetPCBDlg = nullptr;
    QHBoxLayout *horizontalLayout_19 = nullptr;

    // Coefficient adjustment
    QFrame *frame7 = nullptr;
    QHBoxLayout *horizontalLayout_15 = nullptr;
    QRadioButton *radioButton_CoefficientAdjustment = nullptr;
    QLabel *label_2 = nullptr;
    // Checked and enabled, it lets the focus switch go round average, upper-left, bottom-right;
    // otherwise the focus returns to average each time.
    MCCusSwitchButton *btnSwitchExtremity = nullptr;
    QFrame *frame8 = nullptr;
    QHBoxLayout *horizontalLayout_16 = nullptr;
    QLabel *label_3 = nullptr;
    QRadioButton *radioButton_fast = nullptr;
    QRadioButton *radioButton_common = nullptr;
    QRadioButton *radioButton_highprecision = nullptr;
    QFrame *frame_CoefficientTips = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QLabel *label_number4 = nullptr;
    QLabel *label_Plus = nullptr;
    QLabel *label_Up = nullptr;
    QLabel *label_Or = nullptr;
    QLabel *label_Down = nullptr;
    QFrame *operationFrame = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    // Its enabled state gates btnUpperleft: while disabled, a press or turn on the button does not
    // make upper-left the current kind.
    QFrame *upperleftFrame = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QLabel *label_4 = nullptr;
    QFrame *frame_4 = nullptr;
    QFrame *frame_7 = nullptr;
    WheelAnimationButton *btnUpperleft = nullptr;
    QFrame *verticalFrame = nullptr;
    QFrame *averageFrame = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *label_5 = nullptr;
    QFrame *frame_5 = nullptr;
    QFrame *frame_8 = nullptr;
    // Takes the focus when a key from 1 to 4 picks the channel: key 3 gives 3 - 1 = 2, blue, and
    // key 4 gives 3, all channels.
    WheelAnimationButton *btnAverage = nullptr;
    QFrame *bottomrightFrame = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QLabel *label_6 = nullptr;
    QFrame *frame_6 = nullptr;
    QFrame *frame_9 = nullptr;
    WheelAnimationButton *btnBottomright = nullptr;
    QFrame *verticalFrame_3 = nullptr;

    // Data buttons
    QFrame *CoefficientFrame = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QFrame *operationBtnFrame = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnRevert = nullptr;
    QFrame *splitline = nullptr;
    QFrame *horizontalFrame = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    // Loses its menu when the page's card goes, in the same step that disables btnSend.
    QPushButton *btnImport = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnSend = nullptr;
    QPushButton *btnSolidify = nullptr;
    QFrame *frame_10 = nullptr;
    QHBoxLayout *horizontalLayout_14 = nullptr;
    QToolButton *btnSimulateCoeffImage = nullptr;
    QToolButton *btnGapDetection = nullptr;
    QToolButton *btnTroubleshoot = nullptr;
};
