/*
 * Checks the cells and seams of the canvas and the tip window they share: default looks, text
 * fitting, limits on movement, selection, hover colours and lifetime. Simple properties are read
 * from items built on their own, while interaction tests let a scene lay out a grid and then send
 * it events at known coordinates. With 100 by 100 cells the first cell's centre is (50, 50), the
 * second's is (150, 50), and the first cell's top seam passes through (50, 0).
 */
#include "CanvasTestSupport.h"
#include "CusGraphicsLineItem.h"
#include "CusGraphicsRectItem.h"
#include "CusGraphicsScene.h"
#include "GraphicsStyleHelper.h"
#include "GraphicsToolTipWnd.h"

#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

using namespace canvastest;

namespace {
// A tip that counts as ready, as the pages' own tips do once they are filled.
class ReadyTip : public GraphicsToolTipWnd
{
public:
    // The base class keeps the flag within reach of subclasses; setting it here spares the test
    // from filling a real tip.
    ReadyTip() { m_bValid = true; }
    void updateGraphicsItem(QGraphicsItem *item) override
    {
        // The base still does its work, so the count is added without changing how the tip
        // behaves.
        GraphicsToolTipWnd::updateGraphicsItem(item);
        ++updates;
    }
    int updates = 0;
};

// Paints into an off-screen image, so neither a view nor a scene is needed; the size is known only
// after paint has run, because fitting happens there.
int paintedFontSize(CusGraphicsRectItem &cell)
{
    QImage image(800, 600, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    cell.paint(&painter, &option, nullptr);
    return cell.lastDrawnFontSize();
}
} // namespace

class tst_CanvasItems : public QObject
{
    Q_OBJECT
private slots:
    void styleDefaults();
    void itemDefaults();
    void showIndex_data();
    void showIndex();
    void negativeTextFlagsFallBack();
    void textFitting_data();
    void textFitting();
    void positionStaysInsideScene();
    void arrowKeysMoveOnlyInEditMode_data();
    void arrowKeysMoveOnlyInEditMode();
    void shiftClickTogglesLikeCtrl();
    void disabledSeamRefusesSelection();
    void seamColours();
    void userObjectLookup();
    void hoverSchedulesTip();
    void tipForgetsDestroyedCell();
};

void tst_CanvasItems::styleDefaults()
{
    GraphicsStyleHelper style;
    QCOMPARE(style.getModuleFontSize(), 35);
    QCOMPARE(style.getBorderSize(), 2);
    QCOMPARE(style.getModuleItemColor(), QColor("#AFEEEE"));
    QCOMPARE(style.getModuleBorderColor(), QColor("#E1FFFF"));
    QCOMPARE(style.getModuleTextColor(), QColor("#FFFFFFFF"));
    QCOMPARE(int(style.getModuleIndecAlignOrientation()), 1);
    QVERIFY(!style.getGraphicsToolTipWnd());
    QCOMPARE(style.getLineFillColor(), QColor("#797979"));
    QCOMPARE(style.getLineHoverFillColor(), QColor("#E1FFFF"));
    QCOMPARE(style.getLineSelectedFillColor(), QColor("#0085FF"));
    QVERIFY(!style.isModuleIndexVisibled());
    QCOMPARE(style.getModuleTextFlags(), 8193);

    // The page's tip window may go before the style; the style must not hand out a dead one.
    auto *tip = new GraphicsToolTipWnd;
    style.setGraphicsToolTipWnd(tip);
    QCOMPARE(style.getGraphicsToolTipWnd(), tip);
    delete tip;
    QVERIFY(!style.getGraphicsToolTipWnd());
}

void tst_CanvasItems::itemDefaults()
{
    CusGraphicsScene scene;
    // Declared after the scene, so it is destroyed first and its scene pointer stays valid to the
    // end.
    CusGraphicsRectItem cell(&scene);
    QCOMPARE(cell.type(), 65553);
    QCOMPARE(int(cell.flags()), 0x807);
    QCOMPARE(cell.pen().width(), 2);
    QVERIFY(cell.acceptHoverEvents());
    QCOMPARE(cell.getModuleIndex(), -1);
    QCOMPARE(cell.getTextFlags(), 8193);
    QCOMPARE(int(cell.getTextAlign()), 4);

    // The position keeps its fractions, while rect() rounds each of the four numbers by itself:
    // 10.4 to 10, 20.6 to 21, 100.4 to 100, 50.5 to 51. Rounding the right edge instead (110.8 to
    // 111) would give a width of 101.
    cell.setRect(QRectF(10.4, 20.6, 100.4, 50.5));
    QCOMPARE(cell.pos(), QPointF(10.4, 20.6));
    QCOMPARE(cell.relativeRect(), QRectF(0, 0, 100.4, 50.5));
    QCOMPARE(cell.rect(), QRectF(10, 21, 100, 51));

    CusGraphicsLineItem seam(&scene);
    QCOMPARE(seam.type(), 65554);
    QCOMPARE(int(seam.flags()), 0x807);
    QCOMPARE(seam.pen().width(), 8);
    QCOMPARE(seam.pen().color(), QColor("#797979"));
    QVERIFY(seam.isSelectable());
    QCOMPARE(int(seam.RankSign()), 0);
}

void tst_CanvasItems::showIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit gets a leading zero") << 7 << true << "07";
    QTest::newRow("two digits stay") << 12 << true << "12";
    QTest::newRow("hidden index empties the text") << 12 << false << "";
}

void tst_CanvasItems::showIndex()
{
    QFETCH(int, index);
    QFETCH(bool, show);
    QFETCH(QString, text);
    CusGraphicsRectItem cell(nullptr);
    // An earlier text shows that showIndex replaces it, even when the index is hidden and the
    // result is empty.
    cell.setText(QStringLiteral("old"));
    cell.setPosSign(1, 2, index);
    cell.showIndex(show);
    QCOMPARE(cell.getText(), text);
    QCOMPARE(cell.getRowSign(), 1);
    QCOMPARE(cell.getColSign(), 2);
}

void tst_CanvasItems::negativeTextFlagsFallBack()
{
    CusGraphicsRectItem cell(nullptr);
    cell.setTextFlags(Qt::AlignCenter);
    QCOMPARE(cell.getTextFlags(), int(Qt::AlignCenter));
    // A negative value brings back the default, not the centred flags set just before.
    cell.setTextFlags(-5);
    QCOMPARE(cell.getTextFlags(), 8193);
}

// The bounds are a range because the size that fits depends on the fonts of the machine; only that
// it shrank, or hit the floor of 1, is certain.
void tst_CanvasItems::textFitting_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("fits: drawn at its own size") << QSizeF(600, 300) << "07" << 20 << 20 << 20;
    QTest::newRow("too long: shrinks") << QSizeF(200, 100) << "a label that is far too long" << 35 << 1 << 34;
    QTest::newRow("tiny cell: never below 1 point") << QSizeF(4, 4) << "01-12 cabinet" << 35 << 1 << 1;
}

void tst_CanvasItems::textFitting()
{
    QFETCH(QSizeF, size);
    QFETCH(QString, text);
    QFETCH(int, fontSize);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    CusGraphicsRectItem cell(nullptr);
    cell.setRect(QRectF(QPointF(0, 0), size));
    cell.setText(text);
    cell.setFontSize(fontSize);
    const int drawn = paintedFontSize(cell);
    QVERIFY2(drawn >= lowest && drawn <= highest, qPrintable(QString::number(drawn)));
}

void tst_CanvasItems::positionStaysInsideScene()
{
    CusGraphicsScene scene;
    auto *cell = new CusGraphicsRectItem(&scene);
    cell->setRect(QRectF(10, 10, 50, 50));
    scene.addItem(cell);
    // Each axis is clamped by itself: both negative values become 0 here, while below only x is
    // cut, from 40000 to 32767, and y stays 100. The limit holds for the top-left corner, so the
    // cell's 50 pixel width may reach past it.
    cell->setPos(-30, -1);
    QCOMPARE(cell->pos(), QPointF(0, 0));
    cell->setPos(40000, 100);
    QCOMPARE(cell->pos(), QPointF(32767, 100));
}

void tst_CanvasItems::arrowKeysMoveOnlyInEditMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("edit, right") << 2 << int(Qt::Key_Right) << false << QPointF(11, 10);
    // A held key moves 5 at a time, from 10 to 15, and a single press moves 1.
    QTest::newRow("edit, held down") << 2 << int(Qt::Key_Down) << true << QPointF(10, 15);
    QTest::newRow("edit, left") << 2 << int(Qt::Key_Left) << false << QPointF(9, 10);
    QTest::newRow("plain mode keeps it") << 0 << int(Qt::Key_Right) << false << QPointF(10, 10);
}

void tst_CanvasItems::arrowKeysMoveOnlyInEditMode()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(QPointF, expected);
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::BaseMode(mode));
    // The scene has to be active and the cell has to be in it before the focus is set; otherwise
    // hasFocus() is false and the key never reaches the cell.
    activate(scene);
    auto *cell = new CusGraphicsRectItem(&scene);
    cell->setRect(QRectF(10, 10, 50, 50));
    scene.addItem(cell);
    cell->setFocus();
    QVERIFY(cell->hasFocus());
    // Qualified because the fetched variable `key` hides the function of that name.
    canvastest::key(&scene, key, Qt::NoModifier, QEvent::KeyPress, autoRepeat);
    QCOMPARE(cell->pos(), expected);

    if (mode == 2) {
        // A held Up would take y from 3 to -2; the clamp stops it at 0 and x stays 2.
        cell->setPos(2, 3);
        canvastest::key(&scene, Qt::Key_Up, Qt::NoModifier, QEvent::KeyPress, true);
        QCOMPARE(cell->pos(), QPointF(2, 0));
    }
}

void tst_CanvasItems::shiftClickTogglesLikeCtrl()
{
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::PlainMode);
    scene.directionalAddModules(1, 2, 100, 100);
    auto cells = scene.moduleItems();
    click(scene, QPointF(50, 50));
    QVERIFY(cells[0]->isSelected());
    // The first Shift click adds the second cell to the selection and the next one takes it out
    // again; a plain click would have replaced the selection.
    click(scene, QPointF(150, 50), Qt::ShiftModifier);
    QVERIFY(cells[0]->isSelected());
    QVERIFY(cells[1]->isSelected());
    click(scene, QPointF(150, 50), Qt::ShiftModifier);
    QVERIFY(!cells[1]->isSelected());
}

void tst_CanvasItems::disabledSeamRefusesSelection()
{
    CusGraphicsScene scene;
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    scene.directionalAddModules(1, 1, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *seam = scene.lineItems().first();
    seam->setDisableSelected(true);
    // Connected after the seam was made and disabled, so just the two attempts below are counted.
    QSignalSpy counts(&scene, &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    for (int attempt = 0; attempt < 2; ++attempt)
        seam->setSelected(true);
    QVERIFY(!seam->isSelected());
    QCOMPARE(counts.count(), 2); // told "deselected" at each attempt
    QCOMPARE(counts.last().at(0).toInt(), 0);
    QVERIFY(scene.selectedLineItems().isEmpty());
}

void tst_CanvasItems::seamColours()
{
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::PlainMode);
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    scene.directionalAddModules(1, 1, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *top = scene.lineItems().first();
    QCOMPARE(top->data(0).toInt(), 2);

    move(scene, QPointF(50, 0));
    // The steps depend on each other: hovering sets the light colour, clearing the focus state
    // leaves it, setting the focus state replaces it, and leaving the seam restores the default
    // colour.
    QCOMPARE(top->pen().color(), QColor("#E1FFFF"));
    top->updateFouseState(false); // the hover colour stays
    QCOMPARE(top->pen().color(), QColor("#E1FFFF"));
    top->updateFouseState(true);
    QCOMPARE(top->pen().color(), QColor("#3AA0FF"));
    // The middle of the cell is off the seam, so this move ends the hover.
    move(scene, QPointF(50, 50));
    QCOMPARE(top->pen().color(), QColor("#797979"));

    top->setDisableSelected(true);
    // Disabling wins over the focus state as well: the colour stays the default one.
    top->updateFouseState(true);
    QCOMPARE(top->pen().color(), QColor("#797979"));
    move(scene, QPointF(50, 0));
    QCOMPARE(top->pen().color(), QColor("#797979")); // no hover colour on a disabled seam
}

void tst_CanvasItems::userObjectLookup()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(1, 1, 100, 60, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *top = scene.lineItems().first();
    // Looks an object up by the value stored in its data(0). The one for 2 sits halfway along the
    // 100 wide top seam, at (50, 0); an unknown value such as 7 gives null.
    QGraphicsObject *middle = top->userObject(QVariant(2));
    QVERIFY(middle);
    QCOMPARE(middle->data(0).toInt(), 2);
    QCOMPARE(middle->pos(), QPointF(50, 0));
    QVERIFY(!top->userObject(QVariant(7)));

    top->removeUserObject(middle);
    QVERIFY(!top->userObject(QVariant(2)));
    // The seam began with three objects, so removing one leaves two.
    QCOMPARE(top->userObjects().size(), 2);
    top->clearUserObjects();
    QVERIFY(top->userObjects().isEmpty());
}

void tst_CanvasItems::hoverSchedulesTip()
{
    CusGraphicsScene scene;
    ReadyTip tip;
    // Set before the grid is built, so the cells can report this tip from the start.
    scene.getStyleHelper()->setGraphicsToolTipWnd(&tip);
    scene.directionalAddModules(1, 1, 100, 100);
    CusGraphicsRectItem *cell = scene.moduleItems().first();
    QCOMPARE(cell->toolTipWnd(), &tip);

    move(scene, QPointF(30, 40));
    // The cell is handed to the tip during the move itself, while showing waits for a timer; hence
    // a direct comparison here and polling for visibility below.
    QCOMPARE(tip.updates, 1);
    QCOMPARE(tip.getGraphicsItem(), cell);
    QTRY_VERIFY(tip.isVisible());
    // The helper uses the scene position as the screen position too, so the tip is expected at the
    // same numbers.
    QCOMPARE(tip.pos(), QPoint(30, 40));

    cell->hideToolTipWnd();
    QVERIFY(!tip.isVisible());

    // Not selectable (seam view): no tip.
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    // Leaves the 100 by 100 cell first, so the move back counts as a new entry; without it the
    // unchanged count would prove nothing.
    move(scene, QPointF(300, 300));
    move(scene, QPointF(60, 60));
    QCOMPARE(tip.updates, 1);
}

void tst_CanvasItems::tipForgetsDestroyedCell()
{
    CusGraphicsScene scene;
    ReadyTip tip;
    scene.getStyleHelper()->setGraphicsToolTipWnd(&tip);
    scene.directionalAddModules(1, 2, 100, 100);
    // No event loop runs between this move and the deletion, so the tip is still waiting to be
    // shown when its cell goes.
    move(scene, QPointF(50, 50));
    QCOMPARE(tip.getGraphicsItem(), scene.moduleItems().first());

    scene.clearModuleItem(scene.moduleItems().first());
    QVERIFY(!tip.getGraphicsItem());
    // The pending timer must stop along with the pointer, or the tip would open for a cell that no
    // longer exists. The timer is found by its object name, so renaming it breaks this line.
    QVERIFY(!tip.findChild<QTimer *>(QStringLiteral("showTimer"))->isActive());

    // The remaining cell keeps its place at x 100 to 200 but is now first in the list. This second
    // round covers deleting all cells at once instead of one.
    move(scene, QPointF(150, 50));
    QCOMPARE(tip.getGraphicsItem(), scene.moduleItems().first());
    scene.deleteAllBoxes();
    QVERIFY(!tip.getGraphicsItem());
}

// Supplies main() with a QApplication, which the tip widget and the fonts need; the moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_CanvasItems)
#include "tst_canvasitems.moc"
