#pragma once

#include "AutoBrightnessTypes.h"
#include "simwall_export.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

class VDLJsonReader;

// The automatic-brightness strategies a sender card keeps, in the card's order.
namespace SimStrategies {

constexpr int kMaxStrategies = 30;
constexpr int kRecordSize = 22;
constexpr quint16 kNewId = 0xFFFF;

using List = QList<VDL::tagAutoBrightnessStrategyInfo>;

// Stores a 22-byte record (id, start and end time, four limits, three variations; 16-bit values
// little-endian): id 0xFFFF adds a strategy under the smallest free id, another id replaces that
// strategy. Returns a DAPI result: ER_InvalidParam for a record of another size or an unknown id,
// ER_Failed when a new one would exceed the 30 a card holds.
SIMWALL_EXPORT quint16 write(List &strategies, const QString &deviceName, const QByteArray &record);
// Deletes the strategy of that id; ER_InvalidParam when there is none.
SIMWALL_EXPORT quint16 remove(List &strategies, quint16 id);

// The description form: the card's answer as it stands, so that a description may hold what a card
// should never report (more than 30, repeated ids, short times).
SIMWALL_EXPORT List fromJson(VDLJsonReader &reader, const QJsonArray &json);
SIMWALL_EXPORT QJsonArray toJson(const List &strategies);

} // namespace SimStrategies
