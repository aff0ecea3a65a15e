#include "CorrectLayout.h"

#include <algorithm>
#include <cstring>

namespace correctlayout {

namespace {

constexpr std::uint16_t kDiagonalFloor = 0x8000;
constexpr std::uint16_t kOffDiagonalFloor = 8;
constexpr std::uint16_t kSixPixelOffDiagonalLimit = 0x1FF8;
constexpr std::uint8_t kLayerTag = 0x03;
constexpr std::uint8_t kZipTag = 0x01;

inline void put16(std::uint8_t *out, std::uint32_t value)
{
    out[0] = std::uint8_t(value);
    out[1] = std::uint8_t(value >> 8);
}

// Little-endian, the low `bytes` bytes of value.
inline void putLayoutLe(std::uint8_t *out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

inline std::uint16_t raiseDiagonal(std::uint16_t value)
{
    return std::max(value, kDiagonalFloor);
}

// The row words with the off-diagonal rule fixed at compile time, so the packing loops inline it.
template <OffDiagonal Rule>
inline std::array<std::uint32_t, 3> packRowWords(const Matrix &m)
{
    const auto diagonal = [](std::uint16_t v) { return std::uint32_t(raiseDiagonal(v) >> 3) & 0xFFFu; };
    const auto other = [](std::uint16_t v) {
        if (Rule == OffDiagonal::RaiseTo8)
            v = std::max(v, kOffDiagonalFloor);
        else if (v > kSixPixelOffDiagonalLimit)
            v = 0xFFFF;
        return std::uint32_t(v >> 3) & 0x3FFu;
    };
    return {diagonal(m[0]) | other(m[1]) << 12 | other(m[2]) << 22,
            other(m[3]) | diagonal(m[4]) << 10 | other(m[5]) << 22,
            other(m[6]) | other(m[7]) << 10 | diagonal(m[8]) << 20};
}

// Each packer writes kBytes bytes for one pixel's matrix.
struct Pack4P
{
    static constexpr int kBytes = 6;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        put16(out, m[0]);
        put16(out + 2, m[4]);
        put16(out + 4, m[8]);
    }
};

struct Pack8P
{
    static constexpr int kBytes = 12;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        const auto words = packRowWords<OffDiagonal::RaiseTo8>(m);
        for (int r = 0; r < 3; ++r)
            putLayoutLe(out + 4 * r, words[std::size_t(r)], 4);
    }
};

// Three 40-bit values, no raising: each row keeps its diagonal entry whole and the low 12 bits of
// the other two.
struct Pack10P
{
    static constexpr int kBytes = 15;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        const auto low12 = [](std::uint16_t v) { return std::uint64_t(v & 0x0FFFu); };
        const std::uint64_t v0 = std::uint64_t(m[0]) | low12(m[1]) << 16 | low12(m[2]) << 28;
        const std::uint64_t v1 = low12(m[3]) | std::uint64_t(m[4]) << 12 | low12(m[5]) << 28;
        const std::uint64_t v2 = low12(m[6]) | low12(m[7]) << 12 | std::uint64_t(m[8]) << 24;
        putLayoutLe(out, v0, 5);
        putLayoutLe(out + 5, v1, 5);
        putLayoutLe(out + 10, v2, 5);
    }
};

struct Pack2PLowGray
{
    static constexpr int kBytes = 3;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        out[0] = std::uint8_t(m[0]);
        out[1] = std::uint8_t(m[4]);
        out[2] = std::uint8_t(m[8]);
    }
};

// The listed entries, each as its 16-bit value followed by the tag byte 0x03.
template <std::size_t N>
inline void packTagged(const Matrix &m, const std::array<int, N> &entries, std::uint8_t *out)
{
    for (std::size_t i = 0; i < N; ++i) {
        put16(out + 3 * i, m[std::size_t(entries[i])]);
        out[3 * i + 2] = kLayerTag;
    }
}

struct PackLayer
{
    static constexpr int kBytes = 9;
    static void pack(const Matrix &m, std::uint8_t *out) { packTagged<3>(m, {0, 4, 8}, out); }
};

struct PackCH
{
    static constexpr int kBytes = 27;
    static void pack(const Matrix &m, std::uint8_t *out) { packTagged<9>(m, {0, 1, 2, 3, 4, 5, 6, 7, 8}, out); }
};

// The 8P row words cut into 16-bit halves, each followed by the byte 0x01.
struct PackCHZIP
{
    static constexpr int kBytes = 18;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        const auto words = packRowWords<OffDiagonal::RaiseTo8>(m);
        for (int r = 0; r < 3; ++r) {
            std::uint8_t *half = out + 6 * r;
            put16(half, words[std::size_t(r)] & 0xFFFFu);
            half[2] = kZipTag;
            put16(half + 3, words[std::size_t(r)] >> 16);
            half[5] = kZipTag;
        }
    }
};

// Three 64-bit values over the entries multiplied by 257 (an 8-bit-style value spread to 24 bits);
// only the diagonal is raised.
struct PackALL
{
    static constexpr int kBytes = 24;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        const auto product = [](std::uint16_t v) { return std::uint64_t(v) * 257u; };
        const auto field = [](std::uint64_t p, std::uint64_t mask, int at) { return ((p >> 3) & mask) << at; };
        const std::uint64_t d0 = product(raiseDiagonal(m[0]));
        const std::uint64_t d1 = product(raiseDiagonal(m[4]));
        const std::uint64_t d2 = product(raiseDiagonal(m[8]));
        const std::uint64_t w0 = field(d0, 0xFFF, 3) | field(product(m[1]), 0x3FF, 27) | field(product(m[2]), 0x3FF, 47);
        const std::uint64_t w1 = field(product(m[3]), 0x3FF, 3) | field(d1, 0xFFF, 23) | field(product(m[5]), 0x3FF, 47);
        const std::uint64_t w2 = field(product(m[6]), 0x3FF, 3) | field(product(m[7]), 0x3FF, 23) | field(d2, 0xFFF, 43);
        putLayoutLe(out, w0, 8);
        putLayoutLe(out + 8, w1, 8);
        putLayoutLe(out + 16, w2, 8);
    }
};

struct PackDcLum
{
    static constexpr int kBytes = 6;
    static void pack(const Matrix &m, std::uint8_t *out) { Pack4P::pack(m, out); }
};

struct PackDcChroma
{
    static constexpr int kBytes = 18;
    static void pack(const Matrix &m, std::uint8_t *out)
    {
        for (std::size_t i = 0; i < m.size(); ++i)
            put16(out + 2 * i, m[i]);
    }
};

// Group g of pixel k's packed bytes goes to offset g * count * 3 + k * 3, so plane g is a picture of
// 3-byte pixels in row order.
template <class Packer>
inline void scatter(const std::uint8_t *packed, std::size_t pixel, std::size_t count, std::uint8_t *out)
{
    constexpr int planes = Packer::kBytes / kPlaneBytesPerPixel;
    static_assert(Packer::kBytes % kPlaneBytesPerPixel == 0, "planar layouts are whole 3-byte groups");
    std::uint8_t *at = out + pixel * kPlaneBytesPerPixel;
    for (int g = 0; g < planes; ++g) {
        std::memcpy(at, packed + g * kPlaneBytesPerPixel, kPlaneBytesPerPixel);
        at += count * kPlaneBytesPerPixel;
    }
}

template <class Packer>
void planarRecords(const std::uint8_t *records, std::size_t count, std::uint8_t *out)
{
    std::uint8_t packed[Packer::kBytes];
    for (std::size_t k = 0; k < count; ++k) {
        Packer::pack(readMatrix(records + k * kRecordBytes), packed);
        scatter<Packer>(packed, k, count, out);
    }
}

// A colour stands for the diagonal: 8-bit channel c becomes c * 257 (both bytes c), the rest 0.
inline Matrix colourMatrix(const std::uint8_t *rgb)
{
    Matrix m{};
    m[0] = std::uint16_t(rgb[0] * 257u);
    m[4] = std::uint16_t(rgb[1] * 257u);
    m[8] = std::uint16_t(rgb[2] * 257u);
    return m;
}

template <class Packer>
void planarColours(const std::uint8_t *rgb, int width, int height, std::size_t stride, std::uint8_t *out)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::uint8_t packed[Packer::kBytes];
    std::size_t k = 0;
    for (int i = 0; i < height; ++i) {
        const std::uint8_t *row = rgb + std::size_t(i) * stride;
        for (int j = 0; j < width; ++j, ++k) {
            Packer::pack(colourMatrix(row + 3 * j), packed);
            scatter<Packer>(packed, k, count, out);
        }
    }
}

template <class Packer>
void contiguousRecords(const std::uint8_t *records, std::size_t count, std::uint8_t *out)
{
    for (std::size_t k = 0; k < count; ++k)
        Packer::pack(readMatrix(records + k * kRecordBytes), out + k * Packer::kBytes);
}

void sixPixelRecords(const std::uint8_t *records, std::size_t count, std::uint8_t *out)
{
    for (std::size_t k = 0; k < count; ++k)
        packSixPixelRecord(readMatrix(records + k * kRecordBytes),
                           sixPixelChunkNumber(std::int64_t(k), std::int64_t(count)),
                           OffDiagonal::SaturateAbove1FF8, out + k * kSixPixelRecordBytes);
}

template <class Packer>
constexpr TypeInfo planar(int code, const char *name, std::array<std::uint8_t, 9> planeCodes)
{
    constexpr int planes = Packer::kBytes / kPlaneBytesPerPixel;
    return {code, name, Packer::kBytes, planes, 2 * planes, kRecordBytes, Shape::Planar, planeCodes,
            &planarRecords<Packer>, &planarColours<Packer>};
}

template <class Packer>
constexpr TypeInfo dc(int code, const char *name)
{
    return {code, name, Packer::kBytes, 0, 16, kRecordBytes, Shape::Dc, {}, &contiguousRecords<Packer>, nullptr};
}

TypeInfo lowGray()
{
    TypeInfo info = planar<Pack2PLowGray>(4, "2P_LowGray", {0x80});
    info.sourceBytesPerPixel = 3;  // its source check takes the converted size, its files stay 22 bytes
    return info;
}

const std::array<TypeInfo, kTypeCount> &typeTable()
{
    static const std::array<TypeInfo, kTypeCount> table{{
        planar<Pack4P>(0, "4P", {0xC0, 0xC1}),
        {1, "6P", kSixPixelRecordBytes, 6, 6, kRecordBytes, Shape::SixPixel, {}, &sixPixelRecords, nullptr},
        planar<Pack8P>(2, "8P", {0xA0, 0xA1, 0xA2, 0xA3}),
        planar<Pack10P>(3, "10P", {0xB0, 0xB1, 0xB2, 0xB3, 0xB4}),
        lowGray(),
        planar<PackLayer>(5, "1L", {0xC0, 0xC1, 0xC2}),
        planar<PackLayer>(6, "2L", {0xC4, 0xC5, 0xC6}),
        planar<PackLayer>(7, "3L", {0xC8, 0xC9, 0xCA}),
        planar<PackLayer>(8, "4L", {0xCC, 0xCD, 0xCE}),
        planar<PackCH>(9, "CH", {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8}),
        planar<PackCHZIP>(10, "CHZIP", {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5}),
        planar<PackALL>(11, "ALL", {0xC0, 0xC1, 0xC4, 0xC5, 0xC8, 0xC9, 0xCC, 0xCD}),
        dc<PackDcLum>(12, "DC_Lum"),
        dc<PackDcChroma>(13, "DC_Chroma"),
    }};
    return table;
}

} // namespace

const TypeInfo *typeInfo(int code)
{
    if (code < 0 || code >= kTypeCount)
        return nullptr;
    return &typeTable()[std::size_t(code)];
}

Matrix readMatrix(const std::uint8_t *record)
{
    Matrix m;
    const std::uint8_t *entry = record + kMatrixOffset;
    for (std::size_t i = 0; i < m.size(); ++i, entry += 2)
        m[i] = std::uint16_t(entry[0] | entry[1] << 8);
    return m;
}

std::array<std::uint32_t, 3> rowWords(const Matrix &m, OffDiagonal offDiagonal)
{
    return offDiagonal == OffDiagonal::RaiseTo8 ? packRowWords<OffDiagonal::RaiseTo8>(m)
                                                : packRowWords<OffDiagonal::SaturateAbove1FF8>(m);
}

int sixPixelChunkNumber(std::int64_t pixel, std::int64_t pixelCount)
{
    const std::int64_t chunk = std::max<std::int64_t>(pixelCount / 6, 1);
    return int(1 + pixel / chunk);
}

void packSixPixelMarker(std::uint8_t *out)
{
    static constexpr std::uint8_t marker[5] = {0x55, 0x00, 0xAA, 0x00, 0xFF};
    std::memcpy(out, marker, sizeof marker);
}

void packSixPixelRecord(const Matrix &m, int chunkNumber, OffDiagonal offDiagonal, std::uint8_t *out)
{
    packSixPixelMarker(out);
    out[5] = std::uint8_t(chunkNumber);
    const auto words = rowWords(m, offDiagonal);
    for (int r = 0; r < 3; ++r)
        putLayoutLe(out + 6 + 4 * r, words[std::size_t(r)], 4);
}

std::array<std::uint8_t, kMarkerBytes> markerPattern(std::uint8_t planeCode)
{
    return {0x55, 0x55, 0x55, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0x00, 0xCC, 0xCC, 0xCC, planeCode, 0xC5, 0x5A};
}

std::uint16_t onesComplementChecksum(const std::uint8_t *bytes, std::size_t wordCount)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < wordCount; ++i) {
        sum += std::uint32_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        // Fold as we go: the same end-around-carry result, and no 32-bit overflow for long inputs.
        sum = (sum & 0xFFFFu) + (sum >> 16);
    }
    while (sum >> 16)
        sum = (sum & 0xFFFFu) + (sum >> 16);
    return std::uint16_t(~sum);
}

} // namespace correctlayout
