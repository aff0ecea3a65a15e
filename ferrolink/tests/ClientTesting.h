#pragma once

// Helpers of the client facade and control adapter tests. The device is zbus_peer.py in client-peer
// mode (python3-zmq) on a random loopback address; request bodies are read by python3-msgpack.

#include "ProxyTesting.h"

#include "zmq/ServiceManager.h"
#include "zmq/ZmqEndpoint.h"

#include <ControlAdapter.h>
#include <IService.h>
#include <MsgBody.h>

#include <QMutex>

#include <utility>

// What the device is to answer, in order, and what it must then have received: "service body" per
// request, the body as python3-msgpack reads it (alive probes: their body as text).
struct Exchange
{
    QList<QPair<QByteArray, QByteArray>> script;
    QStringList requests;

    // The alive probes of the methods: the first `alive` answer "200", the next one (if any) "404".
    Exchange &probes(const char *interfaceName, const QList<QByteArray> &methods, int alive = -1)
    {
        if (alive < 0)
            alive = methods.size();
        for (int i = 0; i < methods.size() && i <= alive; ++i) {
            const QByteArray name = "::" + QByteArray(interfaceName) + "::" + methods.at(i);
            script << qMakePair(QByteArrayLiteral("mmi.service"), i < alive ? QByteArrayLiteral("200") : "404");
            requests << QStringLiteral("mmi.service ") + QString::fromLatin1(name);
        }
        return *this;
    }
    // The operation's own request, its body as described, and the reply (a Python literal, see replyBody).
    Exchange &call(const QByteArray &service, const QString &request, const QString &reply)
    {
        script << qMakePair(service, replyBody(reply));
        requests << QString::fromLatin1(service) + QLatin1Char(' ') + request;
        return *this;
    }
};
Q_DECLARE_METATYPE(Exchange)

// The device of the adapter tests: the transport's device address points at it.
class AdapterDevice
{
public:
    AdapterDevice()
        : m_peer(QStringLiteral("client-peer"))
    {
    }
    bool start(QString *failure)
    {
        if (!peer::available()) {
            *failure = QStringLiteral("SKIP: python3-msgpack is not installed");
            return false;
        }
        if (!m_peer.start(failure))
            return false;
        ControlAdapter::getInstance().setRemoteIP(m_peer.address());
        return true;
    }
    std::string address() const { return m_peer.address(); }
    void script(const Exchange &exchange)
    {
        for (const auto &[service, body] : exchange.script)
            m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", service, body})}});
    }
    void reply(const QByteArray &service, const QByteArray &body)
    {
        m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", service, body})}});
    }
    // Every request received since the last look, ended by a sentinel request of our own (so nothing
    // the operation sent can still be on its way). Service names keep their prefix.
    QStringList received()
    {
        // The sentinel goes to this device, also while the transport addresses another one.
        const std::string prefix = currentPrefix();
        reply(QByteArray::fromStdString(prefix) + "sentinel", "\x80");
        ZmqEndpoint own(ServiceManager::instance().context(), prefix);
        own.setAddress(m_peer.address());
        ZbusBytes answer;
        own.call("sentinel", ZbusBytes{0x80}, answer);
        QStringList requests = std::exchange(m_early, QStringList());
        while (const auto event = m_peer.nextEvent(QStringLiteral("request"))) {
            const QList<QByteArray> frames = ZbusPeer::frames(*event);
            if (frames.value(1).endsWith("sentinel"))
                return requests;
            requests << request(frames);
        }
        return requests << QStringLiteral("<no sentinel>");
    }
    // Waits until the next request has reached the device (received() still lists it): a call left
    // running after its time-out sends when its thread gets to it, which on a busy machine can be
    // after the next call's request.
    bool awaitRequest(int timeoutMs = 60000)
    {
        const auto event = m_peer.nextEvent(QStringLiteral("request"), timeoutMs);
        if (!event)
            return false;
        m_early << request(ZbusPeer::frames(*event));
        return true;
    }
    // The prefix the transport's requests carry now (set by the tests through the adapter).
    static std::string &currentPrefix()
    {
        static std::string prefix;
        return prefix;
    }

private:
    static QString request(const QList<QByteArray> &frames)
    {
        const QByteArray body = frames.value(2);
        const bool probe = frames.value(1).endsWith("mmi.service");
        return QString::fromLatin1(frames.value(1)) + QLatin1Char(' ') + (probe ? QString::fromLatin1(body) : describe(body));
    }

    ZbusPeer m_peer;
    QStringList m_early; // requests awaited before received() was asked
};

// A module observer that keeps what it was handed (on the subscription thread).
class RecordingService : public IService
{
public:
    void update(void *variantData) override
    {
        const auto *message = static_cast<MsgBody *>(variantData);
        QMutexLocker locker(&m_mutex);
        m_topics << QString::fromStdString(message->name);
        if (m_read)
            m_values << m_read(message->Data());
    }
    int serviceType() override { return 0; }
    void reset() override {}
    bool hasCallback(unsigned int key) override { return m_callables.count(key) != 0; }
    bool hasKey(std::string key) override { return m_numbers.count(key) != 0; }

    void setReader(std::function<QString(void *)> read) { m_read = std::move(read); }
    QStringList topics() const
    {
        QMutexLocker locker(&m_mutex);
        return m_topics;
    }
    QStringList values() const
    {
        QMutexLocker locker(&m_mutex);
        return m_values;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_topics;
    QStringList m_values;
    std::function<QString(void *)> m_read;
};
