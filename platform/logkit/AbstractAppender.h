#pragma once

#include "logkit_export.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// Receives every message of the Qt message log once it is registered with the Logger.
class LOGKIT_EXPORT AbstractAppender
{
public:
    virtual ~AbstractAppender();
    virtual void write(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time) = 0;
};
