/*
 * Draws a cabinet of the wiring diagram and turns mouse, key and hover input into moves,
 * selection, a dialog and a tip. In select mode a drag or an arrow key moves the cabinet with its
 * selection. Each new position passes through itemChange, which limits it, then updates the arrows
 * and reports the chain; the diagram is told of a finished move at release. Place is kept by
 * QGraphicsItem and size by m_sceneRect, and rect() joins the two. Painting derives fill, marker
 * and label from port, sub-port, order and scene mode.
 */
#include "ModuleItem.h"

#include "Arrow.h"
#include "ConnectionDiagramScene.h"
#include "DiagramTheme.h"
#include "ModuleItemRectInfoDlg.h"
#include "posTipWnd.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtDebug>
#include <QtMath>

#include <PortByte.h>

#include <array>
#include <unordered_map>

using Utils::GraphicsTheme::ModultItemTheme;

// Shared by the whole class: it switches the label format and the colour index of each cabinet at
// once.
bool ModuleItem::m_sExistSubport = false;

namespace {

// A cabinet that is in no scene, or in a scene of another kind, falls back to the shared diagram,
// so callers can ask for the mode before the cabinet is added.
ConnectionDiagramScene *diagramOf(const QGraphicsItem *item)
{
    if (auto *s = qobject_cast<ConnectionDiagramScene *>(item->scene()))
        return s;
    return ConnectionDiagramScene::instance();
}

constexpr int kSelectMode = ConnectionDiagramScene::SelectMode;
constexpr int kCorrectMode = ConnectionDiagramScene::CorrectMode;
constexpr int kReceiveMode = ConnectionDiagramScene::ReceiveMode;
constexpr int kConnectionMode = ConnectionDiagramScene::ConnectionMode;
// Shrinking a label stops here, even if the text is still too wide.
constexpr int kSmallestLabelPoint = 4;

struct TipStep
{
    QSize low;      // the last digit of the width is 5 or less
    int lowPixels;
    QSize high;
    int highPixels;
};

// Tip sizes by the tens of the cabinet width, from 20 to 139 units.
const std::array<TipStep, 12> kTipSteps{{
    {{23, 16}, 1, {32, 16}, 3},      // 2x
    {{32, 16}, 3, {43, 20}, 4},      // 3x
    {{43, 20}, 4, {56, 24}, 5},      // 4x
    {{43, 20}, 4, {56, 24}, 5},      // 5x
    {{56, 24}, 5, {56, 24}, 5},      // 6x
    {{65, 28}, 6, {65, 28}, 6},      // 7x
    {{80, 34}, 8, {80, 34}, 8},      // 8x
    {{88, 38}, 9, {88, 38}, 9},      // 9x
    {{98, 40}, 10, {98, 40}, 10},    // 10x
    {{111, 46}, 11, {121, 50}, 13},  // 11x
    {{121, 50}, 13, {135, 56}, 14},  // 12x
    {{135, 56}, 14, {144, 58}, 15},  // 13x
}};
// Used for widths outside the table on both sides, so a cabinet narrower than 20 units gets this
// size too.
constexpr QSize kLargestTip(144, 58);
constexpr int kLargestTipPixels = 15;

} // namespace

// ItemSendsGeometryChanges is what makes Qt call itemChange for moves; without it positions would
// not be limited and arrows would stay behind. ItemIsFocusable lets the cabinet receive the arrow
// keys.
ModuleItem::ModuleItem(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    const ModultItemTheme &theme = diagramTheme();
    QPen outline = pen();
    outline.setWidth(theme.lineWidth);
    outline.setColor(theme.itemColor(ModultItemTheme::RectBorderColor));
    setPen(outline);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

// An open rectangle dialog is told first, so that it can stop using the cabinet. The tip may
// already have gone with its scene; the pointer is then null and the delete does nothing.
ModuleItem::~ModuleItem()
{
    if (m_rectDialog)
        m_rectDialog->cabinetGone();
    delete m_posTipWnd.data();
}

// This combined value is the key by which chainShapeChanged names the chain to the diagram.
int ModuleItem::portAndSubport() const
{
    return PortByte::make(m_port, m_subport);
}

// The brush set here is not what appears on screen: paint picks its own fill from port and
// sub-port.
void ModuleItem::setPortAndSubport(int port, int subport)
{
    m_port = port;
    m_subport = subport;
    setBrush(QBrush(diagramTheme().portColor(port)));
}

void ModuleItem::setModuleIndex(int index)
{
    m_moduleIndex = index;
    update();
}

// The order also decides whether the cabinet counts as connected: NoOrder means no marker, no
// label and no chain reports.
void ModuleItem::setOrder(Order order)
{
    m_order = order;
    update();
}

void ModuleItem::addArrow(Arrow *arrow)
{
    m_arrows.append(arrow);
}

void ModuleItem::removeArrow(Arrow *arrow)
{
    m_arrows.removeOne(arrow);
}

void ModuleItem::removeArrows()
{
    // The loop runs over a copy because removeArrow takes entries out of m_arrows on the way. Each
    // arrow is unhooked from the cabinets at both ends before it is deleted, so the neighbour
    // keeps no dangling pointer.
    const QList<Arrow *> arrows = m_arrows;
    for (Arrow *arrow : arrows) {
        if (arrow->startItem())
            arrow->startItem()->removeArrow(arrow);
        if (arrow->endItem())
            arrow->endItem()->removeArrow(arrow);
        if (arrow->scene())
            arrow->scene()->removeItem(arrow);
        delete arrow;
    }
}

// Returns the cabinet to the unconnected state but leaves its place, size, sub-port and backup
// settings as they are. The result is always true.
bool ModuleItem::clearItem()
{
    m_port = -1;
    m_moduleIndex = -1;
    m_order = NoOrder;
    removeArrows();
    setBrush(QBrush(diagramTheme().portColor(ModultItemTheme::kNoPortIndex)));
    delete m_posTipWnd.data();
    update();
    return true;
}

void ModuleItem::clearAll()
{
    ConnectionDiagramScene *diagram = diagramOf(this);
    // The connection is removed while port and order still hold their values, since clearItem
    // resets both. Nothing here touches the cabinet after the last call.
    diagram->removeItemConnection(this);
    clearItem();
    diagram->clearModuleItem(this);
}

// Hides the base class's non-virtual rect(), which returns the local rectangle at 0,0; a call
// through a QGraphicsRectItem pointer therefore gives a different answer. The corner comes from
// the live scene position, so it is right in the middle of a drag. A corner at 2.5 gives 3, and
// one at -2.5 gives -2.
QRectF ModuleItem::rect() const
{
    // Half units round up, as the connection file has always had them.
    const auto whole = [](qreal v) { return std::floor(v + 0.5) + 0.0; };
    const QPointF p = scenePos();
    return QRectF(whole(p.x()), whole(p.y()), whole(m_sceneRect.width()), whole(m_sceneRect.height()));
}

QRectF ModuleItem::relativeRect() const
{
    return QRectF(0, 0, m_sceneRect.width(), m_sceneRect.height());
}

// Takes a rectangle in scene units and splits it: the base class gets one of the same size at 0,0,
// and the corner becomes the item's position. A new size is reported to the chain here, a new
// position by itemChange during setPos.
void ModuleItem::setRect(const QRectF &r)
{
    if (r.size() != m_sceneRect.size())
        chainShapeChanged();
    m_sceneRect = r;
    const QRectF local(0, 0, r.width(), r.height());
    m_outline = QPolygonF(local);   // closed: top-left, top-right, bottom-right, bottom-left, top-left
    QGraphicsRectItem::setRect(local);
    m_position = r.topLeft();
    // A rectangle given whole (a file's, the rectangle dialog's) is the cabinet's as it is: only
    // moves by mouse or keys are kept inside the diagram.
    m_placingWhole = true;
    setPos(r.topLeft());
    m_placingWhole = false;
}

void ModuleItem::hidePosTipWnd()
{
    posTipWnd *tip = m_posTipWnd.data();
    if (tip && !tip->isHidden())
        tip->hide();
}

// Only stores the flag; cabinets show the change when they are next painted.
void ModuleItem::SetExistSubport(bool exist)
{
    m_sExistSubport = exist;
}

int ModuleItem::currentSceneMode() const
{
    return diagramOf(this)->sceneMode();
}

// Stored numbers count from 0 and are shown from 1, except the correct index, which is shown as it
// is. Port 0, sub-port 2 and index 4 read " 1-3-5" with sub-ports and " 1-5" without; showing
// backup port 1 turns the latter into " 1|2-5".
QString ModuleItem::labelText() const
{
    if (m_order == NoOrder)
        return QString();
    if (currentSceneMode() == kCorrectMode)
        return QStringLiteral(" %1").arg(m_correctIndex);
    if (m_sExistSubport) {
        if (m_backupInfoShow)
            return QStringLiteral(" %1|%2-%3-%4").arg(m_port + 1).arg(m_backupPort + 1).arg(m_subport + 1).arg(m_moduleIndex + 1);
        return QStringLiteral(" %1-%2-%3").arg(m_port + 1).arg(m_subport + 1).arg(m_moduleIndex + 1);
    }
    if (m_backupInfoShow)
        return QStringLiteral(" %1|%2-%3").arg(m_port + 1).arg(m_backupPort + 1).arg(m_moduleIndex + 1);
    return QStringLiteral(" %1-%2").arg(m_port + 1).arg(m_moduleIndex + 1);
}

// Wide cabinets have a fixed margin of 20: a width of 120 leaves 80 for text. Up to 100 the text
// gets about 70 and the rest is split, so 90 gives a margin of 10; at 60 the margin is held at 0
// and the text has the full 60.
ModuleItem::TextArea ModuleItem::textArea(qreal width)
{
    if (width > 100)
        return {20, int(width) - 40};
    const int margin = qMax(0, int((width - 70) * 0.5));
    return {margin, int(width) - 2 * margin};
}

// The tens of the width pick the row and the last digit picks the half. Width 45 gives 43 by 20
// with 4 pixel text, while 47 gives 56 by 24 with 5. Pass null for fontPixels when only the size
// is wanted.
QSize ModuleItem::tipSizeForWidth(int width, int *fontPixels)
{
    const int tens = width / 10;
    const int rest = width - 10 * tens;
    if (tens < 2 || tens > 13) {
        if (fontPixels)
            *fontPixels = kLargestTipPixels;
        return kLargestTip;
    }
    const TipStep &step = kTipSteps.at(std::size_t(tens - 2));
    const bool low = rest <= 5;
    if (fontPixels)
        *fontPixels = low ? step.lowPixels : step.highPixels;
    return low ? step.low : step.high;
}

void ModuleItem::raiseAboveCabinets()
{
    QGraphicsScene *s = scene();
    if (!s)
        return;
    // Only cabinets above this one need to move; stacking the lower ones again changes nothing.
    bool above = false;
    const QList<QGraphicsItem *> items = s->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        if (item == this) {
            above = true;
            continue;
        }
        // stackBefore works only between siblings, so cabinets with a parent are passed over.
        // Going upwards and putting each one directly below this cabinet keeps their order: A,
        // this, B, C becomes A, B, C, this.
        if (above && item->type() == Type && !item->parentItem())
            item->stackBefore(this);
    }
}

int ModuleItem::fittedLabelSize(QPainter *painter, const QString &label, int textWidth)
{
    // A wall repaints thousands of cabinets with few distinct labels and widths; measuring every
    // label again at each size on every frame would dominate the frame time.
    struct Key
    {
        QString label;
        int width;
        // A point size covers more pixels on a denser device, so a size fitted for the screen must
        // not be reused for, say, a printer.
        int dpi;
        bool operator==(const Key &o) const { return width == o.width && dpi == o.dpi && label == o.label; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &k) const { return qHash(k.label) ^ (uint(k.width) * 31u) ^ uint(k.dpi); }
    };
    static std::unordered_map<Key, int, KeyHash> cache;

    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    const Key key{label, textWidth, dpi};
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;

    const int flags = Qt::AlignLeft | Qt::TextWrapAnywhere;
    const QRect box(0, 0, textWidth, 1);
    QFont font = diagramTheme().font;
    int size = font.pointSize();
    QRect bounds = QFontMetrics(font, painter->device()).boundingRect(box, flags, label);
    // Each pass drops one point and measures again until the text takes at most half the width:
    // for a text width of 80 that is 40. The break comes after measuring, so the smallest size is
    // returned whether or not it fits.
    while (bounds.width() > textWidth / 2) {
        --size;
        font.setPointSize(size);
        bounds = QFontMetrics(font, painter->device()).boundingRect(box, flags, label);
        if (size <= kSmallestLabelPoint)
            break;
    }
    // Bounds the memory held by labels that are no longer shown; those still in use are measured
    // again on their next paint.
    if (cache.size() > 100000)
        cache.clear();
    cache.emplace(key, size);
    return size;
}

void ModuleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const ModultItemTheme &theme = diagramTheme();
    const qreal w = m_sceneRect.width();
    const qreal h = m_sceneRect.height();
    const QRectF r(0, 0, w, h);

    // The pen is compared with the theme on each paint, so a theme change shows without touching
    // the cabinets. Only this local copy is altered.
    QPen outline = pen();
    const QColor border = theme.itemColor(ModultItemTheme::RectBorderColor);
    if (outline.width() != theme.lineWidth || outline.color() != border) {
        outline.setWidth(theme.lineWidth);
        outline.setColor(border);
    }
    QColor fill = theme.portColor(ModultItemTheme::kNoPortIndex);
    // With sub-ports, each port owns eight consecutive colours: port 1, sub-port 2 takes index 10.
    // Sub-ports must stay within 0 to 7 or the indices of neighbouring ports overlap.
    if (m_port >= 0)
        fill = theme.portColor(m_sExistSubport ? m_port * 8 + m_subport : m_port);
    if (option && (option->state & QStyle::State_Selected))
        fill = fill.lighter(120);
    painter->setPen(outline);
    painter->setBrush(fill);
    painter->drawPolygon(m_outline, Qt::OddEvenFill);
    if (m_order == NoOrder)
        return;

    painter->setPen(theme.itemColor(ModultItemTheme::RectAnchorPointBorderColor));
    painter->setBrush(theme.itemColor(ModultItemTheme::RectAnchorPointColor));

    // The marker may take at most a third of the shorter side: a 90 by 60 cabinet limits it to 20,
    // whatever larger size the theme asks for.
    const int k = int(qMin(w, h) / 3);
    const bool smallCabinet = theme.markerSize > k;
    const int markerSize = smallCabinet ? k : int(theme.markerSize);
    const QPointF centre = r.center();
    const QRectF marker(int(centre.x()) - markerSize / 2, int(centre.y()) - markerSize / 2, markerSize, markerSize);

    switch (m_order) {
    case First: {
        // Starts as a line to the right of the centre and is turned to the direction of the first
        // arrow, keeping its length. When k is below 2 the line has no length and no head is
        // drawn.
        QLineF l(centre, QPointF(smallCabinet ? centre.x() + k / 2 : centre.x() + theme.markerSize * 0.5, centre.y()));
        if (!m_arrows.isEmpty())
            l.setAngle(m_arrows.first()->line().angle());
        if (!l.isNull()) {
            const double q = qMin(theme.markerSize, double(k));
            // Scene y grows downwards, hence the negated dy. The two back corners lie q from the
            // tip and 60 degrees apart, giving an equilateral triangle; pointing right, they are
            // about 0.87 q behind the tip and half of q above and below it.
            const double a = std::atan2(-l.dy(), l.dx());
            const QPointF p1(l.x2() - std::sin(a + M_PI / 3) * q, l.y2() - std::cos(a + M_PI / 3) * q);
            const QPointF p2(l.x2() - std::sin(a + M_PI - M_PI / 3) * q, l.y2() - std::cos(a + M_PI - M_PI / 3) * q);
            const QPointF head[3] = {l.p2(), p1, p2};
            painter->drawPolygon(head, 3);
        }
        break;
    }
    case Middle:
        // The circle is inset by 8 on each side, so a marker of 30 gives a circle 14 across.
        painter->drawEllipse(marker.adjusted(8, 8, -8, -8));
        break;
    case Last:
        painter->drawRect(marker);
        break;
    case NoOrder:
        break;
    }

    const TextArea area = textArea(w);
    painter->translate(area.margin, area.margin);
    painter->setPen(theme.itemColor(ModultItemTheme::TextColor));

    const QString label = labelText();
    // Correct mode reuses the size from the last paint in another mode, or the initial 10, so the
    // label does not change size on entering it. The lower bound of 1 is there because a font's
    // point size must be positive.
    const int size = currentSceneMode() == kCorrectMode ? qMax(1, m_textSize)
                                                         : fittedLabelSize(painter, label, area.width);
    if (currentSceneMode() != kCorrectMode)
        m_textSize = size;
    QFont font = theme.font;
    font.setPointSize(size);
    painter->setFont(font);
    const int flags = Qt::AlignLeft | Qt::TextWrapAnywhere;
    const QRect bounds = painter->fontMetrics().boundingRect(QRect(0, 0, area.width, 1), flags, label);
    painter->drawText(bounds, flags, label);
}

void ModuleItem::keyPressEvent(QKeyEvent *event)
{
    qDebug("ModuleItem KeyPressEvent.");
    if (currentSceneMode() != kSelectMode) {
        QGraphicsRectItem::keyPressEvent(event);
        return;
    }
    // Accepted before the key is examined, so in select mode other keys end here as well and never
    // reach the base class.
    event->accept();
    const qreal step = event->isAutoRepeat() ? 5 : 1;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Up:
        delta.ry() = -step;
        break;
    case Qt::Key_Down:
        delta.ry() = step;
        break;
    case Qt::Key_Left:
        delta.rx() = -step;
        break;
    case Qt::Key_Right:
        delta.rx() = step;
        break;
    default:
        return;
    }
    const QList<ModuleItem *> moved = movedWithThis();
    for (ModuleItem *item : moved) {
        const QPointF p = item->scenePos() + delta;
        // Left and top limits are applied per cabinet, so at the edge one cabinet of a selection
        // stops while the others go on and their spacing changes. The right and bottom limits come
        // from itemChange.
        item->setPos(qMax<qreal>(0, p.x()), qMax<qreal>(0, p.y()));
    }
    m_movedByKeys = true;
}

void ModuleItem::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press and release; the move is done at the last release.
    if (m_movedByKeys && !event->isAutoRepeat()) {
        m_movedByKeys = false;
        diagramOf(this)->announceCabinetsMoved(movedWithThis());
    }
    QGraphicsRectItem::keyReleaseEvent(event);
}

QList<ModuleItem *> ModuleItem::movedWithThis()
{
    // A selected cabinet moves with the rest of the selection, as a mouse drag moves them.
    if (!isSelected() || !scene())
        return {this};
    QList<ModuleItem *> moved;
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    for (QGraphicsItem *item : selected) {
        // The selection can hold other kinds of item; the type check is what makes the static cast
        // valid.
        if (item->type() == Type)
            moved.append(static_cast<ModuleItem *>(item));
    }
    return moved;
}

void ModuleItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    raiseAboveCabinets();
    const Qt::MouseButton button = event->button();
    const bool plainLeft = button == Qt::LeftButton
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // The base class is not called for the left and right buttons, so selection is done here.
    // Pressing an unselected cabinet selects it alone, while pressing one already in the selection
    // keeps the group together for a drag. With Shift, Ctrl or Alt the left button changes nothing
    // yet.
    if ((plainLeft || button == Qt::RightButton) && !isSelected() && scene()) {
        scene()->clearSelection();
        setSelected(true);
    }
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        m_pressScenePos = scenePos();
        // Accepting the press makes this item the mouse grabber; without it no move or release
        // events would follow.
        event->accept();
        return;
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void ModuleItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (currentSceneMode() != kSelectMode)
        return;
    // Holding Alt alone blocks the drag.
    if (event->modifiers() != Qt::AltModifier) {
        QGraphicsRectItem::mouseMoveEvent(event);
        if (m_posTipWnd)
            moveTipTo(rect().topLeft() + m_tipRect.topLeft() - QPointF(20, 0));
    }
    const QPointF p = scenePos();
    // rect() takes just the size from here and reads the corner from the scene position. The size
    // is rounded to whole units on the first move.
    m_sceneRect = QRectF(QPointF(int(p.x()), int(p.y())), rect().size());
}

void ModuleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // QGraphicsItem toggles the selection on a Ctrl click, so a Shift click is passed to it as
    // one.
    if ((mods & Qt::ShiftModifier) && !(mods & Qt::AltModifier))
        event->setModifiers(Qt::ControlModifier);
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (!scene())
        return;
    // A click without movement is not announced. Storing the new position keeps a second release
    // at the same place from announcing the move again.
    if (currentSceneMode() == kSelectMode && scenePos() != m_pressScenePos) {
        m_pressScenePos = scenePos();
        diagramOf(this)->announceCabinetsMoved(movedWithThis());
    }
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    for (QGraphicsItem *item : selected) {
        if (item->type() == Type) {
            const auto *cabinet = static_cast<ModuleItem *>(item);
            qDebug() << "selected cabinet port" << cabinet->port() << "index" << cabinet->moduleIndex();
        }
    }
}

void ModuleItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    const int mode = currentSceneMode();
    if (mode == kReceiveMode)
        return;
    if (mode != kSelectMode) {
        QGraphicsRectItem::mouseDoubleClickEvent(event);
        return;
    }
    ModuleItemRectInfoDlg dialog(this, nullptr);
    dialog.exec();
    // The cabinet may have left the diagram while the dialog was open (a card unplugged, another
    // wiring read): then nothing of it may be touched any more.
    if (dialog.isCabinetGone() || !dialog.isDeleteRequested())
        return;
    // The scene still delivers this event to the cabinet after the handler returns, so the cabinet
    // goes once the event is done; a cabinet that left the diagram meanwhile is left alone.
    ConnectionDiagramScene *diagram = diagramOf(this);
    // The diagram is the context object, so Qt drops the queued call if the diagram is destroyed
    // first. The captured item may be dangling by then; it is only compared with the list until
    // contains has confirmed it.
    QMetaObject::invokeMethod(
        diagram,
        [diagram, item = this] {
            if (diagram->m_moduleItems.contains(item))
                item->clearAll();
        },
        Qt::QueuedConnection);
}

void ModuleItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    ConnectionDiagramScene *diagram = diagramOf(this);
    if (diagram->sceneMode() != kConnectionMode) {
        diagram->hideItemsTipWnd();
        // Must run first: it guarantees that a tip exists and sets m_tipSize, on which the lines
        // below rely.
        sizePosTipWnd();
        updatePosTipWnd();
        const QPointF centre = relativeRect().center();
        // Kept relative to the cabinet and centred on it. A 64 by 64 cabinet has a 56 by 24 tip,
        // so its corner lies at 4,20.
        m_tipRect = QRectF(int(centre.x()) - m_tipSize.width() / 2, int(centre.y()) - m_tipSize.height() / 2,
                           m_tipSize.width(), m_tipSize.height());
        const QRectF r = rect();
        moveTipTo(QPointF(int(r.x() + m_tipRect.x()), int(r.y() + m_tipRect.y())));
        m_posTipWnd->resize(m_tipSize);
        m_posTipWnd->show();
    }
    QGraphicsRectItem::hoverEnterEvent(event);
}

void ModuleItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    posTipWnd *tip = m_posTipWnd.data();
    if (tip && !tip->isHidden()) {
        const QPointF pos = event->pos();
        const bool onTip = m_tipRect.contains(pos)
            && QRectF(0, 0, m_tipSize.width(), m_tipSize.height()).contains(pos + rect().topLeft());
        if (!onTip)
            tip->hide();
    }
    QGraphicsRectItem::hoverLeaveEvent(event);
}

QVariant ModuleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt uses the value returned here in place of the requested one. The top left corner is held
    // between 0 and the scene's width and height: in a scene 1000 wide, 1200 becomes 1000 and -5
    // becomes 0.
    if (change == ItemPositionChange && scene() && !m_placingWhole) {
        const QRectF bounds = scene()->sceneRect();
        QPointF p = value.toPointF();
        p.setX(qBound<qreal>(0, p.x(), bounds.width()));
        p.setY(qBound<qreal>(0, p.y(), bounds.height()));
        return p;
    }
    if (change == ItemPositionHasChanged) {
        // Keep the arrows on the cabinet when it is moved by mouse or keys.
        for (Arrow *arrow : qAsConst(m_arrows))
            arrow->updatePosition();
        chainShapeChanged();
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void ModuleItem::chainShapeChanged()
{
    // Its chain's area and the cabinet's place in it are read from here.
    if (!isConnected())
        return;
    // Uses the cabinet's own scene without the fallback of diagramOf, so a cabinet outside a
    // diagram reports nothing.
    if (auto *diagram = qobject_cast<ConnectionDiagramScene *>(scene()))
        diagram->chainChanged(portAndSubport());
}

void ModuleItem::initPosTipWnd()
{
    if (m_posTipWnd)
        return;
    auto *tip = new posTipWnd(this, nullptr);
    m_posTipWnd = tip;
    int pixels = 0;
    m_tipSize = tipSizeForWidth(int(m_sceneRect.width()), &pixels);
    tip->setWindowFlags(tip->windowFlags() | Qt::FramelessWindowHint);
    tip->setStyleSheet(QStringLiteral("background-color: #27374D"));
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a scene the tip stays an ordinary window, which moveTipTo handles separately.
    if (scene()) {
        QGraphicsProxyWidget *proxy = scene()->addWidget(tip);
        proxy->setZValue(999);
        // The tip sits over the cabinet; it must not take hover or clicks from it.
        proxy->setAcceptHoverEvents(false);
        proxy->setAcceptedMouseButtons(Qt::NoButton);
    }
    // The text size is fixed in the style sheet when the tip is built, which is why another size
    // needs a new tip.
    const QString labelStyle = QStringLiteral("background-color: #27374D;font-size:%1px").arg(pixels);
    const QList<QLabel *> labels = tip->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setStyleSheet(labelStyle);
    tip->setMaximumSize(m_tipSize);
}

void ModuleItem::sizePosTipWnd()
{
    // A tip built for another width (the cabinet was resized since) is built again.
    if (m_posTipWnd && tipSizeForWidth(int(m_sceneRect.width()), nullptr) != m_tipSize)
        delete m_posTipWnd.data();
    // Deleting the tip clears the guarded pointer, so this builds a new one; otherwise it returns
    // at once. Widths of 41 and 44 share a size and keep the same tip.
    initPosTipWnd();
}

void ModuleItem::updatePosTipWnd()
{
    if (!m_posTipWnd)
        return;
    const QRectF r = rect();
    m_posTipWnd->setValues(int(r.x()), int(r.y()), int(r.width()), int(r.height()));
}

void ModuleItem::moveTipTo(const QPointF &scenePos)
{
    if (!m_posTipWnd)
        return;
    // An embedded tip is placed through its proxy, in scene units; a plain window is moved itself,
    // to whole pixels.
    if (QGraphicsProxyWidget *proxy = m_posTipWnd->graphicsProxyWidget())
        proxy->setPos(scenePos);
    else
        m_posTipWnd->move(scenePos.toPoint());
}
