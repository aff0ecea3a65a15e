#pragma once

// Helpers of the service proxy tests. The device is zbus_peer.py in client-peer mode (python3-zmq):
// it reports each request's frames and answers with the frames the test scripts. Request bodies are
// read back by msgpack_peer.py (python3-msgpack) and reply bodies written by it, so neither side of a
// check rests on our own MessagePack code.

#include "MsgpackPeer.h"
#include "RecordTesting.h"
#include "ZbusTestSupport.h"

#include "zmq/ZmqEndpoint.h"

#include <ByteBufferEntity.h>
#include <ProxyFrame.h>

#include <QtTest>

#include <zmq.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#define DUMP_RECORD(Record) DEFINE_RECORD_DUMP(Record, FERROLINK_##Record##_FIELDS)

// What an operation gave back, as text: the result by dump(), "void", "no result" for a reply without
// a usable one, or the exception it raised.
template<class F>
QString outcome(F &&call)
{
    try {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return QStringLiteral("void");
        } else {
            return dump(call());
        }
    } catch (const std::bad_any_cast &) {
        return QStringLiteral("bad_any_cast");
    } catch (const ferrolink::proxy::NoResult &) {
        return QStringLiteral("no result");
    } catch (const std::runtime_error &error) {
        return QString::fromLatin1(error.what());
    }
}

inline QByteArray bytesOf(const std::stringstream &stream)
{
    const std::string text = stream.str();
    return QByteArray(text.data(), int(text.size()));
}

// Runs an asynchronous encoder on a stream that already holds bytes and is in a failed state.
template<class F>
QByteArray encoded(F &&encoder)
{
    std::stringstream out;
    out << "stale";
    out.setstate(std::ios::failbit);
    encoder(out);
    if (!out.good())
        return QByteArrayLiteral("<stream left in a failed state>");
    return bytesOf(out);
}

// python3-msgpack's reading of a body, every part with its wire form ("{key:i32=5}"); "" for none.
inline QString describe(const QByteArray &body)
{
    if (body.isEmpty())
        return QString();
    const QStringList out = peer::run("describe", {QString::fromLatin1(body.toHex())});
    return out.value(0, QStringLiteral("<msgpack_peer.py failed>"));
}

// A reply body: "" is the empty body, "hex:..." raw bytes, anything else a Python literal that
// python3-msgpack packs (f32(x), i32(x), i64(x) force those forms).
inline QByteArray replyBody(const QString &reply)
{
    if (reply.isEmpty())
        return QByteArray();
    if (reply.startsWith(QLatin1String("hex:")))
        return QByteArray::fromHex(reply.mid(4).toLatin1());
    const QStringList out = peer::run("encode", {reply});
    return QByteArray::fromHex(out.value(0).toLatin1());
}

// The device side of the proxy tests and the endpoint that reaches it (started by START_PEER).
class ProxyDevice
{
public:
    ProxyDevice()
        : m_peer(QStringLiteral("client-peer"))
    {
    }
    ~ProxyDevice()
    {
        m_endpoint.reset();
        m_context.reset();
    }

    bool start(QString *failure)
    {
        if (!peer::available()) {
            *failure = QStringLiteral("SKIP: python3-msgpack is not installed");
            return false;
        }
        if (!m_peer.start(failure))
            return false;
        m_context = std::make_shared<zmq::context_t>();
        m_endpoint = std::make_unique<ZmqEndpoint>(m_context, std::string());
        m_endpoint->setAddress(m_peer.address());
        return true;
    }

    Endpoint *endpoint() const { return m_endpoint.get(); }

    // The reply to the next request, for the service named: reply is as replyBody() takes it, or
    // "refuse" for an answer of the wrong shape, on which the endpoint's call fails at once.
    void answer(const QByteArray &service, const QString &reply)
    {
        if (reply == QLatin1String("refuse")) {
            m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "not-" + service})}});
            return;
        }
        m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", service, replyBody(reply)})}});
    }

    // Service name and body of the next request the device received.
    std::optional<QPair<QByteArray, QByteArray>> request()
    {
        const auto event = m_peer.nextEvent(QStringLiteral("request"));
        if (!event)
            return std::nullopt;
        const QList<QByteArray> frames = ZbusPeer::frames(*event);
        if (frames.size() != 3 || frames.at(0) != "MDPC01")
            return qMakePair(QByteArrayLiteral("<malformed request>"), QByteArray());
        return qMakePair(frames.at(1), frames.at(2));
    }

    // Answers the alive probes in turn from the list ("200" alive, anything else not), then returns
    // the bodies of the probes the proxy sent to "mmi.service": one per answer, then "<extra request>"
    // when the proxy asked more (a sentinel request of our own must be the next one the device sees).
    template<class F>
    QList<QByteArray> probes(const QList<QByteArray> &answers, F &&check, bool *result)
    {
        for (const QByteArray &answer : answers)
            m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "mmi.service", answer})}});
        *result = check();
        QList<QByteArray> bodies;
        for (int i = 0; i < answers.size(); ++i) {
            const auto event = m_peer.nextEvent(QStringLiteral("request"));
            if (!event)
                return bodies;
            const QList<QByteArray> frames = ZbusPeer::frames(*event);
            bodies << (frames.value(1) == "mmi.service" ? frames.value(2) : "<not a probe>");
        }
        m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "sentinel", "\x80"})}});
        ZbusBytes reply;
        m_endpoint->call("sentinel", ZbusBytes{0x80}, reply);
        const auto next = m_peer.nextEvent(QStringLiteral("request"));
        if (!next || ZbusPeer::frames(*next).value(1) != "sentinel")
            bodies << "<extra request>";
        return bodies;
    }

private:
    ZbusPeer m_peer;
    std::shared_ptr<zmq::context_t> m_context;
    std::unique_ptr<ZmqEndpoint> m_endpoint;
};

// One operation of a proxy table: the call (its outcome as text) and its asynchronous encoder.
using ProxyCall = std::function<QString(Endpoint *)>;
using ProxyEncoder = std::function<QByteArray()>;
Q_DECLARE_METATYPE(ProxyCall)
Q_DECLARE_METATYPE(ProxyEncoder)

// PROXY_ROW(row name, Proxy, operation(arguments), asyncConvertMsg_operation(out, arguments))
#define PROXY_ROW(name, Proxy, call, encoder)                                                      \
    QTest::newRow((QByteArray(#Proxy ": ") + (name)).constData())                                  \
        << ProxyCall([=](Endpoint *endpoint) {                                                     \
               Proxy proxy(endpoint);                                                              \
               return outcome([&] { return proxy.call; });                                         \
           })                                                                                      \
        << ProxyEncoder([=] { return encoded([=](std::stringstream &out) { Proxy::encoder; }); })

// A row per (reply, outcome) pair of the list, all for the same call.
using ReplyOutcomes = QList<QPair<const char *, const char *>>;
#define PROXY_REPLY_ROWS(label, Proxy, call, encoder, service, request, outcomes)                  \
    for (const auto &[reply_, outcome_] : ReplyOutcomes outcomes)                                  \
    PROXY_ROW(QByteArray(label ", ") + reply_, Proxy, call, encoder) << (service) << (request) << reply_ << outcome_

// The columns of a proxy table: the wire name the request goes to, python3-msgpack's reading of its
// body, the scripted reply (see ProxyDevice::answer) and the outcome.
inline void addProxyColumns()
{
    QTest::addColumn<ProxyCall>("call");
    QTest::addColumn<ProxyEncoder>("encoder");
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("result");
}

// Runs the current row against the device: the request goes to the service with the body described,
// the encoder writes that very body, and the reply gives the outcome.
#define VERIFY_PROXY_ROW(device)                                                                   \
    do {                                                                                           \
        QFETCH(ProxyCall, call);                                                                   \
        QFETCH(ProxyEncoder, encoder);                                                             \
        QFETCH(QByteArray, service);                                                               \
        QFETCH(QString, request);                                                                  \
        QFETCH(QString, reply);                                                                    \
        QFETCH(QString, result);                                                                   \
        (device).answer(service, reply);                                                           \
        const QString got = call((device).endpoint());                                             \
        const auto sent = (device).request();                                                      \
        QVERIFY(sent);                                                                             \
        QCOMPARE(sent->first, service);                                                            \
        QCOMPARE(describe(sent->second), request);                                                 \
        QCOMPARE(encoder(), sent->second);                                                         \
        QCOMPARE(got, result);                                                                     \
    } while (false)

// isAllAlive() with the first missing service at every place in turn, then with none missing: the
// probes go out in the order given, stop at the first that is not "200", and only then is it false.
template<class F>
void verifyAllAlive(ProxyDevice &device, F &&check, const QList<QByteArray> &order)
{
    for (int missing = 0; missing <= order.size(); ++missing) {
        QList<QByteArray> answers;
        for (int i = 0; i < missing; ++i)
            answers << "200";
        if (missing < order.size())
            answers << "404";
        bool result = missing != order.size();
        QCOMPARE(device.probes(answers, [&] { return check(device.endpoint()); }, &result),
                 order.mid(0, answers.size()));
        QCOMPARE(result, missing == order.size());
    }
}

using AliveCheck = std::function<bool(Endpoint *)>;
Q_DECLARE_METATYPE(AliveCheck)

// ALIVE_ROW(Proxy, interface name, {operations in the order isAllAlive asks them})
#define ALIVE_ROW(Proxy, interfaceName, ...)                                                       \
    QTest::newRow(#Proxy) << AliveCheck([](Endpoint *endpoint) { return Proxy(endpoint).isAllAlive(); }) \
                          << wireNames(interfaceName, __VA_ARGS__)

// The wire names of an interface's operations, in the order given.
inline QList<QByteArray> wireNames(const char *interfaceName, const QList<QByteArray> &operations)
{
    QList<QByteArray> names;
    for (const QByteArray &operation : operations)
        names << "::" + QByteArray(interfaceName) + "::" + operation;
    return names;
}

inline ByteBufferEntity byteBuffer(const QByteArray &bytes, int length)
{
    ByteBufferEntity buffer;
    buffer.setData(std::vector<char>(bytes.begin(), bytes.end()));
    buffer.setLength(length);
    return buffer;
}
