// Construction, the destructor and the page's small handlers.

#include "mcgap_new.h"

#include "CustomScrollArea.h"
#include "GapData.h"
#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/troubleshoot/CorrectGapTroubleshootWnd.h"
#include "shell/DisconnectRequest.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"
#include "ProjectClient/ShellResources.h"

#include <CusGraphicsFrame.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsMouseOperationTipWnd.h>
#include <GraphicsWnd.h>
#include <InteractiveViewBase.h>
#include <ScreenPrintDlg.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <DataManager9K.h>
#include <VDLConnection.h>
#include <VDLSCItemManager.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QSysInfo>
#include <QToolButton>

using CorrectManger::CorrectDataHelperManger;

namespace {

// Relative sizes rather than fixed pixels: QSplitter shares out the space it really has in their
// proportion, here 7 to 4.
constexpr int kSplitterCanvas = 700;
constexpr int kSplitterPanel = 400;
constexpr int kCellBorderSize = 8;
// Zero stays outside the wheels' range because GapDataHelper::takePictureValues takes a black
// piece, value 0, as a seam without a value and makes it neutral 128.
constexpr int kWheelMin = 1;
constexpr int kWheelMax = 255;
constexpr int kWheelFrames = 13;
const char kWheelPicture[] = ":/Resources/Normal/button/wheel.svg";
// The two addresses lie two bytes apart, so four bytes read from address 2 cover addresses 2 to 5
// and bring both sides, while two bytes bring the width alone.
constexpr uint kPcbWidthAddress = 2;
constexpr uint kPcbHeightAddress = 4;
// Upper limits of blocking waits on the calling thread; a wait ends earlier, as soon as the
// program has started or finished.
constexpr int kProgramStartMs = 30000;
constexpr int kProgramStopWaitMs = 3000;

// The separate gap pattern program, beside the main program.
QString patternProgramPath()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Seamwick.exe");
#else
    const QString name = QStringLiteral("Seamwick");
#endif
    // Built from the application's own directory, so the current working directory has no say in
    // which program is started.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

// The widgets exist from setupUi on, and initPage makes the helpers and connections that work on
// them. The start position comes last because its spin boxes must already be connected for the new
// values to reach the rest of the page.
mcgap_new::mcgap_new(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new mcgap_newForm)
{
    // The wheel strip and the brightness picture are the shell's resources.
    ShellResources::init();
    ui->setupUi(this);
    ui->btn_SwitchOnMark->hide();
    // The button is hidden, but its checked state still serves as the store that
    // slot_flagStateChange flips and hands to the coefficient picture.
    ui->btn_SwitchOnMark->setChecked(true);
    ui->btnSimulateCoeffImage->hide();
    ui->label_5->setVisible(ui->btnSwitchExtremity->isChecked());
    ui->btnReset->setToolTip(tr("Initialize to factory parameters"));
    // The wheels and the tool buttons show pictures only: their tips say what they do.
    ui->btnUpperleft->setToolTip(
        tr("Upper-left value of the selected seams: turn the wheel, drag it or press Up or Down"));
    ui->btnAverage->setToolTip(
        tr("Average value of the selected seams: turn the wheel, drag it or press Up or Down"));
    ui->btnBottomright->setToolTip(
        tr("Bottom-right value of the selected seams: turn the wheel, drag it or press Up or Down"));
    ui->btnGapDetection->setToolTip(tr("Gap detection"));
    ui->btnTroubleshoot->setToolTip(tr("Troubleshoot"));

    initPage();
    VDL::SCItem::VDLSCItemManager::getInstance(nullptr)->addSenderThatAffectDisconnect(this);
    const QPoint start = CorrectionPages::desktopStartPosition();
    // initControls has connected both spin boxes by now, so a value that differs runs
    // slot_paintStartPosChanged. With both differing it runs twice, the first time with the new x
    // and the old y.
    ui->spinBoxStartX->setValue(start.x());
    ui->spinBoxStartY->setValue(start.y());
    m_fGamma = CorrectionPages::simulationGamma();
}

// Takes the page down in order: the link and the pattern program first, while the helper they go
// through still exists, then the helper, and after it the widgets and dialogs the page made.
mcgap_new::~mcgap_new()
{
    // startPatternProgram returns at once when the pattern is not an external program, so the link
    // is closed here for that case too.
    m_pGapDataHelper->connectServer(false);
    startPatternProgram(false);
    // The helper owns the pattern link and frees it.
    delete m_pGapDataHelper;
    delete m_pMaskWidget;
    // The reset-PCB widget is shared with the calibration page: it is not ours to take along.
    if (auto *resetPcb = ui->frame_resetPCBDlg->findChild<ResetPCBDlg *>(QString(), Qt::FindDirectChildrenOnly))
        resetPcb->setParent(nullptr);
    delete ui;
    delete m_pSwitchTipsDlg;
    delete m_SimulateCoeffImage;
    // The dialog was put into one of the page's layouts. A QObject takes itself off its parent's
    // child list when deleted, so the base class does not delete it a second time.
    delete m_pScreenPrintDlg;
    // The canvas watches its host frame, which goes before the canvas does.
    m_pGraphicsWnd->setExternalFrame(nullptr);
}

// The canvas has to come before the controls: initControls asks scene() for the canvas to pass its
// key presses to the print dialog, and with a null scene that connection would be left out without
// a word.
void mcgap_new::initPage()
{
    ui->splitter->setSizes({kSplitterCanvas, kSplitterPanel});
    initGraphicsWnd();
    initControls();
    connect(&m_programStopTimer, &QTimer::timeout, this, &mcgap_new::slot_timerout);
    m_pMaskWidget = new MaskWidget(this);
    // At size 0 by 0 the mask covers nothing of the page until something resizes it.
    m_pMaskWidget->resize(0, 0);
    connect(DataManager9K::instance(), &DataManager9K::sig_9KParaChanged, this, &mcgap_new::slot_9KParaChanged);
    connect(CorrectManger::WorkDocuments::relay(), &CorrectManger::WorkDocuments::gapSeamsReset, this,
            [this](const CorrectDataHelperManger *work, const QList<quint16> &cabinets) {
                // The relay reports resets along with the document they happened in. The
                // comparison is made when the signal arrives, so it follows the page when
                // document() has come to return another one.
                if (work == document())
                    onGapSeamsReset(cabinets);
            });
}

void mcgap_new::initGraphicsWnd()
{
    ui->frame_focusSign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The focus sign, the mouse tip and the menu bar all share cell 0, 0 of this grid and lie over
    // one another; the alignment holds the sign in the left corner and the menu bar in the right
    // one.
    ui->gridLayout_4->addWidget(ui->frame_focusSign, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    ui->frame_focusSign->hide();

    m_pGraphicsWnd = new GraphicsWnd(this, 30, 30);
    connect(m_pGraphicsWnd, &GraphicsWnd::switchModuleDisplayTypeDone, this, &mcgap_new::onDisplayTypeSwitched);
    ui->graphicsFrame->setLayout(m_pGraphicsWnd->getStackedLayout());
    m_pGraphicsWnd->setExternalFrame(ui->graphicsFrame);
    m_pGraphicsWnd->setGridlinesVisibility(false);

    if (CusGraphicsFrame *frame = m_pGraphicsWnd->getGraphicsFrame()) {
        frame->setOperationsVisibled(false);
        frame->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(frame, &CusGraphicsFrame::sig_requestFocusSwitch, this,
                &mcgap_new::slot_switchParameterAdjustmentBtnFocus);
        connect(frame, &CusGraphicsFrame::sig_focusModeStartStateChanged, this,
                &mcgap_new::slot_focusModeStartStateChanged);
    }
    // Without a scene the page keeps its bare frame: the colours, selection signals, corner
    // widgets and event filter below are all left out, so later users of scene() have to check for
    // null as well.
    CusGraphicsScene *canvas = scene();
    if (!canvas)
        return;
    canvas->setFocusObjectType(CusGraphicsScene::LineFocus);
    canvas->setColor(CusGraphicsScene::FillColor, QColor(QStringLiteral("#27374D")), -1, -1);
    canvas->setColor(CusGraphicsScene::TextColor, QColor(QStringLiteral("#A2AEBD")), -1, -1);
    canvas->setColor(CusGraphicsScene::BorderColor, QColor(QStringLiteral("#435C7E")), -1, -1);
    canvas->setModuleIndexVisibled(ui->btnSwitchIndexVisibled->isChecked());
    connect(canvas, &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged, this,
            &mcgap_new::slot_selectedGraphicsLineItemCountChaneged);
    connect(canvas, &CusGraphicsScene::sig_selectedGraphicsLineItemsChaneged, this,
            &mcgap_new::slot_selectedGraphicsLineItemsChaneged);
    connect(canvas, &CusGraphicsScene::sig_mouseMove, this, &mcgap_new::slot_mouseMove);
    if (QWidget *tip = canvas->mouseOperationTipWnd()) {
        tip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui->gridLayout_4->addWidget(tip, 0, 0);
    }
    GraphicsMenuBar *menuBar = canvas->operationMenuBar();
    if (menuBar) {
        menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui->gridLayout_4->addWidget(menuBar, 0, 0, Qt::AlignRight | Qt::AlignTop);
    }
    canvas->setMenuBarVisibled(true);
    canvas->installEventFilter(this);
    if (menuBar)
        menuBar->setBtnPCBEnabled(false);
    canvas->getStyleHelper()->setBorderSize(kCellBorderSize);
}

// Connects the controls and makes the objects behind them. The order matters in places: values set
// before a connect reach no slot, and the screen rectangle must be computed before the print
// dialog is built from it.
void mcgap_new::initControls()
{
    connect(ui->spinBoxStartX, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &mcgap_new::slot_paintStartPosChanged);
    connect(ui->spinBoxStartY, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &mcgap_new::slot_paintStartPosChanged);

    ui->bottomrightFrame->setVisible(ui->btnSwitchExtremity->isChecked());
    ui->upperleftFrame->setVisible(ui->btnSwitchExtremity->isChecked());
    ui->bottomrightFrame->setEnabled(false);
    ui->averageFrame->setEnabled(false);
    ui->upperleftFrame->setEnabled(false);

    const QMap<WheelAnimationButton::EBtnPixmapType, WheelAnimationButton::AB_PixmapInfo> pixmaps{
        {WheelAnimationButton::BtnPixmapWheel, {QString::fromLatin1(kWheelPicture), kWheelFrames}}};
    // One row per wheel with the slot that takes its value, so that all three get the same range,
    // picture and filter; the loop that sets the stride goes over the same table.
    const struct
    {
        WheelAnimationButton *button;
        void (mcgap_new::*slot)(int);
    } wheels[] = {{ui->btnAverage, &mcgap_new::slot_GapParamAverageValueChanged},
                  {ui->btnUpperleft, &mcgap_new::slot_GapParamUpperLeftValueChanged},
                  {ui->btnBottomright, &mcgap_new::slot_GapParamBottomRightValueChanged}};
    for (const auto &wheel : wheels) {
        wheel.button->SetMaxMinValue(kWheelMax, kWheelMin);
        // Set before signalValueChanged is connected, so the neutral start value does not arrive
        // in the value slots as if the user had turned the wheel.
        wheel.button->SetCurrentValue(kNeutralValue);
        wheel.button->installEventFilter(this);
        connect(wheel.button, &WheelAnimationButton::signalValueChanged, this, wheel.slot);
        connect(wheel.button, &WheelAnimationButton::signalEnableWheel, this, &mcgap_new::slot_ScrollAreaEnable);
        wheel.button->setPixmapInfo(pixmaps);
    }

    // The slider does not reach the brightness slot directly: it sets the spin box, whose
    // valueChanged then calls slot_BrightnessValueChanged. A spin box already at that value emits
    // nothing, so the slot does not run again.
    connect(ui->hSliderBrightness_gap, &QSlider::valueChanged, ui->spinBoxBrightness, &QSpinBox::setValue);
    connect(ui->spinBoxBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &mcgap_new::slot_BrightnessValueChanged);
    connect(ui->hSliderBrightness_gap, &QSlider::sliderReleased, this, &mcgap_new::slot_BrightnessSliderReleased);

    // setChecked emits no clicked signal, so on_radioButton_common_clicked does not run; the loop
    // below gives the wheels the matching stride itself.
    ui->radioButton_common->setChecked(true);
    for (const auto &wheel : wheels)
        wheel.button->setArrangeMode(WheelAnimationButton::StrideStandard);

    ui->btn_SwitchOnGap->setCheckable(true);
    ui->btn_SwitchOnGap->setToolTip(tr("Enable gap"));
    ui->btn_SwitchByPass->setCheckable(true);
    ui->btn_SwitchByPass->setToolTip(tr("Enable ByPass"));

    // The page keeps this pointer to ask about the external program, but the helper built from it
    // deletes the object. It must not be used once the helper is gone.
    m_pGapData = new GapData;
    m_pGapDataHelper = new GapDataHelper(m_pGapData);
    // The gap-test bit belongs to the wall of the card the page shows.
    m_pGapDataHelper->setCardSource([this] { return cardHandle(); });
    connect(m_pGapDataHelper, &GapDataHelper::gapTestRefused, this,
            [this](const QString &text) { ProgressMessageWnd::showTip(this, text, 1); });
    m_pGapProcess = new QProcess(this);

    // Made without a parent; insertWidget hands it to the stacked widget, which owns it from then
    // on. Index 1 is the one on_btnTroubleshoot_clicked shows, and closeTroubleshoot goes back to
    // index 0.
    m_pTroubleshootWnd = new CorrectGapTroubleshootWnd;
    ui->stackedWidget->insertWidget(1, m_pTroubleshootWnd);
    connect(m_pTroubleshootWnd, &CorrectGapTroubleshootWnd::sig_closeTroubleshoot, this, &mcgap_new::closeTroubleshoot);
    connect(m_pTroubleshootWnd, &CorrectGapTroubleshootWnd::sig_switchOnCorrectByDialog, this,
            &mcgap_new::updateGapButton);
    connect(m_pTroubleshootWnd, &CorrectGapTroubleshootWnd::sig_switchOnByPassByDialog, this,
            &mcgap_new::updateByPassButton);
    connect(m_pTroubleshootWnd, &CorrectGapTroubleshootWnd::sig_questSwitchConnectionPage, this,
            &mcgap_new::requestConnectionPage);

    ui->radioButton_fast->setToolTip(tr("Fast"));
    ui->radioButton_common->setToolTip(tr("Common"));
    ui->radioButton_highprecision->setToolTip(tr("High-precision"));

    // The button ids are the correct type codes themselves, so the current type finds its button
    // by lookup. For a type without a button here, such as CorrectType_ALL, the lookup gives null
    // and no check mark is changed.
    m_pCorrectTypeGroup = new QButtonGroup(this);
    m_pCorrectTypeGroup->setExclusive(true);
    m_pCorrectTypeGroup->addButton(ui->radioBtnSixPic, CorrectType_6P);
    m_pCorrectTypeGroup->addButton(ui->radioBtnEightPic, CorrectType_8P);
    m_pCorrectTypeGroup->addButton(ui->radioBtn10Pic, CorrectType_10P);
    m_pCorrectTypeGroup->addButton(ui->radioBtnLowGray, CorrectType_2P_LowGray);
    m_pCorrectTypeGroup->addButton(ui->radioBtnCH, CorrectType_CH);
    if (QAbstractButton *current = m_pCorrectTypeGroup->button(currentCorrectType()))
        current->setChecked(true);

    m_pImportMenu = new QMenu(ui->btnImport);
    m_pActionCorrectData = m_pImportMenu->addAction(tr("CorrectData"));
    m_pActionDefaultData = m_pImportMenu->addAction(tr("DefaultData"));
    connect(m_pActionCorrectData, &QAction::triggered, this, &mcgap_new::on_btnImport_clicked);
    connect(m_pActionDefaultData, &QAction::triggered, this, &mcgap_new::on_btnImport_clicked);
    ui->btnImport->setMenu(m_pImportMenu);

    m_bWriteDefaultFiles = true;

    if (!m_pSwitchTipsDlg) {
        // It has no parent to delete it, so the destructor does.
        m_pSwitchTipsDlg = new SwitchTipsDlg;
        connect(m_pSwitchTipsDlg, &SwitchTipsDlg::sig_Close, this, &mcgap_new::slot_Close);
        connect(m_pSwitchTipsDlg, &SwitchTipsDlg::sig_Cancel, this, &mcgap_new::slot_Cancel);
        connect(m_pSwitchTipsDlg, &SwitchTipsDlg::sig_OK, this, &mcgap_new::slot_OK);
    }
    if (!m_pScreenPrintDlg) {
        // The dialog is given the rectangle by value, so it has to be up to date before the dialog
        // is made; later changes are handed over through SetClient and SetRect.
        updateScreenRect();
        m_pScreenPrintDlg = new ScreenPrintDlg(QRectF(m_rectScreen));
        ui->horizontalLayout_3->addWidget(m_pScreenPrintDlg);
        updateScreenPrintModules();
        connect(m_pScreenPrintDlg, &ScreenPrintDlg::signal_IsShow, this, &mcgap_new::slot_IsShow);
        connect(m_pScreenPrintDlg, &ScreenPrintDlg::signal_ScreenType, this, &mcgap_new::slot_ScreenType);
        if (CusGraphicsScene *canvas = scene())
            connect(canvas, &CusGraphicsScene::sig_keyPressEvent, m_pScreenPrintDlg,
                    &ScreenPrintDlg::slot_keyPressEvent);
    }
    takeResetPcbStrip();
    ResetPCBDlg::instance()->setSizes(QSize(m_nModuleWidth, m_nModuleHeight), QSize(m_pcbSize.width, m_pcbSize.height));
    if (!m_pBinPixelData)
        m_pBinPixelData = new CBinPixelData(this);
    if (!m_SimulateCoeffImage) {
        updateScreenRect();
        m_SimulateCoeffImage = new SimulateCoeffImage;
    }
}

void mcgap_new::onDisplayTypeSwitched(int type)
{
    // The canvas drew its seams anew: they show the values the pattern window holds for them.
    if (m_bGapSupport) {
        // lineRecords rebuilds the lines from their rectangles. A vertical seam from (128, 0) to
        // (128, 256) is kept as x 128, y 0, width 1, height 256; the width of 1 gives back x2 =
        // 128 and the height gives y2 = 256.
        applyLineRecords(m_pGapDataHelper->lineRecords());
        return;
    }
    // The other display's seam values no longer apply to what is shown: they stay in the data.
    // The canvas drawn anew holds no value of its own, as after a new grid: what the data hold not
    // exported is counted by the data's rule.
    const bool cabinets = type == GraphicsWnd::CabinetDisplay;
    // Exactly one of the two flags is true: the cabinet display calls with false, true and any
    // other display type with true, false.
    restartSeamMaps(!cabinets, cabinets);
    m_bGapModified = false;
}

// Null until initGraphicsWnd has made the canvas window, and also when that window has no scene,
// so callers check the result before using it.
CusGraphicsScene *mcgap_new::scene() const
{
    return m_pGraphicsWnd ? m_pGraphicsWnd->getGraphicsScene() : nullptr;
}

// The five type buttons of this page each set a type that gives 1 here; the value 5 needs
// CorrectType_ALL, which none of them sets.
int mcgap_new::defaultLayerCount() const
{
    return currentCorrectType() == CorrectType_ALL ? 5 : 1;
}

// The strip is a single shared widget, and a widget has one parent at a time: adding it to this
// layout takes it away from the page that showed it before. For that reason the destructor looks
// whether it is still here before detaching it.
void mcgap_new::takeResetPcbStrip()
{
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    ui->horizontalLayout_19->addWidget(strip);
    strip->setHeadingStyle(ui->label_7->font(), ui->horizontalLayout->spacing());
}

// Start position plus grid size in pixels: a start of (100, 50) with 4 columns of 128 and 3 rows
// of 64 gives a rectangle 512 wide and 192 high at that point. Others hold copies, so a caller has
// to pass the new rectangle on.
void mcgap_new::updateScreenRect()
{
    m_rectScreen = QRect(ui->spinBoxStartX->value(), ui->spinBoxStartY->value(), m_nCol * m_nModuleWidth,
                         m_nRow * m_nModuleHeight);
}

void mcgap_new::updateScreenPrintModules()
{
    CorrectionPages::updateScreenPrintModules(*document(), m_pScreenPrintDlg);
}

// True holds the disconnection. With cards A and B uncured, a request for A is held and given a
// reason to show, a request for C goes through, and a request naming no card is held without a
// reason.
bool mcgap_new::blockDisConnectItem()
{
    const QList<QUuid> held = uncuredCards();
    const QUuid asked = DisconnectRequest::card();
    // The item manager does not say which card is to go: unless the request does, any card with
    // seams not cured holds.
    if (asked.isNull())
        return !held.isEmpty();
    if (!held.contains(asked))
        return false;
    DisconnectRequest::holdFor(tr("Its seams on the Gap page are not solidified."));
    return true;
}

void mcgap_new::slot_ConnectItemInOtherPage(QUuid) {}

void mcgap_new::slot_IsShow(bool) {}

void mcgap_new::slot_Close() {}

// The rectangle is computed first because the print dialog, the coefficient picture and the test
// screen offset take it from m_rectScreen. The null checks are needed since the spin boxes are
// connected before the dialog and the picture are made.
void mcgap_new::slot_paintStartPosChanged()
{
    updateScreenRect();
    if (m_pScreenPrintDlg)
        m_pScreenPrintDlg->SetClient(QRectF(m_rectScreen));
    placePatternWindowOverDrawnWall();
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->moveTopLeft(m_rectScreen.topLeft());
    TestScreenHelper::setScreenOffset(m_rectScreen.topLeft());
}

// Notes the new grid without drawing it: the sizes are stored and m_bRedrawPending is set for a
// later drawing. The print dialog gets its new rectangle at once.
void mcgap_new::slot_redrawGraphicsScene(int row, int col, int moduleW, int moduleH)
{
    // The grid is the card in use's.
    if (!CorrectionPages::takesToldGrid(m_bPageActive, m_shownCard))
        return;
    m_nRow = row;
    m_nCol = col;
    m_nModuleWidth = moduleW;
    m_nModuleHeight = moduleH;
    m_bRedrawPending = true;
    // A grid told by rows and columns replaces one told by a connection, and the reverse happens
    // in slot_graphicsSceneModulesChanged, so the latest notice decides. The mark that the board
    // size came from the 9K parameters is dropped along with the old grid.
    m_pConnection = nullptr;
    m_bPcbSizeFrom9K = false;
    if (m_pScreenPrintDlg) {
        updateScreenRect();
        m_pScreenPrintDlg->SetRect(QRectF(m_rectScreen));
    }
    // A hidden page leaves the strip to the page shown.
    if (m_bPageActive)
        ResetPCBDlg::instance()->setSizes(QSize(moduleW, moduleH), QSize(m_pcbSize.width, m_pcbSize.height));
}

void mcgap_new::slot_graphicsSceneModulesChanged(VDLConnection *connection)
{
    // While the page is shown it reads its card itself when one comes or goes; taking the card in
    // use here would make a disconnection of its own card look like another card's.
    if (m_bPageActive)
        return;
    // The wiring is the card in use's: a new wiring of the card shown drops its mark; the page
    // turning to another card (one back from being gone included) shows that card's own.
    if (m_shownCard.id() == ShownCard::cardInUse())
        setUncured(pageCard(), false, CardMark::AllKinds);
    showCardInUse();
    // The seams drawn before go with the canvas, also those of the display not shown: the grid
    // drawn on entry holds none of their values.
    resetCanvas();
    // The empty list clears the helper's map of held seam values and drops a step still waiting
    // for the window, so neither lineRecords nor a late send can bring back seams of the old
    // wiring.
    m_pGapDataHelper->updateLineList({});
    m_pConnection = connection;
    m_bRedrawPending = false;
}

void mcgap_new::slot_mangerResetDone()
{
    updateScreenPrintModules();
}

// Takes over a board size that changed while the page is hidden. Other addresses are passed over,
// as are notices for a card the page does not show and values from which no size can be read; in
// those cases m_pcbSize is left to the shared rule or untouched.
void mcgap_new::slot_9KParaChanged(uint addr, ushort length)
{
    if (m_bPageActive || (addr != kPcbWidthAddress && addr != kPcbHeightAddress))
        return;
    // The parameters are those read or set for the card in use: a board size of the card the page
    // shows only while it shows that card.
    const QUuid card = ShownCard::cardInUse();
    if (card != pageCard()) {
        qInfo() << "mcgap_new: 9K parameters of another card than the page's, ignored";
        return;
    }
    // The signal tells just the address and the length, so the bytes themselves are fetched from
    // the data manager.
    const QByteArray value = DataManager9K::instance()->get9kPara(addr, length);
    // One rule with the calibration page's: four bytes from the width hold the height too.
    if (!CorrectionPages::boardSidesFromParameters(addr, value, QSize(m_nModuleWidth, m_nModuleHeight),
                                                   m_pcbSize.width, m_pcbSize.height)) {
        qWarning() << "mcgap_new: 9K parameter" << addr << "answered" << value.size() << "bytes, no board size taken";
        return;
    }
    // Flag and card are set together, so the size can be tied to the card it was read for; the
    // flag alone is reset when a new grid is told.
    m_bPcbSizeFrom9K = true;
    m_pcbSizeFrom9KCard = card;
    addPcbGrid();
}

void mcgap_new::refreshPcbSize()
{
    // The boards the card's data are cut by, also while its receiving cards give no size.
    const QSize size = document()->cutBoardSize();
    m_boardSizeCards.insert(pageCard());
    // PcbSize holds each side in 16 bits, so the sides the document gives have to lie between 0
    // and 65535.
    m_pcbSize = PcbSize{quint16(size.width()), quint16(size.height())};
    addPcbGrid();
}

// Stopping the timer first makes this a single shot. The page may have been shown again before the
// time ran out, and then the pattern program is left running.
void mcgap_new::slot_timerout()
{
    m_programStopTimer.stop();
    if (!m_bPageActive)
        startPatternProgram(false);
}

// Does nothing when the pattern is not an external program. Otherwise starting runs the process
// before opening the link, and stopping closes the link before ending the process.
void mcgap_new::startPatternProgram(bool start)
{
    if (!m_pGapData || !m_pGapData->isExternalProgram())
        return;
    qInfo() << "OS name:" << QSysInfo::productType();
    if (!m_pGapProcess)
        m_pGapProcess = new QProcess(this);
    if (!start) {
        m_pGapDataHelper->connectServer(false);
        // Only the copy this page started; another one is not ours to end.
        if (m_pGapProcess->state() != QProcess::NotRunning) {
            // terminate only asks the program to close, which it may ignore or be slow about;
            // after three seconds without an end it is killed. The calling thread is blocked
            // during that wait.
            m_pGapProcess->terminate();
            if (!m_pGapProcess->waitForFinished(kProgramStopWaitMs))
                m_pGapProcess->kill();
        }
        return;
    }
    // A process that is still starting counts as running too, so repeated calls start no second
    // copy and merely ask for the link again.
    if (m_pGapProcess->state() == QProcess::NotRunning) {
        // The program file itself, no shell between.
        m_pGapProcess->setProgram(patternProgramPath());
        m_pGapProcess->setArguments({});
        m_pGapProcess->start();
        // Blocks for up to 30 seconds. The outcome goes to the log alone, and the link is asked
        // for in either case.
        qDebug() << (m_pGapProcess->waitForStarted(kProgramStartMs) ? "Process started" : "Failed to start process");
    }
    m_pGapDataHelper->connectServer(true);
}

void mcgap_new::on_btnTroubleshoot_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void mcgap_new::closeTroubleshoot()
{
    ui->stackedWidget->setCurrentIndex(0);
}

// The common path of the type buttons: the current type is stored first, where defaultLayerCount
// reads it, then the coefficient picture is told. The setChecked call in initControls does not
// come through here, as the handlers answer to clicks.
void mcgap_new::setCorrectType(int code)
{
    setCurrentCorrectType(code);
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setConvertType(code);
}

void mcgap_new::on_radioBtnCH_clicked()
{
    setCorrectType(CorrectType_CH);
}

void mcgap_new::on_radioBtnEightPic_clicked()
{
    setCorrectType(CorrectType_8P);
}

void mcgap_new::on_radioBtnLowGray_clicked()
{
    setCorrectType(CorrectType_2P_LowGray);
}

void mcgap_new::on_radioBtn10Pic_clicked()
{
    setCorrectType(CorrectType_10P);
}

void mcgap_new::on_radioBtnSixPic_clicked()
{
    setCorrectType(CorrectType_6P);
}

void mcgap_new::setWheelStride(int mode)
{
    for (WheelAnimationButton *button : {ui->btnAverage, ui->btnUpperleft, ui->btnBottomright})
        button->setArrangeMode(WheelAnimationButton::EWheelStride(mode));
}

void mcgap_new::on_radioButton_fast_clicked()
{
    setWheelStride(WheelAnimationButton::StrideFast);
}

void mcgap_new::on_radioButton_common_clicked()
{
    setWheelStride(WheelAnimationButton::StrideStandard);
}

void mcgap_new::on_radioButton_highprecision_clicked()
{
    setWheelStride(WheelAnimationButton::StrideFine);
}

// If at least one frame is shown all are hidden, and if none is shown all appear, so a half-open
// section closes on the first click and opens whole on the second. isHidden is asked rather than
// isVisible, which would also be false for frames whose parent is not on screen.
void mcgap_new::foldSection(const QList<QWidget *> &frames)
{
    const bool anyShown = std::any_of(frames.cbegin(), frames.cend(), [](QWidget *f) { return !f->isHidden(); });
    for (QWidget *frame : frames)
        frame->setVisible(!anyShown);
}

// frame_ScreenPrint belongs to this section and to the screen print one. If that button has opened
// it alone, a click here finds one frame shown and folds it instead of opening the other two.
void mcgap_new::on_radioButton_DisplaySettings_clicked()
{
    foldSection({ui->frame1, ui->settingsFrame, ui->frame_ScreenPrint});
}

void mcgap_new::on_radioButton_SendType_clicked()
{
    foldSection({ui->frame4});
}

void mcgap_new::on_radioButton_StartPos_clicked()
{
    foldSection({ui->frame6});
}

void mcgap_new::on_radioButton_CoefficientAdjustment_clicked()
{
    foldSection({ui->frame8, ui->operationFrame, ui->frame_CoefficientTips});
}

void mcgap_new::on_radioButton_ScreenPrint_clicked()
{
    foldSection({ui->frame_ScreenPrint});
}

// The flag is the reverse of the member: true reports that focus mode has ended, which hides the
// sign.
void mcgap_new::slot_focusModeStartStateChanged(bool isClose)
{
    m_bFocusMode = !isClose;
    ui->frame_focusSign->setVisible(m_bFocusMode);
}

void mcgap_new::slot_mouseMove(const QPoint &pos)
{
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setCursorPos(pos);
}

void mcgap_new::slot_ScrollAreaEnable(bool value)
{
    ui->scrollArea->setWheelEnabled(value);
}

// Flips the state kept in the hidden button. From the checked state the constructor sets, the
// first call turns blinking off and the next turns it on again.
void mcgap_new::slot_flagStateChange()
{
    ui->btn_SwitchOnMark->setChecked(!ui->btn_SwitchOnMark->isChecked());
    if (m_SimulateCoeffImage)
        m_SimulateCoeffImage->setBlinkEnabled(ui->btn_SwitchOnMark->isChecked());
}

// Shows a state switched in the troubleshoot window and sends nothing itself. The tip names what
// the next click would do, so it reads the opposite of the current state.
void mcgap_new::updateGapButton(bool on)
{
    ui->btn_SwitchOnGap->setChecked(on);
    ui->btn_SwitchOnGap->setToolTip(on ? tr("Disable gap") : tr("Enable gap"));
}

void mcgap_new::updateByPassButton(bool on)
{
    ui->btn_SwitchByPass->setChecked(on);
    ui->btn_SwitchByPass->setToolTip(on ? tr("Disable ByPass") : tr("Enable ByPass"));
}

void mcgap_new::requestConnectionPage()
{
    if (!m_bPageActive) {
        // A hidden page has nothing to ask the user about, so it stops its board size updates and
        // passes the request on.
        stopBoardSizeUpdates();
    } else {
        // One question per request: a user who stays keeps the page, and the main window is not
        // asked to switch (its own leave check would ask again).
        const QUuid asked = pageCard();
        if (!confirmLeave())
            return;
        // Releases the card noted before the question, even if the page's card has become another
        // one by the time the answer is there. It comes before the signal, so the page is already
        // released when the switch is asked for.
        releasePage(asked);
    }
    emit sig_questSwitchConnectionPage();
}
