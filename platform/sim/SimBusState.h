#pragma once

#include "SimBusJson.h"
#include "SimModel.h"
#include "simbus_export.h"

#include <map>
#include <string>
#include <vector>

// What a bus card's services keep that the wall has no field for: the card's bus part, one
// description key each (the "bus" object of the card in a wall description, saved with the wall).
// A key that is not described reads as its default. Values the wall already holds (versions, ports
// and receiving cards, device name, correction and gap switches, bypass, sender-card registers,
// EDID images, brightness, contrast, colour temperature and gains, the size of the display area)
// are read and written in the wall itself by the services.
namespace SimBusState {

using TextList = std::vector<std::string>;
using BufferMap = std::map<std::string, ByteBufferEntity>;  // gamma data by name, chip parameters by "lan/card"
using TestModeMap = std::map<std::string, EnumTestMode>;    // by "lan/card"
using ConditionMap = std::map<std::string, std::vector<ConditionConfigEntity>>;  // by level id
using TimeConfigMap = std::map<std::string, std::vector<TimeConfigEntity>>;      // by condition id
using HotspotMap = std::map<std::string, HotspotInfoEntity>;                     // by band wire name
using InterfaceMap = std::map<std::string, IpInfoEntity>;                        // by interface name
using TextMap = std::map<std::string, std::string>;

// X(type, Key, description key)
#define SIMBUS_STATE_KEYS(X)                                                                       \
    X(float, Saturation, "saturation")                                                             \
    X(bool, FullRange, "fullRange")                                                                \
    X(TextList, Colortemps, "colortemps")                                                          \
    X(std::string, Colortemp, "colortemp")                                                         \
    X(TextList, Scenarios, "scenarios")                                                            \
    X(std::string, Scenario, "scenario")                                                           \
    X(TextList, Ratios, "ratios")                                                                  \
    X(std::string, Ratio, "ratio")                                                                 \
    X(BufferMap, Gammas, "gammas")                                                                 \
    X(std::string, Gamma, "gamma")                                                                 \
    X(float, Volume, "volume")                                                                     \
    X(int, AudioSource, "audioSource")                                                             \
    X(bool, BlackScreen, "blackScreen")                                                            \
    X(bool, LockScreen, "lockScreen")                                                              \
    X(bool, LowDelay, "lowDelay")                                                                  \
    X(bool, Overclocking, "overclocking")                                                          \
    X(int, Frequency, "frequency")                                                                 \
    X(EnumTestMode, TestMode, "testMode")                                                          \
    X(int, TestSpeed, "testSpeed")                                                                 \
    X(int, DisplayFrequency, "displayFrequency")                                                   \
    X(::Resolution, VideoResolution, "resolution")                                                 \
    X(std::vector<ChannelEntity>, Channels, "channels")                                            \
    X(std::vector<PipModeEntity>, PipModes, "pipModes")                                            \
    X(int, CurrentPip, "currentPip")                                                               \
    X(std::vector<int>, PipEditLocked, "pipEditLocked")                                            \
    X(FullConnectionInfoEntity, Connection, "connection")                                          \
    X(ByteBufferEntity, Amplifier, "amplifier")                                                    \
    X(BufferMap, ChipParams, "chipParams")                                                         \
    X(EnumTestMode, EndPointTestMode, "endPointTestMode")                                          \
    X(TestModeMap, CardTestModes, "cardTestModes")                                                 \
    X(int, FlashCount, "flashCount")                                                               \
    X(BufferMap, CommandBuffers, "commandBuffers")                                                 \
    X(ByteBufferEntity, SpiData, "spiData")                                                        \
    X(std::vector<LevelConfigEntity>, MaintainLevels, "maintainLevels")                            \
    X(int, MaintainLevel, "maintainLevel")                                                         \
    X(EnumMaintainStatus, MaintainStatus, "maintainStatus")                                        \
    X(ConditionMap, MaintainConditions, "maintainConditions")                                      \
    X(TimeConfigMap, MaintainTimes, "maintainTimes")                                               \
    X(HotspotMap, Hotspots, "hotspots")                                                            \
    X(InterfaceMap, Interfaces, "interfaces")                                                      \
    X(WifiInfoEntity, Wifi, "wifi")                                                                \
    X(std::string, DeviceId, "deviceId")                                                           \
    X(long long, RtcOffsetMs, "rtcOffsetMs")                                                       \
    X(EnumDeviceStatus, PowerStatus, "powerStatus")                                                \
    X(std::vector<UpgradeVersionEntity>, Programs, "programs")                                     \
    X(TextMap, InstalledMd5, "installedMd5")                                                       \
    X(std::vector<UpgradeVersionEntity>, UpgradeWorkers, "upgradeWorkers")                         \
    X(std::string, AndroidId, "androidId")

// One type per key, naming it in get<Key>(card) and set<Key>(card, value).
#define SIMBUS_STATE_KEY_TYPE(Type, Name, key)                                                     \
    struct Name                                                                                    \
    {                                                                                              \
        using type = Type;                                                                         \
        static constexpr const char *jsonKey = key;                                                \
    };
SIMBUS_STATE_KEYS(SIMBUS_STATE_KEY_TYPE)
#undef SIMBUS_STATE_KEY_TYPE

// The value of a key: as described or last stored, else its default.
template<class Key>
SIMBUS_EXPORT typename Key::type get(const SimSenderCard &card);
// Stores the value in the card's bus part.
template<class Key>
SIMBUS_EXPORT void set(SimSenderCard &card, const typename Key::type &value);

// Checks every described key of a bus part; false with the first problem ("pipModes[2].id: ...").
SIMBUS_EXPORT bool validate(const QJsonObject &busPart, QString *error);

// The default of every key, as JSON: what a description may start from.
SIMBUS_EXPORT QJsonObject defaults(const SimSenderCard &card);

// Which of the wall's versions a program of this upgrade type reports, and takes on an upgrade
// (the device-control library's type code; 0 for a program whose version only the bus part keeps).
SIMBUS_EXPORT quint16 wallUpgradeType(EnumUpgradeType type);

// The programs with the version names the wall holds for them filled in.
SIMBUS_EXPORT std::vector<UpgradeVersionEntity> programsWithVersions(const SimSenderCard &card);
// The program of that name; false when the card has none.
SIMBUS_EXPORT bool program(const SimSenderCard &card, const std::string &programName, UpgradeVersionEntity *out);

} // namespace SimBusState
