#pragma once

#include <DAPI.h>

#include <QFuture>
#include <QString>

#include <functional>

class UpgradeVersionEntity;

// What the device library keeps for no card in particular: the one upgrade that runs (or ran last),
// whichever card it was started for, and the observers of the bus devices' publications.
namespace DeviceLibrary {

QFuture<quint16> UpgradeFuture();
bool CancelUpgrade();
quint16 UpgradeResult();
bool IsUpgradeSend();
bool IsUpgradeStarted();
bool IsUpgrading();
bool IsUpgradeFile();
bool IsUpgradeFinished();
quint16 UpgradingFileType();
quint8 UpgradingPortIndex();
quint16 UpgradingModuleIndex();
void registerModuleObserver(int id, void *observer);
void removeModuleObserver(int id, void *observer);
// Serves the PC's upgrade registry on the bus broker of the device at that address (empty: the
// bus's default) from now on: each registration a device's program sends goes to the handler, on
// the bus's thread, for as long as the process lives.
void offerUpgradeRegistry(const QString &address, std::function<void(UpgradeVersionEntity)> registration);

} // namespace DeviceLibrary
