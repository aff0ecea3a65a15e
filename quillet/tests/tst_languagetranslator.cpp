// The run-time language switcher: a small form switched between languages while it is shown.
//
// Catalogues by locale come from "<test dir>/translations", built with the tests from data/lang;
// catalogue sets for the by-file switch are compiled here with lrelease. The system UI language is
// the LANGUAGE variable that CTest sets: "eo" (no catalogue) or "zh_TW" for the fallback run.

#include "LinguistTools.h"
#include "translations/LanguageTranslator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Translates "Apply" in a context of its own. In Simplified Chinese it becomes 确认 here and 应用 in
// DeviceForm, so a switch that looks up the source text without its context gives one of the two a
// wrong text.
class NestedForm : public QWidget
{
    Q_OBJECT
public:
    explicit NestedForm(QWidget *parent)
        : QWidget(parent)
        , apply(new QLabel(tr("Apply"), this))
    {
        setObjectName(QStringLiteral("NestedForm"));
    }
    QLabel *apply;
};

// Puts program texts made with tr() next to texts that stand for user input, many of them the same
// word "Gamma". A switch that replaces by text alone would also change the user's entries, so it
// has to tell them apart by the widget and by whether the cell can be edited. texts() reads the
// result back in a fixed order.
class DeviceForm : public QWidget
{
    Q_OBJECT
public:
    DeviceForm()
    {
        setObjectName(QStringLiteral("DeviceForm"));
        auto *layout = new QVBoxLayout(this);
        title = new QLabel(tr("Brightness"));
        apply = new QPushButton(tr("Apply"));
        apply->setToolTip(tr("Write to the card"));
        group = new QGroupBox(tr("Picture"));
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, tr("Basic"));
        tabs->addTab(new QWidget, tr("Advanced"));
        // Only the second tab gets a tool tip. The first one's stays empty, which is the "" in the
        // expected lists.
        tabs->setTabToolTip(1, tr("Advanced settings"));
        table = new QTableWidget(1, 2);
        table->setHorizontalHeaderLabels({tr("Name"), tr("Gamma")});
        // Made with tr() like the horizontal labels, but the expected lists keep this header as
        // "Gamma" in all three languages.
        table->setVerticalHeaderLabels({tr("Gamma")});
        auto *cell = new QTableWidgetItem(tr("Gamma"));
        // Without the editable flag the cell counts as program text, so its text and tool tip
        // follow the language. Its neighbour in column 1 keeps the default flags and must not
        // change.
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setToolTip(tr("Brightness"));
        table->setItem(0, 0, cell);
        // What the user typed: an editable cell and a line edit.
        table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Gamma")));
        typed = new QLineEdit(QStringLiteral("Gamma"));
        // Program texts in cells the user cannot edit, although the items carry the editable flag
        // by default: the entry of a combo box that takes no typing, and a table without editing.
        choice = new QComboBox;
        choice->addItem(tr("Gamma"));
        choice->view(); // as after its list was opened once
        readOnly = new QTableWidget(1, 1);
        readOnly->setEditTriggers(QAbstractItemView::NoEditTriggers);
        readOnly->setItem(0, 0, new QTableWidgetItem(tr("Gamma")));
        // What the user typed into a combo box that takes typing: its entry and its line.
        typedChoice = new QComboBox;
        typedChoice->setEditable(true);
        typedChoice->addItem(QStringLiteral("Gamma"));
        typedChoice->view();
        // Names the user typed into a table, offered by a combo box that takes no typing: the
        // combo box shows the same cells, still the user's.
        names = new QStandardItemModel(1, 1, this);
        names->setItem(0, 0, new QStandardItem(QStringLiteral("Gamma")));
        nameTable = new QTableView;
        nameTable->setModel(names);
        namePicker = new QComboBox;
        namePicker->setModel(names);
        namePicker->view();
        // A combo box that takes no typing, whose list was never opened.
        unopened = new QComboBox;
        unopened->addItem(tr("Gamma"));
        // The editable table's cells listed read-only through a proxy: the typed cell stays the user's.
        tableProxy = new QSortFilterProxyModel(this);
        // The proxy has no filter, so it passes on the cells of the table. The list shows column
        // 1, the typed "Gamma": its view is read-only, but the cell behind it still belongs to the
        // user.
        tableProxy->setSourceModel(table->model());
        proxyList = new QListView;
        proxyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        proxyList->setModel(tableProxy);
        proxyList->setModelColumn(1);
        // The Traditional catalogue has no translation for this one, so there it must return to
        // "Saved" even when the switch comes from Simplified, where it reads 已保存.
        saved = new QLabel(tr("Saved"));
        // The quotes are part of the source text, so the lookup has to match them exactly.
        quoted = new QLabel(tr("Press \"OK\""));
        // A plain literal that did not go through tr(): it stays the same in all languages.
        note = new QLabel(QStringLiteral("Don't touch"));
        nested = new NestedForm(this);
        // The list needs one common element type, hence the casts. Adding the widgets to the
        // form's layout also makes the form their parent, which deletes them with it.
        for (QWidget *widget : {static_cast<QWidget *>(title), static_cast<QWidget *>(apply),
                                static_cast<QWidget *>(group), static_cast<QWidget *>(tabs),
                                static_cast<QWidget *>(table), static_cast<QWidget *>(saved),
                                static_cast<QWidget *>(quoted), static_cast<QWidget *>(note),
                                static_cast<QWidget *>(typed), static_cast<QWidget *>(nested),
                                static_cast<QWidget *>(choice), static_cast<QWidget *>(readOnly),
                                static_cast<QWidget *>(typedChoice), static_cast<QWidget *>(namePicker),
                                static_cast<QWidget *>(nameTable), static_cast<QWidget *>(unopened),
                                static_cast<QWidget *>(proxyList)})
            layout->addWidget(widget);
    }

    // Everything a switch may change, and the vertical header that it must leave alone.
    QStringList texts() const
    {
        // The position in this list is the position in kEnglish, kSimplified and kTraditional. A
        // new entry here needs one in the same place in all three, or the comparisons fail. For
        // example, entry 12 is the vertical header and entry 16 the nested form's "Apply".
        return {title->text(),
                apply->text(),
                apply->toolTip(),
                group->title(),
                tabs->tabText(0),
                tabs->tabText(1),
                tabs->tabToolTip(0),
                tabs->tabToolTip(1),
                table->horizontalHeaderItem(0)->text(),
                table->horizontalHeaderItem(1)->text(),
                table->item(0, 0)->text(),
                table->item(0, 0)->toolTip(),
                table->verticalHeaderItem(0)->text(),
                saved->text(),
                quoted->text(),
                note->text(),
                nested->apply->text(),
                table->item(0, 1)->text(),
                typed->text(),
                choice->itemText(0),
                readOnly->item(0, 0)->text(),
                typedChoice->itemText(0),
                typedChoice->lineEdit()->text(),
                names->item(0, 0)->text(),
                unopened->itemText(0)};
    }

    QLabel *title;
    QPushButton *apply;
    QGroupBox *group;
    QTabWidget *tabs;
    QTableWidget *table;
    QLabel *saved;
    QLabel *quoted;
    QLabel *note;
    QLineEdit *typed;
    NestedForm *nested;
    QComboBox *choice;
    QTableWidget *readOnly;
    QComboBox *typedChoice;
    // The cells of this model are shown by both nameTable, which can edit them, and namePicker,
    // which takes no typing. The form owns the model, so it lives as long as both views.
    QStandardItemModel *names;
    QTableView *nameTable;
    QComboBox *namePicker;
    QComboBox *unopened;
    QSortFilterProxyModel *tableProxy;
    QListView *proxyList;
};

namespace {

// Reads the literals as UTF-8, so the Chinese texts do not depend on the locale of the machine
// that runs the tests.
QStringList u8(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// The source texts as they stand in the code, in the order of DeviceForm::texts(). It serves both
// as the state before a switch and as the state after switching back.
const QStringList kEnglish = u8({"Brightness", "Apply", "Write to the card", "Picture", "Basic", "Advanced", "",
                                 "Advanced settings", "Name", "Gamma", "Gamma", "Brightness", "Gamma", "Saved",
                                 "Press \"OK\"", "Don't touch", "Apply", "Gamma", "Gamma", "Gamma", "Gamma", "Gamma",
                                 "Gamma", "Gamma", "Gamma"});
// Entries 17, 18 and 21 to 23 are the user's and stay "Gamma", while 19, 20 and 24 are combo box
// entries and a read-only cell and become 伽马.
const QStringList kSimplified = u8({"亮度", "应用", "写入接收卡", "画面", "基本", "高级", "", "高级设置", "名称",
                                    "伽马", "伽马", "亮度", "Gamma", "已保存", "按“确定”", "Don't touch", "确认",
                                    "Gamma", "Gamma", "伽马", "伽马", "Gamma", "Gamma", "Gamma", "伽马"});
// Entry 13 stays "Saved", the source text of an entry without translation.
const QStringList kTraditional = u8({"亮度", "套用", "寫入接收卡", "畫面", "基本", "進階", "", "進階設定", "名稱",
                                     "伽瑪", "伽瑪", "亮度", "Gamma", "Saved", "按「確定」", "Don't touch", "確認",
                                     "Gamma", "Gamma", "伽瑪", "伽瑪", "Gamma", "Gamma", "Gamma", "伽瑪"});

// Gives an empty string when the variable is not set, which the tests below treat like a language
// without a catalogue.
QString systemLanguage()
{
    return QString::fromLocal8Bit(qgetenv("LANGUAGE"));
}

} // namespace

// Checks LanguageTranslator through the texts of a live DeviceForm. Switching by files uses
// catalogues compiled into m_dir, and switching by locale uses those in the translations folder.
// The two differ in one visible effect: a switch by locale records the language in the
// application's app_locale property, a switch by files leaves that property alone.
class tst_LanguageTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void switchByFiles();
    void switchByLocale();
    void sourceMissing();
    void localeWithoutCatalogueKeepsLanguage();
    void systemLanguageFallback();
    void emptySetFallsBackToSystem();

private:
    QMultiHash<QString, QString> compiled(const QString &locale);
    // Shared by the tests of one run and deleted with the test object.
    QTemporaryDir m_dir;
};

void tst_LanguageTranslator::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so compiled() can rely on the
    // folder.
    QVERIFY(m_dir.isValid());
}

void tst_LanguageTranslator::cleanup()
{
    // Runs after each test function. An invalid QVariant removes a dynamic property, so the
    // language recorded by one test is not seen by the next.
    qApp->setProperty("app_locale", QVariant());
}

// Copies a fixture catalogue into the temporary folder and compiles it there.
QMultiHash<QString, QString> tst_LanguageTranslator::compiled(const QString &locale)
{
    const QString ts = m_dir.filePath(locale + QStringLiteral(".ts"));
    // QFile::copy() does not overwrite, so a copy left from an earlier call would make it fail.
    QFile::remove(ts);
    if (!QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/data/lang/") + locale + QStringLiteral(".ts"), ts))
        return {};
    // The .qm file goes next to its .ts under the same base name. Both are needed: one holds the
    // translations, the other the source texts by which shown texts are mapped back.
    if (!LinguistTools::run(QStringLiteral("lrelease"),
                            {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), m_dir.filePath(locale + ".qm")}))
        return {};
    QMultiHash<QString, QString> files;
    // The key is the locale and the value the folder, so the sets of all three locales name the
    // same folder and differ only by key. An empty hash stands for failure.
    files.insert(locale, m_dir.path());
    return files;
}

void tst_LanguageTranslator::switchByFiles()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    const auto en = compiled(QStringLiteral("en"));
    const auto zhCN = compiled(QStringLiteral("zh_CN"));
    const auto zhTW = compiled(QStringLiteral("zh_TW"));
    QVERIFY(!en.isEmpty() && !zhCN.isEmpty() && !zhTW.isEmpty());

    DeviceForm form;
    form.show();
    QCOMPARE(form.texts(), kEnglish);
    // A marker value: a switch by files must not touch this property, which is checked after the
    // last of the three languages.
    qApp->setProperty("app_locale", QStringLiteral("keep"));

    LanguageTranslator translator;
    translator.init(en);
    // Starting with the English set only gives the translator its starting language; the shown
    // texts stay as they are.
    QCOMPARE(form.texts(), kEnglish);

    // Blocked on purpose before the switch: afterwards the button's signals must be on, whatever
    // they were before.
    form.apply->blockSignals(true);
    QVERIFY(translator.changeLanguageByQMFile(zhCN));
    QCOMPARE(form.texts(), kSimplified);
    QVERIFY(!form.apply->signalsBlocked());
    QVERIFY(!form.tabs->tabBar()->signalsBlocked());

    // The way back has to find the source text for each Chinese text on the form, which is harder
    // than the first switch away from the sources.
    QVERIFY(translator.changeLanguageByQMFile(en));
    QCOMPARE(form.texts(), kEnglish);

    QVERIFY(translator.changeLanguageByQMFile(zhTW));
    QCOMPARE(form.texts(), kTraditional);
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("keep"));

    // Straight from one Chinese to the other; an entry without translation falls back to its source.
    QVERIFY(translator.changeLanguageByQMFile(zhCN));
    QVERIFY(translator.changeLanguageByQMFile(zhTW));
    QCOMPARE(form.texts(), kTraditional);
}

void tst_LanguageTranslator::switchByLocale()
{
    DeviceForm form;
    LanguageTranslator translator;
    QVERIFY(translator.changeLanguage(QStringLiteral("zh_CN")));
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_CN"));
    QCOMPARE(form.texts(), kSimplified);
    // This text belongs to Qt's own QLineEdit, so the switch has to load a catalogue for Qt's
    // texts along with the program's.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString::fromUtf8("撤消(&U)"));

    // A hyphen is accepted in the name, and the recorded locale has an underscore.
    QVERIFY(translator.changeLanguage(QStringLiteral("zh-TW")));
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_TW"));
    QCOMPARE(form.texts(), kTraditional);
    // Back to the source text: Qt's Simplified texts from the switch before must not remain
    // installed.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

void tst_LanguageTranslator::sourceMissing()
{
    DeviceForm form;
    LanguageTranslator translator;
    QVERIFY(translator.changeLanguage(QStringLiteral("zh_CN")));

    // en_US finds en.qm by the translator's search, but there is no en_US.ts to map texts back.
    const QString missingTs = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/en_US.ts");
    // Qt Test also fails the function when an announced message does not come, so this line checks
    // that the missing file is reported.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(missingTs + QStringLiteral(" open fail")));
    // The switch still succeeds and en_US is recorded, because the catalogue itself was loaded.
    // Only the texts already on the form stay Simplified.
    QVERIFY(translator.changeLanguage(QStringLiteral("en-US")));
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("en_US"));
    QCOMPARE(form.texts(), kSimplified);
}

void tst_LanguageTranslator::localeWithoutCatalogueKeepsLanguage()
{
    if (systemLanguage() == QLatin1String("zh_TW"))
        QSKIP("the system UI language has a catalogue in this run");
    DeviceForm form;
    LanguageTranslator translator;
    QVERIFY(translator.changeLanguage(QStringLiteral("zh_CN")));

    // Two messages, one for each failed load: first fr, then the system language that is tried in
    // its place.
    QTest::ignoreMessage(QtDebugMsg, "translator load fail ");
    QTest::ignoreMessage(QtDebugMsg, "translator load fail ");
    QVERIFY(!translator.changeLanguage(QStringLiteral("fr")));
    // A failed switch must leave everything as it was: the recorded locale, the texts on the form
    // and, checked last, the catalogue that tr() uses for new texts.
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_CN"));
    QCOMPARE(form.texts(), kSimplified);
    QCOMPARE(QCoreApplication::translate("DeviceForm", "Apply"), QString::fromUtf8("应用"));
}

void tst_LanguageTranslator::systemLanguageFallback()
{
    if (systemLanguage() != QLatin1String("zh_TW"))
        QSKIP("needs LANGUAGE=zh_TW");
    DeviceForm form;
    LanguageTranslator translator;
    // Only one message this time: fr fails and the system language then loads.
    QTest::ignoreMessage(QtDebugMsg, "translator load fail ");
    QVERIFY(translator.changeLanguage(QStringLiteral("fr")));
    // The property names the language that was loaded, not the one asked for.
    QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_TW"));
    QCOMPARE(form.texts(), kTraditional);
}

void tst_LanguageTranslator::emptySetFallsBackToSystem()
{
    LanguageTranslator translator;
    if (systemLanguage() == QLatin1String("zh_TW")) {
        QVERIFY(translator.changeLanguageByQMFile({}));
        QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_TW"));
    } else {
        // An empty set names no language of its own, so only the system language is tried and one
        // message is expected.
        QTest::ignoreMessage(QtDebugMsg, "translator load fail ");
        QVERIFY(!translator.changeLanguageByQMFile({}));
    }
}

QTEST_MAIN(tst_LanguageTranslator)
#include "tst_languagetranslator.moc"
