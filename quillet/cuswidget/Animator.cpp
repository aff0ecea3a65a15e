/*
 * Runs value animations for a target that paints itself, letting the target's answer to each
 * update decide whether the run goes on. interpolate starts a run and setCurrentValue shows one
 * value without a run; both reach the target through updateCurrentValue. The target is held
 * weakly, so it may be destroyed before the animation.
 */
#include "Animator.h"

#include <QCoreApplication>
#include <QEvent>

Animator::Animator(QObject *target, QObject *parent)
    : QVariantAnimation(parent)
{
    setTargetObject(target);
}

Animator::~Animator() = default;

QObject *Animator::targetObject() const
{
    return m_target.data();
}

void Animator::setTargetObject(QObject *target)
{
    if (m_target && m_target == target)
        return;
    if (isRunning()) {
        qWarning("Animation::setTargetObject: you can't change the target of a running animation");
        return;
    }
    m_target = target;
}

bool Animator::isRunning() const
{
    return state() == Running;
}

QVariant Animator::shownValue() const
{
    return isRunning() ? currentValue() : endValue();
}

void Animator::setup(int duration, QEasingCurve easing)
{
    setDuration(duration);
    setEasingCurve(easing);
}

void Animator::interpolate(const QVariant &start, const QVariant &end)
{
    // A running animation ignores start(): stop it, so the new run begins at `start`.
    if (isRunning())
        stop();
    setStartValue(start);
    setEndValue(end);
    // KeepWhenStopped leaves the object alive, so it can serve the next run.
    QVariantAnimation::start(KeepWhenStopped);
}

void Animator::setCurrentValue(const QVariant &value)
{
    // Equal ends make currentValue() yield `value` whatever the progress, and shownValue() then
    // finds it as the end value.
    setStartValue(value);
    setEndValue(value);
    updateCurrentValue(currentValue());
}

void Animator::updateCurrentValue(const QVariant &)
{
    if (!m_target)
        return;
    QEvent update(QEvent::StyleAnimationUpdate);
    // A new QEvent starts out accepted; clearing the flag makes acceptance show that the target
    // handled it.
    update.setAccepted(false);
    QCoreApplication::sendEvent(m_target, &update);
    if (!update.isAccepted())
        stop();
}

void Animator::updateState(State newState, State oldState)
{
    if (!m_target && oldState == Stopped) {
        qWarning("Animation::updateState: Changing state of an animation without target");
        return;
    }
    QVariantAnimation::updateState(newState, oldState);
    if (!endValue().isValid() && direction() == Forward) {
        qWarning("Animation::updateState (%s): starting an animation without end value",
                 m_target ? m_target->metaObject()->className() : "no target");
    }
}
