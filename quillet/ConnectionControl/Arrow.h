#pragma once

#include "quillet_export.h"

#include <QGraphicsLineItem>
#include <QPolygonF>

class ModuleItem;

// The line between two consecutive cabinets of a chain, with a head at its middle pointing from the
// earlier cabinet to the later one. The scene creates and deletes arrows; both cabinets list it.
class QUILLET_EXPORT Arrow : public QGraphicsLineItem
{
public:
    enum { Type = QGraphicsItem::UserType + 4 };

    Arrow(ModuleItem *startItem, ModuleItem *endItem, QGraphicsItem *parent = nullptr);
    ~Arrow() override;

    ModuleItem *startItem() const { return m_startItem; }
    ModuleItem *endItem() const { return m_endItem; }

    void updatePosition();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    int type() const override { return Type; }

    // Pen width and head size paint() uses: small cabinets get a thin arrow with a small head.
    struct Style
    {
        int penWidth = 0;
        double headSize = 0;
    };
    Style drawingStyle() const;
    // The head as last painted: its tip, then the two back corners.
    QPolygonF arrowHead() const { return m_arrowHead; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ModuleItem *m_startItem = nullptr;
    ModuleItem *m_endItem = nullptr;
    QPolygonF m_arrowHead;
};
