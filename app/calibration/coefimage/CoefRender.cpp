/*
 * Turns pixel records into screen pixels: matrix entries are multiplied by their rates, one matrix
 * row or the sum of all three gives red, green and blue, and a look-up table supplies the output
 * bytes. renderArea() picks one of eight compiled loops by channel and by whether a limited target
 * is given. Nothing is kept between calls: the caller owns the buffers, checks the rates with
 * ratesEffective() and supplies the table from makeGammaTable(). mergeLayers() stands apart and
 * combines two layers of records into a third.
 */
#include "CoefRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace coefimage {

namespace {

constexpr bool isMain(int i)
{
    return i == 0 || i == 4 || i == 8;
}

// Integer part of a rated entry (never negative), saturated far above any limit.
inline std::int64_t wholePart(double v)
{
    // Converting a double beyond the 64-bit range is undefined, so values from 4.0e18 up, infinity
    // included, take a fixed value that still compares above any int limit.
    return v < 4.0e18 ? static_cast<std::int64_t>(v) : std::int64_t(4000000000000000000);
}

// Colour value of one channel: cut to its integer part and to 65535.
inline std::uint16_t colourValue(double v)
{
    // The cut has to come before the conversion, which is undefined above 65535: 70000.5 gives
    // 65535, 99.9 gives 99.
    return static_cast<std::uint16_t>(std::min(v, 65535.0));
}

// Channel and Limiting are template arguments so that the per-pixel loop carries no run-time test
// for them.
template <int Channel, bool Limiting>
std::int64_t renderRows(const RenderJob &job)
{
    const double *r = job.rates.data();
    std::int64_t outOfRange = 0;
    std::int64_t lo[kMatrixEntries];
    std::int64_t hi[kMatrixEntries];
    for (int i = 0; i < kMatrixEntries; ++i) {
        lo[i] = isMain(i) ? job.limits.mainMin : job.limits.assistMin;
        hi[i] = isMain(i) ? job.limits.mainMax : job.limits.assistMax;
    }
    const std::uint8_t *gamma = job.gammaTable;
    for (int y = job.y0; y < job.y1; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(job.imageWidth)
                                  + static_cast<std::size_t>(job.x0);
        const std::uint8_t *src = job.source + first * kRecordSize;
        std::uint8_t *dst = Limiting ? job.limited + first * kRecordSize : nullptr;
        auto *line = reinterpret_cast<std::uint32_t *>(job.pixels + job.bytesPerLine * y);
        for (int x = job.x0; x < job.x1; ++x, src += kRecordSize) {
            double v[kMatrixEntries];
            for (int i = 0; i < kMatrixEntries; ++i)
                v[i] = entryAt(src, i) * r[i];
            if constexpr (Limiting) {
                bool out = false;
                for (int i = 0; i < kMatrixEntries; ++i) {
                    const std::int64_t whole = wholePart(v[i]);
                    // Whole parts are compared, so 8191.9 is still within a maximum of 8191.
                    out |= (whole < lo[i]) | (whole > hi[i]);
                    // cut at the maximum first, then raised to the minimum; a 16-bit entry holds the rest
                    const std::int64_t kept = std::max(std::min(whole, hi[i]), lo[i]);
                    setEntry(dst, i, static_cast<std::uint16_t>(std::clamp<std::int64_t>(kept, 0, 65535)));
                }
                outOfRange += out ? 1 : 0;
                dst += kRecordSize;
            }
            // The colour uses the rated values from before the cut; the limited entries are seen
            // when a later plain render reads them.
            double red, green, blue;
            if constexpr (Channel >= 0 && Channel <= 2) {
                red = v[3 * Channel];
                green = v[3 * Channel + 1];
                blue = v[3 * Channel + 2];
            } else {
                red = v[0] + v[3] + v[6];
                green = v[1] + v[4] + v[7];
                blue = v[2] + v[5] + v[8];
            }
            line[x] = 0xFF000000u | (std::uint32_t(gamma[colourValue(red)]) << 16)
                      | (std::uint32_t(gamma[colourValue(green)]) << 8) | std::uint32_t(gamma[colourValue(blue)]);
        }
    }
    return outOfRange;
}

template <bool Limiting>
std::int64_t renderChannel(const RenderJob &job)
{
    switch (job.channel) {
    case 0:
        return renderRows<0, Limiting>(job);
    case 1:
        return renderRows<1, Limiting>(job);
    case 2:
        return renderRows<2, Limiting>(job);
    default:
        return renderRows<3, Limiting>(job);
    }
}

} // namespace

bool ratesEffective(const Rates &rates)
{
    // NaN fails too. wholePart() and colourValue() rely on values that are not negative.
    return std::all_of(rates.begin(), rates.end(), [](double r) { return std::isfinite(r) && r > 0.0; });
}

std::vector<std::uint8_t> makeGammaTable(int level, float gamma)
{
    std::vector<std::uint8_t> table(65536);
    const float inverse = 1.0f / gamma;
    for (std::size_t v = 0; v < table.size(); ++v) {
        const double p = std::pow(static_cast<double>(v) / 65535.0, static_cast<double>(inverse));
        // With level 255 and gamma 1, v = 32768 gives about 127.50 and is cut to 127.
        const double out = level * p;
        // a level outside 0..255 or a gamma of 0 or below must not leave the byte range
        table[v] = std::isnan(out) ? 0 : static_cast<std::uint8_t>(std::clamp(std::trunc(out), 0.0, 255.0));
    }
    return table;
}

std::int64_t renderArea(const RenderJob &job)
{
    if (job.x0 >= job.x1 || job.y0 >= job.y1)
        return 0;
    return job.limited ? renderChannel<true>(job) : renderChannel<false>(job);
}

void mergeLayers(const std::uint8_t *layer3, const std::uint8_t *layer4, std::uint8_t *merged, std::size_t pixelCount)
{
    for (std::size_t n = 0; n < pixelCount; ++n) {
        const std::uint8_t *plane = layer3 + n * kRecordSize;
        const std::uint8_t *colour = layer4 + n * kRecordSize;
        std::uint8_t *out = merged + n * kRecordSize;
        std::memcpy(out, colour, kMatrixOffset);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Entry 4 * j is the plane layer's diagonal entry of column j. The largest
                // product, 65535 * 65535 = 4294836225, still fits 32 unsigned bits; a plane entry
                // of 65535 leaves the colour entry unchanged.
                const std::uint32_t product = std::uint32_t(entryAt(colour, 3 * i + j)) * entryAt(plane, 4 * j);
                setEntry(out, 3 * i + j, static_cast<std::uint16_t>(product / 65535u));
            }
        }
    }
}

} // namespace coefimage
