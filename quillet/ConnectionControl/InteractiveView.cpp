/*
 * Keeps zooming, fitting and Alt panning of the diagram view consistent. The zoom slots and keys
 * end in one setter that replaces the transform and drops a waiting fit. A fit asked for while the
 * view is hidden is remembered, repeated on show and on resize, and forgotten at the first paint.
 * Pressing and releasing Alt start and finish the panning helper, which reaches the scene's
 * interactive flag through two callbacks.
 */
#include "InteractiveView.h"

#include "AltPanning.h"
#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtDebug>

InteractiveView::InteractiveView(ConnectionFrame *frame)
    : QGraphicsView(frame)
    , m_frame(frame)
{
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(RubberBandDrag);
    setOptimizationFlags(DontSavePainterState);
    setViewportUpdateMode(BoundingRectViewportUpdate);
    setTransformationAnchor(AnchorUnderMouse);
    setSceneRect(0, 0, 32767, 32767);
    centerOn(0, 0);
    m_altPanning = new AltPanning(
        this, [] { return ConnectionDiagramScene::instance()->isInteractive(); },
        [](bool interactive) { ConnectionDiagramScene::instance()->setInteractive(interactive); });
}

void InteractiveView::endAltPanning()
{
    m_altPanning->finish();
}

void InteractiveView::fitOn(const QRectF &rect)
{
    fitInView(rect, Qt::KeepAspectRatio);
    // A visible view already has its size, so nothing waits; the null rectangle is what the later
    // checks read as no fit.
    m_fitWhenShown = isVisible() ? QRectF() : rect;
}

void InteractiveView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (!m_fitWhenShown.isNull())
        fitInView(m_fitWhenShown, Qt::KeepAspectRatio);
}

void InteractiveView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (!m_fitWhenShown.isNull() && isVisible())
        fitInView(m_fitWhenShown, Qt::KeepAspectRatio);
}

void InteractiveView::paintEvent(QPaintEvent *event)
{
    // Once painted, the fit has done its work; keeping it would let later resizes undo the user's
    // scrolling.
    m_fitWhenShown = QRectF();
    QGraphicsView::paintEvent(event);
}

void InteractiveView::zoomIn()
{
    zoom(float(1 + m_zoomDelta));
}

void InteractiveView::zoomOut()
{
    zoom(float(1 - m_zoomDelta));
}

void InteractiveView::zoom(float scaleFactor)
{
    // A fit may have left the scale outside the range: a step back toward it is taken.
    const double from = currentScale();
    const double scale = double(scaleFactor) * from;
    // With a fitted scale of 0.05, a factor of 1.1 gives 0.055, still under 0.1 but larger than
    // before, so it is taken; 0.9 gives 0.045 and is refused.
    if ((scale < kMinScale && scale <= from) || (scale > kMaxScale && scale >= from))
        return;
    setScale(scale);
}

void InteractiveView::zoomTo(double scale)
{
    if (scale < kMinScale || scale > kMaxScale)
        return;
    setScale(scale);
}

void InteractiveView::setScale(double scale)
{
    m_fitWhenShown = QRectF();
    const QTransform old = transform();
    // Starts from identity so that the scale is set, not multiplied onto the old one.
    QTransform t;
    t.translate(old.dx(), old.dy());
    t.scale(scale, scale);
    setTransform(t);
    qDebug() << "view scale" << scale;
}

void InteractiveView::wheelEvent(QWheelEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ControlModifier) {
        WheelStep::zoomByNotches(m_zoomNotches, event->angleDelta().y(), this);
        event->accept();
        return;
    }
    if (mods & Qt::ShiftModifier) {
        // A wheel without pixel deltas (most mice) still scrolls both ways.
        int delta = event->pixelDelta().x();
        if (delta == 0)
            delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
        horizontalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                       : QAbstractSlider::SliderSingleStepAdd);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void InteractiveView::keyPressEvent(QKeyEvent *event)
{
    qDebug("View KeyPressEvent.");
    switch (event->key()) {
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    case Qt::Key_Alt:
        m_altPanning->start();
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void InteractiveView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Alt) {
        QGraphicsView::keyReleaseEvent(event);
        return;
    }
    // A held key repeats as release and press pairs; only the real release ends the pan.
    if (!event->isAutoRepeat())
        m_altPanning->finish();
}
