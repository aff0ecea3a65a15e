/*
 * Gives the page's .cpp files one shared struct of control pointers, a row type that ties a test
 * pattern's code to its button, and two helpers that make labels and spin boxes. The build methods
 * have to fill the pointers before other code reads them, since each starts as null. Tables name a
 * control by pointer to member, so one loop can create, set up or look up a whole set of buttons
 * through the page's form.
 */
#pragma once

// The controls of the sender-card page, by the object names other pages and the tests look up.
#include "MCSenderCard.h"

#include "shell/NamedWidget.h"

#include <QLabel>
#include <QSpinBox>

class QAbstractButton;

// Holds plain pointers and deletes nothing: the widgets belong to their Qt parents.
struct MCSenderCard::Form
{
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frame_left = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;

    // Test area.
    QFrame *frameTestSet = nullptr;
    QLabel *label_7 = nullptr;
    MCCusSwitchButton *btnSwitchSCTestMode = nullptr;
    QStackedWidget *stackedWidge_TestMode = nullptr;
    // Goes into the stack before page_DC, which makes it index 0; refreshTestArea() chooses the
    // page by that index.
    QWidget *page_Normal = nullptr;
    QWidget *page_DC = nullptr;
    QFrame *gridFrame = nullptr;
    QFrame *gridFrame_More = nullptr;
    // Shown only for a moving pattern while the area is unfolded; the position display hides it
    // again.
    QFrame *gridFrame_TestSetting = nullptr;
    // The start position of the position display; showTestPosition() brings the row in.
    QFrame *gridFrame_testPCSet = nullptr;
    QPushButton *btnTestNormal = nullptr;
    QPushButton *btnTestRed = nullptr;
    QPushButton *btnTestGreen = nullptr;
    QPushButton *btnTestBlue = nullptr;
    QPushButton *btnTestBlack = nullptr;
    QPushButton *btnTestWhite = nullptr;
    QPushButton *btnTestHorizontalSlash = nullptr;
    QPushButton *btnTestVerticalSlash = nullptr;
    QPushButton *btnTestRightSlash = nullptr;
    QPushButton *btnTestLeftSlash = nullptr;
    QPushButton *btnTestGradientRed = nullptr;
    QPushButton *btnTestGradientGreen = nullptr;
    QPushButton *btnTestGradientBlue = nullptr;
    QPushButton *btnTestGradientWhite = nullptr;
    QPushButton *btnTestModulePosition = nullptr;
    QPushButton *btnTestLightbordPosition = nullptr;
    QLabel *label_Speed = nullptr;
    // Holds the page's value, not the card's: 5 here is 7 - 5 = 2 on the card.
    QSlider *hSliderSpeed = nullptr;
    QSpinBox *spinBoxSpeed = nullptr;
    QLabel *label_Space = nullptr;
    QSlider *hSliderSpace = nullptr;
    QSpinBox *spinBoxSpace = nullptr;
    QLabel *label_startY = nullptr;
    QLabel *label_startX = nullptr;
    QSpinBox *spinBox_startX = nullptr;
    QLabel *label_startXY = nullptr;
    QSpinBox *spinBox_startY = nullptr;
    QPushButton *btn_TestAdvancedSetting = nullptr;
    // DC self test.
    QRadioButton *radioButton_DC_Normal = nullptr;
    QRadioButton *radioButton_DC_R = nullptr;
    QRadioButton *radioButton_DC_G = nullptr;
    QRadioButton *radioButton_DC_B = nullptr;
    QRadioButton *radioButton_DC_W = nullptr;
    QRadioButton *radioButton_DC_Horizontal = nullptr;
    QRadioButton *radioButton_DC_Vertical = nullptr;
    QRadioButton *radioButton_DC_Slash = nullptr;
    QRadioButton *radioButton_DC_Custom = nullptr;
    QWidget *widgetDcCustomValue = nullptr;
    QLabel *label_XorR = nullptr;
    QLabel *label_YorG = nullptr;
    QLabel *label_ZorB = nullptr;
    QSlider *hSliderBrightness_XorR = nullptr;
    QSlider *hSliderBrightness_YorG = nullptr;
    QSlider *hSliderBrightness_ZorB = nullptr;
    QSpinBox *spinBoxBrightness_XorR = nullptr;
    QSpinBox *spinBoxBrightness_YorG = nullptr;
    QSpinBox *spinBoxBrightness_ZorB = nullptr;

    // Switches.
    QGroupBox *groupBox_Switch = nullptr;
    MCCusSwitchButton *btnSwitchBypass = nullptr;
    MCCusSwitchButton *btnSwitch3_0Sys = nullptr;
    MCCusSwitchButton *btnSwitchBlackScreen = nullptr;
    MCCusSwitchButton *btnSwitchLockScreen = nullptr;
    MCCusSwitchButton *btnSwitchGap = nullptr;
    MCCusSwitchButton *btnSwitchMaster = nullptr;
    MCCusSwitchButton *btnLowDelay = nullptr;
    MCCusSwitchButton *btn10bitSource = nullptr;
    MCCusSwitchButton *btnSwitchCorrect = nullptr;
    MCCusSwitchButton *btnSwitch24BitGamma = nullptr;
    MCCusSwitchButton *btnSwitchSCS = nullptr;
    MCCusSwitchButton *btnSwitchErrorBitRateClean = nullptr;

    // Output settings: FPGA video settings and cutout (in the other-settings dialog), zoom (hidden).
    QGroupBox *groupBox_FPGAVideoSetting = nullptr;
    QLabel *labelNT68400Resolutions = nullptr;
    // The entry's index is also the value read from and written to the card, so the entries must
    // keep their order.
    QComboBox *comboBoxNT68400Resolutions = nullptr;
    QGroupBox *groupBox_CutOut = nullptr;
    QLabel *label_3 = nullptr;
    QSpinBox *CutoutWidthspinBox = nullptr;
    QLabel *label_4 = nullptr;
    QSpinBox *CutoutHeightspinBox = nullptr;
    QPushButton *CutoutSetpushButton = nullptr;
    QGroupBox *groupBox_ZoomMode = nullptr;
    MCCusSwitchButton *btnSwitchZoomMode = nullptr;
    QPushButton *btnZoomSizeSend = nullptr;
    QLabel *label = nullptr;
    QSpinBox *spinBoxZoomWidht = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *spinBoxZoomHeight = nullptr;

    // Register tool.
    QGroupBox *groupBox_3 = nullptr;
    QLabel *labelRegAddr = nullptr;
    QLineEdit *lineEditRegAddr = nullptr;
    QLabel *labelRegLength = nullptr;
    QSpinBox *spinBoxRegLength = nullptr;
    QRegExpTextBrowser *textBrowserReg = nullptr;
    QPushButton *btnRegRead = nullptr;
    QPushButton *btnRegWrite = nullptr;
    QPushButton *btnRegExport = nullptr;
};

// The test patterns: code, button, tool tip and icon number.
struct SenderCardPattern
{
    // Serves as the button's id in patternGroup too, so codes must differ from each other and from
    // -1, which Qt returns for "none checked".
    int code;
    // A pointer to member, as the table is constant and exists before any form does.
    QPushButton *MCSenderCard::Form::*button;
    // Stored untranslated and passed through tr() when the buttons are built.
    const char *toolTip;
    // The file name without its ending: "16" becomes 40/16.png under the icon folder.
    const char *icon;
};

extern const SenderCardPattern kSenderCardPatterns[14];

// A label and a spin box of the form, by object name.
inline QLabel *formLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = named<QLabel>(parent, name);
    label->setText(text);
    return label;
}

// The range always starts at 0. Without the call Qt's default maximum of 99 would cut larger
// values, such as the 65535 of the DC values.
inline QSpinBox *formSpinBox(QWidget *parent, const char *name, int maximum)
{
    QSpinBox *box = named<QSpinBox>(parent, name);
    box->setRange(0, maximum);
    return box;
}
