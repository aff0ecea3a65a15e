#include "ConnectionGrid.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

#include <cmath>

ConnectionGrid::ConnectionGrid(const QRectF &area, unsigned short xStep, unsigned short yStep)
    : m_area(area)
    , m_xStep(xStep)
    , m_yStep(yStep)
    , m_pen(QColor(Qt::darkGray).darker(200), 1, Qt::SolidLine)
{
    setZValue(-100);
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemUsesExtendedStyleOption);
}

QVector<QLineF> ConnectionGrid::lines() const
{
    QVector<QLineF> result;
    for (qreal x = 0; x <= m_area.width(); x += m_xStep)
        result.append(QLineF(x, 0, x, m_area.height()));
    for (qreal y = 0; y <= m_area.height(); y += m_yStep)
        result.append(QLineF(0, y, m_area.width(), y));
    return result;
}

QRectF ConnectionGrid::boundingRect() const
{
    // As a line item bounds its line: half the pen's width around it.
    const qreal half = m_pen.widthF() / 2;
    return QRectF(0, 0, m_area.width(), m_area.height()).adjusted(-half, -half, half, half);
}

QPainterPath ConnectionGrid::shape() const
{
    return QPainterPath();
}

void ConnectionGrid::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Only the lines that reach the part being painted, in the order of lines(), each as a line
    // item of its own would draw it.
    const qreal half = m_pen.widthF() / 2;
    const QRectF exposed = option->exposedRect.adjusted(-half, -half, half, half);
    QVector<QLineF> shown;
    const auto first = [](qreal from, qreal step) { return from <= 0 ? 0 : std::ceil(from / step) * step; };
    if (exposed.bottom() >= 0 && exposed.top() <= m_area.height()) {
        for (qreal x = first(exposed.left(), m_xStep); x <= m_area.width() && x <= exposed.right(); x += m_xStep)
            shown.append(QLineF(x, 0, x, m_area.height()));
    }
    if (exposed.right() >= 0 && exposed.left() <= m_area.width()) {
        for (qreal y = first(exposed.top(), m_yStep); y <= m_area.height() && y <= exposed.bottom(); y += m_yStep)
            shown.append(QLineF(0, y, m_area.width(), y));
    }
    // One by one: where lines cross, a smoothed edge is blended twice, as two items blend it.
    painter->setPen(m_pen);
    for (const QLineF &line : qAsConst(shown))
        painter->drawLine(line);
}
