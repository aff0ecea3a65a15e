#include "TimeScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TimeScrollBar::TimeScrollBar(QWidget *parent, ScrollType type)
    : QWidget(parent)
    , m_type(type)
{
    setFixedSize(parent ? parent->size() : QSize(40, 90));
}

TimeScrollBar::~TimeScrollBar() = default;

int TimeScrollBar::getValue() const
{
    return m_value;
}

void TimeScrollBar::setValue(int value)
{
    m_value = value;
}

void TimeScrollBar::setRang(int min, int max)
{
    m_min = min;
    m_max = max;
    m_value = qMax(min, qMin(max, m_value));
}

// A row must be at least a pixel high: a row of 0 px would step the value at every paint.
void TimeScrollBar::setDevice(int rows)
{
    if (rows > length()) {
        qWarning("TimeScrollBar: %d rows do not fit into %d px, kept %d", rows, length(), m_rows);
        return;
    }
    m_rows = rows;
}

void TimeScrollBar::setColor(const QColor &color, ColorType type)
{
    switch (type) {
    case Background:
        m_backgroundColor = color;
        break;
    case Line:
        m_lineColor = color;
        break;
    case CurrentText:
        m_currentTextColor = color;
        break;
    case OtherText:
        m_otherTextColor = color;
        break;
    }
}

void TimeScrollBar::slot_changeCurrentValue(int nValue, QWidget *pWidget)
{
    if (pWidget != parentWidget())
        return;
    m_value = nValue;
    update();
}

int TimeScrollBar::length() const
{
    return m_type == Vertical ? height() : width();
}

// A row count below one would leave no rows to divide the column into.
int TimeScrollBar::rows() const
{
    return qMax(1, m_rows);
}

int TimeScrollBar::pitch() const
{
    return length() / rows();
}

int TimeScrollBar::along(const QPoint &pos) const
{
    return m_type == Vertical ? pos.y() : pos.x();
}

void TimeScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_max == m_min)
        return;

    // A drag of a full row steps the value once per paint and moves the anchor with it.
    const int rowPitch = pitch();
    if (m_offset >= rowPitch && m_value > m_min) {
        m_pressPosition += rowPitch;
        m_offset -= rowPitch;
        m_value -= m_step;
    } else if (m_offset <= -rowPitch && m_value < m_max) {
        m_pressPosition -= rowPitch;
        m_offset += rowPitch;
        m_value += m_step;
    }
    if (m_value == m_max || m_value == m_min)
        m_offset = 0;

    paintBackground(&painter);
    paintLine(&painter);
    paintText(&painter, m_value, m_offset, 14);
    int pixelSize = 14;
    for (int i = 1; i <= rows() / 2; ++i) {
        pixelSize -= 2;
        if (m_value - i * m_step >= m_min)
            paintText(&painter, m_value - i * m_step, m_offset - i * rowPitch, pixelSize);
        if (m_value + i * m_step <= m_max)
            paintText(&painter, m_value + i * m_step, m_offset + i * rowPitch, pixelSize);
    }
    emit signal_currentValueChange(m_value, parentWidget());
}

void TimeScrollBar::paintBackground(QPainter *painter)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    painter->drawRect(rect());
}

// Two lines framing the middle row.
void TimeScrollBar::paintLine(QPainter *painter)
{
    painter->setBrush(Qt::NoBrush);
    QPen pen(m_lineColor, 1);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    for (const int i : {rows() / 2, rows() / 2 + 1}) {
        if (m_type == Vertical) {
            const int y = i * (height() / rows());
            painter->drawLine(0, y, width(), y);
        } else {
            const int x = i * (width() / rows());
            painter->drawLine(x, 0, x, height());
        }
    }
}

void TimeScrollBar::paintText(QPainter *painter, int number, int offset, int pixelSize)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(pixelSize);
    painter->setFont(font);
    painter->setPen(offset == 0 ? m_currentTextColor : m_otherTextColor);
    painter->setBrush(Qt::NoBrush);
    const int lineHeight = QFontMetrics(font).height();
    QRect box;
    if (m_type == Vertical)
        box = QRect(0, offset + height() / 2 - lineHeight / 2, width(), lineHeight);
    else
        box = QRect(offset + width() / 2 - 7, 0, 15, height());
    painter->drawText(box, Qt::AlignCenter, QString::number(number));
}

void TimeScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = along(event->pos());
    update();
}

void TimeScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    const int a = along(event->pos());
    if ((m_value == m_min && a >= m_pressPosition) || (m_value == m_max && a <= m_pressPosition))
        return;
    const int rowPitch = pitch();
    m_offset = qBound(-rowPitch, a - m_pressPosition, rowPitch);
    update();
}

// Snaps to the nearest row; a full row steps the value at the next paint.
void TimeScrollBar::mouseReleaseEvent(QMouseEvent *)
{
    const int rowPitch = pitch();
    const int half = length() / (2 * rows());
    if (m_offset >= 0)
        m_offset = m_offset < half ? 0 : rowPitch;
    else
        m_offset = m_offset > -half ? 0 : -rowPitch;
    update();
}

// Whole notches move the value at once, one row each (forward lowers it): the centre row and the
// value reported at the next paint agree, and no later paint moves it on by itself. Parts of a
// notch, as touchpads send them, add up until they make one.
void TimeScrollBar::wheelEvent(QWheelEvent *event)
{
    const int notches = m_notches.take(event->angleDelta().y());
    m_value = qBound(m_min, m_value - notches * m_step, m_max);
    m_offset = 0;
    event->accept();
    update();
}
