#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QGraphicsLineItem>
#include <QList>

#include <array>

class CusGraphicsScene;
class QGraphicsObject;
class SeamLabel;

// One edge of one canvas cell, drawn as a selectable seam with up to three value labels.
class QUILLET_EXPORT CusGraphicsLineItem : public QGraphicsLineItem
{
public:
    enum { Type = QGraphicsItem::UserType + 18 };
    enum rankSign { Horizontal = 0, Vertical = 1 };

    explicit CusGraphicsLineItem(CusGraphicsScene *scene, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }

    rankSign RankSign() const { return m_rankSign; }
    void setRankSign(rankSign sign) { m_rankSign = sign; }
    void setBorderSize(int size);
    int borderSize() const { return m_penWidth; }
    void setFillColor(const QColor &color);
    QColor fillColor() const { return m_fillColor; }
    QColor hoverColor() const { return m_hoverColor; }
    QColor selectedColor() const { return m_selectedColor; }
    void setDisableSelected(bool disabled) { m_selectionDisabled = disabled; }
    bool isSelectable() const { return !m_selectionDisabled; }
    void setExternalRectItem(QGraphicsRectItem *item) { m_cell = item; }
    QGraphicsRectItem *externalRectItem() const { return m_cell; }
    void setRelativeLineF(const QLineF &line) { m_relativeLine = line; }
    QLineF relativeLineF() const { return m_relativeLine; }

    void addUserObject(QGraphicsObject *object);
    void removeUserObject(QGraphicsObject *object);
    void clearUserObjects();
    void setUserObjects(const QList<QGraphicsObject *> &objects);
    // The labels for reading: a text a label only shows (SeamLabel::showText) goes to its document first.
    QList<QGraphicsObject *> userObjects() const;
    QGraphicsObject *userObject(const QVariant &key) const;
    // The first seam label of this number (1, 2 or 3) without a search through item data, for a
    // step over thousands of seams; its text may be one it only shows.
    SeamLabel *label(int number) const;

    void updateFouseState(bool focused);

    // The scene builds the three standard labels only when somebody first needs them; until then
    // they are hidden and carry their defaults, exactly as if they existed.
    void setLabelsPending(bool pending) { m_labelsPending = pending; }
    bool hasLabelsPending() const { return m_labelsPending; }
    // The labels as they exist now, without building pending ones.
    const QList<QGraphicsObject *> &existingUserObjects() const { return m_userObjects; }
    // The labels, built when pending, for their state rather than their texts.
    const QList<QGraphicsObject *> &builtUserObjects() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void buildPendingLabels() const;
    void relistLabels();
    void setPenColor(const QColor &color);

    int m_penWidth = 8;
    QColor m_fillColor{"#797979"};
    QColor m_hoverColor{"#E1FFFF"};
    QColor m_selectedColor{"#0085FF"};
    QGraphicsRectItem *m_cell = nullptr;
    bool m_toggle = false;
    CusGraphicsScene *m_scene = nullptr;
    rankSign m_rankSign = Horizontal;
    bool m_selectionDisabled = false;
    mutable QList<QGraphicsObject *> m_userObjects;
    std::array<SeamLabel *, 3> m_labels{};
    QLineF m_relativeLine;
    mutable bool m_labelsPending = false;
};
