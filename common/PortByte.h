#pragma once

#include <cstdint>

// One byte naming a sender-card output: the port in bits 0..4, the sub-port in bits 5..7.
// Ports, sub-ports and cabinet indexes count from 0 here and from 1 in labels and files.
namespace PortByte {

constexpr std::uint8_t kPortMask = 0x1f;
constexpr int kSubPortShift = 5;

// Port 255 and card 255 address every port and every receiving card.
constexpr std::uint8_t kAllPorts = 0xff;
constexpr std::uint8_t kAllCards = 0xff;
// As a receiving-card index, 0xFFFF means every card.
constexpr std::uint16_t kAllReceivingCards = 0xffff;

constexpr std::uint8_t make(int port, int subPort)
{
    return std::uint8_t((port & kPortMask) | ((subPort & 0x7) << kSubPortShift));
}

constexpr int port(std::uint8_t byte) { return byte & kPortMask; }
constexpr int subPort(std::uint8_t byte) { return byte >> kSubPortShift; }

constexpr bool addressesAllPorts(int port) { return port == kAllPorts; }
constexpr bool addressesAllCards(int card) { return card == kAllCards; }
constexpr bool addressesAllReceivingCards(int index) { return index == kAllReceivingCards; }

} // namespace PortByte
