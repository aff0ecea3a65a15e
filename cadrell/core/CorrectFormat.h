#pragma once

// On-disk layout of correction-data files. The head is read and written as it lies in memory, so the
// structs below are packed and their offsets are fixed by static_asserts; every number is little-endian.

#include <cadrell_export.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the file head is stored as it lies in memory");

// How a segment stores the 3 x 3 matrix of a pixel: full (18 bytes), diagonal (6), low bytes of the diagonal (3).
enum class CorrectCoefType : int { Full = 1, Diagonal = 2, DiagonalLow = 3 };

#pragma pack(push, 1)

// One entry of the segment table: the bytes [start, end) of the plain data part hold segment `index`.
struct CADRELL_EXPORT grayData_Define
{
    std::uint16_t index = 0;
    std::uint16_t reserved = 0;
    std::uint16_t coefType = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// The 512-byte plain head in front of the enciphered data part.
struct CADRELL_EXPORT File_Head
{
    File_Head();                      // every byte 0, then the form name

    char encryptStr[32];
    std::uint32_t dataLength;         // plain (deciphered) length of the data part
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t width;
    std::uint32_t height;
    std::uint16_t mutiStorageMode;
    std::uint16_t grayScaleNum;
    grayData_Define grayData[20];
    std::uint16_t regValueNum;
    std::uint8_t regValues[56];
    std::uint8_t reserved[116];
    std::uint16_t checksum;           // of the plain data part
};

// One 22-byte pixel record: position bytes y-high, x-high, y-low, x-low, then m00 ... m22.
struct tagBinPixel_Inside
{
    std::uint8_t pos[4];
    std::uint16_t matrix[9];
};

#pragma pack(pop)

static_assert(sizeof(grayData_Define) == 14);
static_assert(offsetof(grayData_Define, coefType) == 4);
static_assert(offsetof(grayData_Define, start) == 6);
static_assert(offsetof(grayData_Define, end) == 10);
static_assert(sizeof(File_Head) == 512);
static_assert(offsetof(File_Head, dataLength) == 32);
static_assert(offsetof(File_Head, x) == 36);
static_assert(offsetof(File_Head, y) == 40);
static_assert(offsetof(File_Head, width) == 44);
static_assert(offsetof(File_Head, height) == 48);
static_assert(offsetof(File_Head, mutiStorageMode) == 52);
static_assert(offsetof(File_Head, grayScaleNum) == 54);
static_assert(offsetof(File_Head, grayData) == 56);
static_assert(offsetof(File_Head, regValueNum) == 336);
static_assert(offsetof(File_Head, regValues) == 338);
static_assert(offsetof(File_Head, checksum) == 510);
static_assert(sizeof(tagBinPixel_Inside) == 22);

namespace cadrell {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeadSize = sizeof(File_Head);
constexpr std::size_t kRecordSize = sizeof(tagBinPixel_Inside);
constexpr int kMaxSegments = 20;
constexpr int regValueMaxNum = 56;
constexpr std::int64_t kMaxScreenSide = 65535;      // positions are 16-bit
constexpr char kFormName[] = "VKCorrectEncryptDataFileForm";
constexpr std::size_t kFormNameLength = sizeof(kFormName) - 1;
static_assert(kFormNameLength == 28);

// Record byte offsets of the diagonal m00, m11, m22.
constexpr std::array<std::size_t, 3> kDiagonalOffsets{4, 12, 20};
constexpr std::size_t kMatrixOffset = 4;

// A rectangle of pixels; 64-bit so sums of coordinates from files cannot overflow.
struct PixelRect
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// True when the first 28 bytes are the form name (the byte after it is not looked at).
CADRELL_EXPORT bool hasFormName(const File_Head &head);
// True when the text at offset 0 is exactly the form name, NUL included.
CADRELL_EXPORT bool hasTerminatedFormName(const File_Head &head);
CADRELL_EXPORT void writeFormName(File_Head &head);
// A head from up to 512 bytes of a file; missing bytes are 0.
CADRELL_EXPORT File_Head headFromBytes(const std::uint8_t *data, std::size_t size);

// Bytes per pixel of a coefficient type (18, 6, 3), 0 for an unknown type.
CADRELL_EXPORT int coefPixelBytes(int coefType);
// Bytes per pixel of a segment of `length` bytes over `pixels` pixels: 22, 18, 6, 3, or 0 when none fits.
CADRELL_EXPORT int segmentPixelBytes(std::uint64_t length, std::uint64_t pixels);

struct RecordPosition
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

inline RecordPosition recordPosition(const std::uint8_t *record)
{
    return {std::int64_t(record[1]) * 256 + record[3], std::int64_t(record[0]) * 256 + record[2]};
}

// Writes the position bytes; a coordinate outside 0 ... 65535 leaves them as they are.
inline void setRecordPosition(std::uint8_t *record, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x > kMaxScreenSide || y > kMaxScreenSide)
        return;
    record[0] = std::uint8_t(y >> 8);
    record[1] = std::uint8_t(x >> 8);
    record[2] = std::uint8_t(y & 0xff);
    record[3] = std::uint8_t(x & 0xff);
}

} // namespace cadrell
