#include "ProxyTables.h"

#include <IUpgradeWorker.h>

// The service proxies against the device: every operation's wire name, request body (and the
// asynchronous encoder's, which must be the same bytes) and result, and each proxy's all-alive order.
class tst_Proxies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { START_PEER(m_device); }
    void operations_data();
    void operations();
    void allAlive_data();
    void allAlive();
    void dataTransferOutput_data();
    void dataTransferOutput();

private:
    ProxyDevice m_device;
};

void tst_Proxies::operations_data()
{
    addProxyColumns();
    addBaseControlSystemRows();
    addPipServiceRows();
    addUpgradeRows();
    addMaintenanceRows();
    addWindowRows();
    addControlSystemRows();
    addDeviceRows();
}

void tst_Proxies::operations()
{
    VERIFY_PROXY_ROW(m_device);
}

void tst_Proxies::allAlive_data()
{
    QTest::addColumn<AliveCheck>("check");
    QTest::addColumn<QList<QByteArray>>("order");
    addBaseControlSystemAlive();
    addPipServiceAlive();
    addUpgradeAlive();
    addMaintenanceAlive();
    addWindowAlive();
    addControlSystemAlive();
    addDeviceAlive();
}

void tst_Proxies::allAlive()
{
    QFETCH(AliveCheck, check);
    QFETCH(QList<QByteArray>, order);
    verifyAllAlive(m_device, check, order);
}

void tst_Proxies::dataTransferOutput_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("output");
    QTest::newRow("failed call") << "refuse" << 5 << "channel->transactIUpgradeWorker::dataTransfer Error\n";
    QTest::newRow("empty reply") << "" << 6 << "_response.empty()\n";
    QTest::newRow("answer") << "{'_return_': 'FILE_EXISTED'}" << 4 << "";
    QTest::newRow("empty answer") << "{'_return_': ''}" << 6 << "";
    QTest::newRow("reply not MessagePack") << "hex:c1" << 6 << "";
}

// Only a failed call and an empty reply are reported, one line each, on standard output.
void tst_Proxies::dataTransferOutput()
{
    QFETCH(QString, reply);
    QFETCH(int, result);
    QFETCH(QString, output);
    m_device.answer("::IUpgradeWorker::dataTransfer", reply);
    StdoutCapture capture;
    QCOMPARE(int(IUpgradeWorkerProxy(m_device.endpoint()).dataTransfer(TransferPackageEntity())), result);
    QCOMPARE(QString::fromStdString(capture.text()), output);
    QVERIFY(m_device.request());
}

QTEST_GUILESS_MAIN(tst_Proxies)
#include "tst_proxies.moc"
