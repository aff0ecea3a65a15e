#pragma once

#include <QCoreApplication>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QWidget;

// The widgets of the connection page, by the object names its logic and the style sheet use: the
// diagram's frame on the left, the panel of grid, port and file actions on the right.
struct MCConnectionForm
{
    Q_DECLARE_TR_FUNCTIONS(MCConnection)

public:
    static constexpr int kPortButtons = 20;
    static constexpr int kSubPortButtons = 8;

    // Builds the widgets on page; the slots are connected by the page.
    void setupUi(QWidget *page);

    QFrame *frame_left = nullptr;
    QScrollArea *scrollArea = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *label_title_2 = nullptr;
    QComboBox *comboBox = nullptr;
    QLabel *label_Row = nullptr;
    QSpinBox *spinBoxRow = nullptr;
    QLabel *label_Col = nullptr;
    QSpinBox *spinBoxCol = nullptr;
    QLabel *label_Width = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QLabel *label_Height = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QLabel *label_X = nullptr;
    QSpinBox *spinBoxX = nullptr;
    QLabel *label_Y = nullptr;
    QSpinBox *spinBoxY = nullptr;
    QRadioButton *ModuleAll = nullptr;
    QRadioButton *ModuleCur = nullptr;
    QRadioButton *btn_Add = nullptr;
    QPushButton *btn_Create = nullptr;
    QFrame *MinWidthFrame = nullptr;
    QLabel *label = nullptr;
    QSpinBox *spinBox_minwidth = nullptr;
    QCheckBox *checkBox_minToAll = nullptr;
    QPushButton *pushButton = nullptr;
    QFrame *frame_recardClass = nullptr;
    QLabel *label_receivecardType = nullptr;
    QRadioButton *radioButton_mainRecardConn = nullptr;
    QRadioButton *radioButton_backupRecardConn = nullptr;
    QLabel *label_title = nullptr;
    QPushButton *btnBackUpSetting = nullptr;
    QList<QPushButton *> portButtons;     // btnPort1 .. btnPort20
    QWidget *widget_SubPort = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QList<QPushButton *> subPortButtons;  // pushButton_SubPort1 .. pushButton_SubPort8
    QGroupBox *groupBox_3 = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnLight = nullptr;
    QPushButton *btnConnectionRead = nullptr;
    QPushButton *btnConnectionSend = nullptr;
};
