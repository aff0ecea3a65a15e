/*
 * Finds the shipped files by trying the installed layout, relative to the program's folder, before
 * that folder itself.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFiles {

QString installedFolderFromPrograms()
{
    return QStringLiteral(PROGRAM_FILES_FROM_PROGRAMS);
}

QString folderFor(const QString &programFolder)
{
    const QString installed = QDir::cleanPath(programFolder + QLatin1Char('/') + installedFolderFromPrograms());
    return QFileInfo(installed).isDir() ? installed : programFolder;
}

QString folder()
{
    // applicationDirPath() needs an application object; without one the current folder is used.
    return folderFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

} // namespace ProgramFiles
