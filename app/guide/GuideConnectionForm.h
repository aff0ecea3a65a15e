#pragma once

#include <QCoreApplication>
#include <QList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

// The widgets of the guide's wiring page, by the object names its slots and the style sheet use:
// grid and product on the left, the diagram in the middle, ports and file actions on the right.
struct GuideConnectionForm
{
    Q_DECLARE_TR_FUNCTIONS(GuideConnection)

public:
    static constexpr int kPortButtons = 20;
    static constexpr int kSubPortButtons = 8;

    void setupUi(QWidget *page);

    QGroupBox *groupBox_Setting_2 = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBox = nullptr;
    QLabel *label_9 = nullptr;
    QSpinBox *spinBoxRow = nullptr;
    QLabel *label_10 = nullptr;
    QSpinBox *spinBoxCol = nullptr;
    QLabel *label_11 = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QLabel *label_12 = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QGroupBox *groupBoxBrightness_3 = nullptr;
    QLabel *labelResolution = nullptr;
    QLabel *labelResolutionVer = nullptr;
    QPushButton *btnPopUp = nullptr;
    QFrame *horizontalFrame_2 = nullptr;
    QFrame *frameCentralView_2 = nullptr;
    QScrollArea *scrollArea_2 = nullptr;
    QWidget *scrollAreaWidgetContents_guide = nullptr;
    QGroupBox *groupBox_Port = nullptr;
    QList<QPushButton *> portButtons;     // btnPort1_2 .. btnPort20_2
    QWidget *widget_SubPort_ = nullptr;
    QGroupBox *groupBox_AdapterPort = nullptr;
    QList<QPushButton *> subPortButtons;  // pushButton_SubPort1_2 .. pushButton_SubPort8_2
    QGroupBox *groupBox_Options = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnConnectionRead = nullptr;
    QPushButton *btnConnectionSend = nullptr;
};
