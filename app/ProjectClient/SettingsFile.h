#pragma once

#include <QSettings>

#include <functional>
#include <optional>

// The program's settings file as every reader and writer opens it: ini format, values in UTF-8.
// QSettings objects on one file share what they last read of it, so one opened another way would
// read the whole file in another encoding and write all of it back so.
class SettingsFile : public QSettings
{
public:
    SettingsFile();

    // The text of a value: QSettings turns an unquoted value with commas into a list, of strings or,
    // where an item starts with "@", of variants.
    static QString text(const QVariant &value);
    // A switch as the file holds it: "true" or "1" on, "false" or "0" off, a missing key off; none
    // for any other text, which is no switch and is refused.
    static std::optional<bool> switchValue(const QVariant &value);

    // Makes `change` to the settings file and puts the file in place only when it was written whole;
    // false, with the file as it was, when not. Every change to the file goes this way, never through
    // setValue() on a SettingsFile, which QSettings writes in place of the file even when the disk
    // filled part way.
    static bool write(const std::function<void(QSettings &)> &change);
};
