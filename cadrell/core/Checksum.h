#pragma once

#include <cadrell_export.h>

#include <cstddef>
#include <cstdint>

namespace cadrell {

// 16-bit ones'-complement style checksum of a plain data part: little-endian words summed modulo 2^32,
// a trailing odd byte added as is, the sum folded to 16 bits and complemented.
CADRELL_EXPORT std::uint16_t checksum16(const std::uint8_t *data, std::size_t size);

} // namespace cadrell
