#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace VDL {

// One automatic-brightness strategy as a sender card stores it. Times are 3 bytes (hour, minute,
// second), so comparing them as byte arrays is chronological.
struct tagAutoBrightnessStrategyInfo
{
    quint8 valid = 1;
    quint16 id = 0xFFFF;              // 0xFFFF: not stored yet
    QByteArray startTime;
    QByteArray endTime;
    quint16 screenMinBrightness = 0;  // percent
    quint16 screenMaxBrightness = 0;
    quint16 envMinBrightness = 0;     // lux
    quint16 envMaxBrightness = 0;
    quint16 brightnessVarRange = 10;  // percent
    quint16 timeVarRange = 1;         // seconds
    quint16 defaultBrightness = 50;   // percent
    QString deviceName;               // sensor type the strategy was stored under
};
using SAutoBrightnessStrategyInfo = tagAutoBrightnessStrategyInfo;

} // namespace VDL

Q_DECLARE_METATYPE(VDL::tagAutoBrightnessStrategyInfo)
