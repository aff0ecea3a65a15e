#pragma once

#include "ferrolink_export.h"

#include <cstdint>
#include <string>

// Enumerations that cross the bus. On the wire each value travels as its name, never as its number;
// the tables live in BusEnums.cpp and serve both directions.

enum class EnumDeviceStatus : std::int32_t { SLEEP, WAKEUP, UPGRADING };

enum class EnumMaintainStatus : std::int32_t { START, STOP, PAUSE, RUNNING, CONTINUE };

enum class EnumTestMode : std::int32_t {
    EPTM_RED,
    EPTM_GREEN,
    EPTM_BLUE,
    EPTM_WHITE,
    EPTM_YELLOW,
    EPTM_PURPLE,
    EPTM_CYAN,
    EPTM_BLACK,
    EPTM_LEFT_SLASH,
    EPTM_RIGHT_SLASH,
    EPTM_HORIZONTAL_SLASH,
    EPTM_VERTICAL_SLASH,
    EPTM_GRADIENT_RED,
    EPTM_GRADIENT_GREEN,
    EPTM_GRADIENT_BLUE,
    EPTM_GRADIENT_WHITE,
    EPTM_NORMAL,
};

// TRANSACT_ERROR is set by the call itself when the request fails and never travels; EMPTY_RESPONSE
// stands for a reply without a result and reads from the empty name.
enum class EnumTransferPackageResult : std::int32_t {
    SUCCESS,
    REJECT,
    VERIFICATION_FAILED,
    PACKAGE_TOO_LARGE,
    FILE_EXISTED,
    TRANSACT_ERROR,
    EMPTY_RESPONSE,
};

enum class EnumUpgradeType : std::int32_t {
    HDMI,
    FIRMWARE,
    FPGA_SEND_CARD,
    FPGA_RECEIVE_CARD,
    FPGA_DISTRIBUTE_CARD,
    APP,
    LIDAR_TOUCH,
    MCU_RECEIVE_CARD,
};

enum class EnumUpgradeStatus : std::int32_t { SUCCESS, FAIL, UPGRADING, COPYING, ERASING };

enum class EnumWirelessBrand : std::int32_t { BRAND_2_4_G, BRAND_5G };

enum class EnumRgbType : std::int32_t { type_R, type_G, type_B };

enum class EnumAmplifierType : std::int32_t { TYPE_NORMAL };

enum class EnumSaveEndPointDataType : std::int32_t { TYPE_CORRECT };

namespace ferrolink {

// Wire name of a value; the empty text for a value without one. Never throws.
template<class E>
FERROLINK_EXPORT std::string enumToString(E value);

// Value of a wire name, compared whole and case-sensitively. A name outside the table throws
// std::runtime_error "Invalid string for <enum name>"; the empty name throws too, except for
// EnumTransferPackageResult, where it means EMPTY_RESPONSE.
template<class E>
FERROLINK_EXPORT E enumFromString(const std::string &text);

} // namespace ferrolink

FERROLINK_EXPORT std::string EnumDeviceStatusToString(EnumDeviceStatus value);
FERROLINK_EXPORT std::string EnumMaintainStatusToString(EnumMaintainStatus value);
FERROLINK_EXPORT std::string EnumTestModeToString(EnumTestMode value);
FERROLINK_EXPORT EnumTestMode EnumTestModeFromString(const std::string &text);
FERROLINK_EXPORT EnumTransferPackageResult EnumTransferPackageResultFromString(const std::string &text);
FERROLINK_EXPORT EnumUpgradeType EnumUpgradeTypeFromString(const std::string &text);
