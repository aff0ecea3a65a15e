#pragma once

#include "EventDriver.h"

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUuid>

#include <memory>

class PageNavigator;
class VDLEnginePackage;

// The device-operation driver: forwards device operations to the device-control library, keeps
// the PCB category and cabinet size of the connected wall, and hands the reply packages that the
// package dispatcher posts to the pages that show them.
class DataDriver : public QObject, public EventDriver
{
    Q_OBJECT
public:
    // Makes the driver and registers it for the replies. Called once, by the project client.
    static std::shared_ptr<EventDriver> create();

    // Replies go to the pages of the navigator given (the program's own one when null).
    explicit DataDriver(PageNavigator *navigator = nullptr);
    ~DataDriver() override;

    void init() override;

    quint16 StartDetectServer(quint16 intervalMs, quint16 timeoutMs, quint16 retries) override;
    quint16 StoptDetectServer() override;
    quint16 QuitDetectServer() override;
    quint16 StopCurrentUsingItemDetectServer(bool sync, int timeoutMs) override;
    quint16 StartCurrentUsingItemDetectServer(bool sync, int timeoutMs) override;
    quint16 QuitDetectCoolingTime(const QUuid &internalUuid) override;
    ItemList getUsingItemList() override;
    ItemList getAllItemList() override;
    VDL::SCItem::VDLAbstractSCItem *getCurrentUsingItem() override;
    VDL::SCItem::VDLAbstractSCItem *getItemByInternalUuid(const QUuid &internalUuid) override;
    quint16 SetUsingItemByInternalUuid(const QUuid &internalUuid) override;
    quint16 ConnectItemByInternalUuid(const QUuid &internalUuid) override;
    quint16 DisconnectItemByInternalUuid(const QUuid &internalUuid) override;
    quint16 ReadyExit() override;
    quint16 CanExit() override;
    int MaxPortCount() override;
    int SubPortCount() override;
    DAPI::UI::EHDMIChipType SenderCardHdmiChipType() override;
    bool HasAndroid() override;
    ItemList gatherUsingItemLists() override;

    quint16 WriteBrightness(int brightness, bool sync, int timeoutMs, bool save) override;
    quint16 ReadBrightness(bool sync, int timeoutMs) override;
    int GetBrightness() override;
    quint16 WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs) override;
    QByteArray ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs) override;
    QByteArray GetSCFPGARegister() override;

    quint16 WriteHDIMIWindowSize(const QSize &size, quint16 channel, bool sync, int timeoutMs) override;
    quint16 ReadHDIMIWindowSize(quint16 channel, bool sync, int timeoutMs) override;
    QSize GetHDIMIWindowSize() override;
    quint16 SaveHDIMIWindowSize(const QSize &size, quint16 channel, bool sync, int timeoutMs) override;
    quint16 WriteHDIMIWindowPos(const QPoint &pos, quint16 channel, bool sync, int timeoutMs) override;
    quint16 ReadHDIMIWindowPos(quint16 channel, bool sync, int timeoutMs) override;
    QPoint GetHDIMIWindowPos() override;
    quint16 SaveHDIMIWindowPos(const QPoint &pos, quint16 channel, bool sync, int timeoutMs) override;

    bool IsUpgradeSend() override;
    quint16 UpgradingFileType() override;
    quint8 UpgradingPortIndex() override;
    quint16 UpgradingModuleIndex() override;
    bool IsUpgradeStarted() override;
    bool IsUpgrading() override;
    bool IsUpgradeFile() override;
    bool IsUpgradeFinished() override;
    bool CancelUpgrade() override;
    quint16 UpgradeResult() override;
    QFuture<quint16> UpgradeFuture() override;
    quint16 UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync,
                        int timeoutMs) override;
    quint16 UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs) override;
    quint16 UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync,
                        int timeoutMs) override;
    quint16 UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs) override;

    QByteArray readRCRegister(quint8 port, quint8 card, quint32 address, quint16 length) override;
    bool isCorrectConfigSupported() override;
    bool setCorrectConfigSupported(bool supported) override;
    QString getPCBCategory() override;
    QString getPCBCategory(const CardHandle &card) override;
    void setPCBCategory(const QString &category) override;
    bool isSameConnection(const PortCabinets &ports) override;
    bool isSameConnection(const CardHandle &card, const PortCabinets &ports) override;
    bool matchesConnection(const PortCabinets &ports) override;
    QSize moduleSize() override;
    QSize moduleSize(const CardHandle &card) override;
    void setModuleSize(const QSize &size) override;

    // Routes the dispatcher's reply packages; every event then goes on to QObject::event.
    bool event(QEvent *event) override;

private:
    void routeReply(const VDLEnginePackage &package);
    QByteArray readRCRegister(const CardHandle &card, quint8 port, quint8 cardIndex, quint32 address, quint16 length);
    QString readClassicPCBCategory(const CardHandle &card);
    QString readBusPCBCategory(const CardHandle &card);
    QUuid currentCardUuid();
    PageNavigator *navigator() const;

    // By the internal id of the card they were read from (null: no card in use).
    QHash<QUuid, QString> m_pcbCategories;
    QHash<QUuid, QSize> m_moduleSizes;
    PageNavigator *m_navigator = nullptr;
    bool m_registered = false;
};
