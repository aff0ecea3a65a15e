#pragma once

#include <QtGlobal>

#include <array>

// What the EDID builder is asked for. The program always asks for progressive, margin-less,
// reduced-blanking timing at 60 Hz.
struct EDIDTimingRequest
{
    qint32 width = 0;
    qint32 height = 0;
    float refreshRate = 60.0f;
    quint8 interlaced = 0;       // only sets bit 7 of byte 71
    quint8 margins = 0;
    quint8 reducedBlanking = 1;
    quint8 spare = 0;
};

// Turns a resolution into reduced-blanking video timing by the coordinated-timings method and
// patches it into a 256-byte EDID image: the first detailed timing descriptor (bytes 54-65 and bit 7
// of 71), the week and year of manufacture (16, 17) and the base block's checksum (127). Nothing
// else in the image changes. Holds no state beyond its constants.
class CEDIDDataFunc
{
public:
    static constexpr int kImageSize = 256;

    CEDIDDataFunc();

    // True when the image was patched; false, with the image untouched, for a size or refresh rate
    // the descriptor cannot hold, a missing buffer or a length other than 256.
    bool FillDetailedTiming(const EDIDTimingRequest &request, quint8 *image, int length) const;
    // Vertical sync lines for a resolution: by the first aspect ratio whose width in whole cells
    // matches, else 10.
    float GetVSyncWidth(int width, int height) const;

    // The timing FillDetailedTiming writes, for a request it accepts.
    struct Timing
    {
        int hBlank = 0;
        int hSync = 0;
        int hFrontPorch = 0;
        int vBlank = 0;
        int vSync = 0;
        int vFrontPorch = 0;
        quint32 pixelClock10kHz = 0;
    };
    Timing computeTiming(const EDIDTimingRequest &request) const;

private:
    struct AspectRatio
    {
        const char *name;
        float width;
        float height;
        float vSyncLines;
    };

    const float m_cellGranularity = 8.0f;
    const float m_rbHBlank = 160.0f;
    const float m_rbHSync = 32.0f;
    const float m_rbMinVBlankUs = 460.0f;
    const float m_rbVFrontPorch = 3.0f;
    const float m_rbMinVBackPorch = 6.0f;
    const float m_defaultVSync = 10.0f;
    const quint8 m_weekOfManufacture = 1;
    const quint16 m_baseYear = 1990;
    const quint8 m_interlaceBit = 0x80;
    const std::array<AspectRatio, 5> m_aspectRatios{{{"4:3", 4, 3, 4},
                                                     {"16:9", 16, 9, 5},
                                                     {"16:10", 16, 10, 6},
                                                     {"5:4", 5, 4, 7},
                                                     {"15:9", 15, 9, 7}}};
};
