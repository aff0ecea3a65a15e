/*
 * Tests the single instances of control, scene and frame through their whole life. The order of
 * the functions matters: createOnce() makes the three, later tests reuse them, destruction()
 * deletes them, and the tests of creation on first use need to start without any. A test that
 * changes the parent or the grid puts back the main window and the 30 by 30 step before it ends,
 * as the next ones count on them. gridLooksAsLines() stands apart and works on scenes of its own.
 */
#include "ConnectionControl.h"
#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"
#include "ConnectionGrid.h"
#include "DiagramTestSupport.h"
#include "InteractiveView.h"

#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QToolButton>
#include <QtTest>

// The host of the diagram: creating scene and frame once, the background grid, handing both to
// another page and fitting the view.
class tst_ConnectionControl : public QObject
{
    Q_OBJECT

private slots:
    void createOnce();
    void resetSceneKeepsGrid();
    void resetSceneRedrawsGrid();
    void zeroStepRefused();
    void gridLooksAsLines_data();
    void gridLooksAsLines();
    void fitInView();
    void destruction();
    void createdOnFirstUse_data();
    void createdOnFirstUse();
    void createdOnFirstUseHostGone();

private:
    // Picks the grid items out of the scene by their type(), which is what makes the static_cast
    // valid. Asking for the scene creates one if there is none.
    static QList<ConnectionGrid *> grids()
    {
        QList<ConnectionGrid *> found;
        for (QGraphicsItem *item : ConnectionDiagramScene::instance()->items()) {
            if (item->type() == ConnectionGrid::Type)
                found << static_cast<ConnectionGrid *>(item);
        }
        return found;
    }
    // The grid's lines, vertical and horizontal, whichever items draw them.
    static QPair<int, int> countLines()
    {
        int vertical = 0;
        int horizontal = 0;
        for (const ConnectionGrid *grid : grids()) {
            for (const QLineF &line : grid->lines()) {
                // A comparison adds 1 or 0: a line without horizontal extent is vertical, one
                // without vertical extent is horizontal.
                vertical += line.dx() == 0;
                horizontal += line.dy() == 0;
            }
        }
        return {vertical, horizontal};
    }

    // Parent of the scene and the frame through most tests. As a member it outlives every test
    // function, unlike the local widgets some tests use as hosts.
    QWidget m_mainWindow;
};

void tst_ConnectionControl::createOnce()
{
    // Asking for the control does not create one by itself, while asking for the frame or the
    // scene does, as destruction() shows.
    QVERIFY(!ConnectionControl::instance());
    ConnectionControl::createConnectionControl(&m_mainWindow, 30, 30);
    ConnectionControl *control = ConnectionControl::instance();
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &m_mainWindow);

    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    ConnectionFrame *frame = ConnectionFrame::instance();
    QCOMPARE(scene->parent(), &m_mainWindow);
    QCOMPARE(frame->parentWidget(), &m_mainWindow);
    QCOMPARE(frame->view()->scene(), scene);
    QCOMPARE(int(frame->currentMode()), 6);
    QCOMPARE(scene->sceneMode(), ConnectionDiagramScene::ConnectionMode);

    // Lines stand at 0, 30, 60 and so on up to 32760, which is 1092 * 30, the last multiple within
    // 32767. That makes 1093 each way.
    QCOMPARE(countLines(), qMakePair(1093, 1093));
    const QList<ConnectionGrid *> drawn = grids();
    QCOMPARE(drawn.size(), 1);
    const ConnectionGrid *grid = drawn.first();
    // The vertical lines come first in the list, so the first one is at x = 0 and the last entry
    // is the lowest horizontal line, at y = 32760.
    QCOMPARE(grid->lines().first(), QLineF(0, 0, 0, 32767));
    QCOMPARE(grid->lines().last(), QLineF(0, 32760, 32767, 32760));
    QCOMPARE(grid->pen().color(), QColor(Qt::darkGray).darker(200));
    QCOMPARE(grid->pen().width(), 1);
    QCOMPARE(grid->pen().style(), Qt::SolidLine);
    QCOMPARE(grid->zValue(), -100.0);
    // Never what a click finds: a press on a line reaches what lies there, or the empty scene.
    QVERIFY(scene->items(QPointF(30, 15)).isEmpty());

    QStackedLayout *layout = control->getStackedLayout();
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("SCeneLayout"));
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->widget(0), frame);

    // The first fit of the views enables Reset.
    QVERIFY(!frame->resetButton()->isEnabled());
    // Laying out cabinets leads to the first fit. Later tests use this wall of cabinets of 100 by
    // 50.
    scene->setModuleHeightAll(2, 2, 100, 50);
    QVERIFY(frame->resetButton()->isEnabled());

    // The second call is ignored altogether: neither the null parent nor the step of 60, which
    // would give 547 lines each way, has any effect.
    ConnectionControl::createConnectionControl(nullptr, 60, 60);
    QCOMPARE(ConnectionControl::instance(), control);
    QCOMPARE(countLines(), qMakePair(1093, 1093));
}

void tst_ConnectionControl::resetSceneKeepsGrid()
{
    ConnectionControl *control = ConnectionControl::instance();
    ConnectionFrame *frame = ConnectionFrame::instance();
    QWidget page;
    const QList<ConnectionGrid *> before = grids();
    // Disables Reset, so that finding it enabled further down is the doing of resetScene().
    QMetaObject::invokeMethod(frame, "resetView");
    QVERIFY(!frame->resetButton()->isEnabled());
    // With false the grid is left alone: the list afterwards holds the very same item, not an
    // equal new one.
    control->resetScene(&page, false, 30, 30);
    QCOMPARE(ConnectionDiagramScene::instance()->parent(), &page);
    QCOMPARE(frame->parentWidget(), &page);
    QCOMPARE(grids(), before);
    QCOMPARE(control->getStackedLayout()->count(), 1);
    QCOMPARE(control->getStackedLayout()->currentWidget(), frame);
    QVERIFY(!frame->isHidden());
    QVERIFY(frame->resetButton()->isEnabled());
    // Scene and frame are children of the local page by now. Without handing them back, they would
    // be deleted together with it at the end of this function.
    control->resetScene(&m_mainWindow, false, 30, 30);
}

void tst_ConnectionControl::resetSceneRedrawsGrid()
{
    ConnectionControl *control = ConnectionControl::instance();
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    // A drag in progress: its line goes with the grid, and the scene forgets it.
    DiagramTest::Pointer pointer{scene, {}, {}};
    // The middle of the first 100 by 50 cabinet, laid out in createOnce(): the press has to hit a
    // cabinet to start a connecting line.
    pointer.press(QPointF(50, 25));
    pointer.move(QPointF(60, 30));
    QVERIFY(scene->m_lineItem);
    control->resetScene(&m_mainWindow, true, 60, 90);
    QVERIFY(!scene->m_lineItem);
    QCOMPARE(grids().size(), 1);
    // 32767 / 60 is 546.1 and 32767 / 90 is 364.1. With the line at 0 that makes 547 vertical and
    // 365 horizontal ones.
    QCOMPARE(countLines(), qMakePair(547, 365));
    // The rest of the drag arrives after its line is gone, and must neither touch the old line nor
    // leave a new one.
    pointer.move(QPointF(70, 30));
    pointer.release(QPointF(70, 30));
    QVERIFY(!scene->m_lineItem);
    control->resetScene(&m_mainWindow, true, 30, 30);
    QCOMPARE(countLines(), qMakePair(1093, 1093));
}

void tst_ConnectionControl::zeroStepRefused()
{
    ConnectionControl *control = ConnectionControl::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("grid step"));
    // The old grid is removed before the step is refused, so no lines are left at all. The next
    // call draws them again for the tests that follow.
    control->resetScene(&m_mainWindow, true, 0, 30);
    QCOMPARE(countLines(), qMakePair(0, 0));
    control->resetScene(&m_mainWindow, true, 30, 30);
}

// The grid item paints what a line item for each of its lines painted, pixel for pixel, whatever
// part of the scene a view shows, at any zoom, smoothed or not.
void tst_ConnectionControl::gridLooksAsLines_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("whole, 1:1") << 1.0 << QPointF(100, 70) << false;
    QTest::newRow("inside, smaller") << 0.37 << QPointF(420, 333) << false;
    QTest::newRow("inside, larger, smoothed") << 2.5 << QPointF(211, 97) << true;
    // At 0.6 the area measures 540 by 420 pixels, more than the view's 230 by 170, so centring on
    // the origin stops at the top left corner with the scene's edge in the picture.
    QTest::newRow("corner, smaller, smoothed") << 0.6 << QPointF(0, 0) << true;
}

void tst_ConnectionControl::gridLooksAsLines()
{
    QFETCH(qreal, zoom);
    QFETCH(QPointF, centre);
    QFETCH(bool, smooth);
    const QRectF area(0, 0, 900, 700);
    QGraphicsScene gridScene(area);
    auto *grid = new ConnectionGrid(area, 30, 20);
    gridScene.addItem(grid);
    QGraphicsScene lineScene(area);
    // The reference picture: one line item for each line, with the grid's own pen and its z value
    // of -100.
    for (const QLineF &line : grid->lines())
        lineScene.addLine(line, grid->pen())->setZValue(-100);
    // Both scenes go through views set up alike, so a difference can only come from the items.
    // grab() renders the widget without showing it.
    const auto picture = [&](QGraphicsScene *scene) {
        QGraphicsView view(scene);
        view.setRenderHint(QPainter::Antialiasing, smooth);
        view.resize(230, 170);
        view.setTransform(QTransform::fromScale(zoom, zoom));
        view.centerOn(centre);
        return view.grab().toImage();
    };
    const QImage drawn = picture(&gridScene);
    QCOMPARE(drawn, picture(&lineScene));
    // And the grid shows: the picture is not that of the empty scene.
    QGraphicsScene empty(area);
    QVERIFY(drawn != picture(&empty));
}

void tst_ConnectionControl::fitInView()
{
    ConnectionControl *control = ConnectionControl::instance();
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    InteractiveView *view = ConnectionFrame::instance()->view();
    view->resize(400, 300);
    scene->setModuleHeightAll(2, 2, 100, 50);
    // Starts from a scale the fit has to change.
    view->zoomTo(0.5);
    // The rectangle passed in does not decide the result. Fitting it would show a width of 20000,
    // while the checks ask for less than 1000 around the 200 by 100 wall.
    control->fitInView(QRectF(0, 0, 20000, 20000), Qt::IgnoreAspectRatio);
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY(visible.contains(QRectF(0, 0, 200, 100)));
    QVERIFY(visible.width() < 1000);
    QVERIFY(ConnectionFrame::instance()->resetButton()->isEnabled());
}

void tst_ConnectionControl::destruction()
{
    // Children of the main window go with it; none of the three leaves a dangling instance.
    QPointer<ConnectionControl> control = ConnectionControl::instance();
    // Scene and frame are children of the main window, not of the control, so they survive this
    // and are deleted one by one below.
    delete control.data();
    QVERIFY(!ConnectionControl::instance());
    QPointer<ConnectionFrame> frame = ConnectionFrame::instance();
    QPointer<ConnectionDiagramScene> scene = ConnectionDiagramScene::instance();
    delete frame.data();
    delete scene.data();
    // After the old ones are deleted, asking makes new instances instead of returning stale
    // pointers. These are deleted again so that the next test starts with none.
    ConnectionFrame *newFrame = ConnectionFrame::instance();
    QVERIFY(newFrame);
    QVERIFY(ConnectionDiagramScene::instance());
    delete newFrame;
    delete ConnectionDiagramScene::instance();
}

void tst_ConnectionControl::createdOnFirstUse_data()
{
    QTest::addColumn<QString>("firstAsked");
    QTest::newRow("control") << "control";
    QTest::newRow("scene") << "scene";
    QTest::newRow("frame") << "frame";
}

void tst_ConnectionControl::createdOnFirstUse()
{
    QFETCH(QString, firstAsked);
    QVERIFY(!ConnectionControl::instance());
    QWidget host;
    int made = 0;
    // This only notes the request. Nothing is made until one of the three is asked for, and the
    // callback then counts the creations.
    ConnectionControl::createOnFirstUse(&host, 30, 30, [&made](ConnectionControl *) { ++made; });
    // Another host asking meanwhile changes nothing.
    QWidget other;
    // The first request stands: the control later belongs to host and has its step of 30, not 60.
    ConnectionControl::createOnFirstUse(&other, 60, 60);
    QVERIFY(!host.findChild<ConnectionControl *>());
    QCOMPARE(made, 0);

    // Whichever of the three is asked for first, all three are made for the host, wired as ever.
    if (firstAsked == QLatin1String("scene"))
        ConnectionDiagramScene::instance();
    else if (firstAsked == QLatin1String("frame"))
        ConnectionFrame::instance();
    // In the control row this call is what triggers the creation. In the other rows the control
    // already came along with the scene or the frame.
    ConnectionControl *control = ConnectionControl::instance();
    QVERIFY(control);
    QCOMPARE(made, 1);
    QCOMPARE(control->parentWidget(), &host);
    QCOMPARE(ConnectionDiagramScene::instance()->parent(), &host);
    QCOMPARE(ConnectionFrame::instance()->parentWidget(), &host);
    QCOMPARE(ConnectionFrame::instance()->view()->scene(), ConnectionDiagramScene::instance());
    QCOMPARE(control->getStackedLayout()->widget(0), ConnectionFrame::instance());
    QCOMPARE(countLines(), qMakePair(1093, 1093));
    QCOMPARE(ConnectionControl::instance(), control);
    QCOMPARE(made, 1);
    // The three go with the host.
    delete control;
    delete ConnectionFrame::instance();
    delete ConnectionDiagramScene::instance();
}

void tst_ConnectionControl::createdOnFirstUseHostGone()
{
    QVERIFY(!ConnectionControl::instance());
    int made = 0;
    {
        // The host dies with its request still open, before anybody asked for an instance.
        QWidget host;
        ConnectionControl::createOnFirstUse(&host, 30, 30, [&made](ConnectionControl *) { ++made; });
    }
    // Nothing is made for a host that went; the next host may ask.
    QVERIFY(!ConnectionControl::instance());
    QCOMPARE(made, 0);
    QWidget next;
    // The request of the dead host no longer stands in the way, unlike a living host's, which
    // would win over this one.
    ConnectionControl::createOnFirstUse(&next, 30, 30);
    QVERIFY(ConnectionControl::instance());
    QCOMPARE(ConnectionControl::instance()->parentWidget(), &next);
    delete ConnectionControl::instance();
    delete ConnectionFrame::instance();
    delete ConnectionDiagramScene::instance();
}

QTEST_MAIN(tst_ConnectionControl)
#include "tst_connectioncontrol.moc"
