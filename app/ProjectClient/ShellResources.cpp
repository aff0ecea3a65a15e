#include "ShellResources.h"

#include <QIcon>
#include <QtGlobal>

#include <mutex>

// Resources compiled into a static library are dropped by the linker unless something refers to
// them: every resource file of the program library is referred to here, so that each picture any page
// or dialog names is there in every program and test that uses the shell, whichever class it asks
// for first. A resource file added to the library belongs in this list.
static void initLibraryResources()
{
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(cards);
    Q_INIT_RESOURCE(connection);
    Q_INIT_RESOURCE(groups);
    Q_INIT_RESOURCE(guidewindow);
    Q_INIT_RESOURCE(monitoring);
    Q_INIT_RESOURCE(screen);
    Q_INIT_RESOURCE(usermode);
    Q_INIT_RESOURCE(coefimage);
    Q_INIT_RESOURCE(dialogs);
}

void ShellResources::init()
{
    static std::once_flag once;
    std::call_once(once, initLibraryResources);
}

QIcon ShellResources::icon(const char *path)
{
    init();
    return QIcon(QLatin1String(path));
}
