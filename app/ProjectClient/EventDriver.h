#pragma once

#include <DAPITypes.h>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QVector>

class CardHandle;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

// The program's interface of device operations. Its one implementation is DataDriver; pages reach
// it through ProjectClient::eventDriver() and use the operations from isCorrectConfigSupported on.
// The operations from StartDetectServer to the last UpgradeFile forward to the device-control
// library with the same arguments and give its result back unchanged, those of a card for the card
// in use; results are result codes (1 success), and a channel is an HDMI output channel in its low
// byte. The facts of the wall are kept per card: a page that works on a card of its own asks with
// that card's handle, the others get those of the card in use.
class EventDriver
{
public:
    using ItemList = QList<VDL::SCItem::VDLAbstractSCItem *>;
    // Port index to the indexes of its cabinets, in chain order.
    using PortCabinets = QMap<int, QVector<int>>;

    virtual ~EventDriver() = default;

    // Registers the driver for the device replies.
    virtual void init() = 0;

    virtual quint16 StartDetectServer(quint16 intervalMs, quint16 timeoutMs, quint16 retries) = 0;
    virtual quint16 StoptDetectServer() = 0;
    virtual quint16 QuitDetectServer() = 0;
    virtual quint16 StopCurrentUsingItemDetectServer(bool sync, int timeoutMs) = 0;
    virtual quint16 StartCurrentUsingItemDetectServer(bool sync, int timeoutMs) = 0;
    virtual quint16 QuitDetectCoolingTime(const QUuid &internalUuid) = 0;
    virtual ItemList getUsingItemList() = 0;
    virtual ItemList getAllItemList() = 0;
    virtual VDL::SCItem::VDLAbstractSCItem *getCurrentUsingItem() = 0;
    virtual VDL::SCItem::VDLAbstractSCItem *getItemByInternalUuid(const QUuid &internalUuid) = 0;
    virtual quint16 SetUsingItemByInternalUuid(const QUuid &internalUuid) = 0;
    virtual quint16 ConnectItemByInternalUuid(const QUuid &internalUuid) = 0;
    virtual quint16 DisconnectItemByInternalUuid(const QUuid &internalUuid) = 0;
    virtual quint16 ReadyExit() = 0;
    virtual quint16 CanExit() = 0;
    virtual int MaxPortCount() = 0;
    virtual int SubPortCount() = 0;
    virtual DAPI::UI::EHDMIChipType SenderCardHdmiChipType() = 0;
    virtual bool HasAndroid() = 0;
    // The other cards of the inline groups whose main control is in use, card after card.
    virtual ItemList gatherUsingItemLists() = 0;

    virtual quint16 WriteBrightness(int brightness, bool sync, int timeoutMs, bool save) = 0;
    virtual quint16 ReadBrightness(bool sync, int timeoutMs) = 0;
    virtual int GetBrightness() = 0;
    virtual quint16 WriteSCFPGARegister(quint32 address, const QByteArray &data, bool sync, int timeoutMs) = 0;
    virtual QByteArray ReadSCFPGARegister(quint32 address, quint16 length, bool sync, int timeoutMs) = 0;
    virtual QByteArray GetSCFPGARegister() = 0;

    virtual quint16 WriteHDIMIWindowSize(const QSize &size, quint16 channel, bool sync, int timeoutMs) = 0;
    virtual quint16 ReadHDIMIWindowSize(quint16 channel, bool sync, int timeoutMs) = 0;
    virtual QSize GetHDIMIWindowSize() = 0;
    virtual quint16 SaveHDIMIWindowSize(const QSize &size, quint16 channel, bool sync, int timeoutMs) = 0;
    virtual quint16 WriteHDIMIWindowPos(const QPoint &pos, quint16 channel, bool sync, int timeoutMs) = 0;
    virtual quint16 ReadHDIMIWindowPos(quint16 channel, bool sync, int timeoutMs) = 0;
    virtual QPoint GetHDIMIWindowPos() = 0;
    virtual quint16 SaveHDIMIWindowPos(const QPoint &pos, quint16 channel, bool sync, int timeoutMs) = 0;

    virtual bool IsUpgradeSend() = 0;
    virtual quint16 UpgradingFileType() = 0;
    virtual quint8 UpgradingPortIndex() = 0;
    virtual quint16 UpgradingModuleIndex() = 0;
    virtual bool IsUpgradeStarted() = 0;
    virtual bool IsUpgrading() = 0;
    virtual bool IsUpgradeFile() = 0;
    virtual bool IsUpgradeFinished() = 0;
    virtual bool CancelUpgrade() = 0;
    virtual quint16 UpgradeResult() = 0;
    virtual QFuture<quint16> UpgradeFuture() = 0;
    virtual quint16 UpgradeFile(quint16 type, const QByteArray &data, quint8 port, quint16 card, bool sync,
                                int timeoutMs) = 0;
    virtual quint16 UpgradeFile(quint16 type, const QByteArray &data, bool sync, int timeoutMs) = 0;
    virtual quint16 UpgradeFile(quint16 type, const QString &path, quint8 port, quint16 card, bool sync,
                                int timeoutMs) = 0;
    virtual quint16 UpgradeFile(quint16 type, const QString &path, bool sync, int timeoutMs) = 0;

    // A receiving-card register block read with the card's detection paused. Empty when the card
    // did not answer.
    virtual QByteArray readRCRegister(quint8 port, quint8 card, quint32 address, quint16 length) = 0;
    // CorrectConfig/Support of the settings file (false when absent); the setter returns its value.
    virtual bool isCorrectConfigSupported() = 0;
    virtual bool setCorrectConfigSupported(bool supported) = 0;
    // The PCB category of the receiving cards of the card in use, read on first use and kept per
    // card; empty when no receiving card told it, and then read again next time.
    virtual QString getPCBCategory() = 0;
    // The same of that card; empty, without asking, for a card no longer connected.
    virtual QString getPCBCategory(const CardHandle &card) = 0;
    // An empty text makes the next getPCBCategory() read again.
    virtual void setPCBCategory(const QString &category) = 0;
    // True when the wiring of the card in use, read from it now, has exactly these ports, each with
    // the same cabinets (in any order). An empty map is false without asking the device.
    virtual bool isSameConnection(const PortCabinets &ports) = 0;
    // The same of that card's wiring.
    virtual bool isSameConnection(const CardHandle &card, const PortCabinets &ports) = 0;
    virtual bool matchesConnection(const PortCabinets &ports) = 0;
    // The board size in pixels of the card in use, read on first use from the first of its receiving
    // cards that answers and then kept per card; while none answers, the nominal size of the wiring
    // the pages read or drew for the card, asked again next time; 0 x 0 while the library holds no
    // wiring of that card.
    virtual QSize moduleSize() = 0;
    // The same of that card; only cached sizes for a card that is not the card in use.
    virtual QSize moduleSize(const CardHandle &card) = 0;
    // Sets the size of the card in use; 0 x 0 makes the next moduleSize() read again, for every card.
    virtual void setModuleSize(const QSize &size) = 0;
};
