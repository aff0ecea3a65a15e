/*
 * Forwards upgrade queries, cancellation and module observers unchanged to the DAPI functions of
 * the same names, holding no state of its own, and sets up a bus service to receive upgrade
 * registrations.
 */
#include "DeviceLibrary.h"

#include <UpgradeVersionEntity.h>
#include <ZBusService.h>

#include <utility>

namespace DeviceLibrary {

QFuture<quint16> UpgradeFuture()
{
    // The DAPI qualifier is essential here and in the wrappers below: unqualified, the name would
    // resolve to this namespace's own function, which would call itself without end.
    return DAPI::UpgradeFuture();
}

bool CancelUpgrade()
{
    return DAPI::CancelUpgrade();
}

quint16 UpgradeResult()
{
    return DAPI::UpgradeResult();
}

bool IsUpgradeSend()
{
    return DAPI::IsUpgradeSend();
}

bool IsUpgradeStarted()
{
    return DAPI::IsUpgradeStarted();
}

bool IsUpgrading()
{
    return DAPI::IsUpgrading();
}

bool IsUpgradeFile()
{
    return DAPI::IsUpgradeFile();
}

bool IsUpgradeFinished()
{
    return DAPI::IsUpgradeFinished();
}

quint16 UpgradingFileType()
{
    return DAPI::UpgradingFileType();
}

quint8 UpgradingPortIndex()
{
    return DAPI::UpgradingPortIndex();
}

quint16 UpgradingModuleIndex()
{
    return DAPI::UpgradingModuleIndex();
}

// The void pointer drops the observer's type, so the compiler cannot check what callers pass.
void registerModuleObserver(int id, void *observer)
{
    DAPI::registerModuleObserver(id, observer);
}

void removeModuleObserver(int id, void *observer)
{
    DAPI::removeModuleObserver(id, observer);
}

void offerUpgradeRegistry(const QString &address, std::function<void(UpgradeVersionEntity)> registration)
{
    // The service object only names the broker: what it serves belongs to the transport.
    ZBusService service;
    if (!address.isEmpty())
        service.setRemoteIP(address.toStdString());
    // The handler outlives this call, so anything it captures by reference must too.
    service.registerWorker(std::move(registration));
}

} // namespace DeviceLibrary
