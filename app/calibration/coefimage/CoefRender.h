#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Plain C++ core of the coefficient image: pixel records in, 32-bit screen pixels out.
namespace coefimage {

// One pixel record: y high, x high, y low, x low, then the 3 x 3 matrix m0..m8 as little-endian
// unsigned 16-bit values, row by row (m0, m4, m8 on the diagonal).
constexpr std::size_t kRecordSize = 22;
constexpr std::size_t kMatrixOffset = 4;
constexpr int kMatrixEntries = 9;

using Rates = std::array<double, kMatrixEntries>;

// Allowed range of the diagonal ("main") entries and of the six others ("assist").
struct CoefLimits
{
    int mainMin = 0;
    int mainMax = 65535;
    int assistMin = 0;
    int assistMax = 65535;
    bool operator==(const CoefLimits &o) const
    {
        return mainMin == o.mainMin && mainMax == o.mainMax && assistMin == o.assistMin && assistMax == o.assistMax;
    }
};

// True when every rate is a finite number above 0.
bool ratesEffective(const Rates &rates);

// Output byte of every 16-bit colour value: int(level * (v / 65535) ^ (1 / gamma)), the exponent
// taken in single precision. Made once per image so a render costs one look-up per channel.
std::vector<std::uint8_t> makeGammaTable(int level, float gamma);

// What one render reads and writes. Columns [x0, x1) and rows [y0, y1) must lie inside the image.
struct RenderJob
{
    const std::uint8_t *source = nullptr;  // one layer of imageWidth-wide rows of records
    std::uint8_t *limited = nullptr;       // same layer of the adjusted data; null renders plainly
    Rates rates{};
    CoefLimits limits;
    int channel = 3;                       // 0, 1, 2: one matrix row; anything else: all three summed
    const std::uint8_t *gammaTable = nullptr;  // 65536 entries
    int imageWidth = 0;
    std::uint8_t *pixels = nullptr;        // first scan line of the 32-bit image
    std::ptrdiff_t bytesPerLine = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Renders the area; with a limited target, every rated entry is also written there cut into its
// range. Returns the number of pixels with any rated entry outside its range (0 when plain).
std::int64_t renderArea(const RenderJob &job);

// Layer combining the plane layer (3) into the colour layer (4): position bytes of layer 4 and
// entry (i, j) = layer4(i, j) * layer3(j, j) / 65535, truncated.
void mergeLayers(const std::uint8_t *layer3, const std::uint8_t *layer4, std::uint8_t *merged,
                               std::size_t pixelCount);

inline std::uint16_t entryAt(const std::uint8_t *record, int i)
{
    const std::uint8_t *p = record + kMatrixOffset + 2 * i;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void setEntry(std::uint8_t *record, int i, std::uint16_t value)
{
    std::uint8_t *p = record + kMatrixOffset + 2 * i;
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace coefimage
