#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Byte layouts the receiving cards read their per-pixel coefficients in, one row per correction
// type. Plain C++ over raw bytes so the converters, tests and benchmarks share one packing path.
namespace correctlayout {

// One correction pixel record: position (y high, x high, y low, x low), then nine little-endian
// 16-bit matrix entries m00 m01 m02 m10 m11 m12 m20 m21 m22.
constexpr int kRecordBytes = 22;
constexpr int kMatrixOffset = 4;
constexpr int kPlaneBytesPerPixel = 3;
constexpr int kMarkerBytes = 15;
constexpr int kSixPixelRecordBytes = 18;

using Matrix = std::array<std::uint16_t, 9>;

enum class Shape {
    Planar,    // packed bytes cut into 3-byte planes, each shown after its marker picture
    SixPixel,  // 18-byte records in pixel order, shown as six chunks without markers
    Dc,        // file image uploaded through the device library: header and body
};

// Packs `count` pixels; `source` is 22-byte records (coefficient files) or the RGB bytes of a
// picture, `stride` bytes per row of `width` pixels (pictures only).
using PackRecordsFn = void (*)(const std::uint8_t *records, std::size_t count, std::uint8_t *out);
using PackColoursFn = void (*)(const std::uint8_t *rgb, int width, int height, std::size_t stride,
                               std::uint8_t *out);

struct TypeInfo
{
    int code;
    const char *name;
    int bytesPerPixel;        // converted bytes per block pixel (DC: body bytes, the header comes on top)
    int planes;               // 3-byte planes of the converted data (0 for DC)
    int pictureCount;
    int sourceBytesPerPixel;  // what the source length check accepts
    Shape shape;
    std::array<std::uint8_t, 9> planeCodes;  // marker code of each plane (planar types)
    PackRecordsFn packRecords;
    PackColoursFn packColours;  // null where pictures take another road (6P) or none (DC)
};

constexpr int kTypeCount = 14;
constexpr int kDefaultTypeCode = 2;  // 8P: the held converter until a type is chosen, and unknown codes

// The row of a type code; codes outside the table give nullptr.
const TypeInfo *typeInfo(int code);

Matrix readMatrix(const std::uint8_t *record);

// Row words of the 8P, CHZIP and 6P layouts. Diagonal entries are raised to at least 0x8000 and keep
// bits 3..14 in 12-bit fields; off-diagonal entries keep bits 3..12 in 10-bit fields after `offDiagonal`.
enum class OffDiagonal {
    RaiseTo8,         // at least 8, so a zero entry still sets the field's low bit
    SaturateAbove1FF8 // above 0x1FF8 all ones, smaller values as they are (6P coefficient files)
};
std::array<std::uint32_t, 3> rowWords(const Matrix &m, OffDiagonal offDiagonal);

// The sixth byte of a 6P record: which sixth of the block the pixel lies in, counting from 1. Blocks
// of fewer than six pixels number each pixel on its own rather than dividing by zero.
int sixPixelChunkNumber(std::int64_t pixel, std::int64_t pixelCount);

// Writes one 18-byte 6P record: 55 00 AA 00 FF, chunk number (low 8 bits), R0, R1, R2.
void packSixPixelRecord(const Matrix &m, int chunkNumber, OffDiagonal offDiagonal, std::uint8_t *out);
void packSixPixelMarker(std::uint8_t *out);  // the first five bytes only

// 55 55 55 AA AA AA 00 00 00 CC CC CC, plane code, C5 5A.
std::array<std::uint8_t, kMarkerBytes> markerPattern(std::uint8_t planeCode);

// Ones' complement of the end-around-carry sum of `wordCount` little-endian 16-bit words.
std::uint16_t onesComplementChecksum(const std::uint8_t *bytes, std::size_t wordCount);

} // namespace correctlayout
