/*
 * Drives split-window items inside a QGraphicsScene with hand-made events and compares the
 * resulting geometry, signals, menu, pixels and manager calls with worked-out numbers. Most tests
 * build a scene, add windows through one helper, send events straight to an item through another,
 * and read the last reported rectangle from a signal spy. Saving is checked against a fake manager
 * that turns its calls into strings, so both order and arguments can be compared. Windows added to
 * a scene belong to it and are deleted with it, which is why their raw pointers are not freed
 * here.
 */
#include "ConnectionControl/HDMISettingManger.h"
#include "ConnectionControl/ICorrectDataHelper.h"
#include "ConnectionControl/MCSplitWindowItem.h"
#include "ConnectionControl/MangerFactory.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Records the window writes the item makes.
class FakeHdmiManager : public HDMISettingManger
{
public:
    unsigned short WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs) override
    {
        // The bool is formatted as a number, so an unsynchronised write of (960, 0) on channel 2
        // with a 2000 ms timeout gives "pos 960,0 ch2 0 2000". The saving test compares this text
        // literally, so changing the format means changing the expected strings too.
        calls << QStringLiteral("pos %1,%2 ch%3 %4 %5").arg(pos.x()).arg(pos.y()).arg(channel).arg(sync).arg(timeoutMs);
        return 1;
    }
    unsigned short WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs) override
    {
        // Shares one list with the position writes, so the recorded order shows which of the two
        // came first.
        calls << QStringLiteral("size %1x%2 ch%3 %4 %5")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(channel)
                     .arg(sync)
                     .arg(timeoutMs);
        return 1;
    }
    QStringList calls;
};

// Overrides nothing, so calls run the interface's own default bodies. Making one of those
// functions pure virtual would stop this class from being instantiated.
class DefaultHdmiManager : public HDMISettingManger
{
};

// Empty for the same reason: the setters and getters under test are the ones ICorrectDataHelper
// itself supplies.
class DefaultCorrectHelper : public ICorrectDataHelper
{
};

// Opens the protected checks to the test.
class Window : public MCSplitWindowItem
{
public:
    using MCSplitWindowItem::MCSplitWindowItem;
    using MCSplitWindowItem::adjustFrontSize;
    using MCSplitWindowItem::verificationSize;
};

// Builds a window as the host does: position, rectangle, z value, channel, then into the scene.
Window *addWindow(QGraphicsScene &scene, const QRectF &rect, unsigned short channel, const QString &source = "HDMI1")
{
    // The position is set before the window joins the scene, when there is no scene rectangle to
    // hold it in. The local rectangle starts at (0, 0), so pos() is also the window's top-left
    // corner in the scene.
    auto *window = new Window(source, QColor(200, 40, 40));
    window->setPos(rect.topLeft());
    window->setRect(QRectF(QPointF(0, 0), rect.size()));
    window->setZValue(10);
    window->setChannel(channel);
    scene.addItem(window);
    return window;
}

// Delivers the event directly to the item, skipping the scene's own hit testing, so a press can
// land outside the window's rectangle. The item must already be in the scene. itemPos is in item
// coordinates at the time of the call, so the same value means another scene point once the item
// has moved.
void mouse(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type, const QPointF &itemPos,
           Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    // As in real Qt events, a move names no causing button but still lists the held ones, while a
    // release names its button and lists none as held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setPos(itemPos);
    event.setScenePos(item->mapToScene(itemPos));
    scene.sendEvent(item, &event);
}

QRectF reported(const QSignalSpy &spy)
{
    // An empty spy gives a null rectangle, so a comparison with a real window rectangle fails
    // cleanly instead of reading past the end of the list.
    return spy.isEmpty() ? QRectF() : spy.last().at(0).toRectF();
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data. The tests share no members, so one can be changed or run alone without
// affecting the others.
class tst_SplitWindowItem : public QObject
{
    Q_OBJECT
private slots:
    void interfacesDefaults();
    void caption();
    void captionFitsWidth();
    void verificationSize_data();
    void verificationSize();
    void positionStaysInScene();
    void moveByDragging();
    void resizeFromCorner();
    void pressDeselectsOthers();
    void notEditable();
    void hoverCursor();
    void externalSize();
    void contextMenuOnlyWhenSelected();
    void saving();
    void paintSetsToolTip();
    void captionOnOneLine();
};

void tst_SplitWindowItem::interfacesDefaults()
{
    DefaultHdmiManager hdmi;
    // The default write, read and save calls all answer 0xE000, while the fake manager above
    // answers 1. The getters hand back fixed values: an invalid size of (-1, -1) and the origin.
    QCOMPARE(hdmi.WriteHDIMIWindowSize(QSize(1, 1), 1, false, 2000), 0xE000);
    QCOMPARE(hdmi.ReadHDIMIWindowSize(1, false, 2000), 0xE000);
    QCOMPARE(hdmi.GetHDIMIWindowSize(), QSize(-1, -1));
    QCOMPARE(hdmi.SaveHDIMIWindowSize(QSize(1, 1), 1, false, 2000), 0xE000);
    QCOMPARE(hdmi.WriteHDIMIWindowPos(QPoint(1, 1), 1, false, 2000), 0xE000);
    QCOMPARE(hdmi.ReadHDIMIWindowPos(1, false, 2000), 0xE000);
    QCOMPARE(hdmi.GetHDIMIWindowPos(), QPoint(0, 0));
    QCOMPARE(hdmi.SaveHDIMIWindowPos(QPoint(1, 1), 1, false, 2000), 0xE000);
    // The holder is declared after hdmi and so is destroyed before it, which keeps the plain
    // pointer valid for the holder's whole life.
    MangerFactory<HDMISettingManger> holder(&hdmi);
    QCOMPARE(holder.getPtr(), &hdmi);

    DefaultCorrectHelper helper;
    // The values passed in differ from what the getters report below, for example port 3 against
    // 255 and subport 2 against 0. A default setter that began to store its argument would
    // therefore fail this test.
    helper.setPort(3);
    helper.setSubport(2);
    helper.setModuleIndex(4);
    helper.setConvertRect(QRect(1, 2, 3, 4));
    helper.setConvertFilePath("x.bin", 1);
    QCOMPARE(helper.port(), 255);
    QCOMPARE(helper.subport(), 0);
    QCOMPARE(helper.moduleIndex(), 255);
    QVERIFY(helper.convertRect().isNull());
    QCOMPARE(helper.convertFilePath(), QString());
    QCOMPARE(helper.correctMenu(), nullptr);
    QVERIFY(!helper.isLoaded());
}

void tst_SplitWindowItem::caption()
{
    Window window("HDMI1", Qt::red);
    // Custom item types start at QGraphicsItem::UserType, which is 65536, so this one is UserType
    // + 16. Casts by item type depend on the number staying the same.
    QCOMPARE(window.type(), 65552);
    QCOMPARE(window.channel(), 0);
    QCOMPARE(window.m_hdmiSettingManger, nullptr);
    QVERIFY(window.flags() & QGraphicsItem::ItemIsSelectable);
    // Qt's built-in dragging stays off; the item moves itself in its own mouse handling, which
    // lets it keep inside the scene and report the new rectangle.
    QVERIFY(!(window.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(window.acceptHoverEvents());
    window.setChannel(2);
    // The caption joins the channel number and the source name, and it follows a later change of
    // either part without a further call.
    QCOMPARE(window.caption(), QString("Screen 2:HDMI1"));
    window.setSourceName("DP");
    QCOMPARE(window.sourceName(), QString("DP"));
    QCOMPARE(window.caption(), QString("Screen 2:DP"));
    // The rectangle is still empty here, so the result is pure margin: 30 px on each side gives 60
    // by 60 starting at (-30, -30). The margin leaves room for what is drawn outside the
    // rectangle, such as the resize handle.
    QCOMPARE(window.boundingRect(), QRectF(-30, -30, 60, 60));
}

void tst_SplitWindowItem::captionFitsWidth()
{
    // The widths run from very roomy down to 5 px, where no caption can fit, so both branches
    // below are reached.
    for (const qreal width : {4000.0, 600.0, 250.0, 5.0}) {
        Window window("A rather long source name", Qt::red);
        window.setRect(0, 0, width, 300);
        window.setChannel(1);
        const int size = window.captionSize();
        // The expected size is worked out from the font metrics of the running machine rather than
        // written as a number, so the test also holds where Qt substitutes another font for this
        // family.
        QFont font("Microsoft YaHei");
        const auto advance = [&](int pt) {
            font.setPointSize(pt);
            return QFontMetrics(font).horizontalAdvance(window.caption());
        };
        // The caption may take up to three quarters of the window's width: 600 px leaves 450, and
        // 5 px leaves 3.75.
        const qreal room = width * 0.75;
        if (advance(15) >= room) {
            QCOMPARE(size, 90); // nothing fits: the size stays
            continue;
        }
        // Sizes go in steps of five from 15 to 90 points.
        QVERIFY(size >= 15 && size <= 90 && size % 5 == 0);
        QVERIFY(advance(size) < room);
        // Together with the line above this pins the largest fitting size: either the top of the
        // range is reached, or one step more would be too wide.
        QVERIFY(size == 90 || advance(size + 5) >= room);
    }
}

void tst_SplitWindowItem::verificationSize_data()
{
    QTest::addColumn<QSizeF>("scene");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QSizeF>("expected");
    // Snapping works on multiples of half the scene, here 960 across and 540 down.
    const QSizeF hd(1920, 1080);
    // 975 is 15 over 960 and snaps; 300 is far from both 0 and 540 and stays.
    QTest::newRow("just above half snaps down") << hd << QPointF() << QSizeF(975, 300) << true << QSizeF(960, 300);
    QTest::newRow("just below half snaps up") << hd << QPointF() << QSizeF(945, 530) << true << QSizeF(960, 540);
    // 1000 is 40 away from 960 and 600 is 60 away from 540, both too far to snap.
    QTest::newRow("far from half stays") << hd << QPointF() << QSizeF(1000, 600) << true << QSizeF(1000, 600);
    QTest::newRow("wider than the scene") << hd << QPointF() << QSizeF(2500, 1080) << true << QSizeF(1920, 1080);
    QTest::newRow("above a full multiple") << hd << QPointF() << QSizeF(1925, 1085) << true << QSizeF(1920, 1080);
    QTest::newRow("no snapping asked") << hd << QPointF() << QSizeF(975, 530) << false << QSizeF(975, 530);
    // A negative or zero side is raised to 1, so dragging past the origin cannot produce an empty
    // window.
    QTest::newRow("at least one unit") << hd << QPointF() << QSizeF(-40, 0) << false << QSizeF(1, 1);
    // 12 is close to zero, which is also a multiple of the step, but snapping there would make the
    // window vanish, so the width is kept.
    QTest::newRow("never snaps down to nothing") << hd << QPointF() << QSizeF(12, 0) << true << QSizeF(12, 1);
    // The space left from the position is the limit: 1920 - 1000 = 920 and 1080 - 100 = 980.
    QTest::newRow("kept inside from its position") << hd << QPointF(1000, 100) << QSizeF(1500, 2000) << true << QSizeF(920, 980);
    // 950 by 530 would snap to 960 by 540, but from (965, 545) there is room for 955 by 535. The
    // limit therefore has to be applied after the snap.
    QTest::newRow("a snap near the edge stays inside") << hd << QPointF(965, 545) << QSizeF(950, 530) << true << QSizeF(955, 535);
    // Half of a one-unit scene gives no whole step, so there is nothing to snap to and the size
    // must still come back as 1 by 1.
    QTest::newRow("tiny scene: no step, no snapping") << QSizeF(1, 1) << QPointF() << QSizeF(1, 1) << true << QSizeF(1, 1);
    // Each axis is handled on its own: the width is cut from 5 to 1 without a step, while the
    // height snaps from 555 to 540.
    QTest::newRow("narrow scene: height still snaps") << QSizeF(1, 1080) << QPointF() << QSizeF(5, 555) << true << QSizeF(1, 540);
}

void tst_SplitWindowItem::verificationSize()
{
    QFETCH(QSizeF, scene);
    QFETCH(QPointF, pos);
    QFETCH(QSizeF, size);
    QFETCH(bool, snap);
    QFETCH(QSizeF, expected);
    QGraphicsScene graphics(QRectF(QPointF(0, 0), scene));
    // The window's own 1 by 1 size plays no part in the expected values; the candidate size is
    // passed in, and the position decides how much room is left.
    Window *window = addWindow(graphics, QRectF(pos, QSizeF(1, 1)), 1);
    QCOMPARE(window->verificationSize(size, snap), expected);

    // Without a scene rectangle the size comes back as given.
    Window loose("x", Qt::red);
    QCOMPARE(loose.verificationSize(size, snap), size);
}

void tst_SplitWindowItem::positionStaysInScene()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 1);
    window->setPos(1900, 50);
    // The right side is held at the scene's edge: 1920 - 400 = 1520. The y of 50 already fits and
    // is kept.
    QCOMPARE(window->pos(), QPointF(1520, 50));
    window->setPos(-20, 900);
    // Each axis is corrected separately: x rises to 0 and y falls to 1080 - 300 = 780.
    QCOMPARE(window->pos(), QPointF(0, 780));
    window->setPos(10, 10);
    QCOMPARE(window->pos(), QPointF(10, 10));
}

void tst_SplitWindowItem::moveByDragging()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 3);
    QSignalSpy changed(window, &MCSplitWindowItem::sig_WindowRectChanged);
    // Grabs the window 50 px in from its corner, at scene point (150, 150). The press alone
    // selects the window and reports its unchanged rectangle.
    mouse(scene, window, QEvent::GraphicsSceneMousePress, QPointF(50, 50));
    QVERIFY(window->isSelected());
    QCOMPARE(reported(changed), QRectF(100, 100, 400, 300));

    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setScenePos(QPointF(250, 170));
    // The item position is worked out before the window moves: scene (250, 170) less the corner
    // (100, 100) is (150, 70).
    move.setPos(window->mapFromScene(move.scenePos()));
    scene.sendEvent(window, &move);
    // The grabbed point stays under the pointer: (250, 170) less the grab offset (50, 50) gives
    // (200, 120).
    QCOMPARE(window->pos(), QPointF(200, 120));
    QCOMPARE(reported(changed), QRectF(200, 120, 400, 300));

    // Dragged past the right edge, it stops with its right side on the edge.
    move.setScenePos(QPointF(2500, 170));
    // The event still carries the old item position (150, 70), so the expected result can come
    // only from the scene position: x would be 2450 and is held at 1520, and y is 170 - 50 = 120.
    scene.sendEvent(window, &move);
    QCOMPARE(window->pos(), QPointF(1520, 120));
    mouse(scene, window, QEvent::GraphicsSceneMouseRelease, QPointF(60, 60));
    const int moves = changed.count();
    // The reused event still claims the left button is held. The window must stay put all the
    // same, because the release has ended the drag.
    move.setScenePos(QPointF(300, 300));
    scene.sendEvent(window, &move);
    QCOMPARE(window->pos(), QPointF(1520, 120));
    QCOMPARE(changed.count(), moves);
}

void tst_SplitWindowItem::resizeFromCorner()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 1);
    QSignalSpy changed(window, &MCSplitWindowItem::sig_WindowRectChanged);
    // The top-right corner zone of the frame (10 px out) starts a resize.
    mouse(scene, window, QEvent::GraphicsSceneMousePress, QPointF(405, -5));
    mouse(scene, window, QEvent::GraphicsSceneMouseMove, QPointF(610, 410));
    // The size follows the pointer less the 10 px frame: 610 - 10 = 600 and 410 - 10 = 400. The
    // top-left corner stays fixed even though the press was at the top right.
    QCOMPARE(window->rect(), QRectF(0, 0, 600, 400));
    QCOMPARE(window->pos(), QPointF(100, 100));
    QCOMPARE(reported(changed), QRectF(100, 100, 600, 400));
    // Near half the scene the size snaps.
    mouse(scene, window, QEvent::GraphicsSceneMouseMove, QPointF(985, 565));
    // Less the frame, the pointer asks for 975 by 555, and each side is 15 from half the scene, so
    // both snap.
    QCOMPARE(window->rect(), QRectF(0, 0, 960, 540));
    mouse(scene, window, QEvent::GraphicsSceneMouseRelease, QPointF(985, 565));

    // A press outside the rectangle and the corner zones does nothing but select.
    mouse(scene, window, QEvent::GraphicsSceneMousePress, QPointF(480, -5));
    mouse(scene, window, QEvent::GraphicsSceneMouseMove, QPointF(700, 300));
    QCOMPARE(window->rect(), QRectF(0, 0, 960, 540));
    QCOMPARE(window->pos(), QPointF(100, 100));
}

void tst_SplitWindowItem::pressDeselectsOthers()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *first = addWindow(scene, QRectF(0, 0, 400, 300), 1);
    Window *second = addWindow(scene, QRectF(500, 0, 400, 300), 2);
    Window *third = addWindow(scene, QRectF(1000, 0, 400, 300), 3);
    first->setSelected(true);
    QSignalSpy changed(first, &MCSplitWindowItem::sig_WindowRectChanged);
    // A right press keeps the window selected, reports its rectangle once and brings it to the
    // front, just before a context menu would appear.
    mouse(scene, first, QEvent::GraphicsSceneMousePress, QPointF(10, 10), Qt::RightButton);
    QVERIFY(first->isSelected());
    QVERIFY(!second->isSelected());
    QCOMPARE(changed.count(), 1);
    // All three windows have z value 10, so they start in insertion order with first at the
    // bottom. Afterwards it must be last, meaning topmost, while the other two keep their order.
    const QList<QGraphicsItem *> order = scene.items(Qt::AscendingOrder);
    QCOMPARE(order.last(), first);
    QVERIFY(order.indexOf(second) < order.indexOf(third));
}

void tst_SplitWindowItem::notEditable()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 1);
    // Clearing the selectable flag also switches off editing. The press below lands in a corner
    // zone, where it would otherwise start a resize.
    window->setFlag(QGraphicsItem::ItemIsSelectable, false);
    QSignalSpy changed(window, &MCSplitWindowItem::sig_WindowRectChanged);
    mouse(scene, window, QEvent::GraphicsSceneMousePress, QPointF(405, 305));
    mouse(scene, window, QEvent::GraphicsSceneMouseMove, QPointF(700, 700));
    QVERIFY(!window->isSelected());
    QCOMPARE(window->rect(), QRectF(0, 0, 400, 300));
    QCOMPARE(changed.count(), 0);
}

void tst_SplitWindowItem::hoverCursor()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 1);
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    // 12 px beyond the bottom-right corner of a 400 by 300 window, which falls on the resize
    // handle.
    hover.setPos(QPointF(412, 312));
    scene.sendEvent(window, &hover);
    QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
    hover.setPos(QPointF(200, 200));
    scene.sendEvent(window, &hover);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    // Brings the resize cursor back first, so that the leave event has something to reset.
    hover.setPos(QPointF(412, 312));
    scene.sendEvent(window, &hover);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(window, &leave);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void tst_SplitWindowItem::externalSize()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(1000, 100, 400, 300), 1);
    QSignalSpy changed(window, &MCSplitWindowItem::sig_WindowRectChanged);
    window->externalChangeSize(QSizeF(975, 300));
    // From x = 1000 there are 920 px left to the scene's edge, which is less than the snapped
    // width of 960.
    QCOMPARE(window->rect(), QRectF(0, 0, 920, 300));
    // While unselected, the window takes the new size silently; the signal comes once it is
    // selected.
    QCOMPARE(changed.count(), 0);
    window->setSelected(true);
    window->externalChangeSize(QSizeF(500, 200));
    QCOMPARE(reported(changed), QRectF(1000, 100, 500, 200));
}

void tst_SplitWindowItem::contextMenuOnlyWhenSelected()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 100, 400, 300), 1);
    QMenu *menu = window->contextMenu();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QString("Save Item"));
    QCOMPARE(menu->actions().at(1)->text(), QString("Save All Item"));
    for (QAction *action : menu->actions())
        QVERIFY(!action->icon().pixmap(16, 16).isNull());
    // On Windows, Qt needs the frameless flag for a translucent background to work on a top-level
    // widget, so the two are checked as a pair.
    QVERIFY(menu->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(menu->testAttribute(Qt::WA_TranslucentBackground));

    bool opened = false;
    // An open menu runs its own event loop inside sendEvent. The zero timer has to be queued
    // beforehand: it fires in that loop, notes whether the menu is visible and closes it. Without
    // it the test would wait there for a user.
    const auto closeMenu = [&] {
        QTimer::singleShot(0, menu, [&] {
            opened = menu->isVisible();
            menu->close();
        });
    };
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(10, 10));
    closeMenu();
    scene.sendEvent(window, &event);
    // No menu opens this time, so the pending timer has to be run here. It must not be left to
    // fire during the second half of the test.
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    window->setSelected(true);
    closeMenu();
    scene.sendEvent(window, &event);
    // No events are processed in between, so the flag can be set only if the menu's own loop ran
    // during sendEvent.
    QVERIFY(opened);
}

void tst_SplitWindowItem::saving()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *first = addWindow(scene, QRectF(0, 0, 960, 540), 1);
    // Fractions show the rounding to whole pixels: x = 960.4 is written as 960 and the width 959.6
    // as 960.
    Window *second = addWindow(scene, QRectF(960.4, 0, 959.6, 540), 2);
    Window *third = addWindow(scene, QRectF(0, 540, 1920, 540), 3);
    FakeHdmiManager manager;
    for (Window *w : {first, second, third})
        w->m_hdmiSettingManger = &manager;
    // Puts second beneath first, so the ascending order becomes second, first, third and differs
    // from both creation and channel order.
    second->stackBefore(first);

    // One save makes two calls, position first and then size, both unsynchronised and with a 2000
    // ms timeout.
    second->slot_saveItemInfo();
    QCOMPARE(manager.calls, QStringList({"pos 960,0 ch2 0 2000", "size 960x540 ch2 0 2000"}));

    // Every window, in ascending stacking order, through the asking window's manager.
    manager.calls.clear();
    // The third window loses its manager but still appears in the list below, since the writes go
    // through the window whose menu was used.
    third->m_hdmiSettingManger = nullptr;
    first->contextMenu()->actions().at(1)->trigger();
    QCOMPARE(manager.calls, QStringList({"pos 960,0 ch2 0 2000", "size 960x540 ch2 0 2000",
                                         "pos 0,0 ch1 0 2000", "size 960x540 ch1 0 2000",
                                         "pos 0,540 ch3 0 2000", "size 1920x540 ch3 0 2000"}));

    // Without a manager nothing is written.
    manager.calls.clear();
    third->slot_saveItemInfo();
    third->slot_saveAllItemInfo();
    QVERIFY(manager.calls.isEmpty());
}

void tst_SplitWindowItem::paintSetsToolTip()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    Window *window = addWindow(scene, QRectF(100, 120, 400, 300), 1);
    window->setSelected(true);
    QImage image(1920, 1080, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Source and target rectangles are equal, so one scene unit is one pixel and scene coordinates
    // can be used to read the image.
    scene.render(&painter, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080));
    painter.end();
    // The tooltip is a by-product of painting and holds the position and then the size, so it has
    // to be read after a render.
    QCOMPARE(window->toolTip(), QString("(100,120),(400,300)"));
    // This point is 200 px in and 280 px down inside the window, close to its lower edge and clear
    // of the caption, so the plain fill colour shows.
    QCOMPARE(image.pixelColor(300, 400), QColor(200, 40, 40));
    // The resize handle sits on the frame's bottom-right corner.
    QCOMPARE(image.pixelColor(100 + 410 + 5, 120 + 310 + 5), QColor(200, 40, 40));
}

// The caption is drawn whole on one line: a wrapped one shows its first word, "Screen", alone.
void tst_SplitWindowItem::captionOnOneLine()
{
    for (const char *source : {"HDMI1", "HDMI2", "PC", "Android", "DP", "HDMI4"}) {
        for (unsigned short channel = 1; channel <= 4; ++channel) {
            QGraphicsScene scene(0, 0, 1920, 1080);
            // The window sits at the scene origin, so image columns and rows are also item
            // coordinates.
            Window *window = addWindow(scene, QRectF(0, 0, 1600, 400), channel, QString::fromLatin1(source));
            QImage image(1920, 1080, QImage::Format_ARGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080));
            painter.end();
            QFont font("Microsoft YaHei");
            font.setPointSize(window->captionSize());
            const QFontMetricsF metrics(font);
            int rightmost = 0;
            // Scans one line height from the top. The second line of a wrapped caption would fall
            // below these rows and go unseen.
            for (int y = 10; y < 10 + int(metrics.height()); ++y) {
                for (int x = 0; x < 1600; ++x) {
                    // The window's fill has a green value of 40 and the background 0, so a value
                    // above 150 picks out the light caption text.
                    if (image.pixelColor(x, y).green() > 150)
                        rightmost = std::max(rightmost, x);
                }
            }
            // The width of the "Screen N:" part plus 30 px. Bright pixels to the right of this
            // column belong to the source name, which proves that it shares the first line.
            const qreal pastNumber = 30 + metrics.horizontalAdvance(QStringLiteral("Screen %1:").arg(channel));
            QVERIFY2(rightmost > pastNumber, qPrintable(window->caption()));
        }
    }
}

// Supplies main() and the application object that fonts, menus and painting need. The moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_SplitWindowItem)
#include "tst_splitwindowitem.moc"
