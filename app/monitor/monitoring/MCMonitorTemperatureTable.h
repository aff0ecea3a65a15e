#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One range of the ADC temperature curve: readings lo..hi (inclusive, on the scale of the raw
// byte x 16) are `value` degrees Celsius.
struct MCMonitorTemperatureEntry
{
    int lo = 0;
    int hi = 0;
    int value = 0;
};

// The "ADC temperature acquisition curve value table" of the classic receiving cards: turns the raw
// temperature byte they report into degrees Celsius. The file holds one "[lo..hi]:value;" entry on
// each line that begins with "["; every other line is skipped.
class MCMonitorTemperatureTable
{
public:
    // Replaces the entries with the file's; false (entries kept, status-bar message) when the file
    // cannot be opened or is empty.
    bool load(const QString &path);
    // Degrees Celsius of a raw byte (0 to 255), or -1 when no range holds it.
    int lookup(int raw) const;
    // Reads "[lo..hi]:value;"; refused unless the line starts with "[" or ends with ";", and when a
    // field is missing or no 32-bit decimal integer (the entry is then left as it was).
    static bool parseLine(const QByteArray &line, MCMonitorTemperatureEntry &entry);

    const QVector<MCMonitorTemperatureEntry> &entries() const { return m_entries; }

private:
    QVector<MCMonitorTemperatureEntry> m_entries;  // ascending lo after a load
};
