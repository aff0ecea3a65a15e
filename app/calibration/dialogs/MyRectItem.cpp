/*
 * Draws one numbered cell in one of two colour sets, chosen by a flag that MyScene sets on a
 * press.
 */
#include "MyRectItem.h"

#include <QPainter>

#include <algorithm>

namespace {

QPen cellPen(const QColor &color)
{
    return QPen(QBrush(color), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// The number's size follows the longer side: a cell of 46 by 24 gets 46 / 6, cut to 7 points.
MyRectItem::MyRectItem(const QSizeF &size, const QString &text, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_rect(QPointF(0, 0), size)
    , m_fill(QColor(39, 55, 77))
    , m_pen(cellPen(QColor(67, 92, 126)))
    , m_selectedFill(QColor(68, 90, 120))
    , m_selectedPen(cellPen(QColor(0, 133, 255)))
    , m_text(text)
    , m_font(QStringLiteral("Arial"))
{
    // A point size of 0 is refused by QFont: the smallest cells get 1.
    m_font.setPointSize(std::max(1, int(std::max(size.width(), size.height()) / 6)));
    // Qt's own selection plays no part in the colours: paint() goes by m_selected.
    setFlag(QGraphicsItem::ItemIsSelectable);
}

QRectF MyRectItem::boundingRect() const
{
    return m_rect;
}

void MyRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_selected ? m_selectedPen : m_pen);
    painter->setBrush(m_selected ? m_selectedFill : m_fill);
    painter->drawRect(m_rect);
    painter->setFont(m_font);
    painter->setPen(QColor(QStringLiteral("#A2AEBD")));
    painter->drawText(m_rect, Qt::AlignCenter, m_text);
}

void MyRectItem::setChosen(bool chosen)
{
    // MyScene clears every cell on each press; leaving here repaints only those whose mark
    // changes.
    if (m_selected == chosen)
        return;
    m_selected = chosen;
    update();
}
