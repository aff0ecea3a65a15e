#pragma once

#include "quillet_export.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QPen>
#include <QVector>

// The diagram's background grid as one item: the lines at every step across the scene rectangle,
// below cabinets and arrows. One item instead of a line item for each of the thousands of lines:
// adding them one by one to the scene's index was a large share of the program's start.
class QUILLET_EXPORT ConnectionGrid : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 19 };

    ConnectionGrid(const QRectF &area, unsigned short xStep, unsigned short yStep);

    // The vertical lines from left to right, then the horizontal ones from top to bottom.
    QVector<QLineF> lines() const;
    QPen pen() const { return m_pen; }

    QRectF boundingRect() const override;
    // Empty: a point of the scene is never on the grid, so the grid is never what was clicked.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    int type() const override { return Type; }

private:
    const QRectF m_area;
    const qreal m_xStep;
    const qreal m_yStep;
    const QPen m_pen;
};
