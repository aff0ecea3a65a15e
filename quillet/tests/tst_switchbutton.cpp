// The animated switch, its selection-control base and the animator.

#include "cuswidget/Animator.h"
#include "cuswidget/MCCusSwitchButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Opens the protected geometry and colour helpers to the test.
class SwitchProbe : public MCCusSwitchButton
{
public:
    using MCCusSwitchButton::colorFromOpacity;
    using MCCusSwitchButton::indicatorRect;
    using MCCusSwitchButton::MCCusSwitchButton;
    using MCCusSwitchButton::textRect;
};

// Borrowed pointers to children of the switch, valid as long as the switch lives. They are all
// null when the lookup below does not find exactly three.
struct Animators
{
    Animator *thumbColor;
    Animator *trackColor;
    Animator *position;
};

// The switch creates them in this order: thumb colour, track colour, thumb position.
Animators animatorsOf(QObject *control)
{
    // Qt lists children in the order they were added, which is what lets position in the list
    // stand for the role. Creating the animators in another order would swap the roles here
    // without an error.
    const QList<Animator *> list = control->findChildren<Animator *>(QString(), Qt::FindDirectChildrenOnly);
    if (list.size() != 3)
        return {nullptr, nullptr, nullptr};
    return {list.at(0), list.at(1), list.at(2)};
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance an
// expected 0x77, which is 119, accepts 113 to 125, enough to absorb blending and rounding in a
// grabbed image.
bool near(QRgb pixel, const QColor &expected, int tolerance = 6)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
        && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Stands in for a widget as the animator's target: it counts the update events and can be told to
// refuse them through accept.
class UpdateCounter : public QObject
{
public:
    int updates = 0;
    bool accept = true;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::StyleAnimationUpdate)
            return QObject::event(event);
        ++updates;
        // The accepted flag is the target's answer to the animator. The return value says the
        // event was handled in either case, so refusal is expressed by the flag alone.
        event->setAccepted(accept);
        return true;
    }
};

} // namespace

// Checks the switch from three sides: the signals it sends, the values its child animators hold,
// and the pixels it paints. Tests that expect a running animation show the control and wait for
// exposure first, because a hidden switch goes directly to its final look.
class tst_SwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void colorFromOpacity_data();
    void colorFromOpacity();
    void geometry();
    void keepsWholeText();
    void statusWhileHidden_data();
    void statusWhileHidden();
    void clickAnimates();
    void turningOffMidway();
    void flipBackAfterFailedWrite();
    void brushColours();
    void paintedStates_data();
    void paintedStates();
    void animatorTarget();
    void animatorWarnings();
};

void tst_SwitchButton::defaults()
{
    SwitchProbe plain;
    QCOMPARE(plain.objectName(), QStringLiteral("Switch"));
    QVERIFY(plain.isCheckable());
    QVERIFY(!plain.isChecked());
    // Without text the hint is just the 48 by 36 indicator.
    QCOMPARE(plain.sizeHint(), QSize(48, 36));
    QCOMPARE(plain.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(plain.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The disabled colour equals the active one, so disabling the switch does not grey its text
    // through the palette.
    QCOMPARE(plain.palette().color(QPalette::Active, QPalette::ButtonText), QColor(0xAF, 0xBC, 0xCC));
    QCOMPARE(plain.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0xAF, 0xBC, 0xCC));

    SwitchProbe labelled(QStringLiteral("Auto brightness"), nullptr);
    // The text adds exactly its own width to the indicator's 48 px. It is measured with the
    // switch's font, since the number differs between machines.
    QCOMPARE(labelled.sizeHint(),
             QSize(48 + labelled.fontMetrics().horizontalAdvance(QStringLiteral("Auto brightness")), 36));

    const Animators animators = animatorsOf(&plain);
    QVERIFY(animators.position);
    QCOMPARE(animators.position->duration(), 150);
    QCOMPARE(animators.position->easingCurve().type(), QEasingCurve::InOutQuad);
    QCOMPARE(animators.thumbColor->easingCurve().type(), QEasingCurve::InQuad);
    QCOMPARE(animators.trackColor->duration(), 150);
    QCOMPARE(animators.position->currentValue().toInt(), 0);
    // The off track uses opacity 0.38: 0.38 * 255 = 96.9, rounded to 97. The thumb is fully
    // opaque.
    QCOMPARE(qvariant_cast<QColor>(animators.trackColor->currentValue()), QColor(0xAF, 0xBC, 0xCC, 97));
    QCOMPARE(qvariant_cast<QColor>(animators.thumbColor->currentValue()), QColor(0xfa, 0xfa, 0xfa, 255));
}

void tst_SwitchButton::colorFromOpacity_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("alpha");
    // 0.5 * 255 = 127.5 becomes 128, where truncation would give 127. Likewise 0.12 gives 30.6 and
    // so 31, while 0.26 gives 66.3 and so 66.
    QTest::newRow("half rounds away from zero") << 0.5 << 128;
    QTest::newRow("track off 0.38") << 0.38 << 97;
    QTest::newRow("disabled 0.12") << 0.12 << 31;
    QTest::newRow("text 0.26") << 0.26 << 66;
    QTest::newRow("opaque") << 1.0 << 255;
    QTest::newRow("transparent") << 0.0 << 0;
}

void tst_SwitchButton::colorFromOpacity()
{
    QFETCH(double, opacity);
    QFETCH(int, alpha);
    // The input colour already has alpha 9. The opacity must replace that value and not scale it,
    // so half opacity gives 128.
    const QColor color = SwitchProbe::colorFromOpacity(QColor(1, 2, 3, 9), opacity);
    QCOMPARE(color, QColor(1, 2, 3, alpha));
}

void tst_SwitchButton::geometry()
{
    SwitchProbe control(QStringLiteral("On"), nullptr);
    control.resize(200, 36);
    QCOMPARE(control.indicatorRect(), QRect(0, 0, 48, 36));
    // The text gets what the indicator leaves: 200 - 48 = 152 px.
    QCOMPARE(control.textRect(), QRect(48, 0, 152, 36));
    QCOMPARE(control.contentsRect(), control.textRect());
    control.setLayoutDirection(Qt::RightToLeft);
    // Right to left, the two areas change sides: the indicator starts at 152 and the text at 0,
    // with their widths unchanged.
    QCOMPARE(control.indicatorRect(), QRect(152, 0, 48, 36));
    QCOMPARE(control.textRect(), QRect(0, 0, 152, 36));
    QCOMPARE(control.contentsRect(), control.textRect());
}

// Two switches side by side in a panel narrower than their texts: the layout leaves each its
// whole text beside the indicator.
void tst_SwitchButton::keepsWholeText()
{
    QWidget panel;
    auto *row = new QHBoxLayout(&panel);
    auto *left = new SwitchProbe(QStringLiteral("Black screen"), &panel);
    auto *right = new SwitchProbe(QStringLiteral("10Bit Source"), &panel);
    row->addWidget(left);
    row->addWidget(right);
    // 60 px is less than even the two 48 px indicators. A layout does not let its top-level widget
    // go below the minimum size, so the panel grows to whatever the switches ask for, and that
    // must include their texts.
    panel.resize(60, 40);
    panel.show();
    // The layout hands out its final geometry when the panel is shown, so the widths are read only
    // after that.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (SwitchProbe *control : {left, right}) {
        QVERIFY2(control->textRect().width() >= control->fontMetrics().horizontalAdvance(control->text()),
                 qPrintable(control->text()));
    }
}

void tst_SwitchButton::statusWhileHidden_data()
{
    QTest::addColumn<int>("when"); // 0 before it is shown, 1 while minimised, 2 hidden mid-animation
    QTest::newRow("not shown yet") << 0;
    QTest::newRow("window minimised") << 1;
    QTest::newRow("hidden mid-animation") << 2;
}

// However the switch was kept from animating, it shows the state it holds once it is shown.
void tst_SwitchButton::statusWhileHidden()
{
    QFETCH(int, when);
    MCCusSwitchButton control;
    // The spies are attached before the change so that the single emission of each signal is
    // counted.
    QSignalSpy states(&control, &SelectionControl::stateChanged);
    QSignalSpy toggled(&control, &QAbstractButton::toggled);
    QSignalSpy clicked(&control, &QAbstractButton::clicked);
    const Animators animators = animatorsOf(&control);
    if (when == 1) {
        control.showMinimized();
        QVERIFY(control.isMinimized());
    } else if (when == 2) {
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
    }

    // In the third case the switch is visible and starts to animate, and the hide that follows
    // interrupts the run.
    control.setSwitchStatus(true);
    if (when == 2)
        control.hide();
    // Waits for the run to end by itself or by refusal, so the later checks do not depend on
    // timing.
    QTRY_VERIFY(!animators.position->isRunning());
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).toInt(), int(Qt::Checked));
    QCOMPARE(toggled.size(), 1);
    // A change made from code reports the state but not a click, so handlers of user clicks stay
    // quiet.
    QCOMPARE(clicked.size(), 0);

    // Restores a minimised window and also shows a hidden one, so one call serves the three cases.
    control.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const QImage image = control.grab().toImage();
    // (31, 18) lies inside the thumb when the switch is on, and (17, 18) inside it when off. A
    // switch left with a stale look would still show the light off colour at the second point.
    QVERIFY2(near(image.pixel(31, 18), QColor(0x77, 0xAC, 0xF1)), qPrintable(QColor(image.pixel(31, 18)).name()));
    QVERIFY(!near(image.pixel(17, 18), QColor(0xfa, 0xfa, 0xfa)));

    // Setting the state it already has must send no signal again.
    control.setSwitchStatus(true);
    QCOMPARE(states.size(), 1);
    QCOMPARE(toggled.size(), 1);
}

void tst_SwitchButton::clickAnimates()
{
    MCCusSwitchButton control;
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const Animators animators = animatorsOf(&control);
    QSignalSpy clicked(&control, &QAbstractButton::clicked);
    // Starts as true so that the check below also fails if the signal does not arrive at all.
    bool runningAtSignal = true;
    connect(&control, &SelectionControl::stateChanged, this,
            [&] { runningAtSignal = animators.position->isRunning(); });

    // The point lies inside the 48 by 36 indicator.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(20, 18));
    QCOMPARE(clicked.size(), 1);
    QVERIFY(control.isChecked());
    QVERIFY(!runningAtSignal); // the state is announced before the animation starts
    QVERIFY(animators.position->isRunning());
    QCOMPARE(animators.position->startValue().toInt(), 0);
    // The thumb position runs from 0 for off to 28 for on.
    QCOMPARE(animators.position->endValue().toInt(), 28);
    QTRY_VERIFY(!animators.position->isRunning());
    QCOMPARE(animators.position->currentValue().toInt(), 28);
    QCOMPARE(qvariant_cast<QColor>(animators.thumbColor->currentValue()), QColor(0x77, 0xAC, 0xF1, 255));
}

void tst_SwitchButton::turningOffMidway()
{
    MCCusSwitchButton control;
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const Animators animators = animatorsOf(&control);

    control.setSwitchStatus(true);
    QVERIFY(animators.position->isRunning());
    // Jumps to the middle of the 150 ms run instead of waiting for it. The curve gives one half
    // there, which puts the thumb at about 14 of 28.
    animators.position->setCurrentTime(75);
    const int midway = animators.position->currentValue().toInt();
    QVERIFY(midway > 0 && midway < 28);

    control.setSwitchStatus(false);
    QVERIFY(animators.position->isRunning());
    // Turning off starts from where the thumb is, so it does not jump to the right end before
    // going back.
    QCOMPARE(animators.position->startValue().toInt(), midway);
    QCOMPARE(animators.position->endValue().toInt(), 0);
    QCOMPARE(animators.position->currentValue().toInt(), midway);

    // Back on while the "off" run is under way: from the left end again.
    control.setSwitchStatus(true);
    // The two directions differ: a run to "on" begins at 0 even when an "off" run is interrupted.
    QCOMPARE(animators.position->startValue().toInt(), 0);
    QTRY_COMPARE(animators.position->currentValue().toInt(), 28);
}

void tst_SwitchButton::flipBackAfterFailedWrite()
{
    MCCusSwitchButton control;
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(20, 18));
    QVERIFY(control.isChecked());

    // Attached after the click, so the spies count only the flip back.
    QSignalSpy states(&control, &SelectionControl::stateChanged);
    QSignalSpy toggled(&control, &QAbstractButton::toggled);
    QSignalSpy clicked(&control, &QAbstractButton::clicked);
    // Models a caller that undoes a click when its write fails. The state signals are sent, but
    // clicked is not, so a write hooked to clicked is not triggered a second time.
    control.setSwitchStatus(!control.isChecked());
    QVERIFY(!control.isChecked());
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).toInt(), int(Qt::Unchecked));
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(clicked.size(), 0);
    QVERIFY(animatorsOf(&control).position->isRunning());
}

void tst_SwitchButton::brushColours()
{
    MCCusSwitchButton control(QStringLiteral("Red"), QBrush(QColor(200, 10, 20)), nullptr);
    // The switch has not been shown, so the colours take their final values at once and can be
    // read without waiting.
    control.setSwitchStatus(true);
    const Animators animators = animatorsOf(&control);
    QCOMPARE(qvariant_cast<QColor>(animators.thumbColor->currentValue()), QColor(200, 10, 20, 255));
    // The brush colour serves both parts: opaque on the thumb, and at half opacity, 0.5 * 255
    // rounded to 128, on the track.
    QCOMPARE(qvariant_cast<QColor>(animators.trackColor->currentValue()), QColor(200, 10, 20, 128));
}

void tst_SwitchButton::paintedStates_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("thumbX");
    QTest::addColumn<int>("trackX");
    QTest::addColumn<QColor>("thumb");

    // The thumb sits on the left when off, so the track is sampled to its right at 35. When on,
    // the thumb is at 31 and the track is sampled at 12.
    QTest::newRow("off") << false << true << false << 17 << 35 << QColor(0xfa, 0xfa, 0xfa);
    QTest::newRow("on") << true << true << false << 31 << 12 << QColor(0x77, 0xAC, 0xF1);
    // Disabled, the thumb is the same grey in both states, so only its place tells on from off.
    QTest::newRow("disabled off") << false << false << false << 17 << 35 << QColor(0xbd, 0xbd, 0xbd);
    QTest::newRow("disabled on") << true << false << false << 31 << 12 << QColor(0xbd, 0xbd, 0xbd);
    // The whole indicator moves by 200 - 48 = 152 px, but its inside is not mirrored: the off
    // thumb is still 17 px from the indicator's left side.
    QTest::newRow("right to left") << false << true << true << 152 + 17 << 152 + 35 << QColor(0xfa, 0xfa, 0xfa);
}

// Offscreen grabs: the thumb's place and colour, the track beside it and the shadow under it.
void tst_SwitchButton::paintedStates()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(bool, rightToLeft);
    QFETCH(int, thumbX);
    QFETCH(int, trackX);
    QFETCH(QColor, thumb);

    MCCusSwitchButton control(QStringLiteral("Switch"), nullptr);
    control.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The fixed width of 200 makes the right-to-left sample points in the table valid.
    control.resize(200, 36);
    control.setSwitchStatus(checked); // hidden: no animation, the final look at once
    control.setEnabled(enabled);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const QImage image = control.grab().toImage();

    QVERIFY2(near(image.pixel(thumbX, 18), thumb), qPrintable(QColor(image.pixel(thumbX, 18)).name()));
    // A corner of the indicator where neither thumb nor track is drawn: x = 47 left to right, and
    // 152 + 47 = 199 right to left.
    const QRgb background = image.pixel(rightToLeft ? 199 : 47, 1);
    QVERIFY(image.pixel(trackX, 18) != background); // track beside the thumb
    // The tolerance is 2 instead of 6, so even a slight difference in shade counts as a distinct
    // track.
    QVERIFY(!near(image.pixel(trackX, 18), thumb, 2));
    QVERIFY(qGray(image.pixel(thumbX, 30)) < qGray(background)); // shadow below the thumb
}

void tst_SwitchButton::animatorTarget()
{
    // Held by pointer so that the target can be destroyed while the animator is still alive.
    auto target = std::make_unique<UpdateCounter>();
    Animator animator(target.get());
    QCOMPARE(animator.targetObject(), target.get());
    QCOMPARE(animator.property("targetObject").value<QObject *>(), target.get());

    animator.setCurrentValue(5);
    QCOMPARE(animator.currentValue().toInt(), 5);
    // Setting a value sends an update to the target even though no run has been started.
    QVERIFY(target->updates >= 1);

    // A target that does not take a frame (a hidden widget) stops the run.
    animator.setup(1000);
    // Sets both end values and starts the run in one call. The 1000 ms duration leaves time for
    // the checks before it could finish.
    animator.interpolate(0, 10);
    QVERIFY(animator.isRunning());
    target->accept = false;
    // Produces a frame at once, without the event loop. The target now refuses it, and the
    // animator stops itself as a result.
    animator.setCurrentTime(500);
    QVERIFY(!animator.isRunning());

    target.reset();
    // The animator does not own its target and notices its destruction: the getter gives null, not
    // a dangling pointer.
    QCOMPARE(animator.targetObject(), nullptr);
}

void tst_SwitchButton::animatorWarnings()
{
    UpdateCounter first;
    UpdateCounter second;
    Animator animator(&first);
    animator.setup(1000, QEasingCurve::InQuad);
    QCOMPARE(animator.duration(), 1000);
    animator.interpolate(0, 10);
    // An expected message has to be announced before the call that prints it, and the test fails
    // if the message does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         "Animation::setTargetObject: you can't change the target of a running animation");
    animator.setTargetObject(&second);
    // The refused change leaves the old target in place; after stop() the same call succeeds.
    QCOMPARE(animator.targetObject(), &first);
    animator.stop();
    animator.setTargetObject(&second);
    QCOMPARE(animator.targetObject(), &second);

    Animator orphan(nullptr);
    // Both end values are set, so the missing target is the one thing left to warn about.
    orphan.setStartValue(0);
    orphan.setEndValue(1);
    QTest::ignoreMessage(QtWarningMsg, "Animation::updateState: Changing state of an animation without target");
    orphan.start();
    orphan.stop();

    Animator endless(&first);
    // Here a target is present and the end value is missing. The warning names QObject because
    // UpdateCounter has no Q_OBJECT macro and so reports its base's class name; adding the macro
    // could change that text.
    endless.setStartValue(0);
    QTest::ignoreMessage(QtWarningMsg, "Animation::updateState (QObject): starting an animation without end value");
    // Each announcement covers a single message, so the warning is expected twice in the start and
    // stop that follow.
    QTest::ignoreMessage(QtWarningMsg, "Animation::updateState (QObject): starting an animation without end value");
    endless.start();
    endless.stop();
}

// Builds a separate test program, with its own main() and application object.
QTEST_MAIN(tst_SwitchButton)
#include "tst_switchbutton.moc"
