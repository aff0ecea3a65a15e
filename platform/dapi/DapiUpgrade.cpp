/*
 * Carries out simulated firmware and correction-data upgrades, one at a time, on a single worker
 * thread. start() checks the request against the wall, stores a job and queues run(), which counts
 * through the sending steps, applies the data to the card and reports the result. The job is the
 * shared state: callers reach it through job(), which copies the pointer under the engine's lock,
 * and its atomic flags can be read while the worker writes them. A finished job stays in place
 * until the next accepted start, so the queries keep answering for the last upgrade.
 */
#include "DapiUpgrade.h"

#include "DAPITypes.h"
#include "ResultCode.h"
#include "SimUpgrade.h"
#include "SimWall.h"

#include <QFutureInterface>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace DAPI {
namespace Internal {

// Shared by the engine, the queued task and a waiting caller, so it lives until the last
// shared_ptr lets go; replacing m_job does not pull it from under them.
struct UpgradeJob
{
    QUuid sender;
    UpgradeEngine::Request request;
    QFutureInterface<quint16> future;
    std::atomic_bool cancelRequested{false};
    std::atomic_bool sent{false};
    std::atomic_bool running{true};
    bool bus = false;  // the card publishes its progress on the bus
    std::atomic<quint16> result{ResultCode::kNoUpgradeResult};
    QMutex doneMutex;
    QWaitCondition done;
    // Last value reported; a plain int because only run() and its report() calls touch it.
    int progress = 0;
};

namespace {

// Sending takes the steps up to this percent; 100 is reached only by an upgrade that succeeded, so a
// failure never reads as complete.
constexpr int kLastSendingStep = 98;
// An injected transfer fault strikes before this step is reported, so 49 is the last step sent and
// the failure reads 50.
constexpr int kFaultStep = 50;

// Whether the card can take this upgrade at all.
quint16 checkUpgrade(const SimSenderCard &card, const UpgradeEngine::Request &request)
{
    switch (request.type) {
    case kUpgradeHdmi:
        return card.hdmiChipType == UI::EHDMIChipType_None ? ER_NotSupported : ER_Success;
    case kUpgradeAndroid:
        return card.android ? ER_Success : ER_NotSupported;
    case kUpgradeDistributeCard:
        return card.identity.isBus() ? ER_Success : ER_NotSupported;
    case kUpgradeSenderMcu:
    case kUpgradeSenderFpga:
    case kUpgradeGamma16Bit:
    case kUpgradeGamma24Bit:
    case kUpgradeGamma1024:
        return ER_Success;
    case kUpgradeReceiverMcu:
    case kUpgradeReceiverFpga:
    case kUpgradeCorrectData:
        return card.receivingCards(request.port, request.card).isEmpty() ? ER_InvalidParam : ER_Success;
    default:
        return ER_InvalidParam;
    }
}

QString resultText(quint16 result)
{
    switch (result) {
    case kUpgradeSucceeded:
        return QStringLiteral("Upgrade succeeded");
    case kUpgradeCanceled:
        return QStringLiteral("Upgrade canceled");
    case kUpgradeNoAnswer:
        return QStringLiteral("No answer from the card");
    default:
        return QStringLiteral("Upgrade failed");
    }
}

void report(UpgradeJob &job, int progress, const QString &text)
{
    job.progress = progress;
    job.future.setProgressValueAndText(progress, text);
}

// A stop can come from the engine's cancel() or from a caller canceling the future it was given.
bool stopRequested(const UpgradeJob &job)
{
    return job.cancelRequested || job.future.isCanceled();
}

} // namespace

UpgradeEngine &UpgradeEngine::instance()
{
    static UpgradeEngine engine;
    return engine;
}

UpgradeEngine::UpgradeEngine()
{
    m_pool.setMaxThreadCount(1);
}

UpgradeEngine::~UpgradeEngine()
{
    // Without the cancel the wait would last through the remaining steps, or as long as upgrades
    // are held.
    cancel();
    m_pool.waitForDone();
}

quint16 UpgradeEngine::start(const QUuid &sender, const Request &request, bool sync, int timeoutMs)
{
    if (request.data.isEmpty())
        return ER_FileError;
    bool bus = false;
    const quint16 checked = SimWall::instance().read([&](const SimWallModel &model) -> quint16 {
        const SimSenderCard *card = model.card(sender);
        if (!card)
            return ER_NoDevice;
        bus = card->identity.isBus();
        if (!card->present || !card->answers)
            return ER_Timeout;
        return checkUpgrade(*card, request);
    });
    if (checked != ER_Success)
        return checked;

    auto job = std::make_shared<UpgradeJob>();
    job->sender = sender;
    job->request = request;
    job->bus = bus;
    {
        QMutexLocker lock(&m_mutex);
        // Check and replacement share one lock, so two callers cannot both find the engine idle
        // and start.
        if (m_job && m_job->running)
            return ER_Busy;
        job->future.reportStarted();
        job->future.setProgressRange(0, 100);
        m_job = job;
    }
    m_pool.start([this, job] { run(job); });
    if (sync) {
        QMutexLocker lock(&job->doneMutex);
        // running is tested under doneMutex, which run() also holds when it clears it, so the
        // wake-up cannot fall between test and wait. A negative timeout waits without limit; on
        // ER_Timeout the upgrade carries on.
        if (job->running && !job->done.wait(&job->doneMutex, timeoutMs < 0 ? ULONG_MAX : ulong(timeoutMs)))
            return ER_Timeout;
        return job->result == kUpgradeSucceeded ? ER_Success : ER_Failed;
    }
    return ER_Success;
}

void UpgradeEngine::run(const std::shared_ptr<UpgradeJob> &job)
{
    SimWall &wall = SimWall::instance();
    report(*job, 0, QStringLiteral("Preparing"));
    wall.waitWhileUpgradesHeld([&job] { return stopRequested(*job); });

    quint16 result = kUpgradeSucceeded;
    for (int step = 1; step <= kLastSendingStep && result == kUpgradeSucceeded; ++step) {
        if (stopRequested(*job)) {
            result = kUpgradeCanceled;
            break;
        }
        if (step == kFaultStep) {
            if (const auto fault = wall.faults().take(SimOp::UpgradeTransfer)) {
                result = fault->fault == SimFault::Timeout ? kUpgradeNoAnswer
                       : fault->fault == SimFault::Result  ? fault->code
                                                           : kUpgradeFailed;
                break;
            }
        }
        report(*job, step, QStringLiteral("Sending"));
        if (job->bus)
            publishBusProgress(job->request.type, step, BusUpgradeStatus::Running, QString());
        job->sent = true;
        if (const int delay = wall.upgradeStepDelay(); delay > 0)
            QThread::msleep(ulong(delay));
    }
    // A cancel during the last step's delay is caught here, before the card is touched.
    if (result == kUpgradeSucceeded && stopRequested(*job))
        result = kUpgradeCanceled;
    if (result == kUpgradeSucceeded) {
        result = wall.write([&job](SimWallModel &model) -> quint16 {
            SimSenderCard *card = model.card(job->sender);
            // The card is looked up again: it may have gone or stopped answering since start()
            // checked it.
            if (!card || !card->present || !card->answers)
                return kUpgradeNoAnswer;
            return SimUpgrade::apply(*card, job->request.type, job->request.port, job->request.card, job->request.data);
        });
    }
    wall.callLog().append(SimOp::UpgradeTransfer, {job->request.type, job->request.port, job->request.card}, result, job->sender);

    // The future ignores a progress value that does not rise, so the closing text needs the last
    // step plus one: a cancel seen after step 30 ends at 31, a failed apply after step 98 at 99.
    report(*job, result == kUpgradeSucceeded ? 100 : job->progress + 1, resultText(result));
    if (job->bus) {
        const bool succeeded = result == kUpgradeSucceeded;
        publishBusProgress(job->request.type, job->progress, succeeded ? BusUpgradeStatus::Success : BusUpgradeStatus::Fail,
                           succeeded ? QString() : resultText(result));
    }
    job->future.reportResult(result);
    QMutexLocker lock(&job->doneMutex);
    // The result is stored before running clears, because result() reads both without doneMutex
    // and returns the stored value once running is false. reportFinished() comes after, so code
    // reacting to the finished future can start another upgrade without ER_Busy.
    job->result = result;
    job->running = false;
    job->future.reportFinished();
    job->done.wakeAll();
}

std::shared_ptr<UpgradeJob> UpgradeEngine::job() const
{
    QMutexLocker lock(&m_mutex);
    return m_job;
}

QFuture<quint16> UpgradeEngine::future() const
{
    const auto current = job();
    if (!current)
        return QFuture<quint16>();
    return current->future.future();
}

bool UpgradeEngine::cancel()
{
    const auto current = job();
    if (!current || !current->running)
        return false;
    // Set before the wake-up, so a held worker that rechecks its stop condition finds it.
    current->cancelRequested = true;
    SimWall::instance().wakeUpgrades();
    return true;
}

quint16 UpgradeEngine::result() const
{
    const auto current = job();
    if (!current || current->running)
        return ResultCode::kNoUpgradeResult;
    return current->result;
}

bool UpgradeEngine::isSend() const
{
    const auto current = job();
    // Stays true once the first step went out, even if the upgrade then fails.
    return current && current->sent;
}

bool UpgradeEngine::isStarted() const
{
    return job() != nullptr;
}

bool UpgradeEngine::isUpgrading() const
{
    const auto current = job();
    return current && current->running;
}

bool UpgradeEngine::isFile() const
{
    const auto current = job();
    return current && current->request.type != kUpgradeCorrectData;
}

quint16 UpgradeEngine::fileType() const
{
    const auto current = job();
    return current ? current->request.type : 0xffff;
}

quint8 UpgradeEngine::portIndex() const
{
    const auto current = job();
    return current ? current->request.port : 0;
}

quint16 UpgradeEngine::moduleIndex() const
{
    const auto current = job();
    return current ? current->request.card : 0;
}

} // namespace Internal
} // namespace DAPI
