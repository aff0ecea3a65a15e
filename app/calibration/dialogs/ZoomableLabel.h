#pragma once

#include "cuswidget/WheelStep.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

// The picture of the picture viewer: shown centred, zoomed by the mouse wheel (one step per notch)
// between half and double the picture's own size; a left double click asks to close the viewer.
class ZoomableLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomableLabel(QWidget *parent = nullptr);

    // The zoom factor is kept: a new picture shows at its own size, the next wheel step applies it.
    void setPixmap(const QPixmap &pixmap);
    double zoomFactor() const { return m_zoom; }
    QPixmap displayedPixmap() const { return m_displayed; }

signals:
    void sig_resize(QSize &size);
    void sig_close();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void zoomBy(int direction);

    QLabel *m_label = nullptr;
    QPixmap m_source;
    QPixmap m_displayed;
    double m_zoom = 1.0;
    WheelStep::NotchCounter m_notches;
};
