#pragma once

#include <QString>

class QWidget;

// The system's file dialogs as the pages ask them: one call for opening or saving that gives the
// chosen path (empty when cancelled) and the filter the user picked.
namespace FilePrompt {

struct Choice
{
    QString path;
    QString filter;
};

Choice ask(QWidget *parent, bool save, const QString &title, const QString &folder, const QString &filters,
           const QString &selectedFilter);

// The firmware file of an upgrade: "Select File" in the last folder used (settings UIParam/
// LastOpenPath), filter "Upgrade File(*.vkt *.bin)". A chosen file becomes the last path used and
// the settings are saved; a cancelled dialog changes nothing and gives an empty path.
QString askUpgradeFile(QWidget *parent);

} // namespace FilePrompt
