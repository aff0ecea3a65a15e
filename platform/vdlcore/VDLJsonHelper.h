#pragma once

#include "vdlcore_export.h"

#include <QJsonObject>
#include <QString>

// Saves an object of the connection model as a JSON file and reads it back. A file that does not
// hold a valid object leaves the object as it was.
class VDLCORE_EXPORT VDLJsonHelper
{
public:
    // Formats of saveJsonAs: 0 indented, 1 compact.
    enum Format { Indented = 0, Compact = 1 };

    virtual ~VDLJsonHelper() = default;

    bool saveJsonAs(const QString &path, int format) const;
    bool readJsonFromFile(const QString &path, int format);
    // Why the last readJsonFromFile failed.
    QString lastError() const { return m_lastError; }

    virtual QJsonObject toJson() const = 0;
    // Fills the object from the JSON form; on false the object is unchanged and error says why.
    virtual bool fromJson(const QJsonObject &json, QString *error) = 0;

protected:
    VDLJsonHelper() = default;
    VDLJsonHelper(const VDLJsonHelper &) = default;
    VDLJsonHelper &operator=(const VDLJsonHelper &) = default;

private:
    QString m_lastError;
};
