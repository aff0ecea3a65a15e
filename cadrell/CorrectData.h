#pragma once

#include "core/CorrectFormat.h"

#include <cstdint>
#include <vector>

// One segment's coefficients crossing the library's interface: 22-byte pixel records, or the type's own
// 18, 6 or 3 bytes per pixel, in row order of the rectangle they belong to.
struct CorrectData
{
    CorrectCoefType coefType = CorrectCoefType::Full;
    std::vector<std::uint8_t> data;
};
