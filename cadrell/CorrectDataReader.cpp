/*
 * Reads, builds and writes files of per-pixel correction coefficients, and holds one set of them
 * in memory as the current screen. The old form is bare 22-byte records; the head form is a plain
 * head followed by one enciphered data part. Readers call readHead() to tell the form, then
 * readOldScreen() or readDataPart(). m_fileHead, m_screenData and m_screenSize describe the
 * screen, m_storage and m_recordScreen its layout; initByReadFile(), initScreenInfo() or
 * initResolution() must fill them before blocks or segments are written. writeCorrectFile() saves
 * the whole screen and writeFile() one rectangle, both through saveFile().
 */
#include "CorrectDataReader.h"

#include "DataEncrypt.h"
#include "WholeFile.h"
#include "core/Checksum.h"
#include "core/SegmentLayout.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

using cadrell::Bytes;
using cadrell::PixelRect;

namespace {

// Files are deciphered and enciphered in slices of this size, so no second copy of a screen is held.
constexpr qint64 kSliceBytes = 4 * 1024 * 1024;
// QByteArray sizes are cast to int below, so larger data are refused first. The limit is
// 2147483647 - 64 = 2147483583 bytes, which is room for 97612890 whole records of 22 bytes.
constexpr std::uint64_t kMaxQByteArray = std::uint64_t(std::numeric_limits<int>::max()) - 64;

void logLine(const QString &text)
{
    qDebug().noquote() << text;
}

QString pathOf(const std::string &path)
{
    return QString::fromStdString(path);
}

// The tuple holds x, y, width and height in that order. PixelRect holds them in 64 bits, so that
// width times height of two int values cannot overflow.
PixelRect toPixelRect(const CorrectRect &rect)
{
    return {std::get<0>(rect), std::get<1>(rect), std::get<2>(rect), std::get<3>(rect)};
}

// From the corners, in 64 bits: QRect::width() itself overflows for rects reaching the ends of int.
PixelRect toPixelRect(const QRect &rect)
{
    // QRect's right and bottom are the last pixel inside, hence the + 1: a rect 1280 wide at x 0
    // has right 1279, and 1279 - 0 + 1 = 1280. An empty QRect has its right one below its left and
    // gives width 0.
    return {rect.left(), rect.top(), std::int64_t(rect.right()) - rect.left() + 1,
            std::int64_t(rect.bottom()) - rect.top() + 1};
}

QString rectText(const PixelRect &rect)
{
    return QStringLiteral("X：%1 Y: %2 W: %3 H: %4").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height);
}

// Runs one operation of the library; an exception (in practice std::bad_alloc for a screen too large for
// this machine) becomes a logged failure instead of crossing the library boundary.
template <typename Result, typename Body>
Result guarded(const char *operation, Result failure, Body &&body)
{
    try {
        return body();
    } catch (const std::exception &error) {
        logLine(QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), QString::fromLocal8Bit(error.what())));
        // Callers pass the value they also return for their own refusals (-1, false or an empty
        // array), so running out of memory looks to the library's user like any other failed call.
        return failure;
    }
}

QByteArray toByteArray(const Bytes &bytes)
{
    if (bytes.size() > kMaxQByteArray) {
        logLine(QStringLiteral("Data of %1 bytes is too large for one array").arg(bytes.size()));
        // An empty array is also what empty data give, so a caller that must tell the two apart
        // has to compare the sizes, as readOldFile() does.
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

// Only builds the text. It is passed ready-made to dataPartMatches(), which logs it if the data
// part could not be deciphered or has the wrong length.
QString lengthMismatch(const File_Head &head, qint64 plainLength)
{
    return QStringLiteral("File header record data length %1, decrypted data length %2, inconsistent")
        .arg(head.dataLength)
        .arg(plainLength);
}

bool sizeInRange(std::int64_t width, std::int64_t height)
{
    // Both sides are bounded before any multiplication or allocation, and still as 64-bit values,
    // so a side too large for int is refused here and not cut down by a later cast.
    if (width >= 1 && height >= 1 && width <= cadrell::kMaxScreenSide && height <= cadrell::kMaxScreenSide)
        return true;
    logLine(QStringLiteral("Screen size %1 x %2 out of range").arg(width).arg(height));
    return false;
}

// The plain data part's length and the segment bounds are 32-bit fields of the head.
bool fitsFileFormat(std::uint64_t dataBytes)
{
    // The limit is 4294967295 bytes over all segments together, which is 195225786 records of 22
    // bytes. Checking before the casts to 32 bits keeps a larger screen from being stored with
    // wrapped lengths.
    if (dataBytes <= std::numeric_limits<std::uint32_t>::max())
        return true;
    logLine(QStringLiteral("Screen data of %1 bytes exceeds what a correction-data file can hold").arg(dataBytes));
    return false;
}

} // namespace

// What one look at a file yields: the head, how much of it was there, the file's size and its last
// 22 bytes. The last record is needed because the old form has no head, and its geometry is worked
// out from the first record, the last record and the size.
struct CorrectDataReader::HeadRead
{
    File_Head head;
    qint64 headBytes = 0;               // bytes of the head actually present in the file
    qint64 fileSize = 0;
    std::uint8_t last[cadrell::kRecordSize] = {};
    // The stricter of the two tests for the head form: the name must also be terminated, so at
    // least one byte past it must be present. getFileIsEncrypt(), getRegValue(),
    // readFileSegmentInfo() and readFileContent() decide by this one.
    bool isHeadForm() const { return headBytes > qint64(cadrell::kFormNameLength) && cadrell::hasTerminatedFormName(head); }
    // The looser test, without the terminator, used by initByReadFile() and readRawData().
    // Changing one test without the other changes which files the two groups of methods take for
    // the head form.
    bool hasForm28() const { return headBytes >= qint64(cadrell::kFormNameLength) && cadrell::hasFormName(head); }
    // Head complete, at most 20 segments, and a table whose segments fit the data part and the screen.
    bool usableTable() const
    {
        // The order matters: the fields of a head cut short mean nothing, and the segment count
        // has to be bounded before callers use it to index grayData.
        if (!complete())
            return false;
        if (head.grayScaleNum > cadrell::kMaxSegments) {
            logLine(QStringLiteral("Grey level of new file header:%1, initialization error").arg(head.grayScaleNum));
            return false;
        }
        const std::string tableError = cadrell::segmentTableError(head);
        if (!tableError.empty()) {
            logLine(QString::fromStdString(tableError));
            return false;
        }
        return true;
    }
    bool complete() const
    {
        // Logs the reason itself, so callers only have to return. A file can carry the form name
        // and still end inside the head.
        if (headBytes >= qint64(cadrell::kHeadSize))
            return true;
        logLine(QStringLiteral("File header incomplete, file size %1").arg(fileSize));
        return false;
    }
};

ICorrectDataReader::~ICorrectDataReader() = default;

// The object can read and write with the default key from the start; initKey() is needed only for
// files made with another one.
CorrectDataReader::CorrectDataReader()
    : m_cipher(std::make_unique<DataEncrypt>())
    , m_keyText(defaultKeyText())
{
    m_cipher->setKey(m_keyText);
}

// Defined here and not in the header because deleting m_cipher needs DataEncrypt as a complete
// type.
CorrectDataReader::~CorrectDataReader() = default;

QString CorrectDataReader::defaultKeyText()
{
    return QStringLiteral("vt40517926pwhd");
}

// An empty key is ignored and the one in use stays. The text is kept beside the cipher because
// readDataPart() may set another key for one read and then restores this one from m_keyText.
void CorrectDataReader::initKey(QString key)
{
    if (key.isEmpty())
        return;
    m_keyText = key;
    m_cipher->setKey(m_keyText);
}

void CorrectDataReader::initCorrectKey(const std::string &key)
{
    // fromStdString() takes the bytes as UTF-8, so a key with characters outside ASCII must arrive
    // in that encoding to give the same text as through initKey().
    initKey(QString::fromStdString(key));
}

// ---- head accessors ----

File_Head CorrectDataReader::getFileHead()
{
    // Returns a copy: changes to it reach the reader only when it is handed back through
    // setFileHead().
    return m_fileHead;
}

// Replaces the head as a whole and checks nothing. The screen in memory and m_screenSize stay as
// they are, so a head with other sizes no longer describes the data held.
void CorrectDataReader::setFileHead(File_Head head)
{
    m_fileHead = head;
}

bool CorrectDataReader::getFiletype()
{
    // Judges the head in memory, not a file. initScreenInfo() and initResolution() write the form
    // name, while a screen loaded from an old file keeps that file's first bytes here.
    return cadrell::hasFormName(m_fileHead);
}

QSize CorrectDataReader::getResolution()
{
    // The size the head states; getScreenSize() gives the size the data in memory were built with.
    // The two differ after setFileHead() with another size.
    return QSize(int(m_fileHead.width), int(m_fileHead.height));
}

void CorrectDataReader::setGrayCount(int count)
{
    // The count may equal kMaxSegments, whereas an index in setGrayData() and getGrayData() must
    // stay below it. A refused call leaves the old count.
    if (count < 0 || count > cadrell::kMaxSegments) {
        logLine(QStringLiteral("Data is out of bounds"));
        return;
    }
    m_fileHead.grayScaleNum = std::uint16_t(count);
}

int CorrectDataReader::getGrayCount()
{
    return m_fileHead.grayScaleNum;
}

void CorrectDataReader::setGrayData(int index, grayData_Define entry)
{
    if (index < 0 || index >= cadrell::kMaxSegments) {
        logLine(QStringLiteral("Data is out of bounds"));
        return;
    }
    // Sets the table entry alone: neither the segment count nor the screen data follow, so the
    // caller has to keep all three in agreement.
    m_fileHead.grayData[index] = entry;
}

void CorrectDataReader::getGrayData(int index, grayData_Define &entry)
{
    if (index < 0 || index >= cadrell::kMaxSegments) {
        logLine(QStringLiteral("Data is out of bounds"));
        // The caller's entry is left as it was passed in, and the log is the only sign of the
        // refusal.
        return;
    }
    entry = m_fileHead.grayData[index];
}

void CorrectDataReader::setMutiStorageMode(int mode)
{
    // The field has 16 bits and keeps the low ones: 65537 is stored as 1 and -1 as 65535.
    // initScreenInfo() and initResolution() set the mode to 0, so it must be set after them.
    m_fileHead.mutiStorageMode = std::uint16_t(mode & 0xFFFF);
}

int CorrectDataReader::getMutiStorageMode()
{
    return m_fileHead.mutiStorageMode;
}

quint16 CorrectDataReader::calculateChecksum(const QByteArray &data)
{
    // The same sum that the head stores. It is taken over plain data, so it has to be compared
    // with deciphered bytes and not with the bytes of a head-form file.
    return cadrell::checksum16(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
}

QByteArray CorrectDataReader::getScreenData()
{
    // Copies the data in whatever layout they are held, records or packed segments. The result is
    // empty when the screen does not fit one array.
    return guarded("getScreenData", QByteArray(), [&] { return toByteArray(m_screenData); });
}

QSize CorrectDataReader::getScreenSize()
{
    return m_screenSize;
}

bool CorrectDataReader::BlockExport_ModifyPos(tagBinPixel_Inside *record, QPoint pos)
{
    if (!record)
        return true;
    // Each coordinate is split into a high and a low byte, with x in bytes 1 and 3 and y in bytes
    // 0 and 2. The point (300, 700) gives pos[1] = 1 and pos[3] = 44 for x, and pos[0] = 2 and
    // pos[2] = 188 for y.
    record->pos[1] = std::uint8_t(pos.x() / 256);
    record->pos[3] = std::uint8_t(pos.x() % 256);
    record->pos[0] = std::uint8_t(pos.y() / 256);
    record->pos[2] = std::uint8_t(pos.y() % 256);
    return true;
}

// ---- file access ----

bool CorrectDataReader::readHead(const QString &path, HeadRead &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("open file error"));
        return false;
    }
    std::uint8_t raw[cadrell::kHeadSize] = {};
    // QFile::read() answers -1 on an error. It is turned into 0, so a failed read is treated like
    // an empty file and the cast to an unsigned size below stays correct.
    read.headBytes = std::max<qint64>(0, file.read(reinterpret_cast<char *>(raw), qint64(sizeof raw)));
    read.head = cadrell::headFromBytes(raw, std::size_t(read.headBytes));
    read.fileSize = file.size();
    // A file shorter than one record has no last record: `last` then stays zero, and callers check
    // the file size before they use it.
    if (read.fileSize >= qint64(cadrell::kRecordSize) && file.seek(read.fileSize - qint64(cadrell::kRecordSize)))
        file.read(reinterpret_cast<char *>(read.last), qint64(cadrell::kRecordSize));
    // A short or empty file also counts as read. Whether enough of the head was there is for
    // isHeadForm(), hasForm28() and complete() to say.
    return true;
}

// Deciphers the part behind the head slice by slice, passing each piece of plain data to the sink
// and summing it on the way. The sink therefore gets bytes before anything has been verified: a
// caller must collect them aside and keep them only after this returned true and dataPartMatches()
// agreed.
bool CorrectDataReader::readDataPart(const QString &path, const QString &keyText, const PlainSink &sink,
                                     qint64 &plainLength, std::uint16_t &checksum)
{
    // Both results are set before the first possible failure, since callers hand them to
    // dataPartMatches() and its log line even when this returns false.
    plainLength = 0;
    cadrell::Checksum16 sum;
    checksum = sum.value();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("open file error"));
        return false;
    }
    if (!file.seek(qint64(cadrell::kHeadSize)))
        return false;
    // The cipher object is shared, so the key of this read is set only long enough to derive the
    // cipher key. The reader's own key is put back before the result is tested, so a key that
    // cannot be used does not stay behind for the next write.
    m_cipher->setKey(keyText);
    const auto key = m_cipher->cipherKey();
    m_cipher->setKey(m_keyText);
    if (!key)
        return false;
    const qint64 cipherBytes = file.size() - file.pos();
    // A small file gets a small buffer: 1 MiB of data needs 1 MiB, and 10 MiB are read as slices
    // of 4, 4 and 2 MiB. The lower bound 0 keeps a negative length from becoming a huge unsigned
    // size.
    Bytes slice(std::size_t(std::max<qint64>(0, std::min(cipherBytes, kSliceBytes))));
    // A block cipher can hold bytes back in one call and give them out in the next, so the output
    // of a slice may be longer than the slice; the extra block leaves room for that.
    Bytes plain(slice.size() + cadrell::kCipherBlock);
    cadrell::CbcCipher cipher(cadrell::CbcCipher::Mode::Decrypt, *key);
    for (qint64 left = cipherBytes; left > 0;) {
        const qint64 got = file.read(reinterpret_cast<char *>(slice.data()), std::min(left, kSliceBytes));
        // The file gave less than its size promised. Without this exit `left` would stop shrinking
        // and the loop would not end.
        if (got <= 0)
            return false;
        const auto produced = cipher.update(slice.data(), std::size_t(got), plain.data());
        if (!produced)
            return false;
        sink(plain.data(), *produced);
        sum.add(plain.data(), *produced);
        plainLength += qint64(*produced);
        left -= got;
    }
    // The cipher may still hold the end of the data; without this step those bytes would be
    // missing from the sink, the length and the checksum.
    const auto tail = cipher.finish(plain.data());
    if (!tail)
        return false;
    sink(plain.data(), *tail);
    sum.add(plain.data(), *tail);
    plainLength += qint64(*tail);
    checksum = sum.value();
    return true;
}

// The one gate between deciphered bytes and their use: readFileContent(), initByReadFile() and
// readRawData() all pass through it. The caller supplies the log line for a wrong length, since
// the wording differs between them.
bool CorrectDataReader::dataPartMatches(const File_Head &head, bool deciphered, qint64 plainLength,
                                        std::uint16_t checksum, const QString &lengthLine)
{
    // A failed deciphering comes first, because the length and checksum then cover only part of
    // the data. It shares its log line with a wrong length.
    if (!deciphered || plainLength != qint64(head.dataLength)) {
        logLine(lengthLine);
        return false;
    }
    // Every writer stores the checksum: data that does not match it were altered or damaged.
    if (checksum != head.checksum) {
        // Both sums are printed as four hexadecimal digits filled with zeros, so 171 appears as
        // 00ab.
        logLine(QStringLiteral("File header checksum %1, checksum of the deciphered data %2, inconsistent")
                    .arg(head.checksum, 4, 16, QLatin1Char('0'))
                    .arg(checksum, 4, 16, QLatin1Char('0')));
        return false;
    }
    return true;
}

// Loads a whole old-form file without touching the reader's own screen. `size` and `data` are
// assigned only at the end, so after a failure they hold what the caller put there.
bool CorrectDataReader::readOldScreen(const QString &path, QSize &size, Bytes &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("open file error"));
        return false;
    }
    const qint64 length = file.size();
    // The old form is nothing but 22-byte records, so any other length cannot be one. An empty
    // file passes this test and goes on to the geometry check without records.
    if (length % qint64(cadrell::kRecordSize) != 0)
        return false;
    std::uint8_t first[cadrell::kRecordSize] = {};
    std::uint8_t last[cadrell::kRecordSize] = {};
    // The tests run in this order because each read moves the file position. A length above 0 is
    // here at least 22, so the seek to the last record cannot go below 0; in a file of one record,
    // first and last are the same.
    const bool gotRecords = length > 0
                            && file.read(reinterpret_cast<char *>(first), qint64(sizeof first)) == qint64(sizeof first)
                            && file.seek(length - qint64(sizeof last))
                            && file.read(reinterpret_cast<char *>(last), qint64(sizeof last)) == qint64(sizeof last);
    // Null pointers tell the geometry check that no records could be read, so the zeroed buffers
    // are not taken for pixel positions.
    const cadrell::OldFormGeometry geometry =
        cadrell::oldFormGeometry(gotRecords ? first : nullptr, gotRecords ? last : nullptr, std::uint64_t(length));
    if (!geometry.valid) {
        logLine(QStringLiteral(" file data error "));
        return false;
    }
    Bytes bytes(std::size_t(length), 0);
    // The geometry check left the position at the end of the file, so the read has to start again
    // from 0. A partial read is refused, as it would leave zero records at the end.
    if (!file.seek(0) || file.read(reinterpret_cast<char *>(bytes.data()), length) != length) {
        logLine(QStringLiteral(" file data error "));
        return false;
    }
    logLine(QStringLiteral("fileSize: %1").arg(length));
    size = QSize(int(geometry.width), int(geometry.height));
    data = std::move(bytes);
    return true;
}

// Writes an optional plain head and then the data, enciphered or as they are. The old form passes
// no head and no enciphering, the head form both; `size` is the plain length in either case.
bool CorrectDataReader::saveFile(const QString &path, const File_Head *head, const std::uint8_t *data,
                                 std::size_t size, bool encipher)
{
    std::optional<cadrell::Key128> key;
    if (encipher) {
        logLine(QStringLiteral("明文长度：%1").arg(size));
        // The key is fetched before any file is created, so a missing key fails without touching
        // the disk.
        key = m_cipher->cipherKey();
        if (!key) {
            logLine(QStringLiteral("Correction data could not be enciphered"));
            return false;
        }
    }
    // Beside the target and put in place only once whole: a failure midway leaves an existing file as it was.
    WholeFile file(path);
    const bool written = file.writeWith([&](QIODevice &device) {
        const auto put = [&device](const void *bytes, std::size_t count) {
            // A short write counts as a failure, so a full disk is not mistaken for success.
            return device.write(static_cast<const char *>(bytes), qint64(count)) == qint64(count);
        };
        // The head goes out as the bytes of the struct, and readDataPart() looks for the data at
        // kHeadSize. The size of File_Head must therefore stay equal to kHeadSize.
        bool ok = !head || put(head, sizeof(File_Head));
        if (ok && !encipher)
            return put(data, size);
        if (!ok)
            return false;
        cadrell::CbcCipher cipher(cadrell::CbcCipher::Mode::Encrypt, *key);
        Bytes out(std::size_t(kSliceBytes) + cadrell::kCipherBlock);
        // One cipher object runs through all slices, since in CBC each block depends on the one
        // before; a new cipher for each slice would give data that readDataPart() could not
        // decipher in one pass.
        for (std::size_t at = 0; ok && at < size; at += std::size_t(kSliceBytes)) {
            const std::size_t slice = std::min(size - at, std::size_t(kSliceBytes));
            const auto produced = cipher.update(data + at, slice, out.data());
            ok = produced && put(out.data(), *produced);
        }
        // After a failed slice the cipher is not finished: the empty optional makes the callback
        // return false, and the file is not put in place.
        const auto tail = ok ? cipher.finish(out.data()) : std::nullopt;
        return tail && put(out.data(), *tail);
    });
    if (!written)
        logLine(QStringLiteral("write file error: %1").arg(file.systemError()));
    return written;
}

// ---- reading ----

int CorrectDataReader::getFileIsEncrypt(const std::string &path, int &encrypted)
{
    logLine(QStringLiteral("getFileIsEncrypt start"));
    HeadRead read;
    if (!readHead(pathOf(path), read))
        return -1;
    // Only the form name at the start decides; nothing is deciphered, so a file with damaged data
    // still gives 1. A file too short for the name gives 0, and `encrypted` is untouched when the
    // file cannot be opened.
    encrypted = read.isHeadForm() ? 1 : 0;
    logLine(QStringLiteral("getFileIsEncrypt sucess"));
    return 0;
}

// The registers lie in the plain head, so they are read without a key and without checking the
// data part. `values` is replaced on success and left alone on failure.
int CorrectDataReader::getRegValue(const std::string &path, std::vector<uchar> &values)
{
    logLine(QStringLiteral("getRegValue start"));
    HeadRead read;
    if (!readHead(pathOf(path), read))
        return -1;
    if (!read.isHeadForm()) {
        logLine(QStringLiteral("Old files have no register information"));
        return -1;
    }
    if (!read.complete())
        return -1;
    // The count comes from the file and sets how far the copy below reads, so it must not exceed
    // the array in the head.
    if (read.head.regValueNum > cadrell::regValueMaxNum) {
        logLine(QStringLiteral("fileHead.regValueNum > regValueMaxNum || fileHead.regValueNum < 0"));
        return -1;
    }
    values.assign(read.head.regValues, read.head.regValues + read.head.regValueNum);
    return 0;
}

// Changes the head in memory only; the registers reach a file with the next write in the head
// form. An empty list is refused, so this call cannot set the count to zero.
int CorrectDataReader::setRegValue(const std::vector<uchar> &values)
{
    logLine(QStringLiteral("setRegValue start"));
    // writeCorrectFile() holds the same lock, so the registers and their count cannot change while
    // it saves the head.
    const std::lock_guard<std::mutex> lock(m_lock);
    if (values.size() > std::size_t(cadrell::regValueMaxNum)) {
        logLine(QStringLiteral("Register value length out of range"));
        return -1;
    }
    if (values.empty()) {
        logLine(QStringLiteral("The register value is null"));
        return -1;
    }
    m_fileHead.regValueNum = std::uint16_t(values.size());
    std::copy(values.begin(), values.end(), m_fileHead.regValues);
    return 0;
}

// Reports the file's rectangle and one type per segment from the head or the old-form geometry,
// without deciphering. The types are appended to what the vector already holds, so pass an empty
// one to get this file's types alone.
int CorrectDataReader::readFileSegmentInfo(const std::string &path, CorrectRect &rect,
                                           std::vector<CorrectCoefType> &types)
{
    logLine(QStringLiteral("readFileSegmentInfo start"));
    HeadRead read;
    if (!readHead(pathOf(path), read))
        return -1;
    if (read.isHeadForm()) {
        const File_Head &head = read.head;
        if (!read.usableTable())
            return -1;
        rect = CorrectRect(int(head.x), int(head.y), int(head.width), int(head.height));
        for (int k = 0; k < head.grayScaleNum; ++k)
            types.push_back(CorrectCoefType(head.grayData[k].coefType));
    } else {
        const bool hasRecords = read.fileSize >= qint64(cadrell::kRecordSize);
        // An old file has no head, so the bytes read as one are its first records. The first
        // record lies where the form name would be, at the start of encryptStr.
        const std::uint8_t *first = reinterpret_cast<const std::uint8_t *>(read.head.encryptStr);
        const cadrell::OldFormGeometry geometry = cadrell::oldFormGeometry(
            hasRecords ? first : nullptr, hasRecords ? read.last : nullptr, std::uint64_t(read.fileSize));
        if (!geometry.valid) {
            logLine(QStringLiteral("old file size:%1, rect: x:%2 y:%3 w:%4 h:%5")
                        .arg(read.fileSize)
                        .arg(geometry.x)
                        .arg(geometry.y)
                        .arg(geometry.width)
                        .arg(geometry.height));
            return -1;
        }
        rect = CorrectRect(int(geometry.x), int(geometry.y), int(geometry.width), int(geometry.height));
        // Old files store full records and no type, so each whole screen found in the file is
        // reported as one Full segment.
        types.insert(types.end(), std::size_t(geometry.screens), CorrectCoefType::Full);
    }
    logLine(QStringLiteral("readFileSegmentInfo sucess"));
    return 0;
}

// Reads one rectangle of the first data.size() segments, so the caller chooses the number by
// sizing the vector. Each element receives 22-byte records in row order, whatever the segment's
// own form is; its coefType is not updated. The reader's screen in memory is not changed.
int CorrectDataReader::readFileContent(const std::string &path, const CorrectRect &rectTuple,
                                       std::vector<CorrectData> &data, const std::string &key)
{
    logLine(QStringLiteral("readFileContent start"));
    const QString filePath = pathOf(path);
    const PixelRect rect = toPixelRect(rectTuple);
    return guarded("readFileContent", -1, [&]() -> int {
        HeadRead read;
        if (!readHead(filePath, read))
            return -1;
        // The bytes one element needs: a 4 x 3 rectangle takes 12 * 22 = 264. This is computed
        // before the rectangle is checked, hence the guard against a negative product; it is used
        // only after rectInside() has accepted the rectangle.
        const std::size_t recordBytes = std::size_t(std::max<std::int64_t>(0, rect.width * rect.height))
                                        * cadrell::kRecordSize;
        if (!read.isHeadForm()) {
            QSize size;
            Bytes screens;
            if (!readOldScreen(filePath, size, screens)) {
                logLine(QStringLiteral("Error reading old file"));
                return -1;
            }
            if (!cadrell::rectInside(rect, size.width(), size.height())) {
                logLine(QStringLiteral("Read partition out of file range, read ") + rectText(rect));
                return -1;
            }
            if (data.empty()) {
                logLine(QStringLiteral("No information obtained"));
                return -1;
            }
            const std::uint64_t screenBytes = std::uint64_t(size.width()) * std::uint64_t(size.height())
                                              * cadrell::kRecordSize;
            // Old files may hold several screens one after another. At 1280 x 650 one screen is
            // 832000 * 22 = 18304000 bytes, so a file of 36608000 bytes holds 2, and asking for 3
            // elements is refused.
            const std::uint64_t screenCount = screens.size() / screenBytes;
            if (data.size() > screenCount) {
                logLine(QStringLiteral("Data elements %1 exceed the %2 segments of the file")
                            .arg(data.size())
                            .arg(screenCount));
                return -1;
            }
            for (std::size_t g = 0; g < data.size(); ++g) {
                data[g].data.resize(recordBytes);
                cadrell::copyRecordsOut(screens.data() + g * screenBytes, screenBytes, size.width(), rect,
                                        data[g].data.data());
            }
            logLine(QStringLiteral("readFileContent sucess"));
            return 0;
        }

        const File_Head &head = read.head;
        if (!read.usableTable())
            return -1;
        if (data.size() > head.grayScaleNum) {
            logLine(QStringLiteral("Data elements %1 exceed the %2 segments of the file")
                        .arg(data.size())
                        .arg(head.grayScaleNum));
            return -1;
        }
        if (!cadrell::rectInside(rect, head.width, head.height)) {
            logLine(QStringLiteral("Read partition super full screen range, partition ") + rectText(rect));
            return -1;
        }
        // Unfolded into copies of the elements, which replace them only once the whole file proved sound.
        const std::uint64_t pixels = std::uint64_t(head.width) * head.height;
        std::vector<Bytes> unfolded(data.size());
        std::vector<cadrell::SegmentUnfolder::Segment> segments;
        for (std::size_t k = 0; k < data.size(); ++k) {
            const grayData_Define &entry = head.grayData[k];
            const std::uint64_t length = std::uint64_t(entry.end) - entry.start;
            // The copy starts from the caller's bytes, so whatever the unfolder does not write
            // keeps them, or is zero where the element was shorter.
            unfolded[k] = data[k].data;
            unfolded[k].resize(recordBytes);
            // The pixel size is worked out from the segment's length and the screen's pixel count,
            // not from coefType. The unfolder keeps the pointer into unfolded[k], so that vector
            // must not be resized again until the whole data part has been fed.
            segments.push_back({entry.start, length, cadrell::segmentPixelBytes(length, pixels), unfolded[k].data()});
        }
        cadrell::SegmentUnfolder unfolder(std::move(segments), head.width, rect);
        qint64 plainLength = 0;
        std::uint16_t checksum = 0;
        // A key given with the call counts for this read alone; m_keyText stays as it is.
        const QString keyText = key.empty() ? m_keyText : QString::fromStdString(key);
        const bool deciphered = readDataPart(
            filePath, keyText, [&](const std::uint8_t *plain, std::size_t size) { unfolder.feed(plain, size); },
            plainLength, checksum);
        if (!dataPartMatches(head, deciphered, plainLength, checksum, lengthMismatch(head, plainLength)))
            return -1;
        // Reached only when length and checksum were right, so the caller gets either all elements
        // or none. Swapping avoids another copy of the data.
        for (std::size_t k = 0; k < data.size(); ++k)
            data[k].data.swap(unfolded[k]);
        logLine(QStringLiteral("readFileContent sucess"));
        return 0;
    });
}

// Makes a file the screen in memory. Everything is read into local variables and the members are
// assigned last, so a file that is refused leaves the previous head and screen in place.
int CorrectDataReader::initByReadFile(const QString &path)
{
    return guarded("initByReadFile", -1, [&]() -> int {
        HeadRead read;
        if (!readHead(path, read))
            return -1;
        if (read.hasForm28()) {
            if (!read.complete())
                return -1;
            // The size goes into a QSize of int values below, so it is bounded before it is taken
            // over from the file.
            if (read.head.width > cadrell::kMaxScreenSide || read.head.height > cadrell::kMaxScreenSide) {
                logLine(QStringLiteral("Screen size in the file header out of range: %1 x %2")
                            .arg(read.head.width)
                            .arg(read.head.height));
                return -1;
            }
            Bytes plain;
            // complete() has shown that the file holds at least a whole head, so the subtraction
            // cannot go below 0. Reserving once avoids the repeated growing, with two copies alive
            // each time, that large screens would cause.
            plain.reserve(std::size_t(read.fileSize) - cadrell::kHeadSize);
            qint64 plainLength = 0;
            std::uint16_t checksum = 0;
            const auto append = [&plain](const std::uint8_t *bytes, std::size_t size) {
                plain.insert(plain.end(), bytes, bytes + size);
            };
            const bool deciphered = readDataPart(path, m_keyText, append, plainLength, checksum);
            if (!dataPartMatches(read.head, deciphered, plainLength, checksum,
                                 QStringLiteral("读取的加密数据文件长度不对")))
                return -1;
            m_fileHead = read.head;
            m_screenData = std::move(plain);
            m_screenSize = QSize(int(read.head.width), int(read.head.height));
            m_storage = 1;
            // Data from a head-form file are addressed by their segment table. The block methods
            // may use them only if the table describes whole record screens, which is found out
            // here once for checkRecordScreen().
            m_recordScreen = holdsRecordScreens(read.head);
            return 0;
        }
        QSize size;
        Bytes screens;
        if (!readOldScreen(path, size, screens)) {
            logLine(QStringLiteral("读旧文件错误"));
            return -1;
        }
        // The head keeps the bytes the file begins with, so getFiletype() tells this file was the old form.
        File_Head head = read.head;
        head.x = 0;
        head.y = 0;
        head.width = std::uint32_t(size.width());
        head.height = std::uint32_t(size.height());
        head.dataLength = std::uint32_t(read.fileSize);
        // The number of screens in the file: 36608000 bytes at 1280 x 650 give 36608000 / 1280 /
        // 650 / 22 = 2.
        head.grayScaleNum = std::uint16_t(read.fileSize / size.width() / size.height() / qint64(cadrell::kRecordSize));
        m_fileHead = head;
        m_screenData = std::move(screens);
        m_screenSize = size;
        m_storage = 0;
        m_recordScreen = true;
        return 0;
    });
}

// Hands an old-form file to the caller without making it the reader's screen. `size` and `data`
// change only on success.
bool CorrectDataReader::readOldFile(const QString &path, QSize &size, QByteArray &data)
{
    return guarded("readOldFile", false, [&] {
        QSize readSize;
        Bytes bytes;
        if (!readOldScreen(path, readSize, bytes))
            return false;
        QByteArray array = toByteArray(bytes);
        // toByteArray() answers data beyond its limit with an empty array; the differing size
        // turns that into a failure.
        if (array.size() != int(bytes.size()))
            return false;
        size = readSize;
        data = array;
        return true;
    });
}

// Returns the plain data of either form and leaves the reader's screen alone. An empty array
// stands for every failure, with the reason in the log.
QByteArray CorrectDataReader::readRawData(const QString &path)
{
    return guarded("readRawData", QByteArray(), [&]() -> QByteArray {
        HeadRead read;
        if (!readHead(path, read))
            return {};
        if (read.hasForm28()) {
            if (!read.complete())
                return {};
            // The limit is applied to the file size before anything is deciphered, which also
            // keeps the cast to int in the reserve below in range.
            if (std::uint64_t(read.fileSize) > kMaxQByteArray) {
                logLine(QStringLiteral("Data of %1 bytes is too large for one array").arg(read.fileSize));
                return {};
            }
            QByteArray plain;
            plain.reserve(int(read.fileSize - qint64(cadrell::kHeadSize)));
            qint64 plainLength = 0;
            std::uint16_t checksum = 0;
            const auto append = [&plain](const std::uint8_t *bytes, std::size_t size) {
                plain.append(reinterpret_cast<const char *>(bytes), int(size));
            };
            const bool deciphered = readDataPart(path, m_keyText, append, plainLength, checksum);
            if (!dataPartMatches(read.head, deciphered, plainLength, checksum,
                                 lengthMismatch(read.head, plainLength)))
                return {};
            return plain;
        }
        QSize size;
        Bytes screens;
        if (!readOldScreen(path, size, screens)) {
            logLine(QStringLiteral("读旧文件错误"));
            return {};
        }
        return toByteArray(screens);
    });
}

// ---- building and writing ----

int CorrectDataReader::initScreenInfo(const CorrectRect &rectTuple, const std::vector<CorrectCoefType> &types,
                                      int storage)
{
    logLine(QStringLiteral("initScreenInfo start"));
    if (storage != 0 && storage != 1) {
        logLine(QStringLiteral("Storage mode %1 is not supported").arg(storage));
        return -1;
    }
    m_storage = storage;
    const PixelRect rect = toPixelRect(rectTuple);
    if (rect.x != 0 || rect.y != 0) {
        logLine(QStringLiteral("The top left coordinate is not (0,0), can not initialize the whole screen data!"));
        return -1;
    }
    if (!sizeInRange(rect.width, rect.height))
        return -1;
    if (types.size() > std::size_t(cadrell::kMaxSegments)) {
        logLine(QStringLiteral("Too many segment types: %1, a file holds at most %2")
                    .arg(types.size())
                    .arg(cadrell::kMaxSegments));
        return -1;
    }
    const std::uint64_t pixels = std::uint64_t(rect.width * rect.height);
    std::uint64_t total = 0;
    for (const CorrectCoefType type : types) {
        const int bytes = cadrell::coefPixelBytes(int(type));
        if (bytes == 0) {
            logLine(QStringLiteral("coefType error:%1").arg(int(type)));
            return -1;
        }
        // Storage 1 keeps each type's own pixel size, storage 0 full records for any type. For
        // 1280 x 650 with one type of 18 bytes and one of 3, that is 832000 * 21 = 17472000 bytes
        // against 832000 * 44 = 36608000.
        total += pixels * std::uint64_t(storage == 1 ? bytes : int(cadrell::kRecordSize));
    }
    // Tested before the buffer is reserved, because the start, end and data length below are cast
    // to 32 bits.
    if (!fitsFileFormat(total))
        return -1;
    return guarded("initScreenInfo", -1, [&] {
        Bytes screen;
        screen.reserve(std::size_t(total));
        // Starting from the current head keeps the register values set earlier, so setRegValue()
        // may come before or after this call. Working on a copy keeps the old head if memory runs
        // out while the segments are filled.
        File_Head head = m_fileHead;
        cadrell::writeFormName(head);
        head.x = 0;
        head.y = 0;
        head.width = std::uint32_t(rect.width);
        head.height = std::uint32_t(rect.height);
        head.mutiStorageMode = 0;
        head.grayScaleNum = std::uint16_t(types.size());
        for (std::size_t k = 0; k < types.size(); ++k) {
            grayData_Define &entry = head.grayData[k];
            entry.index = std::uint16_t(k);
            entry.coefType = std::uint16_t(types[k]);
            // A segment's bounds are the buffer's size before and after it is appended, so
            // segments follow each other without gaps and `end` is one past the last byte. At 1280
            // x 650 an 18-byte segment covers 0 to 14976000, and a 3-byte one after it ends at
            // 17472000.
            entry.start = std::uint32_t(screen.size());
            if (storage == 1)
                cadrell::appendDefaultSegment(screen, int(types[k]), pixels);
            else
                cadrell::appendRecords(screen, rect.width, rect.height, cadrell::kDefaultMatrix);
            entry.end = std::uint32_t(screen.size());
        }
        head.dataLength = std::uint32_t(screen.size());
        m_fileHead = head;
        m_screenData = std::move(screen);
        m_screenSize = QSize(int(rect.width), int(rect.height));
        // Only storage 0 lays the data out as records, so getBlockData(), setBlockData() and
        // writeFile() refuse a screen built with storage 1.
        m_recordScreen = storage == 0;
        return 0;
    });
}

// Puts a rectangle given as 22-byte records into the screen in memory, in the layout m_storage
// names. `base` is the byte at which the target segment begins.
int CorrectDataReader::cpyPixel22CorrectData(const PixelRect &rect, std::uint64_t base, int coefType,
                                             const std::uint8_t *src)
{
    if (cadrell::coefPixelBytes(coefType) == 0) {
        logLine(QStringLiteral("coefType error:%1").arg(coefType));
        return -1;
    }
    return cadrell::packPixels(m_screenData.data(), m_screenData.size(), m_screenSize.width(), rect, m_storage, base,
                               coefType, src, int(cadrell::kRecordSize))
               ? 0
               : -1;
}

// The counterpart for a rectangle given in a type's own packed form, where pixelBytes is the size
// of one source pixel.
int CorrectDataReader::cpyPixelCorrectData(const PixelRect &rect, std::uint64_t base, int coefType, int pixelBytes,
                                           const std::uint8_t *src)
{
    // With record storage the source must be one of the three packed sizes; full records go
    // through cpyPixel22CorrectData() instead.
    if (m_storage == 0 && pixelBytes != 18 && pixelBytes != 6 && pixelBytes != 3)
        return -1;
    return cadrell::packPixels(m_screenData.data(), m_screenData.size(), m_screenSize.width(), rect, m_storage, base,
                               coefType, src, pixelBytes)
               ? 0
               : -1;
}

int CorrectDataReader::writeCorrectFile(const std::string &path, const CorrectRect &rect,
                                        const std::vector<CorrectData> &data)
{
    logLine(QStringLiteral("writeCorrectFile start"));
    // Taken outside the guarded body and held until the file is written, so two calls cannot mix
    // their segments in the shared screen or their checksums in the shared head.
    const std::lock_guard<std::mutex> lock(m_lock);
    return guarded("writeCorrectFile", -1,
                   [&] { return writeCorrectFileLocked(pathOf(path), toPixelRect(rect), data); });
}

// Must be called with m_lock held. It checks the request, copies the rectangle into the screen in
// memory and then saves the whole screen, not just the rectangle. Successive calls for
// neighbouring rectangles thus build up one complete file. If saving fails, the copied
// coefficients stay in memory.
int CorrectDataReader::writeCorrectFileLocked(const QString &path, const PixelRect &rect,
                                              const std::vector<CorrectData> &data)
{
    if (!cadrell::rectInside(rect, m_screenSize.width(), m_screenSize.height())) {
        logLine(QStringLiteral("Partition Super full screen range, partition， ") + rectText(rect));
        return -1;
    }
    // Clamped to one more than a file can hold: the number then fits an int however long the
    // vector is, and a vector that is too long still fails the limit test below.
    const int count = int(std::min<std::size_t>(data.size(), cadrell::kMaxSegments + 1));
    // A single element for a screen of five segments goes to the fifth, index 4; in all other
    // cases the elements fill the segments from the first on.
    const int segmentStart = (data.size() == 1 && m_fileHead.grayScaleNum == 5) ? 4 : 0;
    const int segmentLimit = std::min<int>(m_fileHead.grayScaleNum, cadrell::kMaxSegments);
    if (segmentLimit < segmentStart + count) {
        logLine(QStringLiteral("m_fileHead.grayScaleNum: %1  writeSegmentStart + correctData.size() %2")
                    .arg(m_fileHead.grayScaleNum)
                    .arg(std::uint64_t(segmentStart) + data.size()));
        return -1;
    }
    writeSegmentStart = segmentStart;

    // Every element is checked before the first is copied, so a refused write leaves the screen as it was.
    const std::uint64_t pixels = std::uint64_t(rect.width * rect.height);
    std::vector<int> sourceBytes(data.size());
    for (int i = 0; i < count; ++i) {
        const grayData_Define &entry = m_fileHead.grayData[segmentStart + i];
        const int type = int(data[std::size_t(i)].coefType);
        const std::uint64_t length = data[std::size_t(i)].data.size();
        // With segment storage the room for each pixel was fixed by the type when the screen was
        // built, so data of another type would not fit their places.
        if (m_storage == 1 && entry.coefType != type) {
            logLine(QStringLiteral("The data type is inconsistent"));
            return -1;
        }
        const int typeBytes = cadrell::coefPixelBytes(type);
        // The length tells which form the caller passed. For a 4 x 3 rectangle 264 bytes are
        // records, while 216, 72 or 36 bytes match types of 18, 6 or 3 bytes a pixel; any other
        // length is refused.
        if (length == pixels * cadrell::kRecordSize) {
            if (typeBytes == 0) {
                logLine(QStringLiteral("coefType error:%1").arg(type));
                return -1;
            }
            sourceBytes[std::size_t(i)] = int(cadrell::kRecordSize);
        } else if (typeBytes != 0 && length == pixels * std::uint64_t(typeBytes)) {
            sourceBytes[std::size_t(i)] = typeBytes;
        } else {
            logLine(QStringLiteral("The data size does not match the type description full size：%1 coefType:%2")
                        .arg(length)
                        .arg(type));
            return -1;
        }
        const std::uint64_t base = m_storage == 1 ? entry.start : 0;
        const int targetBytes = m_storage == 1 ? typeBytes : int(cadrell::kRecordSize);
        // The head can be changed through setFileHead() and setGrayData() without the data
        // following, so the table's offsets are checked against the memory really held. The sum is
        // made in 64 bits and cannot wrap.
        if (base + cadrell::rectByteExtent(rect, m_screenSize.width(), targetBytes) > m_screenData.size()) {
            logLine(QStringLiteral("Segment %1 lies outside the screen data").arg(segmentStart + i + 1));
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int segment = segmentStart + i;
        const CorrectData &element = data[std::size_t(i)];
        const std::uint64_t base = m_storage == 1 ? m_fileHead.grayData[segment].start : 0;
        logLine(QStringLiteral("Segment %1 data is written, starting at address %2, dataLen %3")
                    .arg(segment + 1)
                    .arg(base)
                    .arg(element.data.size()));
        const int result = sourceBytes[std::size_t(i)] == int(cadrell::kRecordSize)
                               ? cpyPixel22CorrectData(rect, base, int(element.coefType), element.data.data())
                               : cpyPixelCorrectData(rect, base, int(element.coefType), sourceBytes[std::size_t(i)],
                                                     element.data.data());
        if (result != 0)
            return result;
    }

    if (m_storage == 0) {
        // dataLength can be set from outside through setFileHead(), so it must not reach past the
        // end of the buffer.
        const std::size_t length = std::min<std::size_t>(m_fileHead.dataLength, m_screenData.size());
        return saveFile(path, nullptr, m_screenData.data(), length, false) ? 0 : -1;
    }
    // Summed over the plain data of the whole screen and stored before saving, because
    // dataPartMatches() refuses a file whose head does not carry this value.
    m_fileHead.checksum = cadrell::checksum16(m_screenData.data(), m_screenData.size());
    if (!saveFile(path, &m_fileHead, m_screenData.data(), m_screenData.size(), true))
        return -1;
    // Counts on to the segment after the last one written and returns to 0 when that was the final
    // one: one element written to the fifth of five gives 4 + 1 = 5, then 0.
    writeSegmentStart += count;
    if (writeSegmentStart == m_fileHead.grayScaleNum) {
        writeSegmentStart = 0;
        logLine(QStringLiteral("Partition correction data write complete!"));
    } else if (writeSegmentStart > m_fileHead.grayScaleNum) {
        logLine(QStringLiteral("Correct data write errors!"));
    }
    return 0;
}

// ---- the record screen ----

int CorrectDataReader::initResolution(QRect rectIn)
{
    const PixelRect rect = toPixelRect(rectIn);
    // The rectangle stands for the whole screen, so it must begin at the origin; a part of a
    // screen is set later with setBlockData().
    if (rect.x != 0 || rect.y != 0) {
        logLine(QStringLiteral("左上角坐标非（0，0），不能初始化整屏数据！"));
        return -1;
    }
    if (!sizeInRange(rect.width, rect.height))
        return -1;
    const std::uint64_t length = std::uint64_t(rect.width * rect.height) * cadrell::kRecordSize;
    if (!fitsFileFormat(length))
        return -1;
    return guarded("initResolution", -1, [&] {
        Bytes screen;
        screen.reserve(std::size_t(length));
        // The new screen is complete before the first member changes, so running out of memory
        // leaves the old head and screen together. Every pixel starts with the unit matrix, where
        // initScreenInfo() uses the default one.
        cadrell::appendRecords(screen, rect.width, rect.height, cadrell::kUnitMatrix);
        cadrell::writeFormName(m_fileHead);
        m_fileHead.x = 0;
        m_fileHead.y = 0;
        m_fileHead.width = std::uint32_t(rect.width);
        m_fileHead.height = std::uint32_t(rect.height);
        m_fileHead.dataLength = std::uint32_t(length);
        m_fileHead.mutiStorageMode = 0;
        // The screen is one Full segment covering all records. Register values in the head are not
        // touched and carry over to the new screen.
        m_fileHead.grayScaleNum = 1;
        m_fileHead.grayData[0].index = 0;
        m_fileHead.grayData[0].coefType = std::uint16_t(CorrectCoefType::Full);
        m_fileHead.grayData[0].start = 0;
        m_fileHead.grayData[0].end = std::uint32_t(length);
        m_screenData = std::move(screen);
        m_screenSize = QSize(int(rect.width), int(rect.height));
        m_recordScreen = true;
        logLine(QStringLiteral("初始化数据文件空间大小：%1").arg(length));
        return 0;
    });
}

namespace {

// A rect of the record screen that a block operation may touch: inside the screen, and the screen in memory
// really holds width x height records.
bool recordRectUsable(const PixelRect &rect, const QSize &screen, std::size_t screenBytes)
{
    // The second test guards against a size that the data in memory do not back; the third keeps
    // the block small enough for the casts to int in getBlockData() and setBlockData().
    return cadrell::rectInside(rect, screen.width(), screen.height())
           && std::uint64_t(screen.width()) * std::uint64_t(screen.height()) * cadrell::kRecordSize <= screenBytes
           && std::uint64_t(rect.width * rect.height) * cadrell::kRecordSize <= kMaxQByteArray;
}

} // namespace

// Tells whether the table describes whole screens of 22-byte records laid end to end. At 1280 x
// 650 the segments must be exactly 0 to 18304000, 18304000 to 36608000 and so on; a gap, an
// overlap or a packed segment makes it false.
bool CorrectDataReader::holdsRecordScreens(const File_Head &head)
{
    const std::uint64_t screenBytes = std::uint64_t(head.width) * head.height * cadrell::kRecordSize;
    // The loop is bounded by the table's size because the count comes from a file; a larger count
    // is then refused by the return below.
    for (int k = 0; k < std::min<int>(head.grayScaleNum, cadrell::kMaxSegments); ++k) {
        const grayData_Define &entry = head.grayData[k];
        if (entry.start != k * screenBytes || std::uint64_t(entry.end) != (k + 1) * screenBytes)
            return false;
    }
    return head.grayScaleNum <= cadrell::kMaxSegments;
}

bool CorrectDataReader::checkRecordScreen() const
{
    // Segments of 18, 6 or 3 bytes a pixel read as records would hand out meaningless coefficients.
    if (!m_recordScreen)
        logLine(QStringLiteral("The screen in memory is held in segments, not as pixel records"));
    return m_recordScreen;
}

// Copies a rectangle of records out of the first screen in memory, even if several are held. `out`
// is assigned only on success.
int CorrectDataReader::getBlockData(QRect rectIn, QByteArray &out)
{
    const PixelRect rect = toPixelRect(rectIn);
    if (!checkRecordScreen())
        return -1;
    if (!recordRectUsable(rect, m_screenSize, m_screenData.size())) {
        logLine(QStringLiteral("输入的尺寸不在合理范围！"));
        return -1;
    }
    return guarded("getBlockData", -1, [&] {
        // The array is left unfilled at first, since copyRecordsOut() writes the rectangle's
        // records into it.
        QByteArray block(int(rect.width * rect.height * std::int64_t(cadrell::kRecordSize)), Qt::Uninitialized);
        cadrell::copyRecordsOut(m_screenData.data(), m_screenData.size(), m_screenSize.width(), rect,
                                reinterpret_cast<std::uint8_t *>(block.data()));
        out = block;
        return 0;
    });
}

// The reverse of getBlockData(), on the same first screen. It changes memory only; the records
// reach a file through writeFile().
int CorrectDataReader::setBlockData(QRect rectIn, QByteArray &data)
{
    const PixelRect rect = toPixelRect(rectIn);
    if (!checkRecordScreen())
        return -1;
    if (!recordRectUsable(rect, m_screenSize, m_screenData.size())) {
        logLine(QStringLiteral("输入的尺寸不在合理范围！"));
        return -1;
    }
    return guarded("setBlockData", -1, [&] {
        data.resize(int(rect.width * rect.height * std::int64_t(cadrell::kRecordSize)));
        cadrell::copyRecordsIn(m_screenData.data(), m_screenData.size(), m_screenSize.width(), rect,
                               reinterpret_cast<const std::uint8_t *>(data.constData()));
        return 0;
    });
}

// Saves a rectangle of the record screen as a file of its own: mode 0 gives bare records, mode 1 a
// head and enciphered records. The file is a complete small screen that the reading methods take
// like any other.
int CorrectDataReader::writeFile(const QString &path, QRect rectIn, int mode)
{
    const PixelRect rect = toPixelRect(rectIn);
    const QString rectLine = QStringLiteral("QRect(%1,%2 %3x%4)").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height);
    logLine(QStringLiteral("区域的合理性检查"));
    if (!checkRecordScreen())
        return -1;
    // Size and position are tested apart only so that the log can say which was wrong; the test
    // after this one covers both and the memory as well.
    if (m_screenSize.height() < rect.height || m_screenSize.width() < rect.width || rect.width < 0
        || rect.height < 0) {
        logLine(QStringLiteral("区域宽高不合理！ ") + rectLine);
        return -1;
    }
    if (!recordRectUsable(rect, m_screenSize, m_screenData.size())) {
        logLine(QStringLiteral("区域起始坐标不合理！ ") + rectLine);
        return -1;
    }
    const std::uint64_t length = std::uint64_t(rect.width * rect.height) * cadrell::kRecordSize;
    logLine(QStringLiteral("当前写入的区域 ") + rectLine);
    logLine(QStringLiteral("当前文件纯数据未加密前长度 %1").arg(length));
    return guarded("writeFile", -1, [&] {
        // Exported records count their positions from the block's own corner.
        const std::int64_t stride = m_screenSize.width();
        for (std::int64_t r = 0; rect.width > 0 && r < rect.height; ++r) {
            for (std::int64_t c = 0; c < rect.width; ++c) {
                // The index runs over the whole screen's rows: for a rectangle at (2, 1) on a
                // screen 1280 wide, the first record is number 1 * 1280 + 2 = 1282, at byte 28204.
                // The new position is written into the screen itself, so the records in memory
                // keep it after the call.
                auto *record = m_screenData.data() + std::uint64_t((rect.y + r) * stride + rect.x + c) * cadrell::kRecordSize;
                BlockExport_ModifyPos(reinterpret_cast<tagBinPixel_Inside *>(record), QPoint(int(c), int(r)));
            }
        }
        Bytes block(static_cast<std::size_t>(length));
        // Must follow the loop above, or the block would carry the positions from before it.
        cadrell::copyRecordsOut(m_screenData.data(), m_screenData.size(), stride, rect, block.data());
        if (mode == 0) {
            if (!saveFile(path, nullptr, block.data(), block.size(), false))
                return -1;
        } else if (mode == 1) {
            // A new head is filled for the block, because the size, length and segment bounds of
            // m_fileHead describe the whole screen. The storage mode and register values are
            // carried over from it.
            File_Head head;
            head.width = std::uint32_t(rect.width);
            head.height = std::uint32_t(rect.height);
            head.dataLength = std::uint32_t(length);
            head.mutiStorageMode = m_fileHead.mutiStorageMode;
            head.grayScaleNum = m_fileHead.grayScaleNum;
            head.regValueNum = m_fileHead.regValueNum;
            std::copy(std::begin(m_fileHead.regValues), std::end(m_fileHead.regValues), head.regValues);
            head.grayData[0].index = m_fileHead.grayData[0].index;
            head.grayData[0].coefType = m_fileHead.grayData[0].coefType;
            head.grayData[0].start = 0;
            head.grayData[0].end = std::uint32_t(length);
            // Taken over the block after its positions were rewritten and before enciphering,
            // since readers compare the sum with the deciphered bytes.
            head.checksum = cadrell::checksum16(block.data(), block.size());
            if (!saveFile(path, &head, block.data(), block.size(), true))
                return -1;
        }
        logLine(QStringLiteral("校正数据写入完成！"));
        return 0;
    });
}
