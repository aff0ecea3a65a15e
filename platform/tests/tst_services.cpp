#include "DataManager9K.h"
#include "Skyload.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// The 9K parameter store of the module-parameter library and the self-update library's stand-in.
class tst_Services : public QObject
{
    Q_OBJECT

private slots:
    void parameterStoreReadsBack();
    void parameterStoreBounds_data();
    void parameterStoreBounds();
    void selfUpdateIsAbsent();
    void selfUpdateStandIn();
};

void tst_Services::parameterStoreReadsBack()
{
    DataManager9K *store = DataManager9K::instance();
    QCOMPARE(store, DataManager9K::instance());
    QSignalSpy changed(store, &DataManager9K::sig_9KParaChanged);
    // Five bytes are offered with a length of 4, so addresses 2 to 5 are filled and 0x99 is left
    // out; address 6 still reads 0 below.
    QVERIFY(store->set9kPara(QByteArray::fromHex("4000200099"), 2, 4));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toUInt(), 2u);
    QCOMPARE(changed.at(0).at(1).value<ushort>(), ushort(4));
    QCOMPARE(store->get9kPara(2, 4), QByteArray::fromHex("40002000"));
    QCOMPARE(store->get9kPara(6, 1), QByteArray(1, '\0'));
}

void tst_Services::parameterStoreBounds_data()
{
    QTest::addColumn<uint>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("announced");
    QTest::newRow("last byte") << 9215u << 1 << true << 1;
    // The store ends at address 9215, so four bytes from 9214 are cut to two and the signal
    // announces 2, not 4. Reading the four back gives two 0x7f and two zeros.
    QTest::newRow("across the end") << 9214u << 4 << true << 2;
    QTest::newRow("beyond the end") << 9216u << 1 << false << 0;
    QTest::newRow("nothing to store") << 0u << 0 << false << 0;
}

void tst_Services::parameterStoreBounds()
{
    QFETCH(uint, address);
    QFETCH(int, length);
    QFETCH(bool, stored);
    QFETCH(int, announced);
    DataManager9K *store = DataManager9K::instance();
    QSignalSpy changed(store, &DataManager9K::sig_9KParaChanged);
    QCOMPARE(store->set9kPara(QByteArray(length, '\x7f'), address, ushort(length)), stored);
    QCOMPARE(changed.count(), stored ? 1 : 0);
    if (stored)
        QCOMPARE(int(changed.at(0).at(1).value<ushort>()), announced);
    // Reads always give the length asked for; what lies beyond the store reads as 0.
    const QByteArray read = store->get9kPara(address, ushort(length));
    QCOMPARE(read.size(), length);
    QCOMPARE(read.count('\x7f'), announced);
}

void tst_Services::selfUpdateIsAbsent()
{
    QVERIFY(!Skyload::instance());
    const int before = Skyload::preQuitCount();
    // preQuit() is static and counts even without an instance.
    Skyload::preQuit();
    QCOMPARE(Skyload::preQuitCount(), before + 1);
}

void tst_Services::selfUpdateStandIn()
{
    auto *updater = new Skyload;
    Skyload::setInstance(updater);
    QCOMPARE(Skyload::instance(), updater);
    updater->setSoftwareName(QStringLiteral("Lumora"));
    updater->loadTranslations(qApp);
    updater->setBaseData(QStringLiteral("1.0.0.4"), QString(), false);
    updater->checkUpgrade(true);
    QCOMPARE(updater->softwareName(), QStringLiteral("Lumora"));
    QVERIFY(updater->translationsLoaded());
    QCOMPARE(updater->baseVersion(), QStringLiteral("1.0.0.4"));
    QCOMPARE(updater->checkCount(), 1);
    QVERIFY(updater->lastCheckAtStartUp());
    QVERIFY(updater->isHidden());

    // The properties are set before the hand-over is asked for.
    bool propertiesSet = false;
    // A direct connection runs the lambda inside offerUpgrade(), so it sees the properties as they
    // are at the moment of the signal, and propertiesSet can be checked straight after.
    connect(updater, &Skyload::sig_requestStartDetached, updater, [&propertiesSet] {
        propertiesSet = qApp->property("upgrade").toBool()
            && qApp->property("upgradePath").toString() == QStringLiteral("/opt/upgrade --silent");
    }, Qt::DirectConnection);
    updater->offerUpgrade(QStringLiteral("/opt/upgrade --silent"));
    QVERIFY(propertiesSet);

    delete updater;
    QVERIFY(!Skyload::instance());
}

QTEST_MAIN(tst_Services)
#include "tst_services.moc"
