#pragma once

#include "ProjectClient/ShellResources.h"

#include <Quillet.h>

#include <QApplication>
#include <QFile>

// The program's style sheet on the application, as start-up sets it, for as long as it lives: what
// a row measures or grabs is drawn as the user sees it.
class ProgramStyle
{
public:
    ProgramStyle()
    {
        ShellResources::init();
        QFile sheet(QStringLiteral(":/css/Core/normal.css"));
        loaded = sheet.open(QIODevice::ReadOnly);
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()) + Quillet::styleSheet());
    }
    ~ProgramStyle() { qApp->setStyleSheet(QString()); }
    ProgramStyle(const ProgramStyle &) = delete;
    ProgramStyle &operator=(const ProgramStyle &) = delete;

    bool loaded = false;
};
