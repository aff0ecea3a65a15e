/*
 * Builds the whole widget tree of a device page in one pass and keeps the widgets in members,
 * through which the page reaches them later. A plain frame stands on the left, and beside it a
 * scroll area holds one column of group boxes, filled from top to bottom in the order of the code.
 * Small local helpers make the pieces that repeat: percent sliders with their boxes, and frames
 * that hold one row. Nothing here reads a card or selects a radio button. Slots are connected by
 * object name as the last step, so the names and the order of the steps matter as much as the
 * layout.
 */
#include "MCScreenForm.h"

#include "shell/NamedWidget.h"
#include "shell/ScrollPanel.h"
#include "ProjectClient/ShellResources.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kSpinBoxMaxWidth = 50;
constexpr int kPositionBoxMaxWidth = 60;
// Nine digits, so both this value and its negative fit a 32-bit int, whose largest value is
// 2147483647.
constexpr int kPositionLimit = 999999999;

// Has the same range and step as percentBox, so a slider and the box beside it can show the same
// number without either of them clamping it.
QSlider *percentSlider(QWidget *parent, const char *objectName)
{
    auto *slider = named<QSlider>(parent, objectName);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    return slider;
}

QSpinBox *percentBox(QWidget *parent, const char *objectName)
{
    auto *box = named<QSpinBox>(parent, objectName);
    box->setRange(0, 100);
    box->setSingleStep(1);
    box->setMaximumWidth(kSpinBoxMaxWidth);
    return box;
}

// A frame of the passive-display box holding one row of widgets, without margins.
QFrame *flatRow(QWidget *parent, const char *objectName, QBoxLayout *into)
{
    auto *frame = named<QFrame>(parent, objectName);
    // Constructing the layout with the frame as parent installs it as the frame's own layout,
    // which is where addRow looks for it. The frame joins the outer layout at once, so the order
    // of the flatRow calls is the order of the rows on screen.
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    into->addWidget(frame);
    return frame;
}

// Appends the widgets from left to right in the order listed. The frame must already have a
// layout, as those from flatRow do; with none, the call would go through a null pointer.
void addRow(QFrame *frame, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets)
        frame->layout()->addWidget(widget);
}

} // namespace

// Fills an empty page and is meant to run once for it: a second run would build a second set of
// widgets and overwrite the members that point to the first. Parents are made before their
// children, and each group box gets its layout before its rows. The widgets belong to their Qt
// parents, so the members are plain pointers that must not be used after the page is gone.
void MCScreenForm::setupUi(QWidget *page)
{
    // Comes first because the edit icon further down is loaded from a ":/Resources" path.
    ShellResources::init();
    page->setObjectName(QStringLiteral("mcScreen"));
    page->resize(1006, 730);
    page->setWindowTitle(tr("Form"));
    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    frame_left = named<QFrame>(page, "frame_left");
    frame_left->setFrameShape(QFrame::StyledPanel);
    frame_left->setFrameShadow(QFrame::Raised);
    // With stretch factors 0 here and 5 for the scroll area, spare width goes to the scroll area
    // first, until it reaches its maximum of 650.
    horizontalLayout->addWidget(frame_left, 0);
    scrollArea = named<QScrollArea>(page, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The contents follow the width of the viewport but do not shrink below their own minimum, so
    // the geometry set below is only a starting size.
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumWidth(306);
    scrollArea->setMaximumWidth(650);
    horizontalLayout->addWidget(scrollArea, 5);
    scrollAreaWidgetContents = named<QWidget>(scrollArea, "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 640, 1036);
    scrollAreaWidgetContents->setMinimumWidth(245);
    verticalLayout_4 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(16);
    verticalLayout_4->setContentsMargins(9, 27, 9, 9);
    QWidget *contents = scrollAreaWidgetContents;
    // Given to the area while still empty: the area sizes what it holds at once, and in user mode,
    // where the page never shows, the boxes left in it need no size until it does.
    scrollArea->setWidget(contents);

    // Common settings: brightness, contrast, volume and saturation.
    groupBoxGeneral = named<QGroupBox>(contents, "groupBoxGeneral");
    groupBoxGeneral->setTitle(tr("Common Setting"));
    gridLayoutGeneral = new QGridLayout(groupBoxGeneral);
    gridLayoutGeneral->setObjectName(QStringLiteral("gridLayoutGeneral"));
    labelBrightness = named<QLabel>(groupBoxGeneral, "labelBrightness", tr("Brightness:"));
    hSliderBrightness = percentSlider(groupBoxGeneral, "hSliderBrightness");
    spinBoxBrightness = percentBox(groupBoxGeneral, "spinBoxBrightness");
    btnBrightnessRangeSetting = named<QToolButton>(groupBoxGeneral, "btnBrightnessRangeSetting");
    // A tool button draws no "image:" of its style sheet: the picture is its icon as well.
    btnBrightnessRangeSetting->setIcon(QIcon(QStringLiteral(":/Resources/Default/CustomButton/Edit/edit.png")));
    btnBrightnessRangeSetting->setToolTip(tr("Brightness range"));
    labelContrast = named<QLabel>(groupBoxGeneral, "labelContrast", tr("Contrast:"));
    hSliderContrast = percentSlider(groupBoxGeneral, "hSliderContrast");
    spinBoxContrast = percentBox(groupBoxGeneral, "spinBoxContrast");
    labelVolumn = named<QLabel>(groupBoxGeneral, "labelVolumn", tr("Volume:"));
    hSliderVolumn = percentSlider(groupBoxGeneral, "hSliderVolumn");
    spinBoxVolumn = percentBox(groupBoxGeneral, "spinBoxVolumn");
    btnMute = named<QToolButton>(groupBoxGeneral, "btnMute");
    btnMute->setToolTip(tr("Mute"));
    // The style's own loudspeaker pictures, sounding and muted, follow the button's state.
    QIcon mute;
    // Off is the unchecked state of a button and On the checked one. Both pixmaps sit in one icon,
    // so a change of state needs no code to swap the picture.
    mute.addPixmap(btnMute->style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16), QIcon::Normal, QIcon::Off);
    mute.addPixmap(btnMute->style()->standardIcon(QStyle::SP_MediaVolumeMuted).pixmap(16, 16), QIcon::Normal, QIcon::On);
    btnMute->setIcon(mute);
    labelSaturation = named<QLabel>(groupBoxGeneral, "labelSaturation", tr("Saturation:"));
    hSliderSaturation = percentSlider(groupBoxGeneral, "hSliderSaturation");
    spinBoxSaturation = percentBox(groupBoxGeneral, "spinBoxSaturation");
    // One entry for each grid row, in the order shown on screen. The widgets must exist before the
    // table is filled, because it copies their pointers. Volume, for example, is the third entry:
    // its label, slider and box go to row 2, columns 0 to 2, and btnMute to column 3. A null
    // button leaves column 3 of that row empty.
    const struct
    {
        QLabel *label;
        QSlider *slider;
        QSpinBox *box;
        QToolButton *button;
    } generalRows[] = {{labelBrightness, hSliderBrightness, spinBoxBrightness, btnBrightnessRangeSetting},
                       {labelContrast, hSliderContrast, spinBoxContrast, nullptr},
                       {labelVolumn, hSliderVolumn, spinBoxVolumn, btnMute},
                       {labelSaturation, hSliderSaturation, spinBoxSaturation, nullptr}};
    int row = 0;
    for (const auto &line : generalRows) {
        gridLayoutGeneral->addWidget(line.label, row, 0);
        gridLayoutGeneral->addWidget(line.slider, row, 1);
        gridLayoutGeneral->addWidget(line.box, row, 2);
        if (line.button)
            gridLayoutGeneral->addWidget(line.button, row, 3);
        ++row;
    }
    // Tab goes through the four values in reading order, then the row buttons: arrow keys on a
    // button move the focus, which sent Up back to Brightness from the button beside it. Each
    // slider shows the value of the box beside it and takes the focus by a click only.
    QWidget *previous = nullptr;
    for (const auto &line : generalRows) {
        line.slider->setFocusPolicy(Qt::ClickFocus);
        // The first box has no predecessor to be chained to. After the loop, previous holds the
        // Saturation box, and the button loop continues from there.
        if (previous)
            QWidget::setTabOrder(previous, line.box);
        previous = line.box;
    }
    // Qt's default tab order follows creation, which would put the range button right after the
    // Brightness box. Chaining both buttons here places them after Saturation: the range button
    // first, then mute.
    for (QWidget *button : {btnBrightnessRangeSetting, btnMute}) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    // The column's places follow the order of these addWidget calls: common settings 0,
    // temperature 1, input source 2, resolution 3, passive display 4, other settings 5. Code that
    // puts a lent box back by index depends on this order.
    verticalLayout_4->addWidget(groupBoxGeneral);

    // Colour temperature: presets, user gains and the temperature slider.
    groupBoxColor = named<QGroupBox>(contents, "groupBoxColor");
    groupBoxColor->setTitle(tr("Temperature"));
    gridLayoutColor = new QGridLayout(groupBoxColor);
    gridLayoutColor->setObjectName(QStringLiteral("gridLayoutColor"));
    // Radio buttons under one parent exclude each other by default: checking one clears the rest,
    // and a click on the checked one does not clear it. Showing none of the first five as chosen
    // therefore takes a sixth button, here radioButtonHide2, that can be checked in their place.
    radioBtnWarm = named<QRadioButton>(groupBoxColor, "radioBtnWarm", tr("Warm"));
    radioBtnNormal = named<QRadioButton>(groupBoxColor, "radioBtnNormal", tr("Normal"));
    radioBtnCool = named<QRadioButton>(groupBoxColor, "radioBtnCool", tr("Cool"));
    radioBtnRGB = named<QRadioButton>(groupBoxColor, "radioBtnRGB", tr("RGB"));
    radioBtnCCT = named<QRadioButton>(groupBoxColor, "radioBtnCCT", tr("CCT"));
    radioButtonHide2 = named<QRadioButton>(groupBoxColor, "radioButtonHide2", tr("Hide"));
    gridLayoutColor->addWidget(radioBtnWarm, 0, 0);
    gridLayoutColor->addWidget(radioBtnNormal, 0, 1);
    gridLayoutColor->addWidget(radioBtnCool, 0, 2);
    gridLayoutColor->addWidget(radioBtnRGB, 1, 0);
    gridLayoutColor->addWidget(radioBtnCCT, 1, 1);
    gridLayoutColor->addWidget(radioButtonHide2, 1, 2);
    hSliderColorTemp = percentSlider(groupBoxColor, "hSliderColorTemp");
    // The middle of 0 to 100. The slider spans all three columns, so its handle starts above the
    // "Default(White)" label in the middle one.
    hSliderColorTemp->setValue(50);
    gridLayoutColor->addWidget(hSliderColorTemp, 2, 0, 1, 3);
    labelWarm = named<QLabel>(groupBoxColor, "labelWarm", tr("Warm(Rad)"));
    labelDefault = named<QLabel>(groupBoxColor, "labelDefault", tr("Default(White)"));
    labelCool = named<QLabel>(groupBoxColor, "labelCool", tr("Cool(Blue)"));
    gridLayoutColor->addWidget(labelWarm, 3, 0);
    gridLayoutColor->addWidget(labelDefault, 3, 1);
    gridLayoutColor->addWidget(labelCool, 3, 2);
    // The gains share a frame, so hiding, showing or disabling that one widget acts on all three
    // rows.
    frameColorRGB = named<QFrame>(groupBoxColor, "frameColorRGB");
    auto *gainGrid = new QGridLayout(frameColorRGB);
    gainGrid->setObjectName(QStringLiteral("gridLayoutColorRGB"));
    labelColorR = named<QLabel>(frameColorRGB, "labelColorR", tr("R"));
    hSliderColorR = percentSlider(frameColorRGB, "hSliderColorR");
    spinBoxColorR = percentBox(frameColorRGB, "spinBoxColorR");
    labelColorG = named<QLabel>(frameColorRGB, "labelColorG", tr("G"));
    hSliderColorG = percentSlider(frameColorRGB, "hSliderColorG");
    spinBoxColorG = percentBox(frameColorRGB, "spinBoxColorG");
    labelColorB = named<QLabel>(frameColorRGB, "labelColorB", tr("B"));
    hSliderColorB = percentSlider(frameColorRGB, "hSliderColorB");
    spinBoxColorB = percentBox(frameColorRGB, "spinBoxColorB");
    const struct
    {
        QLabel *label;
        QSlider *slider;
        QSpinBox *box;
    } gainRows[] = {{labelColorR, hSliderColorR, spinBoxColorR},
                    {labelColorG, hSliderColorG, spinBoxColorG},
                    {labelColorB, hSliderColorB, spinBoxColorB}};
    // Reuses the counter of the common settings, which stands at 4 by now; without the reset the
    // gains would start in row 4 of their own grid.
    row = 0;
    for (const auto &line : gainRows) {
        // As in the common settings, Tab skips the sliders. No explicit tab order is needed here,
        // since the boxes are created in the order R, G, B with no buttons between them.
        line.slider->setFocusPolicy(Qt::ClickFocus);
        gainGrid->addWidget(line.label, row, 0);
        gainGrid->addWidget(line.slider, row, 1);
        gainGrid->addWidget(line.box, row, 2);
        ++row;
    }
    gridLayoutColor->addWidget(frameColorRGB, 4, 0, 1, 3);
    verticalLayout_4->addWidget(groupBoxColor);

    // Input sources in a grid of two columns: seven source buttons, and the hidden last button that
    // stands for "none of them". The seventh shows only a card's seventh source, so it has no name
    // of its own.
    groupBoxVideoSet = named<QGroupBox>(contents, "groupBoxVideoSet");
    groupBoxVideoSet->setTitle(tr("InputSource:"));
    gridLayoutSource = new QGridLayout(groupBoxVideoSet);
    gridLayoutSource->setObjectName(QStringLiteral("gridLayoutSource"));
    // The digit in a member's name is its place among the buttons, not a socket number:
    // radioBtnSrc2 reads HDMI1 and radioBtnSrc4 reads HDMI3.
    radioBtnSrc1 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc1", tr("Android"));
    radioBtnSrc2 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc2", tr("HDMI1"));
    radioBtnSrc3 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc3", tr("HDMI2"));
    radioBtnSrc4 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc4", tr("HDMI3"));
    radioBtnSrc5 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc5", tr("DP"));
    radioBtnSrc6 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc6", tr("Windows"));
    radioBtnSrc7 = named<QRadioButton>(groupBoxVideoSet, "radioBtnSrc7");
    radioBtnHide = named<QRadioButton>(groupBoxVideoSet, "radioBtnHide", tr("radioBtnHide"));
    int place = 0;
    for (QRadioButton *button : {radioBtnSrc1, radioBtnSrc2, radioBtnSrc3, radioBtnSrc4, radioBtnSrc5, radioBtnSrc6,
                                 radioBtnSrc7, radioBtnHide}) {
        // The quotient gives the row and the remainder the column. radioBtnSrc4 has place 3 and
        // goes to row 1, column 1; radioBtnSrc7 has place 6 and goes to row 3, column 0.
        // Reordering the list moves the buttons on screen.
        gridLayoutSource->addWidget(button, place / 2, place % 2);
        ++place;
    }
    verticalLayout_4->addWidget(groupBoxVideoSet);

    // Signal information; the resolution buttons are never shown.
    groupBoxResolution = named<QGroupBox>(contents, "groupBoxResolution");
    groupBoxResolution->setTitle(tr("Resolution"));
    auto *resolutionGrid = new QGridLayout(groupBoxResolution);
    resolutionGrid->setObjectName(QStringLiteral("gridLayoutResolution"));
    radioBtn1440P = named<QRadioButton>(groupBoxResolution, "radioBtn1440P", tr("2560 x 1440(1440P)"));
    radioBtn1080P = named<QRadioButton>(groupBoxResolution, "radioBtn1080P", tr("1920 x 1080(1080P)"));
    radioBtn900P = named<QRadioButton>(groupBoxResolution, "radioBtn900P", tr("1600 x 900(900P)"));
    radioBtn720P = named<QRadioButton>(groupBoxResolution, "radioBtn720P", tr("1280 x 720(720P)"));
    resolutionGrid->addWidget(radioBtn1440P, 0, 0);
    resolutionGrid->addWidget(radioBtn1080P, 0, 1);
    resolutionGrid->addWidget(radioBtn900P, 1, 0);
    resolutionGrid->addWidget(radioBtn720P, 1, 1);
    labelInputSignal = named<QLabel>(groupBoxResolution, "labelInputSignal", tr("Input Signal:"));
    labelInputSignalDisplay = named<QLabel>(groupBoxResolution, "labelInputSignalDisplay");
    labelLoadSignal = named<QLabel>(groupBoxResolution, "labelLoadSignal", tr("Load Signal:"));
    labelLoadSignalDisplay = named<QLabel>(groupBoxResolution, "labelLoadSignalDisplay");
    // A grid gives hidden widgets no room, so while the resolution buttons in rows 0 and 1 are
    // hidden, the two signal rows move up to the top of the box.
    resolutionGrid->addWidget(labelInputSignal, 2, 0);
    resolutionGrid->addWidget(labelInputSignalDisplay, 2, 1);
    resolutionGrid->addWidget(labelLoadSignal, 3, 0);
    resolutionGrid->addWidget(labelLoadSignalDisplay, 3, 1);
    verticalLayout_4->addWidget(groupBoxResolution);

    // Passive screen display.
    groupBox = named<QGroupBox>(contents, "groupBox");
    groupBox->setTitle(tr("PassiveScreenDisplay"));
    // The size is changed on a copy, because font() does not give a font that can be edited in
    // place. Child widgets inherit the 15 points unless they set a size of their own, as
    // rdBlackScreen does with 12.
    QFont passiveFont = groupBox->font();
    passiveFont.setPointSize(15);
    groupBox->setFont(passiveFont);
    verticalLayout = new QVBoxLayout(groupBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(9);
    // Made without a parent because groupBox already has its layout, and a widget can have only
    // one. The addLayout call below hands the row over to verticalLayout, which then owns it.
    auto *modeRow = new QHBoxLayout;
    modeRow->setObjectName(QStringLiteral("horizontalLayoutMode"));
    // The three modes have groupBox as parent, while the effect and fit buttons further down have
    // their own frames. Default exclusivity works within one parent, so choosing an effect or a
    // fit leaves the mode as it is.
    rdBlackScreen = named<QRadioButton>(groupBox, "rdBlackScreen", tr("BlackScreen"));
    QFont blackFont = rdBlackScreen->font();
    blackFont.setPointSize(12);
    rdBlackScreen->setFont(blackFont);
    rdLastFrame = named<QRadioButton>(groupBox, "rdLastFrame", tr("LastFrame"));
    rdPreStored = named<QRadioButton>(groupBox, "rdPreStored", tr("PreStored"));
    for (QRadioButton *mode : {rdBlackScreen, rdLastFrame, rdPreStored}) {
        // Copies the caption as it is now; a caption changed later does not carry over to the
        // status tip.
        mode->setStatusTip(mode->text());
        modeRow->addWidget(mode);
    }
    verticalLayout->addLayout(modeRow);

    // Each set of options has a frame of its own, so a whole row can be hidden without touching
    // its widgets one by one, and the layout closes the gap.
    frameImport = flatRow(groupBox, "frameImport", verticalLayout);
    lineEdit = named<QLineEdit>(frameImport, "lineEdit", tr("Please select an image!"));
    // Without focus the field takes no keyboard input, so a path cannot be typed into it; the
    // button beside it is there for choosing the picture.
    lineEdit->setFocusPolicy(Qt::NoFocus);
    btnImport = named<QToolButton>(frameImport, "btnImport", QStringLiteral("..."));
    addRow(frameImport, {lineEdit, btnImport});

    labelTip = named<QLabel>(groupBox, "labelTip", tr("*Support image formats such as. bmp. jpg. jpeg. png. heic"));
    labelTip->setWordWrap(true);
    labelTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelTip->setMinimumHeight(30);
    verticalLayout->addWidget(labelTip);

    frameEFFect = flatRow(groupBox, "frameEFFect", verticalLayout);
    label_3 = named<QLabel>(frameEFFect, "label_3", tr("Effect:"));
    label_3->setFixedWidth(65);
    rdFullScreen = named<QRadioButton>(frameEFFect, "rdFullScreen", tr("FullScreen"));
    rdSingleBox = named<QRadioButton>(frameEFFect, "rdSingleBox", tr("SingleBox"));
    addRow(frameEFFect, {label_3, rdFullScreen, rdSingleBox});

    frameFit = flatRow(groupBox, "frameFit", verticalLayout);
    label_4 = named<QLabel>(frameFit, "label_4", tr("Fit:"));
    rdTile = named<QRadioButton>(frameFit, "rdTile", tr("Tile"));
    rdCentered = named<QRadioButton>(frameFit, "rdCentered", tr("Centered"));
    rdStretching = named<QRadioButton>(frameFit, "rdStretching", tr("Stretching"));
    addRow(frameFit, {label_4, rdTile, rdCentered, rdStretching});

    frameXY = flatRow(groupBox, "frameXY", verticalLayout);
    label_5 = named<QLabel>(frameXY, "label_5", tr("Coor:"));
    label = named<QLabel>(frameXY, "label", tr("X:"));
    spinBoxX = named<QSpinBox>(frameXY, "spinBoxX");
    label_6 = named<QLabel>(frameXY, "label_6", tr("Y:"));
    spinBoxY = named<QSpinBox>(frameXY, "spinBoxY");
    for (QSpinBox *box : {spinBoxX, spinBoxY}) {
        // A spin box ranges from 0 to 99 unless told otherwise. With that default a position of
        // 1920 would become 99 and one of -200 would become 0.
        box->setRange(-kPositionLimit, kPositionLimit);
        box->setMaximumWidth(kPositionBoxMaxWidth);
    }
    addRow(frameXY, {label_5, label, spinBoxX, label_6, spinBoxY});

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayoutPassiveButtons"));
    btnPreview = named<QPushButton>(groupBox, "btnPreview", tr("Preview"));
    btnSetting = named<QPushButton>(groupBox, "btnSetting", tr("Setting"));
    buttonRow->addWidget(btnPreview);
    buttonRow->addWidget(btnSetting);
    verticalLayout->addLayout(buttonRow);
    verticalLayout_4->addWidget(groupBox);

    // Other settings: the video dialogs, the strategies and the module parameters.
    groupBoxOtherSet = named<QGroupBox>(contents, "groupBoxOtherSet");
    groupBoxOtherSet->setTitle(tr("Other Setting"));
    auto *otherLayout = new QHBoxLayout(groupBoxOtherSet);
    otherLayout->setObjectName(QStringLiteral("horizontalLayoutOther"));
    btnVideoSetting = named<QPushButton>(groupBoxOtherSet, "btnVideoSetting", tr("HDMI Setting"));
    btnBrightnessStrategy = named<QPushButton>(groupBoxOtherSet, "btnBrightnessStrategy", tr("Brightness Strategy"));
    btnModuleParam = named<QPushButton>(groupBoxOtherSet, "btnModuleParam", tr("Module Param"));
    otherLayout->addWidget(btnVideoSetting);
    otherLayout->addWidget(btnBrightnessStrategy);
    otherLayout->addWidget(btnModuleParam);
    verticalLayout_4->addWidget(groupBoxOtherSet);
    // Takes up the height left over when the viewport is taller than the boxes, which keeps them
    // together at the top. A group box added after this line would land below the gap.
    verticalLayout_4->addStretch();

    keepPanelWhole(scrollArea);
    // Matches the page's slots named on_<object name>_<signal> with its children, so
    // on_btnMute_clicked is connected to the child named "btnMute". It must come last, because
    // widgets made after it are not found. Renaming a widget here without its slot still compiles
    // but leaves the button without effect, with only a warning at run time. Connecting such a
    // slot by hand as well would run it twice for each signal.
    QMetaObject::connectSlotsByName(page);
}
