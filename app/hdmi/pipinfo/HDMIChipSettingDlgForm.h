#pragma once

#include <QCoreApplication>

class MCCusSwitchButton;
class PipModeButton;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QFrame;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QVBoxLayout;
class QWidget;

// The widgets of the picture-in-picture mode dialog, by the object names its slots and the
// user-mode page (which borrows groupBoxSplitScreen) use. Texts are translated in the context
// "HDMIChipSettingDlg".
struct HDMIChipSettingDlgForm
{
    Q_DECLARE_TR_FUNCTIONS(HDMIChipSettingDlg)

public:
    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *TitleBarLayout = nullptr;

    // Display area.
    QGroupBox *groupBoxAreaSetting = nullptr;
    QLabel *labelWidth = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QLabel *labelHeight = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QPushButton *pushButtonRefresh = nullptr;
    QLabel *label_hint = nullptr;
    QPushButton *pushButtonSend = nullptr;

    // Modes and windows.
    QGroupBox *groupBoxSplitScreen = nullptr;
    QSplitter *splitter = nullptr;
    QFrame *frameScreenSetting = nullptr;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;   // the mode buttons, btnCustomizeScreen last
    PipModeButton *btnFullScreen = nullptr;
    PipModeButton *btnDoubleScreen = nullptr;
    PipModeButton *btnTripleScreen = nullptr;
    PipModeButton *btnQuardrupleScreen = nullptr;
    PipModeButton *btnQuintupleScrenn = nullptr;
    PipModeButton *btnCustomizeScreen = nullptr;
    QFrame *frameView = nullptr;
    QGraphicsView *SplitScreengraphicsView = nullptr;
    QLabel *labelProportion = nullptr;
    QRadioButton *radioBtnZoom4_3 = nullptr;
    QRadioButton *radioBtnZoom16_9 = nullptr;
    QRadioButton *radioBtnZoomFull = nullptr;
    QRadioButton *radioButtonZoomOriginal = nullptr;
    QFrame *frame_2 = nullptr;
    QLabel *labelAudioSource = nullptr;
    QComboBox *comboBoxAudioSource = nullptr;
    QPushButton *btnDelete = nullptr;
    QLabel *labelScreen = nullptr;
    QComboBox *comboBoxScreen = nullptr;
    QFrame *CusWindowPosFrame = nullptr;
    QDoubleSpinBox *doubleSpinBoxCusWindowX = nullptr;
    QDoubleSpinBox *doubleSpinBoxCusWindowY = nullptr;
    QDoubleSpinBox *doubleSpinBoxCusWindowWidth = nullptr;
    QDoubleSpinBox *doubleSpinBoxCusWindowHeight = nullptr;
    QSpinBox *spinBoxCusWindowZ = nullptr;
    MCCusSwitchButton *pushButton_editSize = nullptr;
    MCCusSwitchButton *pushButton_editChannel = nullptr;
    MCCusSwitchButton *pushButton_touchEnable = nullptr;
    // Under the view, where the box is narrower than the dialog: the mode buttons beside the
    // editors, which scroll.
    QWidget *frameUnderTheView = nullptr;
    QScrollArea *scrollAreaEditors = nullptr;
    QPushButton *RefreshBtn = nullptr;
    QPushButton *DeleteBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *SendBtn = nullptr;

    // EDID.
    QGroupBox *groupBox = nullptr;
    QPushButton *btnSetEDID = nullptr;

    void setupUi(QDialog *dialog, QWidget *titleBar);
    // The mode buttons and the window editors beside the view (the dialog) or under it (the
    // narrower user-mode page).
    void placeUnderTheView(bool under);
    bool underTheView() const;
};
