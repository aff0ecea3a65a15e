#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QGraphicsRectItem>
#include <QObject>

#include <memory>

class HDMISettingManger;
class QMenu;

// One window of a split video output in the host's scene: the user selects it, drags it, resizes it
// at its corner handle and saves its place and size to the device through `m_hdmiSettingManger`,
// which the host sets and keeps owning.
class QUILLET_EXPORT MCSplitWindowItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 16 };
    enum Operation { NoOperation = 0, MoveOperation = 1, ResizeOperation = 2 };

    MCSplitWindowItem(const QString &sourceName, const QColor &color, QGraphicsItem *parent = nullptr);
    ~MCSplitWindowItem() override;

    unsigned short channel() const { return m_channel; }
    void setChannel(unsigned short channel);
    QString sourceName() const { return m_sourceName; }
    void setSourceName(const QString &name);
    QString caption() const { return m_caption; }
    int captionSize() const { return m_captionSize; }
    // The caption's point size fitted to this window alone: the largest step whose caption takes
    // less than three quarters of the width, or the size it has when none does.
    int fittedCaptionSize() const;
    // Holds the caption at one point size, so that a host can draw the captions of several windows
    // alike; 0 fits it to the window again.
    void pinCaptionSize(int pt);
    QMenu *contextMenu() const { return m_menu.get(); }
    void externalChangeSize(const QSizeF &size);
    int type() const override { return Type; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    HDMISettingManger *m_hdmiSettingManger = nullptr;

signals:
    void sig_WindowRectChanged(QRectF rt);

public slots:
    void slot_saveItemInfo();
    void slot_saveAllItemInfo();

protected:
    // Sets the drawn title and fits its font.
    void setCaption(const QString &caption);
    int adjustFrontSize();
    void customPaint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    QSizeF verificationSize(const QSizeF &size, bool snap);
    virtual void mouseMoveMoveOperator(const QPointF &scenePos, const QPointF &pos);
    virtual void mouseMoveResizeOperator(const QPointF &scenePos, const QPointF &pos);

    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QRectF frameRect() const;
    bool nearCorner(const QPointF &pos, const QPointF &corner) const;
    QList<MCSplitWindowItem *> sceneWindows() const;
    void emitWindowRect();
    void saveWindow(const MCSplitWindowItem *item) const;

    int m_operation = NoOperation;
    QPointF m_pressScenePos;
    QPointF m_pressItemPos;
    int m_border = 10;
    int m_handleSize = 20;
    QColor m_frameColor = QColor(255, 255, 255, 255);
    int m_frameWidth = 5;
    QColor m_fillColor;
    int m_captionSize = 90;
    int m_pinnedCaptionSize = 0;
    QString m_caption;
    QString m_sourceName;
    unsigned short m_channel = 0;
    std::unique_ptr<QMenu> m_menu;
};
