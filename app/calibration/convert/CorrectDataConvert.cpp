#include "CorrectDataConvert.h"

#include "CorrectLayout.h"
#include "CorrectType.h"
#include "S6PPixelData.h"

#include <QDebug>

#include <cstring>
#include <limits>

namespace {

using correctlayout::Shape;

// Leaves room for the DC header and QByteArray's own bookkeeping.
constexpr qint64 kMaxConvertedBytes = std::numeric_limits<int>::max() / 2;
constexpr int kMaxDcSide = 0xFFFF;  // the DC header stores width and height in 16 bits

void logConvertLine(const char *text)
{
    qDebug().noquote() << text;
}

void releaseSharedBytes(void *bytes)
{
    delete static_cast<QByteArray *>(bytes);
}

// A plane picture over bytes of `owner` without copying them: the picture keeps its own reference
// to the array, so it stays valid after the caller's copy is gone.
QImage planeImage(const QByteArray &owner, qint64 offset, const QRect &rect)
{
    const uchar *bytes = reinterpret_cast<const uchar *>(owner.constData()) + offset;
    const int rowBytes = rect.width() * correctlayout::kPlaneBytesPerPixel;
    if (rowBytes % 4 != 0)
        return ICorrectDataConvert::imageFromRgbData(bytes, rect, true);
    return QImage(bytes, rect.width(), rect.height(), rowBytes, QImage::Format_RGB888, &releaseSharedBytes,
                  new QByteArray(owner));
}

} // namespace

TableCorrectDataConvert::TableCorrectDataConvert(int typeCode)
    : ICorrectDataConvert(typeCode)
    , m_layout(*correctlayout::typeInfo(typeCode))
{
}

int TableCorrectDataConvert::pictureCount() const
{
    return m_layout.pictureCount;
}

QImage TableCorrectDataConvert::markerImage(int plane, const QRect &rect) const
{
    if (m_layout.shape != Shape::Planar)
        return {};
    if (m_layout.planes == 1)
        plane = 0;  // a single-plane type has one marker whatever it is asked for
    if (plane < 0 || plane >= m_layout.planes || rect.isEmpty())
        return {};
    const qint64 length = pixelCount(rect) * correctlayout::kPlaneBytesPerPixel;
    if (length > kMaxConvertedBytes)
        return {};
    // Whole patterns only; the bytes after the last one stay black rather than a partial marker.
    QByteArray bytes(int(length), '\0');
    const auto pattern = correctlayout::markerPattern(m_layout.planeCodes[std::size_t(plane)]);
    char *at = bytes.data();
    for (qint64 i = 0; i < length / correctlayout::kMarkerBytes; ++i, at += correctlayout::kMarkerBytes)
        std::memcpy(at, pattern.data(), pattern.size());
    return imageFromRgbData(reinterpret_cast<const uchar *>(bytes.constData()), rect, true);
}

QList<QImage> TableCorrectDataConvert::dataToImages(QByteArray converted) const
{
    if (converted.isEmpty()) {
        logConvertLine("Image Data is Empty.");
        return {};
    }
    const QRect rect = convertRect();
    const qint64 pixels = pixelCount(rect);
    if (m_layout.shape == Shape::Dc || pixels == 0 || converted.size() != pixels * m_layout.bytesPerPixel)
        return {};

    const qint64 planeBytes = pixels * correctlayout::kPlaneBytesPerPixel;
    QList<QImage> images;
    images.reserve(m_layout.shape == Shape::Planar ? 2 * m_layout.planes : m_layout.planes);
    for (int p = 0; p < m_layout.planes; ++p) {
        if (m_layout.shape == Shape::Planar)
            images.append(markerImage(p, rect));
        images.append(planeImage(converted, p * planeBytes, rect));
    }
    return images;
}

QByteArray TableCorrectDataConvert::convertFile() const
{
    const bool dc = m_layout.shape == Shape::Dc;
    if (dc)
        qDebug().noquote() << QStringLiteral("CorrectDataConvert_%1::convertFile()").arg(QLatin1String(m_layout.name));
    logConvertLine("============Start Load Correct File============");

    const QRect rect = convertRect();
    const qint64 pixels = pixelCount(rect);
    if (pixels * correctlayout::kRecordBytes > kMaxConvertedBytes
        || (dc && (rect.width() > kMaxDcSide || rect.height() > kMaxDcSide))) {
        logConvertLine("Error, Correct Rect Too Large.");
        return {};
    }
    const QByteArray source = readCheckedSource(filePath(), rect, pixels * correctlayout::kRecordBytes);
    if (source.isEmpty())
        return {};

    QByteArray converted(int(pixels * m_layout.bytesPerPixel), Qt::Uninitialized);
    m_layout.packRecords(reinterpret_cast<const std::uint8_t *>(source.constData()), std::size_t(pixels),
                         reinterpret_cast<std::uint8_t *>(converted.data()));
    if (!dc)
        return converted;
    QByteArray image;
    writeDcHeader(converted, rect.size(), image, typeCode() == CorrectType_DC_Lum ? DcLuminance : DcChroma);
    return image;
}

QByteArray TableCorrectDataConvert::convertPicture() const
{
    if (m_layout.shape == Shape::Dc)
        return {};
    QImage picture = loadSourcePicture();
    const QRect rect = convertRect();
    const qint64 pixels = pixelCount(rect);
    if (pixels == 0 || pixels * correctlayout::kRecordBytes > kMaxConvertedBytes)
        return {};
    const int width = rect.width();
    const int height = rect.height();
    if (picture.isNull()) {
        // Nothing to read the colours from: white is the unit diagonal, so the block is left
        // uncorrected rather than dark.
        picture = QImage(width, height, QImage::Format_RGB888);
        picture.fill(Qt::white);
    } else if (picture.size() != rect.size()) {
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    picture = picture.convertToFormat(QImage::Format_RGB888);
    if (picture.isNull())
        return {};

    QByteArray converted(int(pixels * m_layout.bytesPerPixel), Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(converted.data());
    if (m_layout.packColours) {
        m_layout.packColours(picture.constBits(), width, height, std::size_t(picture.bytesPerLine()), out);
        return converted;
    }
    S6PPixelData pixel;
    pixel.blockSize = rect.size();
    for (pixel.y = 0; pixel.y < height; ++pixel.y) {
        const uchar *rgb = picture.constScanLine(pixel.y);
        for (pixel.x = 0; pixel.x < width; ++pixel.x, rgb += 3, out += correctlayout::kSixPixelRecordBytes) {
            pixel.m00 = quint16(rgb[0] * 257);
            pixel.m11 = quint16(rgb[1] * 257);
            pixel.m22 = quint16(rgb[2] * 257);
            pixel.toBytes(out);
        }
    }
    return converted;
}

CorrectDataConvert_4P::CorrectDataConvert_4P() : TableCorrectDataConvert(CorrectType_4P) {}
CorrectDataConvert_6P::CorrectDataConvert_6P() : TableCorrectDataConvert(CorrectType_6P) {}
CorrectDataConvert_8P::CorrectDataConvert_8P() : TableCorrectDataConvert(CorrectType_8P) {}
CorrectDataConvert_10P::CorrectDataConvert_10P() : TableCorrectDataConvert(CorrectType_10P) {}
CorrectDataConvert_2P_LowGray::CorrectDataConvert_2P_LowGray() : TableCorrectDataConvert(CorrectType_2P_LowGray) {}
CorrectDataConvert_1L::CorrectDataConvert_1L() : TableCorrectDataConvert(CorrectType_1L) {}
CorrectDataConvert_2L::CorrectDataConvert_2L() : TableCorrectDataConvert(CorrectType_2L) {}
CorrectDataConvert_3L::CorrectDataConvert_3L() : TableCorrectDataConvert(CorrectType_3L) {}
CorrectDataConvert_4L::CorrectDataConvert_4L() : TableCorrectDataConvert(CorrectType_4L) {}
CorrectDataConvert_CH::CorrectDataConvert_CH() : TableCorrectDataConvert(CorrectType_CH) {}
CorrectDataConvert_CHZIP::CorrectDataConvert_CHZIP() : TableCorrectDataConvert(CorrectType_CHZIP) {}
CorrectDataConvert_ALL::CorrectDataConvert_ALL() : TableCorrectDataConvert(CorrectType_ALL) {}
CorrectDataConvert_DC_Lum::CorrectDataConvert_DC_Lum() : TableCorrectDataConvert(CorrectType_DC_Lum) {}
CorrectDataConvert_DC_Chroma::CorrectDataConvert_DC_Chroma() : TableCorrectDataConvert(CorrectType_DC_Chroma) {}

bool CorrectDataConvert_2P_LowGray::checkSourceLength(const QString &path, const QRect &rect) const
{
    return sourceLengthMatches(path, rect, correctlayout::kPlaneBytesPerPixel);
}
