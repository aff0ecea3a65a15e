#pragma once

#include <cstdint>

// Result of a device or service operation: 1 is success, anything else a failure. The codes from
// 0xE000 up are the program's own failures.
namespace ResultCode {

constexpr std::uint16_t kSuccess = 0x0001;
constexpr std::uint16_t kFailed = 0xE000;         // generic failure
constexpr std::uint16_t kImportFailed = 0xE002;   // importing a file failed
constexpr std::uint16_t kWriteParamFailed = 0xE003; // writing a parameter failed
constexpr std::uint16_t kNoUpgradeResult = 0xE005;  // no upgrade has produced a result

constexpr bool isSuccess(unsigned code) { return code == kSuccess; }

} // namespace ResultCode
