/*
 * Moves an object between its JSON form and a file: toJson() and fromJson() of the derived class
 * do the converting, while this code handles the file and puts its path in front of each read
 * error.
 */
#include "VDLJsonHelper.h"
#include "WholeFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

bool VDLJsonHelper::saveJsonAs(const QString &path, int format) const
{
    // Any value other than Compact gives indented text.
    const auto jsonFormat = format == Compact ? QJsonDocument::Compact : QJsonDocument::Indented;
    return WholeFile(path).write(QJsonDocument(toJson()).toJson(jsonFormat));
}

bool VDLJsonHelper::readJsonFromFile(const QString &path, int /*format*/)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Parsing also succeeds on a list at the top level, so the object test is separate and has its
    // own message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        m_lastError = parseError.error != QJsonParseError::NoError
            ? QStringLiteral("%1: %2 at offset %3").arg(path, parseError.errorString()).arg(parseError.offset)
            : QStringLiteral("%1: not a JSON object").arg(path);
        return false;
    }
    QString error;
    if (!fromJson(document.object(), &error)) {
        m_lastError = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    m_lastError.clear();
    return true;
}
