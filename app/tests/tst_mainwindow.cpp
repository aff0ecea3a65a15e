/*
 * Drives the main window with recording pages against a simulated wall of sender cards and
 * compares page calls, card calls, tips and questions with fixed expectations; a few tests call
 * the pure helper functions alone. A test acts through a button, slot, page signal or DAPI call,
 * then reads the page journal and the wall's call log. Both keep collecting until taken or
 * cleared, so tests empty them just before the step they judge. Much of the window's handling
 * arrives through the event loop, which is why a QTRY wait usually comes before the journal is
 * read. Mode, settings and application properties outlive a window and have to be put back between
 * tests.
 */
#include "MainWindowTestKit.h"
#include "TestWall.h"

#include "shell/ICore.h"
#include "shell/MainWindowHelpers.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ShellPages.h"
#include "shell/VersionDialog.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"

#include <Skyload.h>
#include <VDLUIHelper.h>
#include <cuswidget/RoundedMenu.h>

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

using Core::Internal::MainWindow;

namespace {

// Records the URLs the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival. manualOpensLocalFile clears it before each case, so its size tells
    // whether that one call opened exactly one document.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it must stay a
    // slot that takes one QUrl, and its name must match the string given to setUrlHandler.
    void open(const QUrl &url) { opened.append(url); }
};

// Two hex digits per byte with a blank between them, so a packed decimal stamp reads as its own
// digits: the byte 0x26 appears as 26. An empty array gives an empty string, which stands for a
// card that never received a time in connectsInQuickSuccession.
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// Cards of the classes the window treats apart: HDMI (2), clock (5), picture-in-picture bus (16)
// and a plain one (6).
QJsonObject fourCards()
{
    // The first number is the index that TestWall::uuidOf takes, the second the class. Data rows
    // name cards by index, so card 3 there means the class 16 card; changing this order changes
    // what those rows test.
    return TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 5), TestWall::senderCard(3, 16),
                           TestWall::senderCard(4, 6)});
}

// The texts of the tips the window showed since the last call.
QStringList takeTips(QWidget *window)
{
    QStringList texts;
    // The search goes through all descendants, so a tip owned by a child widget of the window is
    // found as well.
    const QList<ProgressMessageWnd *> tips = window->findChildren<ProgressMessageWnd *>();
    for (ProgressMessageWnd *tip : tips)
        texts << tip->text();
    // Deleted at once rather than later: the tips leave the window's children here, and the next
    // call sees just the newer ones. Some tests call this and drop the result to start without old
    // tips.
    qDeleteAll(tips);
    return texts;
}

} // namespace

// The main window with recording pages: construction, navigation and its leave checks, the
// connect and disconnect handling, the help menu and its language, manual, About and update
// entries, closing, and the shut-down wait; and the rules behind them.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase once, and init and cleanup around each test function, once more for
    // every data row. Slots ending in _data are not tests; they fill the rows for the slot of the
    // same name.
    void initTestCase();
    void init();
    void cleanup();

    void languageEntries();
    void bcdTimeStamp_data();
    void bcdTimeStamp();
    void userModeStackPage_data();
    void userModeStackPage();
    void manualFiles_data();
    void manualFiles();
    void exitWaitIsBounded();

    void construction();
    void pagesBuiltLaterWriteNothing();
    void pageNotMadeHoldsUpNoOther();
    void everyNamedPictureLoads();
    void navigation_data();
    void navigation();
    void leaveChecks_data();
    void leaveChecks();
    void connectionPageRequest();
    void connectInUserMode_data();
    void connectInUserMode();
    void connectOnOtherPages_data();
    void connectOnOtherPages();
    void connectsInQuickSuccession();
    void disconnectTellsEveryPage();
    void disconnectPointsTheBusAtTheCardInUse();
    void uiEnabled();
    void importAndVideoRequests();
    void closing_data();
    void closing();
    void languageChange();
    void manualOpensLocalFile();
    void helpMenu();
    void updateCheck();
    void aboutBoxOnce();
    void destructorWaitsForTheLibrary();

private:
    // Declared ahead of m_test, so it is destroyed after it and the settings folder is still there
    // while the last window goes.
    TestSettings m_settings;
    // Owns the window, the page journal and the counters. Tests that build a window of their own
    // reset this, or its window member, first, so that two main windows do not share the navigator
    // and the wall.
    std::unique_ptr<TestWindow> m_test;
    // What the pages heard while the window was built and its first detection ran.
    QStringList m_startJournal;
    // Borrowed from m_test and no longer valid once that window is reset. A test that replaces the
    // window has to go through m_test->window instead.
    MainWindow *m_window = nullptr;
};

// A failed check here makes QtTest skip all the test functions, so no window is ever built without
// a usable settings folder or an initialised driver.
void tst_MainWindow::initTestCase()
{
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    // The device-operation driver, which the window tells of a disconnection.
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_settings.apply();
}

// The wall is loaded before the window is built because the detection that the window starts reads
// it. The language is set again for every run since languageChange ends with another one saved.
void tst_MainWindow::init()
{
    QVERIFY(TestWall::load(fourCards()));
    appSettings().lastLanguage = QStringLiteral("en");
    m_test = std::make_unique<TestWindow>();
    m_window = m_test->build();
    // Detection started by the window ends with a refreshed list.
    QTRY_COMPARE(m_window->rows().size(), 4);
    // Taken once the four rows are there. The screen page's entry may still be queued at that
    // moment and then lands in the running test's journal, which construction allows for.
    m_startJournal = m_test->take();
}

// Runs after a failed test too. The window goes first; the mode and the restart property belong to
// the process, not to the window, so a test that entered professional mode or accepted a restart
// would otherwise hand that state to the next one.
void tst_MainWindow::cleanup()
{
    m_test.reset();
    m_window = nullptr;
    MainWindow::setMode(0);
    qApp->setProperty("restart", false);
}

void tst_MainWindow::languageEntries()
{
    QTemporaryDir folder;
    const QStringList files = {QStringLiteral("VeltraQorin V2_zh_TW.qm"), QStringLiteral("VeltraQorin V2_zh_CN.qm"),
                               QStringLiteral("VeltraQorin V2_en.qm"),
                               // no underscore, another program, not a catalogue, a locale part without its file
                               QStringLiteral("VeltraQorin V2.qm"), QStringLiteral("Other_de.qm"),
                               QStringLiteral("VeltraQorin V2_fr.ts"), QStringLiteral("VeltraQorin V2 beta_pt.qm")};
    // The files stay empty, so whatever entries come back were made from the file names alone.
    // Each QFile closes when its turn of the loop ends, before the folder is listed.
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const auto entries = MainWindowHelpers::languageEntries(folder.path());
    QStringList texts;
    QStringList locales;
    for (const auto &entry : entries) {
        texts.append(entry.text);
        locales.append(entry.locale);
    }
    // The three catalogues were created in the reverse of this order, so the list does not simply
    // repeat the order of creation.
    QCOMPARE(locales, QStringList({"en", "zh_CN", "zh_TW"}));
    QCOMPARE(texts, QStringList({"English (United States)", "Chinese (简体中文)", "Chinese (繁體中文)"}));
    // A folder that does not exist gives an empty list, not an error.
    QVERIFY(MainWindowHelpers::languageEntries(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

// The eight bytes are the last two digits of the year, its first two, month, day, weekday, hour,
// minute and second, each written as two decimal digits. The year 2026 therefore begins 26 20, and
// 14:05:07 ends 14 05 07.
void tst_MainWindow::bcdTimeStamp_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("Monday afternoon") << QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)) << "26 20 03 09 01 14 05 07";
    QTest::newRow("last second of a century, Friday")
        << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "99 19 12 31 05 23 59 59";
    // Weekdays run from 1 for Monday to 7 for Sunday, so Sunday is not 0. The zero bytes for the
    // year's end and the time must be kept as 00 and not dropped.
    QTest::newRow("Sunday midnight") << QDateTime(QDate(2000, 1, 2), QTime(0, 0, 0)) << "00 20 01 02 07 00 00 00";
}

void tst_MainWindow::bcdTimeStamp()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, bytes);
    QCOMPARE(hexOf(MainWindowHelpers::bcdTimeStamp(time)), bytes);
}

// Classes 2, 4 and 8 share page 1, class 16 has page 2, and the other classes tried here, 0 among
// them, fall to page 0. connectInUserMode expects the same numbers in the setCurrentPage line of
// the user-mode page.
void tst_MainWindow::userModeStackPage_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("page");
    for (const int cardClass : {2, 4, 8})
        QTest::addRow("class %d: HDMI", cardClass) << cardClass << 1;
    QTest::newRow("class 16: picture-in-picture") << 16 << 2;
    for (const int cardClass : {0, 1, 5, 6, 9})
        QTest::addRow("class %d: picture", cardClass) << cardClass << 0;
}

void tst_MainWindow::userModeStackPage()
{
    QFETCH(int, cardClass);
    QFETCH(int, page);
    QCOMPARE(MainWindowHelpers::userModeStackPage(cardClass), page);
}

// Both Chinese locales share one manual. An unknown or empty language gives an empty name instead
// of falling back to English, and manualOpensLocalFile builds on that: for such a language nothing
// is opened.
void tst_MainWindow::manualFiles_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("manual");
    QTest::newRow("English") << "en" << "VeltraQorin V2_Manual_en.pdf";
    QTest::newRow("simplified Chinese") << "zh_CN" << "VeltraQorin V2_Manual.pdf";
    QTest::newRow("traditional Chinese") << "zh_TW" << "VeltraQorin V2_Manual.pdf";
    QTest::newRow("no manual") << "fr" << "";
    QTest::newRow("no language") << "" << "";
}

void tst_MainWindow::manualFiles()
{
    QFETCH(QString, language);
    QFETCH(QString, manual);
    QCOMPARE(MainWindowHelpers::manualFileName(language), manual);
}

// The wait takes a callable that returns 0 while the device library is not ready. It gives up and
// returns false after 150 questions, and returns true as soon as the answer is 1 or 2.
void tst_MainWindow::exitWaitIsBounded()
{
    int asked = 0;
    QVERIFY(!MainWindowHelpers::waitForDeviceExit([&asked] {
        ++asked;
        return quint16(0);
    }));
    QCOMPARE(asked, 150);

    asked = 0;
    QVERIFY(MainWindowHelpers::waitForDeviceExit([&asked] {
        ++asked;
        return quint16(1);
    }));
    QCOMPARE(asked, 1);

    asked = 0;
    // The counter is raised inside the comparison: the first two calls compare 1 and 2 with 3 and
    // return 0, the third returns 2. So the wait must go on after a 0, and must accept an answer
    // other than 1.
    QVERIFY(MainWindowHelpers::waitForDeviceExit([&asked] { return quint16(++asked == 3 ? 2 : 0); }));
    QCOMPARE(asked, 3);
}

void tst_MainWindow::construction()
{
    QVERIFY2(m_test->diagramBeforePages, "the connection diagram exists before any page is built");
    // Only the pages of the first picture are built with the window (user mode's, and the screen
    // page whose boxes it shows), though every page answers to its name. None is entered yet, but
    // the screen page is the page checked, and it has read the card in use.
    const QList<QByteArray> first = {ShellPages::kUsermode, ShellPages::kScreen};
    // Compared before any page is asked for, because asking the navigator for a page builds it.
    // The comparison covers the order as well: user mode's page first, then the screen page.
    QCOMPARE(m_test->created, first);
    PageNavigator *navigator = PageNavigator::instance();
    // builtPage just looks a page up and gives null for one not built yet, whereas page() would
    // build it and spoil this very check.
    for (const QByteArray &name : ShellPages::mainWindowPages())
        QCOMPARE(navigator->builtPage(name) != nullptr, first.contains(name));
    QVERIFY(m_window->form().btnScreen->isChecked());
    QCOMPARE(m_window->lastPageId(), 0);
    const QString read = QStringLiteral("PageMCScreen entered");
    // The entry may be in the part init took or may still be on its way, so every try adds the new
    // lines to the saved list before searching it. The count that follows makes sure the page was
    // not entered twice.
    QTRY_VERIFY((m_startJournal += m_test->take()).contains(read));
    QCOMPARE(m_startJournal.count(read), 1);

    // A page asked for is built with the pages its signals reach, which hear them in the order of
    // the table.
    auto *connection = qobject_cast<TestPage *>(navigator->page(ShellPages::kConnection));
    QVERIFY(connection);
    // Asking for one page creates four. The three receivers come before the connection page
    // itself, so they exist by the time it can send them a signal.
    QCOMPARE(m_test->created, first + QList<QByteArray>({ShellPages::kGap, ShellPages::kCorrect,
                                                         ShellPages::kSenderCard, ShellPages::kConnection}));
    m_test->take();
    emit connection->sig_mangerResetDone();
    // The receivers were created as Gap, Correct, SenderCard and hear the signal the other way
    // round, so the order of hearing is not a by-product of the order of creation.
    QCOMPARE(m_test->take(), QStringList({"PageMCSenderCard mangerResetDone", "PageMCCorrect mangerResetDone",
                                          "PageMCGap mangerResetDone"}));

    // The rest follow one at a time once the window has painted, each once.
    m_window->show();
    // Showing the window starts the building of the remaining pages, and the size is all this
    // waits for. It could match with one page made twice and another left out, hence the
    // comparison of names below.
    QTRY_COMPARE(m_test->created.size(), ShellPages::mainWindowPages().size());
    QList<QByteArray> created = m_test->created;
    QList<QByteArray> names = ShellPages::mainWindowPages();
    // Both lists are sorted because the order in which the remaining pages are built is not part
    // of the rule here, just that each name occurs once.
    std::sort(created.begin(), created.end());
    std::sort(names.begin(), names.end());
    QCOMPARE(created, names);
    m_window->hide();

    // The stack holds the pages in the order of registration.
    int lastIndex = -1;
    for (const QByteArray &name : ShellPages::mainWindowPages()) {
        QWidget *page = navigator->page(name);
        QVERIFY2(page && page == m_window->page(name), name.constData());
        const int index = navigator->layout()->indexOf(page);
        // Indexes have to rise but need not be adjacent. With the start value -1, index 0 passes
        // for the first page, while a page absent from the layout, for which indexOf gives -1,
        // fails.
        QVERIFY2(index > lastIndex, name.constData());
        lastIndex = index;
    }
    QCOMPARE(m_window->form().framecontent->layout(), navigator->layout());

    QCOMPARE(m_window->windowTitle(), QStringLiteral("VeltraQorin V2"));
    QCOMPARE(m_window->form().labelAppName->text(), QStringLiteral("VeltraQorin V2"));
    QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(m_window->titleBarWidget(), m_window->form().frameAppTitle);
    QCOMPARE(m_window->titleBarClickWidgets().size(), 6);

    // The keys are object names, looked up with findChild, and the values are the button group ids
    // that lastPageId also reports. They are not positions in the page stack.
    const QMap<QString, int> ids = {{"btnScreen", 0}, {"btnConnection", 1}, {"btnSC", 2},      {"btnCorrect", 4}, {"btnGap", 5},
                                    {"btnUpgrade", 6}, {"btnColour", 7},    {"btnParameter", 8}, {"btnMonitor", 9}};
    QCOMPARE(m_window->navigationGroup()->buttons().size(), 9);
    QVERIFY(m_window->navigationGroup()->exclusive());
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        auto *button = m_window->findChild<QPushButton *>(it.key());
        QVERIFY2(button && button->isCheckable(), qPrintable(it.key()));
        QCOMPARE(m_window->navigationGroup()->id(button), it.value());
    }
    // Id 3 belongs to no button, so nine buttons cover the ids 0 to 9 with a gap. Code that walks
    // the ids has to expect a null button there.
    QVERIFY(!m_window->navigationGroup()->button(3));
    // Help opens a menu and not a page; were it checkable, it could look selected beside the page
    // button that is.
    QVERIFY(!m_window->form().btnHelp->isCheckable());
    QCOMPARE(m_window->form().btnConnection->text(), QStringLiteral("ConnectionEdit"));
    QCOMPARE(m_window->form().pushButton->text(), QStringLiteral("组控"));

    // The screen page was entered at the first show, and detection was started.
    QCOMPARE(navigator->currentName(), QByteArray("PageMCScreen"));
    QVERIFY(m_window->form().btnScreen->isChecked());
    QCOMPARE(m_window->lastPageId(), 0);
    QVERIFY(m_window->form().frameShow->isHidden());
    for (QWidget *search : {static_cast<QWidget *>(m_window->form().edit_searchSendCard),
                            static_cast<QWidget *>(m_window->form().label_search)})
        QVERIFY(search->isHidden());
    QCOMPARE(m_window->form().edit_searchSendCard->toolTip(), QStringLiteral("please input ip,name,ip"));

    // The mask covers the window and follows its size.
    MaskWidget *mask = navigator->maskWidget();
    QCOMPARE(mask->parentWidget(), m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->resize(1400, 800);
    // The window system may apply the new size later, so the window's size is waited for. The mask
    // is then compared without a wait: it has to have followed by the time the window reports its
    // new size.
    QTRY_COMPARE(m_window->size(), QSize(1400, 800));
    QCOMPARE(mask->size(), m_window->size());
}

// Pages are built when first needed, which may be while a card is in use: building one reads the
// card at most, it writes nothing to it. (The screen page, which turns mute off on the card in use
// as it is built, is built with the window, before any card can be in use.)
void tst_MainWindow::pagesBuiltLaterWriteNothing()
{
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    // This line shows that the window has begun to handle the connection, and the hidden mask
    // below that it has finished. The snapshot has to come after both, or a late write by the
    // window would be blamed on the first page built.
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCScreen connect ") + TestWall::uuidOf(1).toString()));
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    const QJsonObject before = SimWall::instance().toJson();
    for (const QByteArray &name : ShellPages::mainWindowPages()) {
        if (name == ShellPages::kScreen)
            continue;
        // Made by the shell's own factory and not through the window. Without a parent the
        // unique_ptr is the sole owner, so each page is destroyed again before the next one is
        // built.
        std::unique_ptr<AbstractWidget> page(ShellPages::createPage(name, nullptr));
        QVERIFY2(page, name.constData());
        QVERIFY2(SimWall::instance().toJson() == before, qPrintable(QString::fromLatin1(name) + " wrote to the card"));
        // Building and reading must also leave the connection alone: the card is still in use
        // after each page.
        QVERIFY(VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(TestWall::uuidOf(1)));
    }
}

// A page the window could not make is not tried again and again after the first paint: the pages
// registered after it are built all the same.
void tst_MainWindow::pageNotMadeHoldsUpNoOther()
{
    // The window that init built has to go before the list is cleared, as the list still names
    // that window's pages. The new window then fills it from the start.
    m_test->window.reset();
    m_test->created.clear();
    int tries = 0;
    MainWindow::Parts parts = m_test->parts();
    // The capture copies the kit's factory before the member is overwritten. Calling
    // parts.createPage from inside the lambda instead would lead back into the lambda itself.
    parts.createPage = [&tries, make = parts.createPage](const QByteArray &name, QWidget *parent) -> AbstractWidget * {
        if (name != ShellPages::kConnection)
            return make(name, parent);
        ++tries;
        return nullptr;
    };
    m_test->window = std::make_unique<MainWindow>(parts);
    m_test->window->show();
    QTRY_COMPARE(m_test->created.size(), ShellPages::mainWindowPages().size() - 1);
    // Counted before the page is asked for below, since asking for a page builds it on demand and
    // may count as another try. By now the pages after it have been made, so the single try did
    // not hold them up.
    QCOMPARE(tries, 1);
    QVERIFY(!m_test->window->page(ShellPages::kConnection));
}

// The program's own source files of the given kinds under the given folders, tests and fuzz
// targets left out.
static QStringList programSources(std::initializer_list<const char *> trees, const QStringList &kinds)
{
    // SOURCE_ROOT must be a string literal, because it is joined with the slash after it at
    // compile time.
    QStringList paths;
    for (const char *tree : trees) {
        QDirIterator files(QStringLiteral(SOURCE_ROOT "/") + QLatin1String(tree), kinds, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Leaving out the tests also keeps this source from being searched, whose own pattern
            // and sample strings are not pictures the program shows.
            if (!path.contains(QLatin1String("/tests/")) && !path.contains(QLatin1String("/fuzz/")))
                paths << path;
        }
    }
    return paths;
}

// Every picture a page, dialog or widget names by its resource path is there once the window is
// built: a resource file the linker dropped leaves its pictures blank.
void tst_MainWindow::everyNamedPictureLoads()
{
    // A name counts after a quote, an opening bracket or a closing angle bracket, which covers C++
    // literals, url(...) in style sheets and element text in .ui files. A percent sign may not
    // occur in it, so a template such as ":/a%1.png" does not match; names of that kind are
    // covered through the resource files below. Capture 1 leaves the leading character out.
    static const QRegularExpression named(
        QStringLiteral(R"re((?:"|\(|>)(:/[^"'()<>%\s]+\.(?:png|svg|ico|jpg|gif|bmp)))re"));
    QSet<QString> names;
    const QStringList kinds{QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"),
                            QStringLiteral("*.css"), QStringLiteral("*.qss")};
    for (const QString &path : programSources({"app", "quillet"}, kinds)) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        auto found = named.globalMatch(QString::fromUtf8(file.readAll()));
        while (found.hasNext())
            names.insert(found.next().captured(1));
    }
    // With a wrong source root or a pattern that no longer matches, the set would be nearly empty
    // and the test would pass without having looked at anything. The lower limit turns that into a
    // failure.
    QVERIFY(names.size() > 50);
    // Pictures whose names are put together at run time are checked through their resource files:
    // every entry of every resource file of the program is there.
    for (const QString &path : programSources({"resources", "app", "quillet"}, {QStringLiteral("*.qrc")})) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QXmlStreamReader xml(&file);
        QString prefix;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("qresource")) {
                // Kept for the file elements that follow, until the next qresource element sets
                // another prefix.
                prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            } else if (xml.name() == QLatin1String("file")) {
                // The alias has to be read before readElementText, which moves the reader on to
                // the end of the element, where its attributes are gone.
                const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                const QString entry = xml.readElementText();
                // An alias replaces the entry's path in the resource name. The prefix usually
                // brings its own slash, and cleanPath folds the doubled ones: prefix /icons and
                // entry a.png give ://icons/a.png, which becomes :/icons/a.png.
                const QString name =
                    QDir::cleanPath(QStringLiteral(":/") + prefix + QLatin1Char('/') + (alias.isEmpty() ? entry : alias));
                // Resource files also hold things that are not pictures, so an entry that exists
                // is not put to the picture check. A missing one is added, cannot load below, and
                // so appears in the same report as the blank pictures.
                if (!QFile::exists(name))
                    names.insert(name);
            }
        }
        // The loop also ends when the reader meets an error. Without this check a malformed
        // resource file would be read half way and its remaining entries passed over in silence.
        QVERIFY2(!xml.hasError(), qPrintable(path + QLatin1String(": ") + xml.errorString()));
    }
    QStringList blank;
    for (const QString &name : qAsConst(names)) {
        // A null pixmap covers both a name that does not exist and data that cannot be decoded.
        // The names are collected rather than failing at the first, so one run reports them all.
        if (QPixmap(name).isNull())
            blank << name;
    }
    // A QSet has no fixed order; sorting keeps the message the same from one run to the next.
    blank.sort();
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QLatin1Char(' '))));
}

// afterEntry is the call the page gets within the click, empty where there is none. withDiagram
// tells whether the shared connection diagram must sit in that page afterwards. The screen page
// has no row, as it is already the checked page when a test begins.
void tst_MainWindow::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("afterEntry");
    QTest::addColumn<bool>("withDiagram");
    QTest::newRow("connection") << "btnConnection" << QByteArray("PageMCConnection") << 1 << "" << true;
    QTest::newRow("sender card") << "btnSC" << QByteArray("PageMCSenderCard") << 2 << "" << true;
    QTest::newRow("calibration") << "btnCorrect" << QByteArray("PageMCCorrect") << 4 << "enterPage" << true;
    QTest::newRow("gap") << "btnGap" << QByteArray("PageMCGap") << 5 << "enterPage" << true;
    QTest::newRow("upgrade") << "btnUpgrade" << QByteArray("PageMCUpgrade") << 6 << "" << false;
    QTest::newRow("colour") << "btnColour" << QByteArray("PageMCColorCtrl") << 7 << "enterPage" << false;
    QTest::newRow("parameter") << "btnParameter" << QByteArray("PageMCParaEngine") << 8 << "refresh" << false;
    QTest::newRow("monitor") << "btnMonitor" << QByteArray("PageMCMonitor") << 9 << "" << false;
}

void tst_MainWindow::navigation()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, page);
    QFETCH(int, id);
    QFETCH(QString, afterEntry);
    QFETCH(bool, withDiagram);

    TestPage *target = m_test->page(page.constData());
    m_window->findChild<QPushButton *>(button)->click();
    QCOMPARE(PageNavigator::instance()->currentName(), page);
    QCOMPARE(PageNavigator::instance()->layout()->currentWidget(), target);
    QCOMPARE(m_window->navigationGroup()->checkedId(), id);
    QCOMPARE(m_window->lastPageId(), id);
    const QString name = QString::fromLatin1(page);
    // Read without waiting, because enterPage or refresh is called during the click itself. Taking
    // this line leaves the journal empty, which the next check needs in order to prove that the
    // entered call comes later.
    if (!afterEntry.isEmpty())
        QCOMPARE(m_test->take(name), QStringList{name + QLatin1Char(' ') + afterEntry});
    // The page hears of being entered after the click has been handled.
    QVERIFY(m_test->journal->isEmpty());
    QTRY_VERIFY(m_test->journal->contains(name + QStringLiteral(" entered")));
    // There is one diagram widget and it moves from page to page, so asking whether the page is
    // its ancestor tells who holds it now. This is checked after the entry, when the move has been
    // made.
    QCOMPARE(target->isAncestorOf(ConnectionFrame::instance()), withDiagram);
}

// The answer is what the guarded page returns when asked whether it may be left. Just 0 keeps the
// user there; both 1 and -1, the page not being active, let the navigation go on.
void tst_MainWindow::leaveChecks_data()
{
    QTest::addColumn<QString>("guardedButton");
    QTest::addColumn<QByteArray>("guardedPage");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expectedPage");
    QTest::newRow("gap keeps the user") << "btnGap" << QByteArray("PageMCGap") << 0 << QByteArray("PageMCGap");
    QTest::newRow("gap lets go") << "btnGap" << QByteArray("PageMCGap") << 1 << QByteArray("PageMCConnection");
    QTest::newRow("gap not active") << "btnGap" << QByteArray("PageMCGap") << -1 << QByteArray("PageMCConnection");
    QTest::newRow("calibration keeps the user") << "btnCorrect" << QByteArray("PageMCCorrect") << 0
                                                << QByteArray("PageMCCorrect");
    QTest::newRow("calibration lets go") << "btnCorrect" << QByteArray("PageMCCorrect") << 1
                                         << QByteArray("PageMCConnection");
}

void tst_MainWindow::leaveChecks()
{
    QFETCH(QString, guardedButton);
    QFETCH(QByteArray, guardedPage);
    QFETCH(int, answer);
    QFETCH(QByteArray, expectedPage);

    auto *guarded = m_window->findChild<QPushButton *>(guardedButton);
    guarded->click();
    // Read after the first click, so it holds the id of whichever page the row guards, 5 for the
    // gap page or 4 for calibration, and serves as the expected value when the user is kept.
    const int guardedId = m_window->lastPageId();
    m_test->page(guardedPage.constData())->leaveAnswer = answer;
    m_window->form().btnConnection->click();

    QCOMPARE(PageNavigator::instance()->currentName(), expectedPage);
    // A click checks a button before its clicked signal goes out, and the exclusive group unchecks
    // the old one. When the page refuses, the window therefore has to put the check mark back, or
    // the navigation would point at a page that is not shown.
    QCOMPARE(guarded->isChecked(), answer == 0);
    QCOMPARE(m_window->form().btnConnection->isChecked(), answer != 0);
    QCOMPARE(m_window->lastPageId(), answer == 0 ? guardedId : 1);
}

// A page can ask for the connection page by signal. The request passes the same leave check as a
// click: with answer 0 the calibration page stays, with 1 the switch happens.
void tst_MainWindow::connectionPageRequest()
{
    TestPage *correct = m_test->page(ShellPages::kCorrect);
    m_window->form().btnCorrect->click();
    correct->leaveAnswer = 0;
    emit correct->sig_questSwitchConnectionPage();
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCCorrect"));
    correct->leaveAnswer = 1;
    emit correct->sig_questSwitchConnectionPage();
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCConnection"));
    // No button was clicked on this path, so the window itself has to move the check mark and the
    // last page id along with the page.
    QVERIFY(m_window->form().btnConnection->isChecked());
    QCOMPARE(m_window->lastPageId(), 1);
}

// card is an index into the test wall, not a class: card 3 is the class 16 one and gives stack
// page 2. Just the class 5 card is sent the time. The last three rows repeat earlier cards after a
// professional page was shown, which must make no difference.
void tst_MainWindow::connectInUserMode_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("stackPage");
    QTest::addColumn<bool>("sendsTime");
    QTest::addColumn<QString>("professionalPage");   // the page shown last before user mode
    QTest::newRow("class 2") << 1 << 1 << false << "";
    QTest::newRow("class 5") << 2 << 0 << true << "";
    QTest::newRow("class 16") << 3 << 2 << false << "";
    QTest::newRow("class 6") << 4 << 0 << false << "";
    QTest::newRow("class 6, gap page before") << 4 << 0 << false << "btnGap";
    QTest::newRow("class 2, calibration page before") << 1 << 1 << false << "btnCorrect";
    QTest::newRow("class 5, monitor page before") << 2 << 0 << true << "btnMonitor";
}

void tst_MainWindow::connectInUserMode()
{
    QFETCH(int, card);
    QFETCH(int, stackPage);
    QFETCH(bool, sendsTime);
    QFETCH(QString, professionalPage);

    if (professionalPage.isEmpty()) {
        m_window->enterUserMode();
    } else {
        // The mode is set directly on the way in, but the way back uses the button, because what
        // the switch leaves behind is under test: the page shown before must not hear of the card.
        MainWindow::setMode(1);
        m_window->findChild<QPushButton *>(professionalPage)->click();
        // The entered call is delayed, so it is waited for here. Otherwise it could arrive after
        // the journal has been emptied and look like a reaction to the connection.
        QTRY_VERIFY(!m_test->journal->filter(QStringLiteral(" entered")).isEmpty());
        // Back to user mode by the mode button.
        m_window->form().btn_ModeSwitch->click();
        QCOMPARE(MainWindow::mode(), 0);
        QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageUsermode entered")));
    }
    m_test->take();
    SimWall::instance().callLog().clear();
    const QUuid uuid = TestWall::uuidOf(card);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(uuid), DAPI::ER_Success);
    const QString usermode = QStringLiteral("PageUsermode setCurrentPage %1").arg(stackPage);
    QTRY_VERIFY(m_test->journal->contains(usermode));
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());

    // Taken after both waits, so it holds the whole handling of the connection. QUuid::toString
    // puts the id in braces, so the filter text ending in an opening brace finds the connect line
    // with a card and not connectInOtherPage.
    const QStringList journal = m_test->take();
    QVERIFY(journal.contains(QStringLiteral("PageMCConnection connect")));
    // The screen page hears of the card once: it is in use.
    QCOMPARE(journal.filter(QStringLiteral("PageMCScreen connect {")).size(), 1);
    // Only the pages user mode shows hear of it; the hidden professional pages do not.
    for (const QString &line : journal)
        QVERIFY2(line.startsWith(QLatin1String("PageMCConnection ")) || line.startsWith(QLatin1String("PageMCScreen "))
                     || line.startsWith(QLatin1String("PageUsermode ")),
                 qPrintable(line));

    const auto stamps = SimWall::instance().callLog().calls(SimOp::SendTimeToTriggerBrightnessCtrlStrategy);
    QCOMPARE(stamps.size(), sendsTime ? 1 : 0);
    if (sendsTime) {
        // These are the bytes of the Monday row in bcdTimeStamp_data. The comparison holds because
        // the window under test works with a fixed time and not with the running clock.
        QCOMPARE(hexOf(stamps.first().args.at(0).toByteArray()), QStringLiteral("26 20 03 09 01 14 05 07"));
        QCOMPARE(stamps.first().args.at(1).toBool(), true);
        QCOMPARE(stamps.first().args.at(2).toInt(), 2000);
        QCOMPARE(stamps.first().result, int(DAPI::ER_Success));
    }
}

// told is the complete list of lines from pages other than the screen and connection pages, which
// are checked apart. A row thus says both that the shown page hears of the card, with or without
// its id, and that no further page does.
void tst_MainWindow::connectOnOtherPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("told");
    const QString uuid = TestWall::uuidOf(1).toString();
    QTest::newRow("sender card") << "btnSC" << QStringList{"PageMCSenderCard connect"};
    QTest::newRow("monitor") << "btnMonitor" << QStringList{"PageMCMonitor connect"};
    QTest::newRow("upgrade, with the card") << "btnUpgrade" << QStringList{"PageMCUpgrade connect " + uuid};
    QTest::newRow("parameter, with the card") << "btnParameter" << QStringList{"PageMCParaEngine connect " + uuid};
    // The colour page refreshes from the card connected while it is shown: a page that let go of
    // its card acts on no card until it hears of the next.
    QTest::newRow("colour, with the card") << "btnColour" << QStringList{"PageMCColorCtrl connect " + uuid};
}

void tst_MainWindow::connectOnOtherPages()
{
    QFETCH(QString, button);
    QFETCH(QStringList, told);

    MainWindow::setMode(1);
    m_window->findChild<QPushButton *>(button)->click();
    QTRY_VERIFY(!m_test->journal->filter(QStringLiteral(" entered")).isEmpty());
    m_test->take();
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection connect")));
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    const QString uuid = TestWall::uuidOf(1).toString();
    const QStringList journal = m_test->take();
    // With another page in front, the screen page is told through connectInOtherPage, not through
    // the plain connect call it gets in user mode.
    QVERIFY(journal.contains(QStringLiteral("PageMCScreen connectInOtherPage ") + uuid));
    // Professional mode: the user-mode page is not asked.
    QVERIFY(journal.filter(QStringLiteral("PageUsermode")).isEmpty());
    QStringList others;
    for (const QString &line : journal) {
        if (!line.startsWith(QLatin1String("PageMCScreen")) && !line.startsWith(QLatin1String("PageMCConnection")))
            others.append(line);
    }
    QCOMPARE(others, told);
}

// Two cards connected before the window has handled the first (its interface was busy): each card's
// own handling reaches that card, not the one connected last.
void tst_MainWindow::connectsInQuickSuccession()
{
    const QUuid clock = TestWall::uuidOf(2);   // class 5: takes the PC's time
    const QUuid hdmi = TestWall::uuidOf(1);
    // Copies the time out while the model is being read; the card pointer is used inside the
    // callback and not kept. The pointer is not tested for null, so the id must belong to a card
    // on the loaded wall.
    const auto stampOf = [](const QUuid &uuid) {
        return SimWall::instance().read([&](const SimWallModel &model) { return model.card(uuid)->strategyTime; });
    };
    QCOMPARE(DAPI::ConnectItemByInternalUuid(clock), DAPI::ER_Success);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(hdmi), DAPI::ER_Success);
    // One such line is written per handled connection, so two of them show that the window has
    // been through both cards before their stamps are compared.
    QTRY_COMPARE(m_test->journal->filter(QStringLiteral("PageMCConnection connect")).size(), 2);
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());

    QCOMPARE(hexOf(stampOf(clock)), QStringLiteral("26 20 03 09 01 14 05 07"));
    // The class 2 card must have no stamp. Had the window handled the first connection with the
    // card current at that later moment, the time would have gone to this card and the clock card
    // would be left without.
    QCOMPARE(hexOf(stampOf(hdmi)), QString());
    // The card the pages work on stays the one connected last.
    QCOMPARE(VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid(), hdmi);
}

void tst_MainWindow::disconnectTellsEveryPage()
{
    const QUuid uuid = TestWall::uuidOf(1);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(uuid), DAPI::ER_Success);
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection connect")));
    m_test->take();
    SimWall::instance().callLog().clear();
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    QVERIFY(driver);
    // A marker: if the driver kept its category across the disconnection, the last check of this
    // test would read it back.
    driver->setPCBCategory(QStringLiteral("kept"));

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(uuid), DAPI::ER_Success);
    // This call on the card side is the sign that the window has handled the disconnection. The
    // journal is taken after it, as the list is compared in full, order included: user mode's page
    // is entered first, then ten pages are told in turn.
    QTRY_COMPARE(SimWall::instance().callLog().count(SimOp::QuitDetectCoolingTime), 1);
    const QString id = uuid.toString();
    const QStringList expected = {"PageUsermode entered",                "PageMCConnection disconnect " + id,
                                  "PageMCScreen disconnect " + id,       "PageMCUpgrade disconnect " + id,
                                  "PageMCSenderCard disconnect " + id,   "PageMCReceiveCard disconnect " + id,
                                  "PageMCGap disconnect " + id,          "PageMCCorrect disconnect " + id,
                                  "PageMCMonitor disconnect " + id,      "PageMCParaEngine disconnect " + id,
                                  "PageMCColorCtrl disconnect " + id};
    QCOMPARE(m_test->take(), expected);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::QuitDetectCoolingTime).first().args.first().toUuid(), uuid);
    QVERIFY(!VDL::SCItem::VDLSCItemManager::getInstance()->isCooling(uuid));
    // The category is read afresh for the next card.
    QVERIFY(driver->getPCBCategory() != QStringLiteral("kept"));
}

// Two bus cards connected, the second named to the bus last; when it goes, the bus calls go to the
// card still in use, not to the gone card's device.
void tst_MainWindow::disconnectPointsTheBusAtTheCardInUse()
{
    // Replaces the four cards from init and detects again, since this case needs two cards of the
    // bus kind at once.
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(1, 16), TestWall::senderCard(2, 9)})));
    QVERIFY(TestWall::detect());
    // The address ends in the card's index, so after the loop the bus points at card 2.
    // Disconnecting that one must lead to a single new naming with card 1's address; the log is
    // cleared first so that the two calls made here are not counted.
    for (int index : {1, 2}) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(index)));
        QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.10%1").arg(index)), DAPI::ER_Success);
    }
    SimWall::instance().callLog().clear();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    QTRY_COMPARE(SimWall::instance().callLog().count(SimOp::QuitDetectCoolingTime), 1);
    const QVector<SimCall> named = SimWall::instance().callLog().calls(SimOp::SetRemoteIP);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first().args.first().toString(), QStringLiteral("192.0.2.101"));
}

// A signal from the upgrade page locks the window's controls and the widgets in the card rows, and
// the same signal with true has to release them all. Both halves check the same controls, so one
// that is locked but not released is noticed.
void tst_MainWindow::uiEnabled()
{
    emit m_test->page(ShellPages::kUpgrade)->sig_setUIEnabled(false);
    const QList<QWidget *> controls = {m_window->form().toolBtnRefreshSCList, m_window->form().pushButton,
                                       m_window->form().btnHelp, m_window->form().btnMonitor};
    for (QWidget *control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (QListWidgetItem *item : m_window->rows())
        QVERIFY(!m_window->form().listSenderCard->itemWidget(item)->isEnabled());
    emit m_test->page(ShellPages::kUpgrade)->sig_setUIEnabled(true);
    for (QWidget *control : controls)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    for (QListWidgetItem *item : m_window->rows())
        QVERIFY(m_window->form().listSenderCard->itemWidget(item)->isEnabled());
}

void tst_MainWindow::importAndVideoRequests()
{
    // Two import calls leave just one importModuleParam line. With true the request goes out as a
    // signal of the receive-card page, which the recording does not log and the spy further down
    // counts.
    m_window->slot_ImportFile(true);
    m_window->slot_ImportFile();
    m_window->slot_questHDMISetting();
    QCOMPARE(m_test->take(), QStringList({"PageMCReceiveCard importModuleParam", "PageMCScreen videoSetting"}));

    QSignalSpy emitted(m_test->page(ShellPages::kReceiveCard), &TestPage::sig_ImportFromExternalAndSend);
    m_window->slot_ImportFile(true);
    QCOMPARE(emitted.size(), 1);
}

void tst_MainWindow::closing_data()
{
    QTest::addColumn<bool>("byWindowSystem");   // Alt+F4 or the task bar instead of the close button
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("leaveAnswer");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("backToStartWindow");
    QTest::addColumn<int>("quits");
    for (const bool bySystem : {false, true}) {
        // Writes the tag and the first column and returns the row, so the caller appends the
        // remaining seven values. The six cases are run twice, for the button and for the window
        // system, and the suffix keeps the tags apart.
        const auto row = [bySystem](const char *name) -> QTestData & {
            const QString tag = QString::fromLatin1(name) + (bySystem ? ", window system" : ", button");
            return QTest::newRow(qPrintable(tag)) << bySystem;
        };
        row("user mode, yes") << 0 << "btnScreen" << -1 << true << "Tips:|Close the program?" << false << 1;
        row("user mode, no") << 0 << "btnScreen" << -1 << false << "Tips:|Close the program?" << false << 0;
        // The way back to the start window says so; the start window's own close asks about ending.
        const QString back = QStringLiteral("Tips:|Leave professional debugging and go back to the start window?");
        row("professional, yes") << 1 << "btnScreen" << -1 << true << back << true << 0;
        row("professional, no") << 1 << "btnScreen" << -1 << false << back << false << 0;
        // Here the page's own leave check decides and the window asks nothing, hence the empty
        // question: answer 1 leads back to the start window, answer 0 keeps the window open.
        row("calibration page lets go") << 1 << "btnCorrect" << 1 << true << "" << true << 0;
        row("gap page keeps the user") << 1 << "btnGap" << 0 << true << "" << false << 0;
    }
}

void tst_MainWindow::closing()
{
    QFETCH(bool, byWindowSystem);
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(int, leaveAnswer);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(bool, backToStartWindow);
    QFETCH(int, quits);

    m_window->findChild<QPushButton *>(button)->click();
    // Both guarded pages get the answer, whichever is shown. A value of -1 means that neither
    // objects, which leaves the decision to the window's question.
    for (const char *page : {ShellPages::kCorrect, ShellPages::kGap})
        m_test->page(page)->leaveAnswer = leaveAnswer;
    // Set after the click on the page button, so the mode that counts is the one in force when the
    // window is closed.
    MainWindow::setMode(mode);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    SimWall::instance().callLog().clear();
    QSignalSpy startWindow(m_window, &MainWindow::sig_guiMainwindowshow);
    // Has to exist before the close is asked for: the question is modal, and the close does not
    // return until it has been answered.
    ModalAnswers answers;
    answers.answerYes(yes);

    if (byWindowSystem) {
        // What the window system sends to the window it asks to close.
        QCloseEvent close;
        // Sent to the QWindow behind the widget, the way the platform delivers it, and handled
        // before sendEvent returns, so the results can be compared without a wait.
        QCoreApplication::sendEvent(m_window->windowHandle(), &close);
    } else {
        m_window->form().toolBtnClose->click();
    }

    QCOMPARE(answers.seen, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(answers.frameless, QList<bool>{true});
    QCOMPARE(startWindow.size(), backToStartWindow ? 1 : 0);
    // The window hides when the user goes back to the start window and not because of a quit
    // request, which the test kit merely counts. So it is still visible after "user mode, yes".
    QCOMPARE(m_window->isVisible(), !backToStartWindow);
    QCOMPARE(m_test->quits, quits);
    // Upgrades are cancelled exactly when the program is to end; going back to the start window or
    // staying must leave a running upgrade alone.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), quits);
}

void tst_MainWindow::languageChange()
{
    // Shaped like an entry of the language menu: the text is for display, and the locale in the
    // action's data is what ends up in the settings.
    QAction chinese(QStringLiteral("Chinese (简体中文)"));
    chinese.setData(QStringLiteral("zh_CN"));
    QAction english(QStringLiteral("English (United States)"));
    english.setData(QStringLiteral("en"));
    for (QAction *action : {&chinese, &english})
        connect(action, &QAction::triggered, m_window, &MainWindow::slot_languageChanged);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    ModalAnswers answers;

    // The language in use: nothing is asked.
    english.trigger();
    QVERIFY(answers.seen.isEmpty());

    answers.answerYes(false);
    chinese.trigger();
    QCOMPARE(answers.seen, QStringList{"Tip:|The language change will take effect after restart"});
    // Declining must leave no trace: neither the saved language nor the restart flag changes, so
    // the window stays in use as it was.
    QCOMPARE(appSettings().lastLanguage, QStringLiteral("en"));
    QVERIFY(!qApp->property("restart").toBool());

    // The new copy is to open the window maximised as it is now.
    m_window->showMaximized();
    // The window system may maximise the window with a delay. The state has to be in force before
    // the language is chosen, because that is when restartMaximized is recorded.
    QTRY_VERIFY(m_window->isMaximized());
    answers.answerYes(true);
    chinese.trigger();
    QVERIFY(qApp->property("restartMaximized").toBool());
    QCOMPARE(appSettings().lastLanguage, QStringLiteral("zh_CN"));
    // Read back from the settings file's path, which shows that the choice was stored and does not
    // just sit in the settings object of this process.
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("UIParam/LastLanguage")).toString(), QStringLiteral("zh_CN"));
    QVERIFY(qApp->property("restart").toBool());
    QTRY_VERIFY(!m_window->isVisible());
}

void tst_MainWindow::manualOpensLocalFile()
{
    UrlRecorder recorder;
    // Takes over the file scheme for the whole process, so documents reach the recorder and no
    // viewer starts. The recorder is a local object, hence the handler must be removed again.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const QString docs = VDLUIHelper::appDocLocation();
    // The manuals as the installation brings them, beside the program; removed again at the end.
    QStringList placed;
    QVERIFY(QDir().mkpath(docs));
    for (const char *name : {"VeltraQorin V2_Manual_en.pdf", "VeltraQorin V2_Manual.pdf"}) {
        QFile manual(docs + QLatin1Char('/') + QLatin1String(name));
        // A manual that is already there is left as it is. Just those created here are noted in
        // placed, and that list is what the guard deletes.
        if (!manual.exists()) {
            QVERIFY(manual.open(QIODevice::WriteOnly));
            placed << manual.fileName();
        }
    }
    // Runs on every way out, including the early return of a failed check. rmdir removes a folder
    // only when it is empty, so a documents folder with other files in it stays.
    const auto removePlaced = qScopeGuard([&placed, docs] {
        for (const QString &path : qAsConst(placed))
            QFile::remove(path);
        QDir().rmdir(docs);
    });
    takeTips(m_window);
    const QVariant inUse = qApp->property("app_locale");
    const auto restoreInUse = qScopeGuard([inUse] { qApp->setProperty("app_locale", inUse); });
    // An invalid value removes the property. Without it the manual follows the saved language,
    // which is what the cases below vary.
    qApp->setProperty("app_locale", QVariant());
    const QList<QPair<QString, QString>> cases = {{"en", "VeltraQorin V2_Manual_en.pdf"},
                                                  {"zh_TW", "VeltraQorin V2_Manual.pdf"},
                                                  {"zh_CN", "VeltraQorin V2_Manual.pdf"},
                                                  {"de", QString()}};
    for (const auto &entry : cases) {
        recorder.opened.clear();
        appSettings().lastLanguage = entry.first;
        m_window->slot_manualShow();
        // No manual is known for German: nothing is opened, and the check after the loop shows
        // that no tip appears either.
        if (entry.second.isEmpty()) {
            QVERIFY(recorder.opened.isEmpty());
            continue;
        }
        QCOMPARE(recorder.opened.size(), 1);
        QVERIFY(recorder.opened.first().isLocalFile());
        QCOMPARE(recorder.opened.first().toLocalFile(), docs + QLatin1Char('/') + entry.second);
    }
    QCOMPARE(takeTips(m_window), QStringList());
    // A run in English while the saved language's catalogue could not be read: the English manual.
    recorder.opened.clear();
    appSettings().lastLanguage = QStringLiteral("zh_TW");
    // The language actually running wins over the saved one: with zh_TW saved and en in use, the
    // English manual must open.
    qApp->setProperty("app_locale", QStringLiteral("en"));
    m_window->slot_manualShow();
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.first().toLocalFile(), docs + QStringLiteral("/VeltraQorin V2_Manual_en.pdf"));
    qApp->setProperty("app_locale", QVariant());
    // From here on opening a file goes to the platform again, and the next expected tip rests on
    // it finding no program for the document.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // Without a program that shows the file, or without the file, the user is told so.
    const QString english = QDir::toNativeSeparators(docs + QStringLiteral("/VeltraQorin V2_Manual_en.pdf"));
    appSettings().lastLanguage = QStringLiteral("en");
    m_window->slot_manualShow();
    QCOMPARE(takeTips(m_window), QStringList{QStringLiteral("No program to show the manual was found: %1").arg(english)});
    // Removed only now, because the tip about the missing program needs the file to be present.
    // The same call then reports the other tip, which shows that the two cases are told apart.
    QFile::remove(docs + QStringLiteral("/VeltraQorin V2_Manual_en.pdf"));
    m_window->slot_manualShow();
    QCOMPARE(takeTips(m_window), QStringList{QStringLiteral("The manual is not installed: %1").arg(english)});
}

void tst_MainWindow::helpMenu()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->slot_ShowUpdateTip();
    QVERIFY(!m_window->form().btnHelp->icon().isNull());

    QStringList entries;
    bool markOnEntry = false;
    bool buttonPlain = false;
    // The click on Help does not return while the menu is open, so the look inside is queued
    // beforehand and runs in the menu's own event loop. The findings go into locals and are
    // compared afterwards, because a failed check inside the lambda would leave just the lambda.
    QTimer::singleShot(0, m_window, [&] {
        RoundedMenu *menu = m_window->helpMenu();
        QTRY_VERIFY(menu && menu->isVisible());
        for (QAction *action : menu->actions())
            entries.append(action->menu() ? action->menu()->title() : action->text());
        // While the menu is open the update mark sits on the entry and not on the button; once it
        // has closed, the button must carry the mark again.
        markOnEntry = !m_window->updateAction()->icon().isNull();
        buttonPlain = m_window->form().btnHelp->icon().isNull();
        // Lets the click return; as long as the menu stays open, the comparisons after it are not
        // reached.
        menu->close();
    });
    m_window->form().btnHelp->click();

    QCOMPARE(entries, QStringList({"Language", "Manual", "About VeltraQorin V2", "Check For Updates"}));
    QVERIFY(markOnEntry);
    QVERIFY(buttonPlain);
    QVERIFY(!m_window->form().btnHelp->icon().isNull());
    QCOMPARE(m_window->helpMenu()->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(m_window->languageMenu()->title(), QStringLiteral("Language"));
}

void tst_MainWindow::updateCheck()
{
    // Without the update library: the user is told that updates cannot be checked.
    takeTips(m_window);
    m_window->slot_checkForUpdates_new();
    QCOMPARE(takeTips(m_window), QStringList{QStringLiteral("Updates cannot be checked: the update service is not installed.")});
    // With an instance set, the same slot starts one check that is not marked as a start-up check
    // and shows no tip.
    auto *skyload = new Skyload;
    Skyload::setInstance(skyload);
    m_window->slot_checkForUpdates_new();
    QCOMPARE(skyload->parentWidget(), m_window);
    QCOMPARE(skyload->baseVersion(), QStringLiteral("1.0.0.4"));
    QCOMPARE(skyload->channel(), QString());
    QCOMPARE(skyload->baseFlag(), false);
    QCOMPARE(skyload->checkCount(), 1);
    QCOMPARE(skyload->lastCheckAtStartUp(), false);
    QCOMPARE(takeTips(m_window), QStringList());
    // The instance is shared by the whole process, so it is taken out again and later tests start
    // as if the update library were absent.
    Skyload::setInstance(nullptr);
}

void tst_MainWindow::aboutBoxOnce()
{
    m_window->slot_aboutDlgShow();
    auto *about = m_window->findChild<VersionDialog *>();
    QVERIFY(about && about->isVisible());
    m_window->slot_aboutDlgShow();
    // A second request while the box is open must not create another one.
    QCOMPARE(m_window->findChildren<VersionDialog *>().size(), 1);
    QPointer<VersionDialog> closed(about);
    about->reject();
    // Closing the box leads to its deletion, but later, through the event loop. The QPointer turns
    // null when that happens; the plain pointer must not be used from here on, and the next
    // request builds a new box.
    QTRY_VERIFY(!closed);
    m_window->slot_aboutDlgShow();
    QCOMPARE(m_window->findChildren<VersionDialog *>().size(), 1);
}

void tst_MainWindow::destructorWaitsForTheLibrary()
{
    // The window from init goes first and the log is cleared after it, so its own shut-down calls
    // are not counted. cleanup copes with the reset pointer.
    m_test.reset();
    SimWall::instance().callLog().clear();
    TestWindow test;
    Core::Internal::MainWindow::Parts parts = test.parts();
    int asked = 0;
    // Never ready, so the destructor has to run through its whole wait: 150 questions, the same
    // limit as in exitWaitIsBounded, and then it must finish all the same.
    parts.canExit = [&asked] {
        ++asked;
        return quint16(0);
    };
    {
        // The inner block ends the window's life here, so the destructor has done its work before
        // the two counts are compared.
        MainWindow window(parts);
    }
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadyExit), 1);
    QCOMPARE(asked, 150);
}

// Supplies main with the application object the widgets need and runs the slots above. The moc
// output has to be included after it because classes with Q_OBJECT are defined in this source and
// not in a header.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
