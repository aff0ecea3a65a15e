#pragma once

#include "quillet_export.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

// Device file upgrades as the library's upgrade cell sees them; the host program implements it
// and keeps ownership of its implementation. Result codes: 1 success (for UpgradeFile: started).
class QUILLET_EXPORT IFileUpgradeManger
{
public:
    IFileUpgradeManger() = default;
    IFileUpgradeManger(const IFileUpgradeManger &) = default;
    IFileUpgradeManger(IFileUpgradeManger &&) = default;
    IFileUpgradeManger &operator=(const IFileUpgradeManger &) = default;
    IFileUpgradeManger &operator=(IFileUpgradeManger &&) = default;

    virtual bool IsUpgradeSend();
    virtual unsigned short UpgradingFileType();
    virtual unsigned char UpgradingPortIndex();
    virtual unsigned short UpgradingModuleIndex();
    virtual bool IsUpgradeStarted();
    virtual bool IsUpgrading();
    virtual bool IsUpgradeFile();
    virtual bool IsUpgradeFinished();
    virtual bool CancelUpgrade();
    virtual unsigned short UpgradeResult();
    virtual QFuture<unsigned short> UpgradeFuture();
    virtual unsigned short UpgradeFile(unsigned short fileType, QByteArray data, unsigned char port,
                                       unsigned short cardIndex, bool flag, int timeoutMs);
    virtual unsigned short UpgradeFile(unsigned short fileType, QByteArray data, bool flag, int timeoutMs);
    virtual unsigned short UpgradeFile(unsigned short fileType, QString path, unsigned char port,
                                       unsigned short cardIndex, bool flag, int timeoutMs);
    virtual unsigned short UpgradeFile(unsigned short fileType, QString path, bool flag, int timeoutMs);

protected:
    // Never deleted through the interface: the host owns its implementation.
    ~IFileUpgradeManger() = default;
};
