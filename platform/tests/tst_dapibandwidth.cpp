#include "TestWall.h"

#include <QTemporaryDir>

// The minimum port bandwidth on the simulated wall: the card in use or every card in use takes the
// value, an injected failure changes nothing, and the value is kept in the saved state.
class tst_DapiBandwidth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cardsWritten_data();
    void cardsWritten();
    void injectedFailure();
    void keptInSavedState();

private:
    static QJsonObject threeCards() { return TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2), TestWall::senderCard(3, 2)}); }
    static quint16 bandwidthOf(int index)
    {
        return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->minPortBandwidth; });
    }
};

void tst_DapiBandwidth::init()
{
    // Cards 1 and 2 in use, card 2 the one the calls address; card 3 detected only.
    QVERIFY(TestWall::loadAndConnect(threeCards(), 1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().callLog().clear();
}

void tst_DapiBandwidth::cardsWritten_data()
{
    QTest::addColumn<bool>("allSenders");
    QTest::addColumn<QList<quint16>>("expected");
    QTest::newRow("card in use") << false << QList<quint16>{0, 300, 0};
    QTest::newRow("every card in use") << true << QList<quint16>{300, 300, 0};
}

void tst_DapiBandwidth::cardsWritten()
{
    QFETCH(bool, allSenders);
    QFETCH(QList<quint16>, expected);
    QCOMPARE(DAPI::setMinPortBandwidth(300, allSenders), DAPI::ER_Success);
    QCOMPARE((QList<quint16>{bandwidthOf(1), bandwidthOf(2), bandwidthOf(3)}), expected);
    const QVector<SimCall> calls = SimWall::instance().callLog().calls(SimOp::setMinPortBandwidth);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args, (QVariantList{quint16(300), allSenders}));
}

void tst_DapiBandwidth::injectedFailure()
{
    SimWall::instance().faults().failNext(SimOp::setMinPortBandwidth, SimFault::Timeout);
    QCOMPARE(DAPI::setMinPortBandwidth(512, true), DAPI::ER_Timeout);
    QCOMPARE(bandwidthOf(1), quint16(0));
    QCOMPARE(bandwidthOf(2), quint16(0));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::setMinPortBandwidth), 1);

    // A card in use that stopped answering is reported; the others still take the value.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; });
    QCOMPARE(DAPI::setMinPortBandwidth(512, true), DAPI::ER_Timeout);
    QCOMPARE(bandwidthOf(2), quint16(512));

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QCOMPARE(DAPI::setMinPortBandwidth(100, false), DAPI::ER_NoDevice);
    QCOMPARE(DAPI::setMinPortBandwidth(100, true), DAPI::ER_NoDevice);
}

void tst_DapiBandwidth::keptInSavedState()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state.json"));
    QVERIFY(SimWall::instance().load(threeCards(), nullptr, state));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCOMPARE(DAPI::setMinPortBandwidth(1024, false), DAPI::ER_Success);
    QCOMPARE(SimWall::instance().toJson().value(QStringLiteral("senderCards")).toArray().at(2).toObject().value(QStringLiteral("minPortBandwidth")).toInt(), 1024);

    // The same description started again finds the value in its saved state.
    QVERIFY(SimWall::instance().load(threeCards(), nullptr, state));
    QCOMPARE(bandwidthOf(3), quint16(1024));
    QCOMPARE(bandwidthOf(1), quint16(0));
}

QTEST_MAIN(tst_DapiBandwidth)
#include "tst_dapibandwidth.moc"
