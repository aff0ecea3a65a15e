// Reading correction-data files: head-form files built by an independent python builder (struct, hashlib,
// openssl), old-form files built here, and broken or crafted files of both forms.

#include "CadrellTestSupport.h"

#include <CorrectDataReader.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include <cstring>
#include <limits>

using Bytes = std::vector<std::uint8_t>;

// Runs CorrectDataReader against correction files in a temporary directory and compares return
// codes, output arguments and log lines with expected values. Head-form files start as a JSON spec
// from fourLayouts(), often altered by a test, which build() turns into a file on disk; old-form
// files come straight from a helper as bytes. The plain segments made in initTestCase() are shared
// by the tests as the reference for what reading must give back, so they have to exist before a
// spec is made. Failure tests also check that output arguments, or the screen held in memory, keep
// their former contents. LogCapture objects are created ahead of the calls whose messages they
// check.
class tst_CorrectDataReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsEveryLayout();
    void readsSubRect();
    void brokenHeadForm_data();
    void brokenHeadForm();
    void alteredCipherText();
    void elementCount();
    void missingFile();
    void shortFiles();
    void formNameWithoutNul();
    void registers();
    void oldForm_data();
    void oldForm();
    void oldFormContent();
    void initByReadFile();
    void readRawData();
    void keys();
    void emptyScreenOfHugeHeight();

private:
    // Builds a head-form file from a spec (see correct_file.py); returns its path.
    QString build(const QJsonObject &spec, const QString &name = QStringLiteral("file.bin"));
    // The standard fixture: a 3 x 2 screen with segments of 18, 6, 3 and 22 bytes per pixel.
    QJsonObject fourLayouts();

    // Tests reuse names such as file.bin and old.bin in this directory, so a test has to write its
    // file before reading it and cannot rely on what an earlier one left there.
    QTemporaryDir m_dir;
    // Plain bytes of the four segments in file order: 108, 36, 18 and 132 bytes for the 6 pixels,
    // 294 in total. That sum is the data length quoted in the expected log messages.
    std::vector<Bytes> m_segments;
};

namespace {

constexpr int kW = 3;
constexpr int kH = 2;
constexpr int kPixels = kW * kH;

std::string utf8(const QString &path)
{
    return path.toStdString();
}

// A record is 22 bytes: 4 position bytes, then nine 16-bit matrix entries in row order. Entry 4 of
// record 2 starts at 2 * 22 + 4 + 8 = 56. The index is not checked, so callers compare the buffer
// size first.
std::uint16_t recordValue(const Bytes &records, int record, int entry)
{
    return testsupport::u16(records, std::size_t(record) * 22 + 4 + 2 * std::size_t(entry));
}

// The position bytes are interleaved: y high, x high, y low, x low. Bytes 0, 1, 2, 3 therefore
// mean x = 1 * 256 + 3 = 259 and y = 0 * 256 + 2 = 2.
QPoint recordPosition(const Bytes &records, int record)
{
    const std::size_t at = std::size_t(record) * 22;
    return QPoint(records[at + 1] * 256 + records[at + 3], records[at] * 256 + records[at + 2]);
}

} // namespace

void tst_CorrectDataReader::initTestCase()
{
    // A skip inside initTestCase makes Qt Test skip all test functions, which is needed because
    // the head-form files cannot be built without these tools.
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    QVERIFY(m_dir.isValid());
    // A different second argument per segment lets a mix-up between segments show as a content
    // mismatch.
    m_segments = {testsupport::pattern(18 * kPixels, 1), testsupport::pattern(6 * kPixels, 2),
                  testsupport::pattern(3 * kPixels, 3), testsupport::pattern(22 * kPixels, 4)};
}

// The spec goes to the python builder as JSON and the file comes back as bytes. QVERIFY cannot be
// used in a function that returns a value, so failure is reported as a null path that callers may
// check. The default name overwrites the previous file.bin; a test that needs two files at once
// passes a second name.
QString tst_CorrectDataReader::build(const QJsonObject &spec, const QString &name)
{
    const QByteArray file = testsupport::runPython({"build"}, QJsonDocument(spec).toJson());
    const QString path = m_dir.filePath(name);
    if (file.isEmpty() || !testsupport::writeAll(path, file))
        return {};
    return path;
}

QJsonObject tst_CorrectDataReader::fourLayouts()
{
    QJsonArray segments;
    // The first and last segments share type 1 although they store 18 and 22 bytes per pixel. Only
    // their length tells them apart: 108 / 6 = 18 against 132 / 6 = 22.
    const int types[] = {1, 2, 3, 1};
    for (std::size_t k = 0; k < m_segments.size(); ++k)
        segments.append(QJsonObject{{"type", types[k]}, {"hex", testsupport::hex(m_segments[k])}});
    return QJsonObject{{"width", kW}, {"height", kH}, {"segments", segments}, {"regs", QJsonArray{9, 8, 7}}};
}

// Follows the usual order of calls: registers, then segment info, whose rectangle and type count
// size the request for the content. The content is then checked pixel by pixel against the plain
// segments.
void tst_CorrectDataReader::readsEveryLayout()
{
    const QString path = build(fourLayouts());
    QVERIFY(!path.isEmpty());
    LogCapture log;
    CorrectDataReader reader;

    std::vector<uchar> registers;
    QCOMPARE(reader.getRegValue(utf8(path), registers), 0);
    QCOMPARE(registers, (std::vector<uchar>{9, 8, 7}));

    CorrectRect rect;
    std::vector<CorrectCoefType> types;
    QCOMPARE(reader.readFileSegmentInfo(utf8(path), rect, types), 0);
    QCOMPARE(rect, CorrectRect(0, 0, kW, kH));
    QCOMPARE(types, (std::vector<CorrectCoefType>{CorrectCoefType::Full, CorrectCoefType::Diagonal,
                                                  CorrectCoefType::DiagonalLow, CorrectCoefType::Full}));

    // One element per segment; the reader fills the elements in segment order.
    std::vector<CorrectData> data(types.size());
    QCOMPARE(reader.readFileContent(utf8(path), rect, data, std::string()), 0);
    int encrypted = -1;
    QCOMPARE(reader.getFileIsEncrypt(utf8(path), encrypted), 0);
    QCOMPARE(encrypted, 1);
    for (const char *line : {"readFileSegmentInfo sucess", "readFileContent sucess", "getFileIsEncrypt sucess"})
        QVERIFY2(log.has(QLatin1String(line)), line);

    // Whatever the stored layout, the output is 22 bytes per pixel, here 132 per segment. This
    // check has to stay ahead of the loop below, which indexes the buffers without bounds checks.
    for (const CorrectData &element : data)
        QCOMPARE(element.data.size(), std::size_t(22 * kPixels));
    for (int p = 0; p < kPixels; ++p) {
        const QPoint position(p % kW, p / kW);
        // The fourth segment is left out because its position bytes come from the test pattern and
        // are not computed from the pixel.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(recordPosition(data[std::size_t(k)].data, p), position);
        // Full matrix: the 18 stored bytes.
        QCOMPARE(std::memcmp(data[0].data.data() + 22 * p + 4, m_segments[0].data() + 18 * p, 18), 0);
        for (int d = 0; d < 3; ++d) {
            const int diagonal = 4 * d; // m00, m11, m22 are entries 0, 4, 8
            // A 6-byte pixel holds three 16-bit values. For pixel 2 and d = 1 the value at byte 6
            // * 2 + 2 = 14 must appear as entry 4 of record 2.
            QCOMPARE(recordValue(data[1].data, p, diagonal), testsupport::u16(m_segments[1], std::size_t(6 * p + 2 * d)));
            // A 3-byte pixel holds one byte per diagonal entry, widened to 16 bits without
            // scaling: a stored 200 is read back as 200.
            QCOMPARE(recordValue(data[2].data, p, diagonal), std::uint16_t(m_segments[2][std::size_t(3 * p + d)]));
        }
        // The entries that the two diagonal layouts do not store have to be written as zero, not
        // left out.
        for (const int offDiagonal : {1, 2, 3, 5, 6, 7}) {
            QCOMPARE(recordValue(data[1].data, p, offDiagonal), std::uint16_t(0));
            QCOMPARE(recordValue(data[2].data, p, offDiagonal), std::uint16_t(0));
        }
    }
    // 22-byte segments come out as stored, position bytes included.
    QCOMPARE(std::memcmp(data[3].data.data(), m_segments[3].data(), m_segments[3].size()), 0);
}

// Reads the two right-hand pixels of the lower row. Computed positions count from the corner of
// the requested rectangle, while the coefficients come from the matching place in the full screen.
void tst_CorrectDataReader::readsSubRect()
{
    const QString path = build(fourLayouts());
    CorrectDataReader reader;
    std::vector<CorrectData> data(4);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(1, 1, 2, 1), data, std::string()), 0);
    for (int c = 0; c < 2; ++c) {
        // Row 1, columns 1 and 2 are pixels 1 * 3 + 1 = 4 and 5, so their data starts at byte 72
        // of the 18-byte segment and at byte 88 of the 22-byte one.
        const int pixel = 1 * kW + 1 + c;
        QCOMPARE(recordPosition(data[0].data, c), QPoint(c, 0));
        QCOMPARE(recordPosition(data[2].data, c), QPoint(c, 0));
        QCOMPARE(std::memcmp(data[0].data.data() + 22 * c + 4, m_segments[0].data() + 18 * pixel, 18), 0);
        QCOMPARE(std::memcmp(data[3].data.data() + 22 * c, m_segments[3].data() + 22 * pixel, 22), 0);
    }

    LogCapture log;
    std::vector<CorrectData> outside(1);
    // Columns 2 and 3 are asked for on a screen 3 wide: 2 + 2 = 4 exceeds 3. The request is
    // refused as a whole, not clipped, and the element stays empty.
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(2, 0, 2, 1), outside, std::string()), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("Read partition super full screen range, partition X：")));
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(-1, 0, 1, 1), outside, std::string()), -1);
    QVERIFY(outside[0].data.empty());
}

// Each row names one change to the standard spec. infoFails separates faults visible in the head
// or segment table, which stop every reader of that table, from faults that show only once the
// data is deciphered.
void tst_CorrectDataReader::brokenHeadForm_data()
{
    QTest::addColumn<QString>("change"); // JSON merged into the standard spec
    QTest::addColumn<bool>("infoFails"); // readFileSegmentInfo refuses it too
    QTest::addColumn<QString>("log");
    // The 294 plain bytes fill 18 blocks of 16 and 6 bytes of a 19th, giving 304 bytes with
    // padding. A wrong key, a lost last block or a cut of 5 bytes are all noticed as a wrong
    // deciphered length. The log column is a prefix because the length that follows is not fixed
    // here.
    QTest::newRow("wrong key") << R"({"key": "not the key"})" << false
                               << "File header record data length 294, decrypted data length";
    QTest::newRow("truncated cipher text") << R"({"cipherCut": 16})" << false
                                           << "File header record data length 294, decrypted data length";
    QTest::newRow("cut inside a block") << R"({"cipherCut": 5})" << false
                                        << "File header record data length 294, decrypted data length";
    QTest::newRow("data length larger than the data") << R"({"dataLength": 310})" << false
                                                      << "File header record data length 310, decrypted data length 294, inconsistent";
    // 4660 is 0x1234; the message prints checksums in hexadecimal.
    QTest::newRow("checksum of other data") << R"({"checksum": 4660})" << false
                                            << "File header checksum 1234, checksum of the deciphered data ";
    QTest::newRow("21 segments") << R"({"grayScaleNum": 21})" << true
                                 << "Grey level of new file header:21, initialization error";
    // Entries give index, type, start and end offset. The lengths 108, 36 and 18 are right here,
    // so the start at 6 is the only thing wrong with the first segment.
    QTest::newRow("first segment not at 0") << R"({"entries": [[0,1,6,114],[1,2,114,150],[2,3,150,168]]})"
                                            << true << "Segment 1";
    // The second segment has a valid length of 36 but begins at 100, before the first one ends at
    // 108.
    QTest::newRow("segments overlap") << R"({"entries": [[0,1,0,108],[1,2,100,136]]})" << true << "Segment 2";
    QTest::newRow("end past data length") << R"({"entries": [[0,1,0,108],[1,1,108,400]]})" << true << "Segment 2";
    // 100 bytes over 6 pixels is not a whole number per pixel, so no layout matches.
    QTest::newRow("length of no layout") << R"({"entries": [[0,1,0,100]]})" << true
                                         << "Paragraph 1 data is not assigned a value";
    QTest::newRow("zero width") << R"({"width": 0})" << true << "Screen size in the file header out of range";
    // 65535 is still an accepted side length, so this head passes the size check and fails at its
    // first segment. The pixel count, 4294836225, does not fit a signed 32-bit int.
    QTest::newRow("huge screen") << R"({"width": 65535, "height": 65535})" << true << "Paragraph 1";
}

void tst_CorrectDataReader::brokenHeadForm()
{
    QFETCH(QString, change);
    QFETCH(bool, infoFails);
    QFETCH(QString, log);
    QJsonObject spec = fourLayouts();
    const QJsonObject changes = QJsonDocument::fromJson(change.toUtf8()).object();
    // Merging works on top-level keys only: a change replaces the whole value or adds a key, and
    // the rest of the standard spec stays.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        spec.insert(it.key(), it.value());
    const QString path = build(spec);
    QVERIFY(!path.isEmpty());

    LogCapture capture;
    CorrectDataReader reader;
    // An unusual rectangle, so that a refused call that still wrote to its output would be
    // noticed.
    CorrectRect rect(1, 2, 3, 4);
    std::vector<CorrectCoefType> types;
    QCOMPARE(reader.readFileSegmentInfo(utf8(path), rect, types), infoFails ? -1 : 0);
    if (infoFails) {
        QCOMPARE(rect, CorrectRect(1, 2, 3, 4));
        QVERIFY(types.empty());
    }
    std::vector<CorrectData> data(1);
    // One pixel and one element are valid requests for the standard file, so a refusal has to come
    // from the fault in the row.
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, 1, 1), data, std::string()), -1);
    QVERIFY(data[0].data.empty());
    QVERIFY2(capture.hasPrefix(log), qPrintable(capture.lines().join('\n')));
    // The raw data part needs no segment table, only a sound cipher text.
    QCOMPARE(reader.readRawData(path).isEmpty(), !infoFails);
}

// Damages the cipher text in two places to reach two separate checks: the last block upsets the
// padding and so the length, the first block upsets only the content.
void tst_CorrectDataReader::alteredCipherText()
{
    const QString path = build(fourLayouts());
    QByteArray bytes = testsupport::readAll(path);
    // The last block holds 6 data bytes and 10 of padding. When it no longer deciphers to valid
    // padding, 18 * 16 = 288 bytes remain, the length expected in the log.
    bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x40); // scrambles the padding block
    QVERIFY(testsupport::writeAll(path, bytes));
    LogCapture log;
    CorrectDataReader reader;
    std::vector<CorrectData> data(4);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, kW, kH), data, std::string()), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("File header record data length 294, decrypted data length 288, inconsistent")));

    // One bit flipped in the first block keeps the length and the padding: only the checksum tells.
    const QString sound = build(fourLayouts(), QStringLiteral("sound.bin"));
    const QJsonObject parsed = testsupport::parseFile(sound);
    // Four hexadecimal digits with leading zeros, as in the log message; a checksum of 0x0ab would
    // otherwise be searched for as "ab" and not match "00ab".
    const QString stored = QStringLiteral("%1").arg(parsed.value("checksum").toInt(), 4, 16, QLatin1Char('0'));
    bytes = testsupport::readAll(sound);
    // The cipher text starts after the 512-byte head, so this is the fourth byte of its first
    // block.
    bytes[512 + 3] = char(bytes[512 + 3] ^ 0x01);
    QVERIFY(testsupport::writeAll(path, bytes));
    const QString refused = QStringLiteral("File header checksum %1, checksum of the deciphered data ").arg(stored);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, kW, kH), data, std::string()), -1);
    QVERIFY2(log.hasPrefix(refused), qPrintable(log.lines().join('\n')));
    QVERIFY(data[0].data.empty());
    // A fresh capture, because the refusal by readFileContent is already in the first one and
    // would satisfy the check for initByReadFile.
    LogCapture again;
    QCOMPARE(reader.initByReadFile(path), -1);
    QVERIFY(again.hasPrefix(refused));
    QVERIFY(reader.readRawData(path).isEmpty());
}

// The element count may be smaller than the segment count, which reads the leading segments, but
// not larger. An empty vector is where the forms differ: it succeeds for the head form and fails
// for the old form.
void tst_CorrectDataReader::elementCount()
{
    const QString path = build(fourLayouts());
    LogCapture log;
    CorrectDataReader reader;
    std::vector<CorrectData> none;
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, kW, kH), none, std::string()), 0);
    std::vector<CorrectData> five(5);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, kW, kH), five, std::string()), -1);
    QVERIFY(log.has(QStringLiteral("Data elements 5 exceed the 4 segments of the file")));
    std::vector<CorrectData> two(2);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(0, 0, kW, kH), two, std::string()), 0);
    QCOMPARE(two[1].data.size(), std::size_t(22 * kPixels));

    const QString old = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(old, testsupport::oldFormFile(2, 2, 1)));
    QCOMPARE(reader.readFileContent(utf8(old), CorrectRect(0, 0, 2, 2), none, std::string()), -1);
    QVERIFY(log.has(QStringLiteral("No information obtained")));
    QCOMPARE(reader.readFileContent(utf8(old), CorrectRect(0, 0, 2, 2), two, std::string()), -1);
    QVERIFY(log.has(QStringLiteral("Data elements 2 exceed the 1 segments of the file")));
}

// Every call that opens the file must fail with one log line and leave its outputs alone, so the
// outputs start with recognisable values.
void tst_CorrectDataReader::missingFile()
{
    const std::string path = utf8(m_dir.filePath(QStringLiteral("missing.bin")));
    LogCapture log;
    CorrectDataReader reader;
    int encrypted = 7;
    QCOMPARE(reader.getFileIsEncrypt(path, encrypted), -1);
    QCOMPARE(encrypted, 7);
    std::vector<uchar> values{1};
    QCOMPARE(reader.getRegValue(path, values), -1);
    QCOMPARE(values, std::vector<uchar>{1});
    CorrectRect rect(1, 2, 3, 4);
    std::vector<CorrectCoefType> types{CorrectCoefType::Diagonal};
    QCOMPARE(reader.readFileSegmentInfo(path, rect, types), -1);
    QCOMPARE(rect, CorrectRect(1, 2, 3, 4));
    QCOMPARE(types.size(), std::size_t(1));
    std::vector<CorrectData> data(1);
    QCOMPARE(reader.readFileContent(path, rect, data, std::string()), -1);
    QVERIFY(data[0].data.empty());
    QCOMPARE(reader.initByReadFile(QString::fromStdString(path)), -1);
    QVERIFY(reader.readRawData(QString::fromStdString(path)).isEmpty());
    QSize size(5, 5);
    QByteArray bytes("x");
    QVERIFY(!reader.readOldFile(QString::fromStdString(path), size, bytes));
    QCOMPARE(size, QSize(5, 5));
    QCOMPARE(bytes, QByteArray("x"));
    // One line for each of the seven calls above; an entry point that logged twice or not at all
    // would change the count.
    QCOMPARE(log.lines().count(QStringLiteral("open file error")), 7);
}

void tst_CorrectDataReader::shortFiles()
{
    LogCapture log;
    CorrectDataReader reader;
    // The form name, but not the whole head.
    const QString cut = m_dir.filePath(QStringLiteral("cut.bin"));
    // 300 bytes keep the form name at the start but end inside the 512-byte head. Detecting the
    // form therefore still succeeds, while calls that need the rest of the head fail.
    QVERIFY(testsupport::writeAll(cut, testsupport::readAll(build(fourLayouts())).left(300)));
    int encrypted = -1;
    QCOMPARE(reader.getFileIsEncrypt(utf8(cut), encrypted), 0);
    QCOMPARE(encrypted, 1);
    std::vector<uchar> values;
    QCOMPARE(reader.getRegValue(utf8(cut), values), -1);
    QVERIFY(log.has(QStringLiteral("File header incomplete, file size 300")));
    CorrectRect rect;
    std::vector<CorrectCoefType> types;
    QCOMPARE(reader.readFileSegmentInfo(utf8(cut), rect, types), -1);
    QCOMPARE(reader.initByReadFile(cut), -1);

    // Ten bytes: the old form, and no correction data.
    const QString tiny = m_dir.filePath(QStringLiteral("tiny.bin"));
    // Without the form name a file counts as old form. Ten bytes are less than one 22-byte record,
    // so there is no position to read and the logged rectangle is all zero.
    QVERIFY(testsupport::writeAll(tiny, QByteArray(10, 'a')));
    QCOMPARE(reader.getFileIsEncrypt(utf8(tiny), encrypted), 0);
    QCOMPARE(encrypted, 0);
    QCOMPARE(reader.readFileSegmentInfo(utf8(tiny), rect, types), -1);
    QVERIFY(log.has(QStringLiteral("old file size:10, rect: x:0 y:0 w:0 h:0")));
    QVERIFY(types.empty());
}

void tst_CorrectDataReader::formNameWithoutNul()
{
    const QString path = build(fourLayouts());
    QByteArray bytes = testsupport::readAll(path);
    // Byte 28 is the terminating NUL after the 28 characters of the form name. getFileIsEncrypt
    // and getRegValue include it in the comparison and now take the file for old form.
    bytes[28] = 'X';
    QVERIFY(testsupport::writeAll(path, bytes));
    LogCapture log;
    CorrectDataReader reader;
    int encrypted = -1;
    QCOMPARE(reader.getFileIsEncrypt(utf8(path), encrypted), 0);
    QCOMPARE(encrypted, 0);
    std::vector<uchar> values;
    QCOMPARE(reader.getRegValue(utf8(path), values), -1);
    QVERIFY(log.has(QStringLiteral("Old files have no register information")));
    // Loading the whole file looks at the first 28 bytes only.
    QCOMPARE(reader.initByReadFile(path), 0);
    QCOMPARE(reader.getScreenData().size(), 294);
    QCOMPARE(reader.readRawData(path).size(), 294);
}

// Register counts from 1 to 56 are stored; 57 and 0 are refused, both from a file and through
// setRegValue for 57, and a refused call keeps the earlier values.
void tst_CorrectDataReader::registers()
{
    LogCapture log;
    CorrectDataReader reader;
    QJsonObject spec = fourLayouts();
    // Only the count in the head is raised; it must be rejected before it is used to copy values.
    spec.insert("regValueNum", 57);
    const QString path = build(spec);
    std::vector<uchar> values{4, 4};
    QCOMPARE(reader.getRegValue(utf8(path), values), -1);
    QVERIFY(log.has(QStringLiteral("fileHead.regValueNum > regValueMaxNum || fileHead.regValueNum < 0")));
    QCOMPARE(values, (std::vector<uchar>{4, 4}));

    const QString old = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(old, testsupport::oldFormFile(2, 2, 1)));
    QCOMPARE(reader.getRegValue(utf8(old), values), -1);
    QVERIFY(log.has(QStringLiteral("Old files have no register information")));
    QCOMPARE(values, (std::vector<uchar>{4, 4}));

    QCOMPARE(reader.setRegValue(std::vector<uchar>(56, 0xAB)), 0);
    QCOMPARE(reader.getFileHead().regValueNum, std::uint16_t(56));
    QCOMPARE(reader.getFileHead().regValues[55], std::uint8_t(0xAB));
    QCOMPARE(reader.setRegValue(std::vector<uchar>(57, 1)), -1);
    QVERIFY(log.has(QStringLiteral("Register value length out of range")));
    QCOMPARE(reader.setRegValue({}), -1);
    QVERIFY(log.has(QStringLiteral("The register value is null")));
    // The two refused calls must not have changed the count set by the first one.
    QCOMPARE(reader.getFileHead().regValueNum, std::uint16_t(56));
}

// An old-form file is nothing but 22-byte records, so its size and corner positions have to agree.
// The rectangle comes from the first and last record, the number of screens from the file size.
void tst_CorrectDataReader::oldForm_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("screens");
    QTest::addColumn<QString>("log");
    QTest::newRow("64 x 32") << testsupport::oldFormFile(64, 32, 1) << true << QRect(0, 0, 64, 32) << 1 << QString();
    QTest::newRow("two screens") << testsupport::oldFormFile(3, 2, 2) << true << QRect(0, 0, 3, 2) << 2 << QString();
    QTest::newRow("offset corner") << testsupport::oldFormFile(2, 2, 1, 5, 7) << true << QRect(5, 7, 2, 2) << 1 << QString();
    // One 3 x 2 screen is 6 * 22 = 132 bytes; half of another adds 66 and gives 198, whole records
    // but not whole screens.
    QTest::newRow("screen and a half") << testsupport::oldFormFile(3, 2, 1) + testsupport::oldFormFile(3, 2, 1).right(66) << false << QRect() << 0
                                       << "old file size:198, rect: x:0 y:0 w:3 h:2";
    QTest::newRow("not whole records") << testsupport::oldFormFile(3, 2, 1) + "x" << false << QRect() << 0
                                       << "old file size:133";
    QByteArray reversed = testsupport::oldFormFile(3, 2, 1);
    // Swaps the position bytes of the first and last record, so the first says (2, 1) and the last
    // (0, 0). The width becomes 0 - 2 + 1 = -1 and the height 0 - 1 + 1 = 0.
    std::swap_ranges(reversed.begin(), reversed.begin() + 4, reversed.end() - 22);
    QTest::newRow("last left of and above first") << reversed << false << QRect() << 0
                                                  << "old file size:132, rect: x:2 y:1 w:-1 h:0";
}

void tst_CorrectDataReader::oldForm()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, valid);
    QFETCH(QRect, rect);
    QFETCH(int, screens);
    QFETCH(QString, log);
    const QString path = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(path, file));
    LogCapture capture;
    CorrectDataReader reader;
    // Values that no valid row yields, so a refused file can be told from one whose rectangle was
    // written.
    CorrectRect read(-1, -1, -1, -1);
    std::vector<CorrectCoefType> types;
    QCOMPARE(reader.readFileSegmentInfo(utf8(path), read, types), valid ? 0 : -1);
    QSize size;
    QByteArray bytes;
    QCOMPARE(reader.readOldFile(path, size, bytes), valid);
    if (!valid) {
        QVERIFY2(capture.hasPrefix(log), qPrintable(capture.lines().join('\n')));
        QCOMPARE(read, CorrectRect(-1, -1, -1, -1));
        QCOMPARE(reader.initByReadFile(path), -1);
        QVERIFY(capture.has(QStringLiteral("读旧文件错误")));
        return;
    }
    QCOMPARE(read, CorrectRect(rect.x(), rect.y(), rect.width(), rect.height()));
    // Old files carry no types; every screen is reported as a full matrix.
    QCOMPARE(types, std::vector<CorrectCoefType>(std::size_t(screens), CorrectCoefType::Full));
    QCOMPARE(size, rect.size());
    QCOMPARE(bytes, file);
}

// Cuts a 2 x 2 block out of two stacked 3 x 2 screens. Unlike the computed positions of the head
// form, the stored ones are copied and are not shifted to the corner of the block.
void tst_CorrectDataReader::oldFormContent()
{
    const QByteArray file = testsupport::oldFormFile(3, 2, 2);
    const QString path = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(path, file));
    CorrectDataReader reader;
    std::vector<CorrectData> data(2);
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(1, 0, 2, 2), data, std::string()), 0);
    for (int g = 0; g < 2; ++g) {
        for (int r = 0; r < 2; ++r) {
            // Screen g starts at g * 132, and column 1 of row r lies r * 3 + 1 records further.
            // For g = 1 and r = 1 that is 132 + 88 = 220; 44 bytes cover the two pixels of the
            // row.
            const QByteArray expected = file.mid(g * 132 + (r * 3 + 1) * 22, 44); // positions as stored
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(data[std::size_t(g)].data.data()) + r * 44, 44), expected);
        }
    }
    LogCapture log;
    QCOMPARE(reader.readFileContent(utf8(path), CorrectRect(2, 0, 2, 2), data, std::string()), -1);
    QVERIFY(log.hasPrefix(QStringLiteral("Read partition out of file range, read X：")));
}

// Loads three files into the same reader in turn: a good head-form file, one with the wrong key,
// and an old-form file. The order matters, since the second must leave the first in memory and the
// third must replace it completely.
void tst_CorrectDataReader::initByReadFile()
{
    const QString path = build(fourLayouts());
    CorrectDataReader reader;
    QCOMPARE(reader.initByReadFile(path), 0);
    QCOMPARE(reader.getScreenSize(), QSize(kW, kH));
    QVERIFY(reader.getFiletype());
    QCOMPARE(reader.getGrayCount(), 4);
    QByteArray plain;
    for (const Bytes &segment : m_segments)
        plain += QByteArray(reinterpret_cast<const char *>(segment.data()), int(segment.size()));
    QCOMPARE(reader.getScreenData(), plain);

    // A file that does not decipher to its data length leaves the screen in memory as it was.
    QJsonObject spec = fourLayouts();
    spec.insert("key", "another key");
    const QString wrong = build(spec, QStringLiteral("wrong.bin"));
    LogCapture log;
    QCOMPARE(reader.initByReadFile(wrong), -1);
    QVERIFY(log.has(QStringLiteral("读取的加密数据文件长度不对")));
    QCOMPARE(reader.getScreenData(), plain);
    QCOMPARE(reader.getGrayCount(), 4);

    const QByteArray oldFile = testsupport::oldFormFile(4, 2, 3);
    const QString old = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(old, oldFile));
    QCOMPARE(reader.initByReadFile(old), 0);
    QCOMPARE(reader.getScreenData(), oldFile);
    QCOMPARE(reader.getScreenSize(), QSize(4, 2));
    QCOMPARE(reader.getResolution(), QSize(4, 2));
    QCOMPARE(reader.getGrayCount(), 3);
    // For an old file the head in memory is filled from the file itself: 4 * 2 * 22 * 3 = 528
    // bytes.
    QCOMPARE(reader.getFileHead().dataLength, std::uint32_t(oldFile.size()));
    QVERIFY(!reader.getFiletype());
}

// Head-form files give the deciphered segments joined in order, old-form files their bytes
// unchanged. Neither case needs a file loaded into the reader beforehand.
void tst_CorrectDataReader::readRawData()
{
    CorrectDataReader reader;
    QByteArray plain;
    for (const Bytes &segment : m_segments)
        plain += QByteArray(reinterpret_cast<const char *>(segment.data()), int(segment.size()));
    QCOMPARE(reader.readRawData(build(fourLayouts())), plain);
    const QByteArray oldFile = testsupport::oldFormFile(2, 2, 1);
    const QString old = m_dir.filePath(QStringLiteral("old.bin"));
    QVERIFY(testsupport::writeAll(old, oldFile));
    QCOMPARE(reader.readRawData(old), oldFile);
}

void tst_CorrectDataReader::keys()
{
    QJsonObject spec = fourLayouts();
    spec.insert("key", "site key 42");
    const QString path = build(spec);
    // Declared outside both blocks so that it collects the lines of both readers for the key
    // checks at the end.
    LogCapture log;
    std::vector<CorrectData> data(1);
    const CorrectRect rect(0, 0, kW, kH);
    {
        CorrectDataReader reader;
        QCOMPARE(reader.readFileContent(utf8(path), rect, data, std::string()), -1);
        QCOMPARE(reader.readFileContent(utf8(path), rect, data, "site key 42"), 0);
        // The key argument served that call only.
        QCOMPARE(reader.readFileContent(utf8(path), rect, data, std::string()), -1);
        reader.initKey(QStringLiteral("site key 42"));
        QCOMPARE(reader.readFileContent(utf8(path), rect, data, std::string()), 0);
        // An empty text does not reset the key; the read that follows still succeeds with the one
        // set before.
        reader.initKey(QString());
        QCOMPARE(reader.readFileContent(utf8(path), rect, data, std::string()), 0);
    }
    {
        // A new reader does not know the key set above, so success here depends on initCorrectKey
        // alone.
        CorrectDataReader reader;
        reader.initCorrectKey("site key 42");
        QCOMPARE(reader.initByReadFile(path), 0);
    }
    QVERIFY(!log.mentions(QStringLiteral("site key")));
    QVERIFY(!log.mentions(CorrectDataReader::defaultKeyText()));
}

void tst_CorrectDataReader::emptyScreenOfHugeHeight()
{
    // Found by fuzzing: a head of width 0 and a height near 2^31 made block operations walk two billion
    // empty rows, and sizes beyond int overflowed the rectangle arithmetic. Such a head is refused; an
    // empty screen of the largest height loads and its empty blocks copy nothing.
    LogCapture log;
    CorrectDataReader reader;
    const QString huge = build(QJsonObject{{"width", 0}, {"height", 1866858496}, {"segments", QJsonArray()}});
    QCOMPARE(reader.initByReadFile(huge), -1);
    QVERIFY(log.has(QStringLiteral("Screen size in the file header out of range: 0 x 1866858496")));
    const QString tall = build(QJsonObject{{"width", 0}, {"height", 65535}, {"segments", QJsonArray()}},
                               QStringLiteral("tall.bin"));
    QCOMPARE(reader.initByReadFile(tall), 0);
    QByteArray block("x");
    // Success with an empty result: the earlier "x" must be gone, and the empty block is then
    // accepted by setBlockData for the same rectangle.
    QCOMPARE(reader.getBlockData(QRect(0, 0, 0, 65535), block), 0);
    QVERIFY(block.isEmpty());
    QCOMPARE(reader.setBlockData(QRect(0, 0, 0, 65535), block), 0);
    QCOMPARE(reader.writeFile(m_dir.filePath(QStringLiteral("empty.bin")), QRect(0, 0, 0, 65535), 0), 0);
    // A rectangle reaching the end of int is refused, not overflowed.
    QCOMPARE(reader.getBlockData(QRect(QPoint(0, 0), QPoint(std::numeric_limits<int>::max(), 0)), block), -1);
}

QTEST_GUILESS_MAIN(tst_CorrectDataReader)
#include "tst_correctdatareader.moc"
