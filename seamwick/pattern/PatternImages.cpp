#include "PatternImages.h"

#include <QImageReader>

#include <cstring>

namespace PatternImages {
namespace {

constexpr uchar kBaseColours[5][3] = {{85, 85, 85}, {170, 170, 170}, {0, 0, 0}, {204, 204, 204}, {144, 197, 90}};
constexpr int kPictureGrey = 200;

QImage blankImage(const QSize &size)
{
    if (size.isEmpty())
        return QImage();
    return QImage(size, QImage::Format_RGB888);   // null when it cannot be allocated
}

} // namespace

QImage buildBasePattern(const QSize &size)
{
    QImage image = blankImage(size);
    if (image.isNull())
        return image;
    // One row of the sequence with four pixels to spare; each row is a slice of it starting where
    // the sequence stands at that row's first pixel.
    const int width = image.width();
    QByteArray period(3 * (width + 4), Qt::Uninitialized);
    for (int x = 0; x < width + 4; ++x)
        std::memcpy(period.data() + 3 * x, kBaseColours[x % 5], 3);
    for (int y = 0; y < image.height(); ++y) {
        const int first = int((qint64(y) * width) % 5);
        std::memcpy(image.scanLine(y), period.constData() + 3 * first, size_t(3 * width));
    }
    return image;
}

QImage buildGreyImage(const QSize &size, int level)
{
    QImage image = blankImage(size);
    if (!image.isNull())
        image.fill(QColor(level, level, level));
    return image;
}

QImage buildPatchImage(const QSize &size, const RectValueMap &patches)
{
    QImage image = blankImage(size);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    for (auto it = patches.constBegin(); it != patches.constEnd(); ++it) {
        const QByteArray &value = it.value();
        if (value.isEmpty())
            continue;
        // A value shorter than three bytes keeps black for the colours it lacks.
        uchar rgb[3] = {0, 0, 0};
        std::memcpy(rgb, value.constData(), size_t(qMin(value.size(), 3)));
        const QRect area = it.key().rect.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y) {
            uchar *line = image.scanLine(y);
            for (int x = area.left(); x <= area.right(); ++x)
                std::memcpy(line + 3 * x, rgb, 3);
        }
    }
    return image;
}

QImage loadPicture(const QSize &size, const QString &filePath)
{
    QImage image = buildGreyImage(size, kPictureGrey);
    if (image.isNull() || filePath.isEmpty())
        return image;
    QImageReader reader(filePath);
    QImage picture = reader.read();
    if (picture.isNull())
        return image;
    picture = picture.convertToFormat(QImage::Format_RGB888);
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (picture.isNull())
        return image;
    // Row by row: the two images may pad their lines differently.
    const int rowBytes = 3 * qMin(picture.width(), image.width());
    for (int y = 0; y < qMin(picture.height(), image.height()); ++y)
        std::memcpy(image.scanLine(y), picture.constScanLine(y), size_t(rowBytes));
    return image;
}

} // namespace PatternImages
