/*
 * Builds the dialog's widget tree in one pass and later moves its panes between two arrangements.
 * setupUi must run first, since it fills the pointers that the other two methods read; it stacks
 * the title bar, the area box, the split screen box and the EDID box from top to bottom. The
 * splitter in the split screen box is the shared state: its orientation alone tells which
 * arrangement is in force. placeUnderTheView moves the same three panes rather than building new
 * ones, so pointers to their widgets stay valid across a switch.
 */
#include "HDMIChipSettingDlgForm.h"

#include "PipModeButton.h"

#include "shell/ScrollPanel.h"
#include "shell/NamedWidget.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMaxSide = 65535;
constexpr int kViewMinimumWidth = 200;
constexpr int kEditorsWidth = 250;

// Makes a whole-number editor on a QDoubleSpinBox. The caller picks the lower bound: X and Y pass
// -65535, so a window may start left of or above the origin, while width and height pass 1 and
// can't become empty.
QDoubleSpinBox *positionBox(QWidget *parent, const char *name, double minimum)
{
    auto *box = withName(new QDoubleSpinBox(parent), name);
    box->setDecimals(0);
    box->setRange(minimum, kMaxSide);
    return box;
}

} // namespace

// Creates everything with a parent inside the dialog, so Qt's ownership frees it with the dialog
// and this struct deletes nothing. Call it once per object, because a second call would overwrite
// the pointers.
void HDMIChipSettingDlgForm::setupUi(QDialog *dialog, QWidget *titleBar)
{
    dialog->setObjectName(QStringLiteral("HDMIChipSettingDlg"));
    dialog->resize(714, 534);
    verticalLayout = withName(new QVBoxLayout(dialog), "verticalLayout");
    verticalLayout->setContentsMargins(1, 1, 1, 9);
    TitleBarLayout = withName(new QVBoxLayout, "TitleBarLayout");
    // The layout has no parent widget yet, so the title bar becomes a child of the dialog only
    // when addLayout nests this layout in the dialog's own.
    TitleBarLayout->addWidget(titleBar);
    verticalLayout->addLayout(TitleBarLayout);

    // Display area.
    groupBoxAreaSetting = withName(new QGroupBox(tr("Area settings"), dialog), "groupBoxAreaSetting");
    auto *areaRow = new QHBoxLayout(groupBoxAreaSetting);
    labelWidth = withName(new QLabel(tr("Width"), groupBoxAreaSetting), "labelWidth");
    spinBoxWidth = withName(new QSpinBox(groupBoxAreaSetting), "spinBoxWidth");
    spinBoxWidth->setRange(0, kMaxSide);
    labelHeight = withName(new QLabel(tr("Height"), groupBoxAreaSetting), "labelHeight");
    spinBoxHeight = withName(new QSpinBox(groupBoxAreaSetting), "spinBoxHeight");
    spinBoxHeight->setRange(0, kMaxSide);
    pushButtonRefresh = withName(new QPushButton(tr("Refresh"), groupBoxAreaSetting), "pushButtonRefresh");
    label_hint = withName(new QLabel(tr("The device restarts by itself after a resolution is set"), groupBoxAreaSetting), "label_hint");
    pushButtonSend = withName(new QPushButton(tr("Send"), groupBoxAreaSetting), "pushButtonSend");
    // The casts give the braced list one element type; pointers to different widget classes would
    // not deduce. List order is the order from left to right.
    for (QWidget *widget : {static_cast<QWidget *>(labelWidth), static_cast<QWidget *>(spinBoxWidth),
                            static_cast<QWidget *>(labelHeight), static_cast<QWidget *>(spinBoxHeight),
                            static_cast<QWidget *>(pushButtonRefresh), static_cast<QWidget *>(label_hint),
                            static_cast<QWidget *>(pushButtonSend)})
        areaRow->addWidget(widget);
    verticalLayout->addWidget(groupBoxAreaSetting);

    // Modes, the scene and the window editors.
    groupBoxSplitScreen = withName(new QGroupBox(tr("Split screen settings"), dialog), "groupBoxSplitScreen");
    auto *splitBox = new QVBoxLayout(groupBoxSplitScreen);
    // A widget created with the splitter as parent joins it as the next pane. Creation order
    // therefore sets the indexes used below: 0 the mode buttons, 1 the view, 2 the editors.
    splitter = withName(new QSplitter(Qt::Horizontal, groupBoxSplitScreen), "splitter");
    splitter->setHandleWidth(1);
    splitBox->addWidget(splitter, 1);

    // The pane is at least 150 wide, and wide enough for the longest mode name: the splitter
    // gives it no less than what its column of buttons needs.
    frameScreenSetting = withName(new QFrame(splitter), "frameScreenSetting");
    auto *buttonPane = new QVBoxLayout(frameScreenSetting);
    buttonPane->setContentsMargins(0, 0, 0, 0);
    scrollArea = withName(new QScrollArea(frameScreenSetting), "scrollArea");
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setMinimumWidth(150);
    auto *buttonColumn = withName(new QWidget(scrollArea), "scrollAreaWidgetContents");
    verticalLayout_5 = withName(new QVBoxLayout(buttonColumn), "verticalLayout_5");
    verticalLayout_5->setAlignment(Qt::AlignTop);
    // Appends one button to the column, so the order of the calls is the order on screen.
    // Auto-exclusion works among siblings: buttonColumn has to be the parent of each button for
    // checking one to uncheck the others.
    const auto modeButton = [&](const char *name, const QString &text) {
        auto *button = withName(new PipModeButton(text, buttonColumn), name);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        verticalLayout_5->addWidget(button);
        return button;
    };
    btnFullScreen = modeButton("btnFullScreen", tr("FullScreen"));
    btnDoubleScreen = modeButton("btnDoubleScreen", tr("Dual screen"));
    btnTripleScreen = modeButton("btnTripleScreen", tr("Triple screen"));
    btnQuardrupleScreen = modeButton("btnQuardrupleScreen", tr("Quad screen"));
    btnQuintupleScrenn = modeButton("btnQuintupleScrenn", tr("Quintuple screen"));
    btnCustomizeScreen = modeButton("btnCustomizeScreen", tr("Customer"));
    btnCustomizeScreen->setMinimumHeight(30);
    scrollArea->setWidget(buttonColumn);
    keepPanelWhole(scrollArea);
    buttonPane->addWidget(scrollArea);

    frameView = withName(new QFrame(splitter), "frameView");
    // The view fits the display area into whatever width it gets; the user-mode page, narrower
    // than the dialog, needs the room for the mode names beside it.
    frameView->setMinimumWidth(kViewMinimumWidth);
    auto *viewGrid = new QGridLayout(frameView);
    SplitScreengraphicsView = withName(new QGraphicsView(frameView), "SplitScreengraphicsView");
    viewGrid->addWidget(SplitScreengraphicsView, 0, 0);
    // Only row 0 has a stretch, so extra height goes to the view and the zoom row below keeps its
    // natural height.
    viewGrid->setRowStretch(0, 10);
    auto *zoomRow = new QHBoxLayout;
    labelProportion = withName(new QLabel(tr("Zoom:"), frameView), "labelProportion");
    // The four radio buttons exclude one another just by sharing frameView as parent; no button
    // group is needed.
    radioBtnZoom4_3 = withName(new QRadioButton(tr("4:3"), frameView), "radioBtnZoom4_3");
    radioBtnZoom16_9 = withName(new QRadioButton(tr("16:9"), frameView), "radioBtnZoom16_9");
    radioBtnZoomFull = withName(new QRadioButton(tr("Full"), frameView), "radioBtnZoomFull");
    radioButtonZoomOriginal = withName(new QRadioButton(tr("Original"), frameView), "radioButtonZoomOriginal");
    for (QWidget *widget : {static_cast<QWidget *>(labelProportion), static_cast<QWidget *>(radioBtnZoom4_3),
                            static_cast<QWidget *>(radioBtnZoom16_9), static_cast<QWidget *>(radioBtnZoomFull),
                            static_cast<QWidget *>(radioButtonZoomOriginal)})
        zoomRow->addWidget(widget);
    viewGrid->addLayout(zoomRow, 1, 0);

    frame_2 = withName(new QFrame(splitter), "frame_2");
    // With the width fixed, dragging a handle or resizing the dialog changes only the other two
    // panes. placeUnderTheView relies on the same constant to size the scroll area around this
    // frame.
    frame_2->setFixedWidth(kEditorsWidth);
    auto *editors = new QGridLayout(frame_2);
    labelAudioSource = withName(new QLabel(tr("Audio Source:"), frame_2), "labelAudioSource");
    comboBoxAudioSource = withName(new QComboBox(frame_2), "comboBoxAudioSource");
    editors->addWidget(labelAudioSource, 0, 0);
    editors->addWidget(comboBoxAudioSource, 0, 1);
    btnDelete = withName(new QPushButton(tr("Delete Window"), frame_2), "btnDelete");
    editors->addWidget(btnDelete, 1, 0, 1, 2);
    labelScreen = withName(new QLabel(tr("Screen:"), frame_2), "labelScreen");
    comboBoxScreen = withName(new QComboBox(frame_2), "comboBoxScreen");
    editors->addWidget(labelScreen, 2, 0);
    editors->addWidget(comboBoxScreen, 2, 1);
    CusWindowPosFrame = withName(new QFrame(frame_2), "CusWindowPosFrame");
    auto *positionGrid = new QGridLayout(CusWindowPosFrame);
    positionGrid->setContentsMargins(0, 0, 0, 0);
    doubleSpinBoxCusWindowX = positionBox(CusWindowPosFrame, "doubleSpinBoxCusWindowX", -kMaxSide);
    doubleSpinBoxCusWindowY = positionBox(CusWindowPosFrame, "doubleSpinBoxCusWindowY", -kMaxSide);
    doubleSpinBoxCusWindowWidth = positionBox(CusWindowPosFrame, "doubleSpinBoxCusWindowWidth", 1);
    doubleSpinBoxCusWindowHeight = positionBox(CusWindowPosFrame, "doubleSpinBoxCusWindowHeight", 1);
    spinBoxCusWindowZ = withName(new QSpinBox(CusWindowPosFrame), "spinBoxCusWindowZ");
    spinBoxCusWindowZ->setRange(1, 99);
    pushButton_editSize = withName(new MCCusSwitchButton(CusWindowPosFrame), "pushButton_editSize");
    pushButton_editChannel = withName(new MCCusSwitchButton(CusWindowPosFrame), "pushButton_editChannel");
    pushButton_touchEnable = withName(new MCCusSwitchButton(CusWindowPosFrame), "pushButton_touchEnable");
    // Array order is the grid order: X lands in row 0 and Touch in row 7. A new editor needs only
    // an entry here.
    const std::pair<QString, QWidget *> rows[] = {
        {tr("X:"), doubleSpinBoxCusWindowX},
        {tr("Y:"), doubleSpinBoxCusWindowY},
        {tr("Width:"), doubleSpinBoxCusWindowWidth},
        {tr("Height:"), doubleSpinBoxCusWindowHeight},
        {tr("Z:"), spinBoxCusWindowZ},
        {tr("Edit size"), pushButton_editSize},
        {tr("Edit channel"), pushButton_editChannel},
        {tr("Touch"), pushButton_touchEnable},
    };
    int row = 0;
    for (const auto &[label, field] : rows) {
        positionGrid->addWidget(new QLabel(label, CusWindowPosFrame), row, 0);
        // The row advances only after the field is placed, so a label and its field share a row.
        positionGrid->addWidget(field, row++, 1);
    }
    editors->addWidget(CusWindowPosFrame, 3, 0, 1, 2);
    // Row 4 holds nothing and takes the spare height, which keeps the editors in rows 0 to 3
    // together at the top.
    editors->setRowStretch(4, 1);

    // The factors are stored with the panes, not with the positions, so placeUnderTheView has to
    // set them again after it reorders the splitter.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 6);
    splitter->setStretchFactor(2, 3);

    auto *actions = new QHBoxLayout;
    RefreshBtn = withName(new QPushButton(tr("Refresh"), groupBoxSplitScreen), "RefreshBtn");
    DeleteBtn = withName(new QPushButton(tr("Delete"), groupBoxSplitScreen), "DeleteBtn");
    SaveBtn = withName(new QPushButton(tr("Save"), groupBoxSplitScreen), "SaveBtn");
    SendBtn = withName(new QPushButton(tr("Send"), groupBoxSplitScreen), "SendBtn");
    actions->addStretch(1);
    actions->setSpacing(8);
    for (QPushButton *button : {RefreshBtn, DeleteBtn, SaveBtn, SendBtn}) {
        // Their texts clear of their edges also where the page around the box pads no button.
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 10px; }"));
        actions->addWidget(button);
    }
    splitBox->addLayout(actions);
    // The only box with a stretch: extra dialog height goes here, and the area and EDID boxes keep
    // theirs.
    verticalLayout->addWidget(groupBoxSplitScreen, 1);

    // EDID.
    groupBox = withName(new QGroupBox(tr("EDID settings"), dialog), "groupBox");
    auto *edidRow = new QHBoxLayout(groupBox);
    btnSetEDID = withName(new QPushButton(tr("SetEDID"), groupBox), "btnSetEDID");
    edidRow->addWidget(btnSetEDID);
    edidRow->addStretch(1);
    verticalLayout->addWidget(groupBox);
}

// Derived from the splitter, so no separate flag can drift from the layout. It is false after
// setupUi, which creates the splitter horizontal.
bool HDMIChipSettingDlgForm::underTheView() const
{
    return splitter->orientation() == Qt::Vertical;
}

// Switches between three panes side by side and two stacked ones, the lower holding the mode
// buttons and the editors. Asking for the current arrangement does nothing, which also means the
// way back runs only after the first branch has created scrollAreaEditors.
void HDMIChipSettingDlgForm::placeUnderTheView(bool under)
{
    if (under == underTheView())
        return;
    if (under) {
        // The lower pane is built on the first switch and kept from then on; a dialog that never
        // switches has neither it nor its scroll area.
        if (!frameUnderTheView) {
            frameUnderTheView = withName(new QWidget(splitter), "frameUnderTheView");
            auto *row = new QHBoxLayout(frameUnderTheView);
            row->setContentsMargins(0, 0, 0, 0);
            scrollAreaEditors = withName(new QScrollArea(frameUnderTheView), "scrollAreaEditors");
            scrollAreaEditors->setWidgetResizable(true);
            scrollAreaEditors->setFrameShape(QFrame::NoFrame);
            scrollAreaEditors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Leaves room for the vertical scroll bar beside the editors: with a bar 16 pixels
            // wide, 250 + 16 = 266. Without it the bar would cut into the fixed-width frame, and
            // no horizontal bar could reach the hidden part.
            scrollAreaEditors->setFixedWidth(
                kEditorsWidth + scrollAreaEditors->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollAreaEditors));
            row->addWidget(scrollAreaEditors);
        }
        auto *row = static_cast<QHBoxLayout *>(frameUnderTheView->layout());
        // Inserting into this row takes the mode buttons out of the splitter. Index 0 puts them
        // left of the editors, and the stretch gives them the width that the fixed scroll area
        // leaves.
        row->insertWidget(0, frameScreenSetting, 1);
        scrollAreaEditors->setWidget(frame_2);
        splitter->setOrientation(Qt::Vertical);
        // The view is already in the splitter, so this only moves it to the top; the lower pane
        // follows at index 1.
        splitter->insertWidget(0, frameView);
        splitter->insertWidget(1, frameUnderTheView);
        // Needed from the second switch on, because the way back hides this pane.
        frameUnderTheView->show();
        // Extra height goes to the view.
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
        // Keeps the user from dragging the handle until one of the two panes vanishes.
        for (int index : {0, 1})
            splitter->setCollapsible(index, false);
        return;
    }
    // Releases frame_2 from the scroll area without deleting it. It has no parent until the
    // splitter adopts it below.
    scrollAreaEditors->takeWidget();
    splitter->setOrientation(Qt::Horizontal);
    splitter->insertWidget(0, frameScreenSetting);
    splitter->insertWidget(1, frameView);
    splitter->insertWidget(2, frame_2);
    // By now pushed to index 3 and without the panes it held, it stays in the splitter, hidden and
    // taking no room, for the next switch.
    frameUnderTheView->hide();
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 6);
    splitter->setStretchFactor(2, 3);
    // Changing its parent hid the frame, so it is shown explicitly.
    frame_2->show();
}
