#include "MCMonitorTemperatureTable.h"

#include "shell/ICore.h"

#include <QApplication>
#include <QFile>

#include <algorithm>

namespace {

constexpr int kMessageMs = 1500;
constexpr int kKeyScale = 16;

// The decimal integer between begin and end (blanks and line ends around it allowed); 0 when the
// text is not one or does not fit 32 bits.
int fieldValue(const QByteArray &line, int begin, int end)
{
    if (begin < 0 || end < begin)
        return 0;
    bool ok = false;
    const int value = line.mid(begin, end - begin).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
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
    // A missing mark leaves its field at 0 rather than reading across the rest of the line.
    entry.lo = (open >= 0 && dots >= 0) ? fieldValue(line, open + 1, dots) : 0;
    entry.hi = (dots >= 0 && close >= 0) ? fieldValue(line, dots + 2, close) : 0;
    entry.value = colon >= 0 ? fieldValue(line, colon + 1, semicolon) : 0;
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
