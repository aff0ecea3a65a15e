/*
 * Turns wheel, keyboard and mouse input on the canvas into zooming, scrolling and selection state.
 * Relative zooms pass through zoomToTarget and absolute ones through zoomTo; both check the range
 * and end in setScale, the one place that updates m_zoomScale and emits ViewScaleHasChanged.
 * Pressing middle and right together toggles m_wheelScrolling, which decides whether a plain wheel
 * turn scrolls and whether a middle click is announced.
 */
#include "InteractiveViewBase.h"

#include "AltPanning.h"
#include "CusGraphicsFrame.h"
#include "CusGraphicsScene.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

InteractiveViewBase::InteractiveViewBase(CusGraphicsFrame *frame)
    : QGraphicsView(frame)
    , m_frame(frame)
{
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(QGraphicsView::RubberBandDrag);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setSceneRect(0, 0, 32767, 32767);
    // This point lies outside the scene rectangle, so the scroll bars stop at their minimum and
    // the view starts at the top left corner.
    centerOn(-100, -100);
    // The scene is set only after construction, so both callbacks look it up when called. Without
    // a canvas scene the view counts as interactive.
    m_altPanning = new AltPanning(
        this,
        [this] {
            const auto *canvas = qobject_cast<CusGraphicsScene *>(scene());
            return !canvas || canvas->isInteractive();
        },
        [this](bool interactive) {
            if (auto *canvas = qobject_cast<CusGraphicsScene *>(scene()))
                canvas->setInteractive(interactive);
        });
}

void InteractiveViewBase::zoomToTarget(double target)
{
    // A fit may have left the scale outside the range: a step back toward it is taken.
    const double from = transform().m11();
    if ((target < kMinScale && target <= from) || (target > kMaxScale && target >= from))
        return;
    setScale(target);
}

void InteractiveViewBase::endAltPanning()
{
    m_altPanning->finish();
}

void InteractiveViewBase::zoomIn()
{
    zoomToTarget(double(float(m_zoomDelta + 1)) * transform().m11());
}

// Not the exact inverse of zoomIn: with a delta of 0.1, going in and out from 1 gives 1.1 and then
// 0.99.
void InteractiveViewBase::zoomOut()
{
    zoomToTarget(double(float(1 - m_zoomDelta)) * transform().m11());
}

void InteractiveViewBase::zoom(float scaleFactor)
{
    zoomToTarget(double(scaleFactor) * transform().m11());
}

void InteractiveViewBase::zoomTo(double scale)
{
    if (scale < kMinScale || scale > kMaxScale)
        return;
    setScale(scale);
}

void InteractiveViewBase::setScale(double scale)
{
    const double old = transform().m11();
    m_zoomScale = scale;
    const QTransform previous = transform();
    resetTransform();
    // Translating before scaling keeps the old offsets unscaled. The reset makes the scale
    // absolute rather than multiplied onto the previous one.
    translate(previous.dx(), previous.dy());
    // The parameter hides QGraphicsView::scale, hence the explicit this.
    this->scale(scale, scale);
    qDebug() << "View scale:" << scale;
    emit ViewScaleHasChanged(old, scale);
}

void InteractiveViewBase::zoomTo()
{
    zoomTo(1.0);
}

void InteractiveViewBase::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        WheelStep::zoomByNotches(m_zoomNotches, event->angleDelta().y(), this);
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        event->accept();
        return;
    }
    if (m_wheelScrolling)
        QGraphicsView::wheelEvent(event);
    else
        event->ignore();
}

void InteractiveViewBase::keyPressEvent(QKeyEvent *event)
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

void InteractiveViewBase::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt) {
        // Holding a key produces repeated release events; acting on those would end the pan while
        // Alt is still down.
        if (!event->isAutoRepeat())
            m_altPanning->finish();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void InteractiveViewBase::mousePressEvent(QMouseEvent *event)
{
    // buttons() holds every button now down, so middle plus right is recognised in either order of
    // pressing.
    const Qt::MouseButtons held = event->buttons();
    if (held & Qt::RightButton) {
        if (held & Qt::MiddleButton) {
            m_wheelScrolling = !m_wheelScrolling;
            emit SliderEnabledHasChanged(m_wheelScrolling);
        } else {
            m_selecting = true;
        }
        QGraphicsView::mousePressEvent(event);
        return;
    }
    if (held & Qt::MiddleButton) {
        if (!m_wheelScrolling)
            emit MouseMidButtonClicked();
        return;
    }
    m_selecting = true;
    QGraphicsView::mousePressEvent(event);
}

void InteractiveViewBase::mouseReleaseEvent(QMouseEvent *event)
{
    // State and position are updated before the base class handles the release, so code it
    // triggers already reads the new values.
    m_selecting = false;
    m_lastReleaseScreenPos = event->screenPos();
    QGraphicsView::mouseReleaseEvent(event);
}
