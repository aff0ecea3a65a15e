/*
 * Judges voltage, temperature and link readings against user-set limits and puts the results into
 * tables. A fill builds its cells, lets markAlarm redden the abnormal ones and collect their row
 * numbers, then filters and trims the table. The collected numbers hold only until a row is
 * removed, so filtering has to come first. Counters become rates through checkedLossRate, whose
 * empty result stands for an impossible reply and carries through to the text.
 */
#include "MCMonitorAlarms.h"

#include "VDLAbstractSCItem.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

constexpr double kRateScale = 10000000.0;
constexpr int kHeaderHeight = 23;

// The leading decimal number of a text after blanks, as strtod and strtol read it.
const QRegularExpression &leadingFloat()
{
    // Group 1 leaves out the leading blanks and whatever follows the number, so "3.3V" gives "3.3"
    // and ".5" is accepted. A text needs at least one digit to match.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    return re;
}

const QRegularExpression &leadingInteger()
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    return re;
}

// Two zero limits switch the check off even when its box is ticked; otherwise a range of 0 to 0
// would mark each nonzero reading.
bool judged(bool check, double less, double more)
{
    return check && !(less == 0 && more == 0);
}

} // namespace

bool MCMonitorAlarmConfig::voltageAlarm(float volts) const
{
    // Both comparisons are strict, so a reading on a limit is normal: with 0 and 36, 36.0 passes
    // and 36.5 is an alarm.
    return judged(m_VoltageCheck, double(m_LessVoltage), double(m_MoreVoltage))
           && (volts < m_LessVoltage || volts > m_MoreVoltage);
}

bool MCMonitorAlarmConfig::temperatureAlarm(int celsius) const
{
    return judged(m_TemperatureCheck, m_LessTemperature, m_MoreTemperature)
           && (celsius < m_LessTemperature || celsius > m_MoreTemperature);
}

bool MCMonitorAlarmConfig::voltageTextAlarm(const QString &text) const
{
    if (text == QLatin1String("-"))
        return false;
    const QRegularExpressionMatch match = leadingFloat().match(text);
    if (!match.hasMatch())
        return false;
    return voltageAlarm(match.captured(1).toFloat());
}

bool MCMonitorAlarmConfig::temperatureTextAlarm(const QString &text) const
{
    if (text == QLatin1String("-"))
        return false;
    const QRegularExpressionMatch match = leadingInteger().match(text);
    bool fits = false;
    // toInt gives 0 for a number that does not fit, so fits has to tell "0" from "99999999999". A
    // fraction is cut, not rounded: "45.9" is judged as 45.
    const int value = match.hasMatch() ? match.captured(1).toInt(&fits) : 0;
    // A number too large for an int is beyond every limit the edits can hold.
    if (match.hasMatch() && !fits)
        return judged(m_TemperatureCheck, m_LessTemperature, m_MoreTemperature);
    return match.hasMatch() && temperatureAlarm(value);
}

namespace MCMonitorTables {

bool isThirdGeneration(const VDL::SCItem::VDLAbstractSCItem *item)
{
    return item && (item->senderCardClass() == 9 || item->senderCardClass() == 16);
}

double lossRate(long long sent, long long kept)
{
    if (sent == 0)
        return 0.0;
    // With 1000000 sent and 999999 kept this is 1 * 10000000 / 1000000 = 10.
    return (double(sent) - double(kept)) * kRateScale / double(sent);
}

Rate checkedLossRate(double sent, double kept)
{
    // This test precedes the zero test, so 0 sent with 5 kept is a bad reply, not a rate of 0.
    if (sent < 0 || kept < 0 || kept > sent)
        return std::nullopt;
    if (sent == 0)
        return 0.0;
    return (sent - kept) * kRateScale / sent;
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 2) + QStringLiteral("PPM");
}

QString rateText(const Rate &rate)
{
    return rate ? rateText(*rate) : QCoreApplication::translate("MCMonitorTables", "Bad reply");
}

Rate worseRate(const Rate &a, const Rate &b)
{
    if (!a || !b)
        return std::nullopt;
    return std::max(*a, *b);
}

Rate packetLoss(const PacketCalculateEntity &packets)
{
    return checkedLossRate(double(packets.getPacketSendTotal()), double(packets.getPacketReceiveTotal()));
}

Rate bitErrors(const PacketCalculateEntity &packets)
{
    // Measured against the packets sent, not those received, so lost packets count here too: 1000
    // sent, 990 received and 980 right give a loss of 100000 and an error rate of 200000.
    return checkedLossRate(double(packets.getPacketSendTotal()), double(packets.getPacketRightTotal()));
}

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Rows are added but not taken out, so the caller has to empty the set before a new fill; one
// abnormal cell is enough to keep its row.
void markAlarm(QTableWidgetItem *item, bool abnormal, int row, AlarmRows &rows)
{
    if (abnormal) {
        item->setForeground(QBrush(Qt::red));
        rows.insert(row);
    } else {
        item->setForeground(QBrush());
    }
}

void filterRows(QTableWidget *table, bool onlyAlarms, const AlarmRows &rows)
{
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHidden(row, onlyAlarms && rows.count(row) == 0);
}

void removeEmptyRows(QTableWidget *table)
{
    // Going upwards, a removal shifts only rows already checked. A cell widget is not looked at,
    // just item text.
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        bool hasText = false;
        for (int column = 0; column < table->columnCount() && !hasText; ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            hasText = cell && !cell->text().isEmpty();
        }
        if (!hasText)
            table->removeRow(row);
    }
}

void addBusCardReadings(QTableWidget *table, int row, int voltageColumn, const EndPointInfoEntity &card,
                        const MCMonitorAlarmConfig &config, const QString &celsiusSuffix, AlarmRows &rows)
{
    const auto reported = [](const std::string &text) {
        return text.empty() ? QStringLiteral("-") : QString::fromStdString(text);
    };
    const QString volts = reported(card.getVoltage());
    QTableWidgetItem *voltage = centredItem(volts + QStringLiteral("V"));
    table->setItem(row, voltageColumn, voltage);
    markAlarm(voltage, config.voltageTextAlarm(volts), row, rows);

    const QString celsius = reported(card.getTemperature());
    QTableWidgetItem *temperature = centredItem(celsius + celsiusSuffix);
    table->setItem(row, voltageColumn + 1, temperature);
    markAlarm(temperature, config.temperatureTextAlarm(celsius), row, rows);
}

void setUpTable(QTableWidget *table, const QStringList &headers)
{
    // The columns have to exist first, because labels beyond the column count are dropped.
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->setMouseTracking(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setFixedHeight(kHeaderHeight);
    // Each column as wide as its title and cells; a table wider than its view scrolls across.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setVisible(false);
}

} // namespace MCMonitorTables
