#pragma once

#include "AbstractAppender.h"
#include "logkit_export.h"

#include <QMutex>
#include <QVector>

// An appender that writes each message as a line laid out by a format. Placeholders are
// %{name} or %{name:option}: "type" (Debug, Info, Warning, Error, Fatal), "time", "message",
// "function", "file", "line", "category" and "threadid". For "time" the option is a QDateTime format
// (default "yyyy-MM-ddTHH:mm:ss.zzz"); for the others it is a field width, negative to align left
// ("%{type:-7}"). Everything else is copied as it stands; an unknown placeholder too.
class LOGKIT_EXPORT AbstractStringAppender : public AbstractAppender
{
public:
    static const QString kDefaultFormat;

    AbstractStringAppender();

    void setFormat(const QString &format);
    QString format() const;
    QString formattedString(QtMsgType type, const QMessageLogContext &context, const QString &message,
                            const QDateTime &time) const;
    static QString typeName(QtMsgType type);

private:
    struct Token
    {
        enum Kind { Text, Type, Time, Message, Function, File, Line, Category, ThreadId } kind = Text;
        QString text;   // literal text, or the time format
        int width = 0;  // negative: align left
    };
    static QVector<Token> parse(const QString &format);

    mutable QMutex m_mutex;
    QString m_format;
    QVector<Token> m_tokens;
};
