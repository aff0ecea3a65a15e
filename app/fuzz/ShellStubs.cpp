// The shell's parts that the readers under fuzzing reach: the status bar, which the monitoring's
// temperature table and the connection files report to (there is no main window, so there is no
// status bar), and the page-area overlay of the connection page's file dialogs, which the fuzz targets
// never open. The shell itself (the main window and all it holds) is no part of the fuzz targets.

#include <calibration/manager/WiringChange.h>
#include <shell/ICore.h>
#include <shell/MaskWidget.h>
#include <shell/PageNavigator.h>

#include <cstdlib>

namespace Core {

void ICore::showStatusMessage(const QString &, int)
{
}

QStatusBar *ICore::statusBar()
{
    return nullptr;
}

void ICore::showResultMessage(int, int)
{
}

} // namespace Core

PageNavigator *PageNavigator::instance()
{
    std::abort();
}

MaskWidget *PageNavigator::maskWidget() const
{
    std::abort();
}

void MaskWidget::showMask(const QString &)
{
    std::abort();
}

void MaskWidget::hideMask(bool, const QString &)
{
    std::abort();
}

// The fuzz targets hold no calibration data, so no wiring change drops any.
bool CorrectManger::confirmWiringChange(VDLConnection *)
{
    return true;
}

bool CorrectManger::confirmWiringChange(VDLConnection *, const std::function<bool()> &change)
{
    return change();
}

bool CorrectManger::confirmWiringChange(const std::function<CardHandle()> &, VDLConnection *,
                                        const std::function<bool()> &change, bool *cardChanged)
{
    *cardChanged = false;
    return change();
}
