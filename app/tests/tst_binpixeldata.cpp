/*
 * Checks the holder of screen correction coefficients against files that a separate kit writes and
 * reads: loading, saving, sending registers, cutting a screen into numbered blocks and joining
 * blocks into a screen. The data are layers one after another, each a row-by-row run of 22-byte
 * records holding a position and nine 16-bit matrix entries. A file comes in head form, with types
 * and registers, or in old form, which is bare records. The correction type is global and, with
 * m_curSegmentIndex, decides which layers are taken; init() resets the type, the simulated wall
 * and the folders before each row.
 */
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/convert/CorrectType.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"

#include "BinPixelTestKit.h"
#include "FileFaults.h"
#include "TestWall.h"
#include "VDLUIHelper.h"
#include "WholeFile.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;

namespace {

// Width and height differ, so a mix-up of the two would show in the sizes and positions compared.
const QSize kSmall(4, 2);

// Casts the codes unchecked. In the tests below, type 1 keeps the whole matrix, type 2 the
// diagonal and type 3 the low bytes of the diagonal.
std::vector<CorrectCoefType> toTypes(const QList<int> &codes)
{
    std::vector<CorrectCoefType> types;
    for (const int code : codes)
        types.push_back(CorrectCoefType(code));
    return types;
}

std::vector<uchar> toVector(const QByteArray &bytes)
{
    return std::vector<uchar>(bytes.cbegin(), bytes.cend());
}

// Everything a load replaces, to show that a failed operation left it alone.
struct Snapshot
{
    // The byte arrays are shared copies that part from the holder's as soon as either changes, so
    // the snapshot keeps the old content. The numbering order is not included; tests that need it
    // compare it themselves.
    explicit Snapshot(const CBinPixelData &data)
        : screenSize(data.screenSize()), fileSize(data.fileSize()), screenData(data.screenData()),
          fileData(data.fileData()), fileRect(data.fileRect()), layerCount(data.layerCount()),
          layerLength(data.layerLength()), types(data.layerTypes()), registers(data.registerValues()),
          encrypted(data.encryptedFlag()), segment(data.m_curSegmentIndex)
    {
    }
    bool operator==(const Snapshot &o) const
    {
        return screenSize == o.screenSize && fileSize == o.fileSize && screenData == o.screenData
               && fileData == o.fileData && fileRect == o.fileRect && layerCount == o.layerCount
               && layerLength == o.layerLength && types == o.types && registers == o.registers
               && encrypted == o.encrypted && segment == o.segment;
    }
    QSize screenSize, fileSize;
    QByteArray screenData, fileData;
    QRect fileRect;
    quint8 layerCount;
    quint32 layerLength;
    std::vector<CorrectCoefType> types;
    std::vector<uchar> registers;
    int encrypted;
    quint8 segment;
};

// Expected diagonal of a layer stored with a coefficient type: type 3 keeps the low bytes only.
quint16 stored(quint16 value, int type)
{
    // For example 0x8001 is kept as 0x0001 under type 3 and unchanged under the other types.
    return type == 3 ? quint16(value & 0xFF) : value;
}

} // namespace

// The coefficient holder's file access and blocks, against files that the correction-data library
// writes and reads itself, with the register send checked on the simulated wall.
class tst_BinPixelData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void loadsHeadForm_data();
    void loadsHeadForm();
    void otherSuffixLoadsNothing_data();
    void otherSuffixLoadsNothing();
    void registerPayload_data();
    void registerPayload();
    void loadSendsRegisters_data();
    void loadSendsRegisters();
    void failedRegisterSendStillLoads();
    void roundTrip_data();
    void roundTrip();
    void oldFormRoundTrip();
    void refusedWrites_data();
    void refusedWrites();
    void failedLoadKeepsState_data();
    void failedLoadKeepsState();
    void keepsPlainCopy();
    void defaultData();
    void compareFileSize_data();
    void compareFileSize();

    void exportNumbering_data();
    void exportNumbering();
    void exportPadsEdgeBlocks_data();
    void exportPadsEdgeBlocks();
    void exportFolderChoice();
    void exportNamesBlocksNotWritten();
    void exportHandsOutBlock_data();
    void exportHandsOutBlock();
    void exportFailureKeepsState();
    void importAssembles_data();
    void importAssembles();
    void importOrdersByNumber();
    void importOfOtherLayerCounts_data();
    void importOfOtherLayerCounts();
    void importRefusals_data();
    void importRefusals();
    void replaceData_data();
    void replaceData();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The folder for plain copies of loaded files. A copy is made only when the folder exists, so
    // init() removes it.
    QString correctFolder() const { return VDLUIHelper::appDocumentsPath() + QStringLiteral("/Correct"); }
    // An existing folder is fine too, since mkpath() succeeds on it.
    QString makeDir(const QString &name) const
    {
        QDir().mkpath(path(name));
        return path(name);
    }

    // Belongs to the current test row: init() puts a new folder here, which deletes the previous
    // one with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Created once for the whole run and deleted in cleanupTestCase(). The outcome of a register
    // send is read from its status bar.
    Core::Internal::MainWindow *m_window = nullptr;
};

void tst_BinPixelData::initTestCase()
{
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
}

// Puts the global correction type back to the value init() uses as well.
void tst_BinPixelData::cleanupTestCase()
{
    delete m_window;
    setCurrentCorrectType(CorrectType_8P);
}

void tst_BinPixelData::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setCurrentCorrectType(CorrectType_8P);
    // A fault armed by an earlier row and not used up would otherwise hit the next register write,
    // and old calls would spoil the counts.
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
    QDir(correctFolder()).removeRecursively();
}

// The rows cover one full layer, a suffix in capitals and one file whose layers have three
// different types.
void tst_BinPixelData::loadsHeadForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one full layer") << "one.bin" << QList<int>{1} << QSize(4, 3);
    QTest::newRow("upper-case suffix") << "UPPER.BIN" << QList<int>{1} << QSize(3, 3);
    QTest::newRow("three layers of types 1, 2, 3") << "three.bin" << QList<int>{1, 2, 3} << kSmall;
}

void tst_BinPixelData::loadsHeadForm()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, types);
    QFETCH(QSize, size);
    QVERIFY(writeHeadFile(path(name), size, toTypes(types)));

    CBinPixelData data;
    const QByteArray loaded = data.ReadCorrectDataFromFile(path(name));
    // Bytes of one layer: 4 x 3 pixels x 22 bytes make 264. Layers follow each other without gaps,
    // so layer k starts at k * layer.
    const int layer = size.width() * size.height() * kRecord;
    QCOMPARE(loaded.size(), types.size() * layer);
    QCOMPARE(int(data.layerCount()), types.size());
    QCOMPARE(int(data.layerLength()), layer);
    QCOMPARE(data.fileSize(), size);
    QCOMPARE(data.screenSize(), size);
    QCOMPARE(data.fileRect(), QRect(QPoint(0, 0), size));
    QCOMPARE(data.screenData(), loaded);
    QCOMPARE(data.fileData(), loaded);
    // Head form sets this flag to 1, old form to 0; writing goes by the same distinction.
    QCOMPARE(data.encryptedFlag(), 1);
    QCOMPARE(data.layerTypes(), toTypes(types));
    const int pixels = size.width() * size.height();
    for (int k = 0; k < types.size(); ++k) {
        const QByteArray got = loaded.mid(k * layer, layer);
        const QByteArray want = screen(size, k);
        // Full layers come back byte for byte; the other types lose entries and are compared value
        // by value below.
        if (types[k] == 1) {
            QCOMPARE(got, want);
            continue;
        }
        // Entries 0, 4 and 8 are the diagonal of the 3 x 3 matrix. The rest is not stored for
        // these types and must be zero after loading, which entry 1 stands for here.
        for (int i = 0; i < pixels; ++i) {
            QCOMPARE(position(got, i), position(want, i));
            for (const int e : {0, 4, 8})
                QCOMPARE(entry(got, i, e), stored(entry(want, i, e), types[k]));
            QCOMPARE(entry(got, i, 1), quint16(0));
        }
    }
}

// The content is a good correction file in each row, so the name alone decides. "screen.bin.bak"
// shows that the last suffix counts, not a ".bin" inside the name.
void tst_BinPixelData::otherSuffixLoadsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("backup of a .bin") << "screen.bin.bak";
    QTest::newRow("picture") << "screen.png";
    QTest::newRow("no suffix") << "screen";
}

void tst_BinPixelData::otherSuffixLoadsNothing()
{
    QFETCH(QString, name);
    QVERIFY(writeHeadFile(path(name), kSmall, toTypes({1, 1})));
    CBinPixelData data;
    // A good file is loaded and a segment selected first; otherwise a holder still in its starting
    // state would look the same as one that was cleared.
    QVERIFY(writeHeadFile(path("good.bin"), kSmall, toTypes({1, 1})));
    QVERIFY(!data.ReadCorrectDataFromFile(path("good.bin")).isEmpty());
    data.m_curSegmentIndex = 1;

    // Unlike a .bin file that fails to load, a file of another suffix clears the holder: one
    // layer, segment 0 and empty sizes.
    QVERIFY(data.ReadCorrectDataFromFile(path(name)).isEmpty());
    QCOMPARE(int(data.layerCount()), 1);
    QCOMPARE(int(data.m_curSegmentIndex), 0);
    QCOMPARE(data.screenSize(), QSize(0, 0));
    QCOMPARE(data.fileSize(), QSize(0, 0));
}

// Registers go in groups of eight bytes: a 16-bit lo, a 16-bit hi and a 32-bit step, low byte
// first. Where lo and hi differ, the step is replaced by 2^32 / (hi - lo). Sixteen bytes are too
// few to be sent, 24 are enough.
void tst_BinPixelData::registerPayload_data()
{
    QTest::addColumn<QByteArray>("registers");
    QTest::addColumn<QByteArray>("payload");
    // With lo and hi equal there is no difference to divide by, so the group passes through with
    // its own last four bytes.
    const QByteArray equalPair = QByteArray::fromHex("0500050011223344");
    const QByteArray zeroPair = QByteArray::fromHex("0000000055667788");
    QTest::newRow("16 bytes send nothing") << QByteArray::fromHex("10002000aabbccdd0500050011223344") << QByteArray();
    // hi - lo is 0x20 - 0x10 = 0x10, and 2^32 / 16 = 0x10000000, stored low byte first as 00 00 00
    // 10. The bytes aabbccdd of the input are dropped.
    QTest::newRow("lo 0x10, hi 0x20: 2^32 / 16")
        << QByteArray::fromHex("10002000aabbccdd") + equalPair + zeroPair
        << QByteArray::fromHex("1000200000000010") + equalPair + zeroPair;
    // hi - lo is -0x10, so the step is -0x10000000. In 32 bits that is 0xF0000000, stored as 00 00
    // 00 f0; the difference has to be taken as a signed number.
    QTest::newRow("hi below lo: a negative step")
        << QByteArray::fromHex("20001000aabbccdd") + equalPair + zeroPair
        << QByteArray::fromHex("20001000000000f0") + equalPair + zeroPair;
    // 2^32 / 1 needs 33 bits, and its low 32 bits are zero.
    QTest::newRow("difference 1: 2^32 keeps its low 32 bits")
        << QByteArray::fromHex("00000100aabbccdd") + equalPair + zeroPair
        << QByteArray::fromHex("0000010000000000") + equalPair + zeroPair;
    // Three whole groups make 24 bytes; the five bytes after them form no group and are cut off.
    QTest::newRow("a partial last group is not sent")
        << equalPair + equalPair + equalPair + QByteArray::fromHex("0100030004")
        << equalPair + equalPair + equalPair;
    QTest::newRow("56 bytes: seven groups") << equalPair.repeated(7) << equalPair.repeated(7);
}

void tst_BinPixelData::registerPayload()
{
    QFETCH(QByteArray, registers);
    QFETCH(QByteArray, payload);
    QCOMPARE(CBinPixelData::registerPayload(toVector(registers)).toHex(), payload.toHex());
}

// An empty payload column means that the load must make no register call at all.
void tst_BinPixelData::loadSendsRegisters_data()
{
    QTest::addColumn<bool>("oldForm");
    QTest::addColumn<QByteArray>("registers");
    QTest::addColumn<QByteArray>("payload");
    // Three groups. Only the first has different lo and hi, so it is the only one changed in the
    // expected payload.
    const QByteArray registers = QByteArray::fromHex("10002000aabbccdd05000500112233440000000055667788");
    QTest::newRow("24 register bytes") << false << registers
                                       << QByteArray::fromHex("100020000000001005000500112233440000000055667788");
    QTest::newRow("16 register bytes") << false << registers.left(16) << QByteArray();
    QTest::newRow("no register bytes") << false << QByteArray() << QByteArray();
    QTest::newRow("old form") << true << QByteArray() << QByteArray();
}

void tst_BinPixelData::loadSendsRegisters()
{
    QFETCH(bool, oldForm);
    QFETCH(QByteArray, registers);
    QFETCH(QByteArray, payload);
    const QString file = path("registers.bin");
    QVERIFY(oldForm ? writeBytes(file, screen(kSmall)) : writeHeadFile(file, kSmall, toTypes({1}), toVector(registers)));
    // Cleared first, so that an empty message afterwards proves that nothing was reported.
    m_window->statusBar()->clearMessage();

    CBinPixelData data;
    QVERIFY(!data.ReadCorrectDataFromFile(file).isEmpty());
    // The holder keeps the bytes as they stand in the file; the computed steps exist only in what
    // is sent. A later save can thus write the original registers back.
    QCOMPARE(data.registerValues(), toVector(registers));
    const QVector<SimCall> calls = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister);
    // With nothing to send there is neither a call nor a status message.
    if (payload.isEmpty()) {
        QCOMPARE(calls.size(), 0);
        QCOMPARE(m_window->statusBar()->currentMessage(), QString());
        return;
    }
    // One call serves the whole wall; the cards are not written one by one.
    QCOMPARE(calls.size(), 1);
    const QVariantList args = calls.first().args;
    QCOMPARE(args.size(), 6);
    QCOMPARE(args.at(0).toInt(), 255);
    QCOMPARE(args.at(1).toInt(), 255);
    QCOMPARE(args.at(2).toInt(), 608);
    QCOMPARE(args.at(3).toByteArray().toHex(), payload.toHex());
    QCOMPARE(args.at(4).toBool(), true);
    QCOMPARE(args.at(5).toInt(), 2000);
    // Every receiving card of the wall holds the payload now.
    for (int port = 0; port < 2; ++port)
        QCOMPARE(DAPI::ReadRCFPGARegister(quint8(port), 1, 608, quint16(payload.size()), true, 2000), payload);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));
}

// The coefficients are loaded even when the cards do not take the registers. The failure shows on
// the status bar, not in the return value.
void tst_BinPixelData::failedRegisterSendStillLoads()
{
    const QString file = path("registers.bin");
    QVERIFY(writeHeadFile(file, kSmall, toTypes({1}), std::vector<uchar>(24, 1)));
    // The fault applies to the next write alone. The count of 1 below shows that the load does not
    // try a second time.
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister, SimFault::Timeout);
    CBinPixelData data;
    QCOMPARE(data.ReadCorrectDataFromFile(file), screen(kSmall));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 1);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
}

// "writtenTypes" are the layer types expected in the saved file, which may differ from the loaded
// ones when an edit no longer fits its type.
void tst_BinPixelData::roundTrip_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<int>>("writtenTypes");
    QTest::addColumn<QList<int>>("writtenFrom");   // data layer each written layer holds
    QTest::newRow("one layer, 8P") << QList<int>{1} << int(CorrectType_8P) << 0 << QList<int>{1} << QList<int>{0};
    QTest::newRow("three layers, ALL writes all") << QList<int>{1, 1, 1} << int(CorrectType_ALL) << 0
                                                  << QList<int>{1, 1, 1} << QList<int>{0, 1, 2};
    // An edit the low bytes do not hold (m00 0x1232) makes that layer full matrices; the diagonal
    // layer still holds its records.
    QTest::newRow("types 1, 2, 3, ALL") << QList<int>{1, 2, 3} << int(CorrectType_ALL) << 2 << QList<int>{1, 2, 1}
                                        << QList<int>{0, 1, 2};
    // Data of every layer keep every layer under any type: the file saved loses none of them.
    QTest::newRow("three layers, 8P writes every segment")
        << QList<int>{1, 2, 1} << int(CorrectType_8P) << 1 << QList<int>{1, 2, 1} << QList<int>{0, 1, 2};
    // Layer 2 was type 3 and receives 0x1232, which does not fit into a low byte, so it too is
    // written with full matrices.
    QTest::newRow("three layers, 8P, segment 2") << QList<int>{1, 1, 3} << int(CorrectType_8P) << 2
                                                 << QList<int>{1, 1, 1} << QList<int>{0, 1, 2};
}

// Loads a file, edits one entry in each layer, saves, and checks the result with the kit's reader
// as well as with a second holder.
void tst_BinPixelData::roundTrip()
{
    QFETCH(QList<int>, types);
    QFETCH(int, correctType);
    QFETCH(int, segment);
    QFETCH(QList<int>, writtenTypes);
    QFETCH(QList<int>, writtenFrom);
    // Ten bytes are too few to be sent to the cards, yet the saved file must carry them on.
    const std::vector<uchar> registers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QVERIFY(writeHeadFile(path("in.bin"), kSmall, toTypes(types), registers));
    setCurrentCorrectType(correctType);

    CBinPixelData data;
    data.m_curSegmentIndex = quint8(segment);
    QByteArray edited = data.ReadCorrectDataFromFile(path("in.bin"));
    const int layer = int(data.layerLength());
    const int pixels = kSmall.width() * kSmall.height();
    // Edits m00 of the sixth pixel of each layer: with 8 pixels per layer these are records 5, 13
    // and 21. The values 0x1230, 0x1231 and 0x1232 differ, so exchanged layers would show.
    for (int k = 0; k < types.size(); ++k)
        setEntry(edited, k * pixels + 5, 0, quint16(0x1230 + k));
    QVERIFY(data.WriteCorrectDataFromFile(path("out.bin"), edited));

    const ReadBack back = readBack(path("out.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.encrypted, 1);
    QCOMPARE(back.types, toTypes(writtenTypes));
    QCOMPARE(back.registers, registers);
    // A new holder has nothing left over from the first load, so what it returns comes from the
    // saved file.
    CBinPixelData again;
    const QByteArray reloaded = again.ReadCorrectDataFromFile(path("out.bin"));
    QCOMPARE(reloaded.size(), writtenTypes.size() * layer);
    for (int j = 0; j < writtenTypes.size(); ++j) {
        // Each written layer is compared with the edited data, not with the file first loaded, so
        // a save that ignored the edit would fail.
        const QByteArray want = edited.mid(writtenFrom[j] * layer, layer);
        const QByteArray got = reloaded.mid(j * layer, layer);
        if (writtenTypes[j] == 1) {
            QCOMPARE(got, want);
            continue;
        }
        for (int i = 0; i < pixels; ++i) {
            for (const int e : {0, 4, 8})
                QCOMPARE(entry(got, i, e), stored(entry(want, i, e), writtenTypes[j]));
        }
    }
}

// An old-form file has no header, so the size 3 x 2 and the two layers must be found from the 12
// records themselves.
void tst_BinPixelData::oldFormRoundTrip()
{
    const QByteArray twoScreens = screens(QSize(3, 2), 2);
    QVERIFY(writeBytes(path("old.bin"), twoScreens));
    CBinPixelData data;
    QByteArray loaded = data.ReadCorrectDataFromFile(path("old.bin"));
    QCOMPARE(loaded, twoScreens);
    QCOMPARE(int(data.layerCount()), 2);
    QCOMPARE(data.encryptedFlag(), 0);
    QCOMPARE(data.layerTypes(), toTypes({1, 1}));
    QCOMPARE(data.fileSize(), QSize(3, 2));

    // Old form goes back headerless, byte for byte, whatever the correction type.
    setEntry(loaded, 7, 4, 0xBEEF);
    setCurrentCorrectType(CorrectType_ALL);
    QVERIFY(data.WriteCorrectDataFromFile(path("old.bin"), loaded));
    QCOMPARE(fileBytes(path("old.bin")), loaded);
    setCurrentCorrectType(CorrectType_4P);
    // Old form is written without a look at the length: five bytes, less than one record, reach
    // the file as they are.
    QVERIFY(data.WriteCorrectDataFromFile(path("odd.bin"), "12345"));
    QCOMPARE(fileBytes(path("odd.bin")), QByteArray("12345"));
    // The last save went to another file, so old.bin must still give the edited data.
    QCOMPARE(data.ReadCorrectDataFromFile(path("old.bin")), loaded);
}

void tst_BinPixelData::refusedWrites_data()
{
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("bytes");
    // 4 x 2 pixels x 22 bytes make 176. ALL therefore needs 528 bytes for the three layers, and a
    // single layer needs 176.
    const int layer = kSmall.width() * kSmall.height() * kRecord;
    QTest::newRow("empty data") << int(CorrectType_8P) << 0 << 0;
    QTest::newRow("ALL with two of three layers") << int(CorrectType_ALL) << 0 << 2 * layer;
    QTest::newRow("ALL one byte short") << int(CorrectType_ALL) << 0 << 3 * layer - 1;
    // 175 bytes are neither one layer nor all three, so they match nothing that can be written.
    QTest::newRow("one layer, one byte short") << int(CorrectType_8P) << 0 << layer - 1;
    // Data of every layer are written whole whatever the segment; one layer must be one of the file's.
    QTest::newRow("one layer, segment beyond the layers") << int(CorrectType_8P) << 3 << layer;
}

void tst_BinPixelData::refusedWrites()
{
    QFETCH(int, correctType);
    QFETCH(int, segment);
    QFETCH(int, bytes);
    QVERIFY(writeHeadFile(path("in.bin"), kSmall, toTypes({1, 1, 1})));
    CBinPixelData data;
    const QByteArray loaded = data.ReadCorrectDataFromFile(path("in.bin"));
    // The target exists beforehand, which shows that a refused write neither empties nor replaces
    // it.
    QVERIFY(writeBytes(path("target.bin"), "keep"));
    setCurrentCorrectType(correctType);
    // Selected after the load, so the write sees this value. Segments count from zero: 3 is one
    // beyond the last of three layers.
    data.m_curSegmentIndex = quint8(segment);
    QVERIFY(!data.WriteCorrectDataFromFile(path("target.bin"), loaded.left(bytes)));
    QCOMPARE(fileBytes(path("target.bin")), QByteArray("keep"));
}

// In each row the load must fail and leave the holder as the good file made it.
void tst_BinPixelData::failedLoadKeepsState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");   // empty: the file is left missing
    QTest::addColumn<int>("cut");             // bytes cut off a head-form file, -1 to use content
    QTest::addColumn<int>("flip");            // byte of a head-form file with one bit flipped, -1 for none
    QTest::newRow("missing file") << "missing.bin" << QByteArray() << -1 << -1;
    QTest::newRow("data part cut short") << "cut.bin" << QByteArray() << 16 << -1;
    // Nothing is cut off here, so the length is right and only the content can give the damage
    // away.
    QTest::newRow("one bit flipped in the data part") << "flipped.bin" << QByteArray() << 0 << 512 + 40;
    QTest::newRow("not a correction file") << "noise.bin" << QByteArray(100, 'x') << -1 << -1;
    // 8 records of 22 bytes and one more byte make 177, which is no whole number of records.
    QTest::newRow("old form of a bad length") << "odd.bin" << screen(kSmall) + "x" << -1 << -1;
    // QByteArray("") is empty but not null, so the test writes an empty file. QByteArray() in the
    // first row is null, and no file is made.
    QTest::newRow("empty file") << "empty.bin" << QByteArray("") << -1 << -1;
}

void tst_BinPixelData::failedLoadKeepsState()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, cut);
    QFETCH(int, flip);
    if (cut >= 0) {
        // Damaged files carry registers that would no longer fit the coefficients on the cards.
        QVERIFY(writeHeadFile(path(name), QSize(5, 5), toTypes({1, 2}), std::vector<uchar>(24, 0x11)));
        QByteArray damaged = fileBytes(path(name));
        // chop(0) changes nothing, which lets the row with the flipped bit share this path.
        damaged.chop(cut);
        if (flip >= 0)
            damaged[flip] = char(damaged[flip] ^ 0x04);
        QVERIFY(writeBytes(path(name), damaged));
    } else if (!content.isNull()) {
        QVERIFY(writeBytes(path(name), content));
    }
    // Size, types and registers all differ from those of the damaged file, so state taken over by
    // mistake would show in the comparison.
    QVERIFY(writeHeadFile(path("good.bin"), kSmall, toTypes({1, 3}), std::vector<uchar>(24, 7)));
    CBinPixelData data;
    QVERIFY(!data.ReadCorrectDataFromFile(path("good.bin")).isEmpty());
    const Snapshot before(data);
    // Loading the good file has sent its own registers. The log is emptied after that, so the zero
    // expected below counts the failed load alone.
    SimWall::instance().callLog().clear();

    QVERIFY(data.ReadCorrectDataFromFile(path(name)).isEmpty());
    QVERIFY(Snapshot(data) == before);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    // The kept state still writes the good file back.
    setCurrentCorrectType(CorrectType_ALL);
    QVERIFY(data.WriteCorrectDataFromFile(path("again.bin"), data.screenData()));
    QCOMPARE(readBack(path("again.bin")).types, toTypes({1, 3}));
}

// Loading leaves a copy of the decoded data in the Correct folder, but only if that folder is
// there already.
void tst_BinPixelData::keepsPlainCopy()
{
    QVERIFY(writeHeadFile(path("copied.bin"), kSmall, toTypes({1, 2})));
    CBinPixelData data;
    QVERIFY(!data.ReadCorrectDataFromFile(path("copied.bin")).isEmpty());
    QVERIFY(!QFileInfo::exists(correctFolder() + "/copied.bin"));

    QVERIFY(QDir().mkpath(correctFolder()));
    // A file of the same name is in the way and has to be replaced, not kept or added to.
    QVERIFY(writeBytes(correctFolder() + "/copied.bin", "older"));
    const QByteArray loaded = data.ReadCorrectDataFromFile(path("copied.bin"));
    // The copy equals the returned bytes, so it is in old form: no header, types or registers.
    QCOMPARE(fileBytes(correctFolder() + "/copied.bin"), loaded);

    // A file that lies in the copy folder is the copy's own place: loading it, by any path, leaves it be.
    const QString inside = correctFolder() + "/inside.bin";
    const std::vector<uchar> registers(10, 5);
    QVERIFY(writeHeadFile(inside, kSmall, toTypes({1, 2}), registers));
    const QByteArray original = fileBytes(inside);
    CBinPixelData again;
    // The second name reaches the same file by a detour, so the paths cannot be compared as plain
    // text. Had the first round put a plain copy over the file, the second would find no registers
    // and a flag of 0.
    for (const QString &name : {inside, correctFolder() + "/../Correct/inside.bin"}) {
        QVERIFY(!again.ReadCorrectDataFromFile(name).isEmpty());
        QCOMPARE(fileBytes(inside), original);
        QCOMPARE(again.layerTypes(), toTypes({1, 2}));
        QCOMPARE(again.registerValues(), registers);
        QCOMPARE(again.encryptedFlag(), 1);
    }
}

// Default data are unit matrices, with 0xFFFF standing for one on the diagonal.
void tst_BinPixelData::defaultData()
{
    QByteArray out;
    QVERIFY(CBinPixelData::makeDefaultCorrectData(QSize(2, 1), out, 2));
    // 2 x 1 pixels x 2 layers x 22 bytes.
    QCOMPARE(out.size(), 88);
    for (int i = 0; i < 4; ++i) {
        // Positions start again with each layer: records 0 to 3 are at x = 0, 1, 0, 1.
        QCOMPARE(position(out, i), QPoint(i % 2, 0));
        // Entries 0, 4 and 8 are the multiples of 4 below 9, which is the diagonal of the matrix.
        for (int e = 0; e < 9; ++e)
            QCOMPARE(entry(out, i, e), quint16(e % 4 == 0 ? 0xFFFF : 0));
    }
    // A size with a zero or negative side is refused, and the caller's buffer must keep its
    // content.
    for (const QSize size : {QSize(0, 3), QSize(3, -1)}) {
        QByteArray untouched("x");
        QVERIFY(!CBinPixelData::makeDefaultCorrectData(size, untouched, 1));
        QCOMPARE(untouched, QByteArray("x"));
    }
}

// The result is 1 when the file has the first size, 0 when it has the second and -1 for neither.
// Equality counts: a 4 x 2 file does not fit 8 x 8.
void tst_BinPixelData::compareFileSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<int>("result");
    // An empty first size gives -1 even though the second one matches the file.
    QTest::newRow("zero first size") << "f.bin" << QSize(0, 0) << kSmall << -1;
    QTest::newRow("fits the first") << "f.bin" << kSmall << QSize(8, 8) << 1;
    QTest::newRow("fits the second") << "f.bin" << QSize(8, 8) << kSmall << 0;
    QTest::newRow("fits neither") << "f.bin" << QSize(8, 8) << QSize(2, 2) << -1;
    // The holder still has 4 x 2 from the file loaded before, and both sizes match that, so the
    // answer must come from the named file.
    QTest::newRow("unreadable file, earlier file's size") << "missing.bin" << kSmall << kSmall << -1;
}

void tst_BinPixelData::compareFileSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(int, result);
    QVERIFY(writeHeadFile(path("f.bin"), kSmall, toTypes({1})));
    CBinPixelData data;
    QVERIFY(!data.ReadCorrectDataFromFile(path("f.bin")).isEmpty());
    QCOMPARE(data.compareFileSize(path(name), first, second), result);
}

// ---- blocks ----

void tst_BinPixelData::exportNumbering_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("oldForm");
    QTest::addColumn<QList<int>>("topRow");
    QTest::newRow("row by row, head form") << 0 << false << QList<int>{1, 2, 3};
    QTest::newRow("column by column, head form") << 1 << false << QList<int>{1, 3, 5};
    QTest::newRow("row by row, old form") << 0 << true << QList<int>{1, 2, 3};
}

void tst_BinPixelData::exportNumbering()
{
    QFETCH(int, order);
    QFETCH(bool, oldForm);
    QFETCH(QList<int>, topRow);
    // Blocks of 32 x 32 divide this evenly into 3 x 2, so no padding is involved.
    const QSize size(96, 64);
    const QString source = path("screen.bin");
    QVERIFY(oldForm ? writeBytes(source, screen(size)) : writeHeadFile(source, size, toTypes({1})));
    const QString out = makeDir("out");

    CBinPixelData data;
    QSignalSpy finished(&data, &CBinPixelData::signal_finished);
    QByteArray block;
    QVERIFY(data.BlockExport(source, QSize(32, 32), 2, block, out, order));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(data.numberingOrder(), order);
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 6);
    for (int n = 1; n <= 6; ++n) {
        const ReadBack back = readBack(QStringLiteral("%1/%2.bin").arg(out).arg(n));
        QVERIFY2(back.ok, qPrintable(QString::number(n)));
        QCOMPARE(back.encrypted, oldForm ? 0 : 1);
        // The rectangle in a block's file starts at (0, 0); the block's place on the screen is
        // given by its number alone.
        QCOMPARE(back.rect, CorrectRect(0, 0, 32, 32));
        const QByteArray records = back.layers.first();
        // Finds the place from the one-based number. Block 4 is column 0, row 1 when counted row
        // by row, and column 1, row 1 when counted column by column with two rows.
        const int column = order == 1 ? (n - 1) / 2 : (n - 1) % 3;
        const int row = order == 1 ? (n - 1) % 2 : (n - 1) / 3;
        // origin() still tells which screen pixel a record came from, while position() has been
        // rewritten for the block. Checking the first and last record fixes both corners.
        QCOMPARE(origin(records, 0), QPoint(column * 32, row * 32));
        QCOMPARE(origin(records, 32 * 32 - 1), QPoint(column * 32 + 31, row * 32 + 31));
        // Positions count inside the block.
        QCOMPARE(position(records, 33), QPoint(1, 1));
        if (row == 0)
            QCOMPARE(n, topRow.at(column));
        // Number 2 was asked for in the call, so the returned data must equal what was written to
        // 2.bin.
        if (n == 2)
            QCOMPARE(block, records);
    }
}

// Under ALL a block holds the five layers of the file, under 8P only the one selected.
void tst_BinPixelData::exportPadsEdgeBlocks_data()
{
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<int>>("blockLayers");   // source layers each block holds
    QTest::newRow("ALL: every layer") << int(CorrectType_ALL) << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("8P: the selected layer") << int(CorrectType_8P) << 2 << QList<int>{2};
}

void tst_BinPixelData::exportPadsEdgeBlocks()
{
    QFETCH(int, correctType);
    QFETCH(int, segment);
    QFETCH(QList<int>, blockLayers);
    const QString source = makeDir("src") + "/screen.bin";
    const std::vector<uchar> registers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<CorrectCoefType> types = toTypes({1, 1, 1, 1, 1});
    // 100 is no multiple of 32: the screen is widened to 128, which gives 4 x 2 = 8 blocks. Block
    // 4 spans columns 96 to 127, and only 96 to 99 exist in the source.
    QVERIFY(writeHeadFile(source, QSize(100, 64), types, registers));
    const QString out = makeDir("out");
    setCurrentCorrectType(correctType);
    CBinPixelData data;
    data.m_curSegmentIndex = quint8(segment);
    QByteArray block;
    QVERIFY(data.BlockExport(source, QSize(32, 32), 4, block, out, 0));

    // The padding happens in memory: nothing is left beside the source.
    QCOMPARE(QDir(path("src")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"screen.bin"});
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 8);
    // The holder keeps the padded size after the export, not the 100 x 64 of the file.
    QCOMPARE(data.screenSize(), QSize(128, 64));
    QCOMPARE(int(data.layerCount()), 5);
    QCOMPARE(data.layerTypes(), types);
    QCOMPARE(data.registerValues(), registers);
    QCOMPARE(data.encryptedFlag(), 1);
    // Padded blocks keep the source's form, layers and registers, as unpadded ones do.
    const ReadBack back = readBack(out + "/4.bin");
    QVERIFY(back.ok);
    QCOMPARE(back.encrypted, 1);
    QCOMPARE(back.registers, registers);
    QCOMPARE(back.layers.size(), blockLayers.size());
    QCOMPARE(back.layers.join(), block);
    const int layer = 32 * 32;
    for (int k = 0; k < blockLayers.size(); ++k) {
        for (int x = 0; x < 32; ++x) {
            // Walks along row 5 of the block in layer k: 1024 records per layer, then 5 x 32 for
            // the rows above.
            const int i = k * layer + 5 * 32 + x;
            QCOMPARE(position(block, i), QPoint(x, 5));
            if (x < 4) {
                QCOMPARE(origin(block, i), QPoint(96 + x, 5));
                // Entry 3 carries the number of the source layer. For 8P with segment 2 the single
                // layer of the block must therefore show 2, not 0.
                QCOMPARE(entry(block, i, 3), quint16(blockLayers[k]));
            } else {
                // The columns added on the right hold unit matrices, not zeros.
                QCOMPARE(entry(block, i, 0), quint16(0xFFFF));
                QCOMPARE(entry(block, i, 1), quint16(0));
            }
        }
    }
}

// An output folder that already holds something is not mixed with the blocks: they go into
// CorrectData below it, then into names with a running number padded to four characters. The file
// found there stays as it is.
void tst_BinPixelData::exportFolderChoice()
{
    const QString source = path("screen.bin");
    QVERIFY(writeHeadFile(source, QSize(64, 32), toTypes({1})));
    const QString out = makeDir("out");
    QVERIFY(writeBytes(out + "/a.bin", "a"));
    CBinPixelData data;
    QByteArray block;
    QVERIFY(data.BlockExport(source, QSize(32, 32), 1, block, out, 0));
    QVERIFY(QFileInfo::exists(out + "/CorrectData/1.bin"));
    QVERIFY(QFileInfo::exists(out + "/CorrectData/2.bin"));
    QVERIFY(data.BlockExport(source, QSize(32, 32), 1, block, out, 0));
    QVERIFY(QFileInfo::exists(out + "/CorrectData_   1/2.bin"));
    QVERIFY(data.BlockExport(source, QSize(32, 32), 1, block, out, 0));
    QVERIFY(QFileInfo::exists(out + "/CorrectData_   2/2.bin"));
    QCOMPARE(fileBytes(out + "/a.bin"), QByteArray("a"));
}

// One block file that cannot be written does not stop the others: the count and the name say which.
void tst_BinPixelData::exportNamesBlocksNotWritten()
{
    const QString source = path("screen.bin");
    QVERIFY(writeBytes(source, screen(QSize(96, 64))));
    const QString out = makeDir("out");
    CBinPixelData data;
    QByteArray block;
    WholeFile::setCutPaths({out + "/3.bin"});
    // The result is kept and checked only after the cut paths are cleared: a failing QVERIFY
    // returns at once and would leave the shared setting in force for later tests.
    const bool exported = data.BlockExport(source, QSize(32, 32), 3, block, out, 0);
    WholeFile::setCutPaths({});
    QVERIFY(exported);
    QCOMPARE(FileFaults::entries(out), (QStringList{"1.bin", "2.bin", "4.bin", "5.bin", "6.bin"}));
    QCOMPARE(data.blockFiles().total, 6);
    QCOMPARE(data.blockFilesFailure(), QStringLiteral("5 of 6 block files were written; these were not:\n"
                                                      "3.bin: Export failed: the file could not be written whole."));
    // Block 3 was asked for and is handed out although its own file failed. It is the third of the
    // top row, so it starts at x = 64.
    QCOMPARE(origin(block, 0), QPoint(64, 0));

    // A later export without failures must not repeat the earlier message.
    QVERIFY(data.BlockExport(source, QSize(32, 32), 3, block, makeDir("again"), 0));
    QVERIFY(data.blockFilesFailure().isEmpty());
}

// Numbers outside 1 to 6 are no error: the caller gets a block of unit matrices and the call
// succeeds.
void tst_BinPixelData::exportHandsOutBlock_data()
{
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("corner");   // (-1, -1): a block of unit matrices
    QTest::addColumn<int>("layers");
    // A block that is not there comes as unit matrices of every layer of the file.
    QTest::newRow("block 0 is unit matrices") << int(CorrectType_8P) << 0 << QPoint(-1, -1) << 2;
    QTest::newRow("block past the last") << int(CorrectType_8P) << 7 << QPoint(-1, -1) << 2;
    // Three blocks per row: (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so the corner is (32, 32).
    QTest::newRow("block 5") << int(CorrectType_8P) << 5 << QPoint(32, 32) << 1;
    QTest::newRow("ALL: block 2 with both layers") << int(CorrectType_ALL) << 2 << QPoint(32, 0) << 2;
    QTest::newRow("ALL: unit block of both layers") << int(CorrectType_ALL) << -3 << QPoint(-1, -1) << 2;
}

void tst_BinPixelData::exportHandsOutBlock()
{
    QFETCH(int, correctType);
    QFETCH(int, number);
    QFETCH(QPoint, corner);
    QFETCH(int, layers);
    QVERIFY(writeHeadFile(path("screen.bin"), QSize(96, 64), toTypes({1, 1})));
    setCurrentCorrectType(correctType);
    CBinPixelData data;
    QSignalSpy finished(&data, &CBinPixelData::signal_finished);
    QByteArray block;
    // With an empty folder name the blocks are cut in memory and no files are made, yet the
    // finished signal is still sent once.
    QVERIFY(data.BlockExport(path("screen.bin"), QSize(32, 32), number, block, QString(), 0));
    QCOMPARE(finished.count(), 1);
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(block.size(), 32 * 32 * kRecord * layers);
    for (int k = 0; k < layers; ++k) {
        const int first = k * 32 * 32;
        // Record 40 is 32 + 8, the ninth pixel of the second row.
        QCOMPARE(position(block, first + 40), QPoint(8, 1));
        if (corner.x() < 0) {
            QCOMPARE(entry(block, first + 40, 0), quint16(0xFFFF));
            QCOMPARE(entry(block, first + 40, 1), quint16(0));
        } else {
            QCOMPARE(origin(block, first + 40), corner + QPoint(8, 1));
            QCOMPARE(entry(block, first + 40, 3), quint16(k));
        }
    }
    // The holder's screen now carries block positions in the layers it cut.
    QCOMPARE(position(data.screenData(), 32), QPoint(0, 0));
}

// A refused export empties the caller's block but leaves the holder, the numbering order, the
// output folder and the cards untouched, and sends no finished signal.
void tst_BinPixelData::exportFailureKeepsState()
{
    QVERIFY(writeHeadFile(path("good.bin"), kSmall, toTypes({1, 1}), std::vector<uchar>(24, 3)));
    // The source's registers belong to coefficients a refused export gives no card.
    QVERIFY(writeHeadFile(path("screen.bin"), QSize(64, 32), toTypes({1}), std::vector<uchar>(24, 0x44)));
    QVERIFY(writeHeadFile(path("layers.bin"), QSize(64, 32), toTypes({1, 1}), std::vector<uchar>(24, 0x44)));
    CBinPixelData data;
    QVERIFY(!data.ReadCorrectDataFromFile(path("good.bin")).isEmpty());
    const Snapshot before(data);
    QSignalSpy finished(&data, &CBinPixelData::signal_finished);
    SimWall::instance().callLog().clear();

    // One refused call with the layer selected for it; "what" names the case when a check fails.
    struct Case
    {
        const char *what;
        QString source;
        QSize blockSize;
        QString folder;
        int segment;
    };
    const Case cases[] = {
        {"missing source", path("missing.bin"), QSize(32, 32), QString(), 0},
        {"picture source", path("screen.png"), QSize(32, 32), QString(), 0},
        {"empty block size", path("screen.bin"), QSize(0, 32), QString(), 0},
        {"missing output folder", path("screen.bin"), QSize(32, 32), path("nowhere"), 0},
        // A file of one layer is cut from it whatever layer is selected; one of more must have it.
        {"selected layer not in the file", path("layers.bin"), QSize(32, 32), makeDir("out"), 2},
    };
    for (const Case &c : cases) {
        // Set for this call and put back to 0 before the comparison, because the snapshot includes
        // the selected segment.
        data.m_curSegmentIndex = quint8(c.segment);
        // Old content would be taken for a result, so the refusal must clear it.
        QByteArray block("stale");
        QVERIFY2(!data.BlockExport(c.source, c.blockSize, 1, block, c.folder, 1), c.what);
        QVERIFY2(block.isEmpty(), c.what);
        data.m_curSegmentIndex = 0;
        QVERIFY2(Snapshot(data) == before, c.what);
        // Order 1 was asked for, so 0 shows that a refused call does not take the new order over.
        QCOMPARE(data.numberingOrder(), 0);
    }
    QCOMPARE(finished.count(), 0);
    QVERIFY(QDir(path("out")).isEmpty());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
}

// Blocks are exported and joined again, which must give back the screen they were cut from.
void tst_BinPixelData::importAssembles_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("layers");
    QTest::newRow("row by row") << 0 << QSize(3, 2) << int(CorrectType_8P) << 1;
    // Column by column, each line takes every columns-th file: the grid goes as (rows, columns).
    QTest::newRow("column by column") << 1 << QSize(2, 3) << int(CorrectType_8P) << 1;
    QTest::newRow("two layers, ALL") << 0 << QSize(3, 2) << int(CorrectType_ALL) << 2;
}

void tst_BinPixelData::importAssembles()
{
    QFETCH(int, order);
    QFETCH(QSize, grid);
    QFETCH(int, correctType);
    QFETCH(int, layers);
    const QSize size(96, 64);
    // The parentheses matter: they make a vector of "layers" full types, whereas braces could be
    // read as a list of values.
    std::vector<CorrectCoefType> types(std::size_t(layers), CorrectCoefType::Full);
    QVERIFY(writeHeadFile(path("screen.bin"), size, types, std::vector<uchar>(24, 9)));
    setCurrentCorrectType(correctType);
    const QString blocks = makeDir("blocks");
    CBinPixelData exporter;
    QByteArray unused;
    // Number 0 is no block of the screen, so the block handed out is of no use; what counts are
    // the six files written.
    QVERIFY(exporter.BlockExport(path("screen.bin"), QSize(32, 32), 0, unused, blocks, order));

    CBinPixelData importer;
    QSignalSpy finished(&importer, &CBinPixelData::signal_finished);
    QByteArray assembled;
    QVERIFY(importer.importFullScreenData(size, grid, QDir(blocks), assembled, path("whole.bin"), order));
    QCOMPARE(finished.count(), 1);
    // Comparing the whole data also checks the positions, which counted inside the blocks and must
    // count across the screen again.
    QCOMPARE(assembled, screens(size, layers));
    QCOMPARE(importer.fileRectTuple(), CorrectRect(0, 0, 96, 64));
    QCOMPARE(int(importer.layerLength()), 96 * 64 * kRecord);
    const ReadBack back = readBack(path("whole.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.encrypted, 1);
    QCOMPARE(back.types, types);
    // The registers came to the blocks with the export and go from them into the joined file.
    QCOMPARE(back.registers, std::vector<uchar>(24, 9));
    for (int k = 0; k < layers; ++k)
        QCOMPARE(back.layers.at(k), screen(size, k));
}

void tst_BinPixelData::importOrdersByNumber()
{
    // Numbers are compared as numbers: as text, "10.bin" would come before "2.bin" and the modules
    // would be swapped. Names without a number follow the numbered ones and are ordered as text.
    QVERIFY(CBinPixelData::fileNumberLess("2.bin", "10.bin"));
    QVERIFY(!CBinPixelData::fileNumberLess("10.bin", "2.bin"));
    QVERIFY(CBinPixelData::fileNumberLess("10.bin", "a.bin"));
    QVERIFY(CBinPixelData::fileNumberLess("a.bin", "b.bin"));

    const QString blocks = makeDir("blocks");
    // The numbers have a gap, so it is their order that places a module, not their value. Entry 3
    // marks each record with the number of its file.
    for (const int n : {1, 2, 10}) {
        QByteArray module = screen(QSize(2, 2));
        for (int i = 0; i < 4; ++i)
            setEntry(module, i, 3, quint16(n));
        QVERIFY(writeBytes(QStringLiteral("%1/%2.bin").arg(blocks).arg(n), module));
    }
    CBinPixelData importer;
    QByteArray assembled;
    // With an empty file name the screen is only handed out in memory. Three modules of 2 x 2 side
    // by side make 6 x 2.
    QVERIFY(importer.importFullScreenData(QSize(6, 2), QSize(3, 1), QDir(blocks), assembled, QString(), 0));
    QCOMPARE(assembled.size(), 12 * kRecord);
    // Records 0, 2 and 4 lie in the first row, where modules 1, 2 and 10 begin.
    QCOMPARE(entry(assembled, 0, 3), quint16(1));
    QCOMPARE(entry(assembled, 2, 3), quint16(2));
    QCOMPARE(entry(assembled, 4, 3), quint16(10));
    QCOMPARE(position(assembled, 11), QPoint(5, 1));
}

// Module files may differ in their number of layers as long as one layer is taken from each. An
// empty "taken" column stands for a refused import.
void tst_BinPixelData::importOfOtherLayerCounts_data()
{
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QList<int>>("moduleLayers");
    QTest::addColumn<QList<int>>("taken");  // the layer each module gives; empty: refused
    QTest::addColumn<int>("diagonal");       // the module stored with diagonal coefficients only, or -1
    // One layer taken: each module gives it, a module of one layer its only layer.
    QTest::newRow("8P, modules of one and of five layers") << int(CorrectType_8P) << 0 << QList<int>{5, 1} << QList<int>{0, 0} << -1;
    QTest::newRow("3L, modules of one and of five layers") << int(CorrectType_3L) << 2 << QList<int>{1, 5} << QList<int>{0, 2} << -1;
    // Segment 2 is missing from the module of two layers, and it has more than one, so there is no
    // single layer to take instead.
    QTest::newRow("3L, a module of two layers") << int(CorrectType_3L) << 2 << QList<int>{5, 2} << QList<int>{} << -1;
    // Modules stored in other coefficient kinds: the screen keeps each module's coefficients whole.
    QTest::newRow("3L, a module of one full layer beside one of diagonal layers")
        << int(CorrectType_3L) << 2 << QList<int>{1, 5} << QList<int>{0, 2} << 1;
    QTest::newRow("3L, a module of diagonal layers beside one of one full layer")
        << int(CorrectType_3L) << 2 << QList<int>{5, 1} << QList<int>{2, 0} << 0;
    // Every layer taken: every module must hold as many.
    QTest::newRow("ALL, modules of one and of five layers") << int(CorrectType_ALL) << 0 << QList<int>{5, 1} << QList<int>{} << -1;
}

void tst_BinPixelData::importOfOtherLayerCounts()
{
    QFETCH(int, correctType);
    QFETCH(int, segment);
    QFETCH(QList<int>, moduleLayers);
    QFETCH(QList<int>, taken);
    QFETCH(int, diagonal);
    const QString blocks = makeDir("blocks");
    // Files are numbered from 1 while the columns count modules from 0, hence n + 1 in the name.
    for (int n = 0; n < moduleLayers.size(); ++n)
        QVERIFY(writeHeadFile(QStringLiteral("%1/%2.bin").arg(blocks).arg(n + 1), QSize(2, 2),
                              std::vector<CorrectCoefType>(std::size_t(moduleLayers.at(n)),
                                                           n == diagonal ? CorrectCoefType::Diagonal
                                                                         : CorrectCoefType::Full)));
    setCurrentCorrectType(correctType);
    CBinPixelData importer;
    importer.m_curSegmentIndex = quint8(segment);
    QByteArray assembled;
    const bool ok = importer.importFullScreenData(QSize(4, 2), QSize(2, 1), QDir(blocks), assembled, path("whole.bin"), 0);
    QCOMPARE(ok, !taken.isEmpty());
    if (!ok)
        return;
    const ReadBack back = readBack(path("whole.bin"));
    QVERIFY(back.ok);
    // One layer results even where a module holds five, because these types take a single layer.
    QCOMPARE(back.layers.size(), 1);
    // Records 0, 1 of the screen's first row are module 1's, 2, 3 module 2's; entry 3 names the layer.
    for (int n = 0; n < taken.size(); ++n) {
        QCOMPARE(position(back.layers.at(0), 2 * n), QPoint(2 * n, 0));
        // The value is 0x8000 plus the number of the layer taken. It must survive for diagonal
        // modules as well, whose diagonal entries keep all 16 bits.
        QCOMPARE(entry(back.layers.at(0), 2 * n, 0), quint16(0x8000 + taken.at(n)));
        // Entries 3 and 1 (of the second pixel, its x) where the module kept them.
        if (n != diagonal) {
            QCOMPARE(entry(back.layers.at(0), 2 * n, 3), quint16(taken.at(n)));
            QCOMPARE(entry(back.layers.at(0), 2 * n + 1, 1), quint16(1));
        }
    }
}

// The grid is 2 x 2 in each row, so four modules of 2 x 2 pixels and a 4 x 4 screen would be
// right.
void tst_BinPixelData::importRefusals_data()
{
    QTest::addColumn<QStringList>("files");   // name:width (square old-form modules)
    QTest::addColumn<QSize>("screenSize");
    QTest::newRow("file count off the grid") << QStringList{"1.bin:2", "2.bin:2", "3.bin:2"} << QSize(4, 4);
    QTest::newRow("module of another size") << QStringList{"1.bin:2", "2.bin:2", "3.bin:2", "4.bin:3"} << QSize(4, 4);
    // Width 0 makes the test write the text "noise", which is no whole record.
    QTest::newRow("unreadable module") << QStringList{"1.bin:2", "2.bin:2", "3.bin:2", "4.bin:0"} << QSize(4, 4);
    // The modules fit the grid and each other, but together they give 4 x 4, not the 8 x 8 asked
    // for.
    QTest::newRow("screen size differs") << QStringList{"1.bin:2", "2.bin:2", "3.bin:2", "4.bin:2"} << QSize(8, 8);
    // Head-form modules with registers ("r"), refused at the last one.
    QTest::newRow("unreadable module after modules with registers")
        << QStringList{"1.bin:2r", "2.bin:2r", "3.bin:2r", "4.bin:0"} << QSize(4, 4);
}

void tst_BinPixelData::importRefusals()
{
    QFETCH(QStringList, files);
    QFETCH(QSize, screenSize);
    const QString blocks = makeDir("blocks");
    for (const QString &file : files) {
        // "1.bin:2r" splits into the name "1.bin" and the kind "2r": side 2, in head form with
        // registers. Without the r the module is in old form.
        const QString module = blocks + '/' + file.section(':', 0, 0);
        const QString kind = file.section(':', 1);
        const int side = kind.left(1).toInt();
        if (kind.endsWith('r'))
            QVERIFY(writeHeadFile(module, QSize(side, side), toTypes({1}), std::vector<uchar>(24, 0x55)));
        else
            QVERIFY(writeBytes(module, side ? screen(QSize(side, side)) : "noise"));
    }
    // Gives the holder a state that the refused import must leave in place. The file has no
    // registers, so loading it sends nothing.
    QVERIFY(writeHeadFile(path("good.bin"), kSmall, toTypes({2})));
    CBinPixelData importer;
    QVERIFY(!importer.ReadCorrectDataFromFile(path("good.bin")).isEmpty());
    const Snapshot before(importer);
    SimWall::instance().callLog().clear();
    QSignalSpy finished(&importer, &CBinPixelData::signal_finished);
    // In contrast to a refused export, a refused import leaves the caller's data as they were.
    QByteArray assembled("untouched");
    QVERIFY(!importer.importFullScreenData(screenSize, QSize(2, 2), QDir(blocks), assembled, path("whole.bin"), 0));
    QCOMPARE(assembled, QByteArray("untouched"));
    QVERIFY(Snapshot(importer) == before);
    QCOMPARE(importer.numberingOrder(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!QFileInfo::exists(path("whole.bin")));
    // The first three modules may have been read with their registers before the last one fails;
    // none of those registers may reach the cards.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
}

void tst_BinPixelData::replaceData_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("corner");   // (-1, -1): refused, the screen stays
    QTest::addColumn<bool>("emptyBlock");
    QTest::addColumn<int>("screenLayers");
    QTest::addColumn<int>("blockLayers");
    QTest::addColumn<int>("correctType");
    QTest::addColumn<int>("segment");
    const int p8 = int(CorrectType_8P);
    const int all = int(CorrectType_ALL);
    // The 8 x 4 screen has four blocks of 2 x 2 per row. (5 - 1) % 4 = 0 and (5 - 1) / 4 = 1 give
    // the corner (0, 2).
    QTest::newRow("block 5: first of the second row") << 5 << QPoint(0, 2) << false << 1 << 1 << p8 << 0;
    QTest::newRow("block 8: last") << 8 << QPoint(6, 2) << false << 1 << 1 << p8 << 0;
    QTest::newRow("block 2") << 2 << QPoint(2, 0) << false << 1 << 1 << p8 << 0;
    QTest::newRow("block 0") << 0 << QPoint(-1, -1) << false << 1 << 1 << p8 << 0;
    // Two rows of four make eight blocks, so 9 is the first number beyond the grid.
    QTest::newRow("block 9, off the grid") << 9 << QPoint(-1, -1) << false << 1 << 1 << p8 << 0;
    QTest::newRow("negative block") << -4 << QPoint(-1, -1) << false << 1 << 1 << p8 << 0;
    QTest::newRow("empty block") << 1 << QPoint(-1, -1) << true << 1 << 1 << p8 << 0;
    // A board of one layer is that layer wherever it goes; a block of every layer gives each its own.
    QTest::newRow("one-layer board into layer 1 of 5") << 5 << QPoint(0, 2) << false << 5 << 1 << p8 << 1;
    QTest::newRow("one-layer board into every layer, ALL") << 2 << QPoint(2, 0) << false << 5 << 1 << all << 0;
    QTest::newRow("five-layer block, ALL") << 8 << QPoint(6, 2) << false << 5 << 5 << all << 0;
    // Two layers are neither one, which could go anywhere, nor five, which would match the screen,
    // so the block is refused.
    QTest::newRow("two-layer block on five layers") << 5 << QPoint(-1, -1) << false << 5 << 2 << p8 << 1;
}

void tst_BinPixelData::replaceData()
{
    QFETCH(int, number);
    QFETCH(QPoint, corner);
    QFETCH(bool, emptyBlock);
    QFETCH(int, screenLayers);
    QFETCH(int, blockLayers);
    QFETCH(int, correctType);
    QFETCH(int, segment);
    const QSize size(8, 4);
    const QByteArray whole = screens(size, screenLayers);
    // Block layer k is recognised by its m10 of 9 + k.
    QByteArray block;
    // For the empty-block row the loop does not run and the block stays empty.
    for (int k = 0; k < blockLayers && !emptyBlock; ++k)
        block += screen(QSize(2, 2), 9 + k);
    setCurrentCorrectType(correctType);
    CBinPixelData data;
    // No file is loaded here, so the holder must be told the layer count and length by hand. The
    // length is 32 records of 22 bytes, 704.
    data.setLayerCount(quint8(screenLayers));
    data.setLayerLength(quint32(size.width() * size.height() * kRecord));
    data.m_curSegmentIndex = quint8(segment);
    QByteArray out;
    QCOMPARE(data.replaceData(number, whole, block, out), corner.x() >= 0);
    // On refusal the output still receives the unchanged screen, so a caller can go on with it.
    if (corner.x() < 0) {
        QCOMPARE(out, whole);
        return;
    }
    QCOMPARE(out.size(), whole.size());
    for (int layer = 0; layer < screenLayers; ++layer) {
        // Under ALL each layer takes the block, otherwise just the selected one; the others must
        // come through unchanged.
        const bool chosen = correctType == int(CorrectType_ALL) || layer == segment;
        for (int i = 0; i < 32; ++i) {
            const int at = layer * 32 + i;
            const QPoint place(i % 8, i / 8);
            // Positions must fit the screen even for replaced records, whose own positions counted
            // inside the block.
            QCOMPARE(position(out, at), place);
            const bool inside = chosen && QRect(corner, QSize(2, 2)).contains(place);
            // A block of one layer serves each chosen layer; one with as many layers as the screen
            // gives layer k its own layer k.
            const int blockLayer = blockLayers == 1 ? 0 : layer;
            QCOMPARE(entry(out, at, 3), quint16(inside ? 9 + blockLayer : layer));
            // Inside the block the coefficients come from the 2 x 2 board, so their origin is the
            // place minus the corner: at (7, 3) with corner (6, 2) it is (1, 1).
            QCOMPARE(origin(out, at), inside ? place - corner : place);
        }
    }
    // Without a screen there is nothing to put a block into, even for a valid number.
    QVERIFY(!data.replaceData(1, QByteArray(), block, out));
}

QTEST_MAIN(tst_BinPixelData)
#include "tst_binpixeldata.moc"
