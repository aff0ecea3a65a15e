#pragma once

// The program's catalogues in tests of the words a page shows: a language's catalogue compiled
// afresh from its Linguist source and installed while the object lives, and the translation a
// catalogue holds for one source text.

#include "LinguistTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

namespace CatalogueKit {

inline QString linguistSource(const QString &language)
{
    return QStringLiteral(CATALOGUE_SOURCE_DIR "/VeltraQorin V2_%1.ts").arg(language);
}

class Installed
{
public:
    explicit Installed(const QString &language)
    {
        const QString compiled = m_dir.filePath(language + QStringLiteral(".qm"));
        m_loaded = m_dir.isValid()
                   && LinguistTools::run(QStringLiteral("lrelease"),
                                         {QStringLiteral("-silent"), linguistSource(language), QStringLiteral("-qm"), compiled},
                                         nullptr, &m_error)
                   && m_translator.load(compiled);
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Installed()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

    bool loaded() const { return m_loaded; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QTranslator m_translator;
    QString m_error;
    bool m_loaded = false;
};

// The finished translation of one source text in a language's catalogue; empty when there is none.
inline QString translation(const QString &language, const QString &context, const QString &text)
{
    LinguistTools::Catalogue catalogue;
    QSet<LinguistTools::MessageKey> unfinished;
    QString error;
    const LinguistTools::MessageKey key{context, text};
    if (!LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error, &unfinished) || unfinished.contains(key))
        return QString();
    return catalogue.value(key);
}

// True when both Chinese catalogues translate the text into Chinese.
inline bool chineseTranslates(const QString &context, const QString &text)
{
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const QString &language : {QStringLiteral("zh_CN"), QStringLiteral("zh_TW")}) {
        if (!han.match(translation(language, context, text)).hasMatch())
            return false;
    }
    return true;
}

} // namespace CatalogueKit
