#include "device/AddressedCard.h"
#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"

#include "SimBusDevice.h"
#include "TestWall.h"
#include "VDLConnection.h"

#include <ControlAdapter.h>
#include <VDLSCItemManager.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

// Steps taken on the wall before what a row checks; false when one of them did not go through.
using Steps = std::function<bool()>;
Q_DECLARE_METATYPE(Steps)

// The card handle: each call reaches the card the handle names, or none when that card went, and
// the current card is the same before and after; the wiring object is handed out only for the card
// it belongs to; and no page reaches a card any other way.
class tst_CardHandle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void callsReachTheirCard_data();
    void callsReachTheirCard();
    void checkOfTheCardInUseDuringTheCall_data();
    void checkOfTheCardInUseDuringTheCall();
    void goneCardGivesTheNoCardValues();
    void wiringBelongsToItsCard();
    void wiringBeyondWhatAWiringHolds_data();
    void wiringBeyondWhatAWiringHolds();
    void wiringGoesOnlyToItsCard_data();
    void wiringGoesOnlyToItsCard();
    void workOfAnotherCardRefused_data();
    void workOfAnotherCardRefused();
    void stretchWhoseCurrentCardWent_data();
    void stretchWhoseCurrentCardWent();
    void callFromAnotherThreadDuringAStretch();
    void busServicesReachTheirCard_data();
    void busServicesReachTheirCard();
    void sourceScanSeesEveryForm_data();
    void sourceScanSeesEveryForm();
    void itemScanSeesEveryForm_data();
    void itemScanSeesEveryForm();
    void onlyTheHandleReachesCards();

private:
    static int brightnessOf(int index);
};

namespace {

// Two classic cards and two bus cards; every card starts at brightness 50.
QJsonObject fourCards()
{
    return TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2), TestWall::senderCard(3, 16),
                           TestWall::senderCard(4, 16)});
}

bool disconnectCard(int index)
{
    return DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)) == DAPI::ER_Success;
}

// The addresses the bus was pointed at, in order.
QStringList namings()
{
    QStringList addresses;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::SetRemoteIP))
        addresses.append(call.args.value(0).toString());
    return addresses;
}

QString address(int index)
{
    return QStringLiteral("192.0.2.%1").arg(100 + index);
}

VDLConnection wiringOf(const QUuid &card)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return model.card(card)->connection; });
}

VDLConnection wiringOf(int index)
{
    return wiringOf(TestWall::uuidOf(index));
}

// Card index's wiring with that many columns.
VDLConnection changedWiring(int index, int columns)
{
    VDLConnection wiring = wiringOf(index);
    wiring.setCol(columns);
    return wiring;
}

CardHandle cardOf(int index)
{
    return CardHandle::of(TestWall::uuidOf(index));
}

// The bus card's simulated device, answering for it from now on.
std::unique_ptr<SimBusDevice> busDeviceOf(int index)
{
    auto device = std::make_unique<SimBusDevice>(TestWall::uuidOf(index));
    if (!device->start(QStringLiteral("random")))
        return nullptr;
    SimWall::instance().write(
        [&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->busAddress = device->address(); });
    return device;
}

void setCard(int index, bool SimSenderCard::*state, bool on)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->*state = on; });
}

void setWiring(int index, int columns)
{
    SimWall::instance().write([&](SimWallModel &model) {
        VDLConnection &wiring = model.card(TestWall::uuidOf(index))->connection;
        wiring.setCol(columns);
    });
}

} // namespace

int tst_CardHandle::brightnessOf(int index)
{
    return SimWall::instance().read(
        [&](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->brightness; });
}

void tst_CardHandle::init()
{
    QVERIFY(TestWall::load(fourCards()));
    QVERIFY(TestWall::detect());
    for (int index : {1, 2, 3, 4})
        QVERIFY(TestWall::connect(TestWall::uuidOf(index)));
}

void tst_CardHandle::callsReachTheirCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QStringList>("namedOnTheBus");

    QTest::newRow("the current card") << 1 << 1 << QString() << true << QStringList();
    QTest::newRow("a classic card that is not current") << 2 << 1 << QString() << true << QStringList();
    QTest::newRow("a bus card that is not current") << 3 << 1 << QString() << true << QStringList{address(3)};
    QTest::newRow("a bus card while another bus card is current")
        << 3 << 4 << QString() << true << QStringList{address(3), address(4)};
    QTest::newRow("a classic card that went") << 2 << 1 << "gone" << false << QStringList();
    QTest::newRow("a bus card that went") << 3 << 1 << "gone" << false << QStringList();
    QTest::newRow("a card that went and came back") << 2 << 1 << "back" << true << QStringList();
}

void tst_CardHandle::callsReachTheirCard()
{
    QFETCH(int, card);
    QFETCH(int, current);
    QFETCH(QString, meanwhile);
    QFETCH(bool, reached);
    QFETCH(QStringList, namedOnTheBus);

    const CardHandle handle = CardHandle::of(TestWall::uuidOf(card));
    QCOMPARE(handle.isBus(), card >= 3);
    if (!meanwhile.isEmpty())
        QVERIFY(disconnectCard(card));
    if (meanwhile == QLatin1String("back"))
        QVERIFY(TestWall::connect(TestWall::uuidOf(card)));
    QVERIFY(TestWall::use(TestWall::uuidOf(current)));
    // The bus names the bus card in use, as the shell keeps it.
    QVERIFY(CardHandle::inUse().nameOnBus());
    SimWall::instance().callLog().clear();

    const DAPI::EResult result = handle.WriteBrightness(77, true, 1000, false);

    QCOMPARE(result, reached ? DAPI::ER_Success : DAPI::ER_NoDevice);
    for (int index : {1, 2, 3, 4})
        QCOMPARE(brightnessOf(index), reached && index == card ? 77 : 50);
    QCOMPARE(CardHandle::inUse().id(), TestWall::uuidOf(current));
    QCOMPARE(namings(), namedOnTheBus);
    QCOMPARE(handle.refusal().isEmpty(), reached);
    if (!reached)
        QCOMPARE(handle.refusal(), QStringLiteral("The card Card%1 is no longer connected.").arg(card));
}

// The library's check of the card in use runs back to back on its thread while calls through a
// handle repeat, one card not answering. The check drops that card whenever it is the card in use
// (and makes the other current); the card is connected again each time it was dropped. A call must
// never land on the other card. A detection scan (the card list's refresh) drops a card in use
// that is no longer found, the same way.
void tst_CardHandle::checkOfTheCardInUseDuringTheCall_data()
{
    QTest::addColumn<int>("called");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<bool>("byScan");
    QTest::newRow("card in use stops answering during the call") << 1 << 1 << false;
    QTest::newRow("card addressed stops answering during the call") << 2 << 1 << false;
    QTest::newRow("card in use unplugged during the call, list refreshed") << 1 << 1 << true;
    QTest::newRow("card addressed unplugged during the call, list refreshed") << 2 << 1 << true;
}

void tst_CardHandle::checkOfTheCardInUseDuringTheCall()
{
    QFETCH(int, called);
    QFETCH(int, inUse);
    QFETCH(bool, byScan);
    const int other = called == 1 ? 2 : 1;
    const CardHandle handle = cardOf(called);
    VDL::SCItem::VDLSCItemManager *const manager = VDL::SCItem::VDLSCItemManager::getInstance();
    bool SimSenderCard::*const silent = byScan ? &SimSenderCard::present : &SimSenderCard::answers;
    // The called card connected again and silent, the card in use as the row has it; the check may
    // drop the card again at any point of it. A scan forgets a card it does not find: it is
    // connected again once a scan found it again.
    const auto bringBack = [&] {
        setCard(called, silent, true);
        const bool back = handle.connected()
                       || (QTest::qWaitFor([&] { return DAPI::GetItemByInternalUuid(handle.id()) != nullptr; }, 5000)
                           && DAPI::ConnectItemByInternalUuid(handle.id()) == DAPI::ER_Success);
        setCard(called, silent, false);
        DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(inUse));
        return back;
    };
    QVERIFY(bringBack());
    QCOMPARE(CardHandle::inUse(), cardOf(inUse));

    std::atomic<bool> done{false};
    QSemaphore scanned;
    const QMetaObject::Connection scanEnds = QObject::connect(
        manager, &VDL::SCItem::VDLSCItemManager::sig_DetectComplit, manager, [&] { scanned.release(); },
        Qt::DirectConnection);
    const auto forget = qScopeGuard([&] { QObject::disconnect(scanEnds); });
    const std::unique_ptr<QThread> check(QThread::create([&] {
        while (!done) {
            if (!byScan) {
                manager->checkCurrentItemNow();
                continue;
            }
            DAPI::StartDetectServer(1000, 30000, 0);
            DAPI::StoptDetectServer();
            scanned.tryAcquire(1, 5000);
        }
    }));
    const auto stopCheck = qScopeGuard([&] {
        done = true;
        check->wait();
    });
    check->start();
    // Unmended, the card in use was hit within a few hundred drops, the card addressed within ten;
    // by a scan, either within a dozen drops (a scan takes longer than a check).
    const int kCalls = byScan ? 100000 : 20000;
    int calls = 0;
    int drops = 0;
    int succeeded = 0;
    for (; calls < kCalls && brightnessOf(other) == 50; ++calls) {
        if (!handle.connected()) {
            ++drops;
            QVERIFY(bringBack());
        }
        if (handle.WriteBrightness(77, true, 1000, false) == DAPI::ER_Success)
            ++succeeded;
    }
    done = true;
    QVERIFY(check->wait(10000));

    const QString counts = QStringLiteral("%1 calls, %2 drops").arg(calls).arg(drops);
    QVERIFY2(brightnessOf(other) == 50, qPrintable(counts));
    QVERIFY2(succeeded == 0, qPrintable(counts));
    QCOMPARE(brightnessOf(called), 50);
    // The card in use is the one the check left; once the silent card in use went, the call fails
    // with the handle's refusal.
    if (called == inUse) {
        if (handle.connected())
            manager->checkCurrentItemNow();
        QVERIFY(!handle.connected());
        QCOMPARE(CardHandle::inUse(), cardOf(other));
        QCOMPARE(handle.WriteBrightness(77, true, 1000, false), DAPI::ER_NoDevice);
        QCOMPARE(handle.refusal(), handle.goneText());
    } else {
        QCOMPARE(CardHandle::inUse(), cardOf(inUse));
    }
    QCOMPARE(manager->detectionPauseDepth(), 0);
}

void tst_CardHandle::goneCardGivesTheNoCardValues()
{
    // A card that went answers what the library answers with no card in use, never a value that
    // stands for a real card (chip type 0 is a chip with a split screen).
    const CardHandle gone = CardHandle::of(TestWall::uuidOf(2));
    for (int index : {1, 2, 3, 4})
        QVERIFY(disconnectCard(index));
    QVERIFY(CardHandle::inUse().isNull());
    QCOMPARE(gone.SenderCardHdmiChipType(), DAPI::SenderCardHdmiChipType());
    QCOMPARE(gone.SenderCardHdmiChipType(), DAPI::UI::EHDMIChipType_None);
    QCOMPARE(gone.MaxPortCount(), DAPI::MaxPortCount());
    QCOMPARE(gone.SubPortCount(), DAPI::SubPortCount());
    QCOMPARE(gone.HasAndroid(), DAPI::HasAndroid());
    QCOMPARE(gone.isBus(), false);
    QVERIFY(!gone.GetConnection());
}

void tst_CardHandle::wiringBeyondWhatAWiringHolds_data()
{
    QTest::addColumn<QRectF>("cabinet"); // card 1's last cabinet, within its port's rectangle; none when null
    QTest::addColumn<QRectF>("portArea"); // the area of card 1's port 0; none when null
    QTest::addColumn<bool>("readBefore"); // card 1's good wiring was read before
    QTest::newRow("a cabinet 3,000,000,000 pixels out") << QRectF(3e9, 0, 128, 64) << QRectF() << true;
    QTest::newRow("a cabinet wider than the wiring's fields") << QRectF(0, 0, 40000, 64) << QRectF() << true;
    QTest::newRow("a cabinet of half a pixel") << QRectF(0, 0, 100.5, 64) << QRectF() << true;
    QTest::newRow("a port area 3,000,000,000 pixels out") << QRectF() << QRectF(3e9, 0, 768, 2160) << true;
    // With no wiring before it, the refused read leaves none: nothing of it is the card's wiring.
    QTest::newRow("a cabinet 3,000,000,000 pixels out, the first read")
        << QRectF(3e9, 0, 128, 64) << QRectF() << false;
}

// A card whose wiring places a cabinet beyond what a wiring holds gives a failed read: the
// object keeps the wiring read before, rather than one whose places overflow what is worked out
// from them (the connection page's load sums, the calibration blocks).
void tst_CardHandle::wiringBeyondWhatAWiringHolds()
{
    QFETCH(QRectF, cabinet);
    QFETCH(QRectF, portArea);
    QFETCH(bool, readBefore);
    const CardHandle first = cardOf(1);
    QVERIFY(TestWall::use(first.id()));
    const VDLConnection good = wiringOf(1);
    if (readBefore) {
        QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
        QVERIFY(first.GetConnection());
        QCOMPARE(*first.GetConnection(), good);
    } else {
        QVERIFY(!DAPI::GetConnection());
    }
    VDLConnection bad = good;
    QVERIFY(!bad.portList().isEmpty());
    if (!cabinet.isNull())
        bad.port(static_cast<signed char>(bad.portList().first().portByte)).addModule(VDLSModule(99, cabinet));
    if (!portArea.isNull()) {
        QVector<QRectF> areas{portArea};
        bad.SetPortRectVec(areas);
    }
    SimWall::instance().write([&](SimWallModel &model) { model.card(first.id())->connection = bad; });
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Failed);
    // Nor is such a wiring sent: the card keeps the wiring it holds.
    SimWall::instance().write([&](SimWallModel &model) { model.card(first.id())->connection = good; });
    QCOMPARE(first.WriteConnection(&bad, true, 5000), DAPI::ER_Failed);
    QCOMPARE(wiringOf(1), good);
    if (!readBefore) {
        QVERIFY(!first.GetConnection());
        return;
    }
    QVERIFY(first.GetConnection());
    QCOMPARE(*first.GetConnection(), good);
}

void tst_CardHandle::wiringBelongsToItsCard()
{
    setWiring(2, 5);
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
    QVERIFY(TestWall::use(first.id()));
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(first.GetConnection());
    QCOMPARE(*first.GetConnection(), wiringOf(1));

    // Card 2 comes into use: the object still holds card 1's wiring, which is not card 2's.
    QVERIFY(TestWall::use(second.id()));
    QVERIFY(!second.GetConnection());
    QVERIFY(!first.GetConnection());
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Timeout);
    QVERIFY(!second.GetConnection());

    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(second.GetConnection());
    QCOMPARE(second.GetConnection()->col(), 5);

    // A wiring written to a card that is not current goes to that card; the object keeps the
    // current card's wiring.
    VDLConnection written = wiringOf(1);
    written.setCol(7);
    QCOMPARE(first.WriteConnection(&written, true, 5000), DAPI::ER_Success);
    QCOMPARE(wiringOf(1).col(), 7);
    QCOMPARE(wiringOf(2).col(), 5);
    QVERIFY(second.GetConnection());
    QCOMPARE(second.GetConnection()->col(), 5);
}

// Work on other cards leaves the library's object as some card's wiring: the card in use gets it
// only as the wiring that card holds, or not at all (and reads it).
void tst_CardHandle::wiringGoesOnlyToItsCard_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("the first read of the wall was of a card not current") << Steps([] {
        return TestWall::use(cardOf(1).id()) && cardOf(2).ReadConnection(true, 1000) == DAPI::ER_Success;
    });
    // Card 2's wiring, which the object holds, is replaced on the card; card 2 is then the card left
    // in use.
    QTest::newRow("a card not current was sent a wiring, then came into use") << Steps([] {
        VDLConnection wiring = changedWiring(2, 7);
        return TestWall::use(cardOf(2).id()) && cardOf(2).ReadConnection(true, 1000) == DAPI::ER_Success
               && TestWall::use(cardOf(1).id()) && cardOf(2).WriteConnection(&wiring, true, 5000) == DAPI::ER_Success
               && disconnectCard(1);
    });
    QTest::newRow("the card in use was sent a wiring during a stretch on another card") << Steps([] {
        VDLConnection wiring = changedWiring(2, 7);
        if (!TestWall::use(cardOf(2).id()) || cardOf(2).ReadConnection(true, 1000) != DAPI::ER_Success)
            return false;
        const AddressedCard addressed(cardOf(1));
        return cardOf(1).ReadConnection(true, 1000) == DAPI::ER_Success
               && cardOf(2).WriteConnection(&wiring, true, 5000) == DAPI::ER_Success;
    });
    // A page edits the object in place; its card keeps the edit while in use. Then card 2 comes
    // into use.
    QTest::newRow("an edit in place, then another card came into use") << Steps([] {
        if (!TestWall::use(cardOf(1).id()) || cardOf(1).ReadConnection(true, 1000) != DAPI::ER_Success)
            return false;
        cardOf(1).GetConnection()->setCol(9);
        const VDLConnection *edited = cardOf(1).GetConnection();
        return edited && edited->col() == 9 && TestWall::use(cardOf(2).id());
    });
}

void tst_CardHandle::wiringGoesOnlyToItsCard()
{
    QFETCH(Steps, steps);
    // A wiring no earlier record holds.
    setWiring(2, 4);
    QVERIFY(steps());
    const CardHandle inUse = CardHandle::inUse();
    if (const VDLConnection *wiring = inUse.GetConnection()) {
        QCOMPARE(wiring->col(), wiringOf(inUse.id()).col());
        QVERIFY(*wiring == wiringOf(inUse.id()));
    }
}

void tst_CardHandle::workOfAnotherCardRefused_data()
{
    QTest::addColumn<int>("owner");  // the card whose work the bytes are; 0 none
    QTest::addColumn<bool>("written");
    QTest::newRow("the card's own work") << 1 << true;
    QTest::newRow("work read while no card was in use") << 0 << true;
    QTest::newRow("another card's work") << 2 << false;
}

// Register bytes of one card's calibration work go to that card's receiving cards only.
void tst_CardHandle::workOfAnotherCardRefused()
{
    QFETCH(int, owner);
    QFETCH(bool, written);
    constexpr quint32 kAddress = 80;
    const CardHandle target = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle ownerCard = owner == 0 ? CardHandle() : CardHandle::of(TestWall::uuidOf(owner));
    QVERIFY(owner == 0 || !ownerCard.itemUuid().isNull());
    const auto held = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(1))->ports.first().cards.first().readRegisters(kAddress, 4);
        });
    };
    const QByteArray before = held();
    const QByteArray bytes(4, '\x33');
    QVERIFY(before != bytes);
    QString refusal;
    const DAPI::EResult result =
        target.writeWorkRegister(ownerCard.itemUuid(), 255, 255, kAddress, bytes, true, 1000, &refusal);
    QCOMPARE(result, written ? DAPI::ER_Success : DAPI::ER_Failed);
    QCOMPARE(held(), written ? bytes : before);
    QCOMPARE(refusal, written ? QString()
                              : QStringLiteral("The calibration data held are those of the sender card %1: they are "
                                               "not written to the sender card %2.")
                                    .arg(ownerCard.name(), target.name()));
}

void tst_CardHandle::stretchWhoseCurrentCardWent_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("inUseAfter");
    QTest::addColumn<int>("wiringAfter");
    QTest::newRow("the card that was in use went") << "2 gone" << 1 << 1;
    // A page not on the handles read card 2's wiring: the object holds it, unrecorded, while the
    // record still names card 1's older read.
    QTest::newRow("it went, its wiring read outside the handles") << "2 read directly, 2 gone" << 1 << 1;
    // A page holding card 2's wiring edits it in place while the stretch waits: the object then
    // equals no wiring recorded.
    QTest::newRow("it went, its wiring edited in place meanwhile") << "2 edited, 2 gone" << 1 << 1;
    // Card 1's wiring became one no wiring holds since it was read: the read that puts the object
    // right for it is refused, and the object, holding card 2's wiring, is nobody's (0).
    QTest::newRow("it went, the wiring of the card then in use is beyond what a wiring holds")
        << "1 beyond, 2 gone" << 1 << 0;
    // Another card connected (which makes it the card in use) while the stretch waits: that card
    // stays in use, and the stretch does not put back the card that was current before it.
    QTest::newRow("another card came into use") << "3 connected" << 3 << 3;
    // The card addressed goes too: the card that came into use still is the newer choice.
    QTest::newRow("another card came into use, the card addressed went") << "3 connected, 1 gone" << 3 << 3;
}

void tst_CardHandle::stretchWhoseCurrentCardWent()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, inUseAfter);
    QFETCH(int, wiringAfter);
    setWiring(2, 5);
    setWiring(3, 6);
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
    const CardHandle third = CardHandle::of(TestWall::uuidOf(3));
    QVERIFY(disconnectCard(3));
    QVERIFY(TestWall::use(first.id()));
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    if (meanwhile.startsWith(QLatin1String("1 beyond"))) {
        VDLConnection beyond = wiringOf(1);
        QVERIFY(!beyond.portList().isEmpty());
        beyond.port(static_cast<signed char>(beyond.portList().first().portByte))
            .addModule(VDLSModule(99, QRectF(3e9, 0, 128, 64)));
        SimWall::instance().write([&](SimWallModel &model) { model.card(first.id())->connection = beyond; });
    }
    QVERIFY(TestWall::use(second.id()));
    if (meanwhile.startsWith(QLatin1String("2 read directly")))
        QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    else
        QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    VDLConnection *const held = second.GetConnection();
    {
        const AddressedCard addressed(first);
        QVERIFY(addressed.addressed());
        QVERIFY(first.isCurrent());
        if (meanwhile.startsWith(QLatin1String("2 edited"))) {
            QVERIFY(held);
            held->setCol(9);
        }
        // The card that was in use goes, or another card comes, while the stretch waits.
        if (meanwhile.endsWith(QLatin1String("2 gone")))
            QVERIFY(disconnectCard(2));
        if (meanwhile.startsWith(QLatin1String("3 connected"))) {
            QVERIFY(TestWall::connect(third.id()));
            QCOMPARE(third.ReadConnection(true, 1000), DAPI::ER_Success);
        }
        if (meanwhile.endsWith(QLatin1String("1 gone")))
            QVERIFY(disconnectCard(1));
    }
    const CardHandle after = CardHandle::of(TestWall::uuidOf(inUseAfter));
    QCOMPARE(CardHandle::inUse().id(), after.id());
    QVERIFY(DAPI::GetConnection());
    if (wiringAfter == 0) {
        QVERIFY(!after.GetConnection());
        QCOMPARE(DAPI::GetConnection()->col(), wiringOf(2).col());
        return;
    }
    QCOMPARE(DAPI::GetConnection()->col(), wiringOf(wiringAfter).col());
    QVERIFY(after.GetConnection());
    QCOMPARE(after.GetConnection()->col(), wiringOf(wiringAfter).col());
}

// A call from another thread is under way (its card addressed, waiting on the card) when a stretch
// of work on a third card begins: each reaches its own card, and afterwards the card in use is
// the one that was before either.
void tst_CardHandle::callFromAnotherThreadDuringAStretch()
{
    const CardHandle first = cardOf(1);
    const CardHandle second = cardOf(2);
    const CardHandle fourth = cardOf(4);
    QVERIFY(TestWall::use(first.id()));
    SimWall::instance().holdUpgrades(true);
    QSemaphore stretchMayEnd;
    std::atomic<int> upgraded{0};
    std::atomic<bool> stretchBegins{false};
    std::atomic<bool> addressed{false};
    const std::unique_ptr<QThread> caller(QThread::create([&] {
        upgraded = second.UpgradeFile(DAPI::kUpgradeGamma16Bit, QByteArray("table"), true, -1);
    }));
    const std::unique_ptr<QThread> stretch(QThread::create([&] {
        stretchBegins = true;
        const AddressedCard card(fourth);
        addressed = card.addressed() && fourth.isCurrent();
        stretchMayEnd.acquire();
    }));
    const auto finish = qScopeGuard([&] {
        SimWall::instance().holdUpgrades(false);
        stretchMayEnd.release();
        caller->wait();
        stretch->wait();
    });
    caller->start();
    QTRY_VERIFY(DeviceLibrary::IsUpgrading());
    stretch->start();
    QTRY_VERIFY(stretchBegins);
    SimWall::instance().holdUpgrades(false);
    QVERIFY(caller->wait(10000));
    QCOMPARE(upgraded.load(), int(DAPI::ER_Success));
    for (int index : {1, 2, 4}) {
        const QByteArray table = SimWall::instance().read(
            [&](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->gammaTable; });
        QCOMPARE(table, index == 2 ? QByteArray("table") : QByteArray());
    }
    QTRY_VERIFY(addressed);
    stretchMayEnd.release();
    QVERIFY(stretch->wait(10000));
    QCOMPARE(CardHandle::inUse().id(), first.id());
}

// A bus service call (the backlight, 0.77: brightness 77) reaches its bus card's device, whatever
// the bus named before, or is refused and names nothing. The bus names the bus card in use again
// afterwards; with a classic card in use it is left naming the card called.
void tst_CardHandle::busServicesReachTheirCard_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QString>("namedLast");  // empty: nothing named during the call

    const auto inUseNamed = [](int index) { return TestWall::use(TestWall::uuidOf(index)) && cardOf(index).nameOnBus(); };
    // Card 3 did not answer while a call to card 4 named it back, and answers again.
    QTest::newRow("the bus card in use, the bus left naming another") << Steps([=] {
        if (!inUseNamed(3))
            return false;
        setCard(3, &SimSenderCard::answers, false);
        bool ok = false;
        const bool called = cardOf(4).setBacklight(ok, 0.6f, true, 1500) && ok;
        setCard(3, &SimSenderCard::answers, true);
        return called;
    }) << 3 << true << address(3);
    // Card 4, in use and named, went: card 3 is the card left in use.
    QTest::newRow("the bus card left in use when the card named went") << Steps([=] {
        return disconnectCard(1) && disconnectCard(2) && inUseNamed(4) && disconnectCard(4) && cardOf(3).isCurrent();
    }) << 3 << true << address(3);
    // A group's member need not be in use.
    QTest::newRow("a bus card not in use") << Steps([=] { return inUseNamed(3) && disconnectCard(4); })
                                         << 4 << true << address(3);
    // Card 4 left detection's list; its device answers again before detection finds it.
    QTest::newRow("a bus card the library no longer finds") << Steps([=] {
        const bool out = inUseNamed(3) && disconnectCard(4)
                         && DAPI::QuitDetectCoolingTime(TestWall::uuidOf(4)) == DAPI::ER_Success;
        setCard(4, &SimSenderCard::present, false);
        const bool dropped = out && TestWall::detect() && !DAPI::GetItemByInternalUuid(TestWall::uuidOf(4));
        setCard(4, &SimSenderCard::present, true);
        return dropped;
    }) << 4 << false << QString();
    // The page's handle was taken before card 3 moved to another address and card 4 took its old one.
    QTest::newRow("a bus card that moved, another at its old address") << Steps([] {
        const auto moveTo = [](int index, const QString &to) {
            SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->identity.ip = to; });
        };
        moveTo(3, address(7));
        moveTo(4, address(3));
        return TestWall::use(TestWall::uuidOf(1));
    }) << 3 << true << address(7);
    QTest::newRow("a bus card while a classic card is in use")
        << Steps([] { return TestWall::use(TestWall::uuidOf(1)); }) << 3 << true << address(3);
    QTest::newRow("a classic card") << Steps([=] { return inUseNamed(3); }) << 2 << false << QString();
}

void tst_CardHandle::busServicesReachTheirCard()
{
    QFETCH(Steps, steps);
    QFETCH(int, card);
    QFETCH(bool, reached);
    QFETCH(QString, namedLast);
    const std::unique_ptr<SimBusDevice> third = busDeviceOf(3);
    const std::unique_ptr<SimBusDevice> fourth = busDeviceOf(4);
    QVERIFY(third && fourth);
    // An answer the device gives at once is not taken for silence on a busy machine.
    ControlAdapter::setTimeoutScale(8);
    const auto unscale = qScopeGuard([] { ControlAdapter::setTimeoutScale(1); });
    const CardHandle called = cardOf(card);
    QVERIFY(steps());
    QMap<int, int> before;
    for (int index : {1, 2, 3, 4})
        before[index] = brightnessOf(index);
    SimWall::instance().callLog().clear();

    bool ok = false;
    const bool done = called.setBacklight(ok, 0.77f, true, 1500);

    QCOMPARE(done && ok, reached);
    for (int index : {1, 2, 3, 4})
        QCOMPARE(brightnessOf(index), reached && index == card ? 77 : before.value(index));
    QCOMPARE(namings().isEmpty() ? QString() : namings().constLast(), namedLast);
}

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The source with its comments and the insides of its literals blanked, lines kept: only code is
// searched for calls.
QString codeOf(const QString &source)
{
    QString code = source;
    const int size = source.size();
    const auto blank = [&code](int from, int to) {
        for (int i = from; i < to; ++i) {
            if (code.at(i) != QLatin1Char('\n'))
                code[i] = QLatin1Char(' ');
        }
    };
    // The identifier or number that ends just before `at`.
    const auto wordBefore = [&source](int at) {
        int from = at;
        while (from > 0 && isIdentifierChar(source.at(from - 1)))
            --from;
        return source.mid(from, at - from);
    };
    const auto afterNumber = [&wordBefore](int at) {
        const QString word = wordBefore(at);
        return !word.isEmpty() && word.front().isDigit();
    };
    int i = 0;
    while (i < size) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < size ? source.at(i + 1) : QChar();
        int end = i + 1;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            end = source.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? size : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = source.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? size : end + 2;
        } else if (c == QLatin1Char('"') && QStringList{"R", "u8R", "uR", "UR", "LR"}.contains(wordBefore(i))) {
            const int open = source.indexOf(QLatin1Char('('), i);
            const QString close = QLatin1Char(')') + source.mid(i + 1, open - i - 1) + QLatin1Char('"');
            end = open < 0 ? size : source.indexOf(close, open);
            end = end < 0 ? size : end + close.size();
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !afterNumber(i))) {
            // A quote after a number separates its digits.
            for (end = i + 1; end < size && source.at(end) != c && source.at(end) != QLatin1Char('\n'); ++end) {
                if (source.at(end) == QLatin1Char('\\'))
                    ++end;
            }
            end = qMin(end + 1, size);
        } else {
            i = end;
            continue;
        }
        blank(i, end);
        i = end;
    }
    return code;
}

// What reaches a card: the device library's functions (those that choose, list, connect or
// disconnect cards, start their detection or wind the library down aside), and the bus's adapter,
// client, transport and service proxies.
struct CardCallRules
{
    QSet<QString> functions;
    QSet<QString> choosing;
    // Every name the library's own headers declare: a name of the library that is none of them is
    // made by a macro.
    QSet<QString> declared;
    QRegularExpression bus;
};

CardCallRules cardCallRules(const QDir &root)
{
    CardCallRules rules;
    const QRegularExpression exported(QStringLiteral(R"(DAPI_EXPORT\s+[^;(]*?\b(\w+)\s*\()"));
    const QRegularExpression identifier(QStringLiteral(R"(\b[A-Za-z_]\w*)"));
    // The stand-in's own headers (Dapi*.h) are not the library's.
    QDirIterator headers(root.filePath(QStringLiteral("platform/dapi")), {QStringLiteral("*.h")});
    while (headers.hasNext()) {
        QFile header(headers.next());
        if (QFileInfo(header).fileName().startsWith(QLatin1String("Dapi")) || !header.open(QIODevice::ReadOnly))
            continue;
        const QString code = codeOf(QString::fromUtf8(header.readAll()));
        auto found = exported.globalMatch(code);
        while (found.hasNext())
            rules.functions.insert(found.next().captured(1));
        auto names = identifier.globalMatch(code);
        while (names.hasNext())
            rules.declared.insert(names.next().captured(0));
    }
    rules.choosing = {QStringLiteral("StartDetectServer"), QStringLiteral("StoptDetectServer"),
                      QStringLiteral("QuitDetectServer"), QStringLiteral("StopCurrentUsingItemDetectServer"),
                      QStringLiteral("StartCurrentUsingItemDetectServer"), QStringLiteral("QuitDetectCoolingTime"),
                      QStringLiteral("GetAllItemList"), QStringLiteral("GetUsingItemList"),
                      QStringLiteral("GetCurrentUsingItem"), QStringLiteral("GetItemByInternalUuid"),
                      QStringLiteral("SetUsingItemByInternalUuid"), QStringLiteral("ConnectItemByInternalUuid"),
                      QStringLiteral("DisconnectItemByInternalUuid"), QStringLiteral("EchoAddress"),
                      QStringLiteral("ReadyExit"), QStringLiteral("CanExit")};
    // The bus: every class of its client and transport but the observer the program implements,
    // and the service proxies under their interface and proxy names.
    QStringList busNames;
    for (const QString &folder : {QStringLiteral("ferrolink/client"), QStringLiteral("ferrolink/IDL/include/zmq")}) {
        QDirIterator classes(root.filePath(folder), {QStringLiteral("*.h")});
        while (classes.hasNext()) {
            const QString name = QFileInfo(classes.next()).baseName();
            if (name != QLatin1String("IService"))
                busNames.append(name);
        }
    }
    QDirIterator proxies(root.filePath(QStringLiteral("ferrolink/proxies")), {QStringLiteral("I*.h")});
    while (proxies.hasNext())
        busNames.append(QFileInfo(proxies.next()).baseName() + QStringLiteral("(?:Proxy)?"));
    rules.bus.setPattern(QStringLiteral("\\b(%1)\\b").arg(busNames.join(QLatin1Char('|'))));
    return rules;
}

// The card calls the source makes, as "line: what".
QStringList cardCallsIn(const QString &source, const CardCallRules &rules)
{
    const QString code = codeOf(source);
    const auto lineOf = [&code](int at) { return code.leftRef(at).count(QLatin1Char('\n')) + 1; };
    QStringList found;
    static const QRegularExpression qualified(QStringLiteral(R"(\bDAPI\s*::\s*(\w+))"));
    auto calls = qualified.globalMatch(code);
    while (calls.hasNext()) {
        const QRegularExpressionMatch call = calls.next();
        const QString name = call.captured(1);
        if (rules.functions.contains(name) ? !rules.choosing.contains(name) : !rules.declared.contains(name))
            found.append(QStringLiteral("%1: DAPI::%2").arg(lineOf(call.capturedStart())).arg(name));
    }
    // The library opened, so that its calls need no qualifier.
    static const QRegularExpression opened(
        QStringLiteral(R"(\b(?:using\s+namespace|namespace\s+\w+\s*=)\s*(?:::\s*)?DAPI\b(?!\s*::))"));
    auto openings = opened.globalMatch(code);
    while (openings.hasNext()) {
        const QRegularExpressionMatch opening = openings.next();
        found.append(QStringLiteral("%1: %2").arg(lineOf(opening.capturedStart())).arg(opening.captured(0).simplified()));
    }
    auto busUses = rules.bus.globalMatch(code);
    while (busUses.hasNext()) {
        const QRegularExpressionMatch use = busUses.next();
        found.append(QStringLiteral("%1: %2").arg(lineOf(use.capturedStart())).arg(use.captured(1)));
    }
    return found;
}

// The folders whose sources reach cards only through handles also without naming the library's
// card items: they neither include the items' headers nor name the item classes, so that no item
// call of theirs compiles.
const QStringList kItemFreeFolders = {QStringLiteral("screen/group/")};

// The uses of the library's card items the source makes, as "line: what".
QStringList itemUsesIn(const QString &source)
{
    static const QRegularExpression include(QStringLiteral("^\\s*(#)\\s*include\\s*[<\"](?:[^>\"]*/)?(\\w+)\\.h[>\"]"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression named(QStringLiteral("\\b(VDLAbstractSCItem|VDLSCItemManager)\\b"));
    static const QStringList itemHeaders = {QStringLiteral("VDLAbstractSCItem"), QStringLiteral("VDLSCItemManager")};
    QString code = codeOf(source);
    const auto lineOf = [&code](int at) { return code.leftRef(at).count(QLatin1Char('\n')) + 1; };
    QStringList found;
    // Only includes in code count: the text of a quoted include is blanked in the code. The names
    // are looked for beyond the includes.
    auto includes = include.globalMatch(source);
    while (includes.hasNext()) {
        const QRegularExpressionMatch line = includes.next();
        if (code.at(line.capturedStart(1)) != QLatin1Char('#'))
            continue;
        if (itemHeaders.contains(line.captured(2)))
            found.append(QStringLiteral("%1: #include %2.h").arg(lineOf(line.capturedStart(1))).arg(line.captured(2)));
        code.replace(line.capturedStart(1), line.capturedEnd() - line.capturedStart(1),
                     QString(line.capturedEnd() - line.capturedStart(1), QLatin1Char(' ')));
    }
    auto names = named.globalMatch(code);
    while (names.hasNext()) {
        const QRegularExpressionMatch name = names.next();
        found.append(QStringLiteral("%1: %2").arg(lineOf(name.capturedStart())).arg(name.captured(1)));
    }
    return found;
}

// The card operations of the library's items, called on an item anywhere outside the device folder,
// as "line: what": an item is reached by pointer, a handle by value.
QStringList itemCardCallsIn(const QString &source)
{
    static const QRegularExpression call(
        QStringLiteral("->\\s*(readMasterRole|writeMasterRole|setBrightness|setContrast|setColourTemperature|setRGBGain|"
                       "readGroupTable|requestGroupInfo|writeGroup|deleteGroup|writeRegister|readRegister)\\s*\\("));
    const QString code = codeOf(source);
    QStringList found;
    auto calls = call.globalMatch(code);
    while (calls.hasNext()) {
        const QRegularExpressionMatch match = calls.next();
        found.append(QStringLiteral("%1: ->%2").arg(code.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1).arg(match.captured(1)));
    }
    return found;
}

} // namespace

// Every way a source of those folders can reach a card's item, and what it may name.
void tst_CardHandle::itemScanSeesEveryForm_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("uses");
    QTest::addColumn<int>("cardCalls");  // of an item, seen in every folder
    QTest::newRow("the item's header") << "#include \"VDLAbstractSCItem.h\"" << 1 << 0;
    QTest::newRow("the manager's header in a folder") << "  # include <scitem/VDLSCItemManager.h>" << 1 << 0;
    QTest::newRow("an item named") << "void f(VDL::SCItem::VDLAbstractSCItem *item) { item->writeGroup(r, true, 9); }" << 1
                                   << 1;
    QTest::newRow("items in comments and texts")
        << "// #include \"VDLAbstractSCItem.h\"\n/* VDLSCItemManager */ tr(\"VDLAbstractSCItem\");\n// m_item->writeMasterRole(1)"
        << 0 << 0;
    QTest::newRow("cards through handles")
        << "#include \"device/CardHandle.h\"\nfor (const CardHandle &card : CardHandle::detected()) card.writeGroup(r, true, 9);"
        << 0 << 0;
    QTest::newRow("a card list row's item, split over lines")
        << "if (m_item->\n    readMasterRole(true, 1000) == 0) m_item -> writeMasterRole(false, true, 1000);" << 0 << 2;
}

void tst_CardHandle::itemScanSeesEveryForm()
{
    QFETCH(QString, source);
    QFETCH(int, uses);
    QFETCH(int, cardCalls);
    const QStringList found = itemUsesIn(source);
    if (found.size() != uses)
        qWarning().noquote() << found;
    QCOMPARE(found.size(), uses);
    const QStringList calls = itemCardCallsIn(source);
    if (calls.size() != cardCalls)
        qWarning().noquote() << calls;
    QCOMPARE(calls.size(), cardCalls);
}

// Every way a source can reach a card, and what it may name.
void tst_CardHandle::sourceScanSeesEveryForm_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("calls");
    QTest::newRow("a call") << "DAPI::WriteBrightness(1, true, 100, false);" << 1;
    QTest::newRow("a call split over lines") << "DAPI::\n    WriteBrightness(1, true, 100, false);" << 1;
    QTest::newRow("a spaced qualifier") << "::DAPI :: WriteBrightness(1, true, 100, false);" << 1;
    QTest::newRow("a function pointer") << "const auto write = &DAPI::WriteBrightness;" << 1;
    QTest::newRow("the library opened") << "using namespace DAPI;\nWriteBrightness(1, true, 100, false);" << 1;
    QTest::newRow("the library renamed") << "namespace Card = ::DAPI;" << 1;
    QTest::newRow("a macro") << "#define ON_CARD(call, ...) DAPI::call(__VA_ARGS__)" << 1;
    QTest::newRow("a macro pasting the name") << "#define WRITE(what) DAPI::Write##what" << 1;
    QTest::newRow("a call after a text with slashes")
        << "open(QStringLiteral(\"http://127.0.0.1/\")); DAPI::ReadBrightness(true, 100);" << 1;
    QTest::newRow("a call in a header after a raw text")
        << "inline void f() { g(R\"(\"//)\"); DAPI::ReadBrightness(true, 100); }" << 1;
    QTest::newRow("a bus proxy") << "IBacklightServiceProxy proxy(endpoint);" << 1;
    QTest::newRow("the bus's own address") << "ServiceManager::instance().setRemoteIP(\"127.0.0.2\");" << 1;
    QTest::newRow("the adapter's interface") << "ControlAdapterInterface *bus = nullptr;" << 1;
    QTest::newRow("calls in comments and texts")
        << "// DAPI::WriteBrightness(1)\n/* DAPI::WriteBrightness(1)\n ControlAdapter */ tr(\"DAPI::WriteBrightness\");"
           " const char c = '\"'; const int n = 1'000; // \"\n DAPI::ReadBrightness(true, 100);"
        << 1;
    QTest::newRow("choosing a card") << "DAPI::SetUsingItemByInternalUuid(card); DAPI::GetUsingItemList();" << 0;
    QTest::newRow("the library's values")
        << "using namespace DAPI::UI;\nnamespace Ui = DAPI::UI;\nDAPI::EResult r = DAPI::ER_Success; "
           "DAPI::UI::EHDMIChannel c = DAPI::UI::EHDMIChannel_Output; quint16 t = DAPI::kUpgradeSenderFpga;"
        << 0;
    QTest::newRow("the upgrade observer") << "class ProgressWindow : public IService {};" << 0;
}

void tst_CardHandle::sourceScanSeesEveryForm()
{
    QFETCH(QString, source);
    QFETCH(int, calls);
    const QStringList found = cardCallsIn(source, cardCallRules(QDir(QStringLiteral(TEST_SOURCE_DIR "/../.."))));
    if (found.size() != calls)
        qWarning().noquote() << found;
    QCOMPARE(found.size(), calls);
}

void tst_CardHandle::onlyTheHandleReachesCards()
{
    const QDir root(QStringLiteral(TEST_SOURCE_DIR "/../.."));
    const CardCallRules rules = cardCallRules(root);
    QVERIFY(rules.functions.contains(QStringLiteral("WriteBrightness")));
    QVERIFY(rules.declared.contains(QStringLiteral("ER_Success")));

    QStringList outside;
    const QDir app(root.filePath(QStringLiteral("app")));
    QDirIterator sources(app.path(),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.cc"), QStringLiteral("*.cxx"), QStringLiteral("*.h"),
                          QStringLiteral("*.hpp"), QStringLiteral("*.hh"), QStringLiteral("*.inl"), QStringLiteral("*.in")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        const QString relative = app.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("device/")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("fuzz/")))
            continue;
        QFile source(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (const QString &call : cardCallsIn(text, rules) + itemCardCallsIn(text))
            outside.append(relative + QLatin1Char(':') + call);
        if (std::any_of(kItemFreeFolders.cbegin(), kItemFreeFolders.cend(),
                        [&](const QString &folder) { return relative.startsWith(folder); })) {
            for (const QString &use : itemUsesIn(text))
                outside.append(relative + QLatin1Char(':') + use);
        }
    }
    if (!outside.isEmpty())
        qWarning().noquote() << "card calls outside app/device:\n" + outside.join(QLatin1Char('\n'));
    QCOMPARE(outside.size(), 0);
}

QTEST_MAIN(tst_CardHandle)
#include "tst_cardhandle.moc"
