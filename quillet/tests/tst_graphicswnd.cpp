/*
 * Checks the window that lays out cabinets and their boards in a graphics scene and switches
 * between the two displays. The layout tests pass a cabinet grid to directionalAddModules and,
 * where boards matter, a finer grid to addModule, then switch the display type and read the cells
 * and seams left in the scene. Cabinets appear at once, while boards are stored until type 1 is
 * chosen, so both calls come before the switch. Other tests cover the background grid, the reset,
 * the menu bar's effect on the scene and the fitting to an outside frame.
 */
#include "CusGraphicsFrame.h"
#include "CusGraphicsLineItem.h"
#include "CusGraphicsScene.h"
#include "GraphicsMenuBar.h"
#include "GraphicsWnd.h"
#include "InteractiveViewBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QGraphicsLineItem>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>
#include <QtTest>

namespace {
// Compares the exact type number, so seams, which have a type of their own, are left out. Hidden
// lines count too, because items() returns them.
int plainLines(const CusGraphicsScene *scene)
{
    int count = 0;
    for (QGraphicsItem *item : scene->items())
        count += item->type() == QGraphicsLineItem::Type;
    return count;
}

QMap<int, CusGraphicsRectItem *> cellsByIndex(const CusGraphicsScene *scene)
{
    QMap<int, CusGraphicsRectItem *> cells;
    // insert() replaces an earlier cell with the same index, so a map of 16 entries also proves
    // that 16 indexes differ.
    for (CusGraphicsRectItem *cell : scene->moduleItems())
        cells.insert(cell->getModuleIndex(), cell);
    return cells;
}

// Steps of 30 over a 32767 scene: lines at 0, 30, ... 32760 on each axis.
constexpr int kGridLines = 2 * (32760 / 30 + 1);
} // namespace

class tst_GraphicsWnd : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void gridLines();
    void layoutAndSwitching();
    void switchingToUnknownTypeEmpties();
    void pcbNumbering();
    void pcbNumberingOff();
    void menuBarSwitchesDisplay();
    void resetForgetsGeometry();
    void sceneKeepsTheRangeTheBarShows();
    void externalFrameFitting();
};

void tst_GraphicsWnd::construction()
{
    QWidget page;
    // The page is declared first, so the window is destroyed before its parent and the parent does
    // not try to delete a stack object.
    GraphicsWnd wnd(&page, 30, 30);
    QVERIFY(wnd.getGraphicsScene());
    QCOMPARE(wnd.getGraphicsScene()->parent(), &wnd);
    QCOMPARE(wnd.getGraphicsFrame()->parentWidget(), &wnd);
    QCOMPARE(wnd.getStackedLayout()->objectName(), QStringLiteral("SCeneLayout"));
    QCOMPARE(wnd.getStackedLayout()->widget(0), wnd.getGraphicsFrame());
    QCOMPARE(wnd.getGraphicsFrame()->view()->scene(), wnd.getGraphicsScene());
    QCOMPARE(wnd.getGraphicsFrame()->currentMode(), CusGraphicsScene::SelectionMode);
    QCOMPARE(wnd.getGraphicsScene()->sceneMode(), CusGraphicsScene::SelectionMode);
    QCOMPARE(wnd.displayType(), 0);
    QCOMPARE(plainLines(wnd.getGraphicsScene()), kGridLines);

    // The page takes the layout and the frame moves over with it.
    QFrame host;
    host.setLayout(wnd.getStackedLayout());
    QCOMPARE(wnd.getGraphicsFrame()->parentWidget(), &host);
    wnd.getGraphicsFrame()->setOperationsVisibled(false);
    // isHidden() reads the explicit hiding; isVisible() would be false in any case, since the host
    // is not shown.
    for (QToolButton *b : wnd.getGraphicsFrame()->findChildren<QToolButton *>())
        QVERIFY(b->isHidden());
}

void tst_GraphicsWnd::gridLines()
{
    GraphicsWnd wnd(nullptr, 300, 300);
    CusGraphicsScene *scene = wnd.getGraphicsScene();
    // The last multiple of 300 inside the scene is 32700, so each axis has 32700 / 300 + 1 = 110
    // lines, 220 together.
    QCOMPARE(plainLines(scene), 2 * (32700 / 300 + 1));
    wnd.setGridlinesVisibility(false);
    QCOMPARE(plainLines(scene), 0);
    wnd.setGridlinesVisibility(true);
    wnd.setGridlinesVisibility(true); // always steps of 30, drawn twice
    // Showing the grid does not look for one already there, so two calls give 2 x 2186 = 4372
    // lines. The constructor's step of 300 is not used again.
    QCOMPARE(plainLines(scene), 2 * kGridLines);
    const QList<QGraphicsItem *> all = scene->items();
    const auto *line = static_cast<QGraphicsLineItem *>(
        *std::find_if(all.begin(), all.end(), [](QGraphicsItem *i) { return i->type() == QGraphicsLineItem::Type; }));
    QCOMPARE(line->zValue(), -100.0);
    QCOMPARE(line->pen().color(), QColor(Qt::darkGray).darker(200));
    // Seams and lines the facade did not draw survive the grid's removal.
    wnd.directionalAddModules(1, 1, 100, 100, false, CusGraphicsScene::AlignTopLeft, false, true);
    // This line has the same item type as the grid lines, so a removal that went by type would
    // take it too.
    QGraphicsLineItem *foreign = scene->addLine(0, 0, 10, 10);
    wnd.setGridlinesVisibility(false);
    QCOMPARE(foreign->scene(), scene);
    delete foreign;
    QCOMPARE(plainLines(scene), 1); // the scene's own hidden guide line stays
    QCOMPARE(scene->guideLine()->scene(), scene);
    QCOMPARE(scene->lineItems().size(), 4);
}

void tst_GraphicsWnd::layoutAndSwitching()
{
    GraphicsWnd wnd;
    wnd.setGridlinesVisibility(false);
    CusGraphicsScene *scene = wnd.getGraphicsScene();
    QSignalSpy done(&wnd, &GraphicsWnd::switchModuleDisplayTypeDone);
    // A switch without stored geometry is still reported, with the type that was asked for.
    wnd.switchModuleDisplayType(1); // no PCB geometry yet
    QCOMPARE(done.last().at(0).toInt(), 1);
    QVERIFY(scene->moduleItems().isEmpty());

    wnd.directionalAddModules(2, 3, 200, 100, false, CusGraphicsScene::AlignCenter, true, true);
    QCOMPARE(scene->moduleItems().size(), 6);
    QCOMPARE(scene->lineItems().size(), 24);
    QCOMPARE(int(scene->getStyleHelper()->getModuleIndecAlignOrientation()), 1);
    QCOMPARE(wnd.getGraphicsFrame()->view()->zoomScale(), 1.0);
    // The block is 3 x 200 = 600 wide and 2 x 100 = 200 high. Half of each is taken off the scene
    // centre, 32767 / 2 = 16383, to get the top left corner.
    QCOMPARE(scene->itemOffset(), QPoint(16383 - 300, 16383 - 100));
    wnd.addModule(4, 6, 100, 50, true);
    QCOMPARE(scene->moduleItems().size(), 6); // stored only

    wnd.switchModuleDisplayType(1);
    QCOMPARE(wnd.displayType(), 1);
    // 4 x 6 boards of 100 x 50 cover the same 600 x 200 area as the cabinets; with four seams
    // each, the 24 cells make 96.
    QCOMPARE(scene->moduleItems().size(), 24);
    QCOMPARE(scene->lineItems().size(), 96); // the build-seams choice is kept
    QCOMPARE(int(scene->getStyleHelper()->getModuleIndecAlignOrientation()), 0);
    wnd.switchModuleDisplayType(0);
    QCOMPARE(scene->moduleItems().size(), 6);
    QCOMPARE(scene->moduleItems().first()->rect().size(), QSizeF(200, 100));
    QCOMPARE(done.count(), 3);
}

void tst_GraphicsWnd::switchingToUnknownTypeEmpties()
{
    GraphicsWnd wnd;
    QSignalSpy done(&wnd, &GraphicsWnd::switchModuleDisplayTypeDone);
    wnd.directionalAddModules(2, 2, 100, 100, false, CusGraphicsScene::AlignCenter, true, false);
    // No grid belongs to type 2, yet the switch goes through: the cells are removed, the signal is
    // sent and the type is kept.
    wnd.switchModuleDisplayType(2);
    QVERIFY(wnd.getGraphicsScene()->moduleItems().isEmpty());
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toInt(), 2);
    QCOMPARE(wnd.displayType(), 2);
}

void tst_GraphicsWnd::pcbNumbering()
{
    GraphicsWnd wnd;
    // Has to be on before the switch, which writes the numbers as it draws the boards;
    // pcbNumberingOff shows the result without it.
    wnd.setModuleIndexVisibled(true);
    // 4 cabinet columns x 1 cabinet row, each cabinet 2 x 2 boards: 8 board columns, 2 board rows.
    wnd.directionalAddModules(1, 4, 200, 100, false, CusGraphicsScene::AlignCenter, true, false);
    wnd.addModule(2, 8, 100, 50, true);
    wnd.switchModuleDisplayType(1);
    const QMap<int, CusGraphicsRectItem *> cells = cellsByIndex(wnd.getGraphicsScene());
    QCOMPARE(cells.size(), 16);
    // Indexes run row by row from 1 over 8 board columns. Index 11 is row 2, column 3: that column
    // starts the second cabinet, whose boards count 1 and 2 in the upper row and 3 and 4 in the
    // lower, so it reads 02-3.
    const QList<QPair<int, QString>> expected{{1, "01-1"},  {2, "01-2"},  {9, "01-3"},  {10, "01-4"},
                                              {3, "02-1"},  {4, "02-2"},  {11, "02-3"}, {12, "02-4"},
                                              {15, "04-3"}, {16, "04-4"}};
    for (const auto &entry : expected) {
        CusGraphicsRectItem *cell = cells.value(entry.first);
        QCOMPARE(cell->getText(), entry.second);
        QCOMPARE(cell->getFontSize(), 20);
        QCOMPARE(int(cell->getTextAlign()), 4);
    }
    QCOMPARE(cells.value(11)->getPCBModuleIndex(), 2);
    QCOMPARE(cells.value(11)->getPCBSubIndex(), 3);

    // Renumbering after the page changed the texts restores them.
    cells.value(1)->setText(QStringLiteral("x"));
    wnd.updateSubModuleText();
    QCOMPARE(cells.value(1)->getText(), QStringLiteral("01-1"));
}

void tst_GraphicsWnd::pcbNumberingOff()
{
    GraphicsWnd wnd;
    wnd.directionalAddModules(1, 2, 200, 100, false, CusGraphicsScene::AlignCenter, true, false);
    wnd.addModule(2, 4, 100, 50, true);
    wnd.switchModuleDisplayType(1);
    for (CusGraphicsRectItem *cell : wnd.getGraphicsScene()->moduleItems()) {
        QCOMPARE(cell->getText(), QString()); // what the scene gave them
        // -1 marks a board that was not numbered; numbering fills this index together with the
        // text.
        QCOMPARE(cell->getPCBModuleIndex(), -1);
    }
}

void tst_GraphicsWnd::menuBarSwitchesDisplay()
{
    GraphicsWnd wnd;
    wnd.directionalAddModules(1, 2, 200, 100, false, CusGraphicsScene::AlignCenter, true, false);
    wnd.addModule(2, 4, 100, 50, true);
    QSignalSpy done(&wnd, &GraphicsWnd::switchModuleDisplayTypeDone);
    // Calling the bar rather than the window covers the connection between them: 2 x 4 boards
    // replace the 2 cabinets.
    wnd.getGraphicsScene()->operationMenuBar()->ClassifyBtnClicked(1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(wnd.getGraphicsScene()->moduleItems().size(), 8);
}

void tst_GraphicsWnd::resetForgetsGeometry()
{
    GraphicsWnd wnd;
    CusGraphicsScene *scene = wnd.getGraphicsScene();
    GraphicsMenuBar *bar = scene->operationMenuBar();
    wnd.directionalAddModules(1, 2, 200, 100, false, CusGraphicsScene::AlignCenter, true, true);
    wnd.addModule(2, 4, 100, 50, true);
    wnd.switchModuleDisplayType(1);
    // Moves the bar out of its initial state, so that the checks after the reset cannot pass by
    // themselves.
    bar->setBtnPCBEnabled(false);
    bar->SelectModeBtnClicked(2);
    wnd.resetGraphicsWnd();
    QCOMPARE(wnd.displayType(), 0);
    QVERIFY(scene->moduleItems().isEmpty());
    QVERIFY(bar->displayGroup()->button(1)->isEnabled());
    QCOMPARE(bar->displayGroup()->checkedId(), 0);
    QCOMPARE(bar->selectionGroup()->checkedId(), 0);
    // Had the reset kept the cabinet grid, this switch would draw it again, as the one back to
    // type 0 does in layoutAndSwitching.
    wnd.switchModuleDisplayType(0); // nothing stored any more
    QVERIFY(scene->moduleItems().isEmpty());
}

// The page redraws on every geometry change and resets on every card change; through both the
// range the scene applies stays the one the menu bar shows.
void tst_GraphicsWnd::sceneKeepsTheRangeTheBarShows()
{
    GraphicsWnd wnd;
    CusGraphicsScene *scene = wnd.getGraphicsScene();
    GraphicsMenuBar *bar = scene->operationMenuBar();
    scene->setFocusObjectType(CusGraphicsScene::LineFocus);
    scene->setMenuBarVisibled(true);
    // Selects what the current range lets through, counts the seams by rank and clears the
    // selection for the next call. 2 x 2 cabinets have 16 seams, 8 of each rank, so Rows gives {0:
    // 8} and Cols gives {1: 8}.
    const auto selectAll = [scene] {
        scene->setAllFocusTypeItemsSelected(true);
        QMap<int, int> byRank;
        for (CusGraphicsLineItem *line : scene->selectedLineItems())
            ++byRank[int(line->RankSign())];
        scene->setAllFocusTypeItemsSelected(false);
        return byRank;
    };
    wnd.directionalAddModules(2, 2, 100, 100, false, CusGraphicsScene::AlignCenter, true, true);
    bar->SelectModeBtnClicked(1); // Rows
    // Switching to the type already shown redraws from the stored grid, so the seams are new ones
    // and must still follow Rows.
    wnd.switchModuleDisplayType(wnd.displayType());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(selectAll(), (QMap<int, int>{{0, 8}}));

    wnd.resetGraphicsWnd();
    QCOMPARE(bar->selectionGroup()->checkedId(), 0);
    QCOMPARE(scene->selectionRange(), 0);
    wnd.directionalAddModules(2, 2, 100, 100, false, CusGraphicsScene::AlignCenter, true, true);
    QCOMPARE(selectAll(), (QMap<int, int>{{0, 8}, {1, 8}}));
    bar->SelectModeBtnClicked(2); // Cols, chosen again after the reset
    QCOMPARE(selectAll(), (QMap<int, int>{{1, 8}}));
}

void tst_GraphicsWnd::externalFrameFitting()
{
    QFrame page;
    page.resize(300, 200);
    GraphicsWnd wnd(&page);
    page.setLayout(wnd.getStackedLayout());
    wnd.setExternalFrame(&page);
    page.show();
    // Fitting depends on the view's real size, which is settled by the layout once the page is
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    InteractiveViewBase *view = wnd.getGraphicsFrame()->view();

    // Larger than the frame at 1:1: fitted to the cabinets.
    wnd.directionalAddModules(10, 10, 100, 100, false, CusGraphicsScene::AlignCenter, true, false);
    QVERIFY(wnd.isAutoFit());
    // 10 x 10 cabinets of 100 make a block of 1000 x 1000, far beyond the 300 x 200 page, so the
    // scale has to drop below 1.
    QVERIFY(view->transform().m11() < 1.0);

    // Without automatic fitting a resize changes nothing.
    wnd.directionalAddModules(1, 1, 10, 10, false, CusGraphicsScene::AlignCenter, false, false);
    const QTransform before = view->transform();
    page.resize(500, 400);
    QCoreApplication::processEvents();
    QCOMPARE(view->transform(), before);

    // With it, a resize that makes the cabinets no longer fit re-fits them.
    wnd.getGraphicsScene()->deleteAllBoxes();
    wnd.directionalAddModules(4, 4, 100, 100, false, CusGraphicsScene::AlignCenter, true, false);
    // A block of 400 x 400 still stands at 1:1 in the page of 500 x 400, so the smaller scale
    // below can come from the resize alone.
    QCOMPARE(view->transform().m11(), 1.0);
    page.resize(200, 150);
    // The new fit follows the resize event, so the scale is polled; 400 units do not fit into 200
    // x 150 at 1:1.
    QTRY_VERIFY(view->transform().m11() < 1.0);
    QVERIFY(wnd.autoAdjustModulesLocation());
}

QTEST_MAIN(tst_GraphicsWnd)
#include "tst_graphicswnd.moc"
