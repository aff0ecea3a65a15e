/*
 * Turns a message into local 8-bit text and flushes it to stderr before write() returns.
 */
#include "ConsoleAppender.h"

#include <cstdio>

void ConsoleAppender::write(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time)
{
    const QByteArray line = formattedString(type, context, message, time).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
