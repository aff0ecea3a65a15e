#pragma once

#include <QString>

// The day's table of successful measurements: Documents/LumroaDC/color_gamut_measurement/
// PR_740yyyy-MM-dd.csv, a header row on a new file, cells each followed by a comma, CRLF rows.
// Cells keep their text after a row, so a later row repeats what was not set again.
class MeasureCsvFile
{
public:
    MeasureCsvFile();

    // Cells 0 to 4 (Time, Send, L, Cx, Cy); the text is stored with a tab after it.
    void setCell(int index, const QString &text);
    // Stamps cell 0 with the current time and appends the row; false when the file cannot be written.
    bool appendRow();
    // The file today's rows go to.
    static QString filePath();

private:
    struct Column
    {
        QString header;
        QString cell;
    };

    QString folder;
    QString filePrefix;
    Column columns[5];
};
