#pragma once

#include "ferrolink_export.h"

#include <BusEnums.h>

#include <memory>
#include <mutex>
#include <set>

class PubSubManager;

// Publishes requests to the device and tells its observers about the publications that arrive.
class FERROLINK_EXPORT ZBusMsgSourceInterface
{
public:
    virtual ~ZBusMsgSourceInterface() = default;
    virtual void registerObserver(void *observer) = 0;
    virtual void removeObserver(void *observer) = 0;
    virtual void notify(void *message) = 0;
    virtual PubSubManager *pubsubMsgPtr() = 0;
    virtual bool async_getMaintainOptions() = 0;
    virtual bool async_getCurrentMaintainOption() = 0;
    virtual bool async_setCurrentMaintainOption(unsigned short levelId) = 0;
    virtual bool async_getCurrentMaintainStatus() = 0;
    virtual bool async_setCurrentMaintainStatus(EnumMaintainStatus status) = 0;
    virtual bool async_Test() = 0;
};

// The message source of the control adapter. Its observers are ControlAdapterInterface pointers (not
// owned) whose update() receives each decoded publication (a MsgBody*) on the node's thread.
class FERROLINK_EXPORT ZBusMsgSource : public ZBusMsgSourceInterface
{
public:
    // Initialises the transport and subscribes/publishes on its node at once.
    ZBusMsgSource();
    // A copy shares the publish/subscribe manager; the manager keeps telling the original.
    ZBusMsgSource(const ZBusMsgSource &other);
    ZBusMsgSource &operator=(const ZBusMsgSource &other);
    ~ZBusMsgSource() override;

    void registerObserver(void *observer) override;
    void removeObserver(void *observer) override;
    // Every observer in ascending pointer order.
    void notify(void *message) override;
    PubSubManager *pubsubMsgPtr() override;

    // The maintenance requests have no publisher: each returns false and sends nothing.
    bool async_getMaintainOptions() override;
    bool async_getCurrentMaintainOption() override;
    bool async_setCurrentMaintainOption(unsigned short levelId) override;
    bool async_getCurrentMaintainStatus() override;
    bool async_setCurrentMaintainStatus(EnumMaintainStatus status) override;
    // The upgrade collection request to the publication address; true when it was handed over.
    bool async_Test() override;

private:
    std::set<void *> m_observers;
    std::shared_ptr<PubSubManager> m_pubsub;
    mutable std::mutex m_observerLock;
};
