/*
 * Draws a seam line with its selection, hover and focus colours, and holds the label objects that
 * belong to it. The labels can be pending: the methods here that change or search them first call
 * buildPendingLabels, which has the scene create them. m_userObjects is the full list, and
 * relistLabels derives m_labels from it after a change, so that label() finds a seam label by
 * number without a search. Selection changes are reported to the scene from itemChange.
 */
#include "CusGraphicsLineItem.h"

#include "CusGraphicsScene.h"
#include "SeamLabel.h"

#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
const QColor kFocusColor("#3AA0FF");
} // namespace

CusGraphicsLineItem::CusGraphicsLineItem(CusGraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
    , m_scene(scene)
{
    setPen(QPen(m_fillColor, m_penWidth));
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
}

void CusGraphicsLineItem::setBorderSize(int size)
{
    m_penWidth = size;
    update();
}

void CusGraphicsLineItem::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void CusGraphicsLineItem::buildPendingLabels() const
{
    if (!m_labelsPending)
        return;
    // Cleared before the scene builds: adding the new labels through the methods below would come
    // back here, and a flag still set would recurse without end.
    m_labelsPending = false;
    if (m_scene)
        m_scene->buildSeamLabels(const_cast<CusGraphicsLineItem *>(this));
}

void CusGraphicsLineItem::addUserObject(QGraphicsObject *object)
{
    buildPendingLabels();
    m_userObjects.append(object);
    relistLabels();
}

void CusGraphicsLineItem::removeUserObject(QGraphicsObject *object)
{
    buildPendingLabels();
    m_userObjects.removeOne(object);
    relistLabels();
}

void CusGraphicsLineItem::clearUserObjects()
{
    buildPendingLabels();
    m_userObjects.clear();
    relistLabels();
}

void CusGraphicsLineItem::setUserObjects(const QList<QGraphicsObject *> &objects)
{
    buildPendingLabels();
    m_userObjects = objects;
    relistLabels();
}

void CusGraphicsLineItem::relistLabels()
{
    // Numbers 1 to 3 go to slots 0 to 2. A label with another number stays in m_userObjects only,
    // and of two with the same number the first keeps the slot.
    m_labels.fill(nullptr);
    for (QGraphicsObject *object : qAsConst(m_userObjects)) {
        auto *label = qobject_cast<SeamLabel *>(object);
        if (label && label->number() >= 1 && label->number() <= int(m_labels.size())
            && !m_labels[std::size_t(label->number() - 1)])
            m_labels[std::size_t(label->number() - 1)] = label;
    }
}

QList<QGraphicsObject *> CusGraphicsLineItem::userObjects() const
{
    buildPendingLabels();
    for (QGraphicsObject *object : qAsConst(m_userObjects)) {
        if (auto *label = qobject_cast<SeamLabel *>(object))
            label->syncText();
    }
    return m_userObjects;
}

const QList<QGraphicsObject *> &CusGraphicsLineItem::builtUserObjects() const
{
    buildPendingLabels();
    return m_userObjects;
}

QGraphicsObject *CusGraphicsLineItem::userObject(const QVariant &key) const
{
    buildPendingLabels();
    for (QGraphicsObject *object : qAsConst(m_userObjects)) {
        if (object && object->data(0) == key) {
            if (auto *label = qobject_cast<SeamLabel *>(object))
                label->syncText();
            return object;
        }
    }
    return nullptr;
}

SeamLabel *CusGraphicsLineItem::label(int number) const
{
    buildPendingLabels();
    return number >= 1 && number <= int(m_labels.size()) ? m_labels[std::size_t(number - 1)] : nullptr;
}

void CusGraphicsLineItem::setPenColor(const QColor &color)
{
    QPen p = pen();
    p.setColor(color);
    setPen(p);
    update();
}

void CusGraphicsLineItem::updateFouseState(bool focused)
{
    if (focused && !m_selectionDisabled) {
        setPenColor(kFocusColor);
        return;
    }
    // Losing focus restores the fill colour only from a colour other than hover or selected, so a
    // seam showing its hover colour keeps it.
    const QColor current = pen().color();
    if (current != m_hoverColor && current != m_selectedColor)
        setPenColor(m_fillColor);
    else
        update();
}

void CusGraphicsLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem plain(*option);
    // Without this flag Qt does not draw its dashed selection frame; the solid outline below takes
    // its place.
    plain.state &= ~QStyle::State_Selected;
    QGraphicsLineItem::paint(painter, &plain, widget);
    if (!isSelected())
        return;

    QPen outline(m_selectedColor, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    QRectF r = boundingRect();
    const qreal half = m_penWidth / 2.0;
    // Takes half the pen off each long side so the outline does not spill over them. A level seam
    // drawn with an 8 wide pen has bounds 8 high; 4 off the top and bottom leaves a flat
    // rectangle, and the 8 wide outline covers the seam again.
    if (r.width() > r.height())
        r.adjust(0, half, 0, -half);
    else if (r.height() > r.width())
        r.adjust(half, 0, -half, 0);
    else
        r.adjust(half, half, -half, -half);
    painter->drawRect(r);
}

QVariant CusGraphicsLineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSelectedChange && m_selectionDisabled) {
        if (m_scene)
            m_scene->boundaryLineItemSelectedStatusChenged(this, false);
        // Returning false refuses the selection; the scene has just been told that the seam is not
        // selected.
        return false;
    }
    if (change == ItemSelectedHasChanged) {
        const bool selected = value.toBool();
        if (!selected)
            m_toggle = false;
        if (m_scene)
            m_scene->boundaryLineItemSelectedStatusChenged(this, selected);
    }
    return QGraphicsLineItem::itemChange(change, value);
}

void CusGraphicsLineItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!m_selectionDisabled)
        setPenColor(m_hoverColor);
    QGraphicsLineItem::hoverEnterEvent(event);
}

void CusGraphicsLineItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setPenColor(m_fillColor);
    QGraphicsLineItem::hoverLeaveEvent(event);
}

void CusGraphicsLineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_selectionDisabled) {
        // The first click selects on press and sets m_toggle on release; a second click finds both
        // set and deselects. The base release handler is skipped then.
        if (isSelected() && m_toggle) {
            setSelected(false);
            return;
        }
        m_toggle = isSelected();
    }
    QGraphicsLineItem::mouseReleaseEvent(event);
}
