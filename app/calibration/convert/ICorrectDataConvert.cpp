/*
 * Holds what the type-specific converters share: picking the source, checking its length, viewing
 * RGB bytes as a picture, and building and parsing the DC file header. A caller sets kind,
 * rectangle and path or data, then convert() dispatches to the subclass, which can fetch its input
 * through the readers here. Handed-over records take precedence over the file at the path, whereas
 * for pictures a path takes precedence over the handed-over image. Source failures are logged and
 * come back as empty data, a null image or false.
 */
#include "ICorrectDataConvert.h"

#include "CorrectLayout.h"
#include "CorrectType.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QImageReader>

#include <cstring>

namespace {

void logLine(const char *text)
{
    qDebug().noquote() << text;
}

void logLengthMismatch()
{
    logLine("The file length does not match the region calculate length.");
}

// Fields of the DC header, little-endian.
constexpr char kDcMagic[] = "VKCorrectData";
constexpr int kDcKindOffset = 32;
constexpr int kDcWidthOffset = 36;
constexpr int kDcHeightOffset = 38;
constexpr int kDcBodyLengthOffset = 228;
// Six stamp bytes (year in two, then month, day, hour, minute) end at 238, the 16-byte MD5 ends at
// 254, and the two checksum bytes fill the header up to 256.
constexpr int kDcStampOffset = 232;
constexpr int kDcDigestOffset = 238;
constexpr int kDcChecksumOffset = 254;

// The block's source file, open for reading; false with the reason logged.
bool openSourceFile(QFile &file, const QRect &rect)
{
    if (rect.isEmpty()) {
        logLine("Error, Empty Correct Rect.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        logLine("Error, Correct File Open Failed.");
        return false;
    }
    return true;
}

// Low byte first, so 0x0102 in two bytes becomes 02 01. Bits above the field width are dropped.
void putLe(char *out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = char(quint8(value >> (8 * i)));
}

// The quint8 cast keeps a byte of 0x80 or more from being sign-extended into the higher bytes.
quint64 getLe(const char *in, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(quint8(in[i])) << (8 * i);
    return value;
}

} // namespace

ICorrectDataConvert::ICorrectDataConvert(int typeCode)
    : m_typeCode(typeCode)
{
}

ICorrectDataConvert::~ICorrectDataConvert() = default;

qint64 ICorrectDataConvert::pixelCount(const QRect &rect)
{
    // Widened before multiplying, so the product of a large rectangle does not overflow int.
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

QByteArray ICorrectDataConvert::convert() const
{
    return m_sourceKind == SourcePicture ? convertPicture() : convertFile();
}

void ICorrectDataConvert::setSourceData(const QByteArray &data)
{
    // The kind has to be set before the source is handed over, or the data is dropped here.
    if (m_sourceKind != SourcePicture)
        m_sourceData = data;
}

void ICorrectDataConvert::setSourceImage(const QImage &image)
{
    if (m_sourceKind == SourcePicture)
        m_sourceImage = image;
}

QByteArray ICorrectDataConvert::readSourceData(const QString &path, const QRect &rect) const
{
    // Handed-over records are returned as they are, with neither the rectangle nor their length
    // checked.
    if (!m_sourceData.isEmpty())
        return m_sourceData;
    QFile file(path);
    if (!openSourceFile(file, rect))
        return {};
    return file.readAll();
}

QByteArray ICorrectDataConvert::readCheckedSource(const QString &path, const QRect &rect, qint64 expectedBytes) const
{
    if (!m_sourceData.isEmpty()) {
        if (m_sourceData.size() == expectedBytes)
            return m_sourceData;
        logLengthMismatch();
        return {};
    }
    QFile file(path);
    if (!openSourceFile(file, rect)) {
        // An empty rectangle has already logged its own reason; a failed open is also reported as
        // a length mismatch.
        if (!rect.isEmpty())
            logLengthMismatch();
        return {};
    }
    // A file of another size is refused before it is read: a wrong pick can be a file of any size.
    if (file.size() != expectedBytes) {
        logLengthMismatch();
        return {};
    }
    QByteArray data = file.readAll();
    // Checked again because a read can come up short, or the file can change, after its size was
    // taken.
    if (data.size() != expectedBytes) {
        logLengthMismatch();
        return {};
    }
    return data;
}

bool ICorrectDataConvert::sourceLengthMatches(const QString &path, const QRect &rect, int bytesPerPixel) const
{
    // An empty block matches no source, not even an empty one.
    const qint64 pixels = pixelCount(rect);
    if (pixels == 0) {
        logLine("Error, Empty Correct Rect.");
        return false;
    }
    const qint64 expected = pixels * bytesPerPixel;
    qint64 length = m_sourceData.size();
    if (m_sourceData.isEmpty()) {
        QFile file(path);
        // A failed open counts as length 0, which cannot equal the expected length because pixels
        // is above zero here.
        length = openSourceFile(file, rect) ? file.size() : 0;
    }
    if (length != expected) {
        logLengthMismatch();
        return false;
    }
    return true;
}

bool ICorrectDataConvert::checkSourceLength(const QString &path, const QRect &rect) const
{
    return sourceLengthMatches(path, rect, correctlayout::kRecordBytes);
}

QImage ICorrectDataConvert::loadSourcePicture() const
{
    logLine("============Start Load Correct Image============");
    if (m_filePath.isEmpty()) {
        logLine("Error, Empty File Path.");
        // The handed-over picture keeps its own format; only a picture read from a file is
        // converted to RGB888.
        return m_sourceImage;
    }
    QImageReader reader(m_filePath);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        qDebug().noquote() << "Error, Can't Read File:" << m_filePath;
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage ICorrectDataConvert::imageFromRgbData(const uchar *bytes, const QRect &rect, bool copy)
{
    if (rect.isEmpty() || bytes == nullptr)
        return {};
    const int width = rect.width();
    const int height = rect.height();
    // A width of 4 gives 12-byte rows that can be used in place; a width of 5 gives 15, which
    // QImage pads to 16, so those rows are copied one by one.
    const int rowBytes = width * correctlayout::kPlaneBytesPerPixel;
    // QImage wants 32-bit aligned rows; rows of another length are copied into a picture of its own.
    if (!copy && rowBytes % 4 == 0)
        return QImage(bytes, width, height, rowBytes, QImage::Format_RGB888);
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    for (int row = 0; row < height; ++row)
        std::memcpy(image.scanLine(row), bytes + qint64(row) * rowBytes, size_t(rowBytes));
    return image;
}

void ICorrectDataConvert::writeDcHeader(const QByteArray &body, const QSize &size, QByteArray &out, int kind)
{
    writeDcHeader(body, size, out, kind, QDateTime::currentDateTime());
}

// Fills the fields first and the checksum last, since the checksum covers everything before it,
// the digest included. body and out must be different objects, because out is replaced before body
// is copied.
void ICorrectDataConvert::writeDcHeader(const QByteArray &body, const QSize &size, QByteArray &out, int kind,
                                        const QDateTime &stamp)
{
    // The zero fill also provides the padding after the magic that readDcHeader compares.
    out = QByteArray(kDcHeaderBytes + body.size(), '\0');
    char *header = out.data();
    std::memcpy(header, kDcMagic, sizeof kDcMagic - 1);
    header[kDcKindOffset] = char(kind + 1);
    // Width and height have two bytes each, so they hold values up to 65535.
    putLe(header + kDcWidthOffset, quint64(size.width()), 2);
    putLe(header + kDcHeightOffset, quint64(size.height()), 2);
    putLe(header + kDcBodyLengthOffset, quint64(body.size()), 4);

    const QDate date = stamp.date();
    const QTime time = stamp.time();
    putLe(header + kDcStampOffset, quint64(date.year()), 2);
    header[kDcStampOffset + 2] = char(date.month());
    header[kDcStampOffset + 3] = char(date.day());
    header[kDcStampOffset + 4] = char(time.hour());
    header[kDcStampOffset + 5] = char(time.minute());

    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5);
    std::memcpy(header + kDcDigestOffset, digest.constData(), size_t(digest.size()));
    // Covers the first 254 bytes as 127 words, stopping just before the checksum's own field.
    const quint16 checksum = correctlayout::onesComplementChecksum(reinterpret_cast<const uchar *>(header),
                                                                   kDcChecksumOffset / 2);
    putLe(header + kDcChecksumOffset, checksum, 2);
    if (!body.isEmpty())
        std::memcpy(header + kDcHeaderBytes, body.constData(), size_t(body.size()));
}

// Parses the header only. The stored body digest is handed back uncompared, so a caller holding
// the body has to check it.
ICorrectDataConvert::DcHeader ICorrectDataConvert::readDcHeader(const QByteArray &head)
{
    DcHeader header;
    // The 13 magic characters plus 19 zero bytes must fill everything up to the kind field at 32.
    const QByteArray magic = QByteArray(kDcMagic) + QByteArray(kDcKindOffset - int(sizeof kDcMagic - 1), '\0');
    header.magic = head.startsWith(magic);
    // A short head with the right magic keeps magic true but leaves the other fields at their
    // defaults.
    if (!header.magic || head.size() < kDcHeaderBytes)
        return header;
    const char *bytes = head.constData();
    header.kind = quint8(bytes[kDcKindOffset]);
    header.size = QSize(int(getLe(bytes + kDcWidthOffset, 2)), int(getLe(bytes + kDcHeightOffset, 2)));
    header.bodyLength = quint32(getLe(bytes + kDcBodyLengthOffset, 4));
    header.bodyDigest = head.mid(kDcDigestOffset, kDcChecksumOffset - kDcDigestOffset);
    const quint16 checksum = correctlayout::onesComplementChecksum(reinterpret_cast<const uchar *>(bytes),
                                                                   kDcChecksumOffset / 2);
    header.checksumMatches = checksum == getLe(bytes + kDcChecksumOffset, 2);
    return header;
}

// Stored kinds are one above DcKind: 1 looks up DC_Lum and 2 DC_Chroma. Anything else becomes -1,
// which has no table row and so gives 0.
int ICorrectDataConvert::dcBytesPerPixel(int storedKind)
{
    const int type = storedKind == DcLuminance + 1 ? CorrectType_DC_Lum
                   : storedKind == DcChroma + 1    ? CorrectType_DC_Chroma
                                                   : -1;
    const correctlayout::TypeInfo *info = correctlayout::typeInfo(type);
    return info ? info->bytesPerPixel : 0;
}
