#pragma once

#include "shell/AbstractWidget.h"
#include "shell/FilePrompt.h"
#include "shell/ShownCard.h"

#include "SenderCardSettings.h"

#include <QList>
#include <QPointer>

#include <functional>

class MCCusSwitchButton;
class QRegExpTextBrowser;
class QButtonGroup;
class QComboBox;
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
class QStackedWidget;
class QVBoxLayout;
class TestPositionWnd;
class mcscothersetting;

// The sender-card page ("PageMCSenderCard"): beside the connection diagram, the switches of the
// sender card in use, its test patterns (or, for a class-7 card, its DC self test) with the position
// display that labels the wall's boxes and lamp boards, and the register tool of its FPGA. It keeps
// no model: every refresh reads the card, every change is written at once. The colour page takes
// the switch "btnSwitch24BitGamma" and the parameter engine page the register group "groupBox_3" at
// start-up, so both names are an interface; their handlers stay here. The FPGA video settings and
// the cutout live in the other-settings dialog, which the sender-card rows of the main window open.
class MCSenderCard : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MCSenderCard(QWidget *parent = nullptr);
    ~MCSenderCard() override;

    // The page's controls (MCSenderCardForm.h).
    struct Form;

    // The file and message prompts of the page; tests put their own answers in.
    using FileChoice = FilePrompt::Choice;
    struct Prompts
    {
        std::function<FileChoice(QWidget *parent, const QString &title, const QString &folder, const QString &filter)>
            chooseSaveFile;
        // An information box over `parent`, titled "Tip", with one OK button.
        std::function<void(QWidget *parent, const QString &text)> inform;
        // The same box for something that was not done: its icon is the warning's.
        std::function<void(QWidget *parent, const QString &text)> warn;
    };
    static Prompts &prompts();

    // Reads every switch, the test area and the output settings from the card in use.
    void refreshPage();
    // Every switch off except Bypass, which keeps its state.
    void resetSwitches();
    void setZoomSizeVisible(bool visible);
    // With the zoom on, reads the card's zoom size into the boxes and offers them; a size read from
    // another card is not offered.
    void showZoomSize(const CardHandle &card, bool zoom);
    void setBlackAndLowDelayEnabled(bool enabled);

    // The test area: the pattern buttons or the DC self test, as the card in use has them.
    void refreshTestArea();
    void setupPatternButtons();
    // Checks the button of a pattern code; a code that is no pattern checks nothing.
    void checkPatternButton(int code);
    void writeDcTestMode();
    void readDcTestMode();
    void showTestPosition(bool box);
    void closeTestPosition();

    // The position display while the page has one, and the other-settings dialog.
    TestPositionWnd *testPositionWindow() const;
    mcscothersetting *otherSettingDialog() const;

    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;

public slots:
    void slot_EnterNavigatPage() override;
    void slot_MasterSettingChecked(bool checked);
    void slot_OtherSettingChangePage(int mode);
    // As above, for the settings of the given card (a row's), in use or not.
    void slot_OtherSettingChangePage(int mode, QUuid card);
    void slot_mangerResetStart();
    void slot_mangerResetDone();

    void on_btnTestNormal_clicked();
    void on_btnTestRed_clicked();
    void on_btnTestGreen_clicked();
    void on_btnTestBlue_clicked();
    void on_btnTestBlack_clicked();
    void on_btnTestWhite_clicked();
    void on_btnTestHorizontalSlash_clicked();
    void on_btnTestVerticalSlash_clicked();
    void on_btnTestRightSlash_clicked();
    void on_btnTestLeftSlash_clicked();
    void on_btnTestGradientRed_clicked();
    void on_btnTestGradientGreen_clicked();
    void on_btnTestGradientBlue_clicked();
    void on_btnTestGradientWhite_clicked();

    void on_btnSwitchBypass_clicked();
    void on_btnSwitch3_0Sys_clicked();
    void on_btnSwitchBlackScreen_clicked();
    void on_btnSwitchLockScreen_clicked();
    void on_btnSwitchErrorBitRateClean_clicked();
    void on_btnSwitchCorrect_clicked();
    void on_btnSwitchSCS_clicked();
    void on_btnSwitch24BitGamma_clicked();
    void on_btn10bitSource_clicked();
    void on_btnLowDelay_clicked();
    void on_btnSwitchZoomMode_clicked();
    void on_btnZoomSizeSend_clicked();
    void on_btnSwitchGap_clicked();

    void on_btnRegRead_clicked();
    void on_btnRegWrite_clicked();
    void on_CutoutSetpushButton_clicked();

    void on_hSliderBrightness_XorR_valueChanged(int value);
    void on_spinBoxBrightness_XorR_valueChanged(int value);
    void on_hSliderBrightness_YorG_valueChanged(int value);
    void on_spinBoxBrightness_YorG_valueChanged(int value);
    void on_hSliderBrightness_ZorB_valueChanged(int value);
    void on_spinBoxBrightness_ZorB_valueChanged(int value);
    void on_radioButton_DC_Normal_clicked();
    void on_radioButton_DC_R_clicked();
    void on_radioButton_DC_G_clicked();
    void on_radioButton_DC_B_clicked();
    void on_radioButton_DC_W_clicked();
    void on_radioButton_DC_Horizontal_clicked();
    void on_radioButton_DC_Vertical_clicked();
    void on_radioButton_DC_Slash_clicked();
    void on_radioButton_DC_Custom_clicked();

    void on_btnSwitchMaster_clicked(bool checked);

    void on_btn_TestAdvancedSetting_clicked();
    void slot_SpeedValueChanged(int speed);
    void slot_SpeedSliderReleased();
    void slot_SpaceValueChanged(int space);
    void slot_SpaceSliderReleased();
    void slot_testModeBtnClicked();
    void on_btnSwitchSCTestMode_clicked();
    void on_btnTestModulePosition_clicked();
    void on_btnTestLightbordPosition_clicked();

    void on_btnRegExport_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildTestArea(QWidget *parent);
    void buildSwitches(QWidget *parent);
    void buildOtherGroups(QWidget *parent);
    QGroupBox *buildRegisterGroup(QWidget *parent);
    void connectForm();
    void setUpRegisterTool();

    // The common write of a switch on this page: busy overlay and detection paused around the
    // shared write (the switch put back when the card refused, the result on the status bar).
    void writeSwitch(const CardHandle &card, MCCusSwitchButton *button,
                     DAPI::EResult (CardHandle::*write)(quint8 on, bool sync, int timeoutMs) const);
    // The card the page's controls show and act on: the card read by the last refresh, or, before
    // any, the card in use.
    CardHandle shownCard() const;
    // The 10-bit source and the protocol as the card has them; where the receiving cards' feature
    // list calls for others, the page says so and leaves the sending to the user.
    void readTenBitAndProtocol(const CardHandle &card);
    // The DC self test shows nothing of a card: Normal, values 0.
    void resetDcTest();
    // Sets the DC value sliders and boxes without writing.
    void showDcValues(const quint16 (&values)[3]);
    void writePattern(int code);
    void layOutPatternRows();
    void limitTestAreaHeight(int height);
    // The test area's height as its rows ask it, before what their contents need.
    int m_testAreaHeight = QWIDGETSIZE_MAX;
    void adjustTestAreaHeight(int change);
    void setDcValue(int index, int value);
    void createTestPosition();
    void onTestPositionPainted(QObject *window);
    void writeResolution(int index);
    // The resolution of the box's entry to the card.
    DAPI::EResult writeResolutionTo(const CardHandle &card, int index);
    // The box shows no resolution until one is read from the card in use.
    void clearResolution();
    void acceptOtherSetting();
    // The card the other-settings dialog acts on: the card of the row that opened it, else the
    // card in use.
    CardHandle settingCard() const;
    quint32 registerAddress() const;

    Form *ui = nullptr;
    bool updating = false;
    QButtonGroup *patternGroup = nullptr;
    QPointer<mcscothersetting> m_otherSettingDialog;
    QPointer<TestPositionWnd> m_testPositionWnd;
    // Displays closed while an event of theirs may still run; deleted later, or with the page.
    QList<QPointer<TestPositionWnd>> m_retiredPositionWnds;
    bool m_returningToNormal = false;
    // The card the switches show.
    ShownCard m_shownCard;
    // The card whose resolution the box shows; the box shows none read from another card.
    ShownCard m_resolutionCard;
    // The card whose zoom size the boxes hold; they are offered for no other card.
    ShownCard m_zoomSizeCard;
    // The card the other-settings dialog writes to: the card whose row opened it.
    ShownCard m_settingCard;
};
