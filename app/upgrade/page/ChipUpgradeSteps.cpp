#include "ChipUpgradeSteps.h"

#include "cuswidget/HasErrorProgressBar.h"

#include <QCoreApplication>

namespace ChipUpgradeSteps {

namespace {
constexpr int kReadTimeoutMs = 2000;

// How an upgrade ended, in the library's words.
const char *const kSucceeded = QT_TRANSLATE_NOOP("ChipUpgradeSteps", "Upgrade succeeded");
const char *const kCanceled = QT_TRANSLATE_NOOP("ChipUpgradeSteps", "Upgrade canceled");
const char *const kNoAnswer = QT_TRANSLATE_NOOP("ChipUpgradeSteps", "No answer from the card");
const char *const kFailed = QT_TRANSLATE_NOOP("ChipUpgradeSteps", "Upgrade failed");

// What the device library says of an upgrade's progress, in the user's language.
const char *const kDeviceTexts[] = {
    QT_TRANSLATE_NOOP("ChipUpgradeSteps", "Preparing"),
    QT_TRANSLATE_NOOP("ChipUpgradeSteps", "Sending"),
    kSucceeded,
    kCanceled,
    kNoAnswer,
    kFailed,
};

// A text the library may add later is shown as it comes.
QString deviceText(const QString &text)
{
    for (const char *known : kDeviceTexts) {
        if (text == QLatin1String(known))
            return QCoreApplication::translate("ChipUpgradeSteps", known);
    }
    return text;
}
} // namespace

Versions requestVersions(const CardHandle &card)
{
    // The library keeps the last answer of each read: it counts only when this read succeeded.
    const auto answer = [&card](bool read, QString (CardHandle::*kept)() const) {
        return read ? (card.*kept)() : QString();
    };
    Versions versions;
    versions.mcuApp = answer(card.ReadMCUAppVersion(false, kReadTimeoutMs) == DAPI::ER_Success, &CardHandle::GetMCUAppVersion);
    versions.mcuBoot = answer(card.ReadMCUBootVersion(false, kReadTimeoutMs) == DAPI::ER_Success, &CardHandle::GetMCUBootVersion);
    versions.fpga = answer(!card.ReadSCFPGAVersion(false, kReadTimeoutMs).isEmpty(), &CardHandle::GetSCFPGAVersion);
    versions.android = answer(card.ReadAndroidVersion(false, kReadTimeoutMs) == DAPI::ER_Success, &CardHandle::GetAndroidVersion);
    versions.hdmi = answer(card.ReadHDMIVersion(true, kReadTimeoutMs) == DAPI::ER_Success, &CardHandle::GetHDMIVersion);
    return versions;
}

Versions requestVersions()
{
    return requestVersions(CardHandle::inUse());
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
    // The run goes on in its own thread: one reading of its progress serves the fill and the text.
    const int progress = watcher.progressValue();
    bar->setValue(progress);
    if (watcher.isRunning()) {
        if (bar->hasError())
            bar->setHasError(false);
        bar->setFormat(QCoreApplication::translate("ChipUpgradeSteps", "%1 ,Progress：%2%")
                           .arg(deviceText(watcher.progressText()))
                           .arg(progress));
        return;
    }
    showEnd(bar, watcher.future());
}

void showEnd(HasErrorProgressBar *bar, const QFuture<quint16> &future)
{
    if (!bar)
        return;
    const int result = future.resultCount() > 0 ? future.result() : -1;
    const char *text = kFailed;
    if (result == kUpgradeSucceeded)
        text = kSucceeded;
    else if (result == DAPI::kUpgradeCanceled || (result < 0 && future.isCanceled()))
        text = kCanceled;
    else if (result == DAPI::kUpgradeNoAnswer)
        text = kNoAnswer;
    bar->setValue(future.progressValue());
    bar->setHasError(result != kUpgradeSucceeded);
    bar->setFormat(QCoreApplication::translate("ChipUpgradeSteps", text));
}

} // namespace ChipUpgradeSteps
