/*
 * Keeps a number and a stripe pattern moving together: m_value holds the number, m_phase the
 * vertical offset of the stripes, and the arrange mode picks the step size for both. The drag and
 * notch helpers turn pointer distance and wheel angle into whole steps and carry the remainder
 * from event to event. Set the bounds before the value, because SetCurrentValue clamps to the
 * bounds in force at that moment.
 */
#pragma once

#include "quillet_export.h"
#include "cuswidget/WheelStep.h"

#include <QColor>
#include <QPushButton>
#include <QVector>

// A push button that steps a bounded value by wheel, keys or drag and paints its wheel as
// stripes that move with each step.
class QUILLET_EXPORT WheelButton : public QPushButton
{
    Q_OBJECT
public:
    // The numbers go to StepTable::forMode as they are and must keep matching its cases; 3 selects
    // the same size as 1.
    enum EArrangeMode : int { ArrangeFast = 0, ArrangeStandard = 1, ArrangeFine = 2, ArrangeStandardAlt = 3 };
    Q_ENUM(EArrangeMode)
    // Stripe shape: 0 falling to the right, 1 horizontal, 2 rising to the right.
    enum ELineMode : int { LineSlopeDown = 0, LineHorizontal = 1, LineSlopeUp = 2 };
    Q_ENUM(ELineMode)

    explicit WheelButton(QWidget *parent = nullptr);

    void SetBackGroundColor(const QVector<QColor> &disabled, const QVector<QColor> &normal,
                            const QVector<QColor> &hover, const QVector<QColor> &pressed);
    void SetBackGroundColor(const QString &normal, const QString &disabled, const QString &hover,
                            const QString &pressed);
    void SetButtonSize(int width, int height);
    void SetCurrentValue(int value);
    void SetMaxMinValue(int maximum, int minimum);
    void SetDisable(bool disable);
    void SetFocus(Qt::FocusPolicy policy);
    void SetLeftRightSlope(int xFrom, int xTo, int slope);
    void SetTopBottom(int up, int down);
    void SetPenWidth(int width);
    void SetRadius(const QString &radius);
    void setStep(int fastStep, int standardStep, int fineStep);
    void GetStep(int &fastStep, int &standardStep, int &fineStep) const;
    void setArrangeMode(EArrangeMode mode);
    EArrangeMode getArrangeMode() const { return m_arrangeMode; }
    void setLineMode(ELineMode mode);
    ELineMode getLineMode() const { return m_lineMode; }
    // One step down per 120 of angle delta away from the user, up per 120 towards, however the
    // turn is split; false when the value sits at a limit.
    bool updateRollControl(int delta);

    int value() const { return m_value; }
    int phase() const { return m_phase; }
    bool isAtLimit() const { return m_atLimit; }

signals:
    // Sent with its counterpart by wheel, key and drag steps, but not when slot_Add or slot_Reduce
    // is called directly.
    void signalAdd();
    void signalReduce();
    // Sent by every step, even when the value was held at a bound and did not change.
    void signalValueChanged(int value);

public slots:
    void slot_ArrangeMode(WheelButton::EArrangeMode eArrangeMode);
    void slot_LineMode(WheelButton::ELineMode eLineMode);
    // Overwrites the limit flag without touching the value; the next step sets it afresh.
    void slot_MaxMinValue(bool isMaxMinValue);
    void slot_Add();
    void slot_Reduce();

protected slots:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The order is the index into m_background and m_ramps, so a further state needs both arrays
    // enlarged.
    enum class Look { Normal, Disabled, Hover, Pressed };
    Look currentLook() const;
    void refreshLook();
    void step(int direction);
    void stepUp();
    void stepDown();

    WheelStep::DragSteps m_drag;
    WheelStep::NotchCounter m_notches;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_disabledLook = false;
    bool m_enabledLook = true;
    bool m_atLimit = false;
    // In pixels from the top of the button; stepping does not bound it.
    int m_phase = 10;
    // Pixels the stripes move per step, copied from the step table when the arrange mode is set.
    int m_phaseStep = 2;
    EArrangeMode m_arrangeMode = ArrangeStandard;
    ELineMode m_lineMode = LineSlopeDown;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_value = 0;
    WheelStep::StepTable m_steps;
    QString m_background[4];   // by Look
    QString m_radius = QStringLiteral("10px");
    int m_penWidth = 3;
    QVector<QColor> m_ramps[4]; // by Look
    int m_xFrom = 8;
    int m_xTo = 23;
    // Height difference in pixels between the two ends of a slanted stripe; unused for horizontal
    // ones.
    int m_slope = 5;
    // Distance between neighbouring stripes above the phase; m_spacingDown is the same below it.
    int m_spacingUp = 10;
    int m_spacingDown = 10;
    // The last style sheet set, compared by refreshLook to skip setting an equal one.
    QString m_appliedSheet;
};
