#pragma once

#include <QMetaType>
#include <QString>
#include <QtEndian>
#include <QtGlobal>

#include <cstddef>

// Result codes, enumerations and records of the device-control library. They sit apart from the
// calls so that the sender-card item library and the simulated wall can share them without
// linking the device-control library itself.
namespace DAPI {

// 1 is success; every other value is a failure that callers show rather than interpret.
enum EResult : quint16 {
    ER_Success = 1,
    ER_Failed = 2,        // the card refused the request
    ER_Timeout = 3,       // no answer within the time-out
    ER_NoDevice = 4,      // no sender card in use, or the addressed card is unknown
    ER_InvalidParam = 5,  // an argument outside what the card accepts
    ER_Busy = 6,          // another upgrade is running
    ER_NotSupported = 7,  // the card has no such function
    ER_FileError = 8,     // an upgrade file is empty or cannot be read
    ER_Blocked = 9,       // a registered page holds on to the card
};

// Result that ends an upgrade's future.
constexpr quint16 kUpgradeSucceeded = 0xF033;
constexpr quint16 kUpgradeFailed = 0xF034;
constexpr quint16 kUpgradeCanceled = 0xF035;
constexpr quint16 kUpgradeNoAnswer = 0xF036;

// Upgrade type codes.
constexpr quint16 kUpgradeHdmi = 0xF001;
constexpr quint16 kUpgradeSenderMcu = 0xF011;
constexpr quint16 kUpgradeSenderFpga = 0xF012;
constexpr quint16 kUpgradeReceiverMcu = 0xF021;
constexpr quint16 kUpgradeReceiverFpga = 0xF022;
constexpr quint16 kUpgradeCorrectData = 0xF02B;
constexpr quint16 kUpgradeDistributeCard = 0xF030;
constexpr quint16 kUpgradeAndroid = 0xF032;
// Gamma tables of the sender card: 256 nodes of 16-bit or 24-bit data, and 1024 nodes.
constexpr quint16 kUpgradeGamma16Bit = 0xF027;
constexpr quint16 kUpgradeGamma24Bit = 0xF028;
constexpr quint16 kUpgradeGamma1024 = 0xF02A;

namespace UI {

// Output window of the HDMI chip: 0 the whole output, 1 to 4 the split-screen windows.
enum EHDMIChannel : quint8 {
    EHDMIChannel_Output = 0,
    EHDMIChannel_Window1 = 1,
    EHDMIChannel_Window2 = 2,
    EHDMIChannel_Window3 = 3,
    EHDMIChannel_Window4 = 4,
};
constexpr int kHdmiChannelCount = 5;

enum EHDMIChipType : quint8 {
    EHDMIChipType_Standard = 0,  // split screen, up to 1920 x 1080
    EHDMIChipType_Compact = 1,   // one window, up to 2560 x 1440
    EHDMIChipType_UHD = 2,       // split screen, up to 3840 x 2160
    EHDMIChipType_None = 0xFF,   // no HDMI chip, or no card in use
};

// Video inputs of the HDMI chip: the codes of a card's source list and of the split-screen windows.
enum EInputSource : quint8 {
    EInputSource_Android = 0,
    EInputSource_PC = 1,
    EInputSource_HDMI1 = 2,
    EInputSource_HDMI2 = 3,
    EInputSource_HDMI3 = 4,
    EInputSource_DP = 5,
};
constexpr int kInputSourceCount = 6;

// One entry of a card's source list: the name the card gives the input, then its code.
struct tagHdmiSourceInfo
{
    QString name;
    EInputSource source = EInputSource_HDMI1;
};

// Split-screen layouts of the HDMI chip; 7 is the custom layout of a user mode.
enum EMultiScreenMode : quint8 {
    EMultiScreenMode_Full = 0,
    EMultiScreenMode_Dual = 3,
    EMultiScreenMode_Triple = 4,
    EMultiScreenMode_Quad = 6,
    EMultiScreenMode_Custom = 7,
};

// How the input picture fills the output.
enum EImageRatio : quint8 {
    EImageRatio_Full = 0,
    EImageRatio_Original = 1,
    EImageRatio_4_3 = 2,
    EImageRatio_16_9 = 3,
};

// What an HDMI or DP output of the chip carries; 1 is the fourth HDMI input of class-8 cards.
enum EOutputSource : quint8 {
    EOutputSource_Android = 0,
    EOutputSource_HDMI4 = 1,
    EOutputSource_HDMI1 = 2,
    EOutputSource_HDMI2 = 3,
    EOutputSource_HDMI3 = 4,
    EOutputSource_DP = 5,
    EOutputSource_SameScreen = 6,
};

// Built-in test patterns of a sender card; 255 is the normal picture. The four slashes move, at the
// speed of EPictureTestModeSpeed.
enum EPictureTestMode : quint8 {
    EPictureTestMode_Normal = 255,
    EPictureTestMode_Red = 194,
    EPictureTestMode_Green = 193,
    EPictureTestMode_Blue = 192,
    EPictureTestMode_Black = 199,
    EPictureTestMode_White = 195,
    EPictureTestMode_HorizontalSlash = 202,
    EPictureTestMode_VerticalSlash = 200,
    EPictureTestMode_RightSlash = 206,
    EPictureTestMode_LeftSlash = 204,
    EPictureTestMode_GradientRed = 214,
    EPictureTestMode_GradientGreen = 212,
    EPictureTestMode_GradientBlue = 210,
    EPictureTestMode_GradientWhite = 208,
};

// Whether a code names one of the patterns above.
constexpr bool isPictureTestMode(int code)
{
    switch (code) {
    case EPictureTestMode_Normal:
    case EPictureTestMode_Red:
    case EPictureTestMode_Green:
    case EPictureTestMode_Blue:
    case EPictureTestMode_Black:
    case EPictureTestMode_White:
    case EPictureTestMode_HorizontalSlash:
    case EPictureTestMode_VerticalSlash:
    case EPictureTestMode_RightSlash:
    case EPictureTestMode_LeftSlash:
    case EPictureTestMode_GradientRed:
    case EPictureTestMode_GradientGreen:
    case EPictureTestMode_GradientBlue:
    case EPictureTestMode_GradientWhite:
        return true;
    default:
        return false;
    }
}

constexpr bool isMovingPictureTestMode(int code)
{
    return code == EPictureTestMode_HorizontalSlash || code == EPictureTestMode_VerticalSlash
           || code == EPictureTestMode_RightSlash || code == EPictureTestMode_LeftSlash;
}

// How fast the moving patterns move: 0 fastest to 7 slowest.
enum EPictureTestModeSpeed : quint8 {
    EPictureTestModeSpeed_0 = 0,
    EPictureTestModeSpeed_1 = 1,
    EPictureTestModeSpeed_2 = 2,
    EPictureTestModeSpeed_3 = 3,
    EPictureTestModeSpeed_4 = 4,
    EPictureTestModeSpeed_5 = 5,
    EPictureTestModeSpeed_6 = 6,
    EPictureTestModeSpeed_7 = 7,
};

// The DC self test of a class-7 card: a colour or a line pattern, or three values of its own.
enum EDCPictureTestMode : quint8 {
    EDCPictureTestMode_Custom = 0,
    EDCPictureTestMode_Red = 1,
    EDCPictureTestMode_Green = 2,
    EDCPictureTestMode_Blue = 3,
    EDCPictureTestMode_White = 4,
    EDCPictureTestMode_Horizontal = 5,
    EDCPictureTestMode_Vertical = 6,
    EDCPictureTestMode_Slash = 7,
};

enum ESENDBakeupType : quint8 {
    ESENDBakeup_None = 0,
    ESENDBakeup_SingleSystem = 1,
    ESENDBakeup_DoubleSysMaster = 2,
    ESENDBakeup_DoubleSysBackup = 3,
};

} // namespace UI
} // namespace DAPI

namespace VDL {

// Wi-Fi hotspot of a sender card.
struct HotspotInfo
{
    quint8 ucSwitch = 0;      // 1 on
    quint8 ucHidden = 0;      // 1 when the SSID is not broadcast
    quint8 ucEncryption = 1;  // 0 open, 1 WPA2
    QString strSSID;
    QString strPassword;
};

// Network address of a sender card. The random code names the card's current address record; a
// write that carries another code is refused, so a dialog opened on one card cannot overwrite
// another.
struct SingleSenderIPInfo
{
    quint64 strRandomCode = 0;
    quint8 ucMode = 1;        // 1 automatic (DHCP), 2 fixed
    quint8 ucFixedIP = 0;     // 1 when the five addresses below apply
    QString strIP;
    QString strSubnetMask;
    QString strGateway;
    QString strDNS1;
    QString strDNS2;
};

namespace RC {

// Status record of one receiving card, 64 bytes as the card reports it; multi-byte values are
// little-endian whatever the host.
#pragma pack(push, 1)
struct tagRCStatusInfo
{
    quint8 tag[2];             // 0-1: 0x5A 0xA5
    quint8 portIndex;          // 2: port of the sender card, from 0
    quint8 cardIndex;          // 3: place in the port's chain, from 0
    quint32_le packetsReceived; // 4-7
    quint32_le packetsCorrect;  // 8-11
    quint32_le packetsTotal;    // 12-15
    quint8 pcbBlock[8];        // 16-23: four 16-bit words, the first one the PCB category code
    quint8 reserved24[4];
    char softwareVersion[9];   // 28-36: FPGA version text, zero padded
    quint8 cabinetWidthBytes[2];  // 37-38: pixels (unaligned, so read through the accessors)
    quint8 cabinetHeightBytes[2]; // 39-40: pixels
    quint8 protocolCode;       // 41
    quint8 reserved42[4];
    char mcuVersion[9];        // 46-54: MCU version text, zero padded
    quint8 chainDirection;     // 55: 1 the port's chain runs downward at this card, 0 upward
    quint8 versionForm;        // 56: 0 character form
    quint8 reserved57[7];

    quint16 cabinetWidth() const { return qFromLittleEndian<quint16>(cabinetWidthBytes); }
    quint16 cabinetHeight() const { return qFromLittleEndian<quint16>(cabinetHeightBytes); }
    void setCabinetSize(quint16 width, quint16 height)
    {
        qToLittleEndian(width, cabinetWidthBytes);
        qToLittleEndian(height, cabinetHeightBytes);
    }
};
#pragma pack(pop)

static_assert(sizeof(tagRCStatusInfo) == 64, "the status record is 64 bytes");
static_assert(offsetof(tagRCStatusInfo, pcbBlock) == 16, "PCB block at byte 16");
static_assert(offsetof(tagRCStatusInfo, softwareVersion) == 28, "software version at byte 28");
static_assert(offsetof(tagRCStatusInfo, cabinetWidthBytes) == 37, "cabinet width at byte 37");
static_assert(offsetof(tagRCStatusInfo, cabinetHeightBytes) == 39, "cabinet height at byte 39");
static_assert(offsetof(tagRCStatusInfo, chainDirection) == 55, "chain direction at byte 55");
static_assert(offsetof(tagRCStatusInfo, protocolCode) == 41, "protocol code at byte 41");
static_assert(offsetof(tagRCStatusInfo, mcuVersion) == 46, "MCU version at byte 46");
static_assert(offsetof(tagRCStatusInfo, versionForm) == 56, "version form at byte 56");

} // namespace RC
} // namespace VDL

Q_DECLARE_METATYPE(VDL::HotspotInfo)
Q_DECLARE_METATYPE(VDL::SingleSenderIPInfo)
Q_DECLARE_METATYPE(VDL::RC::tagRCStatusInfo)
