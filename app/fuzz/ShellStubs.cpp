// The shell's status-bar message, which the monitoring's temperature table shows when its file cannot
// be read. The shell itself (the main window and all it holds) is no part of the fuzz target.

#include <shell/ICore.h>

namespace Core {

void ICore::showStatusMessage(const QString &, int)
{
}

} // namespace Core
