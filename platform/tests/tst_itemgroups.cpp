/*
 * Exercises picture settings, device groups and registers through sender-card items on a simulated
 * wall of three cards. Before every test, init() loads that wall, connects card 1 and clears the
 * call log. Tests act through an item and then check two places: the answer the item holds, and
 * the card's state in the wall model, read directly through onCard(). Small builders assemble the
 * group bytes, so expected sizes can be worked out from their parts. The last tests turn wall
 * descriptions into models without touching the running wall.
 */
#include "SimWallJson.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"

#include <QElapsedTimer>

#include <functional>

using VDL::SCItem::VDLAbstractSCItem;
using VDL::SCItem::VDLSCItemManager;

// The picture settings, device groups and registers that sender-card items reach on their own card
// of the simulated wall, whichever card is in use.
class tst_ItemGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void picturesReachTheItemsOwnCard();
    void refusedPictureValues_data();
    void refusedPictureValues();
    void groupStoreRoundTrip();
    void malformedRecordsAreRefused_data();
    void malformedRecordsAreRefused();
    void heldInfoNeverShowsAnotherGroup();
    void silentCardHoldsNothing();
    void registersOnlyWhereDescribed();
    void stateKeepsModelSettingsAndGroups();
    void demoWallModels();
};

using ItemCall = std::function<quint16(VDLAbstractSCItem *)>;
// Lets the data rows carry a callable through a test column.
Q_DECLARE_METATYPE(ItemCall)

namespace {

// Looks the item up on each call, so a test that loads the wall again gets the manager's current
// item and not an old pointer.
VDLAbstractSCItem *item(int index)
{
    return VDLSCItemManager::getInstance()->getItemByInternalUuid(TestWall::uuidOf(index));
}

// Reads the model itself, so a check sees what the card stores and not what an item remembers. The
// plain auto return type gives the caller a value and not a reference into the model. The card
// must exist.
template <typename F>
auto onCard(int index, F &&f)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return f(*model.card(TestWall::uuidOf(index))); });
}

// A group id is 17 bytes: the marker C2 and 16 copies of the fill character.
QByteArray groupId(char fill)
{
    return QByteArray(1, char(0xC2)) + QByteArray(16, fill);
}

// Has the same 17-byte shape as a group id, but starts with the marker C1.
QByteArray memberEntry(char fill)
{
    return QByteArray(1, char(0xC1)) + QByteArray(16, fill);
}

// Builds a 21-byte head followed by 17 bytes per member. The head is the id in bytes 0 to 16, the
// inline flag at 17, the member count at 18, a zero at 19 and the count again at 20. The count
// must fit in one byte.
QByteArray record(const QByteArray &id, bool inlineGroup, const QList<QByteArray> &members)
{
    QByteArray bytes = id;
    bytes.append(char(inlineGroup)).append(char(members.size())).append('\0').append(char(members.size()));
    for (const QByteArray &member : members)
        bytes.append(member);
    return bytes;
}

// An information request is the 17-byte id with two more bytes, 19 in all. The bare id is refused,
// as a later test shows.
QByteArray request(const QByteArray &id)
{
    return id + QByteArray::fromHex("000a");
}

// The card stays on the wall with its stored data and only stops answering, so calls to it time
// out.
void setSilent(int index)
{
    SimWall::instance().write([index](SimWallModel &model) { model.card(TestWall::uuidOf(index))->answers = false; });
}

// Card 1 classic with the inline-master registers, card 2 classic without, card 3 on the bus.
QJsonObject groupWall()
{
    QJsonObject first = TestWall::senderCard(1, 2);
    first.insert(QStringLiteral("model"), QStringLiteral("Halvar Pro"));
    // The three values fill registers 209, 210 and 211 in that order, so 210 starts at 1 and the
    // other two at 0.
    first.insert(QStringLiteral("groupRegisters"), QStringLiteral("00 01 00"));
    QJsonObject second = TestWall::senderCard(2, 5);
    second.insert(QStringLiteral("model"), QStringLiteral("Halvar"));
    return TestWall::wall({first, second, TestWall::senderCard(3, 16)});
}

} // namespace

void tst_ItemGroups::init()
{
    QVERIFY(TestWall::loadAndConnect(groupWall(), 1));
    // Cleared after connecting, so the log holds only the calls a test makes itself.
    SimWall::instance().callLog().clear();
}

void tst_ItemGroups::picturesReachTheItemsOwnCard()
{
    // Card 1 is in use, so a setting sent to the card in use by mistake would show up there.
    VDLAbstractSCItem *second = item(2);
    QCOMPARE(second->setBrightness(35, false, 1000, true), quint16(DAPI::ER_Success));
    QCOMPARE(second->setContrast(42, false, 1000, true), quint16(DAPI::ER_Success));
    QCOMPARE(second->setColourTemperature(3, false, 1000, true), quint16(DAPI::ER_Success));
    // A gain of -1 leaves that channel as it is. This call sets red to 30, the next sets blue to
    // 70, and green keeps its 100.
    QCOMPARE(second->setRGBGain(30, -1, -1, false, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(second->setRGBGain(-1, -1, 70, false, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(onCard(2, [](const SimSenderCard &card) {
                 return QList<int>{card.brightness, card.contrast, card.colourTemperature, card.gainRed, card.gainGreen,
                                   card.gainBlue};
             }),
             (QList<int>{35, 42, 3, 30, 100, 70}));
    // The card in use is left alone.
    QCOMPARE(onCard(1, [](const SimSenderCard &card) { return QList<int>{card.brightness, card.contrast}; }),
             (QList<int>{50, 50}));
    QCOMPARE(second->modelName(), QStringLiteral("Halvar"));
    QCOMPARE(second->deviceName(), QStringLiteral("Card2"));
    const auto calls = SimWall::instance().callLog().calls(SimOp::ItemSetRGBGain);
    QCOMPARE(calls.size(), 2);
    // The log keeps the arguments as they were passed, so the -1 markers appear in it and not the
    // gains they left in place.
    QCOMPARE(calls.first().args, (QVariantList{30, -1, -1, false, 1000}));
}

// The values lie just outside what is accepted. Brightness and contrast refuse 101, and brightness
// also refuses -1, which as a gain means "leave alone". The lowest refused gain is therefore -2.
void tst_ItemGroups::refusedPictureValues_data()
{
    QTest::addColumn<ItemCall>("call");
    using Call = ItemCall;
    QTest::newRow("brightness 101") << Call([](VDLAbstractSCItem *i) { return i->setBrightness(101, false, 1000, true); });
    QTest::newRow("brightness -1") << Call([](VDLAbstractSCItem *i) { return i->setBrightness(-1, false, 1000, true); });
    QTest::newRow("contrast 101") << Call([](VDLAbstractSCItem *i) { return i->setContrast(101, false, 1000, true); });
    QTest::newRow("colour code 0") << Call([](VDLAbstractSCItem *i) { return i->setColourTemperature(0, false, 1000, true); });
    QTest::newRow("colour code 5") << Call([](VDLAbstractSCItem *i) { return i->setColourTemperature(5, false, 1000, true); });
    // The bad value sits between two valid ones, so writing red before checking green would change
    // the card and be noticed.
    QTest::newRow("gain 256") << Call([](VDLAbstractSCItem *i) { return i->setRGBGain(1, 256, 1, false, 1000); });
    QTest::newRow("gain -2") << Call([](VDLAbstractSCItem *i) { return i->setRGBGain(-2, 1, 1, false, 1000); });
}

void tst_ItemGroups::refusedPictureValues()
{
    QFETCH(ItemCall, call);
    // Comparing the whole wall catches a partial write as well as a change on another card.
    const QJsonObject before = SimWall::instance().toJson();
    QCOMPARE(call(item(2)), quint16(DAPI::ER_InvalidParam));
    QCOMPARE(SimWall::instance().toJson(), before);
}

void tst_ItemGroups::groupStoreRoundTrip()
{
    VDLAbstractSCItem *card = item(2);
    const QByteArray first = record(groupId('a'), true, {memberEntry('1'), memberEntry('2'), memberEntry('3')});
    // Without members the record is the head alone, 21 bytes.
    const QByteArray second = record(groupId('b'), false, {});
    // 21 bytes of head and three members of 17 bytes make 72.
    QCOMPARE(first.size(), 72);
    QCOMPARE(card->writeGroup(first, true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->writeGroup(second, true, 1000), quint16(DAPI::ER_Success));
    // Writing under a known id replaces that group in its place.
    const QByteArray edited = record(groupId('a'), false, {memberEntry('4')});
    QCOMPARE(card->writeGroup(edited, true, 1000), quint16(DAPI::ER_Success));

    QCOMPARE(card->readGroupTable(true, 1000), quint16(DAPI::ER_Success));
    // The table is one count byte and then the 17-byte ids in stored order, 35 bytes here. Group a
    // still comes before b although it was written last.
    QCOMPARE(card->groupTable(), QByteArray(1, 2) + groupId('a') + groupId('b'));
    QCOMPARE(card->requestGroupInfo(request(groupId('a')), true, 1000), quint16(DAPI::ER_Success));
    // The answer leaves out the id: five head bytes, then 17 per member. Group a gives 22 bytes
    // with its single member, and the empty group b gives 5.
    QCOMPARE(card->groupInfo(), QByteArray::fromHex("0000010000") + memberEntry('4'));
    QCOMPARE(card->requestGroupInfo(request(groupId('b')), true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->groupInfo(), QByteArray::fromHex("0000000000"));

    QCOMPARE(card->deleteGroup(groupId('a'), true, 1000), quint16(DAPI::ER_Success));
    // Deleting the same id again must fail, because the group is already gone.
    QVERIFY(card->deleteGroup(groupId('a'), true, 1000) != DAPI::ER_Success);
    QCOMPARE(card->readGroupTable(true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->groupTable(), QByteArray(1, 1) + groupId('b'));
    // Only the written card keeps the groups.
    QCOMPARE(onCard(1, [](const SimSenderCard &c) { return c.groups.size(); }), 0);
    QCOMPARE(onCard(2, [](const SimSenderCard &c) { return c.groups.size(); }), 1);
}

void tst_ItemGroups::malformedRecordsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The sound record has 21 + 2 * 17 = 55 bytes, and each row below but the empty one alters it
    // in one way.
    const QByteArray good = record(groupId('a'), true, {memberEntry('1'), memberEntry('2')});
    QTest::newRow("empty") << QByteArray();
    // One byte short of the 21-byte head.
    QTest::newRow("head cut") << good.left(20);
    // With 54 bytes the second member has 16 of its 17 bytes.
    QTest::newRow("entry cut") << good.left(good.size() - 1);
    // The extra 17 bytes form a whole entry, but both counts still say two, so the length no
    // longer agrees with them.
    QTest::newRow("entry too many") << good + QByteArray(17, 'x');
    QByteArray counts = good;
    // Byte 20 is the second copy of the member count. The first copy, at byte 18, stays 2.
    counts[20] = 3;
    QTest::newRow("counts differ") << counts;
}

void tst_ItemGroups::malformedRecordsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(item(1)->writeGroup(bytes, true, 1000), quint16(DAPI::ER_InvalidParam));
    QCOMPARE(onCard(1, [](const SimSenderCard &c) { return c.groups.size(); }), 0);
}

void tst_ItemGroups::heldInfoNeverShowsAnotherGroup()
{
    VDLAbstractSCItem *card = item(1);
    QCOMPARE(card->writeGroup(record(groupId('a'), true, {memberEntry('1')}), true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->requestGroupInfo(request(groupId('a')), true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->groupInfo().size(), 22);
    // The unknown id must also clear the held answer. Otherwise the information of group a would
    // remain and could be taken for that of group z.
    QVERIFY(card->requestGroupInfo(request(groupId('z')), true, 1000) != DAPI::ER_Success);
    QVERIFY(card->groupInfo().isEmpty());
    // Fills the held answer again, so the check after the malformed request proves that it was
    // cleared and had not simply stayed empty.
    QCOMPARE(card->requestGroupInfo(request(groupId('a')), true, 1000), quint16(DAPI::ER_Success));
    QVERIFY(card->requestGroupInfo(groupId('a'), true, 1000) != DAPI::ER_Success);  // not a request
    QVERIFY(card->groupInfo().isEmpty());
}

void tst_ItemGroups::silentCardHoldsNothing()
{
    VDLAbstractSCItem *card = item(1);
    QCOMPARE(card->writeGroup(record(groupId('a'), false, {memberEntry('1')}), true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->readGroupTable(true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->requestGroupInfo(request(groupId('a')), true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(card->readRegister(209, true, 1000), quint16(DAPI::ER_Success));
    // All three held answers must be filled first, or finding them empty after the timeouts would
    // prove nothing.
    QVERIFY(!card->groupTable().isEmpty() && !card->groupInfo().isEmpty() && !card->registerValues().isEmpty());

    setSilent(1);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(card->readGroupTable(true, 1000), quint16(DAPI::ER_Timeout));
    QCOMPARE(card->requestGroupInfo(request(groupId('a')), true, 1000), quint16(DAPI::ER_Timeout));
    QCOMPARE(card->readRegister(209, true, 1000), quint16(DAPI::ER_Timeout));
    QCOMPARE(card->writeGroup(record(groupId('b'), false, {}), true, 1000), quint16(DAPI::ER_Timeout));
    QCOMPARE(card->deleteGroup(groupId('a'), true, 1000), quint16(DAPI::ER_Timeout));
    QCOMPARE(card->setBrightness(10, false, 1000, true), quint16(DAPI::ER_Timeout));
    // Six calls with a limit of 1000 ms each finish together in under a second, so the simulated
    // timeout is reported without waiting for it.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(card->groupTable().isEmpty());
    QVERIFY(card->groupInfo().isEmpty());
    QVERIFY(card->registerValues().isEmpty());
    // One group remains: group b was not stored and group a was not deleted, although both calls
    // reached for this card.
    QCOMPARE(onCard(1, [](const SimSenderCard &c) { return c.groups.size(); }), 1);

    // An injected failure answers the same way on a card that answers.
    QVERIFY(TestWall::loadAndConnect(groupWall(), 1));
    // Uses item(2) and not the earlier pointer, because the wall has just been loaded again.
    QCOMPARE(item(2)->writeGroup(record(groupId('a'), false, {}), true, 1000), quint16(DAPI::ER_Success));
    SimWall::instance().faults().failNext(SimOp::ItemReadGroupTable);
    QVERIFY(item(2)->readGroupTable(true, 1000) != DAPI::ER_Success);
    QVERIFY(item(2)->groupTable().isEmpty());
}

void tst_ItemGroups::registersOnlyWhereDescribed()
{
    using Values = QMap<quint8, quint8>;
    // Address 212 lies just past the three described registers. The results are ignored here
    // because the map below shows which reads brought a value, and it gathers them over several
    // reads.
    for (quint8 address : {209, 210, 211, 212})
        item(1)->readRegister(address, true, 1000);
    QCOMPARE(item(1)->registerValues(), (Values{{209, 0}, {210, 1}, {211, 0}}));
    QCOMPARE(item(1)->writeRegister(209, 1, true, 1000), quint16(DAPI::ER_Success));
    // The value is read back after the write, so the check below sees what the card now answers.
    QCOMPARE(item(1)->readRegister(209, true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(item(1)->registerValues().value(209), quint8(1));

    // Neither card has the registers described: card 2 is classic and card 3 is on the bus, so
    // both kinds are covered.
    for (int index : {2, 3}) {
        QVERIFY(item(index)->writeRegister(209, 1, true, 1000) != DAPI::ER_Success);
        QVERIFY(item(index)->readRegister(209, true, 1000) != DAPI::ER_Success);
        QVERIFY(item(index)->registerValues().isEmpty());
        // A refused write must not create the register on the card either.
        QVERIFY(onCard(index, [](const SimSenderCard &c) { return c.groupRegisters.isEmpty(); }));
    }
}

void tst_ItemGroups::stateKeepsModelSettingsAndGroups()
{
    const QByteArray group = record(groupId('a'), true, {memberEntry('1'), memberEntry('2')});
    QCOMPARE(item(1)->writeGroup(group, true, 1000), quint16(DAPI::ER_Success));
    // Register 210 starts at 1, so storing 0 makes the saved state differ from the original
    // description.
    QCOMPARE(item(1)->writeRegister(210, 0, true, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(item(1)->setContrast(77, false, 1000, true), quint16(DAPI::ER_Success));
    QCOMPARE(item(1)->setRGBGain(1, 2, 3, false, 1000), quint16(DAPI::ER_Success));
    QCOMPARE(item(1)->setColourTemperature(4, false, 1000, true), quint16(DAPI::ER_Success));

    SimWallModel reloaded;
    QString error;
    // Builds a separate model from the saved state, so the checks below depend on what the JSON
    // carries and not on the running wall.
    QVERIFY2(simWallFromJson(SimWall::instance().toJson(), reloaded, &error), qPrintable(error));
    // Refers into the reloaded model, so it must not be used once that model is loaded again
    // further down.
    const SimSenderCard &card = *reloaded.card(TestWall::uuidOf(1));
    QCOMPARE(card.model, QStringLiteral("Halvar Pro"));
    QCOMPARE(card.groups, QList<QByteArray>{group});
    QCOMPARE(card.groupRegisters, (QMap<quint8, quint8>{{209, 0}, {210, 0}, {211, 0}}));
    QCOMPARE((QList<int>{card.contrast, card.colourTemperature, card.gainRed, card.gainGreen, card.gainBlue}),
             (QList<int>{77, 4, 1, 2, 3}));
    // A card without registers must come back without them, and not with three zero values.
    QVERIFY(reloaded.card(TestWall::uuidOf(2))->groupRegisters.isEmpty());

    // A description with a broken record or register list is refused.
    QJsonObject broken = TestWall::senderCard(1, 2);
    // Two bytes are far short of the 21-byte head of a record.
    broken.insert(QStringLiteral("groups"), QJsonArray{QStringLiteral("c2 00")});
    QVERIFY(!simWallFromJson(TestWall::wall({broken}), reloaded, &error));
    broken = TestWall::senderCard(1, 2);
    // The list needs three values, one for each register from 209 to 211, and this one has two.
    broken.insert(QStringLiteral("groupRegisters"), QStringLiteral("00 00"));
    QVERIFY(!simWallFromJson(TestWall::wall({broken}), reloaded, &error));
}

void tst_ItemGroups::demoWallModels()
{
    SimWallModel demo;
    QVERIFY(simWallFromJson(SimWall::demoDescription(), demo, nullptr));
    QStringList models;
    QList<bool> registers;
    for (const SimSenderCard &card : demo.senderCards) {
        models.append(card.model);
        registers.append(!card.groupRegisters.isEmpty());
    }
    QCOMPARE(models, (QStringList{QStringLiteral("Halvar Pro"), QStringLiteral("Halvar"), QStringLiteral("Halvar Pro")}));
    // The third card has the same model name as the first but no registers, so their presence
    // cannot be derived from the name.
    QCOMPARE(registers, (QList<bool>{true, false, false}));
}

QTEST_GUILESS_MAIN(tst_ItemGroups)
#include "tst_itemgroups.moc"
