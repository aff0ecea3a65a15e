/*
 * Feeds coefficient records or pictures to the converter of each type code and compares the bytes
 * that come out. Expected bytes come from hand-worked rows, from a Python packer run on the same
 * records, or from the record conversion itself, which serves as the yardstick for pictures.
 * Records reach a converter in memory or through a file and go through convertFile(), while
 * pictures need source kind 1 and go through convert(). The last slots cover sources that cannot
 * be converted, for which an empty result is the sign of failure.
 */
#include "CorrectRecordKit.h"

#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectDataConvert.h"
#include "calibration/convert/CorrectLayout.h"
#include "calibration/convert/S6PPixelData.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CorrectRecordKit;

// The device layouts the converters produce, byte for byte: worked examples, an independent python
// packer over random records, picture sources and the length errors.
class tst_CorrectLayouts : public QObject
{
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void againstReference_data();
    void againstReference();
    void sixPixelNumbers_data();
    void sixPixelNumbers();
    void sixPixelRecordBuilder();
    void pictureSource_data();
    void pictureSource();
    void pictureScaledToBlock();
    void unreadablePicture();
    void wrongSourceLength_data();
    void wrongSourceLength();

private:
    // Shared by all slots, so each file written needs a name of its own; missing.bin is named but
    // must never be created here.
    QTemporaryDir m_dir;
};

namespace {

// Converts records held in memory. The corner (7, 9) is deliberately not the origin: the expected
// bytes do not depend on it, so a converter that let the block's position into its output would
// fail.
QByteArray convertRecords(int code, int width, int height, const QByteArray &records)
{
    const auto converter = createCorrectDataConvert(code);
    converter->setConvertRect(QRect(7, 9, width, height));
    converter->setSourceData(records);
    return converter->convertFile();
}

// Codes 12 and 13 are the DC types. They are left out for pictures, which at least type 12 answers
// with an empty result.
void addTypeRows(bool withDc)
{
    for (int code = 0; code < (withDc ? 14 : 12); ++code)
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(code))) << code;
}

// The adjacent literals in the rows are joined by the compiler before this call, so their grouping
// is for the reader and has no effect on the bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

void tst_CorrectLayouts::workedExamples_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray diag8000 = record(0, 0, diagonal(0x8000, 0x8000, 0x8000));
    // Six different bytes, so that a swapped byte or colour shows in the result.
    const QByteArray ramp = record(0, 0, diagonal(0x1234, 0x5678, 0x9ABC));
    QTest::newRow("4P: diagonal over two planes") << 0 << 1 << ramp << hex("341278" "56bc9a");
    QTest::newRow("4P: plane g holds group g of every pixel")
        << 0 << 2 << ramp + record(1, 0, diagonal(0x1111, 0x2222, 0x3333)) << hex("341278111122" "56bc9a223333");
    // The 12 bytes are three little-endian 32-bit words. A diagonal of 0x8000 stores 0 and an
    // off-diagonal 0 is raised to field 1, so the first word is 1 << 12 | 1 << 22 = 0x00401000,
    // bytes 00 10 40 00.
    QTest::newRow("8P: diagonal 0x8000") << 2 << 1 << diag8000 << hex("001040" "000100" "400001" "040000");
    // (0xFFFF - 0x8000) >> 3 = 0xFFF fills the 12-bit diagonal field: the first word becomes
    // 0x00401FFF, bytes ff 1f 40 00.
    QTest::newRow("8P: diagonal 0xFFFF") << 2 << 1 << record(0, 0, diagonal(0xFFFF, 0xFFFF, 0xFFFF))
                                        << hex("ff1f40" "0001fc" "7f0001" "04f0ff");
    QTest::newRow("8P: diagonal 0x7FFF is raised to 0x8000")
        << 2 << 1 << record(0, 0, diagonal(0x7FFF, 0x7FFF, 0x7FFF)) << hex("001040" "000100" "400001" "040000");
    // 0x2000 >> 3 = 0x400 needs an eleventh bit, which the 10-bit field lacks, so 0 is stored. The
    // raise to field 1 does not catch it, as 0x2000 itself is large enough.
    QTest::newRow("8P: off-diagonal 0x2000 drops bit 13")
        << 2 << 1 << record(0, 0, diagonal(0x8000, 0x8000, 0x8000, 0x2000)) << hex("000000" "000000" "000000" "000000");
    QTest::newRow("8P: off-diagonal 3 is raised to field 1")
        << 2 << 1 << record(0, 0, diagonal(0x8000, 0x8000, 0x8000, 3)) << hex("001040" "000100" "400001" "040000");
    // Each row of the matrix takes 40 bits, the diagonal 16 and the other two 12 each: 0xFFFF |
    // 0x123 << 16 | 0x456 << 28 = 0x456123FFFF, lowest byte first.
    QTest::newRow("10P: V0 of 0xFFFF, 0x123, 0x456")
        << 3 << 1 << record(0, 0, {0xFFFF, 0x123, 0x456, 0, 0, 0, 0, 0, 0})
        << hex("ffff23" "614500" "000000" "000000" "000000");
    // The 16-bit field moves with the diagonal: V1 is 0xABC | 0xFFFF << 12 | 0xF00 << 28, V2 is
    // 0xFFF | 0x001 << 12 | 0x8001 << 24.
    QTest::newRow("10P: V1 and V2 keep their diagonal whole")
        << 3 << 1 << record(0, 0, {0, 0, 0, 0xABC, 0xFFFF, 0xF00, 0xFFF, 0x001, 0x8001})
        << hex("000000" "0000bc" "faff0f" "f0ff1f" "000180");
    QTest::newRow("2P_LowGray: low bytes of the diagonal") << 4 << 1 << ramp << hex("3478bc");
    for (int code = 5; code <= 8; ++code)
        QTest::newRow(qPrintable(QStringLiteral("%1L: value then 03 per colour").arg(code - 4)))
            << code << 1 << ramp << hex("341203" "785603" "bc9a03");
    QTest::newRow("CH: every entry in stored order")
        << 9 << 1 << record(0, 0, {0x1100, 0x2201, 0x3302, 0x4403, 0x5504, 0x6605, 0x7706, 0x8807, 0x9908})
        << hex("001103" "012203" "023303" "034403" "045503" "056603" "067703" "078803" "089903");
    // The same 12 bytes as the 8P row for this record, cut into pairs with 01 after each pair,
    // which makes 18.
    QTest::newRow("CHZIP: diagonal 0x8000")
        << 10 << 1 << diag8000 << hex("001001" "400001" "010001" "400001" "010401" "000001");
    QTest::newRow("ALL: m00 0xFFFF gives W0 0x7EF8")
        << 11 << 1 << record(0, 0, {0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0})
        << hex("f87e00" "000000" "000000" "000000" "000000" "000000" "000000" "000000");
    QTest::newRow("ALL: m00 0x8000 gives W0 0") << 11 << 1 << diag8000 << QByteArray(24, '\0');
    // Shifted left by 27, 0x3DF becomes 0x1EF8000000, whose bytes 3 and 4 are the f8 1e expected.
    // The zeros beside it stay 0, where 8P would store 1.
    QTest::newRow("ALL: off-diagonal entries are not raised")
        << 11 << 1 << record(0, 0, {0x8000, 0xFFFF, 0, 0, 0x8000, 0, 0, 0, 0x8000})
        // m01 * 257 = 0x100FEFF, its bits 3..12 = 0x3DF go to bits 27..36 of W0
        << hex("000000" "f81e00" "000000" "000000" "000000" "000000" "000000" "000000");
    // Every 6P pixel takes 18 bytes: these five, the pixel's number, then three 32-bit words.
    const QByteArray sixMarker = hex("5500aa00ff");
    // 0x2000 >> 3 = 0x400 is limited to 0x3FF here, where 8P loses the bit and stores 0. The first
    // word is 0x3FF << 12 | 0x3FF << 22 = 0xFFFFF000.
    QTest::newRow("6P: off-diagonal 0x2000 saturates to 0x3FF")
        << 1 << 1 << record(0, 0, diagonal(0x8000, 0x8000, 0x8000, 0x2000))
        << sixMarker + hex("01" "00f0ffff" "ff03c0ff" "ffff0f00");
    QTest::newRow("6P: off-diagonal 3 stays 0")
        << 1 << 1 << record(0, 0, diagonal(0x8000, 0x8000, 0x8000, 3)) << sixMarker + hex("01") + QByteArray(12, '\0');
}

void tst_CorrectLayouts::workedExamples()
{
    QFETCH(int, code);
    QFETCH(int, width);
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, expected);
    QCOMPARE(convertRecords(code, width, 1, records).toHex(), expected.toHex());
}

void tst_CorrectLayouts::againstReference_data()
{
    QTest::addColumn<int>("code");
    addTypeRows(true);
}

// Packs the same random records with the converter and with the Python packer, and reports the
// first byte that differs.
void tst_CorrectLayouts::againstReference()
{
    QFETCH(int, code);
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    // 37 x 13 = 481 pixels: not a multiple of 6, so the last 6P numbers run past 6.
    constexpr int width = 37;
    constexpr int height = 13;
    // The seed depends on the type code alone, so a failing row fails again with the same records.
    const QByteArray records = randomBlock(width, height, quint32(1000 + code));
    const auto converter = createCorrectDataConvert(code);
    const QString path = m_dir.filePath(QStringLiteral("random-%1.bin").arg(code));
    QVERIFY(writeFile(path, records));
    // The records go through a file here, so reading and the length check are covered too, unlike
    // in convertRecords.
    converter->setFilePath(path);
    converter->setConvertRect(QRect(100, 200, width, height));
    QByteArray ours = converter->convertFile();
    // The DC types put a header before the pixels which the packer's output does not have.
    if (code >= 12)
        ours = ours.mid(ICorrectDataConvert::kDcHeaderBytes);

    QString error;
    const QByteArray reference = runReference(
        {QStringLiteral("pack"), QLatin1String(correctlayout::typeInfo(code)->name), QString::number(width),
         QString::number(height)},
        records, &error);
    QVERIFY2(!reference.isEmpty(), qPrintable(error));
    // Must come before the loop, which indexes both arrays by the length of the first.
    QCOMPARE(ours.size(), reference.size());
    for (int i = 0; i < ours.size(); ++i)
        if (ours[i] != reference[i])
            QFAIL(qPrintable(QStringLiteral("first difference at byte %1: %2, reference %3")
                                 .arg(i).arg(quint8(ours[i]), 2, 16).arg(quint8(reference[i]), 2, 16)));
}

// Pixel k of n gets number 1 + k / (n / 6), with the divisor at least 1. For n = 1000 the divisor
// is 166, so pixels 996 to 999 get 7: the numbers are not capped at 6.
void tst_CorrectLayouts::sixPixelNumbers_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("12 x 1: two pixels a sixth") << QSize(12, 1) << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    QTest::newRow("7 x 1: the last pixel is number 7") << QSize(7, 1) << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("4 x 1: fewer than six pixels, one each") << QSize(4, 1) << QList<int>{1, 2, 3, 4};
    QTest::newRow("1 x 1") << QSize(1, 1) << QList<int>{1};
    QList<int> wide;
    for (int k = 0; k < 1800; ++k)
        wide.append(1 + k / 300);
    QTest::newRow("60 x 30: sixths across rows") << QSize(60, 30) << wide;
    QList<int> wrapped;
    for (int k = 0; k < 1000; ++k)
        wrapped.append(1 + k / 166);
    QTest::newRow("1000 x 1: numbers past 6 at the end") << QSize(1000, 1) << wrapped;
}

void tst_CorrectLayouts::sixPixelNumbers()
{
    QFETCH(QSize, size);
    QFETCH(QList<int>, numbers);
    const QByteArray converted = convertRecords(1, size.width(), size.height(),
                                                block(size.width(), size.height(), diagonal(1, 2, 3)));
    QCOMPARE(converted.size(), numbers.size() * 18);
    QList<int> actual;
    // Byte 5 of each 18-byte pixel, right after the marker, is its number.
    for (int k = 0; k < numbers.size(); ++k)
        actual.append(quint8(converted[k * 18 + 5]));
    QCOMPARE(actual, numbers);

    // The picture builder numbers the same pixels alike.
    S6PPixelData pixel;
    pixel.blockSize = size;
    uchar bytes[18];
    for (int k = 0; k < numbers.size(); ++k) {
        pixel.x = k % size.width();
        pixel.y = k / size.width();
        QVERIFY(pixel.toBytes(bytes));
        QCOMPARE(int(bytes[5]), numbers[k]);
    }
}

// The builder treats entries as a picture does, not as the 6P file conversion does: 0x2000 loses
// its bit instead of being limited, and off-diagonal entries left unset come out as field 1. The
// number is 1 + 11 / (12 / 6) = 6.
void tst_CorrectLayouts::sixPixelRecordBuilder()
{
    S6PPixelData pixel;
    pixel.m00 = 0xFFFF;
    pixel.m11 = 0x8000;
    pixel.m22 = 0x7FFF;
    pixel.m01 = 0x2000;  // above 8: bit 13 is not stored
    pixel.blockSize = QSize(6, 2);
    pixel.x = 5;
    pixel.y = 1;
    uchar bytes[18];
    QVERIFY(pixel.toBytes(bytes));
    // R0 = 0xFFF | 0 << 12 | 1 << 22, R1 = 1 | 0 << 10 | 1 << 22, R2 = 1 | 1 << 10 | 0 << 20; pixel 11 of 12
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), 18).toHex(),
             hex("5500aa00ff06" "ff0f4000" "01004000" "01040000").toHex());

    // An empty block is refused, but the five marker bytes are already written by then. The 0xEE
    // filling shows that the other 13 stay as they were, so a caller must not count on an
    // unchanged buffer after false.
    uchar untouched[18];
    std::fill(std::begin(untouched), std::end(untouched), uchar(0xEE));
    pixel.blockSize = QSize(0, 4);
    QVERIFY(!pixel.toBytes(untouched));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(untouched), 18).toHex(),
             (hex("5500aa00ff") + QByteArray(13, '\xee')).toHex());
}

void tst_CorrectLayouts::pictureSource_data()
{
    QTest::addColumn<int>("code");
    addTypeRows(false);
}

// A picture's colour c stands for the diagonal c * 257 with zero off the diagonal: the result equals
// the coefficient-file conversion of those records, except that 6P pictures raise the off-diagonal
// zeros to 8 (field 1).
void tst_CorrectLayouts::pictureSource()
{
    QFETCH(int, code);
    // The values lie on both sides of the diagonal's lower limit: 0x7F * 257 = 0x7F7F is below
    // 0x8000, 0x80 * 257 = 0x8080 above it.
    const QList<QRgb> colours{qRgb(0xAB, 0xFF, 0x00), qRgb(0x00, 0x01, 0x80), qRgb(0x7F, 0x80, 0xFE),
                              qRgb(0xFF, 0xFF, 0xFF), qRgb(0x12, 0x34, 0x56), qRgb(0, 0, 0)};
    QImage picture(3, 2, QImage::Format_RGB32);
    QByteArray records;
    for (int k = 0; k < colours.size(); ++k) {
        const QRgb c = colours[k];
        picture.setPixel(k % 3, k / 3, c);
        records += record(k % 3, k / 3, diagonal(quint16(qRed(c) * 257), quint16(qGreen(c) * 257),
                                                 quint16(qBlue(c) * 257), code == 1 ? 8 : 0));
    }
    const auto converter = createCorrectDataConvert(code);
    converter->setSourceKind(1);
    converter->setSourceImage(picture);
    converter->setConvertRect(QRect(0, 0, 3, 2));
    // The picture is given directly and no path is set, yet convert() still logs this. The
    // expectation must stand before the call, and Qt Test fails the row if the message does not
    // come.
    QTest::ignoreMessage(QtDebugMsg, "Error, Empty File Path.");
    const QByteArray fromPicture = converter->convert();
    QCOMPARE(fromPicture.toHex(), convertRecords(code, 3, 2, records).toHex());
    // The low byte of c * 257 is c, so this type gives back the colours themselves. These fixed
    // bytes also check the comparison above, both sides of which come from converters.
    if (code == 4)
        QCOMPARE(fromPicture, hex("abff00" "000180" "7f80fe" "ffffff" "123456" "000000"));
}

// One colour throughout, so scaling 3 x 3 down to 2 x 2 cannot change a value, whatever the
// filter. The block lies at (40, 50), outside the picture, which shows that the picture is fitted
// to the block and not cropped at its position.
void tst_CorrectLayouts::pictureScaledToBlock()
{
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0x11, 0x22, 0x33));
    const QString path = m_dir.filePath(QStringLiteral("three.png"));
    QVERIFY(picture.save(path));
    for (int code : {4, 2, 1}) {
        const auto converter = createCorrectDataConvert(code);
        converter->setSourceKind(1);
        converter->setFilePath(path);
        converter->setConvertRect(QRect(40, 50, 2, 2));
        const QByteArray converted = converter->convert();
        QCOMPARE(converted, convertRecords(code, 2, 2, block(2, 2, diagonal(0x1111, 0x2222, 0x3333, code == 1 ? 8 : 0))));
    }
    const auto dc = createCorrectDataConvert(12);
    dc->setSourceKind(1);
    dc->setFilePath(path);
    dc->setConvertRect(QRect(0, 0, 2, 2));
    QVERIFY(dc->convert().isEmpty());
}

// With no pixel to read, the block converts as white: the unit diagonal, so it is left uncorrected.
void tst_CorrectLayouts::unreadablePicture()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.png"));
    // Starts like a PNG file but holds no picture, so the file opens and the decoding fails.
    QVERIFY(writeFile(path, QByteArray("\x89PNG broken")));
    for (int code : {0, 1, 2, 4, 11}) {
        const auto converter = createCorrectDataConvert(code);
        converter->setSourceKind(1);
        converter->setFilePath(path);
        converter->setConvertRect(QRect(0, 0, 4, 3));
        const QByteArray white = block(4, 3, diagonal(0xFFFF, 0xFFFF, 0xFFFF, code == 1 ? 8 : 0));
        QCOMPARE(converter->convert(), convertRecords(code, 4, 3, white));
    }
}

void tst_CorrectLayouts::wrongSourceLength_data()
{
    QTest::addColumn<int>("code");
    addTypeRows(true);
}

void tst_CorrectLayouts::wrongSourceLength()
{
    QFETCH(int, code);
    const QRect rect(0, 0, 5, 4);
    // One byte too few is enough to be refused; nothing is converted from the complete records
    // before it.
    const QByteArray short1 = block(5, 4, diagonal(1, 2, 3)).chopped(1);
    const auto converter = createCorrectDataConvert(code);
    converter->setConvertRect(rect);

    const QString path = m_dir.filePath(QStringLiteral("short.bin"));
    QVERIFY(writeFile(path, short1));
    converter->setFilePath(path);
    QTest::ignoreMessage(QtDebugMsg, "The file length does not match the region calculate length.");
    QVERIFY(converter->convertFile().isEmpty());

    converter->setFilePath(m_dir.filePath(QStringLiteral("missing.bin")));
    QTest::ignoreMessage(QtDebugMsg, "Error, Correct File Open Failed.");
    QVERIFY(converter->convertFile().isEmpty());

    converter->setSourceData(short1);
    QVERIFY(converter->convertFile().isEmpty());

    // An empty block converts nothing, whatever the source.
    converter->setConvertRect(QRect(0, 0, 0, 4));
    QVERIFY(converter->convertFile().isEmpty());
    // With the data in memory emptied, the path still names the missing file, yet the message
    // expected is the one about the rectangle.
    converter->setSourceData({});
    QTest::ignoreMessage(QtDebugMsg, "Error, Empty Correct Rect.");
    QVERIFY(converter->convertFile().isEmpty());

    // The 2P_LowGray source check takes 3 bytes a pixel, but its file conversion reads records.
    if (code == 4) {
        // The block was made empty above and has to be put back first. 5 x 4 pixels of 3 bytes are
        // 60 bytes, which pass the check and still convert to nothing, so a passed check promises
        // no output for this type.
        converter->setConvertRect(rect);
        converter->setSourceData(QByteArray(20 * 3, '\x10'));
        QVERIFY(converter->checkSourceLength(QString(), rect));
        QVERIFY(converter->convertFile().isEmpty());
    }
}

// No GUI application is needed: QImage works without one.
QTEST_GUILESS_MAIN(tst_CorrectLayouts)
#include "tst_correctlayouts.moc"
