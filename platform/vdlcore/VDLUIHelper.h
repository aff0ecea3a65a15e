#pragma once

#include "vdlcore_export.h"

#include <QByteArray>
#include <QString>

// The application's folders and a few helpers the program shares with the device libraries.
// Per-user folders sit under the XDG locations (so tests move them with XDG_CONFIG_HOME,
// XDG_DATA_HOME and HOME); shipped files sit in the folder ProgramFiles finds from the program's
// own. Every per-user folder asked for is created when missing.
class VDLCORE_EXPORT VDLUIHelper
{
public:
    static void setAppVersion(const QString &version, bool announce);
    static QString appVersion();

    // Switches the device libraries' own communication log (category "vdl.communicat").
    static void setEnableCommunicatLog(bool enabled);
    static bool isCommunicatLogEnabled();

    // A file-name safe name of the application: letters, digits, '.', '-' and '_' only.
    static QString appName();

    static QString appConfigDataLocation();  // settings and tables the user edits
    static QString appDataLocation();        // state, crash dumps
    static QString appLogDataLocation();     // log files
    static QString appDocumentsPath();        // the user's work files
    static QString appPath();                 // folder of the program
    static QString appLocalsLocation();       // shipped translations
    static QString appParamDataLocation();    // shipped parameter data (gamma tables, product table)
    static QString appDocLocation();          // shipped manuals and notices
    // The ADC temperature curve of the classic receiving cards, under appParamDataLocation().
    static QString appMonitorTemperatureTableFileName();

    // Packed binary-coded decimal, two digits per byte: 2026 gives 0x2026, 59 gives 0x59.
    // Negative values give 0; digits beyond the eighth are dropped.
    static quint32 decimalToBCD(int decimal);

    // Register data as text: two upper-case hexadecimal digits per byte, one blank between bytes.
    static QString byteArrayToHexStr(const QByteArray &bytes);
    // The inverse, lenient about grouping: groups are separated by white space; a group of one or
    // two digits is one byte, a longer one is read in pairs and must have an even length. Any other
    // character refuses the whole text: empty result and *ok false. Empty text is no bytes.
    static QByteArray hexStrToByteArray(const QString &text, bool *ok = nullptr);
};
