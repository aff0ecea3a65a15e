/*
 * Checks a pattern window and the panels that drive it. Requests reach the one TestToolDlg window
 * in three ways: directly through ScreenPrint(), through key and mouse events sent to it, and
 * through ScreenPrintDlg panels, whose choices end up in the same window. Results are read back
 * from the window's current request, its level and position, and from grabbed pixels. Because the
 * window is shared by the whole run, a test may start at a level an earlier one left; init() only
 * switches the pattern off.
 */
#include "ScreenPrintDlg.h"
#include "TestToolDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// sendEvent() delivers before it returns, so callers can check the result on the next line, and it
// bypasses focus. The event carries no text, so the receiver has only the key code to go by.
void pressKey(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Where the window was placed: its frame position (the test platform adds a frame) and size.
QRect placed(const QWidget *w)
{
    // geometry() would not do here: its corner lies inside the frame, so it would differ from the
    // requested corner by the frame's margins.
    return QRect(w->pos(), w->size());
}

// grab() paints the widget into a pixmap, so what is sampled is really drawn, not just remembered.
// The middle is taken from the image's own size; a 64x48 image is read at (32, 24).
QColor centrePixel(QWidget *w)
{
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The default level lies below 255 so that a colour check also proves the level was used: a window
// painting at full brightness would give 255 instead of 200.
tagScreenType request(int type, int level = 200)
{
    tagScreenType r;
    r.type = type;
    r.level = level;
    r.rect = QRectF(10, 20, 64, 48);
    return r;
}
} // namespace

// QtTest runs the slots in the order they are declared, with init() before each function and each
// data row. A *_data slot fills the table for the test of the same name.
class tst_ScreenPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void instanceIsShared();
    void patternColours_data();
    void patternColours();
    void unknownCodesHide_data();
    void unknownCodesHide();
    void outlines();
    void portLabels_data();
    void portLabels();
    void windowKeys();
    void windowLevelBounds();
    void windowKeysWithModifiers_data();
    void windowKeysWithModifiers();
    void windowDragAndHideMenu();
    void panelForm();
    void panelChoosing();
    void panelKeys_data();
    void panelKeys();
    void tabCycles();
    void rectAndClient();
    void bothPanelsDriveOneWindow();
};

void tst_ScreenPrint::init()
{
    // A pattern left on by the previous test or row could otherwise satisfy a visibility check
    // that the current one should earn itself.
    TestToolDlg::instance()->setPatternVisible(false);
}

// With no parent, the window is not destroyed along with some other widget. That matters because
// the panels in these tests are stack objects that come and go while the window stays.
void tst_ScreenPrint::instanceIsShared()
{
    TestToolDlg *window = TestToolDlg::instance();
    QVERIFY(window);
    QCOMPARE(TestToolDlg::instance(), window);
    QVERIFY(!window->parentWidget());
}

// The codes are a plain list, not a bit mask of the primaries: 3 is red+green, while 4 is
// green+blue. The level fills each lit channel, so code 5 at level 200 gives (200, 0, 200).
void tst_ScreenPrint::patternColours_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QColor>("colour");
    // Must stay equal to the default level in request(), which patternColours() relies on.
    const int l = 200;
    QTest::newRow("0 red") << 0 << QColor(l, 0, 0);
    QTest::newRow("1 green") << 1 << QColor(0, l, 0);
    QTest::newRow("2 blue") << 2 << QColor(0, 0, l);
    QTest::newRow("3 red+green") << 3 << QColor(l, l, 0);
    QTest::newRow("4 green+blue") << 4 << QColor(0, l, l);
    QTest::newRow("5 red+blue") << 5 << QColor(l, 0, l);
    QTest::newRow("6 white") << 6 << QColor(l, l, l);
}

// The colour is checked twice, as the window reports it and as it is painted, so a right value
// that never reaches the paint code still fails.
void tst_ScreenPrint::patternColours()
{
    QFETCH(int, code);
    QFETCH(QColor, colour);
    TestToolDlg *window = TestToolDlg::instance();
    window->setPatternVisible(true);
    window->ScreenPrint(request(code));
    QCOMPARE(window->fillColor(), colour);
    QCOMPARE(placed(window), QRect(10, 20, 64, 48));
    QCOMPARE(centrePixel(window), colour);
}

// Code 7 is what the panel's Normal button stands for; 12 and -1 belong to no pattern. The window
// has to treat all three alike.
void tst_ScreenPrint::unknownCodesHide_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("7 none") << 7;
    QTest::newRow("12 unknown") << 12;
    QTest::newRow("-1 unknown") << -1;
}

void tst_ScreenPrint::unknownCodesHide()
{
    QFETCH(int, code);
    TestToolDlg *window = TestToolDlg::instance();
    // Switched on first, so that the two false results below can only come from the request.
    window->setPatternVisible(true);
    window->ScreenPrint(request(code));
    QVERIFY(!window->isVisible());
    QVERIFY(!window->isPatternVisible());
}

// Draws one cabinet holding one board, first with code 8 and then with code 9, and samples points
// where only one of the two outlines can lie.
void tst_ScreenPrint::outlines()
{
    TestToolDlg *window = TestToolDlg::instance();
    tagScreenType r = request(8);
    r.rect = QRectF(0, 0, 200, 100);
    window->setPatternVisible(true);
    window->ScreenPrint(r);
    QImage image = window->grab().toImage();
    QCOMPARE(image.pixelColor(100, 50), QColor(Qt::black)); // no cabinets: all black

    tagModule cabinet;
    // The rectangle covers x from 10 to 129 and y from 10 to 69, so the row y = 40 runs through
    // its middle and its centre is near x = 70.
    cabinet.rect = QRect(10, 10, 120, 60);
    cabinet.port = 0;
    cabinet.index = 3;
    // The board shares the cabinet's top left corner but is 60 wide, so its right edge is at 10 +
    // 60 = 70, well away from the cabinet's right edge.
    cabinet.pcbs.insert(1, tagPCB{QRectF(10, 10, 60, 60), 1});
    r.modules = {cabinet};
    window->ScreenPrint(r);
    image = window->grab().toImage();
    // Outlines are antialiased one-pixel lines: lit, not necessarily pure white.
    QVERIFY(image.pixelColor(10, 40).lightness() > 64); // cabinet outline
    int white = 0; // the label "1-3" is drawn across the middle
    // The strokes of the text depend on the font, so no single pixel can be relied on. The scan
    // takes 60 pixels around the centre, clear of the cabinet's left and right edges, and asks for
    // at least one bright one.
    for (int x = 40; x < 100; ++x)
        white += image.pixelColor(x, 40).lightness() > 128;
    QVERIFY(white > 0);
    // This point lies right of and below the cabinet, so nothing may be drawn there.
    QCOMPARE(image.pixelColor(150, 90), QColor(Qt::black));

    r.type = 9;
    // Set by hand because no panel is involved; panelChoosing() shows the panel pairing code 9
    // with flag 0 and code 8 with flag 1.
    r.moduleFlag = 0;
    window->ScreenPrint(r);
    image = window->grab().toImage();
    QVERIFY(image.pixelColor(70, 40).lightness() > 64); // board outline, right edge
    QCOMPARE(image.pixelColor(129, 40), QColor(Qt::black)); // the cabinet outline is not drawn
}

// The test maps port 0 to port 2. Ports are labelled from 1 and the mapped value comes first, so
// both ends of the pair give 2 + 1 and 0 + 1, "3|1". Port 5 is in no pair and stays "6".
void tst_ScreenPrint::portLabels_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("label");
    QTest::newRow("port that is a key") << 0 << "3|1";
    QTest::newRow("port that is a value") << 2 << "3|1";
    QTest::newRow("port without backup") << 5 << "6";
}

void tst_ScreenPrint::portLabels()
{
    QFETCH(int, port);
    QFETCH(QString, label);
    QCOMPARE(TestToolDlg::portLabel(port, QMap<int, int>{{0, 2}}), label);
    // With an empty map each port falls back to its own number, including the ports that were
    // paired above.
    QCOMPARE(TestToolDlg::portLabel(port, {}), QString::number(port + 1));
}

// One long session on the window: colour keys, arrows, a panel's choice in between, level keys and
// finally Q. Each step builds on the state the step before left behind, so the order cannot be
// changed freely.
void tst_ScreenPrint::windowKeys()
{
    TestToolDlg *window = TestToolDlg::instance();
    window->setPatternVisible(true);
    window->ScreenPrint(request(0, 255));
    // The window already shows code 0, so R comes last: by then the code is 9 and going back to 0
    // is a real change. Code 7 is left out because it would hide the window.
    const QList<QPair<int, int>> keys{{Qt::Key_G, 1}, {Qt::Key_B, 2}, {Qt::Key_Y, 3}, {Qt::Key_O, 4}, {Qt::Key_U, 5},
                                      {Qt::Key_W, 6}, {Qt::Key_M, 8}, {Qt::Key_P, 9}, {Qt::Key_R, 0}};
    for (const auto &k : keys) {
        pressKey(window, k.first);
        QCOMPARE(window->currentRequest().type, k.second);
    }
    pressKey(window, Qt::Key_Right);
    pressKey(window, Qt::Key_Down);
    pressKey(window, Qt::Key_Down);
    // From (10, 20), one step right and two down, each one pixel. The request has to follow the
    // window, or the next redraw would put it back.
    QCOMPARE(window->pos(), QPoint(11, 22));
    QCOMPARE(window->currentRequest().rect, QRectF(11, 22, 64, 48));

    // An arrow only moves the window: a pattern the panel chose at its own level keeps that level
    // although the keyboard's is lower.
    for (int i = 0; i < 3; ++i)
        pressKey(window, Qt::Key_Minus);
    // Three steps down from 255 leave the window at 252. The panel then brings its own 255, and
    // its rectangle equals the window's present place, so choosing a colour does not move it.
    ScreenPrintDlg panel(QRectF(11, 22, 64, 48));
    panel.onButtonClicked(panel.buttonGroup()->button(1));
    QCOMPARE(window->fillColor(), QColor(0, 255, 0));
    pressKey(window, Qt::Key_Left);
    QCOMPARE(window->pos(), QPoint(10, 22));
    QCOMPARE(window->currentRequest().level, 255);
    QCOMPARE(window->fillColor(), QColor(0, 255, 0));
    QCOMPARE(centrePixel(window), QColor(0, 255, 0));
    // A colour key changes the colour and keeps the level shown, not the keyboard's older one.
    pressKey(window, Qt::Key_R);
    // Taking the keyboard's older level would give a red of 252 here.
    QCOMPARE(window->fillColor(), QColor(255, 0, 0));
    pressKey(window, Qt::Key_G);
    QCOMPARE(window->fillColor(), QColor(0, 255, 0));
    // '+' and '-' step from the level shown, not from the keyboard's older one: '+' never darkens.
    pressKey(window, Qt::Key_Plus);
    // The level shown is already 255, so '+' stays at the ceiling. Stepping from the older 252
    // would give 253, which is darker.
    QCOMPARE(window->fillColor(), QColor(0, 255, 0));
    pressKey(window, Qt::Key_Minus);
    // One step below the 255 on screen; the older level would have led to 251.
    QCOMPARE(window->fillColor(), QColor(0, 254, 0));
    pressKey(window, Qt::Key_Plus);
    QCOMPARE(window->keyboardLevel(), 255);

    pressKey(window, Qt::Key_Q);
    QVERIFY(!window->isVisible());
    // Q hides the window by way of the Normal code, so the request agrees with what is on screen.
    QCOMPARE(window->currentRequest().type, 7);
}

// Runs the level into both ends and past them, to show that it stops at 0 and 255 and neither
// wraps nor leaves the range.
void tst_ScreenPrint::windowLevelBounds()
{
    ScreenPrintDlg panel(QRectF(0, 0, 40, 40));
    TestToolDlg *window = TestToolDlg::instance();
    panel.onButtonClicked(panel.buttonGroup()->button(0));
    const int start = window->keyboardLevel();
    // Presses 256 - start times, at least one more than needed, so the last press meets the
    // ceiling. A start of 252 needs three presses and gets four.
    for (int i = start; i < 256; ++i)
        pressKey(window, Qt::Key_Plus);
    QCOMPARE(window->keyboardLevel(), 255);
    // 255 presses reach 0 and the other 45 must change nothing.
    for (int i = 0; i < 300; ++i)
        pressKey(window, Qt::Key_Minus);
    QCOMPARE(window->keyboardLevel(), 0);
    QCOMPARE(window->currentRequest().level, 0);
    // At level 0 the red pattern has no lit channel left and turns black, though its code is still
    // a colour.
    QCOMPARE(window->fillColor(), QColor(0, 0, 0));
    QCOMPARE(panel.GetScreenType()->level, 255); // the panel keeps its own level
    // 255 steps up from 0 bring the shared window back to full level for the tests that follow.
    for (int i = 0; i < 255; ++i)
        pressKey(window, Qt::Key_Plus);
}

// Each row gives a key press and the change in level it should cause. Rows with 0 are keys that
// must leave the pattern exactly as it was.
void tst_ScreenPrint::windowKeysWithModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("levelChange");
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << 0;
    QTest::newRow("AltGr alone") << int(Qt::Key_AltGr) << int(Qt::GroupSwitchModifier) << QString() << 0;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << QString() << 0;
    QTest::newRow("+ typed with Shift") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+" << 1;
    // The key code here is not Key_Plus, so the window has to look at the typed text. pressKey()
    // shows the opposite case, a Key_Plus without text, and both must count as '+'.
    QTest::newRow("+ from a key reported as =") << int(Qt::Key_Equal) << int(Qt::ShiftModifier) << "+" << 1;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "+" << 1;
    QTest::newRow("- typed with Shift") << int(Qt::Key_Minus) << int(Qt::ShiftModifier) << "-" << -1;
    // The lock keys only change the keyboard's state.
    QTest::newRow("Num Lock alone") << int(Qt::Key_NumLock) << int(Qt::NoModifier) << QString() << 0;
    QTest::newRow("Caps Lock alone") << int(Qt::Key_CapsLock) << int(Qt::NoModifier) << QString() << 0;
    QTest::newRow("Scroll Lock alone") << int(Qt::Key_ScrollLock) << int(Qt::NoModifier) << QString() << 0;
}

void tst_ScreenPrint::windowKeysWithModifiers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, levelChange);
    TestToolDlg *window = TestToolDlg::instance();
    window->setPatternVisible(true);
    window->ScreenPrint(request(0, 255));
    // Steps down to 254 first; at 255 the '+' rows would hit the ceiling and could not show their
    // change of 1.
    pressKey(window, Qt::Key_Minus);
    const int level = window->keyboardLevel();
    // Built here rather than by pressKey(), which passes neither modifiers nor text.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(window, &event);
    // A key without a meaning of its own must neither hide the pattern nor change its code.
    QVERIFY(window->isVisible());
    QCOMPARE(window->currentRequest().type, 0);
    QCOMPARE(window->keyboardLevel(), level + levelChange);
    QCOMPARE(window->currentRequest().level, level + levelChange);
}

void tst_ScreenPrint::windowDragAndHideMenu()
{
    TestToolDlg *window = TestToolDlg::instance();
    window->setPatternVisible(true);
    window->ScreenPrint(request(1));
    // The window is at (10, 20), so local (5, 5) is global (15, 25). The drag has to keep this
    // offset of (5, 5) between the corner and the pointer.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(15, 25), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(5, 5), QPointF(45, 35), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    // Pointer (45, 35) minus the offset (5, 5). A window that took the pointer as its new corner
    // would land on (45, 35).
    QCOMPARE(window->pos(), QPoint(40, 30));
    QCOMPARE(window->patternRect(), QRectF(40, 30, 64, 48));
    QCOMPARE(window->currentRequest().rect, QRectF(40, 30, 64, 48));

    // Queued before the context event, because sendEvent() below does not return until the menu
    // closes; the timer fires inside the menu's event loop. A failed check in the lambda leaves
    // the lambda only, not the test function.
    QTimer::singleShot(0, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Hide"));
        menu->actions().first()->trigger();
        // trigger() runs the action but is not a click on the menu, so the popup is closed
        // explicitly to end its loop.
        menu->close();
    });
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(45, 35));
    QApplication::sendEvent(window, &context);
    QVERIFY(!window->isVisible());
    QVERIFY(!window->isPatternVisible());
}

// Pins the object names, button ids and starting values that the other tests and the panel's own
// lookups by id depend on.
void tst_ScreenPrint::panelForm()
{
    ScreenPrintDlg panel(QRectF(1, 2, 3, 4));
    QCOMPARE(panel.objectName(), QStringLiteral("ScreenPrintDlg"));
    // The button ids are the pattern codes themselves. Codes 3, 4 and 5 have no button and are
    // reached by key, as panelKeys_data() lists.
    const QList<QPair<QString, int>> ids{{"radioButton_R", 0}, {"radioButton_G", 1}, {"radioButton_B", 2},
                                         {"radioButton_W", 6}, {"radioButton_Normal", 7}, {"radioButton_Module", 8},
                                         {"radioButton_PCB", 9}};
    for (const auto &id : ids) {
        auto *button = panel.findChild<QRadioButton *>(id.first);
        QVERIFY2(button, qPrintable(id.first));
        QCOMPARE(panel.buttonGroup()->id(button), id.second);
    }
    QVERIFY(panel.findChild<QRadioButton *>(QStringLiteral("radioButton_Normal"))->isChecked());
    QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("label_PCB"))->text(), QStringLiteral("(Tab)"));
    QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("label_W"))->text(), QStringLiteral("(W)"));
    const tagScreenType *r = panel.GetScreenType();
    QCOMPARE(r->type, 7);
    QCOMPARE(r->rect, QRectF(1, 2, 3, 4));
    QCOMPARE(r->level, 255);
    QCOMPARE(r->moduleFlag, 1);
}

void tst_ScreenPrint::panelChoosing()
{
    ScreenPrintDlg panel(QRectF(0, 0, 50, 40));
    QList<QString> order;
    // Both signals write to one list, so their order relative to each other is checked too; two
    // separate spies would lose it. arg() writes the bool as 1 or 0.
    connect(&panel, &ScreenPrintDlg::signal_IsShow, this, [&order](bool shown) { order << QStringLiteral("show %1").arg(shown); });
    connect(&panel, &ScreenPrintDlg::signal_ScreenType, this,
            [&order](tagScreenType t) { order << QStringLiteral("type %1").arg(t.type); });
    // click() goes through the button group's own connection, whereas the later calls to
    // onButtonClicked() enter the slot directly.
    panel.findChild<QRadioButton *>(QStringLiteral("radioButton_R"))->click();
    QVERIFY(TestToolDlg::instance()->isVisible());
    QCOMPARE(centrePixel(TestToolDlg::instance()), QColor(255, 0, 0));
    panel.findChild<QRadioButton *>(QStringLiteral("radioButton_Normal"))->click();
    QVERIFY(!TestToolDlg::instance()->isVisible());
    // Visibility is announced before the code, both when a pattern appears and when Normal hides
    // it.
    QCOMPARE(order, (QList<QString>{"show 1", "type 0", "show 0", "type 7"}));

    panel.onButtonClicked(panel.buttonGroup()->button(9));
    QCOMPARE(panel.GetScreenType()->moduleFlag, 0);
    panel.onButtonClicked(panel.buttonGroup()->button(8));
    QCOMPARE(panel.GetScreenType()->moduleFlag, 1);
    // The button group returns -1 for a button it does not hold, and that must not be stored as a
    // code; the 8 chosen just before remains.
    QRadioButton foreign;
    panel.onButtonClicked(&foreign); // not the panel's: the code stays
    QCOMPARE(panel.GetScreenType()->type, 8);
    const int before = order.size();
    panel.onButtonClicked(nullptr);
    QCOMPARE(order.size(), before);
}

// Y, O and U choose mixed colours that have no button, so one of the primary buttons is checked
// instead. The checked button alone therefore does not tell the code: R stands for 0 or for 3.
void tst_ScreenPrint::panelKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("code");
    QTest::newRow("M") << int(Qt::Key_M) << "radioButton_Module" << 8;
    QTest::newRow("N") << int(Qt::Key_N) << "radioButton_Normal" << 7;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "radioButton_Normal" << 7;
    QTest::newRow("P") << int(Qt::Key_P) << "radioButton_PCB" << 9;
    QTest::newRow("R") << int(Qt::Key_R) << "radioButton_R" << 0;
    QTest::newRow("G") << int(Qt::Key_G) << "radioButton_G" << 1;
    QTest::newRow("B") << int(Qt::Key_B) << "radioButton_B" << 2;
    QTest::newRow("W") << int(Qt::Key_W) << "radioButton_W" << 6;
    QTest::newRow("Y") << int(Qt::Key_Y) << "radioButton_R" << 3;
    QTest::newRow("O") << int(Qt::Key_O) << "radioButton_G" << 4;
    QTest::newRow("U") << int(Qt::Key_U) << "radioButton_B" << 5;
}

void tst_ScreenPrint::panelKeys()
{
    QFETCH(int, key);
    QFETCH(QString, checked);
    QFETCH(int, code);
    ScreenPrintDlg panel(QRectF(0, 0, 50, 40));
    QSignalSpy types(&panel, &ScreenPrintDlg::signal_ScreenType);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    panel.slot_keyPressEvent(&event); // as forwarded from the canvas
    QVERIFY(panel.findChild<QRadioButton *>(checked)->isChecked());
    // Exactly one signal for each key: checking the button from code must not announce the choice
    // a second time. The N and Esc rows also show that Normal is announced when it was chosen
    // already.
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.first().at(0).value<tagScreenType>().type, code);
    QCOMPARE(TestToolDlg::instance()->currentRequest().type, code);
    // The window takes Q as a command to hide, but the panel does not know it and stays silent.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    panel.slot_keyPressEvent(&other);
    QCOMPARE(types.count(), 1);
}

// The panel starts on Normal, so Tab goes to cabinets (8), boards (9), back to Normal (7), and the
// fourth press shows that the cycle starts again.
void tst_ScreenPrint::tabCycles()
{
    ScreenPrintDlg panel(QRectF(0, 0, 50, 40));
    QSignalSpy types(&panel, &ScreenPrintDlg::signal_ScreenType);
    for (int i = 0; i < 4; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        panel.slot_keyPressEvent(&tab);
        QVERIFY(tab.isAccepted());
    }
    QList<int> codes;
    for (const QList<QVariant> &args : types)
        codes << args.at(0).value<tagScreenType>().type;
    QCOMPARE(codes, (QList<int>{8, 9, 7, 8}));
    QVERIFY(panel.findChild<QRadioButton *>(QStringLiteral("radioButton_Module"))->isChecked());
}

// Separates the calls by their effect: SetRect() only stores, SetClient() stores and redraws
// without a signal, while HideScreen() and ShowScreen() also emit signal_IsShow.
void tst_ScreenPrint::rectAndClient()
{
    ScreenPrintDlg panel(QRectF(0, 0, 50, 40));
    QSignalSpy shown(&panel, &ScreenPrintDlg::signal_IsShow);
    TestToolDlg *window = TestToolDlg::instance();
    panel.onButtonClicked(panel.buttonGroup()->button(1));
    QCOMPARE(placed(window), QRect(0, 0, 50, 40));
    panel.SetRect(QRectF(5, 6, 30, 20));
    QCOMPARE(placed(window), QRect(0, 0, 50, 40)); // nothing redrawn yet
    QCOMPARE(panel.GetScreenType()->rect, QRectF(5, 6, 30, 20));
    panel.HideScreen();
    QVERIFY(!window->isVisible());
    QCOMPARE(shown.last().at(0).toBool(), false);
    // Remembered so that the check after SetClient() compares counts; the last value alone would
    // not reveal an extra signal.
    const int emitted = shown.count();
    panel.SetClient(QRectF(7, 8, 30, 20));
    QVERIFY(window->isVisible());
    QCOMPARE(placed(window), QRect(7, 8, 30, 20));
    QCOMPARE(shown.count(), emitted); // SetClient emits nothing
    panel.ShowScreen();
    QCOMPARE(shown.last().at(0).toBool(), true);

    QList<tagModule> modules{tagModule{QRect(0, 0, 10, 10), 1, 4, {}}};
    panel.setModuleInfo(modules);
    panel.setBackupList({{1, 0}});
    QCOMPARE(panel.GetScreenType()->modules.size(), 1);
    QCOMPARE(panel.GetScreenType()->backupMap.value(1), 0);
}

// The rectangles and colours differ, so the window's place and its middle pixel tell which panel
// spoke last. The later choice takes over without the first panel letting go.
void tst_ScreenPrint::bothPanelsDriveOneWindow()
{
    ScreenPrintDlg calibration(QRectF(0, 0, 20, 20));
    ScreenPrintDlg gap(QRectF(30, 30, 40, 40));
    calibration.onButtonClicked(calibration.buttonGroup()->button(0));
    QCOMPARE(placed(TestToolDlg::instance()), QRect(0, 0, 20, 20));
    gap.onButtonClicked(gap.buttonGroup()->button(2));
    QCOMPARE(placed(TestToolDlg::instance()), QRect(30, 30, 40, 40));
    QCOMPARE(centrePixel(TestToolDlg::instance()), QColor(0, 0, 255));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class.
QTEST_MAIN(tst_ScreenPrint)
#include "tst_screenprint.moc"
