#pragma once

#include <UpgradeVersionEntity.h>

#include <string>

// The PC's side of the devices' upgrade registry: a device program that wants an upgrade calls
// registerWorker over the bus (where the upgrade dialog's owner offers the worker), and the program
// goes to the update manager. Called on the bus's request thread; it keeps no state, so any number
// of them behave alike.
class testUpgradeManager
{
public:
    void registerWorker(UpgradeVersionEntity info);
    int queryUpgradeNum();
    std::string getAndroidId();
};
