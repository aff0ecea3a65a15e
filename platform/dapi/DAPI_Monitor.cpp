// Monitor records of classic receiving cards and the sender card's bit-error statistics switch.
#include "DAPI.h"

#include "DapiInternal.h"
#include "PortByte.h"

#include <cstring>

namespace DAPI {

using namespace Internal;

namespace {

constexpr quint8 kAllPorts = 255;

VDL::RC::tagRCMonitorInfo monitorRecord(const SimReceivingCard &card, quint8 portByte, int index)
{
    VDL::RC::tagRCMonitorInfo record;
    // Clears the whole record, so a field not set below reads as 0. The cast to a void pointer
    // keeps the compiler from warning about memset on a class type.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    record.portIndex = PortByte::port(portByte);
    record.moduleIndex = index;
    record.voltage = card.monitorVoltage;
    record.temperature = card.monitorTemperature;
    record.power = card.monitorPower;
    record.status = card.monitorStatus;
    return record;
}

} // namespace

QList<VDL::RC::SRCMonitorInfo> ReadRCMonitorInfo(quint8 port, bool sync, int timeoutMs)
{
    QList<VDL::RC::SRCMonitorInfo> records;
    const EResult result = readCurrent(SimOp::ReadRCMonitorInfo, {port, sync, timeoutMs}, [&](const SimSenderCard &sender) {
        if (sender.identity.isBus())
            return ER_NotSupported;
        for (const SimPort &chain : sender.ports) {
            // 255 passes every chain; otherwise the port must equal the chain's port byte, not the
            // port number taken out of it for the record.
            if (port != kAllPorts && chain.portByte != port)
                continue;
            for (int i = 0; i < chain.cards.size(); ++i) {
                // A silent card is skipped but still counts in the numbering: if cards 0 and 2
                // answer, the records carry moduleIndex 0 and 2.
                if (chain.cards.at(i).answers)
                    records.append(monitorRecord(chain.cards.at(i), chain.portByte, i));
            }
        }
        // No record, whether the port is unknown or its cards are silent, is reported as a
        // timeout.
        return records.isEmpty() ? ER_Timeout : ER_Success;
    });
    return result == ER_Success ? records : QList<VDL::RC::SRCMonitorInfo>();
}

EResult WriteSCErrorBitRateStatisticalSwitch(quint8 value, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteSCErrorBitRateStatisticalSwitch, {value, sync, timeoutMs}, [&](SimSenderCard &sender) {
        sender.errorStatisticsSwitch = value;
        // The value is stored whatever it is, but only 1 restarts the packet counters.
        if (value == 1)
            sender.restartPacketCounters();
        return ER_Success;
    });
}

} // namespace DAPI
