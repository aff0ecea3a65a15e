#pragma once

#include <QByteArray>
#include <QRect>
#include <QVector>
#include <QtGlobal>

#include <array>

// One lamp-panel batch record of a receiving card: the board's rectangle on the card and its 3 x 3
// colour gains. A card keeps four of them in its FPGA registers from address 640, 26 bytes each,
// every field an unsigned 16-bit little-endian value: x, y, width, height, then RR, RG, RB, GR, GG,
// GB, BR, BG, BB.
struct BatchRecord
{
    using Gains = std::array<quint16, 9>;
    static constexpr quint32 kFirstAddress = 640;
    static constexpr int kSize = 26;
    static constexpr int kSlots = 4;
    static constexpr int kBlockSize = kSize * kSlots;
    static constexpr quint16 kFullGain = 65535;

    QRect rect;
    Gains gains{};

    // Full gain on the diagonal, none across: what a card applies without a record.
    static Gains neutralGains() { return {kFullGain, 0, 0, 0, kFullGain, 0, 0, 0, kFullGain}; }
    // Register address of slot 1 to 4.
    static quint32 slotAddress(int slot) { return kFirstAddress + quint32(kSize * (slot - 1)); }

    // The 26 bytes; coordinates outside 0..65535 are cut to that range.
    QByteArray encode() const;
    // The records of a block read from address 640, as many whole records as it holds (at most 4).
    static QVector<BatchRecord> decodeBlock(const QByteArray &block);
    // The slot (0 to 3) of the first record whose rectangle is rect and has an area; -1 when none.
    static int matchingSlot(const QVector<BatchRecord> &records, const QRect &rect);
    // The slot (0 to 3) of the first record of no area, which names no board; -1 when every one does.
    static int freeSlot(const QVector<BatchRecord> &records);
    bool namesBoard() const { return rect.width() > 0 && rect.height() > 0; }
};
