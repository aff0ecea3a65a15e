/*
 * Wraps Qt's static file dialogs, which return only when the user has chosen or cancelled; the
 * upgrade prompt also remembers its choice in the application settings.
 */
#include "FilePrompt.h"

#include "ProjectClient/AppSettings.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace FilePrompt {

Choice ask(QWidget *parent, bool save, const QString &title, const QString &folder, const QString &filters,
           const QString &selectedFilter)
{
    Choice choice;
    // This string works both ways: it preselects a filter and receives the one picked.
    choice.filter = selectedFilter;
    if (save)
        choice.path = QFileDialog::getSaveFileName(parent, title, folder, filters, &choice.filter);
    else
        choice.path = QFileDialog::getOpenFileName(parent, title, folder, filters, &choice.filter);
    return choice;
}

QString askUpgradeFile(QWidget *parent)
{
    AppSettings &settings = appSettings();
    const QString path = QFileDialog::getOpenFileName(parent, QCoreApplication::translate("FilePrompt", "Select File"),
                                                      settings.lastOpenPath,
                                                      QCoreApplication::translate("FilePrompt", "Upgrade File(*.vkt *.bin)"));
    if (path.isEmpty())
        return path;
    // The full file path is stored, not its folder; given to the next dialog, it opens that folder
    // with the file selected.
    settings.lastOpenPath = QFileInfo(path).absoluteFilePath();
    saveAppSettings();
    return path;
}

} // namespace FilePrompt
