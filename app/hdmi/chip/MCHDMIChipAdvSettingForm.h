#pragma once

#include <QCoreApplication>

#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QFrame;
class QGraphicsView;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The widgets of the HDMI chip settings dialog, by the object names its slots and the pages that
// borrow its split-screen box use. Texts are translated in the context "MCHDMIChipAdvSetting".
struct MCHDMIChipAdvSettingForm
{
    Q_DECLARE_TR_FUNCTIONS(MCHDMIChipAdvSetting)

public:
    QVBoxLayout *verticalLayout = nullptr;   // main layout: title bar, the scrolled rows, buttons
    QVBoxLayout *TitleBarLayout = nullptr;
    QScrollArea *scrollAreaRows = nullptr;
    QWidget *scrollRows = nullptr;           // in the scroll area
    QVBoxLayout *rowsLayout = nullptr;       // resolution, split, outputs

    // Resolution.
    QGroupBox *groupBoxResolution = nullptr;
    QFrame *frame_advanceParaSetting = nullptr;
    QLabel *label_7 = nullptr;
    QLineEdit *lineEdit_pixelWidth = nullptr;
    QLabel *label_9 = nullptr;
    QLineEdit *lineEdit_pixelHeight = nullptr;
    QPushButton *pushButtonImportPara = nullptr;
    QPushButton *pushButtonExportPara = nullptr;
    QPushButton *pushButtonAdvanceSettings = nullptr;
    QGroupBox *groupBox = nullptr;
    QRadioButton *radioBtnPresetResolution = nullptr;
    QRadioButton *radioBtnCustomResolution = nullptr;
    QFrame *framePreSetResolution = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxPresetResolution = nullptr;
    QFrame *frameCustResolution = nullptr;
    QLabel *labelWidth = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QLabel *labelHeight = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QFrame *line_2 = nullptr;

    // Split screen.
    QGroupBox *groupBoxSplitScreen = nullptr;
    QFrame *frame = nullptr;
    QPushButton *btnFullScreen = nullptr;
    QPushButton *btnDoubleScreen = nullptr;
    QPushButton *btnTripleScreen = nullptr;
    QPushButton *btnQuardrupleScreen = nullptr;
    QPushButton *btnCustomizeScreen = nullptr;
    QWidget *horizontalWidget = nullptr;
    QFormLayout *formLayout_3 = nullptr;
    QFrame *frameView = nullptr;
    QGraphicsView *SplitScreengraphicsView = nullptr;
    QLabel *labelProportion = nullptr;
    QRadioButton *radioBtnZoom4_3 = nullptr;
    QRadioButton *radioBtnZoom16_9 = nullptr;
    QRadioButton *radioBtnZoomFull = nullptr;
    QRadioButton *radioButtonZoomOriginal = nullptr;
    QFrame *frameScreenSetting = nullptr;
    std::array<QCheckBox *, 4> cbStatus_Screen{};   // cbStatus_Screen1 to cbStatus_Screen4
    std::array<QLabel *, 4> labelScreen{};          // labelScreen1 to labelScreen4
    std::array<QComboBox *, 4> comboBoxScreen{};    // comboBoxScreen1 to comboBoxScreen4
    QLabel *labelAudioSource = nullptr;
    QComboBox *comboBoxAudioSource = nullptr;
    QPushButton *btnSaveUserMode = nullptr;
    QPushButton *btnDelUserMode = nullptr;
    QPushButton *btnModifyName = nullptr;
    QLineEdit *lineEditModifyName = nullptr;
    QFrame *line = nullptr;
    QFrame *frame_2 = nullptr;
    QSpinBox *spinBoxCusWindowX = nullptr;
    QSpinBox *spinBoxCusWindowY = nullptr;
    QSpinBox *spinBoxCusWindowWidth = nullptr;
    QSpinBox *spinBoxCusWindowHeight = nullptr;

    // Outputs.
    QGroupBox *groupBoxOutput = nullptr;
    QLabel *label_HDMI1out = nullptr;
    QComboBox *comboBoxOutputHDMI1 = nullptr;
    QLabel *label_HDMI2out = nullptr;
    QComboBox *comboBoxOutputHDMI2 = nullptr;
    QLabel *label_6 = nullptr;
    QComboBox *comboBoxOutputDP = nullptr;

    // Button row.
    QHBoxLayout *horLayoutBtn = nullptr;
    QPushButton *btn_Refresh = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnSetEDID = nullptr;
    QPushButton *btnResolutionSave = nullptr;

    void setupUi(QDialog *dialog, QWidget *titleBar);

    // The window rows of a split-screen box (its "frameScreenSetting"), found by name. Beside the
    // preview they stand in one column; under it, across a page as wide as the box, the audio and
    // user-mode rows go beside the four screen rows, so that the preview keeps the height they
    // would take. A frame without those parts is left as it is.
    static void arrangeWindowRows(QWidget *rows, bool underThePreview);

private:
    void setupResolution(QDialog *dialog);
    void setupSplitScreen(QDialog *dialog);
    void setupOutputs(QDialog *dialog);
    void setupButtons(QDialog *dialog);
};
