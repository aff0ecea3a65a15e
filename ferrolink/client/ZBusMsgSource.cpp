/*
 * Holds the observers that want the device's publications and encodes requests for publication.
 * Each source built from scratch starts the transport, makes a PubSubManager on the control node
 * and enters it in a process-wide relay; through that relay the transport's resubscribe and
 * release calls reach the managers still alive. Incoming messages arrive through notify(), which
 * passes them to the observers, while every async_ call goes through publishRequest() to the
 * manager. Copies share the manager but have their own observer set and lock.
 */
#include "ZBusMsgSource.h"

#include "ControlAdapterInterface.h"
#include "PubSubManager.h"

#include "zmq/ServiceManager.h"

#include <CollectUpgradeEntity.h>
#include <IMaintaince.h>

#include <vector>

namespace {

// The transport keeps its node holders for good; managers come and go with their message sources.
// It is told about this relay once, and the relay tells the managers that exist.
class NodeHolderRelay : public IZmqNodeHolder
{
public:
    static NodeHolderRelay &instance()
    {
        static NodeHolderRelay relay;
        return relay;
    }
    void add(const std::shared_ptr<PubSubManager> &manager)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_managers.push_back(manager);
    }
    void resubscribe() override
    {
        for (const auto &manager : live())
            manager->resubscribe();
    }
    void releaseNode() override
    {
        for (const auto &manager : live())
            manager->releaseNode();
    }

private:
    // Returns strong pointers so that no manager can be destroyed while the caller walks the list,
    // and drops the expired entries on the way. The lock is released on return, so managers are
    // called without it and add() is not held up by a slow resubscribe.
    std::vector<std::shared_ptr<PubSubManager>> live()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::shared_ptr<PubSubManager>> managers;
        std::vector<std::weak_ptr<PubSubManager>> kept;
        for (const auto &weak : m_managers) {
            if (auto manager = weak.lock()) {
                managers.push_back(manager);
                kept.push_back(weak);
            }
        }
        m_managers.swap(kept);
        return managers;
    }

    std::mutex m_lock;
    std::vector<std::weak_ptr<PubSubManager>> m_managers;
};

constexpr const char *kCollectManagerName = "IUpgradeManager::registerWorker";

} // namespace

ZBusMsgSource::ZBusMsgSource()
{
    ServiceManager &transport = ServiceManager::instance();
    transport.init();
    // Needs init() to have run, since the manager takes the node in its constructor. The relay
    // stores only a weak pointer, so the manager's life is decided by this source and its copies.
    m_pubsub = std::make_shared<PubSubManager>(this, transport.ZmqCtrlNode());
    NodeHolderRelay::instance().add(m_pubsub);
    transport.registerZmqCtrlNodeHolder(&NodeHolderRelay::instance());
}

ZBusMsgSource::ZBusMsgSource(const ZBusMsgSource &other)
{
    *this = other;
}

ZBusMsgSource &ZBusMsgSource::operator=(const ZBusMsgSource &other)
{
    if (this != &other) {
        // The set is copied under the other source's lock and stored under this one's. The two
        // locks are never held together, so two threads assigning a pair of sources to each other
        // cannot deadlock.
        std::set<void *> observers;
        {
            std::lock_guard<std::mutex> guard(other.m_observerLock);
            observers = other.m_observers;
        }
        std::lock_guard<std::mutex> guard(m_observerLock);
        m_observers = std::move(observers);
        m_pubsub = other.m_pubsub;
    }
    return *this;
}

ZBusMsgSource::~ZBusMsgSource()
{
    // A manager that outlives its source (shared with a copy) must not tell a source that is gone.
    if (m_pubsub)
        m_pubsub->forgetMsgSource(this);
}

// The pointer must have been a ControlAdapterInterface pointer when it became void, because
// notify() casts it straight back to that type. Registering it twice counts once, and a single
// removal undoes both.
void ZBusMsgSource::registerObserver(void *observer)
{
    std::lock_guard<std::mutex> guard(m_observerLock);
    m_observers.insert(observer);
}

void ZBusMsgSource::removeObserver(void *observer)
{
    std::lock_guard<std::mutex> guard(m_observerLock);
    m_observers.erase(observer);
}

void ZBusMsgSource::notify(void *message)
{
    std::set<void *> observers;
    {
        // Observers are called from a copy with the lock released, so an update() may itself
        // register or remove observers. Such a change takes effect at the next notification, not
        // in the running one.
        std::lock_guard<std::mutex> guard(m_observerLock);
        observers = m_observers;
    }
    for (void *observer : observers)
        static_cast<ControlAdapterInterface *>(observer)->update(message);
}

PubSubManager *ZBusMsgSource::pubsubMsgPtr()
{
    return m_pubsub.get();
}

namespace {

// Runs encode at once, before returning, so the callers' lambdas need to hold their arguments only
// for this call. The frontend address is asked for on each request and therefore follows an
// address change. A null manager gives false, as does a topic the manager has no publisher for.
template<class Encode>
bool publishRequest(PubSubManager *manager, const char *topic, Encode &&encode)
{
    std::stringstream body;
    encode(body);
    std::string ip;
    std::string port;
    ServiceManager::instance().frontendAddr(ip, port);
    return manager && manager->publish(topic, body, ip, port);
}

} // namespace

bool ZBusMsgSource::async_getMaintainOptions()
{
    return publishRequest(m_pubsub.get(), "IMaintaince::getMaintainOptions",
                          [](std::stringstream &out) { IMaintainceProxy::asyncConvertMsg_getMaintainOptions(out); });
}

bool ZBusMsgSource::async_getCurrentMaintainOption()
{
    return publishRequest(m_pubsub.get(), "IMaintaince::getCurrentMaintainOption", [](std::stringstream &out) {
        IMaintainceProxy::asyncConvertMsg_getCurrentMaintainOption(out);
    });
}

bool ZBusMsgSource::async_setCurrentMaintainOption(unsigned short levelId)
{
    return publishRequest(m_pubsub.get(), "IMaintaince::setCurrentMaintainOption", [levelId](std::stringstream &out) {
        IMaintainceProxy::asyncConvertMsg_setCurrentMaintainOption(out, levelId);
    });
}

bool ZBusMsgSource::async_getCurrentMaintainStatus()
{
    return publishRequest(m_pubsub.get(), "IMaintaince::getCurrentMaintainStatus", [](std::stringstream &out) {
        IMaintainceProxy::asyncConvertMsg_getCurrentMaintainStatus(out);
    });
}

bool ZBusMsgSource::async_setCurrentMaintainStatus(EnumMaintainStatus status)
{
    return publishRequest(m_pubsub.get(), "IMaintaince::setCurrentMaintainStatus", [status](std::stringstream &out) {
        IMaintainceProxy::asyncConvertMsg_setCurrentMaintainStatus(out, status);
    });
}

bool ZBusMsgSource::async_Test()
{
    // Uses the topic constant the manager itself declares, unlike the maintenance requests above,
    // whose topics have no publisher. The body is one record that carries just the manager name
    // set here.
    return publishRequest(m_pubsub.get(), PubSubManager::kCollectTopic, [](std::stringstream &out) {
        CollectUpgradeEntity request;
        request.setManagerName(kCollectManagerName);
        ProxyEncoders::writeArguments(out, request.serialization());
    });
}
