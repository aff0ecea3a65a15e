#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/ImportTipDialog.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/DisconnectRequest.h"
#include "shell/ProgressMessageWnd.h"

#include <CusGraphicsScene.h>
#include <DataManager9K.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <VDLConnection.h>
#include <VDLSCItemManager.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCanvasGridStep = 30;
constexpr int kSwitchTimeoutMs = 2000;
constexpr int kCalibrationInstructions = 1;

int s_instructionsDelayMs = 1500;

} // namespace

MCCorrect_new::MCCorrect_new(QWidget *parent)
    : AbstractWidget(parent)
    , m_ui(std::make_unique<MCCorrect_newForm>())
{
    m_ui->setupUi(this);
    m_ui->btnSimulateCoeffImage->hide();
    // The troubleshooting button shows a picture only: its tip says what it opens.
    m_ui->btnTroubleshoot->setToolTip(tr("Troubleshoot"));

    presetStartPosition(CorrectionPages::desktopStartPosition());
    m_ui->doubleSpinBox_normal->setEnabled(false);
    m_ui->doubleSpinBox_finely->setEnabled(false);
    m_ui->splitter->setSizes({700, 460});

    m_graphicsWnd = new GraphicsWnd(this, kCanvasGridStep, kCanvasGridStep);
    // The facade itself shows nothing: its frame moves into graphicsFrame.
    m_graphicsWnd->hide();

    m_switchTipsDlg = std::make_unique<SwitchTipsDlg>(nullptr);
    connect(m_switchTipsDlg.get(), &SwitchTipsDlg::sig_Close, this, &MCCorrect_new::slot_Close);
    connect(m_switchTipsDlg.get(), &SwitchTipsDlg::sig_Cancel, this, &MCCorrect_new::slot_Cancel);
    connect(m_switchTipsDlg.get(), &SwitchTipsDlg::sig_OK, this, &MCCorrect_new::slot_OK);

    m_ui->btnScreenPrint->hide();
    m_screenPrintDlg = std::make_unique<ScreenPrintDlg>(screenRect(), nullptr);
    auto *patternLayout = new QVBoxLayout(m_ui->frame_ScreenPrint);
    patternLayout->addWidget(m_screenPrintDlg.get());
    connect(m_screenPrintDlg.get(), &ScreenPrintDlg::signal_IsShow, this, &MCCorrect_new::slot_IsShow);
    connect(m_screenPrintDlg.get(), &ScreenPrintDlg::signal_ScreenType, this, &MCCorrect_new::slot_ScreenType);
    connect(m_graphicsWnd->getGraphicsScene(), &CusGraphicsScene::sig_keyPressEvent, m_screenPrintDlg.get(),
            &ScreenPrintDlg::slot_keyPressEvent);
    refreshModuleInfo();

    initAdjustStepItems();
    slot_paintStartPosChanged();
    initGraphicsWnd();
    initButtonGroups();
    initCorrectTypeCombo();

    on_checkBox_Change_RR_clicked(false);
    on_checkBox_Change_GG_clicked(false);
    on_checkBox_Change_BB_clicked(false);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->checkBox_Change_RR), static_cast<QWidget *>(m_ui->checkBox_Change_GG),
                            static_cast<QWidget *>(m_ui->checkBox_Change_BB), static_cast<QWidget *>(m_ui->title_setting),
                            static_cast<QWidget *>(m_ui->frame_2)})
        widget->hide();

    layoutOperationButtons(false);

    m_ui->btnSwitchMark->setChecked(true);
    m_ui->pushButton_adjust->hide();

    m_binPixelData = new CBinPixelData(this);

    m_importMenu = new QMenu(m_ui->btnImport);
    m_actionCorrectData = m_importMenu->addAction(tr("CorrectData"));
    m_actionDefaultData = m_importMenu->addAction(tr("DefaultData"));
    connect(m_actionCorrectData, &QAction::triggered, this, &MCCorrect_new::on_btnImport_clicked);
    connect(m_actionDefaultData, &QAction::triggered, this, &MCCorrect_new::on_btnImport_clicked);
    m_ui->btnImport->setMenu(m_importMenu);

    VDL::SCItem::VDLSCItemManager::getInstance(nullptr)->addSenderThatAffectDisconnect(this);

    CorrectManger::WorkDocuments *documents = CorrectManger::WorkDocuments::relay();
    documents->setPage(this);
    // A whole-cabinet file loaded onto one board asks which of the cabinet's boards it holds.
    CorrectDataHelper::setBoardPositionChooser(chooseBoardPosition);
    // The switches a send of the work shown turned.
    connect(documents, &CorrectManger::WorkDocuments::correctionSwitch, this,
            [this](const CorrectManger::CorrectDataHelperManger *work, bool on) {
                if (work == document())
                    slot_SCCorrectionSwitch(on);
            });
    connect(documents, &CorrectManger::WorkDocuments::hdmiBypassStatus, this,
            [this](const CorrectManger::CorrectDataHelperManger *work, bool on) {
                if (work == document())
                    slot_HDMIByPassStatus(on);
            });

    connect(DataManager9K::instance(), &DataManager9K::sig_9KParaChanged, this, &MCCorrect_new::slot_9KParaChanged);

    // The start and end boxes claim the register tool through their own slots; the stretch boxes here.
    for (QSpinBox *stretch : {m_ui->spinBox_3, m_ui->spinBox_7, m_ui->spinBox_10})
        connect(stretch, QOverload<int>::of(&QSpinBox::valueChanged), this, &MCCorrect_new::claimRegisterTool);

    m_ui->pushButton_GarySave_2->hide();
    m_ui->frame_7->hide();
    m_ui->frame_8->hide();
    enableAllCorrectTypeItems();

    ResetPCBDlg *reset = ResetPCBDlg::instance();
    m_ui->horizontalLayout_16->addWidget(reset);
    reset->setSizes(QSize(m_moduleWidth, m_moduleHeight), QSize(m_pcbWidth, m_pcbHeight));

    m_simulateGamma = CorrectionPages::simulationGamma();

    for (QWidget *widget : {m_ui->LowGrayFrame, m_ui->frame_7, m_ui->frame_6, m_ui->frame_8})
        widget->hide();
    checkSenderCardClass();

    CorrectionPages::installInstructionsConnectionFiller();

    // A cabinet's own load or delete drops its data as an import replaces all.
    CorrectDataHelper::setReplaceGuard([this](const CorrectDataHelper &helper) { return offerUnexportedData(&helper); });
}

MCCorrect_new::~MCCorrect_new()
{
    CorrectDataHelper::setReplaceGuard(nullptr);
}

void MCCorrect_new::setInstructionsDelay(int milliseconds)
{
    s_instructionsDelayMs = qMax(0, milliseconds);
}

int MCCorrect_new::instructionsDelay()
{
    return s_instructionsDelayMs;
}

SimulateCoeffImage *MCCorrect_new::simulateWnd()
{
    if (!m_simulateWnd) {
        m_simulateWnd = std::make_unique<SimulateCoeffImage>(nullptr);
        connect(m_simulateWnd.get(), &SimulateCoeffImage::sig_pixelOutofRate, this, &MCCorrect_new::slot_pixelOutofRate);
        // The window is made on first use: the switch may have been turned on long before.
        m_simulateWnd->setSimulateVisible(m_ui->btnSwitchSimulate->isChecked());
    }
    return m_simulateWnd.get();
}

void MCCorrect_new::slot_EnterNavigatPage()
{
    // The main window runs enterPage() itself once the page is current.
}

bool MCCorrect_new::blockDisConnectItem()
{
    const QUuid asked = DisconnectRequest::card();
    // The item manager does not say which card is to go: unless the request does, any card with
    // work not kept holds.
    if (asked.isNull())
        return !uncuredCards().isEmpty() || !batchUnsavedCards().isEmpty();
    bool held = false;
    if (uncuredCards().contains(asked)) {
        DisconnectRequest::holdFor(tr("Its correction data on the Correct page is not solidified."));
        held = true;
    }
    if (batchUnsavedCards().contains(asked)) {
        DisconnectRequest::holdFor(tr("Its multi-batch adjustment parameters on the Correct page are not saved."));
        held = true;
    }
    return held;
}

void MCCorrect_new::closeTroubleshoot()
{
    m_ui->stackedWidget->setCurrentIndex(0);
}

void MCCorrect_new::enterPage()
{
    m_resetPromptArmed = false;
    // The entry shows the card in use.
    const bool sameCard = m_shownCard.id() == ShownCard::cardInUse();
    const bool drewWiring = document()->wiring() != nullptr;
    showCard(ShownCard::cardInUse());

    // The gap page takes the shared widget into its own layout while it is shown.
    ResetPCBDlg *reset = ResetPCBDlg::instance();
    m_ui->horizontalLayout_16->addWidget(reset);
    connect(reset, &ResetPCBDlg::sig_ResetPCBSize, this, &MCCorrect_new::slot_ResetPCBSize, Qt::UniqueConnection);

    ProgressMessageWnd *busy = ProgressMessageWnd::createBusy(this, tr("Executing..."));
    busy->show();

    if (m_screenPrintDlg)
        m_screenPrintDlg->HideScreen();
    if (m_simulateWnd) {
        m_simulateWnd->setSimulateVisible(m_ui->btnSwitchSimulate->isChecked());
        m_simulateWnd->hideImage();
    }

    updatePCBCategory();
    m_ui->checkBox->setChecked(false);
    m_pageActive = true;
    resetScreenPrintButtons();

    // A board size the card's parameters gave while the page was not shown is the card's: its
    // boards are cut by it (another card's document holds its own).
    const std::optional<QSize> fromParams = document()->paramBoardSize();
    document()->setParamBoardSize(std::nullopt);
    if (fromParams) {
        m_pcbWidth = quint16(fromParams->width());
        m_pcbHeight = quint16(fromParams->height());
        applyPCBGeometry();
    }

    if (QAbstractButton *type = m_correctTypeGroup->button(currentCorrectType()))
        type->setChecked(true);

    if (CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene()) {
        scene->setOperationTipWndVisible(true);
        // The card's document holds its wiring as last read or given for its work. The card is
        // read now when the driver holds another card's wiring (the read gives the driver this
        // card's boards again), and when the page turns to it from a card it drew.
        if (document()->wiring() ? !pageCardHandle().GetConnection() : !sameCard && drewWiring)
            document()->setWiring(readPageCardWiring());
        if (const VDLConnection *wiring = document()->wiring()) {
            // A size the parameters gave before any wiring was read may not fit the cabinets
            // read now: the card's own boards are drawn then.
            if (!fromParams || !ResetPCBDlg::fitsCabinet(m_pcbWidth, wiring->moduleWidth())
                || !ResetPCBDlg::fitsCabinet(m_pcbHeight, wiring->moduleHeight()))
                updateResetPCBSize();
            buildGridFromConnection();
            // The card's own boards are what the switch gives back, also when the card shown
            // before had a custom size that stays on for this one.
            reset->setCardBoardSize(QSize(m_pcbWidth, m_pcbHeight));
        } else if (m_geometryPending) {
            m_graphicsWnd->resetGraphicsWnd();
            // The new geometry of the card takes effect: what was sent before is not its work.
            document()->markUncured(false, CardMark::AllKinds);
            slot_graphicsSceneDisplayModeChanged(0);
            if (m_rows != 0 && m_cols != 0 && m_moduleWidth != 0 && m_moduleHeight != 0)
                buildModuleGrid();
            m_geometryPending = false;
        }
    }

    showCorrectionSwitchState();
    slot_connect(true);

    if (!m_instructionsShown) {
        m_instructionsShown = true;
        // The wall settles on the new page before the guide asks the card for its switches.
        QThread::msleep(ulong(s_instructionsDelayMs));
        openInstructions();
    }

    slot_paintStartPosChanged();

    m_ui->btnScreenPrint->setSwitchStatus(false);
    m_ui->frame_screen_setting->hide();
    m_ui->label_screen->hide();
    busy->hide();
    busy->deleteLater();

    // The page shows another card than the strip's sizes were last given for, on this page or the
    // other (that card went, or was left, while another page was shown): the strip shows what the
    // page cuts this card by, and a custom size of that card is not applied to this one.
    if (!reset->card().isNull() && reset->card() != pageCard())
        reset->showCardSizes(QSize(m_moduleWidth, m_moduleHeight), QSize(m_pcbWidth, m_pcbHeight));
    reset->setCard(pageCard());
    auto *enable = reset->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    if (enable && enable->isChecked()) {
        QSize size = reset->resetSize();
        slot_ResetPCBSize(size);
    }

    checkSenderCardClass();
    m_resetPromptArmed = true;
}

void MCCorrect_new::showCorrectionSwitchState()
{
    // Nothing read (no card, no answer): the switch keeps what it shows.
    const CardHandle card = pageCardHandle();
    if (card.ReadSCCorrectionSwitch(true, kSwitchTimeoutMs).isEmpty())
        return;
    m_ui->btnSwitchCorrect->setSwitchStatus(card.GetSCCorrectionSwitch() != 0);
}

void MCCorrect_new::openInstructions()
{
    auto *dialog = new OperatingInstructionsDlg(this, kCalibrationInstructions, 0);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnCorrectByDialog, m_ui->btnSwitchCorrect,
                                [this](bool on) { m_ui->btnSwitchCorrect->setSwitchStatus(on); });
    dialog->onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnByPassByDialog, m_ui->pushButton_ByPass,
                                [this](bool on) { m_ui->pushButton_ByPass->setSwitchStatus(on); });
    connect(dialog, &OperatingInstructionsDlg::sig_questSwitchConnectionPage, this,
            &MCCorrect_new::requestConnectionPage);
    dialog->show();
}

void MCCorrect_new::requestConnectionPage()
{
    if (!m_pageActive) {
        stopBoardSizeUpdates();
    } else {
        // One question per request: a user who stays keeps the page, and the main window is not
        // asked to switch (its own leave check would ask again).
        if (!confirmLeave())
            return;
        releasePage();
    }
    emit sig_questSwitchConnectionPage();
}

void MCCorrect_new::releasePage()
{
    letGoOfBoardSize();
    if (m_screenPrintDlg)
        m_screenPrintDlg->HideScreen();
    if (m_simulateWnd)
        m_simulateWnd->hideImage();
    // The leave question covered the work on every card in use. A card that went was not asked
    // about: its receiving cards still hold the work, and its mark comes back with it.
    clearMarksOfCardsInUse();
    m_pageActive = false;
    // The instructions speak of this page: they do not stay over the next one.
    for (OperatingInstructionsDlg *instructions : findChildren<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly))
        instructions->close();
    const bool pattern = m_ui->btnScreenPrint->isChecked();
    m_ui->label_screen->setVisible(pattern);
    m_ui->frame_screen_setting->setVisible(pattern);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_adjust), static_cast<QWidget *>(m_ui->frame_param),
                            static_cast<QWidget *>(m_ui->checkBox_Particle), static_cast<QWidget *>(m_ui->label_tipicon)})
        widget->hide();
}

void MCCorrect_new::refreshModuleInfo()
{
    CorrectionPages::updateScreenPrintModules(*document(), m_screenPrintDlg.get());
}

void MCCorrect_new::buildGridFromConnection()
{
    const VDLConnection *wiring = document()->wiring();
    if (!wiring)
        return;
    m_rows = wiring->row();
    m_cols = wiring->col();
    m_moduleWidth = wiring->moduleWidth();
    m_moduleHeight = wiring->moduleHeight();
    if (m_screenPrintDlg)
        m_screenPrintDlg->SetRect(screenRect());
    buildModuleGrid();
    // The simulation of the card shown before went with the turn: a card shown again, or another
    // card, whose data are loaded has its own simulated once it is drawn, as its import made it (the
    // page has no other way to make it).
    if (m_simulateWnd && m_simulationCard != pageCard() && document()->hasLoadedCorrectData()
        && document()->blocksRefusal().isEmpty())
        prepareCoeffSimulation();
}

QRectF MCCorrect_new::screenRect() const
{
    return QRectF(m_ui->spinBoxStartX->value(), m_ui->spinBoxStartY->value(), m_cols * m_moduleWidth,
                  m_rows * m_moduleHeight);
}

void MCCorrect_new::slot_Close()
{
    // Closing the switch question changes nothing.
}
