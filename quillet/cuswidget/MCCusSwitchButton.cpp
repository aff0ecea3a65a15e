/*
 * Paints an on/off switch as a rounded track with a sliding round thumb, a soft shadow and a text
 * beside it. toggle gives three animators their targets, for the thumb's place and for the thumb
 * and track colours, and paintEvent draws the values they show at that moment. The indicator's
 * geometry derives from the margins and the indicator size, mirrored for right-to-left layouts.
 * resizeEvent prepares the shadow image, which painting then only copies.
 */
#include "MCCusSwitchButton.h"

#include "Animator.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <vector>

namespace {

constexpr double kThumbRadius = 8.5;
constexpr double kShadowRadius = 14.5;
constexpr double kShadowBlurRadius = 8.0;

// Separable Gaussian blur of a premultiplied ARGB image, with transparent pixels beyond the edges.
// `radius` is the reach of the kernel; the spread (sigma) is half of it.
QImage blurred(const QImage &source, double radius)
{
    const int reach = int(std::ceil(radius));
    const double sigma = radius / 2.0;
    // A radius of 8 gives 17 weights with a sigma of 4, falling from 1 in the middle to about 0.14
    // at either end before they are scaled.
    std::vector<double> kernel(size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[size_t(i + reach)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[size_t(i + reach)];
    }
    // The weights then add up to 1, so an evenly covered area keeps its strength.
    for (double &k : kernel)
        k /= sum;

    const int w = source.width();
    const int h = source.height();
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Doubles carry the values through both passes, so rounding happens once, at the end.
    std::vector<double> channels(size_t(w * h * 4));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            double *c = &channels[size_t((y * w + x) * 4)];
            c[0] = qAlpha(line[x]);
            c[1] = qRed(line[x]);
            c[2] = qGreen(line[x]);
            c[3] = qBlue(line[x]);
        }
    }
    const auto pass = [&](bool horizontal) {
        std::vector<double> out(channels.size(), 0.0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double *o = &out[size_t((y * w + x) * 4)];
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = horizontal ? x + i : x;
                    const int sy = horizontal ? y : y + i;
                    // Skipping a pixel outside the image adds nothing, which is the same as a
                    // transparent one; the blur therefore fades towards the edges.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    const double k = kernel[size_t(i + reach)];
                    const double *c = &channels[size_t((sy * w + sx) * 4)];
                    for (int ch = 0; ch < 4; ++ch)
                        o[ch] += k * c[ch];
                }
            }
        }
        channels.swap(out);
    };
    // A Gaussian splits into a row pass and a column pass: 17 + 17 samples per pixel here instead
    // of 17 * 17.
    pass(true);
    pass(false);

    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double *c = &channels[size_t((y * w + x) * 4)];
            const auto clamp = [](double v) { return qBound(0, int(std::lround(v)), 255); };
            const int a = clamp(c[0]);
            // In a premultiplied image no colour channel may exceed alpha, and separate rounding
            // could push one above it.
            line[x] = qRgba(qMin(clamp(c[1]), a), qMin(clamp(c[2]), a), qMin(clamp(c[3]), a), a);
        }
    }
    return result;
}

QColor colorOf(const QVariant &value)
{
    return qvariant_cast<QColor>(value);
}

} // namespace

MCCusSwitchButton::MCCusSwitchButton(QWidget *parent)
    : SelectionControl(parent)
{
    setObjectName(QStringLiteral("Switch"));
    m_thumbColorAnimator = new Animator(this, this);
    m_trackColorAnimator = new Animator(this, this);
    m_thumbPositionAnimator = new Animator(this, this);

    m_thumbPositionAnimator->setup(m_thumbPositionDuration, m_thumbPositionEasing);
    m_trackColorAnimator->setup(m_trackColorDuration, m_trackColorEasing);
    m_thumbColorAnimator->setup(m_thumbColorDuration, m_thumbColorEasing);

    // Start and end are the same off colour, so the animators have a colour to give before the
    // first toggle.
    m_trackColorAnimator->setStartValue(colorFromOpacity(m_trackOffColor, m_trackOffOpacity));
    m_trackColorAnimator->setEndValue(colorFromOpacity(m_trackOffColor, m_trackOffOpacity));
    m_thumbColorAnimator->setStartValue(colorFromOpacity(m_thumbOffColor, m_thumbOffOpacity));
    m_thumbColorAnimator->setEndValue(colorFromOpacity(m_thumbOffColor, m_thumbOffOpacity));

    QPalette p = palette();
    p.setBrush(QPalette::Active, QPalette::ButtonText, m_textDisabledColor);
    p.setBrush(QPalette::Disabled, QPalette::ButtonText, m_textDisabledColor);
    setPalette(p);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    placeTextMargin();
}

MCCusSwitchButton::MCCusSwitchButton(const QString &text, QWidget *parent)
    : MCCusSwitchButton(parent)
{
    setText(text);
}

MCCusSwitchButton::MCCusSwitchButton(const QString &text, const QBrush &brush, QWidget *parent)
    : MCCusSwitchButton(text, parent)
{
    // Only the brush's colour is used, for thumb and track alike; toggle replaces its alpha with
    // the two "on" opacities.
    m_thumbOnColor = brush.color();
    m_trackOnColor = brush.color();
}

MCCusSwitchButton::~MCCusSwitchButton() = default;

void MCCusSwitchButton::setSwitchStatus(bool on)
{
    if (on != isChecked())
        setChecked(on);
}

QSize MCCusSwitchButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return QSize(m_marginLeft + m_marginRight + textWidth + m_indicatorSize, m_indicatorSize);
}

QSize MCCusSwitchButton::minimumSizeHint() const
{
    return sizeHint();
}

void MCCusSwitchButton::placeTextMargin()
{
    // The same width as in indicatorRect, on the same side, so that the text area begins where the
    // indicator ends. Both have to change together.
    const int w = m_indicatorSize + m_marginLeft + m_marginRight;
    if (ltr(this))
        setContentsMargins(w, 0, 0, 0);
    else
        setContentsMargins(0, 0, w, 0);
}

void MCCusSwitchButton::changeEvent(QEvent *event)
{
    // The indicator changes sides with the layout direction, so the margin reserved for it has to
    // follow.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTextMargin();
    SelectionControl::changeEvent(event);
}

QRect MCCusSwitchButton::indicatorRect()
{
    const int w = m_indicatorSize + m_marginLeft + m_marginRight;
    return QRect(ltr(this) ? 0 : width() - w, 0, w, m_indicatorSize);
}

QRect MCCusSwitchButton::textRect()
{
    // The contents margins already leave out the indicator, see placeTextMargin.
    return contentsRect();
}

QColor MCCusSwitchButton::colorFromOpacity(const QColor &color, double opacity)
{
    // The colour's own alpha is dropped. An opacity of 0.5 gives 127.5, rounded to 128.
    return QColor(color.red(), color.green(), color.blue(), int(std::lround(opacity * 255.0)));
}

bool MCCusSwitchButton::ltr(QWidget *widget)
{
    return widget && widget->layoutDirection() == Qt::LeftToRight;
}

QRectF MCCusSwitchButton::trackRect()
{
    // Taking both side margins off the indicator leaves a track exactly m_indicatorSize wide.
    return QRectF(indicatorRect()).adjusted(m_marginLeft, m_marginTop + 2, -m_marginRight, -(m_marginBottom + 2));
}

// Thumb offset of the "on" place, at the right end of the track.
int MCCusSwitchButton::onPosition() const
{
    return 2 * (m_marginLeft + m_marginRight) + 4;
}

// The thumb rectangle is the track with its left edge moved left by the margins and 2 px, then
// right by the offset; the thumb is a circle around its centre.
QPointF MCCusSwitchButton::thumbCenter(const QRectF &track, int offset) const
{
    QRectF thumb = track;
    // Only the left edge moves, so the centre travels half the offset. With side margins of 4 and
    // 4, the off place is 5 px left of the track's centre; the on offset of 20 puts the thumb 5 px
    // right of it.
    thumb.setLeft(track.left() - (m_marginLeft + m_marginRight + 2) + offset);
    return thumb.center();
}

void MCCusSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = trackRect();

    if (isEnabled()) {
        painter.setOpacity(1.0);
        // The order matters from here on: track, shadow, thumb, each covering part of the one
        // before.
        painter.setBrush(colorOf(m_trackColorAnimator->shownValue()));
        painter.drawRoundedRect(track, 10, 10);
        const QPointF center = thumbCenter(track, m_thumbPositionAnimator->shownValue().toInt());
        // The shadow image is centred on the thumb but sits 1 px lower: 14.5 is taken off across
        // and 13.5 down. It is null until the first resize event.
        if (!m_shadow.isNull())
            painter.drawPixmap(center - QPointF(kShadowRadius, kShadowRadius - 1), m_shadow);
        painter.setBrush(colorOf(m_thumbColorAnimator->shownValue()));
        painter.drawEllipse(center, kThumbRadius, kThumbRadius);
        if (!text().isEmpty()) {
            painter.setOpacity(1.0);
            painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
            painter.setFont(font());
            painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
        }
        return;
    }

    // Disabled: fixed places, the animations are not read.
    painter.setOpacity(m_trackDisabledOpacity);
    painter.setBrush(m_trackDisabledColor);
    painter.drawRoundedRect(track, 10, 10);
    painter.setOpacity(1.0);
    // The thumb stands at one end or the other, so disabling the switch in the middle of a slide
    // shows its final place at once.
    const QPointF center = thumbCenter(track, isChecked() ? onPosition() : 0);
    if (!m_shadow.isNull())
        painter.drawPixmap(center - QPointF(kShadowRadius, kShadowRadius - 1), m_shadow);
    painter.setBrush(m_thumbDisabledColor);
    painter.drawEllipse(center, kThumbRadius, kThumbRadius);
    if (!text().isEmpty()) {
        painter.setOpacity(m_textDisabledOpacity);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.setFont(font());
        painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

void MCCusSwitchButton::resizeEvent(QResizeEvent *event)
{
    // A square of 29 px, whatever the widget's size; the resize event only serves as the moment to
    // build it.
    const int side = int(2 * kShadowRadius);
    QPixmap circle(side, side);
    circle.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is read below.
        QPainter painter(&circle);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        // A radius of 12.5 in the 29 px square leaves 2 px around the disc. It is wider than the
        // thumb's 8.5, so a soft ring stays visible around the thumb.
        painter.drawEllipse(QPointF(kShadowRadius, kShadowRadius), kShadowRadius - 2, kShadowRadius - 2);
    }
    QImage source(circle.size(), QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(circle.devicePixelRatio());
    source.fill(Qt::transparent);
    {
        QPainter painter(&source);
        // Source mode copies the pixels with their alpha instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, circle);
    }
    m_shadow = QPixmap::fromImage(blurred(source, kShadowBlurRadius));
    SelectionControl::resizeEvent(event);
}

// A visible switch animates to its new look; a hidden one takes it at once, so it does not start
// sliding when it is shown later. Any state other than Checked counts as off.
void MCCusSwitchButton::toggle(Qt::CheckState state)
{
    const QColor thumbOff = colorFromOpacity(m_thumbOffColor, m_thumbOffOpacity);
    const QColor trackOff = colorFromOpacity(m_trackOffColor, m_trackOffOpacity);
    const QColor thumbOn = colorFromOpacity(m_thumbOnColor, m_thumbOnOpacity);
    const QColor trackOn = colorFromOpacity(m_trackOnColor, m_trackOnOpacity);

    if (state == Qt::Checked) {
        const int position = onPosition();
        if (isVisible()) {
            m_thumbPositionAnimator->interpolate(0, position);
            m_thumbColorAnimator->interpolate(thumbOff, thumbOn);
            m_trackColorAnimator->interpolate(trackOff, trackOn);
        } else {
            m_thumbPositionAnimator->setCurrentValue(position);
            m_thumbColorAnimator->setCurrentValue(thumbOn);
            m_trackColorAnimator->setCurrentValue(trackOn);
        }
        return;
    }
    if (isVisible()) {
        // The way back starts from where the thumb is shown now, so switching off during the slide
        // to "on" does not make it jump. The colours start from their full "on" values.
        m_thumbPositionAnimator->interpolate(m_thumbPositionAnimator->shownValue().toInt(), 0);
        m_thumbColorAnimator->interpolate(thumbOn, thumbOff);
        m_trackColorAnimator->interpolate(trackOn, trackOff);
    } else {
        m_thumbPositionAnimator->setCurrentValue(0);
        m_thumbColorAnimator->setCurrentValue(thumbOff);
        m_trackColorAnimator->setCurrentValue(trackOff);
    }
}
