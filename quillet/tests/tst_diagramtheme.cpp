/*
 * Checks the fixed values of ModultItemTheme and follows an Arrow from its creation between two
 * cabinets to its painted shape and mouse handling. The colour and style tests are data driven: a
 * function ending in _data fills rows, and Qt Test runs its partner once for each row. Geometry
 * depends on painting, since an arrow gets its final line only when it is drawn, so that test
 * renders the scene before it measures the head.
 */
#include "Arrow.h"
#include "ConnectionDiagramScene.h"
#include "GraphicsTheme.h"
#include "ModuleItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <QtTest>

using Utils::GraphicsTheme::ModultItemTheme;

// Port colours and item colours of the diagram theme, and how arrows are laid and drawn.
class tst_DiagramTheme : public QObject
{
    Q_OBJECT

private slots:
    void portColors_data();
    void portColors();
    void themeDefaults();
    void arrowStyle_data();
    void arrowStyle();
    void arrowGeometry();
    void arrowMouse();

private:
    // Renders into an image so that the items' paint code runs without a window. The pixels are
    // not examined, which is why the image is not filled first.
    static void paintOnce(QGraphicsScene &scene)
    {
        QImage image(400, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        scene.render(&painter);
    }
};

void tst_DiagramTheme::portColors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    // Row number equals port number, from 0 to 20. From port 15 on colours repeat, for example 15
    // looks like 1 and 17 like 0, so a colour does not identify a port.
    const int table[21][3] = {{0, 50, 255},    {255, 0, 50},    {50, 255, 0},   {50, 100, 205}, {205, 50, 100},
                              {100, 205, 50},  {100, 150, 155}, {155, 100, 150}, {150, 155, 100}, {150, 200, 105},
                              {105, 150, 200}, {200, 105, 150}, {200, 250, 55}, {55, 200, 250}, {250, 55, 200},
                              {255, 0, 50},    {50, 255, 0},    {0, 50, 255},   {205, 50, 100}, {100, 205, 50},
                              {192, 192, 192}};
    for (int i = 0; i < 21; ++i)
        QTest::addRow("port %d", i) << i << QColor(table[i][0], table[i][1], table[i][2], 192);
    // The fallback for a number outside the table is the same grey as port 20, with the same alpha
    // of 192.
    const QColor grey(192, 192, 192, 192);
    QTest::newRow("no port") << -1 << grey;
    QTest::newRow("past the table") << 21 << grey;
    QTest::newRow("sub-port index far out") << 255 << grey;
}

void tst_DiagramTheme::portColors()
{
    QFETCH(int, index);
    QFETCH(QColor, expected);
    const ModultItemTheme theme;
    QCOMPARE(theme.portColor(index), expected);
    // The rows outside the table have no entry to look at. For the others, the stored port must
    // match the position in the list.
    if (index >= 0 && index < 21)
        QCOMPARE(theme.portColors.at(index).port, index);
}

void tst_DiagramTheme::themeDefaults()
{
    const ModultItemTheme theme;
    QCOMPARE(theme.lineWidth, 2);
    QCOMPARE(theme.arrowLineWidth, 6);
    QCOMPARE(theme.markerSize, 50.0);
    QCOMPARE(theme.arrowSize, 25.0);
    QCOMPARE(theme.font.family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(theme.font.pointSize(), 35);
    QVERIFY(!theme.font.italic());
    QCOMPARE(theme.font.weight(), int(QFont::Normal));

    QCOMPARE(theme.itemColors.size(), 6);
    QCOMPARE(theme.itemColor(ModultItemTheme::RectBorderColor), QColor(255, 255, 255, 255));
    QCOMPARE(theme.itemColor(ModultItemTheme::RectAnchorPointColor), QColor(0x99, 0x99, 0x99, 255));
    QCOMPARE(theme.itemColor(ModultItemTheme::TextColor), QColor(Qt::black));
    QCOMPARE(theme.itemColor(ModultItemTheme::ArrowSelectColor), QColor(0x25, 0x6b, 0xf9, 255));
    QCOMPARE(theme.itemColors.at(5).key, QStringLiteral("ArrowSelectColor"));
    // Six colours have the indexes 0 to 5, so 6 is the first one outside. The result is
    // transparent, unlike a default QColor, which reports an alpha of 255.
    QCOMPARE(theme.itemColor(ModultItemTheme::ItemColor(6)).alpha(), 0);
    QCOMPARE(theme.itemColor(ModultItemTheme::ItemColor(99)).alpha(), 0);

    ModultItemTheme copy = theme;
    QCOMPARE(copy.portColor(9), QColor(150, 200, 105, 192));
    ModultItemTheme moved = std::move(copy);
    QCOMPARE(moved.itemColors.size(), 6);
}

void tst_DiagramTheme::arrowStyle_data()
{
    QTest::addColumn<QSizeF>("cabinet");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<double>("headSize");
    QTest::newRow("large cabinets keep the theme") << QSizeF(300, 200) << 6 << 25.0;
    QTest::newRow("small cabinets narrow the arrow") << QSizeF(90, 60) << 2 << 10.0;
}

void tst_DiagramTheme::arrowStyle()
{
    QFETCH(QSizeF, cabinet);
    QFETCH(int, penWidth);
    QFETCH(double, headSize);
    ModuleItem a;
    ModuleItem b;
    // The cabinets stand side by side and outside any scene. They are declared before the arrow,
    // so the arrow is destroyed first, while both of its ends still exist.
    a.setRect(QRectF(QPointF(0, 0), cabinet));
    b.setRect(QRectF(QPointF(cabinet.width(), 0), cabinet));
    const Arrow arrow(&a, &b);
    QCOMPARE(arrow.drawingStyle().penWidth, penWidth);
    QCOMPARE(arrow.drawingStyle().headSize, headSize);
}

void tst_DiagramTheme::arrowGeometry()
{
    ConnectionDiagramScene scene;
    auto *a = new ModuleItem;
    auto *b = new ModuleItem;
    a->setRect(QRectF(0, 0, 300, 200));
    b->setRect(QRectF(300, 0, 300, 200));
    scene.addItem(a);
    scene.addItem(b);
    QVERIFY(scene.addArrow(a, b));
    // An arrow needs two different cabinets. Both refused calls must leave the list of a at the
    // one arrow made above.
    QVERIFY(!scene.addArrow(a, a));
    QVERIFY(!scene.addArrow(nullptr, b));
    QCOMPARE(a->arrows().size(), 1);
    Arrow *arrow = a->arrows().first();
    QCOMPARE(b->arrows().first(), arrow);
    // Custom item types start at QGraphicsItem::UserType, which is 65536, so this is UserType + 4.
    QCOMPARE(arrow->type(), 65540);
    QCOMPARE(arrow->zValue(), 1.0);
    QVERIFY(!(arrow->flags() & QGraphicsItem::ItemIsSelectable));
    // Placed origin to origin, then drawn centre to centre.
    QCOMPARE(arrow->line(), QLineF(0, 0, 300, 0));
    // The margin of 31 equals the head size 25 plus the pen width 6. The line is 300 long and
    // flat, so the rectangle is 300 + 62 wide and 62 high.
    QCOMPARE(arrow->boundingRect(), QRectF(-31, -31, 362, 62));

    paintOnce(scene);
    QCOMPARE(arrow->line(), QLineF(150, 100, 450, 100));
    QCOMPARE(arrow->boundingRect(), QRectF(150 - 31, 100 - 31, 300 + 62, 62));
    const QPolygonF head = arrow->arrowHead();
    QCOMPARE(head.size(), 3);
    // The line now runs from x 150 to 450, and the tip sits at its middle, x 300, which is also
    // where the cabinets meet.
    QCOMPARE(head.at(0), QPointF(300, 100));
    QVERIFY(head.at(1).x() < 300 && head.at(2).x() < 300);
    QVERIFY(head.at(1).y() < 100 && head.at(2).y() > 100);
    const QLineF side1(head.at(0), head.at(1));
    const QLineF side2(head.at(0), head.at(2));
    // angleTo() returns 0 to 360 degrees depending on the order of the lines, so a result above
    // 180 is folded back to the inner angle.
    QCOMPARE(qRound(side1.angleTo(side2) > 180 ? 360 - side1.angleTo(side2) : side1.angleTo(side2)), 60);
    QCOMPARE(qRound(side1.length()), 25);
    QVERIFY(arrow->shape().contains(QPointF(295, 100)));
    // This point is 4 off the line, more than half the pen width of 6, so it belongs to the shape
    // only through the head. There, 10 behind the tip, the head reaches 10 * tan(30), about 5.8,
    // to each side.
    QVERIFY(arrow->shape().contains(QPointF(290, 104)));

    // Removing the arrows through a cabinet unlinks them from both ends.
    a->removeArrows();
    QVERIFY(a->arrows().isEmpty());
    QVERIFY(b->arrows().isEmpty());
}

void tst_DiagramTheme::arrowMouse()
{
    ConnectionDiagramScene scene;
    auto *a = new ModuleItem;
    auto *b = new ModuleItem;
    a->setRect(QRectF(0, 0, 100, 100));
    b->setRect(QRectF(100, 0, 100, 100));
    scene.addItem(a);
    scene.addItem(b);
    scene.addArrow(a, b);
    Arrow *arrow = a->arrows().first();

    QGraphicsSceneMouseEvent right(QEvent::GraphicsSceneMousePress);
    right.setButton(Qt::RightButton);
    right.setScenePos(QPointF(100, 50));
    // Each event starts with the opposite of the expected state, so the test proves that the arrow
    // sets it. The arrow takes a right press and leaves a left press unaccepted.
    right.ignore();
    scene.sendEvent(arrow, &right);
    QVERIFY(right.isAccepted());

    QGraphicsSceneMouseEvent left(QEvent::GraphicsSceneMousePress);
    left.setButton(Qt::LeftButton);
    left.setScenePos(QPointF(100, 50));
    left.accept();
    scene.sendEvent(arrow, &left);
    QVERIFY(!left.isAccepted());
}

QTEST_MAIN(tst_DiagramTheme)
#include "tst_diagramtheme.moc"
