#pragma once

#include "SimBusDevice.h"

#include <QUuid>

#include <memory>
#include <vector>

// The simulated devices of the wall's bus cards, as the program runs them: one for every bus card
// whose description gives it a bus address, started with the wall and stopped at exit.
class SimBusDevices
{
public:
    SimBusDevices() = default;
    ~SimBusDevices();
    SimBusDevices(const SimBusDevices &) = delete;
    SimBusDevices &operator=(const SimBusDevices &) = delete;

    // Starts the devices of the wall as it is now; what starts and what cannot is logged. Returns
    // how many run.
    int start(const SimBusOptions &options = {});
    void stop();
    // The running device of that card, or null.
    SimBusDevice *device(const QUuid &card) const;

private:
    std::vector<std::unique_ptr<SimBusDevice>> m_devices;
};
