#pragma once

#include "cuswidget/WheelStep.h"
#include "quillet_export.h"

#include <QGraphicsView>

class AltPanning;
class ConnectionFrame;

// The zoomable view of the connection diagram: Ctrl+wheel and +/- zoom between 0.1 and 10, each
// step from the scale shown (after a fit, the fitted one), Shift+wheel scrolls sideways, and
// holding Alt pans with the hand.
class QUILLET_EXPORT InteractiveView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit InteractiveView(ConnectionFrame *frame);

    void setZoomDelta(double delta) { m_zoomDelta = delta; }
    double zoomDelta() const { return m_zoomDelta; }
    // The scale shown, whether the user zoomed to it or a fit chose it.
    double currentScale() const { return transform().m11(); }
    // A mode is about to be set on the view: a pan with Alt held ends first, so that its release
    // gives back nothing over the mode set.
    void endAltPanning();
    // Fits the rectangle into the view, aspect kept. A view not shown yet lacks the size it will be
    // shown at: the fit is made again once it is shown and laid out, until it is painted or zoomed.
    Q_INVOKABLE void fitOn(const QRectF &rect);

    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 10.0;

public slots:
    void zoomIn();
    void zoomOut();
    void zoom(float scaleFactor);
    void zoomTo(double scale = 1.0);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void setScale(double scale);

    double m_zoomDelta = 0.1;
    WheelStep::NotchCounter m_zoomNotches;
    ConnectionFrame *m_frame;
    AltPanning *m_altPanning = nullptr;
    QRectF m_fitWhenShown;  // null: no fit waits for the view's shown size
};
