#pragma once

#include "SCItemTypes.h"
#include "scitem_export.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <memory>
#include <vector>

class QThread;
class QTimer;

namespace VDL {
namespace SCItem {

class VDLAbstractSCItem;

// Detects the sender cards of the wall and keeps one item per card, the cards in use and the one
// that device operations address. Detection runs on the manager's own thread and every signal is
// emitted from there, so receivers in other threads get them queued, after the call that caused
// them has returned.
class SCITEM_EXPORT VDLSCItemManager : public QObject
{
    Q_OBJECT

public:
    // The one manager of the process; parent only counts on the first call.
    static VDLSCItemManager *getInstance(QObject *parent = nullptr);
    ~VDLSCItemManager() override;

    QList<VDLAbstractSCItem *> getAllItemList() const;
    QList<VDLAbstractSCItem *> getUsingItemList() const;
    VDLAbstractSCItem *getCurrentUsingItem() const;
    VDLAbstractSCItem *getItemByInternalUuid(const QUuid &internalUuid) const;
    // The input-source names of the card in use, in the order of its source list; empty without one.
    void getAllItemSourceNameList(QStringList &names) const;
    // The object is asked (its slot blockDisConnectItem() returning bool) before a card is
    // disconnected; true from any of them refuses the disconnection.
    void addSenderThatAffectDisconnect(QObject *sender);

    // Driven by the device-control library, which logs these calls and applies injected failures.
    // Results are DAPI::EResult codes.
    // Scans once (a card that is not found is asked again up to retries times), then checks the
    // card in use every intervalMs until stopped.
    quint16 startDetect(quint16 intervalMs, quint16 timeoutMs, quint16 retries);
    quint16 stopDetect();
    quint16 quitDetect();
    quint16 pauseCurrentItemDetection();
    quint16 resumeCurrentItemDetection();
    int detectionPauseDepth() const;
    quint16 quitCoolingTime(const QUuid &internalUuid);
    bool isCooling(const QUuid &internalUuid) const;
    quint16 setUsingItem(const QUuid &internalUuid);
    quint16 connectItem(const QUuid &internalUuid);
    quint16 disconnectItem(const QUuid &internalUuid);
    bool isUsing(const QUuid &internalUuid) const;
    QUuid currentInternalUuid() const;
    // Winds the detection thread down; canExit() is true once it has ended.
    void readyExit();
    bool canExit() const;
    // One check of the card in use, as the periodic check does it, on the detection thread; returns
    // when it is done (its signals still arrive queued).
    void checkCurrentItemNow();

signals:
    void sig_StartDetect();
    void sig_DetectComplit();
    void sig_SenderCardOnline(VDL::SCItem::tagDetectItemInfo info);
    void sig_SenderCardOffline(VDL::SCItem::tagDetectItemInfo info);
    void sig_ConnectItem(QUuid internalUuid);
    void sig_DisConnectItem(QUuid internalUuid);

private:
    explicit VDLSCItemManager(QObject *parent);
    static void destroyInstance();

    // Forgets everything of a wall that has since been replaced. Called with m_mutex held.
    void syncWithWall() const;
    VDLAbstractSCItem *itemLocked(const QUuid &internalUuid) const;
    void ensureThread();
    // Runs f on the detection thread, later.
    template <typename F>
    void post(F &&f);
    void scan(int retries);
    void checkCurrentItem();
    void dropUsing(const QUuid &internalUuid);
    bool disconnectionBlocked() const;

    mutable QMutex m_mutex;
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;  // lives in m_thread
    QTimer *m_checkTimer = nullptr; // lives in m_thread
    // Every item ever made; known ones are listed in m_items.
    mutable std::vector<std::unique_ptr<VDLAbstractSCItem>> m_allItems;
    mutable QList<VDLAbstractSCItem *> m_items;
    mutable QList<QUuid> m_using;
    mutable QUuid m_current;
    mutable QSet<QUuid> m_cooling;
    mutable int m_pauseDepth = 0;
    // Cards in use that a scan did not find while the check was held off, kept as the card in use.
    mutable QSet<QUuid> m_keptWhilePaused;
    mutable quint64 m_generation = 0;
    QList<QPointer<QObject>> m_blockers;
};

} // namespace SCItem
} // namespace VDL
