// The sender-card page's test area: the built-in test patterns with their speed, the position
// display, and the DC self test of a class-7 card.
#include "MCSenderCard.h"

#include "MCSenderCardForm.h"

#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/positions/TestPositionWnd.h"
#include "shell/ICore.h"
#include "shell/LocalWait.h"

#include "DAPI.h"
#include "VDLAbstractSCItem.h"
#include <cuswidget/MCCusSwitchButton.h>

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// The order here does not place the buttons; buildTestArea() has its own list for that. The two
// position buttons are left out because they open a display and stand for no pattern code. With
// fewer rows than the declared 14 the rest would be null members, which the loops over this table
// would dereference.
const SenderCardPattern kSenderCardPatterns[14] = {
    {DAPI::UI::EPictureTestMode_Normal, &MCSenderCard::Form::btnTestNormal, QT_TRANSLATE_NOOP("MCSenderCard", "Normal"), "16"},
    {DAPI::UI::EPictureTestMode_Red, &MCSenderCard::Form::btnTestRed, QT_TRANSLATE_NOOP("MCSenderCard", "Red"), "01"},
    {DAPI::UI::EPictureTestMode_Green, &MCSenderCard::Form::btnTestGreen, QT_TRANSLATE_NOOP("MCSenderCard", "Green"), "02"},
    {DAPI::UI::EPictureTestMode_Blue, &MCSenderCard::Form::btnTestBlue, QT_TRANSLATE_NOOP("MCSenderCard", "Blue"), "03"},
    {DAPI::UI::EPictureTestMode_Black, &MCSenderCard::Form::btnTestBlack, QT_TRANSLATE_NOOP("MCSenderCard", "Black"), "04"},
    {DAPI::UI::EPictureTestMode_White, &MCSenderCard::Form::btnTestWhite, QT_TRANSLATE_NOOP("MCSenderCard", "White"), "05"},
    {DAPI::UI::EPictureTestMode_HorizontalSlash, &MCSenderCard::Form::btnTestHorizontalSlash,
     QT_TRANSLATE_NOOP("MCSenderCard", "Horizontal Slash"), "06"},
    {DAPI::UI::EPictureTestMode_VerticalSlash, &MCSenderCard::Form::btnTestVerticalSlash,
     QT_TRANSLATE_NOOP("MCSenderCard", "Vertical Slash"), "07"},
    {DAPI::UI::EPictureTestMode_RightSlash, &MCSenderCard::Form::btnTestRightSlash,
     QT_TRANSLATE_NOOP("MCSenderCard", "Right Slash"), "08"},
    {DAPI::UI::EPictureTestMode_LeftSlash, &MCSenderCard::Form::btnTestLeftSlash, QT_TRANSLATE_NOOP("MCSenderCard", "Left Slash"),
     "09"},
    {DAPI::UI::EPictureTestMode_GradientRed, &MCSenderCard::Form::btnTestGradientRed,
     QT_TRANSLATE_NOOP("MCSenderCard", "Gradient Red"), "11"},
    {DAPI::UI::EPictureTestMode_GradientGreen, &MCSenderCard::Form::btnTestGradientGreen,
     QT_TRANSLATE_NOOP("MCSenderCard", "Gradient Green"), "12"},
    {DAPI::UI::EPictureTestMode_GradientBlue, &MCSenderCard::Form::btnTestGradientBlue,
     QT_TRANSLATE_NOOP("MCSenderCard", "Gradient Blue"), "13"},
    {DAPI::UI::EPictureTestMode_GradientWhite, &MCSenderCard::Form::btnTestGradientWhite,
     QT_TRANSLATE_NOOP("MCSenderCard", "Gradient White"), "14"},
};

namespace {

constexpr int kTestAreaTimeoutMs = 2000;
constexpr int kTestAreaResultMs = 2500;
// The time between the position display's paint and the write that puts the wall back to the
// normal picture.
constexpr int kPaintWaitMs = 100;
constexpr int kIconSide = 40;
// The top of the page's speed scale, and the number that turns it into the card's: card = 7 -
// page, and page = 7 - card. Page 7 goes out as 0, page 0 as 7.
constexpr int kSlowest = 7;

// Maximum heights of the test area.
constexpr int kFoldedHeight = 180;
// One row less than the height below it: 280 + 34 = 314. The three numbers have to change
// together, as rows are also added and taken away in steps of kTestAreaRowHeight.
constexpr int kUnfoldedHeight = 280;
constexpr int kUnfoldedWithSpeedHeight = 314;
constexpr int kTestAreaRowHeight = 34;

// Must match the resource path letter for letter: QIcon reports no error for a file it cannot
// find, and the button would just stay without a picture.
const QString kIconFolder = QStringLiteral(":/Defaluat/Resources/Default/TestMode/");

// Turns a table number into its picture, for example "01" into 40/01.png in the icon folder.
QIcon patternIcon(const char *number)
{
    return QIcon(kIconFolder + QStringLiteral("40/") + QLatin1String(number) + QStringLiteral(".png"));
}

// The DC radio buttons in the order they are looked at, with the on flag and mode they stand for.
struct DcRadio
{
    QRadioButton *MCSenderCard::Form::*button;
    const char *name;
    const char *text;
    // False for Normal alone. Its mode is only a filler, the same as that of Red, so a mode means
    // something only together with this flag.
    bool on;
    DAPI::UI::EDCPictureTestMode mode;
};

// The order counts twice: the buttons are laid out three to a row in it, and writeDcTestMode()
// takes the first checked one.
const DcRadio kDcRadios[] = {
    {&MCSenderCard::Form::radioButton_DC_Normal, "radioButton_DC_Normal", QT_TRANSLATE_NOOP("MCSenderCard", "Normal"), false,
     DAPI::UI::EDCPictureTestMode_Red},
    {&MCSenderCard::Form::radioButton_DC_R, "radioButton_DC_R", QT_TRANSLATE_NOOP("MCSenderCard", "Red"), true,
     DAPI::UI::EDCPictureTestMode_Red},
    {&MCSenderCard::Form::radioButton_DC_G, "radioButton_DC_G", QT_TRANSLATE_NOOP("MCSenderCard", "Green"), true,
     DAPI::UI::EDCPictureTestMode_Green},
    {&MCSenderCard::Form::radioButton_DC_B, "radioButton_DC_B", QT_TRANSLATE_NOOP("MCSenderCard", "Blue"), true,
     DAPI::UI::EDCPictureTestMode_Blue},
    {&MCSenderCard::Form::radioButton_DC_W, "radioButton_DC_W", QT_TRANSLATE_NOOP("MCSenderCard", "White"), true,
     DAPI::UI::EDCPictureTestMode_White},
    {&MCSenderCard::Form::radioButton_DC_Horizontal, "radioButton_DC_Horizontal",
     QT_TRANSLATE_NOOP("MCSenderCard", "Horizontal line"), true, DAPI::UI::EDCPictureTestMode_Horizontal},
    {&MCSenderCard::Form::radioButton_DC_Vertical, "radioButton_DC_Vertical",
     QT_TRANSLATE_NOOP("MCSenderCard", "Vertical line"), true, DAPI::UI::EDCPictureTestMode_Vertical},
    {&MCSenderCard::Form::radioButton_DC_Slash, "radioButton_DC_Slash", QT_TRANSLATE_NOOP("MCSenderCard", "Slash"), true,
     DAPI::UI::EDCPictureTestMode_Slash},
    {&MCSenderCard::Form::radioButton_DC_Custom, "radioButton_DC_Custom", QT_TRANSLATE_NOOP("MCSenderCard", "Custom"), true,
     DAPI::UI::EDCPictureTestMode_Custom},
};

// A layout made with a widget as its parent becomes that widget's layout, so the grid needs no
// pointer of its own and gridOf() can fetch it later.
QFrame *gridFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    new QGridLayout(frame);
    return frame;
}

// The cast is unchecked, so pass only frames made by gridFrame(); another kind of layout would be
// misread.
QGridLayout *gridOf(QFrame *frame)
{
    return static_cast<QGridLayout *>(frame->layout());
}

} // namespace

// Form --------------------------------------------------------------------------------------------

void MCSenderCard::buildTestArea(QWidget *parent)
{
    ui->frameTestSet = new QFrame(parent);
    ui->frameTestSet->setObjectName(QStringLiteral("frameTestSet"));
    // The column holds the mode row on top and the stack of the two test pages below it.
    auto *column = new QVBoxLayout(ui->frameTestSet);
    auto *modeRow = new QHBoxLayout;
    ui->label_7 = new QLabel(tr("Test Mode"), ui->frameTestSet);
    ui->label_7->setObjectName(QStringLiteral("label_7"));
    ui->btnSwitchSCTestMode = new MCCusSwitchButton(ui->frameTestSet);
    ui->btnSwitchSCTestMode->setObjectName(QStringLiteral("btnSwitchSCTestMode"));
    ui->btnSwitchSCTestMode->setText(tr("SenderCard Test"));
    ui->btnSwitchSCTestMode->setCheckable(true);
    modeRow->addWidget(ui->label_7);
    modeRow->addWidget(ui->btnSwitchSCTestMode);
    modeRow->addStretch(1);
    column->addLayout(modeRow);

    ui->stackedWidge_TestMode = new QStackedWidget(ui->frameTestSet);
    ui->stackedWidge_TestMode->setObjectName(QStringLiteral("stackedWidge_TestMode"));
    column->addWidget(ui->stackedWidge_TestMode);

    // The classic patterns.
    ui->page_Normal = new QWidget;
    ui->page_Normal->setObjectName(QStringLiteral("page_Normal"));
    auto *normal = new QVBoxLayout(ui->page_Normal);
    ui->gridFrame = gridFrame("gridFrame", ui->page_Normal);
    ui->gridFrame_More = gridFrame("gridFrame_More", ui->page_Normal);
    // Packs a form member with its object name and frame, so that one loop can make all the
    // buttons.
    const auto patternButton = [](QPushButton *Form::*member, const char *name, QFrame *frame) {
        return std::make_pair(member, std::make_pair(name, frame));
    };
    // This list sets the places on screen: the first eight buttons go to the frame that stays in
    // view, the other eight to the one that unfolds. Blue stands before Green here, unlike in
    // kSenderCardPatterns, which has no effect on the codes.
    const std::pair<QPushButton *Form::*, std::pair<const char *, QFrame *>> buttons[] = {
        patternButton(&Form::btnTestNormal, "btnTestNormal", ui->gridFrame),
        patternButton(&Form::btnTestRed, "btnTestRed", ui->gridFrame),
        patternButton(&Form::btnTestBlue, "btnTestBlue", ui->gridFrame),
        patternButton(&Form::btnTestGreen, "btnTestGreen", ui->gridFrame),
        patternButton(&Form::btnTestBlack, "btnTestBlack", ui->gridFrame),
        patternButton(&Form::btnTestWhite, "btnTestWhite", ui->gridFrame),
        patternButton(&Form::btnTestLeftSlash, "btnTestLeftSlash", ui->gridFrame),
        patternButton(&Form::btnTestRightSlash, "btnTestRightSlash", ui->gridFrame),
        patternButton(&Form::btnTestHorizontalSlash, "btnTestHorizontalSlash", ui->gridFrame_More),
        patternButton(&Form::btnTestVerticalSlash, "btnTestVerticalSlash", ui->gridFrame_More),
        patternButton(&Form::btnTestGradientRed, "btnTestGradientRed", ui->gridFrame_More),
        patternButton(&Form::btnTestGradientGreen, "btnTestGradientGreen", ui->gridFrame_More),
        patternButton(&Form::btnTestGradientBlue, "btnTestGradientBlue", ui->gridFrame_More),
        patternButton(&Form::btnTestGradientWhite, "btnTestGradientWhite", ui->gridFrame_More),
        patternButton(&Form::btnTestModulePosition, "btnTestModulePosition", ui->gridFrame_More),
        patternButton(&Form::btnTestLightbordPosition, "btnTestLightbordPosition", ui->gridFrame_More),
    };
    // One running count for each frame, so both grids start at their own first cell.
    int placed[2] = {0, 0};
    for (const auto &entry : buttons) {
        QFrame *frame = entry.second.second;
        auto *button = new QPushButton(frame);
        button->setObjectName(QLatin1String(entry.second.first));
        button->setMinimumSize(46, 46);
        ui->*entry.first = button;
        int &index = placed[frame == ui->gridFrame ? 0 : 1];
        // Four buttons to a row: the sixth one, index 5, lands in row 5 / 4 = 1 and column 5 % 4 =
        // 1.
        gridOf(frame)->addWidget(button, index / 4, index % 4);
        ++index;
    }
    ui->btnTestModulePosition->setToolTip(tr("Box positioning"));
    ui->btnTestLightbordPosition->setToolTip(tr("Lamp board positioning"));
    // Has to follow the loop above, because the table reaches the buttons through form pointers
    // that are null until then.
    for (const SenderCardPattern &pattern : kSenderCardPatterns)
        (ui->*pattern.button)->setToolTip(tr(pattern.toolTip));
    normal->addWidget(ui->gridFrame);
    normal->addWidget(ui->gridFrame_More);

    ui->gridFrame_TestSetting = gridFrame("gridFrame_TestSetting", ui->page_Normal);
    const auto sliderIn = [](QFrame *frame, const char *name, int maximum) {
        auto *slider = new QSlider(Qt::Horizontal, frame);
        slider->setObjectName(QLatin1String(name));
        slider->setRange(0, maximum);
        // Qt's default page step of 10 would carry the speed slider over its whole range of 0 to 7
        // with one click beside the handle.
        slider->setPageStep(1);
        return slider;
    };
    ui->label_Speed = formLabel(ui->gridFrame_TestSetting, "label_Speed", tr("Speed: "));
    ui->hSliderSpeed = sliderIn(ui->gridFrame_TestSetting, "hSliderSpeed", kSlowest);
    ui->spinBoxSpeed = formSpinBox(ui->gridFrame_TestSetting, "spinBoxSpeed", kSlowest);
    ui->label_Space = formLabel(ui->gridFrame_TestSetting, "label_Space", tr("Space："));
    ui->hSliderSpace = sliderIn(ui->gridFrame_TestSetting, "hSliderSpace", 100);
    ui->spinBoxSpace = formSpinBox(ui->gridFrame_TestSetting, "spinBoxSpace", 100);
    QGridLayout *speedGrid = gridOf(ui->gridFrame_TestSetting);
    speedGrid->addWidget(ui->label_Speed, 0, 0);
    speedGrid->addWidget(ui->hSliderSpeed, 0, 1);
    speedGrid->addWidget(ui->spinBoxSpeed, 0, 2);
    speedGrid->addWidget(ui->label_Space, 1, 0);
    speedGrid->addWidget(ui->hSliderSpace, 1, 1);
    speedGrid->addWidget(ui->spinBoxSpace, 1, 2);
    normal->addWidget(ui->gridFrame_TestSetting);

    ui->gridFrame_testPCSet = gridFrame("gridFrame_testPCSet", ui->page_Normal);
    ui->label_startY = formLabel(ui->gridFrame_testPCSet, "label_startY", tr("Start Pos"));
    ui->label_startX = formLabel(ui->gridFrame_testPCSet, "label_startX", tr("X:"));
    ui->spinBox_startX = formSpinBox(ui->gridFrame_testPCSet, "spinBox_startX", 99999);
    ui->label_startXY = formLabel(ui->gridFrame_testPCSet, "label_startXY", tr("Y:"));
    ui->spinBox_startY = formSpinBox(ui->gridFrame_testPCSet, "spinBox_startY", 99999);
    QGridLayout *startGrid = gridOf(ui->gridFrame_testPCSet);
    startGrid->addWidget(ui->label_startY, 0, 0);
    startGrid->addWidget(ui->label_startX, 0, 1);
    startGrid->addWidget(ui->spinBox_startX, 0, 2);
    startGrid->addWidget(ui->label_startXY, 0, 3);
    startGrid->addWidget(ui->spinBox_startY, 0, 4);
    normal->addWidget(ui->gridFrame_testPCSet);

    ui->btn_TestAdvancedSetting = new QPushButton(ui->page_Normal);
    ui->btn_TestAdvancedSetting->setObjectName(QStringLiteral("btn_TestAdvancedSetting"));
    // The checked state is the record of folded or unfolded; layOutPatternRows() reads it from
    // here.
    ui->btn_TestAdvancedSetting->setCheckable(true);
    ui->btn_TestAdvancedSetting->setToolTip(tr("Advanced settings"));
    ui->btn_TestAdvancedSetting->setIcon(QIcon(kIconFolder + QStringLiteral("Down.png")));
    normal->addWidget(ui->btn_TestAdvancedSetting, 0, Qt::AlignHCenter);
    // The stack takes ownership of the page, which was made without a parent. It must be added
    // before page_DC, as the index is what refreshTestArea() selects by.
    ui->stackedWidge_TestMode->addWidget(ui->page_Normal);

    // The DC self test.
    ui->page_DC = new QWidget;
    ui->page_DC->setObjectName(QStringLiteral("page_DC"));
    auto *dc = new QVBoxLayout(ui->page_DC);
    auto *radios = new QGridLayout;
    int radioIndex = 0;
    // Nine buttons in three columns: Custom, index 8, ends up in row 2, column 2.
    for (const DcRadio &radio : kDcRadios) {
        auto *button = new QRadioButton(tr(radio.text), ui->page_DC);
        button->setObjectName(QLatin1String(radio.name));
        ui->*radio.button = button;
        radios->addWidget(button, radioIndex / 3, radioIndex % 3);
        ++radioIndex;
    }
    // Radio buttons under one parent exclude each other by default, so from here on one of them is
    // checked and writeDcTestMode() finds a row of its table.
    ui->radioButton_DC_Normal->setChecked(true);
    dc->addLayout(radios);
    ui->widgetDcCustomValue = new QWidget(ui->page_DC);
    ui->widgetDcCustomValue->setObjectName(QStringLiteral("widgetDcCustomValue"));
    auto *values = new QGridLayout(ui->widgetDcCustomValue);
    const struct
    {
        QLabel *Form::*label;
        const char *labelName;
        const char *text;
        QSlider *Form::*slider;
        const char *sliderName;
        QSpinBox *Form::*spin;
        const char *spinName;
    } rows[] = {
        {&Form::label_XorR, "label_XorR", QT_TRANSLATE_NOOP("MCSenderCard", "R"), &Form::hSliderBrightness_XorR, "hSliderBrightness_XorR",
         &Form::spinBoxBrightness_XorR, "spinBoxBrightness_XorR"},
        {&Form::label_YorG, "label_YorG", QT_TRANSLATE_NOOP("MCSenderCard", "G"), &Form::hSliderBrightness_YorG, "hSliderBrightness_YorG",
         &Form::spinBoxBrightness_YorG, "spinBoxBrightness_YorG"},
        {&Form::label_ZorB, "label_ZorB", QT_TRANSLATE_NOOP("MCSenderCard", "B"), &Form::hSliderBrightness_ZorB, "hSliderBrightness_ZorB",
         &Form::spinBoxBrightness_ZorB, "spinBoxBrightness_ZorB"},
    };
    int row = 0;
    for (const auto &entry : rows) {
        auto *label = new QLabel(tr(entry.text), ui->widgetDcCustomValue);
        label->setObjectName(QLatin1String(entry.labelName));
        auto *slider = new QSlider(Qt::Horizontal, ui->widgetDcCustomValue);
        slider->setObjectName(QLatin1String(entry.sliderName));
        // The full range of a quint16, so the casts in writeDcTestMode() lose nothing.
        slider->setRange(0, 65535);
        slider->setTickInterval(10);
        QSpinBox *spin = formSpinBox(ui->widgetDcCustomValue, entry.spinName, 65535);
        ui->*entry.label = label;
        ui->*entry.slider = slider;
        ui->*entry.spin = spin;
        values->addWidget(label, row, 0);
        values->addWidget(slider, row, 1);
        values->addWidget(spin, row, 2);
        ++row;
    }
    dc->addWidget(ui->widgetDcCustomValue);
    dc->addStretch(1);
    ui->stackedWidge_TestMode->addWidget(ui->page_DC);

    // verticalLayout_2 must already exist when this method runs.
    ui->verticalLayout_2->addWidget(ui->frameTestSet);
    // Its rows are measured again once it is on screen.
    ui->frameTestSet->installEventFilter(this);
}

// Refresh -----------------------------------------------------------------------------------------

void MCSenderCard::refreshTestArea()
{
    // The patterns go to the card shown, whatever other cards are in use beside it.
    const CardHandle card = shownCard();
    // A card without an item counts as not class 7 and gets the pattern page.
    const VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(card.id());
    const bool dcCard = item && item->senderCardClass() == 7;
    ui->groupBox_Switch->setVisible(!dcCard);
    for (QWidget *child : ui->page_DC->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setVisible(dcCard);
    // The value rows belong to the custom test only, also while the card's test is not read.
    ui->widgetDcCustomValue->setVisible(dcCard && ui->radioButton_DC_Custom->isChecked());
    ui->stackedWidge_TestMode->setCurrentIndex(dcCard ? 1 : 0);

    // The DC page is left without a height limit, and the patterns of the other page are neither
    // set up nor read.
    if (dcCard) {
        readDcTestMode();
        limitTestAreaHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Comes before the read: it creates the button group that checkPatternButton() needs, and it
    // hides the extra rows, which is what the folded height below is meant for.
    setupPatternButtons();
    limitTestAreaHeight(kFoldedHeight);
    if (card.ReadSCSelfTestMode(true, kTestAreaTimeoutMs).isEmpty())
        return;
    const int code = card.GetSCSelfTestMode();
    checkPatternButton(code);
    // The speed is asked for only with a moving pattern; for the others the row keeps its last
    // value.
    if (DAPI::UI::isMovingPictureTestMode(code) && !card.ReadSCSelfTestModeSpeed(true, kTestAreaTimeoutMs).isEmpty()) {
        // Shown without being written back.
        const int speed = kSlowest - qBound(0, int(card.GetSCSelfTestModeSpeed()), kSlowest);
        // A card value of 2 shows as 7 - 2 = 5, and one of 9 is first bounded to 7 and shows as 0.
        // With its signals blocked the slider no longer passes its value on, so both controls are
        // set by hand.
        const QSignalBlocker sliderBlocker(ui->hSliderSpeed);
        const QSignalBlocker spinBlocker(ui->spinBoxSpeed);
        ui->hSliderSpeed->setValue(speed);
        ui->spinBoxSpeed->setValue(speed);
    }
}

// Runs on every refresh of a card with patterns and brings the area back to its folded state. The
// group, icons and connections are made on the first run only.
void MCSenderCard::setupPatternButtons()
{
    ui->gridFrame_More->hide();
    ui->gridFrame_TestSetting->hide();
    ui->gridFrame_testPCSet->hide();

    // The group doubles as the mark that the set-up was done. Without this test each refresh would
    // connect the slots once more, and one click would run them several times.
    if (!patternGroup) {
        patternGroup = new QButtonGroup(this);
        patternGroup->setExclusive(true);
        for (const SenderCardPattern &pattern : kSenderCardPatterns) {
            QPushButton *button = ui->*pattern.button;
            button->setIcon(patternIcon(pattern.icon));
            button->setIconSize(QSize(kIconSide, kIconSide));
            button->setCheckable(true);
            // With the pattern code as the id, checkedId() is the code of the pattern shown and
            // needs no lookup.
            patternGroup->addButton(button, pattern.code);
            connect(button, &QPushButton::clicked, this, &MCSenderCard::slot_testModeBtnClicked);
        }
        // The speed has one path: slider to spin box to slot_SpeedValueChanged(). The slot blocks
        // both controls while it sets them, so the path does not loop.
        connect(ui->hSliderSpeed, &QSlider::valueChanged, ui->spinBoxSpeed, &QSpinBox::setValue);
        connect(ui->spinBoxSpeed, QOverload<int>::of(&QSpinBox::valueChanged), this, &MCSenderCard::slot_SpeedValueChanged);
        // Needed for the write: the changes during a drag are not sent, and letting go changes no
        // value by itself.
        connect(ui->hSliderSpeed, &QSlider::sliderReleased, this, &MCSenderCard::slot_SpeedSliderReleased);
        connect(ui->hSliderSpace, &QSlider::valueChanged, ui->spinBoxSpace, &QSpinBox::setValue);
        connect(ui->spinBoxSpace, QOverload<int>::of(&QSpinBox::valueChanged), this, &MCSenderCard::slot_SpaceValueChanged);
        connect(ui->hSliderSpace, &QSlider::sliderReleased, this, &MCSenderCard::slot_SpaceSliderReleased);
        ui->btnTestModulePosition->setIcon(patternIcon("23"));
        ui->btnTestLightbordPosition->setIcon(patternIcon("24"));
        // These two can be checked but stay out of patternGroup, so opening the position display
        // does not uncheck the pattern, whose code onTestPositionPainted() still needs.
        for (QPushButton *button : {ui->btnTestModulePosition, ui->btnTestLightbordPosition}) {
            button->setIconSize(QSize(kIconSide, kIconSide));
            button->setCheckable(true);
        }
    }

    // Icon and checked state go back together with the hidden rows; a button left checked would
    // make layOutPatternRows() count the area as unfolded.
    ui->btn_TestAdvancedSetting->setIcon(QIcon(kIconFolder + QStringLiteral("Down.png")));
    ui->btn_TestAdvancedSetting->setChecked(false);
    ui->btnTestModulePosition->setChecked(false);
    ui->btnTestLightbordPosition->setChecked(false);
    // The space controls are hidden one by one because they share their frame with the speed row,
    // which must still be able to show.
    for (QWidget *space : {static_cast<QWidget *>(ui->label_Space), static_cast<QWidget *>(ui->hSliderSpace),
                           static_cast<QWidget *>(ui->spinBoxSpace)})
        space->hide();
    // The switch is out of sight but still asked: writePattern() and slot_SpeedValueChanged() send
    // only while it is checked.
    ui->btnSwitchSCTestMode->setChecked(true);
    ui->btnSwitchSCTestMode->hide();
}

void MCSenderCard::checkPatternButton(int code)
{
    // button() returns null for an id the group does not know. Checking by code emits no
    // clicked(), so showing the card's pattern does not write it again.
    if (QAbstractButton *button = patternGroup ? patternGroup->button(code) : nullptr)
        button->setChecked(true);
}

// Patterns and layout -----------------------------------------------------------------------------

void MCSenderCard::writePattern(int code)
{
    // Normal always goes out; a pattern only while the card's test mode is on.
    if (code != DAPI::UI::EPictureTestMode_Normal && !ui->btnSwitchSCTestMode->isChecked())
        return;
    // The write goes to the card the page shows. When refusedWithNoneShown() returns true, nothing
    // is sent.
    const CardHandle card = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(card))
        return;
    const DAPI::EResult result = card.WriteSCSelfTestMode(DAPI::UI::EPictureTestMode(code), true, kTestAreaTimeoutMs);
    Core::ICore::showResultMessage(result, kTestAreaResultMs);
}

// Each of these slots names its code itself instead of asking the group, so it does not matter
// whether it runs before or after slot_testModeBtnClicked() for the same click.
void MCSenderCard::on_btnTestNormal_clicked() { writePattern(DAPI::UI::EPictureTestMode_Normal); }
void MCSenderCard::on_btnTestRed_clicked() { writePattern(DAPI::UI::EPictureTestMode_Red); }
void MCSenderCard::on_btnTestGreen_clicked() { writePattern(DAPI::UI::EPictureTestMode_Green); }
void MCSenderCard::on_btnTestBlue_clicked() { writePattern(DAPI::UI::EPictureTestMode_Blue); }
void MCSenderCard::on_btnTestBlack_clicked() { writePattern(DAPI::UI::EPictureTestMode_Black); }
void MCSenderCard::on_btnTestWhite_clicked() { writePattern(DAPI::UI::EPictureTestMode_White); }
void MCSenderCard::on_btnTestHorizontalSlash_clicked() { writePattern(DAPI::UI::EPictureTestMode_HorizontalSlash); }
void MCSenderCard::on_btnTestVerticalSlash_clicked() { writePattern(DAPI::UI::EPictureTestMode_VerticalSlash); }
void MCSenderCard::on_btnTestRightSlash_clicked() { writePattern(DAPI::UI::EPictureTestMode_RightSlash); }
void MCSenderCard::on_btnTestLeftSlash_clicked() { writePattern(DAPI::UI::EPictureTestMode_LeftSlash); }
void MCSenderCard::on_btnTestGradientRed_clicked() { writePattern(DAPI::UI::EPictureTestMode_GradientRed); }
void MCSenderCard::on_btnTestGradientGreen_clicked() { writePattern(DAPI::UI::EPictureTestMode_GradientGreen); }
void MCSenderCard::on_btnTestGradientBlue_clicked() { writePattern(DAPI::UI::EPictureTestMode_GradientBlue); }
void MCSenderCard::on_btnTestGradientWhite_clicked() { writePattern(DAPI::UI::EPictureTestMode_GradientWhite); }

// The speed row shows for a moving pattern while the area is unfolded; the area's height follows.
void MCSenderCard::layOutPatternRows()
{
    const bool unfolded = ui->btn_TestAdvancedSetting->isChecked();
    int height = kFoldedHeight;
    // Unfolded, a moving pattern gets 314 and a still one 280; folded, both get 180.
    if (patternGroup && DAPI::UI::isMovingPictureTestMode(patternGroup->checkedId())) {
        ui->gridFrame_TestSetting->setVisible(unfolded);
        height = unfolded ? kUnfoldedWithSpeedHeight : kFoldedHeight;
    } else {
        ui->gridFrame_TestSetting->hide();
        height = unfolded ? kUnfoldedHeight : kFoldedHeight;
    }
    limitTestAreaHeight(height);
}

// A newly chosen pattern ends the position display. Its window is only hidden, so a position
// button can show it again without building a new one. The height is set afresh from the pattern
// and the fold state, which drops the steps showTestPosition() added.
void MCSenderCard::slot_testModeBtnClicked()
{
    ui->gridFrame_testPCSet->hide();
    layOutPatternRows();
    if (m_testPositionWnd) {
        m_testPositionWnd->hide();
        ui->btnTestModulePosition->setChecked(false);
        ui->btnTestLightbordPosition->setChecked(false);
    }
}

void MCSenderCard::on_btn_TestAdvancedSetting_clicked()
{
    // The click has already toggled the button, so this is the new state.
    const bool unfolded = ui->btn_TestAdvancedSetting->isChecked();
    ui->gridFrame_More->setVisible(unfolded);
    ui->btn_TestAdvancedSetting->setIcon(QIcon(kIconFolder + (unfolded ? QStringLiteral("Up.png") : QStringLiteral("Down.png"))));
    if (!unfolded) {
        ui->gridFrame_TestSetting->hide();
        ui->gridFrame_testPCSet->hide();
    }
    // Comes last: it decides on the speed row once more and sets the height that fits the rows as
    // they are now.
    layOutPatternRows();
}

void MCSenderCard::adjustTestAreaHeight(int change)
{
    // Counts from the height asked for, not from the maximum in force, which may have been raised
    // to fit the rows. So a row added and taken away again leads back to the same number: 280 + 34
    // - 34 = 280.
    limitTestAreaHeight(m_testAreaHeight + change);
}

// The area folds to the given height, but never below what the rows it shows need once it is on
// screen: with the program's fonts and style, the heights its rows were once laid out for put the
// second row of tiles over the first.
void MCSenderCard::limitTestAreaHeight(int height)
{
    // Stored before any raising below, as later steps of one row are counted from this value.
    m_testAreaHeight = height;
    QFrame *area = ui->frameTestSet;
    // Off screen, or without a limit, the height is taken as given and nothing is measured.
    if (!area->isVisible() || height == QWIDGETSIZE_MAX) {
        area->setMaximumHeight(height);
        return;
    }
    area->setMaximumHeight(QWIDGETSIZE_MAX);
    // Drops the sizes the layout has cached, so rows shown or hidden a moment ago count in the
    // hint. If 180 is asked for and the rows need 210, the limit becomes 210.
    area->layout()->invalidate();
    area->setMaximumHeight(std::max(height, area->minimumSizeHint().height()));
}

// Speed -------------------------------------------------------------------------------------------

void MCSenderCard::slot_SpeedValueChanged(int speed)
{
    // Both controls are set at the end of this slot; with their signals on, that would call the
    // slot again.
    const QSignalBlocker sliderBlocker(ui->hSliderSpeed);
    const QSignalBlocker spinBlocker(ui->spinBoxSpeed);
    // Written once the slider is let go, not at every step of a drag; the card counts the other way.
    if (!ui->hSliderSpeed->isSliderDown() && ui->btnSwitchSCTestMode->isChecked()) {
        // The page's 5 goes to the card as 7 - 5 = 2. A refused write does not end the slot: the
        // two controls are still brought into line below.
        const CardHandle card = m_shownCard.card();
        if (!ShownCard::refusedWithNoneShown(card))
            card.WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed(kSlowest - speed), false, kTestAreaTimeoutMs);
    }
    ui->hSliderSpeed->setValue(speed);
    ui->spinBoxSpeed->setValue(speed);
}

void MCSenderCard::slot_SpeedSliderReleased()
{
    // Qt clears the pressed state before it emits sliderReleased(), so this time the check for a
    // held slider passes and the final value is written.
    slot_SpeedValueChanged(ui->spinBoxSpeed->value());
}

void MCSenderCard::slot_SpaceValueChanged(int space)
{
    // The space value only passes between its slider and box; nothing here sends it to the card.
    const QSignalBlocker sliderBlocker(ui->hSliderSpace);
    const QSignalBlocker spinBlocker(ui->spinBoxSpace);
    ui->hSliderSpace->setValue(space);
    ui->spinBoxSpace->setValue(space);
}

void MCSenderCard::slot_SpaceSliderReleased()
{
    slot_SpaceValueChanged(ui->spinBoxSpace->value());
}

void MCSenderCard::on_btnSwitchSCTestMode_clicked()
{
    // Qt gives -1 when no button is checked, and the same stands for a group not made yet; both
    // lead to Normal.
    const int checked = patternGroup ? patternGroup->checkedId() : -1;
    const int code = checked < 0 ? int(DAPI::UI::EPictureTestMode_Normal) : checked;
    const CardHandle card = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(card)) {
        // The click has already flipped the switch, so the opposite of its present state is the
        // one it had before.
        ui->btnSwitchSCTestMode->setSwitchStatus(!ui->btnSwitchSCTestMode->isChecked());
        return;
    }
    // The pattern goes first, and the speed follows only when the card took a moving one. The
    // message then tells the result of the speed write.
    DAPI::EResult result = card.WriteSCSelfTestMode(DAPI::UI::EPictureTestMode(code), true, kTestAreaTimeoutMs);
    if (result == DAPI::ER_Success && DAPI::UI::isMovingPictureTestMode(code))
        result = card.WriteSCSelfTestModeSpeed(DAPI::UI::EPictureTestModeSpeed(kSlowest - ui->spinBoxSpeed->value()),
                                               false, kTestAreaTimeoutMs);
    Core::ICore::showResultMessage(result, kTestAreaResultMs);
}

// Position display --------------------------------------------------------------------------------

void MCSenderCard::createTestPosition()
{
    // The pointer is null before the first call and again after closeTestPosition(), so there is
    // one current display at a time.
    if (m_testPositionWnd)
        return;
    // Made without a parent, it is a window of its own and is not deleted along with the page's
    // child widgets; closeTestPosition() has to see to that.
    m_testPositionWnd = new TestPositionWnd(true, nullptr);
    // Queued: the wait below runs a local event loop, which must not run inside the display's own
    // paint (a disconnect handled meanwhile would delete the display under its paint event).
    connect(m_testPositionWnd.data(), &TestPositionWnd::paintDone, this, &MCSenderCard::onTestPositionPainted,
            Qt::QueuedConnection);
}

void MCSenderCard::showTestPosition(bool box)
{
    TestPositionWnd *display = m_testPositionWnd;
    if (!display)
        return;
    // The three checks come before any change to rows, height or window, so a refused call leaves
    // the layout as it was.
    if (display->screenSize() == QSize(0, 0)) {
        prompts().warn(this, tr("Screen not identified"));
        return;
    }
    if (box && display->boxCount() < 1) {
        prompts().warn(this, tr("Box width and height not identified"));
        return;
    }
    if (!box && display->lightBoardCount() < 1) {
        prompts().warn(this, tr("Light board width and height not identified"));
        return;
    }
    // isHidden() tells whether the row itself was hidden, also while the page is off screen. The
    // height therefore grows once, however often the display is asked for.
    if (ui->gridFrame_testPCSet->isHidden()) {
        ui->gridFrame_testPCSet->show();
        adjustTestAreaHeight(kTestAreaRowHeight);
    }
    // The start row takes the place of the speed row: 314 + 34 - 34 stays 314. With a still
    // pattern there is no speed row to remove, and 280 grows to 314.
    if (!ui->gridFrame_TestSetting->isHidden()) {
        ui->gridFrame_TestSetting->hide();
        adjustTestAreaHeight(-kTestAreaRowHeight);
    }
    const int x = ui->spinBox_startX->value();
    const int y = ui->spinBox_startY->value();
    display->moveTo(x, y);
    display->setShowBox(box);
    if (display->isHidden())
        display->show();
    display->raise();
    // A window system may choose the place of a newly shown window itself; this second move sets
    // the start position again.
    display->moveTo(x, y);
    // The two buttons belong to no group, so they are kept opposite by hand. setChecked() emits no
    // clicked(), so neither slot is started by it.
    ui->btnTestModulePosition->setChecked(box);
    ui->btnTestLightbordPosition->setChecked(!box);
}

void MCSenderCard::on_btnTestModulePosition_clicked()
{
    showTestPosition(true);
}

void MCSenderCard::on_btnTestLightbordPosition_clicked()
{
    showTestPosition(false);
}

// Once the display shows on the PC output, the wall goes back to the normal picture, on which the
// display's labels are seen.
void MCSenderCard::onTestPositionPainted(QObject *window)
{
    // The signal is queued and may arrive after its display was hidden or replaced, so the sender
    // is compared by address only. The flag stops paints that are handled during the wait below
    // from starting a second wait.
    if (m_returningToNormal || !m_testPositionWnd || m_testPositionWnd.data() != window || m_testPositionWnd->isHidden())
        return;
    // Also ends the matter after one run: once Normal is checked, further paints of the display
    // stop here.
    if (!patternGroup || patternGroup->checkedId() == DAPI::UI::EPictureTestMode_Normal)
        return;
    m_returningToNormal = true;
    // The card whose pattern is on goes back to normal, also when another card came into use
    // during the wait; one that went gets nothing.
    const CardHandle card = shownCard();
    // The local loop handles other events, and one of them may delete the page. After the wait no
    // member may be touched until this pointer has been checked.
    const QPointer<MCSenderCard> self(this);
    spinLocalLoop(kPaintWaitMs);
    if (!self)
        return;
    // Cleared by hand before the returns that follow. A scoped rollback would write to the member
    // even when the page was deleted during the wait.
    m_returningToNormal = false;
    // The buttons show the pattern of the card the page shows, which may be another card by now.
    if (m_shownCard.idOrCardInUse() == card.id())
        ui->btnTestNormal->setChecked(true);
    // The card was picked before the wait and may have been disconnected in it, so it is asked
    // again just before the write.
    if (!card.connected()) {
        Core::ICore::showStatusMessage(card.goneText(), kTestAreaResultMs);
        return;
    }
    const DAPI::EResult result = card.WriteSCSelfTestMode(DAPI::UI::EPictureTestMode_Normal, true, kTestAreaTimeoutMs);
    Core::ICore::showResultMessage(result, kTestAreaResultMs);
}

void MCSenderCard::closeTestPosition()
{
    // The test keeps the height right when this is called twice: the row is subtracted only if it
    // was there.
    if (!ui->gridFrame_TestSetting->isHidden()) {
        ui->gridFrame_TestSetting->hide();
        adjustTestAreaHeight(-kTestAreaRowHeight);
    }
    // Only disabled, not unchecked: slot_mangerResetDone() enables them again and reads from their
    // state which display to reopen.
    ui->btnTestModulePosition->setEnabled(false);
    ui->btnTestLightbordPosition->setEnabled(false);
    ui->gridFrame_testPCSet->hide();
    if (m_testPositionWnd) {
        // Later: this may run from an event handled while the display paints or waits.
        m_testPositionWnd->hide();
        m_testPositionWnd->deleteLater();
        // Displays deleted since the last call have become null pointers in the list; removing
        // them keeps it from growing with every reset.
        m_retiredPositionWnds.removeAll(QPointer<TestPositionWnd>());
        m_retiredPositionWnds.append(m_testPositionWnd);
        // Lets createTestPosition() make a new display at once, while the old one still waits for
        // its deletion.
        m_testPositionWnd = nullptr;
    }
}

void MCSenderCard::slot_mangerResetStart()
{
    // The reset has two halves: the display goes here, before the data changes, and
    // slot_mangerResetDone() builds a new one from the new data.
    closeTestPosition();
}

void MCSenderCard::slot_mangerResetDone()
{
    // Must come first, since the next line uses the display without a check.
    createTestPosition();
    m_testPositionWnd->updatePositions(CorrectManger::documentOf(shownCard()));
    ui->btnTestModulePosition->setEnabled(true);
    ui->btnTestLightbordPosition->setEnabled(true);
    // A button left checked from before the reset brings its display back. When the box display
    // does open, it unchecks the lamp board button, and the second test fails.
    if (ui->btnTestModulePosition->isChecked())
        showTestPosition(true);
    if (ui->btnTestLightbordPosition->isChecked())
        showTestPosition(false);
}

// DC self test ------------------------------------------------------------------------------------

void MCSenderCard::writeDcTestMode()
{
    // While the flag is set, the code itself is changing the controls, and what they show is not
    // to be sent.
    if (updating)
        return;
    qDebug() << "SaveDCTest";
    bool on = true;
    auto mode = DAPI::UI::EDCPictureTestMode_Red;
    // Green gives on = true with the green mode, while Normal gives on = false with the filler
    // mode. The loop stops at the first checked button.
    for (const DcRadio &radio : kDcRadios) {
        if ((ui->*radio.button)->isChecked()) {
            on = radio.on;
            mode = radio.mode;
            break;
        }
    }
    ui->widgetDcCustomValue->setVisible(ui->radioButton_DC_Custom->isChecked());
    // The three values go out with every write, whichever test is chosen, not just with Custom.
    const quint16 values[3] = {quint16(ui->spinBoxBrightness_XorR->value()), quint16(ui->spinBoxBrightness_YorG->value()),
                               quint16(ui->spinBoxBrightness_ZorB->value())};
    const CardHandle card = m_shownCard.card();
    if (!ShownCard::refusedWithNoneShown(card))
        card.WriteDCSelfTestMode(on, mode, values, true, kTestAreaTimeoutMs);
}

void MCSenderCard::readDcTestMode()
{
    if (updating)
        return;
    // Without the flag the new values would fire the sliders' and boxes' handlers, and each would
    // write back a state that is only half read.
    updating = true;
    bool on = false;
    auto mode = DAPI::UI::EDCPictureTestMode_Red;
    quint16 values[3] = {0, 0, 0};
    // If the read fails, the radio buttons and values are left as they are.
    if (shownCard().ReadDCSelfTestMode(on, mode, values, true, kTestAreaTimeoutMs) == DAPI::ER_Success) {
        ui->btnSwitchSCTestMode->hide();
        if (!on) {
            // The flag is looked at before the mode, because Normal and Red have the same mode in
            // the table.
            ui->radioButton_DC_Normal->setChecked(true);
        } else {
            // Testing radio.on leaves out the Normal row, so the red mode with the test on checks
            // Red. A mode outside the table changes no button.
            for (const DcRadio &radio : kDcRadios) {
                if (radio.on && radio.mode == mode)
                    (ui->*radio.button)->setChecked(true);
            }
        }
        ui->widgetDcCustomValue->setVisible(on && mode == DAPI::UI::EDCPictureTestMode_Custom);
        showDcValues(values);
    }
    updating = false;
}

void MCSenderCard::resetDcTest()
{
    // Puts back the value the flag had before, not plain false, so a call from within another
    // update does not end that update's protection.
    const QScopedValueRollback<bool> quiet(updating, true);
    ui->radioButton_DC_Normal->setChecked(true);
    ui->widgetDcCustomValue->hide();
    const quint16 none[3] = {0, 0, 0};
    showDcValues(none);
}

void MCSenderCard::showDcValues(const quint16 (&values)[3])
{
    // Sliders and boxes are both set here, and each set value signals a change. Callers must
    // therefore have updating set, or every step would write to the card. Index 0 is XorR, 1 YorG
    // and 2 ZorB, as in setDcValue().
    QSlider *sliders[3] = {ui->hSliderBrightness_XorR, ui->hSliderBrightness_YorG, ui->hSliderBrightness_ZorB};
    QSpinBox *spins[3] = {ui->spinBoxBrightness_XorR, ui->spinBoxBrightness_YorG, ui->spinBoxBrightness_ZorB};
    for (int i = 0; i < 3; ++i) {
        sliders[i]->setValue(values[i]);
        spins[i]->setValue(values[i]);
    }
}

// One value's slider and spin box follow each other; the card gets the value once.
void MCSenderCard::setDcValue(int index, int value)
{
    // Moving a slider to 300 sets its box to 300; the box's own handler comes back here, finds the
    // flag set and returns. That leaves one write for the move.
    if (updating)
        return;
    QSlider *sliders[3] = {ui->hSliderBrightness_XorR, ui->hSliderBrightness_YorG, ui->hSliderBrightness_ZorB};
    QSpinBox *spins[3] = {ui->spinBoxBrightness_XorR, ui->spinBoxBrightness_YorG, ui->spinBoxBrightness_ZorB};
    updating = true;
    sliders[index]->setValue(value);
    spins[index]->setValue(value);
    // Has to be cleared before the next call, as writeDcTestMode() returns at once while the flag
    // is set.
    updating = false;
    writeDcTestMode();
}

// A slider and its box pass the same index, which must fit the arrays in setDcValue(). Unlike the
// speed, the value is written during a drag too, at each change.
void MCSenderCard::on_hSliderBrightness_XorR_valueChanged(int value) { setDcValue(0, value); }
void MCSenderCard::on_spinBoxBrightness_XorR_valueChanged(int value) { setDcValue(0, value); }
void MCSenderCard::on_hSliderBrightness_YorG_valueChanged(int value) { setDcValue(1, value); }
void MCSenderCard::on_spinBoxBrightness_YorG_valueChanged(int value) { setDcValue(1, value); }
void MCSenderCard::on_hSliderBrightness_ZorB_valueChanged(int value) { setDcValue(2, value); }
void MCSenderCard::on_spinBoxBrightness_ZorB_valueChanged(int value) { setDcValue(2, value); }
// The radio slots need no argument, since writeDcTestMode() finds the checked button itself. They
// answer to clicked(), which setChecked() does not emit, so a refresh or reset does not run them.
void MCSenderCard::on_radioButton_DC_Normal_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_R_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_G_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_B_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_W_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_Horizontal_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_Vertical_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_Slash_clicked() { writeDcTestMode(); }
void MCSenderCard::on_radioButton_DC_Custom_clicked() { writeDcTestMode(); }
