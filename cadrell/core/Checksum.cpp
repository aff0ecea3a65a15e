#include "Checksum.h"

#include <cstring>

namespace cadrell {

namespace {

// Sum of `words` little-endian 16-bit words, modulo 2^32.
std::uint32_t sumWords(const std::uint8_t *data, std::size_t words)
{
    // The sum is kept modulo 2^32 on purpose: a carry out of bit 31 is lost, and files depend on that.
    // Summing into 32-bit lanes in blocks short enough never to overflow lets the compiler vectorise.
    constexpr std::size_t kBlockWords = 65536; // 65536 * 0xFFFF < 2^32
    std::uint32_t acc = 0;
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
    return acc;
}

} // namespace

void Checksum16::add(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    if (m_pending) {
        m_sum += std::uint32_t(m_pendingLow) | (std::uint32_t(data[0]) << 8);
        m_pending = false;
        ++data;
        --size;
    }
    m_sum += sumWords(data, size / 2);
    if (size % 2) {
        m_pendingLow = data[size - 1];
        m_pending = true;
    }
}

std::uint16_t Checksum16::value() const
{
    // A byte left over at the end is added unshifted.
    std::uint32_t acc = m_sum + (m_pending ? m_pendingLow : 0);
    while (acc > 0xFFFF)
        acc = (acc >> 16) + (acc & 0xFFFF);
    return std::uint16_t(~acc);
}

std::uint16_t checksum16(const std::uint8_t *data, std::size_t size)
{
    Checksum16 checksum;
    checksum.add(data, size);
    return checksum.value();
}

} // namespace cadrell
