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

} // namespace FilePrompt
