// The calibration page's screen grid: cabinets and LED boards on the canvas, the display types,
// labels, selection, and the test pattern with its start position.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/ProgressMessageWnd.h"

#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>
#include <VDLConnection.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/RoundedMenu.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

constexpr int kLabelFontSize = 20;
constexpr float kOutOfRangeTipRate = 0.05f;
constexpr int kTipKind = 2;

// The colour buttons' ids in the screen button group.
constexpr int kRedButton = 194;
constexpr int kGreenButton = 193;
constexpr int kBlueButton = 192;
constexpr int kWhiteButton = 195;

} // namespace

QString MCCorrect_new::moduleNumberText(int number)
{
    return number <= 9 ? QStringLiteral("0%1").arg(number) : QString::number(number);
}

void MCCorrect_new::slot_graphicsSceneModulesChanged(VDLConnection *connection)
{
    // The wiring is the card in use's: its document follows it. A wiring changed while the page
    // is shown is drawn at the next entry.
    CorrectionPages::cardDocument(ShownCard::cardInUse())->setWiring(connection);
    if (m_pageActive)
        return;
    // The wiring is the card in use's: a new wiring of the card shown drops its marks; the page
    // turning to another card (one back from being gone included) shows that card's own.
    if (m_shownCard.id() == ShownCard::cardInUse()) {
        setUncured(pageCard(), false, CardMark::AllKinds);
        setBatchUnsaved(pageCard(), false);
    }
    showCard(ShownCard::cardInUse());
    m_graphicsWnd->resetGraphicsWnd();
    m_geometryPending = false;
    resetScreenPrintButtons();
    slot_graphicsSceneDisplayModeChanged(0);
}

void MCCorrect_new::slot_redrawGraphicsScene(int row, int col, int moduleW, int moduleH)
{
    // The grid is given without a wiring: the card's is drawn no more. It is the card in use's, as
    // the wiring told with it: a page still showing another card keeps that card's.
    CorrectManger::CorrectDataHelperManger *told = CorrectionPages::cardDocument(ShownCard::cardInUse());
    told->setParamBoardSize(std::nullopt);
    told->setWiring(nullptr);
    if (!CorrectionPages::takesToldGrid(m_pageActive, m_shownCard))
        return;
    m_rows = row;
    m_cols = col;
    m_moduleWidth = moduleW;
    m_moduleHeight = moduleH;
    m_geometryPending = true;
    if (m_screenPrintDlg)
        m_screenPrintDlg->SetRect(screenRect());
    // A hidden page leaves the strip to the page shown.
    if (m_pageActive)
        ResetPCBDlg::instance()->setSizes(QSize(moduleW, moduleH), QSize(m_pcbWidth, m_pcbHeight));
}

void MCCorrect_new::slot_mangerResetDone()
{
    refreshModuleInfo();
}

void MCCorrect_new::buildModuleGrid()
{
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    if (!scene)
        return;
    scene->deleteAllBoxes();
    if (m_rows <= 0 || m_cols <= 0 || m_moduleWidth <= 0 || m_moduleHeight <= 0)
        return;
    m_graphicsWnd->directionalAddModules(m_rows, m_cols, m_moduleWidth, m_moduleHeight, false,
                                         CusGraphicsScene::AlignCenter, true, false);
    storeBoardGrid();
    scene->setModuleText(-1, -1, QString(), kLabelFontSize, CusGraphicsRectItem::Center);
    if (m_graphicsWnd->displayType() == GraphicsWnd::CabinetDisplay)
        return;
    // The canvas stays in the view its page and menu bar show: the boards are drawn again, or,
    // without a board size, all three go back to the cabinets together.
    if (m_pcbWidth != 0 && m_pcbHeight != 0) {
        m_graphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        slot_graphicsSceneDisplayModeChanged(GraphicsWnd::PcbDisplay);
        return;
    }
    m_graphicsWnd->switchModuleDisplayType(GraphicsWnd::CabinetDisplay);
    scene->setModuleText(-1, -1, QString(), kLabelFontSize, CusGraphicsRectItem::Center);
    if (GraphicsMenuBar *bar = scene->operationMenuBar())
        bar->resetAll();
    slot_graphicsSceneDisplayModeChanged(GraphicsWnd::CabinetDisplay);
}

void MCCorrect_new::storeBoardGrid()
{
    if (m_pcbWidth == 0 || m_pcbHeight == 0)
        return;
    // Boards that do not fill the wall's last row or column are left out.
    const int boardRows = (m_moduleHeight * m_rows) / int(m_pcbHeight);
    const int boardCols = (m_moduleWidth * m_cols) / int(m_pcbWidth);
    m_graphicsWnd->addModule(boardRows, boardCols, m_pcbWidth, m_pcbHeight, true);
}

void MCCorrect_new::applyPCBGeometry()
{
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    GraphicsMenuBar *bar = scene ? scene->operationMenuBar() : nullptr;
    if (!bar)
        return;
    const bool boards = m_pcbWidth != 0 && m_pcbHeight != 0;
    bar->setBtnPCBEnabled(boards);
    if (boards)
        storeBoardGrid();
}

void MCCorrect_new::updateResetPCBSize()
{
    // The boards the card's data are cut by, also while its receiving cards give no size.
    const QSize size = document()->cutBoardSize();
    m_boardSizeCards.insert(pageCard());
    m_pcbWidth = quint16(size.width());
    m_pcbHeight = quint16(size.height());
    applyPCBGeometry();
}

void MCCorrect_new::resetScreenPrintButtons()
{
    m_ui->btnScreenPrint->setSwitchStatus(false);
    // An exclusive group keeps its checked button; it lets go only while not exclusive.
    m_screenButtonGroup->setExclusive(false);
    for (QToolButton *button : {m_ui->btnR, m_ui->btnG, m_ui->btnB, m_ui->btnWhite})
        button->setChecked(false);
    m_screenButtonGroup->setExclusive(true);
}

void MCCorrect_new::slot_graphicsSceneDisplayModeChanged(int type)
{
    m_displayType = type;
    const bool pattern = m_ui->btnScreenPrint->isChecked();
    m_ui->label_screen->setVisible(pattern);
    m_ui->frame_screen_setting->setVisible(pattern);

    const bool boards = type != GraphicsWnd::CabinetDisplay;
    m_ui->title_setting->setText(boards ? tr("Coefficient Adjustment") : tr("Screen settings"));
    m_ui->frame_param->setVisible(boards && pattern);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_tipicon), static_cast<QWidget *>(m_ui->frame_Adjust),
                            static_cast<QWidget *>(m_ui->frame_13), static_cast<QWidget *>(m_ui->frame_11),
                            static_cast<QWidget *>(m_ui->MultiBatchAdjustment), static_cast<QWidget *>(m_ui->frame_16),
                            static_cast<QWidget *>(m_ui->frame_3)})
        widget->setVisible(boards);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_adjust), static_cast<QWidget *>(m_ui->checkBox_Particle),
                            static_cast<QWidget *>(m_ui->frame_14)})
        widget->hide();
    updatePCBCategory();

    if (boards) {
        if (!m_graphicsWnd->getGraphicsScene())
            return;
        enableBoardControlsForSelection();
    }
    updateItemsText(type);
}

void MCCorrect_new::setBoardControlsEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->frame_RR), static_cast<QWidget *>(m_ui->frame_GG),
                            static_cast<QWidget *>(m_ui->frame_BB), static_cast<QWidget *>(m_ui->checkBox_Particle),
                            static_cast<QWidget *>(m_ui->frameRed), static_cast<QWidget *>(m_ui->frameBlue),
                            static_cast<QWidget *>(m_ui->frameGreen)})
        widget->setEnabled(enabled);
}

QList<CusGraphicsRectItem *> MCCorrect_new::selectedCells() const
{
    QList<CusGraphicsRectItem *> cells;
    CusGraphicsScene *scene = m_graphicsWnd ? m_graphicsWnd->getGraphicsScene() : nullptr;
    if (!scene)
        return cells;
    for (QGraphicsItem *item : scene->getSelectedItems(CusGraphicsRectItem::Type)) {
        if (item->type() == CusGraphicsRectItem::Type)
            cells.append(static_cast<CusGraphicsRectItem *>(item));
    }
    return cells;
}

void MCCorrect_new::updateItemsText(int type)
{
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    if (!scene)
        return;
    const CorrectDataHelperManger *manager = document();
    const QList<QGraphicsItem *> items = scene->getItems(CusGraphicsRectItem::Type);
    if (type == GraphicsWnd::CabinetDisplay) {
        for (QGraphicsItem *item : items) {
            auto *cell = static_cast<CusGraphicsRectItem *>(item);
            const CorrectDataHelper *helper = manager->helperAt(cell->relativeSceneRect());
            if (!helper || helper->convertFilePath().isEmpty())
                continue;
            const QString suffix = QLatin1Char('-') + QFileInfo(helper->convertFilePath()).fileName();
            cell->setText(QStringLiteral("%1%2").arg(moduleNumberText(cell->getModuleIndex()), suffix),
                          CusGraphicsRectItem::Center);
        }
    } else if (type == GraphicsWnd::PcbDisplay) {
        for (QGraphicsItem *item : items) {
            auto *cell = static_cast<CusGraphicsRectItem *>(item);
            const CorrectDataHelper *helper = manager->helperAt(cell->relativeSceneRect());
            if (!helper)
                continue;
            const auto board = helper->boards().constFind(boardKey(*helper, *cell));
            if (board == helper->boards().cend())
                continue;
            const QString path = board->filePath.isEmpty() ? helper->convertFilePath() : board->filePath;
            if (path.isEmpty())
                continue;
            cell->setText(QStringLiteral("%1-%2").arg(moduleNumberText(cell->getPCBSubIndex()), QFileInfo(path).fileName()),
                          CusGraphicsRectItem::Center);
        }
    }
}

void MCCorrect_new::setModuleItemText(int moduleIndex, const QString &text, bool replace)
{
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    if (!scene)
        return;
    for (QGraphicsItem *item : scene->getItems(CusGraphicsRectItem::Type)) {
        auto *cell = static_cast<CusGraphicsRectItem *>(item);
        if (cell->getModuleIndex() != moduleIndex)
            continue;
        const QString label = replace ? text
                                      : keepLabelPrefix(cell->getText(), text, uint(cell->getPCBModuleIndex()),
                                                        uint(cell->getPCBSubIndex()));
        cell->setText(label, CusGraphicsRectItem::Center);
        cell->setFontSize(kLabelFontSize);
        cell->update();
        return;
    }
}

void MCCorrect_new::slot_ModuleItemSelectedChanged(CusGraphicsRectItem *item)
{
    // Queued: the cell may have gone with a rebuilt canvas before this runs.
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    if (item && (!scene || !scene->moduleItems().contains(item)))
        item = nullptr;

    if (m_ui->btnSwitchSimulate->isChecked() && m_simulateWnd) {
        if (item)
            m_simulateWnd->markRect(item->relativeSceneRect(), true);
        else
            m_simulateWnd->clearRectMarks();
    }
    if (m_displayType == GraphicsWnd::CabinetDisplay)
        return;
    setBoardControlsEnabled(item != nullptr);
    if (!item)
        return;
    m_ui->frame_param->setEnabled(true);
    loadSelectedModuleCoefficients(item);
    showBatchCoefficients(item);
}

void MCCorrect_new::loadSelectedModuleCoefficients(CusGraphicsRectItem *item)
{
    const PortBlock block = document()->blockAt(item->relativeSceneRect());
    if (!block.helper)
        return;
    // What the layer the type edits holds; the selection changes nothing of the data.
    const quint16 key = boardKey(*block.helper, *item);
    ModuleCorrectInfo entry = block.helper->boards().value(key);
    entry.rates = block.helper->boardRates(key);
    applyCoefficientDelta(entry, 0.0);
}

void MCCorrect_new::applyCoefficientDelta(ModuleCorrectInfo &entry, double delta)
{
    const QCheckBox *const checks[] = {m_ui->checkBox_R_R, m_ui->checkBox_R_G, m_ui->checkBox_R_B,
                                       m_ui->checkBox_G_R, m_ui->checkBox_G_G, m_ui->checkBox_G_B,
                                       m_ui->checkBox_B_R, m_ui->checkBox_B_G, m_ui->checkBox_B_B};
    QDoubleSpinBox *const boxes[] = {m_ui->doubleSpinBox_RR, m_ui->doubleSpinBox_RG, m_ui->doubleSpinBox_RB,
                                     m_ui->doubleSpinBox_GR, m_ui->doubleSpinBox_GG, m_ui->doubleSpinBox_GB,
                                     m_ui->doubleSpinBox_BR, m_ui->doubleSpinBox_BG, m_ui->doubleSpinBox_BB};
    for (std::size_t i = 0; i < entry.rates.size(); ++i) {
        if (checks[i]->isChecked())
            entry.rates[i] += delta;
        boxes[i]->setValue(entry.rates[i]);
    }
}

void MCCorrect_new::slot_contextMenuQuest(QGraphicsItem *item, const QPoint &pos)
{
    if (!item || item->type() != CusGraphicsRectItem::Type)
        return;
    auto *cell = static_cast<CusGraphicsRectItem *>(item);
    CorrectDataHelper *helper = document()->helperAt(cell->relativeSceneRect());
    // Nothing of the menu of a block of another card's wall is for the cabinet the page shows.
    if (!helper || refuseOtherCardsBlock(*helper))
        return;
    QMenu *menu = nullptr;
    if (m_displayType == GraphicsWnd::CabinetDisplay) {
        menu = helper->correctMenu();
    } else if (m_displayType == GraphicsWnd::PcbDisplay) {
        helper->setCurrentModule(boardKey(*helper, *cell));
        menu = helper->pcbMenu();
    }
    if (menu)
        menu->exec(pos);
}

void MCCorrect_new::slot_mouseMove(const QPoint &pos)
{
    if (m_simulateWnd)
        m_simulateWnd->setCursorPos(pos);
}

void MCCorrect_new::slot_paintStartPosChanged()
{
    const QRectF rect = screenRect();
    const QPoint topLeft = rect.topLeft().toPoint();
    if (m_screenPrintDlg)
        m_screenPrintDlg->SetClient(rect);
    if (m_simulateWnd)
        m_simulateWnd->moveTopLeft(topLeft);
    TestScreenHelper::setScreenOffset(topLeft);
}

void MCCorrect_new::showCoefficientRows(bool red, bool green, bool blue)
{
    m_ui->frame_RR->setVisible(red);
    m_ui->frame_GG->setVisible(green);
    m_ui->frame_BB->setVisible(blue);
}

void MCCorrect_new::slot_ScreenType(tagScreenType type)
{
    qInfo() << "slot_ScreenType" << type.type << type.level << type.rect;
    switch (type.type) {
    case 0:
    case 3:
        showCoefficientRows(true, false, false);
        break;
    case 1:
    case 4:
        showCoefficientRows(false, true, false);
        break;
    case 2:
    case 5:
        showCoefficientRows(false, false, true);
        break;
    default:
        showCoefficientRows(true, true, true);
        break;
    }
    CorrectionPages::showPatternType(type.type, m_ui->btnSwitchSimulate->isChecked(), m_simulateWnd.get(),
                                     m_screenPrintDlg.get());
}

void MCCorrect_new::slot_screenModeBtnClicked()
{
    switch (m_screenButtonGroup->checkedId()) {
    case kRedButton:
        showCoefficientRows(true, false, false);
        break;
    case kGreenButton:
        showCoefficientRows(false, true, false);
        break;
    case kBlueButton:
        showCoefficientRows(false, false, true);
        break;
    case kWhiteButton:
        showCoefficientRows(true, true, true);
        break;
    default:
        break;
    }
    // Not one of the panel's own buttons: the request keeps its type, the pattern is shown again.
    if (QAbstractButton *button = m_screenButtonGroup->checkedButton(); button && m_screenPrintDlg)
        m_screenPrintDlg->onButtonClicked(button);
}

void MCCorrect_new::slot_pixelOutofRate(float rate)
{
    if (rate <= kOutOfRangeTipRate)
        return;
    ProgressMessageWnd::showTip(
        this, tr("At present, the proportion of out-of-line pixels is adjusted to %1%!").arg(int(rate * 100)), kTipKind);
}

void MCCorrect_new::showBoardRatesInSimulation()
{
    // The screen was made of the data with the boards' rates in them: a board's rates are painted
    // over its data as loaded, as each edit paints them, or the next edit would scale them twice.
    QVector<SimulateCoeffImage::RectCoefData> loaded;
    QVector<SimulateCoeffImage::RectRates> rated;
    const quint8 layer = document()->chosenLayer();
    for (const PortBlock &block : document()->blocks()) {
        if (!block.helper)
            continue;
        const int before = rated.size();
        for (const ModuleCorrectInfo &entry : block.helper->boards()) {
            if (entry.rates != ModuleCorrectInfo::unitRates())
                rated.append({entry.rect, entry.rates});
        }
        if (rated.size() == before)
            continue;
        const QRect rect = block.helper->convertRect();
        loaded.append({QRectF(rect), CorrectionPages::simulationRecords(block.helper->baseData(), rect.size(), layer)});
    }
    if (rated.isEmpty())
        return;
    if (m_simulateWnd->updateRectsCoefData(loaded) != 0 || m_simulateWnd->applyColorRates(rated) != 0)
        qWarning() << "MCCorrect_new: the boards' rates could not be shown in the simulation";
}

bool MCCorrect_new::prepareCoeffSimulation()
{
    if (!m_binPixelData)
        return false;
    m_binPixelData->setCard(pageCard());
    m_fullScreenCoefData.clear();
    // Blocks of another card's wall than the card in use are not simulated on this one.
    const QString refusal = document()->blocksRefusal();
    if (!refusal.isEmpty()) {
        ProgressMessageWnd::showTip(this, refusal, kTipKind);
        return false;
    }
    if (!CorrectionPages::assembleScreenData(*document(), *m_binPixelData, m_rows, m_cols, QSize(m_moduleWidth, m_moduleHeight),
                                             m_fullScreenCoefData))
        return false;
    if (!CorrectionPages::renderCoeffSimulation(*simulateWnd(), *m_screenPrintDlg->GetScreenType(),
                                                m_fullScreenCoefData, m_simulateGamma))
        return false;
    m_simulationCard = pageCard();
    showBoardRatesInSimulation();
    // The marks blink only on a rendered image: Mark may have been switched before there was one.
    m_simulateWnd->setBlinkEnabled(m_ui->btnSwitchMark->isChecked());
    return true;
}
