/*
 * Keeps the cabinets of a connection diagram and the chains that wire them to ports, and turns
 * mouse, keyboard and file input into changes of those chains. m_moduleItems holds the cabinets,
 * and m_connectItems holds one ordered list for each port byte, which joins port and sub-port. New
 * links go to the chain of the operated port, m_operatPort with m_operatSubport, so that must be
 * set before addItemConnection() is called. The chain helpers only record change steps; the
 * callers emit sig_connectionChanged() once their whole edit is done. Arrows are unlinked before
 * their cabinets are deleted.
 */
#include "ConnectionDiagramScene.h"

#include "ConnectionControl.h"

#include "Arrow.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextStream>
#include <QtDebug>

#include <PortByte.h>
#include <WholeFile.h>

#include <algorithm>
#include <cmath>
#include <limits>

ConnectionDiagramScene *ConnectionDiagramScene::s_connectionDiagramScene = nullptr;

namespace {

constexpr int kZValue = 1;

// Shared by every diagram: a step read from one diagram is older than every change of another one
// made later, so a reader handed another diagram reads all of its chains.
quint64 s_chainStep = 0;

// A loader value read as an int; anything that is not a number in int range counts as missing.
int jsonInt(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0;
    // The range is checked on the double, because casting a value outside int is undefined. A
    // fraction is cut off: 3.9 gives 3.
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min())
        || d > double(std::numeric_limits<int>::max()))
        return 0;
    return int(d);
}

double jsonNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    return v.isDouble() ? v.toDouble() : 0.0;
}

QString wholeNumber(qreal v)
{
    // Rounds to no decimals and never uses an exponent: 127.6 is written as 128.
    return QString::number(v, 'f', 0);
}

} // namespace

ConnectionDiagramScene::ConnectionDiagramScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setSceneRect(0, 0, 32767, 32767);
}

ConnectionDiagramScene::~ConnectionDiagramScene()
{
    // Arrows first, through the cabinets, so no item is left pointing at a deleted one.
    clearModuleItem();
    if (s_connectionDiagramScene == this)
        s_connectionDiagramScene = nullptr;
}

ConnectionDiagramScene *ConnectionDiagramScene::instance()
{
    // A control asked for on first use makes the scene with it.
    if (!s_connectionDiagramScene)
        ConnectionControl::instance();
    // When the call above makes a control, that control has already created the scene through a
    // nested call to this method. Only if there is still none does the scene get made here,
    // without a parent.
    if (!s_connectionDiagramScene)
        s_connectionDiagramScene = new ConnectionDiagramScene(nullptr);
    return s_connectionDiagramScene;
}

void ConnectionDiagramScene::creatConnectionDiagramScene(QObject *parent)
{
    instance()->setParent(parent);
}

int ConnectionDiagramScene::operatPortAndSubPort() const
{
    return PortByte::make(m_operatPort, m_operatSubport);
}

void ConnectionDiagramScene::setOperatPortAndSubport(int portByte)
{
    // Takes the byte apart as operatPortAndSubPort() puts it together; the sub-port keeps three
    // bits, 0 to 7.
    m_operatPort = portByte & PortByte::kPortMask;
    m_operatSubport = (portByte >> PortByte::kSubPortShift) & 7;
}

QRectF ConnectionDiagramScene::moduleBoundingRect() const
{
    // Starts as a null rectangle, which a union ignores, so the origin is not drawn into the
    // bounds. Without cabinets the result stays null.
    QRectF bounds;
    for (const ModuleItem *item : m_moduleItems)
        bounds |= item->sceneBoundingRect();
    return bounds;
}

void ConnectionDiagramScene::fitViews()
{
    const QRectF bounds = moduleBoundingRect();
    const QList<QGraphicsView *> allViews = views();
    for (QGraphicsView *view : allViews) {
        // The diagram's own views fit again once shown when fitted hidden. Reached through the
        // meta-object: the scene is also built into programs without the view classes.
        if (view->metaObject()->indexOfMethod("fitOn(QRectF)") >= 0)
            QMetaObject::invokeMethod(view, "fitOn", Qt::DirectConnection, Q_ARG(QRectF, bounds));
        else
            view->fitInView(bounds, Qt::KeepAspectRatio);
        emit sig_AfterFitInView();
    }
}

ModuleItem *ConnectionDiagramScene::createModuleItem(const QRectF &rect)
{
    // The cabinet belongs to the scene and is listed in m_moduleItems, but it joins no column
    // here; callers that lay out a grid do that themselves.
    auto *item = new ModuleItem(nullptr);
    item->setRect(rect);
    item->setZValue(kZValue);
    addItem(item);
    m_moduleItems.append(item);
    return item;
}

// ---- singleton state and grid -------------------------------------------------------------

void ConnectionDiagramScene::setSubportExist(bool exist)
{
    m_subportExist = exist;
    ModuleItem::SetExistSubport(exist);
}

void ConnectionDiagramScene::setOperatPort(int port)
{
    m_operatPort = port;
}

void ConnectionDiagramScene::SetOperatSubport(int subport)
{
    m_operatSubport = subport;
}

void ConnectionDiagramScene::setColumnCount(int col)
{
    // Setting the value already in force must return early: a rebuild deletes every cabinet and
    // with them the wiring.
    if (col == m_columnCount)
        return;
    m_columnCount = col;
    rebuildGrid();
}

void ConnectionDiagramScene::setRowCount(int row)
{
    if (row == m_rowCount)
        return;
    m_rowCount = row;
    rebuildGrid();
}

void ConnectionDiagramScene::setModuleWidth(int width)
{
    if (width == m_moduleWidth)
        return;
    m_moduleWidth = width;
    rebuildGrid();
}

void ConnectionDiagramScene::setModuleHeight(int height)
{
    if (height == m_moduleHeight)
        return;
    m_moduleHeight = height;
    rebuildGrid();
}

void ConnectionDiagramScene::setModuleHeightAll(int row, int col, int width, int height)
{
    // Sets all four figures before a single rebuild, where the separate setters would rebuild once
    // each. There is no comparison with the old values, so the wiring goes even when nothing
    // differs.
    m_rowCount = row;
    m_columnCount = col;
    m_moduleWidth = width;
    m_moduleHeight = height;
    rebuildGrid();
}

void ConnectionDiagramScene::rebuildGrid()
{
    // Read first, because prepareModuleItem() empties the chains.
    const bool hadChains = hasChains();
    prepareModuleItem();
    emit sig_connectionSettingChanged();
    // The new grid has no chains: the pages must drop the wiring of the old one.
    if (hadChains)
        emit sig_connectionChanged();
}

bool ConnectionDiagramScene::hasChains() const
{
    // Looking at the map alone is not enough: removeItemConnection() leaves an empty list behind
    // when it cuts a chain at its first cabinet.
    for (const QList<ModuleItem *> &chain : m_connectItems) {
        if (!chain.isEmpty())
            return true;
    }
    return false;
}

void ConnectionDiagramScene::prepareModuleItem()
{
    clearModuleItem();
    for (int n = 0; n < m_columnCount; ++n) {
        QList<ModuleItem *> column;
        for (int r = 0; r < m_rowCount; ++r)
            column.append(createModuleItem(QRectF(qreal(n) * m_moduleWidth, qreal(r) * m_moduleHeight,
                                                  m_moduleWidth, m_moduleHeight)));
        m_columnItems.insert(n, column);
    }
    fitViews();
}

void ConnectionDiagramScene::addModules(int x, int y, int row, int col, int width, int height)
{
    // Nothing is cleared here: the cabinets already in the diagram and their chains stay, and the
    // new block is added with its top left corner at x, y.
    m_rowCount = row;
    m_columnCount = col;
    m_moduleWidth = width;
    m_moduleHeight = height;
    for (int n = 0; n < col; ++n) {
        QList<ModuleItem *> column;
        for (int r = 0; r < row; ++r)
            column.append(createModuleItem(QRectF(x + qreal(n) * width, y + qreal(r) * height, width, height)));
        m_columnItems.insert(n, column);
    }
    fitViews();
    emit sig_connectionSettingChanged();
}

void ConnectionDiagramScene::setModuleHeightCol(int col, int width, int height)
{
    // The column counts from 1: of 5 columns, 3 gives index 2, anything below 1 the first column
    // and anything above 5 the last. With no columns the index can be -1, so the loop below starts
    // at 0 at the least.
    const int index = col >= m_columnCount ? m_columnCount - 1 : qMax(col, 1) - 1;
    for (int s = qMax(index, 0); s < m_columnItems.size(); ++s) {
        const QList<ModuleItem *> column = m_columnItems.value(s);
        for (int i = 0; i < column.size(); ++i) {
            ModuleItem *item = column.at(i);
            const QSizeF size = item->relativeRect().size();
            // The chosen column takes the new size at its usual place, and the later ones move
            // along. With a module width of 100 and the first column set to 150, the second starts
            // at 150 + 100 * 0 = 150 and the third at 150 + 100 * 1 = 250. This counts on all the
            // other columns before them having the module width.
            if (s == index)
                item->setRect(QRectF(qreal(s) * m_moduleWidth, qreal(i) * m_moduleHeight, width, height));
            else
                item->setRect(QRectF(width + qreal(m_moduleWidth) * (s - 1), qreal(i) * m_moduleHeight,
                                     size.width(), size.height()));
            item->setZValue(kZValue);
        }
    }
    fitViews();
    emit sig_connectionSettingChanged();
}

void ConnectionDiagramScene::setModuleWidthRow(int row, int width, int height)
{
    // Rows are counted and limited as the columns are in setModuleHeightCol().
    const int index = row >= m_rowCount ? m_rowCount - 1 : qMax(row, 1) - 1;
    for (int s = 0; s < m_columnItems.size(); ++s) {
        const QList<ModuleItem *> column = m_columnItems.value(s);
        for (int i = qMax(index, 0); i < column.size(); ++i) {
            ModuleItem *item = column.at(i);
            const QSizeF size = item->relativeRect().size();
            // Later rows move down by the same sum: with a module height of 50 and the first row
            // set to 80, the third starts at 80 + 50 * 1 = 130.
            if (i == index)
                item->setRect(QRectF(qreal(s) * m_moduleWidth, qreal(i) * m_moduleHeight, width, height));
            else
                item->setRect(QRectF(qreal(s) * m_moduleWidth, height + qreal(m_moduleHeight) * (i - 1),
                                     size.width(), size.height()));
            item->setZValue(kZValue);
        }
    }
    fitViews();
    emit sig_connectionSettingChanged();
}

void ConnectionDiagramScene::setModuleRect(int width, int height)
{
    if (!m_pressedItem)
        return;
    // Works on the cabinet last pressed with the left button and keeps its top left corner; its
    // neighbours do not move.
    m_pressedItem->setRect(QRectF(m_pressedItem->rect().topLeft(), QSizeF(width, height)));
    announceCabinetsMoved({m_pressedItem});
}

void ConnectionDiagramScene::setSceneMode(ConnectionDiagramScene::Mode mode)
{
    m_sceneMode = mode;
    // Switches off the mouse and key handling below, so cabinets cannot be wired while the diagram
    // is dragged.
    m_interactive = mode != DragMode;
    update();
}

void ConnectionDiagramScene::setBackUpAndSrcPort(int backupPort, int sourceport)
{
    m_portBackupList.insert(backupPort, sourceport);
}

void ConnectionDiagramScene::setBackupInfoList(QMap<int, int> portlist)
{
    // An empty list also ends the backup mode, whereas a filled one leaves the type to
    // setBackUpType().
    if (portlist.isEmpty())
        m_backupType = NoBackUp;
    m_portBackupList = portlist;
    m_backupInfoList = portlist;
}

void ConnectionDiagramScene::setBackUpType(ConnectionDiagramScene::BackUpType type)
{
    m_backupType = type;
}

void ConnectionDiagramScene::ModifyModuleItem(const QRectF &rect)
{
    // Only one set of rectangles is kept. A second call before ResetModuleItem() would save the
    // temporary rectangles over the real ones.
    m_savedRects.clear();
    for (ModuleItem *item : qAsConst(m_moduleItems)) {
        m_savedRects.append(item->rect());
        item->setRect(rect);
    }
}

void ConnectionDiagramScene::ResetModuleItem()
{
    for (ModuleItem *item : qAsConst(m_moduleItems)) {
        // Rectangles go back by position in m_moduleItems, so that list must keep its order
        // between the two calls. Cabinets beyond the saved ones stay as they are.
        if (m_savedRects.isEmpty())
            break;
        item->setRect(m_savedRects.takeFirst());
    }
}

void ConnectionDiagramScene::sortItemToCorrectData()
{
    QList<ModuleItem *> chained;
    for (const QList<ModuleItem *> &chain : qAsConst(m_connectItems))
        chained += chain;
    // Orders by column and then downwards, whatever the chain: cabinets at (0,0), (0,64) and
    // (128,0) get 1, 2 and 3. Cabinets without a chain get no number.
    std::stable_sort(chained.begin(), chained.end(), [](const ModuleItem *a, const ModuleItem *b) {
        const QRectF ra = a->rect();
        const QRectF rb = b->rect();
        if (ra.x() != rb.x())
            return ra.x() < rb.x();
        return ra.y() < rb.y();
    });
    for (int i = 0; i < chained.size(); ++i)
        chained.at(i)->setCorrectIndex(i + 1);
}

void ConnectionDiagramScene::deleteAllEmptyBoxes()
{
    // A copy, since the loop takes entries out of the member list.
    const QList<ModuleItem *> items = m_moduleItems;
    for (ModuleItem *item : items) {
        if (m_connectItems.contains(ushort(item->portAndSubport())))
            continue;
        m_moduleItems.removeOne(item);
        item->clearAll();
    }
    // The grid counts drop to 0 only if there were cabinets and none is left; an already empty
    // diagram announces nothing.
    if (!items.isEmpty() && m_moduleItems.isEmpty()) {
        m_columnCount = 0;
        m_rowCount = 0;
        emit sig_connectionSettingChanged();
    }
}

void ConnectionDiagramScene::hideItemsTipWnd()
{
    for (ModuleItem *item : qAsConst(m_moduleItems))
        item->hidePosTipWnd();
}

void ConnectionDiagramScene::resetSceneView()
{
    m_portBackupList.clear();
    hideItemsTipWnd();
    clearModuleItem();
    emit sig_resetSceneView();
}

void ConnectionDiagramScene::clearModuleItem()
{
    ++m_drawing;
    // Must come before m_connectItems is emptied, because it takes the keys to mark from there.
    allChainsChanged();
    for (ModuleItem *item : qAsConst(m_moduleItems)) {
        // Arrows go while the cabinets at both ends still exist. An arrow's destructor does not
        // take it off their lists, so deleting a cabinet first would leave its neighbour with an
        // arrow pointing at it.
        item->removeArrows();
        if (item->scene() == this)
            removeItem(item);
        delete item;
    }
    m_moduleItems.clear();
    m_connectItems.clear();
    // A column list must never outlive its cabinets.
    m_columnItems.clear();
    m_pressedItem = nullptr;
}

void ConnectionDiagramScene::clearModuleItem(ModuleItem *item)
{
    if (!item)
        return;
    m_moduleItems.removeOne(item);
    // This also unchains every cabinet after this one. No signal is sent, so a caller showing the
    // wiring has to announce the change itself.
    removeItemConnection(item);
    item->removeArrows();
    for (QList<ModuleItem *> &column : m_columnItems)
        column.removeOne(item);
    if (m_pressedItem == item)
        m_pressedItem = nullptr;
    if (item->scene() == this)
        removeItem(item);
    delete item;
}

bool ConnectionDiagramScene::drawPortConnection(int)
{
    return false;
}

void ConnectionDiagramScene::setItemCorrectDataFilePath(const QMap<int, QString> &)
{
}

// ---- chains -------------------------------------------------------------------------------

bool ConnectionDiagramScene::addArrow(ModuleItem *from, ModuleItem *to)
{
    // A link needs two different cabinets. Both of them list the new arrow, so either can unlink
    // it.
    if (!from || !to || from == to)
        return false;
    auto *arrow = new Arrow(from, to);
    from->addArrow(arrow);
    to->addArrow(arrow);
    arrow->setZValue(kZValue);
    addItem(arrow);
    arrow->updatePosition();
    return true;
}

// Expects item to be the last of chain and chain to be the one of the operated port, since next
// takes its port from there. A cabinet marked First keeps that mark.
void ConnectionDiagramScene::appendAfter(ModuleItem *item, ModuleItem *next, QList<ModuleItem *> &chain)
{
    if (!next->isOrder(ModuleItem::First))
        next->setOrder(ModuleItem::Last);
    addArrow(item, next);
    next->setPortAndSubport(m_operatPort & PortByte::kPortMask, m_operatSubport & 7);
    // The size before appending is the new cabinet's place, counted from 0: the third cabinet gets
    // 2.
    next->setModuleIndex(chain.size());
    chain.append(next);
    // Recorded as growth, not as a reshape, so a reader can keep what it has of the chain and read
    // only the new end.
    chainGrew(next->portAndSubport());
    item->stackBefore(next);
    next->raiseAboveCabinets();
}

// Puts item, and next after it if given, into the operated port's chain. A chained item must be
// the end of that very chain; a loose one starts the chain or goes behind its last cabinet. False
// means that nothing was changed.
bool ConnectionDiagramScene::addItemConnection(ModuleItem *item, ModuleItem *next)
{
    if (!item || item == next)
        return false;
    if (next && next->isConnected())
        return false;
    const ushort key = ushort(operatPortAndSubPort());
    const int port = m_operatPort & PortByte::kPortMask;
    const int subport = m_operatSubport & 7;
    auto chainIt = m_connectItems.find(key);

    if (item->isConnected()) {
        // A cabinet wired to another port cannot be extended from here; the operated port has to
        // be switched to it first.
        if (item->portAndSubport() != key || chainIt == m_connectItems.end())
            return false;
        QList<ModuleItem *> &chain = *chainIt;
        // Both the mark and the actual place must say that this is the end, so no link can branch
        // off from the middle.
        if (item->isOrder(ModuleItem::Last) && !chain.isEmpty() && chain.last() == item) {
            if (!next)
                return true;
            item->setOrder(ModuleItem::Middle);
            appendAfter(item, next, chain);
            return true;
        }
        // A chain of one holds only its First, which never carries the mark Last and so needs this
        // case of its own. It stays First when next is added.
        if (item->isOrder(ModuleItem::First) && chain.size() == 1 && chain.first() == item) {
            if (next)
                appendAfter(item, next, chain);
            return true;
        }
        return false;
    }

    // Only item enters the new chain; next is raised but gets no port, index or arrow. A further
    // call with the same pair finds item as a lone First and links next.
    if (chainIt == m_connectItems.end() || chainIt->isEmpty()) {
        item->setOrder(ModuleItem::First);
        item->setPortAndSubport(port, subport);
        item->setModuleIndex(0);
        m_connectItems.insert(key, {item});
        chainChanged(key);
        if (next)
            next->raiseAboveCabinets();
        return true;
    }

    QList<ModuleItem *> &chain = *chainIt;
    ModuleItem *last = chain.last();
    // The old end moves to the middle unless it is the head: adding C to A First, B Last gives A
    // First, B Middle, C Last.
    if (!last->isOrder(ModuleItem::First))
        last->setOrder(ModuleItem::Middle);
    if (next) {
        if (!item->isOrder(ModuleItem::First))
            item->setOrder(ModuleItem::Middle);
        if (!next->isOrder(ModuleItem::First))
            next->setOrder(ModuleItem::Last);
        addArrow(item, next);
    } else if (!item->isOrder(ModuleItem::First)) {
        item->setOrder(ModuleItem::Last);
    }
    addArrow(last, item);
    item->setPortAndSubport(port, subport);
    // Both indexes rest on the size before each append: in a chain of 2, item gets 2 and next gets
    // 3.
    item->setModuleIndex(chain.size());
    chain.append(item);
    if (next) {
        next->setPortAndSubport(port, subport);
        next->setModuleIndex(item->moduleIndex() + 1);
        chain.append(next);
        next->raiseAboveCabinets();
    }
    chainGrew(key);
    return true;
}

// Cuts the chain at item and frees everything behind it, as a chain cannot run on past a gap. It
// emits nothing, and the map keeps an empty list when item was the first; callers erase that entry
// where they need to.
bool ConnectionDiagramScene::removeItemConnection(ModuleItem *item)
{
    if (!item || !item->isConnected())
        return false;
    auto chainIt = m_connectItems.find(ushort(item->portAndSubport()));
    if (chainIt == m_connectItems.end())
        return false;
    QList<ModuleItem *> &chain = *chainIt;
    const int index = chain.indexOf(item);
    if (index < 0)
        return false;
    chainChanged(chainIt.key());
    // Frees from the end backwards: cutting index 2 of five cabinets clears 4, 3 and 2, and
    // cabinet 1 becomes Last. A head left alone stays First.
    while (chain.size() > index) {
        chain.last()->clearItem();
        chain.removeLast();
    }
    if (!chain.isEmpty() && !chain.last()->isOrder(ModuleItem::First))
        chain.last()->setOrder(ModuleItem::Last);
    return true;
}

void ConnectionDiagramScene::revokeModuleItem()
{
    const ushort key = ushort(operatPortAndSubPort());
    auto chainIt = m_connectItems.find(key);
    if (chainIt == m_connectItems.end() || chainIt->isEmpty())
        return;
    ModuleItem *last = chainIt->last();
    // Sent while the cabinet still has its port, since the next call takes it out of the chain.
    emit sig_operatPortChanged(last->portAndSubport());
    removeItemConnection(last);
    chainIt = m_connectItems.find(key);
    if (chainIt != m_connectItems.end() && chainIt->isEmpty()) {
        m_connectItems.erase(chainIt);
        chainChanged(key);
    }
    emit sig_connectionChanged();
}

void ConnectionDiagramScene::clearModuleConnection(int port)
{
    // Only the port is passed in; the sub-port is the operated one, so chains of the same port on
    // other sub-ports stay.
    const int subport = m_operatSubport & 7;
    const ushort key = ushort(PortByte::make(port, subport));
    auto chainIt = m_connectItems.find(key);
    if (chainIt != m_connectItems.end()) {
        // A copy, as the entry is erased before its cabinets are cleared.
        const QList<ModuleItem *> chain = *chainIt;
        m_connectItems.erase(chainIt);
        chainChanged(key);
        for (ModuleItem *item : chain)
            item->clearItem();
        emit sig_connectionChanged();
    }
    // Drawing goes on where it was unless that port is the one cleared; then it goes on at the
    // highest chain left on the same sub-port, or at port 0 of it.
    if ((port & PortByte::kPortMask) != (m_operatPort & PortByte::kPortMask))
        return;
    // With chains left on ports 0 and 1, clearing the operated port 3 moves drawing to port 1.
    int next = 0;
    for (auto it = m_connectItems.cbegin(); it != m_connectItems.cend(); ++it) {
        if (((it.key() >> PortByte::kSubPortShift) & 7) == subport)
            next = it.key() & PortByte::kPortMask;
    }
    const int before = operatPortAndSubPort();
    m_operatPort = next;
    if (operatPortAndSubPort() != before)
        emit sig_operatPortChanged(operatPortAndSubPort());
}

void ConnectionDiagramScene::clearModuleConnection()
{
    const bool hadChains = hasChains();
    // The keys are taken beforehand, and cutting each chain at its first cabinet frees all of it.
    const QList<ushort> keys = m_connectItems.keys();
    for (ushort key : keys) {
        const QList<ModuleItem *> chain = m_connectItems.value(key);
        if (!chain.isEmpty())
            removeItemConnection(chain.first());
    }
    // Marks the entries while they still exist; after the clear there would be no keys to go
    // through.
    allChainsChanged();
    m_connectItems.clear();
    if (hadChains)
        emit sig_connectionChanged();
}

int ConnectionDiagramScene::connectModuleItems(QList<ModuleItem *> &list)
{
    list.clear();
    // The result follows the order in which the cabinets were created, not their order along the
    // chains.
    for (ModuleItem *item : qAsConst(m_moduleItems)) {
        if (item->isConnected())
            list.append(item);
    }
    return list.size();
}

quint64 ConnectionDiagramScene::chainStep() const
{
    return s_chainStep;
}

QList<ushort> ConnectionDiagramScene::chainsChangedSince(quint64 step) const
{
    QList<ushort> changed;
    for (auto it = m_chainSteps.cbegin(); it != m_chainSteps.cend(); ++it) {
        // Strictly later, so a reader that kept chainStep() is not given what it has already seen:
        // with 7 kept, a chain changed at 5 is left out and one changed at 9 is listed. Chains
        // erased in the meantime are listed as well, because their steps stay recorded.
        if (it.value() > step)
            changed.append(it.key());
    }
    return changed;
}

bool ConnectionDiagramScene::chainOnlyGrewSince(ushort portByte, quint64 step) const
{
    // A chain never reshaped counts as step 0 and passes. For a reader at step 7, growth at 8
    // still gives true, but a cut at 9 gives false and the chain has to be read anew.
    return m_chainReshapes.value(portByte, 0) <= step;
}

void ConnectionDiagramScene::chainChanged(int portByte)
{
    // Both maps get the same step, which marks the chain as changed and as more than extended.
    // Every start, cut or removal of a chain must come through here, or readers would keep
    // cabinets that are no longer in it.
    m_chainSteps.insert(ushort(portByte), ++s_chainStep);
    m_chainReshapes.insert(ushort(portByte), s_chainStep);
}

void ConnectionDiagramScene::chainGrew(int portByte)
{
    // Leaves m_chainReshapes alone; that difference is what chainOnlyGrewSince() looks at.
    m_chainSteps.insert(ushort(portByte), ++s_chainStep);
}

void ConnectionDiagramScene::allChainsChanged()
{
    for (auto it = m_connectItems.cbegin(); it != m_connectItems.cend(); ++it)
        chainChanged(it.key());
}

void ConnectionDiagramScene::announceCabinetsMoved(const QList<ModuleItem *> &cabinets)
{
    for (const ModuleItem *cabinet : cabinets) {
        // One wired cabinet is enough for the signal, which is sent once at most. Moving loose
        // cabinets does not alter the wiring.
        if (cabinet && cabinet->isConnected()) {
            emit sig_connectionChanged();
            return;
        }
    }
}

bool ConnectionDiagramScene::showOverloadTip(int port, bool subportFlag, int subport)
{
    // Ports and sub-ports count from 0 in the code and from 1 in the text shown to the user.
    const QString text = subportFlag
        ? tr("Does the network port '%1' subnet '%2' beyond the range, is there any?").arg(port + 1).arg(subport + 1)
        : tr("Does the network port '%1' beyond the range, is there any?").arg(port + 1);
    const auto answer = QMessageBox::question(nullptr, tr("Question"), text, QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::Yes);
    return answer != QMessageBox::No;
}

bool ConnectionDiagramScene::setModuleItemStatus(ModuleItem *item, ModuleItem::Order order)
{
    if (!item)
        return false;
    switch (order) {
    case ModuleItem::NoOrder:
        item->clearItem();
        return true;
    case ModuleItem::First:
        item->setOrder(ModuleItem::First);
        return true;
    case ModuleItem::Middle:
    case ModuleItem::Last:
        // The head of a chain keeps its mark when asked to become Middle or Last, and the call
        // still reports true. NoOrder is the way to take the mark off.
        if (!item->isOrder(ModuleItem::First))
            item->setOrder(order);
        return true;
    }
    return false;
}

// ---- mouse and keys -----------------------------------------------------------------------

ModuleItem *ConnectionDiagramScene::topModuleItemAt(const QPointF &pos) const
{
    // Topmost first, so the cabinet seen at the point wins where several overlap. Arrows and the
    // drag line are passed over by their type.
    const QList<QGraphicsItem *> found = items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem *item : found) {
        if (item->type() == ModuleItem::Type)
            return static_cast<ModuleItem *>(item);
    }
    return nullptr;
}

void ConnectionDiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        ModuleItem *item = topModuleItemAt(event->scenePos());
        if (item) {
            // Remembered in every interactive mode, since setModuleRect() resizes this cabinet
            // later. A press beside the cabinets keeps the earlier one.
            m_pressedItem = item;
            const QRectF r = item->relativeRect();
            emit sig_connectionSettingModuleItem(m_rowCount, m_columnCount, int(r.width()), int(r.height()));
        }
        if (item && m_sceneMode == ReceiveMode)
            emit sig_receiveSettingChanged(item->port(), item->moduleIndex());
        if (item && m_sceneMode == ConnectionMode) {
            // A loose cabinet joins the operated port's chain right at the press. One already
            // wired is left as it is and only serves as the start of a drag.
            if (!item->isConnected())
                addItemConnection(item);
            m_connecting = true;
            m_pressPos = event->scenePos();
            // Comes after the linking, so a cabinet just added reports its new port. The wiring
            // itself is announced on release.
            emit sig_operatPortChanged(item->portAndSubport());
        }
    } else if (event->button() == Qt::RightButton && m_sceneMode == ConnectionMode) {
        if (ModuleItem *item = topModuleItemAt(event->scenePos())) {
            // Read before the cut, because the cabinet no longer belongs to the chain afterwards
            // and the entry could not be found.
            const ushort key = ushort(item->portAndSubport());
            emit sig_operatPortChanged(key);
            removeItemConnection(item);
            auto chainIt = m_connectItems.find(key);
            if (chainIt != m_connectItems.end() && chainIt->isEmpty()) {
                m_connectItems.erase(chainIt);
                chainChanged(key);
            }
            emit sig_connectionChanged();
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void ConnectionDiagramScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // The line appears with the first move, so a plain click draws none.
    if (m_connecting && !m_lineItem) {
        m_lineItem = new QGraphicsLineItem(QLineF(m_pressPos, event->scenePos()));
        m_lineItem->setPen(QPen(QColor(QStringLiteral("#0000ff")), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Below the cabinets and arrows, which have a Z value of 1.
        m_lineItem->setZValue(0);
        addItem(m_lineItem);
    }
    if (!m_lineItem) {
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    const QLineF line(m_lineItem->line().p1(), event->scenePos());
    m_lineItem->setLine(line);
    ModuleItem *from = topModuleItemAt(line.p1());
    ModuleItem *to = topModuleItemAt(line.p2());
    // A loose cabinet under the pointer is linked during the drag, without waiting for the
    // release. The line then starts again from its centre, so the next move finds it as the new
    // start: one drag over A, B and C links A to B and then B to C.
    if (from && to && from != to && !to->isConnected()) {
        addItemConnection(from, to);
        const QRectF r = to->relativeRect();
        const QPointF centre = to->scenePos() + QPointF(r.width() / 2, r.height() / 2);
        m_lineItem->setLine(QLineF(centre, centre));
    }
}

void ConnectionDiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // Kept because the flag is cleared before the signal goes out. One drag gives one
    // sig_connectionChanged(), however many cabinets it linked.
    const bool wasConnecting = m_connecting;
    if (event->button() == Qt::LeftButton)
        m_connecting = false;
    if (m_lineItem) {
        removeItem(m_lineItem);
        delete m_lineItem;
        m_lineItem = nullptr;
    }
    if (wasConnecting)
        emit sig_connectionChanged();
    QGraphicsScene::mouseReleaseEvent(event);
}

void ConnectionDiagramScene::keyPressEvent(QKeyEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && m_sceneMode == ConnectionMode) {
        // Chains are edited only where they are drawn: the other modes select cabinets for other work.
        const QList<QGraphicsItem *> selected = selectedItems();
        if (!selected.isEmpty()) {
            // Only the first selected item counts. For an arrow the cut is made at its end
            // cabinet, so the start cabinet stays and becomes the end of the chain; for a cabinet
            // the cut takes that cabinet too.
            QGraphicsItem *first = selected.first();
            bool cut = false;
            if (first->type() == Arrow::Type)
                cut = removeItemConnection(static_cast<Arrow *>(first)->endItem());
            else if (first->type() == ModuleItem::Type)
                cut = removeItemConnection(static_cast<ModuleItem *>(first));
            if (cut)
                emit sig_connectionChanged();
        }
    } else if (key == Qt::Key_Z && event->modifiers() == Qt::ControlModifier) {
        // The undo takes back one cabinet of the operated chain at a time. In the other modes the
        // key is swallowed without effect.
        if (m_sceneMode == ConnectionMode)
            revokeModuleItem();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

// ---- connection CSV file and loading ------------------------------------------------------

bool ConnectionDiagramScene::connectionSaveAsCSV(const QString &path)
{
    // Written aside and put in place only once whole, so a failure midway leaves the old file as it was.
    // Sub-ports are numbered while the diagram has them, and also while a chain sits on a sub-port
    // other than the first (a wiring taken in without the flag): written as 0, its cabinets would
    // read back on the port's first sub-port, or clash with that chain's.
    bool numbered = m_subportExist;
    for (const QList<ModuleItem *> &chain : qAsConst(m_connectItems)) {
        for (const ModuleItem *item : chain)
            numbered = numbered || item->subport() != 0;
    }
    WholeFile file(path);
    return file.writeWith(
        [this, numbered](QIODevice &device) {
            QTextStream out(&device);
            const QString comma = QStringLiteral(",");
            for (const QList<ModuleItem *> &chain : qAsConst(m_connectItems)) {
                for (const ModuleItem *item : chain) {
                    const QRectF r = item->rect();
                    // Numbers are written from 1, and a sub-port of 0 stands for none. The third
                    // cabinet of port 0, at 128,0 and sized 128 by 64, gives 1,0,3,128,0,128,64,
                    // or 1,1,3,128,0,128,64 when sub-ports are numbered.
                    out << (item->port() + 1) << comma << (numbered ? item->subport() + 1 : 0) << comma
                        << (item->moduleIndex() + 1) << comma << wholeNumber(r.x()) << comma << wholeNumber(r.y())
                        << comma << wholeNumber(r.width()) << comma << wholeNumber(r.height()) << '\n';
                }
            }
            // The stream buffers its text, so a write error may show in the status only after
            // flushing.
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        QIODevice::Text);
}

bool ConnectionDiagramScene::creatConnectionByCSVFile(const QJsonObject &info, const QMap<int, QJsonArray> &chains)
{
    // Asked before loading, which empties the old chains.
    const bool hadChains = hasChains();
    if (!prepareModuleItemFromCSV(chains)) {
        qDebug("The Connection is nullptr.");
        return false;
    }
    // A file whose cabinets sit on sub-ports turns the whole diagram to sub-ports, its cabinets'
    // labels and colours too: a diagram left without them (by an earlier import) would write every
    // sub-port as 0, and would show two sub-ports of one port as one chain.
    for (const QJsonArray &chain : chains) {
        for (const QJsonValue &value : chain) {
            if ((jsonInt(value.toObject(), QStringLiteral("subportIndex")) & 7) != 0)
                setSubportExist(true);
        }
    }
    // Assigned directly: the setters would call rebuildGrid(), which would delete the cabinets
    // just loaded.
    m_columnCount = jsonInt(info, QStringLiteral("col"));
    m_rowCount = jsonInt(info, QStringLiteral("row"));
    m_moduleWidth = jsonInt(info, QStringLiteral("width"));
    m_moduleHeight = jsonInt(info, QStringLiteral("height"));
    emit sig_connectionSettingChanged();
    // Announced with the file's grid in place: the pages build the wiring from both.
    if (hadChains || hasChains())
        emit sig_connectionChanged();
    return true;
}

bool ConnectionDiagramScene::prepareModuleItemFromCSV(const QMap<int, QJsonArray> &chains)
{
    // Comes before the check for an empty map, so a load that returns false also leaves the
    // diagram empty.
    clearModuleItem();
    if (chains.isEmpty())
        return false;
    for (const QJsonArray &chain : chains) {
        for (const QJsonValue &value : chain) {
            const QJsonObject object = value.toObject();
            // These cabinets enter no column list, so setModuleHeightCol() and setModuleWidthRow()
            // find none of them to resize.
            ModuleItem *item = createModuleItem(QRectF(jsonNumber(object, QStringLiteral("xInScreen")),
                                                       jsonNumber(object, QStringLiteral("yInScreen")),
                                                       jsonNumber(object, QStringLiteral("width")),
                                                       jsonNumber(object, QStringLiteral("height"))));
            const int port = jsonInt(object, QStringLiteral("portIndex"));
            const int subport = jsonInt(object, QStringLiteral("subportIndex"));
            item->setPortAndSubport(port & 0xff, subport & 0xff);
            // addItemConnection() files a cabinet under the operated port, so that port has to
            // follow each cabinet read. Cabinets are chained in the order of the array, and
            // drawing afterwards goes on at the port of the last one.
            m_operatPort = port & PortByte::kPortMask;
            m_operatSubport = subport & 7;
            addItemConnection(item);
        }
    }
    fitViews();
    return true;
}
