#pragma once

#include <QFileInfo>
#include <QLatin1String>
#include <QString>

// Whether a package's file name, as the update service's answer or the package's address gives it
// (decoded), is a plain file name: one that, put after a folder and a "/", names a file in that folder
// and not the folder, its parent or a place elsewhere. A zero character is refused too: the system
// would take the name only up to it.
inline bool isPlainDownloadName(const QString &name)
{
    return !name.isEmpty() && QFileInfo(name).fileName() == name && name != QLatin1String(".")
           && name != QLatin1String("..") && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}
