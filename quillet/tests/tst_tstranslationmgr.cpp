// The Linguist source reader: its indexes, the reverse lookup and the text helpers.

#include "LinguistTools.h"
#include "translations/TsTranslationMgr.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Messages that exercise what counts: locations before and after the source, a message without a
// location, an unfinished entry, a source in two contexts, a repeated pair and a nameless context.
const char kIndexed[] = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Alpha</name>
    <message><location filename="a.cpp" line="1"/><source>Open</source><translation>打开</translation></message>
    <message><source>NoLocation</source><translation>无位置</translation></message>
    <message><source>LocatedLate</source><location filename="a.cpp"/><translation>后置</translation></message>
    <message><location filename="a.cpp"/><source>Port %1</source><translation>网口%1</translation></message>
</context>
<context>
    <name>Beta</name>
    <message><location filename="b.cpp"/><source>Open</source><translation>开启</translation></message>
    <message><location filename="b.cpp"/><source>Close</source><translation type="unfinished"></translation></message>
    <message><location filename="b.cpp"/><source>Same</source><translation>同</translation></message>
</context>
<context>
    <name></name>
    <message><location filename="c.cpp"/><source>Orphan</source><translation>孤</translation></message>
</context>
<context>
    <name>Gamma</name>
    <message><location filename="g.cpp"/><source>Same</source><translation>同</translation></message>
</context>
</TS>
)";

// A plural translation is a reading error for the translation loader only.
const char kPlural[] = R"(<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context>
    <name>Plural</name>
    <message><location filename="p.cpp"/><source>Before</source><translation>之前</translation></message>
    <message numerus="yes"><location filename="p.cpp"/><source>%n files</source><translation><numerusform>%n 个文件</numerusform></translation></message>
    <message><location filename="p.cpp"/><source>After</source><translation>之后</translation></message>
</context>
</TS>
)";

// Cut off in the middle of a message.
const char kTruncated[] = R"(<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context>
    <name>Broken</name>
    <message><location filename="x.cpp"/><source>Kept</source><translation>保留</translation></message>
    <message><location filename="x.cpp"/><source>Lo)";

// The language shown before a switch ...
const char kOldLanguage[] = R"(<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dlg</name>
    <message><location filename="d.cpp"/><source>ok</source><translation>确定</translation></message>
    <message><location filename="d.cpp"/><source>Press "OK"</source><translation>按“确定”</translation></message>
    <message><location filename="d.cpp"/><source>Saved</source><translation>已保存</translation></message>
</context>
<context>
    <name>Panel</name>
    <message><location filename="p.cpp"/><source>Apply</source><translation>应用</translation></message>
</context>
<context>
    <name>Loop</name>
    <message><location filename="l.cpp"/><source>Ping</source><translation>Pong</translation></message>
    <message><location filename="l.cpp"/><source>Pong</source><translation>Ping</translation></message>
</context>
<context>
    <name></name>
    <message><location filename="n.cpp"/><source>Hidden</source><translation>Shown</translation></message>
</context>
</TS>
)";

// ... and the one switched to, compiled and installed.
const char kNewLanguage[] = R"(<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_TW">
<context>
    <name>Dlg</name>
    <message><location filename="d.cpp"/><source>ok</source><translation>確定</translation></message>
    <message><location filename="d.cpp"/><source>Press "OK"</source><translation>按「確定」</translation></message>
    <message><location filename="d.cpp"/><source>Saved</source><translation type="unfinished"></translation></message>
    <message><location filename="d.cpp"/><source>Shown</source><translation type="unfinished"></translation></message>
</context>
<context>
    <name>Panel</name>
    <message><location filename="p.cpp"/><source>Apply</source><translation>套用</translation></message>
</context>
<context>
    <name>Loop</name>
    <message><location filename="l.cpp"/><source>Ping</source><translation type="unfinished"></translation></message>
</context>
</TS>
)";

} // namespace

// Opens the protected interface to the test.
class Reader : public TsTranslationMgr
{
public:
    using TsTranslationMgr::contextNames;
    using TsTranslationMgr::convertToHtmlEntities;
    using TsTranslationMgr::findDifferences;
    using TsTranslationMgr::formattedSources;
    using TsTranslationMgr::getTranslation;
    using TsTranslationMgr::isFormattedString;
    using TsTranslationMgr::loadContexts;
    using TsTranslationMgr::loadLanguageTranslations;
    using TsTranslationMgr::matchFormattedText;
    using TsTranslationMgr::otherContextNames;
    using TsTranslationMgr::replaceEntities;
    using TsTranslationMgr::sourceContexts;
    using TsTranslationMgr::translationMessages;
    using TsTranslationMgr::translationSources;
    using TsTranslationMgr::widgetContextNames;
};

// Most tests index small files written by fixture() into a reader of their own. The translation
// lookups instead share m_switch and m_newLanguage, which prepareSwitch() fills on first use, so
// that the catalogue is compiled once and not for each data row.
class tst_TsTranslationMgr : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the tests, so a missing temporary directory stops the run
    // early.
    void initTestCase();
    void contextIndexes();
    void translationIndexes();
    void pluralStopsTranslationReading();
    void truncatedFileKeepsWhatWasRead();
    void missingFile();
    void liveWidgetContexts();
    void copyAndMove();
    void getTranslation_data();
    void getTranslation();
    void cyclicTranslationsEnd();
    void isFormattedString_data();
    void isFormattedString();
    void matchFormattedText();
    void findDifferences();
    void entities();

private:
    QString fixture(const char *name, const char *content);
    bool prepareSwitch();
    // The directory and the files in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Null until prepareSwitch() has succeeded, which makes it the mark that m_switch is ready. It
    // must outlive its use by the application, because installing a translator does not pass on
    // ownership.
    std::unique_ptr<QTranslator> m_newLanguage;
    Reader m_switch; // contexts of the new language, translations of the old
};

// Several tests ask for the same name with the same content, so it does not matter which of them
// runs first or whether one runs alone.
QString tst_TsTranslationMgr::fixture(const char *name, const char *content)
{
    const QString path = m_dir.filePath(QLatin1String(name));
    // qFatal() ends the run, since a function that returns a path cannot use QVERIFY, and reading
    // a file that was not written would only fail later with a less clear result.
    if (!LinguistTools::writeFile(path, QByteArray(content)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_TsTranslationMgr::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_TsTranslationMgr::contextIndexes()
{
    Reader reader;
    reader.loadContexts({fixture("indexed.ts", kIndexed)});

    // Named contexts appear in file order, and the nameless one is left out.
    QCOMPARE(reader.contextNames, QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(reader.sourceContexts.value("Open"), QStringLiteral("Beta")); // the later context wins
    QCOMPARE(reader.sourceContexts.value("Port %1"), QStringLiteral("Alpha"));
    QCOMPARE(reader.sourceContexts.value("Close"), QStringLiteral("Beta"));
    QCOMPARE(reader.sourceContexts.value("Same"), QStringLiteral("Gamma"));
    QVERIFY(reader.sourceContexts.contains("Orphan")); // indexed, though its context is never listed
    QVERIFY(!reader.sourceContexts.contains("NoLocation"));
    // This index needs the location before the source. The translation index accepts it in either
    // place, as translationIndexes() shows with the same message.
    QVERIFY(!reader.sourceContexts.contains("LocatedLate"));
    // Open, Port %1, Close, Same and Orphan: a source found in two contexts takes one entry, and
    // the two messages above take none.
    QCOMPARE(reader.sourceContexts.size(), 5);
    // Of the indexed sources only the one with a numbered placeholder is listed here, again with
    // its context as the value.
    QCOMPARE(reader.formattedSources.values(), QStringList({"Alpha"}));
    QCOMPARE(reader.formattedSources.keys(), QStringList({"Port %1"}));
}

void tst_TsTranslationMgr::translationIndexes()
{
    Reader reader;
    reader.loadLanguageTranslations({fixture("indexed.ts", kIndexed)});

    // Without a location a message is left out of the translation index as well.
    QVERIFY(!reader.translationMessages.contains(QString::fromUtf8("无位置")));
    QCOMPARE(reader.translationSources.value(QString::fromUtf8("后置")), QStringLiteral("LocatedLate"));
    // The translation is empty, so looking it up by its source is the way to find it.
    const TsMessage close = reader.translationMessages.value("Close");
    QCOMPARE(close.context, QStringLiteral("Beta"));
    QCOMPARE(close.translation, QStringLiteral("Close")); // unfinished: indexed under its source
    QCOMPARE(reader.translationMessages.value(QString::fromUtf8("打开")).context, QStringLiteral("Alpha"));

    // One pair, two messages, the one read last first.
    const QString same = QString::fromUtf8("同");
    // Both contexts translate Same alike, so the source is kept once for the translation, while
    // the messages below are kept per context.
    QCOMPARE(reader.translationSources.values(same), QStringList({"Same"}));
    const QList<TsMessage> messages = reader.translationMessages.values(same);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).context, QStringLiteral("Gamma"));
    QCOMPARE(messages.at(1).context, QStringLiteral("Beta"));
    // A message from the nameless context has an empty context. A missing key would give the same
    // answer here, so the total below is what shows that it was indexed.
    QCOMPARE(reader.translationMessages.value(QString::fromUtf8("孤")).context, QString());
    // The file has nine messages, and the one without a location is dropped. Messages that share a
    // key count separately.
    QCOMPARE(reader.translationMessages.size(), 8);
}

void tst_TsTranslationMgr::pluralStopsTranslationReading()
{
    const QString plural = fixture("plural.ts", kPlural);
    const QString indexed = fixture("indexed.ts", kIndexed);
    Reader reader;
    // The plural file comes first, so the second file shows that the error ends the reading of one
    // file and not of the list.
    reader.loadLanguageTranslations({plural, indexed});
    QVERIFY(reader.translationMessages.contains(QString::fromUtf8("之前")));
    // It follows the plural message in the file and is lost, while the one before it is kept.
    QVERIFY(!reader.translationMessages.contains(QString::fromUtf8("之后")));
    QVERIFY(reader.translationMessages.contains(QString::fromUtf8("打开"))); // the next file is read

    reader.loadContexts({plural});
    // The context loader reads on past the plural form and indexes that message as well as the one
    // after it.
    QVERIFY(reader.sourceContexts.contains("After"));
    QVERIFY(reader.sourceContexts.contains("%n files"));
    // Only the plural file went through loadContexts(). The contexts of the other file are absent,
    // as loading translations does not fill this list.
    QCOMPARE(reader.contextNames, QStringList({"Plural"}));
}

void tst_TsTranslationMgr::truncatedFileKeepsWhatWasRead()
{
    const QString truncated = fixture("truncated.ts", kTruncated);
    const QString indexed = fixture("indexed.ts", kIndexed);
    Reader reader;
    // The cut-off file goes first, so a loader that gave up on the error would miss the second
    // file.
    reader.loadContexts({truncated, indexed});
    // The context counts as soon as its name is read, since its end tag is not in the file.
    QCOMPARE(reader.contextNames.first(), QStringLiteral("Broken"));
    QVERIFY(reader.sourceContexts.contains("Kept"));
    QVERIFY(reader.sourceContexts.contains("Open"));

    reader.loadLanguageTranslations({truncated, indexed});
    QCOMPARE(reader.translationSources.value(QString::fromUtf8("保留")), QStringLiteral("Kept"));
    QVERIFY(reader.translationMessages.contains(QString::fromUtf8("打开")));
}

void tst_TsTranslationMgr::missingFile()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.ts"));
    Reader reader;
    // This must be set before the call, and the text is the full path followed by the suffix. The
    // test fails if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(missing + QStringLiteral(" open fail")));
    reader.loadContexts({missing, fixture("indexed.ts", kIndexed)});
    // The three names come from the file after the missing one, so loading went on.
    QCOMPARE(reader.contextNames.size(), 3);
    reader.loadLanguageTranslations({missing});
    QVERIFY(reader.translationMessages.isEmpty());
}

void tst_TsTranslationMgr::liveWidgetContexts()
{
    // The widgets have to exist with their names set before loadContexts() runs, because it
    // compares the contexts with the widgets alive at that moment. None of them is shown, so
    // existing is enough.
    QWidget first;
    first.setObjectName(QStringLiteral("Alpha"));
    QWidget second;
    second.setObjectName(QStringLiteral("Alpha"));
    QWidget third;
    third.setObjectName(QStringLiteral("alpha")); // names match case-sensitively

    Reader reader;
    reader.loadContexts({fixture("indexed.ts", kIndexed)});
    // One entry per matching widget, not per context: two widgets named Alpha give two entries.
    QCOMPARE(reader.widgetContextNames, QStringList({"Alpha", "Alpha"}));
    // The contexts without a widget of that name, in file order. Alpha has one and does not appear
    // here again.
    QCOMPARE(reader.otherContextNames, QStringList({"Beta", "Gamma"}));
}

void tst_TsTranslationMgr::copyAndMove()
{
    Reader reader;
    reader.loadContexts({fixture("indexed.ts", kIndexed)});
    reader.loadLanguageTranslations({fixture("indexed.ts", kIndexed)});

    // Reader declares no constructors, so copying and moving it run those of TsTranslationMgr.
    Reader copy(reader);
    QCOMPARE(copy.contextNames, reader.contextNames);
    QCOMPARE(copy.formattedSources, reader.formattedSources);
    QCOMPARE(copy.translationSources, reader.translationSources);

    Reader moved(std::move(copy));
    QCOMPARE(moved.sourceContexts, reader.sourceContexts);
    QCOMPARE(moved.translationMessages.size(), reader.translationMessages.size());
    // The standard promises only a valid but unspecified state for most library types after a
    // move. The emptiness checked here is a stricter rule that the class has to keep.
    QVERIFY(copy.contextNames.isEmpty()); // NOLINT(bugprone-use-after-move): moved from is empty
    QVERIFY(copy.translationMessages.isEmpty());
}

void tst_TsTranslationMgr::getTranslation_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("otherContext");
    QTest::addColumn<QString>("expected");

    // getTranslation() turns an empty array into a null pointer, so this stands for a call without
    // another context.
    const QByteArray none;
    // The text is looked up among the old translations, which gives the source "ok", and that
    // source is then translated by the installed catalogue.
    QTest::newRow("old translation back to source, then new") << QByteArray("Dlg") << QString::fromUtf8("确定")
                                                               << none << QString::fromUtf8("確定");
    QTest::newRow("source text") << QByteArray("Dlg") << "ok" << none << QString::fromUtf8("確定");
    // The catalogue has no Apply under Unrelated. The index from loadContexts() leads from the
    // source to Panel, where it is translated.
    QTest::newRow("context found from the source") << QByteArray("Unrelated") << "Apply" << none
                                                   << QString::fromUtf8("套用");
    // The old translation belongs to Panel and not to Widget, so the other context is what allows
    // the step back to Apply.
    QTest::newRow("reverse step by other context") << QByteArray("Widget") << QString::fromUtf8("应用")
                                                   << QByteArray("Panel") << QString::fromUtf8("套用");
    // The reverse step yields Saved, for which the new language has no finished text, so the
    // source itself comes back and not the old translation.
    QTest::newRow("untranslated in the new language") << QByteArray("Dlg") << QString::fromUtf8("已保存") << none
                                                      << "Saved";
    QTest::newRow("empty") << QByteArray("Dlg") << "" << none << "";
    // A text that nothing translates comes back with its quote written as an entity.
    QTest::newRow("unknown text with a quote") << QByteArray("Dlg") << "Don't" << none << "Don&apos;t";
    // The source is stored with plain quotes, so the lookup has to find it in that form although
    // unknown texts come back with entities.
    QTest::newRow("quoted text that translates") << QByteArray("Dlg") << "Press \"OK\"" << none
                                                 << QString::fromUtf8("按「確定」");
    // The typographic quotes belong to the old translation. The step back replaces them with the
    // plain quotes of the source before the new translation is found.
    QTest::newRow("quoted text shown in the old language") << QByteArray("Dlg") << QString::fromUtf8("按“确定”")
                                                           << none << QString::fromUtf8("按「確定」");
    // A tab's lookup has no other context; a nameless context on the way must not be read as one.
    QTest::newRow("through a nameless context, no other context") << QByteArray("Dlg") << "Shown" << none
                                                                 << "Hidden";
}

// Indexes a switch from the old language to the new one, whose catalogue is installed.
bool tst_TsTranslationMgr::prepareSwitch()
{
    // A failed attempt leaves the pointer null, so the next caller tries again.
    if (m_newLanguage)
        return true;
    const QString oldTs = fixture("old.ts", kOldLanguage);
    const QString newTs = fixture("new.ts", kNewLanguage);
    const QString qm = m_dir.filePath(QStringLiteral("new.qm"));
    QString error;
    // Only the new language is compiled, since it is the one looked up through Qt. The old one is
    // read from its source file.
    if (!LinguistTools::run(QStringLiteral("lrelease"), {newTs, QStringLiteral("-qm"), qm}, nullptr, &error)) {
        qWarning("lrelease failed: %s", qPrintable(error));
        return false;
    }
    // Held locally until it has loaded, so a failure destroys it and leaves the member unset.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qm))
        return false;
    // Moving the unique_ptr afterwards does not move the translator, so the pointer given to the
    // application stays valid. The translator remains installed for the tests that follow.
    QCoreApplication::installTranslator(translator.get());
    m_newLanguage = std::move(translator);
    // The two calls take different files on purpose: sources are assigned to contexts of the new
    // language, while shown texts are traced back through the old one.
    m_switch.loadContexts({newTs});
    m_switch.loadLanguageTranslations({oldTs});
    return true;
}

void tst_TsTranslationMgr::getTranslation()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    QFETCH(QByteArray, context);
    QFETCH(QString, text);
    QFETCH(QByteArray, otherContext);
    QFETCH(QString, expected);

    QVERIFY(prepareSwitch());
    // An empty array must become a null pointer, because constData() of an empty array points to
    // an empty string. That would name the nameless context, in which Shown is the translation of
    // Hidden.
    QCOMPARE(m_switch.getTranslation(context.constData(), text,
                                     otherContext.isEmpty() ? nullptr : otherContext.constData()),
             expected);
}

void tst_TsTranslationMgr::cyclicTranslationsEnd()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    // Repeated here so that the test also works when it is run alone. After getTranslation() the
    // call returns at once.
    QVERIFY(prepareSwitch());
    // Ping and Pong translate into each other in the old language: the lookup must come back.
    const QString result = m_switch.getTranslation("Loop", QStringLiteral("Pong"));
    // Pong leads back to Ping, and Ping back to Pong again. Either answer is accepted, because
    // what matters is that the call returns.
    QVERIFY2(result == QLatin1String("Ping") || result == QLatin1String("Pong"), qPrintable(result));
}

void tst_TsTranslationMgr::isFormattedString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("formatted");
    // A percent sign directly followed by a digit makes a text formatted, wherever it stands.
    QTest::newRow("Port %1") << QByteArray("Port %1") << true;
    QTest::newRow("100%2") << QByteArray("100%2") << true;
    // The percent sign is the last character here, so there is no following one to examine.
    QTest::newRow("100%") << QByteArray("100%") << false;
    QTest::newRow("%d") << QByteArray("%d") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_TsTranslationMgr::isFormattedString()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, formatted);
    // Called on the class without an object: the check depends on the text alone.
    QCOMPARE(Reader::isFormattedString(text.toStdString()), formatted);
}

void tst_TsTranslationMgr::matchFormattedText()
{
    bool matched = false;
    QStringList parts;
    // The separators are looked for one after the other, each in what the previous one left over.
    // The list receives the text before a separator and then the separator, and the rest after the
    // last one is returned.
    QCOMPARE(Reader::matchFormattedText("ab-cd-ef", {"-", "-"}, matched, parts), QStringLiteral("ef"));
    QVERIFY(matched);
    QCOMPARE(parts, QStringList({"ab", "-", "cd", "-"}));

    // Emptied before each call, so that the list compared below holds the parts of one call.
    parts.clear();
    // The first separator splits off "ab", and the second is not found in "cd-ef". That rest is
    // returned, and the parts collected so far stay in the list.
    QCOMPARE(Reader::matchFormattedText("ab-cd-ef", {"-", "+"}, matched, parts), QStringLiteral("cd-ef"));
    QVERIFY(!matched);
    QCOMPARE(parts, QStringList({"ab", "-"}));

    parts.clear();
    // Set to true by hand because the call before left it false. Empty separators are not looked
    // for, so the flag keeps whatever the caller put in.
    matched = true;
    QCOMPARE(Reader::matchFormattedText("abc", {"", ""}, matched, parts), QStringLiteral("abc"));
    QVERIFY(matched); // nothing looked for: unchanged
    QVERIFY(parts.isEmpty());
}

void tst_TsTranslationMgr::findDifferences()
{
    QStringList differences;
    // The same division as in matchFormattedText(), but only the texts before the separators are
    // collected. The separators and the rest, "ef", are left out.
    Reader::findDifferences("ab-cd-ef", {"-", "-"}, differences);
    QCOMPARE(differences, QStringList({"ab", "cd"}));
    differences.clear();
    // Without a match nothing is added, not even the whole text.
    Reader::findDifferences("ab-cd", {"+"}, differences);
    QVERIFY(differences.isEmpty());
}

void tst_TsTranslationMgr::entities()
{
    QCOMPARE(Reader::convertToHtmlEntities("it's \"on\""), std::string("it&apos;s &quot;on&quot;"));
    QCOMPARE(Reader::replaceEntities("it&apos;s &quot;on&quot;"), std::string("it's \"on\""));
    // 0xff is not valid UTF-8 and 0x01 is a control character. Both have to pass unchanged, so the
    // conversion must work on bytes and not go through a decoded string.
    const std::string bytes("\xff'\x01");
    QCOMPARE(Reader::convertToHtmlEntities(bytes), std::string("\xff&apos;\x01"));
}

// Provides main() and the application object, which QWidget and the installed translator both
// need.
QTEST_MAIN(tst_TsTranslationMgr)
#include "tst_tstranslationmgr.moc"
