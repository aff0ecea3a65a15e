#include "VDLUIHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <atomic>

namespace {

QMutex s_versionMutex;
QString s_version;
std::atomic_bool s_communicatLog{false};

const QString kFallbackName = QStringLiteral("VeltraQorin");

QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return ensured(QStandardPaths::writableLocation(location) + QLatin1Char('/') + VDLUIHelper::appName());
}

} // namespace

void VDLUIHelper::setAppVersion(const QString &version, bool announce)
{
    {
        QMutexLocker lock(&s_versionMutex);
        s_version = version;
    }
    if (announce)
        qInfo().noquote() << "VDL_Core: application version" << version;
}

QString VDLUIHelper::appVersion()
{
    QMutexLocker lock(&s_versionMutex);
    return s_version;
}

void VDLUIHelper::setEnableCommunicatLog(bool enabled)
{
    s_communicatLog = enabled;
}

bool VDLUIHelper::isCommunicatLogEnabled()
{
    return s_communicatLog;
}

QString VDLUIHelper::appName()
{
    const QString raw = QCoreApplication::applicationName();
    QString name;
    name.reserve(raw.size());
    for (const QChar c : raw) {
        const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_');
        name.append(safe ? c : QLatin1Char('_'));
    }
    // A name of dots only would climb out of its parent folder.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return kFallbackName;
    return name;
}

QString VDLUIHelper::appConfigDataLocation()
{
    return userFolder(QStandardPaths::GenericConfigLocation);
}

QString VDLUIHelper::appDataLocation()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString VDLUIHelper::appLogDataLocation()
{
    return ensured(appDataLocation() + QStringLiteral("/log"));
}

QString VDLUIHelper::appDocumentsPath()
{
    return userFolder(QStandardPaths::DocumentsLocation);
}

QString VDLUIHelper::appPath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString VDLUIHelper::appLocalsLocation()
{
    return appPath() + QStringLiteral("/translations");
}

QString VDLUIHelper::appParamDataLocation()
{
    return appPath() + QStringLiteral("/Parameter");
}

QString VDLUIHelper::appDocLocation()
{
    return appPath() + QStringLiteral("/doc");
}

QString VDLUIHelper::appMonitorTemperatureTableFileName()
{
    return QStringLiteral("Monitor/ADCTemperatureTable.txt");
}

quint32 VDLUIHelper::decimalToBCD(int decimal)
{
    if (decimal < 0)
        return 0;
    quint32 bcd = 0;
    for (int shift = 0; decimal > 0 && shift < 32; shift += 4) {
        bcd |= quint32(decimal % 10) << shift;
        decimal /= 10;
    }
    return bcd;
}
