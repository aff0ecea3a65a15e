#pragma once

#include "TsTranslationMgr.h"
#include "quillet_export.h"

#include <QList>
#include <QMultiHash>
#include <QObject>

#include <memory>

class QTabBar;
class QTranslator;
class QWidget;

// Switches the interface language of a running application: installs compiled translations and
// then translates again the texts that live widgets show, mapping each shown text back to its
// source through the Linguist sources, without the widgets' own retranslation code.
//
// A translation set maps a file base name to its folder: "<folder>/<base>.qm" is installed and
// "<folder>/<base>.ts" is its source. Language folders by locale live in "<app dir>/translations"
// as "<locale>.qm", "<locale>.ts" and "qt_<locale>.qm".
class QUILLET_EXPORT LanguageTranslator : public QObject, public TsTranslationMgr
{
    Q_OBJECT
public:
    LanguageTranslator();
    ~LanguageTranslator() override;

    // Indexes the language shown now (the given set) and installs its compiled files.
    void init(const QMultiHash<QString, QString> &files);
    // Installs the language of `locale`, or failing that of the first system UI language that
    // has one; true when a translation was installed. On failure the language shown stays.
    bool changeLanguage(const QString &locale);
    // Installs the given set; with none of it loadable, falls back to the system UI languages.
    bool changeLanguageByQMFile(const QMultiHash<QString, QString> &files);

private:
    bool switchByLocale(const QString &preferred);
    void switchTexts(const QStringList &sources);
    void filterWidgetsByContextNames();
    void translate(const char *context, QWidget *widget, QTranslator *translator, const char *objectName);
    void do_translate(const char *context, QObject *object, QTranslator *translator, const char *objectName);
    void translateProperties(QObject *object, const char *context, const char *otherContext);
    void translateTabs(QTabBar *tabBar, const char *context, const char *otherContext);
    QString shownTranslation(const char *context, const QString &shown, const char *otherContext) const;

    QList<std::shared_ptr<QTranslator>> qmTranslators;
    std::shared_ptr<QTranslator> appTranslator;
    std::shared_ptr<QTranslator> qtTranslator;
};
