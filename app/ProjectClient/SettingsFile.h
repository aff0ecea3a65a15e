#pragma once

#include <QSettings>

// The program's settings file as every reader and writer opens it: ini format, values in UTF-8.
// QSettings objects on one file share what they last read of it, so one opened another way would
// read the whole file in another encoding and write all of it back so.
class SettingsFile : public QSettings
{
public:
    SettingsFile();
};
