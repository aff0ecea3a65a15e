// The gamma switches of the sender card.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

// Writes two gamma settings of the sender card and reads one of them back. Both are stored as 0 or
// 1, so a value of 5 becomes 1. Reading the 24-bit switch also fills the slot
// GetSC24BitGammaSwitch() returns.
EResult WriteSC10BitSource(quint8 on, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteSC10BitSource, {on, sync, timeoutMs}, [&](SimSenderCard &card) {
        card.tenBitSource = on ? 1 : 0;
        return ER_Success;
    });
}

EResult WriteSC24BitGammaSwitch(quint8 on, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteSC24BitGammaSwitch, {on, sync, timeoutMs}, [&](SimSenderCard &card) {
        card.gamma24BitSwitch = on ? 1 : 0;
        return ER_Success;
    });
}

QByteArray ReadSC24BitGammaSwitch(bool sync, int timeoutMs)
{
    quint8 value = 0;
    const EResult result = readAndKeep(SimOp::ReadSC24BitGammaSwitch, {sync, timeoutMs}, &KeptAnswers::gamma24BitSwitch,
                                       [](const SimSenderCard &card, quint8 &out) {
                                           out = card.gamma24BitSwitch;
                                           return ER_Success;
                                       },
                                       &value);
    // The length tells failure from off: a failed read gives no bytes, while a switch that is off
    // gives one byte of value 0.
    return result == ER_Success ? QByteArray(1, char(value)) : QByteArray();
}

quint8 GetSC24BitGammaSwitch()
{
    return keptAnswer(&KeptAnswers::gamma24BitSwitch);
}

} // namespace DAPI
