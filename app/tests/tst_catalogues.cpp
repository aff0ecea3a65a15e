#include "MainWindowTestKit.h"
#include "TestWall.h"

#include "LinguistTools.h"

#include "ProjectClient/CommonServices.h"
#include "ProjectClient/ProjectClient.h"

#include <VDLUIHelper.h>
#include <cuswidget/RoundedMenu.h>

#include <QAction>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

using Core::Internal::MainWindow;
using LinguistTools::Catalogue;
using LinguistTools::MessageKey;

namespace {

const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};

QString linguistSource(const QString &language)
{
    return QStringLiteral(CATALOGUE_SOURCE_DIR "/VeltraQorin V2_%1.ts").arg(language);
}

QString describe(const MessageKey &key)
{
    return key.first + QLatin1Char('|') + key.second;
}

// Han characters and the full-width punctuation that goes with them.
bool hasChinese(const QString &text)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(text).hasMatch();
}

// A wording in Chinese has Han characters; an English text may still end in a full-width colon.
bool hasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return han.match(text).hasMatch();
}

// The characters among `characters` that a font of `system` holds and draws nothing for.
QString blankInChineseFonts(const QSet<QChar> &characters, QFontDatabase::WritingSystem system)
{
    QString blank;
    const QStringList families = QFontDatabase().families(system);
    for (const QString &family : families) {
        QFont font(family, 20);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetrics metrics(font);
        for (const QChar character : characters) {
            if (character.isSpace() || blank.contains(character) || !metrics.inFont(character))
                continue;
            QImage glyph(48, 48, QImage::Format_RGB32);
            glyph.fill(Qt::white);
            QPainter painter(&glyph);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(8, 36, QString(character));
            painter.end();
            bool ink = false;
            for (int y = 0; y < glyph.height() && !ink; ++y) {
                for (int x = 0; x < glyph.width() && !ink; ++x)
                    ink = qGray(glyph.pixel(x, y)) < 128;
            }
            if (!ink)
                blank += character;
        }
    }
    return blank;
}

// The argument markers a translation must keep for QString::arg() and %n to fill it as they fill
// the source.
QStringList markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

// What the window and Qt say in each language, as a user sees it.
struct Seen
{
    QString screenButton;
    QString languageMenu;
    QString qtCancel;
};

Seen expectedIn(const QString &language)
{
    if (language == QLatin1String("zh_CN"))
        return {QStringLiteral("屏幕"), QStringLiteral("语言"), QStringLiteral("取消")};
    if (language == QLatin1String("zh_TW"))
        return {QStringLiteral("螢幕"), QStringLiteral("語言"), QStringLiteral("取消")};
    return {QStringLiteral("Screen"), QStringLiteral("Language"), QStringLiteral("Cancel")};
}

} // namespace

// The program's own catalogues: they hold what lupdate finds in the program's sources, the Chinese
// ones completely; compiled beside the program they fill its Language menu and, after a switch and
// a restart, translate its window. The test runs from the program's folder, so it finds the
// compiled catalogues where the program does.
class tst_Catalogues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cataloguesCoverTheCode();
    void catalogueContents_data();
    void catalogueContents();
    void englishWording_data();
    void englishWording();
    void chineseWording_data();
    void chineseWording();
    void oneWordForTheSenderCard();
    void compiledBesideTheProgram_data();
    void compiledBesideTheProgram();
    void languageMenu();
    void switchLanguage_data();
    void switchLanguage();

private:
    // The program as it comes up with `language` saved: its translators and a window.
    void start(const QString &language);
    void stop();

    TestSettings m_settings;
    std::unique_ptr<CommonServices> m_services;
    std::unique_ptr<TestWindow> m_test;
};

void tst_Catalogues::initTestCase()
{
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_settings.apply();
    QVERIFY(TestWall::load(TestWall::twoCards()));
}

void tst_Catalogues::cataloguesCoverTheCode()
{
    REQUIRE_LINGUIST_TOOL("lupdate");
    REQUIRE_LINGUIST_TOOL("lconvert");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    QStringList arguments = {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
    const QDir app(QStringLiteral(APP_SOURCE_DIR));
    for (const QString &folder : app.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder != QLatin1String("tests"))
            arguments.append(app.filePath(folder));
    }
    // The gap pattern window, which the program shows in process, and the file writer the programs share.
    arguments.append(QDir::cleanPath(app.filePath(QStringLiteral("../seamwick/pattern"))));
    arguments.append(QDir::cleanPath(app.filePath(QStringLiteral("../common/wholefile"))));
    // The module-parameter dialog the parameter engine opens in the program.
    arguments.append(QDir::cleanPath(app.filePath(QStringLiteral("../platform/trimwise"))));
    arguments << QStringLiteral("-ts") << extracted;
    QString error;
    QString warnings;
    QVERIFY2(LinguistTools::run(QStringLiteral("lupdate"), arguments, nullptr, &error, &warnings), qPrintable(error));
    // A tr() that lupdate cannot place (a class without Q_OBJECT, a call it cannot read) is looked
    // up at run time under another context than the catalogue's, or not at all.
    QVERIFY2(warnings.trimmed().isEmpty(), qPrintable(warnings));
    Catalogue used;
    QVERIFY2(LinguistTools::readCatalogue(extracted, &used, &error), qPrintable(error));
    QVERIFY(used.size() > 100);

    for (const QString &language : kLanguages) {
        Catalogue shipped;
        QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &shipped, &error), qPrintable(error));
        QStringList missing;
        QStringList stale;
        for (auto it = used.cbegin(); it != used.cend(); ++it) {
            if (!shipped.contains(it.key()))
                missing.append(describe(it.key()));
        }
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
            if (!used.contains(it.key()))
                stale.append(describe(it.key()));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(language + QStringLiteral(" lacks: ") + missing.join(QStringLiteral("; "))));
        QVERIFY2(stale.isEmpty(), qPrintable(language + QStringLiteral(" no longer used: ") + stale.join(QStringLiteral("; "))));
    }
}

void tst_Catalogues::catalogueContents_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// The Chinese catalogues translate everything; the English one translates the texts written in
// Chinese and leaves the English ones to their source. No translation loses an argument marker.
void tst_Catalogues::catalogueContents()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    QFETCH(QString, language);
    Catalogue catalogue;
    QSet<MessageKey> unfinished;
    QString error;
    QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error, &unfinished), qPrintable(error));
    QVERIFY(!catalogue.isEmpty());
    const bool english = language == QLatin1String("en");

    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        const QString where = describe(it.key());
        const QString &source = it.key().second;
        const QStringList forms = it.value().split(LinguistTools::formSeparator());
        const bool translated = !unfinished.contains(it.key()) && !forms.contains(QString());
        if (!english || hasHan(source))
            QVERIFY2(translated, qPrintable(where));
        if (english)
            QVERIFY2(!hasChinese(it.value()), qPrintable(where));
        // The Chinese wordings the program is written in stay as they are.
        if (language == QLatin1String("zh_CN") && hasHan(source))
            QCOMPARE(it.value(), source);
        if (it.value().isEmpty())
            continue;
        for (const QString &form : forms)
            QVERIFY2(markers(form) == markers(source), qPrintable(where + QStringLiteral(" -> ") + form));
    }

    // Every character a Chinese wording uses is drawn by the Chinese fonts that say they hold it: a
    // Chinese system takes those fonts for it, and a glyph they draw empty leaves a gap in the text.
    if (!english) {
        QSet<QChar> characters;
        for (const QString &text : qAsConst(catalogue)) {
            for (const QChar character : text)
                characters.insert(character);
        }
        const QString blank = blankInChineseFonts(characters, language == QLatin1String("zh_CN")
                                                                  ? QFontDatabase::SimplifiedChinese
                                                                  : QFontDatabase::TraditionalChinese);
        QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("drawn empty: ") + blank));
    }
}

void tst_Catalogues::englishWording_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::newRow("quad screen") << "MCHDMIChipAdvSetting" << "Quardruple Screen" << "Quad screen";
    QTest::newRow("address") << "GroupSetting" << "IP adress" << "IP address";
    QTest::newRow("device status") << "GroupSetting" << "Dvice status" << "Device status";
    QTest::newRow("online") << "GroupSetting" << "Onlie" << "Online";
    QTest::newRow("receiving cards") << "MCReceiveCard" << "ReceiveCardNUm" << "Receiving cards";
    QTest::newRow("temperature unit") << "MCMonitor" << "celsius" << " \u00B0C";
    QTest::newRow("temperature unit, bus cards") << "MCMonitorPage" << "celsius" << " \u00B0C";
    QTest::newRow("detect again") << "GapDetectionDlg" << "ReDetction" << "Detect again";
    QTest::newRow("unknown status") << "GroupSetting" << "unKnow" << "Unknown";
    QTest::newRow("unknown card") << "GroupSetting" << "unknow" << "Unknown";
    QTest::newRow("default brightness") << "MCBrightnessStrategy" << "DefauleBrightness(%)" << "Default brightness (%)";
    QTest::newRow("default brightness, editor") << "MCUpdateBrightnessStrategy" << "DefauleBrightness(%)"
                                                << "Default brightness (%)";
    QTest::newRow("no strategies to delete") << "MCBrightnessStrategy" << "No strategys to delete."
                                             << "No strategies to delete.";
    QTest::newRow("no strategies to update") << "MCBrightnessStrategy" << "No strategys to update."
                                             << "No strategies to update.";
    QTest::newRow("imported, calibration") << "MCCorrect_new" << "Import Sucess!" << "Import succeeded!";
    QTest::newRow("imported, gap") << "mcgap_new" << "Import Sucess!" << "Import succeeded!";
    QTest::newRow("updating") << "MCUpgrade" << "updateing" << "Updating";
    QTest::newRow("updated") << "MCUpgrade" << "updateing success" << "Update succeeded";
    QTest::newRow("gap step, cut in the source") << "mcgap_new" << "High-pre..." << "High-precision";
}

// Source texts the program keeps as keys though they are misspelt: the English catalogue gives the
// words a user reads, and the Chinese ones translate them.
void tst_Catalogues::englishWording()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    const MessageKey key(context, source);
    for (const QString &language : kLanguages) {
        Catalogue catalogue;
        QSet<MessageKey> unfinished;
        QString error;
        QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error, &unfinished), qPrintable(error));
        QVERIFY2(catalogue.contains(key) && !unfinished.contains(key), qPrintable(language));
        if (language == QLatin1String("en"))
            QCOMPARE(catalogue.value(key), english);
        else
            QVERIFY2(hasHan(catalogue.value(key)) || catalogue.value(key) == QStringLiteral("\u00B0C"), qPrintable(language));
    }
}

void tst_Catalogues::chineseWording_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    // The screen page's colour group is the colour temperature, as its "CCT" says, not heat.
    QTest::newRow("colour temperature") << "mcScreen" << "Temperature" << "色温" << "色溫";
    // Traditional Chinese sets things with 設定; 設置 is the simplified wording.
    QTest::newRow("common settings") << "mcScreen" << "Common Setting" << "常用设置" << "常用設定";
}

// Wordings a Chinese reader would take for another thing.
void tst_Catalogues::chineseWording()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    for (const auto &[language, wording] : {std::pair{QStringLiteral("zh_CN"), simplified}, std::pair{QStringLiteral("zh_TW"), traditional}}) {
        Catalogue catalogue;
        QString error;
        QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error), qPrintable(error));
        QCOMPARE(catalogue.value(MessageKey(context, source)), wording);
    }
}

// The sender card has one name in each Chinese catalogue: a second one reads as another device.
void tst_Catalogues::oneWordForTheSenderCard()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    for (const auto &[language, other] : {std::pair{QStringLiteral("zh_CN"), QStringLiteral("传送卡")},
                                          std::pair{QStringLiteral("zh_TW"), QStringLiteral("傳送卡")}}) {
        Catalogue catalogue;
        QString error;
        QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error), qPrintable(error));
        QStringList found;
        for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
            if (it.value().contains(other))
                found.append(it.key().first + QLatin1String(" / ") + it.key().second);
        }
        QVERIFY2(found.isEmpty(), qPrintable(language + QLatin1String(": ") + found.join(QLatin1String("; "))));
    }
}

void tst_Catalogues::compiledBesideTheProgram_data()
{
    catalogueContents_data();
}

// lrelease built each catalogue into the program's locales folder; each loads and gives what its
// source says. Qt's own catalogues lie beside them.
void tst_Catalogues::compiledBesideTheProgram()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    QFETCH(QString, language);
    const QString folder = VDLUIHelper::appLocalsLocation();
    QCOMPARE(folder, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    const QString name = CommonServices::programCatalogueName(language);
    QVERIFY2(QFile::exists(QDir(folder).filePath(name)), qPrintable(name));

    QTranslator compiled;
    QVERIFY(compiled.load(name, folder));
    Catalogue catalogue;
    QSet<MessageKey> unfinished;
    QString error;
    QVERIFY2(LinguistTools::readCatalogue(linguistSource(language), &catalogue, &error, &unfinished), qPrintable(error));
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray source = it.key().second.toUtf8();
        const QString expected = unfinished.contains(it.key()) ? QString() : it.value();
        QCOMPARE(compiled.translate(context.constData(), source.constData()), expected);
    }

    // Qt's catalogue of the language, with the module catalogues it draws on.
    const QString qtName = QStringLiteral("qt_%1.qm").arg(language);
    QVERIFY2(QFile::exists(QDir(folder).filePath(qtName)),
             qPrintable(qtName + QStringLiteral(" is missing: Qt's catalogues come with the package qttranslations5-l10n")));
    if (language == QLatin1String("en"))
        return; // Qt's English catalogue is empty: its texts are its sources
    QTranslator qt;
    QVERIFY(qt.load(qtName, folder));
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), expectedIn(language).qtCancel);
}

// The Language menu as the program builds it from its locales folder.
void tst_Catalogues::languageMenu()
{
    start(QStringLiteral("en"));
    if (QTest::currentTestFailed())
        return;
    QStringList texts;
    QStringList locales;
    QStringList marked;
    for (QAction *action : m_test->window->languageMenu()->actions()) {
        texts.append(action->text());
        locales.append(action->data().toString());
        if (action->isChecked())
            marked.append(action->data().toString());
    }
    QCOMPARE(locales, kLanguages);
    // The language in use is marked as such.
    QCOMPARE(marked, QStringList{QStringLiteral("en")});
    QCOMPARE(texts, QStringList({QStringLiteral("English (United States)"), QStringLiteral("Chinese (简体中文)"),
                                 QStringLiteral("Chinese (繁體中文)")}));
    stop();
}

void tst_Catalogues::switchLanguage_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("English to Simplified Chinese") << "en" << "zh_CN";
    QTest::newRow("English to Traditional Chinese") << "en" << "zh_TW";
    QTest::newRow("Simplified Chinese to English") << "zh_CN" << "en";
}

// The user picks another language in the menu; the program saves it and restarts, and the new start
// shows the window, and Qt's own texts, in that language.
void tst_Catalogues::switchLanguage()
{
    QFETCH(QString, from);
    QFETCH(QString, to);

    start(from);
    if (QTest::currentTestFailed())
        return;
    const Seen before = expectedIn(from);
    QCOMPARE(m_test->window->form().btnScreen->text(), before.screenButton);
    QCOMPARE(m_test->window->languageMenu()->title(), before.languageMenu);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), before.qtCancel);

    QAction *entry = nullptr;
    for (QAction *action : m_test->window->languageMenu()->actions()) {
        if (action->data().toString() == to)
            entry = action;
    }
    QVERIFY(entry);
    m_test->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_test->window.get()));
    ModalAnswers answers;
    entry->trigger();
    QCOMPARE(answers.seen.size(), 1);
    QSettings saved(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(saved.value(QStringLiteral("UIParam/LastLanguage")).toString(), to);
    QVERIFY(qApp->property("restart").toBool());
    QTRY_VERIFY(!m_test->window->isVisible());
    stop();

    // The restarted program reads the saved language.
    loadAppSettings();
    start(appSettings().lastLanguage);
    if (QTest::currentTestFailed())
        return;
    const Seen after = expectedIn(to);
    QCOMPARE(qApp->property("app_locale").toString(), to);
    QCOMPARE(m_test->window->form().btnScreen->text(), after.screenButton);
    QStringList marked;
    for (QAction *action : m_test->window->languageMenu()->actions()) {
        if (action->isChecked())
            marked.append(action->data().toString());
    }
    QCOMPARE(marked, QStringList{to});
    QCOMPARE(m_test->window->languageMenu()->title(), after.languageMenu);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), after.qtCancel);
    stop();
}

void tst_Catalogues::start(const QString &language)
{
    appSettings().lastLanguage = language;
    saveAppSettings();
    m_services = std::make_unique<CommonServices>();
    const QStringList languages = CommonServices::languageList(QLocale::system().uiLanguages());
    // A language is loaded under the name of its catalogue ("en" also where the locale says "en_US").
    QCOMPARE(m_services->installTranslators(*qApp, languages, VDLUIHelper::appLocalsLocation()), language);
    m_test = std::make_unique<TestWindow>();
    m_test->build();
    QTRY_COMPARE(m_test->window->rows().size(), 2);
}

void tst_Catalogues::stop()
{
    m_test.reset();
    m_services.reset();
    MainWindow::setMode(0);
    qApp->setProperty("restart", false);
    qApp->setProperty("app_locale", QVariant());
}

QTEST_MAIN(tst_Catalogues)
#include "tst_catalogues.moc"
