/*
 * Draws the line between two chained cabinets, with a filled triangular head at its middle.
 * updatePosition() sets a first line between the cabinets' origins; each painting then replaces it
 * with one between their centres and stores the head it worked out. shape() and arrowHead()
 * therefore describe the last painting, and shape() has no head before the first one.
 */
#include "Arrow.h"

#include "DiagramTheme.h"
#include "ModuleItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

using Utils::GraphicsTheme::ModultItemTheme;

namespace {

// A third of the shorter side: the largest marker a cabinet of that size can show.
int markerRoom(const ModuleItem *item)
{
    const QRectF r = item->relativeRect();
    // The cast drops the fraction: a cabinet of 100 by 50 gives 16.
    return int(qMin(r.width(), r.height()) / 3);
}

} // namespace

Arrow::Arrow(ModuleItem *startItem, ModuleItem *endItem, QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
    , m_startItem(startItem)
    , m_endItem(endItem)
{
}

// The cabinets may already be gone when the scene deletes its items, so the arrow leaves their
// lists alone; ModuleItem::removeArrows() unlinks it before deleting it.
Arrow::~Arrow() = default;

void Arrow::updatePosition()
{
    if (!m_startItem || !m_endItem)
        return;
    setLine(QLineF(mapFromItem(m_startItem, 0, 0), mapFromItem(m_endItem, 0, 0)));
}

QRectF Arrow::boundingRect() const
{
    const qreal extra = pen().width() + 30;
    const QLineF l = line();
    // The size is negative when the end lies left of or above the start, so the box is normalized
    // before the margin goes on outwards.
    return QRectF(l.p1(), QSizeF(l.p2().x() - l.p1().x(), l.p2().y() - l.p1().y()))
        .normalized()
        .adjusted(-extra, -extra, extra, extra);
}

QPainterPath Arrow::shape() const
{
    // United rather than appended, so the head stays solid where it overlaps the line's outline.
    QPainterPath head;
    head.addPolygon(m_arrowHead);
    return QGraphicsLineItem::shape().united(head);
}

Arrow::Style Arrow::drawingStyle() const
{
    const ModultItemTheme &theme = diagramTheme();
    Style style{theme.arrowLineWidth, theme.arrowSize};
    if (!m_startItem || !m_endItem)
        return style;
    const int s = markerRoom(m_startItem) + markerRoom(m_endItem);
    // Small cabinets leave the theme's sizes aside. Two cabinets of 60 by 60 give s = 20 + 20 =
    // 40, so a theme marker above 20 leads to a pen of 2 and a head of 10.
    if (theme.markerSize > s / 2) {
        style.penWidth = 2;
        style.headSize = s / 4;
    }
    return style;
}

void Arrow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_startItem || !m_endItem)
        return;
    const ModultItemTheme &theme = diagramTheme();
    const QColor color = theme.itemColor(isSelected() ? ModultItemTheme::ArrowSelectColor
                                                      : ModultItemTheme::ArrowColor);
    const Style style = drawingStyle();
    QPen linePen = pen();
    linePen.setColor(color);
    linePen.setWidth(style.penWidth);
    painter->setPen(linePen);
    painter->setBrush(color);

    setLine(QLineF(mapFromScene(m_startItem->sceneBoundingRect().center()),
                   mapFromScene(m_endItem->sceneBoundingRect().center())));
    const QLineF l = line();
    // The scene's y axis points down, hence the minus. For a line going right the angle is 0, and
    // both corners lie 0.87 h behind the tip, one 0.5 h above it and one 0.5 h below.
    const double angle = std::atan2(-l.dy(), l.dx());
    const double h = style.headSize;
    const QPointF mid = l.center();
    const QPointF p1 = mid - QPointF(std::sin(angle + M_PI / 3) * h, std::cos(angle + M_PI / 3) * h);
    const QPointF p2 = mid - QPointF(std::sin(angle + M_PI - M_PI / 3) * h,
                                     std::cos(angle + M_PI - M_PI / 3) * h);
    m_arrowHead.clear();
    m_arrowHead << mid << p1 << p2;
    painter->drawLine(l);
    painter->drawPolygon(m_arrowHead, Qt::OddEvenFill);
}

void Arrow::contextMenuEvent(QGraphicsSceneContextMenuEvent *)
{
}

void Arrow::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press keeps it from items beneath the arrow.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QGraphicsLineItem::mousePressEvent(event);
}

void Arrow::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsLineItem::mouseMoveEvent(event);
}

void Arrow::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsLineItem::mouseReleaseEvent(event);
}
