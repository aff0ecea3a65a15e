#include "ConnectionConverter.h"

#include "BackupType.h"
#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"
#include "calibration/manager/WiringChange.h"

#include <cmath>
#include <QDebug>
#include <QGraphicsView>

#include <algorithm>

namespace {

constexpr int kDefaultPortCapacity = 0xA0000;
constexpr int kDefaultSubPortCapacity = 0x500000;

// Sub-port areas: at least this wide, and at least (or, for 108-pixel cabinets, exactly) this high.
constexpr qreal kMinPortAreaWidth = 768.0;
constexpr qreal kMinPortAreaHeight = 2160.0;
constexpr int kShortCabinetHeight = 108;
constexpr qreal kShortCabinetAreaHeight = 1081.0;

// The smallest backup port of the map that backs up `source`, or -1.
int backupPortOf(const QMap<int, int> &backupMap, int source)
{
    for (auto it = backupMap.cbegin(); it != backupMap.cend(); ++it) {
        if (it.value() == source)
            return it.key();
    }
    return -1;
}

void addModules(VDLSPort &port, const QVector<QRectF> &rects, bool reversed)
{
    const int count = rects.size();
    for (int i = 0; i < count; ++i)
        port.addModule(VDLSModule(short(reversed ? count - 1 - i : i), rects.at(i)));
}

// The rectangles of the cabinets from `from` on, in one block (a chain of a big wall holds
// thousands), with their union added to rect and firstSize taken from them while it has none.
QVector<QRectF> measureCabinets(const QList<ModuleItem *> &cabinets, int from, QRectF &rect, QSize &firstSize)
{
    QVector<QRectF> rects;
    rects.reserve(cabinets.size() - from);
    for (int i = from; i < cabinets.size(); ++i) {
        const QRectF itemRect = cabinets.at(i)->rect();
        rects.append(itemRect);
        rect = rect.united(itemRect);
        if (firstSize.width() == 0 || firstSize.height() == 0)
            firstSize = QSize(int(itemRect.width()), int(itemRect.height()));
    }
    return rects;
}

DiagramChain readChain(const QList<ModuleItem *> &cabinets)
{
    DiagramChain chain;
    chain.cabinets = cabinets;
    QVector<QRectF> rects = measureCabinets(cabinets, 0, chain.rect, chain.firstSize);
    const QPointF origin = chain.rect.topLeft();
    for (QRectF &rect : rects)
        rect.translate(-origin);
    addModules(chain.upward, rects, false);
    return chain;
}

// The chain read before, with the cabinets the diagram added at its end since: false, with the
// chain as it was, where they change the corner its cabinets are placed from (all of them move).
bool extendChain(DiagramChain &chain, const QList<ModuleItem *> &cabinets)
{
    const int from = chain.cabinets.size();
    if (from == 0 || cabinets.size() <= from || !std::equal(chain.cabinets.cbegin(), chain.cabinets.cend(), cabinets.cbegin()))
        return false;
    QRectF rect = chain.rect;
    QSize firstSize = chain.firstSize;
    const QVector<QRectF> rects = measureCabinets(cabinets, from, rect, firstSize);
    const QPointF origin = chain.rect.topLeft();
    if (rect.left() != origin.x() || rect.top() != origin.y())
        return false;
    for (int i = 0; i < rects.size(); ++i)
        chain.upward.addModule(VDLSModule(short(from + i), rects.at(i).translated(-origin)));
    chain.cabinets = cabinets;
    chain.rect = rect;
    chain.firstSize = firstSize;
    // Indexed down, every cabinet's index changed.
    chain.downward = VDLSPort();
    chain.downwardMade = false;
    return true;
}

// The chain's cabinets go onto the port as they follow each other, indexed up or down. A port
// that has cabinets already (a port byte written twice) gets them after its own.
void addChain(VDLSPort &port, DiagramChain &chain, bool down)
{
    if (down && !chain.downwardMade) {
        const QList<VDLSModule> upward = chain.upward.moduleList();
        const int count = upward.size();
        for (int i = 0; i < count; ++i)
            chain.downward.addModule(VDLSModule(short(count - 1 - i), upward.at(i).rect()));
        chain.downwardMade = true;
    }
    const VDLSPort &made = down ? chain.downward : chain.upward;
    if (!port.moduleList().isEmpty()) {
        for (const VDLSModule &module : made.moduleList())
            port.addModule(module);
        return;
    }
    // The list is shared with the chain's, not copied: a wall's chains are long.
    VDLSPort filled = made;
    filled.portByte = port.portByte;
    filled.setRect(port.rect());
    filled.setBackupEnable(port.isBackupEnable());
    filled.setSrcBackupPort(port.srcBackupPort());
    port = filled;
}

// Each port index's area in sub-port mode: the union of its sub-ports, widened and heightened to
// what the card's output needs.
QVector<QRectF> subPortAreas(const ConnectionDiagramScene *scene, const VDLConnection &connection, int firstCabinetHeight)
{
    QVector<QRectF> areas(scene->m_maxPortCount);
    for (const VDLSPort &port : connection.portList()) {
        if (port.isBackupEnable() && scene->IsBackUpSC())
            continue;
        const int index = port.portIndex();
        if (index < areas.size())
            areas[index] = areas.at(index).united(port.rect());
    }
    for (QRectF &area : areas) {
        if (area.width() < kMinPortAreaWidth)
            area.setWidth(kMinPortAreaWidth);
        if (firstCabinetHeight == kShortCabinetHeight)
            area.setHeight(kShortCabinetAreaHeight);
        else if (area.height() < kMinPortAreaHeight)
            area.setHeight(kMinPortAreaHeight);
    }
    return areas;
}

} // namespace

bool portLoadCapacity(ConnectionDiagramScene *scene, int &portCapacity, int &subPortCapacity,
                      VDL::SCItem::VDLSCItemManager *itemManager, const QUuid &card)
{
    // The card the wiring goes to: the one a page sends to (it may show another card than the one
    // in use), else the one in use, which need not be the first connected.
    const VDL::SCItem::VDLAbstractSCItem *item = !itemManager   ? nullptr
                                                 : card.isNull() ? itemManager->getCurrentUsingItem()
                                                                 : itemManager->getItemByInternalUuid(card);
    if (!item) {
        portCapacity = kDefaultPortCapacity;
        subPortCapacity = scene && scene->m_subportExist ? kDefaultSubPortCapacity : kDefaultPortCapacity;
        return false;
    }
    portCapacity = item->portLoadCapacity();
    subPortCapacity = item->subPortLoadCapacity();
    return true;
}

namespace {

// Fills the connection from the diagram's chains (items, as the diagram holds them) and what was
// read of each (chains, one entry for each chain of items).
bool convert(ConnectionDiagramScene *scene, VDLConnection *connection, bool forced,
             VDL::SCItem::VDLSCItemManager *itemManager, const QMap<ushort, QList<ModuleItem *>> &items,
             QMap<ushort, DiagramChain> &chains, const QUuid &card = QUuid())
{
    connection->resetJsonData();
    connection->setRow(scene->rowCount());
    connection->setCol(scene->columnCount());
    connection->setModuleHeight(qint16(scene->moduleHeight()));
    connection->setModuleWidth(qint16(scene->moduleWidth()));
    const int type = int(scene->backupType());
    connection->setSCBackUpEnabled(type == BackupCard || type == MasterCard, type == BackupCard);

    QSize firstSize(0, 0);
    int portCapacity = 0;
    int subPortCapacity = 0;
    portLoadCapacity(scene, portCapacity, subPortCapacity, itemManager, card);
    const bool subPorts = scene->m_subportExist;
    const QMap<int, int> &backupMap = scene->portBackupList();

    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const quint8 key = quint8(it.key());
        DiagramChain &chain = chains[it.key()];
        connection->addPort(VDLSPort(key, QRectF()));
        // Built aside and stored over the port of this byte at the end, so no reference into the
        // port list is held while ports are added.
        VDLSPort h = connection->port(static_cast<signed char>(key));

        const QRectF rect = chain.rect;
        if ((firstSize.width() == 0 || firstSize.height() == 0) && !chain.cabinets.isEmpty())
            firstSize = chain.firstSize;
        // 64-bit, so a huge drawn area cannot wrap round below the limit.
        const qint64 area = qint64(int(rect.height())) * qint64(int(rect.width()));
        const int capacity = subPorts ? subPortCapacity : portCapacity;
        if (area > capacity && !forced) {
            const bool accepted = subPorts ? scene->showOverloadTip(key & 0x1f, true, key >> 5)
                                           : scene->showOverloadTip(h.portByte, false, 0);
            // The question waits in an event loop: a diagram redrawn or emptied meanwhile (a card
            // that went) has none of the cabinets this conversion was reading.
            if (!accepted || scene->GetAllConnectModuleItem() != items)
                return false;
        }
        h.setRect(rect);
        VDLSPort p2 = h;
        QMap<int, int> backupInfo = scene->backupInfoList();
        connection->setSCBackUpList(backupInfo);

        switch (type) {
        case InternalBackup:
        case MasterCard: {
            const int backupPort = backupPortOf(backupMap, h.portByte);
            if (backupPort >= 0) {
                p2.portByte = quint8(backupPort);
                p2.setBackupEnable(true);
                p2.setSrcBackupPort(h.portByte);
                h.setSrcBackupPort(0);
            } else {
                h.setSrcBackupPort(VDLSPort::kNoBackupSource);
            }
            h.setBackupEnable(false);
            addChain(h, chain, false);
            connection->port(static_cast<signed char>(key)) = h;
            if (p2.isBackupEnable() && type == InternalBackup) {
                addChain(p2, chain, true);
                connection->addPort(p2);
            }
            continue;
        }
        case BackupCard:
            if (backupMap.contains(h.portByte)) {
                h.setSrcBackupPort(quint8(backupMap.value(h.portByte)));
                h.setBackupEnable(true);
            } else {
                const int backupPort = backupPortOf(backupMap, h.portByte);
                if (backupPort >= 0) {
                    const quint8 source = h.portByte;
                    h.portByte = quint8(backupPort);
                    h.setBackupEnable(true);
                    h.setSrcBackupPort(source);
                }
            }
            addChain(h, chain, true);
            break;
        default:
            h.setSrcBackupPort(VDLSPort::kNoBackupSource);
            h.setBackupEnable(false);
            addChain(h, chain, false);
            break;
        }
        connection->port(static_cast<signed char>(key)) = h;
    }

    connection->subPortExist = subPorts;
    if (subPorts) {
        QVector<QRectF> areas = subPortAreas(scene, *connection, firstSize.height());
        connection->SetPortRectVec(areas);
    }
    connection->PortAreaAdjust(scene->m_maxPortCount);
    return true;
}

} // namespace

bool sceneToConnection(ConnectionDiagramScene *scene, VDLConnection *connection, bool forced,
                       VDL::SCItem::VDLSCItemManager *itemManager, const QUuid &card)
{
    if (!connection || !scene) {
        qDebug("The Connection is nullptr.");
        return false;
    }
    const QMap<ushort, QList<ModuleItem *>> items = scene->GetAllConnectModuleItem();
    QMap<ushort, DiagramChain> chains;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        chains.insert(it.key(), readChain(it.value()));
    return convert(scene, connection, forced, itemManager, items, chains, card);
}

bool DiagramWiring::fill(ConnectionDiagramScene *scene, VDLConnection *connection,
                         VDL::SCItem::VDLSCItemManager *itemManager)
{
    if (!connection || !scene) {
        qDebug("The Connection is nullptr.");
        return false;
    }
    if (m_scene != scene) {
        m_chains.clear();
        m_scene = scene;
        m_step = 0;
    }
    const quint64 readAt = m_step;
    const QList<ushort> changed = scene->chainsChangedSince(readAt);
    m_step = scene->chainStep();
    const QMap<ushort, QList<ModuleItem *>> items = scene->GetAllConnectModuleItem();
    for (auto it = m_chains.begin(); it != m_chains.end();) {
        if (items.contains(it.key()))
            ++it;
        else
            it = m_chains.erase(it);
    }
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        auto kept = m_chains.find(it.key());
        // The cabinets are compared too, for a change of a chain that the diagram did not count.
        const bool counted = kept != m_chains.end() && changed.contains(it.key());
        if (kept != m_chains.end() && !counted && kept->cabinets == it.value())
            continue;
        // A chain drawn on: only its new cabinets are read.
        if (counted && scene->chainOnlyGrewSince(it.key(), readAt) && extendChain(*kept, it.value()))
            continue;
        m_chains.insert(it.key(), readChain(it.value()));
    }
    return convert(scene, connection, true, itemManager, items, m_chains);
}

bool connectionToScene(ConnectionDiagramScene *scene, VDLConnection *connection)
{
    if (!connection || !scene) {
        qDebug("The Connection is nullptr.");
        return false;
    }
    QList<ModuleItem *> connected;
    const bool hadChains = scene->connectModuleItems(connected) > 0;
    scene->m_portBackupList.clear();
    const bool scBackup = connection->SCBackUpEnabled();
    const bool backupCard = connection->isBackUpSC();
    scene->m_backUpSC = backupCard;
    scene->m_backupType = ConnectionDiagramScene::BackUpType(!scBackup ? NoBackup : backupCard ? BackupCard : MasterCard);
    // The backup list is the wiring's own: the master card of a pair writes its pairs only there,
    // so the diagram and the backup settings must take them back from it, or the next send of an
    // unchanged wiring would drop them. It is never another card's list kept from before.
    scene->m_backupInfoList = connection->SCBackUpList();
    if (scBackup) {
        for (auto it = scene->m_backupInfoList.cbegin(); it != scene->m_backupInfoList.cend(); ++it)
            scene->setBackUpAndSrcPort(it.key(), it.value());
    }
    scene->clearModuleItem();
    scene->m_subportExist = connection->subPortExist;

    const QList<ModuleItem *> noItems;
    for (const VDLSPort &port : connection->portList()) {
        if (port.isBackupEnable() && !(scBackup && backupCard)) {
            scene->setBackUpAndSrcPort(port.portByte, port.srcBackupPort());
            if (!scBackup) {
                // Internal backup: the backup port is shown on the cabinets of the chain it protects.
                const QList<ModuleItem *> protectedChain = scene->m_connectItems.value(port.srcBackupPort(), noItems);
                for (ModuleItem *item : protectedChain) {
                    item->setBackupPort(port.portByte);
                    item->setBackupEnabled(false);
                    item->setBackupInfoShow(true);
                }
                scene->m_backupType = ConnectionDiagramScene::BackUpType(InternalBackup);
            }
            continue;
        }

        scene->setOperatPortAndSubport(port.portByte);
        if (port.isBackupEnable())
            scene->setBackUpAndSrcPort(port.portByte, port.srcBackupPort());
        const QPointF origin = port.rect().topLeft();
        for (const VDLSModule &module : port.moduleList()) {
            auto *item = new ModuleItem(nullptr);
            item->setRect(QRectF(origin + module.rect().topLeft(), module.rect().size()));
            item->setZValue(1.0);
            const int protectingPort = scBackup ? -1 : backupPortOf(scene->m_portBackupList, port.portByte);
            if (protectingPort >= 0) {
                item->setBackupPort(protectingPort);
                item->setBackupEnabled(false);
                item->setBackupInfoShow(true);
            } else {
                item->setBackupPort(port.srcBackupPort());
                item->setBackupEnabled(port.isBackupEnable());
                item->setBackupInfoShow(false);
            }
            scene->addItem(item);
            scene->m_moduleItems.append(item);
            scene->addItemConnection(item, nullptr);
        }
    }

    scene->m_columnCount = connection->col();
    scene->m_rowCount = connection->row();
    scene->m_moduleWidth = connection->moduleWidth();
    scene->m_moduleHeight = connection->moduleHeight();
    emit scene->sig_operatPortChanged(scene->operatPortAndSubPort());
    scene->sortItemToCorrectData();
    scene->fitViews();
    emit scene->sig_connectionSettingChanged();
    // Also when chains went and none came: the pages must not go on with the old ones.
    if (scene->connectModuleItems(connected) > 0 || hadChains)
        emit scene->sig_connectionChanged();
    return true;
}

bool confirmReadWiring(ConnectionDiagramScene *scene, VDLConnection *read, VDLConnection *asked,
                       const std::function<bool()> &show, bool &declined, const std::function<bool()> &stillRead)
{
    bool agreed = false;
    const bool shown = CorrectManger::confirmWiringChange(asked, [&agreed, &show] {
        agreed = true;
        return show();
    });
    declined = !agreed;
    if (declined && stillRead())
        sceneToConnection(scene, read, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
    return shown;
}
