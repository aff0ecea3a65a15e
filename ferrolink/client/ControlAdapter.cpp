#include "ControlAdapter.h"

#include "IService.h"
#include "PubSubManager.h"
#include "ZBusMsgSource.h"

#include "zmq/BusCall.h"
#include "zmq/ServiceManager.h"

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

// The result of an operation as the caller's out reference takes it: enums into a number (the
// maintenance status into an unsigned short), everything else assigned whole.
template<class Out, class R>
void store(Out &out, R &&value)
{
    if constexpr (std::is_enum_v<std::decay_t<R>> && !std::is_same_v<Out, std::decay_t<R>>)
        out = static_cast<Out>(value);
    else
        out = std::forward<R>(value);
}

// What every call's time-out is multiplied by.
std::atomic<int> s_timeoutScale{1};

// Longer waits count as no limit: a year is more than any caller means, and far from what the
// clock's nanoseconds can hold.
constexpr long long kLongestTimedWaitMs = 365LL * 24 * 60 * 60 * 1000;

} // namespace

// The end of one call's worker. Each call has one of its own, so a worker left running by an
// earlier call can neither end this call's wait nor write what this call returns.
struct ControlAdapter::Completion
{
    std::mutex lock;
    std::condition_variable signal;
    bool done = false;
};

bool ControlAdapter::waitFor(Completion &completion, long long timeoutMs)
{
    std::unique_lock<std::mutex> wait(completion.lock);
    const auto done = [&completion] { return completion.done; };
    const long long scale = s_timeoutScale.load();
    const long long waitMs = std::max(timeoutMs, 0LL);
    if (waitMs > kLongestTimedWaitMs / scale) {
        completion.signal.wait(wait, done);
        return true;
    }
    return completion.signal.wait_for(wait, std::chrono::milliseconds(waitMs * scale), done);
}

// A thread that runs the adapter's operations one after another while each ends in time. One that
// runs out of time is let go: it ends after its late operation, and the next call gets a new worker.
struct ControlAdapter::Worker
{
    static std::shared_ptr<Worker> start()
    {
        auto worker = std::make_shared<Worker>();
        std::thread([worker] { worker->serve(); }).detach();
        return worker;
    }

    void run(std::function<void()> operation)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            next = std::move(operation);
        }
        wake.notify_one();
    }

    // Once the operation in hand (if any) has run, the thread ends.
    void letGo()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            released = true;
        }
        wake.notify_one();
    }

private:
    void serve()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [this] { return next || released; });
            if (!next)
                return;
            std::function<void()> operation = std::exchange(next, nullptr);
            hold.unlock();
            operation();
            operation = nullptr;
            hold.lock();
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::function<void()> next;
    bool released = false;
};

ControlAdapter &ControlAdapter::getInstance()
{
    static ControlAdapter adapter;
    return adapter;
}

ControlAdapter::ControlAdapter()
{
    init();
}

ControlAdapter::~ControlAdapter()
{
    // The idle worker ends; a call still running at exit is not waited for.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_idleWorker)
        m_idleWorker->letGo();
}

void ControlAdapter::init()
{
    auto client = std::make_shared<ZBusClient>();
    auto source = std::make_shared<ZBusMsgSource>();
    std::shared_ptr<ZBusMsgSource> previous;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_client = std::move(client);
        previous = std::exchange(m_msgSource, source);
    }
    // A worker may still hold the previous source for a moment: it must not hand us publications too.
    if (previous)
        previous->removeObserver(static_cast<ControlAdapterInterface *>(this));
    source->registerObserver(static_cast<ControlAdapterInterface *>(this));
}

void ControlAdapter::unInit()
{
    std::shared_ptr<ZBusMsgSource> source;
    std::shared_ptr<ZBusClientInterface> client;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        source.swap(m_msgSource);
        client.swap(m_client);
    }
    if (source)
        source->removeObserver(static_cast<ControlAdapterInterface *>(this));
}

void ControlAdapter::readyExit()
{
    std::shared_ptr<ZBusMsgSource> source;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        source = m_msgSource;
    }
    if (source && source->pubsubMsgPtr())
        source->pubsubMsgPtr()->releaseNode();
    ServiceManager::instance().readyExit(nullptr);
}

void ControlAdapter::registerModuleObserver(int key, void *observer)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_observers.emplace(key, observer);
}

void ControlAdapter::removeModuleObserver(int key, void *observer)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_observers.find(key);
    if (found != m_observers.end() && found->second == observer)
        m_observers.erase(found);
}

void ControlAdapter::notifyModule(void *) {}

void ControlAdapter::update(void *message)
{
    if (!message)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_observers.empty())
        static_cast<IService *>(m_observers.begin()->second)->update(message);
}

bool ControlAdapter::setRemoteIP(const std::string &ip)
{
    try {
        return ServiceManager::instance().setRemoteIP(ip);
    } catch (const std::exception &error) {
        LOG(ERROR) << "device address \"" << ip << "\": " << error.what();
        return false;
    }
}

std::shared_ptr<ZBusClientInterface> ControlAdapter::client() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_client;
}

bool ControlAdapter::holdsClient() const
{
    return client() != nullptr;
}

void ControlAdapter::setTimeoutScale(int factor)
{
    s_timeoutScale.store(std::max(factor, 1));
}

bool ControlAdapter::runOnWorker(std::function<void()> body, long long timeoutMs)
{
    std::lock_guard<std::mutex> oneCall(m_callLock);
    auto completion = std::make_shared<Completion>();
    const std::shared_ptr<BusCall> call = ServiceManager::instance().startCall();
    std::shared_ptr<Worker> worker;
    // A call to the same device that did not wait may still be going out: this one follows it, so
    // that the device takes the two in the order they were made (the value set last stays).
    std::shared_ptr<Completion> before;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        worker = std::exchange(m_idleWorker, nullptr);
        const auto unwaited = m_unwaited.find(call->remoteIp());
        if (unwaited != m_unwaited.end())
            before = unwaited->second;
    }
    if (!worker)
        worker = Worker::start();
    worker->run([completion, before, call, body = std::move(body)]() mutable {
        // Each of its requests runs out on its own: it ends.
        if (before)
            waitFor(*before, std::numeric_limits<long long>::max());
        try {
            if (!call->refuses("the operation")) {
                const BusCall::Scope scope(*call);
                body();
            }
        } catch (const std::exception &error) {
            // An error the operation did not turn into a result must not end the program.
            LOG(WARNING) << "bus operation failed: " << error.what();
        }
        // What the operation holds (a package's bytes, the facade) goes before the caller returns.
        body = nullptr;
        {
            std::lock_guard<std::mutex> done(completion->lock);
            completion->done = true;
        }
        completion->signal.notify_all();
    });
    // A caller that does not wait is never told the result, also when the worker happens to end
    // before the caller looks: whether it did depends only on how the threads were scheduled.
    if (timeoutMs <= 0 || !waitFor(*completion, timeoutMs)) {
        // A caller that did not wait at all has not given up: the call goes out to the device it
        // started with, before any later one. One whose wait ran out has, and nothing more of it
        // goes anywhere.
        if (timeoutMs > 0) {
            call->giveUp();
        } else {
            std::lock_guard<std::mutex> guard(m_lock);
            m_unwaited[call->remoteIp()] = completion;
        }
        worker->letGo();
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // This call ran after every earlier one to its device that did not wait.
    m_unwaited.erase(call->remoteIp());
    m_idleWorker = std::move(worker);
    return true;
}

template<class R, class Out, class Work>
bool ControlAdapter::timedCall(Out *out, long long timeoutMs, Work work)
{
    std::shared_ptr<ZBusClientInterface> facade = client();
    if (!facade)
        return false;
    if (timeoutMs < 0)
        timeoutMs = kDefaultTimeoutMs;
    // The worker keeps the facade and the result alive: a late worker writes only into its own result.
    auto result = std::make_shared<std::optional<std::conditional_t<std::is_void_v<R>, bool, R>>>();
    auto run = [facade, result, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                work(*facade);
                result->emplace(true);
            } else {
                result->emplace(work(*facade));
            }
        } catch (const std::exception &error) {
            // The reply carried no usable result (none at all, a value of another kind, an
            // enumeration name outside its table): the call failed, it did not answer a default.
            LOG(WARNING) << "bus operation failed: " << error.what();
        }
    };
    if (!runOnWorker(std::move(run), timeoutMs) || !result->has_value())
        return false;
    if constexpr (!std::is_void_v<R>)
        store(*out, std::move(**result));
    return true;
}

bool ControlAdapter::OnTest(bool, long long timeoutMs)
{
    std::shared_ptr<ZBusMsgSource> source;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        source = m_msgSource;
    }
    if (!source)
        return false;
    // A negative time-out is no wait here, not the default one.
    return runOnWorker([source] { (void)source->async_Test(); }, timeoutMs);
}

bool ControlAdapter::setCurServiceName(std::string &name, bool &, bool, long long timeoutMs)
{
    return timedCall<std::string>(
        &name, timeoutMs,
        [name](ZBusClientInterface &facade) {
            std::string prefix = name;
            return facade.setCurServiceName(prefix);
        });
}

bool ControlAdapter::dataTransfer(EnumTransferPackageResult &out, TransferPackageEntity package, bool,
                                  long long timeoutMs)
{
    return timedCall<EnumTransferPackageResult>(
        &out, timeoutMs,
        // The chunk's bytes move to the worker and on into the request: the worker runs this once.
        [package = std::move(package)](ZBusClientInterface &facade) mutable {
            return facade.dataTransfer(std::move(package));
        });
}

#define FERROLINK_ADAPTER_CALL(Result, name, Failure, Arguments)                                   \
    timedCall<Result>(                                                                             \
        &out, timeoutMs,                                                                           \
        [FERROLINK_CLIENT_NAMES(Arguments)](ZBusClientInterface &facade) -> Result {               \
            return facade.name(FERROLINK_CLIENT_NAMES(Arguments));                                 \
        })
#define FERROLINK_ADAPTER_BODY_OutFirst FERROLINK_ADAPTER_CALL
#define FERROLINK_ADAPTER_BODY_OutLast FERROLINK_ADAPTER_CALL
#define FERROLINK_ADAPTER_BODY_OutFlag FERROLINK_ADAPTER_CALL
// The out number reads -1 while the call is under way, and after a time-out.
#define FERROLINK_ADAPTER_BODY_OutPending(Result, name, Failure, Arguments)                        \
    holdsClient() && (out = -1, FERROLINK_ADAPTER_CALL(Result, name, Failure, Arguments))
#define FERROLINK_ADAPTER_BODY_NoOut(Result, name, Failure, Arguments)                             \
    timedCall<void>(                                                                               \
        static_cast<int *>(nullptr), timeoutMs,                                                    \
        [FERROLINK_CLIENT_NAMES(Arguments)](ZBusClientInterface &facade) {                         \
            facade.name(FERROLINK_CLIENT_NAMES(Arguments));                                        \
        })
// No program reads these; the operation reports only whether a client facade is held.
#define FERROLINK_ADAPTER_BODY_Held(Result, name, Failure, Arguments) holdsClient()

#define FERROLINK_ADAPTER_DEFINITION(Shape, Out, Result, name, Service, method, Check, Failure, Arguments) \
    bool ControlAdapter::name FERROLINK_ADAPTER_SIGNATURE(Shape, Out, Arguments)                            \
    {                                                                                                       \
        return FERROLINK_ADAPTER_BODY_##Shape(Result, name, Failure, Arguments);                            \
    }

FERROLINK_CLIENT_OPERATIONS(FERROLINK_ADAPTER_DEFINITION)
