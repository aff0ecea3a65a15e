/*
 * Drives the canvas menu bar, the mouse help window and the tool tip window from outside, reaching
 * buttons, labels, timers and animations through their object names. The bar's tests press buttons
 * or call its slots, then compare the checked ids and the "switched" property with what the signal
 * spies recorded. The two tip windows are timer driven, so their tests schedule a display and poll
 * with QTRY_VERIFY, which runs the event loop until the state is reached. Each test builds its own
 * widgets, so no state passes from one to the next. Renaming a child object in the widgets breaks
 * these tests even when behaviour is unchanged.
 */
#include "GraphicsMenuBar.h"
#include "GraphicsMouseOperationTipWnd.h"
#include "GraphicsToolTipWnd.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Gives null when no tool button has exactly this object name. form() checks for that first; the
// other tests use the result directly.
QToolButton *button(GraphicsMenuBar &bar, const QString &name)
{
    return bar.findChild<QToolButton *>(name);
}

// Press and release go out as two events, since the groups decide on the press;
// pressingChoosesOnce() also sends them apart to count signals in between.
void pressAndRelease(QAbstractButton *b)
{
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

// The global position is worked out from where the target is now. Once a drag has moved the bar,
// the same local point therefore maps to another global point. The event is delivered
// synchronously, so its effect can be checked on the next line.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

// QtTest runs each private slot as a test, and calls form() once for each row of form_data(),
// which it finds by the _data suffix.
class tst_CanvasMenuBar : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void startsWithModulesAndRanks();
    void pressingChoosesOnce();
    void resetAllEmitsNothing();
    void viewButtons();
    void visibilitySwitches();
    void dragStaysInsideHost();
    void mouseHelpFades();
    void mouseHelpLatestRequestWins();
    void toolTipSchedule();
};

// A row ties one button to its tool tip and to the label that spells its shortcut. The frame
// column applies to both, because button and label must share a parent for the frame to hide them
// together.
void tst_CanvasMenuBar::form_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("frame");
    QTest::newRow("modules") << "btnModules" << "Modules" << "label_F1" << "(F1)" << "frame_5";
    QTest::newRow("pcb") << "btnPCB" << "PCB" << "label_F2" << "(F2)" << "frame_5";
    QTest::newRow("ranks") << "btnRanks" << "Ranks" << "label_F3" << "(F3)" << "frame_2";
    QTest::newRow("rows") << "btnRows" << "Rows" << "label_F4" << "(F4)" << "frame_2";
    QTest::newRow("cols") << "btnCols" << "Cols" << "label_F5" << "(F5)" << "frame_2";
    QTest::newRow("zoom in") << "btnZoomIn" << "Enlarge Canvas" << "label_ZoomIn" << "(+)" << "frame_3";
    // The escapes are the UTF-8 bytes of a single non-ASCII character, so the expected text is
    // three characters long and does not depend on the encoding of this source file.
    QTest::newRow("zoom out") << "btnZoomOut" << "Shrink the canvas" << "label_ZoomOut" << QString::fromUtf8("(\xEF\xBC\x8D)")
                              << "frame_3";
    QTest::newRow("1:1") << "btnEqualProportion" << "Equal proportion" << "label_F10" << "(F10)" << "frame_3";
    // This object name begins with "bn", unlike its neighbours. The lookup matches exactly, so the
    // spelling has to stay the same here, in viewButtons() and in the bar.
    QTest::newRow("full screen") << "bnFullScreen" << "Full screen" << "label_F11" << "(F11)" << "frame_3";
    QTest::newRow("adjust") << "btnAdjust" << "Adjust" << "label_F12" << "(F12)" << "frame_3";
}

void tst_CanvasMenuBar::form()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, toolTip);
    QFETCH(QString, labelName);
    QFETCH(QString, labelText);
    QFETCH(QString, frame);
    GraphicsMenuBar bar;
    QCOMPARE(bar.objectName(), QStringLiteral("GraphicsMenuBar"));
    QCOMPARE(bar.size(), QSize(546, 62));
    QToolButton *b = button(bar, buttonName);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), toolTip);
    // The button itself carries no caption; its wording is found only in the tool tip and the
    // separate label.
    QVERIFY(b->text().isEmpty());
    QCOMPARE(b->minimumSize(), QSize(30, 30));
    QCOMPARE(b->parentWidget()->objectName(), frame);
    QLabel *label = bar.findChild<QLabel *>(labelName);
    QVERIFY(label);
    QCOMPARE(label->text(), labelText);
    QCOMPARE(label->parentWidget()->objectName(), frame);
    QVERIFY(bar.findChild<QFrame *>(QStringLiteral("frame_move")));
    QVERIFY(bar.findChild<QFrame *>(QStringLiteral("splitline_menu")));
}

void tst_CanvasMenuBar::startsWithModulesAndRanks()
{
    GraphicsMenuBar bar;
    // checkedId() would be -1 with nothing checked, so 0 proves that the first button of each
    // group is chosen from the start.
    QCOMPARE(bar.displayGroup()->checkedId(), 0);
    QCOMPARE(bar.selectionGroup()->checkedId(), 0);
    QCOMPARE(bar.displayGroup()->id(button(bar, "btnPCB")), 1);
    QCOMPARE(bar.selectionGroup()->id(button(bar, "btnCols")), 2);
    // "switched" is read as a dynamic property that follows the checked state. An unset property
    // also reads as false, so it is the true results that prove the bar sets it.
    QCOMPARE(button(bar, "btnModules")->property("switched").toBool(), true);
    QCOMPARE(button(bar, "btnPCB")->property("switched").toBool(), false);
    QCOMPARE(button(bar, "btnRanks")->property("switched").toBool(), true);
    for (const char *name : {"btnModules", "btnPCB", "btnRanks", "btnRows", "btnCols"})
        QVERIFY(button(bar, name)->isCheckable());
}

void tst_CanvasMenuBar::pressingChoosesOnce()
{
    GraphicsMenuBar bar;
    QSignalSpy display(&bar, &GraphicsMenuBar::sig_moduleDisplayTypeChanged);
    QSignalSpy range(&bar, &GraphicsMenuBar::sig_requestSelectedObjectRange);
    // Modules is already checked, so pressing it is no change and must not emit.
    pressAndRelease(button(bar, "btnModules"));
    QCOMPARE(display.count(), 0);
    QTest::mousePress(button(bar, "btnPCB"), Qt::LeftButton);
    QCOMPARE(display.count(), 1); // decided on press
    QTest::mouseRelease(button(bar, "btnPCB"), Qt::LeftButton);
    QVERIFY(button(bar, "btnPCB")->isChecked());
    QCOMPARE(button(bar, "btnPCB")->property("switched").toBool(), true);
    QCOMPARE(button(bar, "btnModules")->property("switched").toBool(), false);
    bar.ClassifyBtnClicked(1); // F2 on the checked button
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.first().at(0).toInt(), 1);
    // The second press on Cols finds it checked, so two presses give one signal, carrying id 2.
    pressAndRelease(button(bar, "btnCols"));
    pressAndRelease(button(bar, "btnCols"));
    QCOMPARE(range.count(), 1);
    QCOMPARE(range.first().at(0).toInt(), 2);
    QCOMPARE(bar.selectionGroup()->checkedId(), 2);
}

void tst_CanvasMenuBar::resetAllEmitsNothing()
{
    GraphicsMenuBar bar;
    bar.ClassifyBtnClicked(1);
    bar.SelectModeBtnClicked(2);
    // The spies are attached after the two choices above, so they count only what resetAll()
    // emits.
    QSignalSpy display(&bar, &GraphicsMenuBar::sig_moduleDisplayTypeChanged);
    QSignalSpy range(&bar, &GraphicsMenuBar::sig_requestSelectedObjectRange);
    bar.resetAll();
    QCOMPARE(bar.displayGroup()->checkedId(), 0);
    QCOMPARE(bar.selectionGroup()->checkedId(), 0);
    QCOMPARE(button(bar, "btnCols")->property("switched").toBool(), false);
    QCOMPARE(display.count() + range.count(), 0);
}

void tst_CanvasMenuBar::viewButtons()
{
    GraphicsMenuBar bar;
    QSignalSpy zoomIn(&bar, &GraphicsMenuBar::sig_requestToZoomIn);
    QSignalSpy zoomOut(&bar, &GraphicsMenuBar::sig_requestToZoomOut);
    QSignalSpy one(&bar, &GraphicsMenuBar::sig_requestToZoomToOne);
    QSignalSpy fit(&bar, &GraphicsMenuBar::sig_requestToFitInView);
    QSignalSpy adjust(&bar, &GraphicsMenuBar::sig_selectedItemsFitInView);
    for (const char *name : {"btnZoomIn", "btnZoomOut", "btnEqualProportion", "bnFullScreen", "btnAdjust"})
        button(bar, name)->click();
    // Exactly one signal each after all five clicks: a button connected twice would show up here
    // as a count of 2.
    for (QSignalSpy *spy : {&zoomIn, &zoomOut, &one, &fit, &adjust})
        QCOMPARE(spy->count(), 1);
}

void tst_CanvasMenuBar::visibilitySwitches()
{
    GraphicsMenuBar bar;
    bar.setAdjustBtnVisible(false);
    // isHidden() reports the widget's own hide state, not whether it is on screen, so it works on
    // a bar that is never shown; isVisible() would be false throughout.
    QVERIFY(button(bar, "btnAdjust")->isHidden());
    QVERIFY(bar.findChild<QLabel *>(QStringLiteral("label_F12"))->isHidden());
    bar.setSelectModeBtnVisible(false);
    QVERIFY(bar.findChild<QFrame *>(QStringLiteral("frame_2"))->isHidden());
    QVERIFY(bar.findChild<QFrame *>(QStringLiteral("splitline2_menu"))->isHidden());
    bar.setBtnPCBEnabled(false);
    QVERIFY(!button(bar, "btnPCB")->isEnabled());
    bar.setSelectModeBtnVisible(true);
    bar.setAdjustBtnVisible(true);
    bar.setBtnPCBEnabled(true);
    QVERIFY(!button(bar, "btnAdjust")->isHidden() && button(bar, "btnPCB")->isEnabled());
}

void tst_CanvasMenuBar::dragStaysInsideHost()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(new QWidget(&host)); // the page's own content
    host.resize(900, 300);
    auto *bar = new GraphicsMenuBar(&host);
    // The bar is a child of the host but not in its layout, so it keeps the position given here
    // and can be moved freely.
    bar->setGeometry(20, 20, 546, 62);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *handle = bar->findChild<QFrame *>(QStringLiteral("frame_move"));
    sendMouse(handle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    sendMouse(handle, QEvent::MouseMove, QPoint(105, 55), Qt::LeftButton);
    // The pointer went from (5, 5) to (105, 55), a shift of (100, 50), which takes the bar from
    // (20, 20) to (120, 70).
    QCOMPARE(bar->pos(), QPoint(120, 70));
    // This asks for x = 620, and 620 + 546 = 1166 is past the host's width of 900. The whole move
    // is dropped, not clamped to the edge: y stays at 70 too, although 120 would have fitted.
    sendMouse(handle, QEvent::MouseMove, QPoint(505, 55), Qt::LeftButton); // right edge would leave the host
    QCOMPARE(bar->pos(), QPoint(120, 70));
    sendMouse(handle, QEvent::MouseButtonRelease, QPoint(505, 55), Qt::NoButton);
    // A press on a button never drags.
    QWidget *zoom = button(*bar, "btnZoomIn");
    sendMouse(zoom, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    sendMouse(zoom, QEvent::MouseMove, QPoint(40, 40), Qt::LeftButton);
    sendMouse(zoom, QEvent::MouseButtonRelease, QPoint(40, 40), Qt::NoButton);
    QCOMPARE(bar->pos(), QPoint(120, 70));
}

void tst_CanvasMenuBar::mouseHelpFades()
{
    GraphicsMouseOperationTipWnd tip;
    QCOMPARE(tip.objectName(), QStringLiteral("GraphicsMouseOperationTipWnd"));
    // Made with its canvas, shown only on request: no frame is decoded until it shows.
    QCOMPARE(tip.movie()->state(), QMovie::NotRunning);
    QVERIFY(tip.movie()->isValid());
    QVERIFY(tip.findChild<QLabel *>(QStringLiteral("label_manual"))->text().startsWith(
        QStringLiteral("1. Click the mouse button \"middle+right\"")));
    tip.popup(QPoint(30, 40), 50);
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.movie()->state(), QMovie::Running);
    QCOMPARE(tip.pos(), QPoint(30, 40));
    auto *fadeIn = tip.findChild<QPropertyAnimation *>(QStringLiteral("fadeIn"));
    QVERIFY(fadeIn);
    QCOMPARE(fadeIn->duration(), 800);
    QCOMPARE(fadeIn->propertyName(), QByteArray("windowOpacity"));
    // The fade-out turns up only after the display time has passed. Timers and animations advance
    // only while QTRY_VERIFY runs the event loop.
    QTRY_VERIFY(tip.findChild<QPropertyAnimation *>(QStringLiteral("fadeOut")));
    QCOMPARE(tip.findChild<QPropertyAnimation *>(QStringLiteral("fadeOut"))->duration(), 400);
    QTRY_VERIFY(!tip.isVisible());
    // Hiding must also stop the movie, otherwise it would go on decoding frames for a window
    // nobody sees.
    QCOMPARE(tip.movie()->state(), QMovie::NotRunning);
}

void tst_CanvasMenuBar::mouseHelpLatestRequestWins()
{
    GraphicsMouseOperationTipWnd tip;
    tip.scheduledDisplay(QPoint(1, 1), 30, 6000);
    // Replaces the pending request as a whole: both the position and the closing time checked
    // below come from this call.
    tip.scheduledDisplay(QPoint(70, 80), 30, 7000);
    QTRY_VERIFY(tip.isVisible());
    QCOMPARE(tip.pos(), QPoint(70, 80));
    auto *close = tip.findChild<QTimer *>(QStringLiteral("closeTimer"));
    QCOMPARE(close->interval(), 7000);
    QVERIFY(close->isActive());
    // An active schedule timer here would mean that a second popup is still to come.
    QVERIFY(!tip.findChild<QTimer *>(QStringLiteral("scheduleTimer"))->isActive());
    // Takes effect on the close timer while the window is already up.
    tip.setTime(9000);
    QCOMPARE(close->interval(), 9000);
}

void tst_CanvasMenuBar::toolTipSchedule()
{
    GraphicsToolTipWnd tip;
    // Mouse events pass through the tip to whatever lies under it.
    QVERIFY(tip.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(tip.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!tip.isValid());
    tip.scheduledDisplay(QPoint(5, 5), 20);
    tip.scheduledDisplay(QPoint(50, 60), 20);
    tip.stopScheduledDisplay(QPoint(50, 60)); // same spot: kept
    QTRY_VERIFY(tip.isVisible());
    QCOMPARE(tip.pos(), QPoint(50, 60));
    tip.stopScheduledDisplay(QPoint(50, 60));
    QVERIFY(tip.isVisible());
    // One unit away from the shown position counts as another spot, so the visible tip is closed.
    tip.stopScheduledDisplay(QPoint(51, 60));
    QVERIFY(!tip.isVisible());
    tip.scheduledDisplay(QPoint(50, 60), 20);
    // Without a position the pending display is cancelled unconditionally, whereas the same call
    // with (50, 60) would have kept it.
    tip.stopScheduledDisplay();
    QVERIFY(!tip.findChild<QTimer *>(QStringLiteral("showTimer"))->isActive());
}

// QTEST_MAIN creates the QApplication that widgets need before any of them is built.
QTEST_MAIN(tst_CanvasMenuBar)
#include "tst_canvasmenubar.moc"
