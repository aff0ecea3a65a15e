/*
 * Builds the wall's cells on the scene and keeps them in view as the page's frame changes size.
 * addModule and directionalAddModules record one geometry per kind, cabinets or boards, and
 * switchModuleDisplayType rebuilds the cells from the recorded one, so both should be recorded
 * before a switch. After a build larger than the frame, and on each frame resize while auto fit is
 * on, autoAdjustModulesLocation fits the view. Board labels need the cabinet geometry too, since
 * boards are counted within their cabinet.
 */
#include "GraphicsWnd.h"

#include "CusGraphicsFrame.h"
#include "GraphicsMenuBar.h"
#include "InteractiveViewBase.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsLineItem>
#include <QStackedLayout>

namespace {
constexpr ushort kGridStep = 30;
}

GraphicsWnd::GraphicsWnd(QWidget *parent, ushort gridStepX, ushort gridStepY)
    : QWidget(parent)
{
    // The scene comes first: the frame is built on it, and drawLines below adds the grid to it.
    m_scene = new CusGraphicsScene(this);
    m_frame = new CusGraphicsFrame(m_scene, this);
    m_frame->view()->setScene(m_scene);
    m_frame->setCurrentMode(CusGraphicsScene::SelectionMode);
    m_gridWanted = true;
    drawLines(gridStepX, gridStepY);
    // Created without a parent: the page installs it on a frame of its own.
    auto *layout = new QStackedLayout;
    layout->setObjectName(QStringLiteral("SCeneLayout"));
    layout->addWidget(m_frame);
    m_layout = layout;
    if (GraphicsMenuBar *bar = m_scene->operationMenuBar())
        connect(bar, &GraphicsMenuBar::sig_moduleDisplayTypeChanged, this, &GraphicsWnd::switchModuleDisplayType);
}

GraphicsWnd::~GraphicsWnd()
{
    // A layout that no page installed has no owner but us.
    QStackedLayout *layout = m_layout.data();
    // Deleting a layout does not delete its widgets, so m_frame is still left to its parent
    // widget.
    if (layout && !layout->parent())
        delete layout;
}

void GraphicsWnd::setExternalFrame(QFrame *frame)
{
    // Dropping the old filter first keeps resizes of a former frame from reaching eventFilter.
    // Passing null just detaches.
    if (QFrame *previous = m_externalFrame.data())
        previous->removeEventFilter(this);
    m_externalFrame = frame;
    if (frame)
        frame->installEventFilter(this);
}

// Both ends are included: a scene 90 wide with a step of 30 gets vertical lines at 0, 30, 60 and
// 90.
void GraphicsWnd::drawLines(int stepX, int stepY)
{
    const QRectF r = m_scene->sceneRect();
    QPen pen(QColor(Qt::darkGray).darker(200));
    // A zero step would never advance.
    stepX = qMax(stepX, 1);
    stepY = qMax(stepY, 1);
    for (qreal x = 0; x <= r.width(); x += stepX) {
        QGraphicsLineItem *line = m_scene->addLine(x, 0, x, r.height(), pen);
        // A low Z value keeps the grid behind items left at the default of 0.
        line->setZValue(-100);
        m_gridLines.append(line);
    }
    for (qreal y = 0; y <= r.height(); y += stepY) {
        QGraphicsLineItem *line = m_scene->addLine(0, y, r.width(), y, pen);
        line->setZValue(-100);
        m_gridLines.append(line);
    }
}

void GraphicsWnd::setGridlinesVisibility(bool visible)
{
    m_gridWanted = visible;
    if (visible) {
        drawLines(kGridStep, kGridStep);
        return;
    }
    // Only the lines drawn here: the scene's guide and link lines stay its own, and no walk over
    // every item of the scene (which would build its index first) is needed.
    qDeleteAll(m_gridLines);
    // The pointers are dead after qDeleteAll; leaving them in the list would delete them again at
    // the next hide.
    m_gridLines.clear();
}

void GraphicsWnd::storeGeometry(int rows, int cols, int width, int height, bool pcb)
{
    Geometry &g = pcb ? m_pcb : m_cabinet;
    g = Geometry{rows, cols, width, height};
    m_lastGeometryKind = pcb ? 0 : 1;
}

// Records the geometry without building cells, so that a page can supply the kind not on display
// for a later switchModuleDisplayType.
void GraphicsWnd::addModule(int rows, int cols, int width, int height, bool pcb)
{
    storeGeometry(rows, cols, width, height, pcb);
}

// Records the geometry, has the scene build the cells, then fits the view if the wall does not fit
// the external frame. With zoomOneToOne the scale returns to 1 before that check, and later frame
// resizes refit the view as well.
void GraphicsWnd::directionalAddModules(int rows, int cols, int width, int height, bool pcb,
                                        CusGraphicsScene::modulesAlign align, bool zoomOneToOne, bool addBordure)
{
    m_buildSeams = addBordure;
    storeGeometry(rows, cols, width, height, pcb);
    m_autoFit = zoomOneToOne;
    // Must precede the build, because new cells take their style from the helper. Boards number
    // along rows, which numberPcbCells relies on to find a cell by its index.
    m_scene->getStyleHelper()->setModuleIndecAlignOrientation(pcb ? GraphicsStyleHelper::AlongRows
                                                                  : GraphicsStyleHelper::DownColumns);
    m_scene->directionalAddModules(rows, cols, width, height, align, addBordure);
    if (zoomOneToOne)
        m_frame->view()->zoomTo(1);
    const QFrame *frame = m_externalFrame.data();
    if (!frame)
        return;
    const double s = m_frame->view()->zoomScale();
    // Dividing by the scale gives the frame's size in scene units. At scale 1 an 800 wide frame is
    // too small for 10 columns of 100, so the view is fitted; at scale 0.5 it covers 1600 and
    // nothing is done.
    if (int(frame->height() / s) < rows * height || int(frame->width() / s) < cols * width)
        autoAdjustModulesLocation();
}

// Places a rectangle of the visible size against the scene edge or centre that the alignment
// names; other alignments keep it at 0,0. With a scene from 0 to 1000 and a visible width of 400,
// AlignTopRight gives x = 600. A visible width of 1200 gives x = -200, so the result may start
// outside the scene.
QRectF GraphicsWnd::getFitInViewRect(int visibleW, int visibleH) const
{
    const QRectF r = m_scene->sceneRect();
    qreal x = 0;
    qreal y = 0;
    switch (m_scene->getModulesAlign()) {
    case CusGraphicsScene::AlignTopRight:
        x = r.right() - visibleW;
        break;
    case CusGraphicsScene::AlignBottomLeft:
        y = r.bottom() - visibleH;
        break;
    case CusGraphicsScene::AlignBottomRight:
        x = r.right() - visibleW;
        y = r.bottom() - visibleH;
        break;
    case CusGraphicsScene::AlignCenter:
        x = r.center().x() - visibleW / 2;
        y = r.center().y() - visibleH / 2;
        break;
    default:
        break;
    }
    return QRectF(x, y, visibleW, visibleH);
}

// Refits the view to the external frame and returns false only when there is none. The visible
// size is based on zoomScale(), which fitInView does not change, so repeated resizes do not build
// on the scale of an earlier fit.
bool GraphicsWnd::autoAdjustModulesLocation()
{
    const QFrame *frame = m_externalFrame.data();
    if (!frame)
        return false;
    const int rows = m_scene->rowCount();
    const int cols = m_scene->columnCount();
    const int width = m_scene->moduleWidth();
    const int height = m_scene->moduleHeight();
    const double s = m_frame->view()->zoomScale();
    const int visibleW = int(frame->width() / s);
    const int visibleH = int(frame->height() / s);
    const QRectF fit = getFitInViewRect(visibleW, visibleH);
    // The first rectangle with a real size stays as the reference for later calls. On the call
    // that sets it both centres are equal, so the first fit below is skipped.
    if (m_firstFitRect.width() == 0 || m_firstFitRect.height() == 0)
        m_firstFitRect = fit;
    const QPointF centre = fit.center();
    const QPointF firstCentre = m_firstFitRect.center();
    if (centre.x() > firstCentre.x() || centre.y() > firstCentre.y())
        m_frame->view()->fitInView(fit, Qt::IgnoreAspectRatio);
    // Runs last because fitInView replaces the previous fit: a wall larger than the visible area
    // is shown whole and undistorted, whatever the step above did.
    if (visibleW < width * cols || visibleH < height * rows)
        m_frame->view()->fitInView(m_scene->moduleBoundingRect(), Qt::KeepAspectRatio);
    return true;
}

bool GraphicsWnd::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a frame that is being destroyed (a plain QWidget by then) still sends events,
    // and the guarded pointer must not be read as its QFrame.
    if (event->type() == QEvent::Resize && m_autoFit && watched == m_externalFrame)
        autoAdjustModulesLocation();
    return QWidget::eventFilter(watched, event);
}

// Clears the cells, rebuilds them from the geometry recorded for the type with the scene's current
// alignment and the last seam setting, then emits switchModuleDisplayTypeDone, so listeners find
// the new cells in place.
void GraphicsWnd::switchModuleDisplayType(int type)
{
    m_displayType = type;
    m_scene->deleteAllBoxes();
    const CusGraphicsScene::modulesAlign align = m_scene->getModulesAlign();
    if (type == CabinetDisplay) {
        const Geometry g = m_cabinet;
        directionalAddModules(g.rows, g.cols, g.width, g.height, false, align, true, m_buildSeams);
    } else if (type == PcbDisplay) {
        const Geometry g = m_pcb;
        const Geometry cabinet = m_cabinet;
        directionalAddModules(g.rows, g.cols, g.width, g.height, true, align, true, m_buildSeams);
        numberPcbCells(g.rows, g.cols, cabinet.rows, cabinet.cols);
    }
    emit switchModuleDisplayTypeDone(type);
}

// Labels boards as cabinet-board, going down one cabinet-wide strip of columns and then on to the
// next strip. With 4x4 boards in 2x2 cabinets each cabinet has 2x2 boards: rows 0 and 1 of columns
// 0 and 1 become 01-1 to 01-4, row 2 starts 02-1, and column 2 of row 0 starts 03-1.
void GraphicsWnd::numberPcbCells(int pcbRows, int pcbCols, int cabinetRows, int cabinetCols)
{
    if (!m_moduleIndexVisible || cabinetRows == 0 || cabinetCols == 0)
        return;
    const int perCabinetRows = pcbRows / cabinetRows;
    const int perCabinetCols = pcbCols / cabinetCols;
    // A strip width of 0 would keep the outer loop below from advancing.
    if (perCabinetCols < 1)
        return;
    QHash<int, CusGraphicsRectItem *> byIndex;
    const QList<QGraphicsItem *> cells = m_scene->getItems(CusGraphicsRectItem::Type);
    for (QGraphicsItem *item : cells) {
        auto *cell = static_cast<CusGraphicsRectItem *>(item);
        // The first cell wins if two share an index.
        if (!byIndex.contains(cell->getModuleIndex()))
            byIndex.insert(cell->getModuleIndex(), cell);
    }
    int cabinet = 1;
    int board = 1;
    const int boardsPerCabinet = perCabinetRows * perCabinetCols;
    for (int blockLeft = 0; blockLeft < pcbCols; blockLeft += perCabinetCols) {
        for (int row = 0; row < pcbRows; ++row) {
            // qMin keeps the last strip inside the wall: 5 columns in strips of 2 start at 0, 2
            // and 4, and the last one holds column 4 alone.
            for (int col = blockLeft; col < qMin(blockLeft + perCabinetCols, pcbCols); ++col) {
                const QString label = cabinet < 10 ? QStringLiteral("0%1-%2").arg(cabinet).arg(board)
                                                   : QStringLiteral("%1-%2").arg(cabinet).arg(board);
                // Cell indexes are 1-based along rows: with 4 columns, row 2 and column 0 give 9.
                // If no cell has the index, the counters still advance, so later labels do not
                // shift.
                if (CusGraphicsRectItem *cell = byIndex.value(row * pcbCols + col + 1)) {
                    cell->setText(label, CusGraphicsRectItem::Center);
                    cell->setFontSize(20);
                    cell->update();
                    cell->setPCBModuleIndex(cabinet);
                    cell->setPCBSubIndex(board);
                }
                if (board == boardsPerCabinet) {
                    ++cabinet;
                    board = 1;
                } else {
                    ++board;
                }
            }
        }
    }
}

// Relabels the existing board cells without rebuilding them; in cabinet display there are no
// boards to label.
void GraphicsWnd::updateSubModuleText()
{
    if (m_displayType != PcbDisplay)
        return;
    numberPcbCells(m_pcb.rows, m_pcb.cols, m_cabinet.rows, m_cabinet.cols);
}

void GraphicsWnd::resetGraphicsWnd()
{
    if (m_scene) {
        m_scene->resetSceneView();
        if (GraphicsMenuBar *bar = m_scene->operationMenuBar()) {
            bar->setBtnPCBEnabled(true);
            bar->resetAll();
        }
        // The bar shows Ranks again: the scene must apply them, or F3 could not bring them back.
        m_scene->slot_MenuBarRequestToSelectFocusTypeItems(0);
    }
    // With the cabinet counts at zero, numberPcbCells returns early until a new geometry is
    // recorded.
    m_cabinet = Geometry{};
    m_pcb = Geometry{};
    m_buildSeams = false;
    m_lastGeometryKind = 0;
    m_displayType = CabinetDisplay;
}
