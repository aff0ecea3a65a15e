/*
 * Checks the canvas scene: how it lays out a grid of cells, gives each cell its edge lines with
 * three text labels each, indexes those lines, and tears everything down again. Tests fill a scene
 * through directionalAddModules(), passing true as the last argument when they need the lines, and
 * read the result back through the scene's lists, lookups and indexes. Expected values are plain
 * geometry worked out from the grid size given in the test. Label texts have two homes, a shared
 * shown text and the label's own document, and reading a label through its line moves the text
 * from the first to the second. Several tests rely on creation order, column by column for cells
 * and a fixed order of edges within a cell.
 */
#include "CusGraphicsLineItem.h"
#include "CusGraphicsScene.h"
#include "GraphicsMenuBar.h"
#include "GraphicsMouseOperationTipWnd.h"
#include "SeamLabel.h"

#include <QGraphicsTextItem>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Exposes the scene's protected lookups.
class Scene : public CusGraphicsScene
{
public:
    using CusGraphicsScene::findModuleItem;
    using CusGraphicsScene::findModuleItems;
};

// Searches all cells for each position, because moduleItems() is in creation order, not in the
// order seen. A missing cell adds nothing and a doubled one adds two numbers, so either makes the
// list differ from the expected grid.
QList<int> indexGrid(const CusGraphicsScene &scene)
{
    QList<int> byPosition; // row by row, as the grid is seen
    for (int row = 0; row < scene.rowCount(); ++row) {
        for (int col = 0; col < scene.columnCount(); ++col) {
            for (CusGraphicsRectItem *cell : scene.moduleItems()) {
                if (cell->getRowSign() == row && cell->getColSign() == col)
                    byPosition << cell->getModuleIndex();
            }
        }
    }
    return byPosition;
}

// The scene's top left corner, where a 100 x 60 cell's top seam has its labels, as a view draws it.
QImage drawn(QGraphicsScene &scene)
{
    // Source and target are both 200 x 120, so nothing is scaled and scene point (0, 0) lands on
    // pixel (20, 20). The 20 unit border catches what reaches past the cell's top left corner.
    QImage image(200, 120, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill two drawings of the same scene could
    // compare as different.
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), QRectF(-20, -20, 200, 120));
    return image;
}
} // namespace

// The scenes are built without a view, so the checks read item state, or a rendering made by
// drawn(), instead of a window.
class tst_CanvasScene : public QObject
{
    Q_OBJECT
private slots:
    void constructorState();
    void numbering_data();
    void numbering();
    void directionalAlignment_data();
    void directionalAlignment();
    void seamsOfTwoByTwo();
    void seamLabels();
    void shortSeamLabelsShareAPoint();
    void shownLabelTexts_data();
    void shownLabelTexts();
    void labelsByNumber();
    void seamIndexesAndBands();
    void getItems();
    void findingCells();
    void rebuildOnGridSetters();
    void columnAndRowResizing();
    void moduleBoundingRectGrowth();
    void textAndColours();
    void removingOneCell();
    void clearingForgetsEverything();
    void layoutSignals();
};

void tst_CanvasScene::constructorState()
{
    CusGraphicsScene scene;
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 32767, 32767));
    QCOMPARE(scene.sceneMode(), CusGraphicsScene::LinkMode);
    QCOMPARE(scene.focusObjectType(), CusGraphicsScene::ModuleFocus);
    QVERIFY(scene.isInteractive());
    // Menu bar and mouse help exist from construction on, hidden, and the menu bar has no parent
    // widget yet.
    QVERIFY(scene.operationMenuBar());
    QVERIFY(scene.operationMenuBar()->isHidden());
    QVERIFY(!scene.operationMenuBar()->parentWidget());
    QVERIFY(scene.mouseOperationTipWnd());
    QVERIFY(scene.mouseOperationTipWnd()->isHidden());
    QVERIFY(!scene.isShowMenuBar());
    QCOMPARE(scene.rowCount(), 0);
    QCOMPARE(scene.itemOffset(), QPoint(0, 0));
    // The plain border size; building a grid with lines raises it to 8, as seamsOfTwoByTwo()
    // checks.
    QCOMPARE(scene.getStyleHelper()->getBorderSize(), 2);
    QCOMPARE(scene.selectionRange(), 0);
    QVERIFY(!scene.isSingleSelectionMode());
}

void tst_CanvasScene::numbering_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<int>>("grid");
    // The lists are read row by row for 2 rows and 3 columns. Counting down gives the columns 1 2,
    // 3 4 and 5 6, so the top row reads 1, 3, 5 and the bottom row 2, 4, 6.
    QTest::newRow("down each column") << 1 << QList<int>{1, 3, 5, 2, 4, 6};
    QTest::newRow("along each row") << 0 << QList<int>{1, 2, 3, 4, 5, 6};
}

void tst_CanvasScene::numbering()
{
    QFETCH(int, orientation);
    QFETCH(QList<int>, grid);
    CusGraphicsScene scene;
    // Set before the cells are added, since indexGrid() reads the numbers they got on creation.
    // The test data holds a plain int, hence the cast.
    scene.getStyleHelper()->setModuleIndecAlignOrientation(GraphicsStyleHelper::EModuleIndexAlignOrientation(orientation));
    scene.directionalAddModules(2, 3, 100, 50);
    QCOMPARE(indexGrid(scene), grid);
    // Creation order is column by column, top to bottom.
    QCOMPARE(scene.moduleItems().at(1)->getRowSign(), 1);
    QCOMPARE(scene.moduleItems().at(1)->getColSign(), 0);
}

// The offsets follow from the grid built in the test: 3 x 100 = 300 wide and 2 x 50 = 100 high, in
// a scene of 32767 x 32767.
void tst_CanvasScene::directionalAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("top left") << 0 << QPoint(0, 0);
    // Right aligned means 32767 - 300 = 32467; bottom aligned means 32767 - 100 = 32667.
    QTest::newRow("top right") << 1 << QPoint(32467, 0);
    QTest::newRow("bottom left") << 2 << QPoint(0, 32667);
    QTest::newRow("bottom right") << 3 << QPoint(32467, 32667);
    // Half the free space is 16233.5 by 16333.5, and the integer offset drops the fractions.
    QTest::newRow("centre, truncated") << 4 << QPoint(16233, 16333);
    QTest::newRow("unknown is top left") << 9 << QPoint(0, 0);
}

void tst_CanvasScene::directionalAlignment()
{
    QFETCH(int, align);
    QFETCH(QPoint, offset);
    CusGraphicsScene scene;
    scene.directionalAddModules(2, 3, 100, 50, CusGraphicsScene::modulesAlign(align));
    QCOMPARE(scene.itemOffset(), offset);
    QCOMPARE(*scene.itemOffsetPtr(), offset);
    QCOMPARE(scene.moduleArea(), QRectF(offset, QSizeF(300, 100)));
    QCOMPARE(scene.modulesTopLeft(), QPointF(offset));
    QCOMPARE(scene.moduleItems().first()->pos(), QPointF(offset));
    // An item's position carries the offset, while the relative rectangle leaves it out, so these
    // two checks hold for any alignment. The last cell is column 2, row 1: (200, 50).
    QCOMPARE(scene.moduleItems().first()->relativeSceneRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(scene.moduleItems().last()->relativeSceneRect(), QRectF(200, 50, 100, 50));
    // The style's colours are applied to every cell.
    QCOMPARE(scene.moduleItems().first()->getItemColor(), QColor("#AFEEEE"));
}

void tst_CanvasScene::seamsOfTwoByTwo()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(2, 2, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    // Four cells with four edges each. Neighbours do not share a line item: an inner border has
    // two, one from each cell.
    QCOMPARE(scene.lineItems().size(), 16);
    QCOMPARE(scene.getStyleHelper()->getBorderSize(), 8);
    int shared = 0;
    for (CusGraphicsLineItem *line : scene.lineItems()) {
        const int kind = line->data(0).toInt();
        QVERIFY(kind >= 1 && kind <= 4);
        // Kind 3 is a right edge and kind 4 a bottom one, as the checks below and seamLabels()
        // show. RankSign() is 1 for kinds 1 and 3, the vertical ones, and 0 for 2 and 4.
        QCOMPARE(int(line->RankSign()), (kind == 1 || kind == 3) ? 1 : 0);
        QCOMPARE(line->zValue(), 2.0);
        QVERIFY(line->acceptHoverEvents());
        QCOMPARE(line->borderSize(), 8);
        for (int role : {4, 5, 6})
            QCOMPARE(line->data(role).toInt(), 128);
        QVERIFY(line->externalRectItem());
        // Role 1 is set only on lines that lie between two cells. Validity has to be tested first,
        // because an unset role also reads as false, which is a real value for kinds 1 and 2.
        if (line->data(1).isValid()) {
            ++shared;
            QCOMPARE(line->data(1).toBool(), kind == 3 || kind == 4);
        }
    }
    // A 2 x 2 grid has four inner borders with two lines each.
    QCOMPARE(shared, 8);
    // Bottom and right edges carry their inner line one unit inwards.
    CusGraphicsLineItem *bottom = scene.lineItems().at(1);
    // Within a cell the lines are stored in a fixed order: index 0 is the top edge, 1 the bottom
    // and 3 the right. Other tests pick lines by these indexes.
    QCOMPARE(bottom->data(0).toInt(), 4);
    QCOMPARE(bottom->line(), QLineF(0, 100, 100, 100));
    QCOMPARE(bottom->relativeLineF(), QLineF(0, 99, 100, 99));
    QCOMPARE(scene.lineItems().at(3)->relativeLineF(), QLineF(99, 0, 99, 100));
}

void tst_CanvasScene::seamLabels()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(1, 1, 100, 60, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *right = scene.lineItems().at(3);
    QCOMPARE(right->data(0).toInt(), 3);
    const QList<QGraphicsObject *> labels = right->userObjects();
    QCOMPARE(labels.size(), 3);
    // Start, middle and end of the seam from (100, 0) to (100, 60). The last label sits 20 units
    // before the end, so at y = 60 - 20 = 40.
    const QList<QPointF> at{QPointF(100, 0), QPointF(100, 30), QPointF(100, 40)};
    for (int n = 1; n <= 3; ++n) {
        auto *label = qobject_cast<QGraphicsTextItem *>(labels.at(n - 1));
        QVERIFY(label);
        QCOMPARE(label->toPlainText(), QStringLiteral("1.0"));
        // Role 0 holds the label's number from 1 to 3, and the role equal to that number holds a
        // flag that starts as false.
        QCOMPARE(label->data(0).toInt(), n);
        QCOMPARE(label->data(n).toBool(), false);
        QCOMPARE(label->defaultTextColor(), QColor(255, 255, 255, 153));
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->zValue(), 4.0);
        QCOMPARE(label->pos(), at.at(n - 1));
        QVERIFY(!label->isVisible());
        QCOMPARE(label->scene(), &scene);
    }
    // A horizontal seam's end label sits 20 units before its end along x.
    QCOMPARE(scene.lineItems().at(0)->userObject(3)->pos(), QPointF(80, 0));
}

void tst_CanvasScene::shortSeamLabelsShareAPoint()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(1, 1, 40, 40, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *top = scene.lineItems().first();
    // On a 40 unit seam the middle is 20 and the end label is at 40 - 20 = 20. The two stay
    // separate items, told apart only by the number in role 0.
    QCOMPARE(top->userObject(2)->pos(), top->userObject(3)->pos());
    QCOMPARE(top->userObject(2)->data(0).toInt(), 2);
    QCOMPARE(top->userObject(3)->data(0).toInt(), 3);
}

// Each step is a verb with an optional argument: "show" calls showText(), "set" calls
// setPlainText(), "font" sets the point size, and anything else, here "read", fetches the label
// through its line. The text column is what must remain after the last step; the latest text
// written wins, whichever way it was written.
void tst_CanvasScene::shownLabelTexts_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("shown") << QStringList{"show 0.500"} << "0.500";
    QTest::newRow("shown twice") << QStringList{"show 0.500", "show 1.567"} << "1.567";
    QTest::newRow("shown, then read") << QStringList{"show 0.500", "read"} << "0.500";
    // Read once, the label has its document, on which a text may be set directly.
    QTest::newRow("read, shown, then set on the document") << QStringList{"read", "show 0.500", "set 2.000"}
                                                            << "2.000";
    QTest::newRow("read, set on the document, then shown") << QStringList{"read", "set 2.000", "show 0.008"}
                                                            << "0.008";
    // Held as a seam label (as a step holds it), it is read and written as any text item.
    QTest::newRow("set on a label never read") << QStringList{"set 2.000"} << "2.000";
    QTest::newRow("shown, then set on a label never read") << QStringList{"show 0.500", "set 2.000"} << "2.000";
    QTest::newRow("another font on a label never read") << QStringList{"show 0.500", "font 20"} << "0.500";
    QTest::newRow("shown after another font") << QStringList{"font 20", "show 0.500"} << "0.500";
}

// A label showing a shared text looks, measures and reads as one given the text by setPlainText.
void tst_CanvasScene::shownLabelTexts()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    // The same cell is built twice: in one scene the label goes through the steps, in the other an
    // ordinary text item serves as the reference.
    CusGraphicsScene shared;
    CusGraphicsScene own;
    for (CusGraphicsScene *scene : {&shared, &own})
        scene->directionalAddModules(1, 1, 100, 60, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsLineItem *sharedTop = shared.lineItems().first();
    // label() returns the label without giving it a document, whereas userObject() does so.
    // Fetching it with userObject() here would turn each "never read" row into a row that starts
    // with a read.
    SeamLabel *label = sharedTop->label(2);
    QVERIFY(label);
    label->show();
    // The reference is read straight away, so it works from its own document throughout.
    auto *ownLabel = qobject_cast<QGraphicsTextItem *>(own.lineItems().first()->userObject(2));
    ownLabel->show();
    // A label nobody has read looks as one that has its document.
    const QImage before = drawn(shared);
    QCOMPARE(before, drawn(own));
    // The reference gets the final text before the steps run, so only the end states are
    // comparable, not the states in between.
    ownLabel->setPlainText(text);

    for (const QString &step : qAsConst(steps)) {
        // Takes everything after the first space; for "read", which has none, the argument is
        // empty.
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("show")))
            label->showText(argument);
        else if (step.startsWith(QLatin1String("set")))
            label->setPlainText(argument);
        else if (step.startsWith(QLatin1String("font"))) {
            // The font goes to both labels, since otherwise the comparisons of size, shape and
            // image below would differ for a reason other than the text.
            QFont font = label->font();
            font.setPointSize(argument.toInt());
            label->setFont(font);
            ownLabel->setFont(font);
        } else
            QCOMPARE(sharedTop->userObject(2), label);
    }
    QCOMPARE(label->toPlainText(), text);
    QCOMPARE(label->font(), ownLabel->font());
    // Geometry and hit tests are compared with the reference, not with fixed numbers, because they
    // depend on the fonts installed.
    QCOMPARE(label->boundingRect(), ownLabel->boundingRect());
    QCOMPARE(label->shape(), ownLabel->shape());
    QCOMPARE(label->contains(QPointF(2, 2)), ownLabel->contains(QPointF(2, 2)));
    QCOMPARE(label->contains(QPointF(-1, 2)), ownLabel->contains(QPointF(-1, 2)));
    QCOMPARE(drawn(shared), drawn(own));
    // Guards against both drawings being equal only because the label never changed: it starts as
    // "1.0", and no row ends with that text.
    QVERIFY(drawn(shared) != before);
    // Read through its seam, the label's document holds the text, which looks the same.
    QCOMPARE(qobject_cast<QGraphicsTextItem *>(sharedTop->userObject(2))->toPlainText(), text);
    // After the handover the shown text is gone, so the text has one home at a time and the two
    // cannot disagree.
    QVERIFY(!label->hasShownText());
    QCOMPARE(label->boundingRect(), ownLabel->boundingRect());
    QCOMPARE(drawn(shared), drawn(own));
    // Every way of reading the labels hands their texts over.
    label->showText(QStringLiteral("0.992"));
    // The list counts from 0, so index 1 is label number 2, the one just given its text.
    QCOMPARE(qobject_cast<QGraphicsTextItem *>(sharedTop->userObjects().at(1))->toPlainText(),
             QStringLiteral("0.992"));
}

void tst_CanvasScene::labelsByNumber()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(2, 1, 100, 60, CusGraphicsScene::AlignTopLeft, true);
    for (CusGraphicsLineItem *line : scene.lineItems()) {
        // Numbers 0 and 4 lie outside the three labels; both lookups have to agree there as well.
        for (int n : {0, 1, 2, 3, 4})
            QCOMPARE(static_cast<QGraphicsObject *>(line->label(n)), line->userObject(n));
    }
    CusGraphicsLineItem *top = scene.lineItems().first();
    // Removing number 2 must not shift number 3 down: labels are found by the number they carry,
    // not by their place in the list.
    top->removeUserObject(top->label(2));
    QVERIFY(!top->label(2));
    QCOMPARE(static_cast<QGraphicsObject *>(top->label(3)), top->userObject(3));
    // The list now has a single entry at index 0, yet it still answers to number 3 and not to
    // number 1.
    top->setUserObjects({top->userObject(3)});
    QVERIFY(!top->label(1));
    QVERIFY(top->label(3));
    top->clearUserObjects();
    QVERIFY(!top->label(3));
}

void tst_CanvasScene::seamIndexesAndBands()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(2, 2, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    // 16 lines, 4 shared pairs: 12 distinct keys, 6 per orientation.
    QCOMPARE(scene.allSeamsByRow().size(), std::size_t(12));
    QCOMPARE(scene.allSeamsByColumn().size(), std::size_t(12));
    // Three rows of horizontal borders across two columns make 6 keys, and the vertical ones
    // mirror this.
    QCOMPARE(scene.horizontalSeamsByRow().size(), std::size_t(6));
    QCOMPARE(scene.verticalSeamsByColumn().size(), std::size_t(6));
    for (const auto *index : {&scene.horizontalSeamsByRow(), &scene.verticalSeamsByRow()}) {
        for (const auto &entry : *index)
            QVERIFY(!entry.second.isEmpty());
    }
    int pairs = 0;
    for (const auto &entry : scene.allSeamsByRow()) {
        QVERIFY(entry.second.size() <= 2);
        pairs += entry.second.size() == 2;
        // The key is the bounding rectangle of the lines stored under it. Two lines on the same
        // inner border have equal rectangles, which is why they meet in one entry.
        for (CusGraphicsLineItem *line : entry.second)
            QCOMPARE(line->boundingRect(), entry.first);
    }
    QCOMPARE(pairs, 4);
    // Order A walks rows of seams top to bottom, order B columns left to right.
    qreal lastTop = -1e9;
    for (const auto &entry : scene.allSeamsByRow()) {
        QVERIFY(entry.first.top() >= lastTop);
        lastTop = entry.first.top();
    }
    qreal lastRight = -1e9;
    for (const auto &entry : scene.allSeamsByColumn()) {
        QVERIFY(entry.first.right() >= lastRight);
        lastRight = entry.first.right();
    }
    // Three row bands and three column bands, each once, spanning the whole scene.
    const QList<QRectF> bands = scene.bandRects();
    QCOMPARE(bands.size(), 6);
    // A band is as thick as the border, 8, centred on the seam: y = 100 gives 96 to 104, and x =
    // 200 in the next check gives 196 to 204. Lengthwise it covers the full 32767.
    QVERIFY(bands.contains(QRectF(QPointF(0, 96), QPointF(32767, 104))));
    QVERIFY(bands.contains(QRectF(QPointF(196, 0), QPointF(204, 32767))));
    QVERIFY(scene.guideLine());
    QVERIFY(!scene.guideLine()->isVisible());
}

void tst_CanvasScene::getItems()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(2, 3, 50, 50, CusGraphicsScene::AlignTopLeft, true);
    // 65553 selects the 6 cells and 65554 their 6 x 4 = 24 lines. The value is compared as a whole
    // and is not a mask: both joined with "or" give 65555, which matches no item.
    QCOMPARE(scene.getItems(65553).size(), 6);
    QCOMPARE(scene.getItems(65554).size(), 24);
    QCOMPARE(scene.getItems(65553 | 65554).size(), 0);
    QCOMPARE(scene.getItems(0).size(), 0);
    QCOMPARE(scene.getItems(65553).first(), static_cast<QGraphicsItem *>(scene.moduleItems().first()));
}

void tst_CanvasScene::findingCells()
{
    Scene scene;
    scene.directionalAddModules(3, 4, 10, 10);
    // The last cell of a 3 x 4 grid has number 12 whether counting runs along rows or down
    // columns.
    QCOMPARE(scene.findModuleItem(2, 3)->getModuleIndex(), 12);
    // For a single cell -1 is simply out of range and gives null, unlike in findModuleItems()
    // below.
    for (const QPoint &outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(3, 0), QPoint(0, 4)})
        QVERIFY(!scene.findModuleItem(outside.x(), outside.y()));
    // Here -1 means every row or every column: column 1 alone has 3 cells and row 2 alone has 4.
    // An index past the grid gives an empty list, even next to a -1.
    QCOMPARE(scene.findModuleItems(-1, -1).size(), 12);
    QCOMPARE(scene.findModuleItems(-1, 1).size(), 3);
    QCOMPARE(scene.findModuleItems(2, -1).size(), 4);
    QCOMPARE(scene.findModuleItems(1, 1).size(), 1);
    QCOMPARE(scene.findModuleItems(7, 7).size(), 0);
    QCOMPARE(scene.findModuleItems(-1, 9).size(), 0);
}

void tst_CanvasScene::rebuildOnGridSetters()
{
    CusGraphicsScene scene;
    scene.directionalAddModules(3, 3, 100, 50, CusGraphicsScene::AlignCenter);
    // Attached after the grid is built, because building it emits this signal too, as
    // layoutSignals() shows.
    QSignalSpy changed(&scene, &CusGraphicsScene::sig_sceneSettingChanged);
    scene.setColumnCount(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.moduleItems().size(), 12);
    QCOMPARE(scene.rowCount(), 3);
    QCOMPARE(scene.columnCount(), 4);
    QCOMPARE(scene.moduleWidth(), 100);
    QCOMPARE(scene.moduleHeight(), 50);
    // The rebuild keeps the row count and cell size but not the centring: the new grid starts at
    // (0, 0).
    QCOMPARE(scene.modulesTopLeft(), QPointF(0, 0));
    QCOMPARE(scene.moduleItems().first()->pos(), QPointF(0, 0));
    // The rebuild always numbers along rows.
    QCOMPARE(indexGrid(scene), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // An unchanged count must cause neither a rebuild nor a signal, so the total stays at 1.
    scene.setColumnCount(4);
    QCOMPARE(changed.count(), 1);
    // The arguments are rows, columns, cell width and cell height, despite the name. All four are
    // applied in one rebuild, hence a single further signal.
    scene.setModuleHeightAll(2, 2, 30, 40);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(scene.moduleItems().size(), 4);
    QCOMPARE(scene.moduleItems().last()->rect(), QRectF(30, 40, 30, 40));
}

void tst_CanvasScene::columnAndRowResizing()
{
    Scene scene;
    scene.directionalAddModules(2, 3, 100, 50);
    scene.setModuleHeightCol(99, 150, 60); // clamps to the last column
    // Only the cells of column 2 take the new size, and they keep their top left corners, so this
    // one still starts at y = 50.
    QCOMPARE(scene.findModuleItem(1, 2)->rect(), QRectF(200, 50, 150, 60));
    QCOMPARE(scene.findModuleItem(1, 1)->rect(), QRectF(100, 50, 100, 50));
    // Columns count from 1 in this call, so 1 resizes the cells at column index 0. Being 20 wider,
    // they push the next columns from x = 100 to 120 and from 200 to 220.
    scene.setModuleHeightCol(1, 120, 50);
    QCOMPARE(scene.findModuleItem(0, 0)->rect(), QRectF(0, 0, 120, 50));
    QCOMPARE(scene.findModuleItem(0, 1)->rect(), QRectF(120, 0, 100, 50));
    QCOMPARE(scene.findModuleItem(0, 2)->rect(), QRectF(220, 0, 150, 60));
    // The first row becomes cells of 100 x 80. Cell (0, 1) therefore moves back from x = 120 to
    // 100, and the row below starts at y = 80 instead of 50.
    scene.setModuleWidthRow(-3, 100, 80); // clamps to the first row
    QCOMPARE(scene.findModuleItem(0, 1)->rect(), QRectF(100, 0, 100, 80));
    QCOMPARE(scene.findModuleItem(1, 1)->rect(), QRectF(100, 80, 100, 50));
}

void tst_CanvasScene::moduleBoundingRectGrowth()
{
    CusGraphicsScene scene;
    // With no cells there is nothing to grow, and the result is a null rectangle without any
    // margin.
    QCOMPARE(scene.moduleBoundingRect(), QRectF());
    scene.directionalAddModules(2, 3, 100, 50);
    // Cells reach one unit past their rectangle (half their 2-unit pen): 302 x 102, grown by 21 and 7.
    QCOMPARE(scene.moduleBoundingRect(), QRectF(-1 - 21, -1 - 7, 302 + 42, 102 + 14));
}

void tst_CanvasScene::textAndColours()
{
    Scene scene;
    scene.directionalAddModules(2, 2, 100, 100);
    // Row and column -1 address all cells, and only such a call also changes the defaults in the
    // style helper. A call for a single cell, as further down, leaves them alone.
    scene.setModuleText(-1, -1, QString(), 20, CusGraphicsRectItem::Center);
    for (CusGraphicsRectItem *cell : scene.moduleItems()) {
        QCOMPARE(cell->getText(), QString());
        QCOMPARE(cell->getFontSize(), 20);
        QCOMPARE(int(cell->getTextAlign()), 4);
    }
    QCOMPARE(scene.getStyleHelper()->getModuleFontSize(), 20);

    scene.setModuleIndexVisibled(true);
    // Cell (1, 1) is number 4 of 4, and the number is padded to two digits.
    QCOMPARE(scene.findModuleItem(1, 1)->getText(), QStringLiteral("04"));
    scene.setModuleText(0, 0, QStringLiteral("x"), 12, CusGraphicsRectItem::TopLeft);
    QCOMPARE(scene.findModuleItem(0, 0)->getText(), QStringLiteral("01")); // the index wins while shown
    QCOMPARE(scene.getStyleHelper()->getModuleFontSize(), 20);

    scene.setColor(CusGraphicsScene::BorderColor, Qt::red, 0, 1);
    QCOMPARE(scene.findModuleItem(0, 1)->getBorderColor(), QColor(Qt::red));
    QCOMPARE(scene.findModuleItem(0, 0)->getBorderColor(), QColor("#E1FFFF"));
    QCOMPARE(scene.getStyleHelper()->getModuleBorderColor(), QColor("#E1FFFF"));
    // The flags combine as bits, so this single call sets the text and the fill colour together.
    // As it covers all cells, the style's defaults follow.
    scene.setColor(CusGraphicsScene::colorFlags(7), Qt::blue, -1, -1);
    QCOMPARE(scene.findModuleItem(1, 0)->getTextColor(), QColor(Qt::blue));
    QCOMPARE(scene.findModuleItem(1, 0)->getItemColor(), QColor(Qt::blue));
    QCOMPARE(scene.getStyleHelper()->getModuleItemColor(), QColor(Qt::blue));
    QCOMPARE(scene.getStyleHelper()->getModuleTextColor(), QColor(Qt::blue));
    scene.setColor(CusGraphicsScene::FillColor, Qt::green, 5, 5); // outside: nothing
    QCOMPARE(scene.getStyleHelper()->getModuleItemColor(), QColor(Qt::blue));
}

void tst_CanvasScene::removingOneCell()
{
    Scene scene;
    scene.directionalAddModules(1, 2, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    CusGraphicsRectItem *left = scene.findModuleItem(0, 0);
    scene.clearModuleItem(left);
    QCOMPARE(scene.moduleItems().size(), 1);
    // The removed cell takes its own four lines with it, including the one on the shared border;
    // the neighbour keeps its line there.
    QCOMPARE(scene.lineItems().size(), 4);
    QVERIFY(!scene.findModuleItem(0, 0));
    QCOMPARE(scene.findModuleItems(-1, 0).size(), 0);
    // Sums the lines instead of counting entries: the shared border had two lines under one key,
    // so a leftover would not show in the number of entries.
    std::size_t lines = 0;
    for (const auto &entry : scene.allSeamsByRow())
        lines += std::size_t(entry.second.size());
    QCOMPARE(lines, std::size_t(4));
    // A null cell is ignored and leaves the grid as it is.
    scene.clearModuleItem(nullptr);
    QCOMPARE(scene.moduleItems().size(), 1);
}

void tst_CanvasScene::clearingForgetsEverything()
{
    Scene scene;
    scene.directionalAddModules(2, 2, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    scene.lineItems().first()->userObjects(); // some labels exist, others are still pending
    QSignalSpy reset(&scene, &CusGraphicsScene::sig_resetSceneView);
    scene.deleteAllBoxes();
    // deleteAllBoxes() clears silently; resetSceneView() further down clears and also emits the
    // signal.
    QCOMPARE(reset.count(), 0);
    QVERIFY(!scene.findModuleItem(0, 0));
    QCOMPARE(scene.rowCount(), 0);
    QCOMPARE(scene.moduleWidth(), 0);
    QVERIFY(scene.lineItems().isEmpty());
    QVERIFY(scene.bandRects().isEmpty());
    QVERIFY(scene.allSeamsByRow().empty());
    // Only the hidden guide line is left on the scene.
    QCOMPARE(scene.items().size(), 1);
    // The scene has to be usable again after being cleared, so it is filled once more before the
    // second way of clearing is tried.
    scene.directionalAddModules(1, 1, 10, 10);
    scene.resetSceneView();
    QCOMPARE(reset.count(), 1);
    QVERIFY(scene.moduleItems().isEmpty());
}

void tst_CanvasScene::layoutSignals()
{
    CusGraphicsScene scene;
    QSignalSpy changed(&scene, &CusGraphicsScene::sig_sceneSettingChanged);
    QSignalSpy counts(&scene, &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    scene.directionalAddModules(1, 1, 10, 10);
    QCOMPARE(changed.count(), 1);
    // Building through directionalAddModules() reports a changed layout but no selection count,
    // while addModules() below does report one.
    QCOMPARE(counts.count(), 0);
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    // Focusing on lines takes the selectable flag from cells that already exist.
    QVERIFY(!(scene.moduleItems().first()->flags() & QGraphicsItem::ItemIsSelectable));
    // Adds to the present grid without replacing it. The new cell has to take over the line focus
    // set earlier, which the last check confirms through its missing selectable flag.
    scene.addModules(0, 20, 1, 1, 10, 10);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 0);
    QVERIFY(!(scene.moduleItems().last()->flags() & QGraphicsItem::ItemIsSelectable));
}

// The generated moc code is included at the end because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_CanvasScene)
#include "tst_canvasscene.moc"
