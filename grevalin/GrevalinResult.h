#pragma once

// Result codes of the fine-grayscale library; every computing operation returns one of them.
namespace LED {

enum GrevalinResult : int {
    kGrevalinOk = 0,
    kRadFileOpenFailed = 100000,     // the radiance file could not be opened
    kRadHeaderTooShort = 100001,     // the file ended before the header lines were read
    kRadColumnMissing = 100002,      // a column index lies outside the fields of a data line
    kRadGrayDecreasing = 100003,     // a gray level is below that of the line before it
    kGrayRangeTooShort = 100004,     // no samples, or the measured gray levels do not reach level + 1
    kChannelLengthMismatch = 100005, // a channel and the gray levels differ in length
    kBadRatioCount = 100006,         // brightness ratios given neither 0, 1 nor 3 times
    kRadNumberInvalid = 100007,      // a selected field is no decimal number, is infinite or NaN, or beyond the float/int range
    kOffsetsUnavailable = 100008,    // negative level, or data the offsets of this level cannot be found from
};

} // namespace LED
