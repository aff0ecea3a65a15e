#pragma once

// Runs Qt's Linguist tools for tests that need real catalogues or an independent reading of ours.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace LinguistTools {

inline QString find(const QString &tool)
{
    const QString found = QStandardPaths::findExecutable(tool);
    return found.isEmpty() ? QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/lib/qt5/bin")}) : found;
}

// Runs a tool to completion; false (with its output in `error`) when it fails to run or exits non-zero.
inline bool run(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr, QString *error = nullptr)
{
    QProcess process;
    process.start(find(tool), arguments);
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput();
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    return ok;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace LinguistTools

// Skips the test when a Linguist tool is missing, naming it.
#define REQUIRE_LINGUIST_TOOL(tool)                                                                \
    do {                                                                                           \
        if (LinguistTools::find(QStringLiteral(tool)).isEmpty())                                   \
            QSKIP(tool " (Qt Linguist tools) is not installed");                                   \
    } while (false)
