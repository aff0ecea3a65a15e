#include "MCMonitorTemperatureTable.h"

#include "shell/ICore.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

constexpr int kMessageMs = 1500;
constexpr int kKeyScale = 16;

// The decimal integer between begin and end (blanks and line ends around it allowed); nothing when
// the text is not one or does not fit 32 bits.
std::optional<int> fieldValue(const QByteArray &line, int begin, int end)
{
    if (begin < 0 || end < begin)
        return std::nullopt;
    bool ok = false;
    const int value = line.mid(begin, end - begin).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

bool MCMonitorTemperatureTable::parseLine(const QByteArray &line, MCMonitorTemperatureEntry &entry)
{
    if (!line.startsWith('[') && !line.endsWith(';'))
        return false;
    const int open = line.indexOf('[');
    const int dots = line.indexOf("..");
    const int close = line.indexOf(']');
    const int colon = line.indexOf(':');
    int semicolon = line.indexOf(';');
    if (semicolon < 0)
        semicolon = line.size();
    if (open < 0 || dots < 0 || close < 0 || colon < 0)
        return false;
    // A field that is no number refuses the line: read as 0 it would give its readings, or those
    // of a range widened down to 0, a temperature the table does not hold.
    const std::optional<int> lo = fieldValue(line, open + 1, dots);
    const std::optional<int> hi = fieldValue(line, dots + 2, close);
    const std::optional<int> value = fieldValue(line, colon + 1, semicolon);
    if (!lo || !hi || !value)
        return false;
    entry = MCMonitorTemperatureEntry{*lo, *hi, *value};
    return true;
}

bool MCMonitorTemperatureTable::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        Core::ICore::showStatusMessage(
            QApplication::translate("QApplication", "Unable to open the ADC temperature acquisition curve value table."),
            kMessageMs);
        return false;
    }
    m_entries.clear();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        MCMonitorTemperatureEntry entry;
        if (line.startsWith('[') && parseLine(line, entry))
            m_entries.append(entry);
    }
    file.close();
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const MCMonitorTemperatureEntry &a, const MCMonitorTemperatureEntry &b) { return a.lo < b.lo; });
    return true;
}

int MCMonitorTemperatureTable::lookup(int raw) const
{
    const int key = raw * kKeyScale;
    for (const MCMonitorTemperatureEntry &entry : m_entries) {
        if (entry.lo <= key && key <= entry.hi)
            return entry.value;
    }
    return -1;
}
