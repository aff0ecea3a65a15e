/*
 * Works out reduced-blanking video timing for a resolution and packs it into an EDID image.
 * FillDetailedTiming turns away requests it cannot encode and has computeTiming derive blanking,
 * sync and pixel clock, with the sync height coming from GetVSyncWidth. The checksum is written
 * last, because it sums the bytes changed before it.
 */
#include "CEDIDDataFunc.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// The descriptor holds sizes and blanking in 12 bits and the pixel clock in 16 bits of 10 kHz.
constexpr int kMaxTwelveBits = 0xFFF;
constexpr quint32 kMaxPixelClock = 0xFFFF;

constexpr int kWeekByte = 16;
constexpr int kYearByte = 17;
constexpr int kTimingByte = 54;
constexpr int kFlagsByte = 71;
constexpr int kChecksumByte = 127;

} // namespace

CEDIDDataFunc::CEDIDDataFunc() = default;

float CEDIDDataFunc::GetVSyncWidth(int width, int height) const
{
    // The asked width is rounded up to whole cells while the candidate widths below are rounded
    // down, so a near miss falls to the default: 1366 x 768 gives 1368 against 1360 for 16:9,
    // hence 10 lines.
    const float cells = std::floor((float(width) + m_cellGranularity - 1.0f) / m_cellGranularity) * m_cellGranularity;
    for (const AspectRatio &ratio : m_aspectRatios) {
        const float aspectWidth = std::floor(float(height) * ratio.width / ratio.height / m_cellGranularity) * m_cellGranularity;
        if (std::fabs(aspectWidth - cells) <= 1e-6f)
            return ratio.vSyncLines;
    }
    return m_defaultVSync;
}

CEDIDDataFunc::Timing CEDIDDataFunc::computeTiming(const EDIDTimingRequest &request) const
{
    Timing timing;
    const float rate = request.refreshRate;
    timing.hBlank = int(m_rbHBlank);
    timing.hSync = int(m_rbHSync);
    timing.hFrontPorch = int(m_rbHBlank - m_rbHBlank * 0.5f - m_rbHSync);

    const float vSync = GetVSyncWidth(request.width, request.height);
    const float lines = std::floor(float(request.height));
    // At 1920 x 1080 and 60 Hz a line takes (16666.67 - 460) / 1080 = 15.006 us, so 460 us of
    // blanking needs floor(30.65) + 1 = 31 lines, more than the shortest 3 + 5 + 6 = 14.
    const float linePeriodUs = (1000000.0f / rate - m_rbMinVBlankUs) / lines;
    const float neededLines = std::floor(m_rbMinVBlankUs / linePeriodUs) + 1.0f;
    const float shortest = m_rbVFrontPorch + vSync + m_rbMinVBackPorch;
    timing.vBlank = int(std::max(neededLines, shortest));
    timing.vSync = int(vSync);
    timing.vFrontPorch = int(m_rbVFrontPorch);

    const qint32 totalPixels = (request.width + timing.hBlank) * (request.height + timing.vBlank);
    const float clock = float(totalPixels) * rate / 10000.0f;
    // A clock outside 32 bits cannot be converted, so it becomes the largest value, which
    // FillDetailedTiming refuses.
    timing.pixelClock10kHz = clock >= 0.0f && clock < 4294967296.0f ? quint32(clock) : 0xFFFFFFFFu;
    return timing;
}

bool CEDIDDataFunc::FillDetailedTiming(const EDIDTimingRequest &request, quint8 *image, int length) const
{
    // The negated comparison also turns away a NaN refresh rate, which "< 0" would let through.
    if (request.width <= 0 || request.height <= 0 || !(request.refreshRate >= 0.0f) || !image || length != kImageSize)
        return false;
    // Sizes beyond 12 bits would wrap into another resolution.
    if (request.width > kMaxTwelveBits || request.height > kMaxTwelveBits)
        return false;
    const Timing t = computeTiming(request);
    // A zero clock turns the descriptor into a display descriptor and one above 655.35 MHz does not
    // fit: either would leave the source a timing other than the one asked for.
    if (t.pixelClock10kHz == 0 || t.pixelClock10kHz > kMaxPixelClock || t.vBlank > kMaxTwelveBits)
        return false;

    const int w = request.width;
    const int h = request.height;
    quint8 *d = image + kTimingByte;
    // Low byte first: 1920 x 1080 at 60 Hz has the clock 13865 = 0x3629, stored as 29 36.
    d[0] = quint8(t.pixelClock10kHz & 0xFF);
    d[1] = quint8((t.pixelClock10kHz >> 8) & 0xFF);
    d[2] = quint8(w & 0xFF);
    d[3] = quint8(t.hBlank & 0xFF);
    d[4] = quint8(((w >> 8) & 0x0F) << 4 | ((t.hBlank >> 8) & 0x0F));
    d[5] = quint8(h & 0xFF);
    d[6] = quint8(t.vBlank & 0xFF);
    d[7] = quint8(((h >> 8) & 0x0F) << 4 | ((t.vBlank >> 8) & 0x0F));
    d[8] = quint8(t.hFrontPorch & 0xFF);
    d[9] = quint8(t.hSync & 0xFF);
    d[10] = quint8((t.vFrontPorch & 0x0F) << 4 | (t.vSync & 0x0F));
    d[11] = quint8(((t.hFrontPorch >> 8) & 0x03) << 6 | ((t.hSync >> 8) & 0x03) << 4
                   | ((t.vFrontPorch >> 4) & 0x03) << 2 | ((t.vSync >> 4) & 0x03));
    if (request.interlaced)
        image[kFlagsByte] |= m_interlaceBit;
    else
        image[kFlagsByte] &= quint8(~m_interlaceBit);

    image[kWeekByte] = m_weekOfManufacture;
    image[kYearByte] = quint8((QDate::currentDate().year() - m_baseYear) % 256);

    unsigned sum = 0;
    for (int i = 0; i < kChecksumByte; ++i)
        sum += image[i];
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256.
    image[kChecksumByte] = quint8((256 - sum % 256) % 256);
    return true;
}
