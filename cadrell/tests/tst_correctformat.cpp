// File head layout, checksum, cipher and key derivation, interface slot order and head accessors.

#include "CadrellTestSupport.h"

#include <CorrectDataReader.h>
#include <DataEncrypt.h>
#include <core/Checksum.h>
#include <core/SegmentLayout.h>

#include <cstring>

// Pins down the parts a correction file is made of, below the level of whole files: the 512-byte
// head, the 16-bit checksum, the cipher with its key derivation, and the rules for the segment
// table. Expected values are written out by hand or come from openssl and python, so the library
// is not merely compared with itself. The slots are independent and build their objects afresh.
// Two of them guard compatibility: one fixes the order of the virtual functions in
// ICorrectDataReader, the other checks that unfolding segments into records does not depend on how
// the input is sliced.
class tst_CorrectFormat : public QObject
{
    Q_OBJECT
private slots:
    void headConstructor();
    void checksum_data();
    void checksum();
    void checksumWrapsAt32Bits();
    void cipherLengths_data();
    void cipherLengths();
    void cipherMatchesOpenssl();
    void saltChangesCipherText();
    void badPaddingGivesEmpty();
    void legacyEncryptChangesNothing();
    void interfaceSlotOrder();
    void headAccessors();
    void segmentTable_data();
    void segmentTable();
    void unfoldInSlices();
};

void tst_CorrectFormat::headConstructor()
{
    const File_Head head;
    const auto *bytes = reinterpret_cast<const char *>(&head);
    QCOMPARE(QByteArray(bytes, 29), QByteArray("VKCorrectEncryptDataFileForm\0", 29));
    // Every other byte is 0, so two writers of the same screen produce the same file.
    QCOMPARE(QByteArray(bytes + 29, 512 - 29), QByteArray(512 - 29, '\0'));
}

void tst_CorrectFormat::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint16>("expected");
    // Bytes are paired into little-endian words and a last odd byte counts as a low byte: 0x6261 +
    // 0x0063 = 0x62C4, whose complement is 0x9D3B.
    QTest::newRow("abc") << QByteArray("abc") << quint16(0x9D3B);
    QTest::newRow("empty") << QByteArray() << quint16(0xFFFF);
    // The sum 0xFFFF + 0xFFFF = 0x1FFFE has its carry folded back in, giving 0xFFFF and the
    // complement 0.
    QTest::newRow("all ones") << QByteArray(4, '\xff') << quint16(0x0000);
    QTest::newRow("odd byte is low-order") << QByteArray("\x01", 1) << quint16(0xFFFE);
    QTest::newRow("little-endian words") << QByteArray("\x00\x01", 2) << quint16(0xFEFF);
    // 0x0201 + 0x0403 + 0x0005 = 0x0609, with the complement 0xF9F6.
    QTest::newRow("odd length, words across pieces") << QByteArray("\x01\x02\x03\x04\x05", 5) << quint16(0xF9F6);
}

void tst_CorrectFormat::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(quint16, expected);
    QCOMPARE(CorrectDataReader::calculateChecksum(data), expected);
    // Fed a byte at a time, as a data part is deciphered in slices, the sum is the same.
    cadrell::Checksum16 pieces;
    // Single bytes split every word, so the object has to remember between calls whether the next
    // byte is a low or a high one. Handling each piece as a separate odd-length input would put
    // all bytes in the low half.
    for (const char byte : data)
        pieces.add(reinterpret_cast<const std::uint8_t *>(&byte), 1);
    QCOMPARE(pieces.value(), expected);
}

void tst_CorrectFormat::checksumWrapsAt32Bits()
{
    // 65538 words of 0xFFFF sum to 0x1_0000_FFFE: the carry out of bit 31 is dropped, leaving 0xFFFE
    // (folded 0xFFFE, complement 0x0001). A wider accumulator would fold 0x10000FFFE to 0xFFFF -> 0x0000.
    const std::vector<std::uint8_t> data(2 * 65538, 0xFF);
    // 65537 such words sum to exactly 0xFFFFFFFF, so 65538 is the smallest number of them that
    // overflows 32 bits.
    QCOMPARE(cadrell::checksum16(data.data(), data.size()), std::uint16_t(0x0001));
}

void tst_CorrectFormat::cipherLengths_data()
{
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("cipher");
    // Padding adds between 1 and 16 bytes, so the length is (plain / 16 + 1) * 16. An empty input
    // still gives one block, and 16 bytes give 32, not 16.
    QTest::newRow("empty") << 0 << 16;
    QTest::newRow("one block") << 16 << 32;
    QTest::newRow("one block and a byte") << 17 << 32;
    QTest::newRow("two blocks") << 32 << 48;
}

void tst_CorrectFormat::cipherLengths()
{
    QFETCH(int, plain);
    QFETCH(int, cipher);
    DataEncrypt encrypt;
    encrypt.setKey(CorrectDataReader::defaultKeyText());
    const auto bytes = testsupport::pattern(std::size_t(plain), 3);
    const QByteArray in(reinterpret_cast<const char *>(bytes.data()), plain);
    const QByteArray out = encrypt.encrypt_r(in);
    QCOMPARE(out.size(), cipher);
    QCOMPARE(encrypt.decrypt_r(out), in);
}

void tst_CorrectFormat::cipherMatchesOpenssl()
{
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    DataEncrypt encrypt;
    encrypt.setKey(QStringLiteral("some key text"));
    // 43 characters, so the last block is partly padding and openssl has to agree on the padding
    // as well as on the key.
    const QByteArray plain = QByteArray("coefficients of a small screen, not aligned");
    const QByteArray cipher = encrypt.encrypt_r(plain);
    QCOMPARE(testsupport::opensslDecrypt(cipher, testsupport::deriveKey("some key text")), plain);
    // python's hashlib derives the same key as Qt's SHA-256 and the library.
    const QByteArray pythonKey = testsupport::runPython({"key", "some key text"}).trimmed();
    QCOMPARE(pythonKey, testsupport::deriveKey("some key text").toHex());
    // The key may be absent, so the result is tested before it is dereferenced.
    const auto libraryKey = encrypt.cipherKey();
    QVERIFY(libraryKey);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(libraryKey->data()), 16), testsupport::deriveKey("some key text"));
}

void tst_CorrectFormat::saltChangesCipherText()
{
    DataEncrypt plainSalt;
    plainSalt.setKey(QStringLiteral("k"));
    // The copy takes over the key, and the salt is then set on the copy alone. The ciphertexts
    // below therefore differ through the salt and nothing else.
    DataEncrypt salted(plainSalt);
    salted.setSalt(QStringLiteral("pepper"));
    const QByteArray data(40, 'x');
    const QByteArray withSalt = salted.encrypt_r(data);
    QVERIFY(withSalt != plainSalt.encrypt_r(data));
    QCOMPARE(salted.decrypt_r(withSalt), data);
    const auto key = salted.cipherKey();
    QVERIFY(key);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(key->data()), 16), testsupport::deriveKey("k", "pepper"));
}

void tst_CorrectFormat::badPaddingGivesEmpty()
{
    DataEncrypt one;
    one.setKey(QStringLiteral("one"));
    DataEncrypt other;
    other.setKey(QStringLiteral("other"));
    const QByteArray cipher = one.encrypt_r(QByteArray(100, 'a'));
    // Another key almost always breaks the padding; either way no meaningless bytes come back as plain text.
    const QByteArray wrong = other.decrypt_r(cipher);
    QVERIFY(wrong.isEmpty() || wrong != QByteArray(100, 'a'));
    // 100 bytes encipher to 112; one byte less is no whole number of 16-byte blocks, and the
    // result must be empty.
    QVERIFY(one.decrypt_r(cipher.left(cipher.size() - 1)).isEmpty());
    QByteArray flipped = cipher;
    flipped[flipped.size() - 1] = char(flipped[flipped.size() - 1] ^ 0x5a);
    // Asks only for a result other than the original, because a damaged last block can by chance
    // still end in valid padding.
    QVERIFY(one.decrypt_r(flipped) != QByteArray(100, 'a'));
}

void tst_CorrectFormat::legacyEncryptChangesNothing()
{
    DataEncrypt encrypt;
    QByteArray out("unchanged");
    // Returns 0 but leaves the output as it was, so callers that need a result have to use
    // encrypt_r and decrypt_r.
    QCOMPARE(encrypt.encrypt(QByteArray("x"), out), 0);
    QCOMPARE(encrypt.decrypt(QByteArray("x"), out), 0);
    QCOMPARE(out, QByteArray("unchanged"));
}

namespace {

// Slot of a virtual member in the Itanium C++ ABI: the member pointer holds 1 + its byte offset in the vtable.
template <typename Member>
long vtableSlot(Member member)
{
    std::ptrdiff_t raw = 0;
    // A member pointer cannot be cast to an integer, so its leading bytes are copied out. With
    // 8-byte pointers a raw value of 17 gives (17 - 1) / 8 = slot 2.
    std::memcpy(&raw, &member, sizeof raw);
    return long((raw - 1) / std::ptrdiff_t(sizeof(void *)));
}

} // namespace

void tst_CorrectFormat::interfaceSlotOrder()
{
    using I = ICorrectDataReader;
    // Slots 0 and 1 hold the two destructors.
    const QList<long> order = {
        vtableSlot(&I::initKey), vtableSlot(&I::initResolution), vtableSlot(&I::initByReadFile),
        vtableSlot(&I::getBlockData), vtableSlot(&I::setBlockData), vtableSlot(&I::writeFile),
        vtableSlot(&I::getFileHead), vtableSlot(&I::setFileHead), vtableSlot(&I::getFiletype),
        vtableSlot(&I::getResolution), vtableSlot(&I::setGrayCount), vtableSlot(&I::getGrayCount),
        vtableSlot(&I::setGrayData), vtableSlot(&I::getGrayData), vtableSlot(&I::setMutiStorageMode),
        vtableSlot(&I::getMutiStorageMode), vtableSlot(&I::initCorrectKey), vtableSlot(&I::initScreenInfo),
        vtableSlot(&I::setRegValue), vtableSlot(&I::getRegValue), vtableSlot(&I::writeCorrectFile),
        vtableSlot(&I::readFileContent), vtableSlot(&I::readFileSegmentInfo), vtableSlot(&I::getFileIsEncrypt)};
    QCOMPARE(order.size(), 24);
    // The 24 functions must take slots 2 to 25 in this order. Callers compiled against the
    // interface use the slot number, so inserting or moving a virtual function would make them
    // call the wrong one.
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(order[i], long(i + 2));
    QVERIFY(std::is_abstract_v<ICorrectDataReader>);
}

void tst_CorrectFormat::headAccessors()
{
    LogCapture log;
    CorrectDataReader reader;
    QVERIFY(reader.getFiletype());
    reader.setGrayCount(20);
    QCOMPARE(reader.getGrayCount(), 20);
    // Both values are refused with a message and the count stays at 20, the size of the segment
    // table.
    reader.setGrayCount(21);
    reader.setGrayCount(-1);
    QCOMPARE(reader.getGrayCount(), 20);
    QCOMPARE(log.lines().count(QStringLiteral("Data is out of bounds")), 2);

    grayData_Define entry;
    entry.index = 19;
    entry.coefType = 3;
    entry.start = 7;
    entry.end = 10;
    reader.setGrayData(19, entry);
    reader.setGrayData(20, entry);
    grayData_Define copy;
    reader.getGrayData(19, copy);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&copy), 14), QByteArray(reinterpret_cast<const char *>(&entry), 14));
    grayData_Define untouched;
    untouched.start = 99;
    reader.getGrayData(20, untouched);
    QCOMPARE(untouched.start, 99u);
    // Two messages from the counts and two from index 20, once for setting and once for getting.
    // The valid indexes end at 19.
    QCOMPARE(log.lines().count(QStringLiteral("Data is out of bounds")), 4);

    reader.setMutiStorageMode(0x12345);
    // The field has 16 bits, so the upper part of 0x12345 is dropped without a message.
    QCOMPARE(reader.getMutiStorageMode(), 0x2345);

    File_Head head = reader.getFileHead();
    head.width = 640;
    head.height = 480;
    // Changes one character of the signature, after which getFiletype no longer recognises the
    // head.
    head.encryptStr[3] = 'x';
    reader.setFileHead(head);
    QCOMPARE(reader.getResolution(), QSize(640, 480));
    QVERIFY(!reader.getFiletype());
    const File_Head back = reader.getFileHead();
    QCOMPARE(std::memcmp(&head, &back, sizeof head), 0);
}

void tst_CorrectFormat::segmentTable_data()
{
    // A 2 x 2 screen: 4 pixels.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<QList<int>>("entries"); // start, end per segment
    QTest::addColumn<QString>("error");
    // Four pixels at 18, 6 and 3 bytes make lengths of 72, 24 and 12, which add up to 108.
    QTest::newRow("types 1, 2, 3") << 2 << 108 << QList<int>{0, 72, 72, 96, 96, 108} << QString();
    QTest::newRow("22-byte records") << 2 << 88 << QList<int>{0, 88} << QString();
    QTest::newRow("first not at 0") << 2 << 88 << QList<int>{4, 76} << QString("Segment 1");
    // The second length, 104 - 80 = 24, is valid for type 2. What fails is the start, as segments
    // must follow each other without a gap: 80 is not 72.
    QTest::newRow("gap between segments") << 2 << 200 << QList<int>{0, 72, 80, 104} << QString("Segment 2");
    QTest::newRow("end past data length") << 2 << 50 << QList<int>{0, 72} << QString("Segment 1");
    QTest::newRow("end before start") << 2 << 88 << QList<int>{0, 72, 72, 10} << QString("Segment 2");
    // 20 bytes for 4 pixels would be 5 per pixel, which matches none of the layouts of 18, 6, 3 or
    // 22 bytes.
    QTest::newRow("length of no layout") << 2 << 20 << QList<int>{0, 20} << QString("Paragraph 1 data is not assigned a value");
    QTest::newRow("zero width") << 0 << 0 << QList<int>{} << QString("Screen size");
    QTest::newRow("width over 16 bits") << 65536 << 0 << QList<int>{} << QString("Screen size");
}

void tst_CorrectFormat::segmentTable()
{
    QFETCH(int, width);
    QFETCH(int, dataLength);
    QFETCH(QList<int>, entries);
    QFETCH(QString, error);
    File_Head head;
    head.width = std::uint32_t(width);
    head.height = 2;
    head.dataLength = std::uint32_t(dataLength);
    head.grayScaleNum = std::uint16_t(entries.size() / 2);
    for (int k = 0; k < entries.size() / 2; ++k) {
        head.grayData[k].start = std::uint32_t(entries[2 * k]);
        head.grayData[k].end = std::uint32_t(entries[2 * k + 1]);
    }
    const QString message = QString::fromStdString(cadrell::segmentTableError(head));
    if (error.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.startsWith(error), qPrintable(message));
}

void tst_CorrectFormat::unfoldInSlices()
{
    // Four segments of every layout on a 5 x 3 screen, fed whole and in slices that split pixels.
    constexpr int kW = 5;
    constexpr int kH = 3;
    const int layouts[] = {18, 6, 3, 22};
    const cadrell::PixelRect rect{1, 1, 3, 2};
    const std::vector<std::uint8_t> plain = testsupport::pattern(std::size_t(kW * kH * (18 + 6 + 3 + 22)), 9);
    const auto unfold = [&](std::size_t sliceCycle) {
        // All four buffers exist, filled with zeros, before pointers into them are handed over.
        // The vector must not grow afterwards, since the unfolder writes through those pointers.
        std::vector<std::vector<std::uint8_t>> out(4, std::vector<std::uint8_t>(std::size_t(rect.width * rect.height) * 22));
        std::vector<cadrell::SegmentUnfolder::Segment> segments;
        std::uint64_t start = 0;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t length = std::uint64_t(kW * kH * layouts[k]);
            segments.push_back({start, length, layouts[k], out[std::size_t(k)].data()});
            start += length;
        }
        cadrell::SegmentUnfolder unfolder(segments, kW, rect);
        // Slice lengths run from 1 up to sliceCycle and start over: a cycle of 5 feeds 1, 2, 3, 4,
        // 5, 1 and so on. The position moves on by the slice just fed before the next length is
        // chosen, and std::min cuts the last slice to what is left.
        for (std::size_t at = 0, step = 1; at < plain.size(); at += step, step = step % sliceCycle + 1)
            unfolder.feed(plain.data() + at, std::min(step, plain.size() - at));
        return out;
    };
    const auto whole = unfold(plain.size());
    for (const std::size_t cycle : {1u, 2u, 5u, 7u, 23u})
        QVERIFY2(unfold(cycle) == whole, qPrintable(QString::number(cycle)));
    // Pixel (2, 2) of the screen is record (1, 1) of the rect, record 4.
    const std::size_t record = 4 * 22;
    QCOMPARE(std::memcmp(whole[0].data() + record + 4, plain.data() + (2 * kW + 2) * 18, 18), 0);
    // Positions count from the corner of the rectangle, so screen pixel (2, 2) becomes (1, 1). The
    // explicit length is needed because the literal contains zero bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(whole[0].data()) + record, 4), QByteArray("\0\0\x01\x01", 4));
    const std::size_t typeThree = std::size_t(kW * kH * (18 + 6));
    // Type 3 data starts at 15 * 24 = 360 and the pixel has index 12, so byte 360 + 36 + 1 = 397
    // is the low byte of m11. The file has no high byte for it, and the record gets 0.
    QCOMPARE(whole[2][record + 12], plain[typeThree + (2 * kW + 2) * 3 + 1]);
    QCOMPARE(whole[2][record + 13], std::uint8_t(0));
    const std::size_t records = std::size_t(kW * kH * (18 + 6 + 3));
    // A segment that already holds records is copied as it stands, position bytes included, so
    // these are not renumbered for the rectangle.
    QCOMPARE(std::memcmp(whole[3].data() + record, plain.data() + records + (2 * kW + 2) * 22, 22), 0);
}

QTEST_GUILESS_MAIN(tst_CorrectFormat)
#include "tst_correctformat.moc"
