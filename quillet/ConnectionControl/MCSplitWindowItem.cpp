/*
 * Draws one window of a split screen as a scene item that the user selects, drags, resizes and
 * saves. A press picks the operation and records where it began; moves then go through setPos(),
 * which itemChange() keeps inside the scene, or through verificationSize(), which limits and snaps
 * the size. Changes to the selected window are announced by signal, and the menu writes geometry
 * to the settings manager. The code takes the window's rectangle to start at the item's origin and
 * the scene's at 0,0: positions are compared and reported without adding either corner.
 */
#include "MCSplitWindowItem.h"

#include "HDMISettingManger.h"

#include <QCursor>
#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargestCaptionPt = 90;
constexpr int kSmallestCaptionPt = 15;
constexpr int kCaptionPtStep = 5;
constexpr int kSnapDistance = 20;
constexpr int kSaveTimeoutMs = 2000;
const char *const kCaptionFont = "Microsoft YaHei";

// Snaps one extent to half the scene: 1..19 px above a multiple of the step drops to it, less than
// 20 px below the first step rises to it. A scene under 2 units gives no step and no snapping, and
// a window never snaps down to nothing.
qreal snapExtent(qreal value, qreal sceneExtent)
{
    // For a scene 1920 wide the step is 960: 975 drops to 960 (q 1, r 15), 945 rises to 960, and
    // 1900 stays, as nothing snaps upward past the first step.
    const int step = int(sceneExtent * 0.5);
    if (step < 1)
        return value;
    const int q = int(value / step);
    const int r = int(value) % step;
    if (q >= 1 && r >= 1 && r < kSnapDistance)
        value = qreal(q) * step;
    if (q == 0 && std::abs(step - value) < kSnapDistance)
        value = step;
    return value;
}

} // namespace

MCSplitWindowItem::MCSplitWindowItem(const QString &sourceName, const QColor &color, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsRectItem(parent)
    , m_fillColor(color)
    , m_sourceName(sourceName)
    , m_menu(std::make_unique<QMenu>())
{
    setAcceptHoverEvents(true);
    // Without ItemSendsGeometryChanges, itemChange() would not be asked about new positions and
    // windows could leave the scene.
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);

    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    const QIcon saveIcon(QStringLiteral(":/Defaluat/Resources/Default/Menu/save.png"));
    QAction *saveItem = m_menu->addAction(saveIcon, tr("Save Item"));
    QAction *saveAll = m_menu->addAction(saveIcon, tr("Save All Item"));
    connect(saveItem, &QAction::triggered, this, &MCSplitWindowItem::slot_saveItemInfo);
    connect(saveAll, &QAction::triggered, this, &MCSplitWindowItem::slot_saveAllItemInfo);
}

// Defaulted here, where QMenu is a complete type, as the unique_ptr needs to delete it.
MCSplitWindowItem::~MCSplitWindowItem() = default;

void MCSplitWindowItem::setChannel(unsigned short channel)
{
    m_channel = channel;
    // The source name is appended after arg() has run, so a "%1" inside the name stays as it is.
    // This replaces any caption given to setCaption() directly.
    setCaption(tr("Screen %1:").arg(channel) + m_sourceName);
}

void MCSplitWindowItem::setCaption(const QString &caption)
{
    m_caption = caption;
    adjustFrontSize();
}

void MCSplitWindowItem::setSourceName(const QString &name)
{
    m_sourceName = name;
    // Goes through setChannel() so that the caption is rebuilt from both parts and fitted again.
    setChannel(m_channel);
}

// Tries sizes from the largest down and returns the first whose text is narrower than three
// quarters of the window: a 400 wide window leaves 300. If not even the smallest fits, the current
// size stays and painting elides the text.
int MCSplitWindowItem::fittedCaptionSize() const
{
    const qreal room = rect().width() * 0.25 * 3;
    for (int pt = kLargestCaptionPt; pt >= kSmallestCaptionPt; pt -= kCaptionPtStep) {
        QFont font(QString::fromLatin1(kCaptionFont));
        font.setPointSize(pt);
        if (QFontMetrics(font).horizontalAdvance(m_caption) < room)
            return pt;
    }
    return m_captionSize;
}

// A positive size overrides the fit until it is changed; zero or less returns to automatic
// fitting.
void MCSplitWindowItem::pinCaptionSize(int pt)
{
    m_pinnedCaptionSize = pt;
    adjustFrontSize();
}

int MCSplitWindowItem::adjustFrontSize()
{
    m_captionSize = m_pinnedCaptionSize > 0 ? m_pinnedCaptionSize : fittedCaptionSize();
    update();
    return m_captionSize;
}

QRectF MCSplitWindowItem::frameRect() const
{
    return rect().adjusted(-m_border, -m_border, m_border, m_border);
}

QRectF MCSplitWindowItem::boundingRect() const
{
    // The handle is a circle around the frame's corner, so it reaches its radius beyond the
    // border.
    const qreal grow = m_border + m_handleSize;
    return rect().adjusted(-grow, -grow, grow, grow);
}

QPainterPath MCSplitWindowItem::shape() const
{
    QPainterPath path;
    // The whole bounding rectangle takes the mouse, since the resize corners lie outside the
    // window's own rectangle.
    path.addRect(boundingRect());
    return path;
}

void MCSplitWindowItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    customPaint(painter, option, widget);
}

void MCSplitWindowItem::customPaint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (isSelected()) {
        painter->setPen(QPen(m_frameColor, m_frameWidth, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        const QRectF frame = frameRect();
        painter->drawRect(frame);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(m_fillColor, Qt::SolidPattern));
        painter->drawEllipse(frame.bottomRight(), m_handleSize, m_handleSize);
    }
    // The body comes after the frame and handle, so it covers the part of the handle that overlaps
    // the window.
    painter->setPen(QPen(m_fillColor, 2));
    painter->setBrush(QBrush(m_fillColor, Qt::SolidPattern));
    painter->drawRect(rect());

    QFont font(QString::fromLatin1(kCaptionFont));
    font.setPointSize(m_captionSize);
    const QFontMetrics metrics(font);
    painter->setPen(Qt::white);
    painter->setFont(font);
    // On one line: the box is as wide as the caption's rounded advance, and a layout a fraction
    // wider would wrap it and show its first word, "Screen", alone. What the window cannot hold is
    // elided.
    const QString shown = metrics.elidedText(m_caption, Qt::ElideRight, int(std::max<qreal>(0, rect().width() - 3 * m_border)));
    const QRectF textBox(rect().topLeft() + QPointF(3 * m_border, m_border),
                         QSizeF(std::min<qreal>(metrics.horizontalAdvance(shown), rect().width()), metrics.height()));
    painter->drawText(textBox, Qt::TextSingleLine | Qt::TextDontClip, shown);

    setToolTip(QStringLiteral("(%1,%2),(%3,%4)")
                   .arg(int(scenePos().x()))
                   .arg(int(scenePos().y()))
                   .arg(int(rect().width()))
                   .arg(int(rect().height())));
}

// Limits a requested size to what fits between the item's position and the scene's far edge.
// Without a scene, or with an empty one, the size comes back unchanged.
QSizeF MCSplitWindowItem::verificationSize(const QSizeF &size, bool snap)
{
    const QGraphicsScene *owner = scene();
    if (!owner || owner->sceneRect().isEmpty())
        return size;
    const QSizeF sceneSize = owner->sceneRect().size();
    const QPointF at = scenePos();
    // Ends at the scene's edge at the latest, and is at least one unit.
    const auto clamp = [](qreal extent, qreal start, qreal sceneExtent) {
        if (extent + start >= sceneExtent)
            extent = sceneExtent - start;
        return std::min(sceneExtent, std::max<qreal>(1, extent));
    };
    qreal width = clamp(size.width(), at.x(), sceneSize.width());
    qreal height = clamp(size.height(), at.y(), sceneSize.height());
    // In a scene 1920 wide, a window at x 970 asked to be 945 wide ends at 1915 and passes the
    // first clamp; snapping makes it 960, which would end at 1930, so the second clamp cuts it to
    // 950.
    if (snap) {
        // A snap rounds to half the scene and can carry the window past the edge again.
        width = clamp(snapExtent(width, sceneSize.width()), at.x(), sceneSize.width());
        height = clamp(snapExtent(height, sceneSize.height()), at.y(), sceneSize.height());
    }
    return QSizeF(width, height);
}

void MCSplitWindowItem::externalChangeSize(const QSizeF &size)
{
    // No snapping here: a size given from outside is kept exactly unless it exceeds the limits.
    setRect(QRectF(rect().topLeft(), verificationSize(size, false)));
    if (isSelected())
        emitWindowRect();
    update();
}

void MCSplitWindowItem::emitWindowRect()
{
    emit sig_WindowRectChanged(QRectF(scenePos(), rect().size()));
}

QList<MCSplitWindowItem *> MCSplitWindowItem::sceneWindows() const
{
    QList<MCSplitWindowItem *> windows;
    if (!scene())
        return windows;
    for (QGraphicsItem *item : scene()->items(Qt::AscendingOrder))
        if (item->type() == Type)
            windows.append(static_cast<MCSplitWindowItem *>(item));
    return windows;
}

bool MCSplitWindowItem::nearCorner(const QPointF &pos, const QPointF &corner) const
{
    return QLineF(pos, corner).length() < m_handleSize;
}

void MCSplitWindowItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The other windows go below this one, and every window is deselected, this one included. The
    // branches below select it again for the left and right buttons; another button leaves nothing
    // selected and announces nothing.
    for (MCSplitWindowItem *window : sceneWindows()) {
        if (window != this)
            window->stackBefore(this);
        window->setSelected(false);
    }
    if (event->button() == Qt::LeftButton) {
        const QPointF pos = event->pos();
        const QRectF frame = frameRect();
        // The body is tested first, so a press where a handle overlaps the window moves it. The
        // top-left corner does not resize.
        if (rect().contains(pos))
            m_operation = MoveOperation;
        else if (nearCorner(pos, frame.topRight()) || nearCorner(pos, frame.bottomLeft())
                 || nearCorner(pos, frame.bottomRight()))
            m_operation = ResizeOperation;
        // Both start points are kept so that a move is computed from the whole distance since the
        // press, not from step to step.
        m_pressScenePos = event->scenePos();
        m_pressItemPos = this->pos();
        setSelected(true);
    } else if (event->button() == Qt::RightButton) {
        setSelected(true);
    }
    if (isSelected())
        emitWindowRect();
}

void MCSplitWindowItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_operation == ResizeOperation)
        mouseMoveResizeOperator(event->scenePos(), event->pos());
    else if (m_operation == MoveOperation && isSelected())
        mouseMoveMoveOperator(event->scenePos(), event->pos());
    // The constructor does not set ItemIsMovable, so the base class adds no movement of its own.
    QGraphicsRectItem::mouseMoveEvent(event);
}

void MCSplitWindowItem::mouseMoveMoveOperator(const QPointF &scenePos, const QPointF &)
{
    // Pressed at 100,100 with the item at 50,40, a pointer at 130,90 gives 80,30. itemChange() may
    // correct that; as the start points stay fixed, corrections do not add up over a drag.
    setPos(scenePos - m_pressScenePos + m_pressItemPos);
    if (isSelected())
        emitWindowRect();
    update();
}

void MCSplitWindowItem::mouseMoveResizeOperator(const QPointF &, const QPointF &pos)
{
    // Clearing ItemIsSelectable also locks the size.
    if (!(flags() & ItemIsSelectable))
        return;
    // The size follows the pointer as if it held the bottom-right corner.
    const QSizeF size = verificationSize(QSizeF(pos.x() - m_border, pos.y() - m_border), true);
    setRect(QRectF(rect().topLeft(), size));
    if (isSelected())
        emitWindowRect();
    // The caption follows the new width during the drag, unless its size is pinned.
    adjustFrontSize();
    update();
}

void MCSplitWindowItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_operation == MoveOperation || m_operation == ResizeOperation)
        adjustFrontSize();
    m_operation = NoOperation;
    QGraphicsRectItem::mouseReleaseEvent(event);
}

void MCSplitWindowItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class passes a double click on to mousePressEvent(), so the second click selects
    // and starts an operation like the first.
    QGraphicsRectItem::mouseDoubleClickEvent(event);
}

void MCSplitWindowItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (flags() & ItemIsSelectable)
        setCursor(nearCorner(event->pos(), frameRect().bottomRight()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void MCSplitWindowItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void MCSplitWindowItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // A right press has already selected the window through mousePressEvent(), so the menu acts on
    // the window under the pointer.
    if (isSelected())
        m_menu->exec(event->screenPos());
}

QVariant MCSplitWindowItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Asked before the position is applied, and the value returned is the one used. An item not
    // yet in a scene is not limited.
    if (change == ItemPositionChange && scene()) {
        const QSizeF sceneSize = scene()->sceneRect().size();
        const QRectF bounds(0, 0, sceneSize.width(), sceneSize.height());
        QPointF at = value.toPointF();
        if (!bounds.contains(at) || !bounds.contains(at + rect().bottomRight())) {
            // With a scene 1920 wide and a window of 400, x 1700 would end at 2100 and becomes
            // 1520, while x -30 becomes 0. Touching the edge exactly is allowed.
            at.setX(std::min(std::max<qreal>(0, at.x()), sceneSize.width() - rect().width()));
            at.setY(std::min(std::max<qreal>(0, at.y()), sceneSize.height() - rect().height()));
            return at;
        }
    }
    return QGraphicsRectItem::itemChange(change, value);
}

// Writes the given window through this item's manager, so saving all windows needs a manager only
// on the item whose menu was used. Callers must have checked that it is set. Fractions are rounded
// to whole units.
void MCSplitWindowItem::saveWindow(const MCSplitWindowItem *item) const
{
    const QPointF at = item->scenePos();
    m_hdmiSettingManger->WriteHDIMIWindowPos(at.toPoint(), item->m_channel, false, kSaveTimeoutMs);
    m_hdmiSettingManger->WriteHDIMIWindowSize(item->rect().size().toSize(), item->m_channel, false, kSaveTimeoutMs);
}

void MCSplitWindowItem::slot_saveItemInfo()
{
    if (!m_hdmiSettingManger) {
        qDebug() << "MCSplitWindowItem: no HDMI setting manager set, window not saved";
        return;
    }
    saveWindow(this);
}

void MCSplitWindowItem::slot_saveAllItemInfo()
{
    if (!m_hdmiSettingManger) {
        qDebug() << "MCSplitWindowItem: no HDMI setting manager set, windows not saved";
        return;
    }
    for (const MCSplitWindowItem *window : sceneWindows())
        saveWindow(window);
}
