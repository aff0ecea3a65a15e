/*
 * Turns calibration records into a 32-bit picture, one record per pixel. CreateCoefBmp() first has
 * refusal() check the whole input, and the later steps rely on those checks for their divisions,
 * indexes and pointer arithmetic. It then takes the caller's picture or allocates one, and
 * drawPixels() walks it row by row, asking a callback for the colour of each running pixel index.
 * That callback returns either one pure colour or three values read by valueAt() and passed
 * through encode(), directly or by way of a table.
 */
#include "miravafacotry.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Record: 4 position bytes, then nine little-endian 16-bit values, the 3 x 3 matrix row by row.
constexpr qint64 kRecordSize = 22;
constexpr int kMatrixOffset = 4;
constexpr int kAllChannels = 3;
// From this many pixels on, one table of all 65536 values is cheaper than encoding every value.
constexpr qint64 kTablePixels = 65536 / 3;

std::uint32_t valueAt(const uchar *record, int index)
{
    // index runs from 0 to 8; the last value fills bytes 20 and 21, the end of the record. Joining
    // single bytes works for any alignment and host byte order.
    const uchar *p = record + kMatrixOffset + 2 * index;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

// Quantised to levels steps, then gamma encoded into a byte; v is at most 65535.
uchar encode(std::uint32_t v, int levels, double inverseGamma)
{
    // With v 32768, levels 4 and gamma 2.2, 2.00003 truncates to 2 and q is 0.5; 0.5 to the power
    // 1 / 2.2 is about 0.73, giving 186. Only 65535 reaches the top step and 255.
    const double q = std::trunc(v / 65535.0 * levels) / levels;
    return uchar(std::trunc(std::pow(q, inverseGamma) * 255.0));
}

// Bytes blue, green, red, alpha of every pixel, row by row.
template <typename PixelOf>
void drawPixels(QImage &image, PixelOf pixelOf)
{
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are addressed one by one because a picture's lines may be padded.
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, ++n) {
            const std::array<uchar, 3> rgb = pixelOf(n);
            uchar *px = line + 4 * x;
            px[0] = rgb[2];
            px[1] = rgb[1];
            px[2] = rgb[0];
            // With full alpha, premultiplied and plain ARGB32 hold the same bytes.
            px[3] = 255;
        }
    }
}

// Why the picture cannot be drawn, or an empty text.
QString refusal(int channel, qint64 width, qint64 height, const QByteArray &data, bool useCoef, float gamma,
                int levels, const QImage *image)
{
    // Comes first because the record check below divides by width, and QImage takes int sizes.
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
        return QStringLiteral("empty rectangle %1 x %2").arg(width).arg(height);
    if (image && (image->width() != width || image->height() != height || image->depth() != 32))
        return QStringLiteral("picture of %1 x %2 pixels at %3 bits, needs %4 x %5 at 32")
            .arg(image->width())
            .arg(image->height())
            .arg(image->depth())
            .arg(width)
            .arg(height);
    // Pixels are written blue, green, red, alpha: other 32-bit layouts would swap or lose colours.
    if (image && image->format() != QImage::Format_ARGB32 && image->format() != QImage::Format_ARGB32_Premultiplied
        && image->format() != QImage::Format_RGB32)
        return QStringLiteral("picture of format %1, needs ARGB32, premultiplied ARGB32 or RGB32")
            .arg(int(image->format()));
    if (!useCoef)
        return {};
    if (channel < 0 || channel > kAllChannels)
        return QStringLiteral("no coefficient channel %1").arg(channel);
    if (levels < 1)
        return QStringLiteral("levels %1 below 1").arg(levels);
    if (!std::isfinite(gamma) || gamma <= 0.0f)
        return QStringLiteral("gamma %1 is not a positive number").arg(double(gamma));
    // divided rather than multiplied, so a rectangle of any size cannot overflow the comparison
    if (data.size() / kRecordSize / width < height)
        return QStringLiteral("%1 bytes of coefficients for %2 x %3 pixels of %4 bytes")
            .arg(data.size())
            .arg(width)
            .arg(height)
            .arg(kRecordSize);
    return {};
}

} // namespace

void miravafacotry::CreateCoefBmp(int channel, QRect rect, QByteArray data, bool useCoef, float gamma, int levels,
                                  QImage *&image)
{
    // Widened before subtracting, since extreme corners would overflow int. Left 10 and right 19
    // give 10.
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    const QString refused = refusal(channel, width, height, data, useCoef, gamma, levels, image);
    if (!refused.isEmpty()) {
        qWarning().noquote() << "coefficient image not drawn:" << refused;
        return;
    }
    QImage *target = image;
    if (!target) {
        target = new QImage(int(width), int(height), QImage::Format_ARGB32);
        // QImage reports a failed allocation by being null. image is assigned after this check, so
        // the caller's pointer stays null on failure.
        if (target->isNull()) {
            delete target;
            qWarning().noquote() << QStringLiteral("coefficient image not drawn: no memory for %1 x %2 pixels")
                                        .arg(width)
                                        .arg(height);
            return;
        }
        image = target;
    }

    if (!useCoef) {
        std::array<uchar, 3> pure{0, 0, 0};
        if (channel >= 0 && channel < kAllChannels)
            pure[size_t(channel)] = 255;
        drawPixels(*target, [pure](qint64) { return pure; });
        return;
    }

    const double inverseGamma = 1.0 / double(gamma);
    std::vector<uchar> table;
    if (width * height >= kTablePixels) {
        table.resize(65536);
        // v is wider than 16 bits so that it can reach 65536 and end the loop.
        for (std::uint32_t v = 0; v < table.size(); ++v)
            table[v] = encode(v, levels, inverseGamma);
    }
    const auto *records = reinterpret_cast<const uchar *>(data.constData());
    drawPixels(*target, [&](qint64 n) {
        const uchar *record = records + n * kRecordSize;
        std::array<uchar, 3> rgb{};
        for (int e = 0; e < 3; ++e) {
            std::uint32_t v = 0;
            // Sums one column over the three matrix rows. 30000 three times gives 90000, capped at
            // 65535 to stay inside the table and the range of encode().
            if (channel == kAllChannels)
                v = std::min<std::uint32_t>(valueAt(record, e) + valueAt(record, 3 + e) + valueAt(record, 6 + e),
                                            65535);
            else
                v = valueAt(record, 3 * channel + e);
            // A single channel reads its own matrix row, values 3 to 5 for green. Both branches
            // give the same byte, as the table is filled by encode().
            rgb[size_t(e)] = table.empty() ? encode(v, levels, inverseGamma) : table[v];
        }
        return rgb;
    });
}
