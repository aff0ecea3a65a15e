/*
 * Steps a bounded value by wheel, plus and minus keys or drag, and paints a column of coloured
 * stripes whose vertical offset, the phase, moves along. The input handlers end in stepUp or
 * stepDown, which shift the phase, emit the direction signal and call the slot that changes the
 * value through step. A slot called directly changes the value and leaves the phase alone. Hover,
 * press and enabled changes go through refreshLook, which applies the background of the current
 * state; paintEvent takes the stripe colours by the same state.
 */
#include "WheelButton.h"

#include "WheelStep.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace {

// The phase the stripes return to when a wheel turn ends at a limit; it equals the initial
// m_phase.
constexpr int kRestPhase = 10;
// How often the whole ramp is repeated in each direction. Ten colours at a spacing of 10 make 100
// pixels per pass, so 100 passes reach about 10000 pixels up and down and keep the button covered
// after the phase has drifted.
constexpr int kPaintPasses = 100;

QVector<QColor> ramp(std::initializer_list<std::array<int, 3>> rgb)
{
    QVector<QColor> colours;
    for (const auto &c : rgb)
        colours.append(QColor(c[0], c[1], c[2]));
    return colours;
}

} // namespace

WheelButton::WheelButton(QWidget *parent)
    : QPushButton(parent)
{
    // Backgrounds come before refreshLook at the end, which builds the style sheet from them.
    m_background[int(Look::Normal)] = QStringLiteral("#37373D");
    m_background[int(Look::Disabled)] = QStringLiteral("#2E2E30");
    m_background[int(Look::Hover)] = QStringLiteral("#4D4D56");
    m_background[int(Look::Pressed)] = QStringLiteral("#0085FF");
    // Each ramp has ten colours, lightest in the middle and dark at both ends, so that its repeats
    // join without a jump.
    m_ramps[int(Look::Disabled)] = ramp({{50, 52, 55}, {55, 57, 62}, {64, 70, 77}, {74, 82, 91}, {87, 100, 114},
                                         {87, 100, 114}, {87, 100, 114}, {74, 82, 91}, {64, 70, 77}, {55, 57, 62}});
    m_ramps[int(Look::Normal)] = ramp({{66, 69, 78}, {76, 83, 95}, {98, 112, 130}, {119, 140, 163}, {151, 183, 214},
                                       {151, 183, 214}, {151, 183, 214}, {119, 140, 163}, {98, 112, 130}, {76, 83, 95}});
    m_ramps[int(Look::Hover)] = ramp({{75, 77, 87}, {84, 90, 103}, {107, 118, 136}, {128, 145, 167}, {159, 183, 212},
                                      {161, 186, 216}, {159, 183, 212}, {128, 145, 167}, {107, 118, 136}, {84, 90, 103}});
    m_ramps[int(Look::Pressed)] = ramp({{16, 139, 253}, {32, 145, 250}, {65, 159, 246}, {97, 171, 241}, {145, 191, 234},
                                        {145, 191, 234}, {145, 191, 234}, {97, 171, 241}, {65, 159, 246}, {32, 145, 250}});
    setFixedSize(32, 140);
    refreshLook();
}

// paintEvent takes the stripe count from the pressed ramp, so the other three need at least as
// many colours; missing entries are painted with a default-constructed QColor.
void WheelButton::SetBackGroundColor(const QVector<QColor> &disabled, const QVector<QColor> &normal,
                                     const QVector<QColor> &hover, const QVector<QColor> &pressed)
{
    m_ramps[int(Look::Disabled)] = disabled;
    m_ramps[int(Look::Normal)] = normal;
    m_ramps[int(Look::Hover)] = hover;
    m_ramps[int(Look::Pressed)] = pressed;
    update();
}

// The order here is normal, disabled, hover, pressed, whereas the ramp overload starts with
// disabled.
void WheelButton::SetBackGroundColor(const QString &normal, const QString &disabled, const QString &hover,
                                     const QString &pressed)
{
    m_background[int(Look::Normal)] = normal;
    m_background[int(Look::Disabled)] = disabled;
    m_background[int(Look::Hover)] = hover;
    m_background[int(Look::Pressed)] = pressed;
    refreshLook();
}

void WheelButton::SetButtonSize(int width, int height)
{
    setFixedSize(width, height);
}

void WheelButton::SetCurrentValue(int value)
{
    // Sets the value silently: no signal is emitted, and the phase and the limit flag stay as they
    // are.
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void WheelButton::SetMaxMinValue(int maximum, int minimum)
{
    // The maximum comes first and both are stored as given. The caller must keep maximum >=
    // minimum, which std::clamp in SetCurrentValue requires.
    m_maximum = maximum;
    m_minimum = minimum;
}

void WheelButton::SetDisable(bool disable)
{
    // Qt answers a change of state with an EnabledChange event, and changeEvent then refreshes the
    // look.
    setDisabled(disable);
}

void WheelButton::SetFocus(Qt::FocusPolicy policy)
{
    setFocusPolicy(policy);
}

void WheelButton::SetLeftRightSlope(int xFrom, int xTo, int slope)
{
    m_xFrom = xFrom;
    m_xTo = xTo;
    m_slope = slope;
    update();
}

void WheelButton::SetTopBottom(int up, int down)
{
    m_spacingUp = up;
    m_spacingDown = down;
    update();
}

void WheelButton::SetPenWidth(int width)
{
    m_penWidth = width;
    update();
}

void WheelButton::SetRadius(const QString &radius)
{
    m_radius = radius;
    refreshLook();
}

void WheelButton::setStep(int fastStep, int standardStep, int fineStep)
{
    // The value uses new sizes from the next step on, because step reads the table each time; the
    // stripes keep the copied m_phaseStep until the arrange mode is set again.
    m_steps.set(fastStep, standardStep, fineStep);
}

void WheelButton::GetStep(int &fastStep, int &standardStep, int &fineStep) const
{
    m_steps.get(fastStep, standardStep, fineStep);
}

void WheelButton::setArrangeMode(EArrangeMode mode)
{
    slot_ArrangeMode(mode);
}

void WheelButton::slot_ArrangeMode(WheelButton::EArrangeMode eArrangeMode)
{
    m_arrangeMode = eArrangeMode;
    const int step = m_steps.forMode(eArrangeMode);
    // An unknown mode gives -1 and leaves the stripe movement unchanged; step likewise does not
    // move the value for it.
    if (step >= 0)
        m_phaseStep = step;
}

void WheelButton::setLineMode(ELineMode mode)
{
    slot_LineMode(mode);
}

void WheelButton::slot_LineMode(WheelButton::ELineMode eLineMode)
{
    m_lineMode = eLineMode;
    update();
}

void WheelButton::slot_MaxMinValue(bool isMaxMinValue)
{
    m_atLimit = isMaxMinValue;
}

void WheelButton::slot_Add()
{
    step(+1);
}

void WheelButton::slot_Reduce()
{
    step(-1);
}

void WheelButton::step(int direction)
{
    const int stepSize = m_steps.forMode(m_arrangeMode);
    if (stepSize >= 0)
        m_value += direction * stepSize;
    // From 99 with a step of 2 the sum 101 is cut to 100 and the flag is set. From 98 the value
    // lands on 100 with the flag clear, and only the next step up sets it.
    if (m_value > m_maximum) {
        m_value = m_maximum;
        m_atLimit = true;
    } else if (m_value < m_minimum) {
        m_value = m_minimum;
        m_atLimit = true;
    } else {
        m_atLimit = false;
    }
    emit signalValueChanged(m_value);
}

// The stripes move down as the value grows.
void WheelButton::stepUp()
{
    // The phase moves first, then the signal goes out, then the value changes: a directly
    // connected receiver of signalAdd sees the new phase with the old value.
    m_phase += m_phaseStep;
    emit signalAdd();
    slot_Add();
}

void WheelButton::stepDown()
{
    m_phase -= m_phaseStep;
    emit signalReduce();
    slot_Reduce();
}

bool WheelButton::updateRollControl(int delta)
{
    // A notch away from the user lowers the value.
    WheelStep::repeatSteps(m_notches.take(delta), [this](int away) { away > 0 ? stepDown() : stepUp(); });
    // The flag comes from the last step or slot_MaxMinValue, so a delta that completes no notch is
    // judged by the earlier state.
    if (m_atLimit) {
        m_phase = kRestPhase;
        return false;
    }
    update();
    return true;
}

void WheelButton::wheelEvent(QWheelEvent *event)
{
    // Away from a limit the base class ignores the event, which lets the parent handle it too; at
    // a limit it ends here.
    if (updateRollControl(event->angleDelta().y()))
        QPushButton::wheelEvent(event);
}

void WheelButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Plus)
        stepUp();
    else if (event->key() == Qt::Key_Minus)
        stepDown();
    else
        QPushButton::keyPressEvent(event);
}

void WheelButton::mousePressEvent(QMouseEvent *event)
{
    // Any mouse button gives the pressed look, but only the left one sets the start point of a
    // drag.
    m_pressed = true;
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->pos().y());
    refreshLook();
    QPushButton::mousePressEvent(event);
}

void WheelButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    refreshLook();
    QPushButton::mouseReleaseEvent(event);
}

void WheelButton::mouseMoveEvent(QMouseEvent *event)
{
    // The stripes follow the pointer: dragging up lowers the value, down raises it.
    if (event->buttons() & Qt::LeftButton) {
        WheelStep::repeatSteps(m_drag.moveTo(event->pos().y()),
                               [this](int down) { down > 0 ? stepUp() : stepDown(); });
    }
    QWidget::mouseMoveEvent(event);
}

void WheelButton::enterEvent(QEvent *event)
{
    m_hovered = true;
    refreshLook();
    QPushButton::enterEvent(event);
}

void WheelButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    refreshLook();
    QPushButton::leaveEvent(event);
}

void WheelButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    update();
}

void WheelButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // Also reached when a parent is enabled or disabled, since Qt sends the event to the affected
    // children as well.
    if (event->type() == QEvent::EnabledChange)
        refreshLook();
}

WheelButton::Look WheelButton::currentLook() const
{
    // Pressed wins over hover, and both win over disabled. This works for a disabled button
    // because refreshLook clears the first two flags.
    if (m_pressed)
        return Look::Pressed;
    if (m_hovered)
        return Look::Hover;
    return m_disabledLook ? Look::Disabled : Look::Normal;
}

// Applies the state's background once per state change: setting a style sheet while painting
// would schedule another paint and never settle.
void WheelButton::refreshLook()
{
    if (isEnabled()) {
        m_enabledLook = true;
        m_disabledLook = false;
    } else {
        // Hover and press are forgotten while disabled, so a re-enabled button looks normal until
        // the pointer enters again or presses.
        m_hovered = false;
        m_pressed = false;
        m_enabledLook = false;
        m_disabledLook = true;
    }
    const QString sheet = QStringLiteral("background-color: %1;                                      border-radius: %2;")
                              .arg(m_background[int(currentLook())], m_radius);
    if (sheet != m_appliedSheet) {
        m_appliedSheet = sheet;
        setStyleSheet(sheet);
    }
    update();
}

void WheelButton::paintEvent(QPaintEvent *event)
{
    // The base class paints first so that the stripes lie on top of the background.
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QVector<QColor> &colours = m_ramps[int(currentLook())];
    const int stripes = m_ramps[int(Look::Pressed)].size();
    int down = 0;
    int up = 0;
    for (int pass = 0; pass < kPaintPasses; ++pass) {
        for (int i = 0; i < stripes; ++i) {
            painter.setPen(QPen(colours.value(i), m_penWidth));
            // Each colour is drawn once below and once above the phase. With phase 10 and spacing
            // 10, the first colour falls on offset 0 both times, the second on +10 and -10.
            for (const int offset : {down, up}) {
                switch (m_lineMode) {
                case LineSlopeDown:
                    // The left end lies m_slope lower on the screen than the right: with the
                    // defaults the first line runs from (8, 15) to (23, 10).
                    painter.drawLine(m_xFrom, m_phase + m_slope + offset, m_xTo, m_phase + offset);
                    break;
                case LineHorizontal:
                    painter.drawLine(m_xFrom, m_phase + offset, m_xTo, m_phase + offset);
                    break;
                case LineSlopeUp:
                    // Here the right end is the lower one: the same defaults give (8, 10) to (23,
                    // 15).
                    painter.drawLine(m_xFrom, m_phase + offset, m_xTo, m_phase + m_slope + offset);
                    break;
                }
            }
            down += m_spacingDown;
            up -= m_spacingUp;
        }
    }
    raise();
}
