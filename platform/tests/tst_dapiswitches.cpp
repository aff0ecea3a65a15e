/*
 * Runs one table-driven test over many sender card switches, with separate tests for failures and
 * for a card without an HDMI chip. A row of roundTrip_data() packs a switch into callables that
 * read, get and write it, a check on the simulated card and the logged read operation, so
 * roundTrip() needs to know nothing of the single switch. Read asks the card, while Get repeats
 * the last answer. The tests depend on init() giving a fresh wall and an empty call log.
 */
#include "TestWall.h"

#include <functional>

// The correction, gap and bypass switches of the card in use on the simulated wall: what is written
// reads back, a failed read answers nothing and keeps the previous answer.
class tst_DapiSwitches : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void failedReadKeepsAnswer();
    void bypassNeedsHdmiChip();
};

// Qt's test table stores its cells by meta type, so the enum and the function types below must be
// declared before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(SimOp)

using Read = std::function<bool()>;          // true when the read answered
using Get = std::function<int()>;
using Write = std::function<int(quint8)>;
using State = std::function<bool(const SimSenderCard &)>;
// The four aliases have different signatures and so are different types. Two with the same
// signature would declare one meta type twice and not compile.
Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(Get)
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(State)

namespace {

bool cardState(const State &state)
{
    // The check runs inside read() on the card itself and not on a copy, so it should only look
    // and return.
    return SimWall::instance().read([&](const SimWallModel &model) { return state(*model.card(TestWall::uuidOf(1))); });
}

} // namespace

void tst_DapiSwitches::init()
{
    QVERIFY(TestWall::loadAndConnect());
    // Cleared after connecting, so that the read counts in roundTrip() cover the test's own calls
    // alone.
    SimWall::instance().callLog().clear();
}

void tst_DapiSwitches::roundTrip_data()
{
    // The cells of a row must follow this order and have exactly these types.
    QTest::addColumn<Read>("read");
    QTest::addColumn<Get>("get");
    QTest::addColumn<Write>("write");
    QTest::addColumn<State>("state");
    QTest::addColumn<SimOp>("readOp");
    // The lambdas are wrapped by name because a bare lambda has a type of its own, which would not
    // match its column.
    QTest::newRow("correction") << Read([] { return !DAPI::ReadSCCorrectionSwitch(true, 2000).isEmpty(); })
                                << Get([] { return int(DAPI::GetSCCorrectionSwitch()); })
                                << Write([](quint8 on) { return int(DAPI::WriteSCCorrectionSwitch(on, true, 2000)); })
                                << State([](const SimSenderCard &card) { return card.correctionSwitch; })
                                << SimOp::ReadSCCorrectionSwitch;
    QTest::newRow("gap") << Read([] { return !DAPI::ReadSCGapSwitch(true, 2000).isEmpty(); })
                         << Get([] { return int(DAPI::GetSCGapSwitch()); })
                         << Write([](quint8 on) { return int(DAPI::WriteSCGapSwitch(on, true, 2000)); })
                         << State([](const SimSenderCard &card) { return card.gapSwitch; }) << SimOp::ReadSCGapSwitch;
    // Serves the switches that are plain bools in the card's settings and share these call
    // signatures. The inner lambdas capture by value because they run long after this helper has
    // returned.
    const auto settingsRow = [](const char *name, QByteArray (*readOp)(bool, int), quint8 (*getOp)(),
                                DAPI::EResult (*writeOp)(quint8, bool, int), bool SimSenderSettings::*field, SimOp op) {
        QTest::newRow(name) << Read([readOp] { return !readOp(true, 2000).isEmpty(); }) << Get([getOp] { return int(getOp()); })
                            << Write([writeOp](quint8 on) { return int(writeOp(on, true, 3000)); })
                            << State([field](const SimSenderCard &card) { return card.settings.*field; }) << op;
    };
    settingsRow("black screen", &DAPI::ReadSCScreenBlack, &DAPI::GetSCScreenBlack, &DAPI::WriteSCScreenBlack,
                &SimSenderSettings::screenBlack, SimOp::ReadSCScreenBlack);
    settingsRow("lock screen", &DAPI::ReadSCScreenLock, &DAPI::GetSCScreenLock, &DAPI::WriteSCScreenLock,
                &SimSenderSettings::screenLock, SimOp::ReadSCScreenLock);
    settingsRow("low delay", &DAPI::ReadSCLowDelay, &DAPI::GetSCLowDelay, &DAPI::WriteSCLowDelay,
                &SimSenderSettings::lowDelay, SimOp::ReadSCLowDelay);
    settingsRow("spread spectrum", &DAPI::ReadSCSpreadSpectrumSwitch, &DAPI::GetSCSpreadSpectrumSwitch,
                &DAPI::WriteSCSpreadSpectrumSwitch, &SimSenderSettings::spreadSpectrum, SimOp::ReadSCSpreadSpectrumSwitch);
    settingsRow("zoom mode", &DAPI::ReadSCZoomMode, &DAPI::GetSCZoomMode, &DAPI::WriteSCZoomMode,
                &SimSenderSettings::zoomMode, SimOp::ReadSCZoomMode);
    // Written out because the card keeps this as a number, which the bool member pointer of
    // settingsRow cannot address. Non-zero counts as on.
    QTest::newRow("protocol type") << Read([] { return !DAPI::ReadSCProtocolType(true, 2000).isEmpty(); })
                                   << Get([] { return int(DAPI::GetSCProtocolType()); })
                                   << Write([](quint8 on) { return int(DAPI::WriteSCProtocolType(on, true, 3000)); })
                                   << State([](const SimSenderCard &card) { return card.settings.protocolType != 0; })
                                   << SimOp::ReadSCProtocolType;
    // This value lies on the card itself and not in its settings, so settingsRow does not fit here
    // either.
    QTest::newRow("10-bit source") << Read([] { return !DAPI::ReadSC10BitSource(true, 2000).isEmpty(); })
                                   << Get([] { return int(DAPI::GetSC10BitSource()); })
                                   << Write([](quint8 on) { return int(DAPI::WriteSC10BitSource(on, true, 3000)); })
                                   << State([](const SimSenderCard &card) { return card.tenBitSource != 0; })
                                   << SimOp::ReadSC10BitSource;
    QTest::newRow("error statistics")
        << Read([] { return !DAPI::ReadSCErrorBitRateStatisticalSwitch(true, 2000).isEmpty(); })
        << Get([] { return int(DAPI::GetSCErrorBitRateStatisticalSwitch()); })
        << Write([](quint8 on) { return int(DAPI::WriteSCErrorBitRateStatisticalSwitch(on, true, 3000)); })
        << State([](const SimSenderCard &card) { return card.errorStatisticsSwitch != 0; })
        << SimOp::ReadSCErrorBitRateStatisticalSwitch;
    // The bypass read returns a result code instead of bytes, so success takes the place of a
    // non-empty answer.
    QTest::newRow("bypass") << Read([] { return DAPI::ReadHDMIByPassStatus(false, 2000) == DAPI::ER_Success; })
                            << Get([] { return int(DAPI::GetHDMIByPassStatus()); })
                            << Write([](quint8 on) { return int(DAPI::WriteHDMIByPassStatus(on, true, 2000)); })
                            << State([](const SimSenderCard &card) { return card.hdmiByPass; })
                            << SimOp::ReadHDMIByPassStatus;
}

void tst_DapiSwitches::roundTrip()
{
    QFETCH(Read, read);
    QFETCH(Get, get);
    QFETCH(Write, write);
    QFETCH(State, state);
    QFETCH(SimOp, readOp);
    // The first read makes the 0 an answer of the card, so the 1 that appears later must come from
    // the write.
    QVERIFY(read());
    QCOMPARE(get(), 0);
    QCOMPARE(write(1), int(DAPI::ER_Success));
    QVERIFY(cardState(state));
    QCOMPARE(get(), 0);   // a Get does not ask the card
    QVERIFY(read());
    QCOMPARE(get(), 1);
    // Two reads were made and two are logged, so neither get() nor write() asked the card for the
    // switch on its own.
    QCOMPARE(SimWall::instance().callLog().count(readOp), 2);
    QCOMPARE(write(0), int(DAPI::ER_Success));
    // Switching off is checked on the card directly, without another read.
    QVERIFY(!cardState(state));
}

void tst_DapiSwitches::failedReadKeepsAnswer()
{
    // The switch is turned on first, because a kept answer of 1 can be told from a default of 0.
    QCOMPARE(DAPI::WriteSCGapSwitch(1, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::ReadSCGapSwitch(true, 2000), QByteArray(1, '\x01'));
    SimWall::instance().faults().failNext(SimOp::ReadSCGapSwitch, SimFault::Timeout);
    QVERIFY(DAPI::ReadSCGapSwitch(true, 2000).isEmpty());
    QCOMPARE(DAPI::GetSCGapSwitch(), quint8(1));
    SimWall::instance().faults().failNext(SimOp::WriteSCCorrectionSwitch, SimFault::Timeout);
    QCOMPARE(DAPI::WriteSCCorrectionSwitch(1, true, 2000), DAPI::ER_Timeout);
    // The write that timed out must not have changed the card.
    QVERIFY(!cardState([](const SimSenderCard &card) { return card.correctionSwitch; }));
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    // No fault is armed any more: the read comes back empty because no card is connected.
    QVERIFY(DAPI::ReadSCCorrectionSwitch(true, 2000).isEmpty());
}

void tst_DapiSwitches::bypassNeedsHdmiChip()
{
    // The chip is taken away after connecting, so the refusal shows that a read goes by the card's
    // present state.
    SimWall::instance().write(
        [](SimWallModel &model) { model.card(TestWall::uuidOf(1))->hdmiChipType = DAPI::UI::EHDMIChipType_None; });
    QCOMPARE(DAPI::ReadHDMIByPassStatus(false, 2000), DAPI::ER_NotSupported);
}

QTEST_MAIN(tst_DapiSwitches)
#include "tst_dapiswitches.moc"
