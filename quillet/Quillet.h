#pragma once

#include "quillet_export.h"

#include <QString>

#include <memory>

class QApplication;
class QCoreApplication;
class QTranslator;

// Hands the library's own style sheet and translation catalogue to the host application. The host
// keeps one for its whole run; destroying it takes the catalogue out of the application again.
class QUILLET_EXPORT Quillet
{
public:
    Quillet();
    ~Quillet();
    Quillet(const Quillet &) = delete;
    Quillet &operator=(const Quillet &) = delete;

    // Appends ":/css/normal.css" to the application's style sheet, so the library's rules win over
    // host rules of equal specificity. Each call appends again.
    void LoadStyleFile(QApplication &app);
    // The text of ":/css/normal.css", for a host that sets its whole style sheet at once; empty when
    // it cannot be read.
    static QString styleSheet();

    // Loads the catalogue of the locale held in the application property "app_locale" and
    // installs it when it loads.
    void loadTranslations(const QCoreApplication &app);

    // Loads the catalogue of `locale` without installing it; on success reports where it lives.
    // Leaves both outputs untouched when the locale is empty or has no catalogue.
    void translationsPath(const QString &locale, QString &baseName, QString &directory);

private:
    std::unique_ptr<QTranslator> m_translator;
};
