#pragma once

#include "DAPITypes.h"
#include "SimDeviceCall.h"
#include "VDLSCItemManager.h"

#include <QMutex>
#include <QPoint>
#include <QSize>

class VDLEnginePackage;

// What the device-control calls share: the card they address, the answers Read operations keep
// for the Get operations, and the delivery of reply packages.
namespace DAPI {
namespace Internal {

inline VDL::SCItem::VDLSCItemManager *items()
{
    return VDL::SCItem::VDLSCItemManager::getInstance();
}

inline QUuid currentCard()
{
    return items()->currentInternalUuid();
}

// The stored user modes of a card and the one it plays, as the last list read found them.
struct UserModeList
{
    QVector<SimUserMode> modes;
    quint16 inUse = 0;
};

struct KeptAnswers
{
    quint64 wallGeneration = 0;  // the wall these answers came from
    int brightness = 0;
    QByteArray scRegister;
    QByteArray rcRegister;
    QList<VDL::RC::tagRCStatusInfo> rcStatus;
    QSize windowSize = QSize(-1, -1);
    QPoint windowPos;
    VDL::SingleSenderIPInfo ipInfo;
    VDL::HotspotInfo hotspot;
    quint8 gamma24BitSwitch = 0;
    QByteArray advanceScreenPara;
    QByteArray advanceScreenParaTotal;
    quint8 correctionSwitch = 0;
    quint8 gapSwitch = 0;
    quint8 hdmiByPass = 0;
    // chip versions
    QString mcuAppVersion;
    QString mcuBootVersion;
    QString scFpgaVersion;
    QString androidVersion;
    QString hdmiVersion;
    QSize displayArea;
    quint8 multiScreenMode = 0;
    QByteArray windowSources;
    quint8 imageRatio = 0;
    quint8 audioSource = 0;
    QByteArray outputSources;
    quint8 windowShowStatus = 0;
    QByteArray screenParaSupport;
    QList<VDL::tagAutoBrightnessStrategyInfo> strategies;
    UserModeList userModes;
    // the sender card's own switches and test patterns
    quint8 screenBlack = 0;
    quint8 screenLock = 0;
    quint8 spreadSpectrum = 0;
    quint8 lowDelay = 0;
    quint8 protocolType = 0;
    quint8 tenBitSource = 0;
    quint8 errorStatisticsSwitch = 0;
    quint8 masterSwitch = 0;
    quint8 nt68400Resolution = 0;
    quint8 zoomMode = 0;
    QSize zoomSize;
    quint8 selfTestMode = 0;
    quint8 selfTestSpeed = 0;
    // picture of the video input
    int contrast = 0;
    int saturation = 0;
    int volume = 0;
    quint8 colourTemperature = 0;
    QList<int> rgbGains;
    quint8 inputSource = 0;
    QString inputSignal;
    quint8 brightnessRange = 0;
};

// The answers of the current wall: those of a wall that has since been replaced are dropped.
KeptAnswers &keptAnswers();
QMutex &keptAnswersMutex();

// Runs f on the kept answers under their lock.
template <typename F>
auto kept(F &&f)
{
    QMutexLocker lock(&keptAnswersMutex());
    return f(keptAnswers());
}

// A call that does not address a card: an injected failure answers first, then f() runs; the
// call is logged with its result.
template <typename F>
EResult libraryCall(SimOp op, const QVariantList &args, F &&f)
{
    return EResult(SimDeviceCall::logged(op, args, std::forward<F>(f)));
}

// A call to the card in use; apply(SimSenderCard &) returns the result.
template <typename F>
EResult writeCurrent(SimOp op, const QVariantList &args, F &&apply)
{
    SimWall::instance().callLog().callStarts(op);
    return EResult(SimDeviceCall::write(op, args, currentCard(), std::forward<F>(apply)));
}

// A read from the card in use; fetch(const SimSenderCard &) returns the result.
template <typename F>
EResult readCurrent(SimOp op, const QVariantList &args, F &&fetch)
{
    return EResult(SimDeviceCall::read(op, args, currentCard(), std::forward<F>(fetch)));
}

// A Read operation: asks the card in use for a value (fetch(const SimSenderCard &, T &) returns the
// result) and keeps it for the Get operation; a failed read keeps the previous answer. The value read
// goes to *read as well when given.
template <typename T, typename F>
EResult readAndKeep(SimOp op, const QVariantList &args, T KeptAnswers::*slot, F &&fetch, T *read = nullptr)
{
    T value{};
    const EResult result = readCurrent(op, args, [&](const SimSenderCard &card) { return fetch(card, value); });
    if (result != ER_Success)
        return result;
    kept([&](KeptAnswers &answers) { answers.*slot = value; });
    if (read)
        *read = value;
    return result;
}

// The answer a Get operation returns.
template <typename T>
T keptAnswer(T KeptAnswers::*slot)
{
    return kept([slot](const KeptAnswers &answers) { return answers.*slot; });
}

// A fact of the card in use, without traffic; fallback without one.
template <typename T, typename F>
T currentFact(T fallback, F &&fact)
{
    const QUuid uuid = currentCard();
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *card = model.card(uuid);
        return card ? T(fact(*card)) : fallback;
    });
}

// Posts a reply of a classic card to the registered receivers; cards on the bus send none.
void postClassicReply(const SimSenderCard &card, const VDLEnginePackage &package);

// Runs apply on each receiving card that port and card address. No such card: ER_InvalidParam; an
// addressed card that does not answer: ER_Timeout (a write to every card goes to those that answer).
template <typename F>
quint16 forReceivingCards(SimSenderCard &sender, quint8 port, quint16 card, F &&apply)
{
    const QVector<SimReceivingCard *> cards = sender.receivingCards(port, card);
    if (cards.isEmpty())
        return ER_InvalidParam;
    const bool broadcast = cards.size() > 1;
    int reached = 0;
    for (SimReceivingCard *target : cards) {
        if (!target->answers) {
            if (!broadcast)
                return ER_Timeout;
            continue;
        }
        const quint16 result = apply(*target);
        if (result != ER_Success)
            return result;
        ++reached;
    }
    return reached > 0 ? ER_Success : ER_Timeout;
}

} // namespace Internal
} // namespace DAPI
