// The network, system, power, module, upgrade and maintenance services of a simulated bus device.
#include "SimBusServices.h"

#include <QDateTime>

#include <algorithm>

using namespace SimBusAccess;
using namespace SimBusState;

namespace {

// The program of that type; an empty record when the card has none.
UpgradeVersionEntity programOfType(const SimBusContext &context, EnumUpgradeType type)
{
    // The first program of the type in the card's list wins, so a second one of the same type is
    // never seen here. The record is returned by value and stays usable after the read has ended.
    return context.read<UpgradeVersionEntity>([type](const SimSenderCard &card) {
        for (const UpgradeVersionEntity &program : programsWithVersions(card)) {
            if (program.getType() == type)
                return program;
        }
        return UpgradeVersionEntity();
    });
}

// Wall-clock milliseconds since 1970 in UTC. Both clock methods below measure against it, so a
// change of the host's clock moves the simulated one by the same amount.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The hardware address of an interface: the card's own for the first one, the next ones counted on
// from it.
std::string macOf(const SimSenderCard &card, int interfaceIndex)
{
    // An address that does not split into exactly six parts gives an empty string rather than a
    // half-built address.
    QStringList octets = card.identity.mac.split(QLatin1Char(':'));
    if (octets.size() != 6)
        return std::string();
    bool ok = false;
    const int last = octets.last().toInt(&ok, 16);
    if (!ok)
        return std::string();
    // Only the last octet is counted on, and it wraps without carrying into the fifth: a last
    // octet of fe with index 3 is 0x101, masked to 01. The width of 2 and the zero fill keep a
    // small value at two digits.
    octets.last() = QStringLiteral("%1").arg((last + interfaceIndex) & 0xff, 2, 16, QLatin1Char('0'));
    return octets.join(QLatin1Char(':')).toStdString();
}

bool knownLevel(const SimSenderCard &card, int levelId)
{
    // The list is held in a local so that both iterators below belong to the same container.
    const std::vector<LevelConfigEntity> levels = get<MaintainLevels>(card);
    return std::any_of(levels.cbegin(), levels.cend(), [levelId](const LevelConfigEntity &level) { return level.getLevel() == levelId; });
}

bool knownCondition(const SimSenderCard &card, int conditionId)
{
    // The conditions of every level are searched, because the timed entries are filed under the
    // condition's id alone, without its level.
    for (const auto &[level, conditions] : get<MaintainConditions>(card)) {
        for (const ConditionConfigEntity &condition : conditions) {
            if (condition.getId() == conditionId)
                return true;
        }
    }
    return false;
}

} // namespace

// Network.

HotspotInfoEntity SimBusService<INetService>::getHotspotInfo(EnumWirelessBrand wirelessBrand)
{
    // The map is keyed by the enum's text, the same key setHotspotInfo stores under, so both must
    // use enumToString. The local copy keeps the iterator below valid.
    const HotspotMap hotspots = value<Hotspots>(m_context);
    const auto found = hotspots.find(ferrolink::enumToString(wirelessBrand));
    if (found != hotspots.end())
        return found->second;
    // A band with nothing stored still comes back carrying its brand, so the answer shows which
    // band was asked for.
    HotspotInfoEntity none;
    none.setBrand(wirelessBrand);
    return none;
}

// Stored under the band the record names.
bool SimBusService<INetService>::setHotspotInfo(HotspotInfoEntity info)
{
    // A brand without a text would be filed under an empty key, so it is refused before anything
    // is changed.
    const std::string band = ferrolink::enumToString(info.getBrand());
    if (band.empty())
        return false;
    return change<Hotspots>(m_context, [&](HotspotMap &hotspots) {
        // The whole record is replaced, or added when the band has no entry yet. Fields are not
        // merged with the earlier ones.
        hotspots[band] = info;
        return true;
    });
}

std::vector<std::string> SimBusService<INetService>::getAllIface()
{
    // The names come in the map's own order, which is also the order in which getDeviceMac counts
    // the interfaces.
    std::vector<std::string> names;
    for (const auto &[name, settings] : value<Interfaces>(m_context))
        names.push_back(name);
    return names;
}

IpInfoEntity SimBusService<INetService>::getEthInfo(std::string iface)
{
    const InterfaceMap interfaces = value<Interfaces>(m_context);
    const auto found = interfaces.find(iface);
    // An interface the card does not have gives a default record, not an error.
    return found == interfaces.end() ? IpInfoEntity() : found->second;
}

bool SimBusService<INetService>::setEthInfo(std::string iface, IpInfoEntity IpInfo)
{
    // Only an interface that is already in the map can be set; an unknown name returns false and
    // adds no entry.
    return change<Interfaces>(m_context, [&](InterfaceMap &interfaces) {
        const auto found = interfaces.find(iface);
        if (found == interfaces.end())
            return false;
        // The record's own interface name is overwritten with the key, so the two cannot disagree:
        // a record naming "wlan0" that is set for "eth0" is stored as "eth0".
        IpInfo.setIface(iface);
        found->second = IpInfo;
        return true;
    });
}

bool SimBusService<INetService>::connectWifi(WifiInfoEntity wifiInfo)
{
    // Connecting amounts to storing the record, which getConnectWifi then reads back.
    return store<Wifi>(m_context, wifiInfo);
}

WifiInfoEntity SimBusService<INetService>::getConnectWifi()
{
    return value<Wifi>(m_context);
}

std::string SimBusService<INetService>::getDeviceMac(std::string iface)
{
    // The interface map and the card's address are taken in one read, so the position and the
    // address it is added to belong to the same card.
    return m_context.read<std::string>([&iface](const SimSenderCard &card) {
        const InterfaceMap interfaces = get<Interfaces>(card);
        const auto found = interfaces.find(iface);
        if (found == interfaces.end())
            return std::string();
        // The position in the map is the index: the first interface gets 0 and keeps the card's
        // own address. An entry added ahead of others would therefore shift the addresses of those
        // after it.
        return macOf(card, int(std::distance(interfaces.begin(), found)));
    });
}

// System: versions, name (the wall's), identifier and clock.

std::vector<KeyMap> SimBusService<ISystemService>::getVersionInfo()
{
    // The two MCU versions come first, then the programs in the card's order. The result is a list
    // of pairs and not a map, so programs that share a name each keep their entry.
    return m_context.read<std::vector<KeyMap>>([](const SimSenderCard &card) {
        std::vector<KeyMap> versions;
        const auto add = [&versions](const std::string &key, const std::string &version) {
            KeyMap entry;
            entry.setKey(key);
            entry.setValue(version);
            versions.push_back(entry);
        };
        add("McuApp", card.mcuAppVersion.toStdString());
        add("McuBoot", card.mcuBootVersion.toStdString());
        for (const UpgradeVersionEntity &program : programsWithVersions(card))
            add(program.getProgramName(), program.getVersionName());
        return versions;
    });
}

DeviceInfoEntity SimBusService<ISystemService>::getDeviceInfo()
{
    return m_context.read<DeviceInfoEntity>([](const SimSenderCard &card) {
        DeviceInfoEntity info;
        info.setDeviceName(card.identity.deviceName.toStdString());
        info.setDeviceId(get<DeviceId>(card));
        return info;
    });
}

bool SimBusService<ISystemService>::updateDeviceName(std::string deviceName)
{
    const QString name = QString::fromStdString(deviceName);
    // The name's form is checked before the card is touched. Whether the card may be renamed at
    // all depends on the card, so that is tested inside the write, together with the change.
    if (!SimCardIdentity::isValidName(name))
        return false;
    return m_context.write<bool>(
        [&name](SimSenderCard &card) {
            if (!card.identity.renamable)
                return false;
            card.identity.deviceName = name;
            return true;
        },
        false);
}

bool SimBusService<ISystemService>::updateDeviceId(std::string deviceId)
{
    // An empty identifier is refused before the store is reached, so the present one stays.
    return !deviceId.empty() && store<DeviceId>(m_context, deviceId);
}

// The device's clock runs on from the time last set.
long long SimBusService<ISystemService>::getRtcTime()
{
    // The state holds an offset and not a time, which is what lets the clock advance without a
    // timer.
    return nowMs() + value<RtcOffsetMs>(m_context);
}

bool SimBusService<ISystemService>::updateRtcTime(long long time)
{
    // With the host at 1,000,000 ms, setting 1,600,000 stores an offset of 600,000; 5,000 ms later
    // getRtcTime gives 1,005,000 + 600,000 = 1,605,000. A time in the past gives a negative
    // offset.
    return store<RtcOffsetMs>(m_context, time - nowMs());
}

// Power.

bool SimBusService<IPowerService>::shutdown()
{
    return store<PowerStatus>(m_context, EnumDeviceStatus::SLEEP);
}

bool SimBusService<IPowerService>::reboot(std::string)
{
    // The argument is ignored, and the status goes straight to WAKEUP without passing through
    // SLEEP.
    return store<PowerStatus>(m_context, EnumDeviceStatus::WAKEUP);
}

EnumDeviceStatus SimBusService<IPowerService>::getStatus()
{
    // This read names WAKEUP as its fallback explicitly, which the value<> calls used elsewhere do
    // not do.
    return m_context.read<EnumDeviceStatus>([](const SimSenderCard &card) { return get<PowerStatus>(card); },
                                            EnumDeviceStatus::WAKEUP);
}

bool SimBusService<IPowerService>::switchStatus(EnumDeviceStatus status)
{
    // Shares one PowerStatus with shutdown and reboot, so whichever of the three ran last decides
    // what getStatus reports.
    return store<PowerStatus>(m_context, status);
}

// The module: the card's Android system.

std::string SimBusService<IModuleInfo>::getVersionName()
{
    return programOfType(m_context, EnumUpgradeType::FIRMWARE).getVersionName();
}

int SimBusService<IModuleInfo>::getVersionCode()
{
    // The version code is kept as text. toInt gives 0 for text that is empty or not a number, so 0
    // can also mean that there is no usable code.
    return QString::fromStdString(programOfType(m_context, EnumUpgradeType::FIRMWARE).getVersionCode()).toInt();
}

std::string SimBusService<IModuleInfo>::getOtaKey()
{
    return programOfType(m_context, EnumUpgradeType::FIRMWARE).getOtaKey();
}

std::string SimBusService<IModuleInfo>::getDisplayName()
{
    // The same field that updateDeviceName changes, so a renamed card shows its new name here too.
    return m_context.read<std::string>([](const SimSenderCard &card) { return card.identity.deviceName.toStdString(); });
}

// The device's own registry of upgradable programs, used when no outside worker has taken the
// service over: a program registering again under its key replaces its entry.

void SimBusService<IUpgradeManager>::registerWorker(UpgradeVersionEntity info)
{
    change<UpgradeWorkers>(m_context, [&info](std::vector<UpgradeVersionEntity> &workers) {
        // An entry is the same program only when both the OTA key and the program name match. Two
        // programs that share a key but differ in name stay two entries, while a repeated
        // registration is overwritten in place and leaves queryUpgradeNum unchanged.
        const auto found = std::find_if(workers.begin(), workers.end(), [&info](const UpgradeVersionEntity &worker) {
            return worker.getOtaKey() == info.getOtaKey() && worker.getProgramName() == info.getProgramName();
        });
        if (found != workers.end())
            *found = info;
        else
            workers.push_back(info);
        return true;
    });
}

int SimBusService<IUpgradeManager>::queryUpgradeNum()
{
    return int(value<UpgradeWorkers>(m_context).size());
}

std::string SimBusService<IUpgradeManager>::getAndroidId()
{
    return value<AndroidId>(m_context);
}

EnumTransferPackageResult SimBusService<IUpgradeWorker>::dataTransfer(TransferPackageEntity pkg)
{
    // The gatherings live in the shared transfers object and not in this call, which is how chunks
    // from separate calls come together.
    return m_state.transfers.receive(pkg);
}

// Maintenance levels, their conditions and the timed entries of each condition.

std::vector<LevelConfigEntity> SimBusService<IMaintaince>::getMaintainOptions()
{
    return value<MaintainLevels>(m_context);
}

LevelConfigEntity SimBusService<IMaintaince>::getCurrentMaintainOption()
{
    return m_context.read<LevelConfigEntity>([](const SimSenderCard &card) {
        // Only the level's id is kept as current; its record is looked up afresh among the card's
        // levels, and an id without a match gives a default record.
        const int current = get<MaintainLevel>(card);
        for (const LevelConfigEntity &level : get<MaintainLevels>(card)) {
            if (level.getLevel() == current)
                return level;
        }
        return LevelConfigEntity();
    });
}

bool SimBusService<IMaintaince>::setCurrentMaintainOption(int levelId)
{
    // Only an id among the card's levels is accepted, so that getCurrentMaintainOption can find a
    // record for it.
    return storeIf<MaintainLevel>(m_context, levelId, [levelId](const SimSenderCard &card) { return knownLevel(card, levelId); });
}

EnumMaintainStatus SimBusService<IMaintaince>::getCurrentMaintainStatus()
{
    return m_context.read<EnumMaintainStatus>([](const SimSenderCard &card) { return get<MaintainStatus>(card); },
                                              EnumMaintainStatus::STOP);
}

bool SimBusService<IMaintaince>::setCurrentMaintainStatus(EnumMaintainStatus status)
{
    return store<MaintainStatus>(m_context, status);
}

std::vector<ConditionConfigEntity> SimBusService<IMaintainConditionConfig>::getConditionList(int levelId)
{
    const ConditionMap conditions = value<MaintainConditions>(m_context);
    // The maps are keyed by the id as decimal text: level 3 is found under "3". A level without an
    // entry gives an empty list.
    const auto found = conditions.find(std::to_string(levelId));
    return found == conditions.end() ? std::vector<ConditionConfigEntity>() : found->second;
}

// The list replaces the level's conditions; each belongs to the level it was stored under.
bool SimBusService<IMaintainConditionConfig>::setLevelConditionList(int levelId, std::vector<ConditionConfigEntity> conditionList)
{
    // Whatever level the conditions named before is overwritten, so each record agrees with the
    // key it is filed under.
    for (ConditionConfigEntity &condition : conditionList)
        condition.setLevelId(levelId);
    return storeEntry<MaintainConditions>(m_context, std::to_string(levelId), conditionList,
                                          [levelId](const SimSenderCard &card) { return knownLevel(card, levelId); });
}

std::vector<TimeConfigEntity> SimBusService<IMaintainTimeConfig>::getTimeConfigList(int conditionId)
{
    const TimeConfigMap times = value<MaintainTimes>(m_context);
    const auto found = times.find(std::to_string(conditionId));
    return found == times.end() ? std::vector<TimeConfigEntity>() : found->second;
}

bool SimBusService<IMaintainTimeConfig>::updateTimeConfigs(int conditionId, std::vector<TimeConfigEntity> timeList)
{
    // The condition must already stand under some level, so a level's conditions have to be in
    // place before their timed entries are accepted.
    return storeEntry<MaintainTimes>(m_context, std::to_string(conditionId), timeList,
                                     [conditionId](const SimSenderCard &card) { return knownCondition(card, conditionId); });
}
