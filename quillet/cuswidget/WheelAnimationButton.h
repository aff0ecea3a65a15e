#pragma once

#include "quillet_export.h"
#include "cuswidget/WheelStep.h"

#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QVector>

// A push button that steps a bounded value by wheel, keys or drag and shows a turning wheel
// drawn from a strip of pre-rendered frames.
class QUILLET_EXPORT WheelAnimationButton : public QPushButton
{
    Q_OBJECT
public:
    // Picks the step: 0 the first, 1 and 3 the second, 2 the third.
    enum EWheelStride : int { StrideFast = 0, StrideStandard = 1, StrideFine = 2, StrideStandardAlt = 3 };
    Q_ENUM(EWheelStride)
    // Key of the frame-strip map; only the wheel frames are used.
    enum EBtnPixmapType : int { BtnPixmapNormal = 0, BtnPixmapHover = 1, BtnPixmapWheel = 2 };

    struct AB_PixmapInfo
    {
        QString pixmapPath;          // frames side by side, equal widths
        unsigned short frameCount = 0;
    };

    explicit WheelAnimationButton(QWidget *parent = nullptr);
    WheelAnimationButton(const QMap<EBtnPixmapType, AB_PixmapInfo> &info, QWidget *parent);

    void setPixmapInfo(const QMap<EBtnPixmapType, AB_PixmapInfo> &info);
    void SetMaxMinValue(int a, int b);
    void SetCurrentValue(int value);
    void setStep(int fastStep, int standardStep, int fineStep);
    void GetStep(int &fastStep, int &standardStep, int &fineStep) const;
    void setArrangeMode(EWheelStride mode);
    EWheelStride getArrangeMode() const { return m_arrangeMode; }
    // A wheel turn of `delta` (angle delta): one step up per 120 away from the user, down per 120
    // towards, however the turn is split; false when the value sits at a limit.
    bool updateRollControl(int delta);

    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    int minimum() const { return m_minimum; }
    int frameCounter() const { return m_frameCounter; }
    int frameIndex() const { return m_frameIndex; }
    int frameCount() const { return m_frames.size(); }
    QPixmap frame(int index) const { return m_frames.value(index); }
    bool isAtLimit() const { return m_atLimit; }

signals:
    void signalAdd();
    void signalReduce();
    void signalValueChanged(int value);
    void signalEnableWheel(bool value);

public slots:
    void slot_ArrangeMode(WheelAnimationButton::EWheelStride eArrangeMode);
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

private:
    void setButtonPixmap(EBtnPixmapType type, const QString &path, int count);
    void step(int direction);
    // One step with its signal first: +1 adds, -1 reduces.
    void stepBy(int direction);

    int m_maximum = 255;
    int m_minimum = 0;
    int m_value = 0;
    WheelStep::StepTable m_steps;
    WheelStep::DragSteps m_drag;
    WheelStep::NotchCounter m_notches;
    bool m_atLimit = true;
    int m_frameCounter = 255;
    int m_currentStep = 2;
    EWheelStride m_arrangeMode = StrideStandard;
    QVector<QPixmap> m_frames;
    int m_frameIndex = 0;
};
