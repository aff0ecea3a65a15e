/*
 * Shows a tip after a delay and takes it down again. scheduledDisplay stores a position and starts
 * the single-shot timer, whose timeout moves and shows the window; the stop functions and
 * forgetGraphicsItem can cancel that. The item pointer is only stored and compared here, never
 * followed.
 */
#include "GraphicsToolTipWnd.h"

GraphicsToolTipWnd::GraphicsToolTipWnd(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_showTimer = new QTimer(this);
    m_showTimer->setObjectName(QStringLiteral("showTimer"));
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &GraphicsToolTipWnd::showPending);
}

GraphicsToolTipWnd::~GraphicsToolTipWnd() = default;

void GraphicsToolTipWnd::updateGraphicsItem(QGraphicsItem *item)
{
    m_item = item;
}

void GraphicsToolTipWnd::scheduledDisplay(const QPoint &screenPos, int delayMs)
{
    m_pendingPos = screenPos;
    // Starting a running timer restarts it, so a new call replaces both the pending position and
    // its delay.
    m_showTimer->start(delayMs);
}

void GraphicsToolTipWnd::stopScheduledDisplay(const QPoint &screenPos)
{
    // The pointer still at the pending spot means the tip belongs there: keep it.
    if (screenPos == m_pendingPos)
        return;
    stopScheduledDisplay();
}

void GraphicsToolTipWnd::stopScheduledDisplay()
{
    // Without stopping the timer, a tip still waiting would appear after this hide.
    m_showTimer->stop();
    hide();
}

void GraphicsToolTipWnd::forgetGraphicsItem(const QGraphicsItem *item)
{
    if (!item || item != m_item)
        return;
    m_item = nullptr;
    stopScheduledDisplay();
}

void GraphicsToolTipWnd::showPending()
{
    m_showTimer->stop();
    move(m_pendingPos);
    show();
}

void GraphicsToolTipWnd::enterEvent(QEvent *event)
{
    show();
    QWidget::enterEvent(event);
}

void GraphicsToolTipWnd::leaveEvent(QEvent *event)
{
    if (isVisible())
        hide();
    QWidget::leaveEvent(event);
}
