/*
 * Checks which part of a frameless window a pointer position falls on: a resize band, a corner,
 * the title bar, a click-through part of it, or none. Each table row gives a logical window, a
 * pointer and the window's state, and the test adds the screens both lie on. Positions are scaled
 * to physical pixels about their screen's origin before the bands are measured, while the
 * click-through question is asked in logical window coordinates.
 */
#include "shell/FramelessHitTest.h"

#include <QtTest>

// The hit test of frameless windows, as a table of pointer positions and window states on a
// desktop of two screens: A at ratio 1 and B to its right at ratio 1.5.
class tst_FramelessHitTest : public QObject
{
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
    void physicalRects();
};

namespace {

const FramelessHitTest::Screen kScreenA{QRect(0, 0, 1920, 1080), 1.0};
// The origin counts as physical too: a point's distance from (1920, 0) is multiplied by 1.5 and
// the origin added back, so x = 2000 becomes 1920 + 80 * 1.5 = 2040.
const FramelessHitTest::Screen kScreenB{QRect(1920, 0, 1280, 720), 1.5};
// Stands for an empty result, so that the expected column can stay a plain int.
constexpr int kNone = -1;

std::optional<FramelessHitTest::Screen> screenAt(const QPoint &point)
{
    for (const auto &screen : {kScreenA, kScreenB}) {
        if (screen.geometry.contains(point))
            return screen;
    }
    return std::nullopt;
}

} // namespace

void tst_FramelessHitTest::hitTest_data()
{
    using namespace FramelessHitTest;
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<int>("expected");

    // Window (100, 100) 400 x 300 on A: physical right 499, bottom 399.
    const QRect w(100, 100, 400, 300);
    QTest::newRow("left band") << w << QPoint(101, 200) << true << true << false << int(Left);
    QTest::newRow("left band, last pixel") << w << QPoint(104, 200) << true << true << false << int(Left);
    // The band is 5 physical pixels deep: from the left edge at 100 it covers 100 to 104, so 105
    // is already past it.
    QTest::newRow("just inside the left band") << w << QPoint(105, 200) << true << true << false << kNone;
    QTest::newRow("right band") << w << QPoint(496, 200) << true << true << false << int(Right);
    QTest::newRow("right edge pixel is outside") << w << QPoint(499, 200) << true << true << false << kNone;
    QTest::newRow("top band") << w << QPoint(300, 102) << true << true << false << int(Top);
    QTest::newRow("bottom band") << w << QPoint(300, 396) << true << true << false << int(Bottom);
    QTest::newRow("top-left corner wins") << w << QPoint(101, 101) << true << true << false << int(TopLeft);
    QTest::newRow("top-right corner") << w << QPoint(496, 101) << true << true << false << int(TopRight);
    QTest::newRow("bottom-left corner") << w << QPoint(101, 396) << true << true << false << int(BottomLeft);
    QTest::newRow("bottom-right corner") << w << QPoint(496, 396) << true << true << false << int(BottomRight);
    QTest::newRow("client area") << w << QPoint(300, 200) << true << true << false << kNone;
    QTest::newRow("outside the window") << w << QPoint(50, 50) << true << true << false << kNone;

    QTest::newRow("fixed width: no left band") << w << QPoint(101, 200) << false << true << false << kNone;
    QTest::newRow("fixed width: corner is top") << w << QPoint(101, 101) << false << true << false << int(Top);
    QTest::newRow("fixed height: no top band") << w << QPoint(300, 102) << true << false << false << kNone;
    QTest::newRow("fixed height: corner is left") << w << QPoint(101, 101) << true << false << false << int(Left);
    QTest::newRow("fixed size: nothing") << w << QPoint(101, 101) << false << false << false << kNone;

    // Title bar (0, 0) 400 x 30 with a click-through button from x = 350 on.
    QTest::newRow("caption drags") << w << QPoint(300, 115) << true << true << true << int(Caption);
    // Window x is 460 - 100 = 360, past the 350 from which the test's callback claims the click.
    QTest::newRow("button keeps its click") << w << QPoint(460, 115) << true << true << true << int(Client);
    // One pixel below the top edge lies in both the band and the title bar; unless the band comes
    // first, the window could not be resized there.
    QTest::newRow("band beats caption") << w << QPoint(300, 101) << true << true << true << int(Top);
    QTest::newRow("below the caption") << w << QPoint(300, 140) << true << true << true << kNone;

    // Window (2000, 100) 400 x 300 on B: physical (2040, 150) 600 x 450.
    const QRect onB(2000, 100, 400, 300);
    QTest::newRow("ratio 1.5: left band") << onB << QPoint(2001, 200) << true << true << false << int(Left);
    // 83 logical pixels from the screen's left become 124.5, so the pointer lands at 2044, 4
    // physical pixels inside the edge at 2040. One logical pixel more gives 2046, which is 6
    // inside and past the band.
    QTest::newRow("ratio 1.5: 3 logical px in") << onB << QPoint(2003, 200) << true << true << false << int(Left);
    QTest::newRow("ratio 1.5: 4 logical px is past 5 physical") << onB << QPoint(2004, 200) << true << true
                                                                << false << kNone;
    QTest::newRow("ratio 1.5: bottom-right") << onB << QPoint(2397, 397) << true << true << false << int(BottomRight);
    QTest::newRow("ratio 1.5: caption") << onB << QPoint(2200, 110) << true << true << true << int(Caption);
    QTest::newRow("ratio 1.5: button") << onB << QPoint(2380, 110) << true << true << true << int(Client);

    // Without a screen the pointer is taken as physical (0, 0), which here is the window's own
    // corner; that is why a point 50 pixels away answers top-left.
    QTest::newRow("pointer off every screen") << QRect(0, 0, 400, 300) << QPoint(-50, -50) << true << true << false
                                              << int(TopLeft);
}

void tst_FramelessHitTest::hitTest()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, cursor);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(bool, titleBar);
    QFETCH(int, expected);

    FramelessHitTest::Input input;
    input.windowGeometry = window;
    // The optional is dereferenced directly, so a new row's window must have its top-left corner
    // on A or B.
    input.windowScreen = *screenAt(window.topLeft());
    input.cursor = cursor;
    input.cursorScreen = screenAt(cursor);
    input.horizontalResizable = horizontal;
    input.verticalResizable = vertical;
    if (titleBar)
        input.titleBar = QRect(0, 0, 400, 30);
    input.windowRatio = input.windowScreen.ratio;

    // A value that no Caption or Client row expects, so those rows fail if the callback was not
    // asked.
    QPoint seen(-1, -1);
    const auto clickThrough = [&seen](const QPoint &local) {
        seen = local;
        return local.x() >= 350;
    };
    const std::optional<int> result = FramelessHitTest::hitTest(input, clickThrough);
    QCOMPARE(result.value_or(kNone), expected);
    if (expected == FramelessHitTest::Caption || expected == FramelessHitTest::Client) {
        // The click-through check works in logical window coordinates.
        QCOMPARE(seen, cursor - window.topLeft());
    }
}

void tst_FramelessHitTest::physicalRects()
{
    FramelessHitTest::Input input;
    input.windowGeometry = QRect(2000, 100, 400, 300);
    input.windowScreen = kScreenB;
    QCOMPARE(FramelessHitTest::physicalWindowRect(input), QRect(2040, 150, 600, 450));
    input.cursor = QPoint(2001, 10);
    input.cursorScreen = kScreenB;
    QCOMPARE(FramelessHitTest::physicalCursor(input), QPoint(2041, 15));
    input.cursorScreen.reset();
    QCOMPARE(FramelessHitTest::physicalCursor(input), QPoint(0, 0));
}

// The checks are arithmetic on rectangles and points, with the screens passed in as values, so no
// application object is needed.
QTEST_APPLESS_MAIN(tst_FramelessHitTest)
#include "tst_framelesshittest.moc"
