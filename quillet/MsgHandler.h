#pragma once

#include "quillet_export.h"

#include <QObject>

// Service object the host keeps for the life of its service layer; it carries no behaviour of its
// own, but creating it is part of a successful start.
class QUILLET_EXPORT MsgHandler : public QObject
{
    Q_OBJECT
public:
    MsgHandler();
};
