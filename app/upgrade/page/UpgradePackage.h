#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// What the upgrade pages can tell of a package file before any of it is sent: whether it is of the
// kind the upgrade type takes, whether its header holds, and, where its format carries them,
// whether it arrived whole. DC correction data carry a header with their block, their length, a
// checksum of the header and a digest of the data, and are checked whole. A firmware package may
// begin with its version line ("VER:" and the version, ended by a line break) and carries nothing
// more: which chip it is for and whether it arrived whole cannot be told, and the check says so. Of
// a package without that line nothing can be told at all: it goes out only on the user's word.
class UpgradePackage
{
    Q_DECLARE_TR_FUNCTIONS(UpgradePackage)

public:
    struct Check
    {
        // Why the file must not be sent, naming it; empty when it may be.
        QString refusal;
        // What could not be checked of a file that may be sent, naming it; empty when nothing.
        QString unchecked;
        // Nothing tells what the file is: it may be sent only when the user agrees.
        bool askFirst = false;
    };

    // The file at path as a package of that upgrade type (the device library's type code);
    // typeName is the type as the user chose it.
    static Check check(const QString &path, quint16 type, const QString &typeName);
    // Whether a file so checked may go out: true unless it must be asked for, else the user's answer
    // to a question over parent. The question runs the event loop: the caller checks again after it.
    static bool userAgrees(const Check &check, QWidget *parent);
};
