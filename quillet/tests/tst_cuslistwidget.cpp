/*
 * Checks how an MCCusListWidget answers drags and drops and how it keeps its value filters and
 * entry values. Tests fill lists with addValue, turn entries into mime data with dragData and pass
 * that to whileDragging, which holds a real drag open while enter and drop send events by hand to
 * the target's viewport. What the target did is read afterwards from captured flags and signal
 * spies. A drag consumes its mime data, so a second drag has to build new data.
 */
#include "cuswidget/MCCusListWidget.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

// Lets QVariant carry the item pointer, which the drop test needs to read it back from a recorded
// signal with value<QListWidgetItem *>().
Q_DECLARE_METATYPE(QListWidgetItem *)

namespace {

// Passing the list to the item's constructor appends the item and gives the list ownership, so
// callers never delete the returned pointer.
QListWidgetItem *addValue(QListWidget *list, const QString &text, const QVariant &value)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, value);
    return item;
}

// Asks the source's model for the mime data, so it has the same format as a drag started by the
// view itself. The items have to belong to source, because each index is built from the item's row
// there. The caller receives the data and hands it on to whileDragging.
QMimeData *dragData(QListWidget *source, const QList<QListWidgetItem *> &items)
{
    QModelIndexList indexes;
    for (QListWidgetItem *item : items)
        indexes.append(source->model()->index(source->row(item), 0));
    return source->model()->mimeData(indexes);
}

QMimeData *dragData(QListWidget *source, QListWidgetItem *item)
{
    return dragData(source, QList<QListWidgetItem *>{item});
}

// Runs `during` while a real drag of `mime` from `source` is in progress (so drop events name their
// source), then leaves and cancels the drag.
void whileDragging(QListWidget *source, QMimeData *mime, const std::function<void()> &during)
{
    // The drag takes ownership of mime in the next call. The data is valid inside `during`, but
    // must not be used again once the drag is over.
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    bool ran = false;
    // exec() below blocks, so the work is queued first and runs from the drag's own event loop.
    // The locals captured by reference are still alive then, because this function is waiting in
    // exec().
    QTimer::singleShot(0, source, [&] {
        ran = true;
        during();
        // Clears the application's drop target, which would otherwise outlive the target list.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(source->viewport(), &leave);
        // No mouse button is ever released here, so a press of Escape is what ends the drag loop
        // and lets exec() return.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(source, &escape);
    });
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // A failure here leaves only this helper, and the calling test goes on with the values its
    // flags had before. That is why callers start those flags at the value that would fail, where
    // they can.
    QVERIFY2(ran, "the platform ended the drag before it started");
}

// Delivers a drag enter to `target` as the application does; true when the target took it.
bool enter(QListWidget *target, const QMimeData *mime)
{
    // Item views receive drag events through their viewport, so the event goes there and not to
    // the list itself. The point (5, 5) only has to lie inside the viewport.
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &event);
    return event.isAccepted();
}

// Returns nothing: callers judge a drop by the target's entries and its signals. Inside a drag it
// comes after enter, as in a drag by hand.
void drop(QListWidget *target, const QMimeData *mime)
{
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &event);
}

} // namespace

// QTest runs the private slots as tests and feeds dragEnter once for each row that dragEnter_data
// adds.
class tst_CusListWidget : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy can store an argument only if its type is known at run time, so the pointer type
    // is registered before the first test.
    void initTestCase() { qRegisterMetaType<QListWidgetItem *>(); }
    void defaults();
    void dragEnter_data();
    void dragEnter();
    void ownerRefusesFromSignal();
    void dropReportsMatchingValue();
    void filters();
    void itemsData();
};

void tst_CusListWidget::defaults()
{
    MCCusListWidget list;
    QVERIFY(list.dataFilters().isEmpty());
    // Drag and drop is off at the start, which is why the tests below set a mode before they send
    // events.
    QCOMPARE(list.dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(list.allItemsData().isEmpty());
}

void tst_CusListWidget::dragEnter_data()
{
    QTest::addColumn<bool>("internal");          // drag starts inside the target
    QTest::addColumn<bool>("acceptInternal");
    QTest::addColumn<bool>("acceptRepeat");
    // A negative number means no limit, while 0 is a real limit that refuses everything.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("held");           // value the target already holds
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("dragged");    // values of the dragged entries; the last is current
    // Number of sig_dragEnterData signals expected, one for each dragged value that reaches the
    // repeat and filter checks.
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("accepted");

    // A row's data must have the exact type of its column, so the enum is turned into an int here
    // and cast back in dragEnter.
    const int dragDrop = QAbstractItemView::DragDrop;
    const QStringList a{"a"};
    // The value is both held and filtered, yet the drag is accepted and nothing is announced:
    // allowing repeats turns off the filter check as well.
    QTest::newRow("repeats allowed: no checks") << false << true << true << -1 << "a" << "a" << dragDrop << a << 0 << true;
    QTest::newRow("new value") << false << true << false << -1 << "x" << "" << dragDrop << a << 1 << true;
    QTest::newRow("value held") << false << true << false << -1 << "a" << "" << dragDrop << a << 1 << false;
    QTest::newRow("value filtered") << false << true << false << -1 << "x" << "a" << dragDrop << a << 1 << false;
    QTest::newRow("other value filtered") << false << true << false << -1 << "x" << "b" << dragDrop << a << 1 << true;
    QTest::newRow("drop only mode checks") << false << true << false << -1 << "a" << "" << int(QAbstractItemView::DropOnly) << a << 1 << false;
    // A view without drag and drop is not offered the drag at all.
    QTest::newRow("no drag-drop mode skips checks") << false << true << false << -1 << "a" << "" << int(QAbstractItemView::NoDragDrop) << a << 0 << false;
    // The limit counts held and dragged entries together: 1 held + 1 dragged = 2, which is more
    // than 1. The same sum passes two rows down, where the maximum is 2.
    QTest::newRow("maximum reached") << false << true << true << 1 << "x" << "" << dragDrop << a << 0 << false;
    QTest::newRow("maximum zero") << false << true << true << 0 << "" << "" << dragDrop << a << 0 << false;
    QTest::newRow("maximum not reached") << false << true << true << 2 << "x" << "" << dragDrop << a << 0 << true;
    QTest::newRow("negative maximum: no limit") << false << true << true << -5 << "x" << "" << dragDrop << a << 0 << true;
    QTest::newRow("internal drag refused") << true << false << true << -1 << "a" << "" << dragDrop << a << 0 << false;
    // The dragged value is already held, because it comes from the target itself. Internal drags
    // skip the repeat check and announce nothing.
    QTest::newRow("internal drag allowed") << true << true << false << -1 << "a" << "" << dragDrop << a << 0 << true;
    // The limit holds for internal drags too, although such a drag would add no new value.
    QTest::newRow("internal drag at maximum") << true << true << true << 1 << "a" << "" << dragDrop << a << 0 << false;
    // Every dragged entry counts, not only the source's current one.
    QTest::newRow("several, one held") << false << true << false << -1 << "a" << "" << dragDrop << QStringList{"a", "b"} << 2
                                       << false;
    QTest::newRow("several, one filtered") << false << true << false << -1 << "x" << "a" << dragDrop << QStringList{"a", "b"}
                                           << 2 << false;
    QTest::newRow("several, none held") << false << true << false << -1 << "x" << "" << dragDrop << QStringList{"a", "b"} << 2
                                        << true;
    // 1 held + 3 dragged = 4 is over the limit of 2. No value is announced although repeats are
    // refused, so the limit is tested before the values.
    QTest::newRow("several beyond the maximum") << false << true << false << 2 << "x" << "" << dragDrop
                                                << QStringList{"a", "b", "c"} << 0 << false;
    QTest::newRow("several up to the maximum") << false << true << true << 3 << "x" << "" << dragDrop << QStringList{"a", "b"}
                                               << 0 << true;
}

void tst_CusListWidget::dragEnter()
{
    QFETCH(bool, internal);
    QFETCH(bool, acceptInternal);
    QFETCH(bool, acceptRepeat);
    QFETCH(int, maximum);
    QFETCH(QString, held);
    QFETCH(QString, filter);
    QFETCH(int, mode);
    QFETCH(QStringList, dragged);
    QFETCH(int, announced);
    QFETCH(bool, accepted);

    QListWidget source;
    source.setDragDropMode(QAbstractItemView::DragDrop);
    QList<QListWidgetItem *> draggedItems;
    // The text is the value in upper case, "A" for "a", so announcing the text in place of the
    // value would fail the comparison at the end.
    for (const QString &value : dragged)
        draggedItems.append(addValue(&source, value.toUpper(), value));
    // The rows with one bad value put it first, so a check of the current entry alone would see
    // only the good "b" and accept.
    source.setCurrentItem(draggedItems.last());

    MCCusListWidget target;
    target.setDragDropMode(QAbstractItemView::DragDropMode(mode));
    target.setAcceptInternalDrag(acceptInternal);
    target.setAcceptRepeatDataItem(acceptRepeat);
    target.setMaximumCount(maximum);
    if (!held.isEmpty())
        addValue(&target, held.toUpper(), held);
    if (!filter.isEmpty())
        target.addDataFilter(filter);
    // An internal drag takes the target's current entry, so every internal row needs a held value.
    if (internal)
        target.setCurrentRow(0);
    QSignalSpy announcedSpy(&target, &MCCusListWidget::sig_dragEnterData);

    QListWidget *from = internal ? static_cast<QListWidget *>(&target) : &source;
    QMimeData *mime = internal ? dragData(from, from->currentItem()) : dragData(from, draggedItems);
    bool wasAccepted = false;
    whileDragging(from, mime, [&] { wasAccepted = enter(&target, mime); });
    QCOMPARE(wasAccepted, accepted);
    // Also guards the loop below, which would read past the end of the spy if fewer signals had
    // come.
    QCOMPARE(announcedSpy.count(), announced);
    for (int i = 0; i < announced; ++i) {
        QCOMPARE(announcedSpy.at(i).at(0).value<QVariant>(), QVariant(dragged.at(i)));
        QCOMPARE(announcedSpy.at(i).at(1).value<QObject *>(), &target);
    }
}

void tst_CusListWidget::ownerRefusesFromSignal()
{
    QListWidget source;
    source.setDragDropMode(QAbstractItemView::DragDrop);
    addValue(&source, "A", "a");
    source.setCurrentRow(0);
    MCCusListWidget target;
    target.setDragDropMode(QAbstractItemView::DragDrop);
    // With repeats allowed the signal would not be sent at all, and the owner could not refuse.
    target.setAcceptRepeatDataItem(false);
    // The owner refuses in this list whatever it sees coming, before the checks run.
    connect(&target, &MCCusListWidget::sig_dragEnterData, &target,
            [&](const QVariant &value, QObject *) { target.addDataFilter(value); });

    QMimeData *mime = dragData(&source, source.currentItem());
    // Starts as true so that a drag which never ran cannot pass for a refusal.
    bool wasAccepted = true;
    whileDragging(&source, mime, [&] { wasAccepted = enter(&target, mime); });
    QVERIFY(!wasAccepted);
}

void tst_CusListWidget::dropReportsMatchingValue()
{
    QListWidget source;
    source.setDragDropMode(QAbstractItemView::DragDrop);
    QListWidgetItem *dragged = addValue(&source, "A", "a");
    QListWidgetItem *other = addValue(&source, "B", "b");
    source.setCurrentItem(dragged);
    MCCusListWidget target;
    target.setDragDropMode(QAbstractItemView::DragDrop);
    QSignalSpy dropped(&target, &MCCusListWidget::sig_dropEventData);

    QMimeData *mime = dragData(&source, dragged);
    whileDragging(&source, mime, [&] {
        // A failed check leaves only the lambda, so a refused enter skips the drop and the
        // comparisons below report it.
        QVERIFY(enter(&target, mime));
        drop(&target, mime);
    });
    QCOMPARE(target.allItemsData(), QList<QVariant>({"a"}));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).value<QListWidgetItem *>(), dragged);
    QCOMPARE(dropped.at(0).at(1).value<QObject *>(), &target);
    QCOMPARE(dropped.at(0).at(2).toBool(), false);

    // Each entry of a drag of several is reported with its own item, whichever is current.
    source.setCurrentItem(nullptr);
    // The first mime data went with its drag. The target already holds "a" and accepts it again,
    // since repeats are allowed unless switched off.
    mime = dragData(&source, QList<QListWidgetItem *>{dragged, other});
    whileDragging(&source, mime, [&] {
        QVERIFY(enter(&target, mime));
        drop(&target, mime);
    });
    QCOMPARE(target.count(), 3);
    QCOMPARE(dropped.count(), 3);
    QCOMPARE(dropped.at(1).at(0).value<QListWidgetItem *>(), dragged);
    QCOMPARE(dropped.at(2).at(0).value<QListWidgetItem *>(), other);
}

void tst_CusListWidget::filters()
{
    MCCusListWidget list;
    // Adding one at a time skips invalid values and duplicates: four calls leave 3 and "x".
    list.addDataFilter(QVariant());
    list.addDataFilter(3);
    list.addDataFilter(3);
    list.addDataFilter("x");
    QCOMPARE(list.dataFilters(), QList<QVariant>({3, "x"}));

    // Setting the whole list takes it as given, with the repeated 1 and the invalid value, so all
    // four stay.
    list.setDataFilter({1, 2, 1, QVariant()});
    QCOMPARE(list.dataFilters().size(), 4);
    // Removes only the first match: {1, 2, 1, invalid} becomes {2, 1, invalid}.
    list.removeDataFilter(1);
    QCOMPARE(list.dataFilters(), QList<QVariant>({2, 1, QVariant()}));
    // An invalid value removes nothing, even though the list holds one.
    list.removeDataFilter(QVariant());
    QCOMPARE(list.dataFilters().size(), 3);
    list.removeDataFilter(99);
    QCOMPARE(list.dataFilters().size(), 3);
    list.clearDataFilter();
    QVERIFY(list.dataFilters().isEmpty());
}

void tst_CusListWidget::itemsData()
{
    MCCusListWidget list;
    addValue(&list, "none", QVariant());
    QListWidgetItem *first = addValue(&list, "one", 1);
    QListWidgetItem *second = addValue(&list, "one again", 1);
    addValue(&list, "two", 2);
    // The entry without a value is left out, while equal values are each listed.
    QCOMPARE(list.allItemsData(), QList<QVariant>({1, 1, 2}));

    // Only the first of the two entries that hold 1 changes.
    list.setItemFlags(1, Qt::ItemIsEnabled);
    QCOMPARE(first->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
    QVERIFY(second->flags() != Qt::ItemFlags(Qt::ItemIsEnabled));
    list.setItemFlags(7, Qt::NoItemFlags);

    list.setItemWidget(first, new QLabel("widget"));
    // The null pointer in the list is skipped, and an entry with a widget set on it can be removed
    // like the others. "none" and "two" remain, of which only "two" has a value.
    list.removeItems({first, nullptr, second});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.allItemsData(), QList<QVariant>({2}));
}

// A drag needs a platform whose drag runs its own event loop; the offscreen one ends it at once.
int main(int argc, char **argv)
{
    // Has to come before the QApplication, whose constructor loads the platform plugin. This is
    // why the test has its own main.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);
    tst_CusListWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cuslistwidget.moc"
