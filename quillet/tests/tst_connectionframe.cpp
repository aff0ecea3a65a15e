/*
 * Drives one shared ConnectionFrame, its InteractiveView and the ConnectionDiagramScene with
 * clicks, key and wheel events, then compares button states, scale, drag mode and cursor with
 * fixed expectations. Both objects come from instance() and live through the whole run, so mode,
 * zoom and scroll position carry over from one test to the next. Between tests only the module
 * items and the interactive flag are reset; whatever else a test depends on it has to set up, and
 * a changed setting has to be put back.
 */
#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"
#include "DiagramTestSupport.h"
#include "FocusTestSupport.h"
#include "InteractiveView.h"

#include <QButtonGroup>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using Scene = ConnectionDiagramScene;

// The diagram frame: its buttons and mode table, view actions, zoom, keys, wheel and printing.
class tst_ConnectionFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Has to stay the first test: it checks the frame's initial mode and check states, which later
    // tests change. Qt Test runs the slots in the order they are declared here.
    void construction();
    void setCurrentMode_data();
    void setCurrentMode();
    void pointerButtons();
    void resetButton();
    void sceneActions();
    void zoomLimits();
    void zoomStepsFromAFit_data();
    void zoomStepsFromAFit();
    void zoomStepsBackFromAFitBeyondTheLimits_data();
    void zoomStepsBackFromAFitBeyondTheLimits();
    void keys();
    void altPanningEndsWhenTheFocusLeaves_data();
    void altPanningEndsWhenTheFocusLeaves();
    void wheel();
    void print();
    void grabs();

private:
    // Both pointers are borrowed from instance() and are not deleted here.
    ConnectionFrame *m_frame = nullptr;
    Scene *m_scene = nullptr;
};

// The scene gets its mode before the frame is first requested, so construction() can tell whether
// creating and attaching the frame overwrites it.
void tst_ConnectionFrame::initTestCase()
{
    m_scene = Scene::instance();
    m_scene->setSceneMode(Scene::ConnectionMode);
    m_frame = ConnectionFrame::instance();
    QCOMPARE(ConnectionFrame::instance(), m_frame);
    m_frame->view()->setScene(m_scene);
    m_frame->resize(800, 600);
}

// Runs before each test function and again before each data row. Restoring the interactive flag
// matters after a row or test that ended in drag mode, which switches it off; the frame's mode and
// the zoom are left as they are.
void tst_ConnectionFrame::init()
{
    m_scene->clearModuleItem();
    m_scene->setInteractive(true);
}

void tst_ConnectionFrame::construction()
{
    // Before any test changed it: the stored mode is 2 and the scene keeps its own mode.
    QCOMPARE(int(m_frame->currentMode()), 2);
    QCOMPARE(m_scene->sceneMode(), Scene::ConnectionMode);
    QCOMPARE(m_frame->frameStyle(), int(QFrame::StyledPanel | QFrame::Sunken));

    // One row of the button table. A failed comparison reports the differing values but not the
    // button, so the row has to be worked out from them.
    struct Expect
    {
        QToolButton *button;
        const char *text;
        const char *toolTip;
        bool checkable;
        bool checked;
        bool shown;
        bool enabled;
    };
    const Expect buttons[] = {
        {m_frame->selectButton(), "Sel", "Select", true, true, true, true},
        {m_frame->dragButton(), "Drag", "", true, false, true, true},
        {m_frame->connectButton(), "Connect", "Connection", true, false, true, true},
        {m_frame->revokeButton(), "revoke", "", false, false, true, true},
        {m_frame->correctButton(), "Correct", "", true, false, true, true},
        {m_frame->antialiasButton(), "Antialiasing", "", true, true, false, true},
        {m_frame->openGlButton(), "OpenGL", "", true, false, false, false},
        {m_frame->fitButton(), "Fit Screen", "", false, false, true, true},
        {m_frame->resetButton(), "Reset", "", false, false, true, false},
        {m_frame->printButton(), "Print", "", false, false, false, true},
        {m_frame->clearButton(), "Clear", "", false, false, true, true},
        {m_frame->deleteButton(), "Del", "Delete all empty boxes", false, false, true, true},
    };
    for (const Expect &e : buttons) {
        QVERIFY(e.button);
        QCOMPARE(e.button->text(), QString::fromLatin1(e.text));
        QCOMPARE(e.button->toolTip(), QString::fromLatin1(e.toolTip));
        QCOMPARE(e.button->isCheckable(), e.checkable);
        QCOMPARE(e.button->isChecked(), e.checked);
        // Tests the button's own hidden flag. The frame has not been shown yet, so isVisible()
        // would be false for every button, whatever the frame had set.
        QCOMPARE(!e.button->isHidden(), e.shown);
        QCOMPARE(e.button->isEnabled(), e.enabled);
        QCOMPARE(e.button->parentWidget(), m_frame);
    }
    QVERIFY(!m_frame->printButton()->icon().isNull());
    // The row keeps clear of the frame's edges.
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    const int inside = m_frame->frameWidth() + 4;
    // Polls, because the layout may settle only after the window is exposed. QRect::right() is the
    // last pixel inside the rectangle, hence the extra 1: with a width of 800 and a frame width of
    // 1, inside is 5 and Del may end at 794 at most.
    QTRY_VERIFY2(m_frame->selectButton()->x() >= inside
                     && m_frame->deleteButton()->geometry().right() <= m_frame->width() - 1 - inside,
                 qPrintable(QStringLiteral("Sel at %1, Del ends at %2 of %3")
                                .arg(m_frame->selectButton()->x())
                                .arg(m_frame->deleteButton()->geometry().right())
                                .arg(m_frame->width())));
    m_frame->hide();
    // The exclusive group is what unchecks the old pointer button when another is checked. Revoke
    // belongs to it as well but is not checkable, so clicking it leaves the checked button alone.
    QButtonGroup *group = m_frame->selectButton()->group();
    QVERIFY(group && group->exclusive());
    QCOMPARE(group->buttons().size(), 5);
    QCOMPARE(m_frame->revokeButton()->group(), group);

    InteractiveView *view = m_frame->view();
    QCOMPARE(view->parentWidget(), m_frame);
    QVERIFY(view->renderHints() & QPainter::Antialiasing);
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QCOMPARE(view->viewportUpdateMode(), QGraphicsView::BoundingRectViewportUpdate);
    QCOMPARE(view->transformationAnchor(), QGraphicsView::AnchorUnderMouse);
    QVERIFY(view->optimizationFlags() & QGraphicsView::DontSavePainterState);
    QCOMPARE(view->sceneRect(), QRectF(0, 0, 32767, 32767));
    QCOMPARE(view->zoomDelta(), 0.1);

    m_frame->antialiasButton()->setChecked(false);
    QVERIFY(!(view->renderHints() & QPainter::Antialiasing));
    // Switched back on because the later tests use the same view.
    m_frame->antialiasButton()->setChecked(true);
}

// Each row gives a mode for the frame and the states that should follow from it. The frame stores
// the number unchanged, while the scene takes over 1 to 6 only: 7 and -1 leave the scene at 0.
void tst_ConnectionFrame::setCurrentMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sceneMode");
    QTest::addColumn<int>("dragMode");
    QTest::addColumn<QString>("shown");     // S D C r K: select, drag, connect, revoke, correct
    QTest::addColumn<QString>("checked");   // '-' keeps the check states as they were
    const int rubber = QGraphicsView::RubberBandDrag;
    QTest::newRow("1 drag") << 1 << 1 << int(QGraphicsView::ScrollHandDrag) << "SDC" << "D";
    QTest::newRow("2 select") << 2 << 2 << rubber << "SDC" << "S";
    QTest::newRow("3 correct") << 3 << 3 << rubber << "K" << "K";
    QTest::newRow("4 view") << 4 << 4 << rubber << "" << "-";
    QTest::newRow("5 receive") << 5 << 5 << rubber << "" << "-";
    QTest::newRow("6 connection") << 6 << 6 << rubber << "SDCr" << "C";
    QTest::newRow("7 other") << 7 << 0 << rubber << "" << "-";
    QTest::newRow("0 none") << 0 << 0 << rubber << "" << "-";
    QTest::newRow("-1 other") << -1 << 0 << rubber << "" << "-";
}

void tst_ConnectionFrame::setCurrentMode()
{
    QFETCH(int, mode);
    QFETCH(int, sceneMode);
    QFETCH(int, dragMode);
    QFETCH(QString, shown);
    QFETCH(QString, checked);
    m_frame->setCurrentMode(Scene::CorrectMode);   // a known check state to start from
    m_frame->setCurrentMode(Scene::Mode(mode));
    QCOMPARE(int(m_frame->currentMode()), mode);
    QCOMPARE(int(m_scene->sceneMode()), sceneMode);
    // Scene mode 1, dragging, is the only one in the table that makes the scene non-interactive.
    QCOMPARE(m_scene->isInteractive(), sceneMode != 1);
    QCOMPARE(int(m_frame->view()->dragMode()), dragMode);
    const QList<QPair<QChar, QToolButton *>> buttons{{'S', m_frame->selectButton()},
                                                     {'D', m_frame->dragButton()},
                                                     {'C', m_frame->connectButton()},
                                                     {'r', m_frame->revokeButton()},
                                                     {'K', m_frame->correctButton()}};
    for (const auto &b : buttons) {
        QCOMPARE(!b.second->isHidden(), shown.contains(b.first));
        // A row with '-' expects the state left by the CorrectMode call above: correct still
        // checked, the other four not. For mode 4 that means 'K' is checked although its button is
        // hidden; for mode 6 only 'C' is.
        const bool expectChecked = checked == "-" ? b.first == 'K' : checked.contains(b.first);
        QCOMPARE(b.second->isChecked(), expectChecked);
    }
}

// Reaches the modes by clicking rather than by setCurrentMode(). Starting in connection mode,
// where revoke is shown, makes its disappearance after the Drag click meaningful.
void tst_ConnectionFrame::pointerButtons()
{
    m_frame->setCurrentMode(Scene::ConnectionMode);
    m_frame->dragButton()->click();
    QCOMPARE(int(m_frame->currentMode()), 1);
    QCOMPARE(m_scene->sceneMode(), Scene::DragMode);
    QCOMPARE(m_frame->view()->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(m_frame->revokeButton()->isHidden());

    m_frame->connectButton()->click();
    QCOMPARE(int(m_frame->currentMode()), 6);
    QVERIFY(!m_frame->revokeButton()->isHidden());
    QVERIFY(m_frame->connectButton()->isChecked());
    QVERIFY(!m_frame->selectButton()->isChecked());

    m_frame->selectButton()->click();
    QCOMPARE(int(m_frame->currentMode()), 2);
    QCOMPARE(m_frame->view()->dragMode(), QGraphicsView::RubberBandDrag);

    // Correct is hidden in the select, drag and connection modes, so its mode is set directly
    // first. Clicking the button while it is already checked must leave mode 3 in place.
    m_frame->setCurrentMode(Scene::CorrectMode);
    m_frame->correctButton()->click();
    QCOMPARE(int(m_frame->currentMode()), 3);
    QVERIFY(m_frame->selectButton()->isHidden());
}

// Reset is enabled only once the view has left its reset state. Each part therefore starts with
// resetView(), which disables the button, and then makes one change that should enable it: a fit,
// a scroll, or the scene's resetSceneView().
void tst_ConnectionFrame::resetButton()
{
    QToolButton *reset = m_frame->resetButton();
    QMetaObject::invokeMethod(m_frame, "resetView");
    QVERIFY(!reset->isEnabled());
    QCOMPARE(m_frame->view()->currentScale(), 0.5);
    QCOMPARE(m_frame->view()->transform().m11(), 0.5);

    m_frame->fitButton()->click();
    QVERIFY(reset->isEnabled());
    QMetaObject::invokeMethod(m_frame, "resetView");
    QVERIFY(!reset->isEnabled());
    // The button reacts only if the bar really moves. There is plenty of room: the scene rectangle
    // is 32767 high, which at scale 0.5 is about 16383 pixels, far more than the viewport shows.
    m_frame->view()->verticalScrollBar()->setValue(m_frame->view()->verticalScrollBar()->value() + 20);
    QVERIFY(reset->isEnabled());

    QMetaObject::invokeMethod(m_frame, "resetView");
    m_scene->resetSceneView();
    QVERIFY(reset->isEnabled());
    // resetSceneView() enables the button without touching the scale, so an enabled Reset does not
    // imply a different zoom.
    QCOMPARE(m_frame->view()->currentScale(), 0.5);
}

// Runs the actions in an order where each one relies on what the last left behind: three
// connections, revoke one, clear the rest, then wire a single module so that deleting the empty
// ones has something to keep.
void tst_ConnectionFrame::sceneActions()
{
    m_frame->setCurrentMode(Scene::ConnectionMode);
    m_scene->setModuleHeightAll(1, 4, 100, 50);
    // A copy of the list, so c[3] can still be named after the delete button has shortened
    // m_moduleItems. The other three entries must not be used after that.
    const QList<ModuleItem *> c = m_scene->m_moduleItems;
    m_scene->setOperatPort(0);
    for (int i = 0; i < 3; ++i)
        m_scene->addItemConnection(c[i]);
    // Created after the three connections were added, so the count starts at zero and covers just
    // the button actions: one signal for revoke, one for clear.
    QSignalSpy changed(m_scene, &ConnectionDiagramScene::sig_connectionChanged);
    m_frame->revokeButton()->click();
    QCOMPARE(m_scene->m_connectItems.value(0).size(), 2);
    QCOMPARE(changed.count(), 1);
    m_frame->clearButton()->click();
    QVERIFY(m_scene->m_connectItems.isEmpty());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_scene->m_moduleItems.size(), 4);
    m_scene->addItemConnection(c[3]);
    m_frame->deleteButton()->click();
    QCOMPARE(m_scene->m_moduleItems, QList<ModuleItem *>{c[3]});

    // Fit Screen fits the cabinets, not the whole scene.
    m_frame->fitButton()->click();
    const QRectF visible = m_frame->view()->mapToScene(m_frame->view()->viewport()->rect()).boundingRect();
    // The remaining module is the fourth in a row of modules 100 wide and 50 high, so it starts at
    // x = 3 * 100 = 300. The width limit below rules out a fit to the scene rectangle, which is
    // 32767 wide.
    QVERIFY(visible.contains(QRectF(300, 0, 100, 50)));
    QVERIFY(visible.width() < 1000);
}

// Zooms outside 0.1 to 10 are refused, not clamped, and both ends are allowed. From 9.5 a step in
// would give 10.45, so the scale stays at 9.5 instead of going to 10; from 0.1 a step out would
// give 0.09 and is dropped too.
void tst_ConnectionFrame::zoomLimits()
{
    InteractiveView *view = m_frame->view();
    view->zoomTo(9.5);
    view->zoomIn();
    QCOMPARE(view->currentScale(), 9.5);
    view->zoomTo(10);
    QCOMPARE(view->currentScale(), 10.0);
    view->zoomTo(10.01);
    QCOMPARE(view->currentScale(), 10.0);
    view->zoomTo(0.1);
    QCOMPARE(view->currentScale(), 0.1);
    view->zoomOut();
    QCOMPARE(view->currentScale(), 0.1);
    view->zoomTo(0.099);
    QCOMPARE(view->currentScale(), 0.1);
    view->zoomTo(2);
    view->zoomIn();
    // The step factor is a float, and 1.1f widened to double differs from 1.1 by about 2e-8.
    // QCOMPARE allows doubles a relative difference of only about 1e-12, so a plain 2.2 would fail
    // here.
    QCOMPARE(view->currentScale(), double(1.1f) * 2);
    QCOMPARE(view->transform().m22(), double(1.1f) * 2);
    view->zoom(0.5f);
    QCOMPARE(view->currentScale(), double(1.1f));
    // Called without an argument, zoomTo goes to scale 1.
    QMetaObject::invokeMethod(view, "zoomTo");
    QCOMPARE(view->currentScale(), 1.0);
    view->setZoomDelta(0.5);
    view->zoomIn();
    QCOMPARE(view->currentScale(), 1.5);
    // Later tests count on steps of 1.1 and 0.9, so the shared view gets its delta of 0.1 back.
    view->setZoomDelta(0.1);
}

void tst_ConnectionFrame::zoomStepsFromAFit_data()
{
    QTest::addColumn<QString>("fit");
    QTest::newRow("Fit Screen") << "button";
    QTest::newRow("wiring loaded") << "scene";
    QTest::newRow("fitted hidden, again when shown") << "hidden";
}

// After a fit "+" and "-" step from the scale the fit chose, not from the last zoom the user chose.
void tst_ConnectionFrame::zoomStepsFromAFit()
{
    QFETCH(QString, fit);
    InteractiveView *view = m_frame->view();
    // Leaves a zoom of 2 as the user's last choice, the value that the steps after the fit must
    // not start from.
    view->zoomTo(2);
    m_frame->setVisible(fit != "hidden");
    if (m_frame->isVisible())
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    // Hides the frame on every way out, including the early return of a failed QVERIFY or
    // QCOMPARE.
    const auto hide = qScopeGuard([this] { m_frame->hide(); });
    // Creating the modules is itself the fit in the "wiring loaded" row, so no further action
    // follows for it. In the hidden row the fit is checked only after the frame has been shown.
    m_scene->setModuleHeightAll(4, 4, 100, 100);
    if (fit == "button")
        m_frame->fitButton()->click();
    if (fit == "hidden") {
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }
    const double fitted = view->transform().m11();
    // If the fit happened to land near 2, a step from the old zoom would look the same as one from
    // the fit, and the checks below would prove nothing.
    QVERIFY2(qAbs(fitted - 2) > 0.2, qPrintable(QString::number(fitted)));
    QCOMPARE(view->currentScale(), fitted);

    // Each key press logs this line once. An expected message that does not arrive fails the test,
    // so there must be exactly one such call per press.
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(view->transform().m11(), fitted * double(1.1f));
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key_Minus);
    // "-" multiplies by 0.9 and does not undo "+": a fit of 1.5 becomes 1.65 and then 1.485.
    QCOMPARE(view->transform().m11(), fitted * double(1.1f) * double(0.9f));
    QCOMPARE(view->currentScale(), view->transform().m11());
}

// The sizes push the fit past both limits. 40 modules of 512 span 20480 units, and 800 / 20480 is
// about 0.04, below 0.1; a single module of 4 units fills a viewport hundreds of pixels wide at a
// scale far above 10.
void tst_ConnectionFrame::zoomStepsBackFromAFitBeyondTheLimits_data()
{
    QTest::addColumn<int>("cabinets");
    QTest::addColumn<int>("cabinetSize");
    QTest::addColumn<int>("backKey");
    QTest::addColumn<int>("furtherKey");
    QTest::newRow("fitted below the smallest zoom") << 40 << 512 << int(Qt::Key_Plus) << int(Qt::Key_Minus);
    QTest::newRow("fitted above the largest zoom") << 1 << 4 << int(Qt::Key_Minus) << int(Qt::Key_Plus);
}

// A fit may leave the scale outside the zoom range: a step back toward the range is taken, one
// further out is refused.
void tst_ConnectionFrame::zoomStepsBackFromAFitBeyondTheLimits()
{
    QFETCH(int, cabinets);
    QFETCH(int, cabinetSize);
    QFETCH(int, backKey);
    QFETCH(int, furtherKey);
    InteractiveView *view = m_frame->view();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    const auto hide = qScopeGuard([this] { m_frame->hide(); });
    m_scene->setModuleHeightAll(cabinets, cabinets, cabinetSize, cabinetSize);
    m_frame->fitButton()->click();
    const double fitted = view->currentScale();
    const bool below = fitted < InteractiveView::kMinScale;
    // Makes sure the fit really went out of range; otherwise both key presses would be ordinary
    // steps.
    QVERIFY2(below || fitted > InteractiveView::kMaxScale, qPrintable(QString::number(fitted)));

    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key(furtherKey));
    QCOMPARE(view->currentScale(), fitted);
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key(backKey));
    const double back = view->currentScale();
    // Only the direction is checked, since one step need not reach the range: from 0.03, "+" gives
    // about 0.033, which is still below 0.1 but nearer to it.
    QVERIFY2(below ? back > fitted : back < fitted, qPrintable(QString("%1 -> %2").arg(fitted).arg(back)));
}

void tst_ConnectionFrame::keys()
{
    InteractiveView *view = m_frame->view();
    m_frame->setCurrentMode(Scene::ConnectionMode);
    view->zoomTo(1);
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(view->currentScale(), double(1.1f));
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyClick(view, Qt::Key_Minus);
    QCOMPARE(view->currentScale(), double(1.1f) * double(0.9f));

    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    // Holding Alt borrows the hand drag and makes the scene non-interactive, so a drag moves the
    // view and not the items. The release has to restore drag mode, interactivity and cursor
    // together.
    QTest::keyPress(view, Qt::Key_Alt);
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
    QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);
    QTest::keyRelease(view, Qt::Key_Alt);
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(m_scene->isInteractive());
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);

    // Panning with Alt in drag mode gives the view back as it was: not editable.
    m_frame->setCurrentMode(Scene::DragMode);
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyPress(view, Qt::Key_Alt);
    QTest::keyRelease(view, Qt::Key_Alt);
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
    // A release without its press (Alt+Tab back into the program) leaves drag mode as it is.
    QTest::keyRelease(view, Qt::Key_Alt);
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
    m_frame->setCurrentMode(Scene::ConnectionMode);

    // A mode chosen while Alt is held stays once Alt comes up: Drag clicked while panning in
    // connection mode leaves the hand of drag mode, not the selection rectangle.
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyPress(view, Qt::Key_Alt);
    m_frame->dragButton()->click();
    QTest::keyRelease(view, Qt::Key_Alt);
    QVERIFY(m_frame->dragButton()->isChecked());
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(!m_scene->isInteractive());
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    m_frame->setCurrentMode(Scene::ConnectionMode);
}

void tst_ConnectionFrame::altPanningEndsWhenTheFocusLeaves_data()
{
    // The rows come from the shared focus helper and supply the otherWindow flag fetched below:
    // focus goes either to another window or elsewhere.
    focustest::addLeavingRows();
}

// The release of Alt+Tab goes to another window: the diagram must not stay panning.
void tst_ConnectionFrame::altPanningEndsWhenTheFocusLeaves()
{
    QFETCH(bool, otherWindow);
    InteractiveView *view = m_frame->view();
    m_frame->setCurrentMode(Scene::ConnectionMode);
    focustest::FocusThief thief(m_frame);
    // The view must hold the focus before Alt goes down, or there would be no focus for the thief
    // to take away.
    QVERIFY(focustest::FocusThief::focus(m_frame, view));
    QTest::ignoreMessage(QtDebugMsg, "View KeyPressEvent.");
    QTest::keyPress(view, Qt::Key_Alt);
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(thief.takeFrom(view, otherWindow));
    // Both values are read before the frame is hidden, so they show what the loss of focus did and
    // not what hiding did. Hiding comes before the checks so that a failure does not leave the
    // window open for the next test.
    const QGraphicsView::DragMode mode = view->dragMode();
    const bool interactive = m_scene->isInteractive();
    m_frame->hide();
    QCOMPARE(mode, QGraphicsView::RubberBandDrag);
    QVERIFY(interactive);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
}

void tst_ConnectionFrame::wheel()
{
    InteractiveView *view = m_frame->view();
    view->zoomTo(1);
    // Sends the event to the viewport, which is where a scroll area receives its wheel input, at
    // the viewport's centre. Returns whether the event was accepted.
    const auto sendWheel = [view](QPoint pixel, QPoint angle, Qt::KeyboardModifiers mods,
                                  Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), pixel, angle, Qt::NoButton, mods, phase,
                          false);
        QApplication::sendEvent(view->viewport(), &event);
        return event.isAccepted();
    };
    QVERIFY(sendWheel({}, {0, 120}, Qt::ControlModifier));
    QCOMPARE(view->currentScale(), double(1.1f));
    // A touchpad's turn of one notch zooms one step; touched and left, it zooms nothing.
    sendWheel({}, {}, Qt::ControlModifier, Qt::ScrollBegin);
    // Eight parts of -15 add up to -120, one notch, so the result must be a single 0.9 step.
    // Zooming on every part would give eight steps, and ignoring small parts would give none.
    for (int part = 0; part < 8; ++part)
        sendWheel({0, -2}, {0, -15}, Qt::ControlModifier, Qt::ScrollUpdate);
    sendWheel({}, {}, Qt::ControlModifier, Qt::ScrollEnd);
    QCOMPARE(view->currentScale(), double(1.1f) * double(0.9f));
    sendWheel({}, {}, Qt::ControlModifier, Qt::ScrollBegin);
    sendWheel({}, {}, Qt::ControlModifier, Qt::ScrollEnd);
    QCOMPARE(view->currentScale(), double(1.1f) * double(0.9f));

    QScrollBar *bar = view->horizontalScrollBar();
    // Starts away from the end of the bar so that it can move both ways. Shift turns vertical
    // wheel movement into horizontal scrolling: down moves right by one single step, up moves
    // back.
    bar->setValue(1000);
    QVERIFY(sendWheel({0, 0}, {0, -120}, Qt::ShiftModifier));
    QCOMPARE(bar->value(), 1000 + bar->singleStep());
    sendWheel({0, 0}, {0, 120}, Qt::ShiftModifier);
    QCOMPARE(bar->value(), 1000);
    // With no angle the pixel delta decides the direction, and 5 pixels still move the bar by a
    // whole single step. The scale check after it shows that Shift never zooms.
    sendWheel({5, 0}, {0, 0}, Qt::ShiftModifier);
    QCOMPARE(bar->value(), 1000 - bar->singleStep());
    QCOMPARE(view->currentScale(), double(1.1f) * double(0.9f));
}

void tst_ConnectionFrame::print()
{
    m_scene->setModuleHeightAll(3, 3, 100, 60);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diagram.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Printing to PDF needs no real printer. The file is read while the printer object still
    // exists, so its contents must have been written by the time renderToPrinter() returns.
    m_frame->renderToPrinter(&printer);
    QFileInfo pdf(path);
    QVERIFY(pdf.exists());
    QVERIFY(pdf.size() > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    // Through the button: the dialog comes up over the frame; cancelling prints nothing.
    bool sawDialog = false;
    // Queued before the click because the click does not return until the dialog closes. The timer
    // fires inside the dialog's own event loop and rejects it; without that the test would wait
    // for a user. If no print dialog is up at that moment, sawDialog stays false and the last
    // check fails.
    QTimer::singleShot(0, [&sawDialog] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            sawDialog = true;
            dialog->reject();
        }
    });
    m_frame->printButton()->click();
    QVERIFY(sawDialog);
}

// Renders the frame in three modes and compares the pictures pairwise, so a mode that no longer
// changes the look of the frame is noticed.
void tst_ConnectionFrame::grabs()
{
    m_scene->setModuleHeightAll(2, 2, 100, 60);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    QList<QImage> images;
    for (Scene::Mode mode : {Scene::SelectMode, Scene::CorrectMode, Scene::ConnectionMode}) {
        m_frame->setCurrentMode(mode);
        const QImage image = m_frame->grab().toImage();
        QVERIFY(!image.isNull());
        // The image is measured in device pixels and the widget in logical ones: 800 by 600 at a
        // ratio of 2 gives 1600 by 1200.
        QCOMPARE(image.size(), m_frame->size() * m_frame->devicePixelRatioF());
        images << image;
    }
    // Different buttons show in each mode.
    QVERIFY(images[0] != images[1]);
    QVERIFY(images[1] != images[2]);
    QVERIFY(images[0] != images[2]);
    m_frame->hide();
}

// Supplies a main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ConnectionFrame)
#include "tst_connectionframe.moc"
