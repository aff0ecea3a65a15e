// Building a whole screen in memory and writing it: the segmented head form checked by an independent
// python parser and the openssl command, the raw layouts, the record screen and its block export.

#include "CadrellTestSupport.h"

#include <CorrectDataReader.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include <cstring>

using Bytes = std::vector<std::uint8_t>;

// Exercises CorrectDataReader as a writer: a screen is built in memory, given elements of
// coefficients, written to a file and compared with bytes worked out here. There are two ways in:
// initScreenInfo with writeCorrectFile handles a screen of typed segments, while initResolution
// with setBlockData and writeFile handles a screen of 22-byte records and exports blocks of it.
// The initialising call comes first, because it sizes the screen and fills the head that later
// calls are checked against. Slots create their own readers and share just the temporary
// directory, where no slot relies on a file left by another.
class tst_CorrectDataWriter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void initScreenInfoLayout();
    void initScreenInfoRefusals_data();
    void initScreenInfoRefusals();
    void writesHeadForm();
    void writeRefusals_data();
    void writeRefusals();
    void segmentSelection();
    void recordsIntoNarrowSegments();
    void subRectWrite();
    void readsBackWhatItWrote();
    void readsBackLargeScreen();
    void rawStorage();
    void recordScreen();
    void writeFileModes();
    void modifyPosition();

private:
    // Lives as long as the test object and removes its directory when destroyed. Data-driven slots
    // reuse one file name across their rows, so they must put the file into a known state first,
    // as writeRefusals does.
    QTemporaryDir m_dir;
};

namespace {

// Eight pixels with unequal sides, so swapping width and height or x and y gives a visibly wrong
// offset. The byte counts expected below follow from it: 8 * 18 = 144, 8 * 6 = 48, 8 * 3 = 24 and
// 8 * 22 = 176.
const CorrectRect kScreen(0, 0, 4, 2);
const std::vector<CorrectCoefType> kTypes{CorrectCoefType::Full, CorrectCoefType::Diagonal,
                                          CorrectCoefType::DiagonalLow};

QByteArray toArray(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// Elements in each type's own layout for the 4 x 2 screen.
std::vector<CorrectData> ownLayoutElements()
{
    // The order must match kTypes, because the elements are matched to segments by position. At
    // 18, 6 and 3 bytes per pixel they take 144 + 48 + 24 = 216 bytes, the data length expected in
    // the head.
    return {{CorrectCoefType::Full, testsupport::pattern(18 * 8, 11)},
            {CorrectCoefType::Diagonal, testsupport::pattern(6 * 8, 12)},
            {CorrectCoefType::DiagonalLow, testsupport::pattern(3 * 8, 13)}};
}

// Joins the elements without any separator, which is also how the segments lie in the data part.
// The result can therefore be compared directly with the deciphered plain text.
QByteArray concat(const std::vector<CorrectData> &elements)
{
    QByteArray all;
    for (const CorrectData &element : elements)
        all += toArray(element.data);
    return all;
}

// Turns the parser's JSON table into nested int lists that QCOMPARE can check in one step. The
// fields keep the parser's order of index, type, start and end, where end is one past the last
// byte.
QList<QList<int>> entriesOf(const QJsonObject &parsed)
{
    QList<QList<int>> entries;
    for (const QJsonValue &entry : parsed.value("entries").toArray()) {
        QList<int> fields;
        for (const QJsonValue &field : entry.toArray())
            fields.append(field.toInt());
        entries.append(fields);
    }
    return entries;
}

// Decodes the 4 position bytes at the start of a 22-byte record, which are interleaved: y high, x
// high, y low, x low. For 02 01 01 2c this gives x = 1 * 256 + 44 = 300 and y = 2 * 256 + 1 = 513.
// The caller must make sure that the record lies inside the array.
QPoint positionAt(const QByteArray &records, int record)
{
    const auto *r = reinterpret_cast<const std::uint8_t *>(records.constData()) + 22 * record;
    return QPoint(r[1] * 256 + r[3], r[0] * 256 + r[2]);
}

} // namespace

void tst_CorrectDataWriter::initTestCase()
{
    // Qt Test runs this slot before the others and skips them if it fails, so a directory that
    // could not be created is reported once and not as a series of write errors.
    QVERIFY(m_dir.isValid());
}

void tst_CorrectDataWriter::initScreenInfoLayout()
{
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(kScreen, kTypes, 1), 0);
    const File_Head head = reader.getFileHead();
    QCOMPARE(head.grayScaleNum, std::uint16_t(3));
    QCOMPARE(head.dataLength, 216u);
    // Worked out by hand from 8 pixels: each segment starts where the one before ends, so 0 + 144
    // = 144, 144 + 48 = 192 and 192 + 24 = 216. The last end must equal dataLength.
    const std::uint32_t expected[3][4] = {{0, 1, 0, 144}, {1, 2, 144, 192}, {2, 3, 192, 216}};
    for (int k = 0; k < 3; ++k) {
        const grayData_Define &entry = head.grayData[k];
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the commas inside the braces. The same holds for the other braced
        // values given to QCOMPARE.
        QCOMPARE((std::array<std::uint32_t, 4>{entry.index, entry.coefType, entry.start, entry.end}),
                 (std::array<std::uint32_t, 4>{expected[k][0], expected[k][1], expected[k][2], expected[k][3]}));
    }
    const QByteArray screen = reader.getScreenData();
    QCOMPARE(screen.size(), 216);
    // Nine two-byte values, low byte first: ffff on the diagonal and 1 elsewhere. The narrower
    // segments hold no off-diagonal values, so their 48 + 24 = 72 default bytes are plain ff.
    const QByteArray defaultMatrix = QByteArray::fromHex("ffff01000100" "0100ffff0100" "01000100ffff");
    for (int p = 0; p < 8; ++p)
        QCOMPARE(screen.mid(18 * p, 18), defaultMatrix);
    QCOMPARE(screen.mid(144), QByteArray(72, '\xff'));
    QCOMPARE(reader.getScreenSize(), QSize(4, 2));
}

void tst_CorrectDataWriter::initScreenInfoRefusals_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("storage");
    QTest::addColumn<QString>("log");
    const QList<int> three{1, 2, 3};
    QTest::newRow("x not 0") << QRect(1, 0, 4, 2) << three << 1
                             << "The top left coordinate is not (0,0), can not initialize the whole screen data!";
    QTest::newRow("y not 0") << QRect(0, 1, 4, 2) << three << 1
                             << "The top left coordinate is not (0,0), can not initialize the whole screen data!";
    // One type more than the 20 entries of the head's segment table.
    QTest::newRow("21 types") << QRect(0, 0, 4, 2) << QVector<int>(21, 1).toList() << 1 << "Too many segment types: 21";
    QTest::newRow("unknown type") << QRect(0, 0, 4, 2) << QList<int>{1, 4} << 1 << "coefType error:4";
    QTest::newRow("storage 2") << QRect(0, 0, 4, 2) << three << 2 << "Storage mode 2 is not supported";
    QTest::newRow("empty") << QRect(0, 0, 0, 2) << three << 1 << "Screen size 0 x 2 out of range";
    // A record keeps each coordinate in two bytes, and a side of 65536 is refused. The next row
    // uses 65535, which passes this check and fails later on the total size.
    QTest::newRow("wider than positions") << QRect(0, 0, 65536, 1) << three << 1 << "Screen size 65536 x 1 out of range";
    // Both sides are accepted here, but 65535 * 65535 pixels * 18 bytes * 20 segments is about 1.5
    // * 10^12 bytes, far beyond the 32-bit offsets of the segment table. The product has to be
    // computed in a wider type, or it could wrap round to a size that looks acceptable.
    QTest::newRow("beyond 4 GiB") << QRect(0, 0, 65535, 65535) << QVector<int>(20, 1).toList() << 1 << "Screen data of";
}

void tst_CorrectDataWriter::initScreenInfoRefusals()
{
    QFETCH(QRect, rect);
    QFETCH(QList<int>, types);
    QFETCH(int, storage);
    QFETCH(QString, log);
    CorrectDataReader reader;
    // A valid one-segment screen comes first, so that the refused call has something to damage.
    // Its 8 * 18 = 144 bytes and its head must both survive the refusal.
    QCOMPARE(reader.initScreenInfo(kScreen, {CorrectCoefType::Full}, 1), 0);
    const File_Head before = reader.getFileHead();
    std::vector<CorrectCoefType> typeList;
    for (const int type : types)
        typeList.push_back(CorrectCoefType(type));
    // Created after the valid call, so that the message looked for belongs to the refused one.
    LogCapture capture;
    QCOMPARE(reader.initScreenInfo(CorrectRect(rect.x(), rect.y(), rect.width(), rect.height()), typeList, storage), -1);
    QVERIFY2(capture.hasPrefix(log), qPrintable(capture.lines().join('\n')));
    const File_Head after = reader.getFileHead();
    // Comparing the raw bytes covers the whole head, including table entries that are not in use.
    // A refused call must therefore do its checks before it writes a single field.
    QCOMPARE(std::memcmp(&before, &after, sizeof before), 0);
    QCOMPARE(reader.getScreenData().size(), 144);
}

void tst_CorrectDataWriter::writesHeadForm()
{
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    const std::vector<CorrectData> elements = ownLayoutElements();
    const QString path = m_dir.filePath(QStringLiteral("screen.bin"));
    LogCapture log;
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(kScreen, kTypes, 1), 0);
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), kScreen, elements), 0);
    QVERIFY(log.has(QStringLiteral("Partition correction data write complete!")));
    QVERIFY(log.has(QStringLiteral("Segment 3 data is written, starting at address 192, dataLen 24")));

    const QByteArray file = testsupport::readAll(path);
    // 512 bytes of head plus the enciphered data. The 216 plain bytes are 13 blocks of 16 and 8
    // bytes over, which padding brings to 14 blocks: 512 + 224 = 736.
    QCOMPARE(file.size(), 736);
    // The signature has 28 characters and a closing zero byte. The explicit length keeps that zero
    // in the comparison, which a QByteArray built from the bare literal would leave out.
    QCOMPARE(file.left(29), QByteArray("VKCorrectEncryptDataFileForm\0", 29));

    const QJsonObject parsed = testsupport::parseFile(path);
    QCOMPARE(parsed.value("fileSize").toInt(), 736);
    QCOMPARE(parsed.value("dataLength").toInt(), 216);
    QCOMPARE(parsed.value("width").toInt(), 4);
    QCOMPARE(parsed.value("height").toInt(), 2);
    QCOMPARE(parsed.value("grayScaleNum").toInt(), 3);
    // Stays 0 although initScreenInfo was given storage mode 1, so the argument must not be
    // expected back in this field.
    QCOMPARE(parsed.value("mutiStorageMode").toInt(), 0);
    QCOMPARE(entriesOf(parsed), (QList<QList<int>>{{0, 1, 0, 144}, {1, 2, 144, 192}, {2, 3, 192, 216}}));
    QCOMPARE(QByteArray::fromHex(parsed.value("plain").toString().toLatin1()), concat(elements));
    // The stored checksum covers the plain text, not the enciphered bytes, so a reader can verify
    // it only after deciphering.
    QCOMPARE(parsed.value("checksum").toInt(), parsed.value("plainChecksum").toInt());

    // The data part alone, deciphered by openssl with a key derived here from the key text.
    int exitCode = -1;
    const QByteArray plain = testsupport::opensslDecrypt(
        file.mid(512), testsupport::deriveKey(CorrectDataReader::defaultKeyText().toLatin1()), &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(plain.size(), 216);
    // The checksum fills the last two bytes of the 512-byte head, low byte first. Going through
    // quint8 matters where char is signed, since a byte of 0x80 or more would otherwise be
    // sign-extended and spoil the upper half.
    const auto storedChecksum = quint16(quint8(file[510]) | quint8(file[511]) << 8);
    QCOMPARE(CorrectDataReader::calculateChecksum(plain), storedChecksum);

    // Same screen, same bytes: again from this reader, and from a fresh one.
    const QString again = m_dir.filePath(QStringLiteral("again.bin"));
    QCOMPARE(reader.writeCorrectFile(again.toStdString(), kScreen, elements), 0);
    QCOMPARE(testsupport::readAll(again), file);
    CorrectDataReader other;
    QCOMPARE(other.initScreenInfo(kScreen, kTypes, 1), 0);
    QCOMPARE(other.writeCorrectFile(again.toStdString(), kScreen, elements), 0);
    QCOMPARE(testsupport::readAll(again), file);
}

void tst_CorrectDataWriter::writeRefusals_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<int>>("types");   // element types
    QTest::addColumn<QList<int>>("sizes");   // element bytes per pixel
    QTest::addColumn<QString>("log");
    // A diagonal element fits neither the first segment, type 1, nor the last, type 3. Its size is
    // right for its own type, so the type is the sole reason for the refusal.
    QTest::newRow("type differs from the segment") << QRect(0, 0, 4, 2) << QList<int>{2} << QList<int>{6}
                                                   << "The data type is inconsistent";
    // The first element is valid and the second brings 8 * 18 = 144 bytes where type 2 needs 8 * 6
    // = 48. Since the screen must stay unchanged, the elements have to be checked before the first
    // one is copied.
    QTest::newRow("second element of the wrong size") << QRect(0, 0, 4, 2) << QList<int>{1, 2} << QList<int>{18, 18}
                                                      << "The data size does not match the type description full size：144 coefType:2";
    // The rectangle has the size of the screen but starts at x = 1, so it ends at 1 + 4 = 5, one
    // past the width of 4.
    QTest::newRow("past the right edge") << QRect(1, 0, 4, 2) << QList<int>{1} << QList<int>{18}
                                         << "Partition Super full screen range, partition， X：1 Y: 0 W: 4 H: 2";
    QTest::newRow("negative corner") << QRect(-1, 0, 1, 1) << QList<int>{1} << QList<int>{18}
                                     << "Partition Super full screen range, partition， X：-1";
    // The four elements have sizes that suit their types, which leaves the count as the reason: 0
    // + 4 is more than the 3 segments.
    QTest::newRow("more elements than segments") << QRect(0, 0, 4, 2) << QList<int>{1, 2, 3, 1} << QList<int>{18, 6, 3, 18}
                                                  << "m_fileHead.grayScaleNum: 3  writeSegmentStart + correctData.size() 4";
}

void tst_CorrectDataWriter::writeRefusals()
{
    QFETCH(QRect, rect);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, log);
    std::vector<CorrectData> elements;
    for (int i = 0; i < types.size(); ++i) {
        // Clamped at 0 because the product is later cast to std::size_t, where a negative row
        // would become a huge allocation.
        const int pixels = std::max(0, rect.width() * rect.height());
        elements.push_back({CorrectCoefType(types[i]), testsupport::pattern(std::size_t(sizes[i] * pixels), i)});
    }
    const QString path = m_dir.filePath(QStringLiteral("kept.bin"));
    // Written anew for each row. The refusal must come before the file is opened for writing, or
    // this content would already be cut off when -1 is returned.
    QVERIFY(testsupport::writeAll(path, "an existing file"));
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(kScreen, kTypes, 1), 0);
    const QByteArray before = reader.getScreenData();
    LogCapture capture;
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), CorrectRect(rect.x(), rect.y(), rect.width(), rect.height()),
                                     elements),
             -1);
    QVERIFY2(capture.hasPrefix(log), qPrintable(capture.lines().join('\n')));
    QCOMPARE(reader.getScreenData(), before);
    QCOMPARE(testsupport::readAll(path), QByteArray("an existing file"));
}

void tst_CorrectDataWriter::segmentSelection()
{
    // Five segments of 2 pixels take 36 bytes each, so the screen has 180 bytes and the fifth
    // segment starts at 4 * 36 = 144.
    const std::vector<CorrectCoefType> five(5, CorrectCoefType::Full);
    const CorrectRect rect(0, 0, 2, 1);
    const QString path = m_dir.filePath(QStringLiteral("five.bin"));
    // Taken from a separate reader, so that the reference holds the untouched defaults whatever is
    // written through the reader under test.
    const QByteArray defaults = [&] {
        CorrectDataReader reader;
        reader.initScreenInfo(rect, five, 1);
        return reader.getScreenData();
    }();
    const CorrectData element{CorrectCoefType::Full, Bytes(36, 0x5A)};

    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(rect, five, 1), 0);
    LogCapture log;
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), rect, {element}), 0);
    // One element for five segments is the fifth.
    QCOMPARE(reader.getScreenData().left(144), defaults.left(144));
    QCOMPARE(reader.getScreenData().mid(144), QByteArray(36, 0x5A));
    QVERIFY(log.has(QStringLiteral("Partition correction data write complete!")));

    // Initialising again restores the defaults. Without it the fifth segment would still hold 5A
    // from the write above and the comparison of the tail would fail.
    QCOMPARE(reader.initScreenInfo(rect, five, 1), 0);
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), rect, {element, element}), 0);
    // Two elements for five segments start at the first one, unlike the single element above:
    // bytes 0 to 71 change and the remaining three segments keep their defaults.
    QCOMPARE(reader.getScreenData().left(72), QByteArray(72, 0x5A));
    QCOMPARE(reader.getScreenData().mid(72), defaults.mid(72));

    QCOMPARE(reader.writeCorrectFile(path.toStdString(), rect, std::vector<CorrectData>(6, element)), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("m_fileHead.grayScaleNum: 5")));
}

void tst_CorrectDataWriter::recordsIntoNarrowSegments()
{
    // 22-byte records hand only m00, m11, m22 to a diagonal segment, and their low bytes to type 3.
    Bytes records(22 * 8);
    // The 176 bytes all get different values, so a byte copied from a wrong offset cannot match by
    // chance.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = std::uint8_t(i);
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(kScreen, kTypes, 1), 0);
    const QString path = m_dir.filePath(QStringLiteral("narrow.bin"));
    const std::vector<CorrectData> elements{{CorrectCoefType::Full, records},
                                            {CorrectCoefType::Diagonal, records},
                                            {CorrectCoefType::DiagonalLow, records}};
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), kScreen, elements), 0);
    const QByteArray screen = reader.getScreenData();
    for (int p = 0; p < 8; ++p) {
        const QByteArray record = toArray(records).mid(22 * p, 22);
        QCOMPARE(screen.mid(18 * p, 18), record.mid(4));
        // After 4 position bytes come nine two-byte values, which puts m00 at 4, m11 at 4 + 2 * 4
        // = 12 and m22 at 4 + 2 * 8 = 20. For p = 1 the six bytes at 150 must be source bytes 26,
        // 27, 34, 35, 42 and 43.
        QCOMPARE(screen.mid(144 + 6 * p, 6), record.mid(4, 2) + record.mid(12, 2) + record.mid(20, 2));
        QCOMPARE(screen.mid(192 + 3 * p, 3), record.mid(4, 1) + record.mid(12, 1) + record.mid(20, 1));
    }
}

void tst_CorrectDataWriter::subRectWrite()
{
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(kScreen, {CorrectCoefType::Diagonal}, 1), 0);
    const QString path = m_dir.filePath(QStringLiteral("part.bin"));
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), CorrectRect(1, 1, 2, 1),
                                     {{CorrectCoefType::Diagonal, Bytes(12, 0x11)}}),
             0);
    // The rectangle starts at pixel 1 * 4 + 1 = 5, hence byte 5 * 6 = 30. Two pixels fill 12
    // bytes, and the last pixel keeps its 6 default bytes.
    QCOMPARE(reader.getScreenData(), QByteArray(30, '\xff') + QByteArray(12, 0x11) + QByteArray(6, '\xff'));
    // Only part of the screen was given: the file is complete all the same, and says nothing of segments.
    QCOMPARE(testsupport::readAll(path).size(), 512 + 48 + 16);
}

void tst_CorrectDataWriter::readsBackWhatItWrote()
{
    const std::vector<CorrectData> elements = ownLayoutElements();
    const QString path = m_dir.filePath(QStringLiteral("back.bin"));
    {
        CorrectDataReader writer;
        QCOMPARE(writer.initScreenInfo(kScreen, kTypes, 1), 0);
        // The register values are stored in the head. The second writer below has to set them too,
        // or the two files would differ.
        QCOMPARE(writer.setRegValue({1, 2, 3, 4}), 0);
        QCOMPARE(writer.writeCorrectFile(path.toStdString(), kScreen, elements), 0);
    }
    CorrectDataReader reader;
    std::vector<uchar> registers;
    QCOMPARE(reader.getRegValue(path.toStdString(), registers), 0);
    QCOMPARE(registers, (std::vector<uchar>{1, 2, 3, 4}));
    CorrectRect rect;
    std::vector<CorrectCoefType> types;
    QCOMPARE(reader.readFileSegmentInfo(path.toStdString(), rect, types), 0);
    QCOMPARE(rect, kScreen);
    QCOMPARE(types, kTypes);
    // One slot per segment has to exist before the read, which fills them with 22-byte records
    // whatever the layout in the file.
    std::vector<CorrectData> data(types.size());
    QCOMPARE(reader.readFileContent(path.toStdString(), rect, data, std::string()), 0);
    // Written back through a second reader from those records, the file is the same.
    CorrectDataReader rewriter;
    QCOMPARE(rewriter.initScreenInfo(rect, types, 1), 0);
    QCOMPARE(rewriter.setRegValue(registers), 0);
    // writeCorrectFile compares an element's type with that of its segment, so the types are set
    // here without relying on the read to have done it.
    for (std::size_t k = 0; k < types.size(); ++k)
        data[k].coefType = types[k];
    const QString copy = m_dir.filePath(QStringLiteral("copy.bin"));
    QCOMPARE(rewriter.writeCorrectFile(copy.toStdString(), rect, data), 0);
    QCOMPARE(testsupport::readAll(copy), testsupport::readAll(path));
}

void tst_CorrectDataWriter::readsBackLargeScreen()
{
    // Larger than one read slice of the library, with a pixel split across slices.
    const CorrectRect rect(0, 0, 1000, 300);
    const std::vector<CorrectData> elements{{CorrectCoefType::Full, testsupport::pattern(18 * 300000, 5)},
                                            {CorrectCoefType::DiagonalLow, testsupport::pattern(3 * 300000, 6)}};
    const QString path = m_dir.filePath(QStringLiteral("large.bin"));
    CorrectDataReader writer;
    QCOMPARE(writer.initScreenInfo(rect, {CorrectCoefType::Full, CorrectCoefType::DiagonalLow}, 1), 0);
    QCOMPARE(writer.writeCorrectFile(path.toStdString(), rect, elements), 0);
    CorrectDataReader reader;
    std::vector<CorrectData> data(2);
    QCOMPARE(reader.readFileContent(path.toStdString(), CorrectRect(500, 100, 500, 200), data, std::string()), 0);
    for (const int record : {0, 12345, 99999}) {
        // Maps a record of the rectangle back to its pixel on the full screen. Record 12345 is row
        // 24, column 345 of the rectangle, so its pixel is (100 + 24) * 1000 + 500 + 345 = 124845.
        // Record 99999 gives 299999, the last pixel of the screen.
        const int pixel = (100 + record / 500) * 1000 + 500 + record % 500;
        QCOMPARE(std::memcmp(data[0].data.data() + 22 * record + 4, elements[0].data.data() + 18 * pixel, 18), 0);
        // The third byte of a type 3 pixel is the low byte of m22, which a record keeps at offset
        // 20.
        QCOMPARE(data[1].data[std::size_t(22 * record + 20)], elements[1].data[std::size_t(3 * pixel + 2)]);
    }
    // The size is that of the plain segments, 18 + 3 = 21 bytes for each of 300000 pixels, with
    // neither head nor padding.
    QCOMPARE(reader.readRawData(path).size(), 21 * 300000);
}

void tst_CorrectDataWriter::rawStorage()
{
    CorrectDataReader reader;
    QCOMPARE(reader.initScreenInfo(CorrectRect(0, 0, 2, 1), {CorrectCoefType::Full, CorrectCoefType::Diagonal}, 0), 0);
    const QByteArray records = reader.getScreenData();
    // In storage mode 0 both segments hold full records whatever their type: 2 segments * 2 pixels
    // * 22 bytes = 88.
    QCOMPARE(records.size(), 88);
    QCOMPARE(positionAt(records, 1), QPoint(1, 0));
    QCOMPARE(records.mid(4, 18), QByteArray::fromHex("ffff010001000100ffff010001000100ffff"));
    const QString path = m_dir.filePath(QStringLiteral("raw.bin"));
    // The single element for two segments lands on the first one here, whereas segmentSelection
    // has a single element for five segments go to the last. Its 12 bytes are two pixels of 6.
    QCOMPARE(reader.writeCorrectFile(path.toStdString(), CorrectRect(0, 0, 2, 1),
                                     {{CorrectCoefType::Diagonal, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}),
             0);
    const QByteArray file = testsupport::readAll(path);
    // The same size as the screen in memory: the raw form has no head and no padding.
    QCOMPARE(file.size(), 88);
    // Record layout: the three values land on m00, m11, m22 of the first screen's records.
    QCOMPARE(file.mid(4, 2), QByteArray("\x01\x02"));
    QCOMPARE(file.mid(12, 2), QByteArray("\x03\x04"));
    QCOMPARE(file.mid(20, 2), QByteArray("\x05\x06"));
    QCOMPARE(file.mid(22 + 4, 2), QByteArray("\x07\x08"));
}

void tst_CorrectDataWriter::recordScreen()
{
    LogCapture log;
    CorrectDataReader reader;
    QCOMPARE(reader.initResolution(QRect(1, 0, 4, 2)), -1);
    QVERIFY(log.has(QStringLiteral("左上角坐标非（0，0），不能初始化整屏数据！")));
    QCOMPARE(reader.initResolution(QRect(0, 0, 4, 2)), 0);
    const File_Head head = reader.getFileHead();
    QCOMPARE(head.dataLength, 176u);
    QCOMPARE(head.grayScaleNum, std::uint16_t(1));
    QCOMPARE(head.grayData[0].end, 176u);
    const QByteArray screen = reader.getScreenData();
    QCOMPARE(screen.size(), 176);
    QCOMPARE(positionAt(screen, 6), QPoint(2, 1));
    // The default of a record screen has 0 off the diagonal, where initScreenInfo puts 1. The two
    // defaults are not interchangeable.
    QCOMPARE(screen.mid(6 * 22 + 4, 18), QByteArray::fromHex("ffff00000000" "0000ffff0000" "00000000ffff"));

    QByteArray whole;
    QCOMPARE(reader.getBlockData(QRect(0, 0, 4, 2), whole), 0);
    QCOMPARE(whole, screen);
    // Longer than the 2 * 22 = 44 bytes the rectangle needs. setBlockData takes the array by
    // reference and cuts it to that length, so a caller's variable can come back shorter.
    QByteArray block = QByteArray(2 * 22, 'B') + "and more than the block holds";
    QCOMPARE(reader.setBlockData(QRect(2, 1, 2, 1), block), 0);
    QCOMPARE(block.size(), 44);
    QByteArray back;
    QCOMPARE(reader.getBlockData(QRect(2, 1, 2, 1), back), 0);
    // The position bytes are B as well, which shows that whole records are copied, positions
    // included.
    QCOMPARE(back, QByteArray(44, 'B'));
    QCOMPARE(reader.getScreenData().left(6 * 22), screen.left(6 * 22));

    QByteArray unchanged("keep");
    // Too wide, past the right edge with 3 + 2 = 5, and above the top. Each is tried for reading
    // and for writing, which makes the 6 messages counted below, and the caller's array must stay
    // as it was.
    for (const QRect &bad : {QRect(0, 0, 5, 2), QRect(3, 0, 2, 1), QRect(0, -1, 1, 1)}) {
        QCOMPARE(reader.getBlockData(bad, unchanged), -1);
        QCOMPARE(reader.setBlockData(bad, unchanged), -1);
    }
    QCOMPARE(unchanged, QByteArray("keep"));
    QCOMPARE(log.lines().count(QStringLiteral("输入的尺寸不在合理范围！")), 6);
}

void tst_CorrectDataWriter::writeFileModes()
{
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    CorrectDataReader reader;
    QCOMPARE(reader.initResolution(QRect(0, 0, 6, 3)), 0);
    QCOMPARE(reader.setRegValue({7, 7}), 0);
    QByteArray marked(22 * 8, 'M');
    QCOMPARE(reader.setBlockData(QRect(1, 1, 4, 2), marked), 0);

    LogCapture log;
    const QString headForm = m_dir.filePath(QStringLiteral("block1.bin"));
    QCOMPARE(reader.writeFile(headForm, QRect(1, 1, 4, 2), 1), 0);
    QVERIFY(log.has(QStringLiteral("校正数据写入完成！")));
    // The 176 plain bytes are exactly 11 blocks, and padding then adds a whole block: 192.
    QCOMPARE(testsupport::readAll(headForm).size(), 512 + 192);
    const QJsonObject parsed = testsupport::parseFile(headForm);
    QCOMPARE(parsed.value("dataLength").toInt(), 176);
    QCOMPARE(parsed.value("width").toInt(), 4);
    QCOMPARE(parsed.value("height").toInt(), 2);
    QCOMPARE(entriesOf(parsed), (QList<QList<int>>{{0, 1, 0, 176}}));
    QCOMPARE(parsed.value("regs").toArray(), (QJsonArray{7, 7}));
    QCOMPARE(parsed.value("checksum").toInt(), parsed.value("plainChecksum").toInt());
    const QByteArray plain = QByteArray::fromHex(parsed.value("plain").toString().toLatin1());
    for (int p = 0; p < 8; ++p) {
        // The block was marked with M in its position bytes too, so these coordinates must be
        // written on export. They count from the corner of the block, not from that of the screen.
        QCOMPARE(positionAt(plain, p), QPoint(p % 4, p / 4));
        QCOMPARE(plain.mid(22 * p + 4, 18), QByteArray(18, 'M'));
    }

    const QString raw = m_dir.filePath(QStringLiteral("block0.bin"));
    QCOMPARE(reader.writeFile(raw, QRect(4, 2, 2, 1), 0), 0);
    const QByteArray rawFile = testsupport::readAll(raw);
    QCOMPARE(rawFile.size(), 44);
    QCOMPARE(positionAt(rawFile, 0), QPoint(0, 0));
    QCOMPARE(positionAt(rawFile, 1), QPoint(1, 0));

    const QString none = m_dir.filePath(QStringLiteral("none.bin"));
    // A mode other than 0 and 1 returns 0 yet creates no file, so a result of 0 alone does not
    // prove that something was written.
    QCOMPARE(reader.writeFile(none, QRect(0, 0, 2, 2), 7), 0);
    QVERIFY(!QFile::exists(none));

    QCOMPARE(reader.writeFile(none, QRect(0, 0, 7, 1), 1), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("区域宽高不合理！")));
    // A width of 2 fits a screen of 6, so the size check passes; it is the corner that fails, as 5
    // + 2 = 7.
    QCOMPARE(reader.writeFile(none, QRect(5, 0, 2, 1), 1), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("区域起始坐标不合理！")));
    QVERIFY(!QFile::exists(none));
}

void tst_CorrectDataWriter::modifyPosition()
{
    CorrectDataReader reader;
    tagBinPixel_Inside record{};
    QVERIFY(reader.BlockExport_ModifyPos(&record, QPoint(300, 513)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.pos), 4), QByteArray("\x02\x01\x01\x2c", 4));
}

// Supplies a main without a GUI, so no display is needed. The moc output has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_CorrectDataWriter)
#include "tst_correctdatawriter.moc"
