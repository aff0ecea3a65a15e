#pragma once

#include "AbstractStringAppender.h"
#include "logkit_export.h"

// Writes the formatted lines to the standard error stream.
class LOGKIT_EXPORT ConsoleAppender : public AbstractStringAppender
{
public:
    void write(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time) override;
};
