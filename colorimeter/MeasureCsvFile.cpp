/*
 * Builds one measurement row in memory and appends it to a CSV file named after the current date.
 * setCell fills the columns, and appendRow stamps the time, creates the folder if needed and
 * writes the row, opening and closing the file each time.
 */
#include "MeasureCsvFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Relative to the documents folder; the trailing "/" before the file name doubles the slash, as
// the files of earlier versions were named.
const QString kFolder = QStringLiteral("LumroaDC/") + QStringLiteral("color_gamut_measurement/") + QStringLiteral("/");
const QString kFilePrefix = QStringLiteral("PR_740");

} // namespace

MeasureCsvFile::MeasureCsvFile()
    : folder(kFolder)
    , filePrefix(kFilePrefix)
    , columns{{QStringLiteral("Time"), {}},
              {QStringLiteral("Send"), {}},
              {QStringLiteral("L"), {}},
              {QStringLiteral("Cx"), {}},
              {QStringLiteral("Cy"), {}}}
{
}

void MeasureCsvFile::setCell(int index, const QString &text)
{
    // An index outside 0 to 4 is dropped silently.
    if (index >= 0 && index < 5)
        columns[index].cell = text + QLatin1Char('\t');
}

QString MeasureCsvFile::filePath()
{
    // The date is read at each call, so an object in use past midnight moves on to a new file.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + kFolder
           + QStringLiteral("%1%2.csv").arg(kFilePrefix, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

bool MeasureCsvFile::appendRow()
{
    folder = kFolder;
    filePrefix = kFilePrefix;
    const QString dirPath =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + folder;
    if (!QDir().mkpath(dirPath))
        return false;
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;

    QByteArray text;
    // An existing but empty file gets the header too.
    if (file.size() == 0) {
        for (const Column &column : columns)
            text += column.header.toUtf8() + ',';
        text += "\r\n";
    }
    // Set directly, so the time has no tab and replaces any text given to cell 0.
    columns[0].cell = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const Column &column : columns)
        text += column.cell.toUtf8() + ',';
    text += "\r\n";
    // The flush makes a failure to hand over buffered bytes count as an unwritten row.
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    return written;
}
