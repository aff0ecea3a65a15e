/*
 * Checks the pictures a converter yields for a block of calibration data. A converter is given its
 * rectangle and source pixels first, then convertFile makes the byte stream and dataToImages cuts
 * that stream into pictures; markerImage can be asked for a single marker without data. The checks
 * flatten pictures to plain RGB bytes and compare them with a repeated five-pixel pattern or with
 * slices of the converted stream. Further checks cover data of the wrong length, types that show
 * no pictures, and when imageFromRgbData shares or copies its buffer.
 */
#include "CorrectRecordKit.h"

#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectDataConvert.h"

#include <QtTest>

using namespace CorrectRecordKit;

// The pictures a send shows over a block: marker pictures naming type and plane, plane pictures over
// the converted bytes, and the 6P chunks.
class tst_SendPictures : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per row, so the two must be renamed together.
    void planeCodes_data();
    void planeCodes();
    void markerPattern_data();
    void markerPattern();
    void eightPlaneSequence();
    void everyMarkedTypeShowsItsPictureCount();
    void planePicturesOutliveTheData();
    void sixPixelChunks();
    void unfitData();
    void imageFromRgbData();
};

namespace {

// The RGB bytes of a picture, width * 3 per row, without row padding.
QByteArray rgbBytes(const QImage &image)
{
    // QImage aligns rows to four bytes, so a 10-pixel row of 30 bytes takes up 32. Copying width *
    // 3 bytes from each row drops that padding; a null picture has no rows and gives an empty
    // array.
    QByteArray bytes;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int row = 0; row < rgb.height(); ++row)
        bytes.append(reinterpret_cast<const char *>(rgb.constScanLine(row)), rgb.width() * 3);
    return bytes;
}

// One marker pattern is 15 bytes, or five RGB pixels: four fixed greys, then a pixel whose red
// byte carries the plane code. For 0xC1 that last pixel is (C1, C5, 5A).
QByteArray pattern(quint8 code)
{
    return QByteArray::fromHex("555555aaaaaa000000cccccc") + char(code) + QByteArray::fromHex("c55a");
}

} // namespace

// Byte i of the codes column is the code expected for plane i, and the length of the array is the
// number of marked planes. An empty array means the type has no markers.
void tst_SendPictures::planeCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("codes");
    QTest::newRow("4P") << 0 << QByteArray::fromHex("c0c1");
    QTest::newRow("8P") << 2 << QByteArray::fromHex("a0a1a2a3");
    QTest::newRow("10P") << 3 << QByteArray::fromHex("b0b1b2b3b4");
    QTest::newRow("2P_LowGray") << 4 << QByteArray::fromHex("80");
    QTest::newRow("1L") << 5 << QByteArray::fromHex("c0c1c2");
    QTest::newRow("2L") << 6 << QByteArray::fromHex("c4c5c6");
    QTest::newRow("3L") << 7 << QByteArray::fromHex("c8c9ca");
    QTest::newRow("4L") << 8 << QByteArray::fromHex("cccdce");
    QTest::newRow("CH") << 9 << QByteArray::fromHex("b0b1b2b3b4b5b6b7b8");
    QTest::newRow("CHZIP") << 10 << QByteArray::fromHex("b0b1b2b3b4b5");
    QTest::newRow("ALL") << 11 << QByteArray::fromHex("c0c1c4c5c8c9cccd");
    QTest::newRow("6P") << 1 << QByteArray();
    QTest::newRow("DC_Lum") << 12 << QByteArray();
    QTest::newRow("DC_Chroma") << 13 << QByteArray();
}

void tst_SendPictures::planeCodes()
{
    QFETCH(int, code);
    QFETCH(QByteArray, codes);
    const auto converter = createCorrectDataConvert(code);
    const QRect rect(0, 0, 5, 1);
    // A 5 x 1 rectangle holds exactly one pattern. With an empty codes array the loop does not
    // run, and the null check below then asks for plane 0.
    for (int plane = 0; plane < codes.size(); ++plane) {
        const QImage marker = converter->markerImage(plane, rect);
        QCOMPARE(marker.size(), QSize(5, 1));
        QCOMPARE(rgbBytes(marker), pattern(quint8(codes[plane])));
    }
    if (code == 4) {
        // Its only marker, whatever plane is asked for.
        QCOMPARE(rgbBytes(converter->markerImage(3, rect)), pattern(0x80));
    } else {
        QVERIFY(converter->markerImage(codes.size(), rect).isNull());
        QVERIFY(converter->markerImage(-1, rect).isNull());
    }
}

// The expected bytes follow from width * height * 3 divided by 15. For 7 x 1 that is 21 bytes: one
// pattern and 6 black bytes. For 2 x 2 it is 12 bytes, less than one pattern, so the picture stays
// black.
void tst_SendPictures::markerPattern_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray plane1 = pattern(0xC1);
    QTest::newRow("5 x 3: three whole patterns") << QSize(5, 3) << plane1 + plane1 + plane1;
    QTest::newRow("the pattern runs across row ends") << QSize(2, 5) << plane1 + plane1;
    QTest::newRow("7 x 1: one pattern, the rest black") << QSize(7, 1) << plane1 + QByteArray(6, '\0');
    QTest::newRow("2 x 2: too small for a pattern") << QSize(2, 2) << QByteArray(12, '\0');
    QTest::newRow("3 x 1: padded rows") << QSize(3, 1) << QByteArray(9, '\0');
    QTest::newRow("6 x 1: first pixels") << QSize(6, 1) << plane1 + QByteArray(3, '\0');
}

void tst_SendPictures::markerPattern()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, expected);
    CorrectDataConvert_1L converter;
    // The rectangle's offset of (30, 40) must not show in the marker; its size alone decides the
    // bytes.
    const QImage marker = converter.markerImage(1, QRect(QPoint(30, 40), size));
    QCOMPARE(marker.format(), QImage::Format_RGB888);
    QCOMPARE(marker.size(), size);
    // Comparing hex text makes a failing row print readable bytes.
    QCOMPARE(rgbBytes(marker).toHex(), expected.toHex());
    // This row is also read through pixel(), which proves the byte order is red, green, blue
    // without relying on rgbBytes.
    if (size == QSize(6, 1)) {
        const QList<QRgb> first{qRgb(0x55, 0x55, 0x55), qRgb(0xAA, 0xAA, 0xAA), qRgb(0, 0, 0), qRgb(0xCC, 0xCC, 0xCC),
                                qRgb(0xC1, 0xC5, 0x5A)};
        for (int x = 0; x < first.size(); ++x)
            QCOMPARE(marker.pixel(x, 0), first[x]);
    }
}

void tst_SendPictures::eightPlaneSequence()
{
    CorrectDataConvert_8P converter;
    converter.setConvertRect(QRect(3, 4, 10, 2));
    converter.setSourceData(randomBlock(10, 2, 7));
    const QByteArray converted = converter.convertFile();
    // 20 pixels at 12 bytes each make 240 bytes, which is four planes of 10 * 2 * 3 = 60 bytes.
    QCOMPARE(converted.size(), 240);

    const QList<QImage> images = converter.dataToImages(converted);
    QCOMPARE(images.size(), 8);
    // Markers and planes alternate: picture 2p names plane p and picture 2p + 1 shows its 60
    // bytes. A 60-byte marker holds four whole patterns.
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(images[2 * p].size(), QSize(10, 2));
        QCOMPARE(images[2 * p + 1].size(), QSize(10, 2));
        const QByteArray marker = pattern(quint8(0xA0 + p));
        QCOMPARE(rgbBytes(images[2 * p]), marker + marker + marker + marker);
        QCOMPARE(rgbBytes(images[2 * p + 1]), converted.mid(p * 60, 60));
    }
}

void tst_SendPictures::everyMarkedTypeShowsItsPictureCount()
{
    // Code 1 (6P) is in this range although it has no markers, so its count covers the chunks
    // alone.
    for (int code = 0; code < 12; ++code) {
        const auto converter = createCorrectDataConvert(code);
        converter->setConvertRect(QRect(0, 0, 6, 2));
        converter->setSourceData(randomBlock(6, 2, quint32(code)));
        const QList<QImage> images = converter->dataToImages(converter->convertFile());
        QCOMPARE(images.size(), converter->pictureCount());
    }
}

// Plane pictures are built over the converted bytes in place; they must stay readable when the
// caller's array is gone.
void tst_SendPictures::planePicturesOutliveTheData()
{
    CorrectDataConvert_4P converter;
    converter.setConvertRect(QRect(0, 0, 4, 3));  // 12 bytes a row: no padding, used in place
    QList<QImage> images;
    QByteArray expected;
    {
        QByteArray converted(4 * 3 * 6, '\0');
        for (int i = 0; i < converted.size(); ++i)
            converted[i] = char(i * 7 + 1);
        expected = converted;
        // Without the detach, expected would share the buffer of converted through Qt's implicit
        // sharing and keep it alive, and the test could no longer notice pictures left pointing at
        // freed bytes.
        expected.detach();
        images = converter.dataToImages(converted);
    }
    QCOMPARE(images.size(), 4);
    // Pictures 1 and 3 are the two planes of 4 * 3 * 3 = 36 bytes; 0 and 2 are their markers.
    QCOMPARE(rgbBytes(images[1]), expected.left(36));
    QCOMPARE(rgbBytes(images[3]), expected.mid(36));
}

void tst_SendPictures::sixPixelChunks()
{
    CorrectDataConvert_6P converter;
    converter.setConvertRect(QRect(0, 0, 6, 2));
    converter.setSourceData(randomBlock(6, 2, 11));
    const QByteArray converted = converter.convertFile();
    // A pixel's record is 18 bytes here, so a 36-byte chunk carries two whole records.
    QCOMPARE(converted.size(), 12 * 18);
    const QList<QImage> images = converter.dataToImages(converted);
    QCOMPARE(images.size(), 6);
    for (int chunk = 0; chunk < 6; ++chunk) {
        QCOMPARE(images[chunk].size(), QSize(6, 2));
        // Each chunk is w * h * 3 bytes: the records of one sixth of the block.
        QCOMPARE(rgbBytes(images[chunk]), converted.mid(chunk * 36, 36));
    }
    QVERIFY(converter.markerImage(0, QRect(0, 0, 6, 2)).isNull());
}

namespace {
// Qt's message handler is a plain function and can carry no state of its own, hence the list at
// file scope. It is cleared before each use.
QStringList s_messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages.append(message);
}
} // namespace

void tst_SendPictures::unfitData()
{
    CorrectDataConvert_8P converter;
    converter.setConvertRect(QRect(0, 0, 10, 2));
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QList<QImage> shortList = converter.dataToImages(QByteArray(239, '\x01'));
    const QList<QImage> longList = converter.dataToImages(QByteArray(241, '\x01'));
    const QList<QImage> emptyList = converter.dataToImages(QByteArray());
    // The handler is put back before the checks, since a failing check returns at once and would
    // leave collect installed.
    qInstallMessageHandler(previous);
    QVERIFY(shortList.isEmpty());
    QVERIFY(longList.isEmpty());
    QVERIFY(emptyList.isEmpty());
    // The block needs 240 bytes, so 239 and 241 are both refused. The three calls together leave a
    // single message.
    QCOMPARE(s_messages, QStringList{QStringLiteral("Image Data is Empty.")});

    // DC data is uploaded as a file, never shown.
    for (int code : {12, 13}) {
        const auto dc = createCorrectDataConvert(code);
        dc->setConvertRect(QRect(0, 0, 2, 1));
        dc->setSourceData(randomBlock(2, 1, 3));
        const QByteArray image = dc->convertFile();
        // Non-empty data shows that the empty picture list below comes from the type and not from
        // a failed conversion.
        QVERIFY(!image.isEmpty());
        QVERIFY(dc->dataToImages(image).isEmpty());
        QVERIFY(dc->markerImage(0, QRect(0, 0, 5, 1)).isNull());
    }

    // A converter without a block shows nothing.
    CorrectDataConvert_8P unplaced;
    QVERIFY(unplaced.dataToImages(QByteArray(12, '\x01')).isEmpty());
}

void tst_SendPictures::imageFromRgbData()
{
    // The 24 bytes are read as 4 x 2 pixels or, from the same start, as 3 x 1.
    const QByteArray bytes = QByteArray::fromHex("010203040506070809" "0a0b0c" "111213141516171819" "1a1b1c");
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());

    const QImage inPlace = ICorrectDataConvert::imageFromRgbData(data, QRect(0, 0, 4, 2), false);
    // A 4-pixel row is 12 bytes, already a multiple of four, so the picture can use the buffer
    // directly. The bytes array must then outlive it. Pixel (3, 1) starts at byte 12 + 9 = 21,
    // which holds 1A.
    QCOMPARE(inPlace.constBits(), data);
    QCOMPARE(inPlace.pixel(3, 1), qRgb(0x1A, 0x1B, 0x1C));

    const QImage copied = ICorrectDataConvert::imageFromRgbData(data, QRect(0, 0, 4, 2), true);
    QVERIFY(copied.constBits() != data);
    QCOMPARE(rgbBytes(copied), bytes);

    // 3 x 1 is 9 bytes a row, which the picture format pads: copied row by row.
    const QImage padded = ICorrectDataConvert::imageFromRgbData(data, QRect(0, 0, 3, 1), false);
    QVERIFY(padded.constBits() != data);
    QCOMPARE(padded.bytesPerLine(), 12);
    QCOMPARE(rgbBytes(padded), bytes.left(9));

    QVERIFY(ICorrectDataConvert::imageFromRgbData(data, QRect(), false).isNull());
}

QTEST_GUILESS_MAIN(tst_SendPictures)
#include "tst_sendpictures.moc"
