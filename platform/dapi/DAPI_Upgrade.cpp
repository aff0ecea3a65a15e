// Firmware upgrades and the transfer of correction data, through the upgrade engine.
#include "DAPI.h"

#include "DapiInternal.h"
#include "DapiUpgrade.h"
#include "PortByte.h"

#include <QFile>

namespace DAPI {

using namespace Internal;

namespace {

// All four UpgradeFile overloads end here. args is what gets logged, request is what the engine
// works on; they differ where a path or a default address is involved.
EResult startUpgrade(const QVariantList &args, const UpgradeEngine::Request &request, bool sync, int timeoutMs)
{
    // The card is fetched once, so the engine and the log entry get the same card even if the card
    // in use changes in between.
    const QUuid sender = currentCard();
    return EResult(SimDeviceCall::logged(
        SimOp::UpgradeFile, args, [&] { return UpgradeEngine::instance().start(sender, request, sync, timeoutMs); }, sender));
}

// The file's bytes; empty when it cannot be read, which the engine refuses as a file error.
QByteArray readUpgradeFile(const QString &path)
{
    QFile file(path);
    // An existing but empty file gives the same empty result as one that cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

EResult UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync, int timeoutMs)
{
    return startUpgrade({type, data, port, card, sync, timeoutMs}, {type, data, port, card}, sync, timeoutMs);
}

EResult UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs)
{
    // Without an address the request covers all ports and all receiving cards, while the logged
    // arguments stay those the caller passed.
    return startUpgrade({type, data, sync, timeoutMs}, {type, data, PortByte::kAllPorts, PortByte::kAllReceivingCards}, sync,
                        timeoutMs);
}

EResult UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync, int timeoutMs)
{
    // The log gets the path, the engine the contents. The file is read completely before the
    // engine is started, so later changes to it do not affect this upgrade.
    return startUpgrade({type, path, port, card, sync, timeoutMs}, {type, readUpgradeFile(path), port, card}, sync, timeoutMs);
}

EResult UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs)
{
    return startUpgrade({type, path, sync, timeoutMs},
                        {type, readUpgradeFile(path), PortByte::kAllPorts, PortByte::kAllReceivingCards}, sync, timeoutMs);
}

QFuture<quint16> UpgradeFuture()
{
    return UpgradeEngine::instance().future();
}

bool CancelUpgrade()
{
    // The call itself is reported as ER_Success either way; whether the engine really canceled
    // comes back through this captured variable.
    bool canceled = false;
    libraryCall(SimOp::CancelUpgrade, {}, [&] {
        canceled = UpgradeEngine::instance().cancel();
        return ER_Success;
    });
    return canceled;
}

quint16 UpgradeResult()
{
    // The state queries from here on ask the single engine instance directly, without an entry
    // through libraryCall, and take no card.
    return UpgradeEngine::instance().result();
}

bool IsUpgradeSend()
{
    return UpgradeEngine::instance().isSend();
}

bool IsUpgradeStarted()
{
    return UpgradeEngine::instance().isStarted();
}

bool IsUpgrading()
{
    return UpgradeEngine::instance().isUpgrading();
}

bool IsUpgradeFile()
{
    return UpgradeEngine::instance().isFile();
}

bool IsUpgradeFinished()
{
    // The plain opposite of IsUpgrading: it tells that no upgrade is running, not that one
    // succeeded. UpgradeResult has the outcome.
    return !UpgradeEngine::instance().isUpgrading();
}

quint16 UpgradingFileType()
{
    return UpgradeEngine::instance().fileType();
}

quint8 UpgradingPortIndex()
{
    return UpgradeEngine::instance().portIndex();
}

quint16 UpgradingModuleIndex()
{
    return UpgradeEngine::instance().moduleIndex();
}

} // namespace DAPI
