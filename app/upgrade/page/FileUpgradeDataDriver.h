#pragma once

#include "device/CardHandle.h"

#include <cuswidget/IFileUpgradeManger.h>

#include <QObject>

// The program's file-upgrade manager for the upgrade cells of the receiving-card tables (the card
// page and the setup guide): every operation goes unchanged to the device-control library's
// operation of the same name and gives its result back; an upgrade goes to the card set, or to the
// card in use when none is. A file given by its path is first checked as a package of the type: one
// that is not is refused (ER_FileError) with the reason on the status bar, and nothing is sent; one
// nothing can be told of is sent only when the user agrees (ER_Failed when not). Any
// page that hands out upgrade cells makes one and keeps it at least as long as its cells.
class FileUpgradeDataDriver : public QObject, public IFileUpgradeManger
{
    Q_OBJECT
public:
    explicit FileUpgradeDataDriver(QObject *parent = nullptr);
    ~FileUpgradeDataDriver() override;

    // The card the cells upgrade, as the page shows it; a null handle: the card in use at each call.
    void setCard(const CardHandle &card);
    CardHandle card() const;

    bool IsUpgradeSend() override;
    unsigned short UpgradingFileType() override;
    unsigned char UpgradingPortIndex() override;
    unsigned short UpgradingModuleIndex() override;
    bool IsUpgradeStarted() override;
    bool IsUpgrading() override;
    bool IsUpgradeFile() override;
    bool IsUpgradeFinished() override;
    bool CancelUpgrade() override;
    unsigned short UpgradeResult() override;
    QFuture<unsigned short> UpgradeFuture() override;
    unsigned short UpgradeFile(unsigned short fileType, QByteArray data, unsigned char port, unsigned short cardIndex,
                               bool flag, int timeoutMs) override;
    unsigned short UpgradeFile(unsigned short fileType, QByteArray data, bool flag, int timeoutMs) override;
    unsigned short UpgradeFile(unsigned short fileType, QString path, unsigned char port, unsigned short cardIndex,
                               bool flag, int timeoutMs) override;
    unsigned short UpgradeFile(unsigned short fileType, QString path, bool flag, int timeoutMs) override;

private:
    // The result that refuses the file at path, with the reason on the status bar, when it is no
    // package of that type or one nothing can be told of that the user would not send to target;
    // 0 when it may go there.
    quint16 refusedPackage(unsigned short fileType, const QString &path, const CardHandle &target);

    CardHandle m_card;
};
