/*
 * Checks the HDMI timing record and the EDID images of a simulated sender card through the DAPI
 * calls. Each test brings its own wall, drives the connected card with writes and reads, and
 * compares either the DAPI answer or the card held in SimWall. Faults queued in SimWall make the
 * next call of one operation fail. The last tests save and reload the wall and offer it
 * descriptions it has to refuse.
 */
#include "TestWall.h"

#include <QtTest>

namespace {

QJsonObject classicWithChip()
{
    QJsonObject card = TestWall::senderCard(1, 2);
    card.insert(QStringLiteral("hdmiChipType"), 1);
    return card;
}

// Looks at the card inside the simulator instead of asking DAPI, so a check does not depend on the
// read path. The card pointer is not tested, so card 1 has to be in the loaded wall.
QByteArray cardEdid(int channel)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->edidImages.value(channel); });
}

} // namespace

class TestDapiHdmi : public QObject
{
    Q_OBJECT

private slots:
    void timingRecordRoundTrip();
    void edidWritesByPieceWholeAndByte();
    void savedAndLoadedWithTheWall();
    void refusedDescriptions_data();
    void refusedDescriptions();
};

void TestDapiHdmi::timingRecordRoundTrip()
{
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({classicWithChip(), TestWall::senderCard(2, 16)})));
    QByteArray record(24, '\0');
    record[4] = char(0x80);
    QCOMPARE(DAPI::WriteHDIMIAdvanceScreenPara(record, true, 2000), DAPI::ER_Success);
    // The total answer is the 24 record bytes plus one more at index 24, which is 0 after the
    // first write and 1 after the second.
    QCOMPARE(DAPI::GetHDMIAdvanceScreenParaTotal(), record + QByteArray(1, '\0'));
    QCOMPARE(DAPI::WriteHDIMIAdvanceScreenPara(record, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDMIAdvanceScreenParaTotal().at(24), '\1');
    QCOMPARE(DAPI::ReadHDIMIAdvanceScreenPara(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDIMIAdvanceScreenPara(), record);
    QCOMPARE(DAPI::WriteHDIMIAdvanceScreenPara(record.left(23), true, 2000), DAPI::ER_InvalidParam);

    // A failed read keeps the previous answer.
    SimWall::instance().faults().failNext(SimOp::ReadHDIMIAdvanceScreenPara, SimFault::Timeout);
    QCOMPARE(DAPI::ReadHDIMIAdvanceScreenPara(true, 2000), DAPI::ER_Timeout);
    QCOMPARE(DAPI::GetHDIMIAdvanceScreenPara(), record);

    // A card without an HDMI chip has no output timing.
    QJsonObject noChip = TestWall::senderCard(1, 2);
    noChip.insert(QStringLiteral("hdmiChipType"), DAPI::UI::EHDMIChipType_None);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({noChip})));
    QCOMPARE(DAPI::ReadHDIMIAdvanceScreenPara(true, 2000), DAPI::ER_NotSupported);
}

void TestDapiHdmi::edidWritesByPieceWholeAndByte()
{
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({classicWithChip(), TestWall::senderCard(2, 16)})));
    QCOMPARE(DAPI::GetEDIDData(1), QByteArray(256, '\0'));
    // With a length of 16 the first number is a piece index: piece 2 starts at 2 * 16 = 32 and
    // piece 15 at 15 * 16 = 240, the last 16 of the 256 bytes.
    QCOMPARE(DAPI::writeFacTest_UpdateEDID(2, QByteArray(16, 'a'), 16, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::writeHDMIEDID(15, QByteArray(16, 'b'), 16), quint16(DAPI::ER_Success));
    QCOMPARE(DAPI::writeEDIDStr(17, 0x22, true, 2000), DAPI::ER_Success);
    QByteArray expected(256, '\0');
    expected.replace(32, 16, QByteArray(16, 'a'));
    expected.replace(240, 16, QByteArray(16, 'b'));
    expected[17] = 0x22;
    QCOMPARE(DAPI::GetEDIDData(1), expected);
    // Piece 16 would start at 256, just past the image; in the next call 15 bytes do not match the
    // stated length of 16.
    QCOMPARE(DAPI::writeFacTest_UpdateEDID(16, QByteArray(16, 'a'), 16, true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::writeHDMIEDID(1, QByteArray(15, 'a'), 16), quint16(DAPI::ER_InvalidParam));

    const QByteArray whole(256, 'z');
    // With a length of 256 the first number selects the channel instead, so channel 3 takes the
    // whole image and channel 1 keeps its pieces.
    QCOMPARE(DAPI::writeHDMIEDID(3, whole, 256), quint16(DAPI::ER_Success));
    QCOMPARE(cardEdid(3), whole);
    QCOMPARE(cardEdid(1), expected);

    SimWall::instance().faults().failNext(SimOp::writeEDIDStr);
    QCOMPARE(DAPI::writeEDIDStr(17, 0x33, true, 2000), DAPI::ER_Failed);
    QCOMPARE(cardEdid(1).at(17), char(0x22));
    // Unlike the timing record, a timed-out EDID read answers with an empty array and not with the
    // previous image.
    SimWall::instance().faults().failNext(SimOp::GetEDIDData, SimFault::Timeout);
    QVERIFY(DAPI::GetEDIDData(1).isEmpty());
}

void TestDapiHdmi::savedAndLoadedWithTheWall()
{
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({classicWithChip()})));
    // Eight bytes repeated 32 times make the 256 bytes of a whole image.
    const QByteArray image = QByteArray::fromHex(QByteArray("00ffffffffffff00").repeated(32));
    QCOMPARE(DAPI::writeHDMIEDID(4, image, 256), quint16(DAPI::ER_Success));
    QByteArray record(24, '\x07');
    QCOMPARE(DAPI::WriteHDIMIAdvanceScreenPara(record, true, 2000), DAPI::ER_Success);
    const QJsonObject saved = SimWall::instance().toJson();
    QVERIFY(TestWall::load(saved));
    // Copies the card out of the model. A missing card becomes a default one, so the comparisons
    // fail instead of a null pointer being followed.
    const SimSenderCard card = SimWall::instance().read([](const SimWallModel &model) {
        const SimSenderCard *found = model.card(TestWall::uuidOf(1));
        return found ? *found : SimSenderCard();
    });
    QCOMPARE(card.edidImages.value(4), image);
    QCOMPARE(card.advanceScreenPara, record);
}

void TestDapiHdmi::refusedDescriptions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("short image") << QStringLiteral("edid") << QJsonValue(QJsonObject{{QStringLiteral("1"), QStringLiteral("00 ff")}});
    // The image here has its full 256 bytes, so only the channel key can be the reason for the
    // refusal.
    QTest::newRow("channel not a number") << QStringLiteral("edid")
                                          << QJsonValue(QJsonObject{{QStringLiteral("x"), QString(QStringLiteral("00 ")).repeated(256).trimmed()}});
    QTest::newRow("short timing record") << QStringLiteral("advanceScreenPara") << QJsonValue(QStringLiteral("00 01"));
}

void TestDapiHdmi::refusedDescriptions()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject card = classicWithChip();
    card.insert(key, value);
    QString error;
    QVERIFY(!SimWall::instance().load(TestWall::wall({card}), &error));
    QVERIFY2(error.contains(key), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDapiHdmi)
#include "tst_dapihdmi.moc"
