/*
 * Checks how strategies travel from a 22-byte record through DAPI to the simulated card and back.
 * record() builds the input, Write stores it, Read fetches the card's list, and the two Get calls
 * answer from that fetched list. stored() looks straight into the model, so a test can tell what
 * the card holds from what was last read. An id of 0xFFFF asks the card for a free id, while any
 * other id must already be stored.
 */
#include "TestWall.h"

#include <QTemporaryDir>

// The automatic-brightness strategies a sender card keeps on the simulated wall: stored from the
// 22-byte record, read back in the card's order with the sensor type, replaced, deleted, at most 30,
// and kept in the saved state.
class tst_DapiStrategy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writeReadAndReplace();
    void refusedWrites_data();
    void refusedWrites();
    void thirtyAtMost();
    void deleteById();
    void failedReadKeepsLastAnswer();
    void describedAndSaved();

private:
    static QByteArray hms(int h, int m, int s)
    {
        // The times are three raw bytes and not text. The length is passed explicitly because
        // 18:00:00 contains zero bytes, which would end a C string early.
        const char bytes[3] = {char(h), char(m), char(s)};
        return QByteArray(bytes, 3);
    }
    // id, 06:30:00-18:00:00 (start hour moved by `shift`), screen 20-80 %, ambient 100-5000 lux, 10 %, 1 s, 50 %.
    static QByteArray record(quint16 id, int shift = 0)
    {
        // The numbers behind the two times are 16 bits with the low byte first: 88 13 is 0x1388,
        // which is 5000.
        QByteArray bytes = QByteArray::fromHex("ffff061e0012000014005000640088130a0001003200");
        // The id goes in low byte first, so 7 becomes 07 00 and 0xFFFF leaves the two ff bytes as
        // they are.
        bytes[0] = char(id & 0xff);
        bytes[1] = char(id >> 8);
        // Nothing checks the hour here: shift has to stay within -6 to 17 to give 0 to 23.
        bytes[2] = char(6 + shift);
        return bytes;
    }
    static QList<VDL::tagAutoBrightnessStrategyInfo> stored()
    {
        // A copy of the card's list, taken without any DAPI call, so it neither needs nor changes
        // the last read answer.
        return SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->strategies; });
    }
};

void tst_DapiStrategy::init()
{
    QVERIFY(TestWall::loadAndConnect());
}

void tst_DapiStrategy::writeReadAndReplace()
{
    // On an empty card the two writes get the ids 0 and 1, in the order written.
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("ZQ"), record(0xFFFF), true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF, -6), true, 2000), DAPI::ER_Success);
    // Nothing is fetched before the read.
    QVERIFY(DAPI::GetAutoVideoSourceBrightnessCtrlStrategy().isEmpty());
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    QList<VDL::tagAutoBrightnessStrategyInfo> list = DAPI::GetAutoVideoSourceBrightnessCtrlStrategy();
    QCOMPARE(list.size(), 2);
    // This refers into list, so it must not be used once list is assigned again further down.
    const VDL::tagAutoBrightnessStrategyInfo &first = list.at(0);
    QCOMPARE(first.id, quint16(0));
    QCOMPARE(first.startTime, hms(6, 30, 0));
    QCOMPARE(first.endTime, hms(18, 0, 0));
    // Gathered as int, the seven numbers of the record are compared in one step.
    QCOMPARE((QList<int>{first.screenMinBrightness, first.screenMaxBrightness, first.envMinBrightness, first.envMaxBrightness,
                         first.brightnessVarRange, first.timeVarRange, first.defaultBrightness}),
             (QList<int>{20, 80, 100, 5000, 10, 1, 50}));
    QCOMPARE(first.deviceName, QStringLiteral("ZQ"));
    QCOMPARE(list.at(1).id, quint16(1));
    QCOMPARE(list.at(1).deviceName, QStringLiteral("VK"));
    // The map goes from start to end time. The shift of -6 moves the second start to 00:30, and
    // since a QMap keeps one value per key, the differing starts keep both entries.
    QCOMPARE(DAPI::GetItemAllStrategyTime(),
             (QMap<QByteArray, QByteArray>{{hms(6, 30, 0), hms(18, 0, 0)}, {hms(0, 30, 0), hms(18, 0, 0)}}));

    // A stored id replaces that strategy in place, with the sensor type of the write.
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0, 3), true, 2000), DAPI::ER_Success);
    // Taken from the card, because the list Get answers is still that of the earlier read. The
    // start is now 6 + 3 = 9 o'clock.
    list = stored();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).startTime, hms(9, 30, 0));
    QCOMPARE(list.at(0).deviceName, QStringLiteral("VK"));
    // A freed id is given again.
    QCOMPARE(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(0, true, 2000), DAPI::ER_Success);
    // Only id 1 is left at this point, so 0 is free again. The new strategy goes to the end of the
    // list even though its id is the lower one.
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF), true, 2000), DAPI::ER_Success);
    QCOMPARE(stored().last().id, quint16(0));

    const QVector<SimCall> calls = SimWall::instance().callLog().calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy);
    // The log holds the record as the caller passed it, with 0xFFFF and not the id the card gave.
    QCOMPARE(calls.first().args, (QVariantList{QStringLiteral("ZQ"), record(0xFFFF), true, 2000}));
}

void tst_DapiStrategy::refusedWrites_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The record must be exactly 22 bytes: this row has 21 and the next one 23.
    QTest::newRow("short") << record(0xFFFF).left(21);
    QTest::newRow("long") << record(0xFFFF) + '\0';
    // The card is empty, so id 7 names nothing to replace, and it must not be taken as the id of a
    // new strategy.
    QTest::newRow("unknown id") << record(7);
}

void tst_DapiStrategy::refusedWrites()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), bytes, true, 2000), DAPI::ER_InvalidParam);
    QVERIFY(stored().isEmpty());
}

void tst_DapiStrategy::thirtyAtMost()
{
    // The records are identical, so equal times are no reason for refusal and only the count
    // matters. The ids run from 0 to 29.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF), true, 2000), DAPI::ER_Success);
    // Only the failure is checked here, not which error code it gives.
    QVERIFY(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF), true, 2000) != DAPI::ER_Success);
    QCOMPARE(stored().size(), 30);
    QCOMPARE(stored().last().id, quint16(29));
    // Changing one of the thirty is still allowed.
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(29, 1), true, 2000), DAPI::ER_Success);
}

void tst_DapiStrategy::deleteById()
{
    // The results are not checked in the loop; a write that failed would show in the ids and the
    // count below.
    for (int i = 0; i < 3; ++i)
        DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF, i), true, 2000);
    QCOMPARE(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(1, true, 2000), DAPI::ER_Success);
    QVERIFY(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(1, true, 2000) != DAPI::ER_Success);
    // 0xFFFF means a new id only in a write; in a delete it matches nothing.
    QVERIFY(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(0xFFFF, true, 2000) != DAPI::ER_Success);
    const auto list = stored();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).id, quint16(0));
    // The remaining strategies keep their ids, so the gap left by 1 stays.
    QCOMPARE(list.at(1).id, quint16(2));

    SimWall::instance().faults().failNext(SimOp::DeleteAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    // A delete that timed out must not have removed anything from the card.
    QCOMPARE(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(0, true, 2000), DAPI::ER_Timeout);
    QCOMPARE(stored().size(), 2);
}

void tst_DapiStrategy::failedReadKeepsLastAnswer()
{
    DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF), true, 2000);
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("VK"), record(0xFFFF, 1), true, 2000);
    SimWall::instance().faults().failNext(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    // The card holds two strategies by now but the last good read saw one, so both Get calls must
    // still answer one.
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Timeout);
    QCOMPARE(DAPI::GetAutoVideoSourceBrightnessCtrlStrategy().size(), 1);
    QCOMPARE(DAPI::GetItemAllStrategyTime().size(), 1);
}

void tst_DapiStrategy::describedAndSaved()
{
    // A description may hold what a card should not report: repeated ids and short times.
    QJsonObject card = TestWall::senderCard(1, 2);
    // Times are given as hex bytes, so 0c is 12 o'clock. The second entry repeats id 4, has a
    // start of one byte and leaves the other fields out.
    card.insert(QStringLiteral("strategies"),
                QJsonArray{QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("start"), QStringLiteral("08 00 00")},
                                       {QStringLiteral("end"), QStringLiteral("0c 00 00")}, {QStringLiteral("screen"), QJsonArray{30, 90}},
                                       {QStringLiteral("ambient"), QJsonArray{100, 8000}}, {QStringLiteral("deviceName"), QStringLiteral("VK")}},
                           QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("start"), QStringLiteral("08")}}});
    // The directory is removed when dir goes out of scope, so the state file lives just long
    // enough for both loads.
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state.json"));
    // The state path has to be passed to load() itself, so detecting and connecting follow as
    // separate steps. No state file exists yet, so the card starts from the description.
    QVERIFY(SimWall::instance().load(TestWall::wall({card}), nullptr, state));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    const auto list = DAPI::GetAutoVideoSourceBrightnessCtrlStrategy();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).envMaxBrightness, quint16(8000));
    QCOMPARE(list.at(1).id, quint16(4));
    // The short time comes back as it was described, one byte long and not padded to three.
    QCOMPARE(list.at(1).startTime, QByteArray(1, 8));

    // Two strategies carry id 4, and the delete takes only the first: the one left is the one with
    // the short start.
    QCOMPARE(DAPI::DeleteAutoVideoSourceBrightnessCtrlStrategy(4, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteAutoVideoSourceBrightnessCtrlStrategy(QStringLiteral("ZQ"), record(0xFFFF), true, 2000), DAPI::ER_Success);
    // A restart finds what the card kept.
    QVERIFY(SimWall::instance().load(TestWall::wall({card}), nullptr, state));
    // The same description is loaded again, so the changes can only come from the state file. The
    // model is read directly, which needs no connection.
    const auto kept = stored();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(0).startTime, QByteArray(1, 8));
    // Id 4 was the only one in use, so the write got the lowest free id, 0.
    QCOMPARE(kept.at(1).id, quint16(0));
    QCOMPARE(kept.at(1).deviceName, QStringLiteral("ZQ"));
    QCOMPARE(kept.at(1).envMaxBrightness, quint16(5000));
}

QTEST_MAIN(tst_DapiStrategy)
#include "tst_dapistrategy.moc"
