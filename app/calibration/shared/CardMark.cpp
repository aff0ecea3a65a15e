/*
 * Saves the receiving cards' stores picked by a bit mask, one command each.
 */
#include "CardMark.h"

namespace {

constexpr quint8 kAll = 255;

} // namespace

int CardMark::save(const CardHandle &card, int kinds, int timeoutMs)
{
    int saved = NoKind;
    const auto saveOne = [&](Kind kind, DAPI::EResult (CardHandle::*command)(quint8, quint8, bool, int) const) {
        // A failure only leaves its bit out: kinds 0x5 with the gap save failing gives 0x1.
        if ((kinds & kind) && (card.*command)(kAll, kAll, true, timeoutMs) == DAPI::ER_Success)
            saved |= kind;
    };
    saveOne(CalibrationData, &CardHandle::WriteCalibrationDataSave);
    saveOne(LowGrayData, &CardHandle::WriteLowGrayCalibrationDataSave);
    saveOne(GapData, &CardHandle::WriteGapDataSave);
    return saved;
}
