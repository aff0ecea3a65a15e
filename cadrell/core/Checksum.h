#pragma once

#include <cadrell_export.h>

#include <cstddef>
#include <cstdint>

namespace cadrell {

// 16-bit ones'-complement style checksum of a plain data part: little-endian words summed modulo 2^32,
// a trailing odd byte added as is, the sum folded to 16 bits and complemented.
CADRELL_EXPORT std::uint16_t checksum16(const std::uint8_t *data, std::size_t size);

// The same checksum over a data part that arrives in pieces of any length, as it is deciphered.
class CADRELL_EXPORT Checksum16
{
public:
    void add(const std::uint8_t *data, std::size_t size);
    std::uint16_t value() const;

private:
    std::uint32_t m_sum = 0;
    std::uint8_t m_pendingLow = 0;  // low byte of a word whose high byte is in the next piece
    bool m_pending = false;
};

} // namespace cadrell
