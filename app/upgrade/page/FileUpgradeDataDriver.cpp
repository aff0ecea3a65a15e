#include "FileUpgradeDataDriver.h"

#include "device/DeviceLibrary.h"
#include "shell/ICore.h"
#include "upgrade/page/MCUpgrade.h"
#include "upgrade/page/UpgradePackage.h"

#include <DAPI.h>

FileUpgradeDataDriver::FileUpgradeDataDriver(QObject *parent)
    : QObject(parent)
{
}

FileUpgradeDataDriver::~FileUpgradeDataDriver() = default;

void FileUpgradeDataDriver::setCard(const CardHandle &card)
{
    m_card = card;
}

CardHandle FileUpgradeDataDriver::card() const
{
    return m_card.isNull() ? CardHandle::inUse() : m_card;
}

bool FileUpgradeDataDriver::IsUpgradeSend()
{
    return DeviceLibrary::IsUpgradeSend();
}

unsigned short FileUpgradeDataDriver::UpgradingFileType()
{
    return DeviceLibrary::UpgradingFileType();
}

unsigned char FileUpgradeDataDriver::UpgradingPortIndex()
{
    return DeviceLibrary::UpgradingPortIndex();
}

unsigned short FileUpgradeDataDriver::UpgradingModuleIndex()
{
    return DeviceLibrary::UpgradingModuleIndex();
}

bool FileUpgradeDataDriver::IsUpgradeStarted()
{
    return DeviceLibrary::IsUpgradeStarted();
}

bool FileUpgradeDataDriver::IsUpgrading()
{
    return DeviceLibrary::IsUpgrading();
}

bool FileUpgradeDataDriver::IsUpgradeFile()
{
    return DeviceLibrary::IsUpgradeFile();
}

bool FileUpgradeDataDriver::IsUpgradeFinished()
{
    return DeviceLibrary::IsUpgradeFinished();
}

bool FileUpgradeDataDriver::CancelUpgrade()
{
    return DeviceLibrary::CancelUpgrade();
}

unsigned short FileUpgradeDataDriver::UpgradeResult()
{
    return DeviceLibrary::UpgradeResult();
}

QFuture<unsigned short> FileUpgradeDataDriver::UpgradeFuture()
{
    return DeviceLibrary::UpgradeFuture();
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    return card().UpgradeFile(fileType, data, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, bool flag, int timeoutMs)
{
    return card().UpgradeFile(fileType, data, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    if (refusedPackage(fileType, path))
        return DAPI::ER_FileError;
    return card().UpgradeFile(fileType, path, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, bool flag, int timeoutMs)
{
    if (refusedPackage(fileType, path))
        return DAPI::ER_FileError;
    return card().UpgradeFile(fileType, path, flag, timeoutMs);
}

bool FileUpgradeDataDriver::refusedPackage(unsigned short fileType, const QString &path)
{
    const QString refusal = UpgradePackage::check(path, fileType, MCUpgrade::typeText(fileType)).refusal;
    if (refusal.isEmpty())
        return false;
    Core::ICore::showStatusMessage(refusal + QLatin1Char(' ') + tr("Nothing was sent."));
    return true;
}
