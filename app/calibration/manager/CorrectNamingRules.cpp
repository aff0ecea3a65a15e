#include "CorrectNamingRules.h"

#include <QStringList>

#include <limits>

QMap<QString, int> correctNamingRules(const QString &table)
{
    QMap<QString, int> numbers;
    const QStringList lines = table.split(QLatin1Char('\n'));
    const int rows = lines.size() - 1;
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = lines.at(r).split(QLatin1Char(','));
        for (int c = 0; c < cells.size(); ++c) {
            const qint64 number = r + 1 + qint64(c) * rows;
            if (number > std::numeric_limits<int>::max())
                break;
            QString name = cells.at(c);
            name.remove(QLatin1Char('"')).remove(QLatin1Char('\r'));
            numbers[name] = int(number);
        }
    }
    return numbers;
}
