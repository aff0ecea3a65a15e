// The library init object: style sheet, catalogues, skin images and the wheel rule.

#include "LinguistTools.h"
#include "MsgHandler.h"
#include "Quillet.h"
#include "cuswidget/MessageItem.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QResource>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

using LinguistTools::Catalogue;
using LinguistTools::readCatalogue;

// An unopenable path yields a null string instead of an error, so the caller's next check on the
// text is what reveals a missing resource.
QString resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Counts wheel events that reach a widget.
class WheelCounter : public QObject
{
public:
    int count = 0;

protected:
    // Returning false lets the event carry on to the watched object, so the counter observes
    // without changing the delivery it measures.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }
};

// Must be a top-level widget: QApplication answers a translator change by posting LanguageChange
// to the top-level widgets, shown or not. The event is handed on to QWidget after counting.
class LanguageChangeCounter : public QWidget
{
public:
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        QWidget::changeEvent(event);
    }
};

// A turn of the wheel as the window system delivers it: spontaneous, so it travels up to the
// parent while no widget accepts it.
void turnWheel(QWidget *widget, int angle)
{
    // The event carries the same point twice, in widget and in screen coordinates; both are the
    // widget's centre, so the turn lands inside it.
    const QPoint pos = widget->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() is called directly because sendEvent() would clear the spontaneous flag set just
    // above. Event filters on the application and on the widget still run on this path.
    QApplication::instance()->notify(widget, &event);
}

} // namespace

// Each private slot is run by QtTest as a test, in the order declared. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row.
class tst_Quillet : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void styleSheetAppended();
    void styleSheetMissing();
    void styleSheetApplies();
    void styleSheetImagesExist();
    void loadTranslations_data();
    void loadTranslations();
    void translationsPath_data();
    void translationsPath();
    void translatorLeavesWithObject();
    void embeddedSources();
    void shippedCatalogues_data();
    void shippedCatalogues();
    void catalogueCoversTheCode();
    void quotedWordings_data();
    void quotedWordings();
    void wheelRule_data();
    void wheelRule();
    void msgHandler();
};

// Runs after every test and every data row, also after a failed one. The style sheet and the
// locale property live on the one application object, so leaving them set would leak into the next
// test; an invalid QVariant removes the dynamic property.
void tst_Quillet::cleanup()
{
    qApp->setStyleSheet(QString());
    qApp->setProperty("app_locale", QVariant());
}

void tst_Quillet::styleSheetAppended()
{
    const QString sheet = resourceText(QStringLiteral(":/css/normal.css"));
    // Proves that the resource was really read. With an empty sheet the comparisons below would
    // only show that the host's own text survived.
    QVERIFY(sheet.contains(QStringLiteral("#409EFF")));
    const QString host = QStringLiteral("QLabel { color: red; }");
    qApp->setStyleSheet(host);

    Quillet quillet;
    // The expected message has to be registered before the call that prints it, and the test fails
    // if it never comes. This makes the log line part of what is tested.
    QTest::ignoreMessage(QtDebugMsg, "normal.css Open success");
    quillet.LoadStyleFile(*qApp);
    QCOMPARE(qApp->styleSheet(), host + sheet);

    QTest::ignoreMessage(QtDebugMsg, "normal.css Open success");
    quillet.LoadStyleFile(*qApp);
    // Loading is a plain append that keeps the host's rules in front. A second call adds the sheet
    // again, giving host + sheet + sheet, with no check for an earlier load.
    QCOMPARE(qApp->styleSheet(), host + sheet + sheet);
}

void tst_Quillet::styleSheetMissing()
{
    const QString host = QStringLiteral("QLabel { color: red; }");
    qApp->setStyleSheet(host);
    // Unregisters the compiled-in skin so that the style sheet's path stops existing, which is how
    // the failure branch is reached.
    Q_CLEANUP_RESOURCE(quillet_skin);
    Quillet quillet;
    QTest::ignoreMessage(QtDebugMsg, "normal.css Open failed");
    quillet.LoadStyleFile(*qApp);
    // Registered again before the comparison: a failing QCOMPARE returns from the function at
    // once, and the later tests would then run without their resources.
    Q_INIT_RESOURCE(quillet_skin);
    QCOMPARE(qApp->styleSheet(), host);
}

void tst_Quillet::styleSheetApplies()
{
    Quillet quillet;
    QTest::ignoreMessage(QtDebugMsg, "normal.css Open success");
    quillet.LoadStyleFile(*qApp);

    MessageItem toast;
    toast.setObjectName(QStringLiteral("message_item"));
    auto *content = new QLabel(QStringLiteral("Saved"), &toast);
    content->setObjectName(QStringLiteral("MessageItem_content"));

    // Expected text colour for each value of the "type" property. "error" and "dangerous" share
    // one colour, 245, 108, 108.
    const struct {
        const char *type;
        QColor text;
    } rows[] = {{"success", QColor(103, 194, 58)}, {"error", QColor(245, 108, 108)},
                {"dangerous", QColor(245, 108, 108)}, {"warning", QColor(230, 162, 60)},
                {"info", QColor(144, 147, 153)}};
    for (const auto &row : rows) {
        content->setProperty("type", QString::fromLatin1(row.type));
        // Qt does not re-evaluate style sheet selectors when a dynamic property changes.
        // Unpolishing and polishing again makes the rules for the new type take effect; without it
        // the label would keep the colour of the previous row.
        content->style()->unpolish(content);
        content->style()->polish(content);
        QCOMPARE(content->palette().color(QPalette::WindowText), row.text);
    }
}

void tst_Quillet::styleSheetImagesExist()
{
    const QString sheet = resourceText(QStringLiteral(":/css/normal.css"));
    // Captures resource paths only, those starting with a colon: url(:/skin/FB.png) gives
    // ":/skin/FB.png". A url of another form is not matched and so not checked.
    const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
    int images = 0;
    // The counter advances once per match, so an image named twice in the sheet counts twice.
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++images) {
        const QString path = it.next().captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    // Guards the loop above, which would pass without checking anything if the pattern stopped
    // matching the sheet.
    QVERIFY(images > 40);

    // The toast icons and the bitmaps decode; vector icons need the svg image plugin.
    const QStringList bitmaps = {"ellipsis.png", "FB.png", "FF.png", "drop_down.png", "drop_up.png",
                                 "type_success.png", "type_error.png", "type_warning.png", "type_dangerous.png",
                                 "type_infomation.png", "menubar/module.png", "menubar/module_hover.png",
                                 "menubar/arrow.png", "menubar/slide_up.gif"};
    for (const QString &name : bitmaps)
        QVERIFY2(!QImage(QStringLiteral(":/skin/") + name).isNull(), qPrintable(name));
    QImageReader gif(QStringLiteral(":/skin/menubar/slide_up.gif"));
    // More than one frame means the file is still an animation; a single still picture would pass
    // the null check above but fail here.
    QVERIFY(gif.imageCount() > 1);
    QVERIFY(resourceText(QStringLiteral(":/skin/menubar/icon_tip.svg")).startsWith(QStringLiteral("<svg")));
    // The skip comes after the checks that need no plugin, so those have already run and can fail
    // on a machine that cannot decode svg.
    if (!QImageReader::supportedImageFormats().contains("svg"))
        QSKIP("the svg image plugin (libqt5svg5) is not installed");
    // The second pass decodes every image the sheet names, where the first only asked whether the
    // file exists.
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QString path = it.next().captured(1);
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
}

void tst_Quillet::loadTranslations_data()
{
    QTest::addColumn<QVariant>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("goTo");
    QTest::addColumn<QString>("total");

    QTest::newRow("unset") << QVariant() << false << "Goto" << "Total %1 bars ";
    QTest::newRow("empty") << QVariant(QString()) << false << "Goto" << "Total %1 bars ";
    QTest::newRow("no catalogue") << QVariant(QStringLiteral("fr_FR")) << false << "Goto" << "Total %1 bars ";
    // The English texts equal the source texts, so the wording cannot tell this row from "no
    // catalogue". Only the "installed" column separates them.
    QTest::newRow("en_US finds en") << QVariant(QStringLiteral("en_US")) << true << "Goto" << "Total %1 bars ";
    QTest::newRow("zh_CN") << QVariant(QStringLiteral("zh_CN")) << true << QString::fromUtf8("前往")
                           << QString::fromUtf8("共 %1 条");
    QTest::newRow("zh_TW") << QVariant(QStringLiteral("zh_TW")) << true << QString::fromUtf8("前往")
                           << QString::fromUtf8("共 %1 條");
}

void tst_Quillet::loadTranslations()
{
    QFETCH(QVariant, locale);
    QFETCH(bool, installed);
    QFETCH(QString, goTo);
    QFETCH(QString, total);

    qApp->setProperty("app_locale", locale);
    // Held by pointer so that the test can destroy the object midway and watch what its
    // destruction does to the application.
    auto quillet = std::make_unique<Quillet>();
    quillet->loadTranslations(*qApp);
    QCOMPARE(QCoreApplication::translate("GotoPageItem", "Goto"), goTo);
    QCOMPARE(QCoreApplication::translate("TotalItem", "Total %1 bars "), total);

    // Whether it was installed shows when it leaves: only an installed translator's removal
    // announces a language change (an empty one announces nothing on arrival).
    QCoreApplication::sendPostedEvents();
    // Created after the flush above and before the reset below, so events left over from the
    // installation are not counted, only those caused by the removal.
    LanguageChangeCounter widget;
    quillet.reset();
    // The widgets' LanguageChange events are posted, not sent, so the count would still be 0
    // without this second flush.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(widget.count > 0, installed);
}

void tst_Quillet::translationsPath_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("directory");

    QTest::newRow("zh_CN") << "zh_CN" << "Quillet_zh_CN" << ":/translations";
    QTest::newRow("zh_TW") << "zh_TW" << "Quillet_zh_TW" << ":/translations";
    // The base name keeps the full locale although the shipped catalogue is Quillet_en.
    // QTranslator::load() retries with the name cut at its underscores, so Quillet_en_US can
    // resolve to Quillet_en.
    QTest::newRow("en_US") << "en_US" << "Quillet_en_US" << ":/translations";
    // "keep" is what the test puts into both outputs beforehand. For an empty or unsupported
    // locale the call must leave them untouched, not clear them.
    QTest::newRow("empty") << "" << "keep" << "keep";
    QTest::newRow("fr") << "fr" << "keep" << "keep";
}

void tst_Quillet::translationsPath()
{
    QFETCH(QString, locale);
    QFETCH(QString, baseName);
    QFETCH(QString, directory);

    Quillet quillet;
    QString base = QStringLiteral("keep");
    QString dir = QStringLiteral("keep");
    quillet.translationsPath(locale, base, dir);
    QCOMPARE(base, baseName);
    QCOMPARE(dir, directory);
    // Loaded, never installed here.
    QCOMPARE(QCoreApplication::translate("GotoPageItem", "Goto"), QStringLiteral("Goto"));
}

void tst_Quillet::translatorLeavesWithObject()
{
    qApp->setProperty("app_locale", QStringLiteral("zh_CN"));
    auto quillet = std::make_unique<Quillet>();
    quillet->loadTranslations(*qApp);
    // Loading twice must not leave a second translator behind: if one outlived the object, the
    // last comparison would still find the Chinese text instead of "ok".
    quillet->loadTranslations(*qApp);
    QCOMPARE(QCoreApplication::translate("TimeRangeSelectDlg", "ok"), QString::fromUtf8("确定"));
    quillet.reset();
    QCOMPARE(QCoreApplication::translate("TimeRangeSelectDlg", "ok"), QStringLiteral("ok"));
}

void tst_Quillet::embeddedSources()
{
    for (const char *name : {"Quillet_en.ts", "Quillet_zh_CN.ts", "Quillet_zh_TW.ts"}) {
        QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/../translations/") + QLatin1String(name));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QString embedded = QStringLiteral(":/translations/") + QLatin1String(name);
        // Compares the embedded copy with the file in the source tree, so an edited catalogue with
        // a stale resource fails here. The text passes through QString and back, which keeps valid
        // UTF-8 unchanged.
        QCOMPARE(resourceText(embedded).toUtf8(), shipped.readAll());
        // Reading through QFile unpacks silently, so the comparison above cannot see compression;
        // QResource reports how the data is stored.
        QVERIFY(QResource(embedded).compressionAlgorithm() != QResource::NoCompression);
    }
}

void tst_Quillet::shippedCatalogues_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("zh_CN") << "zh_CN";
    QTest::newRow("zh_TW") << "zh_TW";
}

// lconvert reads the shipped sources independently; every current message of the English source is
// in both Chinese catalogues, and the compiled catalogue in the resources carries exactly the
// translated ones.
void tst_Quillet::shippedCatalogues()
{
    REQUIRE_LINGUIST_TOOL("lconvert");
    QFETCH(QString, language);
    const QString dir = QStringLiteral(TEST_SOURCE_DIR "/../translations/");
    QString error;
    Catalogue english;
    QVERIFY2(readCatalogue(dir + QStringLiteral("Quillet_en.ts"), &english, &error), qPrintable(error));
    Catalogue catalogue;
    QVERIFY2(readCatalogue(dir + QStringLiteral("Quillet_%1.ts").arg(language), &catalogue, &error),
             qPrintable(error));

    // A catalogue key is a pair of context and source text. Collecting the first halves in a set
    // counts each context once.
    QSet<QString> contexts;
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it)
        contexts.insert(it.key().first);
    // These totals, and the number of translated messages at the end, are fixed on purpose and
    // must be changed together with the catalogues when a message is added or dropped.
    QCOMPARE(catalogue.size(), 113);
    QCOMPARE(contexts.size(), 19);
    // Requires the same context and source pairs as the English file, so a message that is missing
    // or surplus in one language is caught even when the totals agree.
    QCOMPARE(catalogue.keys(), english.keys());

    QTranslator compiled;
    QVERIFY(compiled.load(QStringLiteral(":/translations/Quillet_%1.qm").arg(language)));
    int translated = 0;
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray source = it.key().second.toUtf8();
        // Also covers the untranslated messages: the lookup returns a null string, which compares
        // equal to the empty text in the catalogue.
        QCOMPARE(compiled.translate(context.constData(), source.constData()), it.value());
        translated += it.value().isEmpty() ? 0 : 1;
    }
    // The Chinese catalogues translate 81 of 113 messages; the other 32 have no text and show
    // their source wording. The English one translates none, so every lookup falls back to the
    // source.
    QCOMPARE(translated, language == QLatin1String("en") ? 0 : 81);
}

// lupdate reads the library's sources and forms: every text they translate has an entry, except
// the file-dialog filter, which the host's catalogue carries under "QApplication".
void tst_Quillet::catalogueCoversTheCode()
{
    REQUIRE_LINGUIST_TOOL("lupdate");
    REQUIRE_LINGUIST_TOOL("lconvert");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    const QString library = QStringLiteral(TEST_SOURCE_DIR "/../");
    QString error;
    // The extraction goes to a new file in the temporary directory, so lupdate never rewrites the
    // shipped catalogues. The directory is deleted when the test ends.
    QVERIFY2(LinguistTools::run(QStringLiteral("lupdate"),
                                {QStringLiteral("-silent"), QStringLiteral("-recursive"), library + "cuswidget",
                                 library + "Edit", library + "ConnectionControl", library + "CusGraphics",
                                 QStringLiteral("-ts"), extracted},
                                nullptr, &error),
             qPrintable(error));
    Catalogue used;
    QVERIFY2(readCatalogue(extracted, &used, &error), qPrintable(error));
    Catalogue shipped;
    QVERIFY2(readCatalogue(library + QStringLiteral("translations/Quillet_en.ts"), &shipped, &error),
             qPrintable(error));
    // An extraction that found little or nothing would make the loop below pass without meaning,
    // so a plausible size is required first.
    QVERIFY(used.size() > 100);
    // The check runs one way only: each extracted text needs a shipped entry, while a shipped
    // entry that was not extracted is not reported.
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        if (it.key().first == QLatin1String("QApplication"))
            continue;
        QVERIFY2(shipped.contains(it.key()), qPrintable(it.key().first + QLatin1Char('|') + it.key().second));
    }
}

void tst_Quillet::quotedWordings_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");

    // The source text doubles as the row's name. The Chinese literals are decoded as UTF-8, while
    // context and source stay as bytes because translate() takes them in that form.
    const auto row = [](const char *context, const char *source, const char *cn, const char *tw) {
        QTest::newRow(source) << QByteArray(context) << QByteArray(source) << QString::fromUtf8(cn)
                              << QString::fromUtf8(tw);
    };
    row("TotalItem", "Total 0 bars", "共 0 条", "共 0 條");
    // The blank at the end of the source is part of the lookup key and must stay, although the
    // translations end without one.
    row("TotalItem", "Total %1 bars ", "共 %1 条", "共 %1 條");
    row("EachPageItem", "%1 bar/page", "%1 条/页", "%1 條/頁");
    row("GotoPageItem", "Goto", "前往", "前往");
    row("GotoPageItem", "page", "页", "頁");
    row("TimeRangeSelectDlg", "ok", "确定", "確定");
    row("TimeRangeSelectDlg", "cancel", "取消", "取消");
    // Rows whose three wordings are equal pin texts that must come out unchanged in Chinese too.
    row("TimeRangeSelectDlg", "Dialog", "Dialog", "Dialog");
    row("MCCusDataTime", "H:mm:ss", "H:mm:ss", "H:mm:ss");
    row("SelectPortAndReceiverForm", "Select port and receiver index", "选择网口和接收卡序号", "選擇網口和接收卡序號");
    row("SelectPortAndReceiverForm", "broadcast", "广播", "廣播");
    row("MCCusFileUpgradeWidget", "Select File", "选择文件", "選擇檔");
    row("MCCusFileUpgradeWidget", "%1 ,Progress：%2%", "%1 ，进度：%2%", "%1 ，進度：%2%");
    row("MCCusFileUpgradeWidgetPrivate", "0%", "0%", "0%");
}

void tst_Quillet::quotedWordings()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);

    Quillet quillet;
    // One object goes through all three locales in turn, so each load has to displace the previous
    // one. "Goto" gives 前往, 前往 and then "Goto" again; the last step fails if a Chinese translator
    // can still answer.
    for (const auto &[locale, expected] : {std::pair<const char *, QString>{"zh_CN", simplified},
                                           std::pair<const char *, QString>{"zh_TW", traditional},
                                           std::pair<const char *, QString>{"en_US", QString::fromUtf8(source)}}) {
        qApp->setProperty("app_locale", QString::fromLatin1(locale));
        quillet.loadTranslations(*qApp);
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), expected);
    }
}

void tst_Quillet::wheelRule_data()
{
    QTest::addColumn<QString>("kind");
    // True when the wheel must neither change the value nor reach the parent widget.
    QTest::addColumn<bool>("keepsValue");
    QTest::newRow("spin box") << "spin" << true;
    QTest::newRow("double spin box") << "double" << true;
    QTest::newRow("time edit") << "time" << true;
    QTest::newRow("combo box") << "combo" << true;
    QTest::newRow("slider is unaffected") << "slider" << false;
}

// The widgets are plain Qt ones and no Quillet object is created in this function, so the rule has
// to hold without one being alive here.
void tst_Quillet::wheelRule()
{
    QFETCH(QString, kind);
    QFETCH(bool, keepsValue);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *host = new QWidget;
    layout->addWidget(host);
    auto *hostLayout = new QVBoxLayout(host);
    WheelCounter parentCounter;
    // The filter sits on the direct parent, the first widget an unaccepted wheel event would
    // travel to.
    host->installEventFilter(&parentCounter);

    QWidget *box = nullptr;
    // The widgets hold their values in different types; each branch supplies a closure that
    // returns the value as text, so one comparison serves them all.
    std::function<QString()> value;
    if (kind == "spin") {
        auto *spin = new QSpinBox;
        spin->setValue(5);
        box = spin;
        value = [spin] { return QString::number(spin->value()); };
    } else if (kind == "double") {
        auto *spin = new QDoubleSpinBox;
        spin->setValue(5);
        box = spin;
        value = [spin] { return QString::number(spin->value()); };
    } else if (kind == "time") {
        auto *edit = new QTimeEdit(QTime(8, 30));
        box = edit;
        value = [edit] { return edit->time().toString(); };
    } else if (kind == "combo") {
        auto *combo = new QComboBox;
        combo->addItems({"a", "b", "c"});
        // The middle entry leaves room to move either way, so a turn in either direction could
        // change it.
        combo->setCurrentIndex(1);
        box = combo;
        value = [combo] { return combo->currentText(); };
    } else {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setValue(50);
        box = slider;
        value = [slider] { return QString::number(slider->value()); };
    }
    hostLayout->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString before = value();
    // 120 is one standard notch, negative towards the user: one notch down, then three up. The
    // turns differ in size so that the slider does not just come back; with a step of 3 per notch
    // it goes 50, 47, 56.
    turnWheel(box, -120);
    turnWheel(box, 120 * 3);
    if (keepsValue) {
        QCOMPARE(value(), before);
        // An unchanged value is not enough. A box that merely ignored the event would let it
        // travel up to the host, where it would be counted, so the event has to end at the box.
        QCOMPARE(parentCounter.count, 0);
    } else {
        QVERIFY(value() != before);
    }
}

void tst_Quillet::msgHandler()
{
    MsgHandler handler;
    // A handler built without arguments has no parent, so nothing else will delete it; here it
    // lives on the stack.
    QCOMPARE(handler.parent(), nullptr);
}

QTEST_MAIN(tst_Quillet)
#include "tst_quillet.moc"
