/*
 * Turns wheel, key and drag input into steps of a bounded value and paints one frame of a strip,
 * picked by a counter that runs opposite to the value. The three inputs meet in stepBy, which
 * emits the direction signal and then calls the matching slot; a slot called directly moves the
 * value without that signal. The slots end in step, which moves value and counter, sets the limit
 * flag and reports the value.
 */
#include "WheelAnimationButton.h"

#include "WheelStep.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

WheelAnimationButton::WheelAnimationButton(QWidget *parent)
    : QPushButton(parent)
{
}

WheelAnimationButton::WheelAnimationButton(const QMap<EBtnPixmapType, AB_PixmapInfo> &info, QWidget *parent)
    : QPushButton(parent)
{
    setPixmapInfo(info);
}

void WheelAnimationButton::setPixmapInfo(const QMap<EBtnPixmapType, AB_PixmapInfo> &info)
{
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        setButtonPixmap(it.key(), it.value().pixmapPath, it.value().frameCount);
    update();
}

void WheelAnimationButton::setButtonPixmap(EBtnPixmapType type, const QString &path, int count)
{
    // Wheel frames are added behind those already held; strips of the other types are not kept.
    const QVector<QPixmap> frames = WheelStep::cutFrames(QPixmap(path), count);
    if (type == BtnPixmapWheel)
        m_frames += frames;
}

void WheelAnimationButton::SetMaxMinValue(int a, int b)
{
    // The bounds may come in either order, which also gives std::clamp in SetCurrentValue the
    // ordered pair it requires. The value itself is not clamped again until the next
    // SetCurrentValue or step.
    m_minimum = std::min(a, b);
    m_maximum = std::max(a, b);
    m_frameCounter = m_maximum;
}

void WheelAnimationButton::SetCurrentValue(int value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    // Sitting exactly on a bound counts as the limit here, while step sets the flag only when the
    // value would pass a bound.
    m_atLimit = m_value == m_minimum || m_value == m_maximum;
    update();
}

void WheelAnimationButton::setStep(int fastStep, int standardStep, int fineStep)
{
    // Changes only the table: m_currentStep keeps its copied size until slot_ArrangeMode runs
    // again, so set the sizes before the mode.
    m_steps.set(fastStep, standardStep, fineStep);
}

void WheelAnimationButton::GetStep(int &fastStep, int &standardStep, int &fineStep) const
{
    m_steps.get(fastStep, standardStep, fineStep);
}

void WheelAnimationButton::setArrangeMode(EWheelStride mode)
{
    slot_ArrangeMode(mode);
}

void WheelAnimationButton::slot_ArrangeMode(WheelAnimationButton::EWheelStride eArrangeMode)
{
    m_arrangeMode = eArrangeMode;
    const int step = m_steps.forMode(eArrangeMode);
    // forMode gives -1 for an unknown mode; the previous step size then stays in use.
    if (step >= 0)
        m_currentStep = step;
}

void WheelAnimationButton::slot_MaxMinValue(bool isMaxMinValue)
{
    m_atLimit = isMaxMinValue;
}

bool WheelAnimationButton::updateRollControl(int delta)
{
    // A delta of 240 on a fresh counter makes two steps, a delta of 60 none; the result then still
    // reflects the flag as it was before.
    WheelStep::repeatSteps(m_notches.take(delta), [this](int direction) { stepBy(direction); });
    return !m_atLimit;
}

void WheelAnimationButton::stepBy(int direction)
{
    if (direction > 0) {
        // The signal goes out before the value moves, so a directly connected receiver still reads
        // the old value().
        emit signalAdd();
        slot_Add();
    } else {
        emit signalReduce();
        slot_Reduce();
    }
}

void WheelAnimationButton::slot_Add()
{
    step(+1);
}

void WheelAnimationButton::slot_Reduce()
{
    step(-1);
}

// The frame counter runs against the value so the wheel turns the way the value moves.
void WheelAnimationButton::step(int direction)
{
    // With the defaults, one step up takes the value from 0 to 2 and the counter from 255 to 253,
    // which picks frame 3 of 10. From 254 the sum 256 is cut to 255 and the counter goes to the
    // minimum.
    m_value += direction * m_currentStep;
    m_frameCounter -= direction * m_currentStep;
    if (m_value > m_maximum) {
        m_value = m_maximum;
        m_frameCounter = m_minimum;
        m_atLimit = true;
    } else if (m_value < m_minimum) {
        m_value = m_minimum;
        m_frameCounter = m_maximum;
        m_atLimit = true;
    } else {
        m_atLimit = false;
    }
    m_frameIndex = m_frames.isEmpty() ? 0 : m_frameCounter % m_frames.size();
    if (!m_atLimit)
        update();
    emit signalValueChanged(m_value);
}

void WheelAnimationButton::wheelEvent(QWheelEvent *event)
{
    // Away from a limit the turn also travels on to the parent; at a limit it stops here.
    if (updateRollControl(event->angleDelta().y()))
        QPushButton::wheelEvent(event);
}

void WheelAnimationButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up) {
        stepBy(+1);
    } else if (event->key() == Qt::Key_Down) {
        stepBy(-1);
    } else {
        QPushButton::keyPressEvent(event);
    }
}

void WheelAnimationButton::mousePressEvent(QMouseEvent *event)
{
    update();
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->pos().y());
    QPushButton::mousePressEvent(event);
}

void WheelAnimationButton::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    QPushButton::mouseReleaseEvent(event);
}

void WheelAnimationButton::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging down lowers the value, up raises it.
    if (event->buttons() & Qt::LeftButton) {
        // A drag 25 pixels down gives two steps down; the other 5 pixels count towards the next
        // one.
        WheelStep::repeatSteps(m_drag.moveTo(event->pos().y()), [this](int down) { stepBy(-down); });
    }
    QPushButton::mouseMoveEvent(event);
}

void WheelAnimationButton::enterEvent(QEvent *event)
{
    emit signalEnableWheel(false);
    QPushButton::enterEvent(event);
}

void WheelAnimationButton::leaveEvent(QEvent *event)
{
    emit signalEnableWheel(true);
    QPushButton::leaveEvent(event);
}

void WheelAnimationButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    update();
}

void WheelAnimationButton::paintEvent(QPaintEvent *event)
{
    // A negative counter leaves a negative remainder in step, shown here as the first frame. With
    // no frames the index 0 fails the size test below and only the base class paints.
    if (m_frameIndex < 0)
        m_frameIndex = 0;
    else if (!m_frames.isEmpty() && m_frameIndex >= m_frames.size())
        m_frameIndex = m_frames.size() - 1;
    if (m_frameIndex < m_frames.size()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_frames.at(m_frameIndex));
    }
    QPushButton::paintEvent(event);
}
