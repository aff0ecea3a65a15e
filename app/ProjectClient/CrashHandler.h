#pragma once

#include <QDateTime>
#include <QString>

// Writes a crash dump when the program dies of a fatal signal (segmentation fault, bus error,
// floating-point error, illegal instruction, abort): the signal, the time and a backtrace, in
// "<folder>/assit_<yyyyMMddhhmmsszzz>_<revision>.dmp". The handler uses async-signal-safe calls
// only and then lets the signal end the process; the user hears of the crash at the next start.
namespace CrashHandler {

// Creates the folder and installs the handler; false when the folder cannot be made (the handler
// is then not installed and a crash ends the process the usual way). `markerFile` names the dump
// of the last crash until takePendingReport() reads it.
bool install(const QString &dumpFolder, const QString &revision, const QString &markerFile);
void uninstall();

QString dumpFileName(const QDateTime &localTime, const QString &revision);

// The dump of a crash not reported yet (empty when none); forgets it.
QString takePendingReport(const QString &markerFile);

} // namespace CrashHandler
