// Automatic-brightness strategies of the card in use.
#include "DAPI.h"

#include "DapiInternal.h"
#include "SimStrategies.h"

namespace DAPI {

using namespace Internal;

EResult WriteAutoVideoSourceBrightnessCtrlStrategy(const QString &deviceName, const QByteArray &record, bool sync,
                                                   int timeoutMs)
{
    // The record is passed on as raw bytes. SimStrategies::write works directly on the card's
    // list, and its result is the result of the command.
    return writeCurrent(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy, {deviceName, record, sync, timeoutMs},
                        [&](SimSenderCard &card) { return SimStrategies::write(card.strategies, deviceName, record); });
}

EResult ReadAutoVideoSourceBrightnessCtrlStrategy(bool sync, int timeoutMs)
{
    // Keeps the complete list, which feeds both GetAutoVideoSourceBrightnessCtrlStrategy and
    // GetItemAllStrategyTime.
    return readAndKeep(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy, {sync, timeoutMs}, &KeptAnswers::strategies,
                       [](const SimSenderCard &card, QList<VDL::tagAutoBrightnessStrategyInfo> &list) {
                           list = card.strategies;
                           return ER_Success;
                       });
}

QList<VDL::tagAutoBrightnessStrategyInfo> GetAutoVideoSourceBrightnessCtrlStrategy()
{
    return keptAnswer(&KeptAnswers::strategies);
}

QMap<QByteArray, QByteArray> GetItemAllStrategyTime()
{
    QMap<QByteArray, QByteArray> times;
    // Works on the kept list, so a read has to come first. The start time is the key: of two
    // strategies with the same start, the later one in the list replaces the end time of the
    // earlier. The map is sorted by the bytes of the start time, not by list order.
    for (const VDL::tagAutoBrightnessStrategyInfo &info : keptAnswer(&KeptAnswers::strategies))
        times.insert(info.startTime, info.endTime);
    return times;
}

EResult DeleteAutoVideoSourceBrightnessCtrlStrategy(quint16 id, bool sync, int timeoutMs)
{
    // The lambda removes the strategy from the card's list, not from the kept one; read again
    // before relying on the Get functions.
    return writeCurrent(SimOp::DeleteAutoVideoSourceBrightnessCtrlStrategy, {id, sync, timeoutMs},
                        [&](SimSenderCard &card) { return SimStrategies::remove(card.strategies, id); });
}

} // namespace DAPI
