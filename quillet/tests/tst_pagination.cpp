// The pagination bar: page counts, the button strip with its ellipses, navigation and signals.

#include "Quillet.h"
#include "cuswidget/EachPageItem.h"
#include "cuswidget/Pagination.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The strip's ellipsis buttons carry no text, so the helpers print this character in their place
// and expected strips can be written as they look on screen.
const QString kEllipsis = QString::fromUtf8("…");

// The page layout is the one inside the main layout.
QLayout *pageLayout(Pagination *bar)
{
    for (int i = 0; i < bar->layout()->count(); ++i) {
        // An item that holds a widget or a spacer returns null from layout(), so the first
        // non-null result is the nested layout. With none nested the function returns null, which
        // the strip helpers guard against in their loop conditions.
        if (QLayout *inner = bar->layout()->itemAt(i)->layout())
            return inner;
    }
    return nullptr;
}

// What the strip shows, left to right: page numbers and "…" for a shown ellipsis.
QString strip(Pagination *bar)
{
    QStringList shown;
    QLayout *layout = pageLayout(bar);
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        // isHidden() reports an explicit hide on the button itself, so the result does not depend
        // on the window being exposed. Items that are not push buttons fail the cast and are
        // skipped too.
        if (!button || button->isHidden())
            continue;
        shown << (button->text().isEmpty() ? kEllipsis : button->text());
    }
    return shown.join(QLatin1Char(' '));
}

// Unlike strip(), this does not skip hidden buttons, so a button left checked after being hidden
// would show up here. Comparing with a one-element list therefore also proves that no other button
// is checked.
QStringList checkedPages(Pagination *bar)
{
    QStringList checked;
    QLayout *layout = pageLayout(bar);
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        if (button && button->isChecked())
            checked << button->text();
    }
    return checked;
}

// Finds a button by its current label, hidden ones included, and returns the leftmost match or
// null. Look it up again after each navigation, because the strip's labels move with the page.
QPushButton *pageButton(Pagination *bar, const QString &label)
{
    QLayout *layout = pageLayout(bar);
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        if (button && button->text() == label)
            return button;
    }
    return nullptr;
}

QPushButton *named(Pagination *bar, const char *name)
{
    return bar->findChild<QPushButton *>(QLatin1String(name));
}

// The arrows are found by their text among all push buttons below the bar, not just those in the
// page layout.
QPushButton *arrow(Pagination *bar, const char *text)
{
    for (QPushButton *button : bar->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String(text))
            return button;
    }
    return nullptr;
}

QLineEdit *gotoEdit(Pagination *bar)
{
    return bar->findChild<QLineEdit *>(QStringLiteral("lineedit_EditPage"));
}

// Sends real key events rather than calling setText(), so the input restrictions of the field
// apply: typing "ab7" leaves "7". Return then submits the entry. An empty string sends only
// Return, which is how the empty entry is tested.
void typeGoto(Pagination *bar, const QString &text)
{
    QLineEdit *edit = gotoEdit(bar);
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QString totalText(Pagination *bar)
{
    return bar->findChild<QLabel *>(QStringLiteral("labelTotal"))->text();
}

// Flattens a spy into the first argument of each emission, in order, so one comparison checks the
// values, their order and their number.
QList<int> values(const QSignalSpy &spy)
{
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list.append(arguments.at(0).toInt());
    return list;
}

QComboBox *perPageCombo(Pagination *bar)
{
    return bar->findChild<QComboBox *>(QStringLiteral("Cbx_EachPageItem"));
}

} // namespace

// Each test drives a freshly built bar through its public calls and simulated input, then reads
// the result back from child widgets and signal spies. The usual order is SetTotalItem, then
// Refresh, which brings the buttons in line with the new total. Spies are often created after that
// setup so that they record only the step under test. A new bar starts at 100 rows a page, so a
// total of 2000 gives the 20 pages that many tests expect.
class tst_Pagination : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshBar();
    void smallTotal();
    void stripAtPages_data();
    void stripAtPages();
    void ellipsesJump();
    void gotoEntry_data();
    void gotoEntry();
    void previousAndNext();
    void rowsPerPage();
    void replaceOptions();
    void negativeTotal();
    void buttonsFollowOnRefresh();
    void clickingPages();
    void translatedTexts();
    void styledGrabs_data();
    void styledGrabs();

private:
    std::unique_ptr<Pagination> m_bar;
};

// Runs before every test function and every data row, so no page, total or option carries over. If
// the window is not exposed in time, QVERIFY fails and Qt Test skips the test body.
void tst_Pagination::init()
{
    m_bar = std::make_unique<Pagination>();
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void tst_Pagination::cleanup()
{
    m_bar.reset();
    // The application style sheet outlives the bar, so the one loaded by styledGrabs() is removed
    // here and later rows and tests start unstyled.
    qApp->setStyleSheet(QString());
}

void tst_Pagination::freshBar()
{
    QCOMPARE(m_bar->objectName(), QStringLiteral("pagination"));
    QCOMPARE(m_bar->minimumSize(), QSize(800, 50));
    QCOMPARE(totalText(m_bar.get()), QStringLiteral("Total 0 bars"));
    QCOMPARE(perPageCombo(m_bar.get())->currentText(), QStringLiteral("100 bar/page"));
    QCOMPARE(perPageCombo(m_bar.get())->count(), 4);
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1"));
    // Page 1 is shown but not checked until the first Refresh; smallTotal() finds it checked after
    // that call.
    QVERIFY(checkedPages(m_bar.get()).isEmpty());
    QVERIFY(!arrow(m_bar.get(), "<")->isEnabled());
    QVERIFY(!arrow(m_bar.get(), ">")->isEnabled());
    QCOMPARE(named(m_bar.get(), "BtnOmitFront")->minimumSize(), QSize(32, 32));
}

void tst_Pagination::smallTotal()
{
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    QSignalSpy counts(m_bar.get(), &Pagination::NumberPerPageChanged);
    m_bar->SetTotalItem(250);
    // The comparison is exact: the text written by SetTotalItem ends in a space, while the initial
    // text does not.
    QCOMPARE(totalText(m_bar.get()), QStringLiteral("Total 250 bars "));
    m_bar->Refresh();
    // 250 rows at 100 a page round up to 3 pages, few enough to show without an ellipsis.
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3"));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"1"});
    // Setting a total and refreshing emit nothing while the current page stays valid, so the owner
    // is not told to load page 1 again.
    QCOMPARE(pages.size() + counts.size(), 0);
}

// The rows sit on both sides of each change of shape for 20 pages. Pages 1 to 4 show the first six
// and the last; from 5 to 16 a window of two pages either side of the current one stands between
// two ellipses; from 17 on the last six follow page 1. Page 16, for example, still gives 14 to 18
// with an ellipsis before 20, while 17 gives 15 to 20.
void tst_Pagination::stripAtPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << 1 << "1 2 3 4 5 6 … 20";
    QTest::newRow("4") << 4 << "1 2 3 4 5 6 … 20";
    QTest::newRow("5") << 5 << "1 … 3 4 5 6 7 … 20";
    QTest::newRow("10") << 10 << "1 … 8 9 10 11 12 … 20";
    QTest::newRow("16") << 16 << "1 … 14 15 16 17 18 … 20";
    QTest::newRow("17") << 17 << "1 … 15 16 17 18 19 20";
    QTest::newRow("18") << 18 << "1 … 15 16 17 18 19 20";
    QTest::newRow("20") << 20 << "1 … 15 16 17 18 19 20";
}

void tst_Pagination::stripAtPages()
{
    QFETCH(int, page);
    QFETCH(QString, shown);
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    typeGoto(m_bar.get(), QString::number(page));
    // One entry must give exactly one signal, even in the row for page 1, where the bar is already
    // on that page.
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), page);
    QCOMPARE(strip(m_bar.get()), shown.replace(QLatin1String("…"), kEllipsis));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{QString::number(page)});
}

void tst_Pagination::ellipsesJump()
{
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    typeGoto(m_bar.get(), QStringLiteral("10"));
    named(m_bar.get(), "BtnOmitBack")->click();
    // An ellipsis moves five pages, so 10 becomes 15 here and 5 below. last() is used because
    // typeGoto() emits PageChanged as well.
    QCOMPARE(pages.last().at(0).toInt(), 15);
    typeGoto(m_bar.get(), QStringLiteral("10"));
    named(m_bar.get(), "BtnOmitFront")->click();
    QCOMPARE(pages.last().at(0).toInt(), 5);
    typeGoto(m_bar.get(), QStringLiteral("3"));
    QVERIFY(named(m_bar.get(), "BtnOmitFront")->isHidden());
    typeGoto(m_bar.get(), QStringLiteral("18"));
    // Four front jumps from 18 go to 13, 8, 3 and then 1, as the last one would fall below the
    // first page and is held there.
    named(m_bar.get(), "BtnOmitFront")->click();
    QCOMPARE(pages.last().at(0).toInt(), 13);
    named(m_bar.get(), "BtnOmitFront")->click();
    named(m_bar.get(), "BtnOmitFront")->click();
    named(m_bar.get(), "BtnOmitFront")->click(); // hidden at page 3, but a click still ends at 1
    QCOMPARE(pages.last().at(0).toInt(), 1);
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"1"});
}

// The page is clamped to 1 to 20 while the typed text stays in the field: "99" opens page 20 but
// still reads "99". The entry column checks the text and the page column the emitted value.
void tst_Pagination::gotoEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page");
    QTest::newRow("beyond the last page") << "99" << "99" << 20;
    QTest::newRow("empty goes to 1") << "" << "" << 1;
    QTest::newRow("zero") << "0" << "0" << 1;
    QTest::newRow("letters refused") << "ab7" << "7" << 7;
}

void tst_Pagination::gotoEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(int, page);
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    typeGoto(m_bar.get(), typed);
    QCOMPARE(gotoEdit(m_bar.get())->text(), entry);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), page);
}

void tst_Pagination::previousAndNext()
{
    // 300 rows make 3 pages, so two clicks on next reach the end and disable it.
    m_bar->SetTotalItem(300);
    m_bar->Refresh();
    QPushButton *previous = arrow(m_bar.get(), "<");
    QPushButton *next = arrow(m_bar.get(), ">");
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    next->click();
    next->click();
    QVERIFY(!next->isEnabled());
    previous->click();
    QCOMPARE(values(pages), (QList<int>{2, 3, 2}));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"2"});
}

void tst_Pagination::rowsPerPage()
{
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    // Moving to page 14 before the spies exist keeps that navigation out of the recorded signals.
    typeGoto(m_bar.get(), QStringLiteral("14"));
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    QSignalSpy counts(m_bar.get(), &Pagination::NumberPerPageChanged);
    perPageCombo(m_bar.get())->setCurrentIndex(1); // 200 a page: 10 pages
    QCOMPARE(values(counts), QList<int>{200});
    QCOMPARE(values(pages), QList<int>{10}); // the owner must load the page the bar now marks
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 … 5 6 7 8 9 10").replace(QLatin1String("…"), kEllipsis));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"10"});

    // 2000 rows at 400 a page leave 5 pages, so the current page drops from 10 to 5 and
    // PageChanged is emitted a second time.
    perPageCombo(m_bar.get())->setCurrentIndex(3); // 400: 5 pages, current stays the smaller
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3 4 5"));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"5"});
    QCOMPARE(values(pages), (QList<int>{10, 5}));

    // A page that is still there stays, and nothing but the count is told.
    typeGoto(m_bar.get(), QStringLiteral("2"));
    // Drops the signals recorded so far, including the one from typing 2, so the check below sees
    // only the effect of the combo box.
    pages.clear();
    // 2000 / 300 is 6.67, rounded up to 7 pages. Page 2 still exists, so it stays checked and
    // PageChanged is not emitted.
    perPageCombo(m_bar.get())->setCurrentIndex(2); // 300: 7 pages
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"2"});
    QCOMPARE(pages.size(), 0);
}

void tst_Pagination::replaceOptions()
{
    m_bar->SetTotalItem(1000);
    QSignalSpy counts(m_bar.get(), &Pagination::NumberPerPageChanged);
    // Of these four values only 50 and 100 become options; 0 and 20 are left out.
    int options[] = {50, 0, 20, 100};
    m_bar->SetItemPerPage(options, 4);
    QComboBox *combo = perPageCombo(m_bar.get());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("50 bar/page"));
    QCOMPARE(combo->itemText(1), QStringLiteral("100 bar/page"));
    QCOMPARE(m_bar->findChild<EachPageItem *>()->options(), (QList<int>{50, 100}));
    // The first kept option takes effect at once and is announced once. 1000 rows at 50 a page
    // give the 20 pages in the strip below, without a call to Refresh.
    QCOMPARE(values(counts), QList<int>{50});
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3 4 5 6 … 20").replace(QLatin1String("…"), kEllipsis));

    // Nothing usable: no options, no signal, the page count stays.
    counts.clear();
    int useless[] = {0, -3};
    m_bar->SetItemPerPage(useless, 2);
    // A null array is accepted even with a non-zero count and gives no options, like the array of
    // unusable values.
    m_bar->SetItemPerPage(nullptr, 3);
    QCOMPARE(combo->count(), 0);
    QCOMPARE(counts.size(), 0);
    m_bar->Refresh();
    // Still 20 pages, so the bar goes on using 50 rows a page although the combo box is empty.
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3 4 5 6 … 20").replace(QLatin1String("…"), kEllipsis));
}

void tst_Pagination::negativeTotal()
{
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    m_bar->SetTotalItem(-1);
    // A negative total leaves the label at its earlier text, yet the next Refresh falls back to a
    // single page with next disabled.
    QCOMPARE(totalText(m_bar.get()), QStringLiteral("Total 2000 bars "));
    m_bar->Refresh();
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1"));
    QVERIFY(!arrow(m_bar.get(), ">")->isEnabled());
}

void tst_Pagination::buttonsFollowOnRefresh()
{
    m_bar->SetTotalItem(2000);
    // SetTotalItem alone does not touch the strip; the buttons change only on Refresh.
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1"));
    m_bar->Refresh();
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3 4 5 6 … 20").replace(QLatin1String("…"), kEllipsis));
    typeGoto(m_bar.get(), QStringLiteral("12"));
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    m_bar->SetTotalItem(350);
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 … 10 11 12 13 14 … 20").replace(QLatin1String("…"), kEllipsis));
    m_bar->Refresh();
    // 350 rows round up to 4 pages. The current page 12 no longer exists, so Refresh moves it to 4
    // and emits PageChanged.
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 2 3 4"));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"4"});
    QCOMPARE(values(pages), QList<int>{4}); // the owner must load the page the bar now marks
}

void tst_Pagination::clickingPages()
{
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    QSignalSpy pages(m_bar.get(), &Pagination::PageChanged);
    QTest::mouseClick(pageButton(m_bar.get(), QStringLiteral("5")), Qt::LeftButton);
    QCOMPARE(strip(m_bar.get()), QStringLiteral("1 … 3 4 5 6 7 … 20").replace(QLatin1String("…"), kEllipsis));
    // Clicking the current page emits PageChanged again, which is why 5 appears twice in the
    // expected list.
    QTest::mouseClick(pageButton(m_bar.get(), QStringLiteral("5")), Qt::LeftButton); // the current page again
    QTest::mouseClick(pageButton(m_bar.get(), QStringLiteral("20")), Qt::LeftButton);
    QCOMPARE(values(pages), (QList<int>{5, 5, 20}));
    QCOMPARE(checkedPages(m_bar.get()), QStringList{"20"});
}

void tst_Pagination::translatedTexts()
{
    // The locale is set before loadTranslations(), and a new bar is built after it, since m_bar
    // was already created by init() with the untranslated texts.
    qApp->setProperty("app_locale", QStringLiteral("zh_CN"));
    Quillet quillet;
    quillet.loadTranslations(*qApp);
    Pagination bar;
    QCOMPARE(totalText(&bar), QString::fromUtf8("共 0 条"));
    QCOMPARE(perPageCombo(&bar)->itemText(0), QString::fromUtf8("100 条/页"));
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("label_goto"))->text(), QString::fromUtf8("前往"));
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("label_page"))->text(), QString::fromUtf8("页"));
    // Setting an invalid QVariant removes the dynamic property, so later tests do not see this
    // locale.
    qApp->setProperty("app_locale", QVariant());
}

void tst_Pagination::styledGrabs_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("page 1") << 1;
    QTest::newRow("page 10") << 10;
    QTest::newRow("page 18") << 18;
}

// With the library style sheet the current page's number is drawn in the accent colour and the
// others are not.
void tst_Pagination::styledGrabs()
{
    QFETCH(int, page);
    Quillet quillet;
    // The message has to be announced before the call that prints it. Qt Test also fails the test
    // if the message never arrives, so this checks that the style sheet was opened.
    QTest::ignoreMessage(QtDebugMsg, "normal.css Open success");
    quillet.LoadStyleFile(*qApp);
    m_bar->SetTotalItem(2000);
    m_bar->Refresh();
    typeGoto(m_bar.get(), QString::number(page));
    QApplication::processEvents();

    const QImage image = m_bar->grab().toImage();
    QVERIFY(!image.isNull());
    // Counts pixels near the accent colour: red 25 to 103, green 119 to 197 and blue above 208.
    // The tolerance admits the blended edges of antialiased digits. QRect's bottom() and right()
    // are the last row and column inside the area, hence the <= in both loops.
    const auto accentPixels = [&image](const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c(image.pixel(x, y));
                if (qAbs(c.red() - 0x40) < 40 && qAbs(c.green() - 0x9E) < 40 && c.blue() > 0xD0)
                    ++count;
            }
        }
        return count;
    };
    QLayout *layout = pageLayout(m_bar.get());
    for (int i = 0; i < layout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        if (!button || button->isHidden() || button->text().isEmpty())
            continue;
        // The image covers the whole bar, so the button's corner is mapped from its own
        // coordinates into the bar's.
        const QRect area(button->mapTo(m_bar.get(), QPoint(0, 0)), button->size());
        if (button->text() == QString::number(page))
            QVERIFY2(accentPixels(area) > 5, qPrintable(button->text()));
        else
            QCOMPARE(accentPixels(area), 0);
    }
}

// Creates the QApplication and runs the private slots as tests. The moc file is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_Pagination)
#include "tst_pagination.moc"
