/*
 * Draws a canvas cell as a filled rectangle with text shrunk to fit, and handles its selection,
 * moving, tool tip and context menu. The item's own rectangle starts at (0, 0) and its place is
 * the item position, so painting works in local coordinates while rect() answers in scene
 * coordinates. Once the cell is in a scene, itemChange limits its position. Dragging, double
 * clicks and arrow keys depend on the scene's mode. The tip window is told to forget the cell when
 * the cell leaves its scene or is destroyed.
 */
#include "CusGraphicsRectItem.h"

#include "CusGraphicsScene.h"
#include "GraphicsToolTipWnd.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
constexpr int kDefaultTextFlags = Qt::TextWrapAnywhere | Qt::AlignLeft;
constexpr int kItemTipDelayMs = 700;
} // namespace

CusGraphicsRectItem::CusGraphicsRectItem(CusGraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_scene(scene)
{
    setPen(QPen(QColor("#FFFFFFFF"), 2));
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

CusGraphicsRectItem::~CusGraphicsRectItem()
{
    // The base destructor can no longer reach this class's itemChange, so the tip is told here.
    if (GraphicsToolTipWnd *tip = m_toolTipWnd.data())
        tip->forgetGraphicsItem(this);
}

void CusGraphicsRectItem::setRect(const QRectF &r)
{
    m_absoluteRect = r;
    const QRectF local(0, 0, r.width(), r.height());
    m_outline = QPolygonF({local.topLeft(), local.topRight(), local.bottomRight(), local.bottomLeft(),
                           local.topLeft()});
    QGraphicsRectItem::setRect(local);
    // When the cell is in a scene, itemChange may limit this position; rect() therefore reads the
    // place from scenePos() and takes just the size from m_absoluteRect.
    m_position = r.topLeft();
    setPos(m_position);
}

QRectF CusGraphicsRectItem::rect() const
{
    const QPointF p = scenePos();
    return QRectF(qRound(p.x()), qRound(p.y()), qRound(m_absoluteRect.width()), qRound(m_absoluteRect.height()));
}

QRectF CusGraphicsRectItem::relativeRect() const
{
    return QRectF(0, 0, m_absoluteRect.width(), m_absoluteRect.height());
}

QRectF CusGraphicsRectItem::relativeSceneRect() const
{
    const QRectF r = rect();
    if (!m_scene)
        return r;
    // Counted from the scene's item offset: with an offset of (100, 50), a cell at (120, 80)
    // answers (20, 30).
    return r.translated(-QPointF(m_scene->itemOffset()));
}

void CusGraphicsRectItem::setPosSign(int row, int col, int index)
{
    m_rowSign = row;
    m_colSign = col;
    m_moduleIndex = index;
    update();
}

void CusGraphicsRectItem::setText(const QString &text, textAlign align)
{
    m_text = text;
    m_textAlign = align;
}

void CusGraphicsRectItem::setTextFlags(int flags)
{
    // A negative value brings the default flags back.
    m_textFlags = flags < 0 ? kDefaultTextFlags : flags;
}

void CusGraphicsRectItem::setToolTipWnd(GraphicsToolTipWnd *wnd)
{
    m_toolTipWnd = wnd;
}

GraphicsToolTipWnd *CusGraphicsRectItem::toolTipWnd() const
{
    return m_toolTipWnd;
}

void CusGraphicsRectItem::showIndex(bool show)
{
    // Pads to two digits: 7 shows as 07 and 12 as 12.
    if (show)
        m_text = m_moduleIndex <= 9 ? QStringLiteral("0%1").arg(m_moduleIndex) : QString::number(m_moduleIndex);
    else
        m_text.clear();
    update();
}

void CusGraphicsRectItem::hideToolTipWnd()
{
    if (GraphicsToolTipWnd *tip = usableTip())
        tip->stopScheduledDisplay();
}

// Deletes the cell or hands it to its scene to be cleared, so the caller must not use it
// afterwards.
bool CusGraphicsRectItem::clearItem()
{
    if (m_scene && scene() == m_scene) {
        m_scene->clearModuleItem(this);
    } else {
        if (scene())
            scene()->removeItem(this);
        delete this;
    }
    return true;
}

void CusGraphicsRectItem::clearAll()
{
    clearItem();
}

void CusGraphicsRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(widget)
    painter->save();
    QPen outlinePen = pen();
    outlinePen.setWidth(m_borderSize);
    outlinePen.setColor(m_borderColor);
    const QColor fill = (option->state & QStyle::State_Selected) ? m_itemColor.lighter(120) : m_itemColor;
    painter->setPen(outlinePen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->drawPolygon(m_outline, Qt::OddEvenFill);
    painter->restore();

    const qreal w = m_absoluteRect.width();
    const qreal h = m_absoluteRect.height();
    const QRectF whole(0, 0, w, h);
    painter->setPen(m_textColor);
    painter->setBrush(QBrush(QColor("#FF999999"), Qt::SolidPattern));
    QFont font(QStringLiteral("Microsoft YaHei"), 35);
    painter->setFont(font);
    if (m_text.isEmpty())
        return;

    int pointSize = m_fontSize > 0 ? m_fontSize : 1;
    font.setPointSize(pointSize);
    painter->setFont(font);
    // Keeps 40 of the width and 20 of the height free; in a small cell this can reach zero or
    // less, which the loop corrects before it works out the wrapping.
    int availW = int(w - 40);
    int availH = int(h - 20);
    QRectF box = painter->fontMetrics().boundingRect(QRect(0, 0, availW, 1), m_textFlags, m_text);
    const QSize natural = painter->fontMetrics().size(Qt::TextWordWrap, m_text);

    // Shrink one point at a time until the text fits the cell; wrapping only helps at small sizes.
    while ((box.height() > h || box.width() > availW) && pointSize > 1) {
        --pointSize;
        font.setPointSize(pointSize);
        painter->setFont(font);
        box = painter->fontMetrics().boundingRect(QRect(0, 0, natural.width(), 1), m_textFlags, m_text);
        // Above 4 points the loop goes straight on to the next smaller size while either width
        // test holds.
        if (pointSize > 4 && (box.width() <= natural.width() || box.width() >= availW / 2))
            continue;
        if (availW <= 0)
            availW = (w - m_borderSize > 0) ? int(w - m_borderSize) : int(w);
        if (availH <= 0)
            availH = (h - m_borderSize > 0) ? int(h - m_borderSize) : int(h);
        const int lineWidth = qMax(availW, 1);
        const int boxWidth = int(box.width());
        // Rounds up: a text 130 wide in lines of 50 needs 130 / 50 = 2 full lines and a third for
        // the remaining 30. lineWidth is at least 1, so there is no division by zero.
        const int lines = boxWidth / lineWidth + (boxWidth % lineWidth ? 1 : 0);
        const qreal neededHeight = box.height() * lines;
        if (box.width() > availW) {
            // Wrapped text that is still too high shrinks further; at 1 point it is accepted as it
            // is.
            if (neededHeight > availH && pointSize > 1)
                continue;
            box.setWidth(availW);
            box.setHeight(neededHeight);
            break;
        }
    }
    m_lastDrawnFontSize = pointSize;

    QPointF topLeft;
    switch (m_textAlign) {
    case TopLeft:
        topLeft = whole.topLeft();
        break;
    case TopRight:
        topLeft = QPointF(w - box.width(), 0);
        break;
    case BottomLeft:
        topLeft = QPointF(0, h - box.height());
        break;
    case BottomRight:
        topLeft = QPointF(w - box.width(), h - box.height());
        break;
    default: {
        const QSize size(int(box.width()), int(box.height()));
        // Worked out in whole pixels: in a 100 by 60 cell, a 31 by 16 box goes to 50 - 15 = 35 and
        // 30 - 8 = 22.
        const QPoint centre = whole.center().toPoint();
        topLeft = QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
        box.setSize(size);
        break;
    }
    }
    box.moveTopLeft(topLeft);
    painter->drawText(box, m_textFlags, m_text);
}

QVariant CusGraphicsRectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Limits the top left corner alone, from 0 to the scene's width and height: in a scene 2000
    // wide, x = -5 becomes 0 and 2100 becomes 2000. Before the cell has a scene its position
    // passes unchanged.
    if (change == ItemPositionChange && scene()) {
        const QRectF bounds = scene()->sceneRect();
        QPointF p = value.toPointF();
        p.setX(qBound<qreal>(0, p.x(), bounds.width()));
        p.setY(qBound<qreal>(0, p.y(), bounds.height()));
        return p;
    }
    GraphicsToolTipWnd *tip = m_toolTipWnd.data();
    // A null scene means the cell was taken out, so the tip must not refer to it any longer.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene *>() && tip)
        tip->forgetGraphicsItem(this);
    return QGraphicsRectItem::itemChange(change, value);
}

// Null for a cell that cannot be selected, so the hover handlers start no tip for it.
GraphicsToolTipWnd *CusGraphicsRectItem::usableTip() const
{
    GraphicsToolTipWnd *tip = m_toolTipWnd.data();
    return (flags() & ItemIsSelectable) && tip && tip->isValid() ? tip : nullptr;
}

int CusGraphicsRectItem::currentSceneMode() const
{
    return m_scene ? int(m_scene->sceneMode()) : -1;
}

void CusGraphicsRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (GraphicsToolTipWnd *tip = usableTip()) {
        tip->updateGraphicsItem(this);
        tip->scheduledDisplay(event->screenPos(), kItemTipDelayMs);
    }
    QGraphicsRectItem::hoverEnterEvent(event);
}

void CusGraphicsRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (GraphicsToolTipWnd *tip = usableTip())
        tip->scheduledDisplay(event->screenPos(), kItemTipDelayMs);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void CusGraphicsRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (GraphicsToolTipWnd *tip = usableTip())
        tip->stopScheduledDisplay(event->screenPos());
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void CusGraphicsRectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_scene)
        m_scene->raiseModuleItem(this);
    constexpr Qt::KeyboardModifiers chordKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const bool plainLeft = event->button() == Qt::LeftButton && !(event->modifiers() & chordKeys);
    // Selects the cell alone unless it is already selected; then the selection stays, so that
    // several selected cells can be dragged together. The base handler is left out, and a right
    // click selects too, which Qt does not do by itself.
    if (plainLeft || event->button() == Qt::RightButton) {
        if ((flags() & ItemIsSelectable) && !isSelected()) {
            if (scene())
                scene()->clearSelection();
            setSelected(true);
        }
        return;
    }
    if (event->button() == Qt::LeftButton)
        return; // chorded clicks decide on release
    QGraphicsRectItem::mousePressEvent(event);
}

void CusGraphicsRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (currentSceneMode() != CusGraphicsScene::EditMode)
        return;
    if (event->modifiers() & Qt::AltModifier)
        return;
    QGraphicsRectItem::mouseMoveEvent(event);
    // Brings the stored rectangle to the rounded place that the drag reached.
    m_absoluteRect.moveTopLeft(scenePos().toPoint());
}

void CusGraphicsRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Qt's release handler toggles a clicked item when Ctrl is held; turning Shift into Ctrl makes
    // Shift clicks toggle as well. With Alt held the modifiers stay as they are.
    if ((mods & Qt::ShiftModifier) && !(mods & Qt::AltModifier))
        event->setModifiers((mods & ~Qt::ShiftModifier) | Qt::ControlModifier);
    QGraphicsRectItem::mouseReleaseEvent(event);
}

void CusGraphicsRectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    const int mode = currentSceneMode();
    // The base handler would treat the double click as another press.
    if (mode == CusGraphicsScene::EditMode || mode == CusGraphicsScene::SelectionMode)
        return;
    QGraphicsRectItem::mouseDoubleClickEvent(event);
}

void CusGraphicsRectItem::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "MyModuleItem KeyPressEvent.";
    if (currentSceneMode() != CusGraphicsScene::EditMode) {
        QGraphicsRectItem::keyPressEvent(event);
        return;
    }
    const qreal step = event->isAutoRepeat() ? 5 : 1;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPointF(0, step);
        break;
    default:
        QGraphicsRectItem::keyPressEvent(event);
        return;
    }
    const QPointF target = pos() + delta;
    // From x = 3 a held Left key, stepping by 5, aims at -2 and stops at 0; the far limit comes
    // from itemChange.
    setPos(qMax<qreal>(0, target.x()), qMax<qreal>(0, target.y()));
}

void CusGraphicsRectItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // exec blocks until the menu closes; without a scene or a menu nothing opens.
    if (m_scene && m_scene->itemMenu())
        m_scene->itemMenu()->exec(event->screenPos());
}
