/*
 * Checks the converters without a window: small synthetic records, files and pictures go in, and
 * exact bytes, types, layers and refusals are compared. The table-driven tests take their rows
 * from the matching _data functions, so the order in which a row is streamed must follow its
 * addColumn calls. The tests share two things, the current correct type, which cleanup() puts
 * back, and one temporary directory, where each test uses file names of its own. Expected debug
 * messages are registered just before the call that prints them, because QtTest fails a test whose
 * ignored message never arrives.
 */
#include "CorrectRecordKit.h"

#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectDataConvert.h"
#include "calibration/convert/CorrectType.h"

#include <QTemporaryDir>
#include <QtTest>

#include <typeinfo>

using namespace CorrectRecordKit;

// The converter interface: factory and type table, the helper's converter choice, and the source
// reading and checks every converter shares.
class tst_CorrectConvert : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void factory_data();
    void factory();
    void selectConverter_data();
    void selectConverter();
    void readSourceData();
    void sourceKindDecidesTheSource();
    void checkSourceLength_data();
    void checkSourceLength();
    void loadSourcePicture();

private:
    QTemporaryDir m_dir;
};

// QtTest runs this after each test function and after each data row. selectConverter() changes the
// current type, which lives outside the test object, so without the reset a row's type would carry
// over into the tests that follow.
void tst_CorrectConvert::cleanup()
{
    setCurrentCorrectType(CorrectType_8P);
}

void tst_CorrectConvert::factory_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("pictureCount");
    // The class travels as its type_info name because a type_info cannot be copied into a table
    // column. The type code has a column of its own since it differs from the requested code in
    // the fallback rows: 42 and -1 both end as type 2 with 8 pictures.
    const auto row = [](const char *name, int code, const std::type_info &type, int typeCode, int pictures) {
        QTest::newRow(name) << code << QByteArray(type.name()) << typeCode << pictures;
    };
    row("4P", 0, typeid(CorrectDataConvert_4P), 0, 4);
    row("6P", 1, typeid(CorrectDataConvert_6P), 1, 6);
    row("8P", 2, typeid(CorrectDataConvert_8P), 2, 8);
    row("10P", 3, typeid(CorrectDataConvert_10P), 3, 10);
    row("2P_LowGray", 4, typeid(CorrectDataConvert_2P_LowGray), 4, 2);
    row("1L", 5, typeid(CorrectDataConvert_1L), 5, 6);
    row("2L", 6, typeid(CorrectDataConvert_2L), 6, 6);
    row("3L", 7, typeid(CorrectDataConvert_3L), 7, 6);
    row("4L", 8, typeid(CorrectDataConvert_4L), 8, 6);
    row("CH", 9, typeid(CorrectDataConvert_CH), 9, 18);
    row("CHZIP", 10, typeid(CorrectDataConvert_CHZIP), 10, 12);
    row("ALL", 11, typeid(CorrectDataConvert_ALL), 11, 16);
    row("DC_Lum", 12, typeid(CorrectDataConvert_DC_Lum), 12, 16);
    row("DC_Chroma", 13, typeid(CorrectDataConvert_DC_Chroma), 13, 16);
    row("unknown code gives 8P", 42, typeid(CorrectDataConvert_8P), 2, 8);
    row("negative code gives 8P", -1, typeid(CorrectDataConvert_8P), 2, 8);
}

void tst_CorrectConvert::factory()
{
    QFETCH(int, code);
    QFETCH(QByteArray, className);
    QFETCH(int, typeCode);
    QFETCH(int, pictureCount);
    const auto converter = createCorrectDataConvert(code);
    QVERIFY(converter);
    // typeid on a reference to a polymorphic object gives the class actually built, where typeid
    // of the pointer would give just the pointer's static type. The named reference also keeps the
    // smart pointer's operator call out of the typeid operand.
    const auto &made = *converter;
    QCOMPARE(QByteArray(typeid(made).name()), className);
    QCOMPARE(converter->typeCode(), typeCode);
    QCOMPARE(converter->pictureCount(), pictureCount);
    // A new converter starts as kind 0, the coefficient-file kind, so it ignores pictures until
    // setSourceKind(1) is called.
    QCOMPARE(converter->sourceKind(), 0);
    QVERIFY(converter->convertRect().isNull());
    QVERIFY(converter->filePath().isEmpty());
    QVERIFY(converter->sourceData().isEmpty());
    QVERIFY(converter->sourceImage().isNull());
}

// Under ALL with several layers the layer picks the converter: layer 0 gives 1L (5), layer 3 gives
// 4L (8), layer 4 gives CH (9), and the layer stays. For the single-layer types the type picks the
// layer instead, falling back to layer 0 when the file has one layer.
void tst_CorrectConvert::selectConverter_data()
{
    QTest::addColumn<int>("currentType");
    QTest::addColumn<int>("heldCode");  // -1: no converter yet
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("layerCount");
    QTest::addColumn<int>("layerBefore");
    QTest::addColumn<int>("expectedCode");
    QTest::addColumn<int>("expectedLayer");
    QTest::addColumn<bool>("kept");

    QTest::newRow("ALL, five layers at layer 3: 4L, layer stays") << 11 << 2 << 11 << 5 << 3 << 8 << 3 << false;
    QTest::newRow("ALL, five layers at layer 4: CH") << 11 << 2 << 11 << 5 << 4 << 9 << 4 << false;
    QTest::newRow("ALL, five layers at layer 0: 1L") << 11 << 11 << 11 << 5 << 0 << 5 << 0 << false;
    // The held converter is compared with the resolved code, not the requested one: 11 resolves to
    // 8 at layer 3, and 8 is already held. The row above is the reverse case, where a held ALL is
    // replaced although ALL was asked for.
    QTest::newRow("ALL, held 4L at layer 3 is kept") << 11 << 8 << 11 << 5 << 3 << 8 << 3 << true;
    QTest::newRow("ALL, single layer: its own layout, layer untouched") << 11 << 2 << 11 << 1 << 2 << 11 << 2 << false;
    QTest::newRow("3L on a single-layer file reads layer 0") << 7 << 2 << 7 << 1 << 3 << 7 << 0 << false;
    QTest::newRow("3L on a multi-layer file reads layer 2") << 7 << 2 << 7 << 5 << 0 << 7 << 2 << false;
    QTest::newRow("1L reads layer 0") << 5 << 2 << 5 << 5 << 4 << 5 << 0 << false;
    QTest::newRow("2L reads layer 1") << 6 << 2 << 6 << 3 << 0 << 6 << 1 << false;
    QTest::newRow("4L reads layer 3") << 8 << 2 << 8 << 5 << 0 << 8 << 3 << false;
    QTest::newRow("CH on a multi-layer file reads layer 4") << 9 << 2 << 9 << 5 << 0 << 9 << 4 << false;
    QTest::newRow("CH on a single-layer file reads layer 0") << 9 << 2 << 9 << 1 << 3 << 9 << 0 << false;
    // The layer is set only when the converter is replaced. Here 3L is already held, so layer 0
    // stays, whereas the same request with an 8P held moves it to 2.
    QTest::newRow("held layer converter keeps the layer as it is") << 7 << 7 << 7 << 5 << 0 << 7 << 0 << true;
    QTest::newRow("8P held, 8P asked: kept") << 2 << 2 << 2 << 1 << 1 << 2 << 1 << true;
    // An unknown code never equals the held type code, so 42 builds a fresh 8P even though the
    // result has the same type as before.
    QTest::newRow("42 replaces the 8P by a new 8P") << 2 << 2 << 42 << 1 << 1 << 2 << 1 << false;
    QTest::newRow("no converter yet") << 4 << -1 << 4 << 1 << 0 << 4 << 0 << false;
    QTest::newRow("DC type leaves the layer alone") << 12 << 2 << 12 << 5 << 3 << 12 << 3 << false;
}

void tst_CorrectConvert::selectConverter()
{
    QFETCH(int, currentType);
    QFETCH(int, heldCode);
    QFETCH(int, code);
    QFETCH(int, layerCount);
    QFETCH(int, layerBefore);
    QFETCH(int, expectedCode);
    QFETCH(int, expectedLayer);
    QFETCH(bool, kept);

    setCurrentCorrectType(currentType);
    std::unique_ptr<ICorrectDataConvert> converter;
    if (heldCode >= 0)
        converter = createCorrectDataConvert(heldCode);
    // Kept for its address alone; it must not be dereferenced after the selection, which may have
    // destroyed the object. With no converter held it is null, so any converter created counts as
    // not kept.
    const ICorrectDataConvert *before = converter.get();
    int layer = layerBefore;
    selectCorrectConverter(converter, code, layerCount, layer);
    QVERIFY(converter);
    QCOMPARE(converter->typeCode(), expectedCode);
    QCOMPARE(layer, expectedLayer);
    QCOMPARE(converter.get() == before, kept);
}

void tst_CorrectConvert::readSourceData()
{
    CorrectDataConvert_8P converter;
    const QRect rect(0, 0, 2, 1);
    const QByteArray onDisk = block(2, 1, diagonal(1, 2, 3));
    const QString path = m_dir.filePath(QStringLiteral("source.bin"));
    QVERIFY(writeFile(path, onDisk));

    QCOMPARE(converter.readSourceData(path, rect), onDisk);

    QTest::ignoreMessage(QtDebugMsg, "Error, Empty Correct Rect.");
    QVERIFY(converter.readSourceData(path, QRect()).isEmpty());

    QTest::ignoreMessage(QtDebugMsg, "Error, Correct File Open Failed.");
    QVERIFY(converter.readSourceData(m_dir.filePath(QStringLiteral("missing.bin")), rect).isEmpty());

    // Handed-over records win over any file, even one that does not exist.
    const QByteArray handed = block(2, 1, diagonal(4, 5, 6));
    // This has to come last: the converter holds on to the records, and from here on they would
    // hide the file and both errors checked above. They are returned even for an empty rectangle.
    converter.setSourceData(handed);
    QCOMPARE(converter.readSourceData(m_dir.filePath(QStringLiteral("missing.bin")), rect), handed);
    QCOMPARE(converter.readSourceData(path, QRect()), handed);
}

void tst_CorrectConvert::sourceKindDecidesTheSource()
{
    const QRect rect(0, 0, 1, 1);
    QImage red(1, 1, QImage::Format_RGB888);
    red.fill(Qt::red);
    const QByteArray records = block(1, 1, diagonal(0x1234, 0x5678, 0x9ABC));

    CorrectDataConvert_4P converter;
    converter.setConvertRect(rect);

    // Coefficient file: the picture handed over is ignored.
    converter.setSourceImage(red);
    converter.setSourceData(records);
    QVERIFY(converter.sourceImage().isNull());
    // Each diagonal entry comes out low byte first: 0x1234 as 34 12, 0x5678 as 78 56, 0x9ABC as bc
    // 9a.
    QCOMPARE(converter.convert(), QByteArray::fromHex("341278" "56bc9a"));

    // An unknown kind counts as a coefficient file.
    converter.setSourceKind(7);
    converter.setSourceImage(red);
    QVERIFY(converter.sourceImage().isNull());
    QCOMPARE(converter.convert(), converter.convertFile());

    // Picture: the records handed over before stay, new ones are ignored, the picture is converted.
    converter.setSourceKind(1);
    // One record's worth of different bytes, so a wrongly accepted call would show in the
    // comparison with the earlier records.
    converter.setSourceData(QByteArray(22, '\x01'));
    QCOMPARE(converter.sourceData(), records);
    converter.setSourceImage(red);
    QCOMPARE(converter.sourceImage(), red);
    // convert() tries the file path first; with none set it prints this message and goes on with
    // the picture handed over. Red 255 widens to 0xFFFF, green and blue to 0.
    QTest::ignoreMessage(QtDebugMsg, "Error, Empty File Path.");
    QCOMPARE(converter.convert(), QByteArray::fromHex("ffff00" "000000"));
}

void tst_CorrectConvert::checkSourceLength_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sourceBytes");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("expected");

    // 4 x 3 gives 12 pixels, so 264 bytes at 22 a pixel and 36 at 3 a pixel. The 2P_LowGray
    // converter takes the short form and refuses the long one, the reverse of 8P.
    const QRect rect(10, 20, 4, 3);
    QTest::newRow("8P, 22-byte records") << 2 << 12 * 22 << false << rect << true;
    QTest::newRow("8P, one byte short") << 2 << 12 * 22 - 1 << false << rect << false;
    QTest::newRow("8P, 3 bytes a pixel") << 2 << 12 * 3 << false << rect << false;
    QTest::newRow("8P, handed-over records") << 2 << 12 * 22 << true << rect << true;
    // Zero pixels need zero bytes, so the length alone would match; the refusal has to come from
    // the empty rectangle.
    QTest::newRow("8P, empty block") << 2 << 0 << false << QRect() << false;
    QTest::newRow("8P, empty block, handed-over records") << 2 << 22 << true << QRect(0, 0, 0, 1) << false;
    // QRect's corners are inclusive, so the width is 4 - 5 + 1 = 0, and the height likewise: the
    // block is empty.
    QTest::newRow("8P, inverted block") << 2 << 4 * 22 << false << QRect(QPoint(5, 5), QPoint(4, 4)) << false;
    QTest::newRow("2P_LowGray, 3 bytes a pixel") << 4 << 12 * 3 << false << rect << true;
    QTest::newRow("2P_LowGray, 22-byte records") << 4 << 12 * 22 << false << rect << false;
    QTest::newRow("DC_Chroma, 22-byte records") << 13 << 12 * 22 << false << rect << true;
}

void tst_CorrectConvert::checkSourceLength()
{
    QFETCH(int, code);
    QFETCH(int, sourceBytes);
    QFETCH(bool, handedOver);
    QFETCH(QRect, rect);
    QFETCH(bool, expected);

    const auto converter = createCorrectDataConvert(code);
    const QString path = m_dir.filePath(QStringLiteral("length.bin"));
    QVERIFY(writeFile(path, QByteArray(sourceBytes, '\x7f')));
    if (handedOver)
        converter->setSourceData(QByteArray(sourceBytes, '\x7f'));
    // The caller's rectangle counts, not the converter's own.
    converter->setConvertRect(QRect(0, 0, 1, 1));
    // A mismatch is announced for a real block only. Rows with an empty rectangle must not
    // register the message, or they would fail waiting for it.
    if (!expected && !rect.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "The file length does not match the region calculate length.");
    // Handed-over rows pass an empty path, so a positive answer can come only from the records,
    // not from the file of the same length written above.
    QCOMPARE(converter->checkSourceLength(handedOver ? QString() : path, rect), expected);
}

void tst_CorrectConvert::loadSourcePicture()
{
    CorrectDataConvert_8P converter;
    converter.setSourceKind(1);
    QImage handed(3, 2, QImage::Format_ARGB32);
    handed.fill(QColor(1, 2, 3, 4));
    converter.setSourceImage(handed);

    QTest::ignoreMessage(QtDebugMsg, "============Start Load Correct Image============");
    QTest::ignoreMessage(QtDebugMsg, "Error, Empty File Path.");
    // Without a path the handed picture comes back untouched, alpha and ARGB32 format included; a
    // picture read from a file is converted to RGB888.
    const QImage unchanged = converter.loadSourcePicture();
    QCOMPARE(unchanged.format(), QImage::Format_ARGB32);
    QCOMPARE(unchanged, handed);

    // The format comes from the content, not the name.
    QImage png(4, 2, QImage::Format_ARGB32);
    png.fill(QColor(0x12, 0x34, 0x56));
    const QString disguised = m_dir.filePath(QStringLiteral("picture.dat"));
    QVERIFY(png.save(disguised, "PNG"));
    converter.setFilePath(disguised);
    const QImage loaded = converter.loadSourcePicture();
    QCOMPARE(loaded.format(), QImage::Format_RGB888);
    QCOMPARE(loaded.size(), QSize(4, 2));
    QCOMPARE(loaded.pixel(3, 1), qRgb(0x12, 0x34, 0x56));

    const QString garbage = m_dir.filePath(QStringLiteral("garbage.png"));
    QVERIFY(writeFile(garbage, QByteArray("not a picture at all")));
    converter.setFilePath(garbage);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Error, Can't Read File: ") + garbage));
    // The picture handed over at the start is still set, yet it does not stand in for an
    // unreadable file: the fallback applies to an empty path alone.
    QVERIFY(converter.loadSourcePicture().isNull());
}

// A core application is enough because the tests use QImage, which needs no GUI application; a
// QPixmap or widget here would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_CorrectConvert)
#include "tst_correctconvert.moc"
