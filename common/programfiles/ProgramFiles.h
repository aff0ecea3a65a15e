#pragma once

#include <QString>

// Where the programs find the files they ship with (catalogues, parameter tables, manuals and
// notices): always found from the running program's own folder, never from a folder compiled in.
// Installed, the programs lie in <prefix>/bin and their files in <prefix>/share/VeltraQorinV2;
// run from the build tree, the files lie beside the programs.
namespace ProgramFiles {

// The shipped files' folder as seen from the programs' folder once installed.
QString installedFolderFromPrograms();

// The shipped files' folder of the program in the given folder: the installed folder where it
// exists, else the program's folder itself.
QString folderFor(const QString &programFolder);

// The shipped files' folder of the running program.
QString folder();

} // namespace ProgramFiles
