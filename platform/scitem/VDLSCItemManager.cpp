/*
 * Keeps the list of detected sender cards, the connected ones among them and the current one. On a
 * detection thread, startDetect() runs scan() once and a timer then repeats checkCurrentItem();
 * callers on other threads share the state under m_mutex. Methods that use this state lock, call
 * syncWithWall() and only then work with it, since a new wall generation empties it. Signals about
 * cards are gathered as Emissions or posted to the worker, so they are not emitted from inside a
 * locked section. m_allItems owns the items, so a pointer stays valid after its item has left
 * m_items.
 */
#include "VDLSCItemManager.h"

#include "DAPITypes.h"
#include "SimWall.h"
#include "VDLAbstractSCItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTimer>

#include <functional>
#include <utility>

namespace VDL {
namespace SCItem {

namespace {

VDLSCItemManager *s_instance = nullptr;

// Copies the values out, so a signal carries the card as it was when the event was noted, not when
// it is emitted.
tagDetectItemInfo detectInfo(const SimCardIdentity &identity)
{
    return tagDetectItemInfo{identity.internalUuid, identity.hostName(), identity.senderCardClass, identity.status,
                             identity.deviceName};
}

// Signals gathered under the lock and emitted after it is released, so receivers may call back.
using Emissions = std::vector<std::function<void()>>;

void emitAll(const Emissions &emissions)
{
    for (const auto &emission : emissions)
        emission();
}

} // namespace

// The parent counts only in the call that creates the instance. With one, the parent deletes the
// manager; without one, a post routine does so when the application object goes.
VDLSCItemManager *VDLSCItemManager::getInstance(QObject *parent)
{
    if (!s_instance) {
        s_instance = new VDLSCItemManager(parent);
        if (!parent)
            qAddPostRoutine(&VDLSCItemManager::destroyInstance);
    }
    return s_instance;
}

// Harmless if the manager is already gone, because the destructor has then set s_instance to null.
void VDLSCItemManager::destroyInstance()
{
    delete s_instance;
}

VDLSCItemManager::VDLSCItemManager(QObject *parent) : QObject(parent)
{
    // Queued connections need these types registered to copy them from the detection thread to a
    // receiver's thread.
    qRegisterMetaType<VDL::SCItem::tagDetectItemInfo>();
    qRegisterMetaType<VDL::SCItem::tagNetInfo>();
}

VDLSCItemManager::~VDLSCItemManager()
{
    // The thread must have ended before anything is deleted: posted functions use this manager,
    // and a QThread must not be destroyed while it runs. The timer may already be null after
    // readyExit(), which delete accepts.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_checkTimer;
        delete m_worker;
        delete m_thread;
    }
    if (s_instance == this)
        s_instance = nullptr;
}

QList<VDLAbstractSCItem *> VDLSCItemManager::getAllItemList() const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_items;
}

// Follows the order in which the cards were connected, which is also the order dropUsing() takes a
// successor from.
QList<VDLAbstractSCItem *> VDLSCItemManager::getUsingItemList() const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    QList<VDLAbstractSCItem *> items;
    for (const QUuid &uuid : qAsConst(m_using)) {
        if (VDLAbstractSCItem *item = itemLocked(uuid))
            items.append(item);
    }
    return items;
}

VDLAbstractSCItem *VDLSCItemManager::getCurrentUsingItem() const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_current.isNull() ? nullptr : itemLocked(m_current);
}

VDLAbstractSCItem *VDLSCItemManager::getItemByInternalUuid(const QUuid &internalUuid) const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return itemLocked(internalUuid);
}

// The list is emptied first, so without a current card, or with one the wall does not have, the
// caller gets no names rather than old ones.
void VDLSCItemManager::getAllItemSourceNameList(QStringList &names) const
{
    names.clear();
    // Fetched before the wall is read: elsewhere the wall is read with m_mutex held, and taking
    // the two the other way round here could deadlock.
    const QUuid current = currentInternalUuid();
    if (current.isNull())
        return;
    SimWall::instance().read([&](const SimWallModel &model) {
        if (const SimSenderCard *card = model.card(current)) {
            for (const DAPI::UI::tagHdmiSourceInfo &entry : card->sources)
                names.append(entry.name);
        }
    });
}

void VDLSCItemManager::addSenderThatAffectDisconnect(QObject *sender)
{
    QMutexLocker lock(&m_mutex);
    // A QPointer becomes null when its object is destroyed, so this clears out dead senders before
    // the new one is looked for.
    m_blockers.removeAll(QPointer<QObject>());
    if (sender && !m_blockers.contains(sender))
        m_blockers.append(sender);
}

// Returns once the work is queued, so ER_Success does not mean that a card was found;
// sig_DetectComplit marks the end of the scan.
quint16 VDLSCItemManager::startDetect(quint16 intervalMs, quint16 /*timeoutMs*/, quint16 retries)
{
    ensureThread();
    post([this, intervalMs, retries] {
        // Created inside the posted function because a QTimer must be started and stopped on the
        // thread it lives in. Creating it once also keeps a second startDetect() from connecting
        // the check twice.
        if (!m_checkTimer) {
            m_checkTimer = new QTimer;
            connect(m_checkTimer, &QTimer::timeout, m_worker, [this] { checkCurrentItem(); });
        }
        scan(retries);
        // An interval of 0 is raised to 1 ms, since a zero timer would fire on every pass of the
        // event loop.
        m_checkTimer->start(qMax(1, int(intervalMs)));
    });
    return DAPI::ER_Success;
}

quint16 VDLSCItemManager::stopDetect()
{
    // Without a running thread there is no timer to stop, and m_worker may not exist yet for
    // post() to use.
    if (m_thread && m_thread->isRunning())
        post([this] {
            if (m_checkTimer)
                m_checkTimer->stop();
        });
    return DAPI::ER_Success;
}

// Only asks the thread to end; canExit() tells when it has.
quint16 VDLSCItemManager::quitDetect()
{
    readyExit();
    return DAPI::ER_Success;
}

// Pauses nest: after two of them, one resume leaves the depth at 1 and the check still held off.
quint16 VDLSCItemManager::pauseCurrentItemDetection()
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    ++m_pauseDepth;
    return DAPI::ER_Success;
}

quint16 VDLSCItemManager::resumeCurrentItemDetection()
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    // A surplus resume is only reported; counting down to -1 would make the next pause end at 0
    // and hold nothing off.
    if (m_pauseDepth == 0) {
        qWarning() << "VDLSCItemManager: detection resumed more often than it was paused";
        return DAPI::ER_Success;
    }
    --m_pauseDepth;
    return DAPI::ER_Success;
}

int VDLSCItemManager::detectionPauseDepth() const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_pauseDepth;
}

// The cooling has no time limit here: it lasts until this call or a new wall generation. After it,
// the next scan may drop the item if the card is absent.
quint16 VDLSCItemManager::quitCoolingTime(const QUuid &internalUuid)
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    if (!itemLocked(internalUuid))
        return DAPI::ER_NoDevice;
    m_cooling.remove(internalUuid);
    return DAPI::ER_Success;
}

bool VDLSCItemManager::isCooling(const QUuid &internalUuid) const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_cooling.contains(internalUuid);
}

// Chooses among cards that are already connected; connectItem() is what adds one.
quint16 VDLSCItemManager::setUsingItem(const QUuid &internalUuid)
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    if (!m_using.contains(internalUuid))
        return DAPI::ER_NoDevice;
    m_current = internalUuid;
    return DAPI::ER_Success;
}

// An unreachable card returns before m_current changes, so the previous card stays current.
// Connecting a card already in use makes it current again but sends no second signal.
quint16 VDLSCItemManager::connectItem(const QUuid &internalUuid)
{
    ensureThread();
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    if (!itemLocked(internalUuid))
        return DAPI::ER_NoDevice;
    const bool reachable = SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *card = model.card(internalUuid);
        return card && card->present && card->answers;
    });
    if (!reachable)
        return DAPI::ER_Timeout;
    m_current = internalUuid;
    if (m_using.contains(internalUuid))
        return DAPI::ER_Success;
    m_using.append(internalUuid);
    post([this, internalUuid] { emit sig_ConnectItem(internalUuid); });
    return DAPI::ER_Success;
}

// A known card that is not connected counts as success, so the call can be repeated. The blockers
// are asked before the lock is taken, because they run foreign code that may call back into the
// manager.
quint16 VDLSCItemManager::disconnectItem(const QUuid &internalUuid)
{
    if (!isUsing(internalUuid))
        return getItemByInternalUuid(internalUuid) ? DAPI::ER_Success : DAPI::ER_NoDevice;
    if (disconnectionBlocked())
        return DAPI::ER_Blocked;
    ensureThread();
    QMutexLocker lock(&m_mutex);
    // Checked again, as another thread may have disconnected the card while the blockers were
    // asked.
    if (!m_using.contains(internalUuid))
        return DAPI::ER_Success;
    dropUsing(internalUuid);
    m_cooling.insert(internalUuid);
    post([this, internalUuid] { emit sig_DisConnectItem(internalUuid); });
    return DAPI::ER_Success;
}

bool VDLSCItemManager::isUsing(const QUuid &internalUuid) const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_using.contains(internalUuid);
}

QUuid VDLSCItemManager::currentInternalUuid() const
{
    QMutexLocker lock(&m_mutex);
    syncWithWall();
    return m_current;
}

void VDLSCItemManager::readyExit()
{
    if (!m_thread || !m_thread->isRunning())
        return;
    // Runs on the detection thread after what was queued before it. The timer is deleted on its
    // own thread, and the null pointer lets a later startDetect() make a new one.
    post([this] {
        delete m_checkTimer;
        m_checkTimer = nullptr;
        m_thread->quit();
    });
}

bool VDLSCItemManager::canExit() const
{
    return !m_thread || m_thread->isFinished() || !m_thread->isRunning();
}

void VDLSCItemManager::checkCurrentItemNow()
{
    ensureThread();
    // A blocking call from the detection thread to itself would never return, so there the check
    // runs directly. Other callers wait until it has finished.
    if (QThread::currentThread() == m_thread)
        checkCurrentItem();
    else
        QMetaObject::invokeMethod(m_worker, [this] { checkCurrentItem(); }, Qt::BlockingQueuedConnection);
}

// Call with m_mutex held. When the wall's generation has changed, everything known about its cards
// is forgotten without signals. m_allItems is left alone, so pointers already handed out stay
// valid.
void VDLSCItemManager::syncWithWall() const
{
    const quint64 generation = SimWall::instance().generation();
    if (generation == m_generation)
        return;
    m_generation = generation;
    m_items.clear();
    m_using.clear();
    m_current = QUuid();
    m_cooling.clear();
    m_pauseDepth = 0;
    m_keptWhilePaused.clear();
}

VDLAbstractSCItem *VDLSCItemManager::itemLocked(const QUuid &internalUuid) const
{
    for (VDLAbstractSCItem *item : m_items) {
        if (item->internalUuid() == internalUuid)
            return item;
    }
    return nullptr;
}

void VDLSCItemManager::ensureThread()
{
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("VDLSCItemDetect"));
        // The worker has no parent, because moveToThread() refuses an object that has one.
        m_worker = new QObject;
        m_worker->moveToThread(m_thread);
    }
    // After readyExit() the same thread object is started again and the worker is kept.
    if (!m_thread->isRunning()) {
        m_thread->start();
    }
}

// Functions run on the detection thread in the order they were posted. m_worker must exist, so
// ensureThread() comes first.
template <typename F>
void VDLSCItemManager::post(F &&f)
{
    QMetaObject::invokeMethod(m_worker, std::forward<F>(f), Qt::QueuedConnection);
}

void VDLSCItemManager::scan(int retries)
{
    emit sig_StartDetect();
    SimWall &wall = SimWall::instance();
    // Copies the identities, so the wall is not held while the cards are asked.
    const QVector<SimCardIdentity> cards = wall.read([](const SimWallModel &model) {
        QVector<SimCardIdentity> present;
        for (const SimSenderCard &card : model.senderCards) {
            if (card.present)
                present.append(card.identity);
        }
        return present;
    });
    QVector<SimCardIdentity> found;
    for (const SimCardIdentity &card : cards) {
        // An injected failure stands for a card that did not answer this round of asking.
        bool answered = false;
        // With retries 2 a card is asked up to three times, and each attempt gets its own entry in
        // the call log.
        for (int attempt = 0; attempt <= retries && !answered; ++attempt) {
            const auto fault = wall.faults().take(SimOp::DetectCard);
            answered = !fault;
            wall.callLog().append(SimOp::DetectCard, {card.internalUuid}, fault ? fault->result() : quint16(DAPI::ER_Success),
                                  card.internalUuid);
        }
        if (answered)
            found.append(card);
    }

    Emissions emissions;
    {
        QMutexLocker lock(&m_mutex);
        syncWithWall();
        QList<VDLAbstractSCItem *> known;
        for (const SimCardIdentity &card : qAsConst(found)) {
            // Searches m_items and not m_allItems, so a card that left and came back gets a new
            // item and is announced as online again.
            VDLAbstractSCItem *item = itemLocked(card.internalUuid);
            if (!item) {
                m_allItems.push_back(std::unique_ptr<VDLAbstractSCItem>(new VDLAbstractSCItem(this, card)));
                item = m_allItems.back().get();
                emissions.push_back([this, info = detectInfo(card)] { emit sig_SenderCardOnline(info); });
            }
            // Refreshes the fallback, so the item can still describe its card after the wall has
            // lost it.
            item->setSnapshot(card);
            known.append(item);
            // The card was found again, so the next check no longer has to let it go.
            m_keptWhilePaused.remove(card.internalUuid);
        }
        for (VDLAbstractSCItem *item : qAsConst(m_items)) {
            if (known.contains(item))
                continue;
            const QUuid uuid = item->internalUuid();
            // A card that was just disconnected keeps its item while it cools down. While the check
            // of the card in use is held off, the card in use stays so, as the check leaves it: the
            // calls under way reach it or fail, never another card; the check drops it afterwards.
            if (m_cooling.contains(uuid)) {
                known.append(item);
                continue;
            }
            if (m_pauseDepth > 0 && uuid == m_current) {
                m_keptWhilePaused.insert(uuid);
                known.append(item);
                continue;
            }
            emissions.push_back([this, info = detectInfo(item->identity())] { emit sig_SenderCardOffline(info); });
            if (m_using.contains(uuid)) {
                dropUsing(uuid);
                emissions.push_back([this, uuid] { emit sig_DisConnectItem(uuid); });
            }
        }
        // Replaced only now, because the loops above still search and walk the old list.
        m_items = known;
    }
    emitAll(emissions);
    emit sig_DetectComplit();
}

void VDLSCItemManager::checkCurrentItem()
{
    Emissions emissions;
    {
        QMutexLocker lock(&m_mutex);
        syncWithWall();
        // Leaves m_keptWhilePaused untouched, so the first check after the last resume still finds
        // the cards held back.
        if (m_pauseDepth > 0)
            return;
        const auto reachable = [](const QUuid &uuid) {
            return SimWall::instance().read([&](const SimWallModel &model) {
                const SimSenderCard *card = model.card(uuid);
                return card && card->present && card->answers;
            });
        };
        // A card a scan kept in use while the check was held off, and that is no longer the card in
        // use (another was chosen meanwhile), leaves as that scan would have let it leave, when it is
        // still gone: nothing else checks a card that is not current.
        const QSet<QUuid> kept = std::exchange(m_keptWhilePaused, QSet<QUuid>());
        // The set has been emptied by the exchange, so a kept card gets one decision here. If it
        // is current, the block below deals with it.
        for (const QUuid &uuid : kept) {
            if (uuid == m_current || reachable(uuid))
                continue;
            if (VDLAbstractSCItem *item = itemLocked(uuid)) {
                m_items.removeAll(item);
                emissions.push_back([this, info = detectInfo(item->identity())] { emit sig_SenderCardOffline(info); });
            }
            if (m_using.contains(uuid)) {
                dropUsing(uuid);
                emissions.push_back([this, uuid] { emit sig_DisConnectItem(uuid); });
            }
        }
        // A copy, since dropUsing() changes m_current while the signals still need the card that
        // left.
        const QUuid uuid = m_current;
        if (!uuid.isNull() && !reachable(uuid)) {
            VDLAbstractSCItem *item = itemLocked(uuid);
            dropUsing(uuid);
            if (item)
                emissions.push_back([this, info = detectInfo(item->identity())] { emit sig_SenderCardOffline(info); });
            emissions.push_back([this, uuid] { emit sig_DisConnectItem(uuid); });
        }
    }
    emitAll(emissions);
}

// The longest connected card takes over: with A, B and C in use and B current, dropping B makes A
// current. Dropping the last one leaves a null uuid, and dropping a card that is not current
// leaves m_current alone.
void VDLSCItemManager::dropUsing(const QUuid &internalUuid)
{
    m_using.removeAll(internalUuid);
    if (m_current == internalUuid)
        m_current = m_using.isEmpty() ? QUuid() : m_using.constFirst();
}

bool VDLSCItemManager::disconnectionBlocked() const
{
    QList<QPointer<QObject>> blockers;
    {
        QMutexLocker lock(&m_mutex);
        // Copied so that the blockers are called without the lock; one destroyed in the meantime
        // reads as null and is skipped.
        blockers = m_blockers;
    }
    for (const QPointer<QObject> &blocker : qAsConst(blockers)) {
        if (!blocker)
            continue;
        bool blocked = false;
        // A blocker is asked on its own thread. Within the same thread the call must be direct, as
        // a blocking queued one would deadlock.
        const auto connection = blocker->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
        // invokeMethod() returns false if the object has no such method, which counts as not
        // blocking. The first blocker to answer true ends the search.
        if (QMetaObject::invokeMethod(blocker, "blockDisConnectItem", connection, Q_RETURN_ARG(bool, blocked)) && blocked)
            return true;
    }
    return false;
}

} // namespace SCItem
} // namespace VDL
