/*
 * Translates bus enumerations to and from their wire names through one table per enum, where a
 * name's position is the enum's numeric value. Writing indexes the table with the value; reading
 * searches it for the text and turns the position found back into the enum. The templates are
 * instantiated here for each enum, and the plain functions at the end forward to them.
 */
#include "BusEnums.h"

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace ferrolink {

namespace {

// Wire names by value; a null entry is a value that has no wire name.
template<class E>
struct Names;

// The array takes its length from the names given, and nothing compares it with the enum: a value
// past the last name has no wire name.
#define FERROLINK_ENUM_NAMES(Enum, ...)                                                            \
    template<>                                                                                     \
    struct Names<Enum>                                                                             \
    {                                                                                              \
        static constexpr std::string_view enumName = #Enum;                                        \
        static constexpr const char *texts[] = {__VA_ARGS__};                                      \
    };

// Names must stand in the order of the enumerators, which count from 0. Moving one changes the
// meaning of the text on the wire in both directions.
FERROLINK_ENUM_NAMES(EnumDeviceStatus, "SLEEP", "WAKEUP", "UPGRADING")
FERROLINK_ENUM_NAMES(EnumMaintainStatus, "START", "STOP", "PAUSE", "RUNNING", "CONTINUE")
FERROLINK_ENUM_NAMES(EnumTestMode, "EPTM_RED", "EPTM_GREEN", "EPTM_BLUE", "EPTM_WHITE", "EPTM_YELLOW",
                     "EPTM_PURPLE", "EPTM_CYAN", "EPTM_BLACK", "EPTM_LEFT_SLASH", "EPTM_RIGHT_SLASH",
                     "EPTM_HORIZONTAL_SLASH", "EPTM_VERTICAL_SLASH", "EPTM_GRADIENT_RED",
                     "EPTM_GRADIENT_GREEN", "EPTM_GRADIENT_BLUE", "EPTM_GRADIENT_WHITE", "EPTM_NORMAL")
FERROLINK_ENUM_NAMES(EnumTransferPackageResult, "SUCCESS", "REJECT", "VERIFICATION_FAILED",
                     "PACKAGE_TOO_LARGE", "FILE_EXISTED", nullptr, "")
FERROLINK_ENUM_NAMES(EnumUpgradeType, "HDMI", "FIRMWARE", "FPGA_SEND_CARD", "FPGA_RECEIVE_CARD",
                     "FPGA_DISTRIBUTE_CARD", "APP", "LIDAR_TOUCH", "MCU_RECEIVE_CARD")
FERROLINK_ENUM_NAMES(EnumUpgradeStatus, "SUCCESS", "FAIL", "UPGRADING", "COPYING", "ERASING")
FERROLINK_ENUM_NAMES(EnumWirelessBrand, "BRAND_2_4_G", "BRAND_5G")
FERROLINK_ENUM_NAMES(EnumRgbType, "type_R", "type_G", "type_B")
FERROLINK_ENUM_NAMES(EnumAmplifierType, "TYPE_NORMAL")
FERROLINK_ENUM_NAMES(EnumSaveEndPointDataType, "TYPE_CORRECT")

#undef FERROLINK_ENUM_NAMES

} // namespace

template<class E>
std::string enumToString(E value)
{
    const auto &texts = Names<E>::texts;
    // Signed and 64 bits wide, so a negative value stays negative for the range check instead of
    // wrapping to a large index.
    const auto index = static_cast<std::int64_t>(value);
    // The range tests come first because they guard the array access. TRANSACT_ERROR is 5, whose
    // entry is null, so it gives the empty text; EMPTY_RESPONSE is 6 and gives it too, through its
    // own "" entry.
    if (index < 0 || index >= std::int64_t(std::size(texts)) || !texts[index])
        return {};
    return texts[index];
}

template<class E>
E enumFromString(const std::string &text)
{
    const auto &texts = Names<E>::texts;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // The null test must precede the comparison, since a std::string cannot be compared with a
        // null pointer. For EnumTransferPackageResult, "REJECT" matches at 1, while "" skips the
        // null at 5 and matches at 6.
        if (texts[i] && text == texts[i])
            return static_cast<E>(i);
    }
    throw std::runtime_error("Invalid string for " + std::string(Names<E>::enumName));
}

// The template bodies are visible only in this file, so other files link against these
// instantiations. A new enum needs a line here besides its name table.
#define FERROLINK_ENUM_INSTANTIATE(Enum)                                                           \
    template FERROLINK_EXPORT std::string enumToString<Enum>(Enum);                                \
    template FERROLINK_EXPORT Enum enumFromString<Enum>(const std::string &);

FERROLINK_ENUM_INSTANTIATE(EnumDeviceStatus)
FERROLINK_ENUM_INSTANTIATE(EnumMaintainStatus)
FERROLINK_ENUM_INSTANTIATE(EnumTestMode)
FERROLINK_ENUM_INSTANTIATE(EnumTransferPackageResult)
FERROLINK_ENUM_INSTANTIATE(EnumUpgradeType)
FERROLINK_ENUM_INSTANTIATE(EnumUpgradeStatus)
FERROLINK_ENUM_INSTANTIATE(EnumWirelessBrand)
FERROLINK_ENUM_INSTANTIATE(EnumRgbType)
FERROLINK_ENUM_INSTANTIATE(EnumAmplifierType)
FERROLINK_ENUM_INSTANTIATE(EnumSaveEndPointDataType)

#undef FERROLINK_ENUM_INSTANTIATE

} // namespace ferrolink

std::string EnumDeviceStatusToString(EnumDeviceStatus value) { return ferrolink::enumToString(value); }
std::string EnumMaintainStatusToString(EnumMaintainStatus value) { return ferrolink::enumToString(value); }
std::string EnumTestModeToString(EnumTestMode value) { return ferrolink::enumToString(value); }

// An unknown name leaves as the exception of enumFromString; there is no fallback value.
EnumTestMode EnumTestModeFromString(const std::string &text)
{
    return ferrolink::enumFromString<EnumTestMode>(text);
}

EnumTransferPackageResult EnumTransferPackageResultFromString(const std::string &text)
{
    return ferrolink::enumFromString<EnumTransferPackageResult>(text);
}

EnumUpgradeType EnumUpgradeTypeFromString(const std::string &text)
{
    return ferrolink::enumFromString<EnumUpgradeType>(text);
}
