/*
 * Builds the widget tree of a calibration page in code and fills in its texts. setupUi puts a
 * frame for a canvas on the left of a splitter and a scrolling column of panels on the right, and
 * adds the panels to that column in their visual order. Repeated widgets come from constant tables
 * that pair an object name with a pointer to the form member that will hold the widget, so one
 * loop can create, store and place them. retranslateUi dereferences those members, some through
 * the same tables, so it must not run before setupUi has created them. setupUi calls it itself
 * near its end, then connects slots by object name, which makes the object names part of the
 * contract.
 */
#include "MCCorrect_newForm.h"

#include "shell/ScrollPanel.h"
#include "shell/NamedWidget.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Form = MCCorrect_newForm;

constexpr int kHeadingPoints = 15;
constexpr int kSwitchPoints = 11;
constexpr int kControlPoints = 12;
constexpr int kStepButtonWidth = 36;
// Used as the minimum width and the minimum height of the tool buttons in the last row.
constexpr int kToolButtonSide = 34;
// The largest unsigned 16-bit value. Slider and box of a batch row both get this limit, so a value
// valid in one is never clamped by the other.
constexpr int kBatchMaximum = 65535;
// Bounds the start and end boxes of the segment table. It equals the batch limit but is a separate
// constant, so one can change without the other.
constexpr int kSegmentMaximum = 65535;
// QSpinBox stores an int, whose limit on the usual platforms is 2147483647, so this nine-digit
// bound still fits.
constexpr int kStretchMaximum = 999999999;
// Together with the maximum this replaces the default range of QDoubleSpinBox, 0.0 to 99.99, which
// would clamp negative coefficients and those of 100 or more. The two bounds are not symmetric:
// the lower one is about -1e13, the upper one 1e16.
constexpr double kCoefficientMinimum = -9999999999999.0;
constexpr double kCoefficientMaximum = 1e16;

// Passing the host to the constructor installs the layout on it and makes the host its owner, so
// callers never delete the result. Use it once per host: Qt does not install a second layout on a
// widget that already has one.
template <typename L>
L *layoutOn(QWidget *host, const char *name)
{
    auto *layout = new L(host);
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Starts from the font the widget has now, so family and other attributes survive. Bold is written
// on every call, so leaving out the argument turns bold off instead of keeping it.
void setPoints(QWidget *widget, int points, bool bold = false)
{
    QFont font = widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    widget->setFont(font);
}

// Returns a new item each time because a layout item belongs to one layout. The caller must hand
// it to a layout with addItem, which takes ownership; otherwise it leaks.
QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A heading row: its fold button, its bold title and, after a spacer, what the row carries on the right.
QFrame *headingFrame(QWidget *parent, const char *name, const char *layoutName, QRadioButton *&fold,
                     const char *foldName, QLabel *&title, const char *titleName)
{
    // The fold button and the title come back through references to pointers, so the form members
    // passed by the caller are assigned here.
    auto *frame = named<QFrame>(parent, name);
    auto *row = layoutOn<QHBoxLayout>(frame, layoutName);
    // Radio buttons with the same parent exclude each other by default. Alone in its own frame,
    // the fold button is independent of the other headings and can be clicked on and off again; a
    // second radio button in the same frame would couple the two.
    fold = named<QRadioButton>(frame, foldName);
    title = named<QLabel>(frame, titleName);
    setPoints(title, kHeadingPoints, true);
    row->addWidget(fold);
    row->addWidget(title);
    // The spacer goes last, so a widget that the caller later appends to frame->layout() lands at
    // the right edge, as the simulation switch and btnClean do.
    row->addItem(horizontalSpacer());
    return frame;
}

// One entry of the 3 x 3 coefficient matrix, its row frame and its widgets.
struct CoefficientEntry
{
    // Suffix for the object names of the buttons, the box and the check box: "RG" gives
    // btnMinus_RG, btnPlus_RG, doubleSpinBox_RG and checkBox_Particle_RG. The label has its own
    // field because its name does not follow this pattern.
    const char *entry;
    const char *labelName;
    // Row inside the grid of the entry's frame, 0 to 2. It does not select the frame; that follows
    // from the entry's position in the table.
    int row;
    // Pointers to members name a slot in the form, not a widget. The table can therefore be
    // constant and shared, and it yields usable widgets only for a form whose setupUi has filled
    // those slots.
    QLabel *Form::*label;
    QPushButton *Form::*minus;
    QPushButton *Form::*plus;
    QDoubleSpinBox *Form::*box;
    QCheckBox *Form::*fine;
};

// The order is significant: setupUi puts entry i into frame i / 3, so the entries must stay in
// groups of three. Entry 4, GG, goes to index 1, frame_GG, and to row 1 of its grid. The label
// numbers follow no such order: RB has label_70 while RR has label_71.
const CoefficientEntry kCoefficients[] = {
    {"RR", "label_71", 0, &Form::label_71, &Form::btnMinus_RR, &Form::btnPlus_RR, &Form::doubleSpinBox_RR, &Form::checkBox_Particle_RR},
    {"RG", "label_72", 1, &Form::label_72, &Form::btnMinus_RG, &Form::btnPlus_RG, &Form::doubleSpinBox_RG, &Form::checkBox_Particle_RG},
    {"RB", "label_70", 2, &Form::label_70, &Form::btnMinus_RB, &Form::btnPlus_RB, &Form::doubleSpinBox_RB, &Form::checkBox_Particle_RB},
    {"GR", "label_73", 0, &Form::label_73, &Form::btnMinus_GR, &Form::btnPlus_GR, &Form::doubleSpinBox_GR, &Form::checkBox_Particle_GR},
    {"GG", "label_75", 1, &Form::label_75, &Form::btnMinus_GG, &Form::btnPlus_GG, &Form::doubleSpinBox_GG, &Form::checkBox_Particle_GG},
    {"GB", "label_74", 2, &Form::label_74, &Form::btnMinus_GB, &Form::btnPlus_GB, &Form::doubleSpinBox_GB, &Form::checkBox_Particle_GB},
    {"BR", "label_78", 0, &Form::label_78, &Form::btnMinus_BR, &Form::btnPlus_BR, &Form::doubleSpinBox_BR, &Form::checkBox_Particle_BR},
    {"BG", "label_77", 1, &Form::label_77, &Form::btnMinus_BG, &Form::btnPlus_BG, &Form::doubleSpinBox_BG, &Form::checkBox_Particle_BG},
    {"BB", "label_76", 2, &Form::label_76, &Form::btnMinus_BB, &Form::btnPlus_BB, &Form::doubleSpinBox_BB, &Form::checkBox_Particle_BB},
};

// One row frame of the matrix: its grid, its colour label and the senior box of its diagonal entry.
struct CoefficientRow
{
    const char *frameName;
    const char *gridName;
    const char *colourName;
    // Object name of the check box at the right end of the frame's first grid row.
    const char *seniorName;
    QFrame *Form::*frame;
    // Stored in the form by the loop that creates the frames, then read back by the loop that adds
    // the nine entries.
    QGridLayout *Form::*grid;
    QLabel *Form::*colour;
    QCheckBox *Form::*senior;
};

// Must keep the order of the groups in kCoefficients: index 0 receives entries 0 to 2, index 1
// entries 3 to 5 and index 2 entries 6 to 8.
const CoefficientRow kCoefficientRows[] = {
    {"frame_RR", "gridLayout_16", "label_adjust_11", "checkBox_Change_RR", &Form::frame_RR, &Form::gridLayout_16,
     &Form::label_adjust_11, &Form::checkBox_Change_RR},
    {"frame_GG", "gridLayout_15", "label_adjust_12", "checkBox_Change_GG", &Form::frame_GG, &Form::gridLayout_15,
     &Form::label_adjust_12, &Form::checkBox_Change_GG},
    {"frame_BB", "gridLayout_8", "label_adjust_13", "checkBox_Change_BB", &Form::frame_BB, &Form::gridLayout_8,
     &Form::label_adjust_13, &Form::checkBox_Change_BB},
};

// One row of the multi-batch panel: its frame (by index into kBatchFrames), label, slider and box.
struct BatchRow
{
    // Used as an array index without a check, so it must be 0, 1 or 2.
    int frame;
    const char *labelName;
    // Appended to "slider_" and "spinBox_" to form the two object names, so "R_G" gives slider_R_G
    // and spinBox_R_G.
    const char *suffix;
    QLabel *Form::*label;
    QSlider *Form::*slider;
    QSpinBox *Form::*box;
};

// Within a colour its own entry comes first, then the other two, unlike the row-by-row order of
// the matrix tables. The grid row is the table index modulo 3, so each frame needs its three rows
// together: index 5, G_B, lands in frame 1 at row 2.
const BatchRow kBatchRows[] = {
    {0, "label", "R", &Form::label, &Form::slider_R, &Form::spinBox_R},
    {0, "label_2", "R_G", &Form::label_2, &Form::slider_R_G, &Form::spinBox_R_G},
    {0, "label_3", "R_B", &Form::label_3, &Form::slider_R_B, &Form::spinBox_R_B},
    {1, "label_4", "G", &Form::label_4, &Form::slider_G, &Form::spinBox_G},
    {1, "label_7", "G_R", &Form::label_7, &Form::slider_G_R, &Form::spinBox_G_R},
    {1, "label_9", "G_B", &Form::label_9, &Form::slider_G_B, &Form::spinBox_G_B},
    {2, "label_10", "B", &Form::label_10, &Form::slider_B, &Form::spinBox_B},
    {2, "label_11", "B_R", &Form::label_11, &Form::slider_B_R, &Form::spinBox_B_R},
    {2, "label_12", "B_G", &Form::label_12, &Form::slider_B_G, &Form::spinBox_B_G},
};

// A colour frame of the multi-batch panel with its grid. Both are stored in the form so that the
// rows can be added in a second pass.
struct BatchFrame
{
    const char *frameName;
    const char *gridName;
    QFrame *Form::*frame;
    QGridLayout *Form::*grid;
};

// The positions here are the values that BatchRow::frame refers to; reordering this table means
// renumbering that field.
const BatchFrame kBatchFrames[] = {
    {"frameRed", "gridRed", &Form::frameRed, &Form::gridRed},
    {"frameGreen", "gridGreen", &Form::frameGreen, &Form::gridGreen},
    {"frameBlue", "gridBlue", &Form::frameBlue, &Form::gridBlue},
};

// A widget of the form by its object name, and its cell in its frame's grid.
template <typename W>
struct Placed
{
    // Becomes the object name of the widget, which is what slots connected by name are matched
    // against.
    const char *name;
    // W is the class that placeAll creates, so a table holds widgets of one type.
    W *Form::*widget;
    int row;
    int column;
};

// Creates every widget of the table on `parent` and puts it in its cell of `grid`.
template <typename W, std::size_t N>
void placeAll(Form *form, QWidget *parent, QGridLayout *grid, const Placed<W> (&table)[N])
{
    // The array is taken by reference, so its length is deduced and a table can grow without a
    // count to maintain. Two entries with the same cell would overlap, since a grid does not
    // replace what a cell already holds.
    for (const Placed<W> &entry : table) {
        // The member is assigned before the grid call reads it back through the same pointer. The
        // dot binds tighter than ->*, so no parentheses are needed around entry.widget.
        form->*entry.widget = named<W>(parent, entry.name);
        grid->addWidget(form->*entry.widget, entry.row, entry.column);
    }
}

// The correction-type buttons and their cells in gridLayout_2.
const Placed<QRadioButton> kTypeButtons[] = {
    {"radioBtn4P", &Form::radioBtn4P, 0, 1},           {"radioBtnSixPic", &Form::radioBtnSixPic, 0, 2},
    {"radioBtnEightPic", &Form::radioBtnEightPic, 0, 3}, {"radioBtn10Pic", &Form::radioBtn10Pic, 1, 1},
    {"radioBtnLowGray", &Form::radioBtnLowGray, 1, 2}, {"radioBtn1L", &Form::radioBtn1L, 1, 3},
    {"radioBtn2L", &Form::radioBtn2L, 2, 1},           {"radioBtn3L", &Form::radioBtn3L, 2, 2},
    {"radioBtn4L", &Form::radioBtn4L, 2, 3},           {"radioBtnCH", &Form::radioBtnCH, 3, 1},
    {"radioBtnCHZIP", &Form::radioBtnCHZIP, 3, 2},     {"radioBtnALL", &Form::radioBtnALL, 3, 3},
    {"radioBtnDC_Lum", &Form::radioBtnDC_Lum, 4, 1},   {"radioBtnDC_Chroma", &Form::radioBtnDC_Chroma, 4, 2},
};

// The nine matrix-entry marks of frame_9, row by row.
QCheckBox *Form::*const kMatrixChecks[] = {&Form::checkBox_R_R, &Form::checkBox_R_G, &Form::checkBox_R_B,
                                           &Form::checkBox_G_R, &Form::checkBox_G_G, &Form::checkBox_G_B,
                                           &Form::checkBox_B_R, &Form::checkBox_B_G, &Form::checkBox_B_B};

// The gaps in the cells are deliberate room for what setupUi adds itself: the line in row 4, fixed
// spacers in rows 6 and 8, and a stretching spacer in column 2.
const Placed<QPushButton> kFormOperationButtons[] = {
    {"btnImport_3", &Form::btnImport_3, 5, 1}, {"btnExport_2", &Form::btnExport_2, 5, 3},
    {"btnImport", &Form::btnImport, 7, 1},     {"btnExport", &Form::btnExport, 7, 3},
    {"btnSend", &Form::btnSend, 7, 4},         {"btnErase", &Form::btnErase, 9, 1},
    {"btnReload", &Form::btnReload, 9, 3},     {"btnSave", &Form::btnSave, 9, 4},
};

// Two rows of three buttons. Column 3 stays free for the spacer that takes up the surplus width.
const Placed<QPushButton> kGrayButtons[] = {
    {"pushButton_GrayFileImport_2", &Form::pushButton_GrayFileImport_2, 0, 0},
    {"pushButton_GrayWrite_2", &Form::pushButton_GrayWrite_2, 0, 1},
    {"pushButton_GaryAutoErase_2", &Form::pushButton_GaryAutoErase_2, 0, 2},
    {"pushButton_GarySave_2", &Form::pushButton_GarySave_2, 1, 0},
    {"pushButton_GrayErase_2", &Form::pushButton_GrayErase_2, 1, 1},
    {"pushButton_GrayReload_2", &Form::pushButton_GrayReload_2, 1, 2},
};

// The segment-table boxes: start, end and stretch of the three segments.
struct SegmentBox
{
    const char *name;
    QSpinBox *Form::*box;
    // Row 0 and column 0 of the grid hold the captions, so boxes start at row 1 and column 1.
    int row;
    int column;
    // Upper bound of this box; the lower bound is 0 for all nine.
    int maximum;
};

// Rows are the segments 1 to 3; columns are start, end and stretch. The box numbers do not follow
// the columns: segment 2 uses spinBox_8, spinBox_9 and spinBox_7 in that order, so go by the cell
// and not by the number.
const SegmentBox kFormSegmentBoxes[] = {
    {"spinBox", &Form::spinBox, 1, 1, kSegmentMaximum},     {"spinBox_2", &Form::spinBox_2, 1, 2, kSegmentMaximum},
    {"spinBox_3", &Form::spinBox_3, 1, 3, kStretchMaximum}, {"spinBox_8", &Form::spinBox_8, 2, 1, kSegmentMaximum},
    {"spinBox_9", &Form::spinBox_9, 2, 2, kSegmentMaximum}, {"spinBox_7", &Form::spinBox_7, 2, 3, kStretchMaximum},
    {"spinBox_11", &Form::spinBox_11, 3, 1, kSegmentMaximum}, {"spinBox_12", &Form::spinBox_12, 3, 2, kSegmentMaximum},
    {"spinBox_10", &Form::spinBox_10, 3, 3, kStretchMaximum},
};

} // namespace

// Call it once for a page that has no layout yet, as it installs one. The widgets end up in the
// page's object tree through the layouts, the splitter and the scroll area, so Qt deletes them
// with the page and the members must not be used after that.
void MCCorrect_newForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("MCCorrect_new"));
    page->resize(1006, 730);
    verticalLayout_7 = layoutOn<QVBoxLayout>(page, "verticalLayout_7");
    // Without spacing and margins the splitter fills the page to its edges.
    verticalLayout_7->setSpacing(0);
    verticalLayout_7->setContentsMargins(0, 0, 0, 0);
    splitter = named<QSplitter>(page, "splitter");
    splitter->setOrientation(Qt::Horizontal);
    verticalLayout_7->addWidget(splitter);

    // Left: the frame the canvas goes into; its menu bar floats in the same grid cell.
    windowArea = named<QFrame>(splitter, "windowArea");
    gridLayout_4 = layoutOn<QGridLayout>(windowArea, "gridLayout_4");
    gridLayout_4->setSpacing(0);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    graphicsFrame = named<QFrame>(windowArea, "graphicsFrame");
    gridLayout_4->addWidget(graphicsFrame, 0, 0);
    // The order of the addWidget calls on the splitter sets the order from left to right: this
    // frame first, the stacked widget second.
    splitter->addWidget(windowArea);

    // Right: the scrolling panel, later the troubleshooting window.
    stackedWidget = named<QStackedWidget>(splitter, "stackedWidget");
    // Added to the stack first, so it has index 0, the page selected at the end of this method.
    page_common = named<QWidget>(stackedWidget, "page_common");
    auto *commonLayout = layoutOn<QVBoxLayout>(page_common, "verticalLayout_3");
    scrollArea = named<QScrollArea>(page_common, "scrollArea");
    // Content that cannot shrink to the width of the panel is cut off at the side, with no bar to
    // reach it, so the minimum widths of the widgets below matter.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below reparents it into the scroll area, which
    // then owns it.
    scrollAreaWidgetContents = named<QWidget, QWidget>(nullptr, "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 960, 2340));
    // Child widgets inherit this size through Qt's font propagation. Headings and switches
    // override it with their own setPoints call.
    setPoints(scrollAreaWidgetContents, kControlPoints);
    verticalLayout_2 = layoutOn<QVBoxLayout>(scrollAreaWidgetContents, "verticalLayout_2");
    // Resizable while the content is still empty: switched on later, it would lay out (and style)
    // the whole panel at once.
    scrollArea->setWidgetResizable(true);
    // The content has its layout by now, which QScrollArea expects before setWidget. The panels
    // added to that layout later still show up in the scroll area.
    scrollArea->setWidget(scrollAreaWidgetContents);
    keepPanelWhole(scrollArea);
    commonLayout->addWidget(scrollArea);
    stackedWidget->addWidget(page_common);
    page_Troubleshoot = named<QWidget>(stackedWidget, "page_Troubleshoot");
    // Gets index 1. The page is left empty here, without a layout.
    stackedWidget->addWidget(page_Troubleshoot);
    splitter->addWidget(stackedWidget);

    // From here on, panels are made as children of content and appended to column. The order of
    // the column calls is the order on screen from top to bottom, so moving a block moves its
    // panel.
    QWidget *content = scrollAreaWidgetContents;
    QVBoxLayout *column = verticalLayout_2;

    // Switches.
    frame_6 = headingFrame(content, "frame_6", "horizontalLayout_10", radioButton_Switch, "radioButton_Switch",
                           label_Switch, "label_Switch");
    column->addWidget(frame_6);
    frame_15 = named<QFrame>(content, "frame_15");
    gridLayout_11 = layoutOn<QGridLayout>(frame_15, "gridLayout_11");
    // Four rows of two switches. The table is local because nothing outside this method needs it;
    // retranslateUi reaches the switches through their members.
    const Placed<MCCusSwitchButton> switches[] = {
        {"btnSwitchCorrect", &Form::btnSwitchCorrect, 0, 0}, {"pushButton_ByPass", &Form::pushButton_ByPass, 0, 1},
        {"pushButton_Gray", &Form::pushButton_Gray, 1, 0},   {"pushButton_delicacy", &Form::pushButton_delicacy, 1, 1},
        {"pushButton_isLinked", &Form::pushButton_isLinked, 2, 0}, {"btnSwitchMark", &Form::btnSwitchMark, 2, 1},
        {"btnScreenPrint", &Form::btnScreenPrint, 3, 0},     {"btnSwitch", &Form::btnSwitch, 3, 1},
    };
    placeAll(this, frame_15, gridLayout_11, switches);
    for (const auto &entry : switches) {
        MCCusSwitchButton *button = this->*entry.widget;
        // Qt buttons ignore setChecked until they are checkable, so this has to come before any
        // initial state is set.
        button->setCheckable(true);
        setPoints(button, kSwitchPoints);
    }
    // This switch starts on. Slots connected by name do not see the change, because that
    // connection is made in the last line of this method.
    btnSwitchMark->setChecked(true);
    column->addWidget(frame_15);

    // Screen print, with the simulation switch on the heading.
    frame_ScreenPrintTitle = headingFrame(content, "frame_ScreenPrintTitle", "horizontalLayout_17",
                                          radioButton_ScreenPrint, "radioButton_ScreenPrint", label_13, "label_13");
    btnSwitchSimulate = named<MCCusSwitchButton>(frame_ScreenPrintTitle, "btnSwitchSimulate");
    btnSwitchSimulate->setCheckable(true);
    // Applies to this switch alone; the eight switches above keep the inherited direction.
    btnSwitchSimulate->setLayoutDirection(Qt::RightToLeft);
    setPoints(btnSwitchSimulate, kSwitchPoints);
    // Appended behind the heading's spacer, which puts it at the right edge.
    frame_ScreenPrintTitle->layout()->addWidget(btnSwitchSimulate);
    column->addWidget(frame_ScreenPrintTitle);

    settingsFrame = named<QFrame>(content, "settingsFrame");
    auto *settingsColumn = layoutOn<QVBoxLayout>(settingsFrame, "verticalLayout_9");
    frame_2 = named<QFrame>(settingsFrame, "frame_2");
    // This layout is built directly and has no object name, so it can be reached through
    // frame_2->layout() but not by name.
    auto *titleRow = new QHBoxLayout(frame_2);
    title_setting = named<QLabel>(frame_2, "title_setting");
    setPoints(title_setting, kHeadingPoints, true);
    // Shows no text: retranslateUi clears it and gives it a tooltip. It stands before the spacer
    // to stay next to the title.
    label_tipicon = named<QLabel>(frame_2, "label_tipicon");
    label_workCard = named<QLabel>(frame_2, "label_workCard");
    titleRow->addWidget(title_setting);
    titleRow->addWidget(label_tipicon);
    titleRow->addItem(horizontalSpacer());
    titleRow->addWidget(label_workCard);
    settingsColumn->addWidget(frame_2);
    // Left without children and without a layout here, so whatever fills it has to bring a layout.
    frame_ScreenPrint = named<QFrame>(settingsFrame, "frame_ScreenPrint");
    settingsColumn->addWidget(frame_ScreenPrint);
    frame_screen_setting = named<QFrame>(settingsFrame, "frame_screen_setting");
    auto *colourRow = new QHBoxLayout(frame_screen_setting);
    label_screen = named<QLabel>(frame_screen_setting, "label_screen");
    colourRow->addWidget(label_screen);
    // The braced list needs a single element type. std::pair deduces const char * for every name,
    // whatever its length, so the four pairs match as long as the four members have the same type.
    for (auto [button, name] : {std::pair{&Form::btnR, "btnR"}, std::pair{&Form::btnG, "btnG"},
                                std::pair{&Form::btnB, "btnB"}, std::pair{&Form::btnWhite, "btnWhite"}}) {
        this->*button = named<QToolButton>(frame_screen_setting, name);
        colourRow->addWidget(this->*button);
    }
    colourRow->addItem(horizontalSpacer());
    settingsColumn->addWidget(frame_screen_setting);
    frame_14 = named<QFrame>(settingsFrame, "frame_14");
    auto *particleRow = new QHBoxLayout(frame_14);
    label_adjust = named<QLabel>(frame_14, "label_adjust");
    btnMinus = named<QPushButton>(frame_14, "btnMinus");
    btnPlus = named<QPushButton>(frame_14, "btnPlus");
    checkBox_Particle = named<QCheckBox>(frame_14, "checkBox_Particle");
    particleRow->addWidget(label_adjust);
    particleRow->addWidget(btnMinus);
    particleRow->addWidget(btnPlus);
    particleRow->addItem(horizontalSpacer());
    particleRow->addWidget(checkBox_Particle);
    settingsColumn->addWidget(frame_14);
    column->addWidget(settingsFrame);

    // Start position of the test image on the PC output.
    frame_4 = named<QFrame>(content, "frame_4");
    auto *startColumn = layoutOn<QVBoxLayout>(frame_4, "verticalLayout_5");
    frame_5 = named<QFrame>(frame_4, "frame_5");
    auto *startRow = new QHBoxLayout(frame_5);
    label_8 = named<QLabel>(frame_5, "label_8");
    label_5 = named<QLabel>(frame_5, "label_5");
    spinBoxStartX = named<QSpinBox>(frame_5, "spinBoxStartX");
    label_6 = named<QLabel>(frame_5, "label_6");
    spinBoxStartY = named<QSpinBox>(frame_5, "spinBoxStartY");
    // The casts give the list one element type; QLabel * and QSpinBox * could not be mixed in it.
    for (QWidget *widget : {static_cast<QWidget *>(label_8), static_cast<QWidget *>(label_5),
                            static_cast<QWidget *>(spinBoxStartX), static_cast<QWidget *>(label_6),
                            static_cast<QWidget *>(spinBoxStartY)})
        startRow->addWidget(widget);
    // With click focus neither the Tab key nor the mouse wheel gives the box the keyboard focus,
    // as the default policy of a spin box would.
    for (QSpinBox *box : {spinBoxStartX, spinBoxStartY})
        box->setFocusPolicy(Qt::ClickFocus);
    startColumn->addWidget(frame_5);
    column->addWidget(frame_4);

    frame_resetPCBDlg = named<QFrame>(content, "frame_resetPCBDlg");
    // The layout stays empty here and is kept in a member, so widgets can be added to this row
    // later.
    horizontalLayout_16 = layoutOn<QHBoxLayout>(frame_resetPCBDlg, "horizontalLayout_16");
    column->addWidget(frame_resetPCBDlg);

    // Coefficient adjustment.
    frame_16 = headingFrame(content, "frame_16", "horizontalLayout_4", radioButton_CoefficientAdjust,
                            "radioButton_CoefficientAdjust", label_CoefficientAdjust, "label_CoefficientAdjust");
    checkBox_Change = named<QCheckBox>(frame_16, "checkBox_Change");
    frame_16->layout()->addWidget(checkBox_Change);
    column->addWidget(frame_16);
    frame_Adjust = named<QFrame>(content, "frame_Adjust");
    auto *adjustColumn = layoutOn<QVBoxLayout>(frame_Adjust, "verticalLayout_8");
    // The frames and grids must exist before the next loop, which looks them up through the same
    // members.
    for (const CoefficientRow &row : kCoefficientRows) {
        // This local hides the form's member that is also called frame, which is created much
        // later in this method.
        auto *frame = named<QFrame>(frame_Adjust, row.frameName);
        this->*row.frame = frame;
        // The colour label takes column 0 and the senior box column 6 of the first grid row.
        // Columns 1 to 5 are left for the entries, three rows of them.
        this->*row.grid = layoutOn<QGridLayout>(frame, row.gridName);
        this->*row.colour = named<QLabel>(frame, row.colourName);
        this->*row.senior = named<QCheckBox>(frame, row.seniorName);
        (this->*row.grid)->addWidget(this->*row.colour, 0, 0);
        (this->*row.grid)->addWidget(this->*row.senior, 0, 6);
        adjustColumn->addWidget(frame);
    }
    for (int i = 0; i < int(std::size(kCoefficients)); ++i) {
        const CoefficientEntry &entry = kCoefficients[i];
        // Integer division picks the frame: entry 5, GB, gives 5 / 3 = 1, which is frame_GG, and
        // its own row field puts it in grid row 2.
        const CoefficientRow &row = kCoefficientRows[i / 3];
        QFrame *frame = this->*row.frame;
        QGridLayout *grid = this->*row.grid;
        const QString suffix = QLatin1String(entry.entry);
        this->*entry.label = named<QLabel>(frame, entry.labelName);
        // The suffix completes the object name, so the name matches that of the member. Slots
        // connected by name depend on this spelling.
        this->*entry.minus = named<QPushButton>(frame, QStringLiteral("btnMinus_") + suffix);
        this->*entry.plus = named<QPushButton>(frame, QStringLiteral("btnPlus_") + suffix);
        QDoubleSpinBox *box = named<QDoubleSpinBox>(frame, QStringLiteral("doubleSpinBox_") + suffix);
        this->*entry.box = box;
        this->*entry.fine = named<QCheckBox>(frame, QStringLiteral("checkBox_Particle_") + suffix);
        (this->*entry.minus)->setFixedWidth(kStepButtonWidth);
        (this->*entry.plus)->setFixedWidth(kStepButtonWidth);
        // Set first, because the box rounds its bounds and its value to the current number of
        // decimals. With the default of two, a step of 0.0001 from 1.00 would round back to 1.00
        // and the box would never move.
        box->setDecimals(4);
        box->setRange(kCoefficientMinimum, kCoefficientMaximum);
        box->setSingleStep(0.0001);
        // All nine boxes start at 1, the off-diagonal ones too, so the initial display is not an
        // identity matrix.
        box->setValue(1);
        box->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(this->*entry.label, entry.row, 1);
        // The step buttons enclose the box: minus in column 2, the box in column 3, plus in column
        // 4.
        grid->addWidget(this->*entry.minus, entry.row, 2);
        grid->addWidget(box, entry.row, 3);
        grid->addWidget(this->*entry.plus, entry.row, 4);
        grid->addWidget(this->*entry.fine, entry.row, 5);
    }
    column->addWidget(frame_Adjust);
    frame_13 = named<QFrame>(content, "frame_13");
    auto *adjustRow = layoutOn<QHBoxLayout>(frame_13, "horizontalLayout_5");
    pushButton_adjust = named<QPushButton>(frame_13, "pushButton_adjust");
    // The spacer comes first here, which pushes the button to the right, the reverse of a heading
    // row.
    adjustRow->addItem(horizontalSpacer());
    adjustRow->addWidget(pushButton_adjust);
    column->addWidget(frame_13);
    frame_11 = named<QFrame>(content, "frame_11");
    gridLayout_14 = layoutOn<QGridLayout>(frame_11, "gridLayout_14");
    label_32 = named<QLabel>(frame_11, "label_32");
    comboBox_Normal = named<QComboBox>(frame_11, "comboBox_Normal");
    // No items are added here. This policy makes the box follow its contents whenever they change,
    // where the default would settle the width at the first show.
    comboBox_Normal->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    doubleSpinBox_normal = named<QDoubleSpinBox>(frame_11, "doubleSpinBox_normal");
    label_33 = named<QLabel>(frame_11, "label_33");
    comboBox_Finely = named<QComboBox>(frame_11, "comboBox_Finely");
    doubleSpinBox_finely = named<QDoubleSpinBox>(frame_11, "doubleSpinBox_finely");
    for (QDoubleSpinBox *box : {doubleSpinBox_normal, doubleSpinBox_finely}) {
        box->setDecimals(4);
        // The maximum is not set, so it keeps the Qt default of 99.99 and the range is symmetric.
        // Negative steps are therefore accepted.
        box->setMinimum(-99.99);
    }
    gridLayout_14->addWidget(label_32, 0, 0);
    gridLayout_14->addWidget(comboBox_Normal, 0, 1);
    gridLayout_14->addWidget(doubleSpinBox_normal, 0, 2);
    gridLayout_14->addWidget(label_33, 1, 0);
    gridLayout_14->addWidget(comboBox_Finely, 1, 1);
    gridLayout_14->addWidget(doubleSpinBox_finely, 1, 2);
    column->addWidget(frame_11);

    // Multi-batch adjustment.
    frame_3 = headingFrame(content, "frame_3", "horizontalLayout_9", radioButton_MultiBatchAdjustment,
                           "radioButton_MultiBatchAdjustment", label_MultiBatchAdjustment, "label_MultiBatchAdjustment");
    btnClean = named<QPushButton>(frame_3, "btnClean");
    frame_3->layout()->addWidget(btnClean);
    column->addWidget(frame_3);
    MultiBatchAdjustment = named<QFrame>(content, "MultiBatchAdjustment");
    auto *batchColumn = layoutOn<QVBoxLayout>(MultiBatchAdjustment, "verticalLayout_4");
    // The three radio buttons get a frame of their own because those with the same parent exclude
    // each other: one colour at a time, independent of the other radio buttons on the page.
    rdRGB = named<QFrame>(MultiBatchAdjustment, "rdRGB");
    auto *colourChoice = new QHBoxLayout(rdRGB);
    rdRed = named<QRadioButton>(rdRGB, "rdRed");
    rdGreen = named<QRadioButton>(rdRGB, "rdGreen");
    rdBlue = named<QRadioButton>(rdRGB, "rdBlue");
    for (QRadioButton *button : {rdRed, rdGreen, rdBlue})
        colourChoice->addWidget(button);
    batchColumn->addWidget(rdRGB);
    // Same two passes as for the coefficients: the frames and grids are stored first, then the
    // rows look them up.
    for (const BatchFrame &frame : kBatchFrames) {
        this->*frame.frame = named<QFrame>(MultiBatchAdjustment, frame.frameName);
        this->*frame.grid = layoutOn<QGridLayout>(this->*frame.frame, frame.gridName);
        batchColumn->addWidget(this->*frame.frame);
    }
    // The frame comes from the row's own index, the grid row from i % 3. Entry 7, B_R, has frame 2
    // and 7 % 3 = 1, so it sits in the second row of frameBlue.
    for (int i = 0; i < int(std::size(kBatchRows)); ++i) {
        const BatchRow &row = kBatchRows[i];
        QFrame *frame = this->*kBatchFrames[row.frame].frame;
        QGridLayout *grid = this->*kBatchFrames[row.frame].grid;
        const QString suffix = QLatin1String(row.suffix);
        this->*row.label = named<QLabel>(frame, row.labelName);
        QSlider *slider = named<QSlider>(frame, QStringLiteral("slider_") + suffix);
        slider->setOrientation(Qt::Horizontal);
        QSpinBox *box = named<QSpinBox>(frame, QStringLiteral("spinBox_") + suffix);
        box->setFocusPolicy(Qt::ClickFocus);
        // Each value the box takes is written to the receiving card: a typed gain is taken once
        // it is finished, not digit by digit.
        box->setKeyboardTracking(false);
        // Slider and box get equal ranges but are not connected to each other here.
        slider->setRange(0, kBatchMaximum);
        box->setRange(0, kBatchMaximum);
        this->*row.slider = slider;
        this->*row.box = box;
        grid->addWidget(this->*row.label, i % 3, 0);
        grid->addWidget(slider, i % 3, 1);
        grid->addWidget(box, i % 3, 2);
    }
    column->addWidget(MultiBatchAdjustment);

    // Correction type, send type and the matrix-entry marks.
    frame_17 = headingFrame(content, "frame_17", "horizontalLayout_11", radioButton_CorrectType,
                            "radioButton_CorrectType", label_CorrectType, "label_CorrectType");
    column->addWidget(frame_17);
    frame_12 = named<QFrame>(content, "frame_12");
    auto *typeRow = layoutOn<QHBoxLayout>(frame_12, "horizontalLayout_2");
    label_14 = named<QLabel>(frame_12, "label_14");
    comboBox_Type = named<QComboBox>(frame_12, "comboBox_Type");
    typeRow->addWidget(label_14);
    typeRow->addWidget(comboBox_Type);
    typeRow->addItem(horizontalSpacer());
    column->addWidget(frame_12);
    frame_18 = headingFrame(content, "frame_18", "horizontalLayout_12", radioButton_sendType, "radioButton_sendType",
                            label_Sendtype, "label_Sendtype");
    checkBox = named<QCheckBox>(frame_18, "checkBox");
    // Lands right of the heading's spacer. retranslateUi gives it the same "senior" text as the
    // boxes of the coefficient panel.
    frame_18->layout()->addWidget(checkBox);
    column->addWidget(frame_18);
    frame_19 = named<QFrame>(content, "frame_19");
    gridLayout_2 = layoutOn<QGridLayout>(frame_19, "gridLayout_2");
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    label_send = named<QLabel>(frame_19, "label_send");
    // The caption has column 0 to itself; the buttons of the table start at column 1.
    gridLayout_2->addWidget(label_send, 0, 0);
    // All fourteen radio buttons become children of frame_19, so they form one exclusive group and
    // checking one clears the rest.
    placeAll(this, frame_19, gridLayout_2, kTypeButtons);
    column->addWidget(frame_19);
    frame_param = named<QFrame>(content, "frame_param");
    // The returned pointer is not kept. The frame is empty at this point; code that fills it can
    // get the layout through frame_param->layout().
    layoutOn<QVBoxLayout>(frame_param, "verticalLayout_6");
    column->addWidget(frame_param);
    frame_9 = named<QFrame>(content, "frame_9");
    gridLayout_9 = layoutOn<QGridLayout>(frame_9, "gridLayout_9");
    // Must list the names in the order of kMatrixChecks, because the loop pairs the two arrays by
    // index. A swapped name would tie a slot connected by name to the wrong entry.
    const char *const matrixNames[] = {"checkBox_R_R", "checkBox_R_G", "checkBox_R_B", "checkBox_G_R", "checkBox_G_G",
                                       "checkBox_G_B", "checkBox_B_R", "checkBox_B_G", "checkBox_B_B"};
    // The index gives the cell: i = 5 is checkBox_G_B, with row 5 / 3 = 1 and column 5 % 3 = 2.
    // The 9 must match the length of both arrays.
    for (int i = 0; i < 9; ++i) {
        this->*kMatrixChecks[i] = named<QCheckBox>(frame_9, matrixNames[i]);
        gridLayout_9->addWidget(this->*kMatrixChecks[i], i / 3, i % 3);
    }
    column->addWidget(frame_9);

    // Data operations.
    frame = named<QFrame>(content, "frame");
    auto *dealColumn = layoutOn<QVBoxLayout>(frame, "verticalLayout");
    frame_21 = headingFrame(frame, "frame_21", "horizontalLayout_15", radioButton_CorrectDeal,
                            "radioButton_CorrectDeal", label_CorrectDeal, "label_CorrectDeal");
    dealColumn->addWidget(frame_21);
    operationBtnFrame = named<QFrame>(frame, "operationBtnFrame");
    gridLayout_6 = layoutOn<QGridLayout>(operationBtnFrame, "gridLayout_6");
    splitline = named<QFrame>(operationBtnFrame, "splitline");
    splitline->setFrameShape(QFrame::HLine);
    // Spans one row and six columns, past the last button column, 4. Rows 0 to 3 stay empty here,
    // and empty grid rows take no height.
    gridLayout_6->addWidget(splitline, 4, 0, 1, 6);
    placeAll(this, operationBtnFrame, gridLayout_6, kFormOperationButtons);
    // One expanding item widens the whole of column 2, so the buttons in rows 7 and 9 are moved
    // apart as well as those in row 5.
    gridLayout_6->addItem(horizontalSpacer(), 5, 2);
    // A fixed gap of 10 pixels between the first two button rows; the next item does the same in
    // front of the last row.
    gridLayout_6->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 1);
    gridLayout_6->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 8, 1);
    dealColumn->addWidget(operationBtnFrame);
    column->addWidget(frame);

    // Gray data.
    frame_20 = headingFrame(content, "frame_20", "horizontalLayout_13", radioButton_GrayscaleFine,
                            "radioButton_GrayscaleFine", label_GrayscaleFine, "label_GrayscaleFine");
    column->addWidget(frame_20);
    LowGrayFrame = named<QFrame>(content, "LowGrayFrame");
    gridLayout_10 = layoutOn<QGridLayout>(LowGrayFrame, "gridLayout_10");
    placeAll(this, LowGrayFrame, gridLayout_10, kGrayButtons);
    // Column 3 takes the surplus width, which keeps the six buttons together on the left.
    gridLayout_10->addItem(horizontalSpacer(), 0, 3);
    column->addWidget(LowGrayFrame);

    // Register target and the segment-table tool.
    frame_7 = named<QFrame>(content, "frame_7");
    gridLayout_7 = layoutOn<QGridLayout>(frame_7, "gridLayout_7");
    pushButton_Broadcast = named<MCCusSwitchButton>(frame_7, "pushButton_Broadcast");
    pushButton_Broadcast->setCheckable(true);
    pushButton_Broadcast->setChecked(false);
    label_21 = named<QLabel>(frame_7, "label_21");
    spinBox_Port = named<QSpinBox>(frame_7, "spinBox_Port");
    label_22 = named<QLabel>(frame_7, "label_22");
    spinBox_Module = named<QSpinBox>(frame_7, "spinBox_Module");
    // Both numbers are limited to what one unsigned byte can hold.
    for (QSpinBox *box : {spinBox_Port, spinBox_Module})
        box->setRange(0, 255);
    // Spans the label and box columns of the port below it.
    gridLayout_7->addWidget(pushButton_Broadcast, 0, 0, 1, 2);
    gridLayout_7->addWidget(label_21, 1, 0);
    gridLayout_7->addWidget(spinBox_Port, 1, 1);
    gridLayout_7->addWidget(label_22, 1, 2);
    gridLayout_7->addWidget(spinBox_Module, 1, 3);
    column->addWidget(frame_7);
    frame_8 = named<QFrame>(content, "frame_8");
    gridLayout_5 = layoutOn<QGridLayout>(frame_8, "gridLayout_5");
    // Row 0 holds the column captions and column 0 the segment names, which leaves rows 1 to 3 and
    // columns 1 to 3 for the boxes. The label numbers run against the order of the cells.
    const Placed<QLabel> segmentLabels[] = {
        {"label_20", &Form::label_20, 0, 1}, {"label_19", &Form::label_19, 0, 2}, {"label_16", &Form::label_16, 0, 3},
        {"label_15", &Form::label_15, 1, 0}, {"label_18", &Form::label_18, 2, 0}, {"label_17", &Form::label_17, 3, 0},
    };
    placeAll(this, frame_8, gridLayout_5, segmentLabels);
    for (const SegmentBox &entry : kFormSegmentBoxes) {
        QSpinBox *box = named<QSpinBox>(frame_8, entry.name);
        box->setRange(0, entry.maximum);
        this->*entry.box = box;
        gridLayout_5->addWidget(box, entry.row, entry.column);
    }
    pushButtonRead = named<QPushButton>(frame_8, "pushButtonRead");
    pushButtonWrite = named<QPushButton>(frame_8, "pushButtonWrite");
    gridLayout_5->addWidget(pushButtonRead, 4, 2);
    gridLayout_5->addWidget(pushButtonWrite, 4, 3);
    column->addWidget(frame_8);

    // Takes the surplus height when the panels are shorter than the view: they stay at the top and
    // the tool row moves to the bottom.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    frame_10 = named<QFrame>(content, "frame_10");
    auto *toolRow = layoutOn<QHBoxLayout>(frame_10, "horizontalLayout_14");
    btnSimulateCoeffImage = named<QToolButton>(frame_10, "btnSimulateCoeffImage");
    btnTroubleshoot = named<QToolButton>(frame_10, "btnTroubleshoot");
    for (QToolButton *button : {btnSimulateCoeffImage, btnTroubleshoot})
        button->setMinimumSize(kToolButtonSide, kToolButtonSide);
    toolRow->addItem(horizontalSpacer());
    toolRow->addWidget(btnSimulateCoeffImage);
    toolRow->addWidget(btnTroubleshoot);
    column->addWidget(frame_10);

    // Must come after the last widget is created, since it dereferences the members without a
    // check.
    retranslateUi(page);
    stackedWidget->setCurrentIndex(0);
    // Connects slots named on_object_signal in the page to the children whose object names match.
    // It has to come last: widgets created later would not be connected, and the initial values
    // and check marks set above do not trigger those slots. Renaming an object breaks its
    // connection at run time, not at compile time.
    QMetaObject::connectSlotsByName(page);
}

// Can be called again after a language change: it sets texts, a tooltip and the window title, and
// leaves values, check marks and combo box items alone. Each text is looked up by the context
// "MCCorrect_new" plus its source string, and the source string itself is shown when no
// translation is found.
void MCCorrect_newForm::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("MCCorrect_new", "Form"));

    label_Switch->setText(QCoreApplication::translate("MCCorrect_new", "Switch"));
    label_13->setText(QCoreApplication::translate("MCCorrect_new", "Screen Print"));
    title_setting->setText(QCoreApplication::translate("MCCorrect_new", "Screen display"));
    label_CoefficientAdjust->setText(QCoreApplication::translate("MCCorrect_new", "Coefficient Adjust"));
    label_MultiBatchAdjustment->setText(QCoreApplication::translate("MCCorrect_new", "MultiBatchAdjustment"));
    label_CorrectType->setText(QCoreApplication::translate("MCCorrect_new", "Correct Type"));
    label_Sendtype->setText(QCoreApplication::translate("MCCorrect_new", "Send type"));
    label_CorrectDeal->setText(QCoreApplication::translate("MCCorrect_new", "Correct Deal"));
    label_GrayscaleFine->setText(QCoreApplication::translate("MCCorrect_new", "Grayscale Fine"));
    // An empty text leaves just the indicator of the button, as the title beside it is a separate
    // label.
    for (QRadioButton *fold : {radioButton_Switch, radioButton_ScreenPrint, radioButton_CoefficientAdjust,
                               radioButton_MultiBatchAdjustment, radioButton_CorrectType, radioButton_sendType,
                               radioButton_CorrectDeal, radioButton_GrayscaleFine})
        fold->setText(QString());
    // These texts are cleared on every call, so text set on one of these labels elsewhere is lost
    // when the page is retranslated.
    for (QLabel *label : {label_tipicon, label_screen, label_adjust, label_send, label_adjust_11, label_adjust_12,
                          label_adjust_13})
        label->setText(QString());
    for (QToolButton *button : {btnR, btnG, btnB, btnWhite, btnSimulateCoeffImage, btnTroubleshoot})
        button->setText(QString());

    pushButton_Gray->setText(QCoreApplication::translate("MCCorrect_new", "Hyper bit"));
    pushButton_isLinked->setText(QCoreApplication::translate("MCCorrect_new", "Gamma linked"));
    btnSwitchMark->setText(QCoreApplication::translate("MCCorrect_new", "Mark"));
    btnSwitchCorrect->setText(QCoreApplication::translate("MCCorrect_new", "Correct"));
    // Same context and source string as label_MultiBatchAdjustment, so both share one translation.
    // The same goes for pushButton_delicacy and label_GrayscaleFine.
    btnSwitch->setText(QCoreApplication::translate("MCCorrect_new", "MultiBatchAdjustment"));
    pushButton_ByPass->setText(QCoreApplication::translate("MCCorrect_new", "ByPass"));
    pushButton_delicacy->setText(QCoreApplication::translate("MCCorrect_new", "Grayscale Fine"));
    btnScreenPrint->setText(QCoreApplication::translate("MCCorrect_new", "Screen"));
    btnSwitchSimulate->setText(QCoreApplication::translate("MCCorrect_new", "Simulate"));
    // The adjacent literals are joined into one source string, which is the lookup key down to its
    // spacing. Changing a character here loses the translation until the translation files are
    // changed as well.
    label_tipicon->setToolTip(QCoreApplication::translate(
        "MCCorrect_new", "In the PCB mode, it supports quick adjustment of the correction coefficient.After the "
                         "coefficient adjustment is completed, it needs to be sent to take effect"));

    label_8->setText(QCoreApplication::translate("MCCorrect_new", "Start Pos"));
    label_5->setText(QCoreApplication::translate("MCCorrect_new", "X:"));
    label_6->setText(QCoreApplication::translate("MCCorrect_new", "Y:"));

    // Looked up once and reused, for the particle row and then for the nine coefficient entries.
    const QString minus = QCoreApplication::translate("MCCorrect_new", "-");
    const QString plus = QCoreApplication::translate("MCCorrect_new", "+");
    const QString finely = QCoreApplication::translate("MCCorrect_new", "Finely");
    btnMinus->setText(minus);
    btnPlus->setText(plus);
    checkBox_Particle->setText(finely);
    // Walks the table that setupUi created the widgets from, so an added entry gets these three
    // texts without a change here. The entry labels are set one by one below and would need a line
    // of their own.
    for (const CoefficientEntry &entry : kCoefficients) {
        (this->*entry.minus)->setText(minus);
        (this->*entry.plus)->setText(plus);
        (this->*entry.fine)->setText(finely);
    }
    const QString senior = QCoreApplication::translate("MCCorrect_new", "senior");
    for (QCheckBox *box : {checkBox_Change, checkBox_Change_RR, checkBox_Change_GG, checkBox_Change_BB, checkBox})
        box->setText(senior);
    // The label numbers must be matched to the entries in kCoefficients and not read in sequence:
    // label_70 belongs to RB, label_75 to GG and label_78 to BR.
    label_71->setText(QCoreApplication::translate("MCCorrect_new", "RR"));
    label_72->setText(QCoreApplication::translate("MCCorrect_new", "RG"));
    label_70->setText(QCoreApplication::translate("MCCorrect_new", "RB"));
    label_73->setText(QCoreApplication::translate("MCCorrect_new", "GR"));
    label_75->setText(QCoreApplication::translate("MCCorrect_new", "GG"));
    label_74->setText(QCoreApplication::translate("MCCorrect_new", "GB"));
    label_78->setText(QCoreApplication::translate("MCCorrect_new", "BR"));
    label_77->setText(QCoreApplication::translate("MCCorrect_new", "BG"));
    label_76->setText(QCoreApplication::translate("MCCorrect_new", "BB"));
    pushButton_adjust->setText(QCoreApplication::translate("MCCorrect_new", "Adjust"));
    // The colon is the full-width character and is part of the lookup key; an ASCII colon would be
    // a different string.
    label_32->setText(QCoreApplication::translate("MCCorrect_new", "Normal Step："));
    label_33->setText(QCoreApplication::translate("MCCorrect_new", "Finely Step："));

    btnClean->setText(QCoreApplication::translate("MCCorrect_new", "Clean"));
    rdRed->setText(QCoreApplication::translate("MCCorrect_new", "Red"));
    rdGreen->setText(QCoreApplication::translate("MCCorrect_new", "Green"));
    rdBlue->setText(QCoreApplication::translate("MCCorrect_new", "Blue"));
    // The nine entry names are used twice below, for the slider rows of the batch panel and for
    // the check boxes of frame_9.
    const QString rr = QCoreApplication::translate("MCCorrect_new", "R_R");
    const QString rg = QCoreApplication::translate("MCCorrect_new", "R_G");
    const QString rb = QCoreApplication::translate("MCCorrect_new", "R_B");
    const QString gr = QCoreApplication::translate("MCCorrect_new", "G_R");
    const QString gg = QCoreApplication::translate("MCCorrect_new", "G_G");
    const QString gb = QCoreApplication::translate("MCCorrect_new", "G_B");
    const QString br = QCoreApplication::translate("MCCorrect_new", "B_R");
    const QString bg = QCoreApplication::translate("MCCorrect_new", "B_G");
    const QString bb = QCoreApplication::translate("MCCorrect_new", "B_B");
    // Follows the order of kBatchRows, where a colour's own entry comes first. That is why
    // label_4, the first row of the green frame, gets G_G and label_7 gets G_R.
    label->setText(rr);
    label_2->setText(rg);
    label_3->setText(rb);
    label_4->setText(gg);
    label_7->setText(gr);
    label_9->setText(gb);
    label_10->setText(bb);
    label_11->setText(br);
    label_12->setText(bg);
    // Row by row, in the order of kMatrixChecks, because the loop pairs them by index: entries[3],
    // G_R, goes to checkBox_G_R. The batch order used above would mislabel the green and blue
    // marks.
    const QString entries[] = {rr, rg, rb, gr, gg, gb, br, bg, bb};
    for (int i = 0; i < 9; ++i)
        (this->*kMatrixChecks[i])->setText(entries[i]);

    // Here the source string is Chinese, so that is what appears when no translation is found.
    // translate() reads source strings as UTF-8, so this file has to keep that encoding.
    label_14->setText(QCoreApplication::translate("MCCorrect_new", "类型"));
    radioBtn4P->setText(QCoreApplication::translate("MCCorrect_new", "4P"));
    radioBtnSixPic->setText(QCoreApplication::translate("MCCorrect_new", "6P"));
    radioBtnEightPic->setText(QCoreApplication::translate("MCCorrect_new", "8P"));
    radioBtn10Pic->setText(QCoreApplication::translate("MCCorrect_new", "10P"));
    radioBtnLowGray->setText(QCoreApplication::translate("MCCorrect_new", "Low Gray"));
    radioBtn1L->setText(QCoreApplication::translate("MCCorrect_new", "1L"));
    radioBtn2L->setText(QCoreApplication::translate("MCCorrect_new", "2L"));
    radioBtn3L->setText(QCoreApplication::translate("MCCorrect_new", "3L"));
    radioBtn4L->setText(QCoreApplication::translate("MCCorrect_new", "4L"));
    radioBtnCH->setText(QCoreApplication::translate("MCCorrect_new", "CH"));
    radioBtnCHZIP->setText(QCoreApplication::translate("MCCorrect_new", "CHZIP"));
    radioBtnALL->setText(QCoreApplication::translate("MCCorrect_new", "ALL"));
    radioBtnDC_Lum->setText(QCoreApplication::translate("MCCorrect_new", "DC_Lum"));
    radioBtnDC_Chroma->setText(QCoreApplication::translate("MCCorrect_new", "DC_Chroma"));

    btnExport->setText(QCoreApplication::translate("MCCorrect_new", "Export"));
    btnSave->setText(QCoreApplication::translate("MCCorrect_new", "Save"));
    btnReload->setText(QCoreApplication::translate("MCCorrect_new", "Reload"));
    btnSend->setText(QCoreApplication::translate("MCCorrect_new", "Send"));
    btnImport->setText(QCoreApplication::translate("MCCorrect_new", "Import"));
    // The "ALL" pair, this button and btnImport_3, sits in the first button row, above the plain
    // Import and Export.
    btnExport_2->setText(QCoreApplication::translate("MCCorrect_new", "ExportALL"));
    btnErase->setText(QCoreApplication::translate("MCCorrect_new", "Erase"));
    btnImport_3->setText(QCoreApplication::translate("MCCorrect_new", "ImportALL"));

    pushButton_GrayWrite_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray Write"));
    pushButton_GaryAutoErase_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray AutoErase"));
    pushButton_GrayFileImport_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray Import"));
    pushButton_GarySave_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray Save"));
    pushButton_GrayErase_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray Erase"));
    pushButton_GrayReload_2->setText(QCoreApplication::translate("MCCorrect_new", "Gray Reload"));

    // Caption of spinBox_Port, which stands next to it in the grid; label_22 does the same for
    // spinBox_Module.
    label_21->setText(QCoreApplication::translate("MCCorrect_new", "网口"));
    label_22->setText(QCoreApplication::translate("MCCorrect_new", "箱体"));
    pushButton_Broadcast->setText(QCoreApplication::translate("MCCorrect_new", "广播"));
    // By grid cell, label_15, label_18 and label_17 name segments one to three from top to bottom,
    // while label_20, label_19 and label_16 caption start, end and stretch from left to right.
    // Check the cells in setupUi before exchanging any of these texts.
    label_15->setText(QCoreApplication::translate("MCCorrect_new", "第一段"));
    label_16->setText(QCoreApplication::translate("MCCorrect_new", "拉伸系数"));
    label_17->setText(QCoreApplication::translate("MCCorrect_new", "第三段"));
    label_18->setText(QCoreApplication::translate("MCCorrect_new", "第二段"));
    label_19->setText(QCoreApplication::translate("MCCorrect_new", "结束"));
    label_20->setText(QCoreApplication::translate("MCCorrect_new", "起始"));
    pushButtonWrite->setText(QCoreApplication::translate("MCCorrect_new", "写入"));
    pushButtonRead->setText(QCoreApplication::translate("MCCorrect_new", "读取"));
}
