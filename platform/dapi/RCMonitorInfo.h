#pragma once

#include <QList>
#include <QMetaType>
#include <QtEndian>
#include <QtGlobal>

#include <cstddef>

namespace VDL {
namespace RC {

// Monitor record of one classic receiving card, 236 bytes as the card reports it; multi-byte
// values are little-endian whatever the host. The program reads only the first sixteen bytes.
#pragma pack(push, 1)
struct tagRCMonitorInfo
{
    qint32_le portIndex;       // 0-3: port of the sender card, from 0
    quint8 reserved4[4];
    qint32_le moduleIndex;     // 8-11: place in the port's chain, from 0
    quint8 voltage;            // 12: raw supply voltage, 3.3 V full scale before the 4.928571 divider
    quint8 temperature;        // 13: raw temperature reading, converted by the temperature table
    quint8 power;              // 14: bit 0 supply 1 off line, bit 1 supply 2 off line
    quint8 status;             // 15: bit 0 display driver on, bit 1 main card (clear: backup card)
    quint8 reserved16[220];
};
#pragma pack(pop)

using SRCMonitorInfo = tagRCMonitorInfo;

static_assert(sizeof(tagRCMonitorInfo) == 236, "the monitor record is 236 bytes");
static_assert(offsetof(tagRCMonitorInfo, moduleIndex) == 8, "module index at byte 8");
static_assert(offsetof(tagRCMonitorInfo, voltage) == 12, "voltage at byte 12");
static_assert(offsetof(tagRCMonitorInfo, status) == 15, "status at byte 15");

} // namespace RC
} // namespace VDL

Q_DECLARE_METATYPE(VDL::RC::tagRCMonitorInfo)
Q_DECLARE_METATYPE(QList<VDL::RC::tagRCMonitorInfo>)
