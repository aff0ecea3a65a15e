#include "FilePrompt.h"

#include <QFileDialog>

namespace FilePrompt {

Choice ask(QWidget *parent, bool save, const QString &title, const QString &folder, const QString &filters,
           const QString &selectedFilter)
{
    Choice choice;
    choice.filter = selectedFilter;
    if (save)
        choice.path = QFileDialog::getSaveFileName(parent, title, folder, filters, &choice.filter);
    else
        choice.path = QFileDialog::getOpenFileName(parent, title, folder, filters, &choice.filter);
    return choice;
}

} // namespace FilePrompt
