/*
 * Reads the program's settings and turns them into one ready dialog, or none when the test address
 * is refused. createWindow first points the shared ControlAdapter at the test device, then builds
 * the dialog and wires in its callbacks. The Ok callback runs sendPackages, which walks
 * transferOrder and hands each downloaded package to TransferTestHelper. The address has to be set
 * first, because the collection request and the file transfers go to whatever device the shared
 * adapter points at.
 */
#include "HobrelWindow.h"

#include "TransferTestHelper.h"
#include "UpgradeManager.h"
#include "UpgradeManagerDlg.h"

#include <ControlAdapter.h>
#include <UpgradeVersionEntity.h>
#include <ZBusService.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace Hobrel {

namespace {

// A missing file or key reads as an empty string, and so does a value of blanks, so callers cannot
// tell these apart.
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

std::multimap<qint32, OtaPackageInfo> transferOrder(const OtaPackageList &packages)
{
    // Equal keys keep their insertion order in a multimap, so the order of the list survives
    // within one priority: entries a, b, c with priorities 2, 1, 2 come out as b, a, c.
    std::multimap<qint32, OtaPackageInfo> order;
    for (const auto &entry : packages)
        order.emplace(entry.second.priority, entry.second);
    return order;
}

QStringList sendPackages(const OtaPackageList &packages)
{
    // Each package adds exactly one line, whether skipped, sent or failed, so the report is empty
    // only for an empty list.
    QStringList report;
    for (const auto &entry : transferOrder(packages)) {
        const OtaPackageInfo &package = entry.second;
        const QString program = QString::fromUtf8(TransferTestHelper::programOf(package));
        // Only what the program downloaded as this package, never a file of the user's under its name.
        if (!UpgradeManager::isDownloadedPackage(package, QString::fromUtf8(package.filePath))) {
            report << QCoreApplication::translate("Hobrel", "%1: not downloaded, nothing sent").arg(program);
            continue;
        }
        QString why;
        if (TransferTestHelper::instance()->sendFile(package, &why))
            report << QCoreApplication::translate("Hobrel", "%1: sent").arg(program);
        else
            report << QCoreApplication::translate("Hobrel", "%1: failed, %2").arg(program, why);
    }
    return report;
}

std::unique_ptr<UpgradeManagerDlg> createWindow()
{
    const QString address = testAddress();
    // The bus refuses what is not an address and stays on the device it had: no window may then
    // pretend to talk to the test device.
    if (!ControlAdapter::getInstance().setRemoteIP(address.toStdString())) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("Hobrel", "Hobrel"),
                              QCoreApplication::translate("Hobrel", "The test address \"%1\" in %2 is not an IPv4 "
                                                                    "address such as 192.168.1.20. Correct "
                                                                    "Hobrel/TestAddress there and start the program "
                                                                    "again.")
                                  .arg(address, QDir::toNativeSeparators(settingsFilePath())));
        return nullptr;
    }
    auto window = std::make_unique<UpgradeManagerDlg>(address);
    // The workers registered with the test device's broker; the collection request goes to the
    // device every bus call of the process reaches.
    window->setRegistryOffer([](const QString &brokerAddress, UpgradeManagerDlg::Registration registration) {
        ZBusService service;
        service.setRemoteIP(brokerAddress.toStdString());
        service.registerWorker(std::move(registration));
    });
    window->setRegistrationRequest(
        [](long long timeoutMs) { ControlAdapter::getInstance().OnTest(true, timeoutMs); });
    window->setWindowTitle(QCoreApplication::translate("Hobrel", "Bus test program: %1").arg(address));
    UpgradeManager::instance()->setServiceHost(updateServerHost());
    // The unique_ptr is moved out to the caller, so the callback holds the dialog's plain address,
    // which that move does not change.
    UpgradeManagerDlg *dialog = window.get();
    dialog->setOkAction([dialog] {
        const QStringList report = sendPackages(dialog->packageList());
        QMessageBox::information(dialog, QCoreApplication::translate("Hobrel", "Packages sent"),
                                 report.isEmpty() ? QCoreApplication::translate("Hobrel", "There was no package to send.")
                                                  : report.join(QLatin1Char('\n')));
        // Closes after failures too. With Qt's default of quitting when the last window closes,
        // this ends the event loop in main.
        dialog->close();
    });
    return window;
}

} // namespace Hobrel
