/*
 * Runs the DAPI calls against the simulated wall and checks them from several sides: the returned
 * result, the answer kept for the matching Get call, and the wall's own model and call log. Before
 * a test, init() loads a new wall of two cards and connects the classic card 1; tests of bus
 * behaviour then connect card 2 themselves. Failures come from the wall's fault queue or from
 * changes made directly to the model. Replies posted as packages reach a ReplyReceiver only once
 * events are processed, so their checks have to wait for them.
 */
#include "DAPI_GrayData.h"
#include "ReplyReceiver.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLFileTransferChecker.h"
#include "VDLPackageDispatcher.h"
#include "VDLPackageEvent.h"
#include "VDLPackageInteCtrl.h"

#include <thread>

// Lets SimOp be stored in a QVariant, which the "op" column of injectedFailures needs.
Q_DECLARE_METATYPE(SimOp)

// The device-control calls against the simulated wall: what is written reads back, failures and
// the replies posted for classic cards.
class tst_Dapi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one changed.
    void init();
    void withoutCardInUse();
    void factsOfTheCardInUse();
    void brightness();
    void senderCardRegisters();
    void receivingCardRegisters();
    void statusRecords();
    void monitorRecordsOfBusCards();
    void hdmiWindows();
    void connectionObjectIsKept();
    void connectionWrite();
    void monitorRecordsOfClassicCards();
    void loadCapacities();
    void answersOfAReplacedWallAreDropped();
    void calibrationCommands_data();
    void calibrationCommands();
    void grayDataAutoErase();
    void grayTableRegister_data();
    void grayTableRegister();
    void hdmiBypass();
    void deviceName();
    void ipInfo();
    void hotspot();
    void strategyTime_data();
    void strategyTime();
    void injectedFailures_data();
    void injectedFailures();
    void silentCardTimesOut();
    void getsMakeNoTraffic();
    void busLink();

private:
    // Both helpers work on card 1, the classic card. The reader returns a copy, which does not
    // follow later changes; fetch it again after another write.
    static SimReceivingCard receivingCard(int port, int card);
    static void setReceivingCard(int port, int card, const std::function<void(SimReceivingCard &)> &change);
    // The arguments of the latest logged call of this operation, in call order. At least one such
    // call must have been logged, since last() needs a non-empty list.
    static QVariantList lastArgs(SimOp op) { return SimWall::instance().callLog().calls(op).last().args; }
};

SimReceivingCard tst_Dapi::receivingCard(int port, int card)
{
    return SimWall::instance().read(
        [=](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->ports.at(port).cards.at(card); });
}

void tst_Dapi::setReceivingCard(int port, int card, const std::function<void(SimReceivingCard &)> &change)
{
    // The change runs inside write() on the model itself, without a device call, so it adds
    // nothing that the tests would count as traffic.
    SimWall::instance().write([&](SimWallModel &model) { change(model.card(TestWall::uuidOf(1))->ports[port].cards[card]); });
}

void tst_Dapi::init()
{
    QVERIFY(TestWall::loadAndConnect());
    // Loading clears the log, but detection and connection come after it. Clearing again lets the
    // tests count calls from zero.
    SimWall::instance().callLog().clear();
}

// Card 1 is the only one connected by init(), so disconnecting it leaves none in use. Calls with a
// result code then give ER_NoDevice, those returning data come back empty, and the plain facts
// fall back to zero, false or none.
void tst_Dapi::withoutCardInUse()
{
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteBrightness(10, true, 2000, false), DAPI::ER_NoDevice);
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_NoDevice);
    QVERIFY(DAPI::ReadSCFPGARegister(0, 4, true, 2000).isEmpty());
    QVERIFY(DAPI::ReadRCStatusInfo(true, 2000).isEmpty());
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_NoDevice);
    QCOMPARE(DAPI::MaxPortCount(), 0);
    QCOMPARE(DAPI::SubPortCount(), 0);
    QCOMPARE(DAPI::SenderCardHdmiChipType(), DAPI::UI::EHDMIChipType_None);
    QVERIFY(!DAPI::HasAndroid());
    QVERIFY(!DAPI::isZBUS());
    QCOMPARE(DAPI::ReadyExit3rd(QUuid()), DAPI::ER_NoDevice);
}

void tst_Dapi::factsOfTheCardInUse()
{
    QCOMPARE(DAPI::MaxPortCount(), 2);
    // The test wall describes hdmiChipType 0, which is the standard chip; having no chip is a
    // separate value, EHDMIChipType_None.
    QCOMPARE(DAPI::SenderCardHdmiChipType(), DAPI::UI::EHDMIChipType_Standard);
    QVERIFY(!DAPI::isZBUS());
    // Card 2 is changed before it is connected, so the facts checked below are those it has at the
    // moment of connection.
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(2));
        card->android = true;
        card->subPortCount = 4;
        card->maxPortCount = 8;
    });
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(DAPI::isZBUS());
    QVERIFY(DAPI::HasAndroid());
    QCOMPARE(DAPI::SubPortCount(), 4);
    QCOMPARE(DAPI::MaxPortCount(), 8);
}

void tst_Dapi::brightness()
{
    // The braces are needed: with parentheses this line would declare a function instead of an
    // object. The receiver also has to exist before the read whose reply it collects.
    ReplyReceiver replies{VDLPackageInteCtrl_SCReadBrightness()};
    QCOMPARE(DAPI::WriteBrightness(37, false, 2000, false), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetBrightness(), 37);
    // The classic card's reply comes as a posted package, after the call.
    QCOMPARE(replies.replies.size(), 0);
    // QTRY_COMPARE runs the event loop until the posted package has arrived or its time limit is
    // reached.
    QTRY_COMPARE(replies.replies.size(), 1);
    QCOMPARE(VDLPackageInteCtrl_ReadVideoSourceBrightness(replies.replies.first()).getBrightness(), quint8(37));

    QCOMPARE(DAPI::WriteBrightness(101, true, 2000, false), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::WriteBrightness(-1, true, 2000, false), DAPI::ER_InvalidParam);
    // A refused call is logged as well, with the arguments as given.
    QCOMPARE(lastArgs(SimOp::WriteBrightness), (QVariantList{-1, true, 2000, false}));

    // A bus card keeps its answer for GetBrightness and posts nothing.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::WriteBrightness(64, true, 2000, true), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetBrightness(), 64);
    // Gives a wrongly posted package the chance to arrive; the count of 1 left from the classic
    // card shows that there was none.
    QCoreApplication::processEvents();
    QCOMPARE(replies.replies.size(), 1);
}

void tst_Dapi::senderCardRegisters()
{
    // One successful read delivers its bytes in three ways, all compared here: as the return
    // value, as the block kept for GetSCFPGARegister() and, on the classic card, as a posted
    // package that also carries the address.
    ReplyReceiver replies{VDLPackageInteCtrl_ReadSCFPGARegister()};
    const QByteArray bytes = QByteArray::fromHex("a1b2c3");
    QCOMPARE(DAPI::WriteSCFPGARegister(42, bytes, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCFPGARegister(42, 3, true, 2000), bytes);
    QCOMPARE(DAPI::GetSCFPGARegister(), bytes);
    QTRY_COMPARE(replies.replies.size(), 1);
    const VDLPackageInteCtrl_ReadSCFPGARegister reply(replies.replies.first());
    QCOMPARE(reply.getAddress(), quint32(42));
    QCOMPARE(reply.getReplyData(), bytes);
    // The FPGA version register.
    QCOMPARE(DAPI::ReadSCFPGARegister(2, 4, true, 2000), QByteArray("F1.0"));

    // A read outside the register space fails and leaves the kept block.
    QVERIFY(DAPI::ReadSCFPGARegister(0xFFFF, 2, true, 2000).isEmpty());
    QCOMPARE(DAPI::GetSCFPGARegister(), QByteArray("F1.0"));
    QCOMPARE(DAPI::WriteSCFPGARegister(0xFFFF, bytes, true, 2000), DAPI::ER_InvalidParam);
}

// Covers single and broadcast addressing, silent cards, shortened replies and refused parameters.
// The register blocks follow one another on the same wall, so later expectations depend on earlier
// writes.
void tst_Dapi::receivingCardRegisters()
{
    QCOMPARE(DAPI::WriteRCFPGARegister(0, 1, 608, "abc", true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 1, 608, 3, true, 2000), QByteArray("abc"));
    // The neighbouring card still reads zeros, so the write reached only the card addressed. These
    // zeros are then also the kept block, as it holds the latest successful read.
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, 608, 3, true, 2000), QByteArray(3, '\0'));
    QCOMPARE(DAPI::GetRCFPGARegister(), QByteArray(3, '\0'));

    // Port 255 and card 255 address every card; a read then answers from the first that answers.
    QCOMPARE(DAPI::WriteRCFPGARegister(255, 255, 608, "xyz", true, 2000), DAPI::ER_Success);
    for (int port = 0; port < 2; ++port)
        for (int card = 0; card < 2; ++card)
            QCOMPARE(receivingCard(port, card).readRegisters(608, 3), QByteArray("xyz"));
    // The old bytes go straight into the model, because a silent card could not take them through
    // a device call.
    setReceivingCard(0, 0, [](SimReceivingCard &card) {
        card.answers = false;
        card.writeRegisters(700, "old");
    });
    // A broadcast succeeds although card 0 of port 0 is silent. That card keeps "old", and the
    // broadcast read below skips it and finds "new" on one that answers.
    QCOMPARE(DAPI::WriteRCFPGARegister(255, 255, 700, "new", true, 2000), DAPI::ER_Success);
    QCOMPARE(receivingCard(0, 0).readRegisters(700, 3), QByteArray("old"));
    QCOMPARE(DAPI::ReadRCFPGARegister(255, 255, 700, 3, true, 2000), QByteArray("new"));
    // Addressed on its own, the silent card times out.
    QCOMPARE(DAPI::WriteRCFPGARegister(0, 0, 700, "new", true, 2000), DAPI::ER_Timeout);
    QVERIFY(DAPI::ReadRCFPGARegister(0, 0, 700, 3, true, 2000).isEmpty());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister).last().result, int(DAPI::ER_Timeout));
    // Still the block of the broadcast read: the timed-out read in between did not clear it.
    QCOMPARE(DAPI::GetRCFPGARegister(), QByteArray("new"));
    // A card whose reply is cut short answers what it has.
    setReceivingCard(1, 0, [](SimReceivingCard &card) { card.registerReplyLimit = 2; });
    QCOMPARE(DAPI::ReadRCFPGARegister(1, 0, 700, 3, true, 2000), QByteArray("ne"));
    // -1 lifts the limit again. The reads of 1024 and 4 bytes further down use this same card and
    // would otherwise be cut to two bytes.
    setReceivingCard(1, 0, [](SimReceivingCard &card) { card.registerReplyLimit = -1; });

    // The test wall has ports 0 and 1 only, so port 5 is refused; so is a write without data to an
    // existing card.
    QCOMPARE(DAPI::WriteRCFPGARegister(5, 0, 700, "abc", true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::WriteRCFPGARegister(1, 0, 700, QByteArray(), true, 2000), DAPI::ER_InvalidParam);

    // The feature list and the LED-board size the pages read.
    const QByteArray features = DAPI::ReadRCFPGARegister(1, 0, 0x1000, 1024, true, 2000);
    QCOMPARE(features.size(), 1024);
    QCOMPARE(features.left(4), QByteArray::fromHex("55aacc33"));
    // The two bytes are the "featureList" of the test wall's receiving cards, found at offset 112
    // of the block.
    QCOMPARE(features.mid(112, 2), QByteArray::fromHex("0102"));
    // The board is 32 x 16: width 0x20 and height 0x10, each as a 16-bit number with the low byte
    // first, give 20 00 10 00.
    QCOMPARE(DAPI::ReadRCFPGARegister(1, 0, 2, 4, true, 2000), QByteArray::fromHex("20001000"));
}

void tst_Dapi::statusRecords()
{
    QList<VDL::RC::tagRCStatusInfo> records = DAPI::ReadRCStatusInfo(1, 1, 0, 1, 3, true, 5000);
    QCOMPARE(records.size(), 1);
    // The record is checked as raw bytes to pin down its memory layout. Port 1 stands at offset 2
    // and card 0 at offset 3.
    const QByteArray bytes(reinterpret_cast<const char *>(&records.first()), sizeof(VDL::RC::tagRCStatusInfo));
    QCOMPARE(int(bytes.at(2)), 1);
    QCOMPARE(int(bytes.at(3)), 0);
    // Three 32-bit counters, low byte first: 0x63 = 99 packets received, 0x62 = 98 correct and
    // 0x64 = 100 in total, as the test wall describes them.
    QCOMPARE(bytes.mid(4, 12), QByteArray::fromHex("63000000" "62000000" "64000000"));
    QCOMPARE(VDLFileTransferChecker::pcbCategory(bytes.mid(16, 8)), QStringLiteral("T58DualRec"));
    QCOMPARE(bytes.mid(28, 4), QByteArray("R1.0"));
    QCOMPARE(bytes.mid(46, 4), QByteArray("M1.0"));
    QCOMPARE(int(bytes.at(41)), 1);

    records = DAPI::ReadRCStatusInfo(true, 2000);
    // The short form asks the whole wall: 2 ports with 2 cards each make 4 records.
    QCOMPARE(records.size(), 4);
    QCOMPARE(DAPI::GetRCStatusInfo().size(), 4);
    setReceivingCard(0, 1, [](SimReceivingCard &card) { card.answers = false; });
    // Two cards of port 0 are asked for, but card 1 has just been silenced, so a single record
    // comes back instead of a failure.
    QCOMPARE(DAPI::ReadRCStatusInfo(0, 2, 0, 1, 0, true, 2000).size(), 1);

    // A card that answers only after two silent tries.
    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failNext(SimOp::ReadRCStatusInfo, SimFault::Timeout, 2);
    QCOMPARE(DAPI::ReadRCStatusInfo(1, 1, 0, 1, 3, true, 5000).size(), 1);
    // Each try is logged as a call of its own: two that time out and the third that answers.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCStatusInfo), 3);
    SimWall::instance().faults().failNext(SimOp::ReadRCStatusInfo, SimFault::Timeout, 2);
    // With 1 instead of 3 as the fifth argument, the same two queued timeouts are enough to make
    // the call fail.
    QVERIFY(DAPI::ReadRCStatusInfo(1, 1, 0, 1, 1, true, 5000).isEmpty());
    // The failed call leaves the kept list alone; the one record is from the successful call
    // before it.
    QCOMPARE(DAPI::GetRCStatusInfo().size(), 1);

    QVERIFY(DAPI::ReadRCStatusInfo(1, 1, 0, 2, 0, true, 5000).isEmpty()); // record version 2 is unknown
    QVERIFY(DAPI::ReadRCStatusInfo(9, 1, 0, 1, 0, true, 5000).isEmpty()); // no such port
}

void tst_Dapi::monitorRecordsOfBusCards()
{
    // Classic cards have none.
    QVERIFY(DAPI::ReadRCMonitorInfo3rd(true, 2000).empty());
    // The returned list is empty for any failure, so the reason has to be taken from the call log.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadRCMonitorInfo3rd).last().result, int(DAPI::ER_NotSupported));

    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().write([](SimWallModel &model) {
        SimReceivingCard &silent = model.card(TestWall::uuidOf(2))->ports[1].cards[1];
        silent.answers = false;
    });
    const std::vector<PortInfoEntity> ports = DAPI::ReadRCMonitorInfo3rd(true, 2000);
    QCOMPARE(int(ports.size()), 2);
    const PortInfoEntity &first = ports.at(0);
    QCOMPARE(first.getPortNum(), 0);
    QCOMPARE(first.getCardCount(), 2);
    // The port's counters are sums over its cards: 2 x 100 sent, 2 x 99 received and 2 x 98
    // correct give 200, 198 and 196.
    QCOMPARE(first.getPacketSendTotal(), 200LL);
    QCOMPARE(first.getPacketReceiveTotal(), 198LL);
    QCOMPARE(first.getPacketRightTotal(), 196LL);
    const std::vector<EndPointInfoEntity> cards = first.getCards();
    QCOMPARE(int(cards.size()), 2);
    // The device-operation driver takes the PCB category from the second end point.
    const EndPointInfoEntity &second = cards.at(1);
    QCOMPARE(second.getCardNum(), 1);
    QCOMPARE(second.getHardware(), std::string("T58DualRec"));
    // The raw form is the "pcbBlock" of the test wall byte for byte, while getHardware() gives the
    // category derived from it.
    QCOMPARE(second.getRawHardware(), (std::vector<char>{0x58, 0, 1, 0, 2, 0, 3, 0}));
    QCOMPARE(second.getFpgaVersion(), std::string("R1.0"));
    QCOMPARE(second.getMcuVersion(), std::string("M1.0"));
    QCOMPARE(second.getVoltage(), std::string("5.00"));
    QCOMPARE(second.getTemperature(), std::string("40.0"));
    QVERIFY(second.getIsConnected());
    QCOMPARE(int(second.getPackets().size()), 1);
    QCOMPARE(second.getPackets().front().getPacketReceiveTotal(), 99LL);

    // A card that does not answer is listed, not connected, and counts nothing.
    const PortInfoEntity &other = ports.at(1);
    QCOMPARE(other.getPortNum(), 1);
    // Only card 0 of this port answers, so the sum is 100 and not 200.
    QCOMPARE(other.getPacketSendTotal(), 100LL);
    QVERIFY(!other.getCards().at(1).getIsConnected());
    QVERIFY(other.getCards().at(1).getHardware().empty());

    SimWall::instance().faults().failNext(SimOp::ReadRCMonitorInfo3rd, SimFault::Timeout);
    QVERIFY(DAPI::ReadRCMonitorInfo3rd(true, 2000).empty());
}

// Write sets the window in use, Save also stores it, and Read fills the values that the Get calls
// return. Positions and sizes are handled by separate calls, so both are checked.
void tst_Dapi::hdmiWindows()
{
    using namespace DAPI::UI;
    QCOMPARE(DAPI::WriteHDIMIWindowPos(QPoint(10, 20), EHDMIChannel_Window2, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteHDIMIWindowSize(QSize(640, 360), EHDMIChannel_Window2, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHDIMIWindowPos(EHDMIChannel_Window2, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHDIMIWindowSize(EHDMIChannel_Window2, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDIMIWindowPos(), QPoint(10, 20));
    QCOMPARE(DAPI::GetHDIMIWindowSize(), QSize(640, 360));
    // The log keeps the channel as its number, 2 for EHDMIChannel_Window2.
    QCOMPARE(lastArgs(SimOp::WriteHDIMIWindowSize), (QVariantList{QSize(640, 360), 2, false, 2000}));

    QCOMPARE(DAPI::SaveHDIMIWindowPos(QPoint(1, 2), EHDMIChannel_Window1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::SaveHDIMIWindowSize(QSize(3, 4), EHDMIChannel_Window1, true, 2000), DAPI::ER_Success);
    const SimHdmiWindow window = SimWall::instance().read(
        [](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->hdmiWindows.value(1); });
    QCOMPARE(window.savedPos, QPoint(1, 2));
    QCOMPARE(window.savedSize, QSize(3, 4));
    // Saving changes the position in use too, not just the stored one.
    QCOMPARE(window.pos, QPoint(1, 2));

    QCOMPARE(DAPI::WriteHDIMIWindowSize(QSize(-1, 5), EHDMIChannel_Window1, false, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::ReadHDIMIWindowSize(EHDMIChannel(5), true, 2000), DAPI::ER_InvalidParam);
    // The refused read did not touch the kept size, which is still the one read from window 2.
    QCOMPARE(DAPI::GetHDIMIWindowSize(), QSize(640, 360));
    // Without an HDMI chip the call is refused as unsupported, even though its parameters would do
    // for a card that has one.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->hdmiChipType = EHDMIChipType_None; });
    QCOMPARE(DAPI::WriteHDIMIWindowPos(QPoint(), EHDMIChannel_Output, false, 2000), DAPI::ER_NotSupported);
}

// GetConnection() hands out one object that later reads refill in place, so a page may hold the
// pointer across a change of card. The test compares pointers for this and uses the row count to
// see which contents it has.
void tst_Dapi::connectionObjectIsKept()
{
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    VDLConnection *connection = DAPI::GetConnection();
    QVERIFY(connection);
    QCOMPARE(connection->portList().size(), 2);
    QCOMPARE(connection->portList().at(1).moduleList().size(), 2);
    QCOMPARE(int(connection->moduleWidth()), 64);

    // Another card's wiring refreshes the same object.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->connection.setRow(7); });
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetConnection(), connection);
    QCOMPARE(connection->row(), 7);

    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Timeout);
    QCOMPARE(DAPI::GetConnection(), connection);
    // The failed read left the contents alone as well: row 7 is from card 2's earlier read.
    QCOMPARE(connection->row(), 7);
}

void tst_Dapi::connectionWrite()
{
    // Looks at the wiring in the model of card 1, so a write can be checked without relying on
    // ReadConnection().
    const auto cardConnection = [] {
        return SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->connection; });
    };
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    VDLConnection *kept = DAPI::GetConnection();
    QVERIFY(kept);
    // A copy by value, because a successful write changes the object behind "kept" and a second
    // pointer would show the new contents.
    const VDLConnection before = *kept;

    VDLConnection wiring;
    wiring.setRow(1);
    wiring.setCol(3);
    wiring.setModuleWidth(128);
    wiring.setModuleHeight(64);
    wiring.subPortExist = true;
    // One port with three modules of 128 x 64 side by side: 3 x 128 = 384 is the width of the
    // port's rectangle, and the modules start at x = 0, 128 and 256.
    VDLSPort port(0x21, QRectF(0, 0, 384, 64));
    for (short i = 0; i < 3; ++i)
        port.addModule(VDLSModule(i, QRectF(i * 128, 0, 128, 64)));
    wiring.addPort(port);

    // A refused or failed write leaves the card and the library's object as they were.
    QCOMPARE(DAPI::WriteConnection(nullptr, true, 5000), DAPI::ER_InvalidParam);
    SimWall::instance().faults().failNext(SimOp::WriteConnection, SimFault::Timeout);
    QCOMPARE(DAPI::WriteConnection(&wiring, true, 5000), DAPI::ER_Timeout);
    QVERIFY(cardConnection() == before);
    QVERIFY(*kept == before);

    QCOMPARE(DAPI::WriteConnection(&wiring, true, 5000), DAPI::ER_Success);
    QCOMPARE(lastArgs(SimOp::WriteConnection), (QVariantList{1, true, 5000}));
    QVERIFY(cardConnection() == wiring);
    // The write updates the library's object in place: the pointer is the same, and its contents
    // now equal the wiring written.
    QCOMPARE(DAPI::GetConnection(), kept);
    QVERIFY(*kept == wiring);

    // The library's own object sent back, and read again from the card.
    kept->setRow(2);
    // Source and target are the same object here, so a write that emptied its target before
    // copying would lose the wiring.
    QCOMPARE(DAPI::WriteConnection(kept, false, 5000), DAPI::ER_Success);
    QCOMPARE(cardConnection().row(), 2);
    *kept = VDLConnection();
    // The object was emptied just before, so row 2 and the port list can only have come back from
    // the card.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(kept->row(), 2);
    QCOMPARE(kept->portList(), wiring.portList());

    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::WriteConnection(&wiring, true, 5000), DAPI::ER_Success);
    // The bus card takes the same wiring through the same call.
    QVERIFY(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(2))->connection; }) == wiring);
}

void tst_Dapi::monitorRecordsOfClassicCards()
{
    // Status bit 0: display driver good; bit 1: card of the main set of a dual-receiver wall.
    setReceivingCard(0, 0, [](SimReceivingCard &card) { card.monitorStatus = 3; });
    setReceivingCard(0, 1, [](SimReceivingCard &card) { card.monitorStatus = 3; });
    setReceivingCard(1, 0, [](SimReceivingCard &card) { card.monitorStatus = 1; });
    setReceivingCard(1, 1, [](SimReceivingCard &card) { card.answers = false; });
    // 255 asks for the records of both ports. The silent card has no entry, so there are 4 - 1 = 3
    // records.
    QList<VDL::RC::SRCMonitorInfo> records = DAPI::ReadRCMonitorInfo(255, true, 2000);
    QCOMPARE(records.size(), 3);
    QCOMPARE(lastArgs(SimOp::ReadRCMonitorInfo), (QVariantList{255, true, 2000}));
    QList<QByteArray> bytes;
    // Only the first 16 bytes of a record are compared, as spaced hex text so that a mismatch is
    // easy to read.
    for (const VDL::RC::SRCMonitorInfo &record : records)
        bytes.append(QByteArray(reinterpret_cast<const char *>(&record), sizeof record).left(16).toHex(' '));
    // The cards are described with 5.00 V and 40.0 C: raw voltage 79 (5.02 V after the divider),
    // raw temperature 88 (reading 1408 of the NTC curve).
    QCOMPARE(bytes, (QList<QByteArray>{"00 00 00 00 00 00 00 00 00 00 00 00 4f 58 00 03",
                                       "00 00 00 00 00 00 00 00 01 00 00 00 4f 58 00 03",
                                       "01 00 00 00 00 00 00 00 00 00 00 00 4f 58 00 01"}));
    records = DAPI::ReadRCMonitorInfo(1, true, 2000);
    QCOMPARE(records.size(), 1);
    QCOMPARE(int(records.first().portIndex), 1);

    SimWall::instance().faults().failNext(SimOp::ReadRCMonitorInfo, SimFault::Timeout);
    QVERIFY(DAPI::ReadRCMonitorInfo(255, true, 2000).isEmpty());
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    // No fault is queued here: the list is empty because these records belong to classic cards,
    // the counterpart of ReadRCMonitorInfo3rd().
    QVERIFY(DAPI::ReadRCMonitorInfo(255, true, 2000).isEmpty());
}

void tst_Dapi::loadCapacities()
{
    QJsonObject limited = TestWall::senderCard(1, 7);
    limited.insert(QStringLiteral("portLoadCapacity"), 1000);
    limited.insert(QStringLiteral("subPortLoadCapacity"), 250);
    // Replaces the wall from init(). Card 1 states its capacities, while card 2 leaves them out
    // and so shows the defaults checked below.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({limited, TestWall::senderCard(2, 2)})));
    VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetCurrentUsingItem();
    QVERIFY(item);
    QCOMPARE(item->portLoadCapacity(), 1000);
    QCOMPARE(item->subPortLoadCapacity(), 250);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::GetCurrentUsingItem()->portLoadCapacity(), 0xA0000);
    QCOMPARE(DAPI::GetCurrentUsingItem()->subPortLoadCapacity(), 0x500000);

    limited.insert(QStringLiteral("portLoadCapacity"), 0);
    // A stated capacity of 0 is not taken as "left out": the whole description is refused.
    QVERIFY(!SimWall::instance().load(TestWall::wall({limited}), nullptr));
}

void tst_Dapi::answersOfAReplacedWallAreDropped()
{
    // Fills the kept answers first; otherwise finding them empty after the change of wall would
    // prove nothing.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    VDLConnection *connection = DAPI::GetConnection();
    QVERIFY(connection);
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    QVERIFY(!DAPI::ReadRCFPGARegister(0, 0, 2, 4, true, 2000).isEmpty());
    QVERIFY(!DAPI::ReadRCStatusInfo(true, 2000).isEmpty());

    // Card 1 keeps its uuid but now has one port with three cabinets, so old answers cannot be
    // told from new ones by the uuid alone.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2, 1, 3)})));
    // Null until the new wall has been read, although the object itself lives on and is handed out
    // again below.
    QVERIFY(!DAPI::GetConnection());
    QCOMPARE(DAPI::GetBrightness(), 0);
    QVERIFY(DAPI::GetRCFPGARegister().isEmpty());
    QVERIFY(DAPI::GetRCStatusInfo().isEmpty());

    // Pages that kept the object see the new wall once it is read.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetConnection(), connection);
    QCOMPARE(connection->portList().size(), 1);
    QCOMPARE(connection->portList().at(0).moduleList().size(), 3);
}

using CalibrationCommand = DAPI::EResult (*)(quint8, quint8, bool, int);
// Needed to put function pointers into test columns; the commands share one signature, with port
// and card first.
Q_DECLARE_METATYPE(CalibrationCommand)
using CalibrationStore = SimCalibrationStore SimReceivingCard::*;
// A pointer to a member of SimReceivingCard, by which a row names the store that its commands must
// act on.
Q_DECLARE_METATYPE(CalibrationStore)

void tst_Dapi::calibrationCommands_data()
{
    // A row joins the save, erase and reload commands with the one store they belong to, so
    // calibrationCommands() can run the same steps for the four kinds.
    QTest::addColumn<CalibrationCommand>("save");
    QTest::addColumn<CalibrationCommand>("erase");
    QTest::addColumn<CalibrationCommand>("reload");
    QTest::addColumn<CalibrationStore>("store");
    QTest::newRow("calibration") << &DAPI::WriteCalibrationDataSave << &DAPI::WriteCalibrationDataErase
                                 << &DAPI::WriteCalibrationDataReload << &SimReceivingCard::calibration;
    QTest::newRow("low gray") << &DAPI::WriteLowGrayCalibrationDataSave << &DAPI::WriteLowGrayCalibrationDataErase
                              << &DAPI::WriteLowGrayCalibrationDataReload << &SimReceivingCard::lowGrayCalibration;
    // Gap data is never erased on its own.
    QTest::newRow("gap data") << &DAPI::WriteGapDataSave << CalibrationCommand() << &DAPI::WriteGapDataReload
                              << &SimReceivingCard::gapData;
    QTest::newRow("gray table") << &DAPI::WriteGaryDataSave << &DAPI::WriteGaryDataErase << &DAPI::WriteGaryDataReload
                                << &SimReceivingCard::grayData;
}

void tst_Dapi::grayTableRegister_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    // The two accepted sizes are 0x3000 and 0x4000 bytes. 16000 lies between them, which shows
    // that the size must match exactly and not merely stay below a limit.
    QTest::newRow("12288 bytes") << 12288 << true;
    QTest::newRow("16384 bytes") << 16384 << true;
    QTest::newRow("16000 bytes") << 16000 << false;
    QTest::newRow("one byte") << 1 << false;
}

// A table written at 0x10000 replaces the table in use of the cards addressed, in its two sizes
// only; a read there gives it back. The register space itself is untouched.
void tst_Dapi::grayTableRegister()
{
    QFETCH(int, size);
    QFETCH(bool, taken);
    // The table in use already has a valid size and the saved one a short marker, so a change to
    // either shows up, also in the rows where the write is refused.
    const SimCalibrationStore before{QByteArray(12288, 'o'), "kept"};
    setReceivingCard(0, 1, [&](SimReceivingCard &rc) { rc.grayData = before; });
    QByteArray table(size, '\0');
    // The pattern runs through all 256 byte values before it repeats, so bytes that are shifted or
    // swapped within the table would be noticed.
    for (int i = 0; i < size; ++i)
        table[i] = char(i * 7);

    QCOMPARE(DAPI::WriteRCFPGARegister(0, 1, 0x10000, table, true, 2000),
             taken ? DAPI::ER_Success : DAPI::ER_InvalidParam);
    const SimReceivingCard rc = receivingCard(0, 1);
    // An accepted write replaces only the table in use and leaves "kept" as the saved one; a
    // refused write changes neither.
    QCOMPARE(rc.grayData, taken ? SimCalibrationStore({table, "kept"}) : before);
    QVERIFY(!rc.registersWritten);
    QCOMPARE(receivingCard(0, 0).grayData, SimCalibrationStore());
    const QByteArray live = rc.grayData.live;
    // In the refused rows this reads back the earlier table of 12288 bytes. Asking for one byte
    // more than the table holds gives nothing at all, not a shortened answer.
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 1, 0x10000, quint16(live.size()), true, 2000), live);
    QVERIFY(DAPI::ReadRCFPGARegister(0, 1, 0x10000, quint16(live.size() + 1), true, 2000).isEmpty());
}

// The gray table's auto-erase empties the table in use and the kept one, on the cards addressed only.
void tst_Dapi::grayDataAutoErase()
{
    const SimCalibrationStore table{"gray table", "kept table"};
    for (int port : {0, 1})
        setReceivingCard(port, 0, [&](SimReceivingCard &rc) { rc.grayData = table; });
    QCOMPARE(DAPI::WriteGaryDataAutoErase(0, 0, true, 2000), DAPI::ER_Success);
    // Equal to a default store, so both the table in use and the saved one are empty.
    QCOMPARE(receivingCard(0, 0).grayData, SimCalibrationStore());
    QCOMPARE(receivingCard(1, 0).grayData, table);
    QCOMPARE(DAPI::WriteGaryDataAutoErase(255, 255, true, 2000), DAPI::ER_Success);
    QCOMPARE(receivingCard(1, 0).grayData, SimCalibrationStore());
    QCOMPARE(DAPI::WriteGaryDataAutoErase(3, 0, true, 2000), DAPI::ER_InvalidParam);
    const SimCall last = SimWall::instance().callLog().calls(SimOp::WriteGaryDataAutoErase).last();
    // The call with the missing port 3 was refused but is still logged with its arguments.
    QCOMPARE(last.args, (QVariantList{3, 0, true, 2000}));
}

// Follows one store through its life: what is in use is saved, edited and reloaded, then saved by
// broadcast and finally erased. The store and its commands come from the data row.
void tst_Dapi::calibrationCommands()
{
    QFETCH(CalibrationCommand, save);
    QFETCH(CalibrationCommand, erase);
    QFETCH(CalibrationCommand, reload);
    QFETCH(CalibrationStore, store);
    const auto storeOf = [store](int port, int card) { return receivingCard(port, card).*store; };
    const auto setLive = [store](int port, int card, const QByteArray &data) {
        // Puts data in use directly in the model, so the commands under test are the only device
        // calls involved.
        setReceivingCard(port, card, [&](SimReceivingCard &rc) { (rc.*store).live = data; });
    };
    setLive(0, 1, "coefficients");
    QCOMPARE(save(0, 1, true, 10000), DAPI::ER_Success);
    QCOMPARE(storeOf(0, 1).saved, QByteArray("coefficients"));
    // The data in use now differs from the saved copy, so the reload has something to restore.
    setLive(0, 1, "edited");
    QCOMPARE(reload(0, 1, true, 10000), DAPI::ER_Success);
    QCOMPARE(storeOf(0, 1).live, QByteArray("coefficients"));
    // The other stores are untouched.
    const SimReceivingCard rc = receivingCard(0, 1);
    // Only this row's store may have a saved copy by now; one in another store would mean that the
    // command is wired to the wrong kind.
    for (CalibrationStore other : {&SimReceivingCard::calibration, &SimReceivingCard::lowGrayCalibration,
                                   &SimReceivingCard::gapData, &SimReceivingCard::grayData}) {
        if (other != store)
            QCOMPARE((rc.*other).saved, QByteArray());
    }

    setLive(1, 0, "more");
    QCOMPARE(save(255, 255, true, 10000), DAPI::ER_Success);
    QCOMPARE(storeOf(1, 0).saved, QByteArray("more"));
    QCOMPARE(reload(3, 0, true, 10000), DAPI::ER_InvalidParam);
    // The gap data row ends here, since its erase command is null and must not be called.
    if (!erase)
        return;
    QCOMPARE(erase(255, 255, true, 10000), DAPI::ER_Success);
    // Erasing clears the data in use and the saved copy together, on both ports when addressed by
    // broadcast.
    QCOMPARE(storeOf(0, 1), SimCalibrationStore());
    QCOMPARE(storeOf(1, 0), SimCalibrationStore());
    QCOMPARE(erase(3, 0, true, 10000), DAPI::ER_InvalidParam);
}

void tst_Dapi::hdmiBypass()
{
    QCOMPARE(DAPI::WriteHDMIByPassStatus(1, true, 3000), DAPI::ER_Success);
    QVERIFY(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->hdmiByPass; }));
    QCOMPARE(DAPI::WriteHDMIByPassStatus(false, true, 2000), DAPI::ER_Success);
    QVERIFY(!SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->hdmiByPass; }));
    // Taking the chip away turns the call that succeeded above into an unsupported one.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->hdmiChipType = DAPI::UI::EHDMIChipType_None; });
    QCOMPARE(DAPI::WriteHDMIByPassStatus(1, true, 3000), DAPI::ER_NotSupported);
}

void tst_Dapi::deviceName()
{
    QCOMPARE(DAPI::WriteDeviceName(QStringLiteral("Lobby_Wall"), true, 2000), DAPI::ER_Success);
    // The item shows the new name at once, without another detection.
    QCOMPARE(DAPI::GetCurrentUsingItem()->deviceName(), QStringLiteral("Lobby_Wall"));
    // A name of blanks only is refused, and so is one of 33 characters; the name set before stays
    // in place.
    QCOMPARE(DAPI::WriteDeviceName(QStringLiteral("   "), true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::WriteDeviceName(QString(33, QLatin1Char('n')), true, 2000), DAPI::ER_InvalidParam);
    QCOMPARE(DAPI::GetCurrentUsingItem()->deviceName(), QStringLiteral("Lobby_Wall"));
}

void tst_Dapi::ipInfo()
{
    QCOMPARE(DAPI::ReadDeviceIPInfo(true, 2000), DAPI::ER_Success);
    VDL::SingleSenderIPInfo info = DAPI::GetDeviceIPInfo();
    // The description gives the code as text, and the record returns it as a 64-bit number.
    QCOMPARE(info.strRandomCode, quint64(1234567890123));
    QCOMPARE(info.ucFixedIP, quint8(0));

    info.ucMode = 2;
    info.ucFixedIP = 1;
    info.strIP = QStringLiteral("192.0.2.50");
    info.strSubnetMask = QStringLiteral("255.255.255.0");
    info.strGateway = QStringLiteral("192.0.2.1");
    info.strDNS1 = QStringLiteral("192.0.2.2");
    info.strDNS2 = QStringLiteral("192.0.2.3");
    // The record started from the one just read, so it still carries the card's own random code,
    // without which the write would be refused.
    QCOMPARE(DAPI::WriteDeviceIPInfo(info, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadDeviceIPInfo(true, 2000), DAPI::ER_Success);
    const VDL::SingleSenderIPInfo read = DAPI::GetDeviceIPInfo();
    QCOMPARE(read.strIP, info.strIP);
    QCOMPARE(read.strDNS2, info.strDNS2);
    QCOMPARE(read.ucMode, quint8(2));
    // The item's host name follows the new address, while the port is still the 5200 of the
    // description.
    QCOMPARE(DAPI::GetCurrentUsingItem()->hostName(), QStringLiteral("192.0.2.50:5200"));

    // A record of another card, or one with a malformed address, is refused.
    VDL::SingleSenderIPInfo stale = info;
    stale.strRandomCode = 1;
    // A code that does not match gives ER_Failed, unlike the malformed address below, which counts
    // as an invalid parameter.
    QCOMPARE(DAPI::WriteDeviceIPInfo(stale, false, 2000), DAPI::ER_Failed);
    VDL::SingleSenderIPInfo malformed = info;
    malformed.strIP = QStringLiteral("192.0.2.300");
    QCOMPARE(DAPI::WriteDeviceIPInfo(malformed, false, 2000), DAPI::ER_InvalidParam);

    // Back to automatic: the card reports the address it holds.
    VDL::SingleSenderIPInfo automatic;
    // The default record has no code of this card, so it has to be copied over before the write.
    automatic.strRandomCode = info.strRandomCode;
    QCOMPARE(DAPI::WriteDeviceIPInfo(automatic, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadDeviceIPInfo(true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::GetDeviceIPInfo().ucFixedIP, quint8(0));
    QCOMPARE(DAPI::GetDeviceIPInfo().strIP, QStringLiteral("192.0.2.50"));
}

void tst_Dapi::hotspot()
{
    VDL::HotspotInfo info;
    info.ucSwitch = 1;
    info.ucHidden = 0;
    info.ucEncryption = 1;
    info.strSSID = QStringLiteral("LobbyWall");
    info.strPassword = QStringLiteral("correct-horse");
    QCOMPARE(DAPI::WriteHotspotInfo(info, false, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadHotspotInfo(true, 2000), DAPI::ER_Success);
    const VDL::HotspotInfo read = DAPI::GetHotspotInfo();
    QCOMPARE(read.ucSwitch, quint8(1));
    QCOMPARE(read.ucEncryption, quint8(1));
    QCOMPARE(read.strSSID, info.strSSID);
    QCOMPARE(read.strPassword, info.strPassword);
    // The password stays out of the call log.
    const QVariantMap logged = lastArgs(SimOp::WriteHotspotInfo).first().toMap();
    QCOMPARE(logged.value("password").toString(), QStringLiteral("***"));
    QCOMPARE(logged.value("ssid").toString(), info.strSSID);

    VDL::HotspotInfo weak = info;
    weak.strPassword = QStringLiteral("short");
    // Five characters are too few for a password while the hotspot is switched on. The same record
    // is accepted once ucSwitch is 0.
    QCOMPARE(DAPI::WriteHotspotInfo(weak, false, 2000), DAPI::ER_InvalidParam);
    weak.ucSwitch = 0;
    QCOMPARE(DAPI::WriteHotspotInfo(weak, false, 2000), DAPI::ER_Success);
}

void tst_Dapi::strategyTime_data()
{
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<int>("result");
    // Eight BCD bytes, with the year's last two digits before its first two: 26 20 is 2026, then
    // month 03, day 09, weekday 01, hour 14, minute 05 and second 59.
    QTest::newRow("2026-03-09 Monday 14:05:59") << QByteArray::fromHex("2620030901140559") << int(DAPI::ER_Success);
    // The last byte becomes 0x5a, whose low half is 10 and so no decimal digit.
    QTest::newRow("not BCD") << QByteArray::fromHex("2620030901140560").replace(7, 1, "\x5a") << int(DAPI::ER_InvalidParam);
    QTest::newRow("month 13") << QByteArray::fromHex("2620130901140559") << int(DAPI::ER_InvalidParam);
    QTest::newRow("weekday 8") << QByteArray::fromHex("2620030908140559") << int(DAPI::ER_InvalidParam);
    QTest::newRow("hour 24") << QByteArray::fromHex("2620030901240559") << int(DAPI::ER_InvalidParam);
    QTest::newRow("seven bytes") << QByteArray::fromHex("26200309011405") << int(DAPI::ER_InvalidParam);
}

void tst_Dapi::strategyTime()
{
    QFETCH(QByteArray, time);
    QFETCH(int, result);
    QCOMPARE(int(DAPI::SendTimeToTriggerBrightnessCtrlStrategy(time, true, 2000)), result);
    const QByteArray kept = SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->strategyTime; });
    // A refused time leaves the card's stored value empty, because init() has loaded a new wall
    // for this row.
    QCOMPARE(kept, result == DAPI::ER_Success ? time : QByteArray());
    QCOMPARE(lastArgs(SimOp::SendTimeToTriggerBrightnessCtrlStrategy).first().toByteArray(), time);
}

using DeviceCall = std::function<int()>;
// Wraps device calls of different signatures as one type that returns the result as a number.
Q_DECLARE_METATYPE(DeviceCall)

void tst_Dapi::injectedFailures_data()
{
    QTest::addColumn<SimOp>("op");
    QTest::addColumn<DeviceCall>("call");
    QTest::newRow("write brightness") << SimOp::WriteBrightness << DeviceCall([] { return DAPI::WriteBrightness(5, true, 2000, false); });
    QTest::newRow("read connection") << SimOp::ReadConnection << DeviceCall([] { return DAPI::ReadConnection(true, 1000); });
    // An empty wiring is enough, since only the result code matters here.
    QTest::newRow("write connection") << SimOp::WriteConnection << DeviceCall([] {
        VDLConnection wiring;
        return DAPI::WriteConnection(&wiring, true, 5000);
    });
    QTest::newRow("device name") << SimOp::WriteDeviceName
                                 << DeviceCall([] { return DAPI::WriteDeviceName(QStringLiteral("Name1"), true, 2000); });
    QTest::newRow("pause detection") << SimOp::StopCurrentUsingItemDetectServer
                                     << DeviceCall([] { return DAPI::StopCurrentUsingItemDetectServer(false, 30000); });
    QTest::newRow("calibration save") << SimOp::WriteCalibrationDataSave
                                      << DeviceCall([] { return DAPI::WriteCalibrationDataSave(0, 0, true, 10000); });
    QTest::newRow("gap data save") << SimOp::WriteGapDataSave
                                   << DeviceCall([] { return DAPI::WriteGapDataSave(255, 255, true, 2000); });
    QTest::newRow("gap data reload") << SimOp::WriteGapDataReload
                                     << DeviceCall([] { return DAPI::WriteGapDataReload(255, 255, true, 2000); });
    QTest::newRow("gray auto-erase") << SimOp::WriteGaryDataAutoErase
                                     << DeviceCall([] { return DAPI::WriteGaryDataAutoErase(255, 255, true, 2000); });
    QTest::newRow("gray save") << SimOp::WriteGaryDataSave
                               << DeviceCall([] { return DAPI::WriteGaryDataSave(255, 255, true, 2000); });
    QTest::newRow("gray erase") << SimOp::WriteGaryDataErase
                                << DeviceCall([] { return DAPI::WriteGaryDataErase(255, 255, true, 2000); });
    QTest::newRow("gray reload") << SimOp::WriteGaryDataReload
                                 << DeviceCall([] { return DAPI::WriteGaryDataReload(255, 255, true, 2000); });
    // This call returns bytes and no result code, so empty becomes 0 and data becomes 1. 1 is also
    // the number of ER_Success, which lets the last check be the same for all rows.
    QTest::newRow("register read")
        << SimOp::ReadSCFPGARegister << DeviceCall([] { return DAPI::ReadSCFPGARegister(2, 2, true, 2000).isEmpty() ? 0 : 1; });
}

void tst_Dapi::injectedFailures()
{
    QFETCH(SimOp, op);
    QFETCH(DeviceCall, call);
    SimFaults &faults = SimWall::instance().faults();
    const bool returnsBytes = op == SimOp::ReadSCFPGARegister;
    faults.failNext(op, SimFault::Timeout);
    // The bytes returned cannot tell a timeout from another failure, so the code itself is checked
    // in the call log on the next line.
    QCOMPARE(call(), returnsBytes ? 0 : int(DAPI::ER_Timeout));
    QCOMPARE(SimWall::instance().callLog().calls(op).last().result, int(DAPI::ER_Timeout));
    // An arbitrary number must come through unchanged to the caller and into the log.
    faults.failNextWith(op, 0x1234);
    QCOMPARE(call(), returnsBytes ? 0 : 0x1234);
    QCOMPARE(SimWall::instance().callLog().calls(op).last().result, 0x1234);
    // Both faults have been used up, one by each call before, so the third call succeeds and the
    // log holds 2 + 1 = 3 entries.
    QCOMPARE(call(), 1);
    QCOMPARE(SimWall::instance().callLog().count(op), 3);
}

void tst_Dapi::silentCardTimesOut()
{
    // The card stays connected but no longer answers, so result codes say ER_Timeout and not
    // ER_NoDevice, and calls that return data come back empty.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; });
    QCOMPARE(DAPI::WriteBrightness(5, true, 2000, false), DAPI::ER_Timeout);
    QCOMPARE(DAPI::ReadDeviceIPInfo(true, 2000), DAPI::ER_Timeout);
    QVERIFY(DAPI::ReadSCFPGARegister(2, 4, true, 2000).isEmpty());
    QVERIFY(DAPI::ReadRCFPGARegister(0, 0, 2, 4, true, 2000).isEmpty());
    QVERIFY(DAPI::ReadRCStatusInfo(true, 2000).isEmpty());
    QCOMPARE(DAPI::WriteHDIMIWindowSize(QSize(1, 1), DAPI::UI::EHDMIChannel_Window1, true, 2000), DAPI::ER_Timeout);
    // The card's own facts stay known without asking it.
    QCOMPARE(DAPI::MaxPortCount(), 2);
}

void tst_Dapi::getsMakeNoTraffic()
{
    QCOMPARE(DAPI::ReadBrightness(true, 2000), DAPI::ER_Success);
    QVERIFY(!DAPI::ReadSCFPGARegister(2, 2, true, 2000).isEmpty());
    // Counted after the reads that fill the kept answers; from here on the number must not grow.
    const int calls = SimWall::instance().callLog().entries().size();
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->brightness = 99; });
    // Still the 50 that was read, although the card now has 99: a Get call returns the kept answer
    // and does not ask the card.
    QCOMPARE(DAPI::GetBrightness(), 50);
    QCOMPARE(DAPI::GetSCFPGARegister(), QByteArray("F1"));
    // The results are ignored here and below; the calls are made only to show that they add
    // nothing to the log.
    DAPI::GetRCFPGARegister();
    DAPI::GetRCStatusInfo();
    DAPI::GetHDIMIWindowPos();
    DAPI::GetHDIMIWindowSize();
    DAPI::GetDeviceIPInfo();
    DAPI::GetHotspotInfo();
    DAPI::GetConnection();
    DAPI::GetAllItemList();
    DAPI::GetUsingItemList();
    DAPI::GetCurrentUsingItem();
    DAPI::isZBUS();
    DAPI::MaxPortCount();
    QCOMPARE(SimWall::instance().callLog().entries().size(), calls);
}

void tst_Dapi::busLink()
{
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.101")), DAPI::ER_NotSupported);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.999")), DAPI::ER_InvalidParam);
    // The address of card 2 on the test wall, which gives card n the address ending in 100 + n.
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.102")), DAPI::ER_Success);
    const auto linkOpen = [] {
        return SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(2))->busLinkOpen; });
    };
    QVERIFY(linkOpen());
    // Only a bus card has a link to close; the other card's call leaves it open.
    QCOMPARE(DAPI::ReadyExit3rd(TestWall::uuidOf(1)), DAPI::ER_NotSupported);
    QVERIFY(linkOpen());
    // The network checker closes the link from its own thread, also when the card has gone.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->present = false; });
    DAPI::EResult result = DAPI::ER_Failed;
    // The thread is joined before the result is read, so the two threads do not access it at the
    // same time.
    std::thread checker([&result] { result = DAPI::ReadyExit3rd(TestWall::uuidOf(2)); });
    checker.join();
    QCOMPARE(result, DAPI::ER_Success);
    QVERIFY(!linkOpen());
    // The refused call for card 1 and the one that closed the link.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadyExit3rd), 2);
}

// Provides a QCoreApplication without a GUI; its event loop is needed for the queued manager
// signals and the posted reply packages.
QTEST_GUILESS_MAIN(tst_Dapi)
#include "tst_dapi.moc"
