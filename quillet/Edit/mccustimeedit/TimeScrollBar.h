#pragma once

#include "quillet_export.h"
#include "cuswidget/WheelStep.h"

#include <QColor>
#include <QWidget>

// A painted number column that the user drags or wheels like a drum: the current value in the
// middle row, its neighbours above and below, bounded without wrap-around. Every paint reports the
// value it shows, which is how the column hands its value on.
class QUILLET_EXPORT TimeScrollBar : public QWidget
{
    Q_OBJECT

public:
    enum ScrollType { Vertical = 1, Horizontal = 2 };
    enum ColorType { Background = 1, Line = 2, CurrentText = 3, OtherText = 4 };

    // Takes the size of its parent, which it needs; without one it is 40 x 90.
    TimeScrollBar(QWidget *parent, ScrollType type);
    ~TimeScrollBar() override;

    int getValue() const;
    void setValue(int value);
    void setRang(int min, int max);
    void setDevice(int rows);
    void setColor(const QColor &color, ColorType type);

signals:
    void signal_currentValueChange(int nValue, QWidget *pWidget);

public slots:
    void slot_changeCurrentValue(int nValue, QWidget *pWidget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void paintBackground(QPainter *painter);
    void paintLine(QPainter *painter);
    void paintText(QPainter *painter, int number, int offset, int pixelSize);
    int length() const;
    int rows() const;
    int pitch() const;
    int along(const QPoint &pos) const;

    int m_value = 0;
    int m_offset = 0; // drag offset in pixels; positive draws the numbers shifted down or right
    int m_max = 0;
    int m_min = 0;
    int m_pressPosition = 0;
    int m_rows = 3;
    int m_step = 1;
    ScrollType m_type;
    WheelStep::NotchCounter m_notches;
    QColor m_backgroundColor;
    QColor m_currentTextColor;
    QColor m_otherTextColor;
    QColor m_lineColor;
};
