// The calibration page's form as it is arranged after building: step presets, canvas, button
// groups, the two layouts of the data and switch buttons, and the keys that switch between them.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/SettingsFile.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/helper/BatchRecord.h"
#include "calibration/positions/GraphicsPosTipWnd.h"
#include "calibration/troubleshoot/CorrectGapTroubleshootWnd.h"
#include "shell/PageLinks.h"

#include <CusGraphicsFrame.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsWnd.h>
#include <InteractiveViewBase.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>


namespace {

using Form = MCCorrect_newForm;

// Applied to both signs, so a start position may run from -65535 to 65535, with part of the
// picture left of or above the origin.
constexpr int kStartPositionLimit = 65535;
constexpr int kCabinetBorder = 6;
constexpr int kCalibrationTroubleshooting = 1;

// QSettings reads an unquoted value with commas as a list; the step keys are one text.
QString settingsText(const QSettings &settings, const QString &key)
{
    // An unquoted 0.01,0.05 arrives as the list "0.01", "0.05" and is joined back to "0.01,0.05";
    // a quoted one is already that text. A missing key gives an empty string, not an error.
    const QVariant value = settings.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Each comma part a fraction shown as a percentage with two decimals; an empty or unreadable part
// reads as 0.
QStringList stepItems(const QString &fractions)
{
    // "0.005,,x" becomes "0.50%", "0.00%", "0.00%". Empty parts are kept, so an empty setting
    // still yields one item, "0.00%".
    QStringList items;
    for (const QString &part : fractions.split(QLatin1Char(','), Qt::KeepEmptyParts))
        items.append(QString::number(part.toDouble() * 100, 'f', 2) + QLatin1Char('%'));
    return items;
}

// The button is held as a pointer to a form member, so the table can be built before a form exists
// and is resolved against m_ui when the group is filled. The tooltip is only marked for
// translation here; tr() translates it there, and the context in the macro has to stay the one
// tr() of the page looks under. A null tooltip leaves the button's own as it is.
struct TypeEntry
{
    int id;
    QRadioButton *Form::*button;
    const char *toolTip;
};

// The correction-type buttons in the order their ids are added; an id is the type code.
const TypeEntry kTypeEntries[] = {
    {1, &Form::radioBtnSixPic, QT_TRANSLATE_NOOP("MCCorrect_new", "High gray correction")},
    {2, &Form::radioBtnEightPic, QT_TRANSLATE_NOOP("MCCorrect_new", "High gray correction")},
    {3, &Form::radioBtn10Pic, QT_TRANSLATE_NOOP("MCCorrect_new", "R64 series high-precision chromaticity correction")},
    {4, &Form::radioBtnLowGray, QT_TRANSLATE_NOOP("MCCorrect_new", "Low gray correction")},
    {5, &Form::radioBtn1L, QT_TRANSLATE_NOOP("MCCorrect_new", "First stage brightness correction")},
    {6, &Form::radioBtn2L, QT_TRANSLATE_NOOP("MCCorrect_new", "Second stage brightness correction")},
    {7, &Form::radioBtn3L, QT_TRANSLATE_NOOP("MCCorrect_new", "Third stage brightness correction")},
    {8, &Form::radioBtn4L, QT_TRANSLATE_NOOP("MCCorrect_new", "Fourth stage brightness correction")},
    {9, &Form::radioBtnCH, QT_TRANSLATE_NOOP("MCCorrect_new", "Chromatic correction")},
    {10, &Form::radioBtnCHZIP, QT_TRANSLATE_NOOP("MCCorrect_new", "Chromaticity compression correction")},
    {11, &Form::radioBtnALL, QT_TRANSLATE_NOOP("MCCorrect_new", "Full grayscale correction")},
    {0, &Form::radioBtn4P, QT_TRANSLATE_NOOP("MCCorrect_new", "Medium gray correction")},
    {12, &Form::radioBtnDC_Lum, nullptr},
    {13, &Form::radioBtnDC_Chroma, nullptr},
};

// One button and its cell in gridLayout_6.
struct Cell
{
    QPushButton *Form::*button;
    int row;
    int column;
};

// Has to hold every button named in kBasicCells or kEngineeringCells: removeOperationButtons
// clears the grid by this list, and a button left out of it would stay in its old cell when the
// layout changes.
QPushButton *Form::*const kOperationButtons[] = {&Form::btnImport_3, &Form::btnExport_2, &Form::btnImport,
                                                 &Form::btnExport,   &Form::btnSend,     &Form::btnErase,
                                                 &Form::btnReload,   &Form::btnSave};

// The plain layout: six buttons on rows 5 and 7.
const Cell kBasicCells[] = {{&Form::btnImport, 5, 1}, {&Form::btnExport, 5, 3}, {&Form::btnSend, 5, 4},
                            {&Form::btnErase, 7, 1},  {&Form::btnReload, 7, 3}, {&Form::btnSave, 7, 4}};

// btnImport_3 and btnExport_2 take over row 5, and the six plain buttons keep their columns but
// move two rows down: btnImport goes from (5, 1) to (7, 1), btnErase from (7, 1) to (9, 1).
const Cell kEngineeringCells[] = {{&Form::btnImport_3, 5, 1}, {&Form::btnExport_2, 5, 3}, {&Form::btnImport, 7, 1},
                                  {&Form::btnExport, 7, 3},   {&Form::btnSend, 7, 4},     {&Form::btnErase, 9, 1},
                                  {&Form::btnReload, 9, 3},   {&Form::btnSave, 9, 4}};

// One switch and its cell in gridLayout_11. The order of the table counts, because the plain
// arrangement takes its first three entries.
struct SwitchCell
{
    MCCusSwitchButton *Form::*button;
    int row;
    int column;
};

// The engineering arrangement of the switches; the first three are also the plain one.
const SwitchCell kSwitchCells[] = {{&Form::btnSwitchCorrect, 0, 0},
                                   {&Form::pushButton_ByPass, 0, 1},
                                   {&Form::pushButton_Gray, 1, 0},
                                   {&Form::pushButton_delicacy, 1, 1},
                                   {&Form::pushButton_isLinked, 2, 0}};

// Relies on the key codes of 1 to 4 being consecutive, as stepByDigitKey does when it turns a key
// into a row.
bool isDigitKey(int key)
{
    return key >= Qt::Key_1 && key <= Qt::Key_4;
}

} // namespace

// In matrix order, RR to BB.
const std::array<MCCorrect_new::BatchPair, 9> &MCCorrect_new::batchPairs()
{
    // Holds pointers to members only, no widgets, so one table built on first use serves every
    // page object.
    static const std::array<BatchPair, 9> pairs = {{
        {&Form::slider_R, &Form::spinBox_R, &MCCorrect_new::slot_RValueChanged, &MCCorrect_new::slot_RSliderReleased},
        {&Form::slider_R_G, &Form::spinBox_R_G, &MCCorrect_new::slot_RGValueChanged, &MCCorrect_new::slot_RGSliderReleased},
        {&Form::slider_R_B, &Form::spinBox_R_B, &MCCorrect_new::slot_RBValueChanged, &MCCorrect_new::slot_RBSliderReleased},
        {&Form::slider_G_R, &Form::spinBox_G_R, &MCCorrect_new::slot_GRValueChanged, &MCCorrect_new::slot_GRSliderReleased},
        {&Form::slider_G, &Form::spinBox_G, &MCCorrect_new::slot_GValueChanged, &MCCorrect_new::slot_GSliderReleased},
        {&Form::slider_G_B, &Form::spinBox_G_B, &MCCorrect_new::slot_GBValueChanged, &MCCorrect_new::slot_GBSliderReleased},
        {&Form::slider_B_R, &Form::spinBox_B_R, &MCCorrect_new::slot_BRValueChanged, &MCCorrect_new::slot_BRSliderReleased},
        {&Form::slider_B_G, &Form::spinBox_B_G, &MCCorrect_new::slot_BGValueChanged, &MCCorrect_new::slot_BGSliderReleased},
        {&Form::slider_B, &Form::spinBox_B, &MCCorrect_new::slot_BValueChanged, &MCCorrect_new::slot_BSliderReleased},
    }};
    return pairs;
}

// A slider change goes to its spin box, and the box's change runs the page's slot, so a dragged
// and a typed value reach the page the same way. Nothing connected here carries a typed value back
// to the slider. Connecting a pair twice without disconnecting would run its slots twice per
// change.
void MCCorrect_new::connectBatchPair(const BatchPair &pair, bool connected)
{
    QSlider *slider = m_ui.get()->*pair.slider;
    QSpinBox *box = m_ui.get()->*pair.box;
    if (connected) {
        connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, pair.valueChanged);
        connect(slider, &QSlider::sliderReleased, this, pair.released);
    } else {
        // Each disconnect names the same sender, signal, receiver and slot as its connect above; a
        // change to one branch needs the same change in the other.
        disconnect(slider, &QSlider::sliderReleased, this, pair.released);
        disconnect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, pair.valueChanged);
        disconnect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    }
}

// The range comes first: a spin box's default maximum of 99 would cut a start at 1920 down.
void MCCorrect_new::presetStartPosition(QPoint start)
{
    for (QSpinBox *box : {m_ui->spinBoxStartX, m_ui->spinBoxStartY})
        box->setRange(-kStartPositionLimit, kStartPositionLimit);
    // Values beyond the range are clamped, 70000 to 65535. Once initButtonGroups has connected the
    // boxes, each value that really changes runs slot_paintStartPosChanged, and the first of the
    // two runs still sees the old Y.
    m_ui->spinBoxStartX->setValue(start.x());
    m_ui->spinBoxStartY->setValue(start.y());
}

// Fills both step lists from the settings. The "custom" entry is added last, so the presets keep
// the indexes 0 to n-1 in the order the setting gives them, and "custom" is there even when the
// setting is missing.
void MCCorrect_new::initAdjustStepItems()
{
    const SettingsFile settings;
    const QString normal = settingsText(settings, QStringLiteral("CorrectAdjustStep/Normal"));
    const QString finely = settingsText(settings, QStringLiteral("CorrectAdjustStep/Finely"));
    m_ui->comboBox_Normal->clear();
    m_ui->comboBox_Finely->clear();
    m_ui->comboBox_Normal->addItems(stepItems(normal));
    m_ui->comboBox_Finely->addItems(stepItems(finely));
    m_ui->comboBox_Normal->addItem(tr("custom"));
    m_ui->comboBox_Finely->addItem(tr("custom"));
}

// Puts the canvas into the form and connects the scene to the page. Without a scene it stops after
// the frame setup, and without a menu bar before the display-type connection, so the page must
// cope with either being absent.
void MCCorrect_new::initGraphicsWnd()
{
    // Made before the scene is set up, because the scene's style helper is handed this window
    // further down.
    m_posTipWnd = new GraphicsPosTipWnd(this);
    m_graphicsWnd->setModuleIndexVisibled(true);

    // A widget accepts a layout only while it has none, so graphicsFrame must come from the form
    // without one, and this method is meant to run once per page.
    m_ui->graphicsFrame->setLayout(m_graphicsWnd->getStackedLayout());
    m_graphicsWnd->setExternalFrame(m_ui->graphicsFrame);
    m_graphicsWnd->setGridlinesVisibility(false);

    if (CusGraphicsFrame *frame = m_graphicsWnd->getGraphicsFrame()) {
        frame->setOperationsVisibled(false);
        frame->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    if (!scene)
        return;
    scene->setColor(CusGraphicsScene::FillColor, QColor(QStringLiteral("#27374D")), -1, -1);
    scene->setColor(CusGraphicsScene::TextColor, QColor(QStringLiteral("#A2AEBD")), -1, -1);
    scene->setColor(CusGraphicsScene::BorderColor, QColor(QStringLiteral("#435C7E")), -1, -1);
    scene->setModuleIndexVisibled(true);
    scene->getStyleHelper()->setBorderSize(kCabinetBorder);
    scene->getStyleHelper()->setGraphicsToolTipWnd(m_posTipWnd);
    scene->setSingleSelection(true);

    connect(scene, &CusGraphicsScene::sig_contextMenuQuest, this, &MCCorrect_new::slot_contextMenuQuest);
    connect(scene, &CusGraphicsScene::sig_mouseMove, this, &MCCorrect_new::slot_mouseMove);
    // After the scene has finished its own selection handling.
    connect(scene, &CusGraphicsScene::sig_ModuleItemSelected, this, &MCCorrect_new::slot_ModuleItemSelectedChanged,
            Qt::QueuedConnection);

    GraphicsMenuBar *bar = scene->operationMenuBar();
    if (!bar)
        return;
    connect(bar, &GraphicsMenuBar::sig_moduleDisplayTypeChanged, this,
            &MCCorrect_new::slot_graphicsSceneDisplayModeChanged);
    // The alignment keeps the bar at its own size in the top right corner of the cell instead of
    // stretching it across.
    m_ui->gridLayout_4->addWidget(bar, 0, 0, Qt::AlignTop | Qt::AlignRight);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    scene->setMenuBarVisibled(true);
    bar->setAdjustBtnVisible(false);
    bar->setSelectModeBtnVisible(false);
}

// Sets up the button groups, the troubleshooting page, the parts hidden at start and the gain
// controls. Initial values and ranges are set before the signals that react to them are connected,
// so setting up the start position and the gains does not run the page's slots.
void MCCorrect_new::initButtonGroups()
{
    m_correctTypeGroup = new QButtonGroup(this);
    m_correctTypeGroup->setExclusive(true);
    for (const TypeEntry &entry : kTypeEntries) {
        QRadioButton *button = m_ui.get()->*entry.button;
        // The id given here is the type code from the table, so the group's checked id can be used
        // as the type directly. The group is exclusive, so checking type 2 below leaves it the
        // only one checked.
        m_correctTypeGroup->addButton(button, entry.id);
        if (entry.toolTip)
            button->setToolTip(tr(entry.toolTip));
    }
    m_ui->radioBtnEightPic->setChecked(true);

    m_screenButtonGroup = new QButtonGroup(this);
    const std::pair<QToolButton *, int> colours[] = {
        {m_ui->btnR, 194}, {m_ui->btnG, 193}, {m_ui->btnB, 192}, {m_ui->btnWhite, 195}};
    // One slot serves all four buttons, and the group's ids tell them apart. A button group is
    // exclusive by default, so checking one colour releases the one before.
    for (const auto &[button, id] : colours) {
        m_screenButtonGroup->addButton(button, id);
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, &MCCorrect_new::slot_screenModeBtnClicked);
    }

    // Made inside the stack it goes into, so that inserting it does not restyle it again.
    m_troubleshootWnd = new CorrectGapTroubleshootWnd(m_ui->stackedWidget);
    m_troubleshootWnd->setType(kCalibrationTroubleshooting);
    m_troubleshootWnd->hidePage(QStringLiteral("frame_answer_5"));
    // Inserting at 1 moves the form's own pages from index 1 on up by one; code that selects a
    // page of this stack by number has to count the troubleshooting page.
    m_ui->stackedWidget->insertWidget(1, m_troubleshootWnd);
    connect(m_troubleshootWnd, &CorrectGapTroubleshootWnd::sig_closeTroubleshoot, this, &MCCorrect_new::closeTroubleshoot);
    // Goes straight to the switch, without passing through a slot of the page.
    connect(m_troubleshootWnd, &CorrectGapTroubleshootWnd::sig_switchOnCorrectByDialog, m_ui->btnSwitchCorrect,
            &MCCusSwitchButton::setSwitchStatus);
    connect(m_troubleshootWnd, &CorrectGapTroubleshootWnd::sig_questSwitchConnectionPage, this,
            &MCCorrect_new::requestConnectionPage);

    // The casts give the braced list one element type; labels, frames and a check box side by side
    // would not let the compiler deduce it.
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_screen), static_cast<QWidget *>(m_ui->frame_screen_setting),
                            static_cast<QWidget *>(m_ui->label_adjust), static_cast<QWidget *>(m_ui->frame_param),
                            static_cast<QWidget *>(m_ui->checkBox_Particle), static_cast<QWidget *>(m_ui->frame_Adjust),
                            static_cast<QWidget *>(m_ui->frame_14), static_cast<QWidget *>(m_ui->frame_13),
                            static_cast<QWidget *>(m_ui->frame_11), static_cast<QWidget *>(m_ui->MultiBatchAdjustment),
                            static_cast<QWidget *>(m_ui->frame_16), static_cast<QWidget *>(m_ui->frame_3)})
        widget->hide();

    // The same range as in presetStartPosition, so a start preset before or after this call keeps
    // its value.
    for (QSpinBox *box : {m_ui->spinBoxStartX, m_ui->spinBoxStartY}) {
        box->setRange(-kStartPositionLimit, kStartPositionLimit);
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &MCCorrect_new::slot_paintStartPosChanged);
    }
    m_ui->label_tipicon->hide();

    // Not kept in a member: the page owns it as its parent, and it is there only to make the three
    // choices exclusive.
    auto *colourChoice = new QButtonGroup(this);
    colourChoice->setExclusive(true);
    for (QRadioButton *button : {m_ui->rdRed, m_ui->rdGreen, m_ui->rdBlue})
        colourChoice->addButton(button);
    // The frames are set by hand to match the red choice, so what is shown does not depend on a
    // signal from the button.
    m_ui->rdRed->setChecked(true);
    m_ui->frameRed->show();
    m_ui->frameBlue->hide();
    m_ui->frameGreen->hide();
    // Each colour's own gain is full, the cross gains are 0.
    showBatchGains(BatchRecord::neutralGains());
    // Connected after the neutral gains are in place. Calling initButtonGroups again would double
    // these connections.
    for (const BatchPair &pair : batchPairs())
        connectBatchPair(pair, true);
}

void MCCorrect_new::initCorrectTypeCombo()
{
    {
        // Filling is no choice of the user's: the first item must not go to the cards (register 91
        // of port 0, card 0, before broadcast is on) at every start.
        const QSignalBlocker blocker(m_ui->comboBox_Type);
        m_ui->comboBox_Type->clear();
        m_ui->comboBox_Type->addItem(tr("通用色度"));
        m_ui->comboBox_Type->addItem(tr("高精度色度"));
        m_ui->comboBox_Type->addItem(tr("亮度全灰阶"));
        m_ui->comboBox_Type->addItem(tr("色度全灰阶"));
    }
    // The first item added to an empty combo box becomes the current one, so this runs with index
    // 0. It is called by hand because the blocked signal told nobody of that choice.
    setCorrectTypeLayer(m_ui->comboBox_Type->currentIndex());
    m_ui->pushButton_Broadcast->setSwitchStatus(true);
    m_ui->frame_9->hide();
    // Runs the handlers as clicks that untick the three boxes would, since no click has happened
    // yet at start.
    on_checkBox_Change_RR_clicked(false);
    on_checkBox_Change_GG_clicked(false);
    on_checkBox_Change_BB_clicked(false);
}

// Taking a button out of a layout neither deletes it nor changes its parent. It would stay visible
// at its last place, so it is hidden as well until it is placed again.
void MCCorrect_new::removeOperationButtons()
{
    for (QPushButton *Form::*member : kOperationButtons) {
        QPushButton *button = m_ui.get()->*member;
        button->hide();
        m_ui->gridLayout_6->removeWidget(button);
    }
}

void MCCorrect_new::layoutOperationButtons(bool engineering)
{
    // The two layouts use the same cells for different buttons, (5, 1) for btnImport in one and
    // btnImport_3 in the other. A grid accepts several widgets in one cell, so without clearing
    // first they would overlap.
    removeOperationButtons();
    const auto place = [this](const Cell &cell) {
        QPushButton *button = m_ui.get()->*cell.button;
        m_ui->gridLayout_6->addWidget(button, cell.row, cell.column);
        button->show();
    };
    if (engineering) {
        for (const Cell &cell : kEngineeringCells)
            place(cell);
        return;
    }
    for (const Cell &cell : kBasicCells)
        place(cell);
    m_ui->btnImport_3->hide();
    m_ui->btnExport_2->hide();
}

// With show false, takes the five switches, btnScreenPrint and btnSwitchMark out of the grid and
// hides them. With show true, only the five come back; the other two stay hidden either way.
void MCCorrect_new::layoutSwitchButtons(bool show)
{
    for (const SwitchCell &cell : kSwitchCells)
        (m_ui.get()->*cell.button)->setVisible(show);
    m_ui->btnScreenPrint->hide();
    m_ui->btnSwitchMark->hide();
    // Also done before adding, so that a switch is not entered in the grid twice. Removing one
    // that is not in the grid has no effect.
    for (const SwitchCell &cell : kSwitchCells)
        m_ui->gridLayout_11->removeWidget(m_ui.get()->*cell.button);
    if (!show) {
        m_ui->gridLayout_11->removeWidget(m_ui->btnScreenPrint);
        m_ui->gridLayout_11->removeWidget(m_ui->btnSwitchMark);
        return;
    }
    for (const SwitchCell &cell : kSwitchCells)
        m_ui->gridLayout_11->addWidget(m_ui.get()->*cell.button, cell.row, cell.column);
}

void MCCorrect_new::setAdvancedControlsVisible(bool show)
{
    // Empties the grid first, so both arrangements start from the same state whatever was shown
    // before.
    layoutSwitchButtons(false);
    if (show) {
        layoutSwitchButtons(true);
    } else {
        // The plain arrangement: correction, bypass and hyper bit only.
        for (int i = 0; i < 3; ++i) {
            // Depends on the first three entries of kSwitchCells, which land at (0, 0), (0, 1) and
            // (1, 0).
            MCCusSwitchButton *button = m_ui.get()->*kSwitchCells[i].button;
            button->show();
            m_ui->gridLayout_11->addWidget(button, kSwitchCells[i].row, kSwitchCells[i].column);
        }
        m_ui->btnScreenPrint->hide();
        m_ui->btnSwitchMark->hide();
    }
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->checkBox), static_cast<QWidget *>(m_ui->frame_12),
                            static_cast<QWidget *>(m_ui->frame_17), static_cast<QWidget *>(m_ui->frame_20),
                            static_cast<QWidget *>(m_ui->LowGrayFrame)})
        widget->setVisible(show);
}

// Blocking covers all signals of the widgets, the slider's link to its box included, so code that
// sets values meanwhile must set both, as showBatchGains does. Signals raised while blocked are
// lost, not delivered later. This is a flag and not a count: an inner call with false ends an
// outer block too.
void MCCorrect_new::blockMultiBatchSignals(bool block)
{
    for (const BatchPair &pair : batchPairs()) {
        (m_ui.get()->*pair.slider)->blockSignals(block);
        (m_ui.get()->*pair.box)->blockSignals(block);
    }
}

// Null when there is no canvas or it has no frame; callers check before moving the focus.
QWidget *MCCorrect_new::canvasView() const
{
    CusGraphicsFrame *frame = m_graphicsWnd ? m_graphicsWnd->getGraphicsFrame() : nullptr;
    return frame ? frame->view() : nullptr;
}

// Q without a modifier shows the engineering controls and Escape the plain ones. After that, every
// key goes through the focus and stepping part below, Q and Escape included, and they hand the
// focus to the canvas. The base class is not called, so the event stays accepted and does not go
// on to the parent widget.
void MCCorrect_new::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Q && event->modifiers() == Qt::NoModifier) {
        layoutOperationButtons(true);
        m_ui->pushButton_adjust->show();
        setAdvancedControlsVisible(true);
        m_ui->pushButton_GarySave_2->hide();
        m_ui->frame_7->hide();
        m_ui->frame_8->show();
    } else if (key == Qt::Key_Escape) {
        layoutOperationButtons(false);
        m_ui->pushButton_adjust->hide();
        setAdvancedControlsVisible(false);
        m_ui->pushButton_GarySave_2->hide();
        m_ui->frame_7->hide();
        m_ui->frame_8->hide();
    }

    QWidget *view = canvasView();
    // Stepping needs the digit held: with 2 down, each Up runs the plus step of the green row and
    // each Down the minus step. The last digit pressed counts, so 3 pressed while 1 is held
    // switches to blue.
    if (isDigitKey(key)) {
        // The page keeps the focus so that the Up or Down that follows reaches it.
        if (view)
            view->clearFocus();
        setFocus();
        m_digitKeyArmed = true;
        m_digitKey = key;
    } else if (key != Qt::Key_Up && key != Qt::Key_Down) {
        // Any other key returns the focus to the canvas but leaves an armed digit armed; only a
        // digit's release or the window losing activation ends stepping.
        clearFocus();
        if (view)
            view->setFocus();
    } else if (m_digitKeyArmed) {
        // Without an armed digit, Up and Down do nothing here and leave the focus where it is.
        stepByDigitKey(key == Qt::Key_Up);
    }
}

void MCCorrect_new::keyReleaseEvent(QKeyEvent *event)
{
    // Digits typed into the start position or the board size must not end stepping or move the focus.
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    // The size fields are looked up by object name. If either is not found, the test below ignores
    // both and only the start position boxes hold the release back.
    auto *width = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Width"));
    auto *height = reset->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
    if ((width && height && (width->hasFocus() || height->hasFocus())) || m_ui->spinBoxStartX->hasFocus()
        || m_ui->spinBoxStartY->hasFocus())
        return;
    // Releasing any of the four digits ends stepping, even one other than m_digitKey: with 1 and 3
    // held, letting go of 1 disarms 3 as well.
    if (isDigitKey(event->key())) {
        m_digitKeyArmed = false;
        clearFocus();
        if (QWidget *view = canvasView())
            view->setFocus();
    }
    AbstractWidget::keyReleaseEvent(event);
}

bool MCCorrect_new::event(QEvent *event)
{
    // A digit released in another window never reaches the page: stepping ends with the window.
    if (event->type() == QEvent::WindowDeactivate)
        m_digitKeyArmed = false;
    // The event is only observed; the base class still handles it. m_digitKey keeps its old value,
    // which is not used until a digit arms stepping again.
    return AbstractWidget::event(event);
}

// Runs the row buttons' step slots: key 1 the red row, 2 green, 3 blue, 4 all three when any row
// is enabled. They are called by name, so each runs as soon as the page has it.
void MCCorrect_new::stepByDigitKey(bool up)
{
    // The names must match the page's slots letter for letter. The compiler does not check them,
    // so renaming a slot means changing it here too. The three arrays share one index: 0 red, 1
    // green, 2 blue.
    const char *const plus[] = {"on_btnPlus_RR_clicked", "on_btnPlus_GG_clicked", "on_btnPlus_BB_clicked"};
    const char *const minus[] = {"on_btnMinus_RR_clicked", "on_btnMinus_GG_clicked", "on_btnMinus_BB_clicked"};
    const QFrame *const rows[] = {m_ui->frame_RR, m_ui->frame_GG, m_ui->frame_BB};
    const auto step = [&](int row) { PageLinks::call(this, up ? plus[row] : minus[row]); };
    // One enabled row is enough for all three to step: with only frame_GG enabled, the red and
    // blue slots are called as well.
    if (m_digitKey == Qt::Key_4) {
        if (rows[0]->isEnabled() || rows[1]->isEnabled() || rows[2]->isEnabled()) {
            for (int row = 0; row < 3; ++row)
                step(row);
        }
        return;
    }
    // Key 1 gives row 0 and key 3 row 2. Unlike key 4, a single key steps only a row that is
    // itself enabled.
    const int row = m_digitKey - Qt::Key_1;
    if (row >= 0 && row < 3 && rows[row]->isEnabled())
        step(row);
}
