#pragma once

#include <cstdint>
#include <string>

// The name under which device groups know a sender card: the first three fields of its item uuid
// (Data1, Data2 and Data3) in decimal, one after the other. Two cards of one wall must not share it.
namespace DeviceKey {

inline std::string make(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3)
{
    return std::to_string(data1) + std::to_string(data2) + std::to_string(data3);
}

} // namespace DeviceKey
