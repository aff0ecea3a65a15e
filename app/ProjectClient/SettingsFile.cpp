#include "SettingsFile.h"

#include "AppSettings.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>
#include <WholeFile.h>

SettingsFile::SettingsFile()
    : QSettings(settingsFilePath(), QSettings::IniFormat)
{
    setIniCodec("UTF-8");
}

QString SettingsFile::text(const QVariant &value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    // A list with an item starting with "@" (or one QSettings wrote as "@String(...)", holding a zero
    // character) reads as a list of variants, which has no text of its own.
    if (value.type() == QVariant::List) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items << item.toString();
        return items.join(QLatin1Char(','));
    }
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

// A line that is no setting (a note, a line without "=") makes QSettings call the whole file
// unreadable, though it reads the rest and leaves such lines out whenever it writes the file. They
// are left out here before the write, so that a note written by hand does not stop every save; the
// log names each once a run. Lines are told apart as QSettings reads them, or a setting it reads
// would be lost or a line it refuses kept.
static QByteArray withoutLinesLeftOut(const QString &path, QByteArray text)
{
    static QSet<QByteArray> reported;
    // QSettings skips a byte order mark at the start.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QByteArray kept;
    kept.reserve(text.size());
    int start = 0;
    while (start < text.size()) {
        // One line as QSettings reads it: a line feed or a carriage return ends it, a "\" escapes the
        // next character, the line's end too, and a quoted value goes on over lines; an "=" in quotes
        // or after a ";" note marks no setting.
        bool inQuotes = false;
        bool note = false;
        int noteAt = -1;
        bool closed = false;
        bool equals = false;
        int end = start;
        for (; end < text.size(); ++end) {
            const char ch = text.at(end);
            if ((ch == '\n' || ch == '\r') && (note || !inQuotes))
                break;
            if (note)
                continue;
            if (ch == '\\') {
                ++end;
                const QByteArray pair = text.mid(end, 2);
                if (pair == "\r\n" || pair == "\n\r")
                    ++end;
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (!inQuotes && ch == ';') {
                note = true;
                noteAt = end;
            } else if (!inQuotes && ch == '=') {
                equals = true;
            } else if (ch == ']') {
                closed = true;
            }
        }
        const QByteArray raw = text.mid(start, end - start);
        const QByteArray beforeNote = noteAt >= 0 ? text.mid(start, noteAt - start) : raw;
        // The line's break, where it has one: a quote left open runs to the end of the text, and a
        // break added there would be a part of its value.
        const QByteArray lineEnd = end < text.size() ? QByteArray(1, text.at(end)) : QByteArray();
        start = end + 1;
        const QByteArray line = raw.trimmed();
        const bool setting = line.isEmpty() || line.startsWith(';') || (line.startsWith('[') ? closed : equals);
        if (setting) {
            kept += raw + lineEnd;
            continue;
        }
        // A section name without its "]" (none, or one after a ";" note) still opens its section,
        // up to the note or the line's end: left out, the keys under it would move to another
        // section. It stays, closed.
        if (line.startsWith('[')) {
            kept += '[' + beforeNote.trimmed().mid(1).trimmed() + ']' + lineEnd;
            continue;
        }
        if (!reported.contains(line)) {
            reported.insert(line);
            qWarning().noquote() << "settings: the line" << QString::fromUtf8(line) << "of" << path
                                 << "is no setting and is left out of the file";
        }
    }
    return kept;
}

bool SettingsFile::write(const std::function<void(QSettings &)> &change)
{
    const QString path = settingsFilePath();
    const QFileInfo info(path);
    const auto failed = [&path](const QString &why) {
        qWarning().noquote() << "settings: not written to" << path << "-" << why;
        return false;
    };
    // A file that cannot be read is written anew from what the change holds, as QSettings does.
    QByteArray earlier;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        earlier = file.readAll();
    file.close();
    // QSettings writes the file as it always does, but into a scratch copy beside it: it puts its file
    // in place even when flushing the last bytes failed. Names QSettings has not met in this process,
    // so that it reads each of them from the disk and not from its cache.
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                         + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString scratch = stem + QStringLiteral(".ini");
    const QString readBack = stem + QStringLiteral(".check.ini");
    const auto removeScratch = qScopeGuard([&] {
        QFile::remove(scratch);
        QFile::remove(readBack);
    });
    earlier = withoutLinesLeftOut(path, earlier);
    if (!earlier.isEmpty() && !WholeFile(scratch).write(earlier))
        return failed(QStringLiteral("a copy beside it could not be written"));
    QStringList keys;
    {
        QSettings settings(scratch, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        if (settings.status() == QSettings::FormatError)
            return failed(QStringLiteral("its text cannot be read as settings"));
        change(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return failed(QStringLiteral("the copy could not be written"));
        keys = settings.allKeys();
    }
    QByteArray bytes;
    if (!keys.isEmpty()) {
        // Whole when every key reads back and the last line has its end: a cut loses keys or the end.
        QFile::rename(scratch, readBack);
        QSettings check(readBack, QSettings::IniFormat);
        check.setIniCodec("UTF-8");
        QFile copy(readBack);
        if (copy.open(QIODevice::ReadOnly))
            bytes = copy.readAll();
        // A key under an empty section name ("[]") reads as "/key" and is written under [General], from
        // where it reads as "key": the same key to QSettings.
        const auto normalized = [](QStringList list) {
            for (QString &key : list) {
                while (key.startsWith(QLatin1Char('/')))
                    key.remove(0, 1);
            }
            list.sort();
            return list;
        };
        const QStringList found = normalized(check.allKeys());
        keys = normalized(keys);
        if (found != keys || !bytes.endsWith('\n'))
            return failed(QStringLiteral("the copy was cut short"));
    }
    return WholeFile(path).write(bytes);
}
