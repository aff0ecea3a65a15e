#include "SettingsFile.h"

#include "AppSettings.h"

SettingsFile::SettingsFile()
    : QSettings(settingsFilePath(), QSettings::IniFormat)
{
    setIniCodec("UTF-8");
}

QString SettingsFile::text(const QVariant &value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

std::optional<bool> SettingsFile::switchValue(const QVariant &value)
{
    if (!value.isValid())
        return false;
    const QString word = text(value).trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}
