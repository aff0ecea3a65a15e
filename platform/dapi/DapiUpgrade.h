#pragma once

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QThreadPool>
#include <QUuid>

#include <memory>

namespace DAPI {
namespace Internal {

struct UpgradeJob;

// Runs one upgrade at a time on the library's own thread: it sends the data in steps of one
// percent (reported with a text on the job's future), then applies it to the card: a new version,
// or the correction data of the receiving cards.
class UpgradeEngine
{
public:
    struct Request
    {
        quint16 type = 0;
        QByteArray data;
        quint8 port = 0xff;
        quint16 card = 0xffff;
    };

    static UpgradeEngine &instance();
    ~UpgradeEngine();

    // 1 when started; a refusal code otherwise. With sync, waits up to timeoutMs for the end.
    quint16 start(const QUuid &sender, const Request &request, bool sync, int timeoutMs);
    QFuture<quint16> future() const;
    bool cancel();
    quint16 result() const;
    bool isSend() const;
    bool isStarted() const;
    bool isUpgrading() const;
    bool isFile() const;
    quint16 fileType() const;
    quint8 portIndex() const;
    quint16 moduleIndex() const;

private:
    UpgradeEngine();
    void run(const std::shared_ptr<UpgradeJob> &job);
    std::shared_ptr<UpgradeJob> job() const;

    mutable QMutex m_mutex;
    std::shared_ptr<UpgradeJob> m_job;
    QThreadPool m_pool;
};

enum class BusUpgradeStatus { Running, Success, Fail };

// Tells the observer of the bus devices' publications (DAPI::registerModuleObserver) of one step
// of a bus card's upgrade, as the card publishes it; called on the engine's thread.
void publishBusProgress(quint16 upgradeType, int percent, BusUpgradeStatus status, const QString &error);

} // namespace Internal
} // namespace DAPI
