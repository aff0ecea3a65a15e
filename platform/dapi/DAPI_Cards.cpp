// Detection, the cards in use, the bus link and shut-down.
#include "DAPI.h"

#include "DapiInternal.h"
#include "DapiUpgrade.h"
#include "VDLEnginePackage.h"
#include "VDLPackageDispatcher.h"

#include <ControlAdapter.h>

#include <QDebug>
#include <QHostAddress>
#include <QMutex>
#include <QSet>

namespace DAPI {

using namespace Internal;

// Forwards detection, selection, connection and shut-down calls to items(), with the commands that
// return an EResult wrapped in libraryCall and the item getters calling it directly. The bus link
// is handled on the simulated wall instead: SetRemoteIP finds the card by its IP, marks the link
// open and points ControlAdapter at the card's simulated device, and ReadyExit3rd marks the link
// closed. Answers kept from earlier reads belong to one wall generation, so keptAnswers() empties
// them on the first access after the generation has changed.
KeptAnswers &Internal::keptAnswers()
{
    static KeptAnswers answers;
    const quint64 generation = SimWall::instance().generation();
    if (answers.wallGeneration != generation) {
        // The assignment also resets wallGeneration, so the new generation must be stored after
        // it. In the other order the answers would look stale again on a later call and be
        // dropped.
        answers = KeptAnswers();
        answers.wallGeneration = generation;
    }
    return answers;
}

// One mutex for the whole process, created on first use. keptAnswers() does not lock it, so a
// caller that needs the lock has to take it before asking for the reference.
QMutex &Internal::keptAnswersMutex()
{
    static QMutex mutex;
    return mutex;
}

void Internal::postClassicReply(const SimSenderCard &card, const VDLEnginePackage &package)
{
    // Packages go out for cards that are not bus cards; for a bus card the call does nothing.
    if (!card.identity.isBus())
        VDLPackageDispatcher::instance()->dispatch(package);
}

EResult StartDetectServer(quint16 intervalMs, quint16 timeoutMs, quint16 retries)
{
    return libraryCall(SimOp::StartDetectServer, {intervalMs, timeoutMs, retries},
                       [&] { return items()->startDetect(intervalMs, timeoutMs, retries); });
}

EResult StoptDetectServer()
{
    return libraryCall(SimOp::StoptDetectServer, {}, [] { return items()->stopDetect(); });
}

EResult QuitDetectServer()
{
    return libraryCall(SimOp::QuitDetectServer, {}, [] { return items()->quitDetect(); });
}

EResult StopCurrentUsingItemDetectServer(bool sync, int timeoutMs)
{
    // sync and timeoutMs go no further than the argument list; the pause itself does not use them.
    return libraryCall(SimOp::StopCurrentUsingItemDetectServer, {sync, timeoutMs},
                       [] { return items()->pauseCurrentItemDetection(); });
}

EResult StartCurrentUsingItemDetectServer(bool sync, int timeoutMs)
{
    return libraryCall(SimOp::StartCurrentUsingItemDetectServer, {sync, timeoutMs},
                       [] { return items()->resumeCurrentItemDetection(); });
}

EResult QuitDetectCoolingTime(const QUuid &internalUuid)
{
    return libraryCall(SimOp::QuitDetectCoolingTime, {internalUuid}, [&] { return items()->quitCoolingTime(internalUuid); });
}

QList<VDL::SCItem::VDLAbstractSCItem *> GetAllItemList()
{
    return items()->getAllItemList();
}

QList<VDL::SCItem::VDLAbstractSCItem *> GetUsingItemList()
{
    return items()->getUsingItemList();
}

VDL::SCItem::VDLAbstractSCItem *GetCurrentUsingItem()
{
    return items()->getCurrentUsingItem();
}

VDL::SCItem::VDLAbstractSCItem *GetItemByInternalUuid(const QUuid &internalUuid)
{
    return items()->getItemByInternalUuid(internalUuid);
}

EResult SetUsingItemByInternalUuid(const QUuid &internalUuid)
{
    return libraryCall(SimOp::SetUsingItemByInternalUuid, {internalUuid}, [&] { return items()->setUsingItem(internalUuid); });
}

EResult ConnectItemByInternalUuid(const QUuid &internalUuid)
{
    return libraryCall(SimOp::ConnectItemByInternalUuid, {internalUuid}, [&] { return items()->connectItem(internalUuid); });
}

EResult DisconnectItemByInternalUuid(const QUuid &internalUuid)
{
    return libraryCall(SimOp::DisconnectItemByInternalUuid, {internalUuid},
                       [&] { return items()->disconnectItem(internalUuid); });
}

namespace {

// Where the bus library's calls go for a bus card without a simulated device: the broadcast address
// of the loopback network, which no TCP peer can take, so they go unanswered as a silent device's.
const char kNoDeviceAddress[] = "127.255.255.255";

// True the first time a card without a device is named on the wall loaded now.
bool firstNamingWithoutDevice(const QUuid &card)
{
    static QMutex mutex;
    static QSet<QUuid> named;
    static quint64 wallGeneration = 0;
    const QMutexLocker lock(&mutex);
    const quint64 generation = SimWall::instance().generation();
    // The names belong to one wall. Clearing them on a new generation lets the same card be
    // reported once more there.
    if (generation != wallGeneration) {
        named.clear();
        wallGeneration = generation;
    }
    if (named.contains(card))
        return false;
    named.insert(card);
    return true;
}

} // namespace

// The bus card of that IP: the link to it opens, and the bus library's calls go to the card's
// simulated device from now on; a card without one answers nothing over the bus.
EResult SetRemoteIP(const QString &address)
{
    // QHostAddress parses text without resolving it, so host names, IPv6 addresses and empty text
    // are refused here, before the wall is searched.
    if (QHostAddress(address).protocol() != QAbstractSocket::IPv4Protocol)
        return libraryCall(SimOp::SetRemoteIP, {address}, [] { return ER_InvalidParam; });
    const QUuid uuid = SimWall::instance().read([&address](const SimWallModel &model) {
        for (const SimSenderCard &card : model.senderCards) {
            // The comparison is on text, so the address must be spelled as the card stores it. The
            // first match wins.
            if (card.identity.ip == address)
                return card.identity.internalUuid;
        }
        return QUuid();
    });
    // Both are copied out of the write, because the log lines and the adapter call come after it,
    // when the card reference is gone.
    QString device;
    QString name;
    const EResult result = EResult(SimDeviceCall::write(SimOp::SetRemoteIP, {address}, uuid, [&](SimSenderCard &card) {
        if (!card.identity.isBus())
            return ER_NotSupported;
        card.remoteIp = address;
        card.busLinkOpen = true;
        device = card.busAddress;
        name = card.identity.deviceName;
        return ER_Success;
    }));
    // On failure ControlAdapter is left alone and keeps the target it had before.
    if (result != ER_Success)
        return result;
    if (device.isEmpty()) {
        // Limits the warning to one for each card and wall; the redirect below still happens on
        // every call.
        if (firstNamingWithoutDevice(uuid))
            qWarning().noquote() << "bus card" << name << "at" << address
                                 << "has no simulated device: its bus calls go unanswered";
        // The adapter needs a target even here. If it were not set, calls meant for this card
        // would go on to the device named before.
        device = QLatin1String(kNoDeviceAddress);
    } else {
        qInfo().noquote() << "bus card" << name << "at" << address << "is answered by its simulated device on" << device;
    }
    ControlAdapter::getInstance().setRemoteIP(device.toStdString());
    return result;
}

EResult SetRemoteIP(const std::string &address)
{
    return SetRemoteIP(QString::fromStdString(address));
}

// Gives the address of the simulated device for a card's IP. A card without a device, or an IP no
// card has, falls through to the loopback test: a loopback address is returned unchanged, and any
// other gives an empty string.
QString EchoAddress(const QString &ip)
{
    const QString device = SimWall::instance().read([&ip](const SimWallModel &model) {
        for (const SimSenderCard &card : model.senderCards) {
            if (card.identity.ip == ip)
                return card.busAddress;
        }
        return QString();
    });
    if (!device.isEmpty())
        return device;
    return simIsLoopbackAddress(ip) ? ip : QString();
}

EResult ReadyExit3rd(const QUuid &internalUuid)
{
    // Closing a link must work also when the card has gone: no answer is needed.
    return libraryCall(SimOp::ReadyExit3rd, {internalUuid}, [&] {
        return SimWall::instance().write([&](SimWallModel &model) {
            SimSenderCard *card = model.card(internalUuid);
            if (!card)
                return ER_NoDevice;
            if (!card->identity.isBus())
                return ER_NotSupported;
            // Clears the flag alone: remoteIp keeps its value and ControlAdapter is not told.
            card->busLinkOpen = false;
            return ER_Success;
        });
    });
}

bool isZBUS()
{
    return currentFact(false, [](const SimSenderCard &card) { return card.identity.isBus(); });
}

EResult ReadyExit()
{
    return libraryCall(SimOp::ReadyExit, {}, [] {
        // The running upgrade is cancelled before items() is told to get ready; CanExit() asks
        // both whether they have finished.
        UpgradeEngine::instance().cancel();
        items()->readyExit();
        return ER_Success;
    });
}

// Gives 1 when items() allows the exit and no upgrade is running, otherwise 0.
quint16 CanExit()
{
    return items()->canExit() && !UpgradeEngine::instance().isUpgrading() ? 1 : 0;
}

int MaxPortCount()
{
    return currentFact(0, [](const SimSenderCard &card) { return card.maxPortCount; });
}

int SubPortCount()
{
    return currentFact(0, [](const SimSenderCard &card) { return card.subPortCount; });
}

UI::EHDMIChipType SenderCardHdmiChipType()
{
    return currentFact(UI::EHDMIChipType_None, [](const SimSenderCard &card) { return UI::EHDMIChipType(card.hdmiChipType); });
}

bool HasAndroid()
{
    return currentFact(false, [](const SimSenderCard &card) { return card.android; });
}

} // namespace DAPI
