#pragma once

#include "ControlAdapterInterface.h"
#include "ZBusClient.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ZBusMsgSource;

#define FERROLINK_ADAPTER_SIGNATURE_OutFirst(Out, Arguments)                                       \
    (Out & out, FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments)[[maybe_unused]] bool sync, long long timeoutMs)
#define FERROLINK_ADAPTER_SIGNATURE_OutPending FERROLINK_ADAPTER_SIGNATURE_OutFirst
#define FERROLINK_ADAPTER_SIGNATURE_Held(Out, Arguments)                                           \
    (Out &, FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments)[[maybe_unused]] bool sync, [[maybe_unused]] long long timeoutMs)
#define FERROLINK_ADAPTER_SIGNATURE_OutLast(Out, Arguments)                                        \
    (FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments) Out & out, [[maybe_unused]] bool sync, long long timeoutMs)
#define FERROLINK_ADAPTER_SIGNATURE_OutFlag(Out, Arguments)                                        \
    (Out & out, [[maybe_unused]] bool &flag,                                                       \
     FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments)[[maybe_unused]] bool sync, long long timeoutMs)
#define FERROLINK_ADAPTER_SIGNATURE_NoOut(Out, Arguments)                                          \
    (FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments)[[maybe_unused]] bool sync, long long timeoutMs)
#define FERROLINK_ADAPTER_SIGNATURE(Shape, Out, Arguments) FERROLINK_ADAPTER_SIGNATURE_##Shape(Out, Arguments)

#define FERROLINK_ADAPTER_OPERATION(Shape, Out, Result, name, Service, method, Check, Failure, Arguments) \
    bool name FERROLINK_ADAPTER_SIGNATURE(Shape, Out, Arguments);

// The one entry point of the programs to the bus devices: a process-wide singleton that owns the
// client facade and the message source.
//
// Every bus operation has the form
//     bool op(out reference and arguments, bool sync, long long timeoutMs)
// (the out reference first, after the arguments, or followed by a bool& that nobody reads; see
// ClientTable.h). It runs the facade operation of the same name on a worker thread, not the
// caller's, and waits for it at most timeoutMs (a negative time-out means 100 ms; sync has no
// effect). True: the worker finished in time and the out reference holds the facade's result, which
// may be the operation's failure result (service not alive); false: no client facade (after unInit),
// the time ran out, or the reply carried no usable result, and the out reference is as it was.
// Every request of a call goes to the device named when the call started. A call that runs out of
// its time sends nothing more (a request already sent runs out on its own) and its late result is
// dropped. A call with a time-out of 0 waits for nothing: it returns false unless its worker has
// already finished, and is still sent, only its result is dropped; later calls to the same device
// go out after it, so that the device takes the calls in the order they were made. A call not finished in time
// leaves its worker to itself and the next call gets a new one, while one that ended in time serves
// the next call too (a thread per call costs more than a chunk of a package takes to send). Calls
// are meant for one thread at a time; a call from a second thread waits until the running call has
// returned.
class FERROLINK_EXPORT ControlAdapter : public ControlAdapterInterface
{
public:
    static constexpr long long kDefaultTimeoutMs = 100;

    static ControlAdapter &getInstance();
    // Every call's time-out multiplied by `factor` (at least 1; 1 at start), for tests whose device
    // answers in time on a quiet machine but may be late on a busy one.
    static void setTimeoutScale(int factor);
    ~ControlAdapter() override;
    ControlAdapter(const ControlAdapter &) = delete;
    ControlAdapter &operator=(const ControlAdapter &) = delete;

    // A fresh client facade and message source in place of the ones held; the adapter observes the
    // message source.
    void init() override;
    // From now on every operation returns false until init runs again.
    void unInit() override;
    // The first key keeps its observer: a second registration under it changes nothing.
    void registerModuleObserver(int key, void *observer) override;
    // Only when the key holds this very observer.
    void removeModuleObserver(int key, void *observer) override;
    void notifyModule(void *message) override;
    // A publication (MsgBody*) goes to the observer (an IService) of the smallest key only.
    void update(void *message) override;
    // Lets go of the subscription node and the transport's context; joins and waits for nothing.
    void readyExit() override;

    // Points requests, subscriptions and publications at that device. A text that is not a dotted
    // IPv4 address (white space around it aside) is refused: false, an error logged, nothing changed.
    // Calls under way keep the device they started with.
    bool setRemoteIP(const std::string &ip);

    // Publishes the upgrade collection request; a time-out of 0 or less does not wait at all (here a
    // negative one too), and the request still goes out.
    bool OnTest(bool sync, long long timeoutMs);
    // name receives the prefix now in force (equal to name); flag is neither read nor written.
    bool setCurServiceName(std::string &name, bool &flag, bool sync, long long timeoutMs);
    bool dataTransfer(EnumTransferPackageResult &out, TransferPackageEntity package, bool sync, long long timeoutMs);

    FERROLINK_CLIENT_OPERATIONS(FERROLINK_ADAPTER_OPERATION)

private:
    ControlAdapter();

    template<class R, class Out, class Work>
    bool timedCall(Out *out, long long timeoutMs, Work work);
    // Runs body on a worker and waits for it at most timeoutMs (no limit beyond what the clock
    // holds). A positive wait that runs out gives the call up; with none at all (0 or less) the
    // call still goes out, to the device it started with, and only its result is not waited for.
    bool runOnWorker(std::function<void()> body, long long timeoutMs);
    struct Completion;
    // True when the worker finished within timeoutMs (scaled), or at all when that is beyond any clock.
    static bool waitFor(Completion &completion, long long timeoutMs);
    std::shared_ptr<ZBusClientInterface> client() const;
    bool holdsClient() const;

    mutable std::mutex m_lock; // the current worker, the observers and the two shared pointers
    std::shared_ptr<ZBusClientInterface> m_client;
    std::shared_ptr<ZBusMsgSource> m_msgSource;
    std::map<int, void *> m_observers;
    struct Worker;
    std::shared_ptr<Worker> m_idleWorker; // the worker of the last call that ended in time
    // By device: the end of the last call to it that did not wait (time-out 0 or less) and may
    // still be running; every later call to that device goes out after it.
    std::map<std::string, std::shared_ptr<Completion>> m_unwaited;
    std::mutex m_callLock; // one call at a time, from start to return
};
