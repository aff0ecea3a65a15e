/*
 * Checks, byte by byte, the images that the DC converters build from calibration records. Test
 * records go through convertDc, which sets the rectangle and the source before converting, and the
 * result is read back at fixed offsets. Some tests compare against hand-worked bytes; others
 * recompute the checksum and digest, call writeDcHeader directly with a chosen time, or hand the
 * image to a reference reader run through python3. The tests share no state: each builds its own
 * converters.
 */
#include "CorrectRecordKit.h"

#include "calibration/convert/CorrectDataConvert.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <QtTest>

using namespace CorrectRecordKit;

// DC correction data: the 256-byte "VKCorrectData" header and the luminance and chroma bodies.
class tst_DcCorrectData : public QObject
{
    Q_OBJECT
private slots:
    void luminanceExample();
    void chromaExample();
    void headerChecksumAndDigest();
    void stampFields();
    void referenceReadsTheHeader();
    void singlePixel();

private:
    // Kept out of the slots section because Qt Test runs every private slot without arguments as a
    // test.
    static QByteArray twoPixels();
};

namespace {

// Reads without a bounds check, so the caller must make sure that at + 2 stays within the array.
quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The origin 12, 34 is deliberately not zero: luminanceExample accounts for the header bytes, and
// it shows up in none of them.
QByteArray convertDc(ICorrectDataConvert &converter, int width, int height, const QByteArray &records)
{
    converter.setConvertRect(QRect(12, 34, width, height));
    converter.setSourceData(records);
    return converter.convertFile();
}

} // namespace

QByteArray tst_DcCorrectData::twoPixels()
{
    // The fourth value of each pixel, 0x0A0B and 0x0C0D, differs from the rest so that it would be
    // noticed if it leaked into the luminance body.
    return record(0, 0, diagonal(0x1111, 0x2222, 0x3333, 0x0A0B)) + record(1, 0, diagonal(0x4444, 0x5555, 0x6666, 0x0C0D));
}

void tst_DcCorrectData::luminanceExample()
{
    CorrectDataConvert_DC_Lum converter;
    // Expected messages must be registered before the conversion runs; one that never arrives
    // fails the test.
    QTest::ignoreMessage(QtDebugMsg, "CorrectDataConvert_DC_Lum::convertFile()");
    QTest::ignoreMessage(QtDebugMsg, "============Start Load Correct File============");
    const QByteArray image = convertDc(converter, 2, 1, twoPixels());
    // 256 header bytes plus 2 pixels of 6 bytes each.
    QCOMPARE(image.size(), 268);
    QCOMPARE(image.left(32), QByteArray("VKCorrectData") + QByteArray(19, '\0'));
    QCOMPARE(int(image[32]), 1);
    QCOMPARE(u16(image, 36), quint16(2));
    QCOMPARE(u16(image, 38), quint16(1));
    QCOMPARE(u32(image, 228), quint32(12));
    QCOMPARE(image.mid(33, 3), QByteArray(3, '\0'));
    QCOMPARE(image.mid(40, 188), QByteArray(188, '\0'));
    // Three 16-bit values per pixel. Both bytes of each value are equal, so this comparison does
    // not depend on byte order.
    QCOMPARE(image.mid(256).toHex(), QByteArray("111122223333444455556666"));
}

void tst_DcCorrectData::chromaExample()
{
    CorrectDataConvert_DC_Chroma converter;
    QTest::ignoreMessage(QtDebugMsg, "CorrectDataConvert_DC_Chroma::convertFile()");
    const QByteArray records = twoPixels();
    const QByteArray image = convertDc(converter, 2, 1, records);
    QCOMPARE(image.size(), 292);
    QCOMPARE(int(image[32]), 2);
    QCOMPARE(u32(image, 228), quint32(36));
    // A record takes 22 bytes: 4 leading bytes, then the 18 that the chroma body copies unchanged.
    // The second record's payload therefore starts at 22 + 4 = 26.
    QCOMPARE(image.mid(256, 18), records.mid(4, 18));
    QCOMPARE(image.mid(274, 18), records.mid(26, 18));
}

void tst_DcCorrectData::headerChecksumAndDigest()
{
    for (const bool chroma : {false, true}) {
        const QByteArray records = randomBlock(9, 7, chroma ? 5 : 6);
        CorrectDataConvert_DC_Lum lum;
        CorrectDataConvert_DC_Chroma chr;
        // The cast gives both branches the base type; the two converter classes alone have no
        // common type for the conditional.
        ICorrectDataConvert &converter = chroma ? static_cast<ICorrectDataConvert &>(chr) : lum;
        const QByteArray image = convertDc(converter, 9, 7, records);
        QCOMPARE(image.size(), 256 + 63 * (chroma ? 18 : 6));

        quint32 sum = 0;
        for (int at = 0; at < 254; at += 2)
            sum += u16(image, at);
        sum += u16(image, 254);
        // Carries out of the low 16 bits are added back in, e.g. 0x1FFFE becomes 0xFFFE + 1 =
        // 0xFFFF. A total of 0xFFFF means the stored word is the complement of the folded sum of
        // the other 127 words.
        while (sum >> 16)
            sum = (sum & 0xFFFF) + (sum >> 16);
        QCOMPARE(sum, quint32(0xFFFF));

        const QByteArray body = image.mid(256);
        QCOMPARE(image.mid(238, 16), QCryptographicHash::hash(body, QCryptographicHash::Md5));
        QByteArray flipped = body;
        // One flipped bit in the body must change the digest at 238.
        flipped[body.size() / 2] = char(flipped[body.size() / 2] ^ 0x10);
        QByteArray other;
        ICorrectDataConvert::writeDcHeader(flipped, QSize(9, 7), other, chroma ? 1 : 0);
        QVERIFY(other.mid(238, 16) != image.mid(238, 16));
    }
}

void tst_DcCorrectData::stampFields()
{
    const QByteArray body = QByteArray::fromHex("0102030405060708090a0b0c");
    QByteArray first;
    QByteArray second;
    // The two times are one second apart but fall in different minutes, and the header has no
    // field for seconds.
    ICorrectDataConvert::writeDcHeader(body, QSize(2, 1), first, ICorrectDataConvert::DcLuminance,
                                       QDateTime(QDate(2026, 3, 4), QTime(5, 6, 59)));
    ICorrectDataConvert::writeDcHeader(body, QSize(2, 1), second, ICorrectDataConvert::DcLuminance,
                                       QDateTime(QDate(2026, 3, 4), QTime(5, 7, 0)));
    QCOMPARE(u16(first, 232), quint16(2026));
    // Month, day, hour and minute take one byte each, after the 16-bit year.
    QCOMPARE(first.mid(234, 4), QByteArray::fromHex("03040506"));
    QCOMPARE(second.mid(234, 4), QByteArray::fromHex("03040507"));
    QCOMPARE(first.mid(256), body);

    // Only the minute and the checksum tell the two apart.
    QList<int> differing;
    for (int i = 0; i < first.size(); ++i)
        if (first[i] != second[i])
            differing.append(i);
    // Byte 237 is the high byte of its word, so one more minute adds 0x0100 to the sum and the
    // checksum has to follow. The digest covers the unchanged body and stays equal.
    QCOMPARE(differing.first(), 237);
    QVERIFY(differing.last() >= 254 && differing.last() <= 255);
    QVERIFY(std::all_of(differing.begin(), differing.end(), [](int i) { return i == 237 || i >= 254; }));

    // A conversion is stamped with the local time it ran at.
    CorrectDataConvert_DC_Lum converter;
    const QDateTime before = QDateTime::currentDateTime();
    const QByteArray image = convertDc(converter, 2, 1, twoPixels());
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime stamped(QDate(u16(image, 232), quint8(image[234]), quint8(image[235])),
                            QTime(quint8(image[236]), quint8(image[237])));
    // Cuts the bounds to whole minutes like the stamp; otherwise a run started at 10:00:30 and
    // stamped 10:00 would seem to precede its own start.
    const auto minute = [](const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); };
    QVERIFY(stamped >= minute(before) && stamped <= minute(after));
}

void tst_DcCorrectData::referenceReadsTheHeader()
{
    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    for (const int kind : {1, 2}) {
        CorrectDataConvert_DC_Lum lum;
        CorrectDataConvert_DC_Chroma chroma;
        ICorrectDataConvert &converter = kind == 1 ? static_cast<ICorrectDataConvert &>(lum) : chroma;
        // A width of 300 (0x012C) needs both bytes of its field, which the smaller images never
        // test.
        const QByteArray image = convertDc(converter, 300, 2, randomBlock(300, 2, quint32(kind)));
        QString error;
        const QByteArray json = runReference({QStringLiteral("dc")}, image, &error);
        QVERIFY2(!json.isEmpty(), qPrintable(error));
        const QJsonObject fields = QJsonDocument::fromJson(json).object();
        QCOMPARE(fields.value("magic").toString(), QStringLiteral("VKCorrectData"));
        QVERIFY(fields.value("magicPadding").toBool());
        QCOMPARE(fields.value("kind").toInt(), kind);
        QCOMPARE(fields.value("width").toInt(), 300);
        QCOMPARE(fields.value("height").toInt(), 2);
        QCOMPARE(fields.value("bodyLength").toInt(), 600 * (kind == 1 ? 6 : 18));
        QCOMPARE(fields.value("actualBodyLength").toInt(), fields.value("bodyLength").toInt());
        QVERIFY(fields.value("md5Matches").toBool());
        QVERIFY(fields.value("checksumMatches").toBool());
        QVERIFY(fields.value("reservedZero").toBool());
    }
}

void tst_DcCorrectData::singlePixel()
{
    CorrectDataConvert_DC_Lum converter;
    // The smallest image: 256 + 6 = 262 bytes.
    QCOMPARE(convertDc(converter, 1, 1, record(0, 0, diagonal(1, 2, 3))).size(), 262);
    // No pictures, no picture conversion.
    QCOMPARE(converter.pictureCount(), 16);
    converter.setSourceKind(1);
    QVERIFY(converter.convert().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DcCorrectData)
#include "tst_dccorrectdata.moc"
