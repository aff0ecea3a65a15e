/*
 * Hands wheel events to QScrollArea while m_wheelEnabled is set and ignores them otherwise.
 */
#include "CustomScrollArea.h"

#include <QWheelEvent>

CustomScrollArea::CustomScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

void CustomScrollArea::wheelEvent(QWheelEvent *event)
{
    if (m_wheelEnabled)
        QScrollArea::wheelEvent(event);
    else
        event->ignore();
}
