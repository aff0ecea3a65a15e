#pragma once

#include "quillet_export.h"

#include <QPointer>
#include <QVariantAnimation>

// A variant animation that makes its target repaint on every frame: each frame sends the target a
// style-animation update, which a visible widget accepts by scheduling a repaint. A target that is
// hidden does not accept it, and the animation stops.
class QUILLET_EXPORT Animator : public QVariantAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject *targetObject READ targetObject WRITE setTargetObject)

public:
    Animator(QObject *target, QObject *parent = nullptr);
    ~Animator() override;

    QObject *targetObject() const;
    void setTargetObject(QObject *target);
    bool isRunning() const;
    // The frame to draw: the running frame, or where the last run leads when none runs. A run
    // stopped early by a hidden or minimised target must not leave the target half-way.
    QVariant shownValue() const;

public slots:
    void setup(int duration, QEasingCurve easing = QEasingCurve::Linear);
    // Animates from `start` to `end`, restarting when already running.
    void interpolate(const QVariant &start, const QVariant &end);
    // Jumps to `value` and shows that frame without running.
    void setCurrentValue(const QVariant &value);

protected:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(State newState, State oldState) override;

private:
    QPointer<QObject> m_target;
};
