/*
 * Tests the tip that shows a canvas cell's position and size, and the overlay that draws the
 * outlines of calibration blocks and LED boards. The overlay tests load a simulated wall, let the
 * document of the card in use build its blocks from the connection, and pass that document to
 * updatePositions(). What was painted is checked by grabbing the widget into an image and probing
 * points where lines must or must not be. Documents outlive a test, so cleanup() clears them after
 * each one.
 */
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/positions/GraphicsPosTipWnd.h"
#include "calibration/positions/TestPositionWnd.h"

#include "ManagerTestKit.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QtTest>

using namespace managerkit;
using CorrectManger::CorrectDataHelperManger;

using BackupMap = QMap<int, int>;

namespace {

// A label that does not exist reads as "<missing>", which fails a comparison with a clear text
// where a null pointer would crash.
QString labelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Drawn on around a column or row (antialiased lines spread over two pixels).
bool isLit(const QImage &image, int x, int y)
{
    // Also looks one pixel to the left and one above, so callers must pass x and y of at least 1.
    // Any lightness above 0 counts, which works because the overlay's ground is pure black, as
    // emptyOverlay() checks.
    for (const QPoint &p : {QPoint(x, y), QPoint(x - 1, y), QPoint(x, y - 1)}) {
        if (image.pixelColor(p).lightness() > 0)
            return true;
    }
    return false;
}

} // namespace

// The position tip of the canvas cells and the overlay of the calibration blocks and boards.
class tst_PositionWnds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void tipForm();
    void tipFollowsCells();
    void emptyOverlay();
    void overlayOfBlocksAndBoards();
    void overlayDropsDeletedBlocks();
    void showBoxRepaintsOnChange();
    void portLabels_data();
    void portLabels();
};

void tst_PositionWnds::initTestCase()
{
    // When this fails, Qt Test skips the test slots, so they can rely on the services.
    QVERIFY(initServices());
}

void tst_PositionWnds::cleanup()
{
    // Without this, blocks read in one test would still be in the document the next test asks for,
    // and emptyOverlay() would not find it empty.
    CorrectManger::clearDocuments();
}

void tst_PositionWnds::tipForm()
{
    GraphicsPosTipWnd tip;
    QVERIFY(tip.isValid());
    // The plain tip window reports itself invalid, so isValid() tells the two apart.
    QVERIFY(!GraphicsToolTipWnd().isValid());
    QCOMPARE(tip.objectName(), QStringLiteral("GraphicsPosTipWnd"));
    QCOMPARE(tip.size(), QSize(240, 148));
    QCOMPARE(tip.windowTitle(), QStringLiteral("Form"));
    const auto *frame = tip.findChild<QFrame *>(QStringLiteral("frame"));
    QVERIFY(frame);
    const auto *grid = frame->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->horizontalSpacing(), 14);
    QCOMPARE(tip.layout()->contentsMargins(), QMargins(24, 24, 24, 24));
    const QStringList captions{"Coordinate X:", "Coordinate Y:", "Width * Height:"};
    const QStringList values{"label_valueX", "label_valueY", "label_valueWH"};
    // Column 0 holds the captions and column 1 the values, which read "0" until a cell is given.
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget())->text(), captions.at(row));
        QCOMPARE(grid->itemAtPosition(row, 1)->widget()->objectName(), values.at(row));
        QCOMPARE(labelText(tip, qPrintable(values.at(row))), QStringLiteral("0"));
    }
}

void tst_PositionWnds::tipFollowsCells()
{
    CusGraphicsScene scene;
    auto *cell = new CusGraphicsRectItem(&scene);
    cell->setRect(QRectF(192, 0, 128, 128));
    scene.addItem(cell);
    auto *seam = new CusGraphicsLineItem(&scene);
    scene.addItem(seam);
    GraphicsPosTipWnd tip;
    tip.updateGraphicsItem(cell);
    QCOMPARE(tip.getGraphicsItem(), cell);
    // The expected position is asked of the item itself, so the test does not depend on how the
    // scene places it.
    const QRect expected = cell->relativeSceneRect().toRect();
    QCOMPARE(labelText(tip, "label_valueX"), QString::number(expected.x()));
    QCOMPARE(labelText(tip, "label_valueY"), QString::number(expected.y()));
    QCOMPARE(labelText(tip, "label_valueWH"), QStringLiteral("128*128"));
    // Adds a literal check of 192 where the scene leaves the cell at the position it was given.
    if (expected.topLeft() == QPoint(192, 0))
        QCOMPARE(labelText(tip, "label_valueX"), QStringLiteral("192"));

    // A seam line, or no item, leaves the values as they were.
    tip.updateGraphicsItem(seam);
    // The tip remembers the seam as its current item although it shows none of its values.
    QCOMPARE(tip.getGraphicsItem(), seam);
    QCOMPARE(labelText(tip, "label_valueWH"), QStringLiteral("128*128"));
    tip.updateGraphicsItem(nullptr);
    QCOMPARE(labelText(tip, "label_valueX"), QString::number(expected.x()));
}

void tst_PositionWnds::emptyOverlay()
{
    TestPositionWnd overlay(true);
    QCOMPARE(overlay.objectName(), QStringLiteral("TestPositionWnd"));
    QVERIFY(overlay.windowFlags() & Qt::FramelessWindowHint);
    // The overlay must not take the focus from the window the user works in.
    QVERIFY(overlay.testAttribute(Qt::WA_ShowWithoutActivating));
    // With this policy Qt builds the context menu from the widget's actions, so "Hide" is its one
    // entry.
    QCOMPARE(overlay.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(overlay.actions().size(), 1);
    QCOMPARE(overlay.actions().first()->text(), QStringLiteral("Hide"));

    // The document of a card whose connection has not been read holds no blocks, so screen, boxes
    // and boards are all zero.
    overlay.updatePositions(CorrectManger::documentOf(CardHandle::inUse()));
    QCOMPARE(overlay.screenSize(), QSize(0, 0));
    QCOMPARE(overlay.boxCount(), 0);
    QCOMPARE(overlay.lightBoardCount(), quint16(0));

    // There is no screen to take a size from, so the overlay gets one by hand; otherwise there
    // would be nothing to grab.
    overlay.resize(20, 10);
    // grab() paints before it returns, so the signal is there without waiting.
    QSignalSpy done(&overlay, &TestPositionWnd::paintDone);
    const QImage image = overlay.grab().toImage();
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().value<QObject *>(), &overlay);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::black));
    }

    overlay.show();
    overlay.actions().first()->trigger();
    QVERIFY(!overlay.isVisible());
}

void tst_PositionWnds::overlayOfBlocksAndBoards()
{
    // Two by two cabinets of 64 by 32 make a screen of 128 by 64. Boards of 32 by 16 fit four to a
    // cabinet, so 4 boxes and 16 boards are expected.
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    QVERIFY(CorrectManger::documentOf(CardHandle::inUse())->initFromConnection(connection));
    TestPositionWnd overlay(true);
    overlay.updatePositions(CorrectManger::documentOf(CardHandle::inUse()));
    QCOMPARE(overlay.screenSize(), QSize(128, 64));
    QCOMPARE(overlay.size(), QSize(128, 64));
    QCOMPARE(overlay.boxCount(), 4);
    QCOMPARE(overlay.lightBoardCount(), quint16(16));
    // Moving changes the corner and must leave the size taken from the screen.
    overlay.moveTo(10, 20);
    QCOMPARE(overlay.geometry(), QRect(10, 20, 128, 64));

    // Boxes: the cabinet outlines; the board lines inside a cabinet are not drawn.
    QImage boxes = overlay.grab().toImage();
    // x = 64 is the edge between the left and right cabinets, and y = 32 below the edge between
    // the upper and lower ones.
    QVERIFY(isLit(boxes, 64, 10));
    QVERIFY(isLit(boxes, 10, 32));
    // x = 32 is the edge between two boards of one cabinet, so it is dark while boxes are shown.
    QVERIFY(!isLit(boxes, 32, 3));
    // Switches from cabinet outlines to board outlines; x = 32 and y = 16 are board edges and must
    // now be lit.
    overlay.setShowBox(false);
    QImage boards = overlay.grab().toImage();
    QVERIFY(isLit(boards, 32, 3));
    QVERIFY(isLit(boards, 5, 16));
}

void tst_PositionWnds::overlayDropsDeletedBlocks()
{
    VDLConnection *connection = loadWall(gridConnection(2, 2, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(manager->initFromConnection(connection));
    TestPositionWnd overlay(false);
    overlay.updatePositions(CorrectManger::documentOf(CardHandle::inUse()));
    QCOMPARE(overlay.lightBoardCount(), quint16(16));
    // The overlay hears of the deletion through this signal; updatePositions() is not called again
    // before the counts are checked.
    QSignalSpy cleared(manager, &CorrectDataHelperManger::sig_blocksCleared);

    // The wiring read again drops the blocks: the overlay lets go of them and draws nothing.
    manager->clearHelpers();
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(overlay.lightBoardCount(), quint16(0));
    QCOMPARE(overlay.boxCount(), 0);
    QCOMPARE(overlay.screenSize(), QSize(0, 0));
    // The size from the earlier layout is set again, so the probed points are the same ones that
    // were lit while blocks existed.
    overlay.resize(128, 64);
    const QImage image = overlay.grab().toImage();
    QVERIFY(!isLit(image, 32, 3));
    QVERIFY(!isLit(image, 64, 10));
}

void tst_PositionWnds::showBoxRepaintsOnChange()
{
    TestPositionWnd overlay(true);
    overlay.resize(40, 40);
    QSignalSpy done(&overlay, &TestPositionWnd::paintDone);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    // The first paint has to be over before the spy is cleared, or it would be counted below.
    QTRY_VERIFY(!done.isEmpty());
    done.clear();
    // The value is already true, so this call must not ask for a repaint; the next one changes it
    // and causes the single paint.
    overlay.setShowBox(true);
    overlay.setShowBox(false);
    QVERIFY(done.wait());
    QCOMPARE(done.size(), 1);
    QVERIFY(!overlay.showBox());
}

void tst_PositionWnds::portLabels_data()
{
    QTest::addColumn<BackupMap>("backups");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("label");
    // The key is the backup port and the value the port it backs up: port 1 stands in for port 0.
    // Ports count from 0 and labels from 1, so both ports read "1|2".
    const BackupMap oneBackup{{1, 0}};
    QTest::newRow("no backups") << BackupMap() << 3 << "4";
    QTest::newRow("source port") << oneBackup << 0 << "1|2";
    QTest::newRow("backup port") << oneBackup << 1 << "1|2";
    QTest::newRow("unrelated port") << oneBackup << 2 << "3";
    // Ports 5 and 3 both back up port 2. The label names the smaller one, 3, which reads as 4.
    QTest::newRow("two backups: the smallest") << BackupMap{{5, 2}, {3, 2}} << 2 << "3|4";
}

void tst_PositionWnds::portLabels()
{
    QFETCH(BackupMap, backups);
    QFETCH(int, port);
    QFETCH(QString, label);
    QCOMPARE(TestPositionWnd::portLabel(port, backups), label);
}

QTEST_MAIN(tst_PositionWnds)
#include "tst_positionwnds.moc"
