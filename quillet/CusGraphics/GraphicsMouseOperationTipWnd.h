#pragma once

#include "quillet_export.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QMovie;
class QPropertyAnimation;

// Animated help window that explains the canvas's mouse gestures; it fades in and out by itself.
class QUILLET_EXPORT GraphicsMouseOperationTipWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeInMs = 800;
    static constexpr int kFadeOutMs = 400;

    explicit GraphicsMouseOperationTipWnd(QWidget *parent = nullptr);

    void popup(const QPoint &pos, int displayMs);
    void scheduledDisplay(const QPoint &pos, int delayMs, int displayMs);
    void setTime(int displayMs);

    QMovie *movie() const { return m_movie; }

private:
    void buildForm();
    void fadeOut();

    QTimer *m_closeTimer = nullptr;    // object name "closeTimer"
    QTimer *m_scheduleTimer = nullptr; // object name "scheduleTimer"
    QMovie *m_movie = nullptr;
    QPoint m_scheduledPos;
    int m_scheduledDisplayMs = 0;
    QPointer<QPropertyAnimation> m_fadeOut;
};
