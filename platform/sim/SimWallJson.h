#pragma once

#include "SimModel.h"
#include "simwall_export.h"

#include <QJsonObject>

// The JSON form of a wall, shared by wall descriptions and the saved state. A description may leave
// out what has a default: card uuids (derived from the card's place and name), the receiving cards
// (one per cabinet of each port of the connection, from "receivingCardDefaults") and register
// spaces (laid out from the feature list and board size).
SIMWALL_EXPORT bool simWallFromJson(const QJsonObject &json, SimWallModel &model, QString *error);
SIMWALL_EXPORT QJsonObject simWallToJson(const SimWallModel &model);
