/*
 * Keeps the loaded picture untouched beside the scaled copy on show, and makes each zoom step from
 * the former, so repeated steps add up no scaling loss. Wheel turns pass through the notch counter
 * to zoomBy, which announces the new size by sig_resize; setPixmap announces none.
 */
#include "ZoomableLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr double kZoomInStep = 1.1;
constexpr double kZoomOutStep = 0.9;
constexpr double kMaxZoom = 2.0;
constexpr double kMinZoom = 0.5;

} // namespace

ZoomableLabel::ZoomableLabel(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    // Otherwise the pixmap's size would become the label's minimum, and the layout would keep the
    // window from shrinking on zooming out.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

void ZoomableLabel::setPixmap(const QPixmap &pixmap)
{
    m_source = pixmap;
    m_displayed = m_source;
    m_label->setPixmap(m_displayed);
}

void ZoomableLabel::wheelEvent(QWheelEvent *event)
{
    // One step per notch of vertical turn, however a touchpad splits it; a sideways turn zooms
    // nothing.
    event->accept();
    WheelStep::repeatSteps(m_notches.take(event->angleDelta().y()), [this](int direction) { zoomBy(direction); });
}

void ZoomableLabel::zoomBy(int direction)
{
    // Steps multiply, so one in and one out give 0.99, not 1.0. From 1.0, the eighth step in
    // reaches 2.14 and is cut to 2.0.
    m_zoom *= direction > 0 ? kZoomInStep : kZoomOutStep;
    if (m_zoom >= kMaxZoom)
        m_zoom = kMaxZoom;
    else if (m_zoom <= kMinZoom)
        m_zoom = kMinZoom;
    const QSize target(int(std::lround(m_source.width() * m_zoom)), int(std::lround(m_source.height() * m_zoom)));
    m_displayed = m_source.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_label->setPixmap(m_displayed);
    // The signal takes a non-const reference, hence a named variable.
    QSize size = m_displayed.size();
    emit sig_resize(size);
}

void ZoomableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit sig_close();
    QWidget::mouseDoubleClickEvent(event);
}
