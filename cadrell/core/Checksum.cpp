#include "Checksum.h"

#include <cstring>

namespace cadrell {

std::uint16_t checksum16(const std::uint8_t *data, std::size_t size)
{
    // The sum is kept modulo 2^32 on purpose: a carry out of bit 31 is lost, and files depend on that.
    // Summing into 32-bit lanes in blocks short enough never to overflow lets the compiler vectorise.
    constexpr std::size_t kBlockWords = 65536; // 65536 * 0xFFFF < 2^32
    std::uint32_t acc = 0;
    const std::size_t words = size / 2;
    std::size_t word = 0;
    while (word < words) {
        const std::size_t blockEnd = word + kBlockWords < words ? word + kBlockWords : words;
        std::uint32_t block = 0;
        for (; word < blockEnd; ++word) {
            std::uint16_t value;
            std::memcpy(&value, data + 2 * word, 2);
            block += value;
        }
        acc += block;
    }
    if (size % 2)
        acc += data[size - 1];
    while (acc > 0xFFFF)
        acc = (acc >> 16) + (acc & 0xFFFF);
    return std::uint16_t(~acc);
}

} // namespace cadrell
