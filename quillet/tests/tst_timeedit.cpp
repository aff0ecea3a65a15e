// The time editor with its number columns, and the time-range dialog and box built on it.

#include "Edit/mccustimeedit/MCCusTimeEdit.h"
#include "Edit/mccustimeedit/TimeScrollBar.h"
#include "cuswidget/TimeRangeSelectBox.h"
#include "cuswidget/TimeRangeSelectDlg.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

namespace {

// Columns are painted with this background and drawnBetween() compares pixels with it exactly, so
// text and line colours must differ from it.
const QColor kBackground(QStringLiteral("#A9A9A9"));

// Each component is one raw byte, not digits: 18:30:00 becomes 12 1e 00 in hex. The bytes are
// appended one by one because a zero component must stay part of the array and not end it like a C
// string.
QByteArray bytes(int hour, int minute, int second)
{
    QByteArray time;
    time.append(char(hour)).append(char(minute)).append(char(second));
    return time;
}

// A column of 40 x 90 on a host of that size, as the editor makes them.
struct Column
{
    Column()
        : host(std::make_unique<QWidget>())
    {
        // The host gets its size before the column is created on it. Nothing here sizes the column
        // itself, yet columnBounds() expects 40 x 90 of it.
        host->resize(40, 90);
        bar = new TimeScrollBar(host.get(), TimeScrollBar::Vertical);
        bar->setRang(0, 23);
        bar->setColor(kBackground, TimeScrollBar::Background);
        bar->setColor(QColor(Qt::black), TimeScrollBar::CurrentText);
        bar->setColor(QColor(Qt::black), TimeScrollBar::OtherText);
        bar->setColor(QColor(Qt::blue), TimeScrollBar::Line);
        host->show();
        // The result is stored because a QVERIFY here would only leave the constructor and the
        // test would run on. Tests check exposed first: they depend on painting, and repaint()
        // does nothing on a hidden widget.
        exposed = QTest::qWaitForWindowExposed(host.get());
    }
    std::unique_ptr<QWidget> host;
    bool exposed = false;
    // Set in the constructor body. Column deletes just the host, and the bar goes with the widget
    // it was built on.
    TimeScrollBar *bar;
};

// Delivers the event straight to the widget and returns when it has been handled, so y may lie
// outside the widget and no event loop is needed. The x of 20 is the middle of a 40 px column.
void sendMouse(QWidget *widget, QEvent::Type type, int y)
{
    const QPoint pos(20, y);
    // Qt reports in buttons() what is held after the event, so a release carries no held button
    // while press and move carry the left one.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press, move and release along y, then paint.
void drag(TimeScrollBar *bar, int fromY, int toY)
{
    sendMouse(bar, QEvent::MouseButtonPress, fromY);
    sendMouse(bar, QEvent::MouseMove, toY);
    sendMouse(bar, QEvent::MouseButtonRelease, toY);
    // repaint() paints at once, unlike update(). The column settles its value while painting, so
    // callers can read getValue() directly after drag().
    bar->repaint();
}

void wheel(QWidget *widget, int delta)
{
    // The amount goes into the vertical angle delta, in eighths of a degree, where 120 is one
    // notch of an ordinary wheel. The pixel delta stays null, so it cannot add to the movement.
    QWheelEvent event(QPointF(20, 45), QPointF(widget->mapToGlobal(QPoint(20, 45))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Whether anything but the background shows in a band of rows (numbers are drawn dark).
bool drawnBetween(const QImage &image, int top, int bottom)
{
    // Both limits count: 62 to 89 includes the last row of a 90 px column.
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One differing pixel is enough, and a half-blended edge of a digit counts as drawn
            // too.
            if (QColor(image.pixel(x, y)) != kBackground)
                return true;
        }
    }
    return false;
}

// The name must be one of the editor's column hosts, such as "widgetHour", since column() uses the
// result without a null check.
QWidget *host(MCCusTimeEdit *editor, const char *name)
{
    return editor->findChild<QWidget *>(QLatin1String(name));
}

TimeScrollBar *column(MCCusTimeEdit *editor, const char *name)
{
    return host(editor, name)->findChild<TimeScrollBar *>();
}

void showAndPaint(QWidget *widget)
{
    // Painting makes the columns report their values to the editor, so tests that call this also
    // see whether those reports disturb a time set before.
    widget->show();
    // A failure here returns from this helper alone. Qt Test records it, and the calling test
    // continues.
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    widget->repaint();
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a test once per row of the
// slot with the same name plus _data. Each test builds its own widgets, so none depends on what an
// earlier one left behind.
class tst_TimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void columnBounds();
    void columnDragSnaps_data();
    void columnDragSnaps();
    void columnLimits();
    void columnWheel_data();
    void columnWheel();
    void columnPaintsAndReports();
    void editorForm();
    void editorSetTime();
    void editorInvalidTexts_data();
    void editorInvalidTexts();
    void editorSignalsPerComponent();
    void columnChangeUpdatesEditor();
    void presetMidnightKept();
    void dialogConfirm();
    void dialogPresetStart();
    void boxPopup();
    void boxPicks();
    void boxCancelAndPreset();
    void boxResize();
};

void tst_TimeEdit::columnBounds()
{
    Column c;
    QVERIFY(c.exposed);
    // 30 lies above the range. What is checked is that setting the range again pulls the value
    // back to 23.
    c.bar->setValue(30);
    c.bar->setRang(0, 23);
    QCOMPARE(c.bar->getValue(), 23);
    // With the bounds reversed, a value of 23 has to end at the first argument, 5, and not at 2.
    c.bar->setRang(5, 2);
    QCOMPARE(c.bar->getValue(), 5);
    QCOMPARE(c.bar->size(), QSize(40, 90));

    // More rows than the column has pixels would make a row 0 px high, and each paint would step.
    c.bar->setRang(0, 23);
    // 12 leaves room on both sides, so an unwanted step in either direction would show.
    c.bar->setValue(12);
    // This must precede the call that warns, and the test fails if the exact text does not arrive.
    // With 3 rows a row is 90 / 3 = 30 px high; with 100 the integer division gives 0.
    QTest::ignoreMessage(QtWarningMsg, "TimeScrollBar: 100 rows do not fit into 90 px, kept 3");
    c.bar->setDevice(100);
    c.bar->repaint();
    c.bar->repaint();
    QCOMPARE(c.bar->getValue(), 12);
}

void tst_TimeEdit::columnDragSnaps_data()
{
    // A positive distance is downwards and lowers the value. Rows are 30 px high, so the step
    // comes at half a row: 14 px falls back, 15 px moves on.
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("expected");
    QTest::newRow("14 px down snaps back") << 14 << 10;
    QTest::newRow("15 px down lowers") << 15 << 9;
    QTest::newRow("14 px up snaps back") << -14 << 10;
    QTest::newRow("15 px up raises") << -15 << 11;
    // 80 px is more than two rows and ends at y = 125, below the column, but the value still moves
    // by one.
    QTest::newRow("a long drag steps once") << 80 << 9;
}

void tst_TimeEdit::columnDragSnaps()
{
    QFETCH(int, distance);
    QFETCH(int, expected);
    Column c;
    QVERIFY(c.exposed);
    c.bar->setValue(10);
    drag(c.bar, 45, 45 + distance);
    QCOMPARE(c.bar->getValue(), expected);
}

void tst_TimeEdit::columnLimits()
{
    Column c;
    QVERIFY(c.exposed);
    c.bar->setValue(23);
    // 35 px is well over half a row and would give 24 without the bound.
    drag(c.bar, 45, 10); // up would raise above the bound
    QCOMPARE(c.bar->getValue(), 23);
    // The rows cover 0 to 29, 30 to 59 and 60 to 89. The bands checked stop short of the row
    // edges, so that anything painted on an edge is not taken for a number.
    QImage image = c.bar->grab().toImage();
    QVERIFY(drawnBetween(image, 0, 28));   // 22 above
    QVERIFY(!drawnBetween(image, 62, 89)); // nothing below 23

    c.bar->setValue(0);
    // The mirrored case: 35 px down would give -1.
    drag(c.bar, 45, 80);
    QCOMPARE(c.bar->getValue(), 0);
    image = c.bar->grab().toImage();
    QVERIFY(!drawnBetween(image, 0, 28));
    QVERIFY(drawnBetween(image, 62, 89));
}

void tst_TimeEdit::columnWheel_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("expected");  // from 10; a notch forward lowers the value by one row
    QTest::newRow("less than a notch") << QList<int>{60} << 10;
    // A touchpad or a free-spinning wheel splits a notch; the parts add up.
    QTest::newRow("a notch in eight parts") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << 9;
    QTest::newRow("a notch in two halves") << QList<int>{60, 60} << 9;
    // The parts are summed with their sign, so -60 and 60 cancel out and no rest remains.
    QTest::newRow("half back, half forward") << QList<int>{-60, 60} << 10;
    QTest::newRow("two notches at once") << QList<int>{240} << 8;
    // Twelve notches from 10 would reach -2, and the value stops at 0.
    QTest::newRow("no further than the bound") << QList<int>{120 * 12} << 0;
    QTest::newRow("a notch back") << QList<int>{-120} << 11;
}

void tst_TimeEdit::columnWheel()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, expected);
    Column c;
    QVERIFY(c.exposed);
    c.bar->setValue(10);
    QSignalSpy reports(c.bar, &TimeScrollBar::signal_currentValueChange);
    for (int delta : deltas)
        wheel(c.bar, delta);
    // Each paint reports the value, so after this one the list is not empty even for the row that
    // turns less than a notch.
    c.bar->repaint();
    QCOMPARE(c.bar->getValue(), expected);
    // The value reported is the centre row's, and no later paint moves it on by itself.
    QCOMPARE(reports.last().at(0).toInt(), expected);
    c.bar->repaint();
    QCOMPARE(c.bar->getValue(), expected);
}

void tst_TimeEdit::columnPaintsAndReports()
{
    Column c;
    QVERIFY(c.exposed);
    QSignalSpy reports(c.bar, &TimeScrollBar::signal_currentValueChange);
    c.bar->setValue(7);
    c.bar->repaint();
    c.bar->repaint();
    // The report comes with each paint and not with a change: two paints of an unchanged 7 give
    // two reports.
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(1).at(0).toInt(), 7);
    // The second argument names the host, which tells a receiver which column spoke. The editor's
    // sig_timeChanged carries the same pair, and the slot below takes it and ignores values meant
    // for another host.
    QCOMPARE(reports.at(1).at(1).value<QWidget *>(), c.host.get());

    c.bar->slot_changeCurrentValue(3, nullptr); // another host's value
    QCOMPARE(c.bar->getValue(), 7);
    c.bar->slot_changeCurrentValue(3, c.host.get());
    QCOMPARE(c.bar->getValue(), 3);

    c.bar->setRang(4, 4); // no range: nothing drawn, nothing reported
    // Cleared after setRang(), so that just the repaint below is counted.
    reports.clear();
    c.bar->repaint();
    QCOMPARE(reports.size(), 0);
}

void tst_TimeEdit::editorForm()
{
    MCCusTimeEdit editor;
    QCOMPARE(editor.objectName(), QStringLiteral("MCCusDataTime"));
    QCOMPARE(editor.size(), QSize(146, 190));
    auto *timeEdit = editor.findChild<QTimeEdit *>(QStringLiteral("timeEdit"));
    QVERIFY(timeEdit);
    // The display drops a leading zero of the hour, while getCusTime() writes two digits, so the
    // shown text and the returned text can differ.
    QCOMPARE(timeEdit->displayFormat(), QStringLiteral("H:mm:ss"));
    QCOMPARE(timeEdit->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(timeEdit->minimumSize(), QSize(140, 32));
    for (const char *name : {"widgetHour", "widgetMin", "widgetSec"})
        QCOMPARE(column(&editor, name)->size(), QSize(40, 90));
    // Until the columns paint, the time edit shows midnight.
    QCOMPARE(editor.getCusTime(), QStringLiteral("00:00:00"));
}

void tst_TimeEdit::editorSetTime()
{
    MCCusTimeEdit editor;
    editor.setCusTime(QStringLiteral("08:30:00"));
    // The time edit follows at once. The columns are checked after painting, and the text is read
    // again at the end to see that their reports leave it as it was.
    QCOMPARE(editor.findChild<QTimeEdit *>()->time(), QTime(8, 30));
    showAndPaint(&editor);
    QCOMPARE(column(&editor, "widgetHour")->getValue(), 8);
    QCOMPARE(column(&editor, "widgetMin")->getValue(), 30);
    QCOMPARE(column(&editor, "widgetSec")->getValue(), 0);
    QCOMPARE(editor.getCusTime(), QStringLiteral("08:30:00"));

    const QImage seconds = column(&editor, "widgetSec")->grab().toImage();
    QVERIFY(!drawnBetween(seconds, 0, 28)); // nothing above 0
    // The centre row holds the current 0 and the row below it the 1.
    QVERIFY(drawnBetween(seconds, 31, 59));
    QVERIFY(drawnBetween(seconds, 62, 89));
}

void tst_TimeEdit::editorInvalidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no seconds") << "8:30";
    QTest::newRow("hour 25") << "25:00:00";
    QTest::newRow("words") << "noon";
    QTest::newRow("empty") << "";
}

void tst_TimeEdit::editorInvalidTexts()
{
    QFETCH(QString, text);
    MCCusTimeEdit editor;
    // A valid time comes first, since a rejected text has to keep it and not fall back to
    // midnight. The spy is created afterwards and so counts the rejected text alone.
    editor.setCusTime(QStringLiteral("08:30:00"));
    QSignalSpy changes(&editor, &MCCusTimeEdit::sig_timeChanged);
    editor.setCusTime(text);
    QCOMPARE(editor.getCusTime(), QStringLiteral("08:30:00"));
    QCOMPARE(changes.size(), 0);
}

void tst_TimeEdit::editorSignalsPerComponent()
{
    MCCusTimeEdit editor;
    QSignalSpy changes(&editor, &MCCusTimeEdit::sig_timeChanged);
    editor.setCusTime(QStringLiteral("08:30:00"));
    // Seconds are signalled although they stay 0, in the order hour, minute, second. The later
    // change from 08:30:00 to 08:31:05 leaves the hour out.
    QCOMPARE(changes.size(), 3); // the first change names all three
    QCOMPARE(changes.at(0).at(1).value<QWidget *>(), host(&editor, "widgetHour"));
    QCOMPARE(changes.at(0).at(0).toInt(), 8);
    QCOMPARE(changes.at(1).at(1).value<QWidget *>(), host(&editor, "widgetMin"));
    QCOMPARE(changes.at(2).at(1).value<QWidget *>(), host(&editor, "widgetSec"));

    changes.clear();
    editor.setCusTime(QStringLiteral("08:31:05"));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 31);
    QCOMPARE(changes.at(1).at(0).toInt(), 5);
}

void tst_TimeEdit::columnChangeUpdatesEditor()
{
    MCCusTimeEdit editor;
    editor.setCusTime(QStringLiteral("08:30:00"));
    showAndPaint(&editor);
    // Created after the first paint, so reports from that paint are not counted.
    QSignalSpy changes(&editor, &MCCusTimeEdit::sig_timeChanged);
    drag(column(&editor, "widgetHour"), 45, 25); // 20 px up: one hour later
    QCOMPARE(editor.getCusTime(), QStringLiteral("09:30:00"));
    // A change made in a column goes into the time edit without sig_timeChanged, which
    // setCusTime() does emit.
    QCOMPARE(changes.size(), 0);
}

// The time edit starts at midnight while the columns hold the time of construction; a midnight
// preset must not be overwritten by them when they first paint.
void tst_TimeEdit::presetMidnightKept()
{
    MCCusTimeEdit editor;
    // The time edit already holds 00:00:00, so this call changes nothing in it. Columns updated on
    // changes alone would keep the time of construction.
    editor.setCusTime(QStringLiteral("00:00:00"));
    showAndPaint(&editor);
    QCOMPARE(editor.getCusTime(), QStringLiteral("00:00:00"));
    QCOMPARE(column(&editor, "widgetHour")->getValue(), 0);
}

void tst_TimeEdit::dialogConfirm()
{
    TimeRangeSelectDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("TimeRangeSelectDlg"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    dialog.setTime(QStringLiteral("18:30:00"), QStringLiteral("08:00:00"));
    showAndPaint(&dialog);
    QSignalSpy picked(&dialog, &TimeRangeSelectDlg::sig_Time);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(picked.size(), 1);
    // A start after the end passes unchanged.
    QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("18:30:00 - 08:00:00"));
    QCOMPARE(picked.at(0).at(1).toByteArray(), bytes(18, 30, 0));
    QCOMPARE(picked.at(0).at(2).toByteArray(), bytes(8, 0, 0));
    QVERIFY(dialog.isVisible()); // confirming does not close it

    QSignalSpy cancelled(&dialog, &TimeRangeSelectDlg::sig_cancel);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    QCOMPARE(cancelled.size(), 1);
}

void tst_TimeEdit::dialogPresetStart()
{
    // The start is preset to 60 milliseconds before now. The clock is read before and after
    // construction to bracket the moment the dialog read it.
    const QTime before = QTime::currentTime().addMSecs(-60);
    TimeRangeSelectDlg dialog;
    const QTime after = QTime::currentTime().addMSecs(-60);
    auto *start = dialog.findChild<MCCusTimeEdit *>(QStringLiteral("wdgStart"));
    const QTime preset = QTime::fromString(start->getCusTime(), QStringLiteral("hh:mm:ss"));
    QVERIFY(preset.isValid());
    // getCusTime() has whole seconds, so the milliseconds of both limits are dropped before
    // comparing.
    const QTime low(before.hour(), before.minute(), before.second());
    const QTime high(after.hour(), after.minute(), after.second());
    // Equality is tested apart from the range because of midnight: with 23:59:59 as low and
    // 00:00:00 as high no time lies between them, but either limit is a correct preset.
    QVERIFY2(preset == low || preset == high || (low < preset && preset < high), qPrintable(preset.toString()));

    dialog.setTime(QStringLiteral("07:00:00"), QString());
    QCOMPARE(start->getCusTime(), QStringLiteral("07:00:00"));
    // An empty end text leaves the end editor at 00:00:00, the value editorForm() finds in an
    // untouched one.
    QCOMPARE(dialog.findChild<MCCusTimeEdit *>(QStringLiteral("wdgEnd"))->getCusTime(), QStringLiteral("00:00:00"));
}

void tst_TimeEdit::boxPopup()
{
    TimeRangeSelectBox box;
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.currentText(), QString());
    auto *list = box.findChild<QListWidget *>(QStringLiteral("ListWidget_Time"));
    QVERIFY(list);
    QVERIFY(list->minimumWidth() >= 330);
    QVERIFY(list->minimumHeight() >= 190);
    QCOMPARE(list->count(), 2);
    // Neither flag may be set, so that a click cannot select a row as it would in an ordinary
    // combo box. Row 0 carries the dialog as its item widget.
    for (int row = 0; row < 2; ++row)
        QVERIFY(!(list->item(row)->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)));
    QVERIFY(list->isRowHidden(1));
    QVERIFY(qobject_cast<TimeRangeSelectDlg *>(list->itemWidget(list->item(0))));
    // Times not yet chosen are empty arrays, which differs from midnight, three zero bytes.
    QVERIFY(box.getStartTime().isEmpty() && box.getEndTime().isEmpty());
}

void tst_TimeEdit::boxPicks()
{
    TimeRangeSelectBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Both signals write into one list, because two separate spies could not show which came
    // first.
    QStringList events;
    connect(&box, &TimeRangeSelectBox::sig_UpdateTimeRange, this, [&](const QByteArray &s, const QByteArray &e) {
        events << QStringLiteral("update %1 %2").arg(QString::fromLatin1(s.toHex()), QString::fromLatin1(e.toHex()));
    });
    connect(&box, &TimeRangeSelectBox::sig_AddNewTimeRange, this, [&](const QByteArray &s, const QByteArray &e) {
        events << QStringLiteral("add %1 %2").arg(QString::fromLatin1(s.toHex()), QString::fromLatin1(e.toHex()));
    });
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("btnOK"));
    QVERIFY(ok);

    emit box.sig_setTime(QStringLiteral("08:00:00"), QStringLiteral("18:30:00"));
    // click() works on the button without opening the popup.
    ok->click();
    // There is no earlier range, so nothing is reported as replaced. In hex 18 is 12 and 30 is 1e.
    QCOMPARE(events, QStringList{"add 080000 121e00"});
    QCOMPARE(box.currentText(), QStringLiteral("08:00:00 - 18:30:00"));
    QCOMPARE(box.getStartTime(), bytes(8, 0, 0));

    events.clear();
    emit box.sig_setTime(QStringLiteral("09:15:00"), QStringLiteral("10:00:00"));
    ok->click();
    // The update carries the old range and comes before the new one is added. It still names
    // 08:00:00 to 18:30:00 because sig_setTime only fills the editors; the stored range changes on
    // confirming.
    QCOMPARE(events, (QStringList{"update 080000 121e00", "add 090f00 0a0000"}));
    QCOMPARE(box.currentText(), QStringLiteral("09:15:00 - 10:00:00"));

    // Only one time preset: nothing to replace.
    TimeRangeSelectBox half;
    half.setStartTime(bytes(1, 2, 3));
    QSignalSpy updates(&half, &TimeRangeSelectBox::sig_UpdateTimeRange);
    QSignalSpy adds(&half, &TimeRangeSelectBox::sig_AddNewTimeRange);
    half.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(updates.size(), 0);
    QCOMPARE(adds.size(), 1);
}

void tst_TimeEdit::boxCancelAndPreset()
{
    TimeRangeSelectBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setStartTime(bytes(1, 0, 0));
    box.setEndTime(bytes(2, 0, 0));
    QSignalSpy updates(&box, &TimeRangeSelectBox::sig_UpdateTimeRange);
    QSignalSpy adds(&box, &TimeRangeSelectBox::sig_AddNewTimeRange);
    box.showPopup();
    // Showing and hiding may take some turns of the event loop, so these checks poll instead of
    // looking once.
    QTRY_VERIFY(box.view()->isVisible());
    box.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QTRY_VERIFY(!box.view()->isVisible());
    QCOMPARE(updates.size() + adds.size(), 0);
    QCOMPARE(box.getStartTime(), bytes(1, 0, 0));
    // Setting the stored times does not touch the text of the box; boxPicks() sees it appear on
    // confirming.
    QCOMPARE(box.currentText(), QString());

    // Escape in a time editor closes the popup as cancel does; the next opening shows the editors.
    auto *dialog = box.findChild<TimeRangeSelectDlg *>();
    box.showPopup();
    QTRY_VERIFY(box.view()->isVisible());
    auto *startEdit = dialog->findChild<MCCusTimeEdit *>(QStringLiteral("wdgStart"))->findChild<QTimeEdit *>();
    startEdit->setFocus();
    QTest::keyClick(startEdit, Qt::Key_Escape);
    QTRY_VERIFY(!box.view()->isVisible());
    QCOMPARE(updates.size() + adds.size(), 0);
    box.showPopup();
    QTRY_VERIFY(box.view()->isVisible());
    // If Escape hid the dialog inside the list and not just the popup, the next opening would be
    // blank.
    QVERIFY(dialog->isVisible());
    box.hidePopup();

    emit box.sig_setTime(QStringLiteral("08:00:00"), QString());
    QCOMPARE(dialog->findChild<MCCusTimeEdit *>(QStringLiteral("wdgStart"))->getCusTime(),
             QStringLiteral("08:00:00"));
    QCOMPARE(dialog->findChild<MCCusTimeEdit *>(QStringLiteral("wdgEnd"))->getCusTime(),
             QStringLiteral("00:00:00"));
}

void tst_TimeEdit::boxResize()
{
    TimeRangeSelectBox box;
    auto *dialog = box.findChild<TimeRangeSelectDlg *>();
    box.resize(500, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The limit follows the width of the box but does not fall below 330: a width of 500 gives
    // 500, one of 120 gives 330.
    QCOMPARE(dialog->maximumWidth(), 500);
    box.resize(120, 30);
    QTRY_COMPARE(dialog->maximumWidth(), 330);
}

// Creates the QApplication that the widgets need. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_TimeEdit)
#include "tst_timeedit.moc"
