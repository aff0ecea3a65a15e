#include "TestWall.h"
#include "VDLAbstractSCItem.h"

using VDL::SCItem::VDLAbstractSCItem;
using VDL::SCItem::VDLSCItemManager;

// A page that may hold on to the card in use.
class Blocker : public QObject
{
    Q_OBJECT

public:
    bool block = true;

public slots:
    bool blockDisConnectItem() { return block; }
};

// Detection, the items and the cards in use, on the item manager's own thread.
class tst_ItemManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void detectionReportsFromItsOwnThread();
    void itemsDescribeTheirCards();
    void unpluggedCardGoesOffline();
    void detectionAsksAgain_data();
    void detectionAsksAgain();
    void connectAndDisconnectSignalLater();
    void connectRefusals();
    void disconnectAsksRegisteredPages();
    void currentCardAmongSeveral();
    void pausedDetectionLeavesTheCardAlone();
    void cardKeptWhilePausedLeavesOnceAnotherIsInUse();
    void anotherWallForgetsEverything();
    void exitWindsTheThreadDown();
    void masterRole();
    void backupAndGroupsAreKept();

private:
    static VDLSCItemManager *manager() { return VDLSCItemManager::getInstance(); }
    static void setCard(int index, bool present, bool answers);
};

void tst_ItemManager::setCard(int index, bool present, bool answers)
{
    SimWall::instance().write([=](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(index));
        card->present = present;
        card->answers = answers;
    });
}

void tst_ItemManager::init()
{
    QVERIFY(TestWall::load(TestWall::twoCards()));
}

void tst_ItemManager::detectionReportsFromItsOwnThread()
{
    ItemSignals signals_;
    QSignalSpy started(&signals_, &ItemSignals::startDetect);
    QSignalSpy online(&signals_, &ItemSignals::online);
    QSignalSpy complete(&signals_, &ItemSignals::detectComplete);
    QCOMPARE(DAPI::StartDetectServer(1000, 30000, 2), DAPI::ER_Success);
    DAPI::StoptDetectServer();
    QVERIFY(complete.wait(5000));
    QCOMPARE(started.count(), 1);
    QCOMPARE(online.count(), 2);
    const auto info = online.at(0).at(0).value<VDL::SCItem::tagDetectItemInfo>();
    QCOMPARE(info.internalUuid, TestWall::uuidOf(1));
    QCOMPARE(info.hostName, QStringLiteral("192.0.2.101:5200"));
    QCOMPARE(info.senderCardClass, 2);
    for (QThread *thread : signals_.emitters())
        QVERIFY(thread != QThread::currentThread());

    // A second detection finds nothing new.
    online.clear();
    QVERIFY(TestWall::detect());
    QCOMPARE(online.count(), 0);
    QCOMPARE(DAPI::GetAllItemList().size(), 2);
}

void tst_ItemManager::itemsDescribeTheirCards()
{
    QVERIFY(TestWall::detect());
    VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(TestWall::uuidOf(2));
    QVERIFY(item);
    QCOMPARE(DAPI::GetAllItemList().indexOf(item), 1);
    QCOMPARE(item->internalUuid(), TestWall::uuidOf(2));
    QCOMPARE(item->hostName(), QStringLiteral("192.0.2.102:5200"));
    QCOMPARE(item->netInfo().strIP, QStringLiteral("192.0.2.102"));
    QCOMPARE(item->senderCardClass(), 16);
    QCOMPARE(item->communType(), 1);
    QCOMPARE(item->senderCardStatus(), 3);
    QCOMPARE(item->deviceName(), QStringLiteral("Card2"));
    QCOMPARE(item->deviceTypeText(), QStringLiteral("Type16"));
    QVERIFY(!item->isUsing());
    QVERIFY(!item->itemUuid().isNull());
    QVERIFY(item->renameConditionA());
    QVERIFY(!item->renameConditionB());
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->identity.status = 2; });
    QVERIFY(!item->renameConditionA());
    QVERIFY(item->renameConditionB());

    // Source names are the card in use's, in list order; none without a card in use.
    QStringList sources{QStringLiteral("stale")};
    manager()->getAllItemSourceNameList(sources);
    QVERIFY(sources.isEmpty());
    SimWall::instance().write([](SimWallModel &model) {
        model.card(TestWall::uuidOf(2))->sources = {{QStringLiteral("PC"), DAPI::UI::EInputSource_PC},
                                                    {QStringLiteral("HDMI1"), DAPI::UI::EInputSource_HDMI1}};
    });
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    manager()->getAllItemSourceNameList(sources);
    QCOMPARE(sources, (QStringList{"PC", "HDMI1"}));
    QVERIFY(!DAPI::GetItemByInternalUuid(QUuid::createUuid()));
}

void tst_ItemManager::unpluggedCardGoesOffline()
{
    QVERIFY(TestWall::detect());
    VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(TestWall::uuidOf(2));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    setCard(2, false, true);
    ItemSignals signals_;
    QSignalSpy offline(&signals_, &ItemSignals::offline);
    QSignalSpy disconnected(&signals_, &ItemSignals::disconnected);
    QVERIFY(TestWall::detect());
    QCOMPARE(offline.count(), 1);
    QCOMPARE(offline.at(0).at(0).value<VDL::SCItem::tagDetectItemInfo>().internalUuid, TestWall::uuidOf(2));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!DAPI::GetItemByInternalUuid(TestWall::uuidOf(2)));
    QVERIFY(!DAPI::GetCurrentUsingItem());
    // The program's pointer stays good and tells what was last seen.
    QCOMPARE(item->deviceName(), QStringLiteral("Card2"));
    SimWall::instance().write([](SimWallModel &model) { model.senderCards.removeLast(); });
    QCOMPARE(item->deviceName(), QStringLiteral("Card2"));

    setCard(1, true, true);
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::GetAllItemList().size(), 1);
}

void tst_ItemManager::detectionAsksAgain_data()
{
    QTest::addColumn<int>("silentRounds");
    QTest::addColumn<int>("found");
    QTest::newRow("answers at the third try") << 2 << 2;
    QTest::newRow("silent through every try") << 3 << 1;
}

void tst_ItemManager::detectionAsksAgain()
{
    QFETCH(int, silentRounds);
    QFETCH(int, found);
    SimWall::instance().faults().failNext(SimOp::DetectCard, SimFault::Timeout, silentRounds);
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::GetAllItemList().size(), found);
    QVERIFY(DAPI::GetItemByInternalUuid(TestWall::uuidOf(2)));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::DetectCard), qMin(silentRounds + 1, 3) + 1);
}

void tst_ItemManager::connectAndDisconnectSignalLater()
{
    QVERIFY(TestWall::detect());
    ItemSignals signals_;
    QSignalSpy connected(&signals_, &ItemSignals::connected);
    QSignalSpy disconnected(&signals_, &ItemSignals::disconnected);
    const QUuid uuid = TestWall::uuidOf(1);

    QCOMPARE(DAPI::ConnectItemByInternalUuid(uuid), DAPI::ER_Success);
    QCOMPARE(connected.count(), 0);  // never inside the call
    QVERIFY(connected.wait(5000));
    QCOMPARE(connected.at(0).at(0).toUuid(), uuid);
    QCOMPARE(DAPI::GetCurrentUsingItem(), DAPI::GetItemByInternalUuid(uuid));
    QVERIFY(DAPI::GetCurrentUsingItem()->isUsing());
    QCOMPARE(DAPI::GetUsingItemList().size(), 1);
    // Connecting the card in use again changes nothing.
    QCOMPARE(DAPI::ConnectItemByInternalUuid(uuid), DAPI::ER_Success);

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(uuid), DAPI::ER_Success);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(disconnected.wait(5000));
    QCOMPARE(connected.count(), 1);
    QVERIFY(!DAPI::GetCurrentUsingItem());
    QVERIFY(DAPI::GetUsingItemList().isEmpty());
    QVERIFY(manager()->isCooling(uuid));
    QCOMPARE(DAPI::QuitDetectCoolingTime(uuid), DAPI::ER_Success);
    QVERIFY(!manager()->isCooling(uuid));
    QCOMPARE(DAPI::QuitDetectCoolingTime(QUuid::createUuid()), DAPI::ER_NoDevice);
    // Disconnecting a card not in use is no error and says nothing.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(uuid), DAPI::ER_Success);
    for (QThread *thread : signals_.emitters())
        QVERIFY(thread != QThread::currentThread());
}

void tst_ItemManager::connectRefusals()
{
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::ConnectItemByInternalUuid(QUuid::createUuid()), DAPI::ER_NoDevice);
    setCard(1, true, false);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Timeout);
    SimWall::instance().faults().failNextWith(SimOp::ConnectItemByInternalUuid, 0x99);
    QCOMPARE(int(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(2))), 0x99);
    QVERIFY(DAPI::GetUsingItemList().isEmpty());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(QUuid::createUuid()), DAPI::ER_NoDevice);
}

void tst_ItemManager::disconnectAsksRegisteredPages()
{
    QVERIFY(TestWall::detect());
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(TestWall::connect(uuid));
    Blocker page;
    auto *gone = new Blocker;
    manager()->addSenderThatAffectDisconnect(gone);
    delete gone;
    manager()->addSenderThatAffectDisconnect(&page);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(uuid), DAPI::ER_Blocked);
    QVERIFY(DAPI::GetCurrentUsingItem());
    page.block = false;
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(uuid), DAPI::ER_Success);
    QVERIFY(!DAPI::GetCurrentUsingItem());
}

void tst_ItemManager::currentCardAmongSeveral()
{
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(2));
    QVERIFY(DAPI::isZBUS());
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(1));
    QVERIFY(!DAPI::isZBUS());
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(QUuid::createUuid()), DAPI::ER_NoDevice);
    // Disconnecting the current card makes the other card in use current.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(2));
}

void tst_ItemManager::pausedDetectionLeavesTheCardAlone()
{
    QVERIFY(TestWall::loadAndConnect());
    ItemSignals signals_;
    QSignalSpy offline(&signals_, &ItemSignals::offline);
    QSignalSpy disconnected(&signals_, &ItemSignals::disconnected);
    QCOMPARE(DAPI::StopCurrentUsingItemDetectServer(false, 30000), DAPI::ER_Success);
    QCOMPARE(DAPI::StopCurrentUsingItemDetectServer(true, -1), DAPI::ER_Success);
    QCOMPARE(manager()->detectionPauseDepth(), 2);
    setCard(1, true, false);
    manager()->checkCurrentItemNow();
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 0);
    // Nor does a scan that no longer finds it (the card list refreshed meanwhile).
    setCard(1, false, false);
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(offline.count(), 0);
    QVERIFY(DAPI::GetCurrentUsingItem());
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(1));
    QCOMPARE(DAPI::StartCurrentUsingItemDetectServer(true, 30000), DAPI::ER_Success);
    manager()->checkCurrentItemNow();
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(DAPI::StartCurrentUsingItemDetectServer(false, 30000), DAPI::ER_Success);
    QCOMPARE(manager()->detectionPauseDepth(), 0);

    manager()->checkCurrentItemNow();
    QVERIFY(disconnected.count() == 1 || disconnected.wait(5000));
    QCOMPARE(disconnected.at(0).at(0).toUuid(), TestWall::uuidOf(1));
    QCOMPARE(offline.count(), 1);
    QVERIFY(!DAPI::GetCurrentUsingItem());

    // An unbalanced resume does not go below zero.
    QTest::ignoreMessage(QtWarningMsg, "VDLSCItemManager: detection resumed more often than it was paused");
    QCOMPARE(DAPI::StartCurrentUsingItemDetectServer(false, 30000), DAPI::ER_Success);
    QCOMPARE(manager()->detectionPauseDepth(), 0);
    const SimCallLog &log = SimWall::instance().callLog();
    QCOMPARE(log.count(SimOp::StopCurrentUsingItemDetectServer), 2);
    QCOMPARE(log.count(SimOp::StartCurrentUsingItemDetectServer), 3);
}

void tst_ItemManager::cardKeptWhilePausedLeavesOnceAnotherIsInUse()
{
    // Card 1 in use and the check held off (a long device action); card 1 unplugged and the list
    // refreshed keep it in use. Card 2 is connected meanwhile, so card 1 is no longer the card in
    // use when the check runs again: card 1, gone, leaves the use all the same.
    QVERIFY(TestWall::loadAndConnect());
    ItemSignals signals_;
    QSignalSpy offline(&signals_, &ItemSignals::offline);
    QSignalSpy disconnected(&signals_, &ItemSignals::disconnected);
    QCOMPARE(DAPI::StopCurrentUsingItemDetectServer(false, 30000), DAPI::ER_Success);
    setCard(1, false, false);
    QVERIFY(TestWall::detect());
    QVERIFY(manager()->isUsing(TestWall::uuidOf(1)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::StartCurrentUsingItemDetectServer(false, 30000), DAPI::ER_Success);
    manager()->checkCurrentItemNow();
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.at(0).at(0).toUuid(), TestWall::uuidOf(1));
    QCOMPARE(offline.count(), 1);
    QVERIFY(!manager()->isUsing(TestWall::uuidOf(1)));
    QVERIFY(!DAPI::GetItemByInternalUuid(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(2));
    // Plugged in again, it is found by the next scan as any card.
    setCard(1, true, true);
    QVERIFY(TestWall::detect());
    QVERIFY(DAPI::GetItemByInternalUuid(TestWall::uuidOf(1)));
}

void tst_ItemManager::anotherWallForgetsEverything()
{
    QVERIFY(TestWall::loadAndConnect());
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    VDLAbstractSCItem *old = DAPI::GetCurrentUsingItem();
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(5, 4)})));
    QVERIFY(DAPI::GetAllItemList().isEmpty());
    QVERIFY(!DAPI::GetCurrentUsingItem());
    QCOMPARE(manager()->detectionPauseDepth(), 0);
    QCOMPARE(old->deviceName(), QStringLiteral("Card1"));
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::GetAllItemList().size(), 1);
}

void tst_ItemManager::exitWindsTheThreadDown()
{
    QVERIFY(TestWall::detect());
    QCOMPARE(DAPI::ReadyExit(), DAPI::ER_Success);
    QTRY_COMPARE(DAPI::CanExit(), quint16(1));
    // Detection can start again afterwards.
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
}

void tst_ItemManager::masterRole()
{
    QVERIFY(TestWall::loadAndConnect());
    VDLAbstractSCItem *item = DAPI::GetCurrentUsingItem();
    QCOMPARE(item->readMasterRole(true, 2000), int(DAPI::ER_Success));
    QVERIFY(!item->isSubCard());
    QCOMPARE(item->writeMasterRole(true, true, 2000), int(DAPI::ER_Success));
    QVERIFY(item->isSubCard());
    QVERIFY(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->identity.subCard; }));

    SimWall::instance().faults().failNext(SimOp::WriteMasterRole, SimFault::Timeout);
    QCOMPARE(item->writeMasterRole(false, true, 2000), int(DAPI::ER_Timeout));
    QVERIFY(item->isSubCard());
    setCard(1, true, false);
    QCOMPARE(item->readMasterRole(true, 2000), int(DAPI::ER_Timeout));
    QVERIFY(item->isSubCard());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteMasterRole).first().args, (QVariantList{true, true, 2000}));
}

void tst_ItemManager::backupAndGroupsAreKept()
{
    QVERIFY(TestWall::detect());
    VDLAbstractSCItem *first = DAPI::GetItemByInternalUuid(TestWall::uuidOf(1));
    VDLAbstractSCItem *second = DAPI::GetItemByInternalUuid(TestWall::uuidOf(2));
    first->setSendBakeupType(DAPI::UI::ESENDBakeup_DoubleSysMaster);
    QCOMPARE(first->getSendBakeType(), DAPI::UI::ESENDBakeup_DoubleSysMaster);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->identity.backupType; }),
             int(DAPI::UI::ESENDBakeup_DoubleSysMaster));

    QVERIFY(first->inlineGroupItemList().isEmpty());
    first->setGroupMainControl(true);
    first->setInInlineGroup(true);
    second->setInInlineGroup(true);
    QVERIFY(first->getGroupMainControl());
    QVERIFY(second->getInInlineGroup());
    QCOMPARE(first->inlineGroupItemList(), (QList<VDLAbstractSCItem *>{second}));
    QVERIFY(second->inlineGroupItemList().isEmpty());
}

QTEST_GUILESS_MAIN(tst_ItemManager)
#include "tst_itemmanager.moc"
