#pragma once

#include "UpgradeJsonHelper.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class UpgradeManagerDlg;

// The program's one window: the upgrade dialog against the test device named in the program's own
// settings, whose "Ok" pushes the package files to that device and ends the program.
namespace Hobrel {

// <config folder>/Hobrel.ini
QString settingsFilePath();
// Hobrel/TestAddress; 127.0.0.1 when unset or empty.
QString testAddress();
// UIControl/UpdateServerHost, as the main program keeps it; empty asks no update service.
QString updateServerHost();

// Every package by ascending priority; packages of one priority in otaKey order.
std::multimap<qint32, OtaPackageInfo> transferOrder(const OtaPackageList &packages);
// Sends each downloaded package in ascending priority (a failed file does not stop the next) and
// returns one line per package: its program and what became of it.
QStringList sendPackages(const OtaPackageList &packages);

// Points every bus call of the process at the test device and builds the dialog against it; when the
// test address is not one, tells the user so and builds nothing.
std::unique_ptr<UpgradeManagerDlg> createWindow();

} // namespace Hobrel
