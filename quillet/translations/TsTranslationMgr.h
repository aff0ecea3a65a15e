#pragma once

#include "quillet_export.h"

#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <string>

class QXmlStreamReader;

// One message of a Linguist source, as the reverse lookup keeps it.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
};

// Indexes Qt Linguist sources (.ts) so that a text a live widget shows now, in the language shown
// so far, can be mapped back to its source text and context and translated again through the
// translators installed for the next language. Only the run-time language switcher uses it.
class QUILLET_EXPORT TsTranslationMgr
{
public:
    TsTranslationMgr();
    TsTranslationMgr(const TsTranslationMgr &other);
    TsTranslationMgr(TsTranslationMgr &&other) noexcept;
    TsTranslationMgr &operator=(const TsTranslationMgr &other);
    TsTranslationMgr &operator=(TsTranslationMgr &&other) noexcept;
    ~TsTranslationMgr();

protected:
    // Rebuilds the context and source indexes from the given files, then matches the contexts
    // against the object names of the live widgets.
    void loadContexts(const QStringList &paths);
    // Rebuilds the translation-to-source indexes from the given files.
    void loadLanguageTranslations(const QStringList &paths);

    // The text translated by the translators installed now. `context` and `otherContext` are UTF-8;
    // `otherContext` may be null.
    QString getTranslation(const char *context, const QString &text, const char *otherContext = nullptr) const;

    static bool isFormattedString(const std::string &text);
    static QString matchFormattedText(const QString &text, const QStringList &pieces, bool &matched, QStringList &parts);
    static void findDifferences(const QString &text, const QStringList &pieces, QStringList &differences);
    static std::string convertToHtmlEntities(const std::string &text);
    static std::string replaceEntities(const std::string &text);

    QStringList contextNames;
    QStringList widgetContextNames;
    QStringList otherContextNames;
    QMap<QString, QString> sourceContexts;
    QMultiMap<QString, QString> formattedSources;
    QMultiMap<QString, QString> translationSources;
    QMultiMap<QString, TsMessage> translationMessages;

private:
    struct Lookup
    {
        QString result;
        QString key; // the lookup text after the reverse step
    };

    QString lookup(const char *context, const QString &text, const char *otherContext, int depth) const;
    Lookup lookupChain(const char *context, QString s, const char *otherContext, int depth) const;
    void readContexts(QXmlStreamReader &xml);
    void readTranslations(QXmlStreamReader &xml);
};
