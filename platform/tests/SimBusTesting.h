#pragma once

// Helpers of the simulated bus device tests: a device on a random loopback address over a small
// test wall, an endpoint that reaches it through the bus library's own transport, and the
// independent peers of the bus library's tests (zbus_peer.py on python3-zmq, msgpack_peer.py on
// python3-msgpack), which live with those tests.
#undef TEST_SOURCE_DIR
#define TEST_SOURCE_DIR FERROLINK_TEST_SOURCE_DIR
#include "ProxyTesting.h"
#include "TestWall.h"

#include "SimBusDevice.h"

#include "zmq/ZmqEndpoint.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace SimBusTesting {

inline QUuid busCard()
{
    return TestWall::uuidOf(1);
}

// One bus card (class 16) with two ports of two receiving cards; `bus` is its bus part.
inline QJsonObject wall(const QJsonObject &bus = {}, const QJsonObject &overrides = {})
{
    QJsonObject card = TestWall::senderCard(1, 16);
    card.insert(QStringLiteral("hdmiChipType"), 2);
    card.insert(QStringLiteral("android"), true);
    card.insert(QStringLiteral("mac"), QStringLiteral("02:00:5e:00:02:65"));
    card.insert(QStringLiteral("versions"), QJsonObject{{QStringLiteral("fpga"), QStringLiteral("F1.0")},
                                                        {QStringLiteral("hdmi"), QStringLiteral("H1.0")},
                                                        {QStringLiteral("android"), QStringLiteral("11.0.0")}});
    if (!bus.isEmpty())
        card.insert(QStringLiteral("bus"), bus);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        card.insert(it.key(), it.value());
    return TestWall::wall({card});
}

// A device of the test wall's bus card and an endpoint (on a context of its own) that reaches it.
class Device
{
public:
    explicit Device(SimBusOptions options = {})
        : m_device(busCard(), std::move(options))
    {
    }
    ~Device()
    {
        m_endpoint.reset();
        m_context.reset();
    }

    // Loads the wall (afresh, or over the state saved in statePath) and starts the device on a
    // random address.
    bool start(const QJsonObject &description = wall(), const QString &statePath = {}, QString *failure = nullptr)
    {
        QString error;
        const bool loaded = statePath.isEmpty() ? TestWall::load(description)
                                                : SimWall::instance().load(description, &error, statePath);
        if (!loaded || !m_device.start(QStringLiteral("random"), &error)) {
            if (failure)
                *failure = QStringLiteral("device did not start: ") + error;
            return false;
        }
        m_context = std::make_shared<zmq::context_t>();
        m_endpoint = std::make_unique<ZmqEndpoint>(m_context, std::string());
        m_endpoint->setAddress(address());
        return true;
    }

    SimBusDevice &device() { return m_device; }
    SimBusLog &log() { return m_device.log(); }
    SimBusFaults &faults() { return m_device.faults(); }
    Endpoint *endpoint() const { return m_endpoint.get(); }
    std::string address() const { return m_device.address().toStdString(); }

    // One request through the bus library's client: its reply body, nothing when none came.
    std::optional<ZbusBytes> call(const std::string &service, const ZbusBytes &body)
    {
        ZbusBytes reply;
        if (!m_endpoint->call(service, body, reply))
            return std::nullopt;
        return reply;
    }

private:
    SimBusDevice m_device;
    std::shared_ptr<zmq::context_t> m_context;
    std::unique_ptr<ZmqEndpoint> m_endpoint;
};

// The entries of the log whose answer starts with `answer`.
inline QVector<SimBusLogEntry> entriesAnswered(const SimBusLog &log, const QString &answer)
{
    QVector<SimBusLogEntry> found;
    for (const SimBusLogEntry &entry : log.entries()) {
        if (entry.answer.startsWith(answer))
            found.append(entry);
    }
    return found;
}

inline bool logged(const SimBusLog &log, const QString &name, const QString &answer)
{
    for (const SimBusLogEntry &entry : log.entries()) {
        if (entry.name == name && entry.answer.startsWith(answer))
            return true;
    }
    return false;
}

} // namespace SimBusTesting
