/*
 * Checks what a service proxy gets from its shared base: how an operation becomes a wire name, how
 * a call reaches the endpoint, and how the alive probe reads its answer. Where an answer matters
 * it is scripted before the proxy is called, and the calls the endpoint recorded are inspected
 * afterwards, with no socket involved. The last case uses an endpoint from the service manager and
 * a peer process instead, to see the frames as sent. Endpoints are declared ahead of the proxies
 * that point at them, since a proxy holds a bare pointer.
 */
#include "ZbusTestSupport.h"

#include "zmq/Endpoint.h"
#include "zmq/ServiceManager.h"
#include "zmq/ServiceProxyBase.h"

#include <QtTest>

#include <optional>

// Registers the optional as a Qt meta type, which addColumn and QFETCH need; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// Endpoint that records each call and answers from a script (a missing answer is a failed call).
class ScriptedEndpoint : public Endpoint
{
public:
    bool call(const std::string &method, const ZbusBytes &request, ZbusBytes &reply) override
    {
        // Recorded before the script is consulted, so failed calls are counted too.
        calls.append({QString::fromStdString(method), fromBytes(request)});
        // An exhausted script and an entry without a value both fail the call and leave reply
        // untouched, but only the entry is used up: a script of no value, then "200", fails once
        // and then answers 200.
        if (answers.isEmpty() || !answers.first().has_value()) {
            if (!answers.isEmpty())
                answers.removeFirst();
            return false;
        }
        reply = toBytes(*answers.takeFirst());
        return true;
    }
    bool registerService(const std::string &, ZbusServiceHandler) override { return false; }

    QList<std::optional<QByteArray>> answers;
    QList<QPair<QString, QByteArray>> calls;
};

// The shape every proxy takes: its interface first, then the shared base.
class IDemoService
{
public:
    virtual bool ping() = 0;
    virtual bool pong() = 0;
};

class IDemoServiceProxy : public IDemoService, public ServiceProxyBase
{
public:
    IDemoServiceProxy(Endpoint *channel = nullptr)
        : ServiceProxyBase(channel)
    {
    }
    virtual ~IDemoServiceProxy() {}

    bool ping() override
    {
        ZbusBytes reply;
        // The reply is dropped unread, so the result tells only whether the call went through.
        return invoke(wireName("IDemoService", "ping"), toBytes("\x80"), reply);
    }
    bool pong() override { return false; }
    bool isPingAlive() const { return isAlive(wireName("IDemoService", "ping")); }
    // The order matters to allAliveStopsAtFirstFailure: ping is probed first, pong second.
    bool isAllAlive() const { return areAllAlive({"::IDemoService::ping", "::IDemoService::pong"}); }
};

} // namespace

// What the service proxies share: the endpoint they call through and the alive probe.
class tst_ServiceProxyBase : public QObject
{
    Q_OBJECT
private slots:
    void onlyFieldIsTheEndpoint();
    void copiesShareTheEndpoint();
    void aliveProbe_data();
    void aliveProbe();
    void allAliveStopsAtFirstFailure();
    void withoutEndpoint();
    void probeThroughPrefixedEndpoint();
};

void tst_ServiceProxyBase::onlyFieldIsTheEndpoint()
{
    // One pointer is for IDemoService's virtual table, the other is the endpoint: 16 bytes on a
    // 64-bit platform. A virtual function or a further field in ServiceProxyBase would enlarge the
    // proxy and fail this.
    QCOMPARE(sizeof(IDemoServiceProxy), sizeof(void *) + sizeof(Endpoint *));
    QCOMPARE(ServiceProxyBase::wireName("IBacklightService", "setBacklight"),
             std::string("::IBacklightService::setBacklight"));
}

void tst_ServiceProxyBase::copiesShareTheEndpoint()
{
    ScriptedEndpoint endpoint;
    endpoint.answers = {QByteArray("\x81"), QByteArray("\x81")};
    auto original = std::make_unique<IDemoServiceProxy>(&endpoint);
    IDemoServiceProxy copy(*original);
    IDemoServiceProxy assigned;
    assigned = copy;
    QCOMPARE(copy.endpoint(), &endpoint);
    QCOMPARE(assigned.endpoint(), &endpoint);
    // The copies must work without the object they came from, and its destruction must leave the
    // endpoint usable.
    original.reset();
    QVERIFY(copy.ping());
    QVERIFY(assigned.ping());
    QCOMPARE(endpoint.calls.size(), 2);
    QCOMPARE(endpoint.calls.at(0), qMakePair(QStringLiteral("::IDemoService::ping"), QByteArray("\x80")));
}

void tst_ServiceProxyBase::aliveProbe_data()
{
    QTest::addColumn<std::optional<QByteArray>>("answer");
    QTest::addColumn<bool>("alive");
    // Only the exact text counts as alive: "2000" and "20" would slip through a comparison of
    // prefixes in one direction or the other.
    QTest::newRow("200") << std::optional<QByteArray>("200") << true;
    QTest::newRow("404") << std::optional<QByteArray>("404") << false;
    QTest::newRow("2000") << std::optional<QByteArray>("2000") << false;
    QTest::newRow("20") << std::optional<QByteArray>("20") << false;
    QTest::newRow("OK") << std::optional<QByteArray>("OK") << false;
    // A call that succeeds with no bytes, unlike the next row, where the optional has no value and
    // the call itself fails.
    QTest::newRow("empty reply") << std::optional<QByteArray>("") << false;
    QTest::newRow("failed call") << std::optional<QByteArray>() << false;
}

void tst_ServiceProxyBase::aliveProbe()
{
    QFETCH(std::optional<QByteArray>, answer);
    QFETCH(bool, alive);
    ScriptedEndpoint endpoint;
    endpoint.answers = {answer};
    const IDemoServiceProxy proxy(&endpoint);
    QCOMPARE(proxy.isPingAlive(), alive);
    QCOMPARE(endpoint.calls.size(), 1);
    // The management service, with the operation's wire name and nothing else as body.
    QCOMPARE(endpoint.calls.at(0), qMakePair(QStringLiteral("mmi.service"), QByteArray("::IDemoService::ping")));
}

void tst_ServiceProxyBase::allAliveStopsAtFirstFailure()
{
    ScriptedEndpoint silent;
    // With no answers scripted the probe for ping fails, so pong must not be asked: one call, not
    // two.
    QVERIFY(!IDemoServiceProxy(&silent).isAllAlive());
    QCOMPARE(silent.calls.size(), 1);

    ScriptedEndpoint lastFails;
    lastFails.answers = {QByteArray("200"), QByteArray("404")};
    QVERIFY(!IDemoServiceProxy(&lastFails).isAllAlive());
    QCOMPARE(lastFails.calls.size(), 2);
    QCOMPARE(lastFails.calls.at(1).second, QByteArray("::IDemoService::pong"));

    ScriptedEndpoint allThere;
    allThere.answers = {QByteArray("200"), QByteArray("200")};
    QVERIFY(IDemoServiceProxy(&allThere).isAllAlive());
}

void tst_ServiceProxyBase::withoutEndpoint()
{
    GlogCapture log;
    IDemoServiceProxy proxy;
    QVERIFY(!proxy.ping());
    QVERIFY(!proxy.isPingAlive());
    // One error from ping and one from the probe; neither may dereference the null endpoint.
    QCOMPARE(log.count(google::GLOG_ERROR, "has no endpoint"), 2);
}

// Through a prefixed endpoint the probe's service name takes the prefix, its body does not.
void tst_ServiceProxyBase::probeThroughPrefixedEndpoint()
{
    ZbusPeer broker(QStringLiteral("client-peer"));
    START_PEER(broker);
    // The answer is scripted ahead because the probe below blocks this thread until it arrives.
    broker.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "FIRMWAREmmi.service", "200"})}});
    Endpoint *endpoint = ServiceManager::instance().getServiceByName("FIRMWARE");
    endpoint->setAddress(broker.address());
    const IDemoServiceProxy proxy(endpoint);
    QVERIFY(proxy.isPingAlive());
    const auto request = broker.nextEvent(QStringLiteral("request"));
    QVERIFY(request);
    QCOMPARE(ZbusPeer::frames(*request),
             (QList<QByteArray>{"MDPC01", "FIRMWAREmmi.service", "::IDemoService::ping"}));
    // The manager is shared by the whole process, so the endpoint set to this broker's address is
    // not left behind in it.
    ServiceManager::instance().clearAllService();
}

QTEST_GUILESS_MAIN(tst_ServiceProxyBase)
#include "tst_serviceproxybase.moc"
