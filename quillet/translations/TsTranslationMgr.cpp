/*
 * Reads Linguist sources into in-memory indexes and uses them to translate a shown text again
 * while the application runs. walkTs() streams a file as tokens to a visitor: loadContexts() keeps
 * which context a source text belongs to, loadLanguageTranslations() keeps which messages a shown
 * text may come from. getTranslation() changes neither index; it works from what the loaders last
 * stored, turns a shown text back into its source and asks the translators installed at that
 * moment. Each loader clears its own indexes first, so all files of a set must go in one call.
 */
#include "TsTranslationMgr.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <QXmlStreamReader>

#include <cstring>
#include <functional>

namespace {

// Two messages whose source and translation are each other's swapped texts would send the lookup
// back and forth for ever; past this depth the text comes back as it is.
constexpr int kMaxLookupDepth = 16;

// Location carries no text, only the fact that the message has one; both loaders ignore messages
// without it.
enum class TsToken { MessageStart, Location, Source, Translation, MessageEnd, ContextEnd };
using TsVisitor = std::function<void(TsToken token, const QString &context, const QString &text)>;

// Walks a Linguist source and reports the parts both loaders look at. Only element names count;
// attributes (unfinished, obsolete, plural flags, file and line) are not read. The walk ends at the
// first XML error; a context cut short by it is still reported as ended, a message is not.
void walkTs(QIODevice *device, bool withTranslations, const TsVisitor &visit)
{
    QXmlStreamReader xml(device);
    QString context;
    bool inContext = false;
    bool inMessage = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("context")) {
                inContext = true;
                context.clear();
            } else if (name == QLatin1String("name")) {
                // Reads through the closing tag, so name, source and translation never reach the
                // EndElement branch. A child element inside counts as an XML error and ends the
                // walk.
                const QString text = xml.readElementText();
                if (xml.hasError())
                    break;
                context = text;
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                visit(TsToken::MessageStart, context, QString());
            } else if (name == QLatin1String("location")) {
                if (inMessage)
                    visit(TsToken::Location, context, QString());
            } else if (name == QLatin1String("source")
                       || (withTranslations && name == QLatin1String("translation"))) {
                // Decided before readElementText() moves the reader on, because name refers to the
                // reader's current token.
                const bool isSource = name == QLatin1String("source");
                const QString text = xml.readElementText();
                if (xml.hasError())
                    break;
                visit(isSource ? TsToken::Source : TsToken::Translation, context, text);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("message")) {
                inMessage = false;
                visit(TsToken::MessageEnd, context, QString());
            } else if (name == QLatin1String("context")) {
                inContext = false;
                visit(TsToken::ContextEnd, context, QString());
            }
        }
    }
    // Without this, a context whose sources were already visited before the error would never be
    // considered for contextNames.
    if (xml.hasError() && inContext)
        visit(TsToken::ContextEnd, context, QString());
}

// A null context and an empty one are alike here: both match only records whose context is empty.
bool sameContext(const QString &recordContext, const char *context)
{
    if (!context)
        return recordContext.isEmpty();
    return recordContext == QString::fromUtf8(context);
}

// Only the two quote characters change, so Don't becomes Don&apos;t while & and < stay. Working
// byte by byte is sound for UTF-8, where a quote's byte never occurs inside a longer character.
std::string toEntities(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\'')
            out += "&apos;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

QString entityForm(const QString &text)
{
    return QString::fromStdString(toEntities(text.toStdString()));
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::string::size_type pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

} // namespace

TsTranslationMgr::TsTranslationMgr() = default;
TsTranslationMgr::TsTranslationMgr(const TsTranslationMgr &other) = default;
TsTranslationMgr::TsTranslationMgr(TsTranslationMgr &&other) noexcept = default;
TsTranslationMgr &TsTranslationMgr::operator=(const TsTranslationMgr &other) = default;
TsTranslationMgr &TsTranslationMgr::operator=(TsTranslationMgr &&other) noexcept = default;
TsTranslationMgr::~TsTranslationMgr() = default;

// Files are read in the given order, and for a source text found several times the last context
// read wins. The widget match is a snapshot: widgets created or renamed later are not seen until
// the next call.
void TsTranslationMgr::loadContexts(const QStringList &paths)
{
    contextNames.clear();
    sourceContexts.clear();
    formattedSources.clear();
    widgetContextNames.clear();

    // How often each context name stands among the values of sourceContexts right now.
    QHash<QString, int> valueCounts;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qDebug().noquote() << QStringLiteral("%1 open fail").arg(path);
            continue;
        }
        bool located = false;
        walkTs(&file, false, [&](TsToken token, const QString &context, const QString &text) {
            switch (token) {
            case TsToken::MessageStart:
                located = false;
                break;
            case TsToken::Location:
                located = true;
                break;
            case TsToken::Source: {
                // A location after the source does not count here.
                if (text.isEmpty() || !located)
                    break;
                // Taking over a text moves its count from the old context to the new one, so the
                // old value must be read before it is overwritten. If "Open" stands in A and then
                // in B, A drops from 1 to 0 and B rises to 1; a repeat within A leaves A at 1.
                const auto it = sourceContexts.find(text);
                if (it != sourceContexts.end()) {
                    --valueCounts[it.value()];
                    it.value() = context;
                } else {
                    sourceContexts.insert(text, context);
                }
                ++valueCounts[context];
                if (isFormattedString(text.toStdString()))
                    formattedSources.insert(text, context);
                break;
            }
            case TsToken::ContextEnd:
                // Judged once, when the context closes: a name already listed stays even if a
                // later context takes over all its texts.
                if (!context.isEmpty() && valueCounts.value(context) > 0 && !contextNames.contains(context))
                    contextNames.append(context);
                break;
            case TsToken::Translation:
            case TsToken::MessageEnd:
                break;
            }
        });
    }

    // Starts as a copy of all context names and loses those that a live widget bears. Two widgets
    // with the same name put it into widgetContextNames twice, while the second removal finds
    // nothing.
    QStringList others = contextNames;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (const QWidget *widget : widgets) {
        const QString name = widget->objectName();
        if (!contextNames.contains(name))
            continue;
        widgetContextNames.append(name);
        others.removeOne(name);
    }
    otherContextNames = others;
}

void TsTranslationMgr::loadLanguageTranslations(const QStringList &paths)
{
    translationSources.clear();
    translationMessages.clear();

    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool located = false;
        QString source;
        QString translation;
        walkTs(&file, true, [&](TsToken token, const QString &context, const QString &text) {
            switch (token) {
            case TsToken::MessageStart:
                located = false;
                source.clear();
                translation.clear();
                break;
            case TsToken::Location:
                located = true;
                break;
            case TsToken::Source:
                if (!text.isEmpty())
                    source = text;
                break;
            case TsToken::Translation:
                if (!text.isEmpty())
                    translation = text;
                break;
            case TsToken::MessageEnd: {
                // Checked at the end of the message, so here a location counts wherever it stands
                // inside it.
                if (!located || source.isEmpty())
                    break;
                // The interface shows the source where a translation is empty, so such a message
                // is indexed under its own source text.
                const QString shown = translation.isEmpty() ? source : translation;
                // Text pairs are kept once, but translationMessages takes every message, since the
                // same pair may occur in several contexts.
                if (!translationSources.contains(shown, source))
                    translationSources.insert(shown, source);
                translationMessages.insert(shown, TsMessage{context, source, shown});
                break;
            }
            case TsToken::ContextEnd:
                break;
            }
        });
    }
}

QString TsTranslationMgr::getTranslation(const char *context, const QString &text, const char *otherContext) const
{
    return lookup(context, text, otherContext, 0);
}

QString TsTranslationMgr::lookup(const char *context, const QString &text, const char *otherContext, int depth) const
{
    const QString s = entityForm(text);
    if (depth >= kMaxLookupDepth)
        return s;
    // Compared with the key after the reverse step, not with the text passed in: a text that was
    // only mapped back to its source has not been translated yet.
    const Lookup found = lookupChain(context, s, otherContext, depth);
    // The catalogues and the translators hold quotes as plain characters, so a text with quotes
    // only translates in its plain form; try that before giving up.
    if (found.result == found.key && s != text) {
        const Lookup plain = lookupChain(context, text, otherContext, depth);
        if (plain.result != plain.key)
            return plain.result;
    }
    return found.result;
}

TsTranslationMgr::Lookup TsTranslationMgr::lookupChain(const char *context, QString s, const char *otherContext,
                                                       int depth) const
{
    // Reverse step: a text shown in the old language becomes its source.
    if (!sourceContexts.contains(s) && translationSources.contains(s)) {
        // Records with the same key come newest first, so the latest loaded message of either
        // context decides.
        for (auto it = translationMessages.constFind(s); it != translationMessages.cend() && it.key() == s; ++it) {
            if (sameContext(it->context, context) || sameContext(it->context, otherContext)) {
                s = it->source;
                break;
            }
        }
        // When no context matched, s is still the shown text and its newest record supplies the
        // source.
        const auto first = translationMessages.constFind(s);
        if (first != translationMessages.cend())
            s = first->source;
    }

    // translate() returns the source text when no translator knows it, so a result equal to s
    // means "not found" in each step below. A translation identical to its source therefore also
    // moves on to the next step.
    const QByteArray key = s.toUtf8();
    QString result = QCoreApplication::translate(context, key.constData(), nullptr, -1);
    // A lookup on behalf of a nameless context runs without a context of its own.
    if (result == s && otherContext && (!context || std::strcmp(otherContext, context) != 0)
        && contextNames.contains(QString::fromUtf8(otherContext)))
        result = QCoreApplication::translate(otherContext, key.constData(), nullptr, -1);
    if (result == s) {
        const auto it = sourceContexts.constFind(s);
        if (it != sourceContexts.cend())
            result = QCoreApplication::translate(it.value().toUtf8().constData(), key.constData(), nullptr, -1);
    }
    // Covers a text that is both a source and another message's translation, which the reverse
    // step leaves alone. If "Start" is a known source but also the shown form of "Begin", and no
    // translator knows "Start", the lookup runs again with "Begin".
    if (result == s && translationSources.contains(s)) {
        bool called = false;
        for (auto it = translationMessages.constFind(s); it != translationMessages.cend() && it.key() == s; ++it) {
            // An untranslated message leads back to the same text, and following it would only use
            // up the depth.
            if (it->source == s)
                continue;
            if (sameContext(it->context, context)) {
                result = lookup(context, it->source, otherContext, depth + 1);
                called = true;
                break;
            }
            // The contexts change places, so the one that matched is asked first in the nested
            // lookup.
            if (sameContext(it->context, otherContext)) {
                result = lookup(otherContext, it->source, context, depth + 1);
                called = true;
                break;
            }
        }
        // No record fits either context, so the newest one is followed, unless it leads back to s.
        const auto first = translationMessages.constFind(s);
        if (!called && first != translationMessages.cend() && first->source != s)
            result = lookup(context, first->source, otherContext, depth + 1);
    }
    return Lookup{result, s};
}

// A placeholder is what the pattern "%\d+" finds anywhere: a percent sign and an ASCII digit.
bool TsTranslationMgr::isFormattedString(const std::string &text)
{
    // Comparing i + 1 keeps an empty text from wrapping size() - 1 around. "%1 of 2" counts as
    // formatted; "100%", "%n" and "%L1" do not.
    for (std::string::size_type i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '0' && text[i + 1] <= '9')
            return true;
    }
    return false;
}

// Finds the pieces in order, collects them and the text between them in parts, and returns what
// follows the last one. "Page 3 of 10" with "Page " and " of " gives the parts "Page ", "3", " of
// " and returns "10". With no non-empty piece matched is not written, so the caller must set it
// beforehand.
QString TsTranslationMgr::matchFormattedText(const QString &text, const QStringList &pieces, bool &matched,
                                             QStringList &parts)
{
    if (pieces.isEmpty())
        return text;
    const QString &piece = pieces.first();
    if (piece.isEmpty())
        return matchFormattedText(text, pieces.mid(1), matched, parts);
    const int at = text.indexOf(piece, 0, Qt::CaseSensitive);
    // A missing piece ends the match with false even after earlier hits, whose parts stay in the
    // list.
    if (at < 0) {
        matched = false;
        return text;
    }
    if (at > 0)
        parts.append(text.left(at));
    parts.append(piece);
    matched = true;
    return matchFormattedText(text.mid(at + piece.size()), pieces.mid(1), matched, parts);
}

// Collects only the text in front of each piece: "Page 3 of 10" with "Page " and " of " yields
// "3", and the trailing "10" is left out. At a missing piece it stops and keeps what it has so
// far.
void TsTranslationMgr::findDifferences(const QString &text, const QStringList &pieces, QStringList &differences)
{
    QString rest = text;
    for (const QString &piece : pieces) {
        const int at = rest.indexOf(piece, 0, Qt::CaseSensitive);
        if (at < 0)
            return;
        if (at > 0)
            differences.append(rest.left(at));
        rest = rest.mid(at + piece.size());
    }
}

std::string TsTranslationMgr::convertToHtmlEntities(const std::string &text)
{
    return toEntities(text);
}

// Undoes convertToHtmlEntities() for both quotes; other entities such as &amp; stay as they are.
std::string TsTranslationMgr::replaceEntities(const std::string &text)
{
    std::string out = text;
    replaceAll(out, "&apos;", "'");
    replaceAll(out, "&quot;", "\"");
    return out;
}
