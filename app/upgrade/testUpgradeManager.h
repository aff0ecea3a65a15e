#pragma once

#include <IUpgradeManager.h>

// The PC's side of the devices' upgrade registry: a device program that wants an upgrade calls
// registerWorker over the bus, and the program goes to the update manager. Called on the request
// thread of the upgrade-service host; it keeps no state, so any number of them behave alike.
class testUpgradeManager : public IUpgradeManager
{
public:
    void registerWorker(UpgradeVersionEntity info) override;
    int queryUpgradeNum() override;
    std::string getAndroidId() override;
};
