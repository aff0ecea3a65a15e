/*
 * Starts a peer process and checks how the service manager names, addresses, shares and drops its
 * endpoints by comparing return values with the frames the peer reports. Calls go out through an
 * endpoint taken from the manager, and the peer's request events then show which service name
 * travelled on the wire. Because the manager's state outlives each test function, most tests begin
 * by pointing it at the device again, and those that set a service name set it back to empty. The
 * shutdown test comes last and ends with the manager initialised and its endpoints cleared.
 */
#include "ZbusTestSupport.h"

#include "zmq/IZmqNodeHolder.h"
#include "zmq/ServiceManager.h"
#include "zmq/ZbusNode.h"
#include "zmq/ZbusProtocol.h"
#include "zmq/ZmqEndpoint.h"

#include <QtTest>

namespace {

// Counts notifications, so a test can tell one callback per address change from several.
struct CountingHolder : IZmqNodeHolder
{
    void resubscribe() override { ++resubscribed; }
    int resubscribed = 0;
};

// The service name of the request the device received next.
QByteArray nextServiceName(ZbusPeer &device)
{
    // Each call takes one request event, so every request a test sends needs its own check, or
    // later checks would read an older name. Frame 1 holds the name; a request with fewer frames
    // gives an empty array, because value() tolerates a missing index.
    const auto request = device.nextEvent(QStringLiteral("request"));
    return request ? ZbusPeer::frames(*request).value(1) : QByteArray("<no request>");
}

} // namespace

// The service manager and endpoints against a python3-zmq device (ROUTER on 4502 echoing each
// request, PUB on 4500, SUB on 4501). The manager is the process's singleton: test functions run
// in order and share it.
class tst_ServiceManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsAtDefaults();
    void initIsIdempotent();
    void serviceFollowsPrefix();
    void wireNamesOfPrefixedAndDefaultEndpoints();
    void endpointAddress();
    void remoteAddressMovesNodeAndHolders();
    void deleteAndClear();
    void registerServiceUsesPlainNameAndEndpointAddress();
    void readyExitThenInit();

private:
    std::unique_ptr<ZbusPeer> m_device;
};

// Qt Test runs this once before the other slots. It leaves the manager alone, so the next test
// still sees the default addresses.
void tst_ServiceManager::initTestCase()
{
    m_device = std::make_unique<ZbusPeer>(QStringLiteral("device"));
    START_PEER(*m_device);
}

// Has to stay ahead of any test that changes the remote address, since nothing here resets the
// singleton first.
void tst_ServiceManager::startsAtDefaults()
{
    ServiceManager &manager = ServiceManager::instance();
    QCOMPARE(&ServiceManager::instance(), &manager);
    std::string ip;
    std::string port;
    manager.frontendAddr(ip, port);
    QCOMPARE(ip, std::string("127.0.0.1"));
    QCOMPARE(port, std::string("4501"));
    QCOMPARE(manager.Service()->address(), std::string(Zbus::kDefaultDeviceAddress));
}

void tst_ServiceManager::initIsIdempotent()
{
    ServiceManager &manager = ServiceManager::instance();
    const auto context = manager.context();
    Endpoint *endpoint = manager.Service();
    manager.setRemoteIP(m_device->address());
    // Read after the address change, so the comparison below covers only the two init() calls.
    ZbusNode *node = manager.ZmqCtrlNode();
    manager.init();
    manager.init();
    QCOMPARE(manager.context(), context);
    QCOMPARE(manager.Service(), endpoint);
    QCOMPARE(manager.ZmqCtrlNode(), node);
}

void tst_ServiceManager::serviceFollowsPrefix()
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setRemoteIP(m_device->address());
    Endpoint *plain = manager.Service();
    // The current name selects what Service() returns, and the same name must give the same
    // endpoint by either route. The empty name leads back to the plain endpoint.
    manager.setCurServiceName("FIRMWARE");
    Endpoint *firmware = manager.Service();
    QVERIFY(firmware != plain);
    QCOMPARE(manager.Service(), firmware);
    QCOMPARE(manager.getServiceByName("FIRMWARE"), firmware);
    QCOMPARE(static_cast<ZmqEndpoint *>(firmware)->prefix(), std::string("FIRMWARE"));
    QCOMPARE(firmware->address(), m_device->address());
    manager.setCurServiceName("");
    QCOMPARE(manager.Service(), plain);
}

void tst_ServiceManager::wireNamesOfPrefixedAndDefaultEndpoints()
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setRemoteIP(m_device->address());
    ZbusBytes reply;

    manager.setCurServiceName("FIRMWARE");
    QVERIFY(manager.Service()->call("::IUpgradeWorker::dataTransfer", toBytes("\x80"), reply));
    QCOMPARE(nextServiceName(*m_device), QByteArray("FIRMWARE::IUpgradeWorker::dataTransfer"));
    // The prefix is joined to any name without a separator, even one that lacks a leading "::":
    // "FIRMWARE" + "mmi.service" gives "FIRMWAREmmi.service".
    QVERIFY(manager.Service()->call("mmi.service", toBytes("::IUpgradeWorker::dataTransfer"), reply));
    QCOMPARE(nextServiceName(*m_device), QByteArray("FIRMWAREmmi.service"));

    manager.setCurServiceName("");
    QVERIFY(manager.Service()->call("::IBacklightService::setBacklight", toBytes("\x80"), reply));
    QCOMPARE(nextServiceName(*m_device), QByteArray("::IBacklightService::setBacklight"));
    // The device echoes the request, so the reply must equal the single byte 0x80 that was sent.
    QCOMPARE(fromBytes(reply), QByteArray("\x80"));
}

void tst_ServiceManager::endpointAddress()
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setRemoteIP(m_device->address());
    Endpoint *endpoint = manager.getServiceByName("ADDRESSED");
    // Fetching by name does not apply the manager's remote address: the new endpoint starts at the
    // default. Setting an empty address below returns it there.
    QCOMPARE(endpoint->address(), std::string(Zbus::kDefaultDeviceAddress));
    endpoint->setAddress("127.0.0.9");
    QCOMPARE(endpoint->address(), std::string("127.0.0.9"));
    endpoint->setAddress("");
    QCOMPARE(endpoint->address(), std::string(Zbus::kDefaultDeviceAddress));

    // Service() always re-addresses to the device first.
    manager.setCurServiceName("ADDRESSED");
    endpoint->setAddress("127.0.0.9");
    QCOMPARE(manager.Service()->address(), m_device->address());
    manager.setCurServiceName("");
}

void tst_ServiceManager::remoteAddressMovesNodeAndHolders()
{
    ZbusPeer otherPort(QStringLiteral("device"), {QStringLiteral("--pub-port"), QStringLiteral("5000")});
    START_PEER(otherPort);
    ServiceManager &manager = ServiceManager::instance();
    // Static: the manager has no way to forget a holder and tells it at every later address change.
    static CountingHolder holder;
    manager.registerZmqCtrlNodeHolder(&holder);
    // The repeated registration must not count twice: one address change below gives 1, not 2.
    manager.registerZmqCtrlNodeHolder(&holder);

    // The port given here is the one the node subscribes to. The frontend takes over the new IP
    // but keeps its own port, 4501.
    manager.setRemoteAddr(otherPort.address(), "5000");
    QCOMPARE(holder.resubscribed, 1);
    std::string ip;
    std::string port;
    manager.frontendAddr(ip, port);
    QCOMPARE(ip, otherPort.address());
    QCOMPARE(port, std::string("4501"));

    // The node now listens on port 5000 of the new address.
    std::atomic<bool> delivered{false};
    const auto subscription = manager.ZmqCtrlNode()->subscribe(
        "v1/upgrade/upgradeProgress", [&](const std::string &, const ZbusBytes &) { delivered = true; });
    // A ZeroMQ publisher drops messages that no subscriber has asked for yet, so a single send
    // could be lost while the subscription is still connecting.
    otherPort.command({{"repeat", ZbusPeer::hexFrames({"v1/upgrade/upgradeProgress", "\x80"})}});
    QTRY_VERIFY_WITH_TIMEOUT(delivered, 15000);
    otherPort.command({{"repeat", QJsonValue::Null}});

    manager.setRemoteIP(m_device->address());
    QCOMPARE(holder.resubscribed, 2);
    manager.frontendAddr(ip, port);
    QCOMPARE(ip, m_device->address());
    manager.setFrontendAddr("127.0.0.8", "4999");
    manager.frontendAddr(ip, port);
    QCOMPARE(ip, std::string("127.0.0.8"));
    QCOMPARE(port, std::string("4999"));
}

void tst_ServiceManager::deleteAndClear()
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setRemoteIP(m_device->address());
    // The empty name is refused although Service() hands out an endpoint for it.
    QVERIFY(!manager.deleteServiceByName(""));
    QVERIFY(!manager.deleteServiceByName("NEVER_MADE"));

    Endpoint *old = manager.getServiceByName("DELETED");
    // The changed address marks the old endpoint. Comparing pointers would prove little, since a
    // new object may reuse freed memory. Don't use this pointer after the deletion.
    old->setAddress("127.0.0.9");
    QVERIFY(manager.deleteServiceByName("DELETED"));
    QVERIFY(!manager.deleteServiceByName("DELETED"));
    // A fresh endpoint, not the old one (whose address was changed).
    QCOMPARE(manager.getServiceByName("DELETED")->address(), std::string(Zbus::kDefaultDeviceAddress));

    manager.getServiceByName("CLEARED");
    manager.clearAllService();
    QVERIFY(!manager.deleteServiceByName("CLEARED"));
    manager.setCurServiceName("");
    ZbusBytes reply;
    // After clearing, Service() must still supply a working plain endpoint; pointers fetched
    // earlier have to be fetched again.
    QVERIFY(manager.Service()->call("::IPowerService::getStatus", toBytes("\x80"), reply));
    QCOMPARE(nextServiceName(*m_device), QByteArray("::IPowerService::getStatus"));
}

void tst_ServiceManager::registerServiceUsesPlainNameAndEndpointAddress()
{
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    ServiceManager &manager = ServiceManager::instance();
    // The endpoint's prefix equals the service name on purpose: if registration added the prefix,
    // the name would appear twice in the last frame checked below.
    Endpoint *endpoint = manager.getServiceByName("::IUpgradeManager::registerWorker");
    endpoint->setAddress(broker.address());
    QVERIFY(endpoint->registerService("::IUpgradeManager::registerWorker",
                                      [](const std::string &, const ZbusBytes &, ZbusBytes &) {}));
    const auto ready = broker.nextEvent(QStringLiteral("worker"));
    QVERIFY(ready);
    // The worker's READY message in the Majordomo protocol: empty delimiter, protocol header,
    // command byte 0x01, service name.
    QCOMPARE(ZbusPeer::frames(*ready),
             (QList<QByteArray>{"", "MDPW01", QByteArray("\x01", 1), "::IUpgradeManager::registerWorker"}));
    QCOMPARE(static_cast<ZmqEndpoint *>(endpoint)->workerCount(), std::size_t(1));
    // Workers stop with their endpoint.
    QVERIFY(manager.deleteServiceByName("::IUpgradeManager::registerWorker"));
}

void tst_ServiceManager::readyExitThenInit()
{
    ServiceManager &manager = ServiceManager::instance();
    manager.setRemoteIP(m_device->address());
    // Must be fetched before readyExit(), so that it holds the context from before the shutdown.
    Endpoint *before = manager.Service();
    manager.readyExit(nullptr);
    QVERIFY(!manager.context());

    // Endpoints made now have no context: they refuse instead of crashing.
    Endpoint *orphan = manager.getServiceByName("AFTER_EXIT");
    orphan->setAddress(m_device->address());
    // Filled in advance to show that a refused call leaves the caller's reply untouched.
    ZbusBytes reply = toBytes("kept");
    GlogCapture log;
    QVERIFY(!orphan->call("::IAudioService::getSource", toBytes("\x80"), reply));
    QCOMPARE(fromBytes(reply), QByteArray("kept"));
    QVERIFY(!orphan->registerService("svc", [](const std::string &, const ZbusBytes &, ZbusBytes &) {}));
    // One error from the refused call and one from the refused registration.
    QCOMPARE(log.count(google::GLOG_ERROR, "the bus is shut down"), 2);

    // Endpoints made before keep their context and go on working.
    QVERIFY(before->call("::IAudioService::getSource", toBytes("\x80"), reply));
    QCOMPARE(nextServiceName(*m_device), QByteArray("::IAudioService::getSource"));

    manager.init();
    QVERIFY(manager.context());
    // init() does not repair the endpoint made during the shutdown. It is still stored under its
    // name, so it must be deleted before getServiceByName() can create one with the new context.
    QVERIFY(manager.deleteServiceByName("AFTER_EXIT"));
    Endpoint *renewed = manager.getServiceByName("AFTER_EXIT");
    renewed->setAddress(m_device->address());
    QVERIFY(renewed->registerService(
        "svc", [](const std::string &, const ZbusBytes &, ZbusBytes &) {}));
    manager.clearAllService();
}

// Runs the slots under a QCoreApplication, which gives an event loop without needing a display.
QTEST_GUILESS_MAIN(tst_ServiceManager)
#include "tst_servicemanager.moc"
