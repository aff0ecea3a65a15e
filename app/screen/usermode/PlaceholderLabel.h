#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <future>

// The user-mode page's placeholder picture: a label that scales its picture to its size. Scaling is
// the dearest part of the page's first paint, so the first size the page gives the label is scaled
// on a worker while the window goes on laying out and painting its other widgets. The label paints
// that picture, while it keeps that size and picture, as a label paints its own scaling; at any
// other size or with another picture it paints as any label.
class PlaceholderLabel : public QLabel
{
public:
    using QLabel::QLabel;
    ~PlaceholderLabel() override;

    // Begins the scaling for the label's present size, once: later sizes scale as they paint.
    // Nothing when the label does not scale its picture or has none, or no thread could be started.
    void scaleAhead();
    // The size (in pixels) of the picture scaled ahead that the label keeps; empty when none.
    QSize scaledAheadSize();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the label draws its picture, and its size in pixels.
    QRect pictureArea() const;
    QSize pixelsOf(const QRect &area) const { return area.size() * devicePixelRatioF(); }
    // Takes the worker's picture once it is wanted; false when the label keeps none for its
    // picture and the given size.
    bool takeScaled(const QSize &pixels);

    std::future<QImage> m_ahead;
    qint64 m_aheadOf = 0;
    QPixmap m_scaled;
    qint64 m_scaledOf = 0;
    bool m_begun = false;
};
