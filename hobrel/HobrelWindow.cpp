#include "HobrelWindow.h"

#include "TransferTestHelper.h"
#include "UpgradeManager.h"
#include "UpgradeManagerDlg.h"

#include <ControlAdapter.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Hobrel {

namespace {

QString setting(const QString &key)
{
    const QSettings settings(settingsFilePath(), QSettings::IniFormat);
    return settings.value(key).toString().trimmed();
}

} // namespace

QString settingsFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath(QStringLiteral("Hobrel.ini"));
}

QString testAddress()
{
    const QString address = setting(QStringLiteral("Hobrel/TestAddress"));
    return address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
}

QString updateServerHost()
{
    return setting(QStringLiteral("UIControl/UpdateServerHost"));
}

std::map<qint32, OtaPackageInfo> transferOrder(const OtaPackageList &packages)
{
    std::map<qint32, OtaPackageInfo> order;
    for (const auto &entry : packages)
        order.emplace(entry.second.priority, entry.second);
    return order;
}

void sendPackages(const OtaPackageList &packages)
{
    for (const auto &entry : transferOrder(packages))
        TransferTestHelper::instance()->sendFile(entry.second);
}

std::unique_ptr<UpgradeManagerDlg> createWindow()
{
    const QString address = testAddress();
    ControlAdapter::getInstance().setRemoteIP(address.toStdString());
    auto window = std::make_unique<UpgradeManagerDlg>(address);
    UpgradeManager::instance()->setServiceHost(updateServerHost());
    UpgradeManagerDlg *dialog = window.get();
    dialog->setOkAction([dialog] {
        sendPackages(dialog->packageList());
        dialog->close();
    });
    return window;
}

} // namespace Hobrel
