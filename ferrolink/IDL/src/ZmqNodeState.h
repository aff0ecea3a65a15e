#pragma once

#include "zmq/PubSubLink.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZbusTypes.h"

#include <zmq.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A subscription's callback as the node thread sees it. Shared, so a callback that destroys its
// own subscription keeps running to its end; `active` stops every later call at once.
struct ZmqCallbackSlot
{
    explicit ZmqCallbackSlot(ZbusSubscriptionCallback f)
        : callback(std::move(f))
    {
    }
    ZbusSubscriptionCallback callback;
    std::atomic<bool> active{true};
};

using ZmqCallbackMap = std::map<std::string, std::vector<std::shared_ptr<ZmqCallbackSlot>>>;

// State of the subscription node, shared with its subscriptions so that a subscription that
// outlives the node finds a stopped node instead of freed memory.
struct ZmqNodeState
{
    ZmqNodeState();

    // Sends a two-frame command on `req` and waits for the answer while the node thread runs.
    std::optional<std::string> exchange(zmq::socket_t &req, std::string_view command, std::string_view argument);
    bool onNodeThread() const { return std::this_thread::get_id() == threadId.load(); }

    // Node thread.
    void run();
    void handlePublication();
    void handleCommand();
    void refreshSubscriptions(const std::string &topic);
    std::string applyAddress();
    void applyDeferredRemovals();

    std::shared_ptr<zmq::context_t> context;
    zmq::socket_t sub;
    zmq::socket_t rep;
    zmq::socket_t req;
    std::string commandAddress;
    std::thread thread;
    std::atomic<std::thread::id> threadId{};
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

    // Serialises command exchanges (a REQ waits for its answer while holding it).
    std::mutex commandMutex;
    // Guards the shared map and the requested address; never held while waiting.
    std::mutex mapMutex;
    ZmqCallbackMap sharedMap;
    std::string requestedIp;
    std::string requestedPort;

    // Node thread only.
    ZmqCallbackMap dispatchMap;
    std::set<std::string> subscribedTopics;
    std::vector<std::string> deferredRemovals;
    PubSubLink link{Zbus::kDevicePublicationPort};
};
