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

#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqEndpoint.h"

#include <QJsonArray>
#include <QJsonObject>

#include <zmq_addon.hpp>

#include <atomic>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// True once nothing listens on the port of the address any more.
inline bool portFree(const std::string &address, std::string_view port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(std::uint16_t(std::stoi(std::string(port))));
    ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr *>(&where), sizeof where) == 0;
    ::close(probe);
    return bound;
}

// Sends one request straight to the device's client port and stops the device while its card is
// busy over it: the card takes the request up and is done with it only once the device's broker
// has gone. False when the card never took the request. A stop that never comes back ends the
// test program, since its threads cannot be left behind.
inline bool stopWhileBusy(Device &device, const std::string &name, const std::string &body)
{
    const auto begun = std::make_shared<std::atomic_bool>(false);
    const std::string address = device.address();
    device.faults().setWork(name, [begun, address] {
        *begun = true;
        for (int i = 0; i < 6000 && !portFree(address, Zbus::kBrokerClientPort); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    zmq::context_t context;
    zmq::socket_t client(context, zmq::socket_type::dealer);
    client.set(zmq::sockopt::linger, 0);
    client.connect("tcp://" + address + ":" + std::string(Zbus::kBrokerClientPort));
    std::vector<zmq::message_t> request;
    request.emplace_back();
    request.emplace_back(Zbus::kClientHeader.data(), Zbus::kClientHeader.size());
    request.emplace_back(name);
    request.emplace_back(body);
    if (!zmq::send_multipart(client, request) || !QTest::qWaitFor([&begun] { return bool(*begun); }, 30000))
        return false;
    std::atomic_bool stopped{false};
    std::thread stopping([&] {
        device.device().stop();
        stopped = true;
    });
    if (!QTest::qWaitFor([&stopped] { return bool(stopped); }, 60000))
        qFatal("the device did not stop: its card's answer or publication waits for a broker that has gone");
    stopping.join();
    return true;
}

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
