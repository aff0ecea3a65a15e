#pragma once

#include <QBrush>
#include <QFont>
#include <QGraphicsItem>
#include <QPen>

// One numbered cell of the lamp-board picker: a rectangle at the origin drawn in its normal or
// selected colours, with its number centred.
class MyRectItem : public QGraphicsItem
{
public:
    MyRectItem(const QSizeF &size, const QString &text, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool isChosen() const { return m_selected; }
    void setChosen(bool chosen);
    QString text() const { return m_text; }
    QFont font() const { return m_font; }

private:
    QRectF m_rect;
    QBrush m_fill;
    QPen m_pen;
    QBrush m_selectedFill;
    QPen m_selectedPen;
    bool m_selected = false;
    QString m_text;
    QFont m_font;
};
