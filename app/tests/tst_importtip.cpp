/*
 * Drives ImportTipDialog as a user would: a grid is set, mouse clicks go to the picker's graphics
 * view, and the chosen board number is read back from selectedPosition(), where 0 means no choice.
 * The helpers at the top read the scene itself, so a click can be aimed wherever the layout puts a
 * cell. The last test lets CorrectDataHelper open the dialog, with the board chooser and a
 * scripted file dialog installed through static hooks that cleanup() clears again.
 */
#include "ProjectClient/AppSettings.h"
#include "calibration/dialogs/ImportTipDialog.h"
#include "calibration/dialogs/LampDataTip.h"
#include "calibration/dialogs/MyGraphicsView.h"
#include "calibration/dialogs/MyRectItem.h"
#include "calibration/dialogs/MyScene.h"
#include "calibration/helper/CorrectDataHelper.h"

#include "CorrectHelperTestKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QtTest>

#include <map>

using namespace binkit;
using namespace helperkit;

namespace {

// Position in the scene and size of one cell, copied so that a test holds no pointer into the
// scene.
struct Cell
{
    QPointF pos;
    QSizeF size;
};

// The cells of the picker by number.
std::map<int, Cell> cells(const LampDataTip *picker)
{
    std::map<int, Cell> out;
    // items() comes in stacking order, not by board, so the map does the sorting. Two cells with
    // the same number would fall into one entry, which the tests notice by comparing the number of
    // entries.
    for (QGraphicsItem *item : picker->scene()->items()) {
        if (auto *cell = dynamic_cast<MyRectItem *>(item))
            out[cell->text().toInt()] = {cell->pos(), cell->boundingRect().size()};
    }
    return out;
}

// Gives a list instead of one number, so that two cells marked at once are noticed as well.
QList<int> chosenCells(const LampDataTip *picker)
{
    QList<int> out;
    for (QGraphicsItem *item : picker->scene()->items()) {
        if (auto *cell = dynamic_cast<MyRectItem *>(item); cell && cell->isChosen())
            out << cell->text().toInt();
    }
    return out;
}

// A point of the view's viewport over the centre of a cell, or over the gap right of it.
QPoint cellPoint(const LampDataTip *picker, int number, bool inGap = false)
{
    // at() throws for a number that the grid does not have, so a wrong number cannot end up as a
    // click at some other place.
    const Cell cell = cells(picker).at(number);
    // Neighbouring cells stand 4 pixels apart, so 2 pixels beyond the right edge is the middle of
    // the gap.
    const QPointF scenePoint = inGap ? cell.pos + QPointF(cell.size.width() + 2, cell.size.height() / 2)
                                     : cell.pos + QPointF(cell.size.width() / 2, cell.size.height() / 2);
    // Depends on how far the view is scrolled, so a point has to be worked out again after each
    // scroll.
    return picker->view()->mapFromScene(scenePoint);
}

void click(const LampDataTip *picker, int number, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool inGap = false)
{
    // A graphics view takes its mouse events through the viewport, while key events go to the view
    // itself, as in controlHeld().
    QTest::mouseClick(picker->view()->viewport(), button, modifiers, cellPoint(picker, number, inGap));
}

// The calibration page as the helper tells it, by slot name.
class PageStub : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    // Found by name at run time, so names and parameter types have to match what the helper calls;
    // the compiler does not notice a mismatch.
    void singleAddCorrectFile(int, QString path, bool) { calls << path; }
    void singleModifyCorrectData(QRect, QByteArray) { calls << QStringLiteral("modified"); }
};

} // namespace

// The lamp-board picker: form, grid layout and numbering, choosing cells, the Control key, the
// dialog's answers and its use as the port-block helper's board chooser.
class tst_ImportTip : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;
    QString m_settingsBefore;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void form();
    void grid_data();
    void grid();
    void gridKeptForEmptyCounts_data();
    void gridKeptForEmptyCounts();
    void everyBoardChosen_data();
    void everyBoardChosen();
    void choosing();
    void controlHeld();
    void answers();
    void helperTakesTheChosenBoard();
};

// Runs after each test function, also when a failed check has left it early. The file dialog hook
// captures local variables by reference and must not outlive them.
void tst_ImportTip::cleanup()
{
    CorrectDataHelper::setBoardPositionChooser({});
    CorrectDataHelper::setFileDialog({});
    // Override cursors form a stack and each call takes off one, so this goes on until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void tst_ImportTip::form()
{
    ImportTipDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("ImportTipDialog"));
    // The bits for the window type are masked out because Qt sets them for any dialog. Of the
    // remaining flags only the missing frame may be set.
    QCOMPARE(dialog.windowFlags() & ~Qt::WindowType_Mask, Qt::WindowFlags(Qt::FramelessWindowHint));
    // Equal minimum and maximum fix the size, which the absolute positions below rely on.
    QCOMPARE(dialog.minimumSize(), QSize(400, 380));
    QCOMPARE(dialog.maximumSize(), QSize(400, 380));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.findChild<QLabel *>("label")->geometry(), QRect(32, 32, 20, 20));
    auto *tips = dialog.findChild<QLabel *>("label_2");
    QCOMPARE(tips->text(), QStringLiteral("Tips"));
    QCOMPARE(tips->font().pointSize(), 14);
    auto *text = dialog.findChild<QLabel *>("label_3");
    QVERIFY(text->wordWrap());
    QCOMPARE(text->geometry(), QRect(32, 78, 338, 44));
    QVERIFY(text->text().contains(QStringLiteral("Please click to select the light board.")));
    auto *picker = dialog.findChild<LampDataTip *>("widget");
    // The picker handed out has to be the widget placed on the form, not a second one.
    QCOMPARE(picker, dialog.picker());
    QCOMPARE(picker->geometry(), QRect(75, 142, 250, 140));
    auto *cancel = dialog.findChild<QAbstractButton *>("pushButton");
    auto *next = dialog.findChild<QAbstractButton *>("pushButton_2");
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(next->text(), QStringLiteral("Continue"));
    QCOMPARE(cancel->geometry(), QRect(100, 320, 90, 32));
    QCOMPARE(next->geometry(), QRect(200, 320, 90, 32));
    QCOMPARE(dialog.selectedPosition(), 0u);
}

void tst_ImportTip::grid_data()
{
    // Rows come first: QSize(2, 1) means two rows of one column, so width() is the number of rows.
    QTest::addColumn<QSize>("counts");
    QTest::addColumn<QSize>("cap");
    QTest::addColumn<QList<QPoint>>("cellsTopLeft");   // by number, from 1
    QTest::addColumn<QSizeF>("cellSize");
    // The picker has 250 x 140 pixels, so one column could take 250 and each of two rows 70. The
    // cells step by 128 across and 64 down instead, the second and the first number of cap, and 4
    // pixels of each step are the gap: 124 x 60.
    QTest::newRow("two rows, one column") << QSize(2, 1) << QSize(64, 128)
                                          << QList<QPoint>{{0, 0}, {0, 64}} << QSizeF(124, 60);
    // The cap is too large to matter here, so the room decides: 250 / 2 = 125 across and 140 / 4 =
    // 35 down, less the gap of 4. Numbers run along a row first, so board 3 starts the second row
    // at (0, 35).
    QTest::newRow("four rows, two columns")
        << QSize(4, 2) << QSize(1000, 1000)
        << QList<QPoint>{{0, 0}, {125, 0}, {0, 35}, {125, 35}, {0, 70}, {125, 70}, {0, 105}, {125, 105}}
        << QSizeF(121, 31);
    // Three columns could take 83 pixels each, but the cap holds them at 40 across and 30 down,
    // which leaves 36 x 26 after the gap.
    QTest::newRow("one row, three columns, capped") << QSize(1, 3) << QSize(30, 40)
                                                    << QList<QPoint>{{0, 0}, {40, 0}, {80, 0}} << QSizeF(36, 26);
    // boards of a few pixels still get cells a user can click
    QTest::newRow("two rows, two columns, boards of 4 x 2 pixels")
        << QSize(2, 2) << QSize(4, 2) << QList<QPoint>{{0, 0}, {16, 0}, {0, 16}, {16, 16}} << QSizeF(12, 12);
}

void tst_ImportTip::grid()
{
    QFETCH(QSize, counts);
    QFETCH(QSize, cap);
    QFETCH(QList<QPoint>, cellsTopLeft);
    QFETCH(QSizeF, cellSize);
    ImportTipDialog dialog;
    dialog.setBoardGrid(counts, cap);
    const std::map<int, Cell> built = cells(dialog.picker());
    // Compared before the loop, which would pass over surplus cells and make at() throw for
    // missing ones.
    QCOMPARE(int(built.size()), cellsTopLeft.size());
    for (int number = 1; number <= cellsTopLeft.size(); ++number) {
        QCOMPARE(built.at(number).pos, QPointF(cellsTopLeft.at(number - 1)));
        QCOMPARE(built.at(number).size, cellSize);
    }
    // the view is centred across the picker
    const qreal sceneWidth = dialog.picker()->scene()->sceneRect().width();
    QCOMPARE(dialog.picker()->view()->parentWidget(), dialog.picker());
    // 250 is the picker's width. A scene 120 wide would put the view at x 65.
    QCOMPARE(dialog.picker()->view()->x(), (250 - int(sceneWidth)) / 2);
    // each cell is the answer when clicked
    dialog.show();
    // The view has its final place and scroll position only once it is shown, and the clicks below
    // are aimed by them.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int number = 1; number <= cellsTopLeft.size(); ++number) {
        click(dialog.picker(), number);
        QCOMPARE(dialog.selectedPosition(), unsigned(number));
    }
}

void tst_ImportTip::gridKeptForEmptyCounts_data()
{
    QTest::addColumn<QSize>("counts");
    QTest::addColumn<QSize>("cap");
    QTest::newRow("no counts") << QSize(0, 0) << QSize(64, 64);
    QTest::newRow("no cap") << QSize(3, 3) << QSize(0, 0);
    QTest::newRow("no columns") << QSize(3, 0) << QSize(64, 64);
    QTest::newRow("no rows") << QSize(0, 2) << QSize(64, 64);
}

void tst_ImportTip::gridKeptForEmptyCounts()
{
    QFETCH(QSize, counts);
    QFETCH(QSize, cap);
    ImportTipDialog dialog;
    // A usable grid comes first. A zero in any count or in the cap then has to leave these four
    // cells standing instead of clearing the picker.
    dialog.setBoardGrid(QSize(2, 2), QSize(64, 32));
    dialog.setBoardGrid(counts, cap);
    QCOMPARE(int(cells(dialog.picker()).size()), 4);
}

void tst_ImportTip::everyBoardChosen_data()
{
    QTest::addColumn<QSize>("counts");   // (rows, columns)
    QTest::addColumn<QSize>("cap");      // (board width, board height)
    // Sharing 140 pixels among 64 rows would leave about 2 for each. The cells keep a least size
    // instead, so the grid outgrows the picker and the view has to scroll.
    QTest::newRow("64 rows of boards 2 pixels high") << QSize(64, 4) << QSize(8, 2);
    QTest::newRow("80 columns of boards 2 pixels wide") << QSize(2, 80) << QSize(2, 16);
    // Makes 36 * 64 = 2304 cells, and the test clicks each of them.
    QTest::newRow("36 rows and 64 columns of boards of one pixel") << QSize(36, 64) << QSize(1, 1);
}

// However many boards the cabinet has, each has a cell of a clickable size that the user can
// bring into the picker and choose.
void tst_ImportTip::everyBoardChosen()
{
    QFETCH(QSize, counts);
    QFETCH(QSize, cap);
    ImportTipDialog dialog;
    dialog.setBoardGrid(counts, cap);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LampDataTip *picker = dialog.picker();
    MyGraphicsView *view = picker->view();
    // the view stays within the picker's room
    QVERIFY2(picker->rect().contains(view->geometry()), qPrintable(QStringLiteral("view at %1,%2 %3 x %4")
                                                                      .arg(view->x()).arg(view->y())
                                                                      .arg(view->width()).arg(view->height())));
    const std::map<int, Cell> built = cells(picker);
    QCOMPARE(int(built.size()), counts.width() * counts.height());
    // it opens at board 1
    QVERIFY(view->viewport()->rect().contains(cellPoint(picker, 1)));
    for (const auto &[number, cell] : built) {
        QVERIFY2(cell.size.width() >= 12 && cell.size.height() >= 12,
                 qPrintable(QStringLiteral("cell %1 is %2 x %3").arg(number).arg(cell.size.width())
                                .arg(cell.size.height())));
        // Scrolling comes before the mapping below, because it changes where the cell lies in the
        // viewport.
        view->ensureVisible(QRectF(cell.pos, cell.size), 2, 2);
        const QPoint point = view->mapFromScene(cell.pos + QPointF(cell.size.width() / 2, cell.size.height() / 2));
        QVERIFY2(view->viewport()->rect().contains(point), qPrintable(QStringLiteral("cell %1 out of sight")
                                                                           .arg(number)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // Checked after each click, so the choice has to move on from the cell before.
        QCOMPARE(dialog.selectedPosition(), unsigned(number));
    }
}

void tst_ImportTip::choosing()
{
    ImportTipDialog dialog;
    dialog.setBoardGrid(QSize(2, 3), QSize(64, 32));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LampDataTip *picker = dialog.picker();
    click(picker, 3);
    QCOMPARE(dialog.selectedPosition(), 3u);
    // The mark on screen and the number returned are checked in pairs; if they differed, the user
    // would see one board chosen and get the data of another.
    QCOMPARE(chosenCells(picker), QList<int>{3});
    click(picker, 5);
    QCOMPARE(dialog.selectedPosition(), 5u);
    QCOMPARE(chosenCells(picker), QList<int>{5});
    // between cells: nothing shown chosen, and nothing is the answer
    click(picker, 1, Qt::LeftButton, Qt::NoModifier, true);
    QVERIFY(chosenCells(picker).isEmpty());
    QCOMPARE(dialog.selectedPosition(), 0u);
    // another button clears the marks and the choice alike
    click(picker, 2);
    // Board 2 is chosen just before, so there is something to clear, and the right button must not
    // choose board 4 in its place.
    click(picker, 4, Qt::RightButton);
    QVERIFY(chosenCells(picker).isEmpty());
    QCOMPARE(dialog.selectedPosition(), 0u);
}

void tst_ImportTip::controlHeld()
{
    ImportTipDialog dialog;
    dialog.setBoardGrid(QSize(2, 2), QSize(64, 32));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LampDataTip *picker = dialog.picker();
    MyGraphicsView *view = picker->view();
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // a repeated press while held does not stack another cursor
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
    // The last argument of the event marks it as an automatic repeat. If each repeat put another
    // arrow on the stack, the single release below would take off one and leave the rest.
    QApplication::sendEvent(view, &repeat);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(picker, 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(picker, 2));
    // While Control is held a click chooses nothing, neither as a mark nor as the answer.
    QCOMPARE(dialog.selectedPosition(), 0u);
    QVERIFY(chosenCells(picker).isEmpty());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
    QVERIFY(!QApplication::overrideCursor());
    // The same cell can be chosen now, which shows that it was the key that held the click back.
    click(picker, 2);
    QCOMPARE(dialog.selectedPosition(), 2u);
    // Control released in another window: the arrow goes with the focus.
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(QApplication::overrideCursor());
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Here the event is sent by hand; the part below goes through a real change of focus between
    // two windows.
    QApplication::sendEvent(view, &focusOut);
    QVERIFY(!QApplication::overrideCursor());

    // Control held while the user switches to another window: its release goes there, and the
    // arrow must not stay over the whole program.
    dialog.activateWindow();
    view->setFocus();
    // Without the focus the view could not lose it later, and the wait for its loss would pass at
    // once without testing anything.
    QTRY_VERIFY(view->hasFocus());
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(QApplication::overrideCursor());
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QTRY_VERIFY(!view->hasFocus());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_ImportTip::answers()
{
    {
        ImportTipDialog dialog;
        dialog.setBoardGrid(QSize(2, 2), QSize(64, 32));
        // exec() blocks until the dialog is closed, so the click is queued beforehand and runs in
        // the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QAbstractButton *>("pushButton_2")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Continue is accepted without a choice, so a caller can get Accepted together with 0 and
        // has to be ready for it.
        QCOMPARE(dialog.selectedPosition(), 0u);
    }
    ImportTipDialog dialog;
    dialog.setBoardGrid(QSize(2, 2), QSize(64, 32));
    QTimer::singleShot(0, &dialog, [&] {
        click(dialog.picker(), 4);
        dialog.findChild<QAbstractButton *>("pushButton")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Cancelling keeps the number of the cell clicked. A caller therefore has to look at the
    // result of exec() before it uses the position.
    QCOMPARE(dialog.selectedPosition(), 4u);
}

void tst_ImportTip::helperTakesTheChosenBoard()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // a block of 2 rows and 3 columns of 64 x 32 boards, board numbers row by row
    const QSize blockSize(192, 64);
    PageStub page;
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(QPoint(0, 0), blockSize));
    helper.setPort(0);
    helper.setModuleIndex(0);
    helper.setBlockIndex(1);
    helper.setNotifyTarget(&page);
    addBoards(helper, QSize(64, 32));
    const QString blockFile = dir.filePath(QStringLiteral("block.bin"));
    const QString wholeFile = dir.filePath(QStringLiteral("whole.bin"));
    // Both files have the same size and type. The first is the one being worked on, the second the
    // one that the user picks in the file dialog.
    QVERIFY(writeHeadFile(blockFile, blockSize, {CorrectCoefType(1)}));
    QVERIFY(writeHeadFile(wholeFile, blockSize, {CorrectCoefType(1)}));
    QVERIFY(helper.setConvertFilePath(blockFile));
    appSettings().lastOpenPath = dir.path();
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        return CorrectDataHelper::FileChoice{wholeFile, QString()};
    });
    CorrectDataHelper::setBoardPositionChooser(chooseBoardPosition);

    // the user picks the first board of the second row
    QList<int> shown;
    // addCorrectFileFromPCB() opens the dialog itself and returns only once it is closed. The
    // timer is set before that call, fires inside it and finds the dialog as the active modal
    // widget.
    QTimer::singleShot(0, &helper, [&] {
        auto *dialog = qobject_cast<ImportTipDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const auto &entry : cells(dialog->picker()))
            shown << entry.first;
        // With three columns the first row holds boards 1 to 3, so 4 is the first one of the
        // second row.
        click(dialog->picker(), 4);
        dialog->findChild<QAbstractButton *>("pushButton_2")->click();
    });
    // The current module is the board that receives the data; the number picked in the dialog
    // tells which board of the file it comes from.
    helper.setCurrentModule(1);
    QVERIFY(helper.addCorrectFileFromPCB());
    QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5, 6}));
    // board 1 now holds the file's records of the second row, first column
    const QByteArray placed = area(helper.workingData(), blockSize.width(), QRect(0, 0, 64, 32));
    // (0, 32) is one board height down in the first column, the corner of board 4. Records taken
    // from the file's own board 1 would give (0, 0).
    QCOMPARE(origin(placed, 0), QPoint(0, 32));

    // cancelling takes nothing
    const QByteArray before = helper.workingData();
    QTimer::singleShot(0, &helper, [] {
        if (auto *dialog = qobject_cast<ImportTipDialog *>(QApplication::activeModalWidget()))
            dialog->findChild<QAbstractButton *>("pushButton")->click();
    });
    helper.setCurrentModule(2);
    QVERIFY(!helper.addCorrectFileFromPCB());
    // The whole buffer is compared, not just board 2, so a change to any other board would show as
    // well.
    QCOMPARE(helper.workingData(), before);
}

void tst_ImportTip::initTestCase()
{
    // settings written along the way stay in the test's own folder
    QVERIFY(m_settingsDir.isValid());
    // Read before it is replaced, because cleanupTestCase() puts this path back at the end.
    m_settingsBefore = settingsFilePath();
    setSettingsFilePath(m_settingsDir.filePath(QStringLiteral("settings.ini")));
}

void tst_ImportTip::cleanupTestCase()
{
    setSettingsFilePath(m_settingsBefore);
}

QTEST_MAIN(tst_ImportTip)
#include "tst_importtip.moc"
