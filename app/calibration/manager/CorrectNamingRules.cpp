#include "CorrectNamingRules.h"

#include <QStringList>

#include <algorithm>
#include <limits>

QMap<QString, int> correctNamingRules(const QString &table)
{
    QMap<QString, int> numbers;
    QStringList lines = table.split(QLatin1Char('\n'));
    // Each line holding cells is a row, the last one whether or not a line break ends it; the empty
    // lines a table is saved with at its end (blanks, control characters, quotes, the separators of
    // a row of empty cells) are none.
    const auto isEmptyLine = [](const QString &line) {
        return std::all_of(line.cbegin(), line.cend(), [](QChar c) {
            return c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('"')
                || c == QLatin1Char(',');
        });
    };
    while (!lines.isEmpty() && isEmptyLine(lines.constLast()))
        lines.removeLast();
    const int rows = lines.size();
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
