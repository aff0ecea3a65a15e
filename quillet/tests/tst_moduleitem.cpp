/*
 * Drives single cabinets in a diagram scene and checks their numbers, label, painting, movement,
 * hover tip and rectangle dialog. Most tests build a ConnectionDiagramScene, set its mode, add
 * cabinets at known rectangles, and then send mouse, hover or key events through the scene or
 * render it into an image and look at pixels. The mode matters most: the same drag, key or double
 * click moves a cabinet or opens its dialog in select mode and does nothing in others. Ports,
 * sub-ports and chain places count from 0 in the code and from 1 in labels and dialogs, with -1
 * for none.
 */
#include "ConnectionDiagramScene.h"
#include "DiagramTestSupport.h"
#include "GraphicsTheme.h"
#include "ModuleItem.h"
#include "ModuleItemRectInfoDlg.h"
#include "posTipWnd.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace DiagramTest;
using Utils::GraphicsTheme::ModultItemTheme;

// One cabinet: its state, label, painting, keys and mouse, the hover tip and the rectangle dialog.
class tst_ModuleItem : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. The sub-port switch is static and so shared by all cabinets;
    // without the reset a test that turns it on would change the labels and colours of the next
    // one.
    void init();
    void defaults();
    void rectangles();
    void labels_data();
    void labels();
    void fill_data();
    void fill();
    void markers();
    void textArea_data();
    void textArea();
    void labelFitting();
    void keys_data();
    void keys();
    void selection();
    void movesOnlyInSelectMode();
    void movesAnnounced_data();
    void movesAnnounced();
    void positionClamp();
    void clearItem();
    void tipSizes_data();
    void tipSizes();
    void hoverTip();
    void tipFollowsDrag();
    void rectDialog();
    void doubleClickOpensDialog();
    void dialogOutlivesItsCabinet();
    void dialogDeleteRemovesCabinetLater();

private:
    // Source and target are the same rectangle from the origin, so pixel (x, y) of the image is
    // scene point (x, y). Places where nothing is painted stay transparent.
    static QImage render(ConnectionDiagramScene &scene, const QSize &size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        return image;
    }
    // Allows a difference of 3 in each channel, alpha included, for rounding while painting: 153
    // matches 150 to 156.
    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3
            && qAbs(a.alpha() - b.alpha()) <= 3;
    }
};

void tst_ModuleItem::init()
{
    ModuleItem::SetExistSubport(false);
}

void tst_ModuleItem::defaults()
{
    ModuleItem item;
    QCOMPARE(item.type(), 65551);
    QCOMPARE(item.port(), -1);
    QCOMPARE(item.subport(), 0);
    QCOMPARE(item.moduleIndex(), -1);
    QCOMPARE(item.correctIndex(), -1);
    QCOMPARE(item.backupPort(), 255);
    QVERIFY(!item.isBackupEnabled());
    QVERIFY(item.isOrder(ModuleItem::NoOrder));
    QVERIFY(!item.isConnected());
    QCOMPARE(item.textSize(), 10);
    // The port fills the low five bits and the sub-port the bits above. Port -1 has all five set,
    // which gives 0x1f with sub-port 0.
    QCOMPARE(item.portAndSubport(), 0x1f);
    QVERIFY(item.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(item.flags() & QGraphicsItem::ItemIsFocusable);
    QVERIFY(item.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(item.acceptHoverEvents());
    QCOMPARE(item.pen().width(), 2);
    QCOMPARE(item.pen().color(), QColor(Qt::white));

    item.setPortAndSubport(3, 2);
    // 3 + 2 * 32 = 67, which is 0x43.
    QCOMPARE(item.portAndSubport(), 0x43);
    // Setting the port also sets the fill colour, with no painting needed.
    QCOMPARE(item.brush().color(), ModultItemTheme().portColor(3));
    item.setOrder(ModuleItem::Middle);
    // Being connected follows from the order: any value other than NoOrder would do, Middle is one
    // example.
    QVERIFY(item.isConnected());
    QVERIFY(item.isOrder(ModuleItem::Middle));
}

void tst_ModuleItem::rectangles()
{
    ModuleItem item;
    item.setRect(QRectF(10.7, 20.2, 100.4, 49.6));
    QCOMPARE(item.pos(), QPointF(10.7, 20.2));
    // rect() rounds to whole numbers: 10.7 to 11, 20.2 to 20, 100.4 to 100 and 49.6 to 50. The
    // position and the relative rectangle keep their fractions, so the three must not be mixed up
    // when comparing places.
    QCOMPARE(item.rect(), QRectF(11, 20, 100, 50));
    QCOMPARE(item.relativeRect(), QRectF(0, 0, 100.4, 49.6));
    QCOMPARE(item.QGraphicsRectItem::rect(), QRectF(0, 0, 100.4, 49.6));
    item.setRect(QRectF(0.5, 0, 10, 10));
    // A half rounds up, 0.5 to 1.
    QCOMPARE(item.rect().x(), 1.0);
}

void tst_ModuleItem::labels_data()
{
    QTest::addColumn<bool>("subports");
    QTest::addColumn<bool>("backupShown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("subport");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("label");
    const int select = ConnectionDiagramScene::SelectMode;
    QTest::newRow("port and index") << false << false << select << 0 << true << " 1-1";
    QTest::newRow("with sub-port") << true << false << select << 2 << true << " 1-3-1";
    QTest::newRow("with backup port") << false << true << select << 0 << true << " 1|4-1";
    // Port 0, backup port 3, sub-port 2 and chain place 0, each shown one higher: 1|4-3-1. The
    // blank in front is part of the label.
    QTest::newRow("backup and sub-port") << true << true << select << 2 << true << " 1|4-3-1";
    // In correction mode the label is the correction index alone, shown as stored, without adding
    // 1.
    QTest::newRow("correction index") << true << true << int(ConnectionDiagramScene::CorrectMode) << 2 << true << " 7";
    QTest::newRow("unconnected") << false << false << select << 0 << false << "";
}

void tst_ModuleItem::labels()
{
    QFETCH(bool, subports);
    QFETCH(bool, backupShown);
    QFETCH(int, mode);
    QFETCH(int, subport);
    QFETCH(bool, connected);
    QFETCH(QString, label);
    ConnectionDiagramScene scene;
    scene.setSubportExist(subports);
    scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 200, 100));
    item->setPortAndSubport(0, subport);
    item->setModuleIndex(0);
    // Set in all rows, so the rows without a backup in the label show that it appears only when
    // backup display is turned on.
    item->setBackupPort(3);
    item->setBackupInfoShow(backupShown);
    item->setCorrectIndex(7);
    // The port and place are set in either case; without an order the label stays empty all the
    // same.
    if (connected)
        item->setOrder(ModuleItem::First);
    QCOMPARE(item->labelText(), label);
}

void tst_ModuleItem::fill_data()
{
    QTest::addColumn<bool>("subports");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("subport");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("colorIndex");
    QTest::newRow("unconnected grey") << false << -1 << 0 << false << 20;
    QTest::newRow("unconnected with sub-port bits") << true << -1 << 3 << false << 20;
    QTest::newRow("port 1") << false << 1 << 0 << false << 1;
    QTest::newRow("port 1 selected") << false << 1 << 0 << true << 1;
    QTest::newRow("sub-ports: port 0 sub-port 2") << true << 0 << 2 << false << 2;
    // With sub-ports the colour index is port * 8 + sub-port, here 2 * 8 + 3 = 19, the last one
    // before grey.
    QTest::newRow("sub-ports: port 2 sub-port 3") << true << 2 << 3 << false << 19;
    // 2 * 8 + 4 = 20 is already the grey entry, and port 3 with 3 * 8 = 24 lies beyond it and is
    // grey too.
    QTest::newRow("sub-ports: port 2 sub-port 4 is grey") << true << 2 << 4 << false << 20;
    QTest::newRow("sub-ports: port 3 is grey") << true << 3 << 0 << false << 20;
}

void tst_ModuleItem::fill()
{
    QFETCH(bool, subports);
    QFETCH(int, port);
    QFETCH(int, subport);
    QFETCH(bool, selected);
    QFETCH(int, colorIndex);
    ConnectionDiagramScene scene;
    scene.setSubportExist(subports);
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 300, 300));
    item->setPortAndSubport(port, subport);
    item->setSelected(selected);
    const QImage image = render(scene, QSize(300, 300));
    QColor expected = ModultItemTheme().portColor(colorIndex);
    if (selected)
        expected = expected.lighter(120);
    // The sample point is near the lower right corner, away from the centre and inside the border,
    // so it shows the plain fill.
    QVERIFY2(near(image.pixelColor(280, 280), expected),
             qPrintable(image.pixelColor(280, 280).name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
}

void tst_ModuleItem::markers()
{
    // Points around the centre of a 300 x 300 cabinet: which marker covers which.
    struct Probe
    {
        QPoint at;
        // Indexed by the numeric value of ModuleItem::Order, so this depends on the enum running
        // none, first, middle, last from 0 to 3.
        bool covered[4]; // none, first, middle, last
    };
    // Together the four points tell the markers apart. First covers the centre and the point to
    // its right, middle the centre and the point below, last all four, and no order covers none.
    const Probe probes[] = {{{150, 150}, {false, true, true, true}},
                            {{170, 150}, {false, true, false, true}},
                            {{150, 165}, {false, false, true, true}},
                            {{127, 127}, {false, false, false, true}}};
    const QColor anchor(0x99, 0x99, 0x99);
    for (int order = 0; order < 4; ++order) {
        ConnectionDiagramScene scene;
        ModuleItem *item = addCabinet(scene, QRectF(0, 0, 300, 300));
        item->setPortAndSubport(0, 0);
        item->setModuleIndex(0);
        item->setOrder(ModuleItem::Order(order));
        const QImage image = render(scene, QSize(300, 300));
        for (const Probe &probe : probes) {
            const bool isAnchor = near(image.pixelColor(probe.at), anchor);
            QVERIFY2(isAnchor == probe.covered[order],
                     qPrintable(QStringLiteral("order %1 at %2,%3").arg(order).arg(probe.at.x()).arg(probe.at.y())));
        }
    }
}

void tst_ModuleItem::textArea_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("textWidth");
    // The text width is the cabinet's width less the margin on both sides: 100 - 2 * 15 = 70.
    QTest::newRow("60") << qreal(60) << 0 << 60;
    QTest::newRow("90") << qreal(90) << 10 << 70;
    QTest::newRow("100") << qreal(100) << 15 << 70;
    // From 90 to 100 the margin grows so that 70 remain for the text. At 120 that would take 25,
    // but the expected margin is 20, which leaves 80.
    QTest::newRow("120") << qreal(120) << 20 << 80;
}

void tst_ModuleItem::textArea()
{
    QFETCH(qreal, width);
    QFETCH(int, margin);
    QFETCH(int, textWidth);
    const ModuleItem::TextArea area = ModuleItem::textArea(width);
    QCOMPARE(area.margin, margin);
    QCOMPARE(area.width, textWidth);
}

void tst_ModuleItem::labelFitting()
{
    ConnectionDiagramScene scene;
    // Three widths for three cases: far too wide, so the size stops at its largest, 35; far too
    // narrow, so it stops at its smallest, 4; and one in between that is really fitted.
    ModuleItem *wide = addCabinet(scene, QRectF(0, 0, 2000, 400));
    ModuleItem *narrow = addCabinet(scene, QRectF(2000, 0, 20, 20));
    ModuleItem *medium = addCabinet(scene, QRectF(2100, 0, 160, 100));
    for (ModuleItem *item : {wide, narrow, medium}) {
        item->setPortAndSubport(0, 0);
        item->setModuleIndex(0);
        item->setOrder(ModuleItem::First);
    }
    // The size is chosen while painting, so the scene has to be rendered before textSize() means
    // anything. The area is wide enough to take in all three cabinets, which end at 2260.
    render(scene, QSize(2300, 400));
    QCOMPARE(wide->textSize(), 35);
    QCOMPARE(narrow->textSize(), 4);
    QVERIFY(medium->textSize() > 4 && medium->textSize() < 35);

    // In correction mode the size chosen before is kept.
    const int before = medium->textSize();
    // A six-digit label that would need another size if it were fitted again.
    medium->setCorrectIndex(123456);
    scene.setSceneMode(ConnectionDiagramScene::CorrectMode);
    render(scene, QSize(2300, 400));
    QCOMPARE(medium->textSize(), before);
}

void tst_ModuleItem::keys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<bool>("selected");     // the cabinet and another one at (100, 10) are selected
    QTest::addColumn<QPointF>("other");
    const int select = ConnectionDiagramScene::SelectMode;
    const QPointF still(100, 10);
    // A single press moves by 1 and a repeated one by 5: 10 becomes 11 here and 15 in the next
    // row.
    QTest::newRow("right by 1") << select << int(Qt::Key_Right) << false << QPointF(11, 10) << false << still;
    QTest::newRow("down by 5 on repeat") << select << int(Qt::Key_Down) << true << QPointF(10, 15) << false << still;
    QTest::newRow("left by 5 on repeat") << select << int(Qt::Key_Left) << true << QPointF(5, 10) << false << still;
    QTest::newRow("up by 1") << select << int(Qt::Key_Up) << false << QPointF(10, 9) << false << still;
    QTest::newRow("other key") << select << int(Qt::Key_A) << false << QPointF(10, 10) << false << still;
    QTest::newRow("connection mode leaves it") << int(ConnectionDiagramScene::ConnectionMode) << int(Qt::Key_Right)
                                               << false << QPointF(10, 10) << false << still;
    // One key event to the first cabinet moves both selected ones by the same 5: 10 to 5 and 100
    // to 95. In the rows above neither is selected, and only the cabinet that gets the key moves.
    QTest::newRow("the selection moves together") << select << int(Qt::Key_Left) << true << QPointF(5, 10) << true
                                                  << QPointF(95, 10);
}

void tst_ModuleItem::keys()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(bool, repeat);
    QFETCH(QPointF, expected);
    QFETCH(bool, selected);
    QFETCH(QPointF, other);
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
    ModuleItem *item = addCabinet(scene, QRectF(10, 10, 50, 50));
    ModuleItem *second = addCabinet(scene, QRectF(100, 10, 50, 50));
    item->setSelected(selected);
    second->setSelected(selected);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
    // The message is expected for every row, also when the key or the mode moves nothing; Qt Test
    // fails the row if it does not come.
    QTest::ignoreMessage(QtDebugMsg, "ModuleItem KeyPressEvent.");
    // Sent straight to the item, so the test needs neither a shown view nor keyboard focus.
    scene.sendEvent(item, &event);
    QCOMPARE(item->pos(), expected);
    QCOMPARE(second->pos(), other);
    // The cabinet's own rectangle has to follow its position, also for the one moved along with
    // the selection.
    QCOMPARE(second->rect().topLeft(), other);
}

void tst_ModuleItem::selection()
{
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    ModuleItem *a = addCabinet(scene, QRectF(0, 0, 100, 100));
    ModuleItem *b = addCabinet(scene, QRectF(100, 0, 100, 100));
    Pointer pointer{&scene, {}, {}};

    pointer.click(QPointF(50, 50));
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>{a});
    // Shift adds to the selection here, where a plain click would replace it.
    pointer.click(QPointF(150, 50), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(scene.selectedItems().size(), 2);
    // Shift acts as Ctrl: it takes a selected cabinet out of the selection.
    pointer.click(QPointF(50, 50), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>{b});
    pointer.click(QPointF(50, 50));
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>{a});
    // The pressed cabinet is drawn above the others.
    pointer.click(QPointF(150, 50));
    // The descending list starts with the topmost item, so a smaller index means drawn above.
    QVERIFY(scene.items(Qt::DescendingOrder).indexOf(b) < scene.items(Qt::DescendingOrder).indexOf(a));
    // The right button selects and raises like the left one: before this click, b was the pressed
    // cabinet on top.
    pointer.click(QPointF(50, 50), Qt::RightButton);
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>{a});
    QVERIFY(scene.items(Qt::DescendingOrder).indexOf(a) < scene.items(Qt::DescendingOrder).indexOf(b));
}

void tst_ModuleItem::movesOnlyInSelectMode()
{
    for (int mode : {int(ConnectionDiagramScene::SelectMode), int(ConnectionDiagramScene::NoneMode),
                     int(ConnectionDiagramScene::CorrectMode)}) {
        ConnectionDiagramScene scene;
        scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
        ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 100));
        Pointer pointer{&scene, {}, {}};
        pointer.press(QPointF(50, 50));
        pointer.move(QPointF(80, 70));
        pointer.release(QPointF(80, 70));
        // The drag goes from (50, 50) to (80, 70), so the cabinet moves by (30, 20) from the
        // origin, or stays there outside select mode.
        const QPointF expected = mode == ConnectionDiagramScene::SelectMode ? QPointF(30, 20) : QPointF(0, 0);
        QCOMPARE(item->pos(), expected);
        QCOMPARE(item->rect().topLeft(), expected);

        // Alt alone holds the cabinet in place.
        pointer.press(QPointF(item->pos() + QPointF(50, 50)));
        // Alt is down only during the move, not at the press, so the modifier is looked at on each
        // move.
        pointer.move(QPointF(300, 300), Qt::LeftButton, Qt::AltModifier);
        pointer.release(QPointF(300, 300));
        QCOMPARE(item->pos(), expected);
    }
}

void tst_ModuleItem::movesAnnounced_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("chained");
    QTest::addColumn<int>("announced"); // times the chains were announced as changed
    QTest::newRow("drag of a chained cabinet") << "drag" << true << 1;
    QTest::newRow("drag of a loose cabinet") << "drag" << false << 0;
    // Moves are announced by whether the place changed, not by the release of the button.
    QTest::newRow("click without a move") << "click" << true << 0;
    QTest::newRow("arrow key") << "key" << true << 1;
    QTest::newRow("arrow key held, announced at its release") << "held key" << true << 1;
    QTest::newRow("rectangle dialog, new place") << "dialog" << true << 1;
    QTest::newRow("rectangle dialog, place kept") << "dialog kept" << true << 0;
}

void tst_ModuleItem::movesAnnounced()
{
    // A chained cabinet's place is part of its chain's area, which the pages build the wiring from.
    QFETCH(QString, action);
    QFETCH(bool, chained);
    QFETCH(int, announced);
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 100));
    if (chained)
        scene.addItemConnection(item);
    // Set up after the cabinet joined its chain, so that an announcement made by joining is not
    // counted.
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    Pointer pointer{&scene, {}, {}};
    // Sends one arrow key event to the cabinet; repeat marks it as coming from a key held down.
    const auto key = [&scene, item](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        scene.sendEvent(item, &event);
    };
    if (action == QLatin1String("drag") || action == QLatin1String("click")) {
        pointer.press(QPointF(50, 50));
        if (action == QLatin1String("drag"))
            pointer.move(QPointF(80, 70));
        // Releases where the pointer was last, so the click row ends exactly where it began.
        pointer.release(pointer.lastPos);
    } else if (action.endsWith(QLatin1String("key"))) {
        // Only presses print this message, so it is announced before each press and not for the
        // releases.
        QTest::ignoreMessage(QtDebugMsg, "ModuleItem KeyPressEvent.");
        key(QEvent::KeyPress, false);
        if (action == QLatin1String("held key")) {
            // A held key arrives as pairs of release and press, all marked as repeats. None of
            // them may announce a change, or listeners would rebuild on every step of the move.
            for (int i = 0; i < 2; ++i) {
                QTest::ignoreMessage(QtDebugMsg, "ModuleItem KeyPressEvent.");
                key(QEvent::KeyRelease, true);
                key(QEvent::KeyPress, true);
            }
            QCOMPARE(changed.size(), 0);
        }
        // The real release, not marked as a repeat, ends the move and makes the one announcement.
        key(QEvent::KeyRelease, false);
    } else {
        ModuleItemRectInfoDlg dialog(item, nullptr);
        if (action == QLatin1String("dialog"))
            dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_X"))->setValue(300);
        // The dialog is not run here; clicking its button is enough to write the values to the
        // cabinet. In the "dialog kept" row nothing was edited, so nothing is announced.
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
    }
    QCOMPARE(changed.size(), announced);
}

void tst_ModuleItem::positionClamp()
{
    ConnectionDiagramScene scene;
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 100));
    item->setPos(-10, 40000);
    // In a scene, setPos() is kept within 0 to 32767 on each axis: -10 becomes 0 and 40000 becomes
    // 32767. The limit does not hold for all ways of placing a cabinet, as rectDialog() expects
    // rectangles outside it.
    QCOMPARE(item->pos(), QPointF(0, 32767));
    ModuleItem loose;
    loose.setPos(-10, -10);
    // Without a scene the position is taken as given.
    QCOMPARE(loose.pos(), QPointF(-10, -10));
}

void tst_ModuleItem::clearItem()
{
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    ModuleItem *a = addCabinet(scene, QRectF(0, 0, 100, 100));
    ModuleItem *b = addCabinet(scene, QRectF(100, 0, 100, 100));
    scene.addItemConnection(a);
    scene.addItemConnection(b);
    a->setCorrectIndex(4);
    // Hovering creates the tip, so there is one for clearItem() to remove.
    hover(&scene, a, QEvent::GraphicsSceneHoverEnter, QPointF(50, 50));
    QVERIFY(a->posTip());
    QVERIFY(a->clearItem());
    QCOMPARE(a->port(), -1);
    QCOMPARE(a->moduleIndex(), -1);
    QVERIFY(!a->isConnected());
    // Clearing undoes the wiring only; the correction index survives it.
    QCOMPARE(a->correctIndex(), 4);
    QVERIFY(a->arrows().isEmpty());
    // The arrow between a and b was known to both, so clearing a must also take it out of b's
    // list, or b would keep a pointer to a removed arrow.
    QVERIFY(b->arrows().isEmpty());
    QVERIFY(!a->posTip());
    QCOMPARE(a->brush().color(), ModultItemTheme().portColor(20));
    // No arrow left in the scene.
    for (QGraphicsItem *item : scene.items())
        QVERIFY(item->type() != 65540);
}

// The tip size goes in steps with the cabinet's width: 36 and 55 give the same tip. Widths below
// the smallest step, such as 19 or -30, get the largest size and not the smallest.
void tst_ModuleItem::tipSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixels");
    QTest::newRow("19") << 19 << QSize(144, 58) << 15;
    QTest::newRow("25") << 25 << QSize(23, 16) << 1;
    QTest::newRow("26") << 26 << QSize(32, 16) << 3;
    QTest::newRow("36") << 36 << QSize(43, 20) << 4;
    QTest::newRow("55") << 55 << QSize(43, 20) << 4;
    QTest::newRow("69") << 69 << QSize(56, 24) << 5;
    QTest::newRow("100") << 100 << QSize(98, 40) << 10;
    QTest::newRow("116") << 116 << QSize(121, 50) << 13;
    QTest::newRow("136") << 136 << QSize(144, 58) << 15;
    QTest::newRow("140") << 140 << QSize(144, 58) << 15;
    QTest::newRow("negative") << -30 << QSize(144, 58) << 15;
}

void tst_ModuleItem::tipSizes()
{
    QFETCH(int, width);
    QFETCH(QSize, size);
    QFETCH(int, pixels);
    int fontPixels = 0;
    // The call returns the tip's size and writes the matching font size through the pointer, so it
    // has to come before the second comparison.
    QCOMPARE(ModuleItem::tipSizeForWidth(width, &fontPixels), size);
    QCOMPARE(fontPixels, pixels);
}

void tst_ModuleItem::hoverTip()
{
    ConnectionDiagramScene scene;
    ModuleItem *a = addCabinet(scene, QRectF(0, 0, 100, 60));
    ModuleItem *b = addCabinet(scene, QRectF(100, 0, 100, 60));

    // Connection mode: no tip at all.
    hover(&scene, a, QEvent::GraphicsSceneHoverEnter, QPointF(50, 30));
    // A new scene is in connection mode, so this hover happens before any mode is set.
    QVERIFY(!a->posTip());

    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    hover(&scene, a, QEvent::GraphicsSceneHoverEnter, QPointF(50, 30));
    posTipWnd *tip = a->posTip();
    QVERIFY(tip);
    QVERIFY(!tip->isHidden());
    QCOMPARE(tip->size(), QSize(98, 40));
    QCOMPARE(tip->maximumSize(), QSize(98, 40));
    QCOMPARE(tip->styleSheet(), QStringLiteral("background-color: #27374D"));
    // Neither the tip nor its proxy takes mouse input, so a press on the tip goes to the cabinet
    // under it and a drag can start there.
    QVERIFY(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(tip->windowFlags() & Qt::FramelessWindowHint);
    QGraphicsProxyWidget *proxy = tip->graphicsProxyWidget();
    QVERIFY(proxy);
    // High above the cabinets, so that a neighbour does not cover the tip.
    QCOMPARE(proxy->zValue(), 999.0);
    QCOMPARE(proxy->acceptedMouseButtons(), Qt::NoButton);
    // The tip is centred in the cabinet: (100 - 98) / 2 = 1 and (60 - 40) / 2 = 10.
    QCOMPARE(a->tipRect(), QRectF(1, 10, 98, 40));
    QCOMPARE(proxy->pos(), QPointF(1, 10));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_valueW"))->text(), QStringLiteral("100"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_valueH"))->text(), QStringLiteral("60"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_valueX"))->text(), QStringLiteral("0"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_x"))->styleSheet(),
             QStringLiteral("background-color: #27374D;font-size:10px"));

    // Entering another cabinet hides the first one's tip.
    hover(&scene, b, QEvent::GraphicsSceneHoverEnter, QPointF(50, 30));
    QVERIFY(tip->isHidden());
    QVERIFY(b->posTip() && !b->posTip()->isHidden());
    QCOMPARE(b->posTip()->findChild<QLabel *>(QStringLiteral("label_valueX"))->text(), QStringLiteral("100"));
    hover(&scene, b, QEvent::GraphicsSceneHoverLeave, QPointF(150, 30));
    QVERIFY(b->posTip()->isHidden());

    // The same tip is shown again on the next hover, and deleted with the cabinet's chain state.
    hover(&scene, a, QEvent::GraphicsSceneHoverEnter, QPointF(50, 30));
    // The tip is hidden between hovers and not built anew, so the same pointer comes back.
    QCOMPARE(a->posTip(), tip);
    QVERIFY(!tip->isHidden());
    scene.hideItemsTipWnd();
    QVERIFY(tip->isHidden());

    // Resized, the cabinet's next tip has the size of its new width.
    a->setRect(QRectF(0, 0, 60, 60));
    // The existing tip has to be adapted on this hover: size limit, place, font and shown width
    // all follow from the new width of 60.
    hover(&scene, a, QEvent::GraphicsSceneHoverEnter, QPointF(30, 30));
    QCOMPARE(a->posTip()->size(), QSize(56, 24));
    QCOMPARE(a->posTip()->maximumSize(), QSize(56, 24));
    // Centred again: (60 - 56) / 2 = 2 and (60 - 24) / 2 = 18.
    QCOMPARE(a->tipRect(), QRectF(2, 18, 56, 24));
    QCOMPARE(a->posTip()->findChild<QLabel *>(QStringLiteral("label_valueW"))->text(), QStringLiteral("60"));
    QCOMPARE(a->posTip()->findChild<QLabel *>(QStringLiteral("label_x"))->styleSheet(),
             QStringLiteral("background-color: #27374D;font-size:5px"));
}

void tst_ModuleItem::tipFollowsDrag()
{
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 60));
    // The tip must exist before the drag, as it is the hover that creates it.
    hover(&scene, item, QEvent::GraphicsSceneHoverEnter, QPointF(50, 30));
    Pointer pointer{&scene, {}, {}};
    pointer.press(QPointF(50, 30));
    pointer.move(QPointF(250, 130));
    pointer.release(QPointF(250, 130));
    QCOMPARE(item->pos(), QPointF(200, 100));
    // The cabinet's new place plus the centring offset (1, 10), and 20 to the left during a drag:
    // (181, 110).
    QCOMPARE(item->posTip()->graphicsProxyWidget()->pos(), QPointF(200 + 1 - 20, 100 + 10));
}

void tst_ModuleItem::rectDialog()
{
    ConnectionDiagramScene scene;
    ModuleItem *item = addCabinet(scene, QRectF(10.4, 20.6, 100, 50));
    {
        ModuleItemRectInfoDlg dialog(item, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Module Info"));
        QCOMPARE(dialog.size(), QSize(503, 354));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        auto *port = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Port"));
        auto *index = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_ModuleIndex"));
        auto *x = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_X"));
        auto *y = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Y"));
        auto *w = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Width"));
        auto *h = dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
        QVERIFY(port && index && x && y && w && h);
        QVERIFY(port->isReadOnly() && index->isReadOnly());
        QCOMPARE(x->maximum(), 1000000);
        QCOMPARE(y->minimum(), -1000000);
        // A cabinet without a port has -1 inside, which shows as 0.
        QCOMPARE(port->value(), 0);
        QCOMPARE(x->value(), 10);
        // The dialog shows the rounded rectangle: 10.4 reads 10 and 20.6 reads 21.
        QCOMPARE(y->value(), 21);
        QCOMPARE(w->value(), 100);
        auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("btn_Delete"));
        // Delete is offered only while the cabinet is in no chain; further down, the same button
        // is hidden for a chained one.
        QVERIFY(!remove->isHidden());

        x->setValue(300);
        w->setValue(120);
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accept writes the values as shown, so y is now 21.
        QCOMPARE(item->rect(), QRectF(300, 21, 120, 50));
    }
    {
        // Sides beyond what a wiring holds are not taken: the diagram's connection file of the
        // cabinet would not load again.
        ModuleItemRectInfoDlg dialog(item, nullptr);
        dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Width"))->setValue(40000);
        dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Height"))->setValue(65535);
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
        // Both sides end at 32767, the largest size taken, while the place stays as it was.
        QCOMPARE(item->rect(), QRectF(300, 21, 32767, 32767));
        // Puts back the size for the checks that follow.
        item->setRect(QRectF(300, 21, 120, 50));
    }
    {
        // A cabinet placed where a connection file places one, beyond 65535 or left of 0: the
        // dialog shows its place and keeps it when only its height is edited.
        for (const QPointF place : {QPointF(101888, 0), QPointF(-640, -1000000)}) {
            ModuleItem *far = addCabinet(scene, QRectF(place, QSizeF(128, 64)));
            {
                ModuleItemRectInfoDlg dialog(far, nullptr);
                QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_X"))->value(), int(place.x()));
                dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Height"))->setValue(128);
                dialog.findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
                QCOMPARE(far->rect(), QRectF(place, QSizeF(128, 128)));
            }
            // The place the dialog takes is the place the cabinet gets, edited in one axis or both.
            struct Edit { const char *box; int value; QPointF place; };
            // The edits build on each other. The first sets y to 10 and keeps x, and the second
            // sets x to 50000 and expects the 10 from before, so the two must stay in this order.
            for (const Edit &edit : {Edit{"spinBox_Y", 10, QPointF(place.x(), 10)}, Edit{"spinBox_X", 50000, QPointF(50000, 10)}}) {
                ModuleItemRectInfoDlg again(far, nullptr);
                again.findChild<QSpinBox *>(QLatin1String(edit.box))->setValue(edit.value);
                again.findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
                QCOMPARE(far->rect(), QRectF(edit.place, QSizeF(128, 128)));
            }
            // The scene's list holds plain pointers, so the cabinet is taken out before it is
            // deleted. The graphics scene itself drops an item when the item is destroyed.
            scene.m_moduleItems.removeOne(far);
            delete far;
        }
    }
    scene.addItemConnection(item);
    ModuleItemRectInfoDlg dialog(item, nullptr);
    // Joining the chain gave the cabinet port 0 and place 0, both shown as 1.
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_Port"))->value(), 1);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_ModuleIndex"))->value(), 1);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btn_Delete"))->isHidden());
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_X"))->setValue(5);
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Cancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel discards the 5 that was entered; 300 is the value from the first Accept.
    QCOMPARE(item->rect().x(), 300.0);

    // Port and place in the chain show as they are, however high.
    item->setPortAndSubport(24, 0);
    item->setModuleIndex(299);
    ModuleItemRectInfoDlg high(item, nullptr);
    QCOMPARE(high.findChild<QSpinBox *>(QStringLiteral("spinBox_Port"))->value(), 25);
    QCOMPARE(high.findChild<QSpinBox *>(QStringLiteral("spinBox_ModuleIndex"))->value(), 300);
}

void tst_ModuleItem::doubleClickOpensDialog()
{
    ConnectionDiagramScene scene;
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 50));
    Pointer pointer{&scene, {}, {}};
    int opened = 0;
    // The double click does not return while the modal dialog is open, so closing it has to be
    // queued beforehand. The timer then fires inside the dialog's own event loop. When no dialog
    // opened, the cast gives null and nothing is counted.
    const auto closeNextDialog = [&opened] {
        QTimer::singleShot(0, [&opened] {
            if (auto *dialog = qobject_cast<ModuleItemRectInfoDlg *>(QApplication::activeModalWidget())) {
                ++opened;
                dialog->reject();
            }
        });
    };
    for (int mode : {int(ConnectionDiagramScene::ReceiveMode), int(ConnectionDiagramScene::ConnectionMode),
                     int(ConnectionDiagramScene::SelectMode)}) {
        scene.setSceneMode(ConnectionDiagramScene::Mode(mode));
        closeNextDialog();
        pointer.send(QEvent::GraphicsSceneMouseDoubleClick, QPointF(50, 25), Qt::LeftButton, Qt::LeftButton);
        // In the modes without a dialog the queued timer is still waiting after the double click.
        // It is run off here, so that it does not carry over into the next mode.
        QCoreApplication::processEvents();
    }
    // Three double clicks, one dialog.
    QCOMPARE(opened, 1);
    QVERIFY(scene.m_moduleItems.contains(item));
}

void tst_ModuleItem::dialogOutlivesItsCabinet()
{
    // While the dialog is open the card goes and the diagram is emptied; then Accept is clicked.
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    addCabinet(scene, QRectF(0, 0, 100, 50));
    Pointer pointer{&scene, {}, {}};
    bool hiddenWhenGone = false;
    // Runs inside the dialog's event loop, while the double-click handler of the cabinet is still
    // waiting for the dialog to end.
    QTimer::singleShot(0, [&scene, &hiddenWhenGone] {
        auto *dialog = qobject_cast<ModuleItemRectInfoDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_X"))->setValue(300);
        // Deletes the cabinet that the dialog was opened for. The dialog must notice this and
        // close at once.
        scene.resetSceneView();
        hiddenWhenGone = dialog->isHidden();
        // A click still works on a hidden button. With an edited x pending, this checks that
        // Accept no longer writes to the deleted cabinet.
        dialog->findChild<QPushButton *>(QStringLiteral("btn_Accept"))->click();
    });
    pointer.send(QEvent::GraphicsSceneMouseDoubleClick, QPointF(50, 25), Qt::LeftButton, Qt::LeftButton);
    // Also fails when no dialog was found, since the flag then keeps its first value.
    QVERIFY(hiddenWhenGone);
    QVERIFY(scene.m_moduleItems.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_ModuleItem::dialogDeleteRemovesCabinetLater()
{
    ConnectionDiagramScene scene;
    scene.setSceneMode(ConnectionDiagramScene::SelectMode);
    ModuleItem *item = addCabinet(scene, QRectF(0, 0, 100, 50));
    addCabinet(scene, QRectF(100, 0, 100, 50));
    Pointer pointer{&scene, {}, {}};
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<ModuleItemRectInfoDlg *>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton *>(QStringLiteral("btn_Delete"))->click();
    });
    // Returns after the dialog was closed by its Delete button. The cabinet is still handling this
    // very event, so deleting it right away would destroy an object in the middle of its own
    // handler.
    pointer.send(QEvent::GraphicsSceneMouseDoubleClick, QPointF(50, 25), Qt::LeftButton, Qt::LeftButton);
    // Still there while the event is being handled; gone once the event loop runs again.
    QVERIFY(scene.m_moduleItems.contains(item));
    QTRY_COMPARE(scene.m_moduleItems.size(), 1);
    // The pointer is only compared here, as the cabinet behind it no longer exists.
    QVERIFY(!scene.items().contains(item));
}

// Creates the QApplication that widgets and graphics scenes need before the tests run.
QTEST_MAIN(tst_ModuleItem)
#include "tst_moduleitem.moc"
