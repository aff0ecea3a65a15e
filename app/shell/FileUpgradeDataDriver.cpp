/*
 * Offers DAPI's upgrade functions as methods of a QObject. Each method hands its arguments on
 * unchanged and returns DAPI's answer as it is, without keeping a copy, so separate driver objects
 * report on the same upgrade.
 */
#include "FileUpgradeDataDriver.h"

#include "DAPI.h"

FileUpgradeDataDriver::FileUpgradeDataDriver(QObject *parent)
    : QObject(parent)
{
}

// Makes no DAPI call of its own: whoever wants a running upgrade stopped must call CancelUpgrade
// first.
FileUpgradeDataDriver::~FileUpgradeDataDriver() = default;

bool FileUpgradeDataDriver::IsUpgradeSend()
{
    return DAPI::IsUpgradeSend();
}

unsigned short FileUpgradeDataDriver::UpgradingFileType()
{
    return DAPI::UpgradingFileType();
}

unsigned char FileUpgradeDataDriver::UpgradingPortIndex()
{
    return DAPI::UpgradingPortIndex();
}

unsigned short FileUpgradeDataDriver::UpgradingModuleIndex()
{
    return DAPI::UpgradingModuleIndex();
}

bool FileUpgradeDataDriver::IsUpgradeStarted()
{
    return DAPI::IsUpgradeStarted();
}

bool FileUpgradeDataDriver::IsUpgrading()
{
    return DAPI::IsUpgrading();
}

bool FileUpgradeDataDriver::IsUpgradeFile()
{
    return DAPI::IsUpgradeFile();
}

bool FileUpgradeDataDriver::IsUpgradeFinished()
{
    return DAPI::IsUpgradeFinished();
}

bool FileUpgradeDataDriver::CancelUpgrade()
{
    return DAPI::CancelUpgrade();
}

unsigned short FileUpgradeDataDriver::UpgradeResult()
{
    return DAPI::UpgradeResult();
}

// Copies of a QFuture share one state, so each caller watches the same computation.
QFuture<unsigned short> FileUpgradeDataDriver::UpgradeFuture()
{
    return DAPI::UpgradeFuture();
}

// The type of the second argument picks between file contents (QByteArray) and a file path
// (QString); construct the intended type explicitly, as a plain literal could convert to either.
unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    return DAPI::UpgradeFile(fileType, data, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, bool flag, int timeoutMs)
{
    return DAPI::UpgradeFile(fileType, data, flag, timeoutMs);
}

// The path is neither opened nor checked here; the caller learns of a failure from the returned
// code.
unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    return DAPI::UpgradeFile(fileType, path, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, bool flag, int timeoutMs)
{
    return DAPI::UpgradeFile(fileType, path, flag, timeoutMs);
}
