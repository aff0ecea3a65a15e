#include "ChipUpgradeSteps.h"

#include "cuswidget/HasErrorProgressBar.h"

#include <DAPI.h>

#include <QCoreApplication>

namespace ChipUpgradeSteps {

namespace {
constexpr int kReadTimeoutMs = 2000;
} // namespace

void requestVersions()
{
    DAPI::ReadMCUAppVersion(false, kReadTimeoutMs);
    DAPI::ReadMCUBootVersion(false, kReadTimeoutMs);
    DAPI::ReadSCFPGAVersion(false, kReadTimeoutMs);
    DAPI::ReadAndroidVersion(false, kReadTimeoutMs);
    DAPI::ReadHDMIVersion(true, kReadTimeoutMs);
}

bool isFpgaVersionAddress(quint32 address)
{
    return address == 2 || address == 824;
}

bool succeeded(const QFuture<quint16> &future)
{
    return future.resultCount() > 0 && future.result() == kUpgradeSucceeded;
}

void showProgress(HasErrorProgressBar *bar, const QFutureWatcher<quint16> &watcher)
{
    if (!bar)
        return;
    bar->setValue(watcher.progressValue());
    if (watcher.isRunning()) {
        if (bar->hasError())
            bar->setHasError(false);
        bar->setFormat(QCoreApplication::translate("ChipUpgradeSteps", "%1 ,Progress：%2%")
                           .arg(watcher.progressText())
                           .arg(watcher.progressValue()));
        return;
    }
    if (!succeeded(watcher.future()))
        bar->setHasError(true);
    bar->setFormat(watcher.progressText());
}

} // namespace ChipUpgradeSteps
