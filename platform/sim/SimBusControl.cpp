// The LED control and connection services of a simulated bus device: the sender card's registers
// and command buffers, the receiving cards behind its ports (lanIndex: the port number, cardIndex:
// the place in the chain) and the connection description.
#include "SimBusMonitor.h"
#include "SimBusServices.h"

#include "PortByte.h"

#include <algorithm>
#include <limits>

using namespace SimBusAccess;
using namespace SimBusState;

namespace {

// The longest read a request may ask for, 65536 bytes; it also bounds the zeros that slice adds.
constexpr int kMaxTransfer = 0x10000;

// Methods with a parameter called buffer hide this helper inside their bodies, so they cannot call
// it by its plain name.
ByteBufferEntity buffer(const QByteArray &bytes)
{
    ByteBufferEntity value;
    value.setData(std::vector<char>(bytes.cbegin(), bytes.cend()));
    value.setLength(bytes.size());
    return value;
}

// The size comes from the data itself; the entity's separate length field is not consulted.
QByteArray bytesOf(const ByteBufferEntity &value)
{
    const std::vector<char> &data = value.getData();
    return QByteArray(data.data(), int(data.size()));
}

// `length` bytes from `start` of the stored bytes, zeros past their end; empty for a range that
// cannot be read.
QByteArray slice(const QByteArray &bytes, int start, int length)
{
    if (start < 0 || length <= 0 || length > kMaxTransfer)
        return {};
    // With 10 stored bytes, start 8 and length 4, mid gives 2 bytes and 2 zeros follow. A start
    // past the end gives zeros alone, so an empty result means a refused range and callers can
    // test for that.
    QByteArray part = bytes.mid(start, length);
    part.append(QByteArray(length - part.size(), '\0'));
    return part;
}

// Looks for the port number decoded from the port byte, not for the position in the list. The
// pointer leads into the card's own data, so use it only inside the read or write callback that
// supplied the card.
const SimPort *portAt(const SimSenderCard &card, int lanIndex)
{
    for (const SimPort &port : card.ports) {
        if (PortByte::port(port.portByte) == lanIndex)
            return &port;
    }
    return nullptr;
}

// A card that does not answer is found too; callers that need a live card have to test its answers
// flag themselves.
const SimReceivingCard *receivingCardAt(const SimSenderCard &card, int lanIndex, int cardIndex)
{
    const SimPort *port = portAt(card, lanIndex);
    if (!port || cardIndex < 0 || cardIndex >= port->cards.size())
        return nullptr;
    return &port->cards.at(cardIndex);
}

SimReceivingCard *receivingCardAt(SimSenderCard &card, int lanIndex, int cardIndex)
{
    // Without std::as_const this overload would choose itself again and recurse without end.
    return const_cast<SimReceivingCard *>(receivingCardAt(std::as_const(card), lanIndex, cardIndex));
}

// The separator keeps places apart that would otherwise run together: port 1, card 12 is "1/12"
// and port 11, card 2 is "11/2". Stored entries are found by this text, so writers and readers
// must both build it here.
std::string cardKey(int lanIndex, int cardIndex)
{
    return std::to_string(lanIndex) + "/" + std::to_string(cardIndex);
}

int clampToInt(long long value)
{
    return int(std::min<long long>(value, std::numeric_limits<int>::max()));
}

// Sums the counters of the cards that answer: two cards with 100 sent and 98 received, and 50 and
// 50, give 150 and 148. A port without an answering card reports zeros under its own number.
LanErrorEntity lanErrors(const SimPort &port)
{
    long long sent = 0;
    long long received = 0;
    for (const SimReceivingCard &card : port.cards) {
        if (!card.answers)
            continue;
        sent += card.packetsTotal;
        received += card.packetsReceived;
    }
    LanErrorEntity errors;
    errors.setLanIndex(PortByte::port(port.portByte));
    // The sums are built in long long and cut only here, so a total of 3000000000 is reported as
    // 2147483647 instead of wrapping to a negative number.
    errors.setSendCount(clampToInt(sent));
    errors.setReceiveCount(clampToInt(received));
    return errors;
}

// Every answering receiving card of the wall, by the save type (TYPE_CORRECT: the coefficients).
bool storeCoefficients(SimBusContext &context, EnumSaveEndPointDataType type, bool save)
{
    // Other types are refused before the wall is opened for writing, so they do not cause it to be
    // saved.
    if (type != EnumSaveEndPointDataType::TYPE_CORRECT)
        return false;
    return context.write<bool>(
        [save](SimSenderCard &card) {
            for (SimPort &port : card.ports) {
                for (SimReceivingCard &receiving : port.cards) {
                    if (!receiving.answers)
                        continue;
                    if (save)
                        receiving.calibration.save();
                    else
                        receiving.calibration.reload();
                }
            }
            // One save raises the count by 1 however many receiving cards it reached, even if none
            // answered; a reload leaves the count as it is.
            if (save)
                set<FlashCount>(card, get<FlashCount>(card) + 1);
            return true;
        },
        false);
}

} // namespace

// Sender-card registers, command buffers and SPI data.

bool SimBusService<IBaseControlSystem>::setSendPointRegister(int startAddress, ByteBufferEntity buffer)
{
    // The check has to come before the conversion to unsigned, where -1 would turn into address
    // 4294967295.
    if (startAddress < 0)
        return false;
    return m_context.write<bool>(
        [&](SimSenderCard &card) { return card.writeRegisters(quint32(startAddress), bytesOf(buffer)); }, false);
}

ByteBufferEntity SimBusService<IBaseControlSystem>::getSendPointRegister(int startAddress, int length)
{
    // A refused range and a device whose card is not on the wall look the same to the caller: a
    // default entity.
    if (startAddress < 0 || length <= 0 || length > kMaxTransfer)
        return ByteBufferEntity();
    return m_context.read<ByteBufferEntity>(
        [=](const SimSenderCard &card) { return buffer(card.readRegisters(quint32(startAddress), length)); });
}

bool SimBusService<IBaseControlSystem>::write2SendPointRegisterBit(int startAddress, int bitPos, int data)
{
    if (startAddress < 0 || bitPos < 0 || bitPos > 7)
        return false;
    return m_context.write<bool>(
        [=](SimSenderCard &card) {
            // The read and the write back happen in one write callback under the wall's lock, so
            // no other change to this byte can slip in between and be lost.
            QByteArray byte = card.readRegisters(quint32(startAddress), 1);
            if (byte.isEmpty())
                return false;
            const char mask = char(1 << bitPos);
            // Any non-zero data sets the bit. From 0x12, setting bit 3 (mask 0x08) gives 0x1A and
            // clearing bit 1 (mask 0x02) gives 0x10; the other bits stay as they were.
            byte[0] = char(data != 0 ? (byte[0] | mask) : (byte[0] & ~mask));
            return card.writeRegisters(quint32(startAddress), byte);
        },
        false);
}

int SimBusService<IBaseControlSystem>::getSendPointRegisterBit(int startAddress, int bitPos)
{
    // A refused position answers 0, which the caller cannot tell from a bit that is clear.
    if (startAddress < 0 || bitPos < 0 || bitPos > 7)
        return 0;
    return m_context.read<int>([=](const SimSenderCard &card) {
        const QByteArray byte = card.readRegisters(quint32(startAddress), 1);
        // For the byte 0xA0, bit 5 gives 160 >> 5 = 5, whose lowest bit is 1; bit 6 gives 2, whose
        // lowest bit is 0.
        return byte.isEmpty() ? 0 : (quint8(byte[0]) >> bitPos) & 1;
    });
}

// A command's buffer is kept for readDataFromSendPoint of the same command.
bool SimBusService<IBaseControlSystem>::sendBuffer2SendPoint(int cmd, ByteBufferEntity buffer)
{
    return change<CommandBuffers>(m_context, [&](BufferMap &buffers) {
        // The key is the command number as decimal text, the form readDataFromSendPoint looks up;
        // a second buffer for the same command replaces the first.
        buffers[std::to_string(cmd)] = buffer;
        return true;
    });
}

// Reads or writes the registers of one receiving card: the read's bytes, or for a write no bytes
// and the number written.
ByteBufferEntity SimBusService<IBaseControlSystem>::sendData2EndPoint(RemoteParamsEntity params)
{
    if (params.getStartAddress() < 0)
        return ByteBufferEntity();
    // The direction is known only from the parameters, so reads go through the writing access as
    // well, and the wall is saved after them too.
    return m_context.write<ByteBufferEntity>([&](SimSenderCard &card) {
        SimReceivingCard *receiving = receivingCardAt(card, params.getLanIndex(), params.getCardIndex());
        // A card that is silent is treated like one that is not there: nothing is read or written
        // and the default entity comes back.
        if (!receiving || !receiving->answers)
            return ByteBufferEntity();
        const quint32 address = quint32(params.getStartAddress());
        if (params.getNeedRead()) {
            if (params.getReadLen() <= 0 || params.getReadLen() > kMaxTransfer)
                return ByteBufferEntity();
            return buffer(receiving->readRegisters(address, params.getReadLen()));
        }
        const std::vector<char> &data = params.getSendData();
        ByteBufferEntity written;
        // The count travels in the length field with no data beside it: after writing 4 bytes the
        // answer has length 4 and an empty buffer. A failed write leaves the length at its
        // default.
        if (receiving->writeRegisters(address, QByteArray(data.data(), int(data.size()))))
            written.setLength(int(data.size()));
        return written;
    });
}

ByteBufferEntity SimBusService<IBaseControlSystem>::readDataFromSendPoint(char cmd, int startAddress, int length)
{
    const BufferMap buffers = value<CommandBuffers>(m_context);
    const auto found = buffers.find(std::to_string(int(cmd)));
    // A command that was never sent counts as an empty buffer, so a valid range of 4 bytes is then
    // answered with 4 zeros, not with an empty entity.
    const QByteArray stored = found == buffers.end() ? QByteArray() : bytesOf(found->second);
    const QByteArray part = slice(stored, startAddress, length);
    return part.isEmpty() ? ByteBufferEntity() : buffer(part);
}

bool SimBusService<IBaseControlSystem>::writeSpiRawData(ByteBufferEntity buffer)
{
    return store<SpiData>(m_context, buffer);
}

// The bytes last written, whatever command bytes the request carries.
ByteBufferEntity SimBusService<IBaseControlSystem>::readSpiRawData(ByteBufferEntity, int length)
{
    // Reading starts at the first stored byte; asking for 5 bytes after 3 were written gives those
    // 3 and two zeros.
    const QByteArray part = slice(bytesOf(value<SpiData>(m_context)), 0, length);
    return part.isEmpty() ? ByteBufferEntity() : buffer(part);
}

// Business operations of the sender card and its receiving cards.

bool SimBusService<IControlSystemBusiness>::updateAmplifierData(ByteBufferEntity buffer, EnumAmplifierType)
{
    // The type is not looked at: one buffer serves them all, so the last write is what a read for
    // any type returns.
    return store<Amplifier>(m_context, buffer);
}

ByteBufferEntity SimBusService<IControlSystemBusiness>::getAmplifierData(EnumAmplifierType)
{
    return value<Amplifier>(m_context);
}

LanErrorEntity SimBusService<IControlSystemBusiness>::getLanErrorData(int lanIndex)
{
    return m_context.read<LanErrorEntity>([lanIndex](const SimSenderCard &card) {
        const SimPort *port = portAt(card, lanIndex);
        // An unknown port gives a default entity in which the port number has not been filled in,
        // unlike a known port with nothing to count.
        return port ? lanErrors(*port) : LanErrorEntity();
    });
}

std::vector<LanErrorEntity> SimBusService<IControlSystemBusiness>::getAllLanErrorData()
{
    return m_context.read<std::vector<LanErrorEntity>>([](const SimSenderCard &card) {
        std::vector<LanErrorEntity> all;
        for (const SimPort &port : card.ports)
            all.push_back(lanErrors(port));
        return all;
    });
}

// The error statistics switch of the card; switching it on restarts the packet counters.
bool SimBusService<IControlSystemBusiness>::cleanErrorRatio(bool clean)
{
    return onCard(m_context, [clean](SimSenderCard &card) {
        // The argument is the new state of the switch. False leaves the counters as they stand,
        // and true restarts them even if the switch was already on.
        card.errorStatisticsSwitch = clean ? 1 : 0;
        if (clean)
            card.restartPacketCounters();
    });
}

bool SimBusService<IControlSystemBusiness>::getErrorRatioStatus()
{
    return m_context.read<bool>([](const SimSenderCard &card) { return card.errorStatisticsSwitch != 0; });
}

bool SimBusService<IControlSystemBusiness>::enableCorrect(bool enable)
{
    // Only the switch changes here; the coefficients in the receiving cards are handled by
    // saveEndPointParams and reloadEndPointParams.
    return onCard(m_context, [enable](SimSenderCard &card) { card.correctionSwitch = enable; });
}

bool SimBusService<IControlSystemBusiness>::isCorrectStatusEnable()
{
    return m_context.read<bool>([](const SimSenderCard &card) { return card.correctionSwitch; });
}

bool SimBusService<IControlSystemBusiness>::enableFixGap(bool enable)
{
    return onCard(m_context, [enable](SimSenderCard &card) { card.gapSwitch = enable; });
}

bool SimBusService<IControlSystemBusiness>::isFixGapEnable()
{
    return m_context.read<bool>([](const SimSenderCard &card) { return card.gapSwitch; });
}

bool SimBusService<IControlSystemBusiness>::writeEndPointChipParams(ByteBufferEntity buffer, int lanIndex, int cardIndex)
{
    // The condition asks only whether the place exists in the chain; a card there that does not
    // answer meets it too, unlike in sendData2EndPoint.
    return storeEntry<ChipParams>(m_context, cardKey(lanIndex, cardIndex), buffer,
                                  [=](const SimSenderCard &card) { return receivingCardAt(card, lanIndex, cardIndex) != nullptr; });
}

ByteBufferEntity SimBusService<IControlSystemBusiness>::readEndPointChipParams(int lanIndex, int cardIndex)
{
    // Goes by the key alone and does not look at the chain; a place with no entry gives a default
    // entity.
    const BufferMap params = value<ChipParams>(m_context);
    const auto found = params.find(cardKey(lanIndex, cardIndex));
    return found == params.end() ? ByteBufferEntity() : found->second;
}

std::vector<EndPointEntity> SimBusService<IControlSystemBusiness>::getEndPointFullInfoList(int lanIndex, int lanCount,
                                                                                          int cardIndex, int cardCount)
{
    return m_context.read<std::vector<EndPointEntity>>([=](const SimSenderCard &card) {
        std::vector<EndPointEntity> found;
        for (const SimPort &port : card.ports) {
            const int lan = PortByte::port(port.portByte);
            // The ports wanted run from lanIndex up to, but not including, lanIndex + lanCount: 1
            // and 2 select ports 1 and 2. The sum is taken in 64 bits so that a very large count
            // cannot overflow.
            if (lan < lanIndex || qint64(lan) >= qint64(lanIndex) + lanCount)
                continue;
            // A negative cardIndex starts at card 0 but does not move the end of the range: -1
            // with a count of 3 ends before 2 and gives cards 0 and 1.
            for (int i = std::max(cardIndex, 0); i < port.cards.size() && qint64(i) < qint64(cardIndex) + cardCount; ++i) {
                const SimReceivingCard &receiving = port.cards.at(i);
                EndPointEntity entry;
                entry.setLanIndex(lan);
                entry.setCardIndex(i);
                // A silent card still gets an entry, holding just its port and place, so the list
                // shows that the chain has a card there.
                if (receiving.answers) {
                    entry.setFpgaVersion(receiving.fpgaVersion.toStdString());
                    entry.setMcuVersion(receiving.mcuVersion.toStdString());
                    entry.setVoltage(receiving.voltage.toStdString());
                    entry.setTemperature(receiving.temperature.toStdString());
                    entry.setSendCount(std::to_string(receiving.packetsTotal));
                    entry.setReceiveCount(std::to_string(receiving.packetsReceived));
                    entry.setRawBuffer(buffer(receiving.pcbBlock));
                }
                found.push_back(entry);
            }
        }
        return found;
    });
}

// One entry per receiving card: "lan/card" and its FPGA and MCU versions.
std::vector<KeyMap> SimBusService<IControlSystemBusiness>::getEndPointVersionInfo()
{
    return m_context.read<std::vector<KeyMap>>([](const SimSenderCard &card) {
        std::vector<KeyMap> versions;
        for (const SimPort &port : card.ports) {
            for (int i = 0; i < port.cards.size(); ++i) {
                const SimReceivingCard &receiving = port.cards.at(i);
                // Silent cards are left out, but the index still counts them: if the middle one of
                // three on port 1 is silent, the keys are "1/0" and "1/2".
                if (!receiving.answers)
                    continue;
                KeyMap entry;
                entry.setKey(cardKey(PortByte::port(port.portByte), i));
                // Both versions go into one arg call, which fills the two places in a single pass;
                // with chained calls, a "%2" inside the first version would be replaced as well.
                entry.setValue(QStringLiteral("FPGA %1, MCU %2").arg(receiving.fpgaVersion, receiving.mcuVersion).toStdString());
                versions.push_back(entry);
            }
        }
        return versions;
    });
}

// A pattern for every card replaces the patterns of single cards.
bool SimBusService<IControlSystemBusiness>::enableEndPointTestMode(EnumTestMode testMode)
{
    return m_context.write<bool>(
        [testMode](SimSenderCard &card) {
            set<EndPointTestMode>(card, testMode);
            // Without this, an older entry for a single card would still win over the new pattern
            // in getCustomEndPointTestMode.
            set<CardTestModes>(card, {});
            return true;
        },
        false);
}

EnumTestMode SimBusService<IControlSystemBusiness>::getEndPointTestMode()
{
    // Gives the pattern last set for the whole card; patterns set for single receiving cards do
    // not show here.
    return value<EndPointTestMode>(m_context);
}

bool SimBusService<IControlSystemBusiness>::enableCustomEndPointTestMode(EnumTestMode testMode, int lanIndex, int cardIndex)
{
    return storeEntry<CardTestModes>(m_context, cardKey(lanIndex, cardIndex), testMode,
                                     [=](const SimSenderCard &card) { return receivingCardAt(card, lanIndex, cardIndex) != nullptr; });
}

EnumTestMode SimBusService<IControlSystemBusiness>::getCustomEndPointTestMode(int lanIndex, int cardIndex)
{
    // A card's own entry comes first, then the pattern for all cards. The place itself is not
    // checked, so one without a receiving card also reports the common pattern. EPTM_NORMAL is the
    // answer when the sender card is not on the wall.
    return m_context.read<EnumTestMode>([&](const SimSenderCard &card) {
        const TestModeMap modes = get<CardTestModes>(card);
        const auto found = modes.find(cardKey(lanIndex, cardIndex));
        return found == modes.end() ? get<EndPointTestMode>(card) : found->second;
    }, EnumTestMode::EPTM_NORMAL);
}

int SimBusService<IControlSystemBusiness>::getEndPointFlashCount()
{
    return value<FlashCount>(m_context);
}

bool SimBusService<IControlSystemBusiness>::saveEndPointParams(EnumSaveEndPointDataType type)
{
    return storeCoefficients(m_context, type, true);
}

bool SimBusService<IControlSystemBusiness>::reloadEndPointParams(EnumSaveEndPointDataType type)
{
    return storeCoefficients(m_context, type, false);
}

std::string SimBusService<IControlSystemBusiness>::getSendPointVersionInfo()
{
    // The version is the sender card's own field, while the OTA key below comes from the list of
    // registered programs.
    return m_context.read<std::string>([](const SimSenderCard &card) { return card.fpgaVersion.toStdString(); });
}

std::string SimBusService<IControlSystemBusiness>::getSendPointOtaKey()
{
    return m_context.read<std::string>([](const SimSenderCard &card) {
        // The first program of this type decides; with none registered the key is empty.
        for (const UpgradeVersionEntity &program : get<Programs>(card)) {
            if (program.getType() == EnumUpgradeType::FPGA_SEND_CARD)
                return program.getOtaKey();
        }
        return std::string();
    });
}

// Output ports with their counters and receiving cards.

std::vector<PortInfoEntity> SimBusService<IEndPointService>::getAllPortInfoEntityList()
{
    return m_context.read<std::vector<PortInfoEntity>>([](const SimSenderCard &card) { return SimBusMonitor::ports(card); });
}

PortInfoEntity SimBusService<IEndPointService>::getPortInfoEntity(int lanIndex)
{
    return m_context.read<PortInfoEntity>([lanIndex](const SimSenderCard &card) {
        const SimPort *port = portAt(card, lanIndex);
        return port ? SimBusMonitor::port(*port) : PortInfoEntity();
    });
}

// The connection description; its backup settings are the ones the backup operations read and write.

bool SimBusService<IConnectionService>::updateConnectionInfo(FullConnectionInfoEntity detail)
{
    // Replaces the whole description, including backup settings that updateBackUpInfo stored
    // earlier.
    return store<Connection>(m_context, detail);
}

FullConnectionInfoEntity SimBusService<IConnectionService>::getConnectionInfo()
{
    return value<Connection>(m_context);
}

bool SimBusService<IConnectionService>::updateBackUpInfo(BackUpInfoEntity backUpInfo)
{
    // Changes the backup part inside the stored description, so the rest of the connection stays
    // as updateConnectionInfo left it.
    return change<Connection>(m_context, [&backUpInfo](FullConnectionInfoEntity &connection) {
        connection.setBackUpInfo(backUpInfo);
        return true;
    });
}

BackUpInfoEntity SimBusService<IConnectionService>::getupdateBackUpInfo()
{
    // The description is a temporary here; returning the settings by value copies them out before
    // it is gone.
    return value<Connection>(m_context).getBackUpInfo();
}
