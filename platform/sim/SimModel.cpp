/*
 * Holds the behaviour of the simulated wall's data: register reads and writes, the monitor bytes,
 * stored groups and layouts, and the lookup of cards. SimWallModel::card() finds a sender card,
 * receivingCards() picks the cards below it that an address names, and register calls then work on
 * byte stores that grow only as far as they are written. A refused register, group or layout write
 * returns false and leaves the stored state as it was. buildRegisters() copies the described
 * fields, so those have to be set before it runs. On a receiving card, what was written outlasts
 * powerCycle() only if saveParameters() or the store's own save() ran first.
 */
#include "SimModel.h"

#include "PortByte.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QByteArray kFeatureMagic = QByteArray::fromHex("55aacc33");

// The sum is taken in 64 bits, so an address near the top of the 32-bit range cannot wrap round
// and pass. Empty ranges are refused too.
bool inSpace(quint32 address, qint64 length, int space)
{
    return length > 0 && qint64(address) + length <= space;
}

QByteArray readSpace(const QByteArray &store, int space, quint32 address, int length)
{
    if (!inSpace(address, length, space))
        return {};
    // The store ends at the highest byte written so far, so mid() may return fewer bytes than
    // asked, or none; the rest is filled with zeros. A 4-byte read at 4 from a 6-byte store gives
    // two stored bytes and two zeros.
    QByteArray bytes = store.mid(int(address), length);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

bool writeSpace(QByteArray &store, int space, quint32 address, const QByteArray &bytes)
{
    if (!inSpace(address, bytes.size(), space))
        return false;
    // The store grows to the end of the write first, so that replace() overwrites bytes and never
    // changes the length. Writing 2 bytes at address 4 into an empty store leaves it 6 bytes long.
    const int end = int(address) + bytes.size();
    if (store.size() < end)
        store.append(QByteArray(end - store.size(), '\0'));
    store.replace(int(address), bytes.size(), bytes);
    return true;
}

// Low byte first: 320 (0x0140) becomes the bytes 40 01.
QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

// The classic cards' supply reading: 3.3 V full scale over 256 steps, behind a 4.928571 divider.
constexpr double kVoltsFullScale = 3.3 * 4.928571;
// Their temperature sensor: a 10 kOhm NTC (B 3950, 10 kOhm at 25 C) under a 10 kOhm pull-up, read
// with 12 bits of which the card reports the upper 8.
constexpr double kNtcBeta = 3950.0;
constexpr double kNtcKelvin25 = 298.15;
constexpr double kZeroCelsius = 273.15;
constexpr double kAdcSteps = 4096.0;
constexpr double kAdcStepsPerRaw = 16.0;

// Clamps before the cast, because converting a double outside the range of quint8 is undefined. A
// supply of 20 V works out at 315 and is reported as 255.
quint8 clampedRaw(double raw)
{
    return quint8(std::clamp(raw, 0.0, 255.0));
}

} // namespace

quint8 SimReceivingCard::rawMonitorVoltage(const QString &volts)
{
    bool ok = false;
    const double value = volts.trimmed().toDouble(&ok);
    // Full scale is about 16.26 V, so 5 V gives 5 * 256 / 16.26 = 78.7, rounded to 79.
    return ok ? clampedRaw(std::round(value * 256.0 / kVoltsFullScale)) : 0;
}

quint8 SimReceivingCard::rawMonitorTemperature(const QString &celsius)
{
    bool ok = false;
    const double value = celsius.trimmed().toDouble(&ok);
    // At absolute zero the reciprocal below would divide by zero, and below it the kelvin value
    // would be negative.
    if (!ok || value <= -kZeroCelsius)
        return 0;
    // The NTC's resistance relative to the pull-up, and the divider's reading.
    const double ratio = std::exp(kNtcBeta * (1.0 / (value + kZeroCelsius) - 1.0 / kNtcKelvin25));
    // At 25 C the ratio is 1, so the divider reads 2048 of 4096 steps and the raw byte is 128. The
    // NTC's resistance falls with heat, so a warmer card reports a smaller byte. floor() drops the
    // lower 4 bits.
    return clampedRaw(std::floor(kAdcSteps * ratio / (ratio + 1.0) / kAdcStepsPerRaw));
}

void SimReceivingCard::buildRegisters()
{
    registers.clear();
    registersWritten = false;
    QByteArray featureList(kFeatureListSize, '\0');
    if (featureListValid)
        featureList.replace(0, kFeatureMagic.size(), kFeatureMagic);
    // The replaced and the inserted length are equal, both capped at 1024 - 112 = 912 bytes, so
    // the list keeps its 1024 bytes however long featureBytes is.
    featureList.replace(kFeatureBytesOffset, qMin(featureBytes.size(), kFeatureListSize - kFeatureBytesOffset),
                        featureBytes.left(kFeatureListSize - kFeatureBytesOffset));
    writeSpace(registers, kRegisterSpace, kFeatureListAddress, featureList);
    writeSpace(registers, kRegisterSpace, kBoardWidthAddress, littleEndian16(boardSize.width()));
    writeSpace(registers, kRegisterSpace, kBoardHeightAddress, littleEndian16(boardSize.height()));
    writeSpace(registers, kRegisterSpace, kGapSupportAddress, QByteArray(1, char(gapSupport)));
}

QByteArray SimReceivingCard::readRegisters(quint32 address, int length) const
{
    // Tested before the display bank and the main space, since this address is the first one past
    // the main space and readSpace() would refuse it. The table can only be read from its start.
    if (address == kGrayTableAddress)
        return length > 0 && length <= grayData.live.size() ? grayData.live.left(length) : QByteArray();
    if (address >= kDisplayBankAddress)
        return readSpace(displayRegisters, kDisplayBankSpace, address - kDisplayBankAddress, length);
    // Addresses between the gray table's and the display bank also end up here and give an empty
    // array, as they lie outside the space.
    return readSpace(registers, kRegisterSpace, address, length);
}

bool SimReceivingCard::writeRegisters(quint32 address, const QByteArray &bytes)
{
    if (address == kGrayTableAddress) {
        if (std::find(std::begin(kGrayTableSizes), std::end(kGrayTableSizes), bytes.size()) == std::end(kGrayTableSizes))
            return false;
        // Only the table in use changes; without grayData.save() the next power cycle brings the
        // former one back.
        grayData.live = bytes;
        return true;
    }
    if (address >= kDisplayBankAddress)
        return writeSpace(displayRegisters, kDisplayBankSpace, address - kDisplayBankAddress, bytes);
    if (!writeSpace(registers, kRegisterSpace, address, bytes))
        return false;
    // Set for the main space alone: writes to the gray table and the display bank return earlier
    // and leave the flag as it is.
    registersWritten = true;
    return true;
}

void SimReceivingCard::saveParameters()
{
    // The calibration, gap and gray stores are not part of this; each has its own save(). Once
    // savedRegisters is filled, powerCycle() restores it and no longer rebuilds from the
    // description.
    savedParams = params;
    savedRegisters = registers;
    savedDisplayRegisters = displayRegisters;
}

void SimReceivingCard::powerCycle()
{
    // What the save command kept comes back; registers nobody made the card keep come back as the
    // description made them.
    if (savedRegisters.isEmpty()) {
        buildRegisters();
    } else {
        registers = savedRegisters;
        // The restored bytes may differ from the description, so they count as written;
        // buildRegisters() in the other branch resets the flag.
        registersWritten = true;
    }
    // Empty if nothing was saved, which makes the whole bank read as zeros again.
    displayRegisters = savedDisplayRegisters;
    params = savedParams;
    calibration.reload();
    lowGrayCalibration.reload();
    gapData.reload();
    grayData.reload();
}

void SimSenderCard::buildRegisters()
{
    scRegisters.clear();
    scRegistersWritten = false;
    // At most nine characters, at addresses 2 to 10. An empty version text writes nothing, because
    // writeSpace() refuses empty data.
    writeSpace(scRegisters, kRegisterSpace, kFpgaVersionAddress, fpgaVersion.toLatin1().left(9));
}

QByteArray SimSenderCard::readRegisters(quint32 address, int length) const
{
    return readSpace(scRegisters, kRegisterSpace, address, length);
}

bool SimSenderCard::writeRegisters(quint32 address, const QByteArray &bytes)
{
    if (!writeSpace(scRegisters, kRegisterSpace, address, bytes))
        return false;
    scRegistersWritten = true;
    return true;
}

void SimSenderCard::restartPacketCounters()
{
    for (SimPort &chain : ports) {
        for (SimReceivingCard &card : chain.cards)
            card.packetsTotal = card.packetsReceived = card.packetsCorrect = 0;
    }
}

namespace {

constexpr int kMemberEntrySize = 17;
constexpr int kMaxGroups = 255;

// Compares only the first 17 bytes of each record, its group id; -1 when none matches.
int groupIndex(const QList<QByteArray> &groups, const QByteArray &groupId)
{
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i).left(SimSenderCard::kGroupIdSize) == groupId)
            return i;
    }
    return -1;
}

} // namespace

bool SimSenderCard::storeGroup(const QByteArray &record)
{
    // Has to come first, because the count bytes at 18 and 20 are read next.
    if (record.size() < kGroupRecordHead)
        return false;
    // The cast keeps counts above 127 from turning negative where char is signed. Two members need
    // a record of 21 + 17 * 2 = 55 bytes.
    const int count = quint8(record.at(18));
    if (quint8(record.at(20)) != count || record.size() != kGroupRecordHead + kMemberEntrySize * count)
        return false;
    // Looked up before the limit is tested, so a full store still takes a new version of a group
    // it holds.
    const int index = groupIndex(groups, record.left(kGroupIdSize));
    if (index >= 0) {
        groups[index] = record;
        return true;
    }
    if (groups.size() >= kMaxGroups)
        return false;
    groups.append(record);
    return true;
}

bool SimSenderCard::removeGroup(const QByteArray &groupId)
{
    const int index = groupId.size() == kGroupIdSize ? groupIndex(groups, groupId) : -1;
    if (index < 0)
        return false;
    groups.removeAt(index);
    return true;
}

bool SimSenderCard::storeUserMode(const QByteArray &record, quint8 *id)
{
    constexpr int kHead = 5;
    constexpr int kEntry = 10;
    constexpr int kMaxWindows = 4;
    // The smallest record has no windows and no name: 5 head bytes and the 2 of the name length.
    if (record.size() < kHead + 2)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(record.constData());
    const qint16 wanted = qFromLittleEndian<qint16>(bytes);
    const quint8 audio = bytes[2];
    const int count = qFromLittleEndian<quint16>(bytes + 3);
    // The audio window is checked against the limit of four, not against the number of windows in
    // this record.
    if (count > kMaxWindows || audio >= kMaxWindows)
        return false;
    const int nameAt = kHead + kEntry * count;
    if (record.size() < nameAt + 2)
        return false;
    const int nameLength = qFromLittleEndian<quint16>(bytes + nameAt);
    // The length has to match exactly: two windows and a 3-byte name make 5 + 20 + 2 + 3 = 30
    // bytes.
    if (record.size() != nameAt + 2 + nameLength)
        return false;

    SimUserMode mode;
    mode.name = record.mid(nameAt + 2);
    mode.audio = audio;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = bytes + kHead + kEntry * i;
        mode.windows.append({qFromLittleEndian<quint16>(entry), qFromLittleEndian<quint16>(entry + 2),
                             qFromLittleEndian<quint16>(entry + 4), qFromLittleEndian<quint16>(entry + 6), entry[8],
                             entry[9]});
    }
    if (wanted == -1) {
        // With at most four layouts stored, the search ends at 5 or earlier. If all four places
        // are taken, the limit below then refuses the id it found.
        int free = 1;
        while (userMode(quint16(free)))
            ++free;
        mode.id = quint8(free);
    } else if (wanted < 1 || wanted > 255) {
        // Also keeps 256 and above from being cut down to 8 bits and landing on another layout's
        // id.
        return false;
    } else {
        mode.id = quint8(wanted);
    }

    // Inserting at the lower bound keeps the layouts sorted by id, which the next search relies
    // on.
    auto place = std::lower_bound(userModes.begin(), userModes.end(), mode.id,
                                  [](const SimUserMode &stored, quint8 value) { return stored.id < value; });
    if (place != userModes.end() && place->id == mode.id) {
        *place = mode;
    } else {
        // Tested only for a new id, so replacing a layout works when the store is full.
        if (userModes.size() >= kMaxUserModes)
            return false;
        userModes.insert(place, mode);
    }
    if (id)
        *id = mode.id;
    return true;
}

bool SimSenderCard::removeUserMode(quint16 id)
{
    for (int i = 0; i < userModes.size(); ++i) {
        if (userModes.at(i).id != id)
            continue;
        userModes.removeAt(i);
        // Only the number in use is cleared; the HDMI windows and the screen mode stay as they
        // were set.
        if (hdmi.userModeInUse == id)
            hdmi.userModeInUse = 0;
        return true;
    }
    return false;
}

// Takes 16 bits so that 65535, the mark for a layout that is not stored, is not cut down to the
// valid id 255. The pointer leads into userModes and holds only until that list changes.
const SimUserMode *SimSenderCard::userMode(quint16 id) const
{
    for (const SimUserMode &mode : userModes) {
        if (mode.id == id)
            return &mode;
    }
    return nullptr;
}

QByteArray SimSenderCard::groupTable() const
{
    // The count fits its byte because storeGroup() adds no group beyond 255.
    QByteArray table(1, char(groups.size()));
    for (const QByteArray &record : groups)
        table.append(record.left(kGroupIdSize));
    return table;
}

QByteArray SimSenderCard::groupInfo(const QByteArray &groupId) const
{
    const int index = groupId.size() == kGroupIdSize ? groupIndex(groups, groupId) : -1;
    if (index < 0)
        return {};
    const QByteArray &record = groups.at(index);
    QByteArray info;
    // Bytes 17 and 18 exist because storeGroup() refuses records shorter than the head. For two
    // members the answer is 5 + 34 = 39 bytes long.
    info.append(record.at(17)).append('\0').append(record.at(18)).append(2, '\0');
    info.append(record.mid(kGroupRecordHead));
    return info;
}

SimPort *SimSenderCard::portByByte(quint8 portByte)
{
    for (SimPort &port : ports) {
        if (port.portByte == portByte)
            return &port;
    }
    return nullptr;
}

const SimPort *SimSenderCard::portByByte(quint8 portByte) const
{
    // Shares the search of the other overload, so both find the same port.
    return const_cast<SimSenderCard *>(this)->portByByte(portByte);
}

QVector<const SimReceivingCard *> SimSenderCard::receivingCards(quint8 portByte, quint16 card) const
{
    const QVector<SimReceivingCard *> cards = const_cast<SimSenderCard *>(this)->receivingCards(portByte, card);
    return QVector<const SimReceivingCard *>(cards.cbegin(), cards.cend());
}

// A card number is the position in its chain, counted from 0. With every port addressed, card 3
// gives the fourth card of each chain that is long enough; shorter chains add nothing, and the
// result may be empty. The pointers lead into the chains and hold only until those change.
QVector<SimReceivingCard *> SimSenderCard::receivingCards(quint8 portByte, quint16 card)
{
    const bool allCards = card == PortByte::kAllCards || card == PortByte::kAllReceivingCards;
    QVector<SimReceivingCard *> found;
    for (SimPort &port : ports) {
        if (!PortByte::addressesAllPorts(portByte) && port.portByte != portByte)
            continue;
        for (int i = 0; i < port.cards.size(); ++i) {
            if (allCards || i == card)
                found.append(&port.cards[i]);
        }
    }
    return found;
}

void SimSenderCard::setColourTemperature(quint8 code)
{
    // The code has to be 1 to 4: nothing here checks it, and simColourTemperatureName() has no
    // name for another.
    colourTemperature = code;
    // The bus part's description key of the current colour temperature.
    busPart.remove(QLatin1String("colortemp"));
}

namespace {

// Position is the code minus 1, in both directions of the conversion, so the order must stay as it
// is.
const char *const kColourTemperatureNames[] = {"NATURE", "WARM", "COOL", "USER"};

} // namespace

QString simColourTemperatureName(quint8 code)
{
    return code >= 1 && code <= 4 ? QString::fromLatin1(kColourTemperatureNames[code - 1]) : QString();
}

quint8 simColourTemperatureCode(const QString &name)
{
    for (quint8 code = 1; code <= 4; ++code) {
        // Compared exactly, including case: "WARM" gives 2, "warm" gives 0.
        if (name == QLatin1String(kColourTemperatureNames[code - 1]))
            return code;
    }
    return 0;
}

bool simIsLoopbackAddress(const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    // Short forms such as 127.1 are refused here. Empty parts count as parts, so 127..0.1 gets
    // past this and fails at the number check.
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        // Plain decimal only: no signs, blanks, leading zeros or other bases.
        if (!number || value < 0 || value > 255 || part != QString::number(value))
            return false;
    }
    // Text comparison is enough, since the loop let only plain decimal parts through.
    return parts.first() == QLatin1String("127");
}

// Returns the first match, or null, which SimDeviceCall::onCard() turns into ER_NoDevice. The
// pointer holds only until senderCards changes.
SimSenderCard *SimWallModel::card(const QUuid &internalUuid)
{
    for (SimSenderCard &card : senderCards) {
        if (card.identity.internalUuid == internalUuid)
            return &card;
    }
    return nullptr;
}

const SimSenderCard *SimWallModel::card(const QUuid &internalUuid) const
{
    return const_cast<SimWallModel *>(this)->card(internalUuid);
}

// Reaches cards whatever their answers flag says. The sender cards' own registers and settings are
// left alone.
void SimWallModel::powerCycle()
{
    for (SimSenderCard &sender : senderCards)
        for (SimPort &port : sender.ports)
            for (SimReceivingCard &card : port.cards)
                card.powerCycle();
}
