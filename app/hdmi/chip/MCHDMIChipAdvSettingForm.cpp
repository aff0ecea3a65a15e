/*
 * Builds the widgets and layouts of the HDMI settings dialog and keeps pointers to them for the
 * dialog to fill and connect; no card is read and no signal connected here. setupUi makes the
 * outer column of title bar, scrolled rows and buttons, then calls the setup helpers, which append
 * to it in their call order. The helpers share verticalLayout and rowsLayout, so both must exist
 * before the first of them runs. The scroll area passes the rows' own needs on as its minimum
 * size, and arrangeWindowRows can later move the audio and user-mode controls when the split box
 * is shown in another shape.
 */
#include "MCHDMIChipAdvSettingForm.h"

#include "shell/NamedWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The largest value of an unsigned 16-bit side. It is both the upper end of the spin boxes and the
// text the pixel fields are measured for, so a change here alters both.
constexpr int kSideMax = 65535;
constexpr int kLayoutButtonHeight = 30;
// Counted in QString characters, not in encoded bytes: a name of 20 non-Latin characters passes
// and takes more than 20 bytes in UTF-8.
constexpr int kModeNameLength = 20;
// The split preview's own height. The dialog of 650 x 780 and the user-mode page of the main
// window leave the rows around it hardly more than their own minimum: this much still fits both.
constexpr int kPreviewMinimumHeight = 118;
// Two labels end in a full-width colon in every language.
const QString kFullWidthColon = QStringLiteral("\uFF1A");

// The minimum depends on the use: 1 for a custom resolution, which can't be empty, and 0 for a
// window's place and size. A new spin box holds 0, so setRange with a minimum of 1 also lifts its
// first value to 1.
QSpinBox *sideBox(QWidget *parent, const char *objectName, int minimum)
{
    auto *box = named<QSpinBox>(parent, objectName);
    box->setRange(minimum, kSideMax);
    return box;
}

// At most as wide as the largest size a card reports needs, in the field's own font and style.
void fitToLargestSide(QLineEdit *edit)
{
    // The style works from this option, not from the widget alone: initFrom copies the field's
    // state, font metrics and palette, and lineWidth has to be set by hand because initFrom
    // doesn't fill it.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    // The line edit keeps two pixels on each side of its text.
    const QSize text(metrics.horizontalAdvance(QString::number(kSideMax)) + 2 * 2, metrics.height());
    // The style adds its frame around the text size. If the digits of 65535 take 40 pixels, the
    // style is given 44 and returns 44 plus its frame. The width is measured once, so a later
    // change of font or style needs another call.
    edit->setMaximumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
}

QFrame *separator(QWidget *parent, const char *objectName)
{
    auto *line = named<QFrame>(parent, objectName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The most of the dialog's rows shown without scrolling at its lowest: with the title bar and the
// buttons it stays within a 768-px screen and its task bar.
constexpr int kRowsLowestHeight = 560;

// Scrolls the dialog's rows: as wide as its widest row needs with room for the upright scroll bar
// (they scroll across only until the window has grown to that); rows lower than kRowsLowestHeight
// show whole, higher ones scroll on a low screen.
class RowsScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // The width is never capped, while the height is. Rows that need 400 pixels ask for 400, and
    // rows that need 900 ask for 560 and scroll the rest, each plus the frame on both sides.
    QSize minimumSizeHint() const override
    {
        // The base hint stands alone until setWidget has been called. Afterwards it is only a
        // lower bound for the height, and its width is replaced.
        QSize hint = QScrollArea::minimumSizeHint();
        if (const QWidget *rows = widget()) {
            const QSize needed = rows->minimumSizeHint();
            // The scroll bar's width is reserved even while the bar is hidden, so its appearance
            // doesn't narrow the rows and bring up the horizontal bar too.
            hint.setWidth(needed.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
            hint.setHeight(qMax(hint.height(), qMin(needed.height(), kRowsLowestHeight) + 2 * frameWidth()));
        }
        return hint;
    }

protected:
    // A row shown or hidden changes the room the rows need: the dialog is laid out again.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // QScrollArea::setWidget installs the area as event filter on the rows, which is how their
        // layout requests arrive here. updateGeometry makes the dialog's layout ask
        // minimumSizeHint again; without it the old minimum would stay in force.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The event is passed on, not swallowed: the base class follows the rows' resizing through
        // this same filter to set its scroll bars.
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

// Call it once per dialog, since a widget takes only one top-level layout. titleBar must not be
// null; adding it to the layout makes it a child of the dialog.
void MCHDMIChipAdvSettingForm::setupUi(QDialog *dialog, QWidget *titleBar)
{
    dialog->setObjectName(QStringLiteral("MCHDMIChipAdvSetting"));
    dialog->resize(856, 1459);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    TitleBarLayout = new QVBoxLayout;
    TitleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    TitleBarLayout->addWidget(titleBar);
    verticalLayout->addLayout(TitleBarLayout);

    // Between the title bar and the buttons the rows scroll where the screen is lower than they are.
    scrollAreaRows = new RowsScrollArea(dialog);
    scrollAreaRows->setObjectName(QStringLiteral("scrollAreaRows"));
    scrollAreaRows->setFrameShape(QFrame::NoFrame);
    // Lets the area stretch the rows to its viewport. Without it they would stay at their
    // preferred size, and the split preview could not grow with the window.
    scrollAreaRows->setWidgetResizable(true);
    scrollRows = named<QWidget>(scrollAreaRows, "scrollRows");
    rowsLayout = new QVBoxLayout(scrollRows);
    rowsLayout->setObjectName(QStringLiteral("rowsLayout"));
    rowsLayout->setSpacing(2);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    // The group boxes are created as children of the dialog, but adding them to rowsLayout moves
    // them under scrollRows, so they scroll with the rest. The order of these calls is the order
    // on screen.
    setupResolution(dialog);
    line_2 = separator(dialog, "line_2");
    rowsLayout->addWidget(line_2);
    setupSplitScreen(dialog);
    setupOutputs(dialog);
    // By now the rows have their layout and contents, so the area can measure them at once. It
    // also takes ownership of scrollRows.
    scrollAreaRows->setWidget(scrollRows);
    // The only stretch in the outer column: spare height goes to the rows, while the title bar and
    // the buttons keep their own height.
    verticalLayout->addWidget(scrollAreaRows, 1);
    setupButtons(dialog);
}

void MCHDMIChipAdvSettingForm::setupResolution(QDialog *dialog)
{
    groupBoxResolution = named<QGroupBox>(dialog, "groupBoxResolution");
    groupBoxResolution->setTitle(tr("Resolution settings"));
    groupBoxResolution->setMinimumHeight(220);
    auto *resolutionLayout = new QVBoxLayout(groupBoxResolution);

    frame_advanceParaSetting = named<QFrame>(groupBoxResolution, "frame_advanceParaSetting");
    auto *advanceLayout = new QHBoxLayout(frame_advanceParaSetting);
    // The colon is joined outside tr, so the translated text is kept without one.
    label_7 = named<QLabel>(frame_advanceParaSetting, "label_7", tr("Enable Pixel Width * Height") + kFullWidthColon);
    lineEdit_pixelWidth = named<QLineEdit>(frame_advanceParaSetting, "lineEdit_pixelWidth");
    label_9 = named<QLabel>(frame_advanceParaSetting, "label_9", QStringLiteral("*"));
    lineEdit_pixelHeight = named<QLineEdit>(frame_advanceParaSetting, "lineEdit_pixelHeight");
    for (QLineEdit *edit : {lineEdit_pixelWidth, lineEdit_pixelHeight}) {
        // Disabled fields take no typing, but they still show what setText gives them and still
        // emit textChanged for it.
        edit->setEnabled(false);
        edit->setAlignment(Qt::AlignCenter);
        fitToLargestSide(edit);
    }
    pushButtonImportPara = named<QPushButton>(frame_advanceParaSetting, "pushButtonImportPara", tr("Import"));
    pushButtonExportPara = named<QPushButton>(frame_advanceParaSetting, "pushButtonExportPara", tr("Export"));
    pushButtonAdvanceSettings =
        named<QPushButton>(frame_advanceParaSetting, "pushButtonAdvanceSettings", tr("Advanced  Settings"));
    advanceLayout->addWidget(label_7);
    advanceLayout->addWidget(lineEdit_pixelWidth);
    advanceLayout->addWidget(label_9);
    advanceLayout->addWidget(lineEdit_pixelHeight);
    advanceLayout->addStretch();
    advanceLayout->addWidget(pushButtonImportPara);
    advanceLayout->addWidget(pushButtonExportPara);
    advanceLayout->addWidget(pushButtonAdvanceSettings);
    resolutionLayout->addWidget(frame_advanceParaSetting);

    groupBox = named<QGroupBox>(groupBoxResolution, "groupBox");
    groupBox->setTitle(tr("HDMI On-load"));
    groupBox->setMinimumHeight(50);
    auto *loadLayout = new QHBoxLayout(groupBox);
    // The two radio buttons exclude each other because they share the parent groupBox; giving one
    // a different parent would let both be checked.
    radioBtnPresetResolution = named<QRadioButton>(groupBox, "radioBtnPresetResolution", tr("Preset Resolution"));
    radioBtnCustomResolution = named<QRadioButton>(groupBox, "radioBtnCustomResolution", tr("Customize"));
    framePreSetResolution = named<QFrame>(groupBox, "framePreSetResolution");
    auto *presetLayout = new QHBoxLayout(framePreSetResolution);
    label = named<QLabel>(framePreSetResolution, "label", tr("Resolution:"));
    comboBoxPresetResolution = named<QComboBox>(framePreSetResolution, "comboBoxPresetResolution");
    presetLayout->addWidget(label);
    presetLayout->addWidget(comboBoxPresetResolution, 1);
    frameCustResolution = named<QFrame>(groupBox, "frameCustResolution");
    auto *customLayout = new QHBoxLayout(frameCustResolution);
    labelWidth = named<QLabel>(frameCustResolution, "labelWidth", tr("Width:"));
    spinBoxWidth = sideBox(frameCustResolution, "spinBoxWidth", 1);
    labelHeight = named<QLabel>(frameCustResolution, "labelHeight", tr("Height") + kFullWidthColon);
    spinBoxHeight = sideBox(frameCustResolution, "spinBoxHeight", 1);
    customLayout->addWidget(labelWidth);
    customLayout->addWidget(spinBoxWidth, 1);
    customLayout->addWidget(labelHeight);
    customLayout->addWidget(spinBoxHeight, 1);
    loadLayout->addWidget(radioBtnPresetResolution);
    loadLayout->addWidget(radioBtnCustomResolution);
    // Both frames have stretch 1. Shown together they share the rest of the row, and when one is
    // hidden the other fills it. Neither is hidden here.
    loadLayout->addWidget(framePreSetResolution, 1);
    loadLayout->addWidget(frameCustResolution, 1);
    resolutionLayout->addWidget(groupBox);
    rowsLayout->addWidget(groupBoxResolution);
}

// Builds the split box from top to bottom: layout buttons, window settings beside the preview, a
// line, and the geometry of a custom window. The source and audio lists are left empty and no
// layout button is checked.
void MCHDMIChipAdvSettingForm::setupSplitScreen(QDialog *dialog)
{
    groupBoxSplitScreen = named<QGroupBox>(dialog, "groupBoxSplitScreen");
    groupBoxSplitScreen->setTitle(tr("Split screen settings"));
    auto *splitLayout = new QVBoxLayout(groupBoxSplitScreen);

    frame = named<QFrame>(groupBoxSplitScreen, "frame");
    auto *buttonRow = new QHBoxLayout(frame);
    // The buttons made here share the parent frame, so auto-exclusion covers these five alone:
    // checking one releases the others, and a click on the checked one leaves it checked.
    const auto layoutButton = [this, buttonRow](const char *objectName, const QString &text) {
        auto *button = named<QPushButton>(frame, objectName, text);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setMinimumHeight(kLayoutButtonHeight);
        buttonRow->addWidget(button);
        return button;
    };
    btnFullScreen = layoutButton("btnFullScreen", tr("FullScreen"));
    btnDoubleScreen = layoutButton("btnDoubleScreen", tr("Dual screen"));
    btnTripleScreen = layoutButton("btnTripleScreen", tr("Triple screen"));
    btnQuardrupleScreen = layoutButton("btnQuardrupleScreen", tr("Quardruple Screen"));
    btnCustomizeScreen = layoutButton("btnCustomizeScreen", tr("Customer"));

    horizontalWidget = named<QWidget>(groupBoxSplitScreen, "horizontalWidget");
    formLayout_3 = new QFormLayout(horizontalWidget);
    formLayout_3->setObjectName(QStringLiteral("formLayout_3"));
    formLayout_3->setHorizontalSpacing(2);
    formLayout_3->setVerticalSpacing(2);
    formLayout_3->setContentsMargins(1, 1, 1, 1);

    frameView = named<QFrame>(horizontalWidget, "frameView");
    auto *viewGrid = new QGridLayout(frameView);
    SplitScreengraphicsView = named<QGraphicsView>(frameView, "SplitScreengraphicsView");
    SplitScreengraphicsView->setMinimumHeight(kPreviewMinimumHeight);
    SplitScreengraphicsView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    labelProportion = named<QLabel>(frameView, "labelProportion", tr("Zoom:"));
    radioBtnZoom4_3 = named<QRadioButton>(frameView, "radioBtnZoom4_3", QStringLiteral("4:3"));
    radioBtnZoom16_9 = named<QRadioButton>(frameView, "radioBtnZoom16_9", QStringLiteral("16:9"));
    radioBtnZoomFull = named<QRadioButton>(frameView, "radioBtnZoomFull", tr("Full"));
    radioButtonZoomOriginal = named<QRadioButton>(frameView, "radioButtonZoomOriginal", tr("Original"));
    // The preview and the zoom row below both span the same six columns, so they are equally wide.
    // Only row 0 has a stretch, which gives the preview the spare height.
    viewGrid->addWidget(SplitScreengraphicsView, 0, 0, 1, 6);
    viewGrid->setRowStretch(0, 10);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(labelProportion);
    // These four are children of frameView, so they exclude one another without touching the radio
    // buttons of the resolution box.
    for (QRadioButton *zoom : {radioBtnZoom4_3, radioBtnZoom16_9, radioBtnZoomFull, radioButtonZoomOriginal}) {
        zoom->setAutoExclusive(true);
        zoomRow->addWidget(zoom);
    }
    zoomRow->addStretch();
    viewGrid->addLayout(zoomRow, 1, 0, 1, 6);

    frameScreenSetting = named<QFrame>(horizontalWidget, "frameScreenSetting");
    // Beside the preview the window rows keep the width they need: the form would otherwise give a
    // wide preview all of the row and the rows none.
    frameScreenSetting->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *screenGrid = new QGridLayout(frameScreenSetting);
    // Spare width is shared 1:2:2 between check box, label and source list: of 100 extra pixels
    // about 20, 40 and 40. arrangeWindowRows adds two more columns of weight 2 when it uses
    // columns 3 and 4.
    screenGrid->setColumnStretch(0, 1);
    screenGrid->setColumnStretch(1, 2);
    screenGrid->setColumnStretch(2, 2);
    // Arrays and grid rows count from 0, object names and labels from 1: i = 0 gives
    // cbStatus_Screen1, labelScreen1 and comboBoxScreen1 in row 0. The windows fill rows 0 to 3,
    // so the controls below start at row 4.
    for (int i = 0; i < 4; ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        // The joined name is a temporary, so the pointer from constData is valid only until the
        // end of this statement.
        cbStatus_Screen[size_t(i)] = named<QCheckBox>(frameScreenSetting, ("cbStatus_Screen" + number).constData());
        labelScreen[size_t(i)] = named<QLabel>(frameScreenSetting, ("labelScreen" + number).constData(),
                                               tr("Screen %1:").arg(i + 1));
        comboBoxScreen[size_t(i)] = named<QComboBox>(frameScreenSetting, ("comboBoxScreen" + number).constData());
        screenGrid->addWidget(cbStatus_Screen[size_t(i)], i, 0);
        screenGrid->addWidget(labelScreen[size_t(i)], i, 1);
        screenGrid->addWidget(comboBoxScreen[size_t(i)], i, 2);
    }
    labelAudioSource = named<QLabel>(frameScreenSetting, "labelAudioSource", tr("Audio Source:"));
    comboBoxAudioSource = named<QComboBox>(frameScreenSetting, "comboBoxAudioSource");
    btnSaveUserMode = named<QPushButton>(frameScreenSetting, "btnSaveUserMode", tr("SaveUserMode"));
    btnDelUserMode = named<QPushButton>(frameScreenSetting, "btnDelUserMode", tr("DelUserMode"));
    btnModifyName = named<QPushButton>(frameScreenSetting, "btnModifyName", tr("ModifyName"));
    lineEditModifyName = named<QLineEdit>(frameScreenSetting, "lineEditModifyName");
    lineEditModifyName->setMaxLength(kModeNameLength);
    // The audio and user-mode controls have no cell until this call. It finds them by object name
    // in the grid of frameScreenSetting, so it must come after both the grid and the controls are
    // made.
    arrangeWindowRows(frameScreenSetting, false);
    // The user-mode controls wait for a custom layout.
    for (QWidget *userMode : {static_cast<QWidget *>(btnCustomizeScreen), static_cast<QWidget *>(btnSaveUserMode),
                              static_cast<QWidget *>(btnDelUserMode), static_cast<QWidget *>(btnModifyName),
                              static_cast<QWidget *>(lineEditModifyName)})
        userMode->hide();

    // The settings take the label side of the form and the preview the field side, which places
    // the settings to the left.
    formLayout_3->setWidget(0, QFormLayout::LabelRole, frameScreenSetting);
    formLayout_3->setWidget(0, QFormLayout::FieldRole, frameView);

    line = separator(groupBoxSplitScreen, "line");
    frame_2 = named<QFrame>(groupBoxSplitScreen, "frame_2");
    auto *geometryGrid = new QGridLayout(frame_2);
    // column counts pairs of label and box, not grid columns. Pair 1 puts its label in grid column
    // 2 and its box in column 3, so the window height at (1, 1) stands in row 1, columns 2 and 3.
    const auto geometryBox = [this, geometryGrid](int row, int column, const char *labelName, const QString &text,
                                                  const char *boxName) {
        geometryGrid->addWidget(named<QLabel>(frame_2, labelName, text), row, column * 2);
        QSpinBox *box = sideBox(frame_2, boxName, 0);
        geometryGrid->addWidget(box, row, column * 2 + 1);
        return box;
    };
    spinBoxCusWindowX = geometryBox(0, 0, "labelCusWindowX", tr("X:"), "spinBoxCusWindowX");
    spinBoxCusWindowY = geometryBox(0, 1, "labelCusWindowY", tr("Y:"), "spinBoxCusWindowY");
    spinBoxCusWindowWidth = geometryBox(1, 0, "labelCusWindowWidth", tr("Width:"), "spinBoxCusWindowWidth");
    spinBoxCusWindowHeight = geometryBox(1, 1, "labelCusWindowHeight", tr("Height:"), "spinBoxCusWindowHeight");

    // The height the box has beyond its rows' goes to the preview, not to gaps between the rows.
    splitLayout->addWidget(frame);
    splitLayout->addWidget(horizontalWidget, 1);
    splitLayout->addWidget(line);
    splitLayout->addWidget(frame_2);
    // The preview takes the height the window has beyond the rows'.
    rowsLayout->addWidget(groupBoxSplitScreen, 1);
}

// Moves the audio and user-mode controls between two places. Beside the preview they stand below
// the window rows, seven rows in all; under the preview they stand to the right of those rows, and
// the panel is only four rows high. It can be called repeatedly, and the same argument gives the
// same arrangement.
void MCHDMIChipAdvSettingForm::arrangeWindowRows(QWidget *rows, bool underThePreview)
{
    // Both pairs are grid row, then grid column. The audio label, for example, goes from row 4,
    // column 1 to row 2, column 3. The names must match the object names given in
    // setupSplitScreen.
    struct Cell
    {
        const char *name;
        int beside[2];
        int under[2];
    };
    static const Cell cells[] = {{"labelAudioSource", {4, 1}, {2, 3}},  {"comboBoxAudioSource", {4, 2}, {2, 4}},
                                 {"btnSaveUserMode", {5, 1}, {0, 3}},   {"btnDelUserMode", {5, 2}, {0, 4}},
                                 {"btnModifyName", {6, 1}, {1, 3}},     {"lineEditModifyName", {6, 2}, {1, 4}}};
    // A null widget, or one whose layout isn't a grid, is left as it is.
    auto *grid = rows ? qobject_cast<QGridLayout *>(rows->layout()) : nullptr;
    if (!grid)
        return;
    for (const Cell &cell : cells) {
        // Only direct children are searched, so a widget of the same name deeper down is not
        // pulled into this grid. A missing one is skipped and the others still move.
        auto *widget = rows->findChild<QWidget *>(QLatin1String(cell.name), Qt::FindDirectChildrenOnly);
        if (!widget)
            continue;
        const int *at = underThePreview ? cell.under : cell.beside;
        // Gives up the old cell before the new one is taken. On the first call the widget has no
        // cell yet and this does nothing.
        grid->removeWidget(widget);
        grid->addWidget(widget, at[0], at[1]);
    }
    // Columns 3 and 4 are empty while the controls stand beside the preview. Their stretch must go
    // back to 0 then, or the empty columns would keep a share of the width.
    for (const int column : {3, 4})
        grid->setColumnStretch(column, underThePreview ? 2 : 0);
}

// The three output lists start empty. The box joins rowsLayout without a stretch, so it keeps its
// height when the window grows.
void MCHDMIChipAdvSettingForm::setupOutputs(QDialog *dialog)
{
    groupBoxOutput = named<QGroupBox>(dialog, "groupBoxOutput");
    groupBoxOutput->setTitle(tr("OutSource settings"));
    auto *grid = new QGridLayout(groupBoxOutput);
    label_HDMI1out = named<QLabel>(groupBoxOutput, "label_HDMI1out", tr("HDMI Out 1:"));
    comboBoxOutputHDMI1 = named<QComboBox>(groupBoxOutput, "comboBoxOutputHDMI1");
    label_HDMI2out = named<QLabel>(groupBoxOutput, "label_HDMI2out", tr("HDMI Out 2:"));
    comboBoxOutputHDMI2 = named<QComboBox>(groupBoxOutput, "comboBoxOutputHDMI2");
    label_6 = named<QLabel>(groupBoxOutput, "label_6", tr("DP Out:"));
    comboBoxOutputDP = named<QComboBox>(groupBoxOutput, "comboBoxOutputDP");
    grid->addWidget(label_HDMI1out, 0, 0);
    grid->addWidget(comboBoxOutputHDMI1, 0, 1);
    grid->addWidget(label_HDMI2out, 1, 0);
    grid->addWidget(comboBoxOutputHDMI2, 1, 1);
    grid->addWidget(label_6, 2, 0);
    grid->addWidget(comboBoxOutputDP, 2, 1);
    // The labels keep their own width and the lists take the rest.
    grid->setColumnStretch(1, 1);
    rowsLayout->addWidget(groupBoxOutput);
}

// The buttons go into the outer column, not into rowsLayout, so they stay in view while the rows
// scroll. It runs last because the column is filled from top to bottom.
void MCHDMIChipAdvSettingForm::setupButtons(QDialog *dialog)
{
    horLayoutBtn = new QHBoxLayout;
    horLayoutBtn->setObjectName(QStringLiteral("horLayoutBtn"));
    btn_Refresh = named<QPushButton>(dialog, "btn_Refresh", tr("Refresh"));
    btnReset = named<QPushButton>(dialog, "btnReset", tr("Reset"));
    btnSetEDID = named<QPushButton>(dialog, "btnSetEDID", tr("SetEDID"));
    btnResolutionSave = named<QPushButton>(dialog, "btnResolutionSave", tr("Send"));
    horLayoutBtn->addWidget(btn_Refresh);
    // The stretch holds Refresh at the left edge and pushes the other three to the right.
    horLayoutBtn->addStretch();
    horLayoutBtn->addWidget(btnReset);
    horLayoutBtn->addWidget(btnSetEDID);
    horLayoutBtn->addWidget(btnResolutionSave);
    // horLayoutBtn was made without a parent; this call makes verticalLayout its owner.
    verticalLayout->addLayout(horLayoutBtn);
}
