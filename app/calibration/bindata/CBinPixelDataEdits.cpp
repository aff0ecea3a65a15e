#include "CBinPixelData.h"

#include "PixelRecords.h"
#include "calibration/convert/CorrectType.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace pixelrecords;

namespace {

// A bitmap file shorter than the pixels its header names. Its reader fills the rows it cannot read
// and calls the picture whole, so the length is checked here. Other kinds are judged by their
// reader; a bitmap whose length its header does not tell passes.
bool isBitmapCutShort(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(54);
    if (head.size() < 26 || !head.startsWith("BM"))
        return false;
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const qint64 pixelsAt = u32(10);
    const quint32 infoSize = u32(14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bits = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (infoSize == 12) {
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else if (infoSize >= 40 && head.size() >= 38) {
        width = std::abs(qint64(qint32(u32(18))));
        height = std::abs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
        imageSize = u32(34);
    } else {
        return false;
    }
    qint64 pixelBytes = 0;
    if (compression == 0 || compression == 3)  // uncompressed rows, each a multiple of four bytes
        pixelBytes = (bits * width + 31) / 32 * 4 * height;
    else
        pixelBytes = imageSize;
    return file.size() < pixelsAt + pixelBytes;
}

// A JPEG stream that ends before its end-of-image marker. Its reader ends a stream cut short itself
// and fills the rest of the picture grey, so the markers are followed here: the segments by their
// lengths, the entropy-coded data to the marker after them. Other files pass.
bool isJpegCutShort(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qint64 size = bytes.size();
    const auto at = [&bytes](qint64 i) { return uchar(bytes.at(int(i))); };
    const auto isRestart = [](uchar marker) { return marker >= 0xD0 && marker <= 0xD7; };
    if (size < 2 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qint64 i = 2;
    while (i < size) {
        // Stray bytes between segments are skipped, as the reader skips them.
        if (at(i) != 0xFF) {
            ++i;
            continue;
        }
        while (i < size && at(i) == 0xFF)
            ++i;
        if (i >= size)
            return true;
        const uchar marker = at(i++);
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || isRestart(marker))
            continue;
        if (i + 2 > size)
            return true;
        i += qint64(at(i)) << 8 | at(i + 1);
        if (i > size)
            return true;
        if (marker != 0xDA)
            continue;
        // Scan data: a 0xFF in it is followed by a stuffed zero, a restart or more 0xFF.
        for (;; ++i) {
            if (i + 1 >= size)
                return true;
            if (at(i) == 0xFF && at(i + 1) != 0 && at(i + 1) != 0xFF && !isRestart(at(i + 1)))
                break;
        }
    }
    return true;
}

// Layers from which ALL scales the matrices: the four below are the plain gray-level layers.
constexpr int kFirstScaledLayerOfAll = 4;

// value held within limits: the minimum when it is not below value, else the maximum when it is
// not above it. Values that are not numbers take the minimum.
double limited(double value, const CBinPixelData::MatrixLimits &limits)
{
    if (std::isnan(value) || double(limits.first) >= value)
        return limits.first;
    if (double(limits.second) <= value)
        return limits.second;
    return value;
}

// Scales the nine entries of one record. viaFloat rounds the product as single precision first,
// as the per-pixel factors are applied; region scale codes round the double product directly.
// A row of 0 to 2 limits it to the three entries of that colour row; the others stay as they are.
void scaleRecord(char *record, const CBinPixelData::MatrixFactors &factors,
                 const CBinPixelData::MatrixLimits &diagonalLimits, const CBinPixelData::MatrixLimits &otherLimits,
                 bool viaFloat, int row = -1)
{
    for (int i = 0; i < kEntries; ++i) {
        if (row >= 0 && row <= 2 && i / 3 != row)
            continue;
        const double product = double(entry(record, i)) * factors[std::size_t(i)];
        const bool fitsFloat = std::abs(product) <= double(std::numeric_limits<float>::max());
        const double rounded = viaFloat && fitsFloat ? double(std::round(float(product))) : std::round(product);
        const double value = limited(rounded, isDiagonal(i) ? diagonalLimits : otherLimits);
        setEntry(record, i, quint16(std::int64_t(value)));
    }
}

// Whole-pixel rect of a rect in scene coordinates.
QRect wholePixels(const QRectF &rect)
{
    return rect.toRect();
}

} // namespace

double CBinPixelData::scaleCodeFactor(quint8 code)
{
    return code < 128 ? code / 128.0 : 1.0 + (code - 128) / 127.0;
}

void CBinPixelData::extractRect(const QRectF &rectF, const QByteArray &screen, QByteArray &out)
{
    if (screen.isEmpty())
        return;
    const QSize s = takeScreenSize(screen);
    const QRect rect = wholePixels(rectF);
    if (rect.width() <= 0 || rect.height() <= 0 || qint64(rect.width()) * rect.height() * kRecordSize > kMaxBytes) {
        out.clear();
        return;
    }
    out = QByteArray(rect.width() * rect.height() * kRecordSize, '\0');
    // Only the part of the rect on the screen is copied; the rest stays zero, at its place in out.
    const int left = std::max(rect.left(), 0);
    const int right = std::min(rect.left() + rect.width(), s.width());
    for (int r = std::max(rect.top(), 0); r < std::min(rect.top() + rect.height(), s.height()) && left < right; ++r) {
        const qint64 from = (qint64(r) * s.width() + left) * kRecordSize;
        const qint64 to = (qint64(r - rect.top()) * rect.width() + (left - rect.left())) * kRecordSize;
        copyInside(screen, from, out, to, qint64(right - left) * kRecordSize);
    }
}

void CBinPixelData::copyRect(const QRect &rectIn, const QByteArray &source, QByteArray &target)
{
    copyRect(rectIn, source, target, selectedLayers());
}

void CBinPixelData::copyRect(const QRect &rectIn, const QByteArray &source, QByteArray &target,
                             const std::vector<int> &layers)
{
    if (source.isEmpty() || target.isEmpty())
        return;
    const QSize s = takeScreenSize(source);
    if (s.isEmpty())
        return;
    const int x = wrap(rectIn.x(), s.width());
    const int y = wrap(rectIn.y(), s.height());
    const int columns = std::min(rectIn.width(), s.width() - x);
    for (const int layer : layers) {
        const qint64 layerOffset = qint64(layer) * m_state.layerLength;
        for (int r = y; r < std::min(y + rectIn.height(), s.height()) && columns > 0; ++r) {
            const qint64 offset = layerOffset + (qint64(r) * s.width() + x) * kRecordSize;
            copyInside(source, offset, target, offset, qint64(columns) * kRecordSize);
        }
    }
}

bool CBinPixelData::applyMatrixFactors(const QRect &rectIn, QByteArray &screen, const MatrixFactors &factors,
                                       const QString &file, const MatrixLimits &diagonalLimits,
                                       const MatrixLimits &otherLimits)
{
    if (screen.isEmpty())
        return false;
    QSize s;
    if (!file.isEmpty()) {
        // A file that cannot be read leaves the caller's screen as it was.
        QByteArray loaded = ReadCorrectDataFromFile(file);
        if (loaded.isEmpty())
            return false;
        screen = loaded;
        s = m_state.screenSize;
    } else {
        s = takeScreenSize(screen);
    }
    if (!s.isEmpty()) {
        const int x = wrap(rectIn.x(), s.width());
        const int y = wrap(rectIn.y(), s.height());
        for (const int layer : matrixFactorLayers()) {
            const qint64 layerOffset = qint64(layer) * m_state.layerLength;
            for (int r = y; r < std::min(y + rectIn.height(), s.height()); ++r) {
                for (int c = x; c < std::min(x + rectIn.width(), s.width()); ++c) {
                    const qint64 offset = layerOffset + (qint64(r) * s.width() + c) * kRecordSize;
                    if (offset + kRecordSize > screen.size())
                        break;
                    scalePixelMatrix(screen.data() + offset, factors, diagonalLimits, otherLimits);
                }
            }
        }
    }
    const bool written = file.isEmpty() || WriteCorrectDataFromFile(file, screen);
    emit signal_finished();
    return written;
}

std::vector<int> CBinPixelData::matrixFactorLayers() const
{
    if (currentCorrectType() != CorrectType_ALL)
        return {int(m_curSegmentIndex)};
    // One layer goes out in the ALL layout itself, from that layer.
    if (m_state.layerCount == 1)
        return {0};
    std::vector<int> layers;
    for (int layer = kFirstScaledLayerOfAll; layer < m_state.layerCount; ++layer)
        layers.push_back(layer);
    return layers;
}

bool CBinPixelData::scalePixelMatrix(char *record, const MatrixFactors &factors, const MatrixLimits &diagonalLimits,
                                     const MatrixLimits &otherLimits)
{
    scaleRecord(record, factors, diagonalLimits, otherLimits, true);
    return true;
}

std::vector<int> CBinPixelData::regionScaleLayers(const QByteArray &screen)
{
    const QSize s = takeScreenSize(screen);
    if (s.isEmpty())
        return {};
    // The layers the type sends: every one for ALL, else the selected one. A seam left on another
    // layer would never reach the cards.
    const qint64 layerCount = screen.size() / (qint64(s.width()) * s.height() * kRecordSize);
    std::vector<int> layers;
    if (currentCorrectType() == CorrectType_ALL) {
        for (int layer = 0; layer < layerCount; ++layer)
            layers.push_back(layer);
    } else if (m_curSegmentIndex < layerCount) {
        layers.push_back(m_curSegmentIndex);
    }
    return layers;
}

void CBinPixelData::applyRegionScales(const QMap<QRectF, QByteArray> &regions, QByteArray &screen,
                                      const MatrixLimits &diagonalLimits, const MatrixLimits &otherLimits)
{
    applyRegionScales(regions, screen, diagonalLimits, otherLimits, regionScaleLayers(screen));
}

void CBinPixelData::applyRegionScales(const QMap<QRectF, QByteArray> &regions, QByteArray &screen,
                                      const MatrixLimits &diagonalLimits, const MatrixLimits &otherLimits,
                                      const std::vector<int> &layers)
{
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        if (screen.isEmpty() || it.value().isEmpty())
            continue;
        const QSize s = takeScreenSize(screen);
        if (s.isEmpty())
            continue;
        const QRect rect = wholePixels(it.key());
        const int x = wrap(rect.x(), s.width());
        const int y = wrap(rect.y(), s.height());
        MatrixFactors factors;
        factors.fill(scaleCodeFactor(quint8(it.value().at(0))));
        // A colour row chosen for the seam: only its entries are scaled.
        const int row = it.value().size() > 3 ? int(it.value().at(3)) : -1;
        const qint64 layerBytes = qint64(s.width()) * s.height() * kRecordSize;
        for (const int layer : layers) {
            if (layer < 0 || (layer + 1) * layerBytes > screen.size())
                continue;
            for (int r = y; r < std::min(y + rect.height(), s.height()); ++r) {
                for (int c = x; c < std::min(x + rect.width(), s.width()); ++c) {
                    const qint64 offset = layer * layerBytes + (qint64(r) * s.width() + c) * kRecordSize;
                    scaleRecord(screen.data() + offset, factors, diagonalLimits, otherLimits, false, row);
                }
            }
        }
    }
}

QByteArray CBinPixelData::imageToCorrectData(const QString &pictureFile, const QRect &rect)
{
    return pictureRecords(QImage(pictureFile), rect);
}

QByteArray CBinPixelData::scaledImageToCorrectData(const QString &pictureFile, QSize size, const QRect &rect)
{
    QImage picture(pictureFile);
    // A picture whose pixels do not decode (a file cut short, one too large to hold) gives no
    // records: read as black, it would pass for a picture. A bitmap or a JPEG cut short reads as
    // whole.
    if (picture.isNull() || isBitmapCutShort(pictureFile) || isJpegCutShort(pictureFile))
        return {};
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return pictureRecords(picture, rect.isNull() ? QRect(QPoint(0, 0), size) : rect);
}

QByteArray CBinPixelData::pictureRecords(const QImage &source, const QRect &rect)
{
    const QImage picture = source.isNull() ? source : source.convertToFormat(QImage::Format_RGB888);
    QByteArray records;
    const qint64 pixels = qint64(std::max(rect.width(), 0)) * std::max(rect.height(), 0);
    if (pixels > 0 && pixels * kRecordSize <= kMaxBytes) {
        records = QByteArray(int(pixels * kRecordSize), '\0');
        char *record = records.data();
        for (int y = rect.top(); y < rect.top() + rect.height(); ++y) {
            const bool rowInside = y >= 0 && y < picture.height();
            const uchar *line = rowInside ? picture.constScanLine(y) : nullptr;
            for (int x = rect.left(); x < rect.left() + rect.width(); ++x, record += kRecordSize) {
                if (x >= 0 && y >= 0)
                    setPixelPos(record, QPoint(x, y));
                if (!line || x < 0 || x >= picture.width())
                    continue;
                const uchar *rgb = line + 3 * x;
                for (int channel = 0; channel < 3; ++channel)
                    setEntry(record, channel * 4, quint16(rgb[channel] * 65535.0 / 255.0));
            }
        }
    }
    m_state.layerCount = 1;
    m_curSegmentIndex = 0;
    m_state.layerLength = quint32(records.size());
    m_state.screenSize = m_state.fileSize = QSize(0, 0);
    m_state.screenData = m_state.fileData = records;
    return records;
}

QImage CBinPixelData::correctDataToImage(const QByteArray &records, const QRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return {};
    QImage image(rect.size(), QImage::Format_RGB888);
    if (image.isNull())
        return image;
    // Pixels the records do not reach stay white, like pixels without a coefficient.
    image.fill(Qt::white);
    const qint64 available = records.size() / kRecordSize;
    for (int r = 0; r < rect.height(); ++r) {
        uchar *line = image.scanLine(r);
        for (int c = 0; c < rect.width(); ++c) {
            const qint64 index = qint64(r) * rect.width() + c;
            if (index >= available)
                return image;
            const char *record = records.constData() + index * kRecordSize;
            if (entry(record, 0) == 0)
                continue;
            // Each channel is its diagonal coefficient to the nearest of 256 steps (a picture's
            // colour c loads as c * 257): a picture of any data, adjusted ones too, loads back as
            // near as eight bits allow.
            for (int channel = 0; channel < 3; ++channel)
                line[3 * c + channel] = uchar((entry(record, channel * 4) + 128) / 257);
        }
    }
    return image;
}

bool CBinPixelData::pictureKeepsRecords(const QByteArray &records)
{
    const qint64 count = records.size() / kRecordSize;
    for (qint64 i = 0; i < count; ++i) {
        const char *record = records.constData() + i * kRecordSize;
        // A zero m00 is drawn white, which loads as full scale.
        if (entry(record, 0) == 0)
            return false;
        // A picture loads the off-diagonal entries as 0; 1 is the least a scaled entry is held
        // to, which a picture's own records become under any rate.
        for (int e = 0; e < kEntries; ++e) {
            if (!isDiagonal(e) && entry(record, e) > 1)
                return false;
        }
    }
    return true;
}
