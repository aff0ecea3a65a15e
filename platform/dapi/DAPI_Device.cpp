// Brightness, registers, status records, HDMI windows, the connection and calibration commands.
#include "DAPI.h"
#include "DAPI_GrayData.h"

#include "DapiInternal.h"
#include "PortByte.h"
#include "SimBusMonitor.h"
#include "VDLConnection.h"
#include "VDLPackageInteCtrl.h"

#include <cstring>
#include <memory>

namespace DAPI {

using namespace Internal;

namespace {

// Carries out device commands on the simulated sender card in use and the receiving cards behind
// it. Writes hand writeCurrent a lambda that changes the card. Most reads go through readAndKeep
// with a KeptAnswers slot, and the matching Get function later returns that slot without asking
// the card, so it can be older than the card's state. The connection is kept separately, as one
// object whose content is replaced. Parameters that cannot be valid for any card are often refused
// before a card is reached, though still through libraryCall.
constexpr int kMaxBrightness = 100;
// The one record version ReadRCStatusInfo accepts; any other is refused as an invalid parameter.
constexpr quint8 kStatusRecordVersion = 1;

// Builds the raw record a receiving card would send. The caller passes the card's position in its
// port's chain, as the card itself is not asked for it.
VDL::RC::tagRCStatusInfo statusRecord(const SimReceivingCard &card, quint8 portByte, int index)
{
    VDL::RC::tagRCStatusInfo record;
    // Clears the whole record first, so that bytes left over by short version texts or a short PCB
    // block read as zero. The cast makes it plain that a class type is overwritten as raw bytes.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    record.tag[0] = 0x5A;
    record.tag[1] = 0xA5;
    record.portIndex = quint8(PortByte::port(portByte));
    // The field has one byte, so positions 0 to 255 can be told apart.
    record.cardIndex = quint8(index);
    record.packetsReceived = card.packetsReceived;
    record.packetsCorrect = card.packetsCorrect;
    record.packetsTotal = card.packetsTotal;
    // Copies at most eight bytes. A block of five bytes fills the first five and leaves the other
    // three zero.
    std::memcpy(record.pcbBlock, card.pcbBlock.constData(), size_t(qMin(card.pcbBlock.size(), 8)));
    record.versionForm = card.versionForm;
    // A nonzero form selects the raw version bytes, and zero selects the version text as Latin-1.
    // The same choice applies to the FPGA and the MCU version.
    const bool dateCoded = card.versionForm != 0;
    // Cut to the size of the field, so the copy cannot run past it. A version that fills the field
    // has no terminating zero, so readers must go by the field size.
    const QByteArray software = (dateCoded ? card.fpgaVersionBytes : card.fpgaVersion.toLatin1()).left(sizeof record.softwareVersion);
    std::memcpy(record.softwareVersion, software.constData(), size_t(software.size()));
    record.setCabinetSize(quint16(card.cabinetSize.width()), quint16(card.cabinetSize.height()));
    record.chainDirection = card.chainDirection;
    record.protocolCode = card.protocolCode;
    const QByteArray mcu = (dateCoded ? card.mcuVersionBytes : card.mcuVersion.toLatin1()).left(sizeof record.mcuVersion);
    std::memcpy(record.mcuVersion, mcu.constData(), size_t(mcu.size()));
    return record;
}

// Status records of the cards of one port, from firstCard on; missing: no answer.
QList<VDL::RC::tagRCStatusInfo> portStatus(const SimPort &port, int firstCard, int cardCount)
{
    QList<VDL::RC::tagRCStatusInfo> records;
    // Stops at the end of the chain or of the requested range, whichever comes first. With four
    // cards, firstCard 2 and cardCount 3, positions 2 and 3 are visited.
    for (int i = firstCard; i < port.cards.size() && i < firstCard + cardCount; ++i) {
        // Silent cards are left out, so the list can be shorter than the range. Use cardIndex to
        // identify a card, not the place in the list.
        if (port.cards.at(i).answers)
            records.append(statusRecord(port.cards.at(i), port.portByte, i));
    }
    return records;
}

bool validChannel(UI::EHDMIChannel channel)
{
    return int(channel) < UI::kHdmiChannelCount;
}

// Runs change on the card's window of that channel.
template <typename F>
EResult windowCall(SimOp op, const QVariantList &args, UI::EHDMIChannel channel, F &&change)
{
    // Checked before the card is reached, because the channel is used as an index into hdmiWindows
    // below.
    if (!validChannel(channel))
        return libraryCall(op, args, [] { return ER_InvalidParam; });
    return writeCurrent(op, args, [&](SimSenderCard &card) {
        if (card.hdmiChipType == UI::EHDMIChipType_None)
            return ER_NotSupported;
        return change(card.hdmiWindows[channel]);
    });
}

// Reads one value of the window of that channel (take(const SimHdmiWindow &) gives it) and keeps it.
template <typename T, typename F>
EResult windowRead(SimOp op, UI::EHDMIChannel channel, bool sync, int timeoutMs, T KeptAnswers::*slot, F &&take)
{
    if (!validChannel(channel))
        return libraryCall(op, {int(channel), sync, timeoutMs}, [] { return ER_InvalidParam; });
    return readAndKeep(op, {int(channel), sync, timeoutMs}, slot, [&](const SimSenderCard &card, T &value) {
        if (card.hdmiChipType == UI::EHDMIChipType_None)
            return ER_NotSupported;
        // value() gives a default window for a channel that has no entry, so such a read succeeds
        // and the card stays unchanged.
        value = take(card.hdmiWindows.value(channel));
        return ER_Success;
    });
}

// Shared body of the save, erase and reload commands. One member pointer names the command and the
// other the store it acts on: WriteGapDataReload passes reload and gapData, which runs
// gapData.reload() on the receiving cards that port and card select.
EResult calibrationCall(SimOp op, quint8 port, quint8 card, bool sync, int timeoutMs,
                        void (SimCalibrationStore::*command)(), SimCalibrationStore SimReceivingCard::*store)
{
    return writeCurrent(op, {port, card, sync, timeoutMs}, [&](SimSenderCard &sender) {
        return forReceivingCards(sender, port, card, [&](SimReceivingCard &target) {
            ((target.*store).*command)();
            return ER_Success;
        });
    });
}

// The connection object pages hold on to, and the wall it was last read from: a replaced wall has
// no connection until it is read again, but the object stays.
struct KeptConnection
{
    std::unique_ptr<VDLConnection> connection;
    // Zero before the first read. Even if the wall's generation were also zero, GetConnection()
    // would return null, since the pointer is still empty.
    quint64 wallGeneration = 0;
};

KeptConnection &keptConnection()
{
    static KeptConnection kept;
    return kept;
}

// Pages keep the pointer: the object stays, its content is replaced.
void keepConnection(const VDLConnection &connection)
{
    KeptConnection &kept = keptConnection();
    if (!kept.connection)
        kept.connection = std::make_unique<VDLConnection>(connection);
    else
        *kept.connection = connection;
    // Marks the content as read from the present wall; without this GetConnection() would go on
    // returning null after a wall change.
    kept.wallGeneration = SimWall::instance().generation();
}

} // namespace

EResult WriteBrightness(int brightness, bool sync, int timeoutMs, bool save)
{
    // save is passed on in the arguments but changes nothing on the card, which has a single
    // brightness value here.
    const QVariantList args{brightness, sync, timeoutMs, save};
    // Both ends are allowed: 0 and 100 are written, while -1 and 101 are refused before any card
    // is touched.
    if (brightness < 0 || brightness > kMaxBrightness)
        return libraryCall(SimOp::WriteBrightness, args, [] { return ER_InvalidParam; });
    return writeCurrent(SimOp::WriteBrightness, args, [&](SimSenderCard &card) {
        card.brightness = brightness;
        return ER_Success;
    });
}

EResult ReadBrightness(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadBrightness, {sync, timeoutMs}, &KeptAnswers::brightness,
                       [](const SimSenderCard &card, int &brightness) {
                           brightness = card.brightness;
                           // The value must be set before the package is built from it.
                           // WriteBrightness lets through 0 to 100, which fits the quint8.
                           postClassicReply(card, VDLPackageInteCtrl_SCReadBrightness::make(quint8(brightness)));
                           return ER_Success;
                       });
}

int GetBrightness()
{
    return keptAnswer(&KeptAnswers::brightness);
}

EResult WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteSCFPGARegister, {address, data, sync, timeoutMs}, [&](SimSenderCard &card) {
        // The card's own refusal of the address or data is reported as an invalid parameter.
        return card.writeRegisters(address, data) ? ER_Success : ER_InvalidParam;
    });
}

// Returns the bytes alone. The result code of the read is dropped, so a caller has no reason to go
// with an empty array.
QByteArray ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs)
{
    QByteArray read;
    readAndKeep(
        SimOp::ReadSCFPGARegister, {address, length, sync, timeoutMs}, &KeptAnswers::scRegister,
        [&](const SimSenderCard &card, QByteArray &bytes) {
            bytes = card.readRegisters(address, length);
            // No bytes means the card could not serve that address and length. Leaving here also
            // keeps an empty reply from being posted.
            if (bytes.isEmpty())
                return ER_InvalidParam;
            postClassicReply(card, VDLPackageInteCtrl_ReadSCFPGARegister::make(address, bytes));
            return ER_Success;
        },
        &read);
    return read;
}

QByteArray GetSCFPGARegister()
{
    return keptAnswer(&KeptAnswers::scRegister);
}

// Port and card may select several receiving cards. The first one that answers supplies the bytes
// and the rest are not read.
QByteArray ReadRCFPGARegister(quint8 port, quint8 card, quint32 address, quint16 length, bool sync, int timeoutMs)
{
    QByteArray read;
    readAndKeep(
        SimOp::ReadRCFPGARegister, {port, card, address, length, sync, timeoutMs}, &KeptAnswers::rcRegister,
        [&](const SimSenderCard &sender, QByteArray &bytes) {
            const QVector<const SimReceivingCard *> targets = sender.receivingCards(port, card);
            for (const SimReceivingCard *target : targets) {
                if (target->answers) {
                    bytes = target->readRegisters(address, length);
                    // A limit of zero or more shortens the reply, and a negative one means no
                    // limit. With a limit of 4, a 16-byte read returns 4 bytes; with 0 it ends as
                    // an invalid parameter.
                    if (target->registerReplyLimit >= 0)
                        bytes.truncate(target->registerReplyLimit);
                    return bytes.isEmpty() ? ER_InvalidParam : ER_Success;
                }
            }
            // Reached when no card answered. An empty selection is a wrong address; a selection of
            // silent cards is a timeout.
            return targets.isEmpty() ? ER_InvalidParam : ER_Timeout;
        },
        &read);
    return read;
}

QByteArray GetRCFPGARegister()
{
    return keptAnswer(&KeptAnswers::rcRegister);
}

EResult WriteRCFPGARegister(quint8 port, quint8 card, quint32 address, const QByteArray &data, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteRCFPGARegister, {port, card, address, data, sync, timeoutMs}, [&](SimSenderCard &sender) {
        // Refused before the cards are looked up, so the result does not depend on which cards
        // exist.
        if (data.isEmpty())
            return ER_InvalidParam;
        // All returns of the lambda must have one type for its return type to be deduced, hence
        // the cast.
        return EResult(forReceivingCards(sender, port, card, [&](SimReceivingCard &target) {
            return target.writeRegisters(address, data) ? ER_Success : ER_InvalidParam;
        }));
    });
}

QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(quint8 port, quint16 cardCount, quint16 firstCard, quint8 recordVersion,
                                                 quint8 retries, bool sync, int timeoutMs)
{
    const QVariantList args{port, cardCount, firstCard, recordVersion, retries, sync, timeoutMs};
    // A wrong version or a count of zero is refused once, without retries, and gives an empty
    // list.
    if (recordVersion != kStatusRecordVersion || cardCount == 0) {
        libraryCall(SimOp::ReadRCStatusInfo, args, [] { return ER_InvalidParam; });
        return {};
    }
    QList<VDL::RC::tagRCStatusInfo> read;
    // Any value other than success or invalid parameter would do; it lets the first attempt run.
    EResult result = ER_Failed;
    // retries counts the extra attempts: 0 asks once, 2 asks up to three times. Success ends the
    // loop, and so does an invalid parameter, which would be just as wrong next time. attempt is
    // an int because a quint8 could never exceed 255 retries.
    for (int attempt = 0; attempt <= retries && result != ER_Success && result != ER_InvalidParam; ++attempt) {
        result = readAndKeep(
            SimOp::ReadRCStatusInfo, args, &KeptAnswers::rcStatus,
            [&](const SimSenderCard &sender, QList<VDL::RC::tagRCStatusInfo> &records) {
                const SimPort *simPort = sender.portByByte(port);
                if (!simPort)
                    return ER_InvalidParam;
                records = portStatus(*simPort, firstCard, cardCount);
                // One answering card in the range is enough for success; a timeout means that none
                // answered.
                return records.isEmpty() ? ER_Timeout : ER_Success;
            },
            &read);
    }
    return read;
}

// Reads the whole chain of every port in one go, without retries. Both overloads use the same
// slot, so GetRCStatusInfo() cannot tell which of them filled it.
QList<VDL::RC::tagRCStatusInfo> ReadRCStatusInfo(bool sync, int timeoutMs)
{
    QList<VDL::RC::tagRCStatusInfo> read;
    readAndKeep(
        SimOp::ReadRCStatusInfo, {sync, timeoutMs}, &KeptAnswers::rcStatus,
        [](const SimSenderCard &sender, QList<VDL::RC::tagRCStatusInfo> &records) {
            for (const SimPort &port : sender.ports)
                records += portStatus(port, 0, port.cards.size());
            // A silent port merely adds nothing. The read times out when no card on any port
            // answered.
            return records.isEmpty() ? ER_Timeout : ER_Success;
        },
        &read);
    return read;
}

QList<VDL::RC::tagRCStatusInfo> GetRCStatusInfo()
{
    return keptAnswer(&KeptAnswers::rcStatus);
}

// Sorts the kept records by the port number stored in each, keeping their order within a port. A
// port without records has no entry in the map.
QMap<int, QList<VDL::RC::tagRCStatusInfo>> GetAllRCStatusInfo()
{
    QMap<int, QList<VDL::RC::tagRCStatusInfo>> byPort;
    for (const VDL::RC::tagRCStatusInfo &record : keptAnswer(&KeptAnswers::rcStatus))
        byPort[record.portIndex].append(record);
    return byPort;
}

// For bus cards only. The result has no slot in KeptAnswers, so the returned vector is the one
// place to get it.
std::vector<PortInfoEntity> ReadRCMonitorInfo3rd(bool sync, int timeoutMs)
{
    std::vector<PortInfoEntity> ports;
    const EResult result = readCurrent(SimOp::ReadRCMonitorInfo3rd, {sync, timeoutMs}, [&](const SimSenderCard &sender) {
        if (!sender.identity.isBus())
            return ER_NotSupported;
        ports = SimBusMonitor::ports(sender);
        return ER_Success;
    });
    // A failed read always gives an empty vector, whatever ports held by then.
    return result == ER_Success ? ports : std::vector<PortInfoEntity>();
}

EResult WriteHDIMIWindowSize(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowCall(SimOp::WriteHDIMIWindowSize, {size, int(channel), sync, timeoutMs}, channel, [&](SimHdmiWindow &window) {
        // QSize counts zero as valid: 0 by 0 passes, while a default QSize, which is -1 by -1, is
        // refused.
        if (!size.isValid())
            return ER_InvalidParam;
        window.size = size;
        return ER_Success;
    });
}

EResult ReadHDIMIWindowSize(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowRead(SimOp::ReadHDIMIWindowSize, channel, sync, timeoutMs, &KeptAnswers::windowSize,
                      [](const SimHdmiWindow &window) { return window.size; });
}

QSize GetHDIMIWindowSize()
{
    return keptAnswer(&KeptAnswers::windowSize);
}

// Sets the size in use and the saved one together. WriteHDIMIWindowSize changes the first and
// leaves savedSize as it was.
EResult SaveHDIMIWindowSize(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowCall(SimOp::SaveHDIMIWindowSize, {size, int(channel), sync, timeoutMs}, channel, [&](SimHdmiWindow &window) {
        if (!size.isValid())
            return ER_InvalidParam;
        window.size = window.savedSize = size;
        return ER_Success;
    });
}

EResult WriteHDIMIWindowPos(const QPoint &pos, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowCall(SimOp::WriteHDIMIWindowPos, {pos, int(channel), sync, timeoutMs}, channel, [&](SimHdmiWindow &window) {
        // Every position is accepted, negative coordinates included; savedPos stays as it was.
        window.pos = pos;
        return ER_Success;
    });
}

EResult ReadHDIMIWindowPos(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowRead(SimOp::ReadHDIMIWindowPos, channel, sync, timeoutMs, &KeptAnswers::windowPos,
                      [](const SimHdmiWindow &window) { return window.pos; });
}

QPoint GetHDIMIWindowPos()
{
    return keptAnswer(&KeptAnswers::windowPos);
}

EResult SaveHDIMIWindowPos(const QPoint &pos, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return windowCall(SimOp::SaveHDIMIWindowPos, {pos, int(channel), sync, timeoutMs}, channel, [&](SimHdmiWindow &window) {
        window.pos = window.savedPos = pos;
        return ER_Success;
    });
}

EResult WriteHDMIByPassStatus(quint8 byPass, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteHDMIByPassStatus, {byPass, sync, timeoutMs}, [&](SimSenderCard &card) {
        if (card.hdmiChipType == UI::EHDMIChipType_None)
            return ER_NotSupported;
        // Any nonzero value switches the bypass on, so 2 has the same effect as 1.
        card.hdmiByPass = byPass != 0;
        return ER_Success;
    });
}

// Gives null until a connection has been read or written on the present wall. The object behind an
// earlier pointer is not deleted by a wall change, so a page may still hold it.
VDLConnection *GetConnection()
{
    const KeptConnection &kept = keptConnection();
    return kept.wallGeneration == SimWall::instance().generation() ? kept.connection.get() : nullptr;
}

EResult ReadConnection(bool sync, int timeoutMs)
{
    // Filled inside the read and kept after it, so a failed read leaves the kept connection as it
    // was.
    VDLConnection connection;
    const EResult result = readCurrent(SimOp::ReadConnection, {sync, timeoutMs}, [&](const SimSenderCard &card) {
        connection = card.connection;
        return ER_Success;
    });
    if (result == ER_Success)
        keepConnection(connection);
    return result;
}

EResult WriteConnection(VDLConnection *connection, bool sync, int timeoutMs)
{
    // The port count stands in for the connection in the arguments; -1 marks a null pointer, which
    // must not be followed.
    const QVariantList args{connection ? connection->portList().size() : -1, sync, timeoutMs};
    if (!connection)
        return libraryCall(SimOp::WriteConnection, args, [] { return ER_InvalidParam; });
    // Taken before the call: the object may be the library's own, which is replaced below.
    const VDLConnection sent = *connection;
    const EResult result = writeCurrent(SimOp::WriteConnection, args, [&](SimSenderCard &card) {
        card.connection = sent;
        return ER_Success;
    });
    // A connection the card took counts as read: GetConnection() returns it without a
    // ReadConnection first.
    if (result == ER_Success)
        keepConnection(sent);
    return result;
}

EResult WriteCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteCalibrationDataSave, port, card, sync, timeoutMs, &SimCalibrationStore::save,
                           &SimReceivingCard::calibration);
}

EResult WriteCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteCalibrationDataErase, port, card, sync, timeoutMs, &SimCalibrationStore::erase,
                           &SimReceivingCard::calibration);
}

EResult WriteCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteCalibrationDataReload, port, card, sync, timeoutMs, &SimCalibrationStore::reload,
                           &SimReceivingCard::calibration);
}

// The low-gray data has a store of its own, so these three commands leave the ordinary calibration
// data alone.
EResult WriteLowGrayCalibrationDataSave(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteLowGrayCalibrationDataSave, port, card, sync, timeoutMs, &SimCalibrationStore::save,
                           &SimReceivingCard::lowGrayCalibration);
}

EResult WriteLowGrayCalibrationDataErase(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteLowGrayCalibrationDataErase, port, card, sync, timeoutMs, &SimCalibrationStore::erase,
                           &SimReceivingCard::lowGrayCalibration);
}

EResult WriteLowGrayCalibrationDataReload(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteLowGrayCalibrationDataReload, port, card, sync, timeoutMs,
                           &SimCalibrationStore::reload, &SimReceivingCard::lowGrayCalibration);
}

// Gap data can be saved and reloaded here; it has no erase command.
EResult WriteGapDataSave(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGapDataSave, port, card, sync, timeoutMs, &SimCalibrationStore::save,
                           &SimReceivingCard::gapData);
}

EResult WriteGapDataReload(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGapDataReload, port, card, sync, timeoutMs, &SimCalibrationStore::reload,
                           &SimReceivingCard::gapData);
}

// Does the same to grayData as WriteGaryDataErase; the two differ in the SimOp they pass.
EResult WriteGaryDataAutoErase(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGaryDataAutoErase, port, card, sync, timeoutMs, &SimCalibrationStore::erase,
                           &SimReceivingCard::grayData);
}

EResult WriteGaryDataSave(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGaryDataSave, port, card, sync, timeoutMs, &SimCalibrationStore::save,
                           &SimReceivingCard::grayData);
}

EResult WriteGaryDataErase(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGaryDataErase, port, card, sync, timeoutMs, &SimCalibrationStore::erase,
                           &SimReceivingCard::grayData);
}

EResult WriteGaryDataReload(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return calibrationCall(SimOp::WriteGaryDataReload, port, card, sync, timeoutMs, &SimCalibrationStore::reload,
                           &SimReceivingCard::grayData);
}

} // namespace DAPI
