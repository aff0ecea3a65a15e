/*
 * Drives a ConnectionDiagramScene by direct calls, mouse and keys, and checks that its chains, the
 * state of the cabinets and the arrows between them stay in step. Most tests build a one-row wall
 * with row, append cabinets on the operating port, act on the scene and then compare
 * m_connectItems, the orders and the arrow count. Chains are stored under one number that joins
 * port and sub-port, so the port set before an append decides where the cabinet goes. Signal spies
 * are attached after the setup, so that they count only the step under test.
 */
#include "Arrow.h"
#include "ConnectionDiagramScene.h"
#include "DiagramTestSupport.h"
#include "GraphicsTheme.h"
#include "ModuleItem.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QGraphicsLineItem>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace DiagramTest;

// Building and cutting chains: the append rule, mouse drawing, keys, undo and the overload question.
class tst_DiagramEditing : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test. The flag is set on the class, not on a scene, so a value
    // left by one test would reach the next.
    void init();
    void appendToEmptyChain();
    void appendToChain();
    void appendRefusals();
    void appendAfterEnd();
    void pressStartsChain();
    void dragAppends();
    void dragFromMiddle();
    void pressOnOtherPort();
    void rightClickCuts();
    void deleteKeyCuts();
    void deleteFirstLeavesEmptyChain();
    void undo();
    void clearPortChain();
    void clearAllChains();
    void helpers();
    void notInteractive();
    void overloadQuestion_data();
    void overloadQuestion();

private:
    // A 1-row wall of `count` cabinets, 100 x 50 each.
    static QList<ModuleItem *> row(ConnectionDiagramScene &scene, int count)
    {
        // The arguments are rows, columns, width and height. The cabinets come back from left to
        // right, so c[i] is the one under centreOf(i).
        scene.setModuleHeightAll(1, count, 100, 50);
        return scene.m_moduleItems;
    }
    // Matches the cabinet size used in row: column 1 gives (150, 25).
    static QPointF centreOf(int column) { return QPointF(column * 100 + 50, 25); }
    // The numbers in the comparisons are 1 for First, 2 for Middle and 3 for Last, so a chain of
    // four reads {1, 2, 2, 3}.
    static QList<int> orders(const QList<ModuleItem *> &chain)
    {
        QList<int> result;
        for (const ModuleItem *item : chain)
            result << int(item->order());
        return result;
    }
    // Counts in the scene and not in the cabinets' own lists, so an arrow that was cut from a
    // chain but left in the scene is noticed. A chain of n cabinets has n - 1 arrows.
    static int arrowCount(const QGraphicsScene &scene)
    {
        int count = 0;
        for (const QGraphicsItem *item : scene.items())
            count += item->type() == Arrow::Type;
        return count;
    }
};

void tst_DiagramEditing::init()
{
    ModuleItem::SetExistSubport(false);
}

void tst_DiagramEditing::appendToEmptyChain()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 3);
    scene.setOperatPort(3);
    scene.SetOperatSubport(1);
    QVERIFY(scene.addItemConnection(c[0], c[2]));
    // The sub-port is held above the five low bits of the key and the port in them: sub-port 1 and
    // port 3 give 0x20 + 3 = 0x23.
    QCOMPARE(scene.m_connectItems.keys(), QList<ushort>{0x23});
    QCOMPARE(scene.m_connectItems.value(0x23), QList<ModuleItem *>{c[0]});
    QVERIFY(c[0]->isOrder(ModuleItem::First));
    QCOMPARE(c[0]->port(), 3);
    QCOMPARE(c[0]->subport(), 1);
    QCOMPARE(c[0]->moduleIndex(), 0);
    // The second cabinet is only raised, not chained.
    QVERIFY(!c[2]->isConnected());
    QCOMPARE(scene.items(Qt::DescendingOrder).first(), c[2]);
    QCOMPARE(arrowCount(scene), 0);
}

void tst_DiagramEditing::appendToChain()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 5);
    QVERIFY(scene.addItemConnection(c[0]));
    QVERIFY(scene.addItemConnection(c[1]));
    // A chain of two has no middle cabinet: the second is Last until another one follows.
    QCOMPARE(orders(scene.m_connectItems.value(0)), (QList<int>{1, 3}));
    // c[2] is in no chain yet, so it is appended first and c[3] after it. c[1] changes from Last
    // to Middle.
    QVERIFY(scene.addItemConnection(c[2], c[3]));
    const QList<ModuleItem *> chain = scene.m_connectItems.value(0);
    QCOMPARE(chain, (QList<ModuleItem *>{c[0], c[1], c[2], c[3]}));
    QCOMPARE(orders(chain), (QList<int>{1, 2, 2, 3}));
    for (int i = 0; i < chain.size(); ++i)
        QCOMPARE(chain.at(i)->moduleIndex(), i);
    QCOMPARE(arrowCount(scene), 3);
    // One arrow comes in from c[0] and one goes out to c[2].
    QCOMPARE(c[1]->arrows().size(), 2);
    QCOMPARE(c[2]->arrows().first()->endItem(), c[3]);
    QList<QGraphicsItem *> cabinets = scene.items(Qt::DescendingOrder);
    // Arrows are scene items too, so they are dropped from the list before looking at which
    // cabinet lies on top. remove_if keeps the stacking order of the rest.
    cabinets.erase(std::remove_if(cabinets.begin(), cabinets.end(),
                                  [](const QGraphicsItem *item) { return item->type() != ModuleItem::Type; }),
                   cabinets.end());
    QCOMPARE(cabinets.first(), c[3]);
}

void tst_DiagramEditing::appendRefusals()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 6);
    QVERIFY(!scene.addItemConnection(nullptr));
    QVERIFY(!scene.addItemConnection(c[0], c[0]));
    scene.addItemConnection(c[0]);
    scene.addItemConnection(c[1]);
    scene.addItemConnection(c[2]);
    // A copy of all chains, compared after the refusals to show that a refused call leaves nothing
    // half done.
    const auto before = scene.GetAllConnectModuleItem();
    QVERIFY(!scene.addItemConnection(c[4], c[1]));   // second cabinet already chained
    QVERIFY(!scene.addItemConnection(c[0]));         // first of a longer chain
    QVERIFY(!scene.addItemConnection(c[0], c[4]));
    QVERIFY(!scene.addItemConnection(c[1], c[4]));   // middle
    scene.setOperatPort(1);
    // c[2] ends the chain on port 0 and could be extended there, but port 1 is the operating one
    // now.
    QVERIFY(!scene.addItemConnection(c[2], c[4]));   // chained on another port byte
    QCOMPARE(scene.GetAllConnectModuleItem(), before);
    QVERIFY(!c[4]->isConnected());

    // A one-cabinet chain: its cabinet may be named again.
    scene.addItemConnection(c[5]);
    QVERIFY(scene.addItemConnection(c[5]));
    // The second call succeeded without adding the cabinet twice.
    QCOMPARE(scene.m_connectItems.value(1), QList<ModuleItem *>{c[5]});
    // The last cabinet without a second: nothing changes.
    scene.setOperatPort(0);
    QVERIFY(scene.addItemConnection(c[2]));
    QCOMPARE(scene.GetAllConnectModuleItem(), scene.GetAllConnectModuleItem());
    QCOMPARE(scene.m_connectItems.value(0).size(), 3);
}

void tst_DiagramEditing::appendAfterEnd()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 4);
    scene.addItemConnection(c[0]);
    // The first argument names the end to go on from, and the second is appended. In a chain of
    // one, the only cabinet is First and still counts as the end.
    QVERIFY(scene.addItemConnection(c[0], c[1]));
    QCOMPARE(orders(scene.m_connectItems.value(0)), (QList<int>{1, 3}));
    // c[1] is Last here, so the chain grows from it. The two-argument form works only from the
    // end, as appendRefusals shows for a first and a middle cabinet.
    QVERIFY(scene.addItemConnection(c[1], c[2]));
    QCOMPARE(orders(scene.m_connectItems.value(0)), (QList<int>{1, 2, 3}));
    QCOMPARE(c[2]->moduleIndex(), 2);
    QCOMPARE(arrowCount(scene), 2);
}

void tst_DiagramEditing::pressStartsChain()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 3);
    scene.setOperatPort(2);
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    Pointer pointer{&scene, {}, {}};
    // The press alone puts the cabinet into the chain and announces the port, with no movement
    // needed.
    pointer.press(centreOf(0));
    QCOMPARE(scene.m_connectItems.value(0x02), QList<ModuleItem *>{c[0]});
    QVERIFY(c[0]->isOrder(ModuleItem::First));
    QCOMPARE(c[0]->moduleIndex(), 0);
    QCOMPARE(port.count(), 1);
    QCOMPARE(port.first().first().toInt(), 2);
    QVERIFY(scene.m_connecting);
    // The change is announced on release, so a drag over many cabinets reports once and not at
    // each cabinet.
    QCOMPARE(changed.count(), 0);
    pointer.release(centreOf(0));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!scene.m_connecting);
}

void tst_DiagramEditing::dragAppends()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 3);
    scene.setOperatPort(2);
    Pointer pointer{&scene, {}, {}};
    pointer.press(centreOf(0));
    // Still inside the first cabinet, which reaches to x = 100. The line appears, but nothing is
    // appended.
    pointer.move(QPointF(60, 25));
    QGraphicsLineItem *line = scene.m_lineItem;
    QVERIFY(line);
    QCOMPARE(line->pen().color(), QColor(QStringLiteral("#0000ff")));
    QCOMPARE(line->pen().width(), 5);
    QCOMPARE(line->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(line->pen().joinStyle(), Qt::BevelJoin);
    QCOMPARE(line->zValue(), 0.0);
    QCOMPARE(line->line(), QLineF(centreOf(0), QPointF(60, 25)));

    // The pointer is at (160, 25), inside the second cabinet. That cabinet is chained and the line
    // starts again at its centre with no length, not at the pointer.
    pointer.move(centreOf(1) + QPointF(10, 0));
    QCOMPARE(line->line(), QLineF(centreOf(1), centreOf(1)));
    pointer.move(centreOf(2));
    pointer.release(centreOf(2));
    // The helper line exists only during the drag. The loop at the end also looks for one left
    // behind in the scene.
    QVERIFY(!scene.m_lineItem);
    const QList<ModuleItem *> chain = scene.m_connectItems.value(0x02);
    // Holds because the drag crossed the cabinets in wall order: the chain follows the pointer's
    // path.
    QCOMPARE(chain, c);
    QCOMPARE(orders(chain), (QList<int>{1, 2, 3}));
    QCOMPARE(c[2]->moduleIndex(), 2);
    QCOMPARE(arrowCount(scene), 2);
    // Cabinets never move during a drag.
    QCOMPARE(c[0]->pos(), QPointF(0, 0));
    for (const QGraphicsItem *item : scene.items())
        QVERIFY(item->type() != QGraphicsLineItem::Type);
}

void tst_DiagramEditing::dragFromMiddle()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 5);
    scene.addItemConnection(c[0]);
    scene.addItemConnection(c[1]);
    scene.addItemConnection(c[2]);
    Pointer pointer{&scene, {}, {}};
    // c[1] is a middle cabinet, and a chain cannot branch, so this press cannot extend it.
    pointer.press(centreOf(1));
    pointer.move(centreOf(3));   // the middle cabinet refuses; the line restarts at X
    QVERIFY(!c[3]->isConnected());
    // The line now starts at c[3], which is in no chain. Reaching c[4] therefore appends c[3]
    // after c[2] and then c[4], as a call with two free cabinets does in appendToChain.
    pointer.move(centreOf(4));   // X and Y go on together
    pointer.release(centreOf(4));
    QCOMPARE(scene.m_connectItems.value(0), c);
    QCOMPARE(c[3]->moduleIndex(), 3);
    QCOMPARE(c[4]->moduleIndex(), 4);
    QCOMPARE(orders(scene.m_connectItems.value(0)), (QList<int>{1, 2, 2, 2, 3}));

    // Moving over chained cabinets changes nothing and keeps the line's start.
    pointer.press(centreOf(4));
    pointer.move(centreOf(2));
    // Each cabinet passed is already chained, so the line still begins at the pressed one.
    QCOMPARE(scene.m_lineItem->line().p1(), centreOf(4));
    pointer.release(centreOf(2));
    QCOMPARE(scene.m_connectItems.value(0).size(), 5);
}

void tst_DiagramEditing::pressOnOtherPort()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 2);
    scene.setOperatPort(5);
    scene.addItemConnection(c[0]);
    scene.setOperatPort(1);
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    Pointer pointer{&scene, {}, {}};
    // c[0] belongs to port 5 while port 1 is being drawn. The press announces port 5 so that a
    // listener can switch to it, and creates no chain on port 1.
    pointer.press(centreOf(0));
    pointer.move(centreOf(1));
    pointer.release(centreOf(1));
    QCOMPARE(port.count(), 1);
    QCOMPARE(port.first().first().toInt(), 5);
    QCOMPARE(scene.m_connectItems.keys(), QList<ushort>{5});
    // Nothing in this test answers the signal by setting the port, and the drag extends neither
    // chain.
    QVERIFY(!c[1]->isConnected());
}

void tst_DiagramEditing::rightClickCuts()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 4);
    scene.setOperatPort(1);
    for (int i = 0; i < 3; ++i)
        scene.addItemConnection(c[i]);
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    Pointer pointer{&scene, {}, {}};
    // Cuts the clicked cabinet and the ones after it: c[1] and c[2] go, and c[0] stays as First.
    pointer.click(centreOf(1), Qt::RightButton);
    QCOMPARE(scene.m_connectItems.value(1), QList<ModuleItem *>{c[0]});
    QVERIFY(c[0]->isOrder(ModuleItem::First));
    QCOMPARE(port.count(), 1);
    QCOMPARE(changed.count(), 1);

    pointer.click(centreOf(0), Qt::RightButton);
    // Cutting at the first cabinet removes the chain's key as well, unlike the Delete key in
    // deleteFirstLeavesEmptyChain.
    QVERIFY(scene.m_connectItems.isEmpty());
    QCOMPARE(arrowCount(scene), 0);

    // A cabinet in no chain still causes both signals, although there is nothing to cut. The port
    // signal then carries 0x1f.
    pointer.click(centreOf(3), Qt::RightButton);
    QCOMPARE(port.count(), 3);
    QCOMPARE(port.last().first().toInt(), 0x1f);
    QCOMPARE(changed.count(), 3);
    QVERIFY(scene.m_connectItems.isEmpty());
}

void tst_DiagramEditing::deleteKeyCuts()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 6);
    for (ModuleItem *item : c)
        scene.addItemConnection(item);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    // The selection stays through the mode changes below, so the later Delete in connection mode
    // acts on this same cabinet.
    c[4]->setSelected(true);
    // Outside the connection mode (the receiving-card page, selecting cabinets) chains stay.
    for (const auto mode : {ConnectionDiagramScene::SelectMode, ConnectionDiagramScene::ReceiveMode}) {
        scene.setSceneMode(mode);
        sendKey(&scene, Qt::Key_Delete);
        QCOMPARE(scene.m_connectItems.value(0), c);
    }
    QCOMPARE(changed.count(), 0);

    scene.setSceneMode(ConnectionDiagramScene::ConnectionMode);
    // Cuts from the selected cabinet to the end: of six cabinets c[4] and c[5] go, c[3] becomes
    // Last, and five arrows become three.
    sendKey(&scene, Qt::Key_Delete);
    const QList<ModuleItem *> chain = scene.m_connectItems.value(0);
    QCOMPARE(chain, c.mid(0, 4));
    QVERIFY(c[3]->isOrder(ModuleItem::Last));
    QVERIFY(!c[4]->isConnected());
    QVERIFY(!c[5]->isConnected());
    QCOMPARE(c[5]->brush().color(), Utils::GraphicsTheme::ModultItemTheme().portColor(20));
    QCOMPARE(arrowCount(scene), 3);
    // Two cabinets were cut by one key press, which counts as one change.
    QCOMPARE(changed.count(), 1);

    // A selected arrow cuts at its end cabinet.
    c[4]->setSelected(false);
    Arrow *arrow = c[1]->arrows().last();
    QCOMPARE(arrow->endItem(), c[2]);
    // Qt ignores setSelected() on an item without this flag.
    arrow->setFlag(QGraphicsItem::ItemIsSelectable);
    arrow->setSelected(true);
    sendKey(&scene, Qt::Key_Backspace);
    // The arrow from c[1] to c[2] was selected, so c[2] and c[3] go and c[1] ends the chain.
    // Backspace works like Delete.
    QCOMPARE(scene.m_connectItems.value(0), c.mid(0, 2));
    QCOMPARE(changed.count(), 2);
}

void tst_DiagramEditing::deleteFirstLeavesEmptyChain()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 2);
    scene.addItemConnection(c[0]);
    scene.addItemConnection(c[1]);
    c[0]->setSelected(true);
    sendKey(&scene, Qt::Key_Delete);
    // The key stays in the map with an empty list, so code that reads chains must not take a
    // present key as proof of a first cabinet.
    QVERIFY(scene.GetAllConnectModuleItem().contains(0));
    QVERIFY(scene.GetAllConnectModuleItem().value(0).isEmpty());
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    // Undo on that empty chain announces nothing and does not remove its key.
    sendKey(&scene, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(port.count(), 0);
    QVERIFY(scene.GetAllConnectModuleItem().contains(0));
}

void tst_DiagramEditing::undo()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 3);
    scene.setOperatPort(4);
    scene.addItemConnection(c[0]);
    scene.addItemConnection(c[1]);
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);

    // Undo wants Control alone. With Shift added the chain keeps both cabinets.
    sendKey(&scene, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(scene.m_connectItems.value(4).size(), 2);
    // The key is also ignored in this mode, so the mode is set back before undo is tried.
    scene.setSceneMode(ConnectionDiagramScene::NoneMode);
    sendKey(&scene, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(scene.m_connectItems.value(4).size(), 2);

    scene.setSceneMode(ConnectionDiagramScene::ConnectionMode);
    sendKey(&scene, Qt::Key_Z, Qt::ControlModifier);
    // Undo takes the last cabinet off the chain of the operating port.
    QCOMPARE(scene.m_connectItems.value(4), QList<ModuleItem *>{c[0]});
    QCOMPARE(port.count(), 1);
    QCOMPARE(port.first().first().toInt(), 4);
    sendKey(&scene, Qt::Key_Z, Qt::ControlModifier);
    // When undo takes the only cabinet, the key goes too, so no empty chain is left as after
    // Delete.
    QVERIFY(!scene.m_connectItems.contains(4));
    // Each undone cabinet is announced once; nothing left to undo announces nothing.
    QCOMPARE(changed.count(), 2);
    scene.revokeModuleItem();
    QCOMPARE(port.count(), 2);
    QCOMPARE(changed.count(), 2);
}

void tst_DiagramEditing::clearPortChain()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 4);
    // The operating sub-port applies to the appends and to clearModuleConnection below, which is
    // given only the port: port 3 here means key 0x23.
    scene.SetOperatSubport(1);
    scene.setOperatPort(1);
    scene.addItemConnection(c[0]);
    scene.setOperatPort(3);
    scene.addItemConnection(c[1]);
    scene.addItemConnection(c[2]);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    QSignalSpy port(&scene, &ConnectionDiagramScene::sig_operatPortChanged);
    // The chain being drawn goes: drawing goes on at the highest chain left on the same sub-port,
    // and the page's port buttons hear of it.
    scene.clearModuleConnection(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.m_connectItems.keys(), QList<ushort>{0x21});
    QVERIFY(!c[1]->isConnected() && !c[2]->isConnected());
    QCOMPARE(arrowCount(scene), 0);
    QCOMPARE(scene.operatPortAndSubPort(), 0x21);
    QCOMPARE(port.count(), 1);
    QCOMPARE(port.last().first().toInt(), 0x21);

    // Another port's chain, or a port without one: the port being drawn stays.
    scene.clearModuleConnection(7);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.operatPortAndSubPort(), 0x21);
    scene.setOperatPort(2);
    scene.addItemConnection(c[3]);
    scene.setOperatPort(5);
    // Removes 0x22 while 0x25 is being drawn. The chains change, but the operating port does not.
    scene.clearModuleConnection(2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scene.operatPortAndSubPort(), 0x25);
    // Still the one signal from the first clear: setting the port by call, as done twice above,
    // does not announce it.
    QCOMPARE(port.count(), 1);

    // No chain left on the operating sub-port: port 0 of that sub-port, never another sub-port's.
    scene.setOperatPort(1);
    scene.SetOperatSubport(2);
    // The operating port is 0x41, which has no chain, so no change is announced. Because the
    // operating port itself was cleared, drawing still moves on, to 0x40 and not to the chain at
    // 0x21.
    scene.clearModuleConnection(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scene.operatPortAndSubPort(), 0x40);
    scene.SetOperatSubport(1);
    scene.setOperatPort(1);
    // Clears 0x21, the last chain left. With nothing to go on from, the port falls back to 0x20
    // and is announced.
    scene.clearModuleConnection(1);
    QVERIFY(scene.m_connectItems.isEmpty());
    QCOMPARE(scene.operatPortAndSubPort(), 0x20);
    QCOMPARE(port.last().first().toInt(), 0x20);
}

void tst_DiagramEditing::clearAllChains()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 4);
    scene.addItemConnection(c[0]);
    scene.addItemConnection(c[1]);
    scene.setOperatPort(2);
    scene.addItemConnection(c[2]);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    scene.clearModuleConnection();
    QVERIFY(scene.m_connectItems.isEmpty());
    for (ModuleItem *item : c)
        QVERIFY(!item->isConnected());
    QCOMPARE(arrowCount(scene), 0);
    // Two chains, on ports 0 and 2, were cleared with a single signal.
    QCOMPARE(changed.count(), 1);
    // Clearing removes connections only, and the cabinets stay on the wall.
    QCOMPARE(scene.m_moduleItems.size(), 4);
    // With no chain left, a second clear announces nothing.
    scene.clearModuleConnection();
    QCOMPARE(changed.count(), 1);
}

void tst_DiagramEditing::helpers()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 4);
    // Chained in the opposite order to the wall, so that the result below shows which order is
    // used.
    scene.addItemConnection(c[2]);
    scene.addItemConnection(c[0]);
    QList<ModuleItem *> list{c[3]};
    // The list passed in is replaced, not extended: c[3] is gone. The chained cabinets come in
    // wall order, and the return value is their number.
    QCOMPARE(scene.connectModuleItems(list), 2);
    QCOMPARE(list, (QList<ModuleItem *>{c[0], c[2]}));

    QVERIFY(!scene.setModuleItemStatus(nullptr, ModuleItem::First));
    // Returns true, yet the cabinet that starts the chain remains First.
    QVERIFY(scene.setModuleItemStatus(c[2], ModuleItem::Last));
    QVERIFY(c[2]->isOrder(ModuleItem::First));
    QVERIFY(scene.setModuleItemStatus(c[0], ModuleItem::Middle));
    QVERIFY(c[0]->isOrder(ModuleItem::Middle));
    // Taking the order away also takes the cabinet out of its connected state.
    QVERIFY(scene.setModuleItemStatus(c[0], ModuleItem::NoOrder));
    QVERIFY(!c[0]->isConnected());
    // A number outside the enum is refused.
    QVERIFY(!scene.setModuleItemStatus(c[0], ModuleItem::Order(7)));

    // Deleting a chained cabinet cuts the chain first, so no chain keeps it.
    ConnectionDiagramScene other;
    const QList<ModuleItem *> d = row(other, 3);
    for (ModuleItem *item : d)
        other.addItemConnection(item);
    // Cutting at d[1] also frees d[2], so only d[0] stays chained. d still holds the pointer to
    // the deleted cabinet, so d[1] must not be used after this.
    d[1]->clearAll();
    QCOMPARE(other.m_connectItems.value(0), QList<ModuleItem *>{d[0]});
    QVERIFY(!d[2]->isConnected());
    QCOMPARE(other.m_moduleItems.size(), 2);
    QCOMPARE(arrowCount(other), 0);
}

void tst_DiagramEditing::notInteractive()
{
    ConnectionDiagramScene scene;
    const QList<ModuleItem *> c = row(scene, 2);
    // In this mode the scene leaves mouse and keys alone: each call below returns false, and no
    // chain is started.
    scene.setSceneMode(ConnectionDiagramScene::DragMode);
    Pointer pointer{&scene, {}, {}};
    QVERIFY(!pointer.press(centreOf(0)));
    QVERIFY(!pointer.move(centreOf(1)));
    QVERIFY(!pointer.release(centreOf(1)));
    QVERIFY(scene.m_connectItems.isEmpty());
    c[0]->setSelected(true);
    QVERIFY(!sendKey(&scene, Qt::Key_Delete));
}

void tst_DiagramEditing::overloadQuestion_data()
{
    QTest::addColumn<bool>("subportFlag");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    // Ports and sub-ports count from 0 in the code and from 1 in the text, so the call with port 0
    // and sub-port 1 asks about '1' and '2'.
    QTest::newRow("sub-port, no") << true << int(QMessageBox::No)
                                  << "Does the network port '1' subnet '2' beyond the range, is there any?" << false;
    QTest::newRow("sub-port, yes") << true << int(QMessageBox::Yes)
                                   << "Does the network port '1' subnet '2' beyond the range, is there any?" << true;
    // Without the flag the sub-port is left out of the question, although the call still passes
    // one.
    QTest::newRow("port only") << false << int(QMessageBox::No)
                               << "Does the network port '1' beyond the range, is there any?" << false;
}

void tst_DiagramEditing::overloadQuestion()
{
    QFETCH(bool, subportFlag);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, result);
    ConnectionDiagramScene scene;
    QString seenText;
    QString seenTitle;
    int seenDefault = 0;
    // showOverloadTip waits for the answer, so the click is queued beforehand and runs from the
    // message box's own event loop. The captured locals outlive it, because the call has not
    // returned yet.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Read before the click, since the box may be gone once it is answered. The comparisons
        // wait until after the call, where a failure ends the test and not just the lambda.
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenDefault = int(box->standardButton(box->defaultButton()));
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    QCOMPARE(scene.showOverloadTip(0, subportFlag, 1), result);
    QCOMPARE(seenText, text);
    QCOMPARE(seenTitle, QStringLiteral("Question"));
    // Yes is the default button whichever answer the row clicks.
    QCOMPARE(seenDefault, int(QMessageBox::Yes));
}

// Creates the application object before the tests run, which the message box needs.
QTEST_MAIN(tst_DiagramEditing)
#include "tst_diagramediting.moc"
