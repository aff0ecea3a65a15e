/*
 * Drives ConnectionDiagramScene through its setters and through simulated pointer and key input,
 * then compares fields, cabinet rectangles and signal counts with fixed values. The tests of scene
 * behaviour build their own scene on the stack, so their order does not matter; what outlives a
 * test is static: the shared instance and the subport flag of ModuleItem, which init() resets. Two
 * containers carry the checks: m_moduleItems lists the cabinets in build order, and m_columnItems
 * holds them by column and row. A change to the grid code has to keep both in step, also when
 * cabinets are deleted between two resizes.
 */
#include "ConnectionDiagramScene.h"
#include "DiagramTestSupport.h"
#include "ModuleItem.h"

#include <QGraphicsView>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

using namespace DiagramTest;

// The diagram scene: singleton, grid building and resizing, numbering, clearing and the signals.
class tst_DiagramScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void singleton();
    void metaObjectOrder();
    void gridSetters();
    void gridLayout();
    void badGridValues();
    void addModules();
    void resizeColumn();
    void resizeRow();
    void resizeAfterDeletion();
    void modifyAndReset();
    void correctionNumbers();
    void deleteAllEmptyBoxes();
    void backupList();
    void resetSceneView();
    void fitViews();
    void modes();
    void pressSignals();
    void pressedItemRect();
};

// Qt Test calls this before each test function. The subport flag is static, so without the reset a
// test that stops halfway through changing it would pass its value on to the next one.
void tst_DiagramScene::init()
{
    ModuleItem::SetExistSubport(false);
}

void tst_DiagramScene::defaults()
{
    ConnectionDiagramScene scene;
    QCOMPARE(scene.sceneMode(), ConnectionDiagramScene::ConnectionMode);
    QVERIFY(scene.isInteractive());
    QVERIFY(scene.m_subportExist);
    QVERIFY(scene.IsInternalBackUp());
    QVERIFY(!scene.IsBackUpSC());
    QCOMPARE(int(scene.backupType()), 0);
    QCOMPARE(scene.m_maxPortCount, 20);
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 32767, 32767));
    QCOMPARE(scene.rowCount(), 0);
    QCOMPARE(scene.columnCount(), 0);
    QVERIFY(scene.moduleBoundingRect().isNull());
    QVERIFY(!scene.drawPortConnection(1));

    // One number carries both port and subport: 0x43 is 67, or 2 * 32 + 3, which gives subport 2
    // and port 3. Reading the combined value back must return the same number.
    scene.setOperatPortAndSubport(0x43);
    QCOMPARE(scene.operatPort(), 3);
    QCOMPARE(scene.m_operatSubport, 2);
    QCOMPARE(scene.operatPortAndSubPort(), 0x43);
    scene.setSubportExist(true);
    QVERIFY(ModuleItem::m_sExistSubport);
    scene.setSubportExist(false);
    QVERIFY(!scene.m_subportExist);
    QVERIFY(!ModuleItem::m_sExistSubport);
}

void tst_DiagramScene::singleton()
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    QVERIFY(scene);
    QCOMPARE(ConnectionDiagramScene::instance(), scene);
    QVERIFY(!scene->parent());
    {
        QObject owner;
        ConnectionDiagramScene::creatConnectionDiagramScene(&owner);
        // With an instance already alive, the call builds no second scene but hands the existing
        // one to the given parent. The next call moves it on to another parent.
        QCOMPARE(scene->parent(), &owner);
        QObject other;
        ConnectionDiagramScene::creatConnectionDiagramScene(&other);
        QCOMPARE(ConnectionDiagramScene::instance(), scene);
        // Locals die in reverse order, so other goes first and, as a QObject parent, deletes the
        // scene. From the end of this block on, the pointer held in scene dangles and must not be
        // used.
        QCOMPARE(scene->parent(), &other);
    }
    // Its last owner is gone: the next call builds a fresh scene instead of handing out a dead one.
    ConnectionDiagramScene *fresh = ConnectionDiagramScene::instance();
    QVERIFY(fresh);
    QCOMPARE(fresh->sceneMode(), ConnectionDiagramScene::ConnectionMode);
    // This scene was given no parent, so nothing else would delete it before the program ends.
    delete fresh;
}

void tst_DiagramScene::metaObjectOrder()
{
    const QMetaObject &meta = ConnectionDiagramScene::staticMetaObject;
    // The order matters here as well as the names. Moc numbers signals before slots, each in the
    // order of declaration, so inserting or moving a declaration in the header shifts the indexes
    // behind it.
    const QStringList expected{
        "sig_operatPortChanged",      "sig_connectionSettingChanged", "sig_resetSceneView",
        "sig_receiveSettingChanged",  "sig_connectionSettingModuleItem", "sig_AfterFitInView",
        "sig_connectionChanged",      "setSubportExist",              "setOperatPort",
        "SetOperatSubport",           "setColumnCount",               "setRowCount",
        "setModuleWidth",             "setModuleHeight",              "setSceneMode",
        "deleteAllEmptyBoxes",        "setBackUpAndSrcPort",          "setBackupInfoList",
        "setModuleRect",              "setModuleWidthRow",            "setModuleHeightCol",
        "setModuleHeightAll",         "addModules",                   "setBackUpType"};
    // methodOffset() skips the methods inherited from the base classes. A default argument on a
    // signal or slot would also break the count, as moc registers an extra entry for each
    // shortened call.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        QCOMPARE(QString::fromLatin1(method.name()), expected.at(i));
        QCOMPARE(method.methodType(), i < 7 ? QMetaMethod::Signal : QMetaMethod::Slot);
    }
    const QMetaEnum mode = QMetaEnum::fromType<ConnectionDiagramScene::Mode>();
    const char *names[] = {"NoneMode",   "DragMode",    "SelectMode",    "CorrectMode",
                           "ViewMode",   "ReceiveMode", "ConnectionMode"};
    // keyToValue() returns -1 for an unknown name, so a renamed mode fails just as a moved one
    // does. Other tests rely on these numbers when they cast plain integers to Mode.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(mode.keyToValue(names[i]), i);
}

void tst_DiagramScene::gridSetters()
{
    ConnectionDiagramScene scene;
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged);
    scene.setModuleHeightAll(2, 3, 100, 50);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.m_moduleItems.size(), 6);
    scene.addItemConnection(scene.m_moduleItems.first());
    QCOMPARE(scene.m_connectItems.size(), 1);
    // The list holds pointers, so comparing it later shows that the same cabinets are still there,
    // not merely as many equal ones.
    const QList<ModuleItem *> before = scene.m_moduleItems;

    // Setting a value the grid already has must neither rebuild nor emit. Otherwise a repeated
    // setting would destroy the cabinets and the chain added above.
    scene.setRowCount(2);
    scene.setColumnCount(3);
    scene.setModuleWidth(100);
    scene.setModuleHeight(50);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.m_moduleItems, before);

    // A new grid drops the chains, and says so once; a grid without chains has none to drop.
    QSignalSpy chains(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    scene.setRowCount(3);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(chains.count(), 1);
    QCOMPARE(scene.m_moduleItems.size(), 9);
    QVERIFY(scene.m_connectItems.isEmpty());
    // Counting the items of the scene, not just the list, proves that the six old cabinets have
    // left the scene too.
    QCOMPARE(scene.items().size(), 9);
    // Each of these three setters changes one value, so each rebuilds the grid and emits once: 2 +
    // 3 = 5.
    scene.setModuleWidth(80);
    scene.setModuleHeight(40);
    scene.setColumnCount(1);
    QCOMPARE(changed.count(), 5);
    QCOMPARE(scene.m_moduleItems.size(), 3);
    // Three rows and one column of 80 by 40 remain, so the last cabinet is row 2 of column 0, with
    // its top at 2 * 40 = 80.
    QCOMPARE(scene.m_moduleItems.last()->rect(), QRectF(0, 80, 80, 40));
    QCOMPARE(scene.m_columnItems.size(), 1);
    QCOMPARE(chains.count(), 1);
    scene.addItemConnection(scene.m_moduleItems.first());
    scene.setModuleHeightAll(1, 1, 80, 40);
    QCOMPARE(chains.count(), 2);
}

void tst_DiagramScene::gridLayout()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 3, 100, 50);
    QCOMPARE(scene.rowCount(), 2);
    QCOMPARE(scene.columnCount(), 3);
    QCOMPARE(scene.moduleWidth(), 100);
    QCOMPARE(scene.moduleHeight(), 50);
    // The grid is built column by column from the top, so a cabinet's list index is column * rows
    // + row. Index 3 is column 1, row 1 (1 * 2 + 1), at x 100 and y 50. Other tests pick their
    // cabinets by this rule.
    const QList<QRectF> expected{{0, 0, 100, 50},   {0, 50, 100, 50},   {100, 0, 100, 50},
                                 {100, 50, 100, 50}, {200, 0, 100, 50}, {200, 50, 100, 50}};
    QCOMPARE(scene.m_moduleItems.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(scene.m_moduleItems.at(i)->rect(), expected.at(i));
        QCOMPARE(scene.m_moduleItems.at(i)->zValue(), 1.0);
        QCOMPARE(scene.m_moduleItems.at(i)->scene(), &scene);
    }
    QCOMPARE(scene.m_columnItems.size(), 3);
    QCOMPARE(scene.m_columnItems.value(2).at(1)->rect().topLeft(), QPointF(200, 50));
    // The cabinets cover 300 by 100; the bounding rectangle is one unit larger on each side, hence
    // -1 and 302 by 102.
    QCOMPARE(scene.moduleBoundingRect(), QRectF(-1, -1, 302, 102));
}

void tst_DiagramScene::badGridValues()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(-2, 3, 100, 50);
    QVERIFY(scene.m_moduleItems.isEmpty());
    scene.setModuleHeightAll(2, 0, 100, 50);
    QVERIFY(scene.m_moduleItems.isEmpty());
    // Two negative counts multiply to plus one, so a check on the product of rows and columns
    // would let this through. Each count has to be positive by itself.
    scene.addModules(0, 0, -1, -1, 10, 10);
    QVERIFY(scene.m_moduleItems.isEmpty());
    // Cabinets of size zero or less still build, they are only invisible.
    scene.setModuleHeightAll(1, 2, 0, -5);
    QCOMPARE(scene.m_moduleItems.size(), 2);
    // A null cabinet is accepted and removes nothing. The resize calls below take numbers outside
    // the grid and must not add or drop cabinets either.
    scene.clearModuleItem(nullptr);
    scene.setModuleHeightCol(5, 10, 10);
    scene.setModuleWidthRow(-3, 10, 10);
    QCOMPARE(scene.m_moduleItems.size(), 2);
}

void tst_DiagramScene::addModules()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(1, 1, 100, 50);
    ModuleItem *first = scene.m_moduleItems.first();
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged);
    // The arguments are x, y, rows, columns, width and height. Unlike setModuleHeightAll(), this
    // call keeps the cabinets already there and appends its own block behind them.
    scene.addModules(500, 100, 2, 2, 40, 30);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.m_moduleItems.size(), 5);
    QCOMPARE(scene.m_moduleItems.first(), first);
    QCOMPARE(scene.m_moduleItems.at(1)->rect(), QRectF(500, 100, 40, 30));
    QCOMPARE(scene.m_moduleItems.at(2)->rect(), QRectF(500, 130, 40, 30));
    QCOMPARE(scene.m_moduleItems.at(3)->rect(), QRectF(540, 100, 40, 30));
    QCOMPARE(scene.rowCount(), 2);
    QCOMPARE(scene.columnCount(), 2);
    QCOMPARE(scene.moduleWidth(), 40);
    // The columns now describe the new block alone: column 0 has its two cabinets and starts with
    // list index 1. The older cabinet stays in the flat list but is no longer the start of a
    // column.
    QCOMPARE(scene.m_columnItems.value(0).size(), 2);
    QCOMPARE(scene.m_columnItems.value(0).first(), scene.m_moduleItems.at(1));
}

void tst_DiagramScene::resizeColumn()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 3, 100, 50);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged);
    // Column numbers count from 1 here, while the keys of m_columnItems count from 0. Column 0
    // becomes 150 wide, so the columns to its right start at 150 and 250; the tops of the rows
    // stay at 0 and 50.
    scene.setModuleHeightCol(1, 150, 60);
    QCOMPARE(changed.count(), 1);
    const auto rectOf = [&scene](int col, int row) { return scene.m_columnItems.value(col).at(row)->rect(); };
    QCOMPARE(rectOf(0, 0), QRectF(0, 0, 150, 60));
    QCOMPARE(rectOf(0, 1), QRectF(0, 50, 150, 60));
    QCOMPARE(rectOf(1, 0), QRectF(150, 0, 100, 50));
    QCOMPARE(rectOf(1, 1), QRectF(150, 50, 100, 50));
    QCOMPARE(rectOf(2, 1), QRectF(250, 50, 100, 50));
    // The width of one column does not change the width set for the grid, from which the positions
    // are still worked out.
    QCOMPARE(scene.moduleWidth(), 100);

    // A number past the end means the last column. Its left edge is taken from the grid width, 2 *
    // 100 = 200, not from the 250 it had after the first resize.
    scene.setModuleHeightCol(9, 70, 20);
    QCOMPARE(rectOf(2, 0), QRectF(200, 0, 70, 20));
    QCOMPARE(rectOf(1, 0), QRectF(150, 0, 100, 50));
    // Zero means the first column. The last one then starts at 90 + 100 = 190 and keeps its own
    // size of 70 by 20, so a resize moves the later columns without resetting them.
    scene.setModuleHeightCol(0, 90, 50);
    QCOMPARE(rectOf(0, 0), QRectF(0, 0, 90, 50));
    QCOMPARE(rectOf(2, 0), QRectF(190, 0, 70, 20));
}

void tst_DiagramScene::resizeRow()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(3, 2, 100, 50);
    // Rows also count from 1. Row index 1 keeps its top at 50 and grows to 70, so the next row
    // starts at 50 + 70 = 120, while the columns keep their left edges.
    scene.setModuleWidthRow(2, 120, 70);
    const auto rectOf = [&scene](int col, int row) { return scene.m_columnItems.value(col).at(row)->rect(); };
    QCOMPARE(rectOf(0, 0), QRectF(0, 0, 100, 50));
    QCOMPARE(rectOf(0, 1), QRectF(0, 50, 120, 70));
    QCOMPARE(rectOf(1, 1), QRectF(100, 50, 120, 70));
    QCOMPARE(rectOf(1, 2), QRectF(100, 120, 100, 50));
    // Row 7 is past the end and means the last row, whose top comes from the grid height: 2 * 50 =
    // 100.
    scene.setModuleWidthRow(7, 10, 10);
    QCOMPARE(rectOf(1, 2), QRectF(100, 100, 10, 10));
}

void tst_DiagramScene::resizeAfterDeletion()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 2, 100, 50);
    ModuleItem *gone = scene.m_columnItems.value(1).at(0);
    // After this call the pointer serves just as a value to look for in the containers; the
    // cabinet itself must not be touched again.
    gone->clearAll();
    QCOMPARE(scene.m_moduleItems.size(), 3);
    QVERIFY(!scene.m_columnItems.value(1).contains(gone));
    // With its upper cabinet gone, column 1 holds one cabinet, now at position 0. The row comes
    // from the position in the column list, so the cabinet moves up from y 50 to 0.
    scene.setModuleHeightCol(1, 120, 50);
    QCOMPARE(scene.m_columnItems.value(1).at(0)->rect(), QRectF(120, 0, 100, 50));

    scene.deleteAllEmptyBoxes();
    QVERIFY(scene.m_moduleItems.isEmpty());
    for (const QList<ModuleItem *> &column : qAsConst(scene.m_columnItems))
        QVERIFY(column.isEmpty());
    // The columns still exist but are empty, so both resize calls must cope with a column that has
    // no cabinet.
    scene.setModuleHeightCol(1, 120, 50);
    scene.setModuleWidthRow(1, 120, 50);

    // A smaller grid leaves no column behind that points at deleted cabinets.
    scene.setModuleHeightAll(2, 3, 100, 50);
    scene.setModuleHeightAll(1, 1, 100, 50);
    QCOMPARE(scene.m_columnItems.size(), 1);
    scene.setModuleHeightCol(1, 30, 30);
    scene.clearModuleItem();
    QVERIFY(scene.m_columnItems.isEmpty());
}

void tst_DiagramScene::modifyAndReset()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 2, 100, 50);
    QList<QRectF> before;
    for (ModuleItem *item : qAsConst(scene.m_moduleItems))
        before << item->rect();
    // Gives all cabinets one common rectangle and remembers their former ones, so that
    // ResetModuleItem() can put them back in list order.
    scene.ModifyModuleItem(QRectF(5, 5, 10, 10));
    for (ModuleItem *item : qAsConst(scene.m_moduleItems))
        QCOMPARE(item->rect(), QRectF(5, 5, 10, 10));
    scene.ResetModuleItem();
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(scene.m_moduleItems.at(i)->rect(), before.at(i));
    // The remembered rectangles serve for one reset. A second reset finds none and must leave this
    // later change alone.
    scene.m_moduleItems.first()->setRect(QRectF(1, 1, 1, 1));
    scene.ResetModuleItem();
    QCOMPARE(scene.m_moduleItems.first()->rect(), QRectF(1, 1, 1, 1));

    ConnectionDiagramScene empty;
    empty.ModifyModuleItem(QRectF(0, 0, 1, 1));
    empty.ResetModuleItem();
    QVERIFY(empty.m_savedRects.isEmpty());
}

void tst_DiagramScene::correctionNumbers()
{
    ConnectionDiagramScene scene;
    ModuleItem *right = addCabinet(scene, QRectF(100, 0, 100, 50));
    ModuleItem *below = addCabinet(scene, QRectF(0, 50, 100, 50));
    ModuleItem *origin = addCabinet(scene, QRectF(0, 0, 100, 50));
    ModuleItem *loose = addCabinet(scene, QRectF(300, 0, 100, 50));
    // The cabinets are created, chained and spread over ports in an order that differs from the
    // expected numbers. The result can therefore come only from position: by x first, then by y,
    // starting at 1. A cabinet without a chain stays at -1.
    scene.setOperatPort(1);
    scene.addItemConnection(right);
    scene.addItemConnection(origin);
    scene.setOperatPort(0);
    scene.addItemConnection(below);
    scene.sortItemToCorrectData();
    QCOMPARE(origin->correctIndex(), 1);
    QCOMPARE(below->correctIndex(), 2);
    QCOMPARE(right->correctIndex(), 3);
    QCOMPARE(loose->correctIndex(), -1);
}

void tst_DiagramScene::deleteAllEmptyBoxes()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 2, 100, 50);
    ModuleItem *kept = scene.m_moduleItems.at(1);
    scene.addItemConnection(kept);
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged);
    scene.deleteAllEmptyBoxes();
    QCOMPARE(scene.m_moduleItems, QList<ModuleItem *>{kept});
    // As long as one cabinet survives, the grid keeps its former row and column counts and reports
    // no change.
    QCOMPARE(scene.rowCount(), 2);
    QCOMPARE(scene.columnCount(), 2);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(scene.items().size(), 1);

    ConnectionDiagramScene other;
    other.setModuleHeightAll(2, 2, 100, 50);
    QSignalSpy otherChanged(&other, &ConnectionDiagramScene::sig_connectionSettingChanged);
    // No cabinet has a chain, so all go. That resets rows and columns to zero and emits once, but
    // keeps the cabinet width for the next grid. Repeating the call on an empty scene emits
    // nothing.
    other.deleteAllEmptyBoxes();
    QVERIFY(other.m_moduleItems.isEmpty());
    QVERIFY(other.items().isEmpty());
    QCOMPARE(other.rowCount(), 0);
    QCOMPARE(other.columnCount(), 0);
    QCOMPARE(other.moduleWidth(), 100);
    QCOMPARE(otherChanged.count(), 1);
    other.deleteAllEmptyBoxes();
    QCOMPARE(otherChanged.count(), 1);
}

void tst_DiagramScene::backupList()
{
    ConnectionDiagramScene scene;
    scene.setBackUpType(ConnectionDiagramScene::BackUpType(2));
    scene.setBackUpAndSrcPort(3, 1);
    // The first argument is the key, so a second entry for port 3 replaces the first one.
    scene.setBackUpAndSrcPort(3, 2);
    QCOMPARE(scene.portBackupList(), (QMap<int, int>{{3, 2}}));
    scene.setBackupInfoList({{4, 0}});
    QCOMPARE(int(scene.backupType()), 2);
    QCOMPARE(scene.portBackupList(), (QMap<int, int>{{4, 0}}));
    // A filled list replaces the entries and leaves the type alone; an empty list also sets the
    // type back to 0.
    scene.setBackupInfoList({});
    QCOMPARE(int(scene.backupType()), 0);
    QVERIFY(scene.portBackupList().isEmpty());
}

void tst_DiagramScene::resetSceneView()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(1, 2, 100, 50);
    scene.addItemConnection(scene.m_moduleItems.first());
    scene.setBackUpType(ConnectionDiagramScene::BackUpType(1));
    scene.setBackUpAndSrcPort(1, 0);
    QSignalSpy reset(&scene, &ConnectionDiagramScene::sig_resetSceneView);
    scene.resetSceneView();
    QCOMPARE(reset.count(), 1);
    QVERIFY(scene.m_moduleItems.isEmpty());
    QVERIFY(scene.m_connectItems.isEmpty());
    QVERIFY(scene.portBackupList().isEmpty());
    // In contrast to setting an empty backup list, resetting the view clears the entries but keeps
    // the backup type, and the row count stays as well.
    QCOMPARE(int(scene.backupType()), 1);
    QCOMPARE(scene.rowCount(), 1);
}

void tst_DiagramScene::fitViews()
{
    ConnectionDiagramScene scene;
    QGraphicsView first(&scene);
    QGraphicsView second(&scene);
    first.resize(400, 300);
    second.resize(400, 300);
    QSignalSpy fitted(&scene, &ConnectionDiagramScene::sig_AfterFitInView);
    scene.setModuleHeightAll(10, 10, 100, 100);
    // The signal comes once for each attached view, not once for each grid change.
    QCOMPARE(fitted.count(), 2);
    // The whole wall fits into the view.
    const QRectF visible = first.mapToScene(first.viewport()->rect()).boundingRect();
    QVERIFY(visible.contains(QRectF(0, 0, 1000, 1000)));
    // The upper bound catches a view zoomed out too far. A wall 1000 high in a 400 by 300 view
    // needs a visible width of about 1000 * 400 / 300, or 1333.
    QVERIFY(visible.width() < 2000);
}

void tst_DiagramScene::modes()
{
    ConnectionDiagramScene scene;
    addCabinet(scene, QRectF(0, 0, 100, 100));
    for (int mode = 0; mode <= 6; ++mode) {
        scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
        QVERIFY(scene.isSceneMode(ConnectionDiagramScene::Mode(mode)));
        // Mode 1 is DragMode, the one mode that turns off interaction, so the scene also leaves
        // the press below unaccepted.
        QCOMPARE(scene.isInteractive(), mode != 1);
        Pointer pointer{&scene, {}, {}};
        const bool accepted = pointer.press(QPointF(50, 50));
        pointer.release(QPointF(50, 50));
        QCOMPARE(accepted, mode != 1);
        QCOMPARE(sendKey(&scene, Qt::Key_A), false);
    }
}

void tst_DiagramScene::pressSignals()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 3, 100, 50);
    // List index 1 is column 0, row 1, which covers y 50 to 100. Of the two clicks in the loop,
    // the one at y 75 hits this chained cabinet and the one at y 25 a free one.
    scene.addItemConnection(scene.m_moduleItems.at(1));
    QSignalSpy setting(&scene, &ConnectionDiagramScene::sig_connectionSettingModuleItem);
    QSignalSpy receive(&scene, &ConnectionDiagramScene::sig_receiveSettingChanged);
    Pointer pointer{&scene, {}, {}};
    for (int mode : {0, 2, 5}) {
        scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
        pointer.click(QPointF(50, 75));
        pointer.click(QPointF(50, 25));
    }
    // Three modes with two clicks each give six signals, carrying rows, columns, width and height.
    // The receive signal comes just twice: with 0, 0 for the chained cabinet and -1, -1 for the
    // free one.
    QCOMPARE(setting.count(), 6);
    QCOMPARE(setting.first(), (QVariantList{2, 3, 100, 50}));
    QCOMPARE(receive.count(), 2);
    QCOMPARE(receive.at(0), (QVariantList{0, 0}));
    QCOMPARE(receive.at(1), (QVariantList{-1, -1}));
    pointer.click(QPointF(1000, 1000));
    QCOMPARE(setting.count(), 6);
    QCOMPARE(receive.count(), 2);
}

void tst_DiagramScene::pressedItemRect()
{
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::NoneMode);
    scene.setModuleHeightAll(1, 2, 100, 50);
    Pointer pointer{&scene, {}, {}};
    pointer.click(QPointF(150, 25));
    QSignalSpy chains(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    // Acts on the cabinet pressed last, which is the second one, as x 150 lies between 100 and
    // 200. Its top left corner stays in place.
    scene.setModuleRect(60, 40);
    QCOMPARE(scene.m_moduleItems.at(1)->rect(), QRectF(100, 0, 60, 40));
    QCOMPARE(chains.count(), 0);
    // Resizing a chained cabinet changes its chain's area.
    scene.addItemConnection(scene.m_moduleItems.at(1));
    scene.setModuleRect(70, 40);
    QCOMPARE(chains.count(), 1);
    scene.m_moduleItems.at(1)->clearAll();
    // The scene must forget a pressed cabinet when it goes, or the next resize would write through
    // a dangling pointer. With none pressed, the call changes no other cabinet.
    QVERIFY(!scene.m_pressedItem);
    scene.setModuleRect(10, 10);
    QCOMPARE(scene.m_moduleItems.at(0)->rect(), QRectF(0, 0, 100, 50));
}

// The test class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here,
// after the class definition.
QTEST_MAIN(tst_DiagramScene)
#include "tst_diagramscene.moc"
