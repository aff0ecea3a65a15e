#pragma once

// Moving coefficients between the layouts of a correction-data screen: segments with 22, 18, 6 or 3 bytes
// per pixel, whole screens of 22-byte records, and the row-ordered rectangles that callers hand in and out.
// Callers check rectangles first; every function here checks buffer bounds again and refuses rather than
// touching memory outside them.

#include "CorrectFormat.h"

#include <optional>
#include <string>

namespace cadrell {

// Why the first grayScaleNum entries of a head's segment table cannot be used, or empty when they can.
CADRELL_EXPORT std::string segmentTableError(const File_Head &head);

// Highest byte offset + 1 that a rect touches in a layout of pixelBytes per pixel and screenWidth pixels a row.
CADRELL_EXPORT std::uint64_t rectByteExtent(const PixelRect &rect, std::int64_t screenWidth, int pixelBytes);

// True when rect lies inside a width x height screen (empty rects included).
CADRELL_EXPORT bool rectInside(const PixelRect &rect, std::int64_t width, std::int64_t height);

// Unfolds segments into 22-byte records while the plain data part streams past in slices, so no whole copy
// of the data part is held. Each segment (pixelBytes per pixel, screen `screenWidth` wide) fills its own
// `out` with the rect's records in row order. Records of 18-, 6- and 3-byte segments get the position
// within the rect; the matrix entries a narrow segment does not hold keep what `out` had. 22-byte records
// are copied as stored.
class CADRELL_EXPORT SegmentUnfolder
{
public:
    struct Segment
    {
        std::uint64_t start = 0;      // offset in the plain data part
        std::uint64_t length = 0;
        int pixelBytes = 22;          // 22, 18, 6 or 3
        std::uint8_t *out = nullptr;  // rect.width * rect.height records
    };
    // Segments must fit the screen (length = pixelBytes * width * height) and the rect must lie inside it.
    SegmentUnfolder(std::vector<Segment> segments, std::int64_t screenWidth, const PixelRect &rect);
    // The next `size` bytes of the plain data part.
    void feed(const std::uint8_t *data, std::size_t size);

private:
    struct Progress
    {
        std::uint64_t consumed = 0;   // bytes of the segment seen so far
        std::int64_t x = 0;           // screen position of the next whole pixel
        std::int64_t y = 0;
        std::uint8_t carry[kRecordSize] = {};
        std::size_t carried = 0;      // bytes of a pixel split between two slices
    };
    template <int PixelBytes>
    void take(const Segment &segment, Progress &progress, const std::uint8_t *data, std::size_t size);
    template <int PixelBytes>
    void writePixel(const Segment &segment, Progress &progress, const std::uint8_t *pixel);

    std::vector<Segment> m_segments;
    std::vector<Progress> m_progress;
    std::int64_t m_screenWidth = 0;
    PixelRect m_rect;
    std::uint64_t m_offset = 0;
};

// Copies the caller's coefficients for `rect` (row order, srcPixelBytes = 22 or the type's own size) into
// the screen: storage 1 into the segment at `base` in the type's own layout, storage 0 into 22-byte records.
CADRELL_EXPORT bool packPixels(std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth,
                               const PixelRect &rect, int storage, std::uint64_t base, int coefType,
                               const std::uint8_t *src, int srcPixelBytes);

// Copies a rect of a record screen out to a row-ordered block, or a block back in.
CADRELL_EXPORT bool copyRecordsOut(const std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth,
                                   const PixelRect &rect, std::uint8_t *block);
CADRELL_EXPORT bool copyRecordsIn(std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth,
                                  const PixelRect &rect, const std::uint8_t *block);

// Appends `pixels` default pixels of a segment in the type's own layout (full matrix: 0xFFFF on the
// diagonal, 0x0001 elsewhere; diagonal types: all 0xFF).
CADRELL_EXPORT void appendDefaultSegment(Bytes &data, int coefType, std::uint64_t pixels);
// Appends width x height records of the 3 x 3 `matrix`, positions (column, row) in row order.
CADRELL_EXPORT void appendRecords(Bytes &data, std::int64_t width, std::int64_t height,
                                  const std::array<std::uint16_t, 9> &matrix);

constexpr std::array<std::uint16_t, 9> kDefaultMatrix{0xFFFF, 1, 1, 1, 0xFFFF, 1, 1, 1, 0xFFFF};
constexpr std::array<std::uint16_t, 9> kUnitMatrix{0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};

// Screen of an old-form file (whole screens of records, no head), from its first and last record.
struct OldFormGeometry
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t screens = 0;
    bool valid = false;      // length a non-zero multiple of width * height * 22, width and height positive
};
CADRELL_EXPORT OldFormGeometry oldFormGeometry(const std::uint8_t *first, const std::uint8_t *last,
                                               std::uint64_t fileSize);

} // namespace cadrell
