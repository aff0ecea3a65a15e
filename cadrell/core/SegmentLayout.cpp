/*
 * Converts correction coefficients between narrow segments, 22-byte records and row-ordered
 * blocks. The table check decides whether a head's segments can be used at all; segments that pass
 * it can then be streamed through the unfolder, which keeps its place in each segment from one
 * slice to the next. The pack and copy functions work in place on a screen the caller owns and
 * return false before writing anything when a rect does not fit. The append functions grow a
 * buffer by default or constant pixels, and the last function works out the screen of a file
 * without a head.
 */
#include "SegmentLayout.h"

#include <algorithm>
#include <cstring>

namespace cadrell {

namespace {

// The number is shown to users counted from 1, so callers pass the index plus one.
std::string entryText(int number, const grayData_Define &entry)
{
    return "Segment " + std::to_string(number) + " (bytes " + std::to_string(entry.start) + " to "
           + std::to_string(entry.end) + ")";
}

// Copies through memcpy because a record field need not be aligned for a 16-bit store; the bytes
// land in host order.
void putU16(std::uint8_t *at, std::uint16_t value)
{
    std::memcpy(at, &value, 2);
}

} // namespace

std::uint64_t rectByteExtent(const PixelRect &rect, std::int64_t screenWidth, int pixelBytes)
{
    // An empty rect touches no byte, so it has extent 0 wherever it lies, and the row arithmetic
    // below never sees a height of 0.
    if (rect.width <= 0 || rect.height <= 0)
        return 0;
    // Counts pixels up to the end of the rect's last row. A 3 x 2 rect at (2, 1) on a screen 10
    // wide gives (1 + 2 - 1) * 10 + 2 + 3 = 25 pixels, or 550 bytes of records.
    const std::uint64_t lastPixel = std::uint64_t((rect.y + rect.height - 1) * screenWidth + rect.x + rect.width);
    return lastPixel * std::uint64_t(pixelBytes);
}

std::string segmentTableError(const File_Head &head)
{
    // The size comes first because the pixel count made from it is what each entry's length is
    // judged by.
    if (head.width < 1 || head.width > kMaxScreenSide || head.height < 1 || head.height > kMaxScreenSide)
        return "Screen size in the file header out of range: " + std::to_string(head.width) + " x "
               + std::to_string(head.height);
    const std::uint64_t pixels = std::uint64_t(head.width) * head.height;
    std::uint64_t expectedStart = 0;
    // Entries past kMaxSegments are not looked at, and a count of zero passes with an empty
    // message.
    for (int k = 0; k < head.grayScaleNum && k < kMaxSegments; ++k) {
        const grayData_Define &entry = head.grayData[k];
        // Entries must follow one another without gap or overlap, the first from byte 0. Testing
        // end against start here also keeps the unsigned subtraction below from wrapping. Bytes
        // left over after the last entry are not an error.
        if (entry.start != expectedStart || entry.end < entry.start || entry.end > head.dataLength)
            return entryText(k + 1, entry) + " does not continue the table within the data length "
                   + std::to_string(head.dataLength);
        if (segmentPixelBytes(std::uint64_t(entry.end) - entry.start, pixels) == 0)
            return "Paragraph " + std::to_string(k + 1) + " data is not assigned a value";
        expectedStart = entry.end;
    }
    return {};
}

bool rectInside(const PixelRect &rect, std::int64_t width, std::int64_t height)
{
    // Edges may touch the border, so an empty rect at the far corner (width, height) still counts
    // as inside.
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.x + rect.width <= width
           && rect.y + rect.height <= height;
}

// m_progress takes its size from m_segments, not from the moved-from parameter; this relies on
// m_segments being declared first in the class.
SegmentUnfolder::SegmentUnfolder(std::vector<Segment> segments, std::int64_t screenWidth, const PixelRect &rect)
    : m_segments(std::move(segments))
    , m_progress(m_segments.size())
    , m_screenWidth(screenWidth)
    , m_rect(rect)
{
}

// Must be called once for every whole pixel of the segment in stored order, because the screen
// position is counted here and not read from the data.
template <int PixelBytes>
void SegmentUnfolder::writePixel(const Segment &segment, Progress &progress, const std::uint8_t *pixel)
{
    const std::int64_t c = progress.x - m_rect.x;
    const std::int64_t r = progress.y - m_rect.y;
    if (c >= 0 && c < m_rect.width && r >= 0 && r < m_rect.height) {
        // The output is indexed by the rect's width, not the screen's. With a rect 3 wide at (2,
        // 1), screen pixel (4, 2) has c = 2 and r = 1 and goes to record 5, byte 110.
        std::uint8_t *dst = segment.out + std::uint64_t(r * m_rect.width + c) * kRecordSize;
        if constexpr (PixelBytes == 22) {
            std::memcpy(dst, pixel, kRecordSize);
        } else {
            setRecordPosition(dst, c, r);
            if constexpr (PixelBytes == 18) {
                std::memcpy(dst + kMatrixOffset, pixel, 18);
            } else if constexpr (PixelBytes == 6) {
                for (std::size_t d = 0; d < 3; ++d)
                    std::memcpy(dst + kDiagonalOffsets[d], pixel + 2 * d, 2);
            } else {
                // Each single byte is widened to 16 bits, so 0xFF is stored as the value 0x00FF
                // and the old high byte is cleared.
                for (std::size_t d = 0; d < 3; ++d)
                    putU16(dst + kDiagonalOffsets[d], pixel[d]);
            }
        }
    }
    // Advances for pixels outside the rect too; otherwise later pixels would be placed wrongly.
    if (++progress.x == m_screenWidth) {
        progress.x = 0;
        ++progress.y;
    }
}

// Cuts a run of segment bytes into pixels and keeps an unfinished one for the next call. With
// 18-byte pixels, a run of 40 bytes writes two pixels and carries 4; a following run of 32 uses 14
// to finish the third and 18 for the fourth.
template <int PixelBytes>
void SegmentUnfolder::take(const Segment &segment, Progress &progress, const std::uint8_t *data, std::size_t size)
{
    if (progress.carried > 0) {
        // A slice can be shorter than what the split pixel still lacks, so the carry may need
        // several calls to fill.
        const std::size_t missing = std::min(std::size_t(PixelBytes) - progress.carried, size);
        std::memcpy(progress.carry + progress.carried, data, missing);
        progress.carried += missing;
        data += missing;
        size -= missing;
        if (progress.carried < std::size_t(PixelBytes))
            return;
        writePixel<PixelBytes>(segment, progress, progress.carry);
        progress.carried = 0;
    }
    for (; size >= std::size_t(PixelBytes); data += PixelBytes, size -= PixelBytes)
        writePixel<PixelBytes>(segment, progress, data);
    // Fewer than PixelBytes bytes are left here, so they fit the carry buffer, which holds a full
    // record.
    std::memcpy(progress.carry, data, size);
    progress.carried = size;
}

// Slices carry no offset of their own: they must arrive in order and without gaps from the start
// of the data part.
void SegmentUnfolder::feed(const std::uint8_t *data, std::size_t size)
{
    const std::uint64_t begin = m_offset;
    const std::uint64_t end = m_offset + size;
    m_offset = end;
    for (std::size_t k = 0; k < m_segments.size(); ++k) {
        const Segment &segment = m_segments[k];
        Progress &progress = m_progress[k];
        // Intersects the slice with the unread part of the segment. For a segment at 100 of 72
        // bytes, slice 0 to 120 yields 100 to 120, and slice 120 to 240 then yields 120 to 172.
        const std::uint64_t from = std::max(segment.start + progress.consumed, begin);
        const std::uint64_t to = std::min(segment.start + segment.length, end);
        // A finished segment or one outside the slice has nothing to take. Bytes are accepted only
        // exactly where the segment left off, which keeps pixel boundaries aligned.
        if (from >= to || from != segment.start + progress.consumed)
            continue;
        progress.consumed += to - from;
        const std::uint8_t *at = data + (from - begin);
        const std::size_t count = std::size_t(to - from);
        switch (segment.pixelBytes) {
        case 22:
            take<22>(segment, progress, at, count);
            break;
        case 18:
            take<18>(segment, progress, at, count);
            break;
        case 6:
            take<6>(segment, progress, at, count);
            break;
        case 3:
            take<3>(segment, progress, at, count);
            break;
        default:
            break;
        }
    }
}

bool packPixels(std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth, const PixelRect &rect,
                int storage, std::uint64_t base, int coefType, const std::uint8_t *src, int srcPixelBytes)
{
    const int typeBytes = coefPixelBytes(coefType);
    // The source is either whole records or pixels of the type's own size; a type without a size
    // is refused.
    if (typeBytes == 0 || (srcPixelBytes != int(kRecordSize) && srcPixelBytes != typeBytes))
        return false;
    const int dstPixelBytes = storage == 0 ? int(kRecordSize) : typeBytes;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > screenWidth
        || base + rectByteExtent(rect, screenWidth, dstPixelBytes) > screenSize)
        return false;
    if (rect.width == 0)
        return true;
    // Source and destination views of one pixel: the matrix bytes of a record start at 4.
    const bool srcRecord = srcPixelBytes == int(kRecordSize);
    const std::size_t srcMatrix = srcRecord ? kMatrixOffset : 0;
    for (std::int64_t r = 0; r < rect.height; ++r) {
        std::uint8_t *dst = screen + base + std::uint64_t((rect.y + r) * screenWidth + rect.x) * dstPixelBytes;
        // Source rows are packed without gaps, while destination rows are a full screen width
        // apart.
        const std::uint8_t *in = src + std::uint64_t(r * rect.width) * srcPixelBytes;
        if (storage != 0 && !srcRecord) { // same layout on both sides: whole rows at once
            std::memcpy(dst, in, std::size_t(rect.width) * std::size_t(typeBytes));
            continue;
        }
        for (std::int64_t c = 0; c < rect.width; ++c, in += srcPixelBytes, dst += dstPixelBytes) {
            // Only this case brings the source's position bytes along; the other ways into a
            // record leave the destination's position as it was.
            if (storage == 0 && srcRecord && typeBytes == 18) {
                std::memcpy(dst, in, kRecordSize);
            } else if (typeBytes == 18) {
                std::memcpy(dst + (storage == 0 ? kMatrixOffset : 0), in + srcMatrix, 18);
            } else {
                // Diagonal types: three values, two bytes each (type 2) or their low bytes (type 3).
                const std::size_t width = typeBytes == 6 ? 2 : 1;
                for (std::size_t d = 0; d < 3; ++d) {
                    // Packed diagonal values lie side by side: offsets 0, 2, 4 for type 2 and 0,
                    // 1, 2 for type 3.
                    const std::uint8_t *value = srcRecord ? in + kDiagonalOffsets[d] : in + d * width;
                    std::uint8_t *to = storage == 0 ? dst + kDiagonalOffsets[d] : dst + d * width;
                    std::memcpy(to, value, width);
                }
            }
        }
    }
    return true;
}

// The block's size is not passed in, so the caller must provide room for width * height records.
bool copyRecordsOut(const std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth,
                    const PixelRect &rect, std::uint8_t *block)
{
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > screenWidth
        || rectByteExtent(rect, screenWidth, int(kRecordSize)) > screenSize)
        return false;
    if (rect.width == 0)
        return true;
    const std::size_t rowBytes = std::size_t(rect.width) * kRecordSize;
    for (std::int64_t r = 0; r < rect.height; ++r)
        std::memcpy(block + std::uint64_t(r) * rowBytes,
                    screen + std::uint64_t((rect.y + r) * screenWidth + rect.x) * kRecordSize, rowBytes);
    return true;
}

// Whole records are written, so the block's position bytes replace those on the screen.
bool copyRecordsIn(std::uint8_t *screen, std::uint64_t screenSize, std::int64_t screenWidth, const PixelRect &rect,
                   const std::uint8_t *block)
{
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > screenWidth
        || rectByteExtent(rect, screenWidth, int(kRecordSize)) > screenSize)
        return false;
    if (rect.width == 0)
        return true;
    const std::size_t rowBytes = std::size_t(rect.width) * kRecordSize;
    for (std::int64_t r = 0; r < rect.height; ++r)
        std::memcpy(screen + std::uint64_t((rect.y + r) * screenWidth + rect.x) * kRecordSize,
                    block + std::uint64_t(r) * rowBytes, rowBytes);
    return true;
}

void appendDefaultSegment(Bytes &data, int coefType, std::uint64_t pixels)
{
    const int bytes = coefPixelBytes(coefType);
    if (bytes != 18) {
        data.insert(data.end(), pixels * std::uint64_t(bytes), 0xFF);
        return;
    }
    // A run of whole default pixels, appended as often as it fits, then the rest: one pass, no zero fill.
    constexpr std::size_t kRunPixels = 4096;
    std::uint8_t run[kRunPixels * 18];
    for (std::size_t p = 0; p < kRunPixels; ++p)
        std::memcpy(run + 18 * p, kDefaultMatrix.data(), 18);
    // 10,000 pixels go in as runs of 4096, 4096 and 1808.
    for (std::uint64_t left = pixels; left > 0;) {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(left, kRunPixels));
        data.insert(data.end(), run, run + 18 * n);
        left -= n;
    }
}

void appendRecords(Bytes &data, std::int64_t width, std::int64_t height, const std::array<std::uint16_t, 9> &matrix)
{
    std::uint8_t record[kRecordSize] = {};
    std::memcpy(record + kMatrixOffset, matrix.data(), 18);
    // Taken before the resize, so records already in the buffer stay and new ones follow them.
    std::size_t at = data.size();
    data.resize(at + std::uint64_t(width * height) * kRecordSize);
    for (std::int64_t r = 0; r < height; ++r) {
        for (std::int64_t c = 0; c < width; ++c, at += kRecordSize) {
            setRecordPosition(record, c, r);
            std::memcpy(data.data() + at, record, kRecordSize);
        }
    }
}

OldFormGeometry oldFormGeometry(const std::uint8_t *first, const std::uint8_t *last, std::uint64_t fileSize)
{
    OldFormGeometry geometry;
    if (!first || !last)
        return geometry;
    const RecordPosition from = recordPosition(first);
    const RecordPosition to = recordPosition(last);
    geometry.x = from.x;
    geometry.y = from.y;
    geometry.width = to.x - from.x + 1;
    geometry.height = to.y - from.y + 1;
    // These tests come before the division: with both sides at least 1, screenBytes cannot be zero
    // below. The position and size fields stay filled in even when valid remains false.
    if (geometry.width < 1 || geometry.height < 1 || fileSize == 0 || fileSize % kRecordSize != 0)
        return geometry;
    // First record (0, 0) and last record (3, 1) mean 4 x 2 pixels, or 176 bytes a screen; a file
    // of 528 bytes then holds 3 screens.
    const std::uint64_t screenBytes = std::uint64_t(geometry.width * geometry.height) * kRecordSize;
    if (fileSize % screenBytes != 0)
        return geometry;
    geometry.screens = fileSize / screenBytes;
    geometry.valid = true;
    return geometry;
}

} // namespace cadrell
