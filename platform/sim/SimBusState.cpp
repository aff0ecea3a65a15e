/*
 * Keeps the bus settings of a sender card as JSON in card.busPart and converts them on access. A
 * read starts from fallback<Key>(card) and lays the stored JSON over it in described(); a write
 * replaces the key's JSON whole. Some fallbacks are computed from wall fields, so such a key
 * follows the card until it is stored. Expansions of SIMBUS_STATE_KEYS instantiate get and set,
 * check a description and list the defaults, which holds them to the same keys. The last functions
 * join the programs with the versions the wall holds.
 */
#include "SimBusState.h"

#include "DAPITypes.h"

#include <QSet>

#include <optional>

namespace SimBusState {

namespace {

::Resolution resolution(int width, int height, int frequency)
{
    ::Resolution value;
    value.setWidth(width);
    value.setHeight(height);
    value.setFrequency(frequency);
    return value;
}

WindowInfoEntity window(int id, float x, float y, float width, float height, int z, int channelId)
{
    WindowInfoEntity value;
    value.setId(id);
    value.setX(x);
    value.setY(y);
    value.setWidth(width);
    value.setHeight(height);
    value.setZ(z);
    value.setChannelId(channelId);
    value.setTouchEnable(true);
    value.setEditSizeEnable(true);
    value.setEditChannelEnable(true);
    return value;
}

// Modes 1 to 5 hold one to five windows, as fractions of the display area; window ids run on
// across the modes, so that an id names one window of the device.
std::vector<PipModeEntity> builtInPipModes()
{
    // Mode n has n windows, so the ids start at 1, 2, 4, 7 and 11 and end at 15; a further mode
    // would go on from 16. The last argument is an id from builtInChannels(), which has four, so
    // the fifth window of mode 5 uses channel 1 again. That window covers 0.35 to 0.65 both ways,
    // over the other four, and has z 1 where they have 0.
    const std::vector<std::vector<WindowInfoEntity>> layouts{
        {window(1, 0.0f, 0.0f, 1.0f, 1.0f, 0, 1)},
        {window(2, 0.0f, 0.0f, 0.5f, 1.0f, 0, 1), window(3, 0.5f, 0.0f, 0.5f, 1.0f, 0, 2)},
        {window(4, 0.0f, 0.0f, 0.5f, 1.0f, 0, 1), window(5, 0.5f, 0.0f, 0.5f, 0.5f, 0, 2),
         window(6, 0.5f, 0.5f, 0.5f, 0.5f, 0, 3)},
        {window(7, 0.0f, 0.0f, 0.5f, 0.5f, 0, 1), window(8, 0.5f, 0.0f, 0.5f, 0.5f, 0, 2),
         window(9, 0.0f, 0.5f, 0.5f, 0.5f, 0, 3), window(10, 0.5f, 0.5f, 0.5f, 0.5f, 0, 4)},
        {window(11, 0.0f, 0.0f, 0.5f, 0.5f, 0, 1), window(12, 0.5f, 0.0f, 0.5f, 0.5f, 0, 2),
         window(13, 0.0f, 0.5f, 0.5f, 0.5f, 0, 3), window(14, 0.5f, 0.5f, 0.5f, 0.5f, 0, 4),
         window(15, 0.35f, 0.35f, 0.3f, 0.3f, 1, 1)},
    };
    std::vector<PipModeEntity> modes;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        PipModeEntity mode;
        mode.setId(int(i) + 1);
        mode.setName("PIP " + std::to_string(i + 1));
        mode.setAlias(mode.getName());
        mode.setWindowInfoList(layouts[i]);
        mode.setDeleteEnable(false);
        mode.setAudioId(1);
        modes.push_back(mode);
    }
    return modes;
}

std::vector<ChannelEntity> builtInChannels()
{
    std::vector<ChannelEntity> channels;
    int id = 1;
    // The order fixes the ids: HDMI1 is 1, HDMI2 is 2, DP is 3 and USB is 4. The windows in
    // builtInPipModes() use these numbers, so inserting a name would shift their sources.
    for (const char *name : {"HDMI1", "HDMI2", "DP", "USB"}) {
        ChannelEntity channel;
        channel.setId(id++);
        channel.setName(name);
        channel.setStatus(true);
        channels.push_back(channel);
    }
    return channels;
}

LevelConfigEntity level(const char *name, int number, bool enable)
{
    LevelConfigEntity value;
    value.setName(name);
    value.setLevel(number);
    value.setEnable(enable);
    return value;
}

// Leaves the version name unset, since programsWithVersions() fills it from the wall. The exported
// program() below is an overload told apart by its arguments.
UpgradeVersionEntity program(const char *name, EnumUpgradeType type, const char *otaKey, const char *platform)
{
    UpgradeVersionEntity value;
    value.setProgramName(name);
    value.setType(type);
    value.setOtaKey(otaKey);
    value.setVersionCode("1");
    value.setPlatform(platform);
    return value;
}

int prefixLength(const QString &mask)
{
    int bits = 0;
    for (const QString &part : mask.split(QLatin1Char('.')))
        bits += qPopulationCount(quint8(part.toUInt()));
    return bits;
}

HotspotInfoEntity hotspot(const std::string &ssid, const std::string &passwd, bool enable, EnumWirelessBrand brand,
                          bool hidden)
{
    HotspotInfoEntity value;
    value.setSsid(ssid);
    value.setPasswd(passwd);
    value.setEnable(enable);
    value.setBrand(brand);
    value.setSecurityType(passwd.empty() ? 0 : 1);
    value.setIsHide(hidden);
    return value;
}

// Searches the ports in order and skips cards that do not answer; nullptr when none does. The
// pointer refers into card, so it must not outlive it or a change to its ports.
const SimReceivingCard *firstReceivingCard(const SimSenderCard &card)
{
    for (const SimPort &port : card.ports) {
        for (const SimReceivingCard &receiving : port.cards) {
            if (receiving.answers)
                return &receiving;
        }
    }
    return nullptr;
}

// The version the wall holds for a program of this type; nothing for a type it keeps none of.
std::optional<QString> wallVersion(const SimSenderCard &card, EnumUpgradeType type)
{
    const SimReceivingCard *receiving = firstReceivingCard(card);
    switch (type) {
    case EnumUpgradeType::HDMI:
        return card.hdmiVersion;
    case EnumUpgradeType::FIRMWARE:
        return card.androidVersion;
    case EnumUpgradeType::FPGA_SEND_CARD:
        return card.fpgaVersion;
    case EnumUpgradeType::FPGA_DISTRIBUTE_CARD:
        return card.distributeVersion;
    case EnumUpgradeType::FPGA_RECEIVE_CARD:
        // Without an answering card this is an empty string, not nullopt. The empty string
        // overwrites the program's stored version name in programsWithVersions(), while nullopt
        // leaves that name alone.
        return receiving ? receiving->fpgaVersion : QString();
    case EnumUpgradeType::MCU_RECEIVE_CARD:
        return receiving ? receiving->mcuVersion : QString();
    default:
        return std::nullopt;
    }
}

// Declared without a body, so a key in SIMBUS_STATE_KEYS that lacks a fallback breaks the build.
template<class Key>
typename Key::type fallback(const SimSenderCard &card);

// Variadic because the preprocessor splits at commas inside braces: TextList{"16:9", "4:3",
// "FULL"} arrives as three arguments, and __VA_ARGS__ joins them again.
#define SIMBUS_FALLBACK(Key, ...)                                                                  \
    template<>                                                                                     \
    typename Key::type fallback<Key>([[maybe_unused]] const SimSenderCard &card)                   \
    {                                                                                              \
        return __VA_ARGS__;                                                                        \
    }

// A default choice has to name an entry of its list, as "NATURE", "STANDARD", "16:9" and "2.2" do.
// Hotspots, DeviceId and AndroidId are computed from the card: a mac of 02:00:00:ab:cd:ef gives
// the device id 020000ABCDEF, and AndroidId is the first 16 of the 32 hex digits of internalUuid.
SIMBUS_FALLBACK(Saturation, 0.5f)
SIMBUS_FALLBACK(FullRange, false)
SIMBUS_FALLBACK(Colortemps, TextList{"NATURE", "WARM", "COOL", "USER"})
SIMBUS_FALLBACK(Colortemp, "NATURE")
SIMBUS_FALLBACK(Scenarios, TextList{"STANDARD", "VIVID", "SOFT", "USER"})
SIMBUS_FALLBACK(Scenario, "STANDARD")
SIMBUS_FALLBACK(Ratios, TextList{"16:9", "4:3", "FULL"})
SIMBUS_FALLBACK(Ratio, "16:9")
SIMBUS_FALLBACK(Gammas, BufferMap{{"2.2", {}}, {"2.4", {}}, {"2.6", {}}})
SIMBUS_FALLBACK(Gamma, "2.2")
SIMBUS_FALLBACK(Volume, 0.5f)
SIMBUS_FALLBACK(AudioSource, 1)
SIMBUS_FALLBACK(BlackScreen, false)
SIMBUS_FALLBACK(LockScreen, false)
SIMBUS_FALLBACK(LowDelay, false)
SIMBUS_FALLBACK(Overclocking, false)
SIMBUS_FALLBACK(Frequency, 60)
SIMBUS_FALLBACK(TestMode, EnumTestMode::EPTM_NORMAL)
SIMBUS_FALLBACK(TestSpeed, 1)
SIMBUS_FALLBACK(DisplayFrequency, 60)
SIMBUS_FALLBACK(VideoResolution, resolution(1920, 1080, 60))
SIMBUS_FALLBACK(Channels, builtInChannels())
SIMBUS_FALLBACK(PipModes, builtInPipModes())
SIMBUS_FALLBACK(CurrentPip, 1)
SIMBUS_FALLBACK(PipEditLocked, {})
SIMBUS_FALLBACK(Connection, {})
SIMBUS_FALLBACK(Amplifier, {})
SIMBUS_FALLBACK(ChipParams, {})
SIMBUS_FALLBACK(EndPointTestMode, EnumTestMode::EPTM_NORMAL)
SIMBUS_FALLBACK(CardTestModes, {})
SIMBUS_FALLBACK(FlashCount, 0)
SIMBUS_FALLBACK(CommandBuffers, {})
SIMBUS_FALLBACK(SpiData, {})
SIMBUS_FALLBACK(MaintainLevels, {level("Daily", 1, true), level("Weekly", 2, true), level("Monthly", 3, false)})
SIMBUS_FALLBACK(MaintainLevel, 1)
SIMBUS_FALLBACK(MaintainStatus, EnumMaintainStatus::STOP)
SIMBUS_FALLBACK(MaintainConditions, {})
SIMBUS_FALLBACK(MaintainTimes, {})
SIMBUS_FALLBACK(Hotspots, HotspotMap{
    {"BRAND_2_4_G", hotspot(card.hotspot.strSSID.toStdString(), card.hotspot.strPassword.toStdString(),
                            card.hotspot.ucSwitch != 0, EnumWirelessBrand::BRAND_2_4_G, card.hotspot.ucHidden != 0)},
    {"BRAND_5G", hotspot(card.identity.deviceName.toStdString() + "_5G", std::string(), false,
                         EnumWirelessBrand::BRAND_5G, false)}})
SIMBUS_FALLBACK(Wifi, {})
SIMBUS_FALLBACK(DeviceId, QString(card.identity.mac).remove(QLatin1Char(':')).toUpper().toStdString())
SIMBUS_FALLBACK(RtcOffsetMs, 0)
SIMBUS_FALLBACK(PowerStatus, EnumDeviceStatus::WAKEUP)
SIMBUS_FALLBACK(Programs, {program("FpgaSendCard", EnumUpgradeType::FPGA_SEND_CARD, "simbus-fpga-send-card", "fpga"),
                           program("Hdmi", EnumUpgradeType::HDMI, "simbus-hdmi", "hdmi"),
                           program("FpgaReceiveCard", EnumUpgradeType::FPGA_RECEIVE_CARD, "simbus-fpga-receive-card", "fpga"),
                           program("FpgaDistributeCard", EnumUpgradeType::FPGA_DISTRIBUTE_CARD,
                                   "simbus-fpga-distribute-card", "fpga"),
                           program("McuRceiveCard", EnumUpgradeType::MCU_RECEIVE_CARD, "simbus-mcu-receive-card", "mcu"),
                           program("AndroidFirmware", EnumUpgradeType::FIRMWARE, "simbus-android-firmware", "android")})
SIMBUS_FALLBACK(InstalledMd5, {})
SIMBUS_FALLBACK(UpgradeWorkers, {})
SIMBUS_FALLBACK(AndroidId, card.identity.internalUuid.toString(QUuid::Id128).left(16).toStdString())

#undef SIMBUS_FALLBACK

template<>
InterfaceMap fallback<Interfaces>(const SimSenderCard &card)
{
    IpInfoEntity ethernet;
    ethernet.setIface("eth0");
    ethernet.setIpAddress(card.ipInfo.strIP.toStdString());
    ethernet.setMaskPrefix(prefixLength(card.ipInfo.strSubnetMask));
    // The wall flags a fixed address and the bus flags DHCP, so the sense is reversed: ucFixedIP 0
    // gives true.
    ethernet.setIsDhcp(card.ipInfo.ucFixedIP == 0);
    ethernet.setDns1(card.ipInfo.strDNS1.toStdString());
    ethernet.setDns2(card.ipInfo.strDNS2.toStdString());
    IpInfoEntity wireless;
    wireless.setIface("wlan0");
    wireless.setIsDhcp(true);
    return {{"eth0", ethernet}, {"wlan0", wireless}};
}

// Reads one key: the described value over its default (a record keeps the defaults of the members
// the description leaves out); a value that does not read keeps the default.
template<class Key>
typename Key::type described(const QJsonValue &json, const SimSenderCard &card, VDLJsonReader &reader)
{
    // A missing key arrives as Undefined and leaves this default without an error. A JSON null is
    // not Undefined, so it does go through fromJson.
    typename Key::type value = fallback<Key>(card);
    if (!json.isUndefined())
        SimBusJson::fromJson(json, value, reader, QString::fromLatin1(Key::jsonKey));
    return value;
}

} // namespace

template<class Key>
typename Key::type get(const SimSenderCard &card)
{
    VDLJsonReader reader;
    typename Key::type value = described<Key>(card.busPart.value(QLatin1String(Key::jsonKey)), card, reader);
    // One bad member discards the whole value, so a half-read list is not returned. The error text
    // is dropped here; validate() is the function that reports it.
    return reader.ok() ? value : fallback<Key>(card);
}

template<class Key>
void set(SimSenderCard &card, const typename Key::type &value)
{
    // From here on the key no longer follows the wall: a stored device id stays when the card's
    // mac changes. Ranges are not checked here; storeIf() and change() take such tests from the
    // caller.
    card.busPart.insert(QLatin1String(Key::jsonKey), SimBusJson::toJson(value));
}

// The header only declares get and set, so they must be instantiated here for other .cpp files to
// link. A new key needs a row in SIMBUS_STATE_KEYS and a fallback, and a new type also needs its
// SimBusJson conversions.
#define SIMBUS_STATE_INSTANTIATE(Type, Name, key)                                                  \
    template typename Name::type get<Name>(const SimSenderCard &);                                 \
    template void set<Name>(SimSenderCard &, const typename Name::type &);
SIMBUS_STATE_KEYS(SIMBUS_STATE_INSTANTIATE)
#undef SIMBUS_STATE_INSTANTIATE

bool validate(const QJsonObject &busPart, QString *error)
{
    // A default-constructed card, there just to supply the fallbacks that described() starts from.
    const SimSenderCard card;
    VDLJsonReader reader;
    QSet<QString> known;
#define SIMBUS_STATE_VALIDATE(Type, Name, key)                                                     \
    known.insert(QStringLiteral(key));                                                             \
    (void)described<Name>(busPart.value(QLatin1String(key)), card, reader);
    SIMBUS_STATE_KEYS(SIMBUS_STATE_VALIDATE)
#undef SIMBUS_STATE_VALIDATE
    for (auto it = busPart.begin(); it != busPart.end(); ++it) {
        // Without this check a misspelt key would go unnoticed: with "volum" in the description,
        // "volume" would simply read as 0.5.
        if (!known.contains(it.key()))
            reader.fail(it.key(), QStringLiteral("not a key of a bus card"));
    }
    // error may be null when the verdict is enough, and it is left untouched on success.
    if (!reader.ok() && error)
        *error = reader.error();
    return reader.ok();
}

QJsonObject defaults(const SimSenderCard &card)
{
    QJsonObject json;
// Calls fallback and not get, so values already stored in card.busPart do not show in the result.
#define SIMBUS_STATE_DEFAULT(Type, Name, key) json.insert(QStringLiteral(key), SimBusJson::toJson(fallback<Name>(card)));
    SIMBUS_STATE_KEYS(SIMBUS_STATE_DEFAULT)
#undef SIMBUS_STATE_DEFAULT
    return json;
}

quint16 wallUpgradeType(EnumUpgradeType type)
{
    // Covers the same six types as wallVersion(). Keep the two in step, or a type would have a
    // version to report but no code, or the reverse.
    switch (type) {
    case EnumUpgradeType::HDMI:
        return DAPI::kUpgradeHdmi;
    case EnumUpgradeType::FIRMWARE:
        return DAPI::kUpgradeAndroid;
    case EnumUpgradeType::FPGA_SEND_CARD:
        return DAPI::kUpgradeSenderFpga;
    case EnumUpgradeType::FPGA_RECEIVE_CARD:
        return DAPI::kUpgradeReceiverFpga;
    case EnumUpgradeType::FPGA_DISTRIBUTE_CARD:
        return DAPI::kUpgradeDistributeCard;
    case EnumUpgradeType::MCU_RECEIVE_CARD:
        return DAPI::kUpgradeReceiverMcu;
    default:
        return 0;
    }
}

std::vector<UpgradeVersionEntity> programsWithVersions(const SimSenderCard &card)
{
    std::vector<UpgradeVersionEntity> programs = get<Programs>(card);
    for (UpgradeVersionEntity &entry : programs) {
        // Changes the copy, not the bus part; a type without a wall version keeps its stored name.
        if (const auto version = wallVersion(card, entry.getType()))
            entry.setVersionName(version->toStdString());
    }
    return programs;
}

// Matches the exact name, case included, and the first of two equal names wins. out must not be
// null, and it is left untouched when nothing matches.
bool program(const SimSenderCard &card, const std::string &programName, UpgradeVersionEntity *out)
{
    for (const UpgradeVersionEntity &entry : programsWithVersions(card)) {
        if (entry.getProgramName() == programName) {
            *out = entry;
            return true;
        }
    }
    return false;
}

} // namespace SimBusState
