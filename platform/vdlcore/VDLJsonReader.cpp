/*
 * Takes typed values out of JSON objects and remembers the first thing that was wrong. A getter
 * looks up its member, returns a default when it is undefined, and otherwise checks the type
 * before converting. Problems go through fail(), which builds the place from the scopes open at
 * that moment, and reading then carries on with defaults. Nothing here clears the error, so a
 * reader that has failed once stays failed.
 */
#include "VDLJsonReader.h"

#include <cctype>
#include <cmath>

qint64 VDLJsonReader::integer(const QJsonObject &object, const QString &key, qint64 fallback, qint64 min, qint64 max)
{
    const QJsonValue value = object.value(key);
    // Only an absent member counts as missing: an explicit null is not undefined and fails the
    // type test below.
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::nan(""));
    // JSON numbers arrive as doubles, so 2.0 passes as 2 and 2.5 is refused.
    if (!value.isDouble() || number != std::floor(number)) {
        fail(key, QStringLiteral("expected a whole number"));
        return fallback;
    }
    if (number < double(min) || number > double(max)) {
        fail(key, QStringLiteral("%1 is outside %2..%3").arg(number).arg(min).arg(max));
        return fallback;
    }
    return qint64(number);
}

double VDLJsonReader::number(const QJsonObject &object, const QString &key, double fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble()) {
        fail(key, QStringLiteral("expected a number"));
        return fallback;
    }
    return value.toDouble();
}

bool VDLJsonReader::boolean(const QJsonObject &object, const QString &key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool()) {
        fail(key, QStringLiteral("expected true or false"));
        return fallback;
    }
    return value.toBool();
}

QString VDLJsonReader::string(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isString()) {
        fail(key, QStringLiteral("expected a text"));
        return fallback;
    }
    return value.toString();
}

QJsonArray VDLJsonReader::array(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray()) {
        fail(key, QStringLiteral("expected a list"));
        return {};
    }
    return value.toArray();
}

QJsonObject VDLJsonReader::object(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isObject()) {
        fail(key, QStringLiteral("expected an object"));
        return {};
    }
    return value.toObject();
}

QRectF VDLJsonReader::rect(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    const QJsonArray parts = value.toArray();
    bool numbers = value.isArray() && parts.size() == 4;
    for (const QJsonValue &part : parts)
        numbers = numbers && part.isDouble();
    // x and y may be negative, width and height may not. The at() calls are reached only when
    // there are four numbers, since || stops at the first true operand.
    if (!numbers || parts.at(2).toDouble() < 0 || parts.at(3).toDouble() < 0) {
        fail(key, QStringLiteral("expected [x, y, width, height] with a size of at least 0"));
        return {};
    }
    return QRectF(parts.at(0).toDouble(), parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toDouble());
}

QByteArray VDLJsonReader::hex(const QJsonObject &object, const QString &key)
{
    // A missing or non-text member arrives as an empty string and gives no bytes; string() has
    // already recorded a wrong type.
    QString text = string(object, key);
    // Blanks go wherever they stand, so "5 5a a" reads like "55aa".
    text.remove(QLatin1Char(' '));
    for (const QChar c : qAsConst(text)) {
        if (!std::isxdigit(c.toLatin1())) {
            fail(key, QStringLiteral("expected hexadecimal digits"));
            return {};
        }
    }
    // fromHex() would accept an odd count by itself, so "abc" has to be stopped here.
    if (text.size() % 2 != 0) {
        fail(key, QStringLiteral("expected two hexadecimal digits per byte"));
        return {};
    }
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray VDLJsonReader::base64(const QJsonObject &object, const QString &key)
{
    const QString text = string(object, key);
    // Without the abort option the decoder skips characters outside the base64 alphabet and
    // returns what is left.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        fail(key, QStringLiteral("expected base64 text"));
        return {};
    }
    return *decoded;
}

void VDLJsonReader::fail(const QString &key, const QString &problem)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2").arg(place(key), problem);
}

QJsonArray VDLJsonReader::rectToJson(const QRectF &rect)
{
    // The element order must stay the one rect() reads.
    return QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
}

QString VDLJsonReader::place(const QString &key) const
{
    // With scopes "senderCards[2]" and "ports[1]" open, key "rect" gives
    // "senderCards[2].ports[1].rect"; an empty key names the enclosing scope itself.
    QStringList parts = m_context;
    if (!key.isEmpty())
        parts.append(key);
    return parts.join(QLatin1Char('.'));
}
