#pragma once

#include "device/CardHandle.h"

// The kinds of work a page sends to a sender card's receiving cards that they do not keep until
// told to. A card's document holds its mark (CorrectDataHelperManger::markUncured), naming the
// receiving cards' stores the work went to, so that its cure saves those stores whatever a page
// shows or has chosen since. A mark stays with its card while the card is gone: the receiving cards
// keep in use what they hold while only the sender card's link is down.
class CardMark
{
public:
    // The receiving cards' stores a mark can name; several at once when the work went to several.
    // NoKind: the mark does not say (a flag set by hand), and the page's choice stands in for it.
    enum Kind : int {
        NoKind = 0,
        CalibrationData = 0x1,
        LowGrayData = 0x2,
        GapData = 0x4,
        AllKinds = CalibrationData | LowGrayData | GapData
    };
    static int calibrationKind(bool lowGray) { return lowGray ? LowGrayData : CalibrationData; }

    // The cure of these kinds on every receiving card of that sender card, each store saved in
    // turn; the kinds whose save succeeded.
    static int save(const CardHandle &card, int kinds, int timeoutMs);
};
