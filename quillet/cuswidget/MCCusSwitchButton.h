#pragma once

#include "SelectionControl.h"
#include "quillet_export.h"

#include <QEasingCurve>
#include <QPixmap>
#include <QPointer>

class Animator;

// The on/off switch of the device pages: a pill-shaped track with a round thumb that slides and
// changes colour in short animations, with an optional text beside it.
class QUILLET_EXPORT MCCusSwitchButton : public SelectionControl
{
    Q_OBJECT

public:
    explicit MCCusSwitchButton(QWidget *parent = nullptr);
    MCCusSwitchButton(const QString &text, QWidget *parent);
    // Both "on" colours take the brush's colour; their opacities stay 1.0 and 0.5.
    MCCusSwitchButton(const QString &text, const QBrush &brush, QWidget *parent);
    ~MCCusSwitchButton() override;

    // Shows a state read from the device, or puts the switch back after a failed write.
    void setSwitchStatus(bool on);
    QSize sizeHint() const override;
    // The whole text, beside the indicator: a layout never gives the switch less.
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void toggle(Qt::CheckState state) override;

    QRect indicatorRect();
    QRect textRect();
    static QColor colorFromOpacity(const QColor &color, double opacity);
    static bool ltr(QWidget *widget);

private:
    QRectF trackRect();
    int onPosition() const;
    // The contents rectangle is the text's: the indicator's side is a margin.
    void placeTextMargin();
    QPointF thumbCenter(const QRectF &track, int offset) const;

    int m_indicatorSize = 36;
    int m_marginLeft = 6;
    int m_marginTop = 6;
    int m_marginRight = 6;
    int m_marginBottom = 6;
    QColor m_thumbOnColor{0x77, 0xAC, 0xF1};
    double m_thumbOnOpacity = 1.0;
    QColor m_trackOnColor{0x77, 0xAC, 0xF1};
    double m_trackOnOpacity = 0.5;
    QColor m_thumbOffColor{0xfa, 0xfa, 0xfa};
    double m_thumbOffOpacity = 1.0;
    QColor m_trackOffColor{0xAF, 0xBC, 0xCC};
    double m_trackOffOpacity = 0.38;
    QColor m_thumbDisabledColor{0xbd, 0xbd, 0xbd};
    double m_thumbDisabledOpacity = 1.0;
    QColor m_trackDisabledColor{0x00, 0x00, 0x00};
    double m_trackDisabledOpacity = 0.12;
    QColor m_textDisabledColor{0xAF, 0xBC, 0xCC};
    double m_textDisabledOpacity = 0.26;
    QEasingCurve::Type m_thumbColorEasing = QEasingCurve::InQuad;
    int m_thumbColorDuration = 150;
    QEasingCurve::Type m_trackColorEasing = QEasingCurve::InQuad;
    int m_trackColorDuration = 150;
    QEasingCurve::Type m_thumbPositionEasing = QEasingCurve::InOutQuad;
    int m_thumbPositionDuration = 150;
    QPixmap m_shadow;
    QPointer<Animator> m_thumbColorAnimator;
    QPointer<Animator> m_trackColorAnimator;
    QPointer<Animator> m_thumbPositionAnimator;
};
