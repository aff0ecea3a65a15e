#include "ProxyTables.h"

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

private:
    ProxyDevice m_device;
};

void tst_Proxies::operations_data()
{
    addProxyColumns();
    addBaseControlSystemRows();
    addPipServiceRows();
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
}

void tst_Proxies::allAlive()
{
    QFETCH(AliveCheck, check);
    QFETCH(QList<QByteArray>, order);
    verifyAllAlive(m_device, check, order);
}

QTEST_GUILESS_MAIN(tst_Proxies)
#include "tst_proxies.moc"
