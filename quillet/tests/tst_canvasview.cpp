/*
 * Drives a CusGraphicsFrame, its view and its scene with synthetic mouse, wheel and key events and
 * with button clicks, then checks transforms, scroll positions, selection and signals. Qt Test
 * runs init() and cleanup() around each test function and each data row, so zoom, mode and scroll
 * lock start afresh every time. The helpers deliver events with sendEvent, which returns after the
 * handlers have run, so a check can follow at once without spinning the event loop. Scales reached
 * by steps are compared with qFuzzyCompare, against expectations that repeat the float rounding of
 * the step factors.
 */
#include "CanvasTestSupport.h"
#include "CusGraphicsFrame.h"
#include "FocusTestSupport.h"
#include "CusGraphicsScene.h"
#include "GraphicsMenuBar.h"
#include "InteractiveViewBase.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {
// The position is in viewport coordinates and the global one is derived from it. As in Qt, buttons
// is the state after the event: a press includes its own button, a release leaves it out, and a
// move passes NoButton as button.
void sendViewMouse(QWidget *viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The pixel delta stays null, so only the angle says how far the wheel turned. The event goes to
// the viewport because a scroll area receives its wheel events there.
void sendWheel(QGraphicsView &view, QPoint angle, Qt::KeyboardModifiers modifiers,
               Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton, modifiers, phase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

// A turn as a touchpad sends it: a begin without movement, parts of a notch, an end without movement.
struct WheelPart
{
    // In eighths of a degree, as Qt reports it: one notch of an ordinary wheel is 120.
    QPoint angle;
    // The default is what a plain mouse wheel reports, so a row for one can give the angle alone.
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
};
using WheelTurn = QVector<WheelPart>;

// An empty list leaves just the begin and the end: fingers that touched the pad and left without
// moving.
WheelTurn touchpadTurn(QVector<int> parts)
{
    WheelTurn turn{{QPoint(), Qt::ScrollBegin}};
    for (int part : parts)
        turn.append({QPoint(0, part), Qt::ScrollUpdate});
    turn.append({QPoint(), Qt::ScrollEnd});
    return turn;
}

// Searches all descendants by object name and returns null if none matches. The callers
// dereference the result directly, so the name has to be exactly the one the frame sets.
QToolButton *button(CusGraphicsFrame &frame, const char *name)
{
    return frame.findChild<QToolButton *>(QLatin1String(name));
}
} // namespace

// Lets addColumn and QFETCH carry the type through a QVariant. The macro has to stand outside any
// namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(WheelTurn)

class tst_CanvasView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zoomLimits_data();
    void zoomLimits();
    void zoomToKeepsTranslation();
    void wheel_data();
    void wheel();
    void middleRightLock();
    void altHandDrag();
    void chordsEndWhenTheFocusLeaves_data();
    void chordsEndWhenTheFocusLeaves();
    void toolBar();
    void modes_data();
    void modes();
    void operationsVisibility();
    void anchorZoomNeedsSelection();
    void menuBarRequests();
    void rubberBandReachesScene();
    void printing();

private:
    // Declared before the frame, which holds a pointer to it: members are destroyed in reverse
    // order, so the frame would go first even without cleanup().
    std::unique_ptr<CusGraphicsScene> m_scene;
    std::unique_ptr<CusGraphicsFrame> m_frame;
    InteractiveViewBase *view() const { return m_frame->view(); }
};

void tst_CanvasView::init()
{
    m_scene = std::make_unique<CusGraphicsScene>();
    // The scene has to exist already, as the frame is given its pointer. The view gets the same
    // scene in a separate step.
    m_frame = std::make_unique<CusGraphicsFrame>(m_scene.get());
    view()->setScene(m_scene.get());
    m_frame->resize(400, 300);
    m_frame->show();
    // Scroll ranges and viewport geometry are only dependable once the window is up. If this
    // fails, Qt Test skips the test function instead of running it on a half-made window.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void tst_CanvasView::cleanup()
{
    // The frame's view still refers to the scene, so the frame has to be destroyed first.
    m_frame.reset();
    m_scene.reset();
}

void tst_CanvasView::zoomLimits_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("step"); // 1 in, -1 out, 0 zoomTo(target)
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("expected");
    // The step factor is a float: 1.1 becomes about 1.10000002, which is off by more than the
    // 1e-12 or so that qFuzzyCompare tolerates. The expectation therefore takes the same way
    // through float.
    QTest::newRow("in by 1.1") << 1.0 << 1 << 0.0 << double(float(1.1));
    QTest::newRow("out by 0.9") << 1.0 << -1 << 0.0 << double(float(0.9));
    // 9.5 * 1.1 is 10.45, past the limit. The whole step is dropped, not cut down to 10; likewise
    // 0.105 * 0.9 is 0.0945 and the scale stays at 0.105.
    QTest::newRow("in past 10 ignored") << 9.5 << 1 << 0.0 << 9.5;
    QTest::newRow("out past 0.1 ignored") << 0.105 << -1 << 0.0 << 0.105;
    // Both limits belong to the range, so zoomTo() takes exactly 10 and exactly 0.1.
    QTest::newRow("10 accepted") << 1.0 << 0 << 10.0 << 10.0;
    QTest::newRow("0.1 accepted") << 1.0 << 0 << 0.1 << 0.1;
    QTest::newRow("10.5 refused") << 2.0 << 0 << 10.5 << 2.0;
    QTest::newRow("0.05 refused") << 2.0 << 0 << 0.05 << 2.0;
    // A fit may leave the scale outside the range: a step back toward it is taken.
    QTest::newRow("in from a fit at 0.05") << 0.05 << 1 << 0.0 << 0.05 * double(float(1.1));
    // A step out would give 0.045, still further from the range, so it is dropped.
    QTest::newRow("out from a fit at 0.05 ignored") << 0.05 << -1 << 0.0 << 0.05;
    // 20 * 0.9 is 18, still above 10, yet the step counts because it leads toward the range.
    QTest::newRow("out from a fit at 20") << 20.0 << -1 << 0.0 << 20 * double(float(0.9));
    QTest::newRow("in from a fit at 20 ignored") << 20.0 << 1 << 0.0 << 20.0;
}

void tst_CanvasView::zoomLimits()
{
    QFETCH(double, start);
    QFETCH(int, step);
    QFETCH(double, target);
    QFETCH(double, expected);
    // zoomTo() refuses a value outside the range, so such a start has to be set behind its back.
    // scale() multiplies the current transform, which is why the view is put at 1 first.
    if (start < InteractiveViewBase::kMinScale || start > InteractiveViewBase::kMaxScale) {
        view()->zoomTo(1);
        view()->scale(start, start); // as a fit leaves it
    } else {
        view()->zoomTo(start);
    }
    // Created after the start scale is set, so only the step under test is counted.
    QSignalSpy changed(view(), &InteractiveViewBase::ViewScaleHasChanged);
    if (step > 0)
        view()->zoomIn();
    else if (step < 0)
        view()->zoomOut();
    else
        view()->zoomTo(target);
    QVERIFY(qFuzzyCompare(view()->transform().m11(), expected));
    // A refused step must stay silent, and an accepted one reports exactly once.
    QCOMPARE(changed.count(), qFuzzyCompare(expected, start) ? 0 : 1);
    // The signal carries the scale before the change: zooming in from 1.0 reports 1.0, not 1.1.
    if (!changed.isEmpty())
        QVERIFY(qFuzzyCompare(changed.first().at(0).toDouble(), start));
}

// zoomTo() sets the scale outright instead of multiplying. The rotation by 20 degrees makes m12
// and m21 non-zero beforehand, so the zeros below show that rotation is dropped while the
// translation of (30, -40) stays.
void tst_CanvasView::zoomToKeepsTranslation()
{
    QTransform skewed;
    skewed.translate(30, -40);
    skewed.rotate(20);
    view()->setTransform(skewed);
    view()->zoomTo(2);
    const QTransform t = view()->transform();
    QCOMPARE(t.m11(), 2.0);
    QCOMPARE(t.m22(), 2.0);
    QCOMPARE(t.m12(), 0.0);
    QCOMPARE(t.m21(), 0.0);
    QCOMPARE(t.dx(), skewed.dx());
    QCOMPARE(t.dy(), skewed.dy());
    QCOMPARE(view()->zoomScale(), 2.0);
    // Without an argument zoomTo() goes to 1.
    view()->zoomTo();
    QCOMPARE(view()->zoomScale(), 1.0);
}

void tst_CanvasView::wheel_data()
{
    QTest::addColumn<WheelTurn>("turn");
    QTest::addColumn<double>("scale");
    QTest::newRow("notch up") << WheelTurn{{QPoint(0, 120)}} << double(float(1.1));
    QTest::newRow("notch down") << WheelTurn{{QPoint(0, -120)}} << double(float(0.9));
    QTest::newRow("horizontal only") << WheelTurn{{QPoint(120, 0)}} << 1.0;
    // Eight parts of 15 add up to 120, one notch, and must zoom by one step. A step for each part
    // would end near 2.14 instead of 1.1.
    QTest::newRow("touchpad notch up") << touchpadTurn(QVector<int>(8, 15)) << double(float(1.1));
    // Begin and end carry an angle of zero, which must count neither as a turn up nor as a turn
    // down.
    QTest::newRow("touchpad touched and left") << touchpadTurn({}) << 1.0;
}

void tst_CanvasView::wheel()
{
    QFETCH(WheelTurn, turn);
    QFETCH(double, scale);
    // With Ctrl held the wheel zooms. All parts go to the same view, so parts of a notch can add
    // up across events.
    for (const WheelPart &part : turn)
        sendWheel(*view(), part.angle, Qt::ControlModifier, part.phase);
    QVERIFY(qFuzzyCompare(view()->transform().m11(), scale));
    // Puts every row back on the same scale before scrolling is checked.
    view()->zoomTo(1);
    const int before = view()->verticalScrollBar()->value();
    // With Shift the turn neither moves the vertical bar nor zooms.
    sendWheel(*view(), QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(view()->verticalScrollBar()->value(), before);
    QCOMPARE(view()->transform().m11(), 1.0);
    // The same turn without a modifier does scroll, which shows that the bar had room to move and
    // that the Shift check above was not passed for want of it.
    sendWheel(*view(), QPoint(0, -120), Qt::NoModifier);
    QVERIFY(view()->verticalScrollBar()->value() > before);
}

// A right press while the middle button is held switches wheel scrolling off, and the same chord
// again switches it on. The test walks through both switches and through what a lone middle press
// means in either state.
void tst_CanvasView::middleRightLock()
{
    QSignalSpy middle(view(), &InteractiveViewBase::MouseMidButtonClicked);
    QSignalSpy slider(view(), &InteractiveViewBase::SliderEnabledHasChanged);
    QSignalSpy focusMode(m_frame.get(), &CusGraphicsFrame::sig_focusModeStartStateChanged);
    QSignalSpy focusSwitch(m_frame.get(), &CusGraphicsFrame::sig_requestFocusSwitch);
    QWidget *port = view()->viewport();
    // While scrolling is on, a lone middle press is not reported as a click.
    sendViewMouse(port, QEvent::MouseButtonPress, QPoint(20, 20), Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(middle.count(), 0);
    QVERIFY(!view()->isRubberBandFrameSelecting());

    // The pressed button is the right one, and the middle one shows only in the state of all
    // buttons: that combination makes the chord.
    sendViewMouse(port, QEvent::MouseButtonPress, QPoint(20, 20), Qt::RightButton, Qt::RightButton | Qt::MiddleButton);
    QCOMPARE(slider.count(), 1);
    QCOMPARE(slider.first().at(0).toBool(), false);
    QCOMPARE(focusMode.first().at(0).toBool(), false);
    QVERIFY(!view()->isWheelScrolling());
    sendViewMouse(port, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::RightButton, Qt::NoButton);

    // A plain turn that scrolls in wheel() must leave the bar alone while the lock is on.
    const int before = view()->verticalScrollBar()->value();
    sendWheel(*view(), QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(view()->verticalScrollBar()->value(), before);

    // With the lock on, the middle press does count as a click, and the frame turns it into one
    // request to switch the focus.
    sendViewMouse(port, QEvent::MouseButtonPress, QPoint(20, 20), Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(middle.count(), 1);
    QCOMPARE(focusSwitch.count(), 1);

    // last() is needed because the spy still holds the false from the first chord.
    sendViewMouse(port, QEvent::MouseButtonPress, QPoint(20, 20), Qt::RightButton, Qt::RightButton | Qt::MiddleButton);
    QCOMPARE(focusMode.last().at(0).toBool(), true);
    QVERIFY(view()->isWheelScrolling());
}

// Alt borrows the hand: pressing it selects hand dragging and makes the scene non-interactive, and
// releasing it undoes both. The key events go to the view itself, not to its viewport.
void tst_CanvasView::altHandDrag()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(view(), &press);
    QCOMPARE(view()->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(view(), &release);
    QCOMPARE(view()->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(m_scene->isInteractive());

    // The plus key zooms by the same step as zoomIn(), with no modifier needed.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(view(), &plus);
    QVERIFY(qFuzzyCompare(view()->transform().m11(), double(float(1.1))));

    // Drag chosen while Alt is held stays once Alt comes up: the hand, the scene not editable.
    m_frame->setCurrentMode(CusGraphicsScene::EditMode);
    QApplication::sendEvent(view(), &press);
    button(*m_frame, "dragModeButton")->click();
    QApplication::sendEvent(view(), &release);
    QVERIFY(button(*m_frame, "dragModeButton")->isChecked());
    QCOMPARE(view()->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
}

// The rows come from the shared helper, which has to supply the bool column otherWindow that the
// test fetches.
void tst_CanvasView::chordsEndWhenTheFocusLeaves_data()
{
    focustest::addLeavingRows();
}

// Alt and Ctrl+A whose releases go elsewhere: the canvas must not stay stuck in either.
void tst_CanvasView::chordsEndWhenTheFocusLeaves()
{
    QFETCH(bool, otherWindow);
    m_frame->setCurrentMode(CusGraphicsScene::SelectionMode);
    m_scene->setFocusObjectType(CusGraphicsScene::LineFocus);
    m_scene->directionalAddModules(2, 2, 100, 100, CusGraphicsScene::AlignCenter, true);
    focustest::FocusThief thief(m_frame.get());
    QVERIFY(focustest::FocusThief::focus(m_frame.get(), view()));

    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(view(), &ctrlA);
    // Four modules were added, so 16 lines are four to a module.
    QCOMPARE(m_scene->selectedLineItems().size(), 16);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier);
    QApplication::sendEvent(view(), &alt);
    QVERIFY(!m_scene->isInteractive());
    // No key release is sent anywhere in this test. Losing the focus alone has to bring back the
    // rubber band and the interactive scene.
    QVERIFY(thief.takeFrom(view(), otherWindow));
    QCOMPARE(view()->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(m_scene->isInteractive());

    // Back on the canvas a click selects one seam, and the list says so.
    m_scene->setAllFocusTypeItemsSelected(false);
    // The wall is centred, so its offset has to be added. From there the point lies on the left
    // border, halfway down a module 100 high.
    const QPointF seam = QPointF(m_scene->itemOffset()) + QPointF(0, 50);
    canvastest::click(*m_scene, seam);
    QCOMPARE(m_scene->selectedItems().size(), 1);
    QCOMPARE(m_scene->selectedLineItems().size(), 1);
}

void tst_CanvasView::toolBar()
{
    QCOMPARE(m_frame->frameStyle(), int(QFrame::StyledPanel | QFrame::Sunken));
    QCOMPARE(m_frame->currentMode(), CusGraphicsScene::EditMode);
    const QList<QToolButton *> buttons = m_frame->findChildren<QToolButton *>();
    QStringList texts;
    for (QToolButton *b : buttons)
        texts << b->text();
    // Pins the order in which findChildren() yields the buttons. The indexes below depend on it: 3
    // is Antialiasing, 4 OpenGL, 7 Print and 8 Delete.
    QCOMPARE(texts, (QStringList{"Sel", "Drag", "revoke", "Antialiasing", "OpenGL", "Fit Screen", "Reset", "Print",
                                 "Delete"}));
    QCOMPARE(buttons.at(0)->toolTip(), QStringLiteral("Select"));
    QCOMPARE(buttons.at(8)->toolTip(), QStringLiteral("Delete all empty boxes"));
    QVERIFY(buttons.at(0)->isChecked());
    // Antialiasing is on without being offered: the button is checked but hidden, and the render
    // hint is set.
    QVERIFY(buttons.at(3)->isChecked() && buttons.at(3)->isHidden());
    QVERIFY(buttons.at(4)->isHidden() && !buttons.at(4)->isEnabled());
    QVERIFY(buttons.at(7)->isHidden());
    // A second frame on the same scene, neither resized nor shown, so nothing has had a chance to
    // enable its Reset.
    CusGraphicsFrame unshown(m_scene.get());
    QVERIFY(!button(unshown, "resetButton")->isEnabled()); // until the view scrolls or zooms
    QVERIFY(view()->renderHints() & QPainter::Antialiasing);
    QVERIFY(m_frame->findChild<QLabel *>()->isHidden());
    QCOMPARE(view()->dragMode(), QGraphicsView::RubberBandDrag);
    QCOMPARE(view()->sceneRect(), QRectF(0, 0, 32767, 32767));

    // A module just added counts as an empty box, so the Delete button removes it.
    m_scene->directionalAddModules(1, 1, 10, 10);
    button(*m_frame, "deleteButton")->click();
    QVERIFY(m_scene->moduleItems().isEmpty());
    button(*m_frame, "fitButton")->click();
    QVERIFY(button(*m_frame, "resetButton")->isEnabled());
    button(*m_frame, "resetButton")->click();
    // Reset goes to 0.5, not to 1, and disables its own button.
    QCOMPARE(view()->zoomScale(), 0.5);
    QVERIFY(!button(*m_frame, "resetButton")->isEnabled());
    m_scene->resetSceneView(); // the frame resets its view and leaves Reset as it is
    QCOMPARE(view()->zoomScale(), 0.5);
}

void tst_CanvasView::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sceneMode");
    QTest::addColumn<int>("dragMode");
    QTest::addColumn<bool>("pointerButtons");
    QTest::newRow("hand drag") << 1 << 1 << int(QGraphicsView::ScrollHandDrag) << true;
    QTest::newRow("edit") << 2 << 2 << int(QGraphicsView::RubberBandDrag) << true;
    QTest::newRow("selection") << 3 << 3 << int(QGraphicsView::RubberBandDrag) << false;
    // A mode outside the three above puts the scene in mode 0, while the frame keeps reporting the
    // 4 it was given.
    QTest::newRow("anything else") << 4 << 0 << int(QGraphicsView::RubberBandDrag) << false;
}

void tst_CanvasView::modes()
{
    QFETCH(int, mode);
    QFETCH(int, sceneMode);
    QFETCH(int, dragMode);
    QFETCH(bool, pointerButtons);
    m_frame->setCurrentMode(CusGraphicsScene::BaseMode(mode));
    QCOMPARE(int(m_frame->currentMode()), mode);
    QCOMPARE(int(m_scene->sceneMode()), sceneMode);
    QCOMPARE(int(view()->dragMode()), dragMode);
    QCOMPARE(button(*m_frame, "selectModeButton")->isHidden(), !pointerButtons);
    QCOMPARE(button(*m_frame, "dragModeButton")->isHidden(), !pointerButtons);
    QVERIFY(button(*m_frame, "revokeButton")->isHidden());
    if (mode == 1)
        QVERIFY(button(*m_frame, "dragModeButton")->isChecked());

    // Whatever mode the row left behind, the Drag button has to take the scene along, just as
    // setCurrentMode() does.
    m_frame->setCurrentMode(CusGraphicsScene::EditMode);
    button(*m_frame, "dragModeButton")->click();
    QCOMPARE(m_scene->sceneMode(), CusGraphicsScene::HandDragMode);
}

// Showing the operations shows every button, including Antialiasing, OpenGL and Print, which a
// fresh frame keeps hidden.
void tst_CanvasView::operationsVisibility()
{
    m_frame->setOperationsVisibled(false);
    for (QToolButton *b : m_frame->findChildren<QToolButton *>())
        QVERIFY(b->isHidden());
    // With the buttons gone the top margin goes as well, so no empty strip is left above the view.
    QCOMPARE(static_cast<QGridLayout *>(m_frame->layout())->contentsMargins().top(), 0);
    m_frame->setOperationsVisibled(true);
    for (QToolButton *b : m_frame->findChildren<QToolButton *>())
        QVERIFY(!b->isHidden());
    QCOMPARE(m_frame->layout()->contentsMargins().top(), 3);
}

void tst_CanvasView::anchorZoomNeedsSelection()
{
    QVERIFY(!m_frame->SpecifyAnchorPointZoom(CusGraphicsFrame::Enlarge));
    m_scene->directionalAddModules(2, 2, 100, 100);
    m_scene->moduleItems().first()->setSelected(true);
    // Fixes the starting scale, so that one shrink step must give 0.9.
    view()->zoomTo(1);
    QVERIFY(m_frame->SpecifyAnchorPointZoom(CusGraphicsFrame::Shrink));
    QVERIFY(qFuzzyCompare(view()->transform().m11(), double(float(0.9))));
    // The view is left anchored under the mouse, so later zooming holds the point under the
    // pointer still.
    QCOMPARE(view()->transformationAnchor(), QGraphicsView::AnchorUnderMouse);
}

// The signals are emitted directly on the scene's menu bar, so this checks the path from the bar
// to the frame's view without any button of the bar.
void tst_CanvasView::menuBarRequests()
{
    GraphicsMenuBar *bar = m_scene->operationMenuBar();
    emit bar->sig_requestToZoomIn(); // nothing selected: the plain step
    QVERIFY(qFuzzyCompare(view()->transform().m11(), double(float(1.1))));
    emit bar->sig_requestToZoomOut();
    // In and out do not cancel each other: 1.1 * 0.9 is 0.99.
    QVERIFY(qFuzzyCompare(view()->transform().m11(), double(float(1.1)) * double(float(0.9))));
    emit bar->sig_requestToZoomToOne();
    QCOMPARE(view()->zoomScale(), 1.0);
    QVERIFY(button(*m_frame, "resetButton")->isEnabled());
}

void tst_CanvasView::rubberBandReachesScene()
{
    m_scene->setFocusObjectType(CusGraphicsScene::LineFocus);
    m_scene->directionalAddModules(2, 2, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    // At scale 1 a scene unit is a pixel, so after centring on (100, 100) both points of the drag
    // lie within the viewport.
    view()->resetTransform();
    view()->centerOn(100, 100);
    QWidget *port = view()->viewport();
    // Two modules of 100 end at 200, so 230 misses them and the press starts a band instead of
    // hitting an item. The band ends at (150, 150), inside the wall.
    const QPoint from = view()->mapFromScene(QPointF(230, 230)); // empty canvas below the wall
    const QPoint to = view()->mapFromScene(QPointF(150, 150));
    sendViewMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendViewMouse(port, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QVERIFY(m_scene->isRubberBandFrameSelecting());
    // ignoreMessage() also demands the message: the test fails if the release does not bring the
    // band over the wall.
    QTest::ignoreMessage(QtDebugMsg, "Rectangles have overlapping areas!");
    sendViewMouse(port, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!m_scene->isRubberBandFrameSelecting());
    // The view remembers the release point in global coordinates, not in those of the viewport.
    QCOMPARE(view()->lastMouseReleaseScreenPos(), QPointF(port->mapToGlobal(to)));
}

void tst_CanvasView::printing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("canvas.pdf"));
    m_scene->directionalAddModules(2, 2, 100, 100);
    // Rejecting comes first, while no file exists yet and QFileInfo gives size 0. After an
    // accepted run the file would be there, and the check for rejection could not hold.
    for (const bool accept : {false, true}) {
        bool sawDialog = false;
        // print() does not return while its dialog is open, so the timer is set beforehand and
        // fires in the dialog's own event loop. The captured locals are still alive then.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QPrintDialog *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                sawDialog = true;
                QCOMPARE(dialog->parentWidget(), m_frame.get());
                // Printing to a PDF file makes the test independent of any installed printer.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                dialog->done(accept ? QDialog::Accepted : QDialog::Rejected);
            }
        });
        m_frame->print();
        QVERIFY(sawDialog);
        QCOMPARE(QFileInfo(pdf).size() > 0, accept);
    }
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

QTEST_MAIN(tst_CanvasView)
#include "tst_canvasview.moc"
