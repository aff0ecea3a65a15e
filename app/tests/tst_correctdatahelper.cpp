#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"

#include "CorrectHelperTestKit.h"
#include "FileFaults.h"
#include "TestWall.h"
#include "VDLUIHelper.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace binkit;
using namespace helperkit;

namespace {

std::vector<CorrectCoefType> fullLayers(int count)
{
    return std::vector<CorrectCoefType>(std::size_t(count), CorrectCoefType(1));
}

// Everything a refused load must leave alone.
struct HelperSnapshot
{
    explicit HelperSnapshot(const CorrectDataHelper &h)
        : path(h.convertFilePath()), working(h.workingData()), base(h.baseData()), kind(h.sourceKind()),
          layers(h.layerCount()), layer(h.currentLayer()), layerBytes(h.layerBytes()), modified(h.isModified()),
          unexported(h.isUnexported()), boards(h.boards().size())
    {
    }
    bool operator==(const HelperSnapshot &o) const
    {
        return path == o.path && working == o.working && base == o.base && kind == o.kind && layers == o.layers
               && layer == o.layer && layerBytes == o.layerBytes && modified == o.modified
               && unexported == o.unexported && boards == o.boards;
    }
    QString path;
    QByteArray working, base;
    int kind;
    quint8 layers, layer;
    int layerBytes;
    bool modified, unexported;
    int boards;
};

// A picture whose neighbouring pixels differ.
QImage detailedPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor((x * 37 + y * 11) % 256, (x * y) % 256, (x + 3 * y) * 5 % 256));
    return picture;
}

// A picture of this size cut short in its pixel data: its header reads, its pixels do not. A JPEG
// is cut at half its length, past the tables of its head.
bool writeCutPicture(const QString &file, QSize size)
{
    const QImage picture = detailedPicture(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QByteArray format = QFileInfo(file).suffix().toUpper().toLatin1();
    const bool jpeg = format == "JPG";
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, format.constData())
           && writeBytes(file, bytes.left(jpeg ? bytes.size() / 2 : bytes.size() - 20));
}

} // namespace

// The helper's data and file operations against correction files the library writes itself and
// pictures, with the refusals that must leave the block as it was.
class tst_CorrectDataHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void initialState();
    void loadsWholeBlock_data();
    void loadsWholeBlock();
    void loadResetsBoards();
    void refusedLoadKeepsEverything_data();
    void refusedLoadKeepsEverything();
    void loadsPicture();
    void loadCorrectDataLeavesBlock();
    void defaultDataFollowsLayerCount();
    void hasCorrectData();
    void setDataStartsWithUnitRates();
    void exportBinRoundTrip();
    void exportKeepsEveryCoefficient_data();
    void exportKeepsEveryCoefficient();
    void exportPicture();
    void refusedExports_data();
    void refusedExports();
    void cutExportKeepsEarlierFile_data();
    void cutExportKeepsEarlierFile();
    void setCorrectDataStartsClean();
    void blockIndexStampsBoards();
    void currentModule();
    void moduleRates();
    void boardFiles();
    void boardWholeFileBlock_data();
    void boardWholeFileBlock();
    void boardPicture();
    void unreadableBoardFileKeepsBlock();
    void boardReset();
    void boardOfAnotherLayerCount_data();
    void boardOfAnotherLayerCount();
    void seamsAndBackup();
    void readRectData();
    void limits_data();
    void limits();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A 4 x 2 block at (8, 4) of the screen loaded from a library-written file of `layers` layers.
    std::unique_ptr<CorrectDataHelper> loadedHelper(int layers = 1, QSize size = QSize(4, 2))
    {
        auto helper = std::make_unique<CorrectDataHelper>();
        helper->setConvertRect(QRect(QPoint(8, 4), size));
        if (!writeHeadFile(path("block.bin"), size, fullLayers(layers)) || !helper->setConvertFilePath(path("block.bin")))
            return nullptr;
        return helper;
    }
    // The same of 8 x 4 with 4 x 2 boards, board 1's red rate set to `red`.
    std::unique_ptr<CorrectDataHelper> redBoardHelper(double red, int layers = 1)
    {
        auto helper = loadedHelper(layers, QSize(8, 4));
        if (!helper)
            return nullptr;
        addBoards(*helper, QSize(4, 2));
        ModuleCorrectInfo first = helper->boards().value(1);
        first.rates[0] = red;
        helper->setModuleInfo(1, first, true);
        return helper;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_CorrectDataHelper::initTestCase()
{
    QVERIFY(TestWall::loadAndConnect());
}

void tst_CorrectDataHelper::cleanupTestCase()
{
    setCurrentCorrectType(CorrectType_8P);
}

void tst_CorrectDataHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setCurrentCorrectType(CorrectType_8P);
}

void tst_CorrectDataHelper::initialState()
{
    CorrectDataHelper helper;
    QCOMPARE(helper.port(), 255);
    QCOMPARE(helper.subport(), 0);
    QCOMPARE(helper.moduleIndex(), 255);
    QCOMPARE(helper.blockIndex(), 255);
    QCOMPARE(helper.converter()->typeCode(), int(CorrectType_8P));
    QCOMPARE(helper.currentModule(), quint16(0xFFFF));
    QVERIFY(helper.correctMenu());
    QVERIFY(helper.pcbMenu());
    QVERIFY(helper.pixelData());
    QVERIFY(!helper.isLoaded());
    QCOMPARE(int(helper.layerCount()), 0);
    // No layers yet: the first rectangle builds no data.
    helper.setConvertRect(QRect(0, 0, 4, 2));
    QVERIFY(helper.workingData().isEmpty());
    QVERIFY(!helper.hasCorrectData());
}

void tst_CorrectDataHelper::loadsWholeBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("layers");
    QTest::newRow("one layer") << "one.bin" << 1;
    QTest::newRow("three layers, upper-case suffix") << "THREE.BIN" << 3;
}

void tst_CorrectDataHelper::loadsWholeBlock()
{
    QFETCH(QString, name);
    QFETCH(int, layers);
    const QSize size(4, 2);
    QVERIFY(writeHeadFile(path(name), size, fullLayers(layers)));
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(QPoint(8, 4), size));
    QVERIFY(helper.setConvertFilePath(path(name)));
    QCOMPARE(helper.convertFilePath(), path(name));
    QVERIFY(helper.isLoaded());
    QCOMPARE(helper.sourceKind(), int(CorrectDataHelper::SourceBin));
    QCOMPARE(int(helper.layerCount()), layers);
    QCOMPARE(helper.layerBytes(), 4 * 2 * kRecord);
    QCOMPARE(helper.workingData().size(), layers * 4 * 2 * kRecord);
    QCOMPARE(helper.workingData(), screens(size, layers));
    QCOMPARE(helper.baseData(), helper.workingData());
    QVERIFY(!helper.isUnexported());
    QVERIFY(helper.hasCorrectData());
}

void tst_CorrectDataHelper::loadResetsBoards()
{
    auto helper = loadedHelper(1, QSize(8, 4));
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    ModuleCorrectInfo board = helper->boards().value(2);
    board.rates[0] = 0.5;
    board.filePath = QStringLiteral("board.bin");
    board.data = QByteArray(22, 'x');
    helper->setModuleInfo(2, board, false);
    QVERIFY(writeHeadFile(path("again.bin"), QSize(8, 4), fullLayers(1)));
    QVERIFY(helper->setConvertFilePath(path("again.bin")));
    for (const ModuleCorrectInfo &entry : helper->boards()) {
        QVERIFY(entry.hasUnitRates());
        QVERIFY(entry.filePath.isEmpty());
        QVERIFY(entry.data.isEmpty());
    }
    QVERIFY(!helper->hasSeamBackup());
}

void tst_CorrectDataHelper::refusedLoadKeepsEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("fileSize");
    QTest::addColumn<int>("layers");  // -1 not a picture, -2 a picture cut short after its header
    QTest::addColumn<QString>("error");
    const QString otherSize = QStringLiteral("%1 holds %2 pixels, the cabinet is 4 x 2: it was not loaded.");
    QTest::newRow("two layers of another block size") << "other.bin" << QSize(4, 4) << 2
                                                      << otherSize.arg("other.bin", "4 x 4");
    // As many pixels as the block: its rows would wrap.
    QTest::newRow("three layers of 2 x 4") << "turned.bin" << QSize(2, 4) << 3 << otherSize.arg("turned.bin", "2 x 4");
    // Every refusal says why, a file that cannot be read as well.
    const QString unreadable = QStringLiteral("%1 could not be read in full: it was not loaded.");
    QTest::newRow("missing .bin") << "missing.bin" << QSize() << 0 << unreadable.arg("missing.bin");
    QTest::newRow("missing picture") << "missing.png" << QSize() << 0 << unreadable.arg("missing.png");
    QTest::newRow("not a picture") << "text.png" << QSize() << -1 << unreadable.arg("text.png");
    // Its header names a picture of the block's size, its pixels do not decode: no black block.
    QTest::newRow("picture cut short") << "cut.png" << QSize(4, 2) << -2 << unreadable.arg("cut.png");
    QTest::newRow("bmp cut short") << "cut.bmp" << QSize(4, 2) << -2 << unreadable.arg("cut.bmp");
    QTest::newRow("jpg cut short") << "cut.jpg" << QSize(128, 64) << -2 << unreadable.arg("cut.jpg");
}

void tst_CorrectDataHelper::refusedLoadKeepsEverything()
{
    QFETCH(QString, name);
    QFETCH(QSize, fileSize);
    QFETCH(int, layers);
    QFETCH(QString, error);
    // The refused file's registers belong to coefficients the cards do not get.
    if (layers > 0)
        QVERIFY(writeHeadFile(path(name), fileSize, fullLayers(layers), std::vector<uchar>(24, 0x66)));
    if (layers == -1)
        QVERIFY(writeBytes(path(name), "no picture here"));
    if (layers == -2)
        QVERIFY(writeCutPicture(path(name), fileSize));
    auto helper = loadedHelper(3);
    QVERIFY(helper);
    const HelperSnapshot before(*helper);
    const QString exported = path("after.bin");
    SimWall::instance().callLog().clear();

    QVERIFY(!helper->setConvertFilePath(path(name)));
    QVERIFY(HelperSnapshot(*helper) == before);
    QCOMPARE(helper->loadError(), error);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    // The access object still writes the form and layers of the file loaded before.
    setCurrentCorrectType(CorrectType_ALL);
    QVERIFY(helper->exportTo(exported));
    const ReadBack back = readBack(exported);
    QVERIFY(back.ok);
    QCOMPARE(int(back.layers.size()), 3);
    QCOMPARE(back.layers.at(2), screen(QSize(4, 2), 2));
}

void tst_CorrectDataHelper::loadsPicture()
{
    QImage picture(QSize(4, 2), QImage::Format_RGB888);
    picture.fill(QColor(255, 0, 51));
    QVERIFY(picture.save(path("block.PNG"), "PNG"));
    auto helper = loadedHelper(3);
    QVERIFY(helper);
    QVERIFY(helper->setConvertFilePath(path("block.PNG")));
    QCOMPARE(helper->sourceKind(), int(CorrectDataHelper::SourcePicture));
    QCOMPARE(int(helper->layerCount()), 1);
    QCOMPARE(helper->workingData().size(), 4 * 2 * kRecord);
    QCOMPARE(entry(helper->workingData(), 5, 0), quint16(0xFFFF));
    QCOMPARE(entry(helper->workingData(), 5, 4), quint16(0));
    QCOMPARE(entry(helper->workingData(), 5, 8), quint16(51 * 257));
    QVERIFY(!helper->isModified());
    // A whole JPEG loads, one of a few pixels and one of much detail.
    QVERIFY(picture.save(path("block.jpg"), "JPG"));
    QVERIFY(helper->setConvertFilePath(path("block.jpg")));
    QVERIFY(detailedPicture(QSize(128, 64)).save(path("detail.jpg"), "JPG"));
    QVERIFY(helper->setConvertFilePath(path("detail.jpg")));
    QVERIFY(helper->setConvertFilePath(path("block.PNG")));

    // A picture of half and of twice the cabinet's size (white left half, grey right half) is
    // scaled to the cabinet: no pixel beyond the picture is black, none is left out.
    for (const QSize pictureSize : {QSize(2, 1), QSize(8, 4)}) {
        QImage halves(pictureSize, QImage::Format_RGB888);
        halves.fill(Qt::white);
        for (int y = 0; y < pictureSize.height(); ++y)
            for (int x = pictureSize.width() / 2; x < pictureSize.width(); ++x)
                halves.setPixelColor(x, y, QColor(0x80, 0x80, 0x80));
        QVERIFY(halves.save(path("halves.png"), "PNG"));
        QVERIFY(helper->setConvertFilePath(path("halves.png")));
        for (int pixel = 0; pixel < 8; ++pixel)
            QCOMPARE(entry(helper->workingData(), pixel, 0), quint16(pixel % 4 < 2 ? 0xFFFF : 0x8080));
    }
}

void tst_CorrectDataHelper::loadCorrectDataLeavesBlock()
{
    auto helper = loadedHelper(1);
    QVERIFY(helper);
    const QByteArray working = helper->workingData();
    QImage picture(QSize(4, 2), QImage::Format_RGB888);
    picture.fill(Qt::white);
    QVERIFY(picture.save(path("p.bmp"), "BMP"));
    QByteArray out;
    QVERIFY(helper->loadCorrectData(path("p.bmp"), out));
    QCOMPARE(out.size(), 4 * 2 * kRecord);
    // A raw record file of the block's size passes the converter's check.
    QVERIFY(writeBytes(path("raw.bin"), screen(QSize(4, 2))));
    QVERIFY(helper->loadCorrectData(path("raw.bin"), out));
    QCOMPARE(out, screen(QSize(4, 2)));
    QVERIFY(writeBytes(path("short.bin"), screen(QSize(4, 1))));
    QVERIFY(!helper->loadCorrectData(path("short.bin"), out));
    QVERIFY(!helper->loadCorrectData(path("none.png"), out));
    QCOMPARE(helper->workingData(), working);
}

void tst_CorrectDataHelper::defaultDataFollowsLayerCount()
{
    auto helper = loadedHelper(2);
    QVERIFY(helper);
    helper->setCorrectData(QString(), QByteArray());
    helper->setConvertRect(QRect(0, 0, 3, 2));
    QCOMPARE(helper->workingData().size(), 2 * 3 * 2 * kRecord);
    QCOMPARE(helper->baseData(), helper->workingData());
    for (int i = 0; i < 12; ++i)
        QVERIFY(isUnitRecord(helper->workingData(), i));
    // Data already there stays.
    helper->setConvertRect(QRect(0, 0, 5, 5));
    QCOMPARE(helper->workingData().size(), 2 * 3 * 2 * kRecord);

    // Another block of the same size starts from the same defaults; adjusting it leaves the
    // first block's as they were.
    auto other = loadedHelper(2);
    QVERIFY(other);
    other->setCorrectData(QString(), QByteArray());
    other->setConvertRect(QRect(0, 0, 3, 2));
    QCOMPARE(other->workingData(), helper->workingData());
    ModuleCorrectInfo board;
    board.rect = QRectF(0, 0, 3, 2);
    board.rates = {0.5, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.5};
    other->setModuleInfo(1, board, true);
    QVERIFY(other->workingData() != helper->workingData());
    for (int i = 0; i < 12; ++i)
        QVERIFY(isUnitRecord(helper->workingData(), i));
}

void tst_CorrectDataHelper::hasCorrectData()
{
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 8, 4));
    addBoards(helper, QSize(4, 2));
    helper.setCorrectData(QString(), screen(QSize(8, 4)));
    QVERIFY(!helper.hasCorrectData());
    ModuleCorrectInfo board = helper.boards().value(3);
    board.filePath = QStringLiteral("board.bin");
    helper.setModuleInfo(3, board, false);
    QVERIFY(helper.hasCorrectData());
    helper.setCorrectData(QStringLiteral("x.bin"), QByteArray());
    QVERIFY(!helper.hasCorrectData());
}

// Data set as a whole replace those the boards' rates and files were set on: the boards start anew,
// as after a file loaded, and an edit of one board brings no rate of the old data back.
void tst_CorrectDataHelper::setDataStartsWithUnitRates()
{
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 8, 4));
    addBoards(helper, QSize(4, 2));
    helper.setCorrectData(QString(), screen(QSize(8, 4)));
    ModuleCorrectInfo board = helper.boards().value(3);
    board.rates[0] = 0.5;
    helper.setModuleInfo(3, board, true);
    board.filePath = QStringLiteral("board.bin");
    helper.setModuleInfo(3, board, false);
    const QByteArray data = screen(QSize(8, 4));
    helper.setCorrectData(QStringLiteral("x.bin"), data);
    for (const ModuleCorrectInfo &entry : helper.boards()) {
        QVERIFY(entry.hasUnitRates() && entry.layerRates.isEmpty());
        QVERIFY(entry.filePath.isEmpty());
    }
    CorrectDataHelper fresh;
    fresh.setConvertRect(QRect(0, 0, 8, 4));
    addBoards(fresh, QSize(4, 2));
    fresh.setCorrectData(QStringLiteral("x.bin"), data);
    fresh.setModuleInfo(3, fresh.boards().value(3), true);
    helper.setModuleInfo(3, helper.boards().value(3), true);
    QCOMPARE(helper.workingData(), fresh.workingData());
}

void tst_CorrectDataHelper::exportBinRoundTrip()
{
    auto helper = loadedHelper(2);
    QVERIFY(helper);
    QByteArray edited = helper->workingData();
    setEntry(edited, 3, 0, 0x9999);
    setEntry(edited, 8 + 3, 0, 0x7777);
    helper->setCorrectData(path("block.bin"), edited);
    setCurrentCorrectType(CorrectType_ALL);
    QVERIFY(helper->exportTo(path("out.bin")));
    QCOMPARE(helper->sourceKind(), int(CorrectDataHelper::SourceBin));
    const ReadBack back = readBack(path("out.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.encrypted, 1);
    QCOMPARE(int(back.layers.size()), 2);
    QCOMPARE(back.layers.at(0), edited.left(8 * kRecord));
    QCOMPARE(back.layers.at(1), edited.mid(8 * kRecord));
    // And it loads back as it was written.
    CorrectDataHelper again;
    again.setConvertRect(QRect(0, 0, 4, 2));
    QVERIFY(again.setConvertFilePath(path("out.bin")));
    QCOMPARE(again.workingData(), edited);

    // Under a layer type the file keeps every layer, the edited one as edited, also saved over
    // the file the cabinet was read from.
    setCurrentCorrectType(CorrectType_2L);
    auto five = loadedHelper(5);
    QVERIFY(five);
    ModuleCorrectInfo board;
    board.rect = QRectF(8, 4, 4, 2);
    board.rates[0] = 0.5;
    five->setModuleInfo(1, board, true);
    const QByteArray adjusted = five->workingData();
    QCOMPARE(entry(adjusted, 8, 0), quint16(0x4001));
    QVERIFY(five->exportTo(path("block.bin")));
    const ReadBack layers = readBack(path("block.bin"));
    QVERIFY(layers.ok);
    QCOMPARE(int(layers.layers.size()), 5);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(layers.layers.at(k), adjusted.mid(k * 8 * kRecord, 8 * kRecord));
    // So it does under a type whose layer the cabinet lacks (CH on three layers).
    setCurrentCorrectType(CorrectType_CH);
    auto three = loadedHelper(3);
    QVERIFY(three);
    QVERIFY(three->exportTo(path("three.bin")));
    const ReadBack all = readBack(path("three.bin"));
    QVERIFY(all.ok);
    QCOMPARE(int(all.layers.size()), 3);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(all.layers.at(k), three->workingData().mid(k * 8 * kRecord, 8 * kRecord));

    // A cabinet whose file was deleted and whose data then came from board files of five layers:
    // the file holds the five layers it holds.
    setCurrentCorrectType(CorrectType_ALL);
    auto boards = loadedHelper(1, QSize(8, 4));
    QVERIFY(boards);
    addBoards(*boards, QSize(4, 2));
    boards->deleteCorrectFile();
    QVERIFY(writeHeadFile(path("five.bin"), QSize(4, 2), fullLayers(5)));
    boards->setCurrentModule(2);
    board = boards->boards().value(2);
    QVERIFY(boards->loadBoardFile(board, path("five.bin"), -1));
    QCOMPARE(boards->dataLayers(), 5);
    for (const int type : {int(CorrectType_ALL), int(CorrectType_1L)}) {
        setCurrentCorrectType(type);
        QVERIFY(boards->exportTo(path("boards.bin")));
        const ReadBack written = readBack(path("boards.bin"));
        QVERIFY(written.ok);
        QCOMPARE(int(written.layers.size()), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(written.layers.at(k), boards->workingData().mid(k * 8 * 4 * kRecord, 8 * 4 * kRecord));
    }

    // The file deleted, board files loaded: the export carries the register bytes the cards were
    // given with the board files, nothing of the deleted file.
    setCurrentCorrectType(CorrectType_8P);
    QVERIFY(writeHeadFile(path("a.bin"), QSize(8, 4), fullLayers(1), std::vector<uchar>(24, 0x33)));
    QVERIFY(writeHeadFile(path("board.bin"), QSize(4, 2), fullLayers(1), std::vector<uchar>(24, 0x55)));
    CorrectDataHelper rebuilt;
    rebuilt.setConvertRect(QRect(0, 0, 8, 4));
    QVERIFY(rebuilt.setConvertFilePath(path("a.bin")));
    addBoards(rebuilt, QSize(4, 2));
    rebuilt.deleteCorrectFile();
    for (quint16 number = 1; number <= 4; ++number) {
        rebuilt.setCurrentModule(number);
        board = rebuilt.boards().value(number);
        QVERIFY(rebuilt.loadBoardFile(board, path("board.bin"), -1));
    }
    QVERIFY(rebuilt.exportTo(path("cabinet.bin")));
    const ReadBack cabinet = readBack(path("cabinet.bin"));
    QVERIFY(cabinet.ok);
    QCOMPARE(cabinet.registers, readBack(path("board.bin")).registers);
}

void tst_CorrectDataHelper::exportKeepsEveryCoefficient_data()
{
    QTest::addColumn<int>("kind");      // the coefficient kind the cabinet's file stores its layer in
    QTest::addColumn<bool>("deleted");  // the cabinet's file deleted before the board file is loaded
    QTest::addColumn<bool>("boardFile"); // a board file of full matrices, else board 1's red rate 1.5
    QTest::newRow("diagonal file, board of full matrices") << 2 << false << true;
    QTest::newRow("diagonal file deleted, board of full matrices") << 2 << true << true;
    QTest::newRow("low-byte file, a rate above 255") << 3 << false << false;
    // The rate holds the board's off-diagonal entries at the type's least, 1.
    QTest::newRow("diagonal file, a rate") << 2 << false << false;
}

void tst_CorrectDataHelper::exportKeepsEveryCoefficient()
{
    QFETCH(int, kind);
    QFETCH(bool, deleted);
    QFETCH(bool, boardFile);
    setCurrentCorrectType(CorrectType_1L);
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(QPoint(8, 4), QSize(8, 4)));
    QVERIFY(writeHeadFile(path("cabinet.bin"), QSize(8, 4), {CorrectCoefType(kind)}, {}, 200));
    QVERIFY(helper.setConvertFilePath(path("cabinet.bin")));
    addBoards(helper, QSize(4, 2));
    if (deleted)
        QVERIFY(helper.deleteCorrectFile());
    if (boardFile) {
        QVERIFY(writeHeadFile(path("board.bin"), QSize(4, 2), fullLayers(1)));
        helper.setCurrentModule(2);
        ModuleCorrectInfo board = helper.boards().value(2);
        QVERIFY(helper.loadBoardFile(board, path("board.bin"), -1));
        QCOMPARE(entry(helper.workingData(), 4, 5), quint16(7));
    } else {
        ModuleCorrectInfo board = helper.boards().value(1);
        board.rates[0] = 1.5;
        helper.setModuleInfo(1, board, true);
        QCOMPARE(entry(helper.workingData(), 0, 0), quint16(300));
    }
    QVERIFY(helper.exportsEverything(path("exported.bin")));
    QVERIFY(helper.exportTo(path("exported.bin")));
    const ReadBack back = readBack(path("exported.bin"));
    QVERIFY(back.ok);
    QCOMPARE(int(back.layers.size()), 1);
    QVERIFY(sameMatrices(back.layers.at(0), helper.workingData()));
}

void tst_CorrectDataHelper::exportPicture()
{
    auto helper = loadedHelper(1);
    QVERIFY(helper);
    ModuleCorrectInfo dummy;
    helper->setModuleInfo(1, dummy, false);
    const QRectF seam(0, 0, 1, helper->convertRect().height());
    helper->assembleModuleData(helper->convertRect(), 0, {{seam, QByteArray(3, char(64))}});
    QVERIFY(helper->isUnexported());
    // A name without suffix means the kind of the data: the records of a ".bin" file.
    QVERIFY(helper->exportTo(path("records")));
    QVERIFY(readBack(path("records.bin")).ok);
    QVERIFY(!QFile::exists(path("records.png")));
    QVERIFY(helper->exportTo(path("picture.png")));
    // The data are still those of the file loaded: a picture export does not make them a picture.
    QCOMPARE(helper->sourceKind(), int(CorrectDataHelper::SourceBin));
    // Whether the file is where the user wanted it is the caller's to say.
    QVERIFY(helper->isUnexported());
    QImage saved(path("picture.png"), "PNG");
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB888),
             CBinPixelData::correctDataToImage(helper->workingData(), helper->convertRect()));
    QVERIFY(helper->exportTo(path("picture.bmp")));
    QVERIFY(!QImage(path("picture.bmp"), "BMP").isNull());

    // A cabinet loaded from a picture and adjusted: its picture holds the adjusted coefficients as
    // near as eight bits can, and loads back as them.
    QImage grey(QSize(4, 2), QImage::Format_RGB888);
    grey.fill(QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(grey.save(path("grey.png")));
    QVERIFY(helper->setConvertFilePath(path("grey.png")));
    ModuleCorrectInfo board;
    board.rect = QRectF(8, 4, 4, 2);
    board.rates.fill(0.9);
    helper->setModuleInfo(1, board, true);
    const quint16 adjusted = entry(helper->workingData(), 0, 0);
    QCOMPARE(adjusted, quint16(0xAD7A));
    // Data of a picture: a name without suffix is a picture.
    QVERIFY(helper->exportTo(path("adjusted")));
    CorrectDataHelper again;
    again.setConvertRect(QRect(0, 0, 4, 2));
    QVERIFY(again.setConvertFilePath(path("adjusted.png")));
    QVERIFY2(qAbs(int(entry(again.workingData(), 0, 0)) - int(adjusted)) <= 128,
             qPrintable(QString::number(entry(again.workingData(), 0, 0), 16)));
}

void tst_CorrectDataHelper::refusedExports_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty path") << true << QString();
    QTest::newRow("no data") << false << "p.png";
    QTest::newRow("folder missing") << true << "missing/p.png";
}

void tst_CorrectDataHelper::refusedExports()
{
    QFETCH(bool, withData);
    QFETCH(QString, name);
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 4, 2));
    if (withData) {
        helper.setCorrectData(QStringLiteral("x.png"), screen(QSize(4, 2)));
        helper.assembleModuleData(QRect(), 0, {});
    }
    const bool unexported = helper.isUnexported();
    QVERIFY(!helper.exportTo(name.isEmpty() ? name : path(name)));
    QCOMPARE(helper.isUnexported(), unexported);
}

void tst_CorrectDataHelper::cutExportKeepsEarlierFile_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("picture") << false << "p.png" << "Export failed: the file could not be written whole.";
    QTest::newRow("plain correction file") << false << "p.bin" << "Export failed: the file could not be written whole.";
    QTest::newRow("enciphered correction file")
        << true << "p.bin" << "Export failed: the correction data could not be written.";
}

// The disk fills part way through an export: the earlier file keeps its bytes, nothing is left
// beside it, and the caller learns why.
void tst_CorrectDataHelper::cutExportKeepsEarlierFile()
{
    QFETCH(bool, enciphered);
    QFETCH(QString, name);
    QFETCH(QString, message);
    std::unique_ptr<CorrectDataHelper> helper;
    if (enciphered) {
        helper = loadedHelper(2);
        QVERIFY(helper);
        setCurrentCorrectType(CorrectType_ALL);
    } else {
        helper = std::make_unique<CorrectDataHelper>();
        helper->setConvertRect(QRect(0, 0, 4, 2));
        helper->setCorrectData(QStringLiteral("x.png"), screen(QSize(4, 2)));
    }
    const QByteArray earlier("earlier export");
    QVERIFY(FileFaults::putFile(path(name), earlier));
    const QStringList before = FileFaults::entries(m_dir->path());
    QString error;
    {
        const FileFaults::SizeLimit limit(16);
        QVERIFY(limit.active());
        QVERIFY(!helper->exportTo(path(name), &error));
    }
    QCOMPARE(error, message);
    QCOMPARE(FileFaults::fileBytes(path(name)), earlier);
    QCOMPARE(FileFaults::entries(m_dir->path()), before);
}

void tst_CorrectDataHelper::setCorrectDataStartsClean()
{
    auto helper = loadedHelper(1);
    QVERIFY(helper);
    const QRectF seam(0, 0, 1, helper->convertRect().height());
    helper->assembleModuleData(helper->convertRect(), 0, {{seam, QByteArray(3, char(64))}});
    QVERIFY(helper->isModified() && helper->hasSeamBackup());
    const QByteArray data = screen(QSize(4, 2), 4);
    helper->setCorrectData(path("pic.JPG"), data);
    QCOMPARE(helper->sourceKind(), int(CorrectDataHelper::SourcePicture));
    QCOMPARE(helper->workingData(), data);
    QCOMPARE(helper->baseData(), data);
    QVERIFY(!helper->isModified());
    QVERIFY(!helper->isUnexported());
    QVERIFY(!helper->hasSeamBackup());
    QCOMPARE(helper->convertFilePath(), path("pic.JPG"));
}

void tst_CorrectDataHelper::blockIndexStampsBoards()
{
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 8, 4));
    addBoards(helper, QSize(4, 2));
    helper.setBlockIndex(7);
    QCOMPARE(helper.blockIndex(), 7);
    for (const ModuleCorrectInfo &board : helper.boards())
        QCOMPARE(int(board.blockIndex), 7);
}

void tst_CorrectDataHelper::currentModule()
{
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 8, 4));
    addBoards(helper, QSize(4, 2));
    helper.setCurrentModule(3);
    QCOMPARE(helper.currentModule(), quint16(3));
    helper.setCurrentModule(9);
    QCOMPARE(helper.currentModule(), quint16(0xFFFF));
}

void tst_CorrectDataHelper::moduleRates()
{
    const QSize size(8, 4);
    auto helper = loadedHelper(1, size);
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    const QByteArray base = helper->baseData();
    const auto limits = CorrectDataHelper::matrixLimits(CorrectType_8P);

    // Unit rates set on a board (an edit; a selection sets none) put the unadjusted records back,
    // only held within the type's limits: the records held there changed, so the cabinet is marked.
    ModuleCorrectInfo board = helper->boards().value(4);
    helper->setModuleInfo(4, board, true);
    QVERIFY(helper->isModified());
    QVERIFY(helper->isUnexported());
    QByteArray clamped = area(base, 8, QRect(4, 2, 4, 2));
    for (int i = 0; i < 8; ++i)
        QVERIFY(CBinPixelData::scalePixelMatrix(clamped.data() + i * kRecord, ModuleCorrectInfo::unitRates(),
                                                limits.first, limits.second));
    QVERIFY(sameMatrices(area(helper->workingData(), 8, QRect(4, 2, 4, 2)), clamped));
    QCOMPARE(area(helper->workingData(), 8, QRect(0, 0, 8, 2)), area(base, 8, QRect(0, 0, 8, 2)));
    // Unit rates on a board whose records they leave as they are change no mark.
    {
        CorrectDataHelper within;
        within.setConvertRect(helper->convertRect());
        within.setCorrectData(path("block.bin"), helper->workingData());
        addBoards(within, QSize(4, 2));
        within.setModuleInfo(4, within.boards().value(4), true);
        QVERIFY(!within.isModified());
        QVERIFY(!within.isUnexported());
    }

    // Other rates start from the unadjusted records each time, not from the last adjustment.
    board.rates = {1.0, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5, 0.5, 1.0};
    helper->setModuleInfo(4, board, true);
    helper->setModuleInfo(4, board, true);
    QVERIFY(helper->isModified());
    QVERIFY(helper->isUnexported());
    QByteArray scaled = area(base, 8, QRect(4, 2, 4, 2));
    for (int i = 0; i < 8; ++i)
        QVERIFY(CBinPixelData::scalePixelMatrix(scaled.data() + i * kRecord, board.rates, limits.first,
                                                limits.second));
    QVERIFY(sameMatrices(area(helper->workingData(), 8, QRect(4, 2, 4, 2)), scaled));
    QCOMPARE(helper->boards().value(4).rates, board.rates);

    // A cabinet that does not start at a multiple of its size (a wall with a narrower edge cabinet):
    // the board's rates go to the board's own pixels, placed from its cabinet's corner.
    CorrectDataHelper edge;
    edge.setConvertRect(QRect(96, 0, 128, 4));
    QVERIFY(writeHeadFile(path("edge.bin"), QSize(128, 4), fullLayers(1)));
    QVERIFY(edge.setConvertFilePath(path("edge.bin")));
    const QByteArray edgeBase = edge.baseData();
    ModuleCorrectInfo left;
    left.number = left.boardIndex = 1;
    left.rect = QRectF(96, 0, 64, 4);
    left.rates.fill(0.9);
    edge.setModuleInfo(1, left, true);
    QByteArray expected = area(edgeBase, 128, QRect(0, 0, 64, 4));
    for (int i = 0; i < 256; ++i)
        QVERIFY(CBinPixelData::scalePixelMatrix(expected.data() + i * kRecord, left.rates, limits.first, limits.second));
    QVERIFY(sameMatrices(area(edge.workingData(), 128, QRect(0, 0, 64, 4)), expected));
    QCOMPARE(area(edge.workingData(), 128, QRect(64, 0, 64, 4)), area(edgeBase, 128, QRect(64, 0, 64, 4)));
    // A board outside its cabinet changes nothing.
    const QByteArray edited = edge.workingData();
    ModuleCorrectInfo outside = left;
    outside.number = 2;
    outside.rect = QRectF(0, 0, 64, 4);
    edge.setModuleInfo(2, outside, true);
    QCOMPARE(edge.workingData(), edited);

    // ALL converts a one-layer block in its own layout, from that layer: the rates go there.
    setCurrentCorrectType(CorrectType_ALL);
    auto single = loadedHelper(1, size);
    QVERIFY(single);
    addBoards(*single, QSize(4, 2));
    ModuleCorrectInfo first = single->boards().value(1);
    first.rates.fill(0.5);
    single->setModuleInfo(1, first, true);
    QVERIFY(area(single->workingData(), 8, QRect(0, 0, 4, 2)) != area(single->baseData(), 8, QRect(0, 0, 4, 2)));
    QCOMPARE(entry(single->workingData(), 0, 0), quint16(0x4000));

    // Rates set back to 1.0 after an export: the data are no longer those exported.
    setCurrentCorrectType(CorrectType_8P);
    auto exported = redBoardHelper(1.2);
    QVERIFY(exported);
    QCOMPARE(entry(exported->workingData(), 0, 0), quint16(0x999A));
    QVERIFY(exported->exportTo(path("raised.bin")));
    exported->markExported();
    ModuleCorrectInfo raised = exported->boards().value(1);
    raised.rates[0] = 1.0;
    exported->setModuleInfo(1, raised, true);
    QCOMPARE(entry(exported->workingData(), 0, 0), quint16(0x8000));
    QVERIFY(exported->isUnexported());

    // A rate edit under ALL puts back the layers it scales and no other: an edit of layer 1 made
    // under 2L stays, on three layers (which ALL does not scale) and on five.
    for (const int layers : {3, 5}) {
        setCurrentCorrectType(CorrectType_2L);
        auto layered = redBoardHelper(1.25, layers);
        QVERIFY(layered);
        ModuleCorrectInfo red = layered->boards().value(1);
        const int layerRecords = 8 * 4;
        QCOMPARE(entry(layered->workingData(), layerRecords, 0), quint16(0xA001));
        setCurrentCorrectType(CorrectType_ALL);
        red.rates[4] = 1.1;
        layered->setModuleInfo(1, red, true);
        QVERIFY2(entry(layered->workingData(), layerRecords, 0) == 0xA001, qPrintable(QString::number(layers)));
    }
}

void tst_CorrectDataHelper::boardFiles()
{
    const QSize size(8, 4);
    auto helper = loadedHelper(1, size);
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    QVERIFY(writeHeadFile(path("board.bin"), QSize(4, 2), fullLayers(1)));
    helper->setCurrentModule(2);
    ModuleCorrectInfo board = helper->boards().value(2);
    QVERIFY(helper->loadBoardFile(board, path("board.bin"), -1));
    const ModuleCorrectInfo stored = helper->boards().value(2);
    QCOMPARE(stored.filePath, path("board.bin"));
    QCOMPARE(stored.data, screen(QSize(4, 2)));
    QVERIFY(helper->isModified() && helper->isUnexported());
    // Board 2 is the top-right quarter of the block; the rest is the block's own data.
    QVERIFY(sameMatrices(area(helper->workingData(), 8, QRect(4, 0, 4, 2)), screen(QSize(4, 2))));
    QCOMPARE(area(helper->workingData(), 8, QRect(0, 0, 4, 4)), area(screen(size), 8, QRect(0, 0, 4, 4)));
    QCOMPARE(helper->baseData(), helper->workingData());
    QVERIFY(helper->hasCorrectData());

    // The block's file access still describes the block's file: an export writes the whole block
    // in its form, with the board in it.
    QVERIFY(helper->exportTo(path("after-board.bin")));
    const ReadBack back = readBack(path("after-board.bin"));
    QVERIFY(back.ok);
    QCOMPARE(back.encrypted, 1);
    QCOMPARE(int(back.layers.size()), 1);
    QVERIFY(sameMatrices(back.layers.at(0), helper->workingData()));

    // Under ALL the program's board files have five layers: a cabinet without a file of its own
    // takes them all, the rest of it unit records; so does it under a type of one layer.
    QVERIFY(writeHeadFile(path("five.bin"), QSize(4, 2), fullLayers(5)));
    std::unique_ptr<CorrectDataHelper> fresh;
    for (const int type : {CorrectType_3L, CorrectType_ALL}) {
        setCurrentCorrectType(type);
        fresh = std::make_unique<CorrectDataHelper>();
        CorrectDataHelper &empty = *fresh;
        empty.setConvertRect(QRect(QPoint(8, 4), size));
        addBoards(empty, QSize(4, 2));
        empty.setCurrentModule(2);
        board = empty.boards().value(2);
        QVERIFY(empty.loadBoardFile(board, path("five.bin"), -1));
        QCOMPARE(int(empty.layerCount()), 5);
        QCOMPARE(empty.workingData().size(), 5 * 8 * 4 * kRecord);
        for (int k = 0; k < 5; ++k) {
            const QByteArray layer = empty.workingData().mid(k * 8 * 4 * kRecord, 8 * 4 * kRecord);
            QVERIFY2(sameMatrices(area(layer, 8, QRect(4, 0, 4, 2)), screen(QSize(4, 2), k)), qPrintable(QString::number(k)));
            QVERIFY(isUnitRecord(layer, 0));
        }
    }
    // A board of another layer count than the cabinet now holds stays out.
    CorrectDataHelper &empty = *fresh;
    QVERIFY(writeHeadFile(path("two.bin"), QSize(4, 2), fullLayers(2)));
    empty.setCurrentModule(1);
    board = empty.boards().value(1);
    const QByteArray five = empty.workingData();
    QVERIFY(!empty.loadBoardFile(board, path("two.bin"), -1));
    QCOMPARE(empty.workingData(), five);

    // Data built from board files alone are exported in the head form with the register bytes the
    // cards were given with the last board file that had any, so the file gives them back.
    setCurrentCorrectType(CorrectType_8P);
    const std::vector<uchar> registers(24, 0x5A);
    QVERIFY(writeHeadFile(path("registers.bin"), QSize(4, 2), fullLayers(1), registers));
    CorrectDataHelper boardsOnly;
    boardsOnly.setConvertRect(QRect(QPoint(8, 4), size));
    addBoards(boardsOnly, QSize(4, 2));
    boardsOnly.setCurrentModule(3);
    board = boardsOnly.boards().value(3);
    QVERIFY(boardsOnly.loadBoardFile(board, path("registers.bin"), -1));
    QVERIFY(boardsOnly.exportTo(path("boards-only.bin")));
    const ReadBack built = readBack(path("boards-only.bin"));
    QVERIFY(built.ok);
    QCOMPARE(built.encrypted, 1);
    QCOMPARE(built.registers, registers);
    QCOMPARE(int(built.layers.size()), 1);
    QVERIFY(sameMatrices(built.layers.at(0), boardsOnly.workingData()));
    // A picture brings no register bytes of its own: the cabinet's stay, and its export keeps them.
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(QColor(0x40, 0x80, 0xC0));
    QVERIFY(picture.save(path("cabinet-picture.png"), "PNG"));
    QVERIFY(boardsOnly.setConvertFilePath(path("cabinet-picture.png")));
    QVERIFY(boardsOnly.exportTo(path("picture-over-boards.bin")));
    const ReadBack overBoards = readBack(path("picture-over-boards.bin"));
    QVERIFY(overBoards.ok);
    QCOMPARE(overBoards.encrypted, 1);
    QCOMPARE(overBoards.registers, registers);
    QVERIFY(sameMatrices(overBoards.layers.at(0), boardsOnly.workingData()));

    // A board file goes into the layer of the type chosen now, whatever the block's layer was
    // before the choice (the page hands the chosen layer over before the type).
    setCurrentCorrectType(CorrectType_3L);
    auto three = loadedHelper(3, size);
    QVERIFY(three);
    addBoards(*three, QSize(4, 2));
    three->setChosenLayer(2);
    three->setChosenLayer(0);
    setCurrentCorrectType(CorrectType_1L);
    three->setCurrentModule(2);
    board = three->boards().value(2);
    QVERIFY(three->loadBoardFile(board, path("board.bin"), -1));
    const int layerBytes = 8 * 4 * kRecord;
    QVERIFY(sameMatrices(area(three->workingData().left(layerBytes), 8, QRect(4, 0, 4, 2)), screen(QSize(4, 2))));
    QCOMPARE(three->workingData().mid(2 * layerBytes), screen(size, 2));

    // A picture of one board's size is that board's, whichever board: it takes the picture pixel for
    // pixel, as it would a board-size file.
    setCurrentCorrectType(CorrectType_8P);
    auto pictured = loadedHelper(1, size);
    QVERIFY(pictured);
    addBoards(*pictured, QSize(4, 2));
    QImage boardPicture(QSize(4, 2), QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            boardPicture.setPixelColor(x, y, QColor(0x20 * (x + 1), 0x60 * (y + 1), 0));
    QVERIFY(boardPicture.save(path("board-size.png"), "PNG"));
    for (const int number : {1, 4}) {
        pictured->setCurrentModule(quint16(number));
        board = pictured->boards().value(quint16(number));
        QVERIFY(pictured->loadBoardFile(board, path("board-size.png"), -1));
        QCOMPARE(pictured->boards().value(quint16(number)).filePath, path("board-size.png"));
        const QByteArray placed = area(pictured->workingData(), 8, board.localRect.toRect());
        for (int pixel = 0; pixel < 8; ++pixel) {
            const QColor colour = boardPicture.pixelColor(pixel % 4, pixel / 4);
            QCOMPARE(entry(placed, pixel, 0), quint16(colour.red() * 257));
            QCOMPARE(entry(placed, pixel, 4), quint16(colour.green() * 257));
        }
    }
}

void tst_CorrectDataHelper::boardWholeFileBlock_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("cabinetLayers");  // 0: a cabinet without data
    QTest::addColumn<int>("target");         // the cabinet's layer the block goes into; -1 every layer
    QTest::addColumn<int>("fileLayer");      // the file's layer it is cut from; -1 each its own
    QTest::newRow("one layer") << int(CorrectType_8P) << 1 << 0 << -1 << -1;
    // Under ALL a cabinet-size file of five layers cut for a board gives five layers.
    QTest::newRow("five layers under ALL") << int(CorrectType_ALL) << 5 << 0 << -1 << -1;
    QTest::newRow("three layers under 3L") << int(CorrectType_3L) << 3 << 0 << -1 << -1;
    // A file of one layer is cut from that layer, whatever layer the type edits.
    QTest::newRow("one layer under 2L on five layers") << int(CorrectType_2L) << 1 << 5 << 1 << 0;
    // A cabinet of one layer takes the file's layer the type sends.
    QTest::newRow("five layers under 3L on one") << int(CorrectType_3L) << 5 << 1 << 0 << 2;
}

void tst_CorrectDataHelper::boardWholeFileBlock()
{
    QFETCH(int, type);
    QFETCH(int, layers);
    QFETCH(int, cabinetLayers);
    QFETCH(int, target);
    QFETCH(int, fileLayer);
    setCurrentCorrectType(type);
    const QSize size(8, 4);
    const int layerBytes = 8 * 4 * kRecord;
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(QPoint(0, 0), size));
    if (cabinetLayers > 0) {
        QVERIFY(writeHeadFile(path("cabinet.bin"), size, fullLayers(cabinetLayers)));
        QVERIFY(helper.setConvertFilePath(path("cabinet.bin")));
    }
    const QByteArray before = helper.workingData();
    addBoards(helper, QSize(4, 2));
    QVERIFY(writeHeadFile(path("whole.bin"), size, fullLayers(layers)));
    helper.setCurrentModule(1);
    ModuleCorrectInfo board = helper.boards().value(1);
    // Block 4 of the file (bottom right) onto board 1 (top left): each layer of the file into its own
    // of an empty helper, the one layer into the type's of a cabinet with data.
    QVERIFY(helper.loadBoardFile(board, path("whole.bin"), 4));
    const int held = cabinetLayers > 0 ? cabinetLayers : layers;
    QCOMPARE(int(helper.layerCount()), held);
    QCOMPARE(helper.workingData().size(), held * layerBytes);
    for (int k = 0; k < held; ++k) {
        const QByteArray layer = helper.workingData().mid(k * layerBytes, layerBytes);
        const QByteArray placed = area(layer, 8, QRect(0, 0, 4, 2));
        if (target >= 0 && k != target) {
            QCOMPARE(placed, area(before.mid(k * layerBytes, layerBytes), 8, QRect(0, 0, 4, 2)));
            continue;
        }
        QCOMPARE(origin(placed, 0), QPoint(4, 2));
        QCOMPARE(origin(placed, 7), QPoint(7, 3));
        QCOMPARE(entry(placed, 0, 3), quint16(fileLayer >= 0 ? fileLayer : k));
        QVERIFY(cabinetLayers > 0 || isUnitRecord(layer, 4));
    }
    QVERIFY(!helper.hasCorrectData() || !helper.boards().value(1).filePath.isEmpty());
}

void tst_CorrectDataHelper::boardPicture()
{
    const QSize size(8, 4);
    auto helper = loadedHelper(1, size);
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    // A block-sized picture: the board takes its own place in it.
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Qt::black);
    for (int x = 0; x < 4; ++x)
        picture.setPixelColor(x, 2, QColor(0, 255, 0));
    QVERIFY(picture.save(path("board.png"), "PNG"));
    helper->setCurrentModule(3);
    ModuleCorrectInfo board = helper->boards().value(3);
    QVERIFY(helper->loadBoardFile(board, path("board.png"), -1));
    const QByteArray placed = area(helper->workingData(), 8, QRect(0, 2, 4, 2));
    QCOMPARE(entry(placed, 0, 4), quint16(0xFFFF));
    QCOMPARE(entry(placed, 0, 0), quint16(0));
    QCOMPARE(entry(placed, 4, 4), quint16(0));
    QCOMPARE(area(helper->workingData(), 8, QRect(0, 0, 8, 2)), area(screen(size), 8, QRect(0, 0, 8, 2)));

    // The board's place in the picture counts from its cabinet's corner, wherever the cabinet lies.
    CorrectDataHelper edge;
    edge.setConvertRect(QRect(QPoint(12, 4), size));
    QVERIFY(writeHeadFile(path("edge.bin"), size, fullLayers(1)));
    QVERIFY(edge.setConvertFilePath(path("edge.bin")));
    addBoards(edge, QSize(4, 2));
    edge.setCurrentModule(4);
    ModuleCorrectInfo right = edge.boards().value(4);
    QCOMPARE(right.rect, QRectF(16, 6, 4, 2));
    picture.fill(Qt::black);
    picture.setPixelColor(4, 2, QColor(0, 0, 255));
    QVERIFY(picture.save(path("edge.png"), "PNG"));
    QVERIFY(edge.loadBoardFile(right, path("edge.png"), -1));
    const QByteArray corner = area(edge.workingData(), 8, QRect(4, 2, 4, 2));
    QCOMPARE(entry(corner, 0, 8), quint16(0xFFFF));
    QCOMPARE(entry(corner, 1, 8), quint16(0));

    // A picture of twice the cabinet's size (white left half, grey right half) is read as the
    // cabinet's load reads it, scaled: board 2, the top-right quarter, is grey, not the picture's
    // own pixels at (4, 0).
    QImage twice(size * 2, QImage::Format_RGB888);
    twice.fill(Qt::white);
    for (int y = 0; y < twice.height(); ++y)
        for (int x = size.width(); x < twice.width(); ++x)
            twice.setPixelColor(x, y, QColor(0x80, 0x80, 0x80));
    QVERIFY(twice.save(path("twice.png"), "PNG"));
    helper->setCurrentModule(2);
    board = helper->boards().value(2);
    QVERIFY(helper->loadBoardFile(board, path("twice.png"), -1));
    const QByteArray second = area(helper->workingData(), 8, QRect(4, 0, 4, 2));
    for (int pixel = 0; pixel < 8; ++pixel)
        QCOMPARE(entry(second, pixel, 0), quint16(0x8080));

    // The other boards keep their rates and seams: board 1 at red 1.5 with a seam on its left edge,
    // then the picture onto board 3.
    auto kept = redBoardHelper(1.5);
    QVERIFY(kept);
    QMap<QRectF, QByteArray> seams;
    seams.insert(QRectF(0, 0, 1, 2), QByteArray(3, char(160)));
    kept->assembleModuleData(QRect(0, 0, 8, 4), 1, seams);
    const QByteArray boardOne = area(kept->workingData(), 8, QRect(0, 0, 4, 2));
    QCOMPARE(entry(boardOne, 1, 0), quint16(0xC000));
    QVERIFY(entry(boardOne, 0, 0) > 0xC000);
    kept->setCurrentModule(3);
    board = kept->boards().value(3);
    QVERIFY(kept->loadBoardFile(board, path("board.png"), -1));
    QCOMPARE(area(kept->workingData(), 8, QRect(0, 0, 4, 2)), boardOne);
}

void tst_CorrectDataHelper::unreadableBoardFileKeepsBlock()
{
    auto helper = loadedHelper(1, QSize(8, 4));
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    helper->setCurrentModule(2);
    const HelperSnapshot before(*helper);
    ModuleCorrectInfo board = helper->boards().value(2);
    // Each refusal says why.
    const QString unreadable = QStringLiteral("%1 could not be read in full: it was not loaded.");
    QVERIFY(!helper->loadBoardFile(board, path("missing.bin"), -1));
    QCOMPARE(helper->loadError(), unreadable.arg("missing.bin"));
    QVERIFY(!helper->loadBoardFile(board, path("missing.png"), -1));
    QCOMPARE(helper->loadError(), unreadable.arg("missing.png"));
    QVERIFY(!helper->loadBoardFile(board, path("missing.bin"), 2));
    QCOMPARE(helper->loadError(), unreadable.arg("missing.bin"));
    // A picture of the cabinet's size whose pixels do not decode gives the board no black pixels.
    for (const QString &name : {QStringLiteral("cut.png"), QStringLiteral("cut.bmp"), QStringLiteral("cut.jpg")}) {
        QVERIFY(writeCutPicture(path(name), name.endsWith(QLatin1String("jpg")) ? QSize(128, 64) : QSize(8, 4)));
        QVERIFY2(!helper->loadBoardFile(board, path(name), -1), qPrintable(name));
        QCOMPARE(helper->loadError(), unreadable.arg(name));
    }
    // A board file of two layers does not fit a block of one: it is refused, not told as loaded.
    QVERIFY(writeHeadFile(path("layers.bin"), QSize(4, 2), fullLayers(2)));
    QVERIFY(!helper->loadBoardFile(board, path("layers.bin"), -1));
    QVERIFY(HelperSnapshot(*helper) == before);
    QVERIFY(helper->boards().value(2).filePath.isEmpty());
}

void tst_CorrectDataHelper::boardReset()
{
    auto helper = loadedHelper(1, QSize(8, 4));
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    // No board under the menu: the entry's own size gives the default records.
    ModuleCorrectInfo board = helper->boards().value(4);
    board.rates[0] = 0.5;
    QVERIFY(helper->loadBoardFile(board, QString(), -2));
    QVERIFY(helper->boards().value(4).hasUnitRates());
    const QByteArray reset = area(helper->workingData(), 8, QRect(4, 2, 4, 2));
    for (int i = 0; i < 8; ++i)
        QVERIFY(isUnitRecord(reset, i));

    // A board of a cabinet without data: the cabinet stays without data and unmarked, and its first
    // board file, of five layers under ALL, still gives it five.
    setCurrentCorrectType(CorrectType_ALL);
    CorrectDataHelper empty;
    empty.setConvertRect(QRect(QPoint(8, 4), QSize(8, 4)));
    addBoards(empty, QSize(4, 2));
    empty.setCurrentModule(1);
    QVERIFY(empty.deleteCorrectFileFromPCB());
    QVERIFY(empty.workingData().isEmpty());
    QVERIFY(!empty.isModified());
    QVERIFY(!empty.isUnexported());
    QVERIFY(writeHeadFile(path("five.bin"), QSize(4, 2), fullLayers(5)));
    empty.setCurrentModule(2);
    board = empty.boards().value(2);
    QVERIFY(empty.loadBoardFile(board, path("five.bin"), -1));
    QCOMPARE(int(empty.layerCount()), 5);
}

void tst_CorrectDataHelper::boardOfAnotherLayerCount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cabinetLayers");
    QTest::addColumn<QString>("error");
    // Why the board's file, loaded under 1L, cannot be deleted under the type; empty: it goes.
    QTest::addColumn<QString>("deleteError");
    // One layer would go over all five.
    QTest::newRow("one layer onto five under ALL")
        << int(CorrectType_ALL) << 5
        << "Layers in board.bin: 1, in the cabinet: 5. Under ALL each layer of the cabinet takes its own: it was "
           "not loaded."
        << QString();
    // The cabinet has no layer 3L sends: nothing would change, neither by a load nor by a delete.
    QTest::newRow("one layer onto two under 3L")
        << int(CorrectType_3L) << 2
        << "Layers in the cabinet: 2, none of them layer 3, which the type sends: board.bin was not loaded."
        << "Layers in the cabinet: 2, none of them layer 3, which the type sends: the file of board 2 was not "
           "deleted.";
}

void tst_CorrectDataHelper::boardOfAnotherLayerCount()
{
    QFETCH(int, type);
    QFETCH(int, cabinetLayers);
    QFETCH(QString, error);
    setCurrentCorrectType(type);
    auto helper = loadedHelper(cabinetLayers, QSize(8, 4));
    QVERIFY(helper);
    addBoards(*helper, QSize(4, 2));
    QVERIFY(writeHeadFile(path("board.bin"), QSize(4, 2), fullLayers(1), {}, 0x9000));
    helper->setCurrentModule(2);
    const HelperSnapshot before(*helper);
    ModuleCorrectInfo board = helper->boards().value(2);
    QVERIFY(!helper->loadBoardFile(board, path("board.bin"), -1));
    QCOMPARE(helper->loadError(), error);
    QVERIFY(HelperSnapshot(*helper) == before);
    QVERIFY(helper->boards().value(2).filePath.isEmpty());

    // The board's file loaded under 1L, then its "Delete Correct File" under the type.
    QFETCH(QString, deleteError);
    setCurrentCorrectType(CorrectType_1L);
    QVERIFY(helper->loadBoardFile(board, path("board.bin"), -1));
    setCurrentCorrectType(type);
    // As the page hands the type's layer to its cabinets.
    helper->setChosenLayer(0);
    const HelperSnapshot loaded(*helper);
    helper->setCurrentModule(2);
    QCOMPARE(helper->deleteCorrectFileFromPCB(), deleteError.isEmpty());
    QCOMPARE(helper->boards().value(2).filePath.isEmpty(), deleteError.isEmpty());
    if (!deleteError.isEmpty()) {
        QCOMPARE(helper->loadError(), deleteError);
        QVERIFY(HelperSnapshot(*helper) == loaded);
    }
    QCOMPARE(helper->currentModule(), CorrectDataHelper::kNoBoard);
}

void tst_CorrectDataHelper::seamsAndBackup()
{
    auto helper = loadedHelper(1, QSize(8, 4));
    QVERIFY(helper);
    const QByteArray loaded = helper->workingData();
    QMap<QRectF, QByteArray> seams;
    seams.insert(QRectF(0, 0, 2, 4), QByteArray(3, char(64)));
    helper->assembleModuleData(QRect(0, 0, 8, 4), 0, seams);
    const QByteArray once = helper->workingData();
    QVERIFY(once != loaded);
    QCOMPARE(helper->seamBackup(), loaded);
    QVERIFY(helper->isModified() && helper->isUnexported() && helper->hasSeamBackup());
    // A second application works on top of the first.
    helper->assembleModuleData(QRect(0, 0, 8, 4), 1, seams);
    const QByteArray twice = helper->workingData();
    QVERIFY(twice != once);
    // With a restore request it starts again from the data before the first.
    helper->setRestoreRequest(true);
    helper->assembleModuleData(QRect(0, 0, 8, 4), 0, seams);
    QCOMPARE(helper->workingData(), once);
    QVERIFY(!helper->restoreRequest());
    helper->restoreBackup();
    QCOMPARE(helper->workingData(), loaded);
    QVERIFY(!helper->hasSeamBackup());
    helper->restoreBackup();
    QCOMPARE(helper->workingData(), loaded);

    // The seams go into the layer the type sends: CH converts the fifth layer of five.
    setCurrentCorrectType(CorrectType_CH);
    auto layered = loadedHelper(5, QSize(8, 4));
    QVERIFY(layered);
    const QByteArray layers = layered->workingData();
    const int layerBytes = 8 * 4 * kRecord;
    layered->assembleModuleData(QRect(0, 0, 8, 4), 0, seams);
    QVERIFY(layered->workingData().mid(4 * layerBytes) != layers.mid(4 * layerBytes));
    QCOMPARE(layered->workingData().left(4 * layerBytes), layers.left(4 * layerBytes));
}

void tst_CorrectDataHelper::readRectData()
{
    auto helper = loadedHelper(1, QSize(8, 4));
    QVERIFY(helper);
    QMap<QRectF, QByteArray> out;
    out.insert(QRectF(9, 9, 1, 1), QByteArray("stale"));
    const QRectF a(0, 0, 2, 2);
    const QRectF b(4, 2, 4, 2);
    helper->readRectData({b, a, b}, out);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.firstKey(), a);
    QVERIFY(sameMatrices(out.value(a), area(screen(QSize(8, 4)), 8, QRect(0, 0, 2, 2))));
    QVERIFY(sameMatrices(out.value(b), area(screen(QSize(8, 4)), 8, QRect(4, 2, 4, 2))));
}

void tst_CorrectDataHelper::limits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("diagonalMin");
    QTest::addColumn<int>("otherMax");
    QTest::newRow("4P") << int(CorrectType_4P) << 0x7FFF << 0x1FFF;
    QTest::newRow("8P") << int(CorrectType_8P) << 0x7FFF << 0x1FFF;
    QTest::newRow("10P") << int(CorrectType_10P) << 1 << 0x0FFF;
    QTest::newRow("CH") << int(CorrectType_CH) << 1 << 0x1FFF;
}

void tst_CorrectDataHelper::limits()
{
    QFETCH(int, type);
    QFETCH(int, diagonalMin);
    QFETCH(int, otherMax);
    const auto limits = CorrectDataHelper::matrixLimits(type);
    QCOMPARE(limits.first, CBinPixelData::MatrixLimits(diagonalMin, 0xFFFF));
    QCOMPARE(limits.second, CBinPixelData::MatrixLimits(1, otherMax));
}

QTEST_MAIN(tst_CorrectDataHelper)
#include "tst_correctdatahelper.moc"
