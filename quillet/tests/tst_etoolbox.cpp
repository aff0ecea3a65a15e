/*
 * Exercises EToolBox, a stack of pages that each have a header button and a scroll area, with one
 * page open at a time. fill() creates the pages and returns their widgets in page order, and
 * emitted() turns the recorded currentChanged signals into a list of indexes, so a test can
 * compare whole sequences. Much of the checking concerns the difference between page and index:
 * insertions and removals shift the index while the open page stays the same.
 */
#include "cuswidget/EToolBox.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Counts the insertion and removal hooks.
class CountingToolBox : public EToolBox
{
public:
    // Both lists keep the indexes in call order, so tests can check the sequence as well as the
    // number of calls.
    QList<int> inserted;
    QList<int> removed;

protected:
    void itemInserted(int index) override { inserted.append(index); }
    void itemRemoved(int index) override { removed.append(index); }
};

// The first page added to an empty box opens at once, so a filled box starts at index 0. Tests
// create their signal spy after this call to leave that first signal out.
QList<QWidget *> fill(EToolBox &box, int pages)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < pages; ++i) {
        widgets.append(new QLabel(QString::number(i)));
        box.addItem(widgets.last(), QStringLiteral("page %1").arg(i));
    }
    return widgets;
}

QList<int> emitted(const QSignalSpy &spy)
{
    QList<int> indexes;
    for (const auto &args : spy)
        indexes.append(args.at(0).toInt());
    return indexes;
}

} // namespace

class tst_EToolBox : public QObject
{
    Q_OBJECT
private slots:
    void insertAndAppend();
    void insertBeforeCurrent_data();
    void insertBeforeCurrent();
    void pageStructure();
    void removePages();
    void destroyedWidgetRemovesPage();
    void currentIndexRules();
    void disableCurrent_data();
    void disableCurrent();
    void itemProperties();
    void headerBelowCurrentTakesPageColour();
    void longTitleWraps();
};

void tst_EToolBox::insertAndAppend()
{
    CountingToolBox box;
    QSignalSpy changed(&box, &EToolBox::currentChanged);
    // A null widget is refused with -1: no page is created and the insertion hook does not run.
    QCOMPARE(box.insertItem(0, nullptr, "none"), -1);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);

    QCOMPARE(box.addItem(new QLabel, "first"), 0);
    QCOMPARE(emitted(changed), QList<int>({0}));
    // An index outside the pages means append. Here -1 lands at 1 and 7 lands at 2, and the hook
    // receives the real position, not the requested one.
    QCOMPARE(box.insertItem(-1, new QLabel, "second"), 1);
    QCOMPARE(box.insertItem(7, new QLabel, QIcon(), "third"), 2);
    QCOMPARE(box.insertItem(3, new QLabel, "fourth"), 3);
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.inserted, QList<int>({0, 1, 2, 3}));
    QCOMPARE(box.property("count").toInt(), 4);
}

void tst_EToolBox::insertBeforeCurrent_data()
{
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("current");
    // The trailing underscore is needed because Qt defines signals as a macro.
    QTest::addColumn<QList<int>>("signals_");
    QTest::newRow("before the current page") << 0 << 2 << QList<int>({2});
    // Inserting at the index of the open page pushes that page down, so 1 becomes 2 and the signal
    // reports the new index although the same page stays open.
    QTest::newRow("at the current page") << 1 << 2 << QList<int>({2});
    QTest::newRow("behind the current page") << 2 << 1 << QList<int>();
}

void tst_EToolBox::insertBeforeCurrent()
{
    QFETCH(int, insertAt);
    QFETCH(int, current);
    QFETCH(QList<int>, signals_);
    EToolBox box;
    const QList<QWidget *> widgets = fill(box, 3);
    box.setCurrentIndex(1);
    // A spacing different from the style's own makes it visible that the insertion below rebuilds
    // the layout.
    box.setLayoutSpacing(16);
    QCOMPARE(box.layout()->spacing(), 16);
    QSignalSpy changed(&box, &EToolBox::currentChanged);

    auto *added = new QLabel("new");
    QCOMPARE(box.insertItem(insertAt, added, "new"), insertAt);
    QCOMPARE(box.currentIndex(), current);
    QCOMPARE(box.currentWidget(), widgets.at(1));
    QCOMPARE(emitted(changed), signals_);
    QCOMPARE(box.widget(insertAt), added);
    // The rebuilt layout holds the containers in page order with the style's spacing again.
    QVBoxLayout fresh(new QWidget(&box));
    // A new layout on a child of the box shows what spacing the style gives. It is declared after
    // the box and so is destroyed before it, which avoids a double deletion.
    QCOMPARE(box.layout()->spacing(), fresh.spacing());
    for (int i = 0; i < box.count(); ++i)
        QCOMPARE(box.layout()->itemAt(i)->widget(), box.pageWidget(i));
}

void tst_EToolBox::pageStructure()
{
    EToolBox box;
    const QList<QWidget *> widgets = fill(box, 2);
    QWidget *container = box.pageWidget(1);
    QVERIFY(container);
    QCOMPARE(container->objectName(), QString("pageWidget"));
    QCOMPARE(container->parentWidget(), &box);
    // The header and scroll area are found by object name, so these names are part of what the box
    // promises to callers and style sheets.
    auto *button = container->findChild<EToolBoxButton *>("toolpagebutton");
    auto *area = container->findChild<QScrollArea *>("toolpage_scrollarea");
    QVERIFY(button && area);
    QCOMPARE(area->widget(), widgets.at(1));
    QVERIFY(area->widgetResizable());
    QCOMPARE(area->frameStyle(), 0);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->indexInPage(), 1);
    QVERIFY(!button->isSelected());
    QVERIFY(box.pageWidget(0)->findChild<EToolBoxButton *>()->isSelected());
    // isVisibleTo() tells whether the area would show if the box did, so the test needs no visible
    // window.
    QVERIFY(!area->isVisibleTo(&box));
    QVERIFY(box.pageWidget(0)->findChild<QScrollArea *>()->isVisibleTo(&box));

    QCOMPARE(box.pageWidget(-1), nullptr);
    QCOMPARE(box.pageWidget(2), nullptr);
    QCOMPARE(box.widget(-1), nullptr);
    QCOMPARE(box.widget(2), nullptr);
    QCOMPARE(box.indexOf(nullptr), -1);
    QLabel foreign;
    QCOMPARE(box.indexOf(&foreign), -1);

    // A click on a header opens its page.
    QSignalSpy changed(&box, &EToolBox::currentChanged);
    button->click();
    QCOMPARE(emitted(changed), QList<int>({1}));
    QVERIFY(button->isSelected());
    QVERIFY(area->isVisibleTo(&box));
}

void tst_EToolBox::removePages()
{
    CountingToolBox box;
    const QList<QWidget *> widgets = fill(box, 3);
    box.setCurrentIndex(1);
    QSignalSpy changed(&box, &EToolBox::currentChanged);

    // Indexes outside the pages are ignored, at both ends.
    box.removeItem(3);
    box.removeItem(-1);
    QCOMPARE(box.count(), 3);

    // Removing another page emits nothing, though the current index drops by one.
    box.removeItem(0);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentWidget(), widgets.at(1));
    QCOMPARE(changed.count(), 0);
    // The box gives up the page but not the widget, which stays its hidden child.
    QCOMPARE(widgets.at(0)->parentWidget(), &box);
    QVERIFY(!widgets.at(0)->isVisibleTo(&box));

    // Removing the current page opens page 0.
    box.setCurrentIndex(1);
    changed.clear();
    // Pages 1 and 2 of the original three are left, so this removes the widget with list index 2
    // and opens the one with list index 1, now at index 0.
    box.removeItem(1);
    QCOMPARE(emitted(changed), QList<int>({0}));
    QCOMPARE(box.currentWidget(), widgets.at(1));

    box.removeItem(0);
    // Removing the last page reports -1, meaning that no page is open.
    QCOMPARE(emitted(changed), QList<int>({0, -1}));
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.removed, QList<int>({0, 1, 0}));

    // The removed widgets are kept for the caller.
    for (QWidget *w : widgets)
        QCOMPARE(w->parentWidget(), &box);
}

void tst_EToolBox::destroyedWidgetRemovesPage()
{
    CountingToolBox box;
    const QList<QWidget *> widgets = fill(box, 3);
    QSignalSpy changed(&box, &EToolBox::currentChanged);
    QPointer<QWidget> container = box.pageWidget(0);
    // Deleting a page's widget from outside must drop its page at once, or the box would keep a
    // dangling pointer.
    delete widgets.at(0);
    QCOMPARE(box.count(), 2);
    // The open page was 0 and its successor also gets index 0. The signal still comes, because a
    // different page is open now.
    QCOMPARE(emitted(changed), QList<int>({0}));
    QCOMPARE(box.currentWidget(), widgets.at(1));
    // The removal hook belongs to removeItem(); a page lost through its widget's destruction does
    // not call it.
    QVERIFY(box.removed.isEmpty());
    // The container may outlive the deletion for a moment, so the check runs the event loop until
    // the pointer clears itself.
    QTRY_VERIFY(container.isNull());
}

void tst_EToolBox::currentIndexRules()
{
    EToolBox box;
    const QList<QWidget *> widgets = fill(box, 3);
    QSignalSpy changed(&box, &EToolBox::currentChanged);
    // Selecting the open page again, or an index outside 0 to 2, changes nothing and emits
    // nothing.
    box.setCurrentIndex(0);
    box.setCurrentIndex(-1);
    box.setCurrentIndex(3);
    QCOMPARE(changed.count(), 0);

    // Each call covers one expected message and fails the test if that message does not arrive, so
    // it is repeated before the second attempt. The text must match exactly.
    QTest::ignoreMessage(QtWarningMsg, "QToolBox::setCurrentWidget: widget not contained in tool box");
    box.setCurrentWidget(nullptr);
    QLabel foreign;
    QTest::ignoreMessage(QtWarningMsg, "QToolBox::setCurrentWidget: widget not contained in tool box");
    box.setCurrentWidget(&foreign);
    QCOMPARE(changed.count(), 0);

    box.setCurrentWidget(widgets.at(2));
    QCOMPARE(emitted(changed), QList<int>({2}));
    box.setProperty("currentIndex", 1);
    QCOMPARE(box.currentIndex(), 1);
}

void tst_EToolBox::disableCurrent_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("disabled"); // disabled in this order, the current page last
    QTest::addColumn<int>("expected");
    QTest::newRow("below first") << 2 << QList<int>({2}) << 3;
    QTest::newRow("above when below is disabled") << 2 << QList<int>({3, 2}) << 1;
    // The search widens step by step and tries the higher index first at each distance. From page
    // 2 with 3 and 1 disabled, it tries 4 before 0 and stops at 4.
    QTest::newRow("two below before two above") << 2 << QList<int>({3, 1, 2}) << 4;
    QTest::newRow("last page looks above") << 4 << QList<int>({4}) << 3;
    // With no other page enabled, page 1 stays open although it is disabled itself.
    QTest::newRow("none enabled: stays") << 1 << QList<int>({0, 2, 3, 4, 1}) << 1;
    QTest::newRow("another page: no move") << 1 << QList<int>({3}) << 1;
}

void tst_EToolBox::disableCurrent()
{
    QFETCH(int, current);
    QFETCH(QList<int>, disabled);
    QFETCH(int, expected);
    EToolBox box;
    fill(box, 5);
    box.setCurrentIndex(current);
    for (int index : disabled)
        box.setItemEnabled(index, false);
    QCOMPARE(box.currentIndex(), expected);
    QVERIFY(!box.isItemEnabled(disabled.last()));
    // There are five pages, so 9 names none: it counts as disabled, and the setter below must
    // ignore it.
    QVERIFY(!box.isItemEnabled(9));
    box.setItemEnabled(9, false);
}

void tst_EToolBox::itemProperties()
{
    EToolBox box;
    fill(box, 1);
    box.setItemText(0, "renamed");
    box.setItemToolTip(0, "tip");
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    box.setItemIcon(0, QIcon(pixmap));
    box.setItemLayoutDirection(0, Qt::RightToLeft);
    QCOMPARE(box.itemText(0), QString("renamed"));
    QCOMPARE(box.itemToolTip(0), QString("tip"));
    QVERIFY(!box.itemIcon(0).isNull());
    QCOMPARE(box.pageWidget(0)->findChild<EToolBoxButton *>()->layoutDirection(), Qt::RightToLeft);
    // Reading outside the pages gives empty values instead of failing, and the setter below does
    // nothing.
    QCOMPARE(box.itemText(1), QString());
    QCOMPARE(box.itemToolTip(-1), QString());
    QVERIFY(box.itemIcon(1).isNull());
    box.setItemText(1, "ignored");

    auto *button = box.pageWidget(0)->findChild<EToolBoxButton *>();
    const int s = button->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &box);
    // With an icon, the smallest header is a square of the icon size plus 8. Without one, there is
    // no minimum at all, as the invalid size below shows.
    QCOMPARE(button->minimumSizeHint(), QSize(s + 8, s + 8));
    box.setItemIcon(0, QIcon());
    QVERIFY(!button->minimumSizeHint().isValid());
    QVERIFY(button->sizeHint().width() >= button->fontMetrics().horizontalAdvance("renamed") + 8);
    // Drawing the box into a pixmap runs the header's paint code once with right-to-left layout
    // and no icon.
    box.grab();
}

void tst_EToolBox::headerBelowCurrentTakesPageColour()
{
    EToolBox box;
    const QList<QWidget *> widgets = fill(box, 3);
    QPalette palette = widgets.at(1)->palette();
    palette.setColor(widgets.at(1)->backgroundRole(), QColor(12, 34, 56));
    widgets.at(1)->setPalette(palette);
    // Page 0 is open already, and selecting it again would do nothing. Going to page 1 and back
    // makes the box update its header colours after the palette change.
    box.setCurrentIndex(1);
    box.setCurrentIndex(0);
    auto *below = box.pageWidget(1)->findChild<EToolBoxButton *>();
    // The header directly below the open page takes the background of its own page widget. The one
    // after that keeps the window colour.
    QCOMPARE(below->palette().color(below->backgroundRole()), QColor(12, 34, 56));
    auto *other = box.pageWidget(2)->findChild<EToolBoxButton *>();
    QCOMPARE(other->backgroundRole(), QPalette::Window);
}

// A title longer than its header is wide takes more lines, and the header grows to hold them; a
// title that fits keeps the header's one-line height.
void tst_EToolBox::longTitleWraps()
{
    EToolBox box;
    fill(box, 2);
    const QString title = QStringLiteral("The screen does not respond after adjusting the gap data");
    box.setItemText(1, title);
    // Half the width of the title's text leaves no way to fit it on one line. The short title of
    // page 0 still fits and serves as the comparison.
    box.resize(box.fontMetrics().horizontalAdvance(title) / 2, 400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *fits = box.pageWidget(0)->findChild<EToolBoxButton *>();
    auto *wraps = box.pageWidget(1)->findChild<EToolBoxButton *>();
    QVERIFY(wraps->hasHeightForWidth());
    QCOMPARE(fits->heightForWidth(fits->width()), fits->sizeHint().height());
    const int lines = wraps->heightForWidth(wraps->width());
    // Wrapping must add at least one full line of text to the one-line header height. The measured
    // value is printed on failure, as it depends on the font.
    QVERIFY2(lines >= fits->sizeHint().height() + box.fontMetrics().height(), qPrintable(QString::number(lines)));
    // The layout may take the new height over only after further events, so the check waits for
    // it.
    QTRY_VERIFY2(wraps->height() >= lines, qPrintable(QString::number(wraps->height())));
}

QTEST_MAIN(tst_EToolBox)
#include "tst_etoolbox.moc"
