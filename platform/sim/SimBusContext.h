#pragma once

#include "SimBusFaults.h"
#include "SimWall.h"

#include <zmq/ZbusTypes.h>

#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <string>

// How a simulated bus device behaves where tests and runners may choose.
struct SimBusOptions
{
    // Serves the whole catalogue under this prefix too (as after a transfer left the prefix set).
    std::string cataloguePrefix;
    // Packages announced larger than this are refused (PACKAGE_TOO_LARGE).
    qint64 transferLimit = qint64(256) << 20;
    // Where packages are gathered while they arrive; the system's temporary folder when empty.
    QString transferFolder;
    std::chrono::milliseconds heartbeatInterval{500};
    // A worker that sends nothing for this long is forgotten.
    std::chrono::milliseconds workerLiveness{2500};
    // A request that no worker takes within this time is dropped.
    std::chrono::milliseconds requestExpiry{10000};
};

// What the services of one device share: its card on the simulated wall, its options and faults,
// and the way to publish on the device's relay. Services run on the device's service thread only.
class SimBusContext
{
public:
    using Publisher = std::function<void(const std::string &topic, const ZbusBytes &data)>;

    SimBusContext(QUuid card, SimBusOptions options, SimBusFaults &faults, Publisher publish)
        : m_card(card)
        , m_options(std::move(options))
        , m_faults(faults)
        , m_publish(std::move(publish))
    {
    }

    QUuid card() const { return m_card; }
    const SimBusOptions &options() const { return m_options; }
    SimBusFaults &faults() { return m_faults; }
    void publish(const std::string &topic, const ZbusBytes &data) const { m_publish(topic, data); }

    // f(const SimSenderCard &) under the wall's lock; fallback when the card is not on the wall.
    template<class R, class F>
    R read(F &&f, R fallback = R()) const
    {
        return SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *card = model.card(m_card);
            return card ? R(f(*card)) : fallback;
        });
    }
    // f(SimSenderCard &) under the wall's lock; the wall is saved afterwards.
    template<class R, class F>
    R write(F &&f, R fallback = R())
    {
        return SimWall::instance().write([&](SimWallModel &model) {
            SimSenderCard *card = model.card(m_card);
            return card ? R(f(*card)) : fallback;
        });
    }

private:
    QUuid m_card;
    SimBusOptions m_options;
    SimBusFaults &m_faults;
    Publisher m_publish;
};
