#pragma once

#include "SimBusContext.h"
#include "SimBusFaults.h"
#include "SimBusLog.h"

#include <QString>
#include <QUuid>

#include <memory>

// The network-attached controller of one bus card (classes 9 and 16) of the simulated wall, so that
// the bus cards work without hardware like the classic cards do. On one loopback address it binds
// what the program connects to: the publications of the device on 4500 (XPUB), the publications of
// the program on 4501 (XSUB, relayed to 4500, where the device's own programs hear them too), the
// Majordomo clients on 4502 and workers on 4503 (ROUTERs). Behind its broker it answers every
// operation of the bus library's service tables from the card's state on the wall (SimBusCatalogue),
// logs what reaches it (SimBusLog) and takes injected failures (SimBusFaults). It runs a bus thread
// and a service thread between start() and stop().
class SimBusDevice
{
public:
    explicit SimBusDevice(QUuid card, SimBusOptions options = {});
    ~SimBusDevice();
    SimBusDevice(const SimBusDevice &) = delete;
    SimBusDevice &operator=(const SimBusDevice &) = delete;

    // Binds the four ports on the address, "random" for a free one of 127.0.0.0/8, and starts. Any
    // address outside 127.0.0.0/8 is refused. On false (error says why) nothing is left running.
    bool start(const QString &address, QString *error = nullptr);
    // Ends both threads and closes the ports; packages being gathered are thrown away.
    void stop();
    bool isRunning() const { return m_running != nullptr; }
    QString address() const { return m_address; }
    QUuid card() const { return m_card; }

    SimBusLog &log() { return m_log; }
    SimBusFaults &faults() { return m_faults; }

private:
    struct Running;

    bool bindOn(const QString &address, QString *error);

    QUuid m_card;
    SimBusOptions m_options;
    SimBusLog m_log;
    SimBusFaults m_faults;
    QString m_address;
    std::unique_ptr<Running> m_running;
};
