#pragma once

// Runs Qt's Linguist tools for tests that need real catalogues or an independent reading of ours.

#include <QFile>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace LinguistTools {

inline QString find(const QString &tool)
{
    const QString found = QStandardPaths::findExecutable(tool);
    return found.isEmpty() ? QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/lib/qt5/bin")}) : found;
}

// Runs a tool to completion; false (with its output in `error`) when it fails to run or exits non-zero.
// `warnings` receives what it wrote to standard error either way.
inline bool run(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr, QString *error = nullptr,
                QString *warnings = nullptr)
{
    QProcess process;
    process.start(find(tool), arguments);
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput();
    const QString standardError = QString::fromLocal8Bit(process.readAllStandardError());
    if (warnings)
        *warnings = standardError;
    if (!ok && error)
        *error = standardError + process.errorString();
    return ok;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

using MessageKey = QPair<QString, QString>; // (context, source)
using Catalogue = QMap<MessageKey, QString>; // -> translation

// Separates the forms of a numerus translation in a Catalogue.
inline QChar formSeparator()
{
    return QChar(0x9c);
}

inline QString unquote(const QByteArray &quoted)
{
    QByteArray out;
    const QByteArray body = quoted.mid(1, quoted.size() - 2);
    for (int i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) {
            const char next = body[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += body[i];
        }
    }
    return QString::fromUtf8(out);
}

// Reads lconvert's gettext output; lconvert writes the context as "msgctxt \"<context>|\"", marks
// unfinished messages "fuzzy" and comments obsolete ones out, so they are not read.
inline Catalogue readPo(const QByteArray &po, QSet<MessageKey> *unfinished = nullptr)
{
    Catalogue catalogue;
    QString ignored;
    QString *field = nullptr;
    QString context, source, translation;
    bool fuzzy = false;
    const auto flush = [&] {
        if (source.isEmpty()) // the header, or nothing read yet
            return;
        const MessageKey key{context.left(context.lastIndexOf(QLatin1Char('|'))), source};
        catalogue.insert(key, translation);
        if (fuzzy && unfinished)
            unfinished->insert(key);
        context.clear();
        source.clear();
        translation.clear();
        fuzzy = false;
    };
    for (const QByteArray &rawLine : po.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith("#,")) {
            flush();
            fuzzy = line.contains("fuzzy");
        } else if (line.startsWith("msgctxt ")) {
            flush();
            field = &context;
            *field = unquote(line.mid(8));
        } else if (line.startsWith("msgid_plural ")) {
            field = &ignored;
        } else if (line.startsWith("msgid ")) {
            field = &source;
            *field = unquote(line.mid(6));
        } else if (line.startsWith("msgstr ")) {
            field = &translation;
            *field = unquote(line.mid(7));
        } else if (line.startsWith("msgstr[")) {
            const int end = line.indexOf("] ");
            if (end < 0)
                continue;
            field = &translation;
            if (line.mid(7, end - 7) != "0")
                *field += formSeparator();
            else
                field->clear();
            *field += unquote(line.mid(end + 2));
        } else if (line.startsWith('"') && field) {
            *field += unquote(line);
        }
    }
    flush();
    return catalogue;
}

// A Linguist source (or compiled catalogue) as lconvert reads it.
inline bool readCatalogue(const QString &file, Catalogue *catalogue, QString *error,
                          QSet<MessageKey> *unfinished = nullptr)
{
    QByteArray po;
    if (!run(QStringLiteral("lconvert"), {QStringLiteral("-i"), file, QStringLiteral("-of"), QStringLiteral("po")}, &po,
             error))
        return false;
    *catalogue = readPo(po, unfinished);
    return true;
}

} // namespace LinguistTools

// Skips the test when a Linguist tool is missing, naming it.
#define REQUIRE_LINGUIST_TOOL(tool)                                                                \
    do {                                                                                           \
        if (LinguistTools::find(QStringLiteral(tool)).isEmpty())                                   \
            QSKIP(tool " (Qt Linguist tools) is not installed");                                   \
    } while (false)
