#include "shell/MainWindow.h"

#include "guide/GuideMainWindow.h"
#include "screen/group/GroupSetting.h"
#include "shell/GroupControl.h"
#include "shell/ShellPages.h"

#include <DAPI.h>

#include <QCoreApplication>
#include <QDateTime>

namespace Core {
namespace Internal {

// The main window as the program builds it: its pages, the setup guide as its start window and the
// group dialog.
MainWindow::Parts MainWindow::Parts::program()
{
    Parts parts;
    parts.createPage = &ShellPages::createPage;
    parts.createStartWindow = [] { return new GuideMainWindow; };
    parts.groupControl = [] { return static_cast<GroupControl *>(GroupSetting::instance()); };
    parts.clock = &QDateTime::currentDateTime;
    parts.canExit = &DAPI::CanExit;
    parts.quit = &QCoreApplication::quit;
    return parts;
}

} // namespace Internal
} // namespace Core
