/*
 * Gives an application the style sheet and translations held in the built-in resources.
 * loadTranslations() and translationsPath() load into the same translator, so the latest load
 * decides what it holds.
 */
#include "Quillet.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QTranslator>
#include <QVariant>

namespace {
const char kStyleSheetPath[] = ":/css/normal.css";
const char kCatalogueDir[] = ":/translations";
const char kCataloguePattern[] = ":/translations/Quillet_%1.qm";
const char kCatalogueBaseName[] = "Quillet_%1";
} // namespace

Quillet::Quillet()
    : m_translator(std::make_unique<QTranslator>())
{
}

Quillet::~Quillet() = default;

void Quillet::LoadStyleFile(QApplication &app)
{
    const QString sheet = styleSheet();
    if (sheet.isEmpty()) {
        qDebug() << "normal.css Open failed";
        return;
    }
    qDebug() << "normal.css Open success";
    // Appended, so the application's earlier rules stay; between equally specific rules the later
    // one wins.
    app.setStyleSheet(app.styleSheet() + sheet);
}

QString Quillet::styleSheet()
{
    QFile file(QString::fromLatin1(kStyleSheetPath));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void Quillet::loadTranslations(const QCoreApplication &app)
{
    const QString locale = app.property("app_locale").toString();
    // An empty directory, delimiters and suffix give QTranslator's standard search: "en_US" falls
    // back to "Quillet_en.qm".
    if (!m_translator->load(QString::fromLatin1(kCataloguePattern).arg(locale)))
        return;
    // Installed once, however often the host asks.
    QCoreApplication::removeTranslator(m_translator.get());
    // Qt searches the translator installed last first, so a repeated call also moves this one to
    // the front.
    QCoreApplication::installTranslator(m_translator.get());
}

void Quillet::translationsPath(const QString &locale, QString &baseName, QString &directory)
{
    if (locale.isEmpty())
        return;
    // Loads only to learn whether a catalogue exists; on failure both output arguments stay as
    // they were.
    if (!m_translator->load(QString::fromLatin1(kCataloguePattern).arg(locale)))
        return;
    directory = QString::fromLatin1(kCatalogueDir);
    // Keeps the locale as given: "en_US" yields "Quillet_en_US" even when the search fell back to
    // "Quillet_en.qm".
    baseName = QString::fromLatin1(kCatalogueBaseName).arg(locale);
}
