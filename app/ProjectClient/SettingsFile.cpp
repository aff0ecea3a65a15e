#include "SettingsFile.h"

#include "AppSettings.h"

SettingsFile::SettingsFile()
    : QSettings(settingsFilePath(), QSettings::IniFormat)
{
    setIniCodec("UTF-8");
}
