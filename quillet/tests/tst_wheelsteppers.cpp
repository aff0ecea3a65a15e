/*
 * Drives two stepper widgets, WheelAnimationButton and WheelButton, with synthetic wheel, key and
 * mouse input and compares value, signals and drawing state afterwards. Input reaches them either
 * as events sent straight to the widget or through updateRollControl(), and both ways are expected
 * to give the same steps. SignalLog turns the signals into one ordered list, so a test can check
 * their sequence as well as their content. The two widgets answer in opposite directions: a
 * positive wheel delta raises the first and lowers the second. Tests build their own widgets and
 * share no state, so they do not depend on running order.
 */
#include "cuswidget/WheelAnimationButton.h"
#include "cuswidget/WheelButton.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Sends one wheel notch.
void turnWheel(QWidget *widget, int delta)
{
    // Only the vertical angle delta is set; the pixel delta stays null, so a widget has to read
    // angleDelta() to see the turn.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers synchronously, so callers can check the widget on the next line without
    // running an event loop.
    QCoreApplication::sendEvent(widget, &event);
}

// Records the stepper's signals in the order they arrive.
struct SignalLog
{
    // A template because the two steppers declare signals of the same names in separate classes.
    // The lambdas capture this, so a log must stay where it was built, uncopied, for as long as
    // its button can emit.
    template <typename Button>
    explicit SignalLog(Button *button)
    {
        QObject::connect(button, &Button::signalAdd, button, [this] { entries.append("add"); });
        QObject::connect(button, &Button::signalReduce, button, [this] { entries.append("reduce"); });
        QObject::connect(button, &Button::signalValueChanged, button,
                         [this](int v) { entries.append(QString::number(v)); });
    }
    // Holds "add" or "reduce" for a direction and the plain number for a new value, in one list so
    // that their relative order shows.
    QStringList entries;
};

} // namespace

// QtTest runs the private slots as tests and pairs a slot with its rows by the _data suffix, so
// renaming one of a pair means renaming both.
class tst_WheelSteppers : public QObject
{
    Q_OBJECT
private slots:
    void animationButtonStepsUpFromZero();
    void animationButtonAtMaximum();
    void animationButtonRangeIsSorted();
    void animationButtonModes_data();
    void animationButtonModes();
    void animationButtonKeysAndDrag_data();
    void animationButtonKeysAndDrag();
    void wheelSplits_data();
    void wheelSplits();
    void animationButtonFrameStrip();
    void animationButtonNegativeCounterDrawsFirstFrame();
    void animationButtonEnterLeave();
    void wheelButtonGeometryAndDirection();
    void wheelButtonKeys();
    void wheelButtonDrag();
    void wheelButtonLimitResetsPhase();
    void wheelButtonLookPerState();
    void wheelButtonPaintSettles();
    void wheelButtonStripes();
};

void tst_WheelSteppers::animationButtonStepsUpFromZero()
{
    WheelAnimationButton button;
    SignalLog log(&button);
    QCOMPARE(button.getArrangeMode(), WheelAnimationButton::StrideStandard);
    turnWheel(&button, 120);
    QCOMPARE(button.value(), 2);
    // The counter starts at the maximum and runs against the value: 255 - 2 = 253.
    QCOMPARE(button.frameCounter(), 253);
    QCOMPARE(log.entries, QStringList({"add", "2"}));
}

void tst_WheelSteppers::animationButtonAtMaximum()
{
    WheelAnimationButton button;
    button.SetCurrentValue(254);
    SignalLog log(&button);
    QVERIFY(button.updateRollControl(-120));
    QCOMPARE(button.value(), 252);
    QVERIFY(button.updateRollControl(120));
    QCOMPARE(button.value(), 254);
    // 254 + 2 = 256 overshoots the maximum, so the value is cut to 255, the counter goes to 0 and
    // the call returns false. The step to 254 just before still fitted and returned true.
    QVERIFY(!button.updateRollControl(120));
    QCOMPARE(button.value(), 255);
    QCOMPARE(button.frameCounter(), 0);
    QVERIFY(button.isAtLimit());
    QCOMPARE(log.entries, QStringList({"reduce", "252", "add", "254", "add", "255"}));

    // At the limit the value stays and the signal still comes.
    turnWheel(&button, 120);
    QCOMPARE(button.value(), 255);
    // mid(6) skips the six entries compared above, leaving what this one notch added.
    QCOMPARE(log.entries.mid(6), QStringList({"add", "255"}));
    QVERIFY(!button.updateRollControl(0));

    // A value below the range is clamped to the minimum. Stepping down from there is refused and
    // puts the counter at 255, the mirror image of the 0 it takes at the maximum.
    button.SetCurrentValue(-7);
    QCOMPARE(button.value(), 0);
    QVERIFY(!button.updateRollControl(-120));
    QCOMPARE(button.frameCounter(), 255);
}

void tst_WheelSteppers::animationButtonRangeIsSorted()
{
    WheelAnimationButton a;
    WheelAnimationButton b;
    // The bounds are passed in both orders and must give the same range; the counter then restarts
    // from the larger one, 10.
    a.SetMaxMinValue(10, 0);
    b.SetMaxMinValue(0, 10);
    QCOMPARE(a.maximum(), 10);
    QCOMPARE(a.minimum(), 0);
    QCOMPARE(b.maximum(), 10);
    QCOMPARE(b.minimum(), 0);
    QCOMPARE(a.frameCounter(), 10);
    QCOMPARE(b.frameCounter(), 10);
}

void tst_WheelSteppers::animationButtonModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("step");
    QTest::newRow("fast") << 0 << 4;
    QTest::newRow("standard") << 1 << 2;
    QTest::newRow("fine") << 2 << 1;
    QTest::newRow("standard again") << 3 << 2;
    // Mode 9 is stored and read back as it is, but it selects no step, so the 4 of the fast mode
    // set before it remains.
    QTest::newRow("unknown mode keeps the step") << 9 << 4;
}

void tst_WheelSteppers::animationButtonModes()
{
    QFETCH(int, mode);
    QFETCH(int, step);
    WheelAnimationButton button;
    // Starting from fast makes a kept step visible: the default mode steps by 2, which could not
    // be told from a fallback to standard.
    button.setArrangeMode(WheelAnimationButton::StrideFast);
    button.setArrangeMode(WheelAnimationButton::EWheelStride(mode));
    QCOMPARE(int(button.getArrangeMode()), mode);
    button.SetCurrentValue(100);
    button.updateRollControl(120);
    QCOMPARE(button.value(), 100 + step);

    int fast = 0, standard = 0, fine = 0;
    button.setStep(8, 6, 3);
    button.GetStep(fast, standard, fine);
    QCOMPARE(QVector<int>({fast, standard, fine}), QVector<int>({8, 6, 3}));
}

void tst_WheelSteppers::animationButtonKeysAndDrag_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("value");
    QTest::newRow("a click with a pixel of jitter") << 60 << QList<int>{61, 60} << 98;
    QTest::newRow("10 px down from y=60") << 60 << QList<int>{62, 65, 70} << 96;
    QTest::newRow("10 px down from y=5") << 5 << QList<int>{7, 10, 15} << 96;
    // 25 px hold two full steps of 10, so 98 + 2 * 2 = 102; the last 5 px give nothing.
    QTest::newRow("25 px up in one move") << 60 << QList<int>{35} << 102;
    // 15 px down is one step, 98 to 96, and the way back is one step up to 98 again.
    QTest::newRow("down and back up") << 30 << QList<int>{45, 30} << 98;
}

// The drag steps by the distance moved since its last step: one step per 10 px.
void tst_WheelSteppers::animationButtonKeysAndDrag()
{
    QFETCH(int, pressY);
    QFETCH(QList<int>, moves);
    QFETCH(int, value);
    WheelAnimationButton button;
    button.resize(40, 100);
    button.SetCurrentValue(100);
    QTest::keyClick(&button, Qt::Key_Up);
    QCOMPARE(button.value(), 102);
    QTest::keyClick(&button, Qt::Key_Down);
    QTest::keyClick(&button, Qt::Key_Down);
    // 100 + 2 - 2 - 2 = 98, the value from which the expected results in the rows are counted.
    QCOMPARE(button.value(), 98);

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, pressY));
    for (int y : moves) {
        // Built by hand so that buttons() reports the left button as held, which marks the move as
        // part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
    }
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, moves.last()));
    QCOMPARE(button.value(), value);
    // With no button held a move must not step, although y=90 is at least 20 px from where any
    // row's drag ended.
    QMouseEvent hover(QEvent::MouseMove, QPointF(10, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &hover);
    QCOMPARE(button.value(), value);
}

void tst_WheelSteppers::wheelSplits_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("notches");
    QTest::newRow("one notch") << QList<int>{120} << 1;
    // No single part reaches 120, so the stepper has to carry the remainder between events; the
    // eighth part completes the notch.
    QTest::newRow("eight parts of 15") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << 1;
    QTest::newRow("60 + 60") << QList<int>{60, 60} << 1;
    QTest::newRow("one notch back") << QList<int>{-120} << -1;
    QTest::newRow("half a notch") << QList<int>{60} << 0;
    // The running sum goes 60, 0, 60 and never reaches 120 in either direction.
    QTest::newRow("half a notch each way") << QList<int>{60, -60, 60} << 0;
    QTest::newRow("two notches in one event") << QList<int>{240} << 2;
}

// One step per 120 of delta however the turn is split, for both steppers and their roll control.
void tst_WheelSteppers::wheelSplits()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, notches);
    WheelAnimationButton animated;
    WheelButton striped;
    WheelAnimationButton rolled;
    // The starting values leave room for the largest row, two notches or 4 units, so no clamping
    // hides a wrong count. The other stepper is set apart because a braced list needs one pointer
    // type.
    for (auto *button : {&animated, &rolled})
        button->SetCurrentValue(100);
    striped.SetCurrentValue(50);
    for (int delta : deltas) {
        turnWheel(&animated, delta);
        turnWheel(&striped, delta);
        rolled.updateRollControl(delta);
    }
    QCOMPARE(animated.value(), 100 + 2 * notches);
    QCOMPARE(rolled.value(), 100 + 2 * notches);
    QCOMPARE(striped.value(), 50 - 2 * notches); // a notch away from the user lowers it
}

void tst_WheelSteppers::animationButtonFrameStrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage strip(130, 20, QImage::Format_RGB32);
    for (int i = 0; i < 13; ++i) {
        // The painter lives for one pass of the loop, so none is still active on the image when it
        // is saved.
        QPainter painter(&strip);
        // The colour encodes the frame number, so a wrongly cut frame shows: frame 5 must be (50,
        // 205, 40). PNG is lossless, which allows an exact comparison.
        painter.fillRect(i * 10, 0, 10, 20, QColor(i * 10, 255 - i * 10, 40));
    }
    const QString path = dir.filePath("wheel.png");
    QVERIFY(strip.save(path));

    QMap<WheelAnimationButton::EBtnPixmapType, WheelAnimationButton::AB_PixmapInfo> info;
    info.insert(WheelAnimationButton::BtnPixmapWheel, {path, 13});
    info.insert(WheelAnimationButton::BtnPixmapNormal, {path, 13});
    WheelAnimationButton button(info, nullptr);
    // Both entries name a strip of 13 frames, yet the count is 13 and not 26: the normal entry
    // adds none.
    QCOMPARE(button.frameCount(), 13);
    QCOMPARE(button.frame(0).size(), QSize(10, 20));
    QCOMPARE(button.frame(5).toImage().pixelColor(4, 4), QColor(50, 205, 40));

    // Frames of a later call are added to the earlier ones.
    info.remove(WheelAnimationButton::BtnPixmapNormal);
    button.setPixmapInfo(info);
    QCOMPARE(button.frameCount(), 26);

    // The frame index follows the counter, modulo the frame count: 255 - 2 = 253, 253 % 26 = 19.
    button.updateRollControl(120);
    QCOMPARE(button.frameIndex(), 19);
}

void tst_WheelSteppers::animationButtonNegativeCounterDrawsFirstFrame()
{
    QMap<WheelAnimationButton::EBtnPixmapType, WheelAnimationButton::AB_PixmapInfo> info;
    QImage strip(30, 10, QImage::Format_RGB32);
    strip.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath("strip.png");
    QVERIFY(strip.save(path));
    info.insert(WheelAnimationButton::BtnPixmapWheel, {path, 3});
    WheelAnimationButton button(info, nullptr);
    button.SetMaxMinValue(-10, 20);
    button.SetCurrentValue(18);
    button.updateRollControl(120); // value 20, counter 20 - 2 = 18
    // Setting the value leaves the counter at 18, and this is how the two drift apart. The ten
    // steps then land exactly on 20 without overshooting, so the counter is not reset and can fall
    // below zero.
    button.SetCurrentValue(0);
    for (int i = 0; i < 10; ++i)
        button.updateRollControl(120); // counter 18 - 20 = -2
    QCOMPARE(button.frameCounter(), -2);
    // The % operator keeps the sign of its left side: -2 % 3 is -2, which is no usable index until
    // painting replaces it with 0.
    QCOMPARE(button.frameIndex(), -2);
    button.grab();
    QCOMPARE(button.frameIndex(), 0);
}

void tst_WheelSteppers::animationButtonEnterLeave()
{
    WheelAnimationButton button;
    QSignalSpy spy(&button, &WheelAnimationButton::signalEnableWheel);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(spy.count(), 2);
    // Entering sends false and leaving sends true.
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
}

void tst_WheelSteppers::wheelButtonGeometryAndDirection()
{
    WheelButton button;
    // Equal minimum and maximum sizes fix the widget's size, so SetButtonSize() further down has
    // to move both limits.
    QCOMPARE(button.minimumSize(), QSize(32, 140));
    QCOMPARE(button.maximumSize(), QSize(32, 140));
    button.SetCurrentValue(50);
    SignalLog log(&button);
    turnWheel(&button, 120);
    QCOMPARE(button.value(), 48);
    // The phase starts at 10 whatever the value is, and moves with it by the same step: 10 - 2 =
    // 8, then two steps up to 12.
    QCOMPARE(button.phase(), 8);
    turnWheel(&button, -120);
    turnWheel(&button, -120);
    QCOMPARE(button.value(), 52);
    QCOMPARE(button.phase(), 12);
    QCOMPARE(log.entries, QStringList({"reduce", "48", "add", "50", "add", "52"}));

    button.SetButtonSize(20, 60);
    QCOMPARE(button.size(), QSize(20, 60));
}

void tst_WheelSteppers::wheelButtonKeys()
{
    WheelButton button;
    button.SetCurrentValue(10);
    button.setArrangeMode(WheelButton::ArrangeFast);
    QTest::keyClick(&button, Qt::Key_Plus);
    // The mode picks the phase step; adding uses the step of the mode too.
    QCOMPARE(button.value(), 14);
    QCOMPARE(button.phase(), 14);
    QTest::keyClick(&button, Qt::Key_Minus);
    QCOMPARE(button.value(), 10);
    QCOMPARE(button.phase(), 10);
}

void tst_WheelSteppers::wheelButtonDrag()
{
    WheelButton button;
    button.SetCurrentValue(50);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 70));
    for (int y : {71, 69, 80, 95, 60}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(10, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
    }
    // A pixel of jitter changes nothing; 25 px down step it up twice, back up to y=60 down three times.
    QCOMPARE(button.value(), 50 + 2 + 2 - 6);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 60));
}

void tst_WheelSteppers::wheelButtonLimitResetsPhase()
{
    WheelButton button;
    button.SetMaxMinValue(100, 0);
    button.SetCurrentValue(1);
    // 1 - 2 would be -1, so the value stops at 0 and the call returns false. The phase goes back
    // to 10 instead of moving on to 8.
    QVERIFY(!button.updateRollControl(120));
    QCOMPARE(button.value(), 0);
    QCOMPARE(button.phase(), 10);
    QVERIFY(button.isAtLimit());
    QVERIFY(button.updateRollControl(-120));
    QCOMPARE(button.value(), 2);

    // The range is taken as given, not sorted.
    button.SetMaxMinValue(0, 100);
    button.SetCurrentValue(50);
    // With 0 as the maximum and 100 as the minimum, the upper bound decides and 50 becomes 0.
    QCOMPARE(button.value(), 0);
}

void tst_WheelSteppers::wheelButtonLookPerState()
{
    WheelButton button;
    QVERIFY(button.styleSheet().startsWith("background-color: #37373D;"));
    QVERIFY(button.styleSheet().endsWith("border-radius: 10px;"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(button.styleSheet().contains("#4D4D56"));
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(button.styleSheet().contains("#0085FF"));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Releasing returns to the hover colour, not the normal one, since no Leave event has arrived.
    QVERIFY(button.styleSheet().contains("#4D4D56"));
    button.SetDisable(true);
    QVERIFY(button.styleSheet().contains("#2E2E30"));
    button.SetDisable(false);
    // Enabling again goes to the normal colour, even though the widget was hovered before it was
    // disabled.
    QVERIFY(button.styleSheet().contains("#37373D"));
    button.SetBackGroundColor("#111111", "#222222", "#333333", "#444444");
    QVERIFY(button.styleSheet().contains("#111111"));
    button.SetRadius("4px");
    QVERIFY(button.styleSheet().endsWith("border-radius: 4px;"));
}

void tst_WheelSteppers::wheelButtonPaintSettles()
{
    QWidget host;
    auto *button = new WheelButton(&host);
    int paints = 0;
    // Counts paint events and returns false so that the button still handles them. Declared after
    // host, it is destroyed first, and Qt then drops the filter by itself.
    struct Counter : QObject
    {
        int *paints;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } counter;
    counter.paints = &paints;
    button->installEventFilter(&counter);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(paints > 0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The first rounds let the paints caused by showing the window run out. A widget that asks for
    // a repaint while painting would keep raising the count in the next five rounds.
    const int settled = paints;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(paints, settled);
}

void tst_WheelSteppers::wheelButtonStripes()
{
    WheelButton button;
    button.setLineMode(WheelButton::LineHorizontal);
    // grab() renders the widget without showing it, at its fixed 32 x 140, so x=15 is near the
    // middle and y=110 still inside.
    const QImage image = button.grab().toImage();
    // Horizontal stripes every 10 px from the phase line (10), in the colours of the normal ramp.
    QCOMPARE(image.pixelColor(15, 20), QColor(76, 83, 95));
    QCOMPARE(image.pixelColor(15, 30), QColor(98, 112, 130));
    QCOMPARE(image.pixelColor(15, 110), QColor(66, 69, 78));
    // y=25 lies halfway between two stripes, so it must not have the stripe colour found at y=110.
    QVERIFY(image.pixelColor(15, 25) != QColor(66, 69, 78));
}

// Creates the application object that widgets need before running the slots. The .moc include
// after it is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_WheelSteppers)
#include "tst_wheelsteppers.moc"
