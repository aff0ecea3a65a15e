/*
 * Checks how a port and sub-port are packed into one byte and unpacked again, which values address
 * everything, and the numeric result codes. The expected numbers are written out instead of taken
 * from the constants, so a changed constant fails here.
 */
#include <PortByte.h>
#include <ResultCode.h>

#include <QtTest>

class tst_PortTypes : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void allAddresses();
    void resultCodes();
};

void tst_PortTypes::encode_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("subPort");
    QTest::addColumn<quint8>("expected");
    QTest::newRow("first port") << 0 << 0 << quint8(0x00);
    // 2 shifted left by 5 is 0x40, and port 3 makes it 0x43.
    QTest::newRow("sub-port in top bits") << 3 << 2 << quint8(0x43);
    QTest::newRow("highest port and sub-port") << 31 << 7 << quint8(0xff);
    // 33 is 0b100001; the low five bits leave 1.
    QTest::newRow("port wider than five bits is cut") << 33 << 0 << quint8(0x01);
    // 9 keeps its low three bits, 1, which shifted by 5 gives 0x20.
    QTest::newRow("sub-port wider than three bits is cut") << 0 << 9 << quint8(0x20);
}

void tst_PortTypes::encode()
{
    QFETCH(int, port);
    QFETCH(int, subPort);
    QFETCH(quint8, expected);
    QCOMPARE(PortByte::make(port, subPort), expected);
}

void tst_PortTypes::decode_data()
{
    QTest::addColumn<quint8>("byte");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("subPort");
    QTest::newRow("zero") << quint8(0x00) << 0 << 0;
    QTest::newRow("port 3 sub-port 2") << quint8(0x43) << 3 << 2;
    QTest::newRow("all bits") << quint8(0xff) << 31 << 7;
}

void tst_PortTypes::decode()
{
    QFETCH(quint8, byte);
    QFETCH(int, port);
    QFETCH(int, subPort);
    QCOMPARE(PortByte::port(byte), port);
    QCOMPARE(PortByte::subPort(byte), subPort);
    // Packing the decoded parts must give the same byte back, so no bit is lost.
    QCOMPARE(PortByte::make(port, subPort), byte);
}

void tst_PortTypes::allAddresses()
{
    QVERIFY(PortByte::addressesAllPorts(255));
    // 31 is the highest single port, not the address of all.
    QVERIFY(!PortByte::addressesAllPorts(31));
    QVERIFY(PortByte::addressesAllCards(255));
    QVERIFY(!PortByte::addressesAllCards(0));
    QVERIFY(PortByte::addressesAllReceivingCards(0xffff));
    // 0xff means every card as a card number, but is an ordinary receiving-card index.
    QVERIFY(!PortByte::addressesAllReceivingCards(0xff));
}

void tst_PortTypes::resultCodes()
{
    QCOMPARE(ResultCode::kSuccess, quint16(1));
    QCOMPARE(ResultCode::kFailed, quint16(0xE000));
    QCOMPARE(ResultCode::kImportFailed, quint16(0xE002));
    QCOMPARE(ResultCode::kWriteParamFailed, quint16(0xE003));
    QCOMPARE(ResultCode::kNoUpgradeResult, quint16(0xE005));
    QVERIFY(ResultCode::isSuccess(1));
    QVERIFY(!ResultCode::isSuccess(0));
    QVERIFY(!ResultCode::isSuccess(0xE000));
}

QTEST_APPLESS_MAIN(tst_PortTypes)
#include "tst_porttypes.moc"
