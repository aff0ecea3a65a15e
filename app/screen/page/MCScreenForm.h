/*
 * Gathers the pointers to one page's widgets in a plain struct, so that the page's code can reach
 * them through a form object and needs no lookup by name. Each pointer starts as null, so setupUi
 * has to run on the page before a slot uses one. The struct has no destructor and deletes none of
 * the widgets. The members follow the group boxes of the page from top to bottom.
 */
#pragma once

#include <QCoreApplication>

// Forward declarations are enough here because the struct holds only pointers; a source file that
// calls a widget's methods includes that widget's own header, as MCScreenPassive.cpp does.
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of the screen page, by the object names its slots, the user-mode page and the main
// window use. Texts are translated in the context "mcScreen".
struct MCScreenForm
{
    // The macro gives this class, which is no QObject, a static tr(), and it ends with private
    // access. The public: after it is therefore needed although this is a struct.
    Q_DECLARE_TR_FUNCTIONS(mcScreen)

public:
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frame_left = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;

    // "Common Setting"
    QGroupBox *groupBoxGeneral = nullptr;
    QGridLayout *gridLayoutGeneral = nullptr;
    QLabel *labelBrightness = nullptr;
    QSlider *hSliderBrightness = nullptr;
    QSpinBox *spinBoxBrightness = nullptr;
    QToolButton *btnBrightnessRangeSetting = nullptr;
    QLabel *labelContrast = nullptr;
    QSlider *hSliderContrast = nullptr;
    QSpinBox *spinBoxContrast = nullptr;
    QLabel *labelVolumn = nullptr;
    QSlider *hSliderVolumn = nullptr;
    QSpinBox *spinBoxVolumn = nullptr;
    QToolButton *btnMute = nullptr;
    QLabel *labelSaturation = nullptr;
    QSlider *hSliderSaturation = nullptr;
    QSpinBox *spinBoxSaturation = nullptr;

    // "Temperature"
    QGroupBox *groupBoxColor = nullptr;
    QGridLayout *gridLayoutColor = nullptr;
    QRadioButton *radioBtnWarm = nullptr;
    QRadioButton *radioBtnNormal = nullptr;
    QRadioButton *radioBtnCool = nullptr;
    QRadioButton *radioBtnRGB = nullptr;
    QRadioButton *radioBtnCCT = nullptr;
    QRadioButton *radioButtonHide2 = nullptr;
    QSlider *hSliderColorTemp = nullptr;
    QLabel *labelWarm = nullptr;
    QLabel *labelDefault = nullptr;
    QLabel *labelCool = nullptr;
    QFrame *frameColorRGB = nullptr;
    QLabel *labelColorR = nullptr;
    QSlider *hSliderColorR = nullptr;
    QSpinBox *spinBoxColorR = nullptr;
    QLabel *labelColorG = nullptr;
    QSlider *hSliderColorG = nullptr;
    QSpinBox *spinBoxColorG = nullptr;
    QLabel *labelColorB = nullptr;
    QSlider *hSliderColorB = nullptr;
    QSpinBox *spinBoxColorB = nullptr;

    // "InputSource:"
    QGroupBox *groupBoxVideoSet = nullptr;
    QGridLayout *gridLayoutSource = nullptr;
    QRadioButton *radioBtnSrc1 = nullptr;
    QRadioButton *radioBtnSrc2 = nullptr;
    QRadioButton *radioBtnSrc3 = nullptr;
    QRadioButton *radioBtnSrc4 = nullptr;
    QRadioButton *radioBtnSrc5 = nullptr;
    QRadioButton *radioBtnSrc6 = nullptr;
    QRadioButton *radioBtnSrc7 = nullptr;
    QRadioButton *radioBtnHide = nullptr;

    // "Resolution"
    QGroupBox *groupBoxResolution = nullptr;
    QRadioButton *radioBtn1440P = nullptr;
    QRadioButton *radioBtn1080P = nullptr;
    QRadioButton *radioBtn900P = nullptr;
    QRadioButton *radioBtn720P = nullptr;
    QLabel *labelInputSignal = nullptr;
    QLabel *labelInputSignalDisplay = nullptr;
    QLabel *labelLoadSignal = nullptr;
    QLabel *labelLoadSignalDisplay = nullptr;

    // "PassiveScreenDisplay"
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    // The choice here decides the mode byte that on_btnSetting_clicked writes: 1 for black, 2 for
    // the last frame, 4 for the stored picture.
    QRadioButton *rdBlackScreen = nullptr;
    QRadioButton *rdLastFrame = nullptr;
    QRadioButton *rdPreStored = nullptr;
    // setPreStoredOptionsVisible shows or hides this frame together with labelTip, frameEFFect,
    // frameFit and frameXY, as they matter only for a stored picture.
    QFrame *frameImport = nullptr;
    // Only displays the chosen path: the preview reads picturePath, which on_btnImport_clicked
    // sets along with this text.
    QLineEdit *lineEdit = nullptr;
    QToolButton *btnImport = nullptr;
    QLabel *labelTip = nullptr;
    QFrame *frameEFFect = nullptr;
    QLabel *label_3 = nullptr;
    QRadioButton *rdFullScreen = nullptr;
    QRadioButton *rdSingleBox = nullptr;
    QFrame *frameFit = nullptr;
    QLabel *label_4 = nullptr;
    QRadioButton *rdTile = nullptr;
    QRadioButton *rdCentered = nullptr;
    QRadioButton *rdStretching = nullptr;
    QFrame *frameXY = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label = nullptr;
    // With spinBoxY this is the top left corner of the preview window, and also the corner from
    // which the last-frame preview grabs the primary screen.
    QSpinBox *spinBoxX = nullptr;
    QLabel *label_6 = nullptr;
    QSpinBox *spinBoxY = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnSetting = nullptr;

    // "Other Setting"
    QGroupBox *groupBoxOtherSet = nullptr;
    QPushButton *btnVideoSetting = nullptr;
    QPushButton *btnBrightnessStrategy = nullptr;
    QPushButton *btnModuleParam = nullptr;

    void setupUi(QWidget *page);
};
