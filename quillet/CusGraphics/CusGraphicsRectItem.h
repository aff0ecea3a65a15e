#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QMetaType>
#include <QGraphicsRectItem>
#include <QPointer>
#include <QPolygonF>

class CusGraphicsScene;
class GraphicsToolTipWnd;

// One cabinet or LED-board cell of the module canvas, with its place in the grid and its label.
class QUILLET_EXPORT CusGraphicsRectItem : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 17 };
    enum textAlign { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Center = 4 };

    explicit CusGraphicsRectItem(CusGraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~CusGraphicsRectItem() override;

    int type() const override { return Type; }

    void setRect(const QRectF &r);
    QRectF rect() const;
    QRectF absoluteRect() const { return m_absoluteRect; }
    QRectF relativeRect() const;
    QRectF relativeSceneRect() const;

    void setPosSign(int row, int col, int index);
    int getRowSign() const { return m_rowSign; }
    int getColSign() const { return m_colSign; }
    int getModuleIndex() const { return m_moduleIndex; }
    int getPCBModuleIndex() const { return m_pcbModuleIndex; }
    void setPCBModuleIndex(int index) { m_pcbModuleIndex = index; }
    int getPCBSubIndex() const { return m_pcbSubIndex; }
    void setPCBSubIndex(int index) { m_pcbSubIndex = index; }

    void setText(const QString &text, textAlign align = Center);
    QString getText() const { return m_text; }
    textAlign getTextAlign() const { return m_textAlign; }
    void setTextFlags(int flags);
    int getTextFlags() const { return m_textFlags; }
    void setFontSize(int size) { m_fontSize = size; }
    int getFontSize() const { return m_fontSize; }
    void setBorderSize(int size) { m_borderSize = size; }
    int getBorderSize() const { return m_borderSize; }
    void setItemColor(const QColor &color) { m_itemColor = color; }
    QColor getItemColor() const { return m_itemColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    QColor getBorderColor() const { return m_borderColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor getTextColor() const { return m_textColor; }
    void setToolTipWnd(GraphicsToolTipWnd *wnd);
    GraphicsToolTipWnd *toolTipWnd() const;

    void showIndex(bool show);
    void hideToolTipWnd();
    // Both hand the cell to its scene, which forgets it in every list and destroys it.
    bool clearItem();
    void clearAll();

    // Point size the text was last drawn at after fitting; 0 before the first paint with text.
    int lastDrawnFontSize() const { return m_lastDrawnFontSize; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    GraphicsToolTipWnd *usableTip() const;
    int currentSceneMode() const;

    QRectF m_absoluteRect;
    QPolygonF m_outline;
    QPointF m_position;
    int m_rowSign = -1;
    int m_colSign = -1;
    int m_moduleIndex = -1;
    int m_pcbModuleIndex = -1;
    int m_pcbSubIndex = -1;
    int m_fontSize = 35;
    int m_borderSize = 2;
    QString m_text;
    textAlign m_textAlign = Center;
    QColor m_itemColor{"#AFEEEE"};
    QColor m_borderColor{"#E1FFFF"};
    QColor m_textColor{"#FFFFFFFF"};
    CusGraphicsScene *m_scene = nullptr;
    QPointer<GraphicsToolTipWnd> m_toolTipWnd;
    int m_textFlags = Qt::TextWrapAnywhere | Qt::AlignLeft;
    int m_lastDrawnFontSize = 0;
};

Q_DECLARE_METATYPE(CusGraphicsRectItem *)
