/*
 * Drives real frameless dialogs and windows as a user would and checks what becomes of them. Mouse
 * events built by send() go straight to a dialog, whose position, size and cursor are then
 * compared; title bar buttons are clicked and the window's state is read back. The main window's
 * base is asked for hit areas at global points, before and after its title widget or its fixed
 * width changes. Further tests open windows over another one and compare edge pixels or placement,
 * waiting first until the window is exposed.
 */
#include "LegibilityKit.h"
#include "ProgramStyleKit.h"

#include "cards/mcscothersetting.h"
#include "hdmi/edid/MCEDIDSetting.h"
#include "screen/group/GroupSetting.h"
#include "shell/CFramelessWindow.h"
#include "shell/FramlessDialog.h"
#include "shell/MainWindowHelpers.h"
#include "shell/TitleBar.h"

#include <cuswidget/WindowPlacement.h>

#include <QBoxLayout>
#include <QFrame>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Frameless dialogs (drag and grip, the outline that sets them apart from the window under them),
// their title bar in its three styles, and the main window's frameless base with its title area.
class tst_FramelessWindows : public QObject
{
    Q_OBJECT
private slots:
    void dialogMovesFromAnywhere();
    void gripResizesByOnePercent();
    void hoverOverTheGripIsNoResize();
    void titleBarStyles_data();
    void titleBarStyles();
    void maximiseToggles();
    void closeButtonClosesTheDialog();
    void windowTitleArea();
    void destroyedTitleBarIsForgotten();
    void restoreGivesMarginsBack();
    void opensOverItsOpener_data();
    void opensOverItsOpener();
    void edgeStandsApartFromWhatIsUnder_data();
    void edgeStandsApartFromWhatIsUnder();

private:
    // Delivers the event directly, bypassing the window system, with a global position derived
    // from where the target is now. After a drag has moved the dialog, the same local point
    // therefore means another global one. A move names no button but reports the given one as
    // held; a release reports none held.
    static void send(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

void tst_FramelessWindows::dialogMovesFromAnywhere()
{
    FramlessDialog dialog(nullptr, 1);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    dialog.setGeometry(50, 60, 300, 200);
    send(&dialog, QEvent::MouseButtonPress, QPoint(100, 80));
    send(&dialog, QEvent::MouseMove, QPoint(110, 95));
    QCOMPARE(dialog.pos(), QPoint(60, 75));
    QCOMPARE(dialog.size(), QSize(300, 200));

    // Without a press, moves do nothing; a right press does not start a drag either.
    send(&dialog, QEvent::MouseButtonRelease, QPoint(110, 95));
    // This move still reports the left button as held, since that is the default of send(); the
    // dialog must go by the press it has seen, not by the event's buttons.
    send(&dialog, QEvent::MouseMove, QPoint(150, 150));
    send(&dialog, QEvent::MouseButtonPress, QPoint(100, 80), Qt::RightButton);
    send(&dialog, QEvent::MouseMove, QPoint(150, 150));
    QCOMPARE(dialog.pos(), QPoint(60, 75));
}

void tst_FramelessWindows::gripResizesByOnePercent()
{
    FramlessDialog dialog(nullptr, 1);
    dialog.setGeometry(50, 60, 300, 200);
    // The grip is the 20 x 20 square in the bottom-right corner.
    send(&dialog, QEvent::MouseButtonPress, QPoint(290, 190));
    send(&dialog, QEvent::MouseMove, QPoint(295, 195));
    QCOMPARE(dialog.cursor().shape(), Qt::SizeBDiagCursor);
    QCOMPARE(dialog.size(), QSize(300, 200));  // 5 * 1 % truncates to nothing
    QCOMPARE(dialog.pos(), QPoint(50, 60));

    // Once over the grip the drag keeps resizing, also far outside it.
    send(&dialog, QEvent::MouseMove, QPoint(790, 690));
    // Each move adds 1 % of the distance from the press point, not from the previous move, to the
    // current size: 790 - 290 = 500 gives 5. Measured from the last point it would be 4.95 and the
    // width 304.
    QCOMPARE(dialog.size(), QSize(305, 205));
    send(&dialog, QEvent::MouseMove, QPoint(140, 40));
    // 140 - 290 = -150 takes 1.5 off the size already reached, 305, not off the 300 the drag began
    // with.
    QCOMPARE(dialog.size(), QSize(303, 203));  // 305 - 1.5 and 205 - 1.5 truncate toward zero
    QCOMPARE(dialog.pos(), QPoint(50, 60));

    send(&dialog, QEvent::MouseButtonRelease, QPoint(140, 40));
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    // After the release a drag from the middle moves again.
    send(&dialog, QEvent::MouseButtonPress, QPoint(100, 100));
    send(&dialog, QEvent::MouseMove, QPoint(90, 100));
    QCOMPARE(dialog.pos(), QPoint(40, 60));
    QCOMPARE(dialog.size(), QSize(303, 203));
}

// With mouse tracking on, moves arrive without a button held: passing over the grip shows the
// resize cursor but does not turn the next drag into a resize.
void tst_FramelessWindows::hoverOverTheGripIsNoResize()
{
    FramlessDialog dialog(nullptr, 1);
    dialog.setMouseTracking(true);
    dialog.setGeometry(50, 60, 300, 200);
    send(&dialog, QEvent::MouseMove, QPoint(290, 190), Qt::NoButton);
    QCOMPARE(dialog.cursor().shape(), Qt::SizeBDiagCursor);
    send(&dialog, QEvent::MouseMove, QPoint(100, 10), Qt::NoButton);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

    send(&dialog, QEvent::MouseButtonPress, QPoint(100, 10));
    send(&dialog, QEvent::MouseMove, QPoint(200, 10));
    QCOMPARE(dialog.pos(), QPoint(150, 60));
    QCOMPARE(dialog.size(), QSize(300, 200));
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    send(&dialog, QEvent::MouseButtonRelease, QPoint(200, 10));
}

void tst_FramelessWindows::titleBarStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("windowButtons");
    QTest::newRow("0: main dark, three buttons") << 0 << QColor("#14202F") << true;
    QTest::newRow("1: dialogs, close only") << 1 << QColor("#1A2533") << false;
    QTest::newRow("2: strategy and group dialogs") << 2 << QColor("#27374D") << false;
}

void tst_FramelessWindows::titleBarStyles()
{
    QFETCH(int, style);
    QFETCH(QColor, colour);
    QFETCH(bool, windowButtons);

    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    // The bar is a child of the host, so the host on the stack deletes it. The host must be shown
    // because isVisible() is true only when the parents are visible too.
    auto *bar = new TitleBar(&host, style);
    layout->addWidget(bar);
    host.resize(348, 25);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(bar->objectName(), QStringLiteral("TitleBar"));
    QCOMPARE(bar->maximumHeight(), 25);
    QCOMPARE(bar->minimizeButton()->isVisible(), windowButtons);
    QCOMPARE(bar->maximizeButton()->isVisible(), windowButtons);
    QVERIFY(bar->closeButton()->isVisible());

    auto *strip = bar->findChild<QWidget *>(QStringLiteral("TitleBarWidget"));
    QVERIFY(strip);
    const QImage image = strip->grab().toImage();
    QCOMPARE(image.pixelColor(20, image.height() / 2), colour);
}

void tst_FramelessWindows::maximiseToggles()
{
    FramlessDialog dialog(nullptr, 0);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(dialog.titleBar());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QToolButton *max = dialog.titleBar()->maximizeButton();

    max->click();
    QVERIFY(dialog.isMaximized());
    QCOMPARE(max->toolTip(), QStringLiteral("Normal"));
    QCOMPARE(max->property("maximizeProperty").toString(), QStringLiteral("restore"));

    max->click();
    QVERIFY(!dialog.isMaximized());
    QCOMPARE(max->toolTip(), QStringLiteral("Maximize"));
    QCOMPARE(max->property("maximizeProperty").toString(), QString());

    dialog.titleBar()->minimizeButton()->click();
    QVERIFY(dialog.isMinimized());
}

void tst_FramelessWindows::closeButtonClosesTheDialog()
{
    FramlessDialog dialog(nullptr, 1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.titleBar()->closeButton()->click();
    // The dialog lives on the stack, so closing may hide it but must not delete it.
    QVERIFY(!dialog.isVisible());
}

void tst_FramelessWindows::windowTitleArea()
{
    CFramelessWindow window;
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto *central = new QWidget(&window);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QFrame(central);
    title->setFixedHeight(40);
    auto *row = new QHBoxLayout(title);
    row->addStretch();
    auto *close = new QToolButton(title);
    row->addWidget(close);
    column->addWidget(title);
    column->addStretch();
    window.setCentralWidget(central);
    window.setTitleBarWidget(title);
    window.addTitleBarClickWidget(close);
    window.addTitleBarClickWidget(close);
    window.addTitleBarClickWidget(nullptr);
    // The same widget twice and a null pointer leave a single entry, so callers may add without
    // asking first.
    QCOMPARE(window.titleBarClickWidgets().size(), 1);

    window.setGeometry(100, 100, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read back after the window is exposed, since a window system may place it elsewhere than
    // asked.
    const QPoint origin = window.geometry().topLeft();

    QCOMPARE(window.hitTestAt(origin + QPoint(150, 20)).value_or(-1), int(FramelessHitTest::Caption));
    const QPoint onButton = close->mapTo(&window, close->rect().center());
    QCOMPARE(window.hitTestAt(origin + onButton).value_or(-1), int(FramelessHitTest::Client));
    QCOMPARE(window.hitTestAt(origin + QPoint(1, 150)).value_or(-1), int(FramelessHitTest::Left));
    QCOMPARE(window.hitTestAt(origin + QPoint(1, 1)).value_or(-1), int(FramelessHitTest::TopLeft));
    // A point below the title and away from the edges gives an empty result, which is not the same
    // as Client.
    QVERIFY(!window.hitTestAt(origin + QPoint(150, 150)));

    // A fixed width takes the left band away, and the corner keeps only its vertical half. The
    // window was already asked to be 400 wide, so the origin read above still serves.
    window.setFixedWidth(400);
    QVERIFY(!window.hitTestAt(origin + QPoint(1, 150)));
    QCOMPARE(window.hitTestAt(origin + QPoint(1, 1)).value_or(-1), int(FramelessHitTest::Top));
}

void tst_FramelessWindows::destroyedTitleBarIsForgotten()
{
    CFramelessWindow window;
    window.setGeometry(100, 100, 400, 300);
    auto *title = new QFrame(&window);
    // No layout and no show(): the frame is placed by hand, and the hit test has to work from the
    // geometry asked for.
    title->setGeometry(0, 0, 400, 40);
    window.setTitleBarWidget(title);
    QCOMPARE(window.titleBarWidget(), title);
    const QPoint origin = window.geometry().topLeft();
    QCOMPARE(window.hitTestAt(origin + QPoint(150, 20)).value_or(-1), int(FramelessHitTest::Caption));
    // Deleted directly, without telling the window, which must notice by itself: a stale pointer
    // would be read by the next hit test.
    delete title;
    QVERIFY(!window.titleBarWidget());
    // Only the bands answer now.
    QVERIFY(!window.hitTestAt(origin + QPoint(150, 20)));
    QCOMPARE(window.hitTestAt(origin + QPoint(150, 1)).value_or(-1), int(FramelessHitTest::Top));
}

void tst_FramelessWindows::restoreGivesMarginsBack()
{
    CFramelessWindow window;
    window.setCentralWidget(new QWidget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMaximized();
    // Window states may change only after a round trip through the window system, so they are
    // polled instead of checked once.
    QTRY_VERIFY(window.isMaximized());
    window.showNormal();
    QTRY_VERIFY(!window.isMaximized());
    QCOMPARE(window.contentsMargins(), QMargins());
}

// A window without the system's frame opened over a window of the program's one dark fill: along its
// edges it stands apart from what lies beside it, so that its rows do not run into the rows of the
// window under it.
void tst_FramelessWindows::edgeStandsApartFromWhatIsUnder_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("EDID window") << "edid";
    QTest::newRow("group control") << "group";
    QTest::newRow("sender card's other settings") << "otherSettings";
    QTest::newRow("close question") << "question";
}

void tst_FramelessWindows::edgeStandsApartFromWhatIsUnder()
{
    QFETCH(QString, window);
    const ProgramStyle style;
    // Without the program's own style the colours compared below would be those of the platform,
    // so a failed load ends the test here.
    QVERIFY(style.loaded);

    // What lies under it: a dialog of the fill every page and dialog has.
    QDialog under;
    under.setGeometry(100, 80, 1000, 700);
    under.show();
    QVERIFY(QTest::qWaitForWindowExposed(&under));

    // The share of its edge's pixels that differ enough from the pixels just outside them.
    const auto apart = [&under](QWidget *shown) {
        const QImage own = shown->grab().toImage();
        const QImage beside = under.grab().toImage();
        const QPoint origin = under.mapFromGlobal(shown->mapToGlobal(QPoint()));
        int looked = 0;
        int distinct = 0;
        const auto compare = [&](const QPoint &edge, const QPoint &outward) {
            const QPoint outside = origin + edge + outward;
            // Edge points whose neighbour falls outside the lower dialog are left out of both
            // counts; if none remains the share is 0 and the test fails.
            if (!beside.rect().contains(outside))
                return;
            ++looked;
            distinct += Legibility::contrast(own.pixelColor(edge), beside.pixelColor(outside)) >= 1.3;
        };
        for (int x = 0; x < own.width(); x += 3) {
            compare(QPoint(x, 0), QPoint(0, -1));
            compare(QPoint(x, own.height() - 1), QPoint(0, 1));
        }
        for (int y = 0; y < own.height(); y += 3) {
            compare(QPoint(0, y), QPoint(-1, 0));
            compare(QPoint(own.width() - 1, y), QPoint(1, 0));
        }
        return looked > 0 ? double(distinct) / looked : 0.0;
    };

    double share = -1;
    if (window == QLatin1String("question")) {
        // Asked in a loop of its own: looked at from there, then answered No.
        QTimer poll;
        // askYesNo() does not return until the box is answered, so the timer has to be running
        // before the call and find the box from inside its event loop.
        connect(&poll, &QTimer::timeout, &under, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped first: waiting for exposure runs the event loop, and a further tick would
            // enter this code again for the same box.
            poll.stop();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            share = apart(box);
            box->done(QMessageBox::No);
        });
        poll.start(10);
        QVERIFY(!MainWindowHelpers::askYesNo(&under, QStringLiteral("Tips:"), QStringLiteral("Close the program?"),
                                             MainWindowHelpers::Ask::FramelessInformation));
    } else {
        // Owns the two windows made here. GroupSetting::instance() hands out one that is not the
        // test's to delete, so it is hidden at the end and left alive.
        std::unique_ptr<QWidget> owned;
        QWidget *shown = nullptr;
        if (window == QLatin1String("edid"))
            shown = (owned = std::make_unique<MCEDIDSetting>()).get();
        else if (window == QLatin1String("otherSettings"))
            shown = (owned = std::make_unique<mcscothersetting>()).get();
        else
            shown = GroupSetting::instance();
        WindowPlacement::showOver(shown, &under);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        share = apart(shown);
        shown->hide();
    }
    QVERIFY2(share >= 0.9, qPrintable(QStringLiteral("%1 of the edge stands apart").arg(share)));
}

// Widgets need a full QApplication. The definitions that follow belong to slots declared in the
// class above, so they may stand after main.
QTEST_MAIN(tst_FramelessWindows)
#include "tst_framelesswindows.moc"

// A window opens centred over the window that opened it, inside the work area, and keeps its place
// when it changes size afterwards.
void tst_FramelessWindows::opensOverItsOpener_data()
{
    QTest::addColumn<QRect>("openerPlace");  // empty: the opener is not shown
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");  // "opener", "area" or "inside"
    QTest::addColumn<int>("layoutHeight");   // the least height its layout asks; 0: no layout
    // The opener's centre is (599, 399) by Qt's integer rounding, which a 200 x 100 window meets
    // from (500, 350), leaving aside any frame of the opener.
    QTest::newRow("opener shown") << QRect(300, 200, 600, 400) << QSize(200, 100) << "opener" << 0;
    QTest::newRow("opener hidden: the work area's centre") << QRect() << QSize(200, 100) << "area" << 0;
    // Centred over this opener the window would begin near (-300, -200); it has to be pushed back
    // into the work area.
    QTest::newRow("opener at the screen's corner: kept inside") << QRect(-250, -150, 400, 300) << QSize(500, 400)
                                                                << "inside" << 0;
    QTest::newRow("larger than the screen: its top-left shows") << QRect(300, 200, 600, 400) << QSize(5000, 4000)
                                                                << "inside" << 0;
    // Sized lower than its layout allows (as the main window is): centred at the height it shows at.
    QTest::newRow("its layout asks more height") << QRect(300, 200, 600, 400) << QSize(200, 100) << "opener" << 300;
}

void tst_FramelessWindows::opensOverItsOpener()
{
    QFETCH(QRect, openerPlace);
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget opener;
    // An invalid rectangle leaves the opener hidden but still passed on, so the placement has to
    // tell a hidden opener from a shown one.
    if (openerPlace.isValid()) {
        opener.setGeometry(openerPlace);
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
    }
    QFETCH(int, layoutHeight);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    if (layoutHeight > 0) {
        auto *content = new QWidget(&window);
        content->setMinimumHeight(layoutHeight);
        (new QVBoxLayout(&window))->addWidget(content);
    }
    // The layout has not been activated yet, so the window accepts this size even if the content
    // needs more; its real height comes with showing.
    window.resize(size);
    WindowPlacement::showOver(&window, &opener);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect placed = window.frameGeometry();
    if (expected == QLatin1String("opener"))
        QCOMPARE(placed.center(), opener.frameGeometry().center());
    else if (expected == QLatin1String("area"))
        QCOMPARE(placed.center(), area.center());
    // Holds for an oversized window too: when it cannot fit, its top-left corner is what must stay
    // in view.
    QVERIFY2(placed.left() >= area.left() && placed.top() >= area.top(), qPrintable(QStringLiteral("%1,%2").arg(placed.left()).arg(placed.top())));
    if (placed.width() <= area.width())
        QVERIFY(area.contains(placed));

    // A change of size keeps the top-left corner.
    const QPoint before = window.pos();
    window.resize(window.width(), window.height() / 2);
    QCOMPARE(window.pos(), before);
}
