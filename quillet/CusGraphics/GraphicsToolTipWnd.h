#pragma once

#include "quillet_export.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QGraphicsItem;

// Delayed, click-through tip window that describes one canvas item; pages derive their own tips from it.
class QUILLET_EXPORT GraphicsToolTipWnd : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicsToolTipWnd(QWidget *parent = nullptr);
    ~GraphicsToolTipWnd() override;

    // Stores the described item; a derived class calls this first and then fills itself from the item.
    virtual void updateGraphicsItem(QGraphicsItem *item);

    QGraphicsItem *getGraphicsItem() const { return m_item; }
    bool isValid() const { return m_bValid; }
    void scheduledDisplay(const QPoint &screenPos, int delayMs);
    void stopScheduledDisplay(const QPoint &screenPos);
    void stopScheduledDisplay();
    // A described item is going away: forget it and take the tip down so nothing reaches a dead item.
    void forgetGraphicsItem(const QGraphicsItem *item);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

    bool m_bValid = false;

private:
    void showPending();

    QGraphicsItem *m_item = nullptr;
    QTimer *m_showTimer = nullptr; // object name "showTimer"
    QPoint m_pendingPos;
};
