#include "PlaceholderLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <system_error>

PlaceholderLabel::~PlaceholderLabel() = default;

void PlaceholderLabel::scaleAhead()
{
    if (m_begun || !hasScaledContents())
        return;
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    // Styled first: the style sheet's borders and padding take their part of the label.
    ensurePolished();
    const QSize pixels = pixelsOf(pictureArea());
    if (picture.isNull() || pixels.isEmpty())
        return;
    m_begun = true;
    // What a label scales: its picture as an image, to its size in pixels, smoothly.
    const QImage source = picture.toImage();
    try {
        m_ahead = std::async(std::launch::async, [source, pixels] {
            return source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
        m_aheadOf = picture.cacheKey();
    } catch (const std::system_error &) {
    }
}

QSize PlaceholderLabel::scaledAheadSize()
{
    if (m_ahead.valid())
        takeScaled(QSize());
    return m_scaled.isNull() ? QSize() : m_scaled.size();
}

bool PlaceholderLabel::takeScaled(const QSize &pixels)
{
    if (m_ahead.valid()) {
        m_scaled = QPixmap::fromImage(m_ahead.get());
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
        m_scaledOf = m_aheadOf;
    }
    if (m_scaled.isNull() || pixels.isEmpty())
        return false;
    // Kept only for the picture and the size it was scaled for.
    if (m_scaledOf != pixmap(Qt::ReturnByValue).cacheKey() || m_scaled.size() != pixels
        || !qFuzzyCompare(m_scaled.devicePixelRatio(), devicePixelRatioF())) {
        m_scaled = QPixmap();
        return false;
    }
    return true;
}

QRect PlaceholderLabel::pictureArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

void PlaceholderLabel::paintEvent(QPaintEvent *event)
{
    const QRect area = pictureArea();
    if (!hasScaledContents() || pixmap(Qt::ReturnByValue).isNull() || !takeScaled(pixelsOf(area))) {
        QLabel::paintEvent(event);
        return;
    }
    // As a label paints a picture it has scaled.
    QStyle *style = QWidget::style();
    QPainter painter(this);
    drawFrame(&painter);
    QPixmap picture = m_scaled;
    QStyleOption option;
    option.initFrom(this);
    if (!isEnabled())
        picture = style->generatedIconPixmap(QIcon::Disabled, picture, &option);
    style->drawItemPixmap(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), picture);
}
