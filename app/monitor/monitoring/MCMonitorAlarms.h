#pragma once

#include "PortInfoEntity.h"

#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>
#include <set>
#include <vector>

class QTableWidget;
class QTableWidgetItem;
namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

using PortInfoEntityList = std::vector<PortInfoEntity>;
Q_DECLARE_METATYPE(PortInfoEntityList)

// The alarm limits the monitoring page sets and the monitor view judges by. Both hold one copy
// under the same names; the page copies every change into the view.
struct MCMonitorAlarmConfig
{
    bool m_ViewAlarmData = false;
    bool m_VoltageCheck = false;
    bool m_TemperatureCheck = false;
    bool m_PackageLoseRateCheck = false;
    bool m_BitErrorRateCheck = false;
    float m_LessVoltage = 0.0f;
    float m_MoreVoltage = 36.0f;
    qint32 m_LessTemperature = 0;
    qint32 m_MoreTemperature = 65535;
    float m_PackageLoseRate = 100000000.0f;
    float m_BitErrorRate = 100000000.0f;

    bool voltageAlarm(float volts) const;
    bool temperatureAlarm(int celsius) const;
    // Texts as bus cards report them; "-" (nothing reported) and a text that does not begin with a
    // number are not judged.
    bool voltageTextAlarm(const QString &text) const;
    bool temperatureTextAlarm(const QString &text) const;
    bool packageLoseAlarm(double rate) const { return m_PackageLoseRateCheck && rate > double(m_PackageLoseRate); }
    bool bitErrorAlarm(double rate) const { return m_BitErrorRateCheck && rate > double(m_BitErrorRate); }
    // A bad reply is no rate and is not judged.
    bool packageLoseAlarm(const std::optional<double> &rate) const { return rate && packageLoseAlarm(*rate); }
    bool bitErrorAlarm(const std::optional<double> &rate) const { return rate && bitErrorAlarm(*rate); }
};

namespace MCMonitorTables {

// Rows marked abnormal by a fill.
using AlarmRows = std::set<int>;

// Sender cards of classes 9 and 16 report their receiving cards over the bus, as text.
bool isThirdGeneration(const VDL::SCItem::VDLAbstractSCItem *item);

// A rate in parts per ten million; nothing for counters that cannot be, a bad reply.
using Rate = std::optional<double>;

// Parts per ten million of the sent packets that went missing (sent - kept) / sent, computed in
// double so that no counter overflows; 0 when nothing was sent.
double lossRate(long long sent, long long kept);
// The same for counters a device reported: negative counters, or more kept than sent, are no rate.
Rate checkedLossRate(double sent, double kept);
// "12.50PPM", or "Bad reply" for no rate.
QString rateText(double rate);
QString rateText(const Rate &rate);
// The larger rate; no rate when either is none.
Rate worseRate(const Rate &a, const Rate &b);
// The packet and bit-error rates of a link, in parts per ten million.
Rate packetLoss(const PacketCalculateEntity &packets);
Rate bitErrors(const PacketCalculateEntity &packets);

// A new item with its text centred both ways.
QTableWidgetItem *centredItem(const QString &text);
// Red text for an abnormal cell (and its row into rows), the default brush otherwise.
void markAlarm(QTableWidgetItem *item, bool abnormal, int row, AlarmRows &rows);
// Shows only the rows in `rows` when onlyAlarms, every row otherwise.
void filterRows(QTableWidget *table, bool onlyAlarms, const AlarmRows &rows);
// Removes, from the last row up, every row without an item holding text.
void removeEmptyRows(QTableWidget *table);
// The voltage and temperature cells of a bus card at voltageColumn and the next column: its texts
// ("-" when it reported none) followed by "V" and by celsiusSuffix, judged by config.
void addBusCardReadings(QTableWidget *table, int row, int voltageColumn, const EndPointInfoEntity &card,
                        const MCMonitorAlarmConfig &config, const QString &celsiusSuffix, AlarmRows &rows);
// Mouse tracking, whole rows, no editing, a 23-pixel header, no vertical header.
void setUpTable(QTableWidget *table, const QStringList &headers);

} // namespace MCMonitorTables
