/*
 * Drives the DAPI calls for receiving cards against a simulated wall, then checks both what the
 * calls return and what the SimWall model holds. The wall is one shared instance, loaded and
 * connected afresh before each test function and data row, so tests change cards without putting
 * them back. Data tables carry function pointers, member pointers and callables, which lets one
 * test body cover several calls. The hexadecimal text tests check VDLUIHelper in both directions,
 * finally against Python's own conversion.
 */
#include "TestWall.h"
#include "VDLUIHelper.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

Q_DECLARE_METATYPE(SimOp)

using ReadBlock = QByteArray (*)(quint8, quint8, bool, int);
using WriteBlock = DAPI::EResult (*)(quint8, quint8, const QByteArray &, bool, int);
using Block = QByteArray SimParamBlocks::*;
// With the two calls and the member they act on given as row data, blocks() need not name a
// particular block.
Q_DECLARE_METATYPE(ReadBlock)
Q_DECLARE_METATYPE(WriteBlock)
Q_DECLARE_METATYPE(Block)
using Call = std::function<bool()>;
Q_DECLARE_METATYPE(Call)

// The receiving cards' parameter blocks and the save command that keeps them with the register
// bytes; the register text conversions of the connection-model library.
class tst_RCParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void blocks_data();
    void blocks();
    void saveKeepsBlocksAndRegisters();
    void injectedFailures_data();
    void injectedFailures();
    void hexText_data();
    void hexText();
    void hexTextRefused_data();
    void hexTextRefused();
    void hexAgainstPython();

private:
    // Hands back a copy of the card, taken inside read(), so a snapshot kept by a test stays as it
    // was when later calls change the wall. Both indexes count from 0 and must exist.
    static SimReceivingCard receivingCard(int port, int card)
    {
        return SimWall::instance().read(
            [=](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->ports.at(port).cards.at(card); });
    }
    // Changes the model directly instead of through DAPI, which is how a test makes a card silent
    // or empties a block.
    static void setReceivingCard(int port, int card, const std::function<void(SimReceivingCard &)> &change)
    {
        SimWall::instance().write([&](SimWallModel &model) { change(model.card(TestWall::uuidOf(1))->ports[port].cards[card]); });
    }
};

// Qt Test runs this before each test function and each data row; if the check fails, that function
// or row is not run.
void tst_RCParams::init()
{
    QVERIFY(TestWall::loadAndConnect());
}

void tst_RCParams::blocks_data()
{
    QTest::addColumn<ReadBlock>("read");
    QTest::addColumn<WriteBlock>("write");
    QTest::addColumn<Block>("block");
    // 1024 where no other size is accepted, 0 where the size is free; blocks() also uses it as a
    // yes or no.
    QTest::addColumn<int>("fixedSize");
    QTest::newRow("module") << &DAPI::ReadModuleParam << &DAPI::WriteModuleParam << &SimParamBlocks::moduleParam << 1024;
    QTest::newRow("driver chip") << &DAPI::ReadDriveICParam << &DAPI::WriteDriveICParam << &SimParamBlocks::driveICParam
                                 << 1024;
    QTest::newRow("decoding chip") << &DAPI::ReadDecodingICParam << &DAPI::WriteDecodingICParam
                                   << &SimParamBlocks::decodingICParam << 0;
}

void tst_RCParams::blocks()
{
    QFETCH(ReadBlock, read);
    QFETCH(WriteBlock, write);
    QFETCH(Block, block);
    QFETCH(int, fixedSize);
    const QByteArray zeros(SimParamBlocks::kFixedSize, '\0');
    QByteArray data(1024, '\0');
    // The values run 0, 7, 14 and wrap at byte 37, where 259 becomes 3. Neighbouring bytes differ,
    // so a block shifted by one byte would not compare equal.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);

    QCOMPARE(write(0, 1, data, true, 2000), DAPI::ER_Success);
    QCOMPARE(read(0, 1, true, 2000), data);
    // The write to port 0, card 1 must leave its neighbour on the same port and the card on the
    // other port untouched.
    QCOMPARE(read(0, 0, true, 2000), zeros);
    QCOMPARE(receivingCard(1, 0).params.*block, zeros);

    // Every card, and a read from all answers with the first card that answers.
    const QByteArray other = data.left(1023) + 'x';
    // The new block differs from data in the last byte alone: i = 1023 gives 7161, which is 249 as
    // a byte, and 'x' is 120. A write that lost the end of the block would show.
    QCOMPARE(write(255, 255, other, true, 2000), DAPI::ER_Success);
    for (int port = 0; port < 2; ++port)
        for (int card = 0; card < 2; ++card)
            QCOMPARE(receivingCard(port, card).params.*block, other);
    // The silent card's block is zeroed as well, so an answer wrongly taken from it would read as
    // zeros.
    setReceivingCard(0, 0, [&](SimReceivingCard &card) {
        card.answers = false;
        card.params.*block = zeros;
    });
    QCOMPARE(read(255, 255, true, 2000), other);
    QVERIFY(read(0, 0, true, 2000).isEmpty());
    QCOMPARE(write(0, 0, data, true, 2000), DAPI::ER_Timeout);
    QCOMPARE(write(5, 0, data, true, 2000), DAPI::ER_InvalidParam);

    // Sizes the card does not take change nothing; a decoding-chip block may have any size but 0.
    QCOMPARE(write(0, 1, QByteArray(), true, 2000), DAPI::ER_InvalidParam);
    // For the decoding chip the 1025 bytes replace the block and "abc" then shrinks it to 3 bytes;
    // for the other two the earlier block stays.
    QCOMPARE(write(0, 1, QByteArray(1025, 'a'), true, 2000), fixedSize ? DAPI::ER_InvalidParam : DAPI::ER_Success);
    QCOMPARE(receivingCard(0, 1).params.*block, fixedSize ? other : QByteArray(1025, 'a'));
    QCOMPARE(write(0, 1, "abc", true, 2000), fixedSize ? DAPI::ER_InvalidParam : DAPI::ER_Success);
    QCOMPARE(read(0, 1, true, 2000), fixedSize ? other : QByteArray("abc"));

    // A card that holds no such block answers with nothing.
    setReceivingCard(1, 1, [&](SimReceivingCard &card) { (card.params.*block).clear(); });
    QVERIFY(read(1, 1, true, 2000).isEmpty());
    // A silent card also gives an empty read, so the logged result tells the two apart. last() is
    // the newest entry, so no other call may come in between.
    QCOMPARE(SimWall::instance().callLog().entries().last().result, int(DAPI::ER_Failed));
}

void tst_RCParams::saveKeepsBlocksAndRegisters()
{
    const QByteArray module(1024, 'm');
    QCOMPARE(DAPI::WriteModuleParam(0, 1, module, true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteDecodingICParam(0, 1, "dec", true, 2000), DAPI::ER_Success);
    QCOMPARE(DAPI::WriteRCFPGARegister(0, 1, 147, QByteArray(1, '\1'), true, 2000), DAPI::ER_Success);
    const SimReceivingCard before = receivingCard(0, 1);
    // Writes change the running blocks and registers only; the saved copies stay empty until the
    // save command.
    QVERIFY(before.savedRegisters.isEmpty());
    QCOMPARE(before.savedParams, SimParamBlocks());

    QCOMPARE(DAPI::WriteSaveRCParam(0, 1, true, 2000), DAPI::ER_Success);
    SimReceivingCard saved = receivingCard(0, 1);
    QCOMPARE(saved.savedParams.moduleParam, module);
    QCOMPARE(saved.savedParams.decodingICParam, QByteArray("dec"));
    QCOMPARE(saved.savedRegisters, saved.registers);
    QCOMPARE(saved.savedRegisters.mid(147, 1), QByteArray(1, '\1'));
    // What the card uses later is not kept until the next save.
    QCOMPARE(DAPI::WriteRCFPGARegister(0, 1, 147, QByteArray(1, '\2'), true, 2000), DAPI::ER_Success);
    QCOMPARE(receivingCard(0, 1).savedRegisters.mid(147, 1), QByteArray(1, '\1'));
    QVERIFY(receivingCard(0, 0).savedRegisters.isEmpty());

    // Saved with the wall, and read back from its description.
    const QJsonObject state = SimWall::instance().toJson();
    // Saved and running values must come back separately: register 147 is 1 in the saved copy and
    // 2 in the running one.
    QVERIFY(TestWall::load(state));
    QCOMPARE(SimWall::instance().toJson(), state);
    saved = receivingCard(0, 1);
    QCOMPARE(saved.savedParams.moduleParam, module);
    QCOMPARE(saved.params.decodingICParam, QByteArray("dec"));
    QCOMPARE(saved.savedRegisters.mid(147, 1), QByteArray(1, '\1'));
    QCOMPARE(saved.readRegisters(147, 1), QByteArray(1, '\2'));

    // 255 and 255: every card that answers.
    QVERIFY(TestWall::detect() && TestWall::connect(TestWall::uuidOf(1)));
    setReceivingCard(1, 1, [](SimReceivingCard &card) { card.answers = false; });
    // One silent card does not fail the call for all: only its own saved registers stay empty.
    // Addressed alone, the same card gives a timeout.
    QCOMPARE(DAPI::WriteSaveRCParam(255, 255, true, 2000), DAPI::ER_Success);
    QCOMPARE(receivingCard(1, 0).savedRegisters, receivingCard(1, 0).registers);
    QVERIFY(receivingCard(1, 1).savedRegisters.isEmpty());
    QCOMPARE(DAPI::WriteSaveRCParam(1, 1, true, 2000), DAPI::ER_Timeout);
}

void tst_RCParams::injectedFailures_data()
{
    QTest::addColumn<SimOp>("op");
    // The callable returns true on success, meaning a non-empty read or a write result of 1. The
    // write rows copy block because they run after this function has returned.
    QTest::addColumn<Call>("call");
    const QByteArray block(1024, 'b');
    QTest::newRow("read module") << SimOp::ReadModuleParam << Call([] { return !DAPI::ReadModuleParam(0, 0, true, 2000).isEmpty(); });
    QTest::newRow("write module") << SimOp::WriteModuleParam
                                  << Call([=] { return DAPI::WriteModuleParam(0, 0, block, true, 2000) == 1; });
    QTest::newRow("read driver chip") << SimOp::ReadDriveICParam
                                      << Call([] { return !DAPI::ReadDriveICParam(0, 0, true, 2000).isEmpty(); });
    QTest::newRow("write driver chip") << SimOp::WriteDriveICParam
                                       << Call([=] { return DAPI::WriteDriveICParam(0, 0, block, true, 2000) == 1; });
    QTest::newRow("read decoding chip") << SimOp::ReadDecodingICParam
                                        << Call([] { return !DAPI::ReadDecodingICParam(0, 0, true, 2000).isEmpty(); });
    QTest::newRow("write decoding chip") << SimOp::WriteDecodingICParam
                                         << Call([=] { return DAPI::WriteDecodingICParam(0, 0, block, true, 2000) == 1; });
    QTest::newRow("save") << SimOp::WriteSaveRCParam << Call([] { return DAPI::WriteSaveRCParam(0, 0, true, 2000) == 1; });
}

void tst_RCParams::injectedFailures()
{
    QFETCH(SimOp, op);
    QFETCH(Call, call);
    const SimReceivingCard before = receivingCard(0, 0);
    // The fault is used up by one call, so the second call() goes through with the same arguments.
    // Both are logged, which makes the count 2.
    SimWall::instance().faults().failNext(op, SimFault::Timeout);
    QVERIFY(!call());
    QCOMPARE(SimWall::instance().callLog().calls(op).last().result, int(DAPI::ER_Timeout));
    const SimReceivingCard after = receivingCard(0, 0);
    QCOMPARE(after.params, before.params);
    QCOMPARE(after.savedParams, before.savedParams);
    QCOMPARE(after.savedRegisters, before.savedRegisters);
    QVERIFY(call());
    QCOMPARE(SimWall::instance().callLog().count(op), 2);
}

void tst_RCParams::hexText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("canonical");
    // Empty text is valid, and only the ok flag separates it from refused text, which gives an
    // empty array too.
    QTest::newRow("empty") << "" << QByteArray() << "";
    QTest::newRow("one byte") << "0A" << QByteArray::fromHex("0a") << "0A";
    QTest::newRow("lower case") << "ff 0a" << QByteArray::fromHex("ff0a") << "FF 0A";
    // A group of one digit is a whole byte, so "1 2 f" becomes 01 02 0F; longer groups are cut
    // into pairs.
    QTest::newRow("single digits") << "1 2 f" << QByteArray::fromHex("01020f") << "01 02 0F";
    QTest::newRow("long group in pairs") << "00FF7e 1" << QByteArray::fromHex("00ff7e01") << "00 FF 7E 01";
    QTest::newRow("extra white space") << "  12\n\t34  " << QByteArray::fromHex("1234") << "12 34";
}

void tst_RCParams::hexText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, canonical);
    bool ok = false;
    QCOMPARE(VDLUIHelper::hexStrToByteArray(text, &ok), bytes);
    QVERIFY(ok);
    QCOMPARE(VDLUIHelper::byteArrayToHexStr(bytes), canonical);
    QCOMPARE(VDLUIHelper::hexStrToByteArray(canonical), bytes);
}

void tst_RCParams::hexTextRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("odd long group") << "123";
    QTest::newRow("not a digit") << "12 G4";
    QTest::newRow("prefix") << "0x12";
    QTest::newRow("separator") << "12,34";
}

void tst_RCParams::hexTextRefused()
{
    QFETCH(QString, text);
    // Starts as the opposite of the expected value, so the conversion has to clear it. In the "12
    // G4" row the valid 12 is thrown away as well.
    bool ok = true;
    QVERIFY(VDLUIHelper::hexStrToByteArray(text, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_RCParams::hexAgainstPython()
{
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    QByteArray bytes;
    // All 256 byte values once and 4096 random ones make 4352 bytes, and a text of 4352 * 3 - 1 =
    // 13055 characters.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(QRandomGenerator::global()->bounded(256)));
    const QString text = VDLUIHelper::byteArrayToHexStr(bytes);

    // Python reads our text, and writes its own form of the same bytes, plain and grouped.
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral("-c"), QStringLiteral("import sys\n"
                                                       "data = bytes.fromhex(sys.stdin.read())\n"
                                                       "print(data.hex())\n"
                                                       "print(data.hex(' ').upper())\n")});
    QVERIFY(python.waitForStarted());
    python.write(text.toLatin1());
    // sys.stdin.read() returns at end of input, so without this the script would wait until the
    // time-out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).toLatin1(), bytes.toHex());
    QCOMPARE(lines.at(1), text);
    bool ok = false;
    // This line is a single unbroken group of 8704 lower-case digits, unlike the spaced text
    // written above.
    QCOMPARE(VDLUIHelper::hexStrToByteArray(lines.at(0), &ok), bytes);
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(tst_RCParams)
#include "tst_rcparams.moc"
