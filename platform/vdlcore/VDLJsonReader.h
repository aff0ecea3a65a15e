#pragma once

#include "vdlcore_export.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QString>
#include <QStringList>

// Reads typed members of JSON objects for the libraries' file formats. A missing member gives the
// fallback; a member of the wrong type or out of range gives the fallback too and records the first
// problem with its place ("ports[1].rect: expected [x, y, width, height]"), so a reader takes every
// field and checks ok() once at the end.
class VDLCORE_EXPORT VDLJsonReader
{
public:
    // Names the place of the members read while it lives ("senderCards[2]").
    class Scope
    {
    public:
        Scope(VDLJsonReader &reader, const QString &name) : m_reader(reader) { m_reader.m_context.append(name); }
        ~Scope() { m_reader.m_context.removeLast(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        VDLJsonReader &m_reader;
    };

    qint64 integer(const QJsonObject &object, const QString &key, qint64 fallback, qint64 min, qint64 max);
    double number(const QJsonObject &object, const QString &key, double fallback);
    bool boolean(const QJsonObject &object, const QString &key, bool fallback);
    QString string(const QJsonObject &object, const QString &key, const QString &fallback = {});
    QJsonArray array(const QJsonObject &object, const QString &key);
    QJsonObject object(const QJsonObject &object, const QString &key);
    QRectF rect(const QJsonObject &object, const QString &key);
    // Hexadecimal digits, blanks between bytes allowed ("55 aa cc 33").
    QByteArray hex(const QJsonObject &object, const QString &key);
    QByteArray base64(const QJsonObject &object, const QString &key);

    // Records a problem found by the caller.
    void fail(const QString &key, const QString &problem);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    static QJsonArray rectToJson(const QRectF &rect);

private:
    QString place(const QString &key) const;

    QStringList m_context;
    QString m_error;
};
