/*
 * Keeps the coefficient records of one image in two states, as loaded and as adjusted, and runs
 * the renderer over rectangles of it. initCoeffData() has to come first: it stores the data, the
 * target image and the display settings, and until then renderRect() refuses. A limiting render
 * reads the loaded state and writes the adjusted one; a plain render reads the adjusted one. With
 * five layers a merged layer is held in the same two states, and buffersFor() chooses by
 * correction type which arrays and layer a render uses.
 */
#include "Miravafacotry.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace {

// Correction type codes the renderer tells apart (the receiving cards' numbering).
constexpr int kType2L = 6;
constexpr int kType3L = 7;
constexpr int kType4L = 8;
constexpr int kTypeCH = 9;
constexpr int kTypeCHZIP = 10;
constexpr int kTypeALL = 11;
// A full set: plane layer 3 and colour layer 4 combine into the layer shown for ALL.
constexpr int kFullLayerCount = 5;

const coefimage::CoefLimits kFullRange{0, 65535, 0, 65535};

} // namespace

// The position of a text in the list becomes its correction type code. The gamma table is built
// from the member defaults so that it exists before the first initCoeffData().
Miravafacotry::Miravafacotry(const QStringList &limitTexts)
{
    for (int code = 0; code < limitTexts.size(); ++code)
        m_limitTable.append({code, parseLimits(limitTexts.at(code))});
    m_gammaTable = coefimage::makeGammaTable(m_level, m_gamma);
}

QStringList Miravafacotry::defaultLimitTexts()
{
    return {QStringLiteral("32767,65535,0,8191"), QStringLiteral("32767,65535,0,8191"),
            QStringLiteral("32767,65535,0,8191"), QStringLiteral("0,65535,1,65535"), QStringLiteral("0,255,0,255")};
}

coefimage::CoefLimits Miravafacotry::parseLimits(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 4)
        return kFullRange;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = fields.at(i).trimmed().toInt(&ok);
        values[i] = ok ? value : 0;
    }
    return {values[0], values[1], values[2], values[3]};
}

qint64 Miravafacotry::layerBytes() const
{
    return qint64(m_size.width()) * m_size.height() * qint64(coefimage::kRecordSize);
}

int Miravafacotry::initCoeffData(const QByteArray &coef, QImage *image, float gamma, int displayChannel, int level,
                                 int correctType)
{
    if (!image || image->isNull() || coef.isNull() || coef.isEmpty()) {
        qDebug() << "imgData->isNull() || coef.isNull() || coef.isEmpty()";
        return -1;
    }
    if (image->depth() != 32) {
        qDebug() << "coefficient image needs 32-bit pixels, got depth" << image->depth();
        return -1;
    }
    const qint64 layerSize = qint64(image->width()) * image->height() * qint64(coefimage::kRecordSize);
    // A non-null image has at least one pixel, so the divisor is not 0. For 100 x 100 pixels a
    // layer takes 220000 bytes, and 1100000 bytes make five layers.
    if (coef.size() % layerSize != 0) {
        qDebug().noquote() << QStringLiteral("correctDataSize:%1 indivisible rectCoeffSize:%2")
                                  .arg(coef.size())
                                  .arg(layerSize);
        return -1;
    }
    m_layerCount = int(coef.size() / layerSize);
    m_loaded = coef;
    m_adjusted = coef;
    m_merged.clear();
    m_mergedAdjusted.clear();
    m_size = image->size();
    m_target = image;
    m_gamma = gamma;
    m_channel = displayChannel;
    m_level = level;
    m_gammaTable = coefimage::makeGammaTable(level, gamma);
    // The limits, the type code and any merged layer have to be ready before the render below,
    // which reads them.
    selectLimit(correctType);
    qDebug() << "coefficient image" << m_size << "layers" << m_layerCount << "gamma" << gamma << "level" << level;
    if (m_layerCount == kFullLayerCount)
        mergeLayers();
    // A limiting render, so the adjusted records of the displayed layer start out within the
    // type's range and the share is reported at once.
    return renderWhole(false);
}

int Miravafacotry::selectLimit(int correctType)
{
    // With the five default texts, codes from 5 up keep the full range. No pixel is redrawn here;
    // the new type takes effect with the next render.
    m_limits = kFullRange;
    for (const LimitRow &row : qAsConst(m_limitTable)) {
        if (row.code == correctType) {
            m_limits = row.limits;
            break;
        }
    }
    m_code = correctType;
    qDebug() << "coefficient limits of type" << correctType << ": main" << m_limits.mainMin << m_limits.mainMax
             << "assist" << m_limits.assistMin << m_limits.assistMax;
    return 0;
}

bool Miravafacotry::usesMergedLayer() const
{
    return m_layerCount == kFullLayerCount && m_code == kTypeALL;
}

Miravafacotry::Buffers Miravafacotry::buffersFor(bool plain)
{
    // The merged arrays hold a single layer, hence index 0. Limiting mode starts from the loaded
    // records each time, so successive rates replace one another instead of multiplying up.
    if (usesMergedLayer())
        return {plain ? &m_mergedAdjusted : &m_merged, &m_mergedAdjusted, 0};
    int layer = 0;
    // Without exactly five layers, layer 0 is used whatever the type. With five, codes 6, 7 and 8
    // map to layers 1, 2 and 3.
    if (m_layerCount == kFullLayerCount) {
        switch (m_code) {
        case kType2L:
        case kType3L:
        case kType4L:
            layer = m_code - kType2L + 1;
            break;
        case kTypeCH:
        case kTypeCHZIP:
            layer = 4;
            break;
        default:
            break;
        }
    }
    return {plain ? &m_adjusted : &m_loaded, &m_adjusted, layer};
}

bool Miravafacotry::pixelArea(const QRectF &rect, int &x0, int &y0, int &x1, int &y1) const
{
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        return false;
    const double right = rect.x() + rect.width();
    const double bottom = rect.y() + rect.height();
    // The 1e9 bound keeps the edges within what qRound() can return as int. In an image 100 wide,
    // a right edge of 100.4 rounds to 100 and passes; 100.5 rounds to 101 and is refused.
    if (std::abs(right) > 1e9 || std::abs(bottom) > 1e9 || qRound(right) > m_size.width()
        || qRound(bottom) > m_size.height())
        return false;
    // Partly touched pixels are covered: x 2.5 with width 3 ends at 5.5 and gives columns 2 to 5.
    x0 = int(rect.x());
    y0 = int(rect.y());
    if (x0 < 0 || y0 < 0)
        return false;
    // every whole pixel position below the far edges, kept inside the image for fractional edges;
    // a side running backwards covers nothing
    x1 = qMax(x0, qMin(int(std::ceil(right)), m_size.width()));
    y1 = qMax(y0, qMin(int(std::ceil(bottom)), m_size.height()));
    return true;
}

int Miravafacotry::renderRect(const QRectF &rect, double r0, double r1, double r2, double r3, double r4, double r5,
                              double r6, double r7, double r8, bool plain)
{
    return renderRect(rect, coefimage::Rates{r0, r1, r2, r3, r4, r5, r6, r7, r8}, plain);
}

int Miravafacotry::renderRect(const QRectF &rect, const coefimage::Rates &rates, bool plain)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The image belongs to the caller, so its size and depth are compared again before each render
    // writes into it.
    if (!m_target || m_target->size() != m_size || m_target->depth() != 32 || !pixelArea(rect, x0, y0, x1, y1)) {
        qDebug() << "rect error";
        return -1;
    }
    if (!coefimage::ratesEffective(rates)) {
        qDebug() << "colorRate.isEffective false";
        return -2;
    }
    const Buffers buffers = buffersFor(plain);
    const qint64 offset = usesMergedLayer() ? 0 : buffers.layer * layerBytes();

    coefimage::RenderJob job;
    // data() detaches the adjusted array from a block it still shares with the loaded one, so
    // writing here leaves the loaded records untouched.
    job.limited = plain ? nullptr : reinterpret_cast<std::uint8_t *>(buffers.target->data()) + offset;
    job.source = reinterpret_cast<const std::uint8_t *>(buffers.source->constData()) + offset;
    job.rates = rates;
    job.limits = m_limits;
    job.channel = m_channel;
    job.gammaTable = m_gammaTable.data();
    job.imageWidth = m_size.width();
    job.pixels = m_target->bits();
    job.bytesPerLine = m_target->bytesPerLine();
    job.x0 = x0;
    job.y0 = y0;
    job.x1 = x1;
    job.y1 = y1;
    const qint64 outOfRange = coefimage::renderArea(job);

    // 50 limited pixels in a 20 x 10 rectangle report 0.25. A plain render counts nothing and
    // reports 0.
    const double area = rect.width() * rect.height();
    // an empty rectangle has no share to report
    emit sig_pixelOutofRate(area > 0.0 ? float(double(outOfRange) / rect.width() / rect.height()) : 0.0f);
    return 0;
}

int Miravafacotry::renderWhole(bool plain)
{
    return renderRect(QRectF(0, 0, m_size.width(), m_size.height()), coefimage::Rates{1, 1, 1, 1, 1, 1, 1, 1, 1}, plain);
}

int Miravafacotry::setDisplayChannel(int channel)
{
    if (channel == m_channel)
        return 0;
    // Stored first because the render reads it. The plain render keeps the adjustment made so far
    // and changes only which matrix row is seen.
    m_channel = channel;
    return renderWhole(true);
}

int Miravafacotry::resetAdjust()
{
    // Restores just what the current type displays from: the merged layer, or m_adjusted with all
    // its layers.
    if (usesMergedLayer())
        m_mergedAdjusted = m_merged;
    else
        m_adjusted = m_loaded;
    return renderWhole(true);
}

int Miravafacotry::updateRectCoefData(const QRectF &rect, const QByteArray &data)
{
    // The data must fill the rectangle in every layer: 10 x 4 pixels take 880 bytes a layer, so
    // five layers need 4400.
    const qint64 rectBytes = qint64(rect.height() * rect.width() * double(coefimage::kRecordSize));
    if (!std::isfinite(rect.width() * rect.height()) || rectBytes * m_layerCount != data.size()) {
        qDebug().noquote() << QStringLiteral("correctDataSize:%1 divisible rectCoeffSize:%2 != %3")
                                  .arg(data.size())
                                  .arg(rectBytes)
                                  .arg(m_layerCount);
        return -1;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!m_target || !pixelArea(rect, x0, y0, x1, y1)) {
        qDebug() << "rect error";
        return -2;
    }
    const qint64 rowBytes = qint64(rect.width()) * qint64(coefimage::kRecordSize);
    // a row never runs past the image's right edge nor past its layer's share of the data
    const qint64 copyBytes = qMax(qint64(0), qMin(rowBytes, qint64(x1 - x0) * qint64(coefimage::kRecordSize)));
    // Fetching both pointers before the loop detaches the arrays, so each has its own block to
    // write to.
    char *loaded = m_loaded.data();
    char *adjusted = m_adjusted.data();
    for (int layer = 0; layer < m_layerCount; ++layer) {
        const char *layerData = data.constData() + layer * rectBytes;
        for (int y = y0, row = 0; y < y1; ++y, ++row) {
            // A fractional height can cover one more row than the data holds: 10 x 2.5 gives 550
            // bytes, and a third row of 220 would end at 660.
            if ((row + 1) * rowBytes > rectBytes)
                break;
            const qint64 at = layer * layerBytes()
                              + (qint64(y) * m_size.width() + x0) * qint64(coefimage::kRecordSize);
            // Writing to both states drops earlier rates inside the rectangle.
            std::memcpy(loaded + at, layerData + row * rowBytes, size_t(copyBytes));
            std::memcpy(adjusted + at, layerData + row * rowBytes, size_t(copyBytes));
        }
    }
    // Has to follow the copying, since the merge reads layers 3 and 4 from m_loaded.
    if (m_layerCount == kFullLayerCount)
        mergeArea(x0, y0, x1, y1);
    return renderRect(rect, coefimage::Rates{1, 1, 1, 1, 1, 1, 1, 1, 1}, false);
}

void Miravafacotry::mergeLayers()
{
    const qint64 bytes = layerBytes();
    // Can stay uninitialised because the merge writes all 22 bytes of each record, 4 position and
    // 18 matrix bytes.
    m_merged = QByteArray(int(bytes), Qt::Uninitialized);
    const auto *base = reinterpret_cast<const std::uint8_t *>(m_loaded.constData());
    coefimage::mergeLayers(base + 3 * bytes, base + 4 * bytes, reinterpret_cast<std::uint8_t *>(m_merged.data()),
                        size_t(m_size.width()) * size_t(m_size.height()));
    m_mergedAdjusted = m_merged;
}

void Miravafacotry::mergeArea(int x0, int y0, int x1, int y1)
{
    // The pixels outside keep their merged records and the rates applied to them.
    const qint64 bytes = layerBytes();
    if (m_merged.size() != bytes || m_mergedAdjusted.size() != bytes) {
        mergeLayers();
        return;
    }
    const auto *base = reinterpret_cast<const std::uint8_t *>(m_loaded.constData());
    auto *merged = reinterpret_cast<std::uint8_t *>(m_merged.data());
    auto *adjusted = reinterpret_cast<std::uint8_t *>(m_mergedAdjusted.data());
    // pixelArea() delivers x1 >= x0, so the unsigned conversion does not wrap.
    const std::size_t run = std::size_t(x1 - x0) * coefimage::kRecordSize;
    for (int y = y0; y < y1; ++y) {
        const qint64 at = (qint64(y) * m_size.width() + x0) * qint64(coefimage::kRecordSize);
        coefimage::mergeLayers(base + 3 * bytes + at, base + 4 * bytes + at, merged + at, std::size_t(x1 - x0));
        std::memcpy(adjusted + at, merged + at, run);
    }
}
