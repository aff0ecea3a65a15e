/*
 * Turns log messages into text lines after a format with %{name:spec} placeholders. setFormat()
 * parses the format once into tokens, and formattedString() walks a copy of them for each message,
 * so no parsing happens while logging. The format and its tokens are shared between threads and
 * change together under one mutex.
 */
#include "AbstractStringAppender.h"

#include <QThread>

#include <array>
#include <utility>

namespace {

const QString kDefaultTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

} // namespace

// The -7 pads the type on the right to 7 characters, the length of Warning, so that the columns
// line up: Info gets three spaces.
const QString AbstractStringAppender::kDefaultFormat = QStringLiteral("[%{type:-7}]<%{time}> %{message}\n");

AbstractStringAppender::AbstractStringAppender()
{
    setFormat(kDefaultFormat);
}

void AbstractStringAppender::setFormat(const QString &format)
{
    // Parsed before the lock is taken, so threads that format messages wait just for the
    // assignment.
    QVector<Token> tokens = parse(format);
    QMutexLocker lock(&m_mutex);
    m_format = format;
    m_tokens = std::move(tokens);
}

QString AbstractStringAppender::format() const
{
    QMutexLocker lock(&m_mutex);
    return m_format;
}

QString AbstractStringAppender::typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug");
    case QtInfoMsg:
        return QStringLiteral("Info");
    case QtWarningMsg:
        return QStringLiteral("Warning");
    case QtCriticalMsg:
        return QStringLiteral("Error");
    case QtFatalMsg:
        return QStringLiteral("Fatal");
    }
    return QStringLiteral("Debug");
}

QVector<AbstractStringAppender::Token> AbstractStringAppender::parse(const QString &format)
{
    static const std::array<std::pair<const char *, Token::Kind>, 8> kNames = {{
        {"type", Token::Type},
        {"time", Token::Time},
        {"message", Token::Message},
        {"function", Token::Function},
        {"file", Token::File},
        {"line", Token::Line},
        {"category", Token::Category},
        {"threadid", Token::ThreadId},
    }};
    QVector<Token> tokens;
    QString text;
    int pos = 0;
    while (pos < format.size()) {
        const int start = format.indexOf(QLatin1String("%{"), pos);
        const int end = start < 0 ? -1 : format.indexOf(QLatin1Char('}'), start);
        // A %{ without a closing brace is kept as literal text to the end.
        if (start < 0 || end < 0) {
            text += format.mid(pos);
            break;
        }
        text += format.mid(pos, start - pos);
        const QString body = format.mid(start + 2, end - start - 2);
        // Split at the first colon, so a time pattern may hold more: time:HH:mm has the spec
        // HH:mm.
        const int colon = body.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? body : body.left(colon);
        const QString spec = colon < 0 ? QString() : body.mid(colon + 1);
        Token token;
        for (const auto &[known, kind] : kNames) {
            if (name == QLatin1String(known))
                token.kind = kind;
        }
        // An unknown name stays in the output as written and joins the text around it.
        if (token.kind == Token::Text) {
            text += format.mid(start, end - start + 1);
        } else {
            if (!text.isEmpty())
                tokens.append(Token{Token::Text, std::exchange(text, {}), 0});
            // A missing or non-numeric width becomes 0, which means no padding.
            if (token.kind == Token::Time)
                token.text = spec.isEmpty() ? kDefaultTimeFormat : spec;
            else
                token.width = spec.toInt();
            tokens.append(token);
        }
        pos = end + 1;
    }
    if (!text.isEmpty())
        tokens.append(Token{Token::Text, text, 0});
    return tokens;
}

QString AbstractStringAppender::formattedString(QtMsgType type, const QMessageLogContext &context, const QString &message,
                                                const QDateTime &time) const
{
    QVector<Token> tokens;
    {
        QMutexLocker lock(&m_mutex);
        // QVector shares its data, so this copy is cheap and the lock is not held while
        // formatting; qAsConst keeps the loop from detaching it.
        tokens = m_tokens;
    }
    QString line;
    for (const Token &token : qAsConst(tokens)) {
        QString value;
        switch (token.kind) {
        case Token::Text:
            line += token.text;
            continue;
        case Token::Time:
            line += time.toString(token.text);
            continue;
        case Token::Type:
            value = typeName(type);
            break;
        case Token::Message:
            value = message;
            break;
        case Token::Function:
            // Qt leaves function and file null when the build carries no log context; fromLatin1()
            // turns null into an empty string.
            value = QString::fromLatin1(context.function);
            break;
        case Token::File:
            value = QString::fromLatin1(context.file);
            break;
        case Token::Line:
            value = QString::number(context.line);
            break;
        case Token::Category:
            value = QString::fromLatin1(context.category);
            break;
        case Token::ThreadId:
            // The id of the thread running this call, so it names the logging thread only if that
            // thread does the formatting.
            value = QString::number(quintptr(QThread::currentThreadId()), 16);
            break;
        }
        // Width is a minimum, not a limit: Warning at -5 stays whole.
        line += token.width < 0 ? value.leftJustified(-token.width) : value.rightJustified(token.width);
    }
    return line;
}
