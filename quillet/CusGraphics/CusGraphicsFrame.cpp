/*
 * Builds a tool bar above a graphics view and passes button clicks, menu bar requests and rubber
 * band changes on to the view or the scene. Pointer buttons go through togglePointerMode to
 * setCurrentMode, which records the mode and lets applyMode bring the scene, the view's drag mode
 * and the buttons into line. Zoom requests from the menu bar first try the selection and fall back
 * to the view's own zoom. The scene may be null: steps that need it are then skipped.
 */
#include "CusGraphicsFrame.h"

#include "GraphicsMenuBar.h"
#include "InteractiveViewBase.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

CusGraphicsFrame::CusGraphicsFrame(CusGraphicsScene *scene, QWidget *parent)
    : QFrame(parent)
    , m_scene(scene)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_view = new InteractiveViewBase(this);

    auto *tools = new QHBoxLayout;
    tools->setSpacing(5);
    m_pointerLabel = new QLabel(tr("Pointer Mode"), this);
    m_pointerLabel->hide();
    tools->addWidget(m_pointerLabel);
    m_selectButton = addToolButton(tr("Sel"), "selectModeButton", true);
    m_selectButton->setToolTip(tr("Select"));
    m_selectButton->setChecked(true);
    m_dragButton = addToolButton(tr("Drag"), "dragModeButton", true);
    m_revokeButton = addToolButton(tr("revoke"), "revokeButton", false);
    for (QToolButton *button : {m_selectButton, m_dragButton, m_revokeButton})
        tools->addWidget(button);
    tools->addStretch();
    m_antialiasButton = addToolButton(tr("Antialiasing"), "antialiasButton", true);
    m_openGlButton = addToolButton(tr("OpenGL"), "openGlButton", true);
    m_openGlButton->setEnabled(false);
    m_fitButton = addToolButton(tr("Fit Screen"), "fitButton", false);
    m_resetButton = addToolButton(tr("Reset"), "resetButton", false);
    // Nothing to reset yet: scrolling, zoomToOne and toggleFitInView enable it, and resetView
    // disables it again.
    m_resetButton->setEnabled(false);
    m_printButton = addToolButton(tr("Print"), "printButton", false);
    m_printButton->setIcon(QIcon(QStringLiteral(":/fileprint.png")));
    m_deleteButton = addToolButton(tr("Delete"), "deleteButton", false);
    m_deleteButton->setToolTip(tr("Delete all empty boxes"));
    for (QToolButton *button : {m_antialiasButton, m_openGlButton, m_fitButton, m_resetButton, m_printButton,
                                m_deleteButton})
        tools->addWidget(button);

    // Exclusive, so checking one of the select and drag buttons unchecks the other;
    // togglePointerMode reads the mode from that.
    m_pointerGroup = new QButtonGroup(this);
    m_pointerGroup->setExclusive(true);
    m_pointerGroup->addButton(m_selectButton);
    m_pointerGroup->addButton(m_dragButton);
    m_pointerGroup->addButton(m_revokeButton);

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 3, 0, 0);
    m_grid->setVerticalSpacing(5);
    m_grid->addLayout(tools, 0, 0);
    m_grid->addWidget(m_view, 1, 0);

    connect(m_resetButton, &QToolButton::clicked, this, &CusGraphicsFrame::resetView);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CusGraphicsFrame::setResetButtonEnabled);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CusGraphicsFrame::setResetButtonEnabled);
    connect(m_selectButton, &QToolButton::clicked, this, &CusGraphicsFrame::togglePointerMode);
    connect(m_dragButton, &QToolButton::clicked, this, &CusGraphicsFrame::togglePointerMode);
    connect(m_revokeButton, &QToolButton::clicked, this, &CusGraphicsFrame::revokeButtonClicked);
    connect(m_antialiasButton, &QToolButton::toggled, this, &CusGraphicsFrame::toggleAntialiasing);
    connect(m_fitButton, &QToolButton::clicked, this, &CusGraphicsFrame::toggleFitInView);
    connect(m_openGlButton, &QToolButton::toggled, this, &CusGraphicsFrame::toggleOpenGL);
    connect(m_printButton, &QToolButton::clicked, this, &CusGraphicsFrame::print);
    connect(m_deleteButton, &QToolButton::clicked, this, &CusGraphicsFrame::clearScene);
    // Checked after the connect above, so that toggled reaches toggleAntialiasing and turns the
    // render hint on; the button is then hidden and keeps that state.
    m_antialiasButton->setChecked(true);
    m_antialiasButton->hide();
    m_openGlButton->hide();
    m_printButton->hide();

    // The menu bar is read once here, so one the scene gets later would not be connected by this.
    // Both zoom lambdas use the view's own zoom when SpecifyAnchorPointZoom returns false for lack
    // of a selection.
    if (m_scene && m_scene->operationMenuBar()) {
        GraphicsMenuBar *bar = m_scene->operationMenuBar();
        connect(bar, &GraphicsMenuBar::sig_requestToZoomIn, this, [this] {
            if (!SpecifyAnchorPointZoom(Enlarge))
                m_view->zoomIn();
        });
        connect(bar, &GraphicsMenuBar::sig_requestToZoomOut, this, [this] {
            if (!SpecifyAnchorPointZoom(Shrink))
                m_view->zoomOut();
        });
        connect(bar, &GraphicsMenuBar::sig_requestToZoomToOne, this, &CusGraphicsFrame::zoomToOne);
        connect(bar, &GraphicsMenuBar::sig_requestToFitInView, this, &CusGraphicsFrame::toggleFitInView);
    }
    // Goes to resetAll rather than resetView, so the reset button is not switched off.
    if (m_scene)
        connect(m_scene, &CusGraphicsScene::sig_resetSceneView, this, &CusGraphicsFrame::resetAll);
    connect(m_view, &InteractiveViewBase::MouseMidButtonClicked, this, &CusGraphicsFrame::sig_requestFocusSwitch);
    connect(m_view, &InteractiveViewBase::SliderEnabledHasChanged, this,
            &CusGraphicsFrame::sig_focusModeStartStateChanged);
    connect(m_view, &QGraphicsView::rubberBandChanged, this, &CusGraphicsFrame::onRubberBandChanged,
            Qt::DirectConnection);
}

QToolButton *CusGraphicsFrame::addToolButton(const QString &text, const char *name, bool checkable)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(checkable);
    return button;
}

// Runs for the changes while a band is dragged and once more when it ends. Qt's closing signal
// carries null values, so the rectangle of the last change is kept in m_bandRect and used for the
// selection.
void CusGraphicsFrame::onRubberBandChanged(QRect viewportRect, QPointF fromScenePoint, QPointF toScenePoint)
{
    if (!m_scene)
        return;
    if (m_view->isRubberBandFrameSelecting()) {
        // Qt reports a stale end point while the band is dragged; the band's own rectangle is exact.
        m_bandRect = QRectF(fromScenePoint, toScenePoint).normalized();
        // Equal points would give an empty rectangle, so the band's viewport rectangle is mapped
        // to the scene instead.
        if (toScenePoint == fromScenePoint)
            m_bandRect = m_view->mapToScene(viewportRect).boundingRect();
        m_scene->setRubberBandFrameSelecting(true);
        return;
    }
    m_scene->setRubberBandFrameSelecting(false);
    // A band without width or height selects nothing.
    if (m_bandRect.width() != 0 && m_bandRect.height() != 0)
        m_scene->rubberBandFrameSelectItems(m_bandRect, m_view->lastMouseReleaseScreenPos());
}

// Zooms about the centre of the selected items and returns true, or returns false without zooming
// so that the caller can zoom its own way. Items at (0, 0, 100, 100) and (300, 0, 100, 100) unite
// to (0, 0, 400, 100), so the view centres on (200, 50).
bool CusGraphicsFrame::SpecifyAnchorPointZoom(ZoomMode mode)
{
    if (!m_scene)
        return false;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    if (selected.isEmpty())
        return false;
    QRectF united;
    for (QGraphicsItem *item : selected)
        united |= item->sceneBoundingRect();
    // With the mouse anchor on, the zoom would also scroll to hold the point under the pointer; it
    // is off until the view is centred.
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    if (mode == Shrink)
        m_view->zoomOut();
    else
        m_view->zoomIn();
    m_view->centerOn(united.center());
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    return true;
}

void CusGraphicsFrame::resetView()
{
    resetAll();
    // Last, because resetAll may move the scroll bars, and their valueChanged enables the button
    // again.
    m_resetButton->setEnabled(false);
}

void CusGraphicsFrame::resetAll()
{
    m_view->zoomTo(0.5);
    // An empty rectangle at the scene's origin: the view scrolls just enough to show that point
    // with a 50 pixel margin.
    m_view->ensureVisible(QRectF(0, 0, 0, 0), 50, 50);
}

void CusGraphicsFrame::setResetButtonEnabled()
{
    m_resetButton->setEnabled(true);
}

void CusGraphicsFrame::zoomToOne()
{
    m_view->zoomTo(1);
    m_resetButton->setEnabled(true);
}

void CusGraphicsFrame::toggleFitInView()
{
    if (m_scene)
        m_view->fitInView(m_scene->moduleBoundingRect(), Qt::KeepAspectRatio);
    m_resetButton->setEnabled(true);
}

void CusGraphicsFrame::toggleAntialiasing()
{
    m_view->setRenderHint(QPainter::Antialiasing, m_antialiasButton->isChecked());
}

void CusGraphicsFrame::toggleOpenGL()
{
}

void CusGraphicsFrame::clearScene()
{
    if (m_scene)
        m_scene->deleteAllBoxes();
}

void CusGraphicsFrame::revokeButtonClicked()
{
    if (m_scene)
        m_scene->revokeModuleItem();
}

void CusGraphicsFrame::printOn(QPrinter *printer)
{
    QPainter painter(printer);
    // The null rectangles stand for the whole page and the whole viewport, so the print shows the
    // part of the scene in view.
    m_view->render(&painter, QRectF(), QRect(), Qt::KeepAspectRatio);
}

void CusGraphicsFrame::print()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(&printer);
}

// A mode other than hand drag, edit and selection reaches the scene as PlainMode, while m_mode
// keeps what was asked for. Hand drag makes the view scroll on dragging; the other modes give it a
// rubber band.
void CusGraphicsFrame::applyMode(CusGraphicsScene::BaseMode mode)
{
    const bool pointerButtons = mode == CusGraphicsScene::HandDragMode || mode == CusGraphicsScene::EditMode;
    m_view->endAltPanning();
    if (m_scene)
        m_scene->setSceneMode(pointerButtons || mode == CusGraphicsScene::SelectionMode ? mode
                                                                                         : CusGraphicsScene::PlainMode);
    m_view->setDragMode(mode == CusGraphicsScene::HandDragMode ? QGraphicsView::ScrollHandDrag
                                                               : QGraphicsView::RubberBandDrag);
    m_selectButton->setVisible(pointerButtons);
    m_dragButton->setVisible(pointerButtons);
    m_revokeButton->setVisible(false);
    // setChecked emits no clicked signal, so this does not come back through togglePointerMode.
    if (mode == CusGraphicsScene::HandDragMode)
        m_dragButton->setChecked(true);
    else if (mode == CusGraphicsScene::EditMode)
        m_selectButton->setChecked(true);
}

void CusGraphicsFrame::setCurrentMode(CusGraphicsScene::BaseMode mode)
{
    m_mode = mode;
    applyMode(mode);
}

void CusGraphicsFrame::togglePointerMode()
{
    const CusGraphicsScene::BaseMode mode = m_selectButton->isChecked() ? CusGraphicsScene::EditMode
                                            : m_dragButton->isChecked() ? CusGraphicsScene::HandDragMode
                                                                        : CusGraphicsScene::SelectionMode;
    setCurrentMode(mode);
}

// Shows or hides the buttons whatever the mode; the next setCurrentMode decides again for select,
// drag and revoke. Without the buttons the 3 pixel margin above them goes too.
void CusGraphicsFrame::setOperationsVisibled(bool visible)
{
    for (QToolButton *button : {m_selectButton, m_dragButton, m_revokeButton, m_openGlButton, m_fitButton,
                                m_antialiasButton, m_printButton, m_resetButton, m_deleteButton})
        button->setVisible(visible);
    QMargins margins = m_grid->contentsMargins();
    margins.setTop(visible ? 3 : 0);
    m_grid->setContentsMargins(margins);
}
