#include "ShellResources.h"

#include <QtGlobal>

#include <mutex>

// Resources compiled into a static library are dropped by the linker unless something refers to
// them; this reference keeps them in every program and test that uses the shell.
static void initShellResource()
{
    Q_INIT_RESOURCE(shell);
}

void ShellResources::init()
{
    static std::once_flag once;
    std::call_once(once, initShellResource);
}
