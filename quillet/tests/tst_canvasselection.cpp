/*
 * Drives a CusGraphicsScene with simulated mouse, key and context-menu events and checks what ends
 * up selected, what is painted and what is announced. Before a test runs, init() builds a fresh 2
 * x 2 wall; a cell brings four lines, so the wall has 16, and a seam between two cells is a pair
 * of lines on one spot that must be selected and deselected together. Positions go through at(),
 * which measures from the wall's upper-left corner. The selection is visible in three places that
 * have to agree: the scene's list, the lines' own selected state and their labels. Signal spies
 * are created after the set-up steps they should not count.
 */
#include "CanvasTestSupport.h"
#include "CusGraphicsLineItem.h"
#include "CusGraphicsRectItem.h"
#include "CusGraphicsScene.h"
#include "GraphicsMenuBar.h"
#include "GraphicsMouseOperationTipWnd.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsTextItem>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Lets a QKeyEvent pointer be held in a QVariant, which is how QSignalSpy stores signal arguments.
// init() also registers the type by name.
Q_DECLARE_METATYPE(QKeyEvent *)

using namespace canvastest;

namespace {
// Cell side in scene units. With it at(kCell, 50) lies halfway down the seam between the two top
// cells, and at(50, kCell) halfway along the seam below the upper-left cell.
constexpr int kCell = 100;

// Gives the visibility of a line's labels in userObjects() order. The tests expect three entries,
// with the middle label at index 1: a single selected seam shows {true, true, true}, several
// selected seams {false, true, false}, an unselected one {false, false, false}.
QList<bool> labelsShown(const CusGraphicsLineItem *line)
{
    QList<bool> shown;
    for (QGraphicsObject *label : line->userObjects())
        shown << label->isVisible();
    return shown;
}

// The lines painted selected; the page gives values to the scene's list, so none may be missing there.
QSet<CusGraphicsLineItem *> paintedSelected(const CusGraphicsScene &scene)
{
    // Built from the state of the lines themselves, not from selectedLineItems(), so a line that
    // looks selected but has dropped out of the scene's list shows up as a difference.
    QSet<CusGraphicsLineItem *> painted;
    for (CusGraphicsLineItem *line : scene.lineItems()) {
        if (line->isSelected())
            painted.insert(line);
    }
    return painted;
}

// Finds the cell with row 0 and column 0, or returns null when the scene has no such cell. Callers
// must have built the wall first.
CusGraphicsRectItem *upperLeftCell(const CusGraphicsScene &scene)
{
    for (QGraphicsItem *item : scene.getItems(CusGraphicsRectItem::Type)) {
        // The static cast relies on getItems() having been asked for this item type alone.
        auto *cell = static_cast<CusGraphicsRectItem *>(item);
        if (cell->getRowSign() == 0 && cell->getColSign() == 0)
            return cell;
    }
    return nullptr;
}

// The scene's list as a set, for comparing with paintedSelected() without regard to order.
// Duplicates in the list disappear here, so the tests also compare the list's own size.
QSet<CusGraphicsLineItem *> listed(const CusGraphicsScene &scene)
{
    const QList<CusGraphicsLineItem *> &list = scene.selectedLineItems();
    return QSet<CusGraphicsLineItem *>(list.cbegin(), list.cend());
}
} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init() and cleanup() surround each row, so a row may
// rebuild or empty the wall freely.
class tst_CanvasSelection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void signalsInDeclarationOrder();
    void interiorSeamClickSelectsBothLines();
    void outerSeamsAndCtrlClick();
    void clickingSelectedSeamAgain();
    void leavingASharedSeamOutDeselectsItsTwin_data();
    void leavingASharedSeamOutDeselectsItsTwin();
    void bandClickSelectsRowBand();
    void bandStopsAtDisabledSeam();
    void rangeOneDropsVerticalSeams();
    void narrowingLabelsALoneRemainingSeam_data();
    void narrowingLabelsALoneRemainingSeam();
    void singleSelectionPressOnEmptyCanvas();
    void cellTypeClickSelectsCellUnderSeam();
    void handDragModeIgnoresInput();
    void rubberBandEnd();
    void tipOfferedAtMostThreeTimes();
    void tabAlwaysForwarded();
    void forwardedKeys();
    void ctrlASelectsAllUntilReleased();
    void ctrlAWithSingleSelection();
    void ctrlZDeselectsAll_data();
    void ctrlZDeselectsAll();
    void clearingTellsTheEmptiedSelection_data();
    void clearingTellsTheEmptiedSelection();
    void cellNavigation_data();
    void cellNavigation();
    void seamWalking();
    void functionKeysDriveMenuBar();
    void contextMenus();

private:
    // A 2 x 2 wall of 100-unit cells with seams, centred, in seam selection mode.
    QPointF at(qreal x, qreal y) const { return QPointF(m_scene->itemOffset()) + QPointF(x, y); }
    std::unique_ptr<CusGraphicsScene> m_scene;
};

// The mode and the focus type are set before the wall is added, and the last argument of
// directionalAddModules() asks for seams. Tests that need cells as the target switch to
// ModuleFocus themselves.
void tst_CanvasSelection::init()
{
    qRegisterMetaType<QKeyEvent *>("QKeyEvent*");
    m_scene = std::make_unique<CusGraphicsScene>();
    m_scene->setSceneMode(CusGraphicsScene::SelectionMode);
    m_scene->setFocusObjectType(CusGraphicsScene::LineFocus);
    m_scene->directionalAddModules(2, 2, kCell, kCell, CusGraphicsScene::AlignCenter, true);
    activate(*m_scene);
}

// Deletes the scene with its lines and cells, so item pointers taken during a test must not
// outlive it.
void tst_CanvasSelection::cleanup()
{
    m_scene.reset();
}

// Pins the names and the order of the scene's signals, so adding, renaming or moving one fails
// here until the list is brought in line.
void tst_CanvasSelection::signalsInDeclarationOrder()
{
    QStringList names;
    const QMetaObject *meta = &CusGraphicsScene::staticMetaObject;
    // methodOffset() is the index of the first method the class adds itself, which keeps the
    // signals inherited from QGraphicsScene and QObject out of the list.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta->method(i).name());
    }
    QCOMPARE(names, (QStringList{"sig_sceneSettingChanged", "sig_resetSceneView", "sig_receiveSettingChanged",
                                 "sig_connectionSettingModuleItem", "sig_ModuleItemSelected",
                                 "sig_selectedGraphicsLineItemCountChaneged", "sig_MenuBarVisibilityChenged",
                                 "sig_selectedGraphicsLineItemsChaneged", "sig_contextMenuQuest", "sig_mouseMove",
                                 "sig_flagStateChange", "sig_keyPressEvent"}));
}

void tst_CanvasSelection::interiorSeamClickSelectsBothLines()
{
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    QSignalSpy changed(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemsChaneged);
    click(*m_scene, at(kCell, 50)); // the seam between the two top cells
    // Copied, because the lines of this first seam are looked at again after the second click has
    // replaced the scene's selection.
    const QList<CusGraphicsLineItem *> selected = m_scene->selectedLineItems();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 2);
    QVERIFY(changed.count() >= 1);
    // Equal bounding rectangles show that the two entries are the pair lying on one seam, not two
    // neighbouring seams.
    QCOMPARE(selected.at(0)->boundingRect(), selected.at(1)->boundingRect());
    for (CusGraphicsLineItem *line : selected) {
        QCOMPARE(labelsShown(line), (QList<bool>{true, true, true}));
        // A label keeps under data key 0 the number of another data key, and the flag is stored
        // under that second key. Both lookups are needed to read it.
        for (QGraphicsObject *label : line->userObjects())
            QCOMPARE(label->data(label->data(0).toInt()).toBool(), true);
    }
    QCOMPARE(m_scene->getSelectedItems(65554).size(), 2);
    QCOMPARE(m_scene->focusTypeSelectedItems().size(), 2);

    // Another seam replaces the selection.
    click(*m_scene, at(50, kCell));
    // The size stays 2 because one pair is swapped for another. The checks on the old line tell a
    // real replacement from a click that did nothing.
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 2);
    QVERIFY(!selected.at(0)->isSelected());
    QCOMPARE(labelsShown(selected.at(0)), (QList<bool>{false, false, false}));
}

// An edge of the wall belongs to one cell, so its seam has one line and the count is 1, against 2
// for an interior seam.
void tst_CanvasSelection::outerSeamsAndCtrlClick()
{
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    click(*m_scene, at(0, 50)); // left edge of the wall
    QCOMPARE(counts.last().at(0).toInt(), 1);
    CusGraphicsLineItem *first = m_scene->selectedLineItems().first();
    QCOMPARE(labelsShown(first), (QList<bool>{true, true, true}));

    click(*m_scene, at(2 * kCell, 50), Qt::ControlModifier); // right edge
    QCOMPARE(counts.last().at(0).toInt(), 2);
    // Two separate seams are now selected, so the end labels of both go and the middle ones stay.
    // The first seam, which showed all three labels a moment ago, has to be updated as well.
    for (CusGraphicsLineItem *line : m_scene->selectedLineItems())
        QCOMPARE(labelsShown(line), (QList<bool>{false, true, false}));
}

// A plain click on the selected seam leaves it selected and does not list it twice.
void tst_CanvasSelection::clickingSelectedSeamAgain()
{
    click(*m_scene, at(0, 50));
    click(*m_scene, at(0, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 1);
    click(*m_scene, at(0, 50), Qt::ControlModifier); // Ctrl toggles it off
    QVERIFY(m_scene->selectedLineItems().isEmpty());
}

void tst_CanvasSelection::leavingASharedSeamOutDeselectsItsTwin_data()
{
    QTest::addColumn<bool>("allFirst");   // Ctrl+A, else a click on the band of the seam's row
    QTest::addColumn<bool>("byMenu");     // the "deselect" entry, else a Ctrl-click
    QTest::addColumn<int>("remaining");
    // The band between the rows holds two shared seams, 4 lines, and losing one pair leaves 2.
    // Ctrl+A takes all 16 lines, and losing one pair leaves 14.
    QTest::newRow("Ctrl-click after a band click") << false << false << 2;
    QTest::newRow("Ctrl-click after Ctrl+A") << true << false << 14;
    QTest::newRow("deselect entry after Ctrl+A") << true << true << 14;
}

// Both lines of a shared seam are painted selected here; leaving the seam out must take both.
void tst_CanvasSelection::leavingASharedSeamOutDeselectsItsTwin()
{
    QFETCH(bool, allFirst);
    QFETCH(bool, byMenu);
    QFETCH(int, remaining);
    if (allFirst) {
        key(m_scene.get(), Qt::Key_A, Qt::ControlModifier);
        // The release is part of the set-up: while the chord is held, changes to single lines do
        // not reach the scene's list, and the step under test would seem to have no effect.
        key(m_scene.get(), Qt::Key_A, Qt::ControlModifier, QEvent::KeyRelease);
    } else {
        click(*m_scene, at(-50, kCell));
    }
    const QPointF seam = at(50, kCell);
    if (byMenu)
        chooseMenuEntry([this, &seam] { contextMenu(*m_scene, seam); }, QStringLiteral("deselect"));
    else
        click(*m_scene, seam, Qt::ControlModifier);
    // The three checks together prove that list and painting match: both have the expected size,
    // and the painted lines are all in the list. A twin left painted would make the second size
    // too large by one.
    QCOMPARE(m_scene->selectedLineItems().size(), remaining);
    QCOMPARE(paintedSelected(*m_scene).size(), remaining);
    QVERIFY(listed(*m_scene).contains(paintedSelected(*m_scene)));
}

// Clicking outside the wall, level with a seam, selects the whole row of seams at that height.
// Here that is two shared seams side by side, so 2 x 2 = 4 lines.
void tst_CanvasSelection::bandClickSelectsRowBand()
{
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    click(*m_scene, at(-50, kCell)); // left of the wall, on the line between the rows
    const QList<CusGraphicsLineItem *> selected = m_scene->selectedLineItems();
    QCOMPARE(selected.size(), 4);
    for (CusGraphicsLineItem *line : selected)
        QCOMPARE(int(line->RankSign()), 0);
    QCOMPARE(counts.last().at(0).toInt(), 4);
    QGraphicsLineItem *guide = m_scene->guideLine();
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->pen().color(), QColor(Qt::green));
    // The guide starts at scene x = 0, not at the wall, and runs to x = 33267 at the height of the
    // band.
    QCOMPARE(guide->line(), QLineF(0, at(0, kCell).y(), 32767 + 500, at(0, kCell).y()));

    // Moving away from every band hides the guide again.
    move(*m_scene, at(-50, 50));
    QVERIFY(!guide->isVisible());
}

// With the seams of a band disabled, a click on it must neither select them nor show the guide.
// The column band at x = 100 holds two shared vertical seams, so it still gives 4 lines.
void tst_CanvasSelection::bandStopsAtDisabledSeam()
{
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(2); // horizontal seams disabled
    click(*m_scene, at(-50, kCell));
    QVERIFY(m_scene->selectedLineItems().isEmpty());
    QVERIFY(!m_scene->guideLine()->isVisible());
    // A column band still works.
    click(*m_scene, at(kCell, -50));
    QCOMPARE(m_scene->selectedLineItems().size(), 4);
    QVERIFY(m_scene->guideLine()->isVisible());
}

// The range decides which seams can be selected: 0 for both directions, 1 for horizontal seams, 2
// for vertical ones. Narrowing it also drops lines already selected that no longer fit.
void tst_CanvasSelection::rangeOneDropsVerticalSeams()
{
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    click(*m_scene, at(kCell, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(1);
    QCOMPARE(m_scene->selectionRange(), 1);
    QVERIFY(m_scene->selectedLineItems().isEmpty());
    // The count of 0 has to be announced, because listeners know the selection through this signal
    // and would otherwise still hold the 2 from before.
    QCOMPARE(counts.last().at(0).toInt(), 0);
    click(*m_scene, at(kCell, 50));
    QVERIFY(m_scene->selectedLineItems().isEmpty());
    // Horizontal seams still select, and notifications flow again.
    click(*m_scene, at(50, kCell));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    // Range 0 opens both directions again, so the vertical seam refused a moment ago now selects
    // its pair.
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(0);
    click(*m_scene, at(kCell, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    QCOMPARE(int(m_scene->selectedLineItems().first()->RankSign()), 1);
}

void tst_CanvasSelection::narrowingLabelsALoneRemainingSeam_data()
{
    QTest::addColumn<QPointF>("shared");   // a shared seam of one orientation
    QTest::addColumn<QPointF>("outer");    // an outer seam of the other
    QTest::addColumn<int>("range");
    // In this row the shared seam is vertical and the outer one horizontal, so range 1 removes the
    // pair and keeps the single line. The second row is the mirror case with range 2.
    QTest::newRow("rows (F4) keep a top edge") << QPointF(kCell, 50) << QPointF(50, 0) << 1;
    QTest::newRow("columns (F5) keep a left edge") << QPointF(50, kCell) << QPointF(0, 50) << 2;
}

// The page's end values go only to seams whose end labels show: a lone seam must show them.
void tst_CanvasSelection::narrowingLabelsALoneRemainingSeam()
{
    QFETCH(QPointF, shared);
    QFETCH(QPointF, outer);
    QFETCH(int, range);
    click(*m_scene, at(shared.x(), shared.y()));
    click(*m_scene, at(outer.x(), outer.y()), Qt::ControlModifier);
    QCOMPARE(m_scene->selectedLineItems().size(), 3);
    // Of the three selected lines, two form the shared pair and one is the outer edge. The outer
    // one is recognised by having no value under data key 1.
    CusGraphicsLineItem *lone = nullptr;
    for (CusGraphicsLineItem *line : m_scene->selectedLineItems()) {
        if (!line->data(1).isValid())
            lone = line;
    }
    QVERIFY(lone);
    // Two seams are selected at this point, so the end labels are hidden. Without this starting
    // state the later check for three labels would prove nothing.
    QCOMPARE(labelsShown(lone), (QList<bool>{false, true, false}));

    // Records the labels as they are when the count signal is sent. They must be right by then and
    // not just after the slot returns, since a listener may read them from its handler.
    QList<bool> shownAtCount;
    connect(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged, this,
            [&shownAtCount, lone] { shownAtCount = labelsShown(lone); });
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(range);
    QCOMPARE(m_scene->selectedLineItems(), QList<CusGraphicsLineItem *>{lone});
    QCOMPARE(shownAtCount, (QList<bool>{true, true, true}));
    QCOMPARE(labelsShown(lone), (QList<bool>{true, true, true}));
    for (QGraphicsObject *label : lone->userObjects())
        QCOMPARE(label->data(label->data(0).toInt()).toBool(), true);
}

// A press on empty canvas clears the selection and reports it as sig_ModuleItemSelected with a
// null cell, so receivers of that signal must accept null.
void tst_CanvasSelection::singleSelectionPressOnEmptyCanvas()
{
    m_scene->setSingleSelection(true);
    click(*m_scene, at(kCell, 50));
    QSignalSpy selected(m_scene.get(), &CusGraphicsScene::sig_ModuleItemSelected);
    click(*m_scene, QPointF(10, 10));
    QCOMPARE(selected.count(), 1);
    QVERIFY(!selected.first().at(0).value<CusGraphicsRectItem *>());
    QVERIFY(m_scene->selectedItems().isEmpty());
    // Ctrl+left presses are refused while single selection is on.
    QVERIFY(!sendMouse(*m_scene, QEvent::GraphicsSceneMousePress, at(kCell, 50), Qt::LeftButton, Qt::LeftButton,
                       Qt::ControlModifier));
}

// With cells as the target, a seam lying on top must not swallow the click. The point (150, 0) is
// on the wall's top edge between x = 100 and 200, hence row 0, column 1.
void tst_CanvasSelection::cellTypeClickSelectsCellUnderSeam()
{
    m_scene->setFocusObjectType(CusGraphicsScene::ModuleFocus);
    QSignalSpy selected(m_scene.get(), &CusGraphicsScene::sig_ModuleItemSelected);
    QSignalSpy geometry(m_scene.get(), &CusGraphicsScene::sig_connectionSettingModuleItem);
    click(*m_scene, at(150, 0)); // on the top seam of the top-right cell
    QCOMPARE(selected.count(), 1);
    auto *cell = selected.first().at(0).value<CusGraphicsRectItem *>();
    QVERIFY(cell);
    QCOMPARE(cell->getRowSign(), 0);
    QCOMPARE(cell->getColSign(), 1);
    QCOMPARE(m_scene->currentModuleItem(), cell);
    // The arguments are rows, columns, then the cell's two side lengths.
    QCOMPARE(geometry.first(), (QList<QVariant>{2, 2, kCell, kCell}));
}

// Both halves of a click and of the Ctrl+A chord are tried, since a release handled on its own
// could still change state. Tab is the exception in this mode, as tabAlwaysForwarded() checks.
void tst_CanvasSelection::handDragModeIgnoresInput()
{
    m_scene->setSceneMode(CusGraphicsScene::HandDragMode);
    QVERIFY(!m_scene->isInteractive());
    QVERIFY(!sendMouse(*m_scene, QEvent::GraphicsSceneMousePress, at(kCell, 50), Qt::LeftButton, Qt::LeftButton));
    QVERIFY(!sendMouse(*m_scene, QEvent::GraphicsSceneMouseRelease, at(kCell, 50), Qt::LeftButton, Qt::NoButton));
    QVERIFY(!key(m_scene.get(), Qt::Key_A, Qt::ControlModifier));
    QVERIFY(!key(m_scene.get(), Qt::Key_A, Qt::ControlModifier, QEvent::KeyRelease));
    QVERIFY(m_scene->selectedLineItems().isEmpty());
}

void tst_CanvasSelection::rubberBandEnd()
{
    QSignalSpy changed(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemsChaneged);
    // ignoreMessage() also works as a check: Qt Test fails the function if the announced text is
    // not printed. The first rectangle ends at (30, 30), well away from the centred wall.
    QTest::ignoreMessage(QtDebugMsg, "Rectangles do not have overlapping but intersecting areas!");
    m_scene->rubberBandFrameSelectItems(QRectF(10, 10, 20, 20), QPointF(5, 5));
    QCOMPARE(changed.count(), 0);

    // A band that meets the wall sends the changed signal for seams already selected, so one is
    // selected first and the spy is then emptied of that click's signals.
    click(*m_scene, at(kCell, 50));
    changed.clear();
    m_scene->setOperationTipWndVisible(true);
    QTest::ignoreMessage(QtDebugMsg, "Rectangles have overlapping areas!");
    m_scene->rubberBandFrameSelectItems(QRectF(at(0, 0), QSizeF(50, 50)), QPointF(40, 60));
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_scene->mouseOperationTipWnd()->isVisible());
    QCOMPARE(m_scene->mouseOperationTipWnd()->pos(), QPoint(40, 60));
    QCOMPARE(m_scene->operationTipCount(), 1);
}

// The offer is armed again in every round, so the limit comes from the counter alone. Rounds 1 to
// 3 show the tip, round 4 does not, and the counter stays at 3.
void tst_CanvasSelection::tipOfferedAtMostThreeTimes()
{
    click(*m_scene, at(kCell, 50));
    GraphicsMouseOperationTipWnd *tip = m_scene->mouseOperationTipWnd();
    for (int offer = 1; offer <= 4; ++offer) {
        m_scene->setOperationTipWndVisible(true);
        m_scene->rubberBandFrameSelectItems(QRectF(at(0, 0), QSizeF(50, 50)), QPointF(offer, offer));
        QCOMPARE(tip->isVisible(), offer <= 3);
        // Hidden by hand so that a tip left over from round 3 cannot pass for a fourth offer.
        tip->hide();
    }
    QCOMPARE(m_scene->operationTipCount(), 3);
    // Not armed: no offer at all.
    CusGraphicsScene fresh;
    fresh.setFocusObjectType(CusGraphicsScene::LineFocus);
    fresh.directionalAddModules(1, 1, 100, 100, CusGraphicsScene::AlignTopLeft, true);
    fresh.lineItems().first()->setSelected(true);
    fresh.rubberBandFrameSelectItems(QRectF(0, 0, 50, 50), QPointF(1, 1));
    QCOMPARE(fresh.operationTipCount(), 0);
}

// Tab must be passed on in both scene modes, even in the one where isInteractive() is false.
void tst_CanvasSelection::tabAlwaysForwarded()
{
    QSignalSpy forwarded(m_scene.get(), &CusGraphicsScene::sig_keyPressEvent);
    QVERIFY(key(m_scene.get(), Qt::Key_Tab));
    m_scene->setSceneMode(CusGraphicsScene::HandDragMode);
    QVERIFY(key(m_scene.get(), Qt::Key_Tab));
    QCOMPARE(forwarded.count(), 2);
}

void tst_CanvasSelection::forwardedKeys()
{
    QSignalSpy forwarded(m_scene.get(), &CusGraphicsScene::sig_keyPressEvent);
    QSignalSpy flag(m_scene.get(), &CusGraphicsScene::sig_flagStateChange);
    for (int k : {Qt::Key_B, Qt::Key_G, Qt::Key_M, Qt::Key_N, Qt::Key_O, Qt::Key_P, Qt::Key_R, Qt::Key_U, Qt::Key_W,
                  Qt::Key_Y, Qt::Key_Escape})
        key(m_scene.get(), k);
    // C and Shift+H are not forwarded, so the total stays at the 11 keys of the loop. Between them
    // they send the flag signal once.
    key(m_scene.get(), Qt::Key_C);
    key(m_scene.get(), Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(forwarded.count(), 11);
    QCOMPARE(flag.count(), 1);
}

// The chord selects many lines but announces them once. The scene holds back changes of single
// lines until A is released, which the second half of the test shows.
void tst_CanvasSelection::ctrlASelectsAllUntilReleased()
{
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(2);
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    key(m_scene.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 8); // the 8 vertical lines; horizontal ones are disabled
    int middles = 0;
    for (CusGraphicsLineItem *line : m_scene->lineItems()) {
        // Compares the two states on all 16 lines: the 8 vertical ones must be selected, the 8
        // horizontal ones neither selectable nor selected.
        QCOMPARE(line->isSelected(), line->isSelectable());
        const QList<bool> shown = labelsShown(line);
        QVERIFY(!shown.at(0) && !shown.at(2));
        // Counts a visible middle label as 1. The sum of 8 says that both lines of a shared pair
        // show theirs.
        middles += shown.at(1);
    }
    QCOMPARE(middles, 8);
    // Until the chord is released single changes do not reach the list.
    m_scene->lineItems().at(2)->setSelected(false);
    QCOMPARE(m_scene->selectedLineItems().size(), 8);
    key(m_scene.get(), Qt::Key_A, Qt::ControlModifier, QEvent::KeyRelease);
    m_scene->lineItems().at(3)->setSelected(false); // a shared seam: its twin leaves with it
    // The list goes from 8 to 6, the two lines of this seam. The release itself takes nothing out.
    QCOMPARE(m_scene->selectedLineItems().size(), 6);
}

// Selecting everything contradicts single selection, so the key is refused and nothing is
// selected, not even for a moment that would leave items behind.
void tst_CanvasSelection::ctrlAWithSingleSelection()
{
    m_scene->setSingleSelection(true);
    QVERIFY(!key(m_scene.get(), Qt::Key_A, Qt::ControlModifier));
    QVERIFY(m_scene->selectedLineItems().isEmpty());
    QVERIFY(m_scene->selectedItems().isEmpty());
}

void tst_CanvasSelection::ctrlZDeselectsAll_data()
{
    QTest::addColumn<bool>("singleSelection");
    QTest::addColumn<int>("releasedKey");

    // The order of release matters because the scene sees a different key and different modifiers:
    // Ctrl arrives here without modifiers, Z arrives with Ctrl still down. Both have to end the
    // chord.
    QTest::newRow("Ctrl released first") << false << int(Qt::Key_Control);
    QTest::newRow("Z released first") << false << int(Qt::Key_Z);
    // Only Ctrl+A depends on single selection: Ctrl+Z ends the same way.
    QTest::newRow("single selection, Z released first") << true << int(Qt::Key_Z);
}

void tst_CanvasSelection::ctrlZDeselectsAll()
{
    QFETCH(bool, singleSelection);
    QFETCH(int, releasedKey);

    m_scene->setSingleSelection(singleSelection);
    click(*m_scene, at(kCell, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    key(m_scene.get(), Qt::Key_Z, Qt::ControlModifier);
    // One announcement for the two lines that go, not one for each.
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), 0);
    QVERIFY(m_scene->selectedItems().isEmpty());
    // Releasing either key of the chord lets later clicks reach the list again.
    key(m_scene.get(), releasedKey, releasedKey == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier,
        QEvent::KeyRelease);
    counts.clear();
    click(*m_scene, at(kCell, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    // The pair is again announced once. A count of 0 would mean that the scene was still holding
    // changes back after the chord.
    QCOMPARE(counts.count(), 1);
}

void tst_CanvasSelection::clearingTellsTheEmptiedSelection_data()
{
    QTest::addColumn<int>("how");   // 0 all cells deleted, 1 the view reset, 2 the upper-left cell removed
    QTest::addColumn<int>("remaining");
    QTest::newRow("all cells deleted") << 0 << 0;
    QTest::newRow("view reset") << 1 << 0;
    // The seam clicked is the right edge of the upper-left cell and the left edge of its
    // neighbour. Removing the first cell takes one line of the pair, and the neighbour's line
    // stays selected: 2 - 1 = 1.
    QTest::newRow("one cell of a shared seam removed") << 2 << 1;
}

// The page enables its value controls by the announced count; a list emptied in silence leaves them on.
void tst_CanvasSelection::clearingTellsTheEmptiedSelection()
{
    QFETCH(int, how);
    QFETCH(int, remaining);
    click(*m_scene, at(kCell, 50));
    QCOMPARE(m_scene->selectedLineItems().size(), 2);
    QSignalSpy counts(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemCountChaneged);
    QSignalSpy changed(m_scene.get(), &CusGraphicsScene::sig_selectedGraphicsLineItemsChaneged);
    if (how == 0)
        m_scene->deleteAllBoxes();
    else if (how == 1)
        m_scene->resetSceneView();
    else
        m_scene->clearModuleItem(upperLeftCell(*m_scene));
    QCOMPARE(m_scene->selectedLineItems().size(), remaining);
    // Exactly one announcement is expected for each of the three ways, with the final number. A
    // passing count for each deleted line would fail here.
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.last().at(0).toInt(), remaining);
    QCOMPARE(changed.count(), 1);

    // Nothing selected, nothing to tell.
    m_scene->deleteAllBoxes();
    // In the one-cell case a line was still selected before this deletion, so a signal may have
    // been sent. It is cleared away so that the reset is measured on an empty selection.
    counts.clear();
    m_scene->resetSceneView();
    QCOMPARE(counts.count(), 0);
}

// The grid has 3 rows and 4 columns. Orientation 0 numbers along the rows (1 to 4, 5 to 8, 9 to
// 12), orientation 1 down the columns (1 to 3, 4 to 6, 7 to 9, 10 to 12).
void tst_CanvasSelection::cellNavigation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("start"); // 0: no current cell
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Cell 2 is at the top of the second column, so Up goes on at the bottom of the first column,
    // which is 9. Leaving a column or row leads into the neighbouring one, not back into the same
    // one.
    QTest::newRow("rows: up from 2 wraps to 9") << 0 << 2 << int(Qt::Key_Up) << 9;
    QTest::newRow("rows: down from 12 wraps to 1") << 0 << 12 << int(Qt::Key_Down) << 1;
    QTest::newRow("rows: right from 4 goes to 5") << 0 << 4 << int(Qt::Key_Right) << 5;
    QTest::newRow("rows: left from 1 wraps to 12") << 0 << 1 << int(Qt::Key_Left) << 12;
    // Numbered by columns, cell 2 is the first cell of the second row. Left therefore goes to the
    // last cell of the first row, which is 10.
    QTest::newRow("columns: left from 2 goes to 10") << 1 << 2 << int(Qt::Key_Left) << 10;
    QTest::newRow("columns: up from 1 wraps to 12") << 1 << 1 << int(Qt::Key_Up) << 12;
    QTest::newRow("columns: down from 3 goes to 4") << 1 << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("columns: right from 12 wraps to 1") << 1 << 12 << int(Qt::Key_Right) << 1;
    // Without a current cell, Right goes to cell 1 and does not step past it to 2.
    QTest::newRow("rows: no current cell, right") << 0 << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("columns: no current cell, right") << 1 << 0 << int(Qt::Key_Right) << 1;
}

void tst_CanvasSelection::cellNavigation()
{
    QFETCH(int, orientation);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::SelectionMode);
    // The numbering direction is set before the cells are added, so they are created with the
    // indexes the rows of the table refer to.
    scene.getStyleHelper()->setModuleIndecAlignOrientation(GraphicsStyleHelper::EModuleIndexAlignOrientation(orientation));
    scene.directionalAddModules(3, 4, 50, 50);
    if (start > 0) {
        for (CusGraphicsRectItem *cell : scene.moduleItems()) {
            if (cell->getModuleIndex() == start)
                click(scene, cell->sceneBoundingRect().center());
        }
        // Confirms that the click reached the cell meant. The spies are created below it, so this
        // first selection is not counted.
        QCOMPARE(scene.currentModuleItem()->getModuleIndex(), start);
    }
    QSignalSpy selected(&scene, &CusGraphicsScene::sig_ModuleItemSelected);
    QSignalSpy geometry(&scene, &CusGraphicsScene::sig_connectionSettingModuleItem);
    // Qualified because the local variable key hides the helper of that name.
    canvastest::key(&scene, key);
    QCOMPARE(selected.count(), 1);
    auto *cell = selected.first().at(0).value<CusGraphicsRectItem *>();
    QCOMPARE(cell->getModuleIndex(), expected);
    QVERIFY(cell->isSelected());
    QCOMPARE(scene.selectedItems().size(), 1);
    QCOMPARE(geometry.first(), (QList<QVariant>{3, 4, 50, 50}));
}

// The row and column indexes map a position to the lines lying there, so one step moves by a whole
// seam and selects both lines of a shared one. The walk starts from the focus item, or from the
// first seam if there is none.
void tst_CanvasSelection::seamWalking()
{
    const CusGraphicsScene::RowIndex &rows = m_scene->allSeamsByRow();
    key(m_scene.get(), Qt::Key_Right); // from the first seam in row order to the next key
    const auto second = std::next(rows.begin());
    QCOMPARE(m_scene->selectedLineItems(), second->second);
    // The last line of the new seam gets the focus, which makes it the starting point of the next
    // step.
    QCOMPARE(m_scene->focusItem(), static_cast<QGraphicsItem *>(second->second.last()));
    key(m_scene.get(), Qt::Key_Left);
    key(m_scene.get(), Qt::Key_Left); // past the first key: wraps to the last
    QCOMPARE(m_scene->selectedLineItems(), std::prev(rows.end())->second);

    // Up and Down walk the column order; with Ctrl the old selection stays.
    const CusGraphicsScene::ColumnIndex &columns = m_scene->allSeamsByColumn();
    // Focus is moved by hand to the first seam in column order, so that Down has a known start
    // while the last seam in row order is still selected.
    m_scene->clearFocus();
    m_scene->setFocusItem(columns.begin()->second.first());
    key(m_scene.get(), Qt::Key_Down, Qt::ControlModifier);
    for (CusGraphicsLineItem *line : std::next(columns.begin())->second)
        QVERIFY(m_scene->selectedLineItems().contains(line));
    // Being larger than the new seam alone shows that lines selected earlier have survived.
    QVERIFY(m_scene->selectedLineItems().size() > std::next(columns.begin())->second.size());

    // Range 1 walks the horizontal seams only.
    m_scene->slot_MenuBarRequestToSelectFocusTypeItems(1);
    m_scene->clearFocus();
    key(m_scene.get(), Qt::Key_Right);
    for (CusGraphicsLineItem *line : m_scene->selectedLineItems())
        QCOMPARE(int(line->RankSign()), 0);
}

// The keys act through the menu bar, so the test listens to the bar's signals. A key for the state
// already set sends nothing: the second F2 does not raise the count.
void tst_CanvasSelection::functionKeysDriveMenuBar()
{
    GraphicsMenuBar *bar = m_scene->operationMenuBar();
    QSignalSpy display(bar, &GraphicsMenuBar::sig_moduleDisplayTypeChanged);
    QSignalSpy range(bar, &GraphicsMenuBar::sig_requestSelectedObjectRange);
    QSignalSpy oneToOne(bar, &GraphicsMenuBar::sig_requestToZoomToOne);
    QSignalSpy fit(bar, &GraphicsMenuBar::sig_requestToFitInView);
    QSignalSpy adjust(bar, &GraphicsMenuBar::sig_selectedItemsFitInView);
    key(m_scene.get(), Qt::Key_F2);
    key(m_scene.get(), Qt::Key_F2);
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.first().at(0).toInt(), 1);
    key(m_scene.get(), Qt::Key_F1);
    bar->setBtnPCBEnabled(false);
    key(m_scene.get(), Qt::Key_F2); // no PCB geometry: nothing happens
    // F2 gave the first signal and F1 the second. With the button disabled the next F2 adds none,
    // and button 0 stays checked.
    QCOMPARE(display.count(), 2);
    QVERIFY(bar->displayGroup()->button(0)->isChecked());
    key(m_scene.get(), Qt::Key_F5);
    key(m_scene.get(), Qt::Key_F4);
    QCOMPARE(range.count(), 2);
    // F5 asks for range 2 and F4 then for range 1, so the last argument is 1.
    QCOMPARE(range.last().at(0).toInt(), 1);
    for (int k : {Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_F6, Qt::Key_F9})
        key(m_scene.get(), k);
    // The five keys of the loop give one signal on each of these three spies, so two of them add
    // nothing here.
    QCOMPARE(oneToOne.count(), 1);
    QCOMPARE(fit.count(), 1);
    QCOMPARE(adjust.count(), 1);

    // Once shown, the bar's range buttons steer the scene.
    m_scene->setMenuBarVisibled(true);
    key(m_scene.get(), Qt::Key_F5);
    QCOMPARE(m_scene->selectionRange(), 2);
    m_scene->setMenuBarVisibled(false);
    QVERIFY(bar->isHidden());
}

// The menu depends on what lies under the pointer, on whether it is selected and on the focus
// type. The steps share one scene and build on each other, so their order matters.
void tst_CanvasSelection::contextMenus()
{
    // An unselected seam: no menu.
    QVERIFY(menuTexts([this] { contextMenu(*m_scene, at(kCell, 50)); }).isEmpty());
    click(*m_scene, at(kCell, 50));
    QCOMPARE(menuTexts([this] { contextMenu(*m_scene, at(kCell, 50)); }),
             (QStringList{"deselect", "Adapt to current location"}));
    // The canvas rebuilt while the menu is open (a card connected or gone deletes every seam): the
    // menu closes, and no entry picked then reaches the seam that went, nor the one in its place.
    for (const QString &entry : {QStringLiteral("deselect"), QStringLiteral("Adapt to current location")}) {
        // Set inside the timer handler before the menu is closed by hand, so it tells whether the
        // rebuild closed it.
        bool menuClosed = false;
        QTimer probe;
        probe.setSingleShot(true);
        connect(&probe, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // A failed check in here leaves the handler only. menuClosed then stays false, and the
            // check after contextMenu() stops the test.
            QVERIFY(menu);
            m_scene->deleteAllBoxes();
            m_scene->directionalAddModules(2, 2, kCell, kCell, CusGraphicsScene::AlignCenter, true);
            click(*m_scene, at(kCell, 50));
            menuClosed = !menu->isVisible();
            // The entry is triggered directly, although the menu has gone from the screen, to
            // stand for a choice that arrives late.
            for (QAction *action : menu->actions()) {
                if (action->text() == entry)
                    action->trigger();
            }
            menu->close();
        });
        // Must be started before contextMenu(): the handler has to run while that call has the
        // popup open, and the result is read as soon as it returns.
        probe.start(0);
        contextMenu(*m_scene, at(kCell, 50));
        QVERIFY2(menuClosed, qPrintable(entry));
        // The handler selected the new seam at the same position. If the late entry had acted on
        // it, "deselect" would have left the list empty.
        QVERIFY2(!m_scene->selectedLineItems().isEmpty(), qPrintable(entry));
    }
    // Empty canvas, seam view: the three view entries.
    QCOMPARE(menuTexts([this] { contextMenu(*m_scene, QPointF(10, 10)); }),
             (QStringList{"1: 1 Display", "Full screen display", "Selected gap adaptive screen"}));
    // A right+middle press swallows the next menu on empty canvas.
    sendMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(10, 10), Qt::RightButton,
              Qt::RightButton | Qt::MiddleButton);
    QVERIFY(menuTexts([this] { contextMenu(*m_scene, QPointF(10, 10)); }).isEmpty());
    sendMouse(*m_scene, QEvent::GraphicsSceneMousePress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);

    // Cell view: the page is asked (no cell menu set), and the view menu loses its seam entry.
    m_scene->setFocusObjectType(CusGraphicsScene::ModuleFocus);
    QSignalSpy quest(m_scene.get(), &CusGraphicsScene::sig_contextMenuQuest);
    QVERIFY(menuTexts([this] { contextMenu(*m_scene, at(50, 50)); }).isEmpty());
    QCOMPARE(quest.count(), 1);
    // The second argument is the scene position of the click, rounded to whole units.
    QCOMPARE(quest.first().at(1).toPoint(), at(50, 50).toPoint());
    QCOMPARE(menuTexts([this] { contextMenu(*m_scene, QPointF(10, 10)); }),
             (QStringList{"1: 1 Display", "Full screen display"}));
    QMenu cellMenu;
    cellMenu.addAction(QStringLiteral("cell entry"));
    m_scene->setModuleItemMenu(&cellMenu);
    QCOMPARE(menuTexts([this] { contextMenu(*m_scene, at(50, 50)); }), QStringList{"cell entry"});
    // Still 1: once a cell menu is set, the scene shows it and no longer asks the page.
    QCOMPARE(quest.count(), 1);
}

// Supplies main() with the application object that the menus and popups need. The moc file is
// included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_CanvasSelection)
#include "tst_canvasselection.moc"
