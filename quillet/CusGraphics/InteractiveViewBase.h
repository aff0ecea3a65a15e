#pragma once

#include "cuswidget/WheelStep.h"
#include "quillet_export.h"

#include <QGraphicsView>

class AltPanning;
class CusGraphicsFrame;

// Canvas view: fixed zoom steps between 0.1 and 10, rubber-band selection and the middle+right
// wheel lock.
class QUILLET_EXPORT InteractiveViewBase : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 10.0;

    explicit InteractiveViewBase(CusGraphicsFrame *frame);

    double zoomScale() const { return m_zoomScale; }
    double zoomDelta() const { return m_zoomDelta; }
    void setZoomDelta(double delta) { m_zoomDelta = delta; }
    bool isRubberBandFrameSelecting() const { return m_selecting; }
    QPointF lastMouseReleaseScreenPos() const { return m_lastReleaseScreenPos; }
    bool isWheelScrolling() const { return m_wheelScrolling; }
    // A mode is about to be set on the view: a pan with Alt held ends first, so that its release
    // gives back nothing over the mode set.
    void endAltPanning();

signals:
    void ViewScaleHasChanged(const double &scale_old, const double &scale_new);
    void MouseMidButtonClicked();
    void SliderEnabledHasChanged(bool enabled);

public slots:
    void zoomIn();
    void zoomOut();
    void zoom(float scaleFactor);
    void zoomTo(double scale);
    void zoomTo();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void zoomToTarget(double target);
    void setScale(double scale);

    double m_zoomDelta = 0.1;
    double m_zoomScale = 1.0;
    WheelStep::NotchCounter m_zoomNotches;
    bool m_wheelScrolling = true;
    bool m_selecting = false;
    QPointF m_lastReleaseScreenPos;
    CusGraphicsFrame *m_frame = nullptr;
    AltPanning *m_altPanning = nullptr;
};
